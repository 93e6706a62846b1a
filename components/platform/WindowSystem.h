#pragma once

#include <QSize>

/// Sends what this program has asked of the window system so far, now. Qt's X platform
/// buffers requests and sends them with the next traffic that needs an answer; a change
/// made by a timer while the user does nothing (a window's opacity, say) would otherwise
/// wait for the next input, however long that takes.
void FlushWindowSystem();

/// How a window that is not a rectangle, or that fades, can be shown on this desktop.
struct TWindowEffects {
    /// The window system blends a window's alpha with what lies beneath (a compositor
    /// runs); otherwise its transparent pixels show black and a mask gives the shape.
    bool Blends = true;
    /// A whole window's opacity can be set; otherwise a fade is painted with alpha.
    bool WindowOpacity = false;
};

/// Asked anew each time: a compositor can start or stop while the program runs.
TWindowEffects WindowEffects();

/// Whether a window knows where it is on the screen, and where the pointer is; a
/// Wayland client knows neither.
bool KnowsWindowPlace();

/// The largest client size a top-level window is given, in device-independent pixels:
/// the desktop's, or 4096 device pixels a side where the desktop is smaller. The window
/// system's buffer grows with the window, and no screen shows more of it.
QSize LargestWindowSize();
