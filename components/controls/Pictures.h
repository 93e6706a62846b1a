#pragma once

#include <QImage>
#include <QString>

/// The picture at `path` in the program's resources (":/..."), an XPM text as the
/// picture files are. A null image for any other path (the program reads no files),
/// a path that does not exist, or text that is no whole XPM picture; never a crash.
QImage ReadPicture(const QString& path);

/// The double-size partner of the picture at `path` ("house.xpm" has
/// "house@2x.xpm"), with device pixel ratio 2, for drawing sharp on high-density
/// screens. A null image when there is none, or when it is not exactly twice the size
/// of `single`.
QImage ReadDoubleSizePicture(const QString& path, const QImage& single);
