/*
 * Computes where the parts of a category panel lie, in the panel's own coordinates, and the pixels
 * and colours they are drawn with. The header takes the top rows; below it comes the strip of a
 * collapsed panel or the body of an expanded one. Widths and heights derived from the panel's size
 * are cut off at zero, so a panel too small for a part gives an empty rectangle, not a negative
 * one.
 */
#include "CategoryPanelGeometry.h"
#include "core/Alignment.h"

#include <algorithm>
#include <cmath>

namespace CategoryPanelGeometry {

QRect HeaderRect(int width, int headerHeight)
{
    return {0, 0, std::max(0, width), std::max(0, headerHeight)};
}

QRect GlyphRect(int width, int headerHeight, QSize glyph, TAlignment alignment)
{
    // Floor, not truncation: a glyph taller than the header rounds the same way as a
    // shorter one.
    const int top = int(std::floor((double(headerHeight) - glyph.height()) / 2)) - 1;
    // In a header of 24, a glyph 16 high starts at row 3. One 27 high starts at -3, where
    // truncation would give -2.
    return {AlignedStart(alignment, width, glyph.width(), GlyphMargin), top, glyph.width(), glyph.height()};
}

QRect CaptionRect(int width, int headerHeight, int glyphWidth)
{
    const int left = glyphWidth + CaptionGap;
    // For width 200 and glyph width 16 the caption runs from 24 up to 176, so it is 152 wide. At
    // width 40 the edges cross, 24 against 16, and the width becomes 0.
    const int right = width - glyphWidth - CaptionGap; // exclusive
    return {left, 0, std::max(0, right - left), std::max(0, headerHeight - 1)};
}

QRect StripRect(int width, int headerHeight)
{
    return {0, headerHeight, std::max(0, width), CollapsedStripHeight};
}

QRect EtchHighlightRect(int width, int headerHeight)
{
    // The highlight and the shadow below it fill the middle two of the strip's six rows: 26 and 27
    // under a header of 24.
    return {EtchInset, headerHeight + 2, std::max(0, width - 2 * EtchInset), 1};
}

QRect EtchShadowRect(int width, int headerHeight)
{
    return {EtchInset, headerHeight + 3, std::max(0, width - 2 * EtchInset), 1};
}

QRect BodyRect(int width, int height, int headerHeight)
{
    return {0, headerHeight, std::max(0, width), std::max(0, height - headerHeight)};
}

QRect SurfaceRect(int width, int height, int headerHeight)
{
    const QRect body = BodyRect(width, height, headerHeight);
    return {body.left() + 1, body.top() + 1, std::max(0, body.width() - 2), std::max(0, body.height() - 2)};
}

TChevronDirection ChevronDirection(bool collapsed, TAlignment alignment)
{
    if (!collapsed)
        return TChevronDirection::Down;
    // A centred chevron points right, like a left-aligned one.
    return alignment == taRightJustify ? TChevronDirection::Left : TChevronDirection::Right;
}

std::vector<QPoint> ChevronPixels(QRect glyph, TChevronDirection direction)
{
    // Each arrowhead is a V of two 4-pixel diagonals, doubled one pixel further along
    // the pointing direction; the second one stands 4 pixels behind the first. The
    // whole figure is 7 pixels across and 9 along.
    constexpr int Arm = 3, Gap = 4, Length = Gap + Arm + 2;
    std::vector<QPoint> points;
    points.reserve(std::size_t{2} * 2 * (Arm + 1) * 2);
    const int across = (direction == TChevronDirection::Down ? glyph.left() + (glyph.width() - 1) / 2
                                                             : glyph.top() + (glyph.height() - 1) / 2);
    const int along = (direction == TChevronDirection::Down ? glyph.top() + (glyph.height() - Length) / 2
                                                            : glyph.left() + (glyph.width() - Length) / 2);
    for (int head : {0, Gap})
        for (int k = 0; k <= Arm; ++k)
            for (int thick : {0, 1}) {
                // Runs from 0 to 8, the tip being at the far end. In a 16-pixel box at the origin,
                // a chevron pointing down covers columns 4 to 10 and rows 3 to 11.
                const int step = head + k + thick; // distance from the figure's back edge
                for (int side : {-1, 1}) {
                    // At k = 3 both sides meet in the middle, so each tip pixel is listed twice.
                    const int a = across + side * (Arm - k);
                    switch (direction) {
                    case TChevronDirection::Down:
                        points.emplace_back(a, along + step);
                        break;
                    case TChevronDirection::Right:
                        points.emplace_back(along + step, a);
                        break;
                    case TChevronDirection::Left:
                        // Mirrors the right-pointing figure: step 0 lands on the last column, step
                        // 8 on the first.
                        points.emplace_back(along + Length - 1 - step, a);
                        break;
                    }
                }
            }
    return points;
}

QRgb GradientColorAt(QRgb base, QRgb end, qint64 index, qint64 count)
{
    // Also keeps the division below from a zero divisor when count is 1.
    if (count <= 1 || index <= 0)
        return base & 0xFFFFFF;
    if (index >= count - 1)
        return end & 0xFFFFFF;
    const double t = double(index) / double(count - 1);
    auto mix = [t](int b, int e) { return int(std::lround(b + (e - b) * t)); };
    // A channel going from 0 to 255 over 5 rows is 128 at index 2, rounded from 127.5. The mask
    // clears the alpha that qRgb sets, as in the two returns above.
    return qRgb(mix(qRed(base), qRed(end)), mix(qGreen(base), qGreen(end)), mix(qBlue(base), qBlue(end))) & 0xFFFFFF;
}

} // namespace CategoryPanelGeometry
