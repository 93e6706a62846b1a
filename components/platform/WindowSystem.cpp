/*
 * Answers questions about the desktop through Qt and, where built with SHOWCASE_XCB, over the X
 * connection Qt already holds. Nothing is kept between calls: each one reads the platform anew.
 * The X calls go through qApp, so the application object must exist first; with no X connection
 * WindowEffects returns its defaults.
 */
#include "WindowSystem.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#ifdef SHOWCASE_XCB
#include <cstdlib>
#include <xcb/xcb.h>
#endif

void FlushWindowSystem()
{
#ifdef SHOWCASE_XCB
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        xcb_flush(x11->connection());
#endif
}

TWindowEffects WindowEffects()
{
    TWindowEffects effects;
    const QString platform = QGuiApplication::platformName();
#ifdef SHOWCASE_XCB
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers too, with no connection.
    if (xcb_connection_t* c = x11 && platform == QLatin1String("xcb") ? x11->connection() : nullptr) {
        effects.WindowOpacity = true;
        // A compositing manager owns the selection _NET_WM_CM_S<screen>.
        int screen = 0;
        char* host = nullptr;
        int display = 0;
        // Null makes xcb read DISPLAY. The result is nonzero on success, and the host string is
        // then ours to free. For ":0.1" the screen is 1 and the selection _NET_WM_CM_S1.
        if (xcb_parse_display(nullptr, &host, &display, &screen) != 0)
            free(host);
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
        xcb_window_t owner = XCB_NONE;
        if (atom) {
            // A null reply leaves the owner at XCB_NONE, which counts as no compositor.
            if (xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr)) {
                owner = reply->owner;
                free(reply);
            }
            free(atom);
        }
        effects.Blends = owner != XCB_NONE;
    }
#endif
    return effects;
}

bool KnowsWindowPlace()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QSize LargestWindowSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // At a ratio of 2 the side is 2048, so a 1920x1080 desktop gives 2048x2048.
    const int side = int(4096 / screen->devicePixelRatio());
    return screen->virtualSize().expandedTo(QSize(side, side));
}
