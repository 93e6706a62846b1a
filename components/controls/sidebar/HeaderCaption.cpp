#include "HeaderCaption.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QTextLine>

#include <cmath>

bool THeaderCaption::Shape(QPainter& p, const QString& text)
{
    const QFont& font = p.font(); // already bound to the device, as drawText uses it
    const int dpi = p.device() ? p.device()->logicalDpiY() : 0;
    const Qt::LayoutDirection direction = p.layoutDirection();
    m_reshaped = false;
    if (m_layout && text == m_text && font == m_font && dpi == m_dpi && direction == m_direction)
        return true;
    m_layout.reset();
    m_text = text;
    m_font = font;
    m_dpi = dpi;
    m_direction = direction;
    // A line or paragraph separator makes more lines, of which drawText keeps as many
    // as the rectangle's height reaches; U+009C separates variants it picks by width.
    // Neither is worth keeping for a header: drawText draws those itself.
    for (QChar c : text)
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QChar(0x9C))
            return false;

    // As drawText does with one line: returns, line feeds and tabs become blanks.
    QString shown = text;
    for (QChar& c : shown)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    m_layout = std::make_unique<QTextLayout>(shown, font);
    QTextOption option;
    option.setTextDirection(direction);
    m_layout->setTextOption(option);
    // Kept whole: Qt otherwise drops the shaped glyphs once laid out.
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    QTextLine line = m_layout->createLine();
    line.setLineWidth(0x01000000); // no wrapping
    line.setPosition(QPointF(0, 0));
    m_layout->endLayout();
    m_width = line.naturalTextWidth();
    m_height = line.ascent() + line.descent();
    m_reshaped = true;
    return true;
}

void THeaderCaption::Draw(QPainter& p, const QRect& rect, Qt::Alignment alignment, const QString& text)
{
    if (text.isEmpty() || p.pen().style() == Qt::NoPen)
        return;
    const Qt::Alignment align = QStyle::visualAlignment(p.layoutDirection(), alignment);
    if (!Shape(p, text)) {
        p.drawText(rect, int(align | Qt::AlignAbsolute | Qt::TextSingleLine), text);
        return;
    }
    const QRectF r(rect);
    qreal yoff = 0;
    if (align & Qt::AlignBottom)
        yoff = r.height() - m_height;
    else if (align & Qt::AlignVCenter)
        yoff = (r.height() - m_height) / 2;
    auto xoff = [&](qreal width) {
        if (align & Qt::AlignRight)
            return r.width() - width;
        if (align & Qt::AlignHCenter)
            return (r.width() - width) / 2;
        return qreal(0);
    };
    const QTextLine line = m_layout->lineAt(0);
    // drawText clips to the rectangle only where the text's box leaves it.
    const bool clip = !r.contains(QRectF(r.x() + xoff(m_width), r.y() + yoff, m_width, m_height));
    if (clip) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    line.draw(&p, QPointF(r.x() + xoff(line.horizontalAdvance()), r.y() + yoff));
    if (clip)
        p.restore();
}
