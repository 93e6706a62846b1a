/*
 * Measures, outlines and paints a hint as a rounded box with an optional image, title and
 * description. Layout computes the parts from the hint's present content and fonts; HintSize takes
 * the window's size from it, and PaintHint computes it again to place the content. The two agree
 * only while content, images, style and fonts stay the same between sizing and painting. HintShape
 * serves both as the painted outline and as the window's mask.
 */
#include "TBalloonHint.h"
#include "controls/common/TImageList.h"
#include "core/Published.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QToolTip>

const TClassInfo& TBalloonHint::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TBalloonHint>("TBalloonHint", &TCustomHint::StaticClass())
                                       .Creatable()
                                       .Build();
    return info;
}

TBalloonHint::TBalloonHint(TComponent* owner)
    : TCustomHint(owner)
{
}

QFont TBalloonHint::TitleFont()
{
    QFont f = QToolTip::font();
    f.setBold(true);
    return f;
}

QFont TBalloonHint::DescriptionFont()
{
    return QToolTip::font();
}

int TBalloonHint::ShownImage() const
{
    const int index = ImageIndex();
    // With -1 for a missing list or an index out of range, Layout reserves no image column and
    // PaintHint never reaches Draw.
    return Images() && index >= 0 && index < Images()->Count() ? index : -1;
}

TBalloonHint::TLayout TBalloonHint::Layout() const
{
    TLayout out;
    const bool hasImage = ShownImage() >= 0;
    const QSize image = hasImage ? QSize(Images()->Width(), Images()->Height()) : QSize();
    const QFontMetrics titleMetrics(TitleFont());
    const QFontMetrics descriptionMetrics(DescriptionFont());
    // An absent text keeps the invalid size -1 by -1, which counts as empty. With both absent the
    // widest text is -1, so the text column becomes 0 instead of two bare margins.
    const QSize title = Title().isEmpty() ? QSize() : titleMetrics.size(0, Title());
    const QSize description = Description().isEmpty() ? QSize() : descriptionMetrics.size(0, Description());

    const int imageColumn = hasImage ? image.width() + 2 * Margin : 0;
    const int textWidth = std::max(title.width(), description.width());
    const int textColumn = textWidth > 0 ? textWidth + 2 * Margin : 0;
    const int lines = (title.isEmpty() ? 0 : 1) + (description.isEmpty() ? 0 : 1);
    const int lineHeight = std::max(title.height(), description.height());
    // One margin above, between and below the lines. Two texts 16 high give 2 * (16 + 6) + 6 = 50;
    // an image 32 high needs 32 + 12 = 44, so the body is 50 high and the image starts at (50 -
    // 32) / 2 = 9.
    const int textHeight = lines * (lineHeight + Margin) + Margin;
    const int height = std::max(hasImage ? image.height() + 2 * Margin : 0, textHeight);
    out.Body = QSize(imageColumn + textColumn, height);

    if (hasImage)
        out.Image = QRect(QPoint(Margin, (height - image.height()) / 2), image);
    // Each text centred in its half of the text column; a lone text takes all of it.
    const QRect column(imageColumn, 0, textColumn, height);
    if (lines == 2) {
        out.Title = QRect(column.x(), 0, column.width(), height / 2);
        // The lower half takes the odd pixel: a height of 51 splits into 25 and 26.
        out.Description = QRect(column.x(), height / 2, column.width(), height - height / 2);
    } else if (!title.isEmpty()) {
        out.Title = column;
    } else {
        out.Description = column;
    }
    return out;
}

QSize TBalloonHint::HintSize() const
{
    const QSize body = Layout().Body;
    // The strip is added to the height only; BodyRect must take the same strip off again, or the
    // content would no longer fit its box.
    return Style() == bhsBalloon ? QSize(body.width(), body.height() + StemStrip) : body;
}

QRect TBalloonHint::BodyRect(const QRect& rect, const THintPlace& place) const
{
    if (Style() != bhsBalloon)
        return rect;
    return place.StemUp ? rect.adjusted(0, StemStrip, 0, 0) : rect.adjusted(0, 0, 0, -StemStrip);
}

QPainterPath TBalloonHint::HintShape(const QRect& rect, const THintPlace& place) const
{
    const QRect body = BodyRect(rect, place);
    QPainterPath path;
    path.addRoundedRect(QRectF(body), 4, 4);
    if (Style() != bhsBalloon)
        return path;
    // The stem: a triangle from the body's edge to the pointer, kept off the corners.
    const int base = std::clamp(place.StemX, body.left() + 8, body.right() - 8 - StemStrip);
    QPolygonF stem;
    // The tip touches the window's edge on the pointer's side. The base lies one pixel inside the
    // body in both directions, so the two shapes overlap and unite into one outline without a line
    // between them.
    if (place.StemUp)
        stem << QPointF(base, body.top() + 1) << QPointF(place.StemX, rect.top()) << QPointF(base + StemStrip, body.top() + 1);
    else
        stem << QPointF(base, body.bottom()) << QPointF(place.StemX, rect.bottom() + 1) << QPointF(base + StemStrip, body.bottom());
    QPainterPath stemPath;
    stemPath.addPolygon(stem);
    stemPath.closeSubpath();
    return path.united(stemPath);
}

void TBalloonHint::PaintHint(QPainter& painter, const QRect& rect, const THintPlace& place) const
{
    const QPalette palette = QToolTip::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(HintShape(rect, place), palette.color(QPalette::ToolTipBase));
    // The outline half a pixel inside the edge, so that all of it falls within the
    // window's mask and covers whole device pixels at any scale.
    painter.save();
    painter.translate(0.5, 0.5);
    // A body 100 wide is outlined from 0.5 to 99.5, and the pen's half pixel on each side fills 0
    // to 100 exactly.
    painter.strokePath(HintShape(rect.adjusted(0, 0, -1, -1), place), QPen(palette.color(QPalette::ToolTipText), 1));
    painter.restore();
    painter.setRenderHint(QPainter::Antialiasing, false);

    const TLayout layout = Layout();
    // Layout counts from (0, 0) of the body, so everything drawn below is shifted by the body's
    // corner; with the stem up that is 10 pixels down.
    const QPoint origin = BodyRect(rect, place).topLeft();
    if (!layout.Image.isEmpty())
        Images()->Draw(painter, origin.x() + layout.Image.x(), origin.y() + layout.Image.y(), ShownImage());
    painter.setPen(palette.color(QPalette::ToolTipText));
    if (!layout.Title.isEmpty()) {
        painter.setFont(TitleFont());
        painter.drawText(layout.Title.translated(origin), Qt::AlignCenter | Qt::TextSingleLine, Title());
    }
    if (!layout.Description.isEmpty()) {
        painter.setFont(DescriptionFont());
        painter.drawText(layout.Description.translated(origin), Qt::AlignCenter | Qt::TextSingleLine, Description());
    }
}
