// The list view's header row kept in line with its columns: captions, alignments,
// pictures and widths one way, the widths the user drags and fits the other.

#include "TListHeaderRow.h"
#include "TListView.h"
#include "TListViewArea.h"
#include "controls/common/TImageList.h"
#include "core/Alignment.h"

#include <QFontMetrics>
#include <QIcon>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdint>

using ListViewGeometry::CellPadding;

void TListView::SyncHeader()
{
    if (!m_area)
        return;
    // Stays set over the whole pass, since the calls below change header sections on the list's
    // behalf and not by a user's drag.
    m_syncing = true;
    const int count = m_columns->Count();
    if (m_headerModel->columnCount() != count)
        m_headerModel->setColumnCount(count);
    // Must run before the loop, which copies each column's width into its section. Its result is
    // not needed here, because the loop compares every width anyway.
    SizeAutoColumns();
    QHeaderView* header = m_area->Header;
    for (int i = 0; i < count; ++i) {
        const TListColumn* c = m_columns->Items(i);
        // The first column's text is always at its left.
        const Qt::Alignment align = (i == 0 ? Qt::AlignLeft : HorizontalAlignment(c->Alignment())) | Qt::AlignVCenter;
        m_headerModel->setHeaderData(i, Qt::Horizontal, c->Caption(), Qt::DisplayRole);
        m_headerModel->setHeaderData(i, Qt::Horizontal, QVariant::fromValue(int(align)), Qt::TextAlignmentRole);
        QVariant picture;
        if (m_smallImages && c->ImageIndex() >= 0 && c->ImageIndex() < m_smallImages->Count()) {
            // Both sizes, so that the header picks the sharp one on a high-density screen.
            QIcon icon(QPixmap::fromImage(m_smallImages->Image(c->ImageIndex())));
            if (const QImage large = m_smallImages->Image(c->ImageIndex(), 2); large.devicePixelRatio() > 1)
                icon.addPixmap(QPixmap::fromImage(large));
            picture = icon;
        }
        // Set even when `picture` is empty, so that a column that lost its image loses the old
        // picture in the header too.
        m_headerModel->setHeaderData(i, Qt::Horizontal, picture, Qt::DecorationRole);
        header->setSectionResizeMode(i, QHeaderView::Interactive);
        if (header->sectionSize(i) != c->Width())
            header->resizeSection(i, c->Width());
    }
    m_syncing = false;
}

bool TListView::SizeAutoColumns()
{
    // Widths come from the definition: summed wide, so extreme ones cannot overflow.
    std::int64_t fixed = 0;
    int autoCount = 0;
    for (int i = 0; i < m_columns->Count(); ++i) {
        const TListColumn* c = m_columns->Items(i);
        if (c->AutoSize())
            ++autoCount;
        else
            fixed += c->Width();
    }
    if (autoCount == 0 || !m_area)
        return false;
    // The share is rounded down: a viewport of 501 with 200 taken by fixed columns leaves 301, so
    // two auto-sized columns get 150 each and one pixel stays free. When the fixed columns fill
    // the viewport or more, the share is 0 and the column's limits decide.
    const int share = int(std::max<std::int64_t>(0, (m_area->viewport()->width() - fixed) / autoCount));
    bool changed = false;
    for (int i = 0; i < m_columns->Count(); ++i) {
        TListColumn* c = m_columns->Items(i);
        // Compares the limited value, so a column already held at its limit does not count as
        // changed. Space that a limit refuses is not shared out again. The width is written
        // straight to the field, which leaves updating the header to the caller.
        if (c->AutoSize() && c->Limited(share) != c->m_width) {
            c->m_width = c->Limited(share);
            changed = true;
        }
    }
    return changed;
}

void TListView::HeaderResizeDone()
{
    QHeaderView* header = m_area->Header;
    bool changed = false;
    for (int i = 0; i < m_columns->Count(); ++i) {
        TListColumn* c = m_columns->Items(i);
        const int dragged = header->sectionSize(i);
        // A section that differs from its column's width is taken as moved by the user, which
        // relies on SyncHeader having made them equal before.
        if (dragged == c->Width())
            continue;
        // The limits apply once the divider is let go, as on the desktop.
        c->m_width = c->Limited(dragged);
        // Set even if the limit gives back the old width, because the section still stands where
        // the user let it go. With an upper limit of 200, a column at 200 dragged to 260 stays 200
        // and the header must return to it.
        changed = true;
    }
    if (changed)
        ColumnsChanged();
}

void TListView::HeaderDividerDoubleClicked(int column)
{
    if (column < 0 || column >= m_columns->Count())
        return;
    TListColumn* c = m_columns->Items(column);
    // The fitted width passes through the limits too, so a long text cannot push the column beyond
    // them.
    c->m_width = c->Limited(FitWidth(column, true));
    ColumnsChanged();
}

int TListView::FitWidth(int column, bool withCaption) const
{
    const QFontMetrics fm(font());
    int width = 0;
    const bool pictures = column == 0 && m_smallImages;
    // Measures every item, including those the group view does not show. With no items the
    // contents count as 0 wide.
    for (int i = 0; i < m_items->Count(); ++i)
        width = std::max(width, fm.horizontalAdvance(m_items->Items(i)->Text(column)));
    // Only the first column reserves room for a picture, whether or not an item has one. A widest
    // text of 80 and images 16 wide give 100, and a caption of 60 then changes nothing; the
    // padding of both sides is added last.
    if (pictures)
        width += m_smallImages->Width() + 4;
    if (withCaption && column >= 0 && column < m_columns->Count()) {
        const TListColumn* c = m_columns->Items(column);
        int caption = fm.horizontalAdvance(c->Caption());
        if (m_smallImages && c->ImageIndex() >= 0)
            caption += m_smallImages->Width() + 4;
        width = std::max(width, caption);
    }
    return width + 2 * CellPadding;
}
