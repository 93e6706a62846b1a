#pragma once

#include <QAccessibleWidget>

class QObject;
class TControl;
class TSpinEdit;

/// The typing field of a spin edit, which takes the focus for it: presented as the
/// spin button itself (the spin edit's name, its number as the value, the increase
/// and decrease actions), so that a screen reader entering it reads the label, the
/// value and the role once. It offers no text interface: the whole text is selected
/// on entry, and readers announce that selection before the focus, as extra speech.
class TSpinEditEditorAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    TSpinEditEditorAccessible(TSpinEdit* spin, QWidget* editor);

    /// The interface for `part` of a spin edit: its editor; nullptr for anything else.
    static QAccessibleInterface* ForPart(TControl* spin, QObject* part);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    /// The spin edit's own interface, which this one speaks for.
    QAccessibleInterface* Spin() const;
    TSpinEdit* m_spin;
};
