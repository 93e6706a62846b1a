#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <memory>

class IWindowFrame;
class QWidget;

/// Centres a top-level window on the primary screen's work area, once, by its frame.
/// Before the first mapping the window manager's frame is unknown: the window is
/// centred by what is known at once, and again when the frame's size is told, until
/// the window stands there. A window the window manager maximises or minimises first
/// (a launcher's or the user's wish) is left as it is, since moving it would undo
/// that, and is centred by its normal frame when it first comes back to its normal
/// state, where a normal start puts it.
class TWindowCentring : public QObject {
public:
    explicit TWindowCentring(QWidget& window);
    ~TWindowCentring() override;
    TWindowCentring(const TWindowCentring&) = delete;
    TWindowCentring& operator=(const TWindowCentring&) = delete;

    /// The window has just been shown for the first time: centres it.
    void Begin();

    /// Where centring puts the client area of a window of `client` size whose frame
    /// adds `frame`: the frame in the middle of `workArea` in whole pixels, never above
    /// or left of the work area's top-left corner.
    static QRect CentredClient(QSize client, QMargins frame, QRect workArea);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    /// Where the client area goes when the window, with a frame of the given margins,
    /// stands in the middle of the primary screen's work area.
    QRect Centred(QMargins frame) const;
    /// Puts the window there.
    void Centre(QMargins frame);
    QMargins FrameMargins() const;
    /// The window manager has told the frame's size.
    bool FrameKnown() const;
    /// The window system has told something of the window: centres it by the frame it
    /// tells, unless the window is out of its normal state.
    void Told();
    /// Where no window system answers: centres once more when Qt has learnt the frame.
    void CentreOnceQtKnowsFrame();
    /// The place is settled: no more watching.
    void Finish();

    QPointer<QWidget> m_window;
    std::unique_ptr<IWindowFrame> m_frame; ///< while the place is not settled
    /// Moves asked for since the window was last in its normal state and framed: the
    /// window manager may still be placing the window and apply its own idea.
    int m_tries = 0;
    /// Runs from a move until the place is looked at again.
    QTimer m_settling;
    /// The client size centred: the window's size in its normal state.
    QSize m_size;
    /// Out of its normal state before its frame was known: centred on its return.
    bool m_awaitsNormal = false;
};
