/*
 * Keeps a vertical stack of collapsible panels laid out, scrolled and painted. The order lives in
 * m_panels, which ControlsChanged syncs with the child controls and Loaded sorts. Changes to
 * height, membership or scroll position go through Realign to AlignControls, which decides whether
 * the scroll bar shows, clamps m_scrollPos and places the panels in a clipping viewport. The
 * scroll bar, focus changes and ScrollBodyIntoView all end in ScrollTo, so the limits on the
 * position are applied in one place. Changes of look only repaint headers and leave the layout
 * alone.
 */
#include "TCategoryPanelGroup.h"
#include "CategoryPanelGeometry.h"
#include "TCategoryPanel.h"
#include "TControlScrollBar.h"
#include "controls/common/ControlAccessibility.h"
#include "controls/common/TGroupBox.h"
#include "controls/common/TImageList.h"
#include "core/Published.h"
#include <QCoreApplication>

#include <QApplication>
#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>

SHOWCASE_ENUM_INFO(THeaderStyle, {hsGradient, "hsGradient"}, {hsImage, "hsImage"}, {hsThemed, "hsThemed"})

const TClassInfo& TCategoryPanelGroup::StaticClass()
{
    using G = TCategoryPanelGroup;
    // Built once, on the first call. HeaderFont and VertScrollBar are registered without a setter:
    // the group owns both objects, they are edited in place, and their OnChange hooks report the
    // edits.
    static const TClassInfo info = TClassBuilder<G>("TCategoryPanelGroup", &TWinControl::StaticClass())
                                       .Prop("ChevronAlignment", &G::ChevronAlignment, &G::SetChevronAlignment)
                                       .Prop("ChevronColor", &G::ChevronColor, &G::SetChevronColor)
                                       .Prop("ChevronHotColor", &G::ChevronHotColor, &G::SetChevronHotColor)
                                       .Prop("GradientBaseColor", &G::GradientBaseColor, &G::SetGradientBaseColor)
                                       .Prop("GradientColor", &G::GradientColor, &G::SetGradientColor)
                                       .Prop("GradientDirection", &G::GradientDirection, &G::SetGradientDirection)
                                       .Prop("HeaderAlignment", &G::HeaderAlignment, &G::SetHeaderAlignment)
                                       .Object("HeaderFont", &G::HeaderFont)
                                       .Prop("HeaderHeight", &G::HeaderHeight, &G::SetHeaderHeight)
                                       .Prop("HeaderStyle", &G::HeaderStyle, &G::SetHeaderStyle)
                                       .Prop("Images", &G::Images, &G::SetImages)
                                       .Object("VertScrollBar", &G::VertScrollBar)
                                       .Creatable()
                                       .Build();
    return info;
}

TCategoryPanelGroup::TCategoryPanelGroup(TComponent* owner)
    : TCustomControl(owner), m_headerFont(std::make_unique<TFont>()), m_vertScrollBar(std::make_unique<TControlScrollBar>())
{
    // The border and the area below the panels are painted here; nothing else is.
    setAutoFillBackground(false);
    // Qt no longer clears the background first, so paintEvent has to fill the whole exposed
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_viewport = new QWidget(this);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    // The bar is the system's, not part of the group's look: it keeps the desktop's
    // colours even while the group's font is red.
    QPalette desktop = QGuiApplication::palette();
    // Writing each brush back onto itself looks idle, but it marks the role as explicitly set. Qt
    // lets a child inherit only unset roles, so the group's own palette cannot seep into the bar.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            if (r != QPalette::NoRole)
                desktop.setBrush(g, r, desktop.brush(g, r));
        }
    m_scrollBar->setPalette(desktop);
    // Named as the desktop names a window's scroll bars, so that a screen reader
    // says more than its role.
    SetAccessibleName(m_scrollBar, QCoreApplication::translate("TCategoryPanelGroup", "Vertical"));
    // Copies the starting value by hand; later changes arrive through the OnChange hook set below.
    m_scrollBar->setTracking(m_vertScrollBar->Tracking());
    m_scrollBar->installEventFilter(this);
    m_scrollBar->hide();
    // The viewport serves as the context object, so Qt drops the connection when the viewport is
    // destroyed.
    QObject::connect(m_scrollBar, &QScrollBar::valueChanged, m_viewport, [this](int v) { ScrollTo(v); });
    // Tab into a control that is scrolled out of view brings it into view.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        QObject::connect(app, &QApplication::focusChanged, m_viewport,
                         [this](QWidget*, QWidget* now) { ScrollFocusIntoView(now); });
    m_headerFont->OnChange = [this] { HeadersChanged(); };
    m_vertScrollBar->OnChange = [this] { m_scrollBar->setTracking(m_vertScrollBar->Tracking()); };
    // Bounds and alignment come last because a layout they trigger uses m_viewport and
    // m_scrollBar, which must exist by then.
    SetBounds(0, 0, 200, 400);
    SetAlign(alLeft);
    SetColor(clMedGray);
}

TCategoryPanelGroup::~TCategoryPanelGroup()
{
    // The panels outlive nothing of ours: let them go while the group is whole.
    for (TCategoryPanel* p : std::vector<TCategoryPanel*>(m_panels))
        p->SetParent(nullptr);
}

// Structure -----------------------------------------------------------------

void TCategoryPanelGroup::ValidateInsert(TControl* child) const
{
    // Classes derived from TCategoryPanel pass too. The unchecked static_cast in ControlsChanged
    // depends on this test.
    if (!child->ClassType().InheritsFrom(TCategoryPanel::StaticClass()))
        throw EInvalidOperation(QStringLiteral("Only CategoryPanels can be inserted into a CategoryPanelGroup"));
}

void TCategoryPanelGroup::InsertChild(TComponent* child)
{
    if (auto* c = dynamic_cast<TControl*>(child))
        c->SetParent(this); // refused by ValidateInsert unless a panel
    else
        TWinControl::InsertChild(child);
}

void TCategoryPanelGroup::ControlsChanged()
{
    // Panels that stay keep their places, which loading may have sorted; new ones go last.
    // Every control here is a panel (ValidateInsert).
    std::vector<TCategoryPanel*> present;
    for (int i = 0; i < ControlCount(); ++i)
        present.push_back(static_cast<TCategoryPanel*>(Controls(i)));
    // With m_panels B, A, C and controls A, B, D, this drops C and the loop below appends D,
    // giving B, A, D.
    std::erase_if(m_panels,
                  [&](TCategoryPanel* p) { return std::find(present.begin(), present.end(), p) == present.end(); });
    for (TCategoryPanel* p : present)
        if (std::find(m_panels.begin(), m_panels.end(), p) == m_panels.end()) {
            m_panels.push_back(p);
            // Only the Qt parent becomes the viewport, which clips the panel; as a control it
            // still belongs to the group.
            p->QWidget::setParent(m_viewport);
        }
    Realign();
    update();
}

// Appearance ----------------------------------------------------------------

template <class T>
void TCategoryPanelGroup::SetLook(T TCategoryHeaderLook::*field, T v)
{
    // The member pointer lets the look setters share one compare, store and repaint path.
    // HeaderHeight stays out of it because it also changes the layout.
    if (m_look.*field == v)
        return;
    m_look.*field = v;
    HeadersChanged();
}

using Look = TCategoryHeaderLook;
void TCategoryPanelGroup::SetChevronAlignment(TAlignment v)
{
    SetLook(&Look::ChevronAlignment, v);
}
void TCategoryPanelGroup::SetChevronColor(TColor v)
{
    SetLook(&Look::ChevronColor, v);
}
void TCategoryPanelGroup::SetChevronHotColor(TColor v)
{
    SetLook(&Look::ChevronHotColor, v);
}
void TCategoryPanelGroup::SetGradientBaseColor(TColor v)
{
    SetLook(&Look::GradientBaseColor, v);
}
void TCategoryPanelGroup::SetGradientColor(TColor v)
{
    SetLook(&Look::GradientColor, v);
}
void TCategoryPanelGroup::SetGradientDirection(TGradientDirection v)
{
    SetLook(&Look::GradientDirection, v);
}
void TCategoryPanelGroup::SetHeaderAlignment(TAlignment v)
{
    SetLook(&Look::HeaderAlignment, v);
}
void TCategoryPanelGroup::SetHeaderStyle(THeaderStyle v)
{
    SetLook(&Look::HeaderStyle, v);
}

void TCategoryPanelGroup::SetImages(TImageList* v)
{
    if (SetReference(m_images, v))
        HeadersChanged();
}

void TCategoryPanelGroup::Notification(TComponent* component)
{
    TWinControl::Notification(component);
    // By address: the list is no longer a TImageList while it is being destroyed.
    if (component && static_cast<TComponent*>(m_images) == component) {
        // Cleared before the repaint is requested, so that headers painted later find nullptr in
        // Images() and not a list being destroyed.
        m_images = nullptr;
        HeadersChanged();
    }
}

void TCategoryPanelGroup::HeadersChanged()
{
    for (TCategoryPanel* p : m_panels)
        p->update(p->HeaderArea());
}

void TCategoryPanelGroup::SetHeaderHeight(int v)
{
    // Clamped before the comparison, so writing -5 when the height is already 0 counts as no
    // change.
    v = std::clamp(v, 0, CategoryPanelGeometry::MaxHeaderHeight);
    if (v == m_look.HeaderHeight)
        return;
    m_look.HeaderHeight = v;
    // While loading, the value is only stored; neither the panels nor the stack are touched yet.
    if (Loading())
        return;
    for (auto it = m_panels.rbegin(); it != m_panels.rend(); ++it)
        (*it)->HeaderHeightChanged();
    // Has to follow the loop, because AlignControls adds up the panels' heights.
    Realign();
}

// Layout and scrolling ------------------------------------------------------

QRect TCategoryPanelGroup::InnerRect() const
{
    // A group of 200 by 400 has an inner area of 198 by 398 at (1, 1). The lower limit of 0 keeps
    // a group narrower than its border from giving a negative size.
    return {1, 1, std::max(0, Width() - 2), std::max(0, Height() - 2)};
}

qint64 TCategoryPanelGroup::StackHeight() const
{
    // Summed in 64 bits, since several very tall panels together can exceed an int.
    qint64 total = 0;
    for (const TCategoryPanel* p : m_panels)
        if (p->Visible())
            total += p->Height();
    return total;
}

qint64 TCategoryPanelGroup::StackTop(const TCategoryPanel* panel) const
{
    // Hidden panels take no room. A panel that is not in the stack gets the full stack height.
    qint64 top = 0;
    for (const TCategoryPanel* p : m_panels) {
        if (p == panel)
            break;
        if (p->Visible())
            top += p->Height();
    }
    return top;
}

QRect TCategoryPanelGroup::ScrollBarRect() const
{
    if (!m_scrollBarShowing)
        return {};
    const QRect inner = InnerRect();
    const int w = std::min(inner.width(), m_scrollBar->sizeHint().width());
    // QRect::right() is the last column inside, hence the + 1. With an inner area from 1 to 198
    // and a bar 16 wide, the bar starts at 183 and panels get 182 columns.
    return {inner.right() + 1 - w, inner.top(), w, inner.height()};
}

int TCategoryPanelGroup::PanelWidth() const
{
    return std::max(0, InnerRect().width() - ScrollBarRect().width());
}

void TCategoryPanelGroup::AlignControls()
{
    const QRect inner = InnerRect();
    const qint64 total = StackHeight();
    // Must be set before the next two calls, which both read the flag. A stack exactly as tall as
    // the inner area shows no bar.
    m_scrollBarShowing = total > inner.height();
    const QRect bar = ScrollBarRect();
    const int width = PanelWidth();
    m_viewport->setGeometry(inner.left(), inner.top(), width, inner.height());

    // A stack of 500 in an inner height of 398 scrolls by at most 102. If it shrank while scrolled
    // to 150, the position drops to 102, so no gap opens below the last panel.
    const int maxScroll = int(std::clamp<qint64>(total - inner.height(), 0, INT_MAX));
    m_scrollPos = std::clamp(m_scrollPos, 0, maxScroll);
    {
        // Without the blocker, setRange and setValue could emit valueChanged, and ScrollTo would
        // start another layout in the middle of this one.
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setRange(0, maxScroll);
        m_scrollBar->setPageStep(std::max(1, inner.height()));
        m_scrollBar->setSingleStep(std::max(1, CategoryPanelGeometry::DefaultHeaderHeight));
        m_scrollBar->setValue(m_scrollPos);
    }
    // While the bar is hidden its rectangle is empty, so it keeps its last geometry.
    if (m_scrollBarShowing)
        m_scrollBar->setGeometry(bar);
    m_scrollBar->setVisible(m_scrollBarShowing);

    // Positions count from the viewport's top. Scrolled by 52, panels 150 and 300 tall land at -52
    // and 98.
    qint64 y = -qint64(m_scrollPos);
    for (TCategoryPanel* p : m_panels) {
        if (!p->Visible())
            continue;
        p->Place(int(std::clamp<qint64>(y, INT_MIN, INT_MAX)), width);
        y += p->Height();
    }
    // Runs after the last panel is placed, because it tests the pointer against the new positions.
    TrackPointer();
}

void TCategoryPanelGroup::TrackPointer()
{
    // Qt sends no mouse event when widgets move under a pointer that stays put.
    if (!underMouse())
        return;
    const QPoint global = QCursor::pos();
    if (!rect().contains(mapFromGlobal(global)))
        return;
    // While a header is pressed, the mouse belongs to its panel alone.
    const auto pressed = std::find_if(m_panels.begin(), m_panels.end(),
                                      [](const TCategoryPanel* p) { return p->HeaderState() == THeaderState::Pressed; });
    TCategoryPanel* owner = pressed == m_panels.end() ? nullptr : *pressed;
    TCategoryPanel* under = PanelAt(global);
    // The panel under the pointer is left as it is while another one's header is pressed; panels
    // not under the pointer go back to normal.
    for (TCategoryPanel* p : m_panels) {
        if (p == under && (!owner || p == owner))
            p->TrackMouse(p->mapFromGlobal(global));
        else if (p != under)
            p->SetHeaderState(THeaderState::Normal);
    }
}

void TCategoryPanelGroup::ScrollTo(qint64 pos)
{
    const qint64 maxScroll = std::max<qint64>(0, StackHeight() - InnerRect().height());
    const int v = int(std::clamp<qint64>(pos, 0, std::min<qint64>(maxScroll, INT_MAX)));
    // Stops here when nothing moves, which spares a full layout for each repeated or out-of-range
    // request.
    if (v == m_scrollPos)
        return;
    m_scrollPos = v;
    Realign();
}

void TCategoryPanelGroup::ScrollBodyIntoView(const TCategoryPanel* panel)
{
    // The body's rows start below the header. For a panel at 300, 150 tall with a header of 20,
    // that is 320 to 450; an unscrolled view of 398 rows then scrolls to 52.
    ScrollIntoView(StackTop(panel) + m_look.HeaderHeight, StackTop(panel) + panel->Height());
}

void TCategoryPanelGroup::ScrollFocusIntoView(QWidget* focus)
{
    if (!focus || !m_viewport->isAncestorOf(focus))
        return;
    // The mapped position already includes scrolling, so m_scrollPos is added back to get stack
    // rows.
    const int top = focus->mapTo(m_viewport, QPoint(0, 0)).y();
    const qint64 bottom = qint64(m_scrollPos) + top + focus->height();
    // The caption of the group box around the control says what it is: show it too,
    // where it fits.
    qint64 from = qint64(m_scrollPos) + top;
    for (QWidget* w = focus->parentWidget(); w && w != m_viewport; w = w->parentWidget()) {
        const auto* control = dynamic_cast<const TControl*>(w);
        if (control && control->ClassType().InheritsFrom(TGroupBox::StaticClass())) {
            const qint64 caption = qint64(m_scrollPos) + w->mapTo(m_viewport, QPoint(0, 0)).y();
            if (bottom - caption <= InnerRect().height())
                from = caption;
            // Only the nearest enclosing group box counts, even if its caption does not fit.
            break;
        }
    }
    ScrollIntoView(from, bottom);
}

void TCategoryPanelGroup::ScrollIntoView(qint64 top, qint64 bottom)
{
    if (!m_scrollBarShowing)
        return;
    const qint64 view = InnerRect().height();
    qint64 pos = m_scrollPos;
    // Tested first: rows that cannot fit start at the top. For rows that fit, at most one of the
    // other two cases can hold.
    if (bottom - top > view)
        pos = top;
    else if (bottom > pos + view)
        pos = bottom - view;
    else if (top < pos)
        pos = top;
    ScrollTo(pos);
}

TCategoryPanel* TCategoryPanelGroup::PanelAt(QPoint global) const
{
    // A panel's own rectangle includes its clipped part, so without this test a point on the
    // border could hit a panel scrolled out of view.
    if (!m_viewport->rect().contains(m_viewport->mapFromGlobal(global)))
        return nullptr;
    for (TCategoryPanel* p : m_panels)
        if (p->Visible() && p->rect().contains(p->mapFromGlobal(global)))
            return p;
    return nullptr;
}

// The sort is stable, so panels with equal Tops keep their present order.
void TCategoryPanelGroup::Loaded()
{
    // The stored Tops give the order of the stack, whatever the order of the definition;
    // the layout that loading ends with replaces them.
    std::stable_sort(m_panels.begin(), m_panels.end(),
                     [](const TCategoryPanel* a, const TCategoryPanel* b) { return a->Top() < b->Top(); });
    TWinControl::Loaded();
}

bool TCategoryPanelGroup::eventFilter(QObject* watched, QEvent* e)
{
    // The wheel never scrolls the group, not even over its scroll bar.
    if (watched == m_scrollBar && e->type() == QEvent::Wheel)
        return true;
    return TCustomControl::eventFilter(watched, e);
}

// Painting ------------------------------------------------------------------

void TCategoryPanelGroup::paintEvent(QPaintEvent* e)
{
    // The viewport paints nothing of its own, so this fill also shows through below the last
    // panel.
    QPainter(this).fillRect(e->rect() & rect(), ToQColor(Color()));
}

void TCategoryPanelGroup::Repaint()
{
    QRegion region(rect());
    // Each panel is cut to the viewport before it is subtracted. Otherwise a panel scrolled past
    // the top would remove border rows from the region.
    for (const TCategoryPanel* p : m_panels)
        if (p->isVisible())
            region -= QRect(p->mapTo(this, QPoint(0, 0)), p->size()) & m_viewport->geometry();
    update(region);
}

void TCategoryPanelGroup::ScaleDefinedSizes(double factor)
{
    // Limited while still a double, because rounding an out-of-range value into an int is not
    // defined. A height of 11 at factor 1.5 gives 16.5, which lround takes to 17.
    const double height = std::clamp(m_headerFont->Height() * factor, double(INT_MIN), double(INT_MAX));
    m_headerFont->SetHeight(int(std::lround(height)));
}
