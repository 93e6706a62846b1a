#pragma once

#include "TypInfo.h"

#include <QHash>

#include <memory>
#include <vector>

enum class TComponentStateFlag { csLoading,
                                 csDestroying,
                                 csReading };
using TComponentState = TSet<TComponentStateFlag>;

/// A named object that can own other components and be built from a definition.
/// The owner destroys what it owns, newest first.
class TComponent : public TPersistent {
    T_CLASS
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return m_owner; }
    const QString& Name() const { return m_name; }
    /// Names are identifiers, unique among the owner's components (without regard to case).
    void SetName(const QString& name);

    int ComponentCount() const
    {
        Compact();
        return int(m_components.size());
    }
    TComponent* Components(int index) const
    {
        Compact();
        return m_components.at(size_t(index));
    }
    /// The owned component of that name (without regard to case), or nullptr.
    TComponent* FindComponent(QStringView name) const;

    TComponentState ComponentState() const { return m_state; }
    bool Loading() const { return m_state.Contains(TComponentStateFlag::csLoading); }
    bool Destroying() const { return m_state.Contains(TComponentStateFlag::csDestroying); }
    void SetLoading() { m_state.Include(TComponentStateFlag::csLoading); }
    /// Ends loading; subclasses finish their set-up here and call the base.
    virtual void Loaded();

    /// Takes a component that a definition places inside this one (a control in a
    /// container, a page in a page control, an item in a menu). Throws when it cannot.
    virtual void InsertChild(TComponent* child);

    /// Told before `component` (owned or referenced) goes away, so that references to it end.
    virtual void Notification(TComponent* component);
    /// Asks `component` to tell this one when it is destroyed.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);
    /// Points `field` at `value`, to be told when it is destroyed (and no longer
    /// about the old one). False when `value` is already there.
    template <class T>
    bool SetReference(T*& field, T* value)
    {
        if (value == field)
            return false;
        if (field)
            RemoveFreeNotification(field);
        field = value;
        if (field)
            FreeNotification(field);
        return true;
    }

protected:
    /// Destroys every owned component, newest first, after those that
    /// `DestroyOwnedFirst` takes. Called by destructors of classes whose owned
    /// components must go before the class's own members.
    void DestroyComponents();
    /// Destroys, before the rest, owned components that are cheaper to take down in an
    /// order of their own (controls, by the widget tree they are in).
    virtual void DestroyOwnedFirst() {}

private:
    void Insert(TComponent* c);
    void Remove(TComponent* c);
    /// Closes the gaps that removals left in the list of owned components.
    void Compact() const
    {
        if (m_holes)
            CloseHoles();
    }
    void CloseHoles() const;
    void IndexName(TComponent* c);
    void UnindexName(TComponent* c);

    TComponent* m_owner = nullptr;
    QString m_name;
    // Owned components in order of creation. A removal leaves a gap (nullptr) so that
    // it costs the same wherever the component stands; the gaps close before the list
    // is next read by index. `m_ownerIndex` is this component's place in its owner's list.
    mutable std::vector<TComponent*> m_components;
    mutable size_t m_holes = 0;
    size_t m_ownerIndex = 0;
    // Owned components by folded name, made once an owner holds enough to be worth it.
    mutable std::unique_ptr<QHash<QString, TComponent*>> m_names;
    std::vector<TComponent*> m_freeNotifies;
    TComponentState m_state;
};

/// `dynamic_cast` spelt for components.
template <class T>
T* As(TObject* o)
{
    return dynamic_cast<T*>(o);
}

/// Runs an event handler. An error that escapes it goes to the installed sink (the
/// application's error report, which lets the program go on); with no sink it propagates.
void RunHandler(const std::function<void()>& call);
/// `RunHandler` for a notify event; does nothing when no handler is assigned.
void FireEvent(const TNotifyEvent& event, TObject* sender);
void SetHandlerErrorSink(std::function<void(std::exception_ptr)> sink);
