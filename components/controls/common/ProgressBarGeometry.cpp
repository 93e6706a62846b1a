#include "ProgressBarGeometry.h"

#include <algorithm>
#include <cmath>

namespace ProgressBarGeometry {

namespace {

constexpr int kBlockGap = 2;

} // namespace

QRect TrackRect(QSize size)
{
    return QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1);
}

QRect FillRect(QRect track, int min, int max, double value, TProgressBarOrientation orientation)
{
    const bool horizontal = orientation == pbHorizontal;
    const int length = horizontal ? track.width() : track.height();
    const double fraction = max > min ? std::clamp((value - min) / (double(max) - min), 0.0, 1.0) : 0.0;
    const int filled = int(std::lround(fraction * std::max(0, length)));
    if (horizontal)
        return QRect(track.left(), track.top(), filled, track.height());
    return QRect(track.left(), track.bottom() + 1 - filled, track.width(), filled);
}

std::vector<QRect> BlockRects(QRect fill, QRect track, TProgressBarOrientation orientation)
{
    std::vector<QRect> blocks;
    const bool horizontal = orientation == pbHorizontal;
    const int thickness = horizontal ? track.height() : track.width();
    const int block = std::max(2, thickness * 2 / 3);
    if (horizontal) {
        const int end = fill.left() + fill.width();
        for (int x = fill.left(); x < end; x += block + kBlockGap)
            blocks.emplace_back(x, fill.top(), std::min(block, end - x), fill.height());
    } else {
        const int end = fill.top();
        for (int bottom = fill.top() + fill.height(); bottom > end; bottom -= block + kBlockGap) {
            const int h = std::min(block, bottom - end);
            blocks.emplace_back(fill.left(), bottom - h, fill.width(), h);
        }
    }
    return blocks;
}

int MarqueeLength(QRect track, TProgressBarOrientation orientation)
{
    const int length = std::max(0, orientation == pbHorizontal ? track.width() : track.height());
    return std::min(length, std::max(8, length / 4));
}

int MarqueeCycle(QRect track, TProgressBarOrientation orientation)
{
    const int length = std::max(0, orientation == pbHorizontal ? track.width() : track.height());
    return std::max(1, length + MarqueeLength(track, orientation));
}

QRect MarqueeRect(QRect track, int phase, TProgressBarOrientation orientation)
{
    const int cycle = MarqueeCycle(track, orientation);
    const int marker = MarqueeLength(track, orientation);
    const int p = ((phase % cycle) + cycle) % cycle;
    if (orientation == pbHorizontal)
        return QRect(track.left() - marker + p, track.top(), marker, track.height()).intersected(track);
    return QRect(track.left(), track.bottom() + 1 - p, track.width(), marker).intersected(track);
}

double TransitionValue(double from, double to, int tick, int ticks)
{
    if (ticks <= 0 || tick >= ticks)
        return to;
    const double t = double(std::max(0, tick)) / ticks;
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);
    return from + (to - from) * eased;
}

} // namespace ProgressBarGeometry
