#pragma once

#include <QColor>

/// How a list view's group texts keep reading on the palette's background, by the
/// contrast arithmetic of the accessibility guidelines (core/Contrast.h).
namespace ListViewContrast {

/// Text must keep this contrast to its background (the guidelines' 4.5:1).
inline constexpr double ReadableContrast = 4.5;

/// `wanted` where it reads on `background`; otherwise `wanted` moved toward the
/// palette's `text` colour (or black or white, should that not read either) in
/// tenths, until it does. So a light palette keeps the designed colours, and a dark
/// one gets lighter ones of the same hue.
QColor Readable(const QColor& wanted, const QColor& background, QColor text);

} // namespace ListViewContrast
