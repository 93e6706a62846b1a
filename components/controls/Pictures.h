#pragma once

#include <QImage>
#include <QString>

/// The picture at `path` in the program's resources (":/..."), an XPM text as the
/// picture files are. A null image for any other path (the program reads no files),
/// a path that does not exist, or text that is no whole XPM picture; never a crash.
QImage ReadPicture(const QString& path);
