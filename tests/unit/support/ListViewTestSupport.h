#pragma once

// Real mouse input on a list view's header row.

#include "ControlTestSupport.h"
#include "controls/lists/TListView.h"

#include <QHeaderView>

/// The x of the divider at the right of `column`, in the header's viewport.
inline int DividerX(QHeaderView* header, int column)
{
    return header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
}

/// Presses on the divider of `column`, drags it until the column would be `width` wide
/// and lets go, as a user does.
inline void DragDivider(TListView* list, int column, int width)
{
    QHeaderView* header = list->HeaderRow();
    QWidget* viewport = header->viewport();
    const int y = header->height() / 2;
    const int from = DividerX(header, column);
    const int to = from + width - header->sectionSize(column);
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(from, y));
    for (int x : {from + (to - from) / 2, to}) {
        // Sent directly, so that the held button travels with each move.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), viewport->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(to, y));
}

inline void DoubleClickDivider(TListView* list, int column)
{
    QHeaderView* header = list->HeaderRow();
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(DividerX(header, column), header->height() / 2));
}

/// Clicks the middle of `column`'s caption.
inline void ClickCaption(TListView* list, int column)
{
    QHeaderView* header = list->HeaderRow();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

/// The widths the header row shows.
inline std::vector<int> ShownWidths(TListView* list)
{
    std::vector<int> widths;
    for (int i = 0; i < list->HeaderRow()->count(); ++i)
        widths.push_back(list->HeaderRow()->sectionSize(i));
    return widths;
}
