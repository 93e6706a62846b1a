#pragma once

#include <QMargins>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

/// What the window system tells of a top-level window that Qt learns late, or untold:
/// the window manager's frame, where the client area really is, and whether the window
/// manager has taken the window out of its normal state. Each answer is asked of the
/// window system at the time of asking; none where it cannot tell.
class IWindowFrame {
public:
    virtual ~IWindowFrame() = default;
    /// The frame's extents as the window manager has set them; none while it has not.
    virtual std::optional<QMargins> Extents() const = 0;
    /// The client area's top-left corner on the screen.
    virtual std::optional<QPoint> ClientPosition() const = 0;
    /// The window is maximised, minimised or full screen (or asked to be) by now.
    virtual bool LeftNormalState() const = 0;
    /// Whether there is a window system to ask: without one every answer is none.
    virtual bool Answers() const = 0;
};

/// Watches `window` (shown, top-level): `told` runs, queued after Qt has handled the
/// notice, whenever the window system says something of the window's frame, place or
/// state. Where there is no window system to ask, a watch that knows nothing.
std::unique_ptr<IWindowFrame> WatchWindowFrame(QWidget* window, std::function<void()> told);
