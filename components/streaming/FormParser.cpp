#include "FormParser.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// Far beyond any real window, and shallow enough that reading, loading, laying out,
// painting and destroying such a tree stay well inside the stack.
constexpr int MaxNesting = 200;
// Far beyond any caption; a page holding a string of megabytes freezes the window.
constexpr qsizetype MaxStringLength = 65536;
// Names and property paths: far beyond any real one, and short enough that an error
// message quoting one, or a search for the closest known name, stays cheap.
constexpr qsizetype MaxIdentLength = 255;

class Parser {
public:
    explicit Parser(QStringView text)
        : m_text(text) {}

    TComponentNode ParseRoot()
    {
        SkipBlanks();
        TComponentNode root = ParseObject();
        SkipBlanks();
        if (!AtEnd())
            Fail(QStringLiteral("Expected the end of the definition after the last \"end\""));
        return root;
    }

private:
    [[noreturn]] void Fail(const QString& message) const { FailAt(message, Here()); }
    /// Inside a value, the error names the component and property it belongs to.
    [[noreturn]] void FailAt(const QString& message, TSourcePos pos) const
    {
        if (!m_valueOf.Owner)
            throw EParserError(message, pos.Line, pos.Column);
        const QString where = *m_valueOf.Owner + u'.' + *m_valueOf.Prefix + *m_valueOf.Path;
        throw EParserError(QStringLiteral("Error reading %1: %2").arg(where, message), pos.Line, pos.Column);
    }

    TSourcePos Here() const { return {m_line, m_column}; }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    QChar Peek(qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : QChar();
    }
    void Advance()
    {
        if (AtEnd())
            return;
        const QChar c = m_text[m_pos];
        // CR, LF and CRLF each end a line; the LF of a CRLF does it for the pair.
        if (c == u'\n' || (c == u'\r' && Peek(1) != u'\n')) {
            ++m_line;
            m_column = 1;
        } else if (c == u'\r') {
            // counted with the LF that follows
        } else if (!m_text[m_pos].isLowSurrogate()) {
            ++m_column; // a character outside the BMP counts once
        }
        ++m_pos;
    }

    void SkipBlanks()
    {
        while (!AtEnd()) {
            const QChar c = Peek();
            if (c == u' ') {
                // indentation, the bulk of a definition, the short way
                ++m_pos;
                ++m_column;
            } else if (c.isSpace()) {
                Advance();
            } else if (c == u'/' && Peek(1) == u'/') {
                while (!AtEnd() && Peek() != u'\n' && Peek() != u'\r')
                    Advance();
            } else {
                return;
            }
        }
    }

    static bool IsIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
    static bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
    static bool IsAsciiIdent(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    }

    /// The next word (identifier), or empty; one character longer than the longest
    /// name allowed when it is longer still, so that a huge word costs no more.
    /// Most words are looked at before they are read: the last one is remembered.
    QStringView PeekWord() const
    {
        if (m_peekedAt == m_pos)
            return m_peeked;
        qsizetype i = m_pos;
        const qsizetype end = std::min(m_text.size(), m_pos + MaxIdentLength + 1);
        while (i < end && IsAsciiIdent(m_text[i]))
            ++i;
        m_peekedAt = m_pos;
        m_peeked = i == m_pos || !IsIdentStart(m_text[m_pos]) ? QStringView() : m_text.sliced(m_pos, i - m_pos);
        return m_peeked;
    }

    QString Describe() const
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
            return QStringLiteral("the character U+%1").arg(Peek().unicode(), 4, 16, QLatin1Char('0')).toUpper().replace(QStringLiteral("THE CHARACTER"), QStringLiteral("the character"));
        return QStringLiteral("\"%1\"").arg(Peek());
    }

    /// The next word, as a slice of the text: whether it is kept, and how, is the
    /// caller's choice.
    QStringView ReadIdent(const char* what)
    {
        SkipBlanks();
        const QStringView word = PeekWord();
        if (word.isEmpty())
            Fail(QStringLiteral("Expected %1 but found %2").arg(QLatin1StringView(what), Describe()));
        if (word.size() > MaxIdentLength)
            Fail(QStringLiteral("Name longer than %1 characters").arg(MaxIdentLength));
        // A word is ASCII on one line: the column moves with it.
        m_pos += word.size();
        m_column += int(word.size());
        return word;
    }

    void Expect(QChar c)
    {
        SkipBlanks();
        if (Peek() != c)
            Fail(QStringLiteral("Expected \"%1\" but found %2").arg(c).arg(Describe()));
        Advance();
    }

    /// Class names, property paths and identifiers repeat from record to record:
    /// each is made once, and the tree shares it.
    QString Shared(QStringView word)
    {
        auto known = m_words.constFind(word);
        if (known == m_words.cend()) {
            const QString made = word.toString();
            known = m_words.insert(made, made); // the key views the text the value keeps
        }
        return *known;
    }

    /// Whether `word` is the lower-case `keyword` in any case. Words are ASCII, so
    /// folding A to Z is the whole comparison.
    template <std::size_t N>
    static bool IsKeyword(QStringView word, const char (&keyword)[N])
    {
        if (word.size() != qsizetype(N - 1))
            return false;
        for (qsizetype i = 0; i < word.size(); ++i) {
            char16_t c = word[i].unicode();
            if (c >= u'A' && c <= u'Z')
                c += u'a' - u'A';
            if (c != char16_t(keyword[i]))
                return false;
        }
        return true;
    }
    template <std::size_t N>
    bool IsKeyword(const char (&keyword)[N]) const
    {
        return IsKeyword(PeekWord(), keyword);
    }

    /// Counts one level of records or collection items for as long as it lives.
    class Nest {
    public:
        explicit Nest(Parser& p)
            : m_p(p)
        {
            if (++m_p.m_depth > MaxNesting)
                m_p.Fail(QStringLiteral("Records and collection items nest more than %1 deep").arg(MaxNesting));
        }
        ~Nest() { --m_p.m_depth; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Parser& m_p;
    };

    TComponentNode ParseObject()
    {
        TComponentNode node;
        node.Pos = Here();
        if (!IsKeyword("object"))
            Fail(QStringLiteral("Expected \"object\" but found %1").arg(Describe()));
        const Nest nest(*this);
        ReadIdent("\"object\"");
        const QStringView first = ReadIdent("a component name");
        SkipBlanks();
        if (Peek() == u':') {
            Advance();
            SkipBlanks();
            node.Name = first.toString();
            node.ClassPos = Here();
            if (const QStringView word = PeekWord(); IsKeyword(word, "end") || IsKeyword(word, "object"))
                Fail(QStringLiteral("Expected a class name but found %1").arg(Describe()));
            node.ClassName = Shared(ReadIdent("a class name"));
        } else {
            node.ClassPos = node.Pos;
            node.ClassName = Shared(first); // an unnamed component: `object TClass`
        }
        const QString& owner = node.Name.isEmpty() ? node.ClassName : node.Name;
        const auto skipToWord = [&] {
            SkipBlanks();
            if (AtEnd())
                FailAt(QStringLiteral("Missing \"end\" for the record of %1").arg(owner), Here());
            return PeekWord();
        };
        // The assignments gather in a vector kept from record to record and then move
        // to this one in one allocation of the right size: records are many and small.
        // Nothing else uses it before they are done, as the records inside come after.
        const QString noPrefix;
        m_props.clear();
        for (QStringView word = skipToWord(); !IsKeyword(word, "end") && !IsKeyword(word, "object"); word = skipToWord())
            ParseAssignment(m_props.emplace_back(), owner, noPrefix);
        node.Props.assign(std::make_move_iterator(m_props.begin()), std::make_move_iterator(m_props.end()));
        for (;;) {
            const QStringView word = skipToWord();
            if (IsKeyword(word, "end")) {
                ReadIdent("\"end\"");
                return node;
            }
            if (!IsKeyword(word, "object"))
                Fail(QStringLiteral("Expected \"object\" or \"end\" but found %1: properties come before the records inside")
                         .arg(Describe()));
            node.Children.push_back(ParseObject());
        }
    }

    /// `Path = value` of the component `owner`; `prefix` places a collection item's
    /// properties under the collection's path.
    void ParseAssignment(TAssignment& a, const QString& owner, const QString& prefix)
    {
        a.Pos = Here();
        QStringView path = ReadIdent("a property name");
        // No blank may stand around a dot: the whole path is one slice of the text.
        const qsizetype start = m_pos - path.size();
        while (Peek() == u'.') {
            Advance();
            if (!IsIdentStart(Peek()))
                Fail(QStringLiteral("Expected a property name after \".\" but found %1").arg(Describe()));
            ReadIdent("a property name");
            path = m_text.sliced(start, m_pos - start);
            if (path.size() > MaxIdentLength)
                FailAt(QStringLiteral("Property path longer than %1 characters").arg(MaxIdentLength), a.Pos);
        }
        a.Path = Shared(path);
        Expect(u'=');
        const TValueOf outer = m_valueOf;
        m_valueOf = {&owner, &prefix, &a.Path};
        // A value begins on the line of its "=": an empty value is then reported
        // where it is, not at whatever the next line holds.
        while (Peek() == u' ' || Peek() == u'\t')
            Advance();
        if (AtEnd() || Peek() == u'\r' || Peek() == u'\n' || (Peek() == u'/' && Peek(1) == u'/'))
            Fail(QStringLiteral("Expected a value after \"=\" but found the end of the line"));
        ParseValue(a.Value, owner, prefix, a.Path);
        m_valueOf = outer;
    }

    /// `prefix` and `name` make the property's path, put together only for a collection.
    void ParseValue(TValue& v, const QString& owner, const QString& prefix, const QString& name)
    {
        v.Pos = Here();
        const QChar c = Peek();
        if (c == u'"') {
            v.Kind = TValueKind::String;
            v.Text = ParseString();
        } else if (c == u'-' || c == u'+' || c == u'$' || c.isDigit()) {
            v.Kind = TValueKind::Integer;
            v.Integer = ParseInteger();
        } else if (c == u'[') {
            v.Kind = TValueKind::Set;
            v.Strings = ParseSet();
        } else if (c == u'(') {
            v.Kind = TValueKind::StringList;
            v.Strings = ParseStringList();
        } else if (c == u'<') {
            v.Kind = TValueKind::Collection;
            v.Items = ParseCollection(owner, prefix + name);
        } else if (c == u'{') {
            v.Kind = TValueKind::Binary;
            v.Data = ParseBinary();
        } else if (IsIdentStart(c)) {
            ParseWordValue(v);
        } else {
            Fail(QStringLiteral("Expected a value but found %1").arg(Describe()));
        }
    }

    /// `[a, b]`
    QStringList ParseSet()
    {
        QStringList members;
        Advance();
        SkipBlanks();
        if (Peek() != u']') {
            for (;;) {
                members << Shared(ReadIdent("a set member"));
                SkipBlanks();
                if (Peek() != u',')
                    break;
                Advance();
            }
        }
        Expect(u']');
        return members;
    }

    /// `("a", "b")`
    QStringList ParseStringList()
    {
        QStringList strings;
        Advance();
        SkipBlanks();
        if (Peek() != u')') {
            for (;;) {
                SkipBlanks();
                if (Peek() != u'"')
                    Fail(QStringLiteral("Expected a string in the list but found %1").arg(Describe()));
                strings << ParseString();
                SkipBlanks();
                if (Peek() != u',')
                    break;
                Advance();
            }
        }
        Expect(u')');
        return strings;
    }

    /// `<item A = 1 end item end>`
    std::vector<std::vector<TAssignment>> ParseCollection(const QString& owner, const QString& path)
    {
        std::vector<std::vector<TAssignment>> items;
        Advance();
        for (;;) {
            SkipBlanks();
            if (Peek() == u'>') {
                Advance();
                return items;
            }
            if (!IsKeyword("item"))
                Fail(QStringLiteral("Expected \"item\" or \">\" but found %1").arg(Describe()));
            const Nest nest(*this);
            ReadIdent("\"item\"");
            const QString itemPrefix = QStringLiteral("%1[%2].").arg(path).arg(items.size());
            std::vector<TAssignment> item;
            for (;;) {
                SkipBlanks();
                if (AtEnd())
                    Fail(QStringLiteral("Missing \"end\" for a collection item"));
                if (IsKeyword("end")) {
                    ReadIdent("\"end\"");
                    break;
                }
                ParseAssignment(item.emplace_back(), owner, itemPrefix);
            }
            items.push_back(std::move(item));
        }
    }

    /// `{0A1B ...}`: pairs of hexadecimal digits, blanks between them allowed.
    QByteArray ParseBinary()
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

    /// `True`, `False` (any case), or an identifier.
    void ParseWordValue(TValue& v)
    {
        const QStringView word = ReadIdent("a value");
        if (IsKeyword(word, "true") || IsKeyword(word, "false")) {
            v.Kind = TValueKind::Boolean;
            v.Boolean = word.size() == 4;
        } else {
            v.Kind = TValueKind::Ident;
            v.Text = Shared(word);
        }
    }

    std::int64_t ParseInteger()
    {
        const TSourcePos start = Here();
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
        const qsizetype first = m_pos;
        std::uint64_t magnitude = 0;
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
            if (digit < 0 || __builtin_mul_overflow(magnitude, std::uint64_t(base), &magnitude) || __builtin_add_overflow(magnitude, std::uint64_t(digit), &magnitude))
                ok = false;
        }
        // Digits, of any script, are single characters of the BMP on one line.
        m_column += int(m_pos - first);
        if (m_pos == first)
            Fail(QStringLiteral("Expected digits but found %1").arg(Describe()));
        if (IsIdentChar(Peek()))
            Fail(QStringLiteral("Unexpected \"%1\" in a number").arg(Peek()));
        // Colours are written as unsigned 32-bit hexadecimal; anything beyond 64 bits is no value.
        if (!ok || magnitude > std::uint64_t(INT64_MAX))
            FailAt(QStringLiteral("Number out of range"), start);
        return negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
    }

    /// Appends the characters up to the next one that needs a look of its own, as one
    /// slice, and no more than the string has room for.
    void TakeStringRun(QString& out)
    {
        const qsizetype end = std::min(m_text.size(), m_pos + (MaxStringLength - out.size()));
        qsizetype i = m_pos;
        int columns = 0;
        for (; i < end; ++i) {
            const char16_t c = m_text[i].unicode();
            if (c == u'"' || c == u'\\' || c == u'\n' || c == u'\r' || c == 0)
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

    QString ParseString()
    {
        const TSourcePos start = Here();
        Advance(); // opening quote
        QString out;
        for (;;) {
            TakeStringRun(out);
            // What ends a run: the end of the text or line, a quote, a backslash, a NUL,
            // or a string already at its limit.
            if (AtEnd() || Peek() == u'\n' || Peek() == u'\r')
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

    QStringView m_text;
    /// "Component.Path" while a value is read, put together only for an error.
    struct TValueOf {
        const QString* Owner = nullptr;
        const QString* Prefix = nullptr;
        const QString* Path = nullptr;
    } m_valueOf;
    std::vector<TAssignment> m_props;
    QHash<QStringView, QString> m_words;
    mutable qsizetype m_peekedAt = -1;
    mutable QStringView m_peeked;
    int m_depth = 0;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_column = 1;
};

} // namespace

TComponentNode ParseForm(QStringView text)
{
    // Editors may start a UTF-8 text with a byte-order mark; it is no part of the definition.
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);
    return Parser(text).ParseRoot();
}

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
