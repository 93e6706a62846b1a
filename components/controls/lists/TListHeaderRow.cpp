#include "TListHeaderRow.h"

#include <QMouseEvent>
#include <QPainter>

TListHeaderRow::TListHeaderRow(QWidget* parent, std::function<void()> released)
    : QHeaderView(Qt::Horizontal, parent), m_released(std::move(released))
{
}

void TListHeaderRow::mousePressEvent(QMouseEvent* e)
{
    QHeaderView::mousePressEvent(e);
    const int x = e->position().toPoint().x();
    if (e->button() == Qt::LeftButton && sectionsClickable() && !OnDivider(x)) {
        m_pressed = logicalIndexAt(x);
        viewport()->update();
    }
}

void TListHeaderRow::mouseReleaseEvent(QMouseEvent* e)
{
    QHeaderView::mouseReleaseEvent(e);
    if (m_pressed >= 0) {
        m_pressed = -1;
        viewport()->update();
    }
    m_released();
}

void TListHeaderRow::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The section leaves the painter clipped to nothing.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    // Not every style draws a pressed header section: the caption acts as a
    // button, so it must look like one while held.
    if (logicalIndex == m_pressed)
        painter->fillRect(rect, QColor(0, 0, 0, 36));
}

bool TListHeaderRow::OnDivider(int x) const
{
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int visual = visualIndexAt(x);
    if (visual < 0)
        return false;
    const int section = logicalIndex(visual);
    const int left = sectionViewportPosition(section);
    return (visual > 0 && x < left + grip) || x > left + sectionSize(section) - grip;
}
