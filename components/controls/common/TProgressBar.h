#pragma once

#include "core/TWinControl.h"
#include "platform/SystemTimers.h"

enum TProgressBarOrientation { pbHorizontal,
                               pbVertical };
enum TProgressBarStyle { pbstNormal,
                         pbstMarquee };
enum TProgressBarState { pbsNormal,
                         pbsError,
                         pbsPaused };

SHOWCASE_ENUM_TRAITS(TProgressBarOrientation)
SHOWCASE_ENUM_TRAITS(TProgressBarStyle)
SHOWCASE_ENUM_TRAITS(TProgressBarState)

/// A bar that shows `Position` within `Min`..`Max`, or, in the marquee style, a marker
/// running along it to show activity without a position. Its fill is green, yellow or
/// red for the Normal, Paused and Error states. Animations (the marquee, the smooth
/// move down) run on `SystemTimers()` only while they move something that can be seen;
/// where the system has no timer to give, they stand still and nothing fails.
class TProgressBar : public TCustomControl {
    // Gives the accessibility factory a class name of its own to answer to.
    Q_OBJECT
    T_CLASS
public:
    explicit TProgressBar(TComponent* owner);
    ~TProgressBar() override;

    int Min() const { return m_min; }
    void SetMin(int v);
    int Max() const { return m_max; }
    void SetMax(int v);
    /// Always within Min..Max (Max counting as Min when below it): a write or a move
    /// past either end stops at that end.
    int Position() const { return m_position; }
    void SetPosition(int v);
    int Step() const { return m_step; }
    void SetStep(int v);
    /// Moves `Position` by `delta`, in either style.
    void MoveBy(int delta);
    void MoveByStep() { MoveBy(m_step); }

    TProgressBarOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TProgressBarOrientation v);
    /// True: one continuous fill; False: separate blocks.
    bool Smooth() const { return m_smooth; }
    void SetSmooth(bool v);
    /// True: a move down slides to the new position instead of jumping there.
    bool SmoothReverse() const { return m_smoothReverse; }
    void SetSmoothReverse(bool v);

    /// Entering the marquee style remembers `Position` and turns `DoubleBuffered` off
    /// for good; leaving it brings the remembered position back.
    TProgressBarStyle Style() const { return m_style; }
    void SetStyle(TProgressBarStyle v);
    /// Milliseconds between two moves of the marquee marker; 0 or less means 30. This is
    /// the marker's speed: it is drawn at most `MarqueeFrame` apart, moving by the
    /// moves due since the last frame.
    int MarqueeInterval() const { return m_marqueeInterval; }
    void SetMarqueeInterval(int v);
    TProgressBarState State() const { return m_state; }
    void SetState(TProgressBarState v);

    /// `clDefault`: the fill colour of the state, the track's own grey.
    TColor BarColor() const { return m_barColor; }
    void SetBarColor(TColor v);
    TColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(TColor v);

    /// The value the fill shows now: `Position`, or on its way there during a move down.
    double ShownValue() const { return m_shown; }
    /// Shortest time between two frames of the marquee (about 30 a second): faster
    /// intervals move the marker several steps a frame rather than draw more often.
    static constexpr int MarqueeFrame = 33;
    /// Where the marquee marker is in its cycle, advanced by one per move.
    int MarqueePhase() const { return m_marqueePhase; }
    /// True while the marquee timer runs (marquee style, and the bar can be seen).
    bool MarqueeRunning() const;
    /// True while a move down is being shown.
    bool TransitionRunning() const;

    /// Desktop users' colours for the three states: green, yellow, red.
    static QColor StateColor(TProgressBarState state);

    // Where the parts are now (ProgressBarGeometry.h).
    QRect TrackRect() const;
    QRect FillRect() const;
    QRect MarqueeRect() const;
    /// The colour the fill (or marker) is drawn in now.
    QColor FillColor() const;
    QColor TrackColor() const;

    /// "Normal", "Paused" or "Error", with ", marquee" in the marquee style.
    QString StateDescription() const;

    /// Ticks of a move down and the milliseconds between them.
    static constexpr int ReverseTicks = 12;
    static constexpr int ReverseInterval = 15;

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void PositionChanged();
    void NotifyValue();
    /// Shown, and its window not minimised.
    bool CanBeSeen() const;
    void ClampPosition();
    /// Starts or stops the marquee timer: it runs only in the marquee style while shown.
    void UpdateMarqueeTimer();
    void StopTransition();
    void MarqueeTick();
    void TransitionTick();
    /// Tells assistive technologies that the description (and the busy flag) changed.
    void NotifyDescription(bool busyChanged);

    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    int m_step = 10;
    TProgressBarOrientation m_orientation = pbHorizontal;
    bool m_smooth = false;
    bool m_smoothReverse = false;
    TProgressBarStyle m_style = pbstNormal;
    int m_marqueeInterval = 10;
    TProgressBarState m_state = pbsNormal;
    TColor m_barColor = clDefault;
    TColor m_backgroundColor = clDefault;

    int m_savedPosition = 0; ///< Position on entering the marquee style
    double m_shown = 0;
    int m_marqueePhase = 0;
    int m_marqueeCarry = 0;        ///< Milliseconds of the frames so far not yet spent on moves
    bool m_hiddenBySystem = false; ///< Hidden with its window minimised
    double m_transitionFrom = 0;
    int m_transitionTick = 0;
    TSystemTimer m_marqueeTimer;
    TSystemTimer m_transitionTimer;
};
