/*
 * Answers a request for the accessible name with the box's caption stripped of its & marks; other
 * texts come from QAccessibleWidget.
 */
#include "TGroupBoxAccessible.h"
#include "TGroupBox.h"
#include "TLabel.h"

TGroupBoxAccessible::TGroupBoxAccessible(TGroupBox* box)
    : QAccessibleWidget(box, QAccessible::Grouping)
{
}

QString TGroupBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return LabelDisplayText(static_cast<const TGroupBox*>(widget())->Caption(), true).Text;
    return QAccessibleWidget::text(t);
}
