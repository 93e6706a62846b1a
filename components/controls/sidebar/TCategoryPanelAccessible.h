#pragma once

#include <QAccessibleWidget>

class TCategoryPanel;

/// What assistive technologies see of a category panel: a grouping named by its
/// caption, expandable, expanded or collapsed, with actions that toggle it. Its
/// parent is the panel group (the viewport between them is an inner detail).
class TCategoryPanelAccessible : public QAccessibleWidget {
public:
    explicit TCategoryPanelAccessible(TCategoryPanel* panel);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QAccessibleInterface* parent() const override;

    /// "Toggle", and "Expand" or "Collapse" by the present state.
    QStringList actionNames() const override;
    /// The actions' names above are the same in every language; what is read out is not.
    QString localizedActionName(const QString& name) const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    static const QString& ExpandAction();
    static const QString& CollapseAction();

private:
    TCategoryPanel* Panel() const;
};
