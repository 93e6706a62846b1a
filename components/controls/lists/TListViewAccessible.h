#pragma once

#include "controls/common/ControlAccessibility.h"

#include <QAccessibleWidget>

#include <utility>

class TListView;

/// A list view for assistive technologies: a table whose children are its column
/// headers (named by their captions), then one heading per shown group (named by its
/// header; its subtitle, descriptions and footer as the description), then one row
/// per shown item (named by its caption; the other columns' texts, each after its
/// column's caption, as the description). As a table (TListViewTable.cpp) it has a
/// column per list column, headed by its caption, and a row per shown item.
class TListViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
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
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The table: rows are the shown items in the order they are shown.
    int rowCount() const override;
    int columnCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    /// Selects the row's item, as a click on it does; the list selects one item only.
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    /// The list index of the item shown in `row`, or -1.
    int ItemOfRow(int row) const;

private:
    mutable TAccessibleChildren<std::pair<TPart, int>> m_parts;
    /// Cells by (item index, column).
    mutable TAccessibleChildren<std::pair<int, int>> m_cells;
};
