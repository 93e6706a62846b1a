#include "FormScanner.h"

#include <algorithm>
#include <cmath>
#include <optional>

void TFormScanner::FailAt(const QString& message, TSourcePos pos) const
{
    if (!m_valueOf.Owner)
        throw EParserError(message, pos.Line, pos.Column);
    const QString where = *m_valueOf.Owner + u'.' + *m_valueOf.Prefix + *m_valueOf.Path;
    throw EParserError(QStringLiteral("Error reading %1: %2").arg(where, message), pos.Line, pos.Column);
}

QString TFormScanner::Describe() const
{
    if (AtEnd())
        return QStringLiteral("the end of the text");
    if (Peek() == u'\n' || Peek() == u'\r')
        return QStringLiteral("the end of the line");
    const QStringView word = PeekWord();
    if (word.size() > MaxIdentLength)
        return QStringLiteral("a name longer than %1 characters").arg(MaxIdentLength);
    if (!word.isEmpty())
        return QStringLiteral("\"%1\"").arg(word);
    if (!Peek().isPrint()) // a NUL or a control character would cut or garble the report
        return QStringLiteral("the character U+%1").arg(QString::number(Peek().unicode(), 16).toUpper().rightJustified(4, u'0'));
    return QStringLiteral("\"%1\"").arg(Peek());
}

void TFormScanner::Expect(QChar c)
{
    SkipBlanks();
    if (Peek() != c)
        Fail(QStringLiteral("Expected \"%1\" but found %2").arg(c).arg(Describe()));
    Advance();
}

QString TFormScanner::Shared(QStringView word)
{
    auto known = m_words.constFind(word);
    if (known == m_words.cend()) {
        const QString made = word.toString();
        known = m_words.insert(made, made); // the key views the text the value keeps
    }
    return *known;
}

std::int64_t TFormScanner::ReadInteger()
{
    TValue v;
    ReadNumber(v, false);
    return v.Integer;
}

void TFormScanner::ReadNumber(TValue& v, bool fractions)
{
    const TSourcePos start = Here();
    const qsizetype from = m_pos;
    bool negative = false;
    if (Peek() == u'-' || Peek() == u'+') {
        negative = Peek() == u'-';
        Advance();
    }
    int base = 10;
    if (Peek() == u'$') {
        base = 16;
        Advance();
    } else if (Peek() == u'0' && (Peek(1) == u'x' || Peek(1) == u'X')) {
        base = 16;
        Advance();
        Advance();
    }
    std::uint64_t magnitude = 0;
    bool ok = ReadDigits(base, &magnitude);
    bool whole = true;
    if (fractions && base == 10 && Peek() == u'.') {
        whole = false;
        Advance();
        ok = ReadDigits(10, nullptr) && ok;
    }
    if (fractions && base == 10 && (Peek() == u'e' || Peek() == u'E')) {
        whole = false;
        Advance();
        if (Peek() == u'-' || Peek() == u'+')
            Advance();
        ok = ReadDigits(10, nullptr) && ok;
    }
    if (IsIdentChar(Peek()))
        Fail(QStringLiteral("Unexpected \"%1\" in a number").arg(Peek()));
    if (whole) {
        // Colours are written as unsigned 32-bit hexadecimal; anything beyond 64 bits is no value.
        if (!ok || magnitude > std::uint64_t(INT64_MAX))
            FailAt(QStringLiteral("Number out of range"), start);
        v.Kind = TValueKind::Integer;
        v.Integer = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
        return;
    }
    // Digits of another script have no value; the rest is ASCII, as the conversion wants.
    bool converted = false;
    const double real = ok ? SliceFrom(from).toDouble(&converted) : 0.0;
    if (!converted || !std::isfinite(real))
        FailAt(QStringLiteral("Number out of range"), start);
    v.Kind = TValueKind::Float;
    v.Float = real;
}

/// Reads at least one digit, adding them to `magnitude` (when given); false when a
/// digit has no value here or the number passes 64 bits.
bool TFormScanner::ReadDigits(int base, std::uint64_t* magnitude)
{
    const qsizetype first = m_pos;
    bool ok = true;
    for (; !AtEnd(); ++m_pos) {
        const char16_t c = Peek().unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (base == 10 && Peek().isDigit())
            digit = -1; // a digit of another script: read with the number, and no value
        else
            break;
        if (digit < 0)
            ok = false;
        else if (magnitude && (__builtin_mul_overflow(*magnitude, std::uint64_t(base), magnitude) || __builtin_add_overflow(*magnitude, std::uint64_t(digit), magnitude)))
            ok = false;
    }
    // Digits, of any script, are single characters of the BMP on one line.
    m_column += int(m_pos - first);
    if (m_pos == first)
        Fail(QStringLiteral("Expected digits but found %1").arg(Describe()));
    return ok;
}

/// Appends the characters up to the next one that needs a look of its own, as one
/// slice, and no more than the string has room for.
void TFormScanner::TakeStringRun(QString& out, char16_t quote)
{
    const qsizetype end = std::min(m_text.size(), m_pos + (MaxStringLength - out.size()));
    // Only the old double-quoted strings know escapes.
    const char16_t escape = quote == u'"' ? u'\\' : quote;
    qsizetype i = m_pos;
    int columns = 0;
    for (; i < end; ++i) {
        const char16_t c = m_text[i].unicode();
        if (c == quote || c == escape || c == u'\n' || c == u'\r' || c == 0)
            break;
        if (!QChar::isLowSurrogate(c))
            ++columns; // a character outside the BMP counts once
    }
    if (i == m_pos)
        return;
    const QStringView run = m_text.sliced(m_pos, i - m_pos);
    if (out.isNull())
        out = run.toString(); // most strings are one run: made at their size
    else
        out += run;
    m_pos = i;
    m_column += columns;
}

QString TFormScanner::ReadString()
{
    if (Peek() == u'"')
        return ReadEscapedString();
    const TSourcePos start = Here();
    const auto fitOne = [&](const QString& out) {
        if (out.size() >= MaxStringLength)
            FailAt(QStringLiteral("String longer than %1 characters").arg(MaxStringLength), start);
    };
    QString out;
    // A code of the first half of a pair waits for the second half as the next code.
    std::optional<TSourcePos> halfAt;
    qsizetype halfCode = 0;
    const auto unpaired = [&](TSourcePos at, qsizetype code) {
        FailAt(QStringLiteral("The character code #%1 is half of a pair, without the other half").arg(code), at);
    };
    for (;;) {
        if (Peek() == u'\'') {
            if (halfAt)
                unpaired(*halfAt, halfCode);
            const TSourcePos quote = Here();
            Advance();
            for (;;) {
                TakeStringRun(out, u'\'');
                // What ends a run: the end of the text or line, a quote, a NUL, or a
                // string already at its limit.
                if (AtLineEnd())
                    FailAt(QStringLiteral("Unterminated string"), quote);
                if (Peek() == u'\'') {
                    Advance();
                    if (Peek() != u'\'')
                        break;
                    fitOne(out);
                    out += u'\''; // a doubled quote stands for one
                    Advance();
                    continue;
                }
                fitOne(out);
                // A NUL would cut the text short wherever it is handed on as a C string.
                Fail(QStringLiteral("A string cannot hold the character U+0000"));
            }
        } else {
            const TSourcePos at = Here();
            Advance(); // #
            const qsizetype code = ReadCharacterCode(at);
            if (code == 0)
                FailAt(QStringLiteral("A string cannot hold the character U+0000"), at);
            if (halfAt && !QChar::isLowSurrogate(char32_t(code)))
                unpaired(*halfAt, halfCode);
            if (!halfAt && QChar::isLowSurrogate(char32_t(code)))
                unpaired(at, code);
            halfAt.reset();
            if (QChar::isHighSurrogate(char32_t(code))) {
                halfAt = at;
                halfCode = code;
            }
            fitOne(out);
            out += QChar(char16_t(code));
        }
        // Parts written next to each other join; so do parts with "+" between them,
        // over lines.
        if (Peek() == u'\'' || Peek() == u'#')
            continue;
        SkipBlanks();
        if (Peek() != u'+')
            break;
        Advance();
        SkipBlanks();
        if (Peek() != u'\'' && Peek() != u'#')
            Fail(QStringLiteral("Expected a string after \"+\" but found %1").arg(Describe()));
    }
    if (halfAt)
        unpaired(*halfAt, halfCode);
    return out;
}

/// The number after a "#": decimal, or hexadecimal after "$"; one UTF-16 unit.
qsizetype TFormScanner::ReadCharacterCode(TSourcePos at)
{
    const bool hex = Peek() == u'$';
    if (hex)
        Advance();
    const qsizetype first = m_pos;
    qsizetype code = 0;
    for (;;) {
        const char16_t c = Peek().unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            break;
        code = std::min<qsizetype>(code * (hex ? 16 : 10) + digit, 0x10000); // past a unit, how far is no matter
        Advance();
    }
    if (m_pos == first)
        Fail(QStringLiteral("Expected a character code after \"#\" but found %1").arg(Describe()));
    if (IsIdentChar(Peek()))
        Fail(QStringLiteral("Unexpected \"%1\" in a character code").arg(Peek()));
    if (code > 0xFFFF)
        FailAt(QStringLiteral("The character code #%1 is past 65535: a code is one UTF-16 unit").arg(SliceFrom(first)), at);
    return code;
}

QString TFormScanner::ReadEscapedString()
{
    const TSourcePos start = Here();
    Advance(); // opening quote
    QString out;
    for (;;) {
        TakeStringRun(out, u'"');
        // What ends a run: the end of the text or line, a quote, a backslash, a NUL,
        // or a string already at its limit.
        if (AtLineEnd())
            FailAt(QStringLiteral("Unterminated string"), start);
        const QChar c = Peek();
        if (c == u'"') {
            Advance();
            return out;
        }
        if (out.size() >= MaxStringLength)
            FailAt(QStringLiteral("String longer than %1 characters").arg(MaxStringLength), start);
        // A NUL would cut the text short wherever it is handed on as a C string.
        if (c.isNull())
            Fail(QStringLiteral("A string cannot hold the character U+0000"));
        // a backslash
        const TSourcePos escape = Here();
        Advance();
        const QChar e = Peek();
        switch (e.unicode()) {
        case '"':
            out += u'"';
            break;
        case '\\':
            out += u'\\';
            break;
        case 'n':
            out += u'\n';
            break;
        case 't':
            out += u'\t';
            break;
        case 'r':
            out += u'\r';
            break;
        case 'u': {
            Advance();
            if (Peek() != u'{')
                Fail(QStringLiteral("Expected \"{\" after \\u"));
            Advance();
            QString hex;
            while (!AtEnd() && Peek() != u'}' && hex.size() <= 6) {
                hex += Peek();
                Advance();
            }
            bool ok = false;
            const uint code = hex.toUInt(&ok, 16);
            if (Peek() != u'}' || !ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                Fail(QStringLiteral("Invalid character code \"%1\"").arg(hex));
            const char32_t ch = code;
            out += QString::fromUcs4(&ch, 1);
            break;
        }
        default:
            FailAt(QStringLiteral("Unknown escape \"\\%1\" in a string").arg(e), escape);
        }
        Advance();
    }
}

QByteArray TFormScanner::ReadBinary()
{
    const TSourcePos start = Here();
    Advance();
    QByteArray hex;
    for (;;) {
        SkipBlanks();
        if (AtEnd())
            Fail(QStringLiteral("Missing \"}\" at the end of raw data"));
        const QChar h = Peek();
        if (h == u'}') {
            Advance();
            break;
        }
        if (!isxdigit(h.toLatin1()) || h.unicode() > 127)
            Fail(QStringLiteral("Expected a hexadecimal digit in raw data but found \"%1\"").arg(h));
        hex += char(h.toLatin1());
        Advance();
    }
    if (hex.size() % 2)
        FailAt(QStringLiteral("Raw data has an odd number of hexadecimal digits"), start);
    return QByteArray::fromHex(hex);
}
