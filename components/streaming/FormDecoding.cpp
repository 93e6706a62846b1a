#include "FormDecoding.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

struct TBadByte {
    TSourcePos Pos;
    std::uint8_t Byte;
};

/// Where the character at `i` ends if it is well-formed UTF-8, or -1. The lead byte
/// gives the length and the range its first continuation may take, which refuses
/// overlong forms, surrogates and codes past U+10FFFF.
qsizetype Utf8End(const std::uint8_t* p, qsizetype size, qsizetype i)
{
    const auto byte = [&](qsizetype at) { return at < size ? p[at] : std::uint8_t(0); };
    const std::uint8_t b = p[i];
    if (b < 0x80)
        return i + 1;
    std::uint8_t low = 0x80, high = 0xBF;
    int length = 0;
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
    }
    bool valid = length > 0 && byte(i + 1) >= low && byte(i + 1) <= high;
    for (int k = 2; valid && k < length; ++k)
        valid = byte(i + k) >= 0x80 && byte(i + k) <= 0xBF;
    return valid ? i + length : -1;
}

/// The first byte from `i` on that begins no UTF-8 character, with its place. The
/// place is counted only once such a byte is found: a good definition, mostly ASCII,
/// is checked eight bytes at a time.
std::optional<TBadByte> FirstNonUtf8(QByteArrayView bytes, qsizetype i)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const qsizetype size = bytes.size();
    const qsizetype from = i;
    while (i < size) {
        std::uint64_t word = 0;
        if (i + 8 <= size && (std::memcpy(&word, p + i, 8), (word & 0x8080808080808080u) == 0)) {
            i += 8;
            continue;
        }
        const qsizetype next = Utf8End(p, size, i);
        if (next < 0)
            break;
        i = next;
    }
    if (i >= size)
        return std::nullopt;
    int line = 1, column = 1;
    for (qsizetype at = from; at < i; at = Utf8End(p, size, at)) {
        if (p[at] == '\n' || (p[at] == '\r' && (at + 1 >= size || p[at + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (p[at] != '\r') {
            ++column;
        }
    }
    return TBadByte{{line, column}, p[i]};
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
