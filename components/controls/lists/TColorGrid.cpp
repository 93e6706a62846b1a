/*
 * Draws sixteen colour cells and lets the mouse choose a foreground and a background index among
 * them. Press, drag and ClickCell all go through Pick, which either enables a colour and sets its
 * index itself or hands over to the index setters; both ways end in IndexChanged, which repaints,
 * tells assistive technologies and fires OnChange. OnClick is fired separately, at the end of a
 * click. Cell positions come from ColorGridGeometry, on a size that SetBounds keeps to whole
 * cells.
 */
#include "TColorGrid.h"
#include "ColorGridGeometry.h"
#include "core/Published.h"
#include "graphics/Bevel.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

SHOWCASE_ENUM_INFO(TGridOrdering, {go16x1, "go16x1"}, {go8x2, "go8x2"}, {go4x4, "go4x4"}, {go2x8, "go2x8"},
                   {go1x16, "go1x16"})

const TClassInfo& TColorGrid::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TColorGrid>("TColorGrid", &TWinControl::StaticClass())
                                       .Prop("GridOrdering", &TColorGrid::GridOrdering, &TColorGrid::SetGridOrdering)
                                       .Prop("ForegroundIndex", &TColorGrid::ForegroundIndex, &TColorGrid::SetForegroundIndex)
                                       .Prop("BackgroundIndex", &TColorGrid::BackgroundIndex, &TColorGrid::SetBackgroundIndex)
                                       .Prop("ForegroundEnabled", &TColorGrid::ForegroundEnabled, &TColorGrid::SetForegroundEnabled)
                                       .Prop("BackgroundEnabled", &TColorGrid::BackgroundEnabled, &TColorGrid::SetBackgroundEnabled)
                                       .Prop("ClickEnablesColor", &TColorGrid::ClickEnablesColor, &TColorGrid::SetClickEnablesColor)
                                       .Prop("Ctl3D", &TColorGrid::Ctl3D, &TColorGrid::SetCtl3D)
                                       .Event("OnChange", &TColorGrid::OnChange)
                                       .Event("OnClick", &TColorGrid::OnClick)
                                       .Creatable()
                                       .Build();
    return info;
}

TColorGrid::TColorGrid(TComponent* owner)
    : TCustomControl(owner)
{
    // Mouse only: a click must leave the focus where it was.
    setFocusPolicy(Qt::NoFocus);
    // The default 4 × 4 layout divides this evenly into cells of 25 × 25.
    SetBounds(0, 0, 100, 100);
}

// --- Geometry and marks ---------------------------------------------------------

QRect TColorGrid::CellRect(int index) const
{
    return ColorGridGeometry::CellRect(size(), m_gridOrdering, index);
}

int TColorGrid::CellAt(QPoint point) const
{
    return ColorGridGeometry::CellAt(size(), m_gridOrdering, point);
}

TColor TColorGrid::MarkColor(TColor cellColor)
{
    // Resolved to plain RGB first, so that the channels can be tested one by one. Maroon (80 00
    // 00) has 128 in red, which gives 0, and 0 in the others, which give 255: its mark is 00 FF
    // FF.
    const std::uint32_t rgb = ColorValue(ColorToRGB(cellColor));
    std::uint32_t mark = 0;
    for (int shift : {0, 8, 16})
        if (((rgb >> shift) & 0xFF) < 128)
            mark |= 0xFFu << shift;
    return MakeColor(mark);
}

QString TColorGrid::CellMark(int index, int foregroundIndex, int backgroundIndex, bool foregroundEnabled,
                             bool backgroundEnabled)
{
    // A shared cell reads "FB" only while both colours are enabled; with one disabled it carries
    // the other's mark alone.
    const bool both = foregroundEnabled && backgroundEnabled && foregroundIndex == backgroundIndex;
    if (foregroundEnabled && index == foregroundIndex)
        return both ? QStringLiteral("FB") : QStringLiteral("FG");
    if (backgroundEnabled && index == backgroundIndex)
        return both ? QStringLiteral("FB") : QStringLiteral("BG");
    return {};
}

// --- Properties -----------------------------------------------------------------

void TColorGrid::SetBounds(int left, int top, int width, int height)
{
    // Rounding follows the present ordering, so m_gridOrdering must be up to date before this is
    // called.
    const QSize whole = ColorGridGeometry::WholeCellSize(QSize(width, height), m_gridOrdering);
    TWinControl::SetBounds(left, top, whole.width(), whole.height());
}

void TColorGrid::SetGridOrdering(TGridOrdering v)
{
    if (v == m_gridOrdering)
        return;
    m_gridOrdering = v;
    // The size only ever shrinks here: 100 × 100 becomes 96 × 100 in go16x1 and stays so on return
    // to go4x4. A size that fits both layouts does not change, hence the explicit update() after
    // it.
    SetBounds(Left(), Top(), Width(), Height());
    update();
}

void TColorGrid::SetForegroundIndex(int v)
{
    // Clamped before the comparison, so 20 counts as 15 and is no change when the index is 15
    // already.
    v = std::clamp(v, 0, CellCount - 1);
    if (!m_foregroundEnabled || v == m_foregroundIndex)
        return;
    const int old = m_foregroundIndex;
    // Stored before IndexChanged, so that an OnChange handler reads the new index.
    m_foregroundIndex = v;
    IndexChanged(old, v);
}

void TColorGrid::SetBackgroundIndex(int v)
{
    v = std::clamp(v, 0, CellCount - 1);
    if (!m_backgroundEnabled || v == m_backgroundIndex)
        return;
    const int old = m_backgroundIndex;
    m_backgroundIndex = v;
    IndexChanged(old, v);
}

void TColorGrid::IndexChanged(int oldIndex, int newIndex)
{
    // The marks may reach past their cells, so the whole grid is drawn afresh.
    update();
    if (QAccessible::isActive()) {
        // The flag names which state changed, not its new value, so the cell losing the mark and
        // the one gaining it get the same event. The child number is the cell index.
        QAccessible::State selected;
        selected.selected = true;
        for (int cell : {oldIndex, newIndex}) {
            QAccessibleStateChangeEvent event(this, selected);
            event.setChild(cell);
            QAccessible::updateAccessibility(&event);
        }
    }
    Fire(OnChange);
}

void TColorGrid::SetForegroundEnabled(bool v)
{
    if (v == m_foregroundEnabled)
        return;
    // The index is left as it is and OnChange is not fired; enabling again brings the mark back in
    // the same cell.
    m_foregroundEnabled = v;
    update();
}

void TColorGrid::SetBackgroundEnabled(bool v)
{
    if (v == m_backgroundEnabled)
        return;
    m_backgroundEnabled = v;
    update();
}

void TColorGrid::SetCtl3D(bool v)
{
    if (v == m_ctl3D)
        return;
    m_ctl3D = v;
    update();
}

// --- Picking --------------------------------------------------------------------

void TColorGrid::Pick(int cell, bool background, bool mayEnable)
{
    // References, so that the enabling branch below writes straight to the members of the chosen
    // colour. It cannot use the setters, which return early on an equal index; here OnChange fires
    // even then.
    bool& enabled = background ? m_backgroundEnabled : m_foregroundEnabled;
    int& index = background ? m_backgroundIndex : m_foregroundIndex;
    if (!enabled && mayEnable && m_clickEnablesColor) {
        // Enabling is itself a pick: the cell is taken even where the index already lies.
        enabled = true;
        const int old = index;
        index = cell;
        IndexChanged(old, cell);
        return;
    }
    // With the colour still disabled the setters ignore the pick.
    if (background)
        SetBackgroundIndex(cell);
    else
        SetForegroundIndex(cell);
}

void TColorGrid::ClickCell(int cell, bool background)
{
    // Clamped here because the enabling branch of Pick stores the cell unchecked, and the index is
    // later used to look up the palette.
    Pick(std::clamp(cell, 0, CellCount - 1), background, true);
    Fire(OnClick);
}

void TColorGrid::mousePressEvent(QMouseEvent* e)
{
    // Qt grabs the mouse for the pressed button until its release, which gives both
    // buttons the capture that drags outside the grid rely on.
    const int cell = CellAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton) {
        // The latest button pressed owns the drag, even if the other one is still down.
        m_dragButton = Qt::LeftButton;
        Pick(cell, false, true);
    } else if (e->button() == Qt::RightButton) {
        m_dragButton = Qt::RightButton;
        Pick(cell, true, true);
    }
}

void TColorGrid::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragButton == Qt::NoButton)
        return;
    // A drag passes False for mayEnable: only a press or ClickCell can enable a colour. Outside
    // the grid the nearest edge cell is picked.
    Pick(CellAt(e->position().toPoint()), m_dragButton == Qt::RightButton, false);
}

void TColorGrid::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // Releasing the button that does not own the drag leaves the drag running.
        if (m_dragButton == Qt::LeftButton)
            m_dragButton = Qt::NoButton;
        // A left release outside the grid ends the drag without OnClick; a right release fires it
        // wherever the pointer is.
        if (rect().contains(e->position().toPoint()))
            Fire(OnClick);
    } else if (e->button() == Qt::RightButton) {
        if (m_dragButton == Qt::RightButton)
            m_dragButton = Qt::NoButton;
        Fire(OnClick);
    }
}

// --- Painting -------------------------------------------------------------------

void TColorGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor face = ToQColor(clBtnFace);
    for (int i = 0; i < CellCount; ++i) {
        const QRect cell = CellRect(i);
        p.fillRect(cell, face);
        const QRect square = ColorGridGeometry::ColorSquareRect(cell, m_ctl3D);
        // True only when the full inset of 3 was possible, which takes a cell of at least 7 pixels
        // each way; smaller ones go without the edge.
        if (m_ctl3D && square == cell.adjusted(3, 3, -3, -3)) {
            // A sunken edge: shadow over dark shadow at the top left, highlight over
            // light at the bottom right.
            auto edge = [&p](QRect r, TColor topLeft, TColor bottomRight) {
                Bevel::DrawFrame(p, r, ToQColor(topLeft), ToQColor(bottomRight), Bevel::TTopRight::TopLeftColour);
            };
            // In a 25 × 25 cell the square is 19 × 19 and the two rings are 23 × 23 and 21 × 21,
            // leaving one pixel of face around them.
            edge(square.adjusted(-2, -2, 2, 2), clBtnShadow, clBtnHighlight);
            edge(square.adjusted(-1, -1, 1, 1), cl3DDkShadow, cl3DLight);
        }
        p.fillRect(square, ToQColor(ColorGridPalette[size_t(i)].Color));
    }

    // Marks after every cell: they are centred on the whole cell and may reach
    // into its neighbours.
    // Without smoothing, so that each mark is drawn in exactly its computed colour
    // rather than blended into the cell's.
    QFont markFont = font();
    markFont.setStyleStrategy(QFont::NoAntialias);
    p.setFont(markFont);
    auto writeMark = [&](int cell) {
        // Empty for a disabled colour, whose index still points at a cell.
        const QString mark = CellMark(cell);
        if (mark.isEmpty())
            return;
        p.setPen(ToQColor(MarkColor(ColorGridPalette[size_t(cell)].Color)));
        p.drawText(CellRect(cell), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, mark);
    };
    // Also covers a shared index with the foreground disabled, where CellMark gives "BG".
    writeMark(m_foregroundIndex);
    // Where the two meet, the one cell carries a single "FB".
    if (m_backgroundIndex != m_foregroundIndex)
        writeMark(m_backgroundIndex);
}
