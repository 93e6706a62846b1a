#pragma once

#include "core/Enums.h"

#include <QRect>
#include <QRgb>
#include <QWidget>

#include <vector>

/// Geometry of a category panel and its header, as pure functions of the sizes and
/// settings involved. The painting walks these; the tests sample pixels at them.
namespace CategoryPanelGeometry {

inline constexpr int DefaultHeaderHeight = 24;
/// Height of the strip under the header of a collapsed panel.
inline constexpr int CollapsedStripHeight = 6;
/// The chevron's glyph box when no image takes its place.
inline constexpr int ChevronBoxSize = 16;
/// Distance of the glyph box from the header's left or right edge.
inline constexpr int GlyphMargin = 4;
/// Space between the glyph width and the caption area, on both sides.
inline constexpr int CaptionGap = 8;
/// Inset of the etched rule from the panel's left and right edges.
inline constexpr int EtchInset = 5;
/// A panel is never higher than Qt lets a widget be.
inline constexpr int MaxPanelHeight = QWIDGETSIZE_MAX;
/// The largest header height: a collapsed panel must still fit in MaxPanelHeight.
inline constexpr int MaxHeaderHeight = MaxPanelHeight - CollapsedStripHeight;

enum class TChevronDirection { Down,
                               Right,
                               Left };

/// The top `headerHeight` rows of a panel `width` wide.
QRect HeaderRect(int width, int headerHeight);
/// Box of the chevron or its image (`glyph` size): one pixel above the header's vertical
/// centre, 4 pixels from the left or right edge, or centred, by `alignment`.
QRect GlyphRect(int width, int headerHeight, QSize glyph, TAlignment alignment);
/// Where the caption may draw: between glyph width + 8 from either edge, over the
/// header's height less one pixel. Independent of where the glyph sits. May be empty.
QRect CaptionRect(int width, int headerHeight, int glyphWidth);
/// The 6-pixel strip under the header of a collapsed panel.
QRect StripRect(int width, int headerHeight);
/// The light and the dark line of the strip's etched rule.
QRect EtchHighlightRect(int width, int headerHeight);
QRect EtchShadowRect(int width, int headerHeight);
/// The body of an expanded panel: everything under the header.
QRect BodyRect(int width, int height, int headerHeight);
/// The body less its one-pixel bevel: where the panel's controls live.
QRect SurfaceRect(int width, int height, int headerHeight);

/// Down on an expanded panel; right on a collapsed one, or left when right-aligned.
TChevronDirection ChevronDirection(bool collapsed, TAlignment alignment);
/// Pixels of the chevron centred in `glyph`: two nested arrowheads, each two pixels
/// thick, 4 pixels apart.
std::vector<QPoint> ChevronPixels(QRect glyph, TChevronDirection direction);

/// Colour of row (or column) `index` of a gradient `count` rows long: each channel
/// interpolated, `base` exactly at index 0 and `end` exactly at index count - 1.
QRgb GradientColorAt(QRgb base, QRgb end, qint64 index, qint64 count);

} // namespace CategoryPanelGeometry
