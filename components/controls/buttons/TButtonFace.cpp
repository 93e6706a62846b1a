#include "TButtonFace.h"
#include "ButtonGeometry.h"
#include "TButton.h"
#include "controls/common/TImageList.h"
#include "core/Contrast.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace {

/// The picture in grey, lighter, keeping its mask: the look of a disabled button's image.
QImage Greyed(const QImage& picture)
{
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

/// The larger font of a command link's main text.
QFont MainTextFont(QFont font)
{
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    font.setPixelSize(pixels * 4 / 3);
    font.setBold(true);
    return font;
}

// Command link colours, as desktop command links show them: dark blue text that
// lightens under the mouse, a pale blue box when hot and a deeper one when pressed.
constexpr QRgb kLinkText = qRgb(0x15, 0x1C, 0x55);
constexpr QRgb kLinkTextHot = qRgb(0x07, 0x4A, 0xE5);
constexpr QRgb kLinkHotFill = qRgb(0xE5, 0xF3, 0xFB);
constexpr QRgb kLinkHotFrame = qRgb(0x70, 0xC0, 0xE7);
constexpr QRgb kLinkPressedFill = qRgb(0xCC, 0xE4, 0xF7);
constexpr QRgb kLinkPressedFrame = qRgb(0x56, 0x9D, 0xE5);
constexpr QRgb kLinkGlyph = qRgb(0x2E, 0x9B, 0x3E);
constexpr QRgb kLinkGlyphHot = qRgb(0x3F, 0xC4, 0x52);

/// A right-pointing arrow filling `box`.
void DrawLinkGlyph(QPainter& p, const QRectF& box, const QColor& color)
{
    const qreal w = box.width(), h = box.height();
    QPainterPath arrow;
    arrow.moveTo(box.left(), box.top() + h * 0.375);
    arrow.lineTo(box.left() + w * 0.5, box.top() + h * 0.375);
    arrow.lineTo(box.left() + w * 0.5, box.top() + h * 0.125);
    arrow.lineTo(box.right(), box.top() + h * 0.5);
    arrow.lineTo(box.left() + w * 0.5, box.bottom() - h * 0.125);
    arrow.lineTo(box.left() + w * 0.5, box.bottom() - h * 0.375);
    arrow.lineTo(box.left(), box.bottom() - h * 0.375);
    arrow.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(arrow, color);
    p.restore();
}

/// The rectangle to give the style for a bevel over `face`. The style draws through an
/// image of the size it is given; for a face larger than any screen that would be
/// gigabytes, so it gets only the `exposed` part, with a margin that keeps the edges it
/// draws there outside what shows.
QRect StyleRect(const QRect& face, const QRect& exposed)
{
    constexpr int Largest = 2048;
    if (face.width() <= Largest && face.height() <= Largest)
        return face;
    constexpr int Margin = 16;
    return face & exposed.adjusted(-Margin, -Margin, Margin, Margin);
}

bool Huge(const QRect& face)
{
    return StyleRect(face, QRect()) != face;
}

} // namespace

TButtonFace::TButtonFace(TButton* button)
    : QPushButton(button), m_button(button)
{
    setAttribute(Qt::WA_Hover);
}

void TButtonFace::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !mods) {
        if (!e->isAutoRepeat())
            click();
        e->accept();
        return;
    }
    // Alt+Down opens a split button's menu, as it opens a drop-down list.
    if (e->key() == Qt::Key_Down && mods == Qt::AltModifier && m_button->Style() == bsSplitButton) {
        if (!e->isAutoRepeat())
            m_button->DropDown();
        e->accept();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void TButtonFace::paintEvent(QPaintEvent* e)
{
    switch (m_button->Style()) {
    case bsCommandLink: {
        QPainter p(this);
        PaintCommandLink(p);
        return;
    }
    case bsSplitButton: {
        QPainter p(this);
        PaintPushButton(p, ButtonGeometry::SplitMainRect(size()), e->rect());
        return;
    }
    case bsPushButton:
        if (m_button->ShownImageIndex() < 0 && !m_button->WordWrap() && !Huge(rect())) {
            QPushButton::paintEvent(e); // the stock face shows a caption alone best
            return;
        }
        QPainter p(this);
        PaintPushButton(p, rect(), e->rect());
        return;
    }
}

void TButtonFace::PaintPushButton(QPainter& p, const QRect& area, const QRect& exposed)
{
    // The stock bevel and focus mark over the whole face, then our own content.
    QStyleOptionButton bevel;
    initStyleOption(&bevel);
    bevel.text.clear();
    bevel.icon = QIcon();
    bevel.rect = StyleRect(bevel.rect, exposed);
    style()->drawControl(QStyle::CE_PushButton, &bevel, &p, this);
    PaintImageAndCaption(p, area);
}

void TButtonFace::PaintImageAndCaption(QPainter& p, const QRect& area)
{
    const QRect content = area.adjusted(ButtonGeometry::ContentInset, ButtonGeometry::ContentInset,
                                        -ButtonGeometry::ContentInset, -ButtonGeometry::ContentInset);
    p.save();
    p.setClipRect(content);
    if (const TImageList* images = m_button->Images(); images && m_button->ShownImageIndex() >= 0) {
        const QImage picture = images->Image(m_button->ShownImageIndex(), p.device()->devicePixelRatioF());
        p.drawImage(m_button->ImageRect().topLeft(), isEnabled() ? picture : Greyed(picture));
    }
    const int wrap = m_button->WordWrap() ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
    style()->drawItemText(&p, m_button->CaptionRect(), int(Qt::AlignCenter) | wrap | int(Qt::TextShowMnemonic), palette(),
                          isEnabled(), text(), QPalette::ButtonText);
    p.restore();
}

void TButtonFace::PaintCommandLink(QPainter& p)
{
    const bool pressed = isDown();
    const bool hot = underMouse() && isEnabled();
    if (pressed || hot) {
        p.setPen(QColor(pressed ? kLinkPressedFrame : kLinkHotFrame));
        p.setBrush(QColor(pressed ? kLinkPressedFill : kLinkHotFill));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }

    const QFont mainFont = MainTextFont(font());
    const ButtonGeometry::TCommandLinkLayout layout = ButtonGeometry::CommandLinkLayout(
        size(), QFontMetrics(mainFont), fontMetrics(), text(), m_button->CommandLinkHint(), m_button->WordWrap());

    const QColor disabled = palette().color(QPalette::Disabled, QPalette::WindowText);
    // At rest the navy stands on the desktop's colour, which may be dark.
    const QColor textColor = !isEnabled() ? disabled : hot ? QColor(kLinkTextHot)
                                                           : ReadableText(QColor(kLinkText), {palette().color(QPalette::Window)}, NeededContrast(mainFont), TTextColour::Fixed);
    DrawLinkGlyph(p, layout.Glyph, !isEnabled() ? disabled : QColor(hot ? kLinkGlyphHot : kLinkGlyph));

    const int wrap = m_button->WordWrap() ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
    p.setPen(textColor);
    p.setFont(mainFont);
    p.drawText(layout.Main, int(Qt::AlignLeft | Qt::AlignTop) | wrap | int(Qt::TextShowMnemonic), text());
    if (!layout.Note.isEmpty()) {
        p.setFont(font());
        p.drawText(layout.Note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_button->CommandLinkHint());
    }
}
