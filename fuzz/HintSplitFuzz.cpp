// Any text, split as a hint: title and description are pieces of it, and a hint
// without "|" is all title; never a crash.

#include "controls/hints/TCustomHint.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString hint = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const THintParts parts = SplitHint(hint);
    if (!hint.startsWith(parts.Title) || !hint.contains(parts.Description))
        std::abort();
    if (!hint.contains(QLatin1Char('|')) && (parts.Title != hint || !parts.Description.isEmpty()))
        std::abort();
    return 0;
}
