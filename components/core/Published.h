#pragma once

// Typed registration of published properties: a class lists each property once,
// with its getter and setter; the value kind and the conversion follow from the type.

#include "TColor.h"
#include "TypInfo.h"

#include <concepts>

class TComponent;

namespace published {

template <class T>
struct Conv;

template <>
struct Conv<int> {
    static constexpr TPropKind Kind = TPropKind::Integer;
    static int From(const TValue& v)
    {
        if (v.Kind != TValueKind::Integer)
            InvalidPropertyValue();
        if (v.Integer < INT32_MIN || v.Integer > INT32_MAX)
            InvalidPropertyValue(QStringLiteral("a whole number from -2147483648 to 2147483647"));
        return int(v.Integer);
    }
    static QString Text(int v) { return QString::number(v); }
};

template <>
struct Conv<bool> {
    static constexpr TPropKind Kind = TPropKind::Boolean;
    static bool From(const TValue& v)
    {
        if (v.Kind != TValueKind::Boolean)
            InvalidPropertyValue(QStringLiteral("True or False"));
        return v.Boolean;
    }
    static QString Text(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }
};

template <>
struct Conv<QString> {
    static constexpr TPropKind Kind = TPropKind::String;
    static QString From(const TValue& v)
    {
        if (v.Kind != TValueKind::String)
            InvalidPropertyValue();
        return v.Text;
    }
    static QString Text(const QString& v);
};

template <>
struct Conv<QStringList> {
    static constexpr TPropKind Kind = TPropKind::StringList;
    static QStringList From(const TValue& v)
    {
        if (v.Kind != TValueKind::StringList)
            InvalidPropertyValue();
        return v.Strings;
    }
    static QString Text(const QStringList& v);
};

template <>
struct Conv<QByteArray> {
    static constexpr TPropKind Kind = TPropKind::Binary;
    static QByteArray From(const TValue& v)
    {
        if (v.Kind != TValueKind::Binary)
            InvalidPropertyValue();
        return v.Data;
    }
    static QString Text(const QByteArray& v) { return QStringLiteral("{%1}").arg(QString::fromLatin1(v.toHex().toUpper())); }
};

template <>
struct Conv<TColor> {
    static constexpr TPropKind Kind = TPropKind::Color;
    static TColor From(const TValue& v);
    static QString Text(TColor v);
};

std::int64_t EnumFrom(const TEnumInfo& info, const TValue& v);
std::uint32_t SetFrom(const TEnumInfo& info, const TValue& v);
QString SetText(const TEnumInfo& info, std::uint32_t bits);

template <NamedEnum E>
requires(!std::same_as<E, TColor>) struct Conv<E> {
    static constexpr TPropKind Kind = TPropKind::Enum;
    static E From(const TValue& v) { return static_cast<E>(EnumFrom(TEnumTraits<E>::Info(), v)); }
    static QString Text(E v) { return TEnumTraits<E>::Info().NameOf(static_cast<std::int64_t>(v)); }
};

template <NamedEnum E>
struct Conv<TSet<E>> {
    static constexpr TPropKind Kind = TPropKind::Set;
    static TSet<E> From(const TValue& v) { return TSet<E>::FromBits(SetFrom(TEnumTraits<E>::Info(), v)); }
    static QString Text(TSet<E> v) { return SetText(TEnumTraits<E>::Info(), v.Bits()); }
};

template <class E>
const TEnumInfo* EnumOf(const TSet<E>*)
{
    return &TEnumTraits<E>::Info();
}
template <class T>
const TEnumInfo* EnumOf(const T*)
{
    if constexpr (NamedEnum<T>)
        return &TEnumTraits<T>::Info();
    else
        return nullptr;
}

QString ComponentName(const TComponent* c);

} // namespace published

/// Builds the class description of `C`: `TClassBuilder<TLabel>("TLabel", &TGraphicControl::StaticClass())
/// .Prop("Caption", &TLabel::Caption, &TLabel::SetCaption).Build()`.
template <class C>
class TClassBuilder {
public:
    TClassBuilder(const char* name, const TClassInfo* parent)
    {
        m_info.Name = QString::fromLatin1(name);
        m_info.Parent = parent;
    }

    /// A value property with a getter and a setter.
    template <class G, class S>
    TClassBuilder& Prop(const char* name, G get, S set)
    {
        using T = std::remove_cvref_t<std::invoke_result_t<G, const C&>>;
        TPropInfo p;
        p.Name = QString::fromLatin1(name);
        if constexpr (std::is_pointer_v<T>) {
            using Target = std::remove_pointer_t<T>;
            static_assert(std::is_base_of_v<TComponent, Target>, "pointer properties reference components");
            p.Kind = TPropKind::Component;
            p.WriteRef = [set](TPersistent& o, TComponent* target) {
                Target* typed = nullptr;
                if (target) {
                    typed = dynamic_cast<Target*>(target);
                    if (!typed)
                        InvalidPropertyValue(QStringLiteral("a %1").arg(Target::StaticClass().Name));
                }
                (static_cast<C&>(o).*set)(typed);
            };
            p.Read = [get](const TPersistent& o) { return published::ComponentName((static_cast<const C&>(o).*get)()); };
        } else {
            using V = published::Conv<T>;
            p.Kind = V::Kind;
            p.Enum = published::EnumOf(static_cast<const T*>(nullptr));
            p.Write = [set](TPersistent& o, const TValue& v) { (static_cast<C&>(o).*set)(V::From(v)); };
            p.Read = [get](const TPersistent& o) { return V::Text((static_cast<const C&>(o).*get)()); };
        }
        m_info.Props.push_back(std::move(p));
        return *this;
    }

    /// A nested property object such as `Font` or `Margins`; `get` returns the object.
    template <class G>
    TClassBuilder& Object(const char* name, G get)
    {
        TPropInfo p;
        p.Name = QString::fromLatin1(name);
        using O = std::remove_pointer_t<std::invoke_result_t<G, C&>>;
        p.Kind = std::is_base_of_v<TCollection, O> ? TPropKind::Collection : TPropKind::Object;
        p.Object = [get](TPersistent& o) -> TPersistent* { return (static_cast<C&>(o).*get)(); };
        m_info.Props.push_back(std::move(p));
        return *this;
    }

    /// An event held in a public member of type `E` (a std::function).
    template <class E>
    TClassBuilder& Event(const char* name, E C::*member)
    {
        TPropInfo p;
        p.Name = QString::fromLatin1(name);
        p.Kind = TPropKind::Event;
        p.WriteEvent = [member](TPersistent& o, const std::any& handler) {
            const E* h = std::any_cast<E>(&handler);
            if (!h)
                InvalidPropertyValue(QStringLiteral("a handler with the event's parameters"));
            static_cast<C&>(o).*member = *h;
        };
        p.Read = [member](const TPersistent& o) {
            return (static_cast<const C&>(o).*member) ? QStringLiteral("(handler)") : QString();
        };
        p.StandIn = [](std::function<void(TObject*)> seen) -> std::any {
            return E([seen](TObject* sender, auto&&...) { seen(sender); });
        };
        m_info.Props.push_back(std::move(p));
        return *this;
    }

    /// An event with a getter and a setter, for components that act when a handler is
    /// assigned or removed (a timer runs only while it has one).
    template <class E>
    TClassBuilder& Event(const char* name, const E& (C::*get)() const, void (C::*set)(E))
    {
        TPropInfo p;
        p.Name = QString::fromLatin1(name);
        p.Kind = TPropKind::Event;
        p.WriteEvent = [set](TPersistent& o, const std::any& handler) {
            const E* h = std::any_cast<E>(&handler);
            if (!h)
                InvalidPropertyValue(QStringLiteral("a handler with the event's parameters"));
            (static_cast<C&>(o).*set)(*h);
        };
        p.Read = [get](const TPersistent& o) {
            return (static_cast<const C&>(o).*get)() ? QStringLiteral("(handler)") : QString();
        };
        p.StandIn = [](std::function<void(TObject*)> seen) -> std::any {
            return E([seen](TObject* sender, auto&&...) { seen(sender); });
        };
        m_info.Props.push_back(std::move(p));
        return *this;
    }

    /// A property a definition may carry that has no effect at run time (design-time data).
    TClassBuilder& Ignored(const char* name, TPropKind kind)
    {
        TPropInfo p;
        p.Name = QString::fromLatin1(name);
        p.Kind = kind;
        p.Write = [](TPersistent&, const TValue&) {};
        p.Read = [](const TPersistent&) { return QString(); };
        m_info.Props.push_back(std::move(p));
        return *this;
    }

    /// Lets a definition create instances of the class.
    TClassBuilder& Creatable()
    {
        m_info.Create = [](TComponent* owner) -> TComponent* { return new C(owner); };
        return *this;
    }

    TClassInfo Build() { return std::move(m_info); }

private:
    TClassInfo m_info;
};
