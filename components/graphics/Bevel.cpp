/*
 * Builds the frame from four one-pixel fills, where a later fill overwrites the corner it shares;
 * the QPainter overload only supplies fillRect as the fill.
 */
#include "Bevel.h"

#include <QPainter>

namespace Bevel {

void DrawFrame(const TFill& fill, const QRect& r, const QColor& topLeft, const QColor& bottomRight, TTopRight corner)
{
    // Starting one pixel lower leaves the corner to the top edge drawn before.
    const int rightTop = corner == TTopRight::TopLeftColour ? r.top() + 1 : r.top();
    fill(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    fill(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    fill(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    fill(QRect(r.right(), rightTop, 1, r.bottom() + 1 - rightTop), bottomRight);
}

void DrawFrame(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight, TTopRight corner)
{
    DrawFrame([&p](const QRect& part, const QColor& c) { p.fillRect(part, c); }, r, topLeft, bottomRight, corner);
}

} // namespace Bevel
