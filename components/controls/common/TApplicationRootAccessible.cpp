/*
 * Presents the application's top-level windows as the children of one root. No list is kept: the
 * child count, the lookup by index and the search each rebuild it from Qt's current windows
 * through the same filter, so they agree as long as no window opens, closes or changes in between.
 */
#include "TApplicationRootAccessible.h"

#include <QGuiApplication>
#include <QMenu>
#include <QWindow>

#include <algorithm>

TApplicationRootAccessible::TApplicationRootAccessible()
    : QAccessibleObject(qApp)
{
}

std::vector<QObject*> TApplicationRootAccessible::Children() const
{
    std::vector<QObject*> children;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (w->type() == Qt::Desktop)
            continue;
        // A window without an accessible object behind it could be neither queried nor matched
        // later, so it is left out.
        QAccessibleInterface* root = w->accessibleRoot();
        if (!root || !root->object())
            continue;
        // Of the popups, the menus that are open: tool tips and balloons are no place
        // to go.
        if (w->type() == Qt::Popup && !(qobject_cast<QMenu*>(root->object()) && w->isVisible()))
            continue;
        children.push_back(root->object());
    }
    return children;
}

int TApplicationRootAccessible::childCount() const
{
    return int(Children().size());
}

QAccessibleInterface* TApplicationRootAccessible::child(int index) const
{
    // The list may have shrunk since the caller asked for the count, so the index is checked
    // against a fresh one.
    const std::vector<QObject*> children = Children();
    if (index < 0 || index >= int(children.size()))
        return nullptr;
    return QAccessible::queryAccessibleInterface(children[size_t(index)]);
}

int TApplicationRootAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object())
        return -1;
    const std::vector<QObject*> children = Children();
    // Children are matched by their QObject, not by interface pointer.
    const auto it = std::find(children.begin(), children.end(), child->object());
    return it == children.end() ? -1 : int(it - children.begin());
}

QAccessibleInterface* TApplicationRootAccessible::focusChild() const
{
    // Without a focused window there is no focus child.
    if (QWindow* w = QGuiApplication::focusWindow())
        return w->accessibleRoot();
    return nullptr;
}

QString TApplicationRootAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return QGuiApplication::applicationName();
    case QAccessible::Description:
        return QGuiApplication::applicationFilePath();
    default:
        return {};
    }
}
