#include "TForm.h"
#include "controls/lists/TListView.h"
#include "core/Published.h"
#include "platform/WindowFrame.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

/// States in which the window manager, not the centring, places the window.
constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

/// The centring after the first showing, until its place is settled.
struct TForm::TCentring {
    std::unique_ptr<IWindowFrame> Frame;
    /// Where the client area was put, once the frame was known: the window manager
    /// may still be placing the window and apply its own idea.
    std::optional<QRect> Target;
    int Tries = 0;
};

const TClassInfo& TGlassFrame::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TGlassFrame>("TGlassFrame", nullptr)
                                       .Prop("Enabled", &TGlassFrame::Enabled, &TGlassFrame::SetEnabled)
                                       .Prop("Left", &TGlassFrame::Left, &TGlassFrame::SetLeft)
                                       .Prop("Top", &TGlassFrame::Top, &TGlassFrame::SetTop)
                                       .Prop("Right", &TGlassFrame::Right, &TGlassFrame::SetRight)
                                       .Prop("Bottom", &TGlassFrame::Bottom, &TGlassFrame::SetBottom)
                                       .Prop("SheetOfGlass", &TGlassFrame::SheetOfGlass, &TGlassFrame::SetSheetOfGlass)
                                       .Build();
    return info;
}

const TClassInfo& TForm::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TForm>("TForm", &TWinControl::StaticClass())
                                       .Prop("Caption", &TForm::Caption, &TForm::SetCaption)
                                       .Prop("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth)
                                       .Prop("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight)
                                       .Prop("Position", &TForm::Position, &TForm::SetPosition)
                                       .Prop("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder)
                                       .Object("GlassFrame", &TForm::GlassFrame)
                                       .Prop("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch)
                                       .Prop("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight)
                                       .Prop("Scaled", &TForm::Scaled, &TForm::SetScaled)
                                       .Prop("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle)
                                       .Prop("WindowState", &TForm::WindowState, &TForm::SetWindowState)
                                       .Prop("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview)
                                       .Event("OnCreate", &TForm::OnCreate)
                                       .Build();
    return info;
}

TForm::TForm(TComponent* owner)
    : TWinControl(owner), m_glassFrame(std::make_unique<TGlassFrame>())
{
    m_acceptsControls = true;
    SetParentFont(false);
    SetParentDoubleBuffered(false);
    SetVisible(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

TForm::~TForm()
{
    // Hidden, no control going away repaints or re-enters under the pointer.
    QWidget::hide();
    DestroyComponents();
}

const THandlerTable& TForm::Handlers() const
{
    static const THandlerTable none;
    return none;
}

const TFieldTable& TForm::Fields() const
{
    static const TFieldTable none;
    return none;
}

void TForm::InitInheritedComponent()
{
    LoadDefinition(FormResource(ClassName()));
}

void TForm::LoadDefinition(QStringView text)
{
    LoadFormText(*this, text, Handlers(), Fields());
    // The window is complete; what OnCreate raises is reported and building goes on.
    FireEvent(OnCreate, this);
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    TWinControl::SetBounds(left, top, width, height);
    // The client size is the Qt window's size; the frame is the window manager's.
    resize(BoundsRect().size());
    move(BoundsRect().topLeft());
}

void TForm::SetWindowState(TWindowState v)
{
    m_windowState = v;
    if (isVisible())
        setWindowState(v == wsMaximized ? Qt::WindowMaximized : v == wsMinimized ? Qt::WindowMinimized
                                                                                 : Qt::WindowNoState);
}

void TForm::TextChanged()
{
    setWindowTitle(Caption());
}

void TForm::InsertChild(TComponent* child)
{
    if (dynamic_cast<TControl*>(child) || child->Owner() != this)
        TWinControl::InsertChild(child);
}

void TForm::Loaded()
{
    TWinControl::Loaded();
    const int ppi = int(std::lround(logicalDpiY()));
    if (m_scaled && ppi != m_pixelsPerInch && m_pixelsPerInch > 0 && m_textHeight > 0) {
        // The font keeps its point size; its height is counted in pixels, so it grows
        // with the resolution, and the text measured in it then gives the factor.
        Font()->SetHeight(int(std::lround(Font()->Height() * double(ppi) / m_pixelsPerInch)));
        const double factor = ScaleFactor(m_pixelsPerInch, m_textHeight, ppi, QFontMetrics(Font()->ToQFont()).height());
        if (factor != 1.0)
            ScaleControls(factor);
    }
}

double TForm::ScaleFactor(int storedPpi, int storedTextHeight, int ppi, int textHeight)
{
    if (storedPpi == ppi || storedTextHeight <= 0 || textHeight <= 0)
        return 1.0;
    return double(textHeight) / storedTextHeight;
}

void TForm::ScaleControls(double factor)
{
    auto scale = [factor](int v) { return int(std::lround(std::clamp(v * factor, double(INT_MIN), double(INT_MAX)))); };
    std::function<void(TWinControl*)> walk = [&](TWinControl* parent) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* c = parent->Controls(i);
            c->SetBounds(scale(c->Left()), scale(c->Top()), scale(c->Width()), scale(c->Height()));
            if (auto* list = dynamic_cast<TListView*>(c))
                list->ScaleDefinedSizes(factor);
            if (!c->ParentFont())
                c->Font()->SetHeight(scale(c->Font()->Height()));
            if (auto* w = dynamic_cast<TWinControl*>(c))
                walk(w);
        }
    };
    walk(this);
    SetBounds(Left(), Top(), scale(Width()), scale(Height()));
}

QPoint TForm::CenteredPosition(QSize frame, QRect workArea)
{
    const int x = workArea.left() + (workArea.width() - frame.width()) / 2;
    const int y = workArea.top() + (workArea.height() - frame.height()) / 2;
    return {std::max(x, workArea.left()), std::max(y, workArea.top())};
}

void TForm::Show()
{
    SetVisible(true);
    if (m_windowState == wsMaximized)
        showMaximized();
    else if (m_windowState == wsMinimized)
        showMinimized();
    else
        show();
}

void TForm::showEvent(QShowEvent* e)
{
    TWinControl::showEvent(e);
    if (m_shownOnce || e->spontaneous())
        return;
    m_shownOnce = true;
    if (m_position == poScreenCenter || m_position == poDesktopCenter) {
        // Before the first mapping the frame is unknown: centre without it now, and
        // once more when the window manager has told its size.
        if (FrameKnown()) {
            Centre(FrameMargins());
        } else if (!(windowState() & kNotNormal)) {
            Centre(QMargins());
            // Qt learns the frame's size from the window manager late and without
            // telling the widget: ask the window system once it has said something.
            m_centring = std::make_unique<TCentring>();
            m_centring->Frame = WatchWindowFrame(this, [this] { CentreOnceFrameKnown(true); });
        }
    }
    const std::vector<QWidget*> stops = TabStops();
    if (!stops.empty() && !focusWidget())
        stops.front()->setFocus(Qt::TabFocusReason);
}

bool TForm::FrameKnown() const
{
    const QRect frame = frameGeometry();
    return frame.width() >= width() && frame.height() >= height() && frame.size() != size();
}

QMargins TForm::FrameMargins() const
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(), frame.bottom() - client.bottom()};
}

QRect TForm::Centre(QMargins frame)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return geometry();
    // Placed by its client area, which means the same whether or not Qt knows the frame yet.
    const QPoint at = CenteredPosition(size().grownBy(frame), screen->availableGeometry());
    const QRect client(at + QPoint(frame.left(), frame.top()), size());
    setGeometry(client);
    return client;
}

void TForm::CentreOnceFrameKnown(bool askServer)
{
    if (!m_centring)
        return;
    TCentring& centring = *m_centring;
    // A window the window manager has maximised or minimised (a launcher's or the
    // user's wish) is left as it is: moving it would undo that.
    if ((windowState() & kNotNormal) || (askServer && centring.Frame->LeftNormalState())) {
        m_centring.reset();
        return;
    }
    if (centring.Target) {
        // Checked against the server after each configuration, a few times at most.
        if (!askServer)
            return;
        const std::optional<QPoint> at = centring.Frame->ClientPosition();
        if (!at || *at == centring.Target->topLeft() || ++centring.Tries > 3)
            m_centring.reset();
        else
            setGeometry(*centring.Target);
        return;
    }
    std::optional<QMargins> frame = askServer ? centring.Frame->Extents() : std::nullopt;
    if (frame) {
        centring.Target = Centre(*frame);
    } else if (FrameKnown()) {
        m_centring.reset();
        Centre(FrameMargins());
    }
}

bool TForm::event(QEvent* e)
{
    // Events that follow the mapping (move, paint, activation) may see the frame first.
    CentreOnceFrameKnown(false);
    // Without a frame coming, the user has the window once they use it.
    if (m_centring && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress))
        m_centring.reset();
    return TWinControl::event(e);
}

std::vector<TWinControl::TTabPlace> TForm::KeyboardOrder() const
{
    std::vector<TTabPlace> order;
    CollectTabOrder(order);
    for (TTabPlace& place : order)
        place.Stop = place.Stop && place.Widget->isEnabled() && place.Widget->isVisibleTo(place.Widget->window());
    return order;
}

std::vector<QWidget*> TForm::TabStops() const
{
    std::vector<QWidget*> stops;
    for (const TTabPlace& place : KeyboardOrder())
        if (place.Stop)
            stops.push_back(place.Widget);
    return stops;
}

void TForm::SelectNext(bool forward)
{
    const std::vector<TTabPlace> order = KeyboardOrder();
    const int n = int(order.size());
    // The deepest place holding the focus; ancestors come before what they hold.
    QWidget* current = focusWidget();
    int at = forward ? -1 : n;
    for (int i = 0; i < n && current; ++i)
        if (order[size_t(i)].Widget == current || order[size_t(i)].Widget->isAncestorOf(current))
            at = i;
    const int step = forward ? 1 : -1;
    for (int k = 1; k <= n; ++k) {
        const TTabPlace& place = order[size_t(((at + step * k) % n + n) % n)];
        if (place.Stop) {
            place.Widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool TForm::focusNextPrevChild(bool next)
{
    // Qt moves the focus off each child hidden while the window is taken apart.
    if (Destroying())
        return false;
    SelectNext(next);
    return true;
}
