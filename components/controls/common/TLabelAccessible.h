#pragma once

#include <QAccessibleWidget>

class TLabel;

/// A label: static text named by its caption, without the accelerator marks.
class TLabelAccessible : public QAccessibleWidget {
public:
    explicit TLabelAccessible(TLabel* label);
    QString text(QAccessible::Text t) const override;
    /// The label's bounds, not the wider area a glow paints.
    QRect rect() const override;
};
