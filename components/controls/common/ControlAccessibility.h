#pragma once

#include <QAccessibleWidget>

#include <map>
#include <optional>

class QString;
class QWidget;
class TControl;
struct TClassInfo;

// Accessibility, one way: one node per control. A control that is a stock Qt widget
// (a push button, a check box) has Qt's own interface, and so do the stock parts inside
// a control (the radio buttons of a radio group). A control that needs its own
// role, name, state or value has an `XAccessible` class in `XAccessible.h/.cpp` beside
// it, and RegisterComponents() enters it here with `RegisterAccessible<TX, TXAccessible>()`.
// One Qt factory serves the table: it looks up the control's class and then its
// ancestors, so a subclass gets its parent's interface unless it registers its own.
// A stock Qt part inside a control whose interface does not serve (the tab row of a
// page control) is entered the same way, by the class of the control that holds it:
// `RegisterPartAccessible`; its maker answers for the parts it knows and passes on others.
// Never install a factory of your own, and never dynamic_cast through controls here.

/// Makes the interface for a control of the registered class, or nullptr to let Qt's
/// default serve it.
using TAccessibleMaker = QAccessibleInterface* (*)(TControl* control);

/// Enters `make` for controls of class `cls` (and subclasses without their own entry),
/// and installs the one factory the first time.
void RegisterAccessible(const TClassInfo& cls, TAccessibleMaker make);

/// Makes the interface for `part`, a widget inside `control`, or nullptr to let Qt's
/// default serve it.
using TPartAccessibleMaker = QAccessibleInterface* (*)(TControl* control, QObject* part);

/// Enters `make` for the parts of controls of class `cls` (and subclasses without
/// their own entry).
void RegisterPartAccessible(const TClassInfo& cls, TPartAccessibleMaker make);

template <class Control, class Accessible>
void RegisterAccessible()
{
    RegisterAccessible(Control::StaticClass(), [](TControl* control) -> QAccessibleInterface* {
        return new Accessible(static_cast<Control*>(control));
    });
}

/// The text a user sees naming `control`, which has no caption of its own: the
/// caption of the label just above it (in the same parent, overlapping it across),
/// else of the label just left of it in the same row, else the caption of the group
/// box it sits in; empty when none is there.
QString SeenLabelFor(const QWidget* control);

/// A control's name as the user sees it: the name set on the widget, else the label
/// seen for it (`SeenLabelFor`), else its component name.
QString NameAsSeen(const TControl* control);

/// Gives `widget` the accessible name `name`. Qt announces every write as a change, so
/// an unchanged name is not written again.
void SetAccessibleName(QWidget* widget, const QString& name);

/// A part of a control that has no object of its own (a cell, a tab, a link): no
/// children, no text to set. Subclasses give parent, window, role, text, rect, state.
class TAccessibleLeaf : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};

/// The interfaces of a control's parts that have no object of their own, by key (a
/// cell index, a tab index, a kind and an index): each made when first asked for and
/// registered once, so that assistive technologies meet the same child every time,
/// and all of them deleted with the control's interface.
template <class Key>
class TAccessibleChildren {
public:
    TAccessibleChildren() = default;
    TAccessibleChildren(const TAccessibleChildren&) = delete;
    TAccessibleChildren& operator=(const TAccessibleChildren&) = delete;
    ~TAccessibleChildren()
    {
        for (const auto& entry : m_ids)
            QAccessible::deleteAccessibleInterface(entry.second);
    }

    /// The interface for `key`, made by `make()` the first time.
    template <class Make>
    QAccessibleInterface* Get(const Key& key, Make make)
    {
        auto it = m_ids.find(key);
        if (it == m_ids.end())
            it = m_ids.emplace(key, QAccessible::registerAccessibleInterface(make())).first;
        return QAccessible::accessibleInterface(it->second);
    }

    /// The key `child` was made for; none for an interface not made here.
    std::optional<Key> KeyOf(const QAccessibleInterface* child) const
    {
        for (const auto& entry : m_ids)
            if (child && QAccessible::accessibleInterface(entry.second) == child)
                return entry.first;
        return std::nullopt;
    }

private:
    std::map<Key, QAccessible::Id> m_ids;
};

/// A window or a page: a container named by its caption, in the given role.
class TCaptionedAccessible : public QAccessibleWidget {
public:
    TCaptionedAccessible(TControl* control, QAccessible::Role role);
    QString text(QAccessible::Text t) const override;

private:
    TControl* m_control;
};

/// A page of a page control: a property page named by its caption.
class TPageAccessible : public TCaptionedAccessible {
public:
    explicit TPageAccessible(TControl* page)
        : TCaptionedAccessible(page, QAccessible::PropertyPage) {}
};
