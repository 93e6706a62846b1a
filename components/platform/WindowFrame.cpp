#include "WindowFrame.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#ifdef SHOWCASE_XCB
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

/// No window system to ask (offscreen, or no X): nothing is known.
class TUntoldFrame final : public IWindowFrame {
public:
    std::optional<QMargins> Extents() const override { return std::nullopt; }
    std::optional<QPoint> ClientPosition() const override { return std::nullopt; }
    bool LeftNormalState() const override { return false; }
    // TWindowCentring reads this as the sign to rely on Qt's own idea of the frame instead.
    bool Answers() const override { return false; }
};

#ifdef SHOWCASE_XCB
/// Reads the window manager's properties of the window straight from the X server.
class TX11Frame final : public IWindowFrame, public QAbstractNativeEventFilter {
public:
    TX11Frame(xcb_connection_t* connection, QWidget* window, std::function<void()> told)
        : m_connection(connection), m_window(window), m_told(std::move(told))
    {
        // The order counts: the first three are picked by index, and all from the fourth on become
        // the states that are not normal, so a further state belongs at the end.
        const std::vector<xcb_atom_t> atoms =
            Atoms({"_NET_FRAME_EXTENTS", "_NET_WM_STATE", "WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT",
                   "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN"});
        m_extents = atoms[0];
        m_netState = atoms[1];
        m_wmState = atoms[2];
        m_notNormal.assign(atoms.begin() + 3, atoms.end());
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // Qt holds a bare pointer to the filter, so it must be taken out before the object goes.
    ~TX11Frame() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    TX11Frame(const TX11Frame&) = delete;
    TX11Frame& operator=(const TX11Frame&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || !m_window)
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const xcb_window_t own = Own();
        bool told = false;
        // The top bit marks an event sent by another client, as window managers do with configure
        // notices; masking it lets both kinds match.
        switch (e->response_type & ~0x80) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            told = p->window == own && (p->atom == m_extents || p->atom == m_netState || p->atom == m_wmState);
            break;
        }
        case XCB_REPARENT_NOTIFY:
            told = reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->window == own;
            break;
        case XCB_CONFIGURE_NOTIFY:
            told = reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window == own;
            break;
        default:
            break;
        }
        // After Qt has handled the notice: what it runs may end this watch.
        if (told)
            QMetaObject::invokeMethod(m_window, m_told, Qt::QueuedConnection);
        // False lets Qt go on handling the event, which is only observed here.
        return false;
    }

    std::optional<QMargins> Extents() const override
    {
        std::optional<QMargins> result;
        const std::vector<uint32_t> v = Property(m_extents, XCB_ATOM_CARDINAL, 4);
        // QMargins takes left, top, right, bottom, hence the swapped middle: the values 2, 3, 24,
        // 5 become QMargins(2, 24, 3, 5). A missing property yields no values and so no margins.
        if (v.size() == 4) // left, right, top, bottom
            result = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        return result;
    }

    // Has the server translate the client area's own origin (0, 0) to root coordinates, so the
    // answer holds even when the window manager has put the window inside a frame window. Waits
    // for the reply; a failed request gives nothing.
    std::optional<QPoint> ClientPosition() const override
    {
        std::optional<QPoint> result;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const auto cookie = xcb_translate_coordinates(m_connection, Own(), screen->root, 0, 0);
        if (xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(m_connection, cookie, nullptr)) {
            result = QPoint(reply->dst_x, reply->dst_y);
            std::free(reply);
        }
        return result;
    }

    bool LeftNormalState() const override
    {
        // WM_STATE 3 is iconic.
        const std::vector<uint32_t> wm = Property(m_wmState, m_wmState, 1);
        if (!wm.empty() && wm[0] == 3)
            return true;
        // One listed state is enough, so a window maximised in a single direction also counts as
        // out of its normal state.
        for (uint32_t atom : Property(m_netState, XCB_ATOM_ATOM, 32))
            if (std::find(m_notNormal.begin(), m_notNormal.end(), atom) != m_notNormal.end())
                return true;
        return false;
    }

    bool Answers() const override { return true; }

private:
    // Asked anew each time rather than stored, since Qt may give a widget a new native window; 0
    // once the widget is gone.
    xcb_window_t Own() const { return m_window ? xcb_window_t(m_window->winId()) : 0; }

    /// The atoms of `names`, in order (0 for one the server refused): all asked for at
    /// once, so that they cost one round trip to the server, not one each.
    std::vector<xcb_atom_t> Atoms(std::initializer_list<const char*> names) const
    {
        std::vector<xcb_intern_atom_cookie_t> cookies;
        // The 0 after the connection has the server create a name it does not know yet, so an atom
        // is valid even before a window manager first uses it.
        for (const char* name : names)
            cookies.push_back(xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name));
        std::vector<xcb_atom_t> atoms;
        for (xcb_intern_atom_cookie_t cookie : cookies) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
            atoms.push_back(reply ? reply->atom : 0);
            std::free(reply);
        }
        return atoms;
    }

    /// Up to `count` 32-bit values of the window's property `atom` of type `type`.
    std::vector<uint32_t> Property(xcb_atom_t atom, xcb_atom_t type, uint32_t count) const
    {
        std::vector<uint32_t> out;
        if (!atom || !m_window)
            return out;
        // Offset and length count 32-bit units, while the value length below is in bytes: 16 bytes
        // are 4 values. If the property has another type, the server sends no value and the result
        // is empty.
        const auto cookie = xcb_get_property(m_connection, 0, Own(), atom, type, 0, count);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr)) {
            if (reply->format == 32) {
                const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
                out.assign(v, v + xcb_get_property_value_length(reply) / 4);
            }
            std::free(reply);
        }
        return out;
    }

    xcb_connection_t* m_connection;
    // Turns null when the widget is destroyed, which the filter and the queries check for.
    QPointer<QWidget> m_window;
    std::function<void()> m_told;
    xcb_atom_t m_extents = 0, m_netState = 0, m_wmState = 0;
    std::vector<xcb_atom_t> m_notNormal;
};
#endif

} // namespace

// Never returns null. `told` runs later from the event loop, not from within this call, and may
// destroy the returned object.
std::unique_ptr<IWindowFrame> WatchWindowFrame(QWidget* window, std::function<void()> told)
{
#ifdef SHOWCASE_XCB
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        return std::make_unique<TX11Frame>(x11->connection(), window, std::move(told));
#endif
    (void)window;
    (void)told;
    return std::make_unique<TUntoldFrame>();
}
