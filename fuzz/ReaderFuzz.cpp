// Any bytes, decoded and read as a definition: the reader either gives a tree or
// refuses with a place; it never crashes, hangs or overflows.

#include "streaming/FormParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    // The decoder refuses what is not UTF-8; the parser is given the text all the same
    // (with replacement characters), so that odd characters reach it too.
    for (int step = 0; step < 2; ++step) {
        try {
            if (step == 0)
                DecodeForm(bytes);
            else
                ParseForm(QString::fromUtf8(bytes));
        } catch (const EParserError& e) {
            if (e.Line < 1 || e.Column < 1)
                __builtin_trap(); // every refusal has a place
        }
    }
    return 0;
}
