#include "WindowSystem.h"

#include <QGuiApplication>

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
