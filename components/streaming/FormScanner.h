#pragma once

#include "core/TypInfo.h"

#include <QHash>

#include <algorithm>
#include <cstdint>

/// The characters of a definition's text: where the reader stands (line and column),
/// blanks and comments, words, numbers, strings and raw data. It knows nothing of
/// records or assignments; the grammar above it asks it for one token at a time.
/// The small steps are written here, where the grammar's calls to them are made
/// inline: reading the main window is a step of every start.
class TFormScanner {
public:
    // Far beyond any caption; a page holding a string of megabytes freezes the window.
    static constexpr qsizetype MaxStringLength = 65536;
    // Names and property paths: far beyond any real one, and short enough that an error
    // message quoting one, or a search for the closest known name, stays cheap.
    static constexpr qsizetype MaxIdentLength = 255;

    explicit TFormScanner(QStringView text)
        : m_text(text) {}

    /// "Component.Path" while a value is read, put together only for an error.
    struct TValueOf {
        const QString* Owner = nullptr;
        const QString* Prefix = nullptr;
        const QString* Path = nullptr;
    };
    TValueOf ValueOf() const { return m_valueOf; }
    void SetValueOf(TValueOf v) { m_valueOf = v; }

    [[noreturn]] void Fail(const QString& message) const { FailAt(message, Here()); }
    /// Inside a value, the error names the component and property it belongs to.
    [[noreturn]] void FailAt(const QString& message, TSourcePos pos) const;

    TSourcePos Here() const { return {m_line, m_column}; }
    qsizetype Offset() const { return m_pos; }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    QChar Peek(qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : QChar();
    }
    bool AtLineEnd() const { return AtEnd() || Peek() == u'\r' || Peek() == u'\n'; }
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
        } else if (!c.isLowSurrogate()) {
            ++m_column; // a character outside the BMP counts once
        }
        ++m_pos;
    }

    /// Blanks, line ends and `//` comments.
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
            } else if (AtComment()) {
                while (!AtLineEnd())
                    Advance();
            } else {
                return;
            }
        }
    }
    /// Blanks up to the end of the line, which stays.
    void SkipBlanksOnLine()
    {
        while (Peek() == u' ' || Peek() == u'\t')
            Advance();
    }
    bool AtComment() const { return Peek() == u'/' && Peek(1) == u'/'; }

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
    /// The next thing of the text in words, for an error message.
    QString Describe() const;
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
    /// The text from `start` to where the reader stands.
    QStringView SliceFrom(qsizetype start) const { return m_text.sliced(start, m_pos - start); }
    void Expect(QChar c);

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

    /// Class names, property paths and identifiers repeat from record to record:
    /// each is made once, and the tree shares it.
    QString Shared(QStringView word);

    /// A whole number: `-11`, `$1F`.
    std::int64_t ReadInteger();
    /// A whole number, or with `fractions` also `1.5`, `-0.25`, `1E3`, `2.5E-4`.
    void ReadNumber(TValue& v, bool fractions);
    /// `'It''s'#13#10'next'`, parts joined as written or with "+" between them, over
    /// lines; or the older `"..."` with backslash escapes.
    QString ReadString();
    static bool StartsString(QChar c) { return c == u'\'' || c == u'#' || c == u'"'; }
    /// `{0A1B ...}`: pairs of hexadecimal digits, blanks between them allowed.
    QByteArray ReadBinary();

private:
    void TakeStringRun(QString& out, char16_t quote);
    QString ReadEscapedString();
    bool ReadDigits(int base, std::uint64_t* magnitude);
    qsizetype ReadCharacterCode(TSourcePos at);

    QStringView m_text;
    TValueOf m_valueOf;
    QHash<QStringView, QString> m_words;
    mutable qsizetype m_peekedAt = -1;
    mutable QStringView m_peeked;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_column = 1;
};
