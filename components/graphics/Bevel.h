#pragma once

#include <QColor>
#include <QRect>

#include <functional>

class QPainter;

/// The one-pixel frame that bevels and sunken edges are made of: top and left edges in
/// one colour, bottom and right edges in the other.
namespace Bevel {

/// Which colour the top-right corner pixel takes (the bottom-left one always takes
/// the bottom-right colour).
enum class TTopRight { BottomRightColour,
                       TopLeftColour };

/// Paints one rectangle in one colour.
using TFill = std::function<void(const QRect&, const QColor&)>;

/// Draws the frame on `r`'s outermost pixels through `fill`.
void DrawFrame(const TFill& fill, const QRect& r, const QColor& topLeft, const QColor& bottomRight,
               TTopRight corner = TTopRight::BottomRightColour);
/// The same, straight onto `p`.
void DrawFrame(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight,
               TTopRight corner = TTopRight::BottomRightColour);

} // namespace Bevel
