/*
 * Turns a parsed definition into live components under a root that already exists. A Loader
 * applies the root's properties, makes the records inside depth first, then writes the references,
 * checks the form's members and calls Loaded. References wait in m_fixups because they may name a
 * component made later. Errors meet in Report, which throws, collects or passes them to the
 * lenient load. CheckForm takes the same path with a list to collect in and stops before Loaded,
 * so loading and checking follow the same rules.
 */
#include "FormLoader.h"
#include "ClassRegistry.h"
#include "FormParser.h"

#include <QCoreApplication>
#include <QFile>
#include <utility>

namespace {

class Loader {
public:
    Loader(TComponent& root, const THandlerTable& handlers, const TFieldTable& fields, QStringList* collect,
           const THandlerStandIn& standIn, const TLenientLoad* lenient = nullptr)
        : m_root(root), m_handlers(handlers), m_fields(fields), m_collect(collect), m_bound(fields.size(), false),
          m_standIn(standIn), m_lenient(lenient)
    {
    }

    void Run(const TComponentNode& node)
    {
        // A lenient load accepts a root of another class without telling Skipped. A collecting one
        // notes the mismatch and goes on.
        if (node.ClassName.compare(m_root.ClassName(), Qt::CaseInsensitive) != 0 && !m_lenient)
            Report(EReadError(QStringLiteral("Error reading %1: the definition is for class %2, not %3")
                                  .arg(Label(node), node.ClassName, m_root.ClassName()),
                              node.ClassPos.Line, node.ClassPos.Column));
        m_root.SetLoading();
        Guard(node.Pos, Label(node), [&] { m_root.SetName(node.Name); });
        ApplyAll(m_root, Label(node), node.Props);
        for (const TComponentNode& child : node.Children)
            ReadRecord(m_root, child);
        // Must follow the last record: a reference in the first may name a component of the last.
        ResolveReferences();
        CheckFields(node);
        if (m_collect)
            return; // a half-built tree is not worth finishing
        m_root.Loaded();
        for (TComponent* c : m_loadOrder)
            c->Loaded();
        // Every widget made asks to be polished; a button then asks its parent for a new
        // layout. Delivered once the window shows, each such request searches the whole
        // queue for one to merge with, quadratic in the number of controls. While the
        // window is hidden no request follows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
    }

private:
    // A reference put aside until the tree is complete, with what an error about it needs to name
    // its place.
    struct Fixup {
        TPersistent* Target;
        const TPropInfo* Prop;
        QString Owner, Path, Name;
        TSourcePos Pos;
        bool StandIn; ///< of a record a stand-in took the place of
    };

    static QString Label(const TComponentNode& node) { return node.Name.isEmpty() ? node.ClassName : node.Name; }

    // Returns only when the error was skipped or collected, so callers must be able to go on after
    // it.
    void Report(const EReadError& e)
    {
        // A stand-in takes what it can of its record: the rest belongs to the class not shown.
        if (m_skipping) {
            // m_skipping is set only in a lenient load, so m_lenient is not null here.
            m_lenient->Skipped(e, false);
            return;
        }
        if (!m_collect)
            throw e;
        m_collect->append(e.Describe());
    }

    /// Runs `step`, turning any error into a report at `pos` about `owner`.
    template <class F>
    bool Guard(TSourcePos pos, const QString& owner, F&& step, const QString& path = {})
    {
        // An EReadError already names its place and passes unchanged; the other two gain owner,
        // path and position. In a strict load Report throws out of the handler, so an error inside
        // a collection item also crosses the Guard around the whole collection, still unchanged.
        try {
            step();
            return true;
        } catch (const EReadError& e) {
            Report(e);
        } catch (const EInvalidValue& e) {
            Report(ReadError(owner, path, e.Message(), pos, e.Hint));
        } catch (const Exception& e) {
            Report(ReadError(owner, path, e.Message(), pos));
        }
        return false;
    }

    static EReadError ReadError(const QString& owner, const QString& path, const QString& cause, TSourcePos pos,
                                const QString& hint = {})
    {
        // A hint of several words explains the expected value; a single word is a close name.
        const bool isName = !hint.isEmpty() && !hint.contains(u' ');
        // The arg calls with several arguments fill all places in one pass, so a "%1" within a
        // cause stays plain text. Owner OkButton, path Font.Size and hint "a number" give "Error
        // reading OkButton.Font.Size: ... (expected a number)"; the hint "Width" would travel
        // beside the message instead.
        QString message = path.isEmpty() ? QStringLiteral("Error reading %1: %2").arg(owner, cause)
                                         : QStringLiteral("Error reading %1%2%3: %4").arg(owner, QStringLiteral("."), path, cause);
        if (!hint.isEmpty() && !isName)
            message += QStringLiteral(" (expected %1)").arg(hint);
        return EReadError(message, pos.Line, pos.Column, isName ? hint : QString());
    }

    // Makes one component, then by recursion those inside it. Create is given the root at whatever
    // depth the record stands; the place in the tree comes from Place.
    void ReadRecord(TComponent& parent, const TComponentNode& node)
    {
        const TClassInfo* info = TClassRegistry::Instance().Find(node.ClassName);
        TComponent* c = nullptr;
        if (!info || !info->Create) {
            const EReadError missing(QStringLiteral("Class %1 not found").arg(node.ClassName), node.ClassPos.Line,
                                     node.ClassPos.Column, ClosestName(node.ClassName, TClassRegistry::Instance().Names()));
            if (!m_lenient) {
                // When collecting, the whole record is passed over with the records inside it, so
                // form members named after any of them are reported by CheckFields as well.
                Report(missing);
                return;
            }
            m_lenient->Skipped(missing, true);
            // Has to return a component: it is used at once, and from here on treated like one the
            // registry made.
            c = m_lenient->StandInFor(m_root, node);
        } else {
            c = info->Create(&m_root);
        }
        c->SetLoading();
        const QString label = Label(node);
        // Stops at the first step that fails. Only a collecting load gets as far as the delete, as
        // Report throws otherwise; the record's properties and the records inside then go
        // unchecked.
        if (!Guard(node.Pos, label, [&] { c->SetName(node.Name); }) || !BindField(node, c) || !Place(parent, *c, node, label)) {
            delete c;
            return;
        }
        m_skipping = !info || !info->Create;
        ApplyAll(*c, label, node.Props);
        m_skipping = false;
        for (const TComponentNode& child : node.Children)
            ReadRecord(*c, child);
        // Added after the records inside: with Button1 in Panel1, Button1 gets Loaded before
        // Panel1.
        m_loadOrder.push_back(c);
    }

    /// Puts `c` into `parent`. A lenient load keeps what its parent cannot hold (the
    /// items of a menu a stand-in took the place of) outside any parent, and goes on.
    bool Place(TComponent& parent, TComponent& c, const TComponentNode& node, const QString& label)
    {
        if (!m_lenient)
            return Guard(node.Pos, label, [&] { parent.InsertChild(&c); });
        // On for the insertion alone, so that a refusal goes to Skipped even when the component's
        // class is known. The result is true either way, which keeps the component.
        const bool skipping = std::exchange(m_skipping, true);
        Guard(node.Pos, label, [&] { parent.InsertChild(&c); });
        m_skipping = skipping;
        return true;
    }

    // Stores the component in the form's members of the same name. No match is no error, as a form
    // need not have a member for each component; the loop runs on after a match, so entries that
    // share a name are all bound.
    bool BindField(const TComponentNode& node, TComponent* c)
    {
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (!SameName(node.Name, m_fields[i].Name))
                continue;
            // On a mismatch m_bound stays false, so a collecting load gets the error of
            // CheckFields too.
            if (!m_fields[i].Bind(m_root, c)) {
                Report(EReadError(QStringLiteral("Error reading %1: the form's member %1 is a %2, not a %3")
                                      .arg(node.Name, m_fields[i].TypeName, node.ClassName),
                                  node.ClassPos.Line, node.ClassPos.Column));
                return false;
            }
            m_bound[i] = true;
        }
        return true;
    }

    // The reverse of BindField: finds members no component was bound to. A lenient load is no
    // milder here, since m_skipping is off by now.
    void CheckFields(const TComponentNode& node)
    {
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (!m_bound[i])
                Report(EReadError(QStringLiteral("Error reading %1: the definition has no component %2 for the form's member")
                                      .arg(Label(node), m_fields[i].Name),
                                  node.Pos.Line, node.Pos.Column));
    }

    // Each assignment has a Guard of its own, so a collecting load goes on to the next after a
    // failure. The prefix serves the reported path only; Apply looks properties up by the
    // assignment's own path.
    void ApplyAll(TPersistent& target, const QString& owner, const std::vector<TAssignment>& props,
                  const QString& prefix = {})
    {
        for (const TAssignment& a : props) {
            const QString path = prefix.isEmpty() ? a.Path : prefix + a.Path;
            Guard(
                a.Value.Pos, owner, [&] { Apply(target, owner, path, a); }, path);
        }
    }

    void Apply(TPersistent& start, const QString& owner, const QString& path, const TAssignment& a)
    {
        TPersistent* target = &start;
        const TPropInfo* prop = nullptr;
        // Walks a dotted path. For Font.Size the first round finds Font and moves target to that
        // object; the second finds Size and leaves the loop, with target the font and prop its
        // Size.
        for (QStringView rest = a.Path;;) {
            const qsizetype dot = rest.indexOf(u'.');
            const QStringView part = dot < 0 ? rest : rest.first(dot);
            prop = target->ClassType().FindProp(part);
            if (!prop) {
                const EReadError missing = ReadError(owner, path, QStringLiteral("Property %1 does not exist").arg(part), a.Pos,
                                                     ClosestName(part.toString(), target->ClassType().AllPropNames()));
                if (!m_lenient)
                    throw missing;
                // Told directly, not through Report, so it applies to known classes too and adds
                // nothing to a collecting load's list.
                m_lenient->Skipped(missing, false);
                return;
            }
            if (dot < 0)
                break;
            if (prop->Kind != TPropKind::Object)
                throw ReadError(owner, path, QStringLiteral("Property %1 has no properties of its own").arg(part), a.Pos);
            target = prop->Object(*target);
            rest = rest.sliced(dot + 1);
        }
        const TValue& v = a.Value;
        switch (prop->Kind) {
        case TPropKind::Object:
            // Relies on InvalidPropertyValue not returning: there is no break, and control would
            // run on into the Event case.
            InvalidPropertyValue(QStringLiteral("the properties of %1 one by one, as %1.Name = value").arg(prop->Name));
        case TPropKind::Event: {
            if (v.Kind != TValueKind::Ident)
                InvalidPropertyValue(QStringLiteral("a handler name"));
            // Any identifier will do here, as the name is not looked up in m_handlers.
            if (m_standIn) {
                prop->WriteEvent(*target, m_standIn(*prop, owner, path, v.Text));
                return;
            }
            for (const THandlerEntry& h : m_handlers) {
                if (SameName(h.Name, v.Text)) {
                    // Bound to the root, not to the component with the event: handlers are methods
                    // of the form.
                    prop->WriteEvent(*target, h.Bind(m_root));
                    return;
                }
            }
            QStringList names;
            for (const THandlerEntry& h : m_handlers)
                names << h.Name;
            InvalidPropertyValue(ClosestName(v.Text, names));
        }
        case TPropKind::Component:
            if (v.Kind != TValueKind::Ident)
                InvalidPropertyValue(QStringLiteral("a component name"));
            // Keeps m_skipping with the reference, because the flag will have changed by the time
            // it is resolved.
            m_fixups.push_back({target, prop, owner, path, v.Text, v.Pos, m_skipping});
            return;
        case TPropKind::Collection: {
            if (v.Kind != TValueKind::Collection)
                InvalidPropertyValue(QStringLiteral("a collection <item ... end>"));
            auto* collection = static_cast<TCollection*>(prop->Object(*target));
            // The definition replaces what the collection held, so "<>" leaves it empty.
            collection->Clear();
            for (const auto& item : v.Items) {
                // Added before it is counted: the order of a call's arguments is the compiler's.
                TPersistent* added = collection->Add();
                // The second item of Columns gets the prefix "Columns[1].", and an error in its
                // Width is reported at Columns[1].Width.
                ApplyAll(*added, owner, item, path + QStringLiteral("[%1].").arg(collection->Count() - 1));
            }
            return;
        }
        default:
            prop->Write(*target, v);
        }
    }

    /// A name, or the form's name, a dot and a name: the one form here is the root.
    TComponent* Resolve(QStringView name) const
    {
        // With a root named Form1, "Form1.Edit1" looks up Edit1, while "Form2.Edit1" and
        // "Form1.Panel1.Edit1" give null.
        if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
            if (name.first(dot).compare(m_root.Name(), Qt::CaseInsensitive) != 0)
                return nullptr;
            name = name.sliced(dot + 1);
            if (name.contains(u'.'))
                return nullptr;
        }
        return name.compare(m_root.Name(), Qt::CaseInsensitive) == 0 ? &m_root : m_root.FindComponent(name);
    }

    void ResolveReferences()
    {
        for (const Fixup& f : m_fixups) {
            m_skipping = f.StandIn;
            Guard(
                f.Pos, f.Owner, [&] {
                    TComponent* c = Resolve(f.Name);
                    if (!c) {
                        QStringList names;
                        for (int i = 0; i < m_root.ComponentCount(); ++i)
                            names << m_root.Components(i)->Name();
                        InvalidPropertyValue(ClosestName(f.Name, names));
                    }
                    f.Prop->WriteRef(*f.Target, c);
                },
                f.Path);
        }
        // The last reference may have left the flag on, and CheckFields reports next.
        m_skipping = false;
    }

    TComponent& m_root;
    const THandlerTable& m_handlers;
    const TFieldTable& m_fields;
    // Null when the first error is to be thrown.
    QStringList* m_collect;
    // Runs parallel to m_fields, one flag for each entry.
    std::vector<bool> m_bound;
    std::vector<Fixup> m_fixups;
    std::vector<TComponent*> m_loadOrder;
    THandlerStandIn m_standIn;
    const TLenientLoad* m_lenient;
    bool m_skipping = false;
};

} // namespace

// With no list to collect in, an error leaves as an exception. Nothing is undone then: the root
// keeps what was applied before it.
void LoadForm(TComponent& root, const TComponentNode& node, const THandlerTable& handlers, const TFieldTable& fields,
              const THandlerStandIn& standIn, const TLenientLoad* lenient)
{
    Loader(root, handlers, fields, nullptr, standIn, lenient).Run(node);
}

// The text is parsed in full before the root is touched, so a syntax error leaves the root as it
// was.
void LoadFormText(TComponent& root, QStringView text, const THandlerTable& handlers, const TFieldTable& fields)
{
    LoadForm(root, ParseForm(text), handlers, fields);
}

// The class name goes into the resource path as given; only the error message puts it in upper
// case.
QString FormResource(const QString& className)
{
    QFile file(QStringLiteral(":/forms/%1.form").arg(className));
    if (!file.open(QIODevice::ReadOnly))
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(className.toUpper()));
    return DecodeForm(file.readAll());
}

QStringList CheckForm(QStringView text, const std::function<TComponent*()>& create, const THandlerTable& handlers,
                      const TFieldTable& fields, const THandlerStandIn& standIn, const TLenientLoad* lenient)
{
    QStringList errors;
    TComponentNode node;
    try {
        node = ParseForm(text);
    } catch (const EParserError& e) {
        // Without a tree there is nothing to load, so a syntax error is the only one returned.
        return {e.Describe()};
    }
    // Owned here and destroyed on return, so each check works on an instance of its own.
    std::unique_ptr<TComponent> root(create());
    Loader(*root, handlers, fields, &errors, standIn, lenient).Run(node);
    // No event loop has run: what the tree's widgets posted to themselves waits still, and
    // each object would look for its own through the whole queue as it goes. Handing it
    // all out now costs one pass.
    QCoreApplication::sendPostedEvents();
    return errors;
}
