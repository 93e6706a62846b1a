// Any text, read as a link label's caption: runs that never hold more text than the
// caption gave, each found in it, never a crash.

#include "controls/common/TLinkLabel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString caption = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    qsizetype total = 0;
    for (const TLinkRun& run : ParseLinkCaption(caption)) {
        total += run.Text.size();
        if (!caption.contains(run.Text) || !caption.contains(run.Href) || !caption.contains(run.Id))
            std::abort();
    }
    if (total > caption.size())
        std::abort();
    return 0;
}
