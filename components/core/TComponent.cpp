/*
 * Keeps the tree of owned components, their names and the links by which components hear of each
 * other's end, and runs event handlers under one error policy. A component enters its owner's list
 * on construction and leaves it in its destructor. The list may hold gaps and the name index may
 * not exist yet, so code that touches either goes through Remove, Compact, IndexName and
 * UnindexName to keep them in step. Renaming updates the owner's index, and lookups build it on
 * demand.
 */
#include "TComponent.h"
#include "Published.h"

#include <algorithm>

namespace {

/// A letter or underscore, then letters, digits and underscores (ASCII only).
bool IsIdentifier(QStringView name)
{
    const auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    if (name.isEmpty() || !letter(name.front().unicode()))
        return false;
    // The empty case has returned above, so stepping past the first character is valid. A single
    // letter passes, as nothing is left to test.
    return std::all_of(name.begin() + 1, name.end(), [&letter](QChar c) {
        return letter(c.unicode()) || (c.unicode() >= u'0' && c.unicode() <= u'9');
    });
}

/// The key under which a name is indexed: equal for names that differ only in case.
QString FoldedName(const QString& name)
{
    // Component names are ASCII, but the text looked up may be anything. For ASCII, lower case and
    // case folding give the same key.
    const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 128; });
    return ascii ? name.toLower() : name.toCaseFolded();
}

// Below this many owned components a scan is cheaper than keeping an index.
constexpr size_t IndexFrom = 16;

} // namespace

const TClassInfo& TComponent::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TComponent>("TComponent", nullptr)
                                       .Prop("Name", &TComponent::Name, &TComponent::SetName)
                                       .Ignored("Tag", TPropKind::Integer)
                                       .Build();
    return info;
}

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->Insert(this);
}

// Links go first, then owned components, then the place in the owner's list. The derived parts are
// already gone here, so whoever is notified may compare the pointer but cannot cast it to the
// derived class.
TComponent::~TComponent()
{
    m_state.Include(TComponentStateFlag::csDestroying);
    // Copy: a notified component may unregister itself while we walk the list.
    const auto notifies = m_freeNotifies;
    for (TComponent* c : notifies) {
        // Cuts the link on both sides before the call, so that the other component, if destroyed
        // later, does not reach back to this one.
        c->RemoveFreeNotification(this);
        c->Notification(this);
    }
    DestroyComponents();
    if (m_owner) {
        m_owner->Notification(this);
        m_owner->Remove(this);
    }
}

void TComponent::DestroyComponents()
{
    // Set here too, because derived destructors call this before ~TComponent runs. It also stops
    // FindComponent from building the index again while components go. A second call finds an
    // empty list and does no harm.
    m_state.Include(TComponentStateFlag::csDestroying);
    // Every name goes: keeping the index up to date would fold each one on its way out.
    m_names.reset();
    // Called from ~TComponent, this reaches only the empty base version. A class that overrides it
    // must call DestroyComponents from its own destructor.
    DestroyOwnedFirst();
    Compact();
    while (!m_components.empty())
        delete m_components.back(); // the destructor removes it from the list
}

void TComponent::SetName(const QString& name)
{
    if (name == m_name)
        return;
    if (!name.isEmpty() && !IsIdentifier(name))
        throw EComponentError(QStringLiteral("\"%1\" is not a valid component name").arg(name));
    // Unique among the owner's components and apart from the owner itself: a form's
    // names and its own are one name space.
    if (!name.isEmpty()) {
        // Finding this component itself is no clash, so a change of case alone, such as Edit1 to
        // EDIT1, is allowed. All checks come before the first change, so a refused name leaves the
        // old one in place.
        const TComponent* other = m_owner ? m_owner->FindComponent(name) : nullptr;
        if ((other && other != this) || (m_owner && SameName(name, m_owner->m_name)) || FindComponent(name))
            throw EComponentError(QStringLiteral("A component named %1 already exists").arg(name));
    }
    // Must come before the assignment, as the index entry is found by the old name.
    if (m_owner)
        m_owner->UnindexName(this);
    m_name = name;
    if (m_owner)
        m_owner->IndexName(this);
}

TComponent* TComponent::FindComponent(QStringView name) const
{
    if (name.isEmpty())
        return nullptr;
    // Gaps do not count towards the threshold: 20 slots with 5 gaps are 15 components and are
    // still scanned. Once made, the index stays until the owned components are destroyed, even if
    // their number falls.
    if (!m_names && !Destroying() && m_components.size() - m_holes >= IndexFrom) {
        m_names = std::make_unique<QHash<QString, TComponent*>>();
        m_names->reserve(qsizetype(m_components.size()));
        for (TComponent* c : m_components)
            if (c && !c->m_name.isEmpty())
                m_names->insert(FoldedName(c->m_name), c);
    }
    // A name that is not in the index gives nullptr, the default value of the pointer type.
    if (m_names)
        return m_names->value(FoldedName(name.toString()));
    for (TComponent* c : m_components)
        if (c && SameName(name, c->m_name))
            return c;
    return nullptr;
}

void TComponent::IndexName(TComponent* c)
{
    if (m_names && !c->m_name.isEmpty())
        m_names->insert(FoldedName(c->m_name), c);
}

void TComponent::UnindexName(TComponent* c)
{
    if (!m_names || c->m_name.isEmpty())
        return;
    const auto it = m_names->constFind(FoldedName(c->m_name));
    if (it != m_names->cend() && it.value() == c)
        m_names->erase(it);
}

void TComponent::Loaded()
{
    m_state.Exclude(TComponentStateFlag::csLoading);
}

void TComponent::InsertChild(TComponent* child)
{
    throw EComponentError(QStringLiteral("%1 cannot hold %2").arg(ClassName(), child->ClassName()));
}

void TComponent::Notification(TComponent*)
{
}

void TComponent::FreeNotification(TComponent* component)
{
    // Null, the component itself and a link that exists are ignored. Looking at one side is
    // enough, because both lists change together. A pair is linked once however often it asks, and
    // one removal ends the link.
    if (component && component != this && std::find(component->m_freeNotifies.begin(), component->m_freeNotifies.end(), this) == component->m_freeNotifies.end()) {
        component->m_freeNotifies.push_back(this);
        m_freeNotifies.push_back(component); // both ways: either may go first
    }
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    std::erase(m_freeNotifies, component);
    if (component)
        std::erase(component->m_freeNotifies, this);
}

void TComponent::Insert(TComponent* c)
{
    // The size before the append is the slot the component is about to take. Its name is still
    // empty when the constructor calls this, so SetName does the indexing later.
    c->m_ownerIndex = m_components.size();
    m_components.push_back(c);
    c->m_owner = this;
    IndexName(c);
}

void TComponent::Remove(TComponent* c)
{
    UnindexName(c);
    m_components[c->m_ownerIndex] = nullptr;
    ++m_holes;
    // Gaps at the end are dropped at once, so the last slot is never null, which DestroyComponents
    // relies on. From A, B, C, removing B leaves one gap; removing C then drops both slots and
    // leaves A with no gaps.
    while (!m_components.empty() && !m_components.back()) {
        m_components.pop_back();
        --m_holes;
    }
    c->m_owner = nullptr;
}

void TComponent::CloseHoles() const
{
    std::erase(m_components, nullptr);
    // The remaining components have moved down, so their stored places must follow; otherwise
    // Remove would clear another component's slot.
    for (size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->m_ownerIndex = i;
    m_holes = 0;
}

namespace {
std::function<void(std::exception_ptr)>& ErrorSink()
{
    // Made on first use, so it can be set or read during static initialisation. Empty means that
    // no sink is installed.
    static std::function<void(std::exception_ptr)> sink;
    return sink;
}
} // namespace

void SetHandlerErrorSink(std::function<void(std::exception_ptr)> sink)
{
    ErrorSink() = std::move(sink);
}

void RunHandler(const std::function<void()>& call)
{
    // Without a sink the call stays outside the try block, so the error reaches the caller
    // unchanged.
    if (!ErrorSink()) {
        call();
        return;
    }
    try {
        call();
    } catch (...) {
        ErrorSink()(std::current_exception());
    }
}

void FireEvent(const TNotifyEvent& event, TObject* sender)
{
    // Calling an empty std::function would throw, so an unassigned event is tested first.
    if (event)
        RunHandler([&] { event(sender); });
}
