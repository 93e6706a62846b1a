/*
 * Names a label by its caption as displayed, without & marks when ShowAccelChar is on; other texts
 * come from QAccessibleWidget.
 */
#include "TLabelAccessible.h"
#include "TLabel.h"

TLabelAccessible::TLabelAccessible(TLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

QString TLabelAccessible::text(QAccessible::Text t) const
{
    const auto* label = static_cast<const TLabel*>(widget());
    if (t == QAccessible::Name)
        return LabelDisplayText(label->Caption(), label->ShowAccelChar()).Text;
    return QAccessibleWidget::text(t);
}
