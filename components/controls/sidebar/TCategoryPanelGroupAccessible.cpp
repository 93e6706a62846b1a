/*
 * Presents a category panel group to assistive technologies as a pane whose children are worked
 * out afresh on every query. Counting, fetching by index and finding an index all go through
 * Children(), so they agree on order and numbering.
 */
#include "TCategoryPanelGroupAccessible.h"
#include "TCategoryPanel.h"
#include "TCategoryPanelAccessible.h"
#include "TCategoryPanelGroup.h"

#include <QScrollBar>

#include <algorithm>

TCategoryPanelGroupAccessible::TCategoryPanelGroupAccessible(TCategoryPanelGroup* group)
    : QAccessibleWidget(group, QAccessible::Pane)
{
}

// Hidden panels take no index: with three panels, the second hidden and the scroll bar showing,
// index 1 is the third panel and index 2 the scroll bar.
std::vector<QWidget*> TCategoryPanelGroupAccessible::Children() const
{
    // The cast holds because the constructor accepts only a TCategoryPanelGroup.
    const auto* group = static_cast<const TCategoryPanelGroup*>(widget());
    std::vector<QWidget*> children;
    for (int i = 0; i < group->PanelCount(); ++i)
        if (group->Panels(i)->Visible())
            children.push_back(group->Panels(i));
    if (group->ScrollBarShowing())
        children.push_back(group->ScrollBar());
    return children;
}

int TCategoryPanelGroupAccessible::childCount() const
{
    return int(Children().size());
}

QAccessibleInterface* TCategoryPanelGroupAccessible::child(int index) const
{
    const std::vector<QWidget*> children = Children();
    if (index < 0 || index >= int(children.size()))
        return nullptr;
    return QAccessible::queryAccessibleInterface(children[size_t(index)]);
}

int TCategoryPanelGroupAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    const std::vector<QWidget*> children = Children();
    const auto it = std::find(children.begin(), children.end(), child->object());
    return it == children.end() ? -1 : int(it - children.begin());
}
