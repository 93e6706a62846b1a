#include "TProgressBar.h"
#include "ProgressBarGeometry.h"
#include "core/Published.h"
#include <QCoreApplication>

#include <QAccessible>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

SHOWCASE_ENUM_INFO(TProgressBarOrientation, {pbHorizontal, "pbHorizontal"}, {pbVertical, "pbVertical"})
SHOWCASE_ENUM_INFO(TProgressBarStyle, {pbstNormal, "pbstNormal"}, {pbstMarquee, "pbstMarquee"})
SHOWCASE_ENUM_INFO(TProgressBarState, {pbsNormal, "pbsNormal"}, {pbsError, "pbsError"}, {pbsPaused, "pbsPaused"})

namespace {

// The default look, as the desktop's progress bars have it.
const QColor kFrameColor(188, 188, 188);
const QColor kTrackColor(230, 230, 230);
constexpr int kDefaultMarqueeInterval = 30;

// Time for one marquee step of a pixel. Zero or a negative interval selects the default of 30, so
// the result is at least 1 and `MarqueeTick` can divide by it.
int MoveInterval(int marqueeInterval)
{
    return marqueeInterval > 0 ? marqueeInterval : kDefaultMarqueeInterval;
}

} // namespace

const TClassInfo& TProgressBar::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TProgressBar>("TProgressBar", &TWinControl::StaticClass())
                                       .Prop("Min", &TProgressBar::Min, &TProgressBar::SetMin)
                                       .Prop("Max", &TProgressBar::Max, &TProgressBar::SetMax)
                                       .Prop("Position", &TProgressBar::Position, &TProgressBar::SetPosition)
                                       .Prop("Step", &TProgressBar::Step, &TProgressBar::SetStep)
                                       .Prop("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation)
                                       .Prop("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth)
                                       .Prop("SmoothReverse", &TProgressBar::SmoothReverse, &TProgressBar::SetSmoothReverse)
                                       .Prop("Style", &TProgressBar::Style, &TProgressBar::SetStyle)
                                       .Prop("MarqueeInterval", &TProgressBar::MarqueeInterval, &TProgressBar::SetMarqueeInterval)
                                       .Prop("State", &TProgressBar::State, &TProgressBar::SetState)
                                       .Prop("BarColor", &TProgressBar::BarColor, &TProgressBar::SetBarColor)
                                       .Prop("BackgroundColor", &TProgressBar::BackgroundColor, &TProgressBar::SetBackgroundColor)
                                       .Creatable()
                                       .Build();
    return info;
}

TProgressBar::TProgressBar(TComponent* owner)
    : TCustomControl(owner)
{
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted by paintEvent.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetBounds(0, 0, 150, 17);
}

TProgressBar::~TProgressBar() = default;

// Range and position

void TProgressBar::SetMin(int v)
{
    if (v == m_min)
        return;
    // The maximum is left alone even when the new minimum passes it; the range then counts as the
    // single value `m_min`.
    m_min = v;
    ClampPosition();
    update();
}

void TProgressBar::SetMax(int v)
{
    if (v == m_max)
        return;
    m_max = v;
    ClampPosition();
    update();
}

void TProgressBar::ClampPosition()
{
    // `std::clamp` needs its bounds in order, hence the inner `max`. With a minimum of 50 and a
    // maximum of 10, the position becomes 50.
    const int clamped = std::clamp(m_position, m_min, std::max(m_min, m_max));
    StopTransition();
    if (clamped != m_position) {
        m_position = clamped;
        PositionChanged();
    }
    m_shown = m_position;
}

void TProgressBar::SetPosition(int v)
{
    // Clamped before the comparison, so pushing further against an end of the range sends no
    // notification and repaints nothing.
    v = std::clamp(v, m_min, std::max(m_min, m_max));
    if (v == m_position)
        return;
    m_position = v;
    PositionChanged();
}

void TProgressBar::MoveBy(int delta)
{
    // In 64 bits, so that a move from near either end of int cannot wrap around.
    const long long target = std::clamp<long long>((long long)m_position + delta, m_min, std::max(m_min, m_max));
    // The target now lies between two int values, so the cast loses nothing.
    SetPosition(int(target));
}

void TProgressBar::SetStep(int v)
{
    m_step = v;
}

void TProgressBar::NotifyValue()
{
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, m_position);
        QAccessible::updateAccessibility(&event);
    }
}

// Expects `m_position` to be stored already while `m_shown` still holds what was last painted;
// comparing the two tells a move down from a move up.
void TProgressBar::PositionChanged()
{
    NotifyValue();
    if (m_style == pbstMarquee) {
        // The fill is not shown; the move only counts until the normal style returns.
        m_shown = m_position;
        return;
    }
    if (m_smoothReverse && m_position < m_shown && CanBeSeen()) {
        // Starts from what is on screen, not from the previous target. If a slide from 80 to 40
        // has reached 60 when 20 is set, the new slide runs from 60 to 20 with its full number of
        // ticks.
        m_transitionFrom = m_shown;
        m_transitionTick = 0;
        // Without a timer the bar jumps, as it does where the slide is not wanted.
        if (m_transitionTimer.Active() || m_transitionTimer.Start(ReverseInterval, [this] { TransitionTick(); }))
            return;
    }
    // A move up in the middle of a slide also ends here: the slide is dropped and the bar jumps to
    // the new position.
    StopTransition();
    update();
}

void TProgressBar::TransitionTick()
{
    ++m_transitionTick;
    m_shown = ProgressBarGeometry::TransitionValue(m_transitionFrom, m_position, m_transitionTick, ReverseTicks);
    if (m_transitionTick >= ReverseTicks)
        m_transitionTimer.Stop();
    update();
}

void TProgressBar::StopTransition()
{
    // Also brings the painted value up to the position, so a slide cut short does not freeze
    // halfway. It does not repaint; where the bar is on screen, the caller has to.
    m_transitionTimer.Stop();
    m_shown = m_position;
}

bool TProgressBar::TransitionRunning() const
{
    return m_transitionTimer.Active();
}

// Look

void TProgressBar::SetOrientation(TProgressBarOrientation v)
{
    if (v == m_orientation)
        return;
    m_orientation = v;
    update();
}

void TProgressBar::SetSmooth(bool v)
{
    if (v == m_smooth)
        return;
    m_smooth = v;
    update();
}

void TProgressBar::SetSmoothReverse(bool v)
{
    if (v == m_smoothReverse)
        return;
    m_smoothReverse = v;
    // A slide under way is finished at once instead of running on after the option is off.
    if (!v && TransitionRunning()) {
        StopTransition();
        update();
    }
}

void TProgressBar::SetState(TProgressBarState v)
{
    if (v == m_state)
        return;
    m_state = v;
    update();
    // False because a change of state does not touch whether the bar is busy.
    NotifyDescription(false);
}

void TProgressBar::SetBarColor(TColor v)
{
    if (v == m_barColor)
        return;
    m_barColor = v;
    update();
}

void TProgressBar::SetBackgroundColor(TColor v)
{
    if (v == m_backgroundColor)
        return;
    m_backgroundColor = v;
    update();
}

// Marquee

void TProgressBar::SetStyle(TProgressBarStyle v)
{
    if (v == m_style)
        return;
    if (v == pbstMarquee) {
        // Remembered for the way back. Entering at 40 and moving to 70 during the marquee returns
        // to 40, or to 30 if the maximum has become 30 meanwhile.
        m_savedPosition = m_position;
        // Buffering stays off from here on, also after the normal style returns.
        SetDoubleBuffered(false);
        StopTransition();
        m_marqueePhase = 0;
        // Set before the timer is updated, since `UpdateMarqueeTimer` reads the style to decide
        // whether to run.
        m_style = v;
        UpdateMarqueeTimer();
    } else {
        m_style = v;
        UpdateMarqueeTimer();
        // Moves made during the marquee are dropped; the range may have changed since.
        const int restored = std::clamp(m_savedPosition, m_min, std::max(m_min, m_max));
        // Back in one step: a return is no move down to be shown sliding.
        if (restored != m_position) {
            m_position = restored;
            NotifyValue();
        }
        // Lets `m_shown` catch up with the restored position, which was stored without going
        // through `PositionChanged`.
        StopTransition();
    }
    update();
    NotifyDescription(true);
}

void TProgressBar::SetMarqueeInterval(int v)
{
    if (v == m_marqueeInterval)
        return;
    m_marqueeInterval = v;
    // A running marquee takes the new pace at once.
    if (MarqueeRunning()) {
        // Stopped first because `UpdateMarqueeTimer` leaves a running timer as it is, with its old
        // interval.
        m_marqueeTimer.Stop();
        UpdateMarqueeTimer();
    }
}

bool TProgressBar::MarqueeRunning() const
{
    return m_marqueeTimer.Active();
}

void TProgressBar::UpdateMarqueeTimer()
{
    // Only animate while there is something to see.
    const bool run = m_style == pbstMarquee && CanBeSeen();
    // Without a timer the marker stands still; the style itself still holds.
    if (run && !MarqueeRunning()) {
        // Time left over from an earlier run or another interval must not count towards the first
        // step.
        m_marqueeCarry = 0;
        // The timer never fires faster than `MarqueeFrame`; for shorter intervals `MarqueeTick`
        // takes several steps at once.
        m_marqueeTimer.Start(std::max(MoveInterval(m_marqueeInterval), MarqueeFrame), [this] { MarqueeTick(); });
    } else if (!run)
        m_marqueeTimer.Stop();
}

void TProgressBar::MarqueeTick()
{
    const int move = MoveInterval(m_marqueeInterval);
    m_marqueeCarry += std::max(move, MarqueeFrame);
    const int moves = m_marqueeCarry / move;
    m_marqueeCarry %= move;
    const QRect before = MarqueeRect();
    const int cycle = ProgressBarGeometry::MarqueeCycle(TrackRect(), m_orientation);
    m_marqueePhase = int((std::int64_t(m_marqueePhase) + moves) % cycle);
    // Only the strip the marker left and the one it entered change.
    update(before.united(MarqueeRect()));
}

bool TProgressBar::CanBeSeen() const
{
    return isVisible() && !m_hiddenBySystem;
}

void TProgressBar::showEvent(QShowEvent* e)
{
    TCustomControl::showEvent(e);
    m_hiddenBySystem = false;
    UpdateMarqueeTimer();
}

void TProgressBar::hideEvent(QHideEvent* e)
{
    TCustomControl::hideEvent(e);
    // A minimised window leaves its widgets visible; only the spontaneous hide tells.
    m_hiddenBySystem = e->spontaneous();
    UpdateMarqueeTimer();
    // A move down that nobody sees ends at once.
    StopTransition();
}

// Geometry

QRect TProgressBar::TrackRect() const
{
    return ProgressBarGeometry::TrackRect(size());
}

QRect TProgressBar::FillRect() const
{
    return ProgressBarGeometry::FillRect(TrackRect(), m_min, m_max, m_shown, m_orientation);
}

QRect TProgressBar::MarqueeRect() const
{
    return ProgressBarGeometry::MarqueeRect(TrackRect(), m_marqueePhase, m_orientation);
}

QColor TProgressBar::StateColor(TProgressBarState state)
{
    switch (state) {
    case pbsPaused:
        return QColor(218, 203, 38); // yellow
    case pbsError:
        return QColor(218, 38, 38); // red
    case pbsNormal:
        break;
    }
    return QColor(6, 176, 37); // green
}

QColor TProgressBar::FillColor() const
{
    // A bar colour of its own replaces the green only: paused and error must stay
    // recognisable whatever the bar's colour.
    if (m_state == pbsNormal && m_barColor != clDefault)
        return ToQColor(m_barColor);
    return StateColor(m_state);
}

QColor TProgressBar::TrackColor() const
{
    // The default colour stands for the built-in grey, so it must not go through `ToQColor`.
    return m_backgroundColor == clDefault ? kTrackColor : ToQColor(m_backgroundColor);
}

QString TProgressBar::StateDescription() const
{
    QString text = m_state == pbsPaused  ? QCoreApplication::translate("TProgressBar", "Paused")
                   : m_state == pbsError ? QCoreApplication::translate("TProgressBar", "Error")
                                         : QCoreApplication::translate("TProgressBar", "Normal");
    if (m_style == pbstMarquee)
        text = QCoreApplication::translate("TProgressBar", "%1, marquee").arg(text);
    return text;
}

void TProgressBar::NotifyDescription(bool busyChanged)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    if (busyChanged) {
        QAccessible::State changed;
        // The event carries the set of flags that changed, not their new values, so this is true
        // both on entering and on leaving the marquee.
        changed.busy = true;
        QAccessibleStateChangeEvent busy(this, changed);
        QAccessible::updateAccessibility(&busy);
    }
}

void TProgressBar::paintEvent(QPaintEvent*)
{
    const QRect track = TrackRect();

    QPainter p(this);
    // The frame filled rather than stroked: a pen one pixel wide on whole coordinates
    // misses the last device row and column on high-density screens.
    const QRect r = rect();
    p.fillRect(r.left(), r.top(), r.width(), 1, kFrameColor);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, kFrameColor);
    p.fillRect(r.left(), r.top(), 1, r.height(), kFrameColor);
    p.fillRect(r.right(), r.top(), 1, r.height(), kFrameColor);
    p.fillRect(track, TrackColor());

    const QColor fill = FillColor();
    if (m_style == pbstMarquee) {
        p.fillRect(MarqueeRect(), fill);
    } else if (m_smooth) {
        p.fillRect(FillRect(), fill);
    } else {
        for (const QRect& block : ProgressBarGeometry::BlockRects(FillRect(), track, m_orientation))
            p.fillRect(block, fill);
    }
}
