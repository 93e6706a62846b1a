/*
 * Two helpers around the window system: one sends buffered requests, the other bounds a window's
 * size.
 */
#include "WindowSystem.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#ifdef SHOWCASE_XCB
#include <xcb/xcb.h>
#endif

void FlushWindowSystem()
{
#ifdef SHOWCASE_XCB
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        xcb_flush(x11->connection());
#endif
}

QSize LargestWindowSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // At a ratio of 1.5 this gives 2730: the fraction is dropped.
    const int side = int(4096 / screen->devicePixelRatio());
    return screen->virtualSize().expandedTo(QSize(side, side));
}
