#pragma once

#include "controls/common/ControlAccessibility.h"

#include <QAccessibleWidget>

class TColorGrid;

/// What assistive technologies see of a colour grid: a list of 16 items named after
/// their colours ("Black" ... "White"); the foreground and background cells are
/// selected and described as "foreground", "background" or "foreground and background".
/// Pressing an item picks it as the left button does; "Pick background" as the right one.
class TColorGridAccessible : public QAccessibleWidget {
public:
    explicit TColorGridAccessible(TColorGrid* grid);

    TColorGrid* Grid() const;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;

private:
    mutable TAccessibleChildren<int> m_cells;
};
