#include "FormDecoding.h"

#include <cstdint>

QString DecodeForm(QByteArrayView bytes)
{
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3; // the parser leaves the mark out of the columns too
    int line = 1, column = 1;
    const auto byte = [&](qsizetype at) { return at < bytes.size() ? std::uint8_t(bytes[at]) : 0; };
    while (i < bytes.size()) {
        const std::uint8_t b = byte(i);
        int length = 1;
        if (b >= 0x80) {
            // The lead byte gives the length and the range its first continuation may
            // take, which refuses overlong forms, surrogates and codes past U+10FFFF.
            std::uint8_t low = 0x80, high = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                length = 2;
            } else if (b >= 0xE0 && b <= 0xEF) {
                length = 3;
                low = b == 0xE0 ? 0xA0 : 0x80;
                high = b == 0xED ? 0x9F : 0xBF;
            } else if (b >= 0xF0 && b <= 0xF4) {
                length = 4;
                low = b == 0xF0 ? 0x90 : 0x80;
                high = b == 0xF4 ? 0x8F : 0xBF;
            } else {
                length = 0;
            }
            bool valid = length > 0 && byte(i + 1) >= low && byte(i + 1) <= high;
            for (int k = 2; valid && k < length; ++k)
                valid = byte(i + k) >= 0x80 && byte(i + k) <= 0xBF;
            if (!valid)
                throw EParserError(QStringLiteral("Invalid UTF-8: the byte 0x%1 begins no character")
                                       .arg(QString::number(b, 16).toUpper().rightJustified(2, u'0')),
                                   line, column);
        }
        if (b == '\n' || (b == '\r' && byte(i + 1) != '\n')) {
            ++line;
            column = 1;
        } else if (b != '\r') {
            ++column;
        }
        i += length;
    }
    return QString::fromUtf8(bytes);
}
