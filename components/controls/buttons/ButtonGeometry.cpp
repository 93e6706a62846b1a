/*
 * Works out where the parts of a button's face go, from sizes, fonts and settings alone and
 * without keeping state. ContentLayout does its sums in 64 bits and sends both rectangles through
 * Placed, which brings them back into int range. The split and command-link functions work on the
 * face size directly, and the painting code must use the same results so that the parts line up.
 */
#include "ButtonGeometry.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdint>

namespace ButtonGeometry {

namespace {

using i64 = std::int64_t;

/// A rectangle `size` big at (x, y), moved just outside `area` when it lies wholly
/// beyond it, so that huge coordinates never reach int arithmetic.
QRect Placed(i64 x, i64 y, QSize size, QRect area)
{
    // The limits put the rectangle just touching the area from outside. With an area from 3 to 71
    // and a width of 16, x stays between -13 and 72.
    x = std::clamp<i64>(x, i64(area.left()) - size.width(), i64(area.right()) + 1);
    y = std::clamp<i64>(y, i64(area.top()) - size.height(), i64(area.bottom()) + 1);
    return QRect(int(x), int(y), size.width(), size.height());
}

/// Start of a span `length` long centred in [from, from + room).
i64 Centred(i64 from, i64 room, i64 length)
{
    // A length of 13 in a room of 10 leaves -3 and starts 2 before `from`; plain division would
    // give 1.
    const i64 free = room - length;
    // Rounds towards minus infinity, so a negative free space centres like a positive one.
    return from + (free >= 0 ? free / 2 : -((-free + 1) / 2));
}

} // namespace

TContentLayout ContentLayout(QRect area, QSize image, QSize text, TImageAlignment alignment, QMargins margins)
{
    const i64 left = area.left(), top = area.top(), width = area.width(), height = area.height();
    // Margins belong to the image, so without one they do not shift the caption.
    if (image.isEmpty())
        return {QRect(), Placed(Centred(left, width, text.width()), Centred(top, height, text.height()), text, area)};

    // Widened before adding, since two margins near the int limit would overflow in the sums
    // below.
    const i64 ml = margins.left(), mt = margins.top(), mr = margins.right(), mb = margins.bottom();
    const i64 cellW = ml + image.width() + mr;
    const i64 cellH = mt + image.height() + mb;
    i64 imageX = Centred(left, width, cellW) + ml;
    i64 imageY = Centred(top, height, cellH) + mt;
    i64 textX = Centred(left, width, text.width());
    i64 textY = Centred(top, height, text.height());
    switch (alignment) {
    case iaLeft: {
        // With left 3, width 69, a 16 wide image, margins 2 and 4 and a 30 wide text, the block is
        // 52 wide and starts at 11: image at 13, text at 33.
        const i64 x0 = Centred(left, width, cellW + text.width());
        imageX = x0 + ml;
        textX = x0 + cellW;
        break;
    }
    case iaRight: {
        const i64 x0 = Centred(left, width, cellW + text.width());
        textX = x0;
        imageX = x0 + text.width() + ml;
        break;
    }
    case iaTop: {
        // Only the vertical places change; both parts keep the horizontal centring set above.
        const i64 y0 = Centred(top, height, cellH + text.height());
        imageY = y0 + mt;
        textY = y0 + cellH;
        break;
    }
    case iaBottom: {
        const i64 y0 = Centred(top, height, cellH + text.height());
        textY = y0;
        imageY = y0 + text.height() + mt;
        break;
    }
    case iaCenter:
        break;
    }
    return {Placed(imageX, imageY, image, area), Placed(textX, textY, text, area)};
}

QRect SplitMainRect(QSize face)
{
    // A 75 wide face gives 59 to the main part. Below 16 the main part is empty and the arrow
    // takes the whole width, so the two never overlap.
    return QRect(0, 0, std::max(0, face.width() - SplitArrowWidth), face.height());
}

QRect SplitArrowRect(QSize face)
{
    const int width = std::min(SplitArrowWidth, face.width());
    return QRect(face.width() - width, 0, width, face.height());
}

TCommandLinkLayout CommandLinkLayout(QSize face, const QFontMetrics& mainMetrics, const QFontMetrics& noteMetrics,
                                     const QString& caption, const QString& note, bool wordWrap)
{
    const int textLeft = CommandLinkPadding + CommandLinkGlyphSize + CommandLinkGap;
    // At least 1, so that a face too narrow for any text still has a width to wrap in.
    const int textWidth = std::max(1, face.width() - textLeft - CommandLinkPadding);
    const int far = 1 << 20; // room below: the face clips what does not fit
    const int wrap = wordWrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);

    TCommandLinkLayout layout;
    const QRect mainBounds = mainMetrics.boundingRect(QRect(0, 0, textWidth, far), int(Qt::AlignLeft | Qt::AlignTop) | wrap, caption);
    // At least one line high, so an empty caption still holds its place above the note.
    layout.Main = QRect(textLeft, CommandLinkPadding, textWidth, std::max(mainBounds.height(), mainMetrics.height()));
    // Centres the glyph on the caption's first line, not on the whole wrapped text.
    const int glyphTop = CommandLinkPadding + (mainMetrics.height() - CommandLinkGlyphSize) / 2;
    layout.Glyph = QRect(CommandLinkPadding, glyphTop, CommandLinkGlyphSize, CommandLinkGlyphSize);
    if (!note.isEmpty()) {
        const QRect noteBounds =
            noteMetrics.boundingRect(QRect(0, 0, textWidth, far), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, note);
        // QRect's bottom() is the last row inside, hence the 1: a caption at 10 and 20 high ends
        // at 29, so the note starts at 33.
        layout.Note = QRect(textLeft, layout.Main.bottom() + 1 + CommandLinkNoteGap, textWidth, noteBounds.height());
    }
    return layout;
}

} // namespace ButtonGeometry
