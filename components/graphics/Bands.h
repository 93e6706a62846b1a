#pragma once

#include <QPainter>
#include <QRegion>

/// Runs `paint` on `p` once for each rectangle of `region`, clipped to that rectangle.
/// Where children cover the middle of a widget, Qt leaves it a ring of bands to paint,
/// and filling through a clip of several rectangles costs the rasterizer a list of
/// spans for every line; through one rectangle it is a plain fill, with the same
/// pixels. A region of many pieces is painted whole, as one pass costs less then.
template <class Paint>
void PaintInBands(QPainter& p, const QRegion& region, Paint&& paint)
{
    if (region.rectCount() <= 1 || region.rectCount() > 8) {
        paint();
        return;
    }
    for (const QRect& band : region) {
        p.setClipRect(band);
        paint();
    }
    p.setClipping(false);
}
