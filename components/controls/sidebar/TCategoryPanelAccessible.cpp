/*
 * Answers accessibility queries from the panel's present state and turns named actions into calls
 * on the panel. No panel state is kept here, so the panel must send the change events itself, as
 * it does when its caption, header state or collapsed state changes.
 */
#include "TCategoryPanelAccessible.h"
#include "TCategoryPanel.h"
#include "TCategoryPanelGroup.h"
#include <QCoreApplication>

TCategoryPanelAccessible::TCategoryPanelAccessible(TCategoryPanel* panel)
    : QAccessibleWidget(panel, QAccessible::Grouping)
{
}

TCategoryPanel* TCategoryPanelAccessible::Panel() const
{
    // The cast holds because the constructor takes nothing but a TCategoryPanel.
    return static_cast<TCategoryPanel*>(widget());
}

const QString& TCategoryPanelAccessible::ExpandAction()
{
    // Static, so that the returned reference stays valid after the call.
    static const QString name = QStringLiteral("Expand");
    return name;
}

const QString& TCategoryPanelAccessible::CollapseAction()
{
    static const QString name = QStringLiteral("Collapse");
    return name;
}

QString TCategoryPanelAccessible::localizedActionName(const QString& name) const
{
    if (name == ExpandAction())
        return QCoreApplication::translate("TCategoryPanel", "Expand");
    if (name == CollapseAction())
        return QCoreApplication::translate("TCategoryPanel", "Collapse");
    return QAccessibleWidget::localizedActionName(name);
}

QString TCategoryPanelAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return Panel()->Caption();
    return QAccessibleWidget::text(t);
}

QAccessible::State TCategoryPanelAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = !Panel()->Collapsed();
    s.collapsed = Panel()->Collapsed();
    // A pressed header counts as hot too: Pressed sets both flags, Hot only this one, matching the
    // changes SetHeaderState announces.
    s.hotTracked = Panel()->HeaderState() != THeaderState::Normal;
    s.pressed = Panel()->HeaderState() == THeaderState::Pressed;
    return s;
}

QAccessibleInterface* TCategoryPanelAccessible::parent() const
{
    if (TCategoryPanelGroup* group = Panel()->PanelGroup())
        return QAccessible::queryAccessibleInterface(group);
    return QAccessibleWidget::parent();
}

QStringList TCategoryPanelAccessible::actionNames() const
{
    return {toggleAction(), Panel()->Collapsed() ? ExpandAction() : CollapseAction()};
}

void TCategoryPanelAccessible::doAction(const QString& actionName)
{
    TCategoryPanel* panel = Panel();
    // Press is accepted here although actionNames does not list it. While the panel loads,
    // SetCollapsed only stores the value; afterwards it runs Expand or Collapse, which return
    // early when the panel is already in that state, so OnExpand or OnCollapse does not fire
    // twice.
    if (actionName == toggleAction() || actionName == pressAction())
        panel->SetCollapsed(!panel->Collapsed());
    else if (actionName == ExpandAction())
        panel->Expand();
    else if (actionName == CollapseAction())
        panel->Collapse();
}

QStringList TCategoryPanelAccessible::keyBindingsForAction(const QString&) const
{
    return {};
}
