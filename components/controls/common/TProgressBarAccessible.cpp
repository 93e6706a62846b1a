#include "TProgressBarAccessible.h"
#include "ControlAccessibility.h"
#include "TProgressBar.h"
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

TProgressBarAccessible::TProgressBarAccessible(TProgressBar* bar)
    : QAccessibleWidget(bar, QAccessible::ProgressBar)
{
}

TProgressBar* TProgressBarAccessible::Bar() const
{
    return static_cast<TProgressBar*>(widget());
}

void* TProgressBarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast moves the pointer to the second base class; a plain this turned into void* would
    // give Qt the wrong address.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TProgressBarAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return Bar()->accessibleName().isEmpty() ? SeenLabelFor(Bar()) : Bar()->accessibleName();
    case QAccessible::Description:
        return Bar()->accessibleDescription().isEmpty() ? Bar()->StateDescription() : Bar()->accessibleDescription();
    case QAccessible::Value: {
        // A marquee shows activity, not an amount.
        if (Bar()->Style() == pbstMarquee)
            return {};
        const int min = Bar()->Min(), max = std::max(Bar()->Min(), Bar()->Max());
        const int percent = max == min ? 0 : int(std::lround(100.0 * (Bar()->Position() - min) / (double(max) - min)));
        return QCoreApplication::translate("TProgressBar", "%1%").arg(percent);
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State TProgressBarAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.busy = Bar()->Style() == pbstMarquee;
    return s;
}

QVariant TProgressBarAccessible::currentValue() const
{
    return Bar()->Position();
}
QVariant TProgressBarAccessible::maximumValue() const
{
    return std::max(Bar()->Min(), Bar()->Max());
}
QVariant TProgressBarAccessible::minimumValue() const
{
    return Bar()->Min();
}
