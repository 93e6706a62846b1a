#pragma once

/// Sends what this program has asked of the window system so far, now. Qt's X platform
/// buffers requests and sends them with the next traffic that needs an answer; a change
/// made by a timer while the user does nothing (a window's opacity, say) would otherwise
/// wait for the next input, however long that takes.
void FlushWindowSystem();
