// Any text, read as a definition: the reader either gives a tree or refuses with a
// place; it never crashes, hangs or overflows.

#include "streaming/FormParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        ParseForm(text);
    } catch (const EParserError& e) {
        if (e.Line < 1 || e.Column < 1)
            __builtin_trap(); // every refusal has a place
    }
    return 0;
}
