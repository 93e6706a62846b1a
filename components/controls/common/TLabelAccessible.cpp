/*
 * Presents a label to assistive technologies as static text, overriding only the name and the
 * screen rectangle and leaving the rest to QAccessibleWidget.
 */
#include "TLabelAccessible.h"
#include "TLabel.h"

TLabelAccessible::TLabelAccessible(TLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

QRect TLabelAccessible::rect() const
{
    const auto* label = static_cast<const TLabel*>(widget());
    const QWidget* parent = label->parentWidget();
    if (!parent || !label->isVisible())
        return QAccessibleWidget::rect();
    // BoundsRect is in the parent's coordinates, so the parent maps it to the screen.
    const QRect bounds = label->BoundsRect();
    return QRect(parent->mapToGlobal(bounds.topLeft()), bounds.size());
}

QString TLabelAccessible::text(QAccessible::Text t) const
{
    const auto* label = static_cast<const TLabel*>(widget());
    if (t == QAccessible::Name)
        return LabelDisplayText(label->Caption(), label->ShowAccelChar()).Text;
    return QAccessibleWidget::text(t);
}
