/*
 * Turns parsed property values into C++ values, turns C++ values back into text, and holds the
 * shared start of the class tables. On a write, the accessors call a From here and pass its result
 * to the setter; on a read, they pass the getter's result to a Text. Each From checks the value's
 * kind before it uses the field that belongs to that kind. A mismatch goes to
 * InvalidPropertyValue, which does not return, so a setter is not reached with a refused value.
 */
#include "Published.h"
#include "TComponent.h"

namespace published {

int Conv<int>::From(const TValue& v)
{
    // A Float is refused even when its value is whole, with a message that says why; other wrong
    // kinds get the general one.
    if (v.Kind == TValueKind::Float)
        InvalidPropertyValue(QStringLiteral("a whole number, without a fraction or an exponent"));
    if (v.Kind != TValueKind::Integer)
        InvalidPropertyValue();
    // Tested before the cast, which would otherwise change the number: 2147483648 would become
    // -2147483648.
    if (v.Integer < INT32_MIN || v.Integer > INT32_MAX)
        InvalidPropertyValue(QStringLiteral("a whole number from -2147483648 to 2147483647"));
    return int(v.Integer);
}

bool Conv<bool>::From(const TValue& v)
{
    if (v.Kind != TValueKind::Boolean)
        InvalidPropertyValue(QStringLiteral("True or False"));
    return v.Boolean;
}

QString Conv<bool>::Text(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

QString Conv<QString>::From(const TValue& v)
{
    if (v.Kind != TValueKind::String)
        InvalidPropertyValue();
    return v.Text;
}

QString Conv<QString>::Text(const QString& v)
{
    // Quoted runs, a doubled quote standing for one, and #n for a character no run shows.
    QString out;
    bool inRun = false;
    for (QChar c : v) {
        const bool shown = c.isPrint() || c == u' ';
        // A quote is written at each change between shown and unshown characters, so a, line feed,
        // b gives 'a'#10'b'.
        if (shown != inRun) {
            out += u'\'';
            inRun = shown;
        }
        if (!shown)
            out += u'#' + QString::number(c.unicode());
        else if (c == u'\'')
            out += QStringLiteral("''");
        else
            out += c;
    }
    // Closes a run that is still open. An empty string never opened one and gets a bare pair of
    // quotes, so that it still reads as a string.
    if (inRun || out.isEmpty())
        out += out.isEmpty() ? QStringLiteral("''") : QStringLiteral("'");
    return out;
}

QString Conv<QStringList>::Text(const QStringList& v)
{
    QStringList parts;
    for (const QString& s : v)
        parts << Conv<QString>::Text(s);
    return QStringLiteral("(") + parts.join(u' ') + u')';
}

QStringList Conv<QStringList>::From(const TValue& v)
{
    if (v.Kind != TValueKind::StringList)
        InvalidPropertyValue();
    return v.Strings;
}

QByteArray Conv<QByteArray>::From(const TValue& v)
{
    if (v.Kind != TValueKind::Binary)
        InvalidPropertyValue();
    return v.Data;
}

QString Conv<QByteArray>::Text(const QByteArray& v)
{
    return QStringLiteral("{%1}").arg(QString::fromLatin1(v.toHex().toUpper()));
}

TColor Conv<TColor>::From(const TValue& v)
{
    if (v.Kind == TValueKind::Integer) {
        // Both the signed and the unsigned spelling of 32 bits are accepted: -16777201 and
        // 4278190095 both give 0xFF00000F, which is clBtnFace.
        if (v.Integer < INT32_MIN || v.Integer > UINT32_MAX)
            InvalidPropertyValue();
        return MakeColor(std::uint32_t(v.Integer));
    }
    return MakeColor(std::uint32_t(EnumFrom(TEnumTraits<TColor>::Info(), v)));
}

QString Conv<TColor>::Text(TColor v)
{
    const QString name = TEnumTraits<TColor>::Info().NameOf(ColorValue(v));
    // A colour without a name is padded to eight hex digits: RGBColor(1, 2, 3), with red lowest,
    // gives $00030201.
    return name.isEmpty() ? QStringLiteral("$%1").arg(ColorValue(v), 8, 16, QLatin1Char('0')).toUpper() : name;
}

std::int64_t EnumFrom(const TEnumInfo& info, const TValue& v)
{
    if (v.Kind != TValueKind::Ident)
        InvalidPropertyValue(QStringLiteral("one of the names of %1").arg(QLatin1String(info.TypeName)));
    if (auto value = info.ValueOf(v.Text))
        return *value;
    InvalidPropertyValue(info.Suggest(v.Text));
}

std::uint32_t SetFrom(const TEnumInfo& info, const TValue& v)
{
    if (v.Kind != TValueKind::Set)
        InvalidPropertyValue(QStringLiteral("a set such as []"));
    std::uint32_t bits = 0;
    for (const QString& member : v.Strings) {
        auto value = info.ValueOf(member);
        if (!value)
            InvalidPropertyValue(info.Suggest(member));
        // The value is the bit's position, so an enum used in a set needs values from 0 to 31.
        // Members with values 0 and 2 give 5; a repeated member changes nothing.
        bits |= 1u << unsigned(*value);
    }
    return bits;
}

// Walks the enum's entries rather than the bits, so names come out in table order, whatever order
// the set was written in. Bits without an entry are left out.
QString SetText(const TEnumInfo& info, std::uint32_t bits)
{
    QStringList names;
    for (const auto& e : info.Entries)
        if (bits & (1u << unsigned(e.Value)))
            names << QString::fromLatin1(e.Name);
    return QStringLiteral("[") + names.join(QStringLiteral(", ")) + u']';
}

QString ComponentName(const TComponent* c)
{
    return c ? c->Name() : QString();
}

void NotA(const TClassInfo& expected)
{
    InvalidPropertyValue(QStringLiteral("a %1").arg(expected.Name));
}

QString HandlerText(bool assigned)
{
    return assigned ? QStringLiteral("(handler)") : QString();
}

void IgnoreValue(const TBound&, TPersistent&, const TValue&)
{
}

QString NoText(const TBound&, const TPersistent&)
{
    return {};
}

TClassBuilderBase::TClassBuilderBase(const char* name, const TClassInfo* parent)
{
    m_info.Name = QString::fromLatin1(name);
    // Only the pointer is kept, so the parent's description must outlive this one; the StaticClass
    // functions hold theirs in static variables.
    m_info.Parent = parent;
}

TPropInfo& TClassBuilderBase::Add(const char* name, TPropKind kind)
{
    // The reference points into Props, so the caller fills it in before it adds another property,
    // which may move the entries.
    TPropInfo& p = m_info.Props.emplace_back();
    p.Name = QString::fromLatin1(name);
    p.Kind = kind;
    return p;
}

} // namespace published
