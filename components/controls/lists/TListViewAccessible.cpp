/*
 * Shows the list to assistive technologies as one flat run of children: column headers, then group
 * headings, then shown rows. PartAt turns a child number into a kind and an index by asking the
 * list anew, and childCount and indexOfChild rest on the same order, so the three must change
 * together. Part objects are kept by kind and index and hold no copy of captions or positions.
 * They read these from the list whenever they are asked, through the parent interface they point
 * to.
 */
#include "TListViewAccessible.h"
#include "TListView.h"
#include "controls/common/ControlAccessibility.h"
#include <QCoreApplication>

#include <QHeaderView>

#include <algorithm>

namespace {

using TPart = TListViewAccessible::TPart;

/// A column header, a group heading or a row: parts with no object of their own.
/// A part that no longer exists (a column removed since) is invalid.
class TListViewPartAccessible : public TAccessibleLeaf {
public:
    TListViewPartAccessible(TListViewAccessible* parent, TPart part, int index)
        : m_parent(parent), m_part(part), m_index(index)
    {
    }

    // Validity is looked up on each call by searching the present children for this part's key. A
    // part can therefore become valid again when its index comes back into use.
    bool isValid() const override { return m_parent->isValid() && m_parent->indexOfChild(this) >= 0; }
    QWindow* window() const override { return m_parent->window(); }
    QAccessibleInterface* parent() const override { return m_parent; }

    QAccessible::Role role() const override
    {
        switch (m_part) {
        case TPart::Column:
            return QAccessible::ColumnHeader;
        case TPart::Group:
            return QAccessible::Heading;
        case TPart::Item:
            break;
        }
        return QAccessible::Row;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name && t != QAccessible::Description)
            return {};
        const TListView* list = m_parent->List();
        const bool name = t == QAccessible::Name;
        switch (m_part) {
        case TPart::Column:
            return name ? list->Columns()->Items(m_index)->Caption() : QString();
        case TPart::Group: {
            const TListGroupData* g = Group();
            if (!g)
                return {};
            if (name)
                return g->Header;
            QStringList lines;
            // Empty texts are skipped, so a group with only a subtitle and a footer gives two
            // lines with no blank ones between.
            for (const QString& s : {g->Subtitle, g->TopDescription, g->BottomDescription, g->Footer})
                if (!s.isEmpty())
                    lines << s;
            return lines.join(u'\n');
        }
        case TPart::Item: {
            const TListItem* item = list->Items()->Items(m_index);
            if (name)
                return item->Caption();
            QStringList cells;
            // Starts at 1 because the caption already serves as the name. A column "Size" holding
            // "12 KB" adds "Size: 12 KB"; an empty cell adds nothing.
            for (int c = 1; c < list->Columns()->Count(); ++c)
                if (!item->Text(c).isEmpty())
                    cells << QCoreApplication::translate("TListView", "%1: %2").arg(list->Columns()->Items(c)->Caption(), item->Text(c));
            return cells.join(QStringLiteral(", "));
        }
        }
        return {};
    }

    QRect rect() const override
    {
        const TListView* list = m_parent->List();
        QRect local;
        const QWidget* on = list->ListArea();
        switch (m_part) {
        case TPart::Column: {
            const QHeaderView* header = list->HeaderRow();
            on = header;
            // The section position already takes in scrolling and reordered columns. It is in the
            // header's own coordinates, which is why `on` changes to the header for the mapping
            // below.
            local = QRect(header->sectionViewportPosition(m_index), 0, header->sectionSize(m_index), header->height());
            break;
        }
        case TPart::Group:
            // A group without a header rectangle is placed by its whole area. Otherwise the title
            // image is joined to the header, and a null image rectangle leaves the header as it
            // is.
            if (const TListView::TGroupArea* a = Area())
                local = a->Header.isNull() ? a->Area : a->Header.united(a->Image);
            break;
        case TPart::Item:
            local = list->ItemRect(m_index);
            break;
        }
        // Clips to what can be seen: a row 20 high whose top is at -5 is reported from 0 with
        // height 15. A part scrolled fully out gives an empty rectangle, which state() reports as
        // invisible and childAt cannot hit.
        local = local.intersected(on->rect());
        return local.isEmpty() ? QRect() : QRect(on->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const TListView* list = m_parent->List();
        s.invisible = !list->isVisible() || rect().isEmpty();
        s.disabled = !list->isEnabled();
        if (m_part == TPart::Item) {
            s.selectable = true;
            s.selected = list->Selected() == list->Items()->Items(m_index);
        }
        return s;
    }

private:
    /// Groups count among the shown ones, which is what a user sees.
    const TListGroupData* Group() const
    {
        // The index counts the areas, so the group's data is found by the area's GroupID and not
        // by position.
        const TListView::TGroupArea* a = Area();
        if (!a)
            return nullptr;
        for (const TListGroupData& g : m_parent->List()->ShownGroups())
            if (g.GroupID == a->GroupID)
                return &g;
        return nullptr;
    }
    const TListView::TGroupArea* Area() const
    {
        // The areas are kept in a member because the returned pointer points into them. It holds
        // only until the next call of Area() on this part.
        m_areas = m_parent->List()->GroupAreas();
        return m_index < int(m_areas.size()) ? &m_areas[size_t(m_index)] : nullptr;
    }

    TListViewAccessible* m_parent;
    TPart m_part;
    int m_index;
    mutable std::vector<TListView::TGroupArea> m_areas;
};

/// Items in the order they are shown.
std::vector<int> ShownItems(const TListView* list)
{
    // Sorting by top gives the display order, and equal tops fall back to the lower index. Items
    // 0, 1 and 2 with tops 40, 0 and 20 come out as 1, 2, 0.
    std::vector<std::pair<int, int>> rows; // top, index
    for (int i = 0; i < list->Items()->Count(); ++i) {
        const QRect r = list->ItemRect(i);
        if (!r.isNull())
            rows.emplace_back(r.top(), i);
    }
    std::sort(rows.begin(), rows.end());
    std::vector<int> order;
    for (const auto& row : rows)
        order.push_back(row.second);
    return order;
}

} // namespace

TListViewAccessible::TListViewAccessible(TListView* list)
    : QAccessibleWidget(list, QAccessible::Table)
{
}

TListView* TListViewAccessible::List() const
{
    return static_cast<TListView*>(widget());
}

std::pair<TPart, int> TListViewAccessible::PartAt(int index) const
{
    const TListView* list = List();
    // Hidden headers count as no columns, so groups then start at child 0. With 3 columns and 2
    // groups, child 4 is group 1, and child 6 is the second shown row (6 - 3 - 2 = 1), returned as
    // that item's index in the list.
    const int columns = list->ShowColumnHeaders() ? list->Columns()->Count() : 0;
    if (index < 0)
        return {TPart::Column, -1};
    if (index < columns)
        return {TPart::Column, index};
    index -= columns;
    const int groups = int(list->GroupAreas().size());
    if (index < groups)
        return {TPart::Group, index};
    index -= groups;
    const std::vector<int> items = ShownItems(list);
    if (index < int(items.size()))
        return {TPart::Item, items[size_t(index)]};
    return {TPart::Column, -1};
}

int TListViewAccessible::childCount() const
{
    const TListView* list = List();
    const int columns = list->ShowColumnHeaders() ? list->Columns()->Count() : 0;
    return columns + int(list->GroupAreas().size()) + int(ShownItems(list).size());
}

QAccessibleInterface* TListViewAccessible::child(int index) const
{
    const auto part = PartAt(index);
    if (part.second < 0)
        return nullptr;
    // The key is the part and not the child number, so a heading keeps its key when hiding the
    // headers moves it forward.
    return m_parts.Get(part, [&] {
        return new TListViewPartAccessible(const_cast<TListViewAccessible*>(this), part.first, part.second);
    });
}

int TListViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto part = m_parts.KeyOf(child);
    if (!part)
        return -1;
    // A part made earlier may stand elsewhere now, or be gone.
    const int count = childCount();
    // A linear search, with each PartAt call working out the layout again, so its cost grows
    // quickly on long lists.
    for (int i = 0; i < count; ++i)
        if (PartAt(i) == *part)
            return i;
    return -1;
}

QAccessibleInterface* TListViewAccessible::childAt(int x, int y) const
{
    // Takes screen coordinates, as rect() returns them. The first child in order that holds the
    // point wins.
    const int count = childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface* c = child(i);
        if (c && c->rect().contains(x, y))
            return c;
    }
    return nullptr;
}

QString TListViewAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return NameAsSeen(List());
    return QAccessibleWidget::text(t);
}
