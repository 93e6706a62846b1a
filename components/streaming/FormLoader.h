#pragma once

#include "FormNode.h"
#include "core/TComponent.h"

/// A handler a form makes known by name; `Bind` returns the handler as a
/// std::function of the event's type, called on `root`.
struct THandlerEntry {
    QString Name;
    std::function<std::any(TComponent& root)> Bind;
};
using THandlerTable = std::vector<THandlerEntry>;

/// `Handler("OkButtonClick", &TMyForm::OkButtonClick)`.
template <class F, class... A>
THandlerEntry Handler(const char* name, void (F::*method)(A...))
{
    return {QString::fromLatin1(name), [method](TComponent& root) -> std::any {
                F* form = static_cast<F*>(&root);
                return std::function<void(A...)>([form, method](A... args) { (form->*method)(args...); });
            }};
}

/// A member of the form that refers to the component of the same name once it exists.
struct TFieldEntry {
    QString Name;
    /// Stores `c` in the member; false when its class does not fit the member's type.
    std::function<bool(TComponent& root, TComponent* c)> Bind;
    QString TypeName;
    /// What the member holds now.
    std::function<TComponent*(const TComponent& root)> Read;
};
using TFieldTable = std::vector<TFieldEntry>;

/// `Field("Panel1", &TMyForm::Panel1)`.
template <class F, class T>
TFieldEntry Field(const char* name, T* F::*member)
{
    return {QString::fromLatin1(name),
            [member](TComponent& root, TComponent* c) {
                T* typed = dynamic_cast<T*>(c);
                static_cast<F&>(root).*member = typed;
                return typed != nullptr;
            },
            T::StaticClass().Name, [member](const TComponent& root) -> TComponent* { return static_cast<const F&>(root).*member; }};
}

/// Given in place of the handlers of a form's code: makes the handler for the event
/// `path` of `component` that the definition binds to `handler`. A name needs no
/// match, so a definition loads without the code it was written for.
using THandlerStandIn = std::function<std::any(const TPropInfo& event, const QString& component, const QString& path,
                                               const QString& handler)>;

/// What a lenient load does with what the component layer lacks, for showing a
/// definition written for a larger component set: each such record or assignment is
/// told to `Skipped` (with the error a strict load would stop at; `record` for a class
/// not found) and not applied.
struct TLenientLoad {
    /// Makes the component that takes the place of a record whose class the registry
    /// lacks, owned by `root`; the record's properties and records inside apply to it.
    std::function<TComponent*(TComponent& root, const TComponentNode& record)> StandInFor;
    std::function<void(const EReadError& skipped, bool record)> Skipped;
};

/// Applies a definition to an existing root component, in the order: root's
/// properties; each record (create, name, member, parent, properties, records
/// inside); references by name; `Loaded` (root first, then each component after
/// everything inside it). Handlers are bound by name as their properties are applied.
/// Any error stops the loading with an EReadError that names the place. With a
/// `standIn`, every handler comes from it and `handlers` goes unused. With `lenient`,
/// a root of another class, records of unknown classes and properties a class does
/// not publish are skipped as it says.
void LoadForm(TComponent& root, const TComponentNode& node, const THandlerTable& handlers, const TFieldTable& fields,
              const THandlerStandIn& standIn = {}, const TLenientLoad* lenient = nullptr);

/// Reads `text` and applies it to `root` (ParseForm, then LoadForm).
void LoadFormText(TComponent& root, QStringView text, const THandlerTable& handlers, const TFieldTable& fields);

/// The definition compiled into the program for the class `className`; throws
/// EResNotFound when there is none.
QString FormResource(const QString& className);

/// Every error of a definition, for the checker: parses, then loads into a
/// fresh instance made by `create`, reporting the first error of each kind it can
/// reach by continuing past property errors.
QStringList CheckForm(QStringView text, const std::function<TComponent*()>& create,
                      const THandlerTable& handlers, const TFieldTable& fields, const THandlerStandIn& standIn = {},
                      const TLenientLoad* lenient = nullptr);
