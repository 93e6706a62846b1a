/*
 * Presents a hint window to screen readers as a tooltip whose name and description are both the
 * window's spoken text.
 */
#include "THintWindowAccessible.h"
#include "THintWindow.h"

THintWindowAccessible::THintWindowAccessible(THintWindow* window)
    : QAccessibleWidget(window, QAccessible::ToolTip)
{
}

QString THintWindowAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name || t == QAccessible::Description)
        return static_cast<const THintWindow*>(widget())->SpokenText();
    return QAccessibleWidget::text(t);
}
