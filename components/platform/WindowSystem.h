#pragma once

#include <QSize>

/// Sends what this program has asked of the window system so far, now. Qt's X platform
/// buffers requests and sends them with the next traffic that needs an answer; a change
/// made by a timer while the user does nothing (a window's opacity, say) would otherwise
/// wait for the next input, however long that takes.
void FlushWindowSystem();

/// The largest client size a top-level window is given, in device-independent pixels:
/// the desktop's, or 4096 device pixels a side where the desktop is smaller. The window
/// system's buffer grows with the window, and no screen shows more of it.
QSize LargestWindowSize();
