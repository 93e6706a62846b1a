/*
 * Describes a page control to assistive technologies on two levels. The control's interface lists
 * widgets and leaves their interfaces to Qt's lookup, while the tab row's interface makes an
 * object for a tab, since the tabs of a QTabBar are not widgets. A tab object holds just its row
 * and index and reads the QTabBar at each query, so a changed caption or current tab needs no
 * update here.
 */
#include "TPageControlAccessible.h"
#include "TPageControl.h"
#include "controls/common/ControlAccessibility.h"

#include <QTabBar>

namespace {

/// One tab of the row: named by its page's caption; pressing it shows the page.
class TPageTabAccessible : public TAccessibleLeaf, public QAccessibleActionInterface {
public:
    TPageTabAccessible(TPageTabsAccessible* row, int index)
        : m_row(row), m_index(index) {}

    // The row is tested first, because Tabs() has no widget to give once the row's is gone. An
    // index can outlive its tab: after one of three tabs is removed, the object for index 2 is
    // invalid.
    bool isValid() const override { return m_row->isValid() && m_index < m_row->Tabs()->count(); }
    QWindow* window() const override { return m_row->window(); }
    QAccessibleInterface* parent() const override { return m_row; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? Tabs()->tabText(m_index) : QString();
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = Tabs()->tabRect(m_index);
        return QRect(Tabs()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.selected = Tabs()->currentIndex() == m_index;
        s.focusable = true;
        s.focused = s.selected && Tabs()->hasFocus();
        // A tab scrolled out of the row counts as invisible too, though the row itself is shown.
        s.invisible = !Tabs()->isVisible() || !Tabs()->rect().intersects(Tabs()->tabRect(m_index));
        s.disabled = !Tabs()->isTabEnabled(m_index);
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action interface is the second base, so its address differs from
        // `this`, and the caller gets a bare void pointer.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // This emits currentChanged, through which the page control shows the page, just as a
        // click does.
        if (isValid() && name == pressAction())
            Tabs()->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QTabBar* Tabs() const { return m_row->Tabs(); }
    TPageTabsAccessible* m_row;
    int m_index;
};

} // namespace

TPageControlAccessible::TPageControlAccessible(TPageControl* control)
    : QAccessibleWidget(control)
{
}

std::vector<QWidget*> TPageControlAccessible::Children() const
{
    const auto* control = static_cast<const TPageControl*>(widget());
    // With two pages the children are 0 for the tab row, then 1 and 2: page i is child i + 1.
    std::vector<QWidget*> out{control->TabBar()};
    for (int i = 0; i < control->PageCount(); ++i)
        out.push_back(control->Pages(i));
    return out;
}

int TPageControlAccessible::childCount() const
{
    return int(Children().size());
}

QAccessibleInterface* TPageControlAccessible::child(int index) const
{
    const std::vector<QWidget*> children = Children();
    return index >= 0 && index < int(children.size()) ? QAccessible::queryAccessibleInterface(children[size_t(index)]) : nullptr;
}

int TPageControlAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<QWidget*> children = Children();
    // A null child skips the loop and gives -1.
    for (size_t i = 0; child && i < children.size(); ++i)
        if (children[i] == child->object())
            return int(i);
    return -1;
}

QAccessibleInterface* TPageControlAccessible::ForPart(TControl* control, QObject* part)
{
    auto* pages = static_cast<TPageControl*>(control);
    return part == pages->TabBar() ? new TPageTabsAccessible(pages->TabBar()) : nullptr;
}

TPageTabsAccessible::TPageTabsAccessible(QTabBar* tabs)
    : QAccessibleWidget(tabs, QAccessible::PageTabList)
{
}

QTabBar* TPageTabsAccessible::Tabs() const
{
    return static_cast<QTabBar*>(widget());
}

int TPageTabsAccessible::childCount() const
{
    return Tabs()->count();
}

QAccessibleInterface* TPageTabsAccessible::child(int index) const
{
    if (index < 0 || index >= Tabs()->count())
        return nullptr;
    return m_tabs.Get(index, [&] { return new TPageTabAccessible(const_cast<TPageTabsAccessible*>(this), index); });
}

QAccessibleInterface* TPageTabsAccessible::focusChild() const
{
    // With no current tab the index is -1, which child() turns into nullptr.
    return Tabs()->hasFocus() ? child(Tabs()->currentIndex()) : nullptr;
}

int TPageTabsAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return m_tabs.KeyOf(child).value_or(-1);
}
