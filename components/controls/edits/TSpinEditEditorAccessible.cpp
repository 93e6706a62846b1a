/*
 * Makes a spin edit's inner editor answer as the spin edit itself. Name, value, limits and actions
 * are forwarded to the interface of the spin edit, so both give the same answers, while other
 * queries fall to the base class and describe the editor widget.
 */
#include "TSpinEditEditorAccessible.h"
#include "TSpinEdit.h"

#include <QLineEdit>

TSpinEditEditorAccessible::TSpinEditEditorAccessible(TSpinEdit* spin, QWidget* editor)
    : QAccessibleWidget(editor, QAccessible::SpinBox), m_spin(spin)
{
}

QAccessibleInterface* TSpinEditEditorAccessible::ForPart(TControl* spin, QObject* part)
{
    auto* edit = static_cast<TSpinEdit*>(spin);
    // The buttons and other parts get nullptr, so this class never speaks for them.
    if (part != edit->Editor())
        return nullptr;
    return new TSpinEditEditorAccessible(edit, edit->Editor());
}

QAccessibleInterface* TSpinEditEditorAccessible::Spin() const
{
    // Looked up at each call rather than stored, because Qt owns the interface and may delete it
    // along with its object.
    return QAccessible::queryAccessibleInterface(m_spin);
}

void* TSpinEditEditorAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString TSpinEditEditorAccessible::text(QAccessible::Text t) const
{
    // Only these two texts are borrowed; a description or help text still comes from the editor.
    if (t == QAccessible::Name || t == QAccessible::Value)
        return Spin()->text(t);
    return QAccessibleWidget::text(t);
}

QVariant TSpinEditEditorAccessible::currentValue() const
{
    return Spin()->valueInterface()->currentValue();
}

void TSpinEditEditorAccessible::setCurrentValue(const QVariant& value)
{
    Spin()->valueInterface()->setCurrentValue(value);
}

QVariant TSpinEditEditorAccessible::maximumValue() const
{
    return Spin()->valueInterface()->maximumValue();
}

QVariant TSpinEditEditorAccessible::minimumValue() const
{
    return Spin()->valueInterface()->minimumValue();
}

QVariant TSpinEditEditorAccessible::minimumStepSize() const
{
    return Spin()->valueInterface()->minimumStepSize();
}

QStringList TSpinEditEditorAccessible::actionNames() const
{
    // The spin edit's list replaces the editor's own, and doAction sends the names back to the
    // same object, so each name offered is one it knows.
    return Spin()->actionInterface()->actionNames();
}

void TSpinEditEditorAccessible::doAction(const QString& action)
{
    Spin()->actionInterface()->doAction(action);
}
