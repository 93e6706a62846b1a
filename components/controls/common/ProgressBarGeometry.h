#pragma once

#include "TProgressBar.h"

#include <QRect>
#include <QSize>

#include <vector>

/// Geometry of a progress bar, as pure functions of its size and settings. The bar
/// paints through these and the tests sample pixels at them.
namespace ProgressBarGeometry {

/// Inside the 1-pixel frame.
QRect TrackRect(QSize size);
/// The part of `track` filled for `value` in `min`..`max`: from the left, or from
/// the bottom when vertical; empty when the range is empty.
QRect FillRect(QRect track, int min, int max, double value, TProgressBarOrientation orientation);
/// The blocks a fill is drawn as when not smooth, the last one cut at the fill's end.
std::vector<QRect> BlockRects(QRect fill, QRect track, TProgressBarOrientation orientation);
/// Length of the marquee marker along the bar.
int MarqueeLength(QRect track, TProgressBarOrientation orientation);
/// Number of phases before the marker starts over: it enters at one end, leaves at the other.
int MarqueeCycle(QRect track, TProgressBarOrientation orientation);
/// The visible part of the marker at `phase`, moving left to right (bottom to top).
QRect MarqueeRect(QRect track, int phase, TProgressBarOrientation orientation);
/// The value shown `tick` ticks into a move down of `ticks` ticks from `from` to `to`:
/// fast at first, easing into the end, exactly `to` at the last tick.
double TransitionValue(double from, double to, int tick, int ticks);

} // namespace ProgressBarGeometry
