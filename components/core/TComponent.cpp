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
    return std::all_of(name.begin() + 1, name.end(), [&letter](QChar c) {
        return letter(c.unicode()) || (c.unicode() >= u'0' && c.unicode() <= u'9');
    });
}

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

TComponent::~TComponent()
{
    m_state.Include(TComponentStateFlag::csDestroying);
    // Copy: a notified component may unregister itself while we walk the list.
    const auto notifies = m_freeNotifies;
    for (TComponent* c : notifies) {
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
    m_state.Include(TComponentStateFlag::csDestroying);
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
        const TComponent* other = m_owner ? m_owner->FindComponent(name) : nullptr;
        if ((other && other != this) || (m_owner && SameName(name, m_owner->m_name)) || FindComponent(name))
            throw EComponentError(QStringLiteral("A component named %1 already exists").arg(name));
    }
    m_name = name;
}

TComponent* TComponent::FindComponent(QStringView name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent* c : m_components)
        if (SameName(name, c->m_name))
            return c;
    return nullptr;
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
    m_components.push_back(c);
    c->m_owner = this;
}

void TComponent::Remove(TComponent* c)
{
    std::erase(m_components, c);
    c->m_owner = nullptr;
}

namespace {
std::function<void(std::exception_ptr)>& ErrorSink()
{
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
    if (event)
        RunHandler([&] { event(sender); });
}
