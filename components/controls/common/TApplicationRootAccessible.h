#pragma once

#include <QAccessibleObject>

#include <vector>

class QWindow;

/// The program itself for assistive technologies, the root of its tree: its windows,
/// and while one is open, each popup menu. Qt's own root leaves popups out, so a
/// reader that walks the tree (or asks a menu item for its siblings) found no menu.
class TApplicationRootAccessible : public QAccessibleObject {
public:
    TApplicationRootAccessible();

    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return {}; }

private:
    /// The objects of the windows, in the order the application lists them.
    std::vector<QObject*> Children() const;
};
