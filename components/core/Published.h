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

// Conversions are out of line: every class's accessors of one type share them.

template <>
struct Conv<int> {
    static constexpr TPropKind Kind = TPropKind::Integer;
    static int From(const TValue& v);
    static QString Text(int v) { return QString::number(v); }
};

template <>
struct Conv<bool> {
    static constexpr TPropKind Kind = TPropKind::Boolean;
    static bool From(const TValue& v);
    static QString Text(bool v);
};

template <>
struct Conv<QString> {
    static constexpr TPropKind Kind = TPropKind::String;
    static QString From(const TValue& v);
    static QString Text(const QString& v);
};

template <>
struct Conv<QStringList> {
    static constexpr TPropKind Kind = TPropKind::StringList;
    static QStringList From(const TValue& v);
    static QString Text(const QStringList& v);
};

template <>
struct Conv<QByteArray> {
    static constexpr TPropKind Kind = TPropKind::Binary;
    static QByteArray From(const TValue& v);
    static QString Text(const QByteArray& v);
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
/// A component of the wrong class was given to a reference property.
[[noreturn]] void NotA(const TClassInfo& expected);
/// What an event property reads as: "(handler)" when one is assigned.
QString HandlerText(bool assigned);
void IgnoreValue(const TBound&, TPersistent&, const TValue&);
QString NoText(const TBound&, const TPersistent&);

/// The handler of type `E` that `handler` holds; throws when it holds another type.
template <class E>
const E& HandlerOf(const std::any& handler)
{
    const E* h = std::any_cast<E>(&handler);
    if (!h)
        InvalidPropertyValue(QStringLiteral("a handler with the event's parameters"));
    return *h;
}

/// Assigns the handler `handler` holds to `slot`. Kept out of line, as one copy per
/// event type, whichever class holds the event.
template <class E>
[[gnu::noinline]] void AssignHandler(E& slot, const std::any& handler)
{
    slot = HandlerOf<E>(handler);
}

template <class E>
std::any StandIn(std::function<void(TObject*)> seen)
{
    return E([seen = std::move(seen)](TObject* sender, auto&&...) { seen(sender); });
}

/// The class that declares the member `M` points to. Accessors cast to it rather than
/// to the class being described, so that classes inheriting a property share its code.
template <class M>
struct MemberOf;
template <class T, class K>
struct MemberOf<T K::*> {
    using Class = K;
};
template <class M>
typename MemberOf<M>::Class& Holder(TPersistent& o)
{
    return static_cast<typename MemberOf<M>::Class&>(o);
}
template <class M>
const typename MemberOf<M>::Class& Holder(const TPersistent& o)
{
    return static_cast<const typename MemberOf<M>::Class&>(o);
}

template <class S, class V>
void WriteValue(const TBound& b, TPersistent& o, const TValue& v)
{
    (Holder<S>(o).*b.As<S>())(V::From(v));
}
template <class G, class V>
QString ReadValue(const TBound& b, const TPersistent& o)
{
    return V::Text((Holder<G>(o).*b.As<G>())());
}
template <class S, class Target>
void WriteComponent(const TBound& b, TPersistent& o, TComponent* target)
{
    Target* typed = nullptr;
    if (target) {
        typed = dynamic_cast<Target*>(target);
        if (!typed)
            NotA(Target::StaticClass());
    }
    (Holder<S>(o).*b.As<S>())(typed);
}
template <class G>
QString ReadComponent(const TBound& b, const TPersistent& o)
{
    return ComponentName((Holder<G>(o).*b.As<G>())());
}
template <class G>
TPersistent* GetObject(const TBound& b, TPersistent& o)
{
    return (Holder<G>(o).*b.As<G>())();
}
template <class M>
void WriteEventMember(const TBound& b, TPersistent& o, const std::any& handler)
{
    AssignHandler(Holder<M>(o).*b.As<M>(), handler);
}
template <class M>
QString ReadEventMember(const TBound& b, const TPersistent& o)
{
    return HandlerText(bool(Holder<M>(o).*b.As<M>()));
}
template <class E, class S>
void WriteEventBySetter(const TBound& b, TPersistent& o, const std::any& handler)
{
    (Holder<S>(o).*b.As<S>())(HandlerOf<E>(handler));
}
template <class G>
QString ReadEventByGetter(const TBound& b, const TPersistent& o)
{
    return HandlerText(bool((Holder<G>(o).*b.As<G>())()));
}

/// The table-building code every class shares, kept out of line.
class TClassBuilderBase {
protected:
    TClassBuilderBase(const char* name, const TClassInfo* parent);
    /// Appends a property; the caller fills in its accessors.
    TPropInfo& Add(const char* name, TPropKind kind);

    TClassInfo m_info;
};

} // namespace published

/// Builds the class description of `C`: `TClassBuilder<TLabel>("TLabel", &TGraphicControl::StaticClass())
/// .Prop("Caption", &TLabel::Caption, &TLabel::SetCaption).Build()`.
/// Each accessor is a function per member pointer type, bound to the member pointer,
/// so that properties of one type on one class (or inherited from it) share their code.
template <class C>
class TClassBuilder : published::TClassBuilderBase {
public:
    TClassBuilder(const char* name, const TClassInfo* parent)
        : TClassBuilderBase(name, parent) {}

    /// A value property with a getter and a setter.
    template <class G, class S>
    TClassBuilder& Prop(const char* name, G get, S set)
    {
        static_assert(Inherited<G> && Inherited<S>, "accessors of the class or its bases");
        using T = std::remove_cvref_t<std::invoke_result_t<G, const C&>>;
        if constexpr (std::is_pointer_v<T>) {
            using Target = std::remove_pointer_t<T>;
            static_assert(std::is_base_of_v<TComponent, Target>, "pointer properties reference components");
            TPropInfo& p = Add(name, TPropKind::Component);
            p.WriteRef = {&published::WriteComponent<S, Target>, TBound::Of(set)};
            p.Read = {&published::ReadComponent<G>, TBound::Of(get)};
        } else {
            using V = published::Conv<T>;
            TPropInfo& p = Add(name, V::Kind);
            p.Enum = published::EnumOf(static_cast<const T*>(nullptr));
            p.Write = {&published::WriteValue<S, V>, TBound::Of(set)};
            p.Read = {&published::ReadValue<G, V>, TBound::Of(get)};
        }
        return *this;
    }

    /// A nested property object such as `Font` or `Margins`; `get` returns the object.
    template <class G>
    TClassBuilder& Object(const char* name, G get)
    {
        static_assert(Inherited<G>, "a getter of the class or its bases");
        using O = std::remove_pointer_t<std::invoke_result_t<G, C&>>;
        TPropInfo& p = Add(name, std::is_base_of_v<TCollection, O> ? TPropKind::Collection : TPropKind::Object);
        p.Object = {&published::GetObject<G>, TBound::Of(get)};
        return *this;
    }

    /// An event held in a public member of type `E` (a std::function).
    template <class E>
    TClassBuilder& Event(const char* name, E C::*member)
    {
        TPropInfo& p = Add(name, TPropKind::Event);
        p.WriteEvent = {&published::WriteEventMember<E C::*>, TBound::Of(member)};
        p.Read = {&published::ReadEventMember<E C::*>, TBound::Of(member)};
        p.StandIn = &published::StandIn<E>;
        return *this;
    }

    /// An event with a getter and a setter, for components that act when a handler is
    /// assigned or removed (a timer runs only while it has one).
    template <class E>
    TClassBuilder& Event(const char* name, const E& (C::*get)() const, void (C::*set)(E))
    {
        TPropInfo& p = Add(name, TPropKind::Event);
        p.WriteEvent = {&published::WriteEventBySetter<E, void (C::*)(E)>, TBound::Of(set)};
        p.Read = {&published::ReadEventByGetter<const E& (C::*)() const>, TBound::Of(get)};
        p.StandIn = &published::StandIn<E>;
        return *this;
    }

    /// A property a definition may carry that has no effect at run time (design-time data).
    TClassBuilder& Ignored(const char* name, TPropKind kind)
    {
        TPropInfo& p = Add(name, kind);
        p.Write = {&published::IgnoreValue};
        p.Read = {&published::NoText};
        return *this;
    }

    /// Lets a definition create instances of the class.
    TClassBuilder& Creatable()
    {
        m_info.Create = &New;
        return *this;
    }

    TClassInfo Build() { return std::move(m_info); }

private:
    template <class M>
    static constexpr bool Inherited = std::is_base_of_v<typename published::MemberOf<M>::Class, C>;

    static TComponent* New(TComponent* owner) { return new C(owner); }
};
