/*
 * Presents a spin edit to assistive technologies as a spin box, adding a number, its range and two
 * step actions to what the plain edit offers. It keeps no value of its own: each call goes through
 * to the widget, so the limits and the read-only check of a step apply as they do for the user's
 * keys.
 */
#include "TSpinEditAccessible.h"
#include "TSpinEdit.h"

TSpinEditAccessible::TSpinEditAccessible(TSpinEdit* edit)
    : TEditAccessible(edit, QAccessible::SpinBox)
{
}

TSpinEdit* TSpinEditAccessible::Edit() const
{
    return static_cast<TSpinEdit*>(widget());
}

void* TSpinEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The cast picks the second base, whose address differs from that of the object; a void
    // pointer could not be adjusted later.
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return TEditAccessible::interface_cast(t);
}

QString TSpinEditAccessible::text(QAccessible::Text t) const
{
    // The text as it stands, even if unreadable, when currentValue() gives MinValue instead.
    if (t == QAccessible::Value)
        return Edit()->Text();
    return TEditAccessible::text(t);
}

QVariant TSpinEditAccessible::currentValue() const
{
    return Edit()->Value();
}
void TSpinEditAccessible::setCurrentValue(const QVariant& value)
{
    Edit()->SetValue(value.toInt());
}

// MinValue = MaxValue means no limits: the whole range of the number.
QVariant TSpinEditAccessible::maximumValue() const
{
    return Edit()->MinValue() == Edit()->MaxValue() ? QVariant(INT32_MAX) : QVariant(Edit()->MaxValue());
}

QVariant TSpinEditAccessible::minimumValue() const
{
    return Edit()->MinValue() == Edit()->MaxValue() ? QVariant(INT32_MIN) : QVariant(Edit()->MinValue());
}

QVariant TSpinEditAccessible::minimumStepSize() const
{
    return Edit()->Increment();
}

QStringList TSpinEditAccessible::actionNames() const
{
    return TEditAccessible::actionNames() << increaseAction() << decreaseAction();
}

void TSpinEditAccessible::doAction(const QString& action)
{
    if (action == increaseAction())
        Edit()->StepUp();
    else if (action == decreaseAction())
        Edit()->StepDown();
    else
        TEditAccessible::doAction(action);
}
