#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

/// The picture an XPM text holds: a header "width height colours chars-per-pixel"
/// (a hot spot may follow), colours given as "c #RGB", "c #RRGGBB", "c #RRRRGGGGBBBB"
/// or "c None", then the rows. Read as Qt's XPM reader reads it: indexed up to 256
/// colours, true colour beyond. Any text that is not exactly such a picture (a count
/// the text does not hold, a row of another length, a code without a colour or not
/// of printable ASCII, another colour form, sides beyond 1024, more than four
/// characters a pixel) gives a null image; never a crash.
QImage DecodePicture(QByteArrayView text);

/// The picture at `path` in the program's resources (":/..."), an XPM text as the
/// picture files are. A null image for any other path (the program reads no files),
/// a path that does not exist, or text that is no whole XPM picture; never a crash.
QImage ReadPicture(const QString& path);

/// The double-size partner of the picture at `path` ("house.xpm" has
/// "house@2x.xpm"), with device pixel ratio 2, for drawing sharp on high-density
/// screens. A null image when there is none, or when it is not exactly twice the size
/// of `single`.
QImage ReadDoubleSizePicture(const QString& path, const QImage& single);

/// The picture to draw on a surface of device pixel ratio `ratio`, given the plain
/// picture and its double-size partner (null where there is none): between the two
/// sizes, and beyond, the partner smoothly scaled to the surface's pixels, with that
/// ratio, so that outlines stay even; the partner itself at 2; the plain picture at 1
/// and below, or without a partner.
QImage PictureForRatio(const QImage& single, const QImage& doubleSize, qreal ratio);
