#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;

/// One line of text drawn exactly as `QPainter::drawText(rect, alignment |
/// Qt::TextSingleLine, text)` draws it in the painter's font, but shaped only when the
/// text, the font or the direction changes: shaping is most of what a header costs to
/// paint, and a window being resized paints every header at every step. Where the
/// line sits in the rectangle is worked out at each draw, so a new width or height
/// costs no shaping.
class THeaderCaption {
public:
    /// Draws `text` in `p`'s font and pen, aligned in `rect` by `alignment` (its
    /// horizontal and vertical parts) and clipped to it where it does not fit.
    void Draw(QPainter& p, const QRect& rect, Qt::Alignment alignment, const QString& text);
    /// Whether the last Draw shaped the text again (for tests of when it does).
    bool Reshaped() const { return m_reshaped; }

private:
    /// Shapes `text` unless it is what the kept layout was made from; false where only
    /// drawText itself draws it right (see the definition).
    bool Shape(QPainter& p, const QString& text);

    std::unique_ptr<QTextLayout> m_layout;
    QString m_text;
    QFont m_font;
    int m_dpi = 0;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    qreal m_width = 0;
    qreal m_height = 0;
    bool m_reshaped = false;
};
