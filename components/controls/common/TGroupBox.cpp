#include "TGroupBox.h"
#include "TLabel.h"
#include "core/Contrast.h"
#include "core/Published.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

const TClassInfo& TGroupBox::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TGroupBox>("TGroupBox", &TWinControl::StaticClass())
                                       .Prop("Caption", &TGroupBox::Caption, &TGroupBox::SetCaption)
                                       .Creatable()
                                       .Build();
    return info;
}

TGroupBox::TGroupBox(TComponent* owner)
    : TCustomControl(owner)
{
    m_acceptsControls = true;
    SetBounds(0, 0, 185, 105);
    setAutoFillBackground(false);
}

QRect TGroupBox::CaptionRect() const
{
    const QFont font = Font()->ToQFont();
    if (m_captionWidth < 0 || Caption() != m_measuredCaption || font != m_measuredFont) {
        const QString text = LabelDisplayText(Caption(), true).Text;
        m_captionWidth = text.isEmpty() ? 0 : int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
        m_measuredCaption = Caption();
        m_measuredFont = font;
    }
    return {8, 0, m_captionWidth, Font()->TextHeight()};
}

QRect TGroupBox::FrameRect() const
{
    const int top = Font()->TextHeight() / 2;
    return {0, top, Width(), std::max(0, Height() - top)};
}

QRect TGroupBox::ContentRect() const
{
    return rect().adjusted(2, Font()->TextHeight() + 2, -2, -2);
}

void TGroupBox::TextChanged()
{
    update();
    if (Loading())
        return; // a window being built has no listeners yet
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TGroupBox::FontChanged()
{
    TWinControl::FontChanged();
    Realign();
}

void TGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect caption = CaptionRect();
    // The frame line stops a little before and after the caption.
    const QRegion around = caption.width() > 0 ? QRegion(rect()).subtracted(QRegion(caption.adjusted(-2, 0, 2, 0)))
                                               : QRegion(rect());
    // An etched line: a shadow line with a highlight line just inside and below it.
    // The inside is left unpainted, so the parent's colour shows through.
    const QRect frame = FrameRect();
    if (frame.width() >= 2 && frame.height() >= 2) {
        const QRect shadow = frame.adjusted(0, 0, -2, -2), highlight = frame.adjusted(1, 1, -1, -1);
        if (p.deviceTransform().type() <= QTransform::TxTranslate) {
            // Unscaled, a one-pixel pen is drawn span by span, a vertical line a pixel at
            // a time: the same pixels cost far less filled as one-pixel-wide rectangles.
            auto outline = [&](const QRect& r, const QColor& colour) {
                if (r.isNull())
                    return; // as a pen draws no empty rectangle
                const QRect lines[] = {{r.left(), r.top(), r.width() + 1, 1},
                                       {r.left(), r.bottom() + 1, r.width() + 1, 1},
                                       {r.left(), r.top(), 1, r.height() + 1},
                                       {r.right() + 1, r.top(), 1, r.height() + 1}};
                for (const QRect& line : lines)
                    for (const QRect& part : around)
                        if (const QRect shown = line & part; !shown.isEmpty())
                            p.fillRect(shown, colour);
            };
            outline(shadow, ToQColor(clBtnShadow));
            outline(highlight, ToQColor(clBtnHighlight));
        } else {
            // Lines clipped to a region are drawn span by span, many times slower than
            // within a rectangle: the frame is drawn once within each rectangle of it.
            for (const QRect& part : around) {
                p.setClipRect(part);
                p.setPen(ToQColor(clBtnShadow));
                p.drawRect(shadow);
                p.setPen(ToQColor(clBtnHighlight));
                p.drawRect(highlight);
            }
            p.setClipping(false);
        }
    }
    if (caption.width() > 0) {
        const QFont font = Font()->ToQFont();
        p.setPen(ReadableText(isEnabled() ? Font()->Color() : clGrayText, {palette().color(backgroundRole())}, font));
        p.setFont(font);
        p.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, Caption());
    }
}
