// Any bytes, decoded and read as a definition: the reader either gives a tree or
// refuses with a place; it never crashes, hangs or overflows.

#include "streaming/FormParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    // The text as the decoder reads it (UTF-8, or Windows-1252), and the same bytes as
    // UTF-8 with replacement characters, so that odd characters reach the parser too.
    for (int step = 0; step < 2; ++step) {
        try {
            ParseForm(step == 0 ? DecodeForm(bytes) : QString::fromUtf8(bytes));
        } catch (const EParserError& e) {
            if (e.Line < 1 || e.Column < 1)
                __builtin_trap(); // every refusal has a place
        }
    }
    return 0;
}
