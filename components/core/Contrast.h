#pragma once

#include "TColor.h"

#include <QColor>
#include <initializer_list>

class QFont;

/// Relative luminance, as the accessibility guidelines define it: 0 for black to 1 for
/// white.
double RelativeLuminance(const QColor& c);

/// The contrast of two colours as the accessibility guidelines measure it: from 1 (the
/// same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

/// What text in `font` needs against its background: 4.5, or 3 for large text (bold
/// from 14 points, else from 18).
double NeededContrast(const QFont& font);

/// Where a text colour comes from, which says how it may be resolved against a
/// background it does not read on.
enum class TTextColour {
    /// The desktop's: taken as a light desktop gives it (black) on a light background,
    /// as a dark one does (white) on a dark one.
    System,
    /// The program's own (a red, a navy): kept on a light background, where it was
    /// chosen to stand; on a dark one lightened, hue kept, as far as it needs.
    Fixed,
};

/// `text` as it is drawn on every one of `backgrounds` (a gradient's two ends, say):
/// unchanged where it reaches `needed` against each of them.
QColor ReadableText(const QColor& text, std::initializer_list<QColor> backgrounds, double needed, TTextColour kind);

/// A control's text colour `text` in `font` as drawn on `backgrounds`: a system colour
/// resolved as the desktop's, any other as the program's own.
QColor ReadableText(TColor text, std::initializer_list<QColor> backgrounds, const QFont& font);
