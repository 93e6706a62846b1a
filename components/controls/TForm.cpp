#include "TForm.h"
#include "core/Published.h"

#include <QAbstractNativeEventFilter>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#ifdef SHOWCASE_XCB
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

#ifdef SHOWCASE_XCB
// Qt learns the frame's size from the window manager late and without telling the
// widget: read it from the frame-extents property once the window manager sets it
// (or has set it by the time it reparents the window).
class TForm::TFrameWatch final : public QAbstractNativeEventFilter {
public:
    explicit TFrameWatch(TForm* form) : m_form(form)
    {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return;
        m_connection = x11->connection();
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr)) {
            m_extents = reply->atom;
            std::free(reply);
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TFrameWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    TFrameWatch(const TFrameWatch&) = delete;
    TFrameWatch& operator=(const TFrameWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || !m_extents)
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const xcb_window_t own = xcb_window_t(m_form->winId());
        bool told = false;
        switch (e->response_type & ~0x80) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            told = p->window == own && p->atom == m_extents;
            break;
        }
        case XCB_REPARENT_NOTIFY: told = reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->window == own; break;
        case XCB_CONFIGURE_NOTIFY: told = Target && reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window == own; break;
        default: break;
        }
        // After Qt has handled the notice: the centring may end this watch.
        if (told)
            QMetaObject::invokeMethod(m_form, [form = m_form] { form->CentreOnceFrameKnown(true); }, Qt::QueuedConnection);
        return false;
    }

    /// Where the client area was put, once the frame was known: the window manager
    /// may still be placing the window and apply its own idea.
    std::optional<QRect> Target;
    int Tries = 0;

    /// The client area's place on the screen, as the X server has it.
    std::optional<QPoint> ClientPosition() const
    {
        std::optional<QPoint> result;
        if (!m_connection)
            return result;
        const xcb_window_t own = xcb_window_t(m_form->winId());
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const auto cookie = xcb_translate_coordinates(m_connection, own, screen->root, 0, 0);
        if (xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(m_connection, cookie, nullptr)) {
            result = QPoint(reply->dst_x, reply->dst_y);
            std::free(reply);
        }
        return result;
    }

    /// The frame's extents as the window manager has set them; none while it has not.
    std::optional<QMargins> Extents() const
    {
        std::optional<QMargins> result;
        if (!m_connection || !m_extents)
            return result;
        const auto cookie = xcb_get_property(m_connection, 0, xcb_window_t(m_form->winId()), m_extents, XCB_ATOM_CARDINAL, 0, 4);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr)) {
            if (reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
                const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply)); // left, right, top, bottom
                result = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
            }
            std::free(reply);
        }
        return result;
    }

private:
    TForm* m_form;
    xcb_connection_t* m_connection = nullptr;
    xcb_atom_t m_extents = 0;
};
#else
class TForm::TFrameWatch {
public:
    explicit TFrameWatch(TForm*) {}
    std::optional<QRect> Target;
    int Tries = 0;
    std::optional<QPoint> ClientPosition() const { return std::nullopt; }
    std::optional<QMargins> Extents() const { return std::nullopt; }
};
#endif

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

TForm::TForm(TComponent* owner) : TWinControl(owner), m_glassFrame(std::make_unique<TGlassFrame>())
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
        setWindowState(v == wsMaximized ? Qt::WindowMaximized : v == wsMinimized ? Qt::WindowMinimized : Qt::WindowNoState);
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
        } else {
            Centre(QMargins());
            m_frameWatch = std::make_unique<TFrameWatch>(this);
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
    if (!m_frameWatch)
        return;
    TFrameWatch& watch = *m_frameWatch;
    if (watch.Target) {
        // Checked against the server after each configuration, a few times at most.
        if (!askServer)
            return;
        const std::optional<QPoint> at = watch.ClientPosition();
        if (!at || *at == watch.Target->topLeft() || ++watch.Tries > 3)
            m_frameWatch.reset();
        else
            setGeometry(*watch.Target);
        return;
    }
    std::optional<QMargins> frame = askServer ? watch.Extents() : std::nullopt;
    if (frame) {
        watch.Target = Centre(*frame);
    } else if (FrameKnown()) {
        m_frameWatch.reset();
        Centre(FrameMargins());
    }
}

bool TForm::event(QEvent* e)
{
    // Events that follow the mapping (move, paint, activation) may see the frame first.
    CentreOnceFrameKnown(false);
    // Without a frame coming, the user has the window once they use it.
    if (m_frameWatch && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress))
        m_frameWatch.reset();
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
