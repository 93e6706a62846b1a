#include "TCategoryPanel.h"
#include "TCategoryPanelGroup.h"
#include "TCategoryPanelSurface.h"
#include "controls/common/TImageList.h"
#include "core/Alignment.h"
#include "core/Contrast.h"
#include "core/Published.h"
#include "graphics/Bevel.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace geo = CategoryPanelGeometry;

const TClassInfo& TCategoryPanel::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TCategoryPanel>("TCategoryPanel", &TWinControl::StaticClass())
                                       .Prop("Caption", &TCategoryPanel::Caption, &TCategoryPanel::SetCaption)
                                       .Prop("Collapsed", &TCategoryPanel::Collapsed, &TCategoryPanel::SetCollapsed)
                                       .Prop("ExpandedHeight", &TCategoryPanel::ExpandedHeight, &TCategoryPanel::SetExpandedHeight)
                                       .Prop("CollapsedImageIndex", &TCategoryPanel::CollapsedImageIndex, &TCategoryPanel::SetCollapsedImageIndex)
                                       .Prop("CollapsedHotImageIndex", &TCategoryPanel::CollapsedHotImageIndex, &TCategoryPanel::SetCollapsedHotImageIndex)
                                       .Prop("CollapsedPressedImageIndex", &TCategoryPanel::CollapsedPressedImageIndex,
                                             &TCategoryPanel::SetCollapsedPressedImageIndex)
                                       .Prop("ExpandedImageIndex", &TCategoryPanel::ExpandedImageIndex, &TCategoryPanel::SetExpandedImageIndex)
                                       .Prop("ExpandedHotImageIndex", &TCategoryPanel::ExpandedHotImageIndex, &TCategoryPanel::SetExpandedHotImageIndex)
                                       .Prop("ExpandedPressedImageIndex", &TCategoryPanel::ExpandedPressedImageIndex,
                                             &TCategoryPanel::SetExpandedPressedImageIndex)
                                       .Event("OnCollapse", &TCategoryPanel::OnCollapse)
                                       .Event("OnExpand", &TCategoryPanel::OnExpand)
                                       .Creatable()
                                       .Build();
    return info;
}

TCategoryPanel::TCategoryPanel(TComponent* owner)
    : TCustomControl(owner)
{
    m_acceptsControls = true; // its surface, which holds what the definition puts inside
    // Everything is painted here, header and body alike.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    SetBounds(0, 0, 185, 200);
    m_surface = new TCategoryPanelSurface(this);
    Realign();
}

// NOLINTNEXTLINE(bugprone-exception-escape): leaving a parent throws nothing
TCategoryPanel::~TCategoryPanel()
{
    // Leave the group while still a whole panel, so that it re-lays without us.
    SetParent(nullptr);
}

const TCategoryHeaderLook& TCategoryPanel::Look() const
{
    static const TCategoryHeaderLook defaults;
    return m_group ? m_group->Look() : defaults;
}

void TCategoryPanel::SetParent(TWinControl* parent)
{
    if (parent == Parent())
        return;
    if (parent && !parent->ClassType().InheritsFrom(TCategoryPanelGroup::StaticClass()))
        throw EInvalidOperation(QStringLiteral("CategoryPanel must have a CategoryPanelGroup as its parent"));
    // Known before joining, since the group places the panel as it joins; the panel
    // keeps its height under the new group's header.
    m_group = static_cast<TCategoryPanelGroup*>(parent);
    KeepBody();
    TWinControl::SetParent(parent);
}

void TCategoryPanel::KeepBody()
{
    m_bodyHeight = qint64(Height()) - HeaderHeight();
}

void TCategoryPanel::VisibleChanged()
{
    if (m_group)
        m_group->Realign();
}

void TCategoryPanel::InsertChild(TComponent* child)
{
    // The surface loads along with the panel: it keeps its children's tab orders and
    // lays them out once the panel has loaded.
    if (Loading())
        m_surface->SetLoading();
    if (auto* c = dynamic_cast<TControl*>(child))
        c->SetParent(m_surface);
    else
        TWinControl::InsertChild(child);
}

int TCategoryPanel::AllowedHeight(qint64 h) const
{
    if (m_collapsed)
        return CollapsedHeight();
    return int(std::clamp<qint64>(h, HeaderHeight(), geo::MaxPanelHeight));
}

void TCategoryPanel::SetBounds(int left, int top, int width, int height)
{
    // Loading stores the height as read; afterwards it follows the panel's state.
    if (!Loading()) {
        height = AllowedHeight(height);
        if (!m_collapsed && height != Height())
            m_bodyHeight = qint64(height) - HeaderHeight();
    }
    TWinControl::SetBounds(left, top, width, height);
    if (m_group)
        m_group->Realign();
}

void TCategoryPanel::Place(int top, int width)
{
    // While loading, the stored Top is kept: the group orders the stack by it once loaded.
    TWinControl::SetBounds(0, Loading() ? Top() : top, width, Height());
}

void TCategoryPanel::HeaderHeightChanged()
{
    TWinControl::SetBounds(Left(), Top(), Width(), AllowedHeight(HeaderHeight() + m_bodyHeight));
    // The surface moves with the header even where the widget's height cannot change.
    Realign();
    update();
}

QRect TCategoryPanel::ContentRect() const
{
    return geo::SurfaceRect(Width(), Height(), HeaderHeight());
}

void TCategoryPanel::CollectTabOrder(std::vector<TTabPlace>& out) const
{
    if (!m_collapsed) {
        TWinControl::CollectTabOrder(out);
        return;
    }
    // The panel keeps its place, so that the focus leaving a collapsing body goes on
    // from here; the controls in the body have none.
    out.push_back({FocusTarget(), TabStop() && Visible() && Enabled()});
}

void TCategoryPanel::Loaded()
{
    TWinControl::Loaded();
    KeepBody();
    if (m_surface->Loading())
        m_surface->Loaded();
    m_surface->SetVisible(!m_collapsed);
    Realign();
}

void TCategoryPanel::SetCollapsed(bool v)
{
    if (Loading()) {
        m_collapsed = v;
        return;
    }
    if (v)
        Collapse();
    else
        Expand();
}

void TCategoryPanel::Expand()
{
    if (!m_collapsed)
        return;
    m_surface->SetVisible(true);
    m_collapsed = false;
    SetHeight(m_expandedHeight);
    Realign();
    update();
    if (m_group)
        m_group->ScrollBodyIntoView(this);
    NotifyExpandedState();
    Fire(OnExpand);
}

void TCategoryPanel::Collapse()
{
    if (m_collapsed)
        return;
    m_surface->SetVisible(false);
    m_collapsed = true;
    // The height it would have, had the widget no limit.
    m_expandedHeight = int(std::min<qint64>(HeaderHeight() + m_bodyHeight, INT_MAX));
    SetHeight(CollapsedHeight());
    update();
    NotifyExpandedState();
    Fire(OnCollapse);
}

void TCategoryPanel::Toggle()
{
    if (m_collapsed)
        Expand();
    else
        Collapse();
}

void TCategoryPanel::NotifyExpandedState()
{
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void TCategoryPanel::TextChanged()
{
    update(HeaderRect());
    if (Loading())
        return; // a window being built has no listeners yet
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TCategoryPanel::Repaint()
{
    update();
}

// Geometry ------------------------------------------------------------------

int TCategoryPanel::HeaderHeight() const
{
    return Look().HeaderHeight;
}

QRect TCategoryPanel::HeaderRect() const
{
    return geo::HeaderRect(Width(), HeaderHeight());
}

QRect TCategoryPanel::HeaderArea() const
{
    return m_collapsed ? rect() : HeaderRect();
}

int TCategoryPanel::BaseImageIndex() const
{
    return m_collapsed ? m_collapsedImage : m_expandedImage;
}

int TCategoryPanel::ImageIndexFor(int base, int hot, int pressed, THeaderState state)
{
    if (base == -1)
        return -1;
    const int own = state == THeaderState::Hot ? hot : state == THeaderState::Pressed ? pressed
                                                                                      : base;
    return own == -1 ? base : own;
}

bool TCategoryPanel::ShowsImage() const
{
    return m_group && m_group->Images() && BaseImageIndex() != -1;
}

int TCategoryPanel::ChevronImageIndex() const
{
    if (m_collapsed)
        return ImageIndexFor(m_collapsedImage, m_collapsedHotImage, m_collapsedPressedImage, m_headerState);
    return ImageIndexFor(m_expandedImage, m_expandedHotImage, m_expandedPressedImage, m_headerState);
}

QSize TCategoryPanel::GlyphSize() const
{
    if (ShowsImage()) {
        const TImageList* images = m_group->Images();
        return {images->Width(), images->Height()};
    }
    return {geo::ChevronBoxSize, geo::ChevronBoxSize};
}

QRect TCategoryPanel::GlyphRect() const
{
    return geo::GlyphRect(Width(), HeaderHeight(), GlyphSize(), Look().ChevronAlignment);
}

QRect TCategoryPanel::CaptionRect() const
{
    return geo::CaptionRect(Width(), HeaderHeight(), GlyphSize().width());
}

QRect TCategoryPanel::BodyRect() const
{
    return m_collapsed ? QRect() : geo::BodyRect(Width(), Height(), HeaderHeight());
}

geo::TChevronDirection TCategoryPanel::ChevronDirection() const
{
    return geo::ChevronDirection(m_collapsed, Look().ChevronAlignment);
}

std::vector<QPoint> TCategoryPanel::ChevronPixels() const
{
    return geo::ChevronPixels(GlyphRect(), ChevronDirection());
}

TColor TCategoryPanel::ChevronPenColor() const
{
    return m_headerState == THeaderState::Normal ? Look().ChevronColor : Look().ChevronHotColor;
}

// Painting ------------------------------------------------------------------

void TCategoryPanel::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    Paint(p, e->rect() & rect());
}

void TCategoryPanel::Paint(QPainter& p, const QRect& exposed) const
{
    // All geometry is cut to the exposed part first, so a header millions of pixels
    // high costs only what shows.
    auto fill = [&](const QRect& r, const QColor& c) {
        const QRect part = r & exposed;
        if (!part.isEmpty())
            p.fillRect(part, c);
    };
    const TCategoryHeaderLook& look = Look();
    const int w = Width();
    const int hh = look.HeaderHeight;
    const QRect header = HeaderRect() & exposed;

    // 1. Background: the gradient, one row (or column) at a time.
    const QRgb base = ToQColor(look.GradientBaseColor).rgb();
    const QRgb end = ToQColor(look.GradientColor).rgb();
    if (look.GradientDirection == gdVertical) {
        for (int y = header.top(); y <= header.bottom(); ++y)
            fill(QRect(header.left(), y, header.width(), 1), QColor(geo::GradientColorAt(base, end, y, hh)));
    } else {
        for (int x = header.left(); x <= header.right(); ++x)
            fill(QRect(x, header.top(), 1, header.height()), QColor(geo::GradientColorAt(base, end, x, w)));
    }

    // 2. The chevron or the image in its place, inside the header only.
    const QRect glyph = GlyphRect();
    if (ShowsImage()) {
        if (!(glyph & header).isEmpty()) {
            p.save();
            p.setClipRect(header);
            m_group->Images()->Draw(p, glyph.left(), glyph.top(), ChevronImageIndex());
            p.restore();
        }
    } else if (!header.isEmpty()) {
        // Pixels side by side in a row are filled as one rectangle.
        std::vector<QPoint> pixels = ChevronPixels();
        const auto byRow = [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); };
        std::sort(pixels.begin(), pixels.end(), byRow);
        pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
        const QColor pen = ToQColor(ChevronPenColor());
        for (size_t first = 0, next = 1; first < pixels.size(); first = next++) {
            while (next < pixels.size() && pixels[next].y() == pixels[first].y() &&
                   pixels[next].x() == pixels[next - 1].x() + 1)
                ++next;
            fill(QRect(pixels[first], QSize(int(next - first), 1)) & header, pen);
        }
    }

    // 3. The caption, in the header font, cut to the caption area without an ellipsis.
    const QRect area = CaptionRect();
    // Outside a group there is no header font, and no caption: such a panel never shows.
    if (m_group && !Caption().isEmpty() && !(area & exposed).isEmpty()) {
        const QFont font = m_group->HeaderFont()->ToQFont();
        const int lineHeight = QFontMetrics(font).height();
        // Centre a band one line high in the area; only that band can hold ink.
        const QRect band(area.left(), area.top() + (area.height() - lineHeight) / 2, area.width(), lineHeight);
        if (!(band & exposed).isEmpty()) {
            const Qt::Alignment horizontal = HorizontalAlignment(look.HeaderAlignment);
            p.save();
            p.setClipRect(area & exposed);
            p.setFont(font);
            // The gradient is the panel's own, the caption's colour may be the desktop's.
            p.setPen(ReadableText(m_group->HeaderFont()->Color(), {QColor(base), QColor(end)}, font));
            m_caption.Draw(p, band, horizontal | Qt::AlignVCenter, Caption());
            p.restore();
        }
    }

    const QColor color = ToQColor(Color());
    if (m_collapsed) {
        // 4. The strip with its etched rule.
        fill(geo::StripRect(w, hh), color);
        fill(geo::EtchHighlightRect(w, hh), ToQColor(clBtnHighlight));
        fill(geo::EtchShadowRect(w, hh), ToQColor(clBtnShadow));
        // Only a definition can make a collapsed panel taller than that; keep it plain.
        fill(QRect(0, hh + geo::CollapsedStripHeight, w, Height() - hh - geo::CollapsedStripHeight), color);
        return;
    }
    // The body, framed by a lowered bevel; the surface covers its inside.
    const QRect body = geo::BodyRect(w, Height(), hh);
    if (body.isEmpty())
        return;
    fill(body, color);
    Bevel::DrawFrame(fill, body, ToQColor(clBtnShadow), ToQColor(clBtnHighlight));
}

// Mouse ---------------------------------------------------------------------

void TCategoryPanel::SetHeaderState(THeaderState state)
{
    if (state == m_headerState)
        return;
    const THeaderState old = m_headerState;
    m_headerState = state;
    update(HeaderRect());
    if (QAccessible::isActive()) {
        auto hot = [](THeaderState s) { return s != THeaderState::Normal; };
        auto pressed = [](THeaderState s) { return s == THeaderState::Pressed; };
        QAccessible::State changed;
        changed.hotTracked = hot(old) != hot(state);
        changed.pressed = pressed(old) != pressed(state);
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TCategoryPanel::TrackMouse(QPoint pos)
{
    if (!HeaderArea().contains(pos))
        SetHeaderState(THeaderState::Normal);
    else if (m_headerState == THeaderState::Normal)
        SetHeaderState(THeaderState::Hot);
}

void TCategoryPanel::enterEvent(QEnterEvent* e)
{
    TCustomControl::enterEvent(e);
    TrackMouse(e->position().toPoint());
}

void TCategoryPanel::leaveEvent(QEvent* e)
{
    TCustomControl::leaveEvent(e);
    SetHeaderState(THeaderState::Normal);
}

void TCategoryPanel::mouseMoveEvent(QMouseEvent* e)
{
    TrackMouse(e->position().toPoint());
}

void TCategoryPanel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !HeaderArea().contains(e->position().toPoint()))
        return;
    SetHeaderState(THeaderState::Pressed);
    // Panels here are no tab stops, so a header click leaves the focus where it was.
    if (TabStop() && CanFocus())
        FocusTarget()->setFocus(Qt::MouseFocusReason);
}

void TCategoryPanel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // The press grabbed the mouse for this panel; the release belongs to whichever
    // header it happens over.
    const QPoint global = e->globalPosition().toPoint();
    TCategoryPanel* target = m_group ? m_group->PanelAt(global) : nullptr;
    if (target != this)
        SetHeaderState(THeaderState::Normal);
    if (!target || !target->HeaderArea().contains(target->mapFromGlobal(global))) {
        if (target)
            target->TrackMouse(target->mapFromGlobal(global));
        return;
    }
    target->SetHeaderState(THeaderState::Hot);
    target->Toggle();
}
