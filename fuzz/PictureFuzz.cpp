// Any text, decoded as a picture: it is refused, or it is exactly the picture Qt's own
// reader makes of the same strings; never a crash, never a read past the text.

#include "QtXpmReading.h"
#include "graphics/Pictures.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const QImage picture = DecodePicture(text);
    // Qt is handed C strings, which end at a zero byte: no reference for those.
    if (picture.isNull() || text.contains('\0'))
        return 0;
    if (!SamePicture(picture, QtXpmReading(text)))
        std::abort();
    return 0;
}
