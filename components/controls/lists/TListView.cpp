/*
 * Implements a report-style list view whose scrolling area and header row are made on first need.
 * Setters and the column, group and item collections report changes here; these either repaint the
 * area or go through LayoutChanged, which updates its geometry and tells assistive technologies.
 * Positions are not stored: ComputeLayout derives them from the header's section sizes, the font,
 * the pictures and m_shownGroups each time, and painting, hit testing and keyboard scrolling all
 * start from that result. While the list is loading, layout work is held back, and Loaded does it
 * once at the end.
 */
#include "TListView.h"
#include "ListViewContrast.h"
#include "TListHeaderRow.h"
#include "TListViewArea.h"
#include "controls/common/TImageList.h"
#include "core/Alignment.h"
#include "core/Contrast.h"
#include "core/Published.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>
#include <climits>
#include <cmath>

SHOWCASE_ENUM_INFO(TViewStyle, {vsIcon, "vsIcon"}, {vsSmallIcon, "vsSmallIcon"}, {vsList, "vsList"},
                   {vsReport, "vsReport"})
SHOWCASE_ENUM_INFO(TSortType, {stNone, "stNone"}, {stData, "stData"}, {stText, "stText"}, {stBoth, "stBoth"})

namespace {

// The look of the desktop's grouped file views on a light palette.
const QColor kGroupHeaderColor(30, 57, 145);
const QColor kGroupLineColor(157, 178, 222);
const QColor kGroupTextColor(96, 96, 96);
const QColor kGridLineColor(226, 226, 226);
// Matches the two one-pixel edges that paintEvent draws; PlaceArea keeps the area clear of them,
// so the width and the painting must change together.
constexpr int kBorder = 2;
using ListViewContrast::Readable;
using ListViewGeometry::CellPadding;
using ListViewGeometry::GroupPadding;

QFont BoldOf(QFont f)
{
    f.setBold(true);
    return f;
}

} // namespace

const TClassInfo& TListView::StaticClass()
{
    using L = TListView;
    // Built on the first call and shared from then on; asking for the base class's information
    // here ensures that it exists before this one refers to it.
    static const TClassInfo info = TClassBuilder<L>("TListView", &TWinControl::StaticClass())
                                       .Prop("BorderStyle", &L::BorderStyle, &L::SetBorderStyle)
                                       .Prop("Checkboxes", &L::Checkboxes, &L::SetCheckboxes)
                                       .Object("Columns", &L::Columns)
                                       .Prop("ColumnClick", &L::ColumnClick, &L::SetColumnClick)
                                       .Prop("FullDrag", &L::FullDrag, &L::SetFullDrag)
                                       .Prop("GridLines", &L::GridLines, &L::SetGridLines)
                                       .Object("Groups", &L::Groups)
                                       .Prop("GroupHeaderImages", &L::GroupHeaderImages, &L::SetGroupHeaderImages)
                                       .Prop("GroupView", &L::GroupView, &L::SetGroupView)
                                       .Prop("HideSelection", &L::HideSelection, &L::SetHideSelection)
                                       .Prop("HotTrack", &L::HotTrack, &L::SetHotTrack)
                                       .Prop("MultiSelect", &L::MultiSelect, &L::SetMultiSelect)
                                       .Prop("ReadOnly", &L::ReadOnly, &L::SetReadOnly)
                                       .Prop("RowSelect", &L::RowSelect, &L::SetRowSelect)
                                       .Prop("ShowColumnHeaders", &L::ShowColumnHeaders, &L::SetShowColumnHeaders)
                                       .Prop("SmallImages", &L::SmallImages, &L::SetSmallImages)
                                       .Prop("SortType", &L::SortType, &L::SetSortType)
                                       .Prop("ViewStyle", &L::ViewStyle, &L::SetViewStyle)
                                       .Event("OnColumnClick", &L::OnColumnClick)
                                       .Creatable()
                                       .Build();
    return info;
}

// The collections receive this while the list is still being constructed, which works because
// their constructors only store the pointer. No area exists yet, so SetBounds finds nothing to
// place.
TListView::TListView(TComponent* owner)
    : TCustomControl(owner),
      m_columns(std::make_unique<TListColumns>(this)),
      m_groups(std::make_unique<TListGroups>(this)),
      m_items(std::make_unique<TListItems>(this))
{
    setFocusPolicy(Qt::StrongFocus);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 250, 150);
}

TListViewArea* TListView::Area() const
{
    // A list on a page not shown makes no header row, model or scroll area, and Qt
    // polishes none of them, until it is shown or something asks for them.
    if (!m_area)
        const_cast<TListView*>(this)->MakeArea();
    return m_area;
}

// Brings a new area up to the present settings. Setters called earlier could only store their
// values, so a setting that acts on the header must be applied here as well as in its setter.
void TListView::MakeArea()
{
    m_headerModel = new QStandardItemModel(0, 0, this);
    m_area = new TListViewArea(this);
    QHeaderView* header = m_area->Header;
    header->setModel(m_headerModel);
    // Lets a section be as narrow as its column asks, down to zero; otherwise Qt would impose a
    // minimum taken from the style.
    header->setMinimumSectionSize(0);
    // Qt would otherwise widen the last section to fill the row, and ContentWidth, which adds up
    // the section sizes, would count that extra width.
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsMovable(m_fullDrag);
    header->setSectionsClickable(m_columnClick);
    if (!m_showColumnHeaders)
        header->hide();
    // Resizes during a sync are passed over: the methods that call SyncHeader here update the
    // geometry themselves once it is done, instead of once per section.
    connect(header, &QHeaderView::sectionResized, this, [this] {
        if (!m_syncing)
            m_area->UpdateGeometry();
    });
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int column) { HeaderDividerDoubleClicked(column); });
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        // The signal carries the section's logical index, which does not change when the user
        // drags columns into another order, so it can index the collection directly once it is in
        // range.
        if (column < 0 || column >= m_columns->Count() || Loading() || Destroying() || !OnColumnClick)
            return;
        TListColumn* clicked = m_columns->Items(column);
        RunHandler([this, clicked] { OnColumnClick(this, clicked); });
    });
    PlaceArea();
    // While loading, the columns are not complete; Loaded then syncs the header and updates the
    // geometry.
    if (!Loading()) {
        SyncHeader();
        m_area->UpdateGeometry();
    }
    // Made on a list already shown (in its show event), the area shows at once; else
    // it shows with the list, as a child made with it would.
    if (isVisible())
        m_area->show();
}

void TListView::showEvent(QShowEvent* e)
{
    TCustomControl::showEvent(e);
    // Called for its side effect: the first show makes the area, later ones find it there.
    Area();
}

TListView::~TListView()
{
    // The area paints from the collections: it goes first.
    delete m_area;
    // The base class destructors still follow; methods that test m_area, such as UpdateArea and
    // PlaceArea, then see that there is no area.
    m_area = nullptr;
}

// Settings

void TListView::SetViewStyle(TViewStyle v)
{
    m_viewStyle = v;
}

void TListView::SetGroupView(bool v)
{
    if (v == m_groupView)
        return;
    m_groupView = v;
    LayoutChanged();
}

void TListView::SetSmallImages(TImageList* v)
{
    // The row height depends on the height of these pictures, so a change of list needs a new
    // layout and not just a repaint.
    if (SetReference(m_smallImages, v))
        LayoutChanged();
}

void TListView::SetGroupHeaderImages(TImageList* v)
{
    if (SetReference(m_groupHeaderImages, v))
        LayoutChanged();
}

void TListView::Notification(TComponent* component)
{
    TWinControl::Notification(component);
    // By address: a list being destroyed is no longer a TImageList.
    if (!component)
        return;
    // Both references go before the layout runs: one list may serve as both.
    bool changed = false;
    if (static_cast<TComponent*>(m_smallImages) == component) {
        m_smallImages = nullptr;
        changed = true;
    }
    if (static_cast<TComponent*>(m_groupHeaderImages) == component) {
        m_groupHeaderImages = nullptr;
        changed = true;
    }
    if (changed)
        LayoutChanged();
}

void TListView::SetShowColumnHeaders(bool v)
{
    if (v == m_showColumnHeaders)
        return;
    m_showColumnHeaders = v;
    // A setting alone does not cause the area to be made: without one the stored value is enough,
    // since MakeArea reads it. The same holds for SetColumnClick and SetFullDrag.
    if (m_area)
        m_area->Header->setVisible(v);
    LayoutChanged();
}

void TListView::SetColumnClick(bool v)
{
    if (v == m_columnClick)
        return;
    m_columnClick = v;
    if (m_area)
        m_area->Header->setSectionsClickable(v);
}

void TListView::SetFullDrag(bool v)
{
    if (v == m_fullDrag)
        return;
    m_fullDrag = v;
    if (m_area)
        m_area->Header->setSectionsMovable(v);
}

void TListView::SetBorderStyle(TFormBorderStyle v)
{
    if (v == m_borderStyle)
        return;
    m_borderStyle = v;
    PlaceArea();
    update();
}

void TListView::SetHideSelection(bool v)
{
    if (v == m_hideSelection)
        return;
    m_hideSelection = v;
    UpdateArea();
}

void TListView::SetRowSelect(bool v)
{
    if (v == m_rowSelect)
        return;
    m_rowSelect = v;
    UpdateArea();
}

void TListView::SetGridLines(bool v)
{
    if (v == m_gridLines)
        return;
    m_gridLines = v;
    UpdateArea();
}

// Accepts an item of this list or nullptr; an item from elsewhere clears the selection, so
// m_selected does not come to point at a foreign row. Scrolling the row into view is left to the
// caller, as keyPressEvent does.
void TListView::SetSelected(TListItem* item)
{
    if (item && m_items->IndexOf(item) < 0)
        item = nullptr;
    if (item == m_selected)
        return;
    m_selected = item;
    UpdateArea();
    // Skips building the event when no assistive technology is listening.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Selection);
        QAccessible::updateAccessibility(&event);
    }
}

// Changes from the collections

void TListView::ColumnsChanged()
{
    if (Loading())
        return; // Loaded takes the columns as they end up
    // The header goes first, because the layout is measured from its section sizes.
    SyncHeader();
    LayoutChanged();
}

// Multiplies the columns' pixel sizes by a factor, writing the fields directly so that the list is
// told once at the end and not for each column.
void TListView::ScaleDefinedSizes(double factor)
{
    // Clamping in floating point keeps the result within int before the conversion. Halves round
    // away from zero: 25 at a factor of 1.5 is 37.5 and becomes 38.
    auto scale = [factor](int v) { return int(std::lround(std::clamp(v * factor, double(INT_MIN), double(INT_MAX)))); };
    for (int i = 0; i < m_columns->Count(); ++i) {
        TListColumn* c = m_columns->Items(i);
        // The limits are scaled before the width because Limited reads them. With a factor of 1.5,
        // a minimum of 60 becomes 90, and a width of 50 becomes 75 and is then raised to 90. A
        // limit of 0 stays 0, which means no limit.
        c->m_minWidth = scale(c->m_minWidth);
        c->m_maxWidth = scale(c->m_maxWidth);
        // A negative width asks for a fit, which is measured in the scaled font.
        if (c->m_width >= 0)
            c->m_width = c->Limited(scale(c->m_width));
    }
    ColumnsChanged();
}

void TListView::GroupsChanged()
{
    HandGroups();
}

void TListView::ItemsChanged()
{
    // The selection is a bare pointer into the collection, so it must be dropped as soon as its
    // item is gone, before the layout and any painting that follows.
    if (m_selected && m_items->IndexOf(m_selected) < 0)
        m_selected = nullptr;
    LayoutChanged();
}

void TListView::HandGroups()
{
    if (!Loading() && TakeGroups())
        LayoutChanged();
}

// Copies the groups' data into m_shownGroups and returns whether anything differs from the copy
// held so far. Layout and painting read this copy, not the collection, so a change to a group
// shows only after it has been taken here.
bool TListView::TakeGroups()
{
    // The whole list is handed again, so a group whose identifier changed or that was
    // deleted leaves nothing behind.
    std::vector<TListGroupData> groups;
    groups.reserve(size_t(m_groups->Count()));
    for (int i = 0; i < m_groups->Count(); ++i)
        groups.push_back(m_groups->Items(i)->Data());
    if (groups == m_shownGroups)
        return false;
    m_shownGroups = std::move(groups);
    return true;
}

void TListView::Loaded()
{
    TWinControl::Loaded();
    SyncHeader();
    // The result is not needed: the layout runs next whether or not the groups differ.
    TakeGroups();
    LayoutChanged();
}

void TListView::LayoutChanged()
{
    // Measuring the header row lays out every caption: once when loading ends, not at
    // each property read.
    if (Loading())
        return;
    if (m_area)
        m_area->UpdateGeometry();
    // Sent even when no area has been made, since the items and columns exist without one.
    NotifyStructure();
}

void TListView::NotifyStructure()
{
    if (Loading() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

// Geometry

int TListView::RowHeight() const
{
    return ListViewGeometry::RowHeight(QFontMetrics(font()).height(), m_smallImages ? m_smallImages->Height() : 0);
}

// Adds up the sizes the header has now, including one the user is dragging, rather than the widths
// stored in the columns. Asking for it makes the area if there is none.
int TListView::ContentWidth() const
{
    int width = 0;
    const QHeaderView* header = Area()->Header;
    for (int i = 0; i < header->count(); ++i)
        width += header->sectionSize(i);
    return width;
}

std::vector<int> TListView::ItemGroups() const
{
    std::vector<int> groups;
    groups.reserve(size_t(m_items->Count()));
    for (int i = 0; i < m_items->Count(); ++i)
        groups.push_back(m_items->Items(i)->GroupID());
    return groups;
}

std::vector<int> TListView::ShownOrder() const
{
    // Gives item indices from top to bottom as displayed, which in the group view can differ from
    // the order of adding and can leave items out.
    return ListViewGeometry::ShownOrder(m_groupView, ItemGroups(), m_shownGroups);
}

// Gathers the inputs and returns rectangles in content coordinates, before any scrolling. Nothing
// is cached, so a caller that needs many rows should call it once and keep the result, as ItemAt
// does.
ListViewGeometry::TLayout TListView::ComputeLayout() const
{
    ListViewGeometry::TLayoutInput in;
    in.ColumnsWidth = ContentWidth();
    in.ViewWidth = Area()->viewport()->width();
    in.RowHeight = RowHeight();
    in.LineHeight = QFontMetrics(font()).height();
    // Measured in bold because PaintGroup draws the titles in bold.
    in.HeaderHeight = ListViewGeometry::GroupHeaderHeight(QFontMetrics(BoldOf(font())).height());
    in.GroupView = m_groupView;
    in.ItemGroups = ItemGroups();
    in.Groups = m_shownGroups;
    if (m_groupHeaderImages) {
        in.GroupImage = QSize(m_groupHeaderImages->Width(), m_groupHeaderImages->Height());
        in.GroupImageCount = m_groupHeaderImages->Count();
    }
    return ListViewGeometry::Layout(in);
}

QPoint TListView::ScrollOffset() const
{
    const TListViewArea* area = Area();
    return QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

std::vector<TListView::TGroupArea> TListView::GroupAreas() const
{
    std::vector<TGroupArea> areas = ComputeLayout().Groups;
    // Moving from content to viewport coordinates subtracts the scroll position: with the bar at
    // 40, a header at y 100 is seen at 60.
    const QPoint offset = -ScrollOffset();
    for (TGroupArea& a : areas)
        for (QRect* r : {&a.Area, &a.Image, &a.ExtendedImage, &a.Header, &a.Subtitle, &a.TopDescription,
                         &a.BottomDescription, &a.Footer})
            if (!r->isNull())
                r->translate(offset);
    return areas;
}

QRect TListView::ItemRect(int index) const
{
    if (index < 0 || index >= m_items->Count())
        return {};
    // Rows is indexed by item, not by display position; an item that is not shown has a null
    // rectangle, which is passed on as it is.
    const QRect r = ComputeLayout().Rows[size_t(index)];
    return r.isNull() ? r : r.translated(-ScrollOffset());
}

QRect TListView::CellRect(int index, int column) const
{
    const QRect row = ItemRect(index);
    const QHeaderView* header = Area()->Header;
    if (row.isNull() || column < 0 || column >= header->count())
        return {};
    // The two axes come from different sources: sectionViewportPosition already allows for
    // horizontal scrolling, and ItemRect has taken off the vertical offset. Applying ScrollOffset
    // again here would shift the cell twice.
    return QRect(header->sectionViewportPosition(column), row.top(), header->sectionSize(column), row.height());
}

TListItem* TListView::ItemAt(QPoint point) const
{
    const ListViewGeometry::TLayout layout = ComputeLayout();
    // The point arrives in viewport coordinates and is moved into content coordinates, so the rows
    // can be tested untranslated. The null rectangle of a hidden item contains no point.
    const QPoint content = point + ScrollOffset();
    for (int i = 0; i < m_items->Count(); ++i)
        if (layout.Rows[size_t(i)].contains(content))
            return m_items->Items(i);
    return nullptr;
}

QHeaderView* TListView::HeaderRow() const
{
    return Area()->Header;
}

QWidget* TListView::ListArea() const
{
    return Area()->viewport();
}

void TListView::PlaceArea()
{
    if (!m_area)
        return;
    const int border = m_borderStyle == bsNone ? 0 : kBorder;
    // With a border, a list of 250 by 150 gets an area of 246 by 146 placed at (2, 2).
    m_area->setGeometry(rect().adjusted(border, border, -border, -border));
}

void TListView::Resized()
{
    TWinControl::Resized();
    PlaceArea();
}

void TListView::FontChanged()
{
    TWinControl::FontChanged();
    if (m_area && !Loading())
        m_area->UpdateGeometry();
}

void TListView::ColorChanged()
{
    TWinControl::ColorChanged();
    UpdateArea();
}

void TListView::UpdateArea()
{
    if (m_area)
        m_area->viewport()->update();
}

// Painting

void TListView::paintEvent(QPaintEvent*)
{
    if (m_borderStyle == bsNone)
        return;
    // Sunken, two pixels: shadow over dark shadow at the top and left, highlight
    // over light at the bottom and right.
    QPainter p(this);
    QRect r = rect();
    // Draws a one-pixel frame just inside the box. The bottom and right sides come last, so the
    // top right and bottom left corners take their colour.
    auto edge = [&p](QRect box, const QColor& topLeft, const QColor& bottomRight) {
        p.fillRect(QRect(box.left(), box.top(), box.width(), 1), topLeft);
        p.fillRect(QRect(box.left(), box.top(), 1, box.height()), topLeft);
        p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), bottomRight);
        p.fillRect(QRect(box.right(), box.top(), 1, box.height()), bottomRight);
    };
    edge(r, ToQColor(clBtnShadow), ToQColor(clBtnHighlight));
    r.adjust(1, 1, -1, -1);
    edge(r, ToQColor(cl3DDkShadow), ToQColor(cl3DLight));
}

bool TListView::SelectionShown() const
{
    // Decides only whether the selection is painted; m_selected is kept while the list is out of
    // focus and shows again when focus returns.
    return m_selected && (hasFocus() || !m_hideSelection);
}

void TListView::PaintArea(QPainter& p, const QRect& exposed) const
{
    p.fillRect(exposed, ControlColor(this));
    p.setFont(font());
    const ListViewGeometry::TLayout layout = ComputeLayout();
    const QPoint offset = -ScrollOffset();
    // These rectangles are already in viewport coordinates, while the rows from layout below still
    // need the offset.
    for (const TGroupArea& a : GroupAreas()) {
        if (!a.Area.intersects(exposed))
            continue;
        // An area carries just the group's identifier, so its texts and picture indices are looked
        // up in the same copy the layout was made from.
        for (const TListGroupData& g : m_shownGroups)
            if (g.GroupID == a.GroupID)
                PaintGroup(p, a, g);
    }
    for (int i = 0; i < m_items->Count(); ++i) {
        const QRect row = layout.Rows[size_t(i)];
        if (!row.isNull() && row.translated(offset).intersects(exposed))
            PaintItem(p, i, row.translated(offset));
    }
}

void TListView::PaintGroup(QPainter& p, const TGroupArea& a, const TListGroupData& g) const
{
    // The colours follow the palette: the list's background and its text colour.
    const QColor background = ControlColor(this);
    const QColor text = ToQColor(Font()->Color());
    const QColor headerColor = Readable(kGroupHeaderColor, background, text);
    const QColor textColor = Readable(kGroupTextColor, background, text);
    // The rule is a faint line beside the title on a light background, as designed;
    // on a dark one, where the text is the lighter, it must stand out like the text.
    const QColor lineColor = RelativeLuminance(text) > RelativeLuminance(background) ? Readable(kGroupLineColor, background, text)
                                                                                     : kGroupLineColor;
    if (!a.Image.isNull())
        m_groupHeaderImages->Draw(p, a.Image.left(), a.Image.top(), g.TitleImage);
    if (!a.ExtendedImage.isNull())
        m_groupHeaderImages->Draw(p, a.ExtendedImage.left(), a.ExtendedImage.top(), g.ExtendedImage);
    if (!a.Header.isNull()) {
        // The title, and a rule across the rest of the line.
        const QFont bold = BoldOf(font());
        p.setFont(bold);
        p.setPen(headerColor);
        QRect title;
        // Reports through title where the text landed, which depends on the alignment, so the rule
        // can be fitted around it: a left-aligned title leaves room only on its right, a centred
        // one on both sides.
        p.drawText(a.Header, int(HorizontalAlignment(g.HeaderAlign)) | Qt::AlignVCenter | Qt::TextSingleLine, g.Header, &title);
        const int y = a.Header.center().y();
        if (title.left() - GroupPadding > a.Header.left())
            p.fillRect(QRect(a.Header.left(), y, title.left() - GroupPadding - a.Header.left(), 1), lineColor);
        if (title.right() + GroupPadding < a.Header.right())
            p.fillRect(QRect(title.right() + GroupPadding, y, a.Header.right() - title.right() - GroupPadding, 1),
                       lineColor);
        // The lines below and the items painted later with the same painter expect the plain font.
        p.setFont(font());
    }
    p.setPen(textColor);
    const int lineFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    p.drawText(a.Subtitle, lineFlags, g.Subtitle);
    p.drawText(a.TopDescription, lineFlags, g.TopDescription);
    p.drawText(a.BottomDescription, lineFlags, g.BottomDescription);
    p.drawText(a.Footer, int(HorizontalAlignment(g.FooterAlign)) | Qt::AlignVCenter | Qt::TextSingleLine, g.Footer);
}

void TListView::PaintItem(QPainter& p, int index, const QRect& row) const
{
    const TListItem* item = m_items->Items(index);
    const bool selected = item == m_selected && SelectionShown();
    const QColor text = ToQColor(Font()->Color());
    // Without focus the selection is drawn on the button face colour, so the text keeps its normal
    // colour instead of the palette's highlighted one.
    const QColor selectedText = hasFocus() ? palette().color(QPalette::HighlightedText) : text;
    const QColor selection = hasFocus() ? palette().color(QPalette::Highlight) : ToQColor(clBtnFace);
    if (selected && m_rowSelect)
        p.fillRect(row, selection);
    for (int c = 0; c < m_area->Header->count(); ++c) {
        QRect cell = CellRect(index, c);
        p.save();
        // Keeps pictures and text from running into the next column; the restore at the end of the
        // loop removes the clip.
        p.setClipRect(cell);
        if (m_gridLines)
            p.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), kGridLineColor);
        QRect textRect = cell.adjusted(CellPadding, 0, -CellPadding, 0);
        if (c == 0 && m_smallImages) {
            // Centres the picture in the row: a picture 16 high in a row of 20 starts 2 pixels
            // down.
            const int top = cell.top() + (cell.height() - m_smallImages->Height()) / 2;
            m_smallImages->Draw(p, cell.left() + 2, top, item->ImageIndex());
            // Room for the picture is kept even when the item has none, so captions line up. In a
            // cell starting at 0, pictures 16 wide put the text at 22.
            textRect.setLeft(cell.left() + 2 + m_smallImages->Width() + 4);
        }
        const TAlignment align = c == 0 ? taLeftJustify : m_columns->Items(c)->Alignment();
        // Measures the full text, before it is shortened; the highlight made from it is therefore
        // cut to the cell.
        QRect used = p.fontMetrics().boundingRect(textRect, int(HorizontalAlignment(align)) | Qt::AlignVCenter | Qt::TextSingleLine,
                                                  item->Text(c));
        // Without row selection only the caption cell is highlighted, and just around its text;
        // with it, the whole row was filled before the loop.
        const bool highlight = selected && (m_rowSelect || c == 0);
        if (highlight && !m_rowSelect)
            p.fillRect(used.adjusted(-2, 0, 2, 0).intersected(cell), selection);
        p.setPen(highlight ? selectedText : text);
        const QString shown = p.fontMetrics().elidedText(item->Text(c), Qt::ElideRight, textRect.width());
        p.drawText(textRect, int(HorizontalAlignment(align)) | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        p.restore();
    }
}

// Keyboard and focus

void TListView::keyPressEvent(QKeyEvent* e)
{
    // The keys move through the rows as displayed, so in the group view they follow the groups and
    // pass over items that are not shown.
    const std::vector<int> order = ShownOrder();
    if (order.empty()) {
        TCustomControl::keyPressEvent(e);
        return;
    }
    const int current = m_selected ? m_items->IndexOf(m_selected) : -1;
    const auto at = std::find(order.begin(), order.end(), current);
    // With no selection, or with a selected item that is not shown, the position is -1: Down then
    // gives 0, and Up gives max(-2, 0), also 0. Every case that reaches SetSelected leaves next
    // within the order.
    const int pos = at == order.end() ? -1 : int(at - order.begin());
    int next = pos;
    switch (e->key()) {
    case Qt::Key_Down:
        next = std::min(pos + 1, int(order.size()) - 1);
        break;
    case Qt::Key_Up:
        next = std::max(pos - 1, 0);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = int(order.size()) - 1;
        break;
    default:
        TCustomControl::keyPressEvent(e);
        return;
    }
    SetSelected(m_items->Items(order[size_t(next)]));
    const QRect row = ItemRect(order[size_t(next)]);
    QScrollBar* bar = Area()->verticalScrollBar();
    const int height = m_area->viewport()->height();
    // Scrolls just far enough to show the row. A top of -5 moves the bar back by 5; in a view 200
    // high, a bottom of 210 moves it on by 11, which puts the row's last pixel at 199.
    if (row.top() < 0)
        bar->setValue(bar->value() + row.top());
    else if (row.bottom() >= height)
        bar->setValue(bar->value() + row.bottom() + 1 - height);
}

void TListView::focusInEvent(QFocusEvent* e)
{
    TCustomControl::focusInEvent(e);
    // Focus changes the selection's colours and, with HideSelection, whether it is drawn at all,
    // so the area has to be repainted both here and when focus leaves.
    UpdateArea();
}

void TListView::focusOutEvent(QFocusEvent* e)
{
    TCustomControl::focusOutEvent(e);
    UpdateArea();
}
