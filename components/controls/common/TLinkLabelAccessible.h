#pragma once

#include "ControlAccessibility.h"

#include <QAccessibleWidget>

class TLinkLabel;

/// A link label: static text named by its shown text, with one child per link that
/// assistive technologies can activate as a click would.
class TLinkLabelAccessible : public QAccessibleWidget {
public:
    explicit TLinkLabelAccessible(TLinkLabel* label);
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    TLinkLabel* Label() const;
    mutable TAccessibleChildren<int> m_children;
};
