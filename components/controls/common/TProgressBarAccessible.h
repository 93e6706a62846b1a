#pragma once

#include <QAccessibleWidget>

class TProgressBar;

/// A progress bar for assistive technologies: its value, its range, and its state
/// in the description; busy while it shows a marquee.
class TProgressBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TProgressBarAccessible(TProgressBar* bar);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QVariant currentValue() const override;
    /// The user cannot move a progress bar.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 0; }

private:
    TProgressBar* Bar() const;
};
