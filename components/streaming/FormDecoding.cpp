#include "FormDecoding.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

struct TBadByte {
    TSourcePos Pos;
    std::uint8_t Byte;
};

/// Where the byte at `at` stands, counted from `from`, in lines and characters; the
/// text before it is UTF-8.
TSourcePos PlaceOf(QByteArrayView bytes, qsizetype from, qsizetype at)
{
    int line = 1, column = 1;
    for (qsizetype i = from; i < at; ++i) {
        const auto b = std::uint8_t(bytes[i]);
        if (b == '\n' || (b == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (b != '\r' && (b < 0x80 || b > 0xBF)) {
            ++column; // a character's first byte
        }
    }
    return {line, column};
}

/// The first byte from `start` on that begins no UTF-8 character, with its place.
std::optional<TBadByte> FirstNonUtf8(QByteArrayView bytes, qsizetype start)
{
    const auto byte = [&](qsizetype at) { return at < bytes.size() ? std::uint8_t(bytes[at]) : 0; };
    for (qsizetype i = start; i < bytes.size();) {
        // Most of a definition is ASCII: eight bytes at a time while none is past it.
        std::uint64_t eight = 0;
        while (i + 8 <= bytes.size() && (std::memcpy(&eight, bytes.data() + i, 8), (eight & 0x8080808080808080u) == 0))
            i += 8;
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
                return TBadByte{PlaceOf(bytes, start, i), b};
        }
        i += length;
    }
    return std::nullopt;
}

QString FromWindows1252(QByteArrayView bytes)
{
    // 0x80 to 0x9F; the five bytes the code page leaves free stand for the control
    // characters of the same number, as the platform that made the files reads them.
    static constexpr char16_t high[32] = {
        0x20AC,
        0x0081,
        0x201A,
        0x0192,
        0x201E,
        0x2026,
        0x2020,
        0x2021,
        0x02C6,
        0x2030,
        0x0160,
        0x2039,
        0x0152,
        0x008D,
        0x017D,
        0x008F,
        0x0090,
        0x2018,
        0x2019,
        0x201C,
        0x201D,
        0x2022,
        0x2013,
        0x2014,
        0x02DC,
        0x2122,
        0x0161,
        0x203A,
        0x0153,
        0x009D,
        0x017E,
        0x0178,
    };
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char c : bytes) {
        const auto b = std::uint8_t(c);
        *out++ = b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b);
    }
    return text;
}

} // namespace

QString DecodeForm(QByteArrayView bytes)
{
    return DecodeForm(bytes, nullptr);
}

QString DecodeForm(QByteArrayView bytes, TFormEncoding* encoding)
{
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    // The parser leaves the mark out of the columns too.
    if (const std::optional<TBadByte> bad = FirstNonUtf8(bytes, marked ? 3 : 0)) {
        if (marked)
            throw EParserError(QStringLiteral("Invalid UTF-8: the byte 0x%1 begins no character")
                                   .arg(QString::number(bad->Byte, 16).toUpper().rightJustified(2, u'0')),
                               bad->Pos.Line, bad->Pos.Column);
        if (encoding)
            *encoding = TFormEncoding::Windows1252;
        return FromWindows1252(bytes);
    }
    if (encoding)
        *encoding = TFormEncoding::Utf8;
    return QString::fromUtf8(bytes);
}
