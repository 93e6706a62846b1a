// The list view as a table for assistive technologies: a column per list column, a row
// per shown item, a cell per item and column.

#include "TListView.h"
#include "TListViewAccessible.h"
#include "controls/common/ControlAccessibility.h"

#include <QHeaderView>

namespace {

/// One cell: the item's caption in the first column, its sub-item text in the others.
class TListViewCellAccessible : public TAccessibleLeaf, public QAccessibleTableCellInterface {
public:
    // Holds the item's index in the list, not its row, so the cell stays with that index when the
    // display order changes; the row is looked up when needed.
    TListViewCellAccessible(TListViewAccessible* table, int item, int column)
        : m_table(table), m_item(item), m_column(column)
    {
    }

    bool isValid() const override
    {
        // A cell lapses when its item is no longer shown or its column number is past the last
        // column.
        return m_table->isValid() && Row() >= 0 && m_column < m_table->List()->Columns()->Count();
    }
    QWindow* window() const override { return m_table->window(); }
    QAccessibleInterface* parent() const override { return m_table; }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text t) const override
    {
        // Validity is tested before the item is fetched, so an index no longer shown is not used
        // to read the list.
        if (t != QAccessible::Name || !isValid())
            return {};
        const TListItem* item = m_table->List()->Items()->Items(m_item);
        return m_column == 0 ? item->Caption() : item->Text(m_column);
    }

    QRect rect() const override
    {
        const TListView* list = m_table->List();
        const QRect row = list->ItemRect(m_item);
        const QHeaderView* header = list->HeaderRow();
        // The horizontal extent comes from the header section and the vertical one from the item's
        // row, so the cell follows column widths and positions. The result is clipped to the list
        // area before it is mapped to the screen.
        QRect local(header->sectionViewportPosition(m_column), row.top(), header->sectionSize(m_column), row.height());
        local = local.intersected(list->ListArea()->rect());
        return local.isEmpty() ? QRect() : QRect(list->ListArea()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const TListView* list = m_table->List();
        s.selectable = true;
        s.selected = isSelected();
        s.invisible = !list->isVisible() || rect().isEmpty();
        s.disabled = !list->isEnabled();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast picks out the table cell base before the type is lost in void*; with two base
        // classes that pointer can differ from this.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override
    {
        const TListView* list = m_table->List();
        // Selection belongs to the item, so every cell of the selected row reports itself
        // selected, whichever column it is in.
        return isValid() && list->Selected() == list->Items()->Items(m_item);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QAccessibleInterface* header = m_table->child(m_column);
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return Row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return m_table; }

private:
    int Row() const
    {
        // Searches the rows in display order for this item; -1 means it is not shown, which
        // isValid() relies on.
        for (int row = 0; row < m_table->rowCount(); ++row)
            if (m_table->ItemOfRow(row) == m_item)
                return row;
        return -1;
    }

    TListViewAccessible* m_table;
    int m_item;
    int m_column;
};

} // namespace

void* TListViewAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Offers the table interface on top of what the base class provides; other requests go to the
    // base class.
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

int TListViewAccessible::ItemOfRow(int row) const
{
    if (row < 0)
        return -1;
    const TListView* list = List();
    const int columns = list->ShowColumnHeaders() ? list->Columns()->Count() : 0;
    // Rows come after the headers and groups among the children, so the row is shifted past both.
    // With 3 columns and 2 groups, row 1 is child 6. Past the last row PartAt() gives a part that
    // is not an item, hence -1.
    const auto part = PartAt(columns + int(list->GroupAreas().size()) + row);
    return part.first == TPart::Item ? part.second : -1;
}

int TListViewAccessible::rowCount() const
{
    int rows = 0;
    // Shown rows are numbered without gaps, so the first row with no item is the end and its
    // number is the count; an empty list gives 0.
    while (ItemOfRow(rows) >= 0)
        ++rows;
    return rows;
}

int TListViewAccessible::columnCount() const
{
    return List()->Columns()->Count();
}

QString TListViewAccessible::columnDescription(int column) const
{
    return column >= 0 && column < columnCount() ? List()->Columns()->Items(column)->Caption() : QString();
}

QString TListViewAccessible::rowDescription(int) const
{
    return {};
}

QAccessibleInterface* TListViewAccessible::cellAt(int row, int column) const
{
    // The row is turned into an item index first, and the cell is stored under item and column.
    // The same item therefore keeps its cell even when it moves to another row.
    const int item = ItemOfRow(row);
    if (item < 0 || column < 0 || column >= columnCount())
        return nullptr;
    return m_cells.Get({item, column}, [&] { return new TListViewCellAccessible(const_cast<TListViewAccessible*>(this), item, column); });
}

QAccessibleInterface* TListViewAccessible::caption() const
{
    return nullptr;
}

QAccessibleInterface* TListViewAccessible::summary() const
{
    return nullptr;
}

QList<int> TListViewAccessible::selectedRows() const
{
    QList<int> rows;
    const TListView* list = List();
    // Walks the rows until ItemOfRow() reports the end. The list holds one selected item, so the
    // result has at most one entry, and none when the selected item is not shown.
    for (int row = 0, item; (item = ItemOfRow(row)) >= 0; ++row)
        if (list->Selected() == list->Items()->Items(item))
            rows << row;
    return rows;
}

int TListViewAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

bool TListViewAccessible::isRowSelected(int row) const
{
    return selectedRows().contains(row);
}

QList<QAccessibleInterface*> TListViewAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    for (int row : selectedRows())
        for (int column = 0; column < columnCount(); ++column)
            cells << cellAt(row, column);
    return cells;
}

int TListViewAccessible::selectedCellCount() const
{
    // Whole rows are selected, so this equals the length of selectedCells(): one selected row in a
    // list of 4 columns gives 4.
    return int(selectedRows().size()) * columnCount();
}

QList<int> TListViewAccessible::selectedColumns() const
{
    // Selection goes by item, so no column is ever reported selected, and the column calls below
    // refuse to change anything.
    return {};
}

int TListViewAccessible::selectedColumnCount() const
{
    return 0;
}

bool TListViewAccessible::isColumnSelected(int) const
{
    return false;
}

bool TListViewAccessible::selectRow(int row)
{
    const int item = ItemOfRow(row);
    if (item < 0)
        return false;
    // Replaces the earlier selection, as the list keeps a single selected item.
    List()->SetSelected(List()->Items()->Items(item));
    return true;
}

bool TListViewAccessible::unselectRow(int row)
{
    // Without this test, asking to unselect some other row would clear the selection of the row
    // that really holds it.
    if (!isRowSelected(row))
        return false;
    List()->SetSelected(nullptr);
    return true;
}

bool TListViewAccessible::selectColumn(int)
{
    return false;
}

bool TListViewAccessible::unselectColumn(int)
{
    return false;
}

// Nothing to update: row and column numbers are worked out from the list on each call, not stored
// here.
void TListViewAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
}
