#include "FormParser.h"
#include "FormScanner.h"

#include <iterator>

namespace {

// Far beyond any real window, and shallow enough that reading, loading, laying out,
// painting and destroying such a tree stay well inside the stack.
constexpr int MaxNesting = 200;
// Far beyond the lines of any memo; a list of millions of values would take
// gigabytes before anything reads it.
constexpr qsizetype MaxListLength = 65536;

/// Records, assignments and the values made of other values; the characters are the
/// scanner's.
class Parser {
public:
    explicit Parser(QStringView text)
        : m_in(text) {}

    TComponentNode ParseRoot()
    {
        m_in.SkipBlanks();
        TComponentNode root = ParseObject();
        m_in.SkipBlanks();
        if (!m_in.AtEnd())
            m_in.Fail(QStringLiteral("Expected the end of the definition after the last \"end\""));
        return root;
    }

private:
    /// Counts one level of records or collection items for as long as it lives.
    class Nest {
    public:
        explicit Nest(Parser& p, const char* tooDeep = "Records and collection items nest more than %1 deep")
            : m_p(p)
        {
            if (++m_p.m_depth > MaxNesting)
                m_p.m_in.Fail(QString::fromLatin1(tooDeep).arg(MaxNesting));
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
        node.Pos = m_in.Here();
        const QStringView header = m_in.PeekWord();
        if (TFormScanner::IsKeyword(header, "inherited"))
            node.Kind = TRecordKind::Inherited;
        else if (TFormScanner::IsKeyword(header, "inline"))
            node.Kind = TRecordKind::Inline;
        else if (!TFormScanner::IsKeyword(header, "object"))
            m_in.Fail(QStringLiteral("Expected \"object\" but found %1").arg(m_in.Describe()));
        const Nest nest(*this);
        m_in.ReadIdent("\"object\"");
        m_in.SkipBlanks();
        if (m_in.IsKeyword("end"))
            m_in.Fail(QStringLiteral("Expected a component name but found %1").arg(m_in.Describe()));
        const QStringView first = m_in.ReadIdent("a component name");
        m_in.SkipBlanks();
        if (m_in.Peek() == u':') {
            m_in.Advance();
            m_in.SkipBlanks();
            node.Name = first.toString();
            node.ClassPos = m_in.Here();
            if (const QStringView word = m_in.PeekWord(); TFormScanner::IsKeyword(word, "end") || IsHeader(word))
                m_in.Fail(QStringLiteral("Expected a class name but found %1").arg(m_in.Describe()));
            node.ClassName = m_in.Shared(m_in.ReadIdent("a class name"));
        } else {
            node.ClassPos = node.Pos;
            node.ClassName = m_in.Shared(first); // an unnamed component: `object TClass`
        }
        m_in.SkipBlanksOnLine();
        if (m_in.Peek() == u'[')
            node.Index = ParseIndex();
        const QString& owner = node.Name.isEmpty() ? node.ClassName : node.Name;
        const auto skipToWord = [&] {
            m_in.SkipBlanks();
            if (m_in.AtEnd())
                m_in.FailAt(QStringLiteral("Missing \"end\" for the record of %1").arg(owner), m_in.Here());
            return m_in.PeekWord();
        };
        // The assignments gather in a vector kept from record to record and then move
        // to this one in one allocation of the right size: records are many and small.
        // Nothing else uses it before they are done, as the records inside come after.
        const QString noPrefix;
        m_props.clear();
        for (QStringView word = skipToWord(); !TFormScanner::IsKeyword(word, "end") && !IsHeader(word); word = skipToWord())
            ParseAssignment(m_props.emplace_back(), owner, noPrefix);
        node.Props.assign(std::make_move_iterator(m_props.begin()), std::make_move_iterator(m_props.end()));
        for (;;) {
            const QStringView word = skipToWord();
            if (TFormScanner::IsKeyword(word, "end")) {
                m_in.ReadIdent("\"end\"");
                return node;
            }
            if (!IsHeader(word))
                m_in.Fail(QStringLiteral("Expected \"object\" or \"end\" but found %1: properties come before the records inside")
                              .arg(m_in.Describe()));
            node.Children.push_back(ParseObject());
        }
    }

    static bool IsHeader(QStringView word)
    {
        return TFormScanner::IsKeyword(word, "object") || TFormScanner::IsKeyword(word, "inherited") || TFormScanner::IsKeyword(word, "inline");
    }

    /// `[n]` after a record's class.
    int ParseIndex()
    {
        m_in.Advance();
        m_in.SkipBlanks();
        const TSourcePos at = m_in.Here();
        if (!m_in.Peek().isDigit())
            m_in.Fail(QStringLiteral("Expected the record's index but found %1").arg(m_in.Describe()));
        const std::int64_t index = m_in.ReadInteger();
        if (index > INT32_MAX)
            m_in.FailAt(QStringLiteral("Number out of range"), at);
        m_in.Expect(u']');
        return int(index);
    }

    /// `Path = value` of the component `owner`; `prefix` places a collection item's
    /// properties under the collection's path.
    void ParseAssignment(TAssignment& a, const QString& owner, const QString& prefix)
    {
        a.Pos = m_in.Here();
        QStringView path = m_in.ReadIdent("a property name");
        // No blank may stand around a dot: the whole path is one slice of the text.
        const qsizetype start = m_in.Offset() - path.size();
        while (m_in.Peek() == u'.') {
            m_in.Advance();
            if (!TFormScanner::IsIdentStart(m_in.Peek()))
                m_in.Fail(QStringLiteral("Expected a property name after \".\" but found %1").arg(m_in.Describe()));
            m_in.ReadIdent("a property name");
            path = m_in.SliceFrom(start);
            if (path.size() > TFormScanner::MaxIdentLength)
                m_in.FailAt(QStringLiteral("Property path longer than %1 characters").arg(TFormScanner::MaxIdentLength), a.Pos);
        }
        a.Path = m_in.Shared(path);
        m_in.Expect(u'=');
        const TFormScanner::TValueOf outer = m_in.ValueOf();
        m_in.SetValueOf({&owner, &prefix, &a.Path});
        // A long string or list may begin on the line below its "="; anything else
        // there is the next line's own, and the value is missing: reported where it
        // is, not at whatever the next line holds.
        m_in.SkipBlanksOnLine();
        if (m_in.AtLineEnd() || m_in.AtComment()) {
            const TSourcePos lineEnd = m_in.Here();
            m_in.SkipBlanks();
            const QChar c = m_in.Peek();
            if (c != u'\'' && c != u'#' && c != u'(' && c != u'[' && c != u'<' && c != u'{')
                m_in.FailAt(QStringLiteral("Expected a value after \"=\" but found the end of the line"), lineEnd);
        }
        ParseValue(a.Value, owner, prefix, a.Path);
        m_in.SetValueOf(outer);
    }

    /// `prefix` and `name` make the property's path, put together only for a collection.
    void ParseValue(TValue& v, const QString& owner, const QString& prefix, const QString& name)
    {
        v.Pos = m_in.Here();
        const QChar c = m_in.Peek();
        if (TFormScanner::StartsString(c)) {
            v.Kind = TValueKind::String;
            v.Text = m_in.ReadString();
        } else if (c == u'-' || c == u'+' || c == u'$' || c.isDigit()) {
            m_in.ReadNumber(v, true);
        } else if (c == u'[') {
            v.Kind = TValueKind::Set;
            v.Strings = ParseSet();
        } else if (c == u'(') {
            ParseList(v, owner, prefix, name);
        } else if (c == u'<') {
            v.Kind = TValueKind::Collection;
            v.Items = ParseCollection(owner, prefix + name);
        } else if (c == u'{') {
            v.Kind = TValueKind::Binary;
            v.Data = m_in.ReadBinary();
        } else if (TFormScanner::IsIdentStart(c)) {
            ParseWordValue(v);
        } else {
            m_in.Fail(QStringLiteral("Expected a value but found %1").arg(m_in.Describe()));
        }
    }

    /// `[a, b]`
    QStringList ParseSet()
    {
        QStringList members;
        m_in.Advance();
        m_in.SkipBlanks();
        if (m_in.Peek() != u']') {
            for (;;) {
                members << m_in.Shared(m_in.ReadIdent("a set member"));
                m_in.SkipBlanks();
                if (m_in.Peek() != u',')
                    break;
                m_in.Advance();
            }
        }
        m_in.Expect(u']');
        return members;
    }

    /// `('a' 'b')`, `(471 371)`, `("a", "b")`: values of any kind but collections, apart
    /// by blanks or commas, over lines. A list of strings only (or none) is a string
    /// list; any other keeps its values as they are.
    void ParseList(TValue& v, const QString& owner, const QString& prefix, const QString& name)
    {
        const Nest nest(*this, "Records, collection items and lists nest more than %1 deep");
        m_in.Advance();
        std::vector<TValue> elements;
        bool strings = true;
        for (;;) {
            m_in.SkipBlanks();
            if (m_in.Peek() == u')')
                break;
            if (m_in.AtEnd())
                m_in.Fail(QStringLiteral("Missing \")\" at the end of a list"));
            if (m_in.Peek() == u'<')
                m_in.Fail(QStringLiteral("A list cannot hold a collection"));
            if (qsizetype(elements.size()) >= MaxListLength)
                m_in.Fail(QStringLiteral("A list holds more than %1 values").arg(MaxListLength));
            TValue& e = elements.emplace_back();
            ParseValue(e, owner, prefix, name);
            strings = strings && e.Kind == TValueKind::String;
            m_in.SkipBlanks();
            if (m_in.Peek() == u',')
                m_in.Advance();
        }
        m_in.Advance();
        if (strings) {
            v.Kind = TValueKind::StringList;
            v.Strings.reserve(qsizetype(elements.size()));
            for (TValue& e : elements)
                v.Strings << std::move(e.Text);
        } else {
            v.Kind = TValueKind::List;
            v.Elements = std::move(elements);
        }
    }

    /// `<item A = 1 end item end>`
    std::vector<std::vector<TAssignment>> ParseCollection(const QString& owner, const QString& path)
    {
        std::vector<std::vector<TAssignment>> items;
        m_in.Advance();
        for (;;) {
            m_in.SkipBlanks();
            if (m_in.Peek() == u'>') {
                m_in.Advance();
                return items;
            }
            if (!m_in.IsKeyword("item"))
                m_in.Fail(QStringLiteral("Expected \"item\" or \">\" but found %1").arg(m_in.Describe()));
            const Nest nest(*this);
            m_in.ReadIdent("\"item\"");
            const QString itemPrefix = QStringLiteral("%1[%2].").arg(path).arg(items.size());
            std::vector<TAssignment> item;
            for (;;) {
                m_in.SkipBlanks();
                if (m_in.AtEnd())
                    m_in.Fail(QStringLiteral("Missing \"end\" for a collection item"));
                if (m_in.IsKeyword("end")) {
                    m_in.ReadIdent("\"end\"");
                    break;
                }
                ParseAssignment(item.emplace_back(), owner, itemPrefix);
            }
            items.push_back(std::move(item));
        }
    }

    /// `True`, `False` (any case), or an identifier; a reference to a component of
    /// another form is the form's name, a dot and the component's.
    void ParseWordValue(TValue& v)
    {
        const qsizetype start = m_in.Offset();
        QStringView word = m_in.ReadIdent("a value");
        while (m_in.Peek() == u'.' && TFormScanner::IsIdentStart(m_in.Peek(1))) {
            m_in.Advance();
            m_in.ReadIdent("a name");
            word = m_in.SliceFrom(start);
            if (word.size() > TFormScanner::MaxIdentLength)
                m_in.FailAt(QStringLiteral("Name longer than %1 characters").arg(TFormScanner::MaxIdentLength), v.Pos);
        }
        if (TFormScanner::IsKeyword(word, "true") || TFormScanner::IsKeyword(word, "false")) {
            v.Kind = TValueKind::Boolean;
            v.Boolean = word.size() == 4;
        } else {
            v.Kind = TValueKind::Ident;
            v.Text = m_in.Shared(word);
        }
    }

    TFormScanner m_in;
    std::vector<TAssignment> m_props;
    int m_depth = 0;
};

} // namespace

TComponentNode ParseForm(QStringView text)
{
    // Editors may start a UTF-8 text with a byte-order mark; it is no part of the definition.
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);
    return Parser(text).ParseRoot();
}
