#pragma once

#include "TEditAccessible.h"

class TSpinEdit;

/// A spin edit: a spin box whose value is its number, stepped by its increase and
/// decrease actions, and whose text is read and edited as an edit's. One node: the
/// buttons it paints are its actions.
class TSpinEditAccessible : public TEditAccessible, public QAccessibleValueInterface {
public:
    explicit TSpinEditAccessible(TSpinEdit* edit);

    void* interface_cast(QAccessible::InterfaceType t) override;
    using TEditAccessible::text;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    TSpinEdit* Edit() const;
};
