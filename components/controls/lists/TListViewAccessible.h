#pragma once

#include "controls/common/ControlAccessibility.h"

#include <QAccessibleWidget>

#include <utility>

class TListView;

/// A list view for assistive technologies: a table whose children are its column
/// headers (named by their captions), then one heading per shown group (named by its
/// header; its subtitle, descriptions and footer as the description), then one row
/// per shown item (named by its caption; the other columns' texts, each after its
/// column's caption, as the description).
class TListViewAccessible : public QAccessibleWidget {
public:
    explicit TListViewAccessible(TListView* list);

    TListView* List() const;

    enum class TPart { Column,
                       Group,
                       Item };
    /// Which part child `index` stands for, and its index among its kind (the item's
    /// index in the list for rows); {Column, -1} past the end.
    std::pair<TPart, int> PartAt(int index) const;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;

private:
    mutable TAccessibleChildren<std::pair<TPart, int>> m_parts;
};
