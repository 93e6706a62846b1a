#pragma once

#include "TColorGrid.h"

#include <QPoint>
#include <QRect>
#include <QSize>

/// Geometry of a colour grid, as pure functions of its size and layout. Painting,
/// picking and the tests walk these.
namespace ColorGridGeometry {

int Columns(TGridOrdering ordering);
int Rows(TGridOrdering ordering);
/// `size` cut down to a multiple of the columns wide and of the rows high.
QSize WholeCellSize(QSize size, TGridOrdering ordering);
/// Cell `index` of a grid of `size`: column index mod columns, row index div columns.
QRect CellRect(QSize size, TGridOrdering ordering, int index);
/// The coloured part of `cell`: inside a 1-pixel face frame and a 2-pixel sunken
/// edge with `ctl3D` (19 × 19 in a 25 × 25 cell), inside the face frame alone without.
/// Cells too small for the frame keep at least their middle pixels.
QRect ColorSquareRect(QRect cell, bool ctl3D);
/// The cell under `point`, clamped into the grid so that outside points give the
/// nearest edge cell.
int CellAt(QSize size, TGridOrdering ordering, QPoint point);

} // namespace ColorGridGeometry
