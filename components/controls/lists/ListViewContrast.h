#pragma once

#include <QColor>

/// The contrast arithmetic of the accessibility guidelines, by which a list view's
/// group texts keep reading on the palette's background.
namespace ListViewContrast {

/// Text must keep this contrast to its background (the guidelines' 4.5:1).
inline constexpr double ReadableContrast = 4.5;

/// Relative luminance, 0 for black to 1 for white.
double Luminance(const QColor& c);
/// From 1 (the same luminance) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b);
/// `wanted` where it reads on `background`; otherwise `wanted` moved toward the
/// palette's `text` colour (or black or white, should that not read either) in
/// tenths, until it does. So a light palette keeps the designed colours, and a dark
/// one gets lighter ones of the same hue.
QColor Readable(const QColor& wanted, const QColor& background, QColor text);

} // namespace ListViewContrast
