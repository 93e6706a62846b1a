#pragma once

#include "TButton.h"

#include <QMargins>
#include <QRect>

class QFontMetrics;

/// Geometry of a button's face, as pure functions of its size and settings. The face
/// paints through these and the tests sample pixels at them.
namespace ButtonGeometry {

/// Inset of the image and caption from the face's edges: the bevel's width.
inline constexpr int ContentInset = 3;
/// Width of a split button's arrow part, at the right edge of the face.
inline constexpr int SplitArrowWidth = 16;
/// Space around a command link's glyph and texts, and the glyph's size.
inline constexpr int CommandLinkPadding = 10;
inline constexpr int CommandLinkGlyphSize = 16;
inline constexpr int CommandLinkGap = 8;
/// Space between a command link's main text and its note.
inline constexpr int CommandLinkNoteGap = 3;

/// Where the image and the caption go within `area`.
struct TContentLayout {
    QRect Image; ///< empty when there is no image
    QRect Text;
};

/// Image and caption placed as one block centred in `area`. The image keeps `margins`
/// free around it (all four, whatever the alignment), so image plus margins form a cell:
/// `iaLeft` puts the cell left of the caption, `iaRight` right of it, `iaTop` above it,
/// `iaBottom` below it, each centred across the other direction; `iaCenter` centres
/// the cell in `area` and the caption over it. Any margins, ±2147483647 included, give
/// a result without overflow: a place far outside `area` comes back just outside it.
TContentLayout ContentLayout(QRect area, QSize image, QSize text, TImageAlignment alignment, QMargins margins);

/// The main part of a split button (the face less the arrow part) and the arrow part.
QRect SplitMainRect(QSize face);
QRect SplitArrowRect(QSize face);

struct TCommandLinkLayout {
    QRect Glyph;
    QRect Main; ///< the caption, in the larger font
    QRect Note; ///< empty when there is no note
};
/// A command link: the glyph at the top left, the caption right of it (wrapped within
/// the face when `wordWrap`, else one line), the note beneath the caption, always
/// wrapped.
TCommandLinkLayout CommandLinkLayout(QSize face, const QFontMetrics& mainMetrics, const QFontMetrics& noteMetrics,
                                     const QString& caption, const QString& note, bool wordWrap);

} // namespace ButtonGeometry
