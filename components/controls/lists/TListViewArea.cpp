#include "TListViewArea.h"
#include "TListHeaderRow.h"
#include "TListView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TListViewArea::TListViewArea(TListView* list)
    : QAbstractScrollArea(list), m_list(list)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    Header = new TListHeaderRow(this, [list] { list->HeaderResizeDone(); });
    Header->setFocusPolicy(Qt::NoFocus);
}

void TListViewArea::UpdateGeometry()
{
    // Measuring the header row shapes every caption in a bold face of its own: a list
    // on a page not shown waits until it is.
    m_pending = !isVisibleTo(window());
    if (m_pending)
        return;
    const int headerHeight = Header->isHidden() ? 0 : Header->sizeHint().height();
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect inner = contentsRect();
    Header->setGeometry(inner.left(), inner.top(), viewport()->width(), headerHeight);
    const QSize content = m_list->ComputeLayout().Content;
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(m_list->RowHeight());
    Header->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

void TListViewArea::showEvent(QShowEvent* e)
{
    QAbstractScrollArea::showEvent(e);
    if (m_pending)
        UpdateGeometry();
}

void TListViewArea::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // Auto-sized columns share out the new width; the others keep theirs, also
    // while the user drags one (a scroll bar coming or going resizes the area).
    if (m_list->SizeAutoColumns())
        m_list->SyncHeader();
    UpdateGeometry();
}

void TListViewArea::scrollContentsBy(int, int)
{
    Header->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

void TListViewArea::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    m_list->PaintArea(p, e->rect());
}

void TListViewArea::mousePressEvent(QMouseEvent* e)
{
    m_list->setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::LeftButton)
        m_list->SetSelected(m_list->ItemAt(e->position().toPoint()));
}
