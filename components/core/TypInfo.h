#pragma once

#include "Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <any>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

/// Names of classes, properties and components match without regard to case. They are
/// looked up by the thousand while a window is built, and nearly always ASCII: those are
/// compared here, anything else by Qt's case folding.
inline bool SameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 128 || y >= 128)
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive) == 0;
        x = x >= u'A' && x <= u'Z' ? char16_t(x + 32) : x;
        y = y >= u'A' && y <= u'Z' ? char16_t(y + 32) : y;
        if (x != y)
            return false;
    }
    return true;
}

class TObject;
class TPersistent;
class TComponent;
struct TClassInfo;

/// Place in a definition text, 1-based; 0 means "not from a text".
struct TSourcePos {
    int Line = 0;
    int Column = 0;
};

/// Kinds of value a form definition can spell. References and handler names are
/// identifiers: the property they are given to decides what they mean.
enum class TValueKind { Integer,
                        Float,
                        String,
                        Ident,
                        Boolean,
                        Set,
                        StringList,
                        List,
                        Collection,
                        Binary };

struct TAssignment;

/// One value as read from a definition, before any component is involved.
struct TValue {
    TValueKind Kind = TValueKind::Integer;
    std::int64_t Integer = 0;
    double Float = 0;
    bool Boolean = false;
    QString Text;                                ///< String value, or identifier
    QStringList Strings;                         ///< Set members, or list of strings
    std::vector<TValue> Elements;                ///< list of values not all strings
    QByteArray Data;                             ///< raw data
    std::vector<std::vector<TAssignment>> Items; ///< collection items
    TSourcePos Pos;
};

/// `Path = Value` inside a record or collection item.
struct TAssignment {
    QString Path;
    TValue Value;
    TSourcePos Pos;
};

/// Name table of one enumeration (or of the named values of a type such as TColor).
struct TEnumInfo {
    struct Entry {
        std::int64_t Value;
        const char* Name;
    };
    const char* TypeName;
    std::vector<Entry> Entries;

    /// Case-insensitive, as identifiers in a definition are.
    std::optional<std::int64_t> ValueOf(QStringView name) const;
    /// Empty when the value has no name.
    QString NameOf(std::int64_t value) const;
    /// A known name close to `name` (edit distance), or empty.
    QString Suggest(QStringView name) const;
};

/// Specialised next to each enumeration: `static const TEnumInfo& Info();`.
template <class E>
struct TEnumTraits;

template <class E>
concept NamedEnum = requires
{
    {
        TEnumTraits<E>::Info()
        } -> std::same_as<const TEnumInfo&>;
};

template <class E>
QString EnumName(E value)
{
    return TEnumTraits<E>::Info().NameOf(static_cast<std::int64_t>(value));
}

/// A set of values of a small enumeration (ordinals 0 to 31).
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values)
    {
        for (E v : values)
            m_bits |= Bit(v);
    }
    constexpr bool Contains(E v) const { return m_bits & Bit(v); }
    constexpr TSet& Include(E v)
    {
        m_bits |= Bit(v);
        return *this;
    }
    constexpr TSet& Exclude(E v)
    {
        m_bits &= ~Bit(v);
        return *this;
    }
    constexpr bool Empty() const { return m_bits == 0; }
    constexpr std::uint32_t Bits() const { return m_bits; }
    static constexpr TSet FromBits(std::uint32_t bits)
    {
        TSet s;
        s.m_bits = bits;
        return s;
    }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr std::uint32_t Bit(E v) { return 1u << static_cast<unsigned>(v); }
    std::uint32_t m_bits = 0;
};

template <class T>
struct IsTSet : std::false_type {
};
template <class E>
struct IsTSet<TSet<E>> : std::true_type {
};

/// Event types. `Sender` is the component that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

/// What kind of value a published property takes.
enum class TPropKind { Integer,
                       String,
                       Boolean,
                       Enum,
                       Set,
                       Color,
                       StringList,
                       Binary,
                       Component,
                       Event,
                       Object,
                       Collection };

/// What an accessor is bound to: one pointer to member, copied in place (a pointer to
/// member function takes two words).
struct TBound {
    template <class M>
    static TBound Of(M member)
    {
        static_assert(sizeof(M) <= sizeof(Bytes) && std::is_trivially_copyable_v<M>);
        TBound b;
        std::memcpy(b.Bytes, &member, sizeof member);
        return b;
    }
    template <class M>
    M As() const
    {
        M member;
        std::memcpy(&member, Bytes, sizeof member);
        return member;
    }
    alignas(void*) unsigned char Bytes[2 * sizeof(void*)] = {};
};

/// A plain function with its bound member, called like a std::function. The class
/// tables hold hundreds of these: each costs one small function per class and member
/// type, with no allocation and no type erasure.
template <class F>
class TAccessor;

template <class R, class... A>
class TAccessor<R(A...)> {
public:
    using Thunk = R (*)(const TBound&, A...);

    TAccessor() = default;
    TAccessor(Thunk thunk, TBound bound = {})
        : m_thunk(thunk), m_bound(bound) {}

    explicit operator bool() const { return m_thunk != nullptr; }
    R operator()(A... args) const
    {
        if (!m_thunk)
            throw std::bad_function_call();
        return m_thunk(m_bound, std::forward<A>(args)...);
    }

private:
    Thunk m_thunk = nullptr;
    TBound m_bound;
};

/// One published property: name, kind and how to write and read it.
struct TPropInfo {
    QString Name;
    TPropKind Kind = TPropKind::Integer;
    const TEnumInfo* Enum = nullptr; ///< Enum, Set and Color names
    /// Applies a value read from a definition; throws EPropertyError with the cause.
    TAccessor<void(TPersistent&, const TValue&)> Write;
    /// The present value, spelt as a definition would spell it (references by name).
    TAccessor<QString(const TPersistent&)> Read;
    /// Nested property object (Object) or the collection (Collection).
    TAccessor<TPersistent*(TPersistent&)> Object;
    /// Component references: assigns the resolved component; throws when its class does not fit.
    TAccessor<void(TPersistent&, TComponent*)> WriteRef;
    /// Events: assigns a handler, given as std::any holding the handler's std::function.
    TAccessor<void(TPersistent&, const std::any&)> WriteEvent;
    /// Events: a handler of the event's type that only passes the sender on to `seen`,
    /// for showing a definition without the code of its form.
    std::any (*StandIn)(std::function<void(TObject* Sender)> seen) = nullptr;
};

/// Run-time class description: name, parent class, published properties, factory.
struct TClassInfo {
    QString Name;
    const TClassInfo* Parent = nullptr;
    std::vector<TPropInfo> Props; ///< this class's own properties
    /// Creates an instance owned by `owner`; empty for classes a definition cannot create.
    TComponent* (*Create)(TComponent* owner) = nullptr;

    /// Looks through this class and its ancestors, without regard to case.
    const TPropInfo* FindProp(QStringView name) const;
    /// Every property name of the class and its ancestors (for suggestions and listings).
    QStringList AllPropNames() const;
    bool InheritsFrom(const TClassInfo& other) const;
};

/// Root of the class hierarchy: every object knows its run-time class.
class TObject {
public:
    virtual ~TObject() = default;
    virtual const TClassInfo& ClassType() const = 0;
    QString ClassName() const;
};

/// An object with published properties.
class TPersistent : public TObject {};

/// A list of items created from a definition's collection value.
class TCollection : public TPersistent {
public:
    virtual TPersistent* Add() = 0;
    virtual void Clear() = 0;
    virtual int Count() const = 0;
};

#define T_CLASS                                  \
public:                                          \
    static const TClassInfo& StaticClass();      \
    const TClassInfo& ClassType() const override \
    {                                            \
        return StaticClass();                    \
    }                                            \
                                                 \
private:

/// Thrown by value conversions; the loader adds the component and path.
[[noreturn]] void InvalidPropertyValue(QString hint = {});

/// Smallest edit distance of `name` to one of `candidates` (case-insensitive);
/// returns the candidate when it is close enough to be a likely misspelling.
QString ClosestName(QStringView name, const QStringList& candidates);

/// The error a conversion throws: the cause is "Invalid property value"; the hint
/// (a known name close to the one given) travels along for the report.
class EInvalidValue : public EPropertyError {
public:
    EInvalidValue(QString hint)
        : EPropertyError(QStringLiteral("Invalid property value")), Hint(std::move(hint)) {}
    const char* ClassName() const override { return "EPropertyError"; }
    QString Hint;
};
