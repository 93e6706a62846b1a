/*
 * Turns a grid's size and ordering into cell rectangles and points back into cell indexes, keeping
 * no state. Columns and Rows underlie the rest, and their product is 16 for each ordering.
 */
#include "ColorGridGeometry.h"

#include <algorithm>

namespace ColorGridGeometry {

int Columns(TGridOrdering ordering)
{
    // Each step of the ordering halves the columns and doubles the rows: 2 gives 16 >> 2 = 4
    // columns and 1 << 2 = 4 rows.
    return TColorGrid::CellCount >> std::clamp(int(ordering), 0, 4);
}

int Rows(TGridOrdering ordering)
{
    return 1 << std::clamp(int(ordering), 0, 4);
}

QSize WholeCellSize(QSize size, TGridOrdering ordering)
{
    const int w = std::max(0, size.width());
    const int h = std::max(0, size.height());
    // 100 pixels across 16 columns become 96.
    return {w - w % Columns(ordering), h - h % Rows(ordering)};
}

QRect CellRect(QSize size, TGridOrdering ordering, int index)
{
    const int columns = Columns(ordering);
    const int cellW = size.width() / columns;
    const int cellH = size.height() / Rows(ordering);
    return {index % columns * cellW, index / columns * cellH, cellW, cellH};
}

QRect ColorSquareRect(QRect cell, bool ctl3D)
{
    // Small cells give up their frame before their colour.
    const int room = (std::min(cell.width(), cell.height()) - 1) / 2;
    // A 4 × 4 cell has room 1, so even with ctl3D its inset is 1 and 2 × 2 pixels stay coloured.
    const int inset = std::clamp(room, 0, ctl3D ? 3 : 1);
    return cell.adjusted(inset, inset, -inset, -inset);
}

int CellAt(QSize size, TGridOrdering ordering, QPoint point)
{
    const int columns = Columns(ordering);
    const int rows = Rows(ordering);
    const int x = std::clamp(point.x(), 0, std::max(0, size.width() - 1));
    const int y = std::clamp(point.y(), 0, std::max(0, size.height() - 1));
    // A grid smaller than one pixel per cell still answers with a valid cell.
    const int column = std::min(columns - 1, x / std::max(1, size.width() / columns));
    // Leftover pixels count to the last row: at height 10 with 4 rows, y = 9 gives 9 / 2 = 4, cut
    // to 3.
    const int row = std::min(rows - 1, y / std::max(1, size.height() / rows));
    return row * columns + column;
}

} // namespace ColorGridGeometry
