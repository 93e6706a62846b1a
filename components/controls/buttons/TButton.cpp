/*
 * Draws and drives a push button with three looks: plain, command link and split, the last with
 * its arrow as a widget of its own. Setters that affect the look store a value and lead to a
 * repaint; picture, places and colours are then worked out from the current state through
 * ButtonGeometry. Clicks on the face end in Click, while the arrow and Alt+Down end in DropDown.
 * What a style needs besides painting, the arrow and the accessible description, is settled by
 * StyleChanged, which is held back until Loaded while a definition is being read.
 */
#include "TButton.h"
#include "ButtonGeometry.h"
#include "TButtonArrowPart.h"
#include "TImageMargins.h"
#include "controls/common/TImageList.h"
#include "controls/common/TPopupMenu.h"
#include "core/Contrast.h"
#include "core/Published.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

SHOWCASE_ENUM_INFO(TButtonStyle, {bsPushButton, "bsPushButton"}, {bsCommandLink, "bsCommandLink"},
                   {bsSplitButton, "bsSplitButton"})
SHOWCASE_ENUM_INFO(TImageAlignment, {iaLeft, "iaLeft"}, {iaRight, "iaRight"}, {iaTop, "iaTop"},
                   {iaBottom, "iaBottom"}, {iaCenter, "iaCenter"})

namespace {

/// The picture in grey, lighter, keeping its mask: the look of a disabled button's image.
QImage Greyed(const QImage& picture)
{
    // The loop reads and writes whole QRgb values with plain alpha, so the picture must be in this
    // 32-bit format first; in a premultiplied one a grey level above the alpha would be invalid.
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Squeezes the grey into the upper half of the range: black becomes 128 and white 128
            // + 127 = 255.
            const int level = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

/// The larger font of a command link's main text.
QFont MainTextFont(QFont font)
{
    // A font sized in points reports a pixel size of -1; its line height stands in for it then.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    // Multiplied before dividing to keep the precision: 12 pixels become 16, and 13 become 17.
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
    // The shaft fills the left half between 3/8 and 5/8 of the height, the head the right half
    // between 1/8 and 7/8. In a 16 pixel box the shaft runs from 6 to 10, the head from 2 to 14,
    // and the tip is at 8.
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
    // On a face 5000 wide with columns 200 to 299 exposed, the style gets columns 184 to 315.
    return face & exposed.adjusted(-Margin, -Margin, Margin, Margin);
}

// True exactly when a side exceeds 2048: with nothing exposed, StyleRect cuts such a face down to
// a small corner, and returns any other face unchanged.
bool Huge(const QRect& face)
{
    return StyleRect(face, QRect()) != face;
}

} // namespace

const TClassInfo& TButton::StaticClass()
{
    // Built on the first call and shared by all buttons. ImageMargins is published without a
    // setter: the button makes that object itself, and only its contents change.
    static const TClassInfo info = TClassBuilder<TButton>("TButton", &TWinControl::StaticClass())
                                       .Prop("Caption", &TButton::Caption, &TButton::SetCaption)
                                       .Prop("Style", &TButton::Style, &TButton::SetStyle)
                                       .Prop("CommandLinkHint", &TButton::CommandLinkHint, &TButton::SetCommandLinkHint)
                                       .Prop("WordWrap", &TButton::WordWrap, &TButton::SetWordWrap)
                                       .Prop("Images", &TButton::Images, &TButton::SetImages)
                                       .Prop("ImageIndex", &TButton::ImageIndex, &TButton::SetImageIndex)
                                       .Prop("HotImageIndex", &TButton::HotImageIndex, &TButton::SetHotImageIndex)
                                       .Prop("PressedImageIndex", &TButton::PressedImageIndex, &TButton::SetPressedImageIndex)
                                       .Prop("DisabledImageIndex", &TButton::DisabledImageIndex, &TButton::SetDisabledImageIndex)
                                       .Prop("SelectedImageIndex", &TButton::SelectedImageIndex, &TButton::SetSelectedImageIndex)
                                       .Prop("ImageAlignment", &TButton::ImageAlignment, &TButton::SetImageAlignment)
                                       .Object("ImageMargins", &TButton::ImageMargins)
                                       .Prop("DropDownMenu", &TButton::DropDownMenu, &TButton::SetDropDownMenu)
                                       .Event("OnClick", &TButton::OnClick)
                                       .Event("OnDropDownClick", &TButton::OnDropDownClick)
                                       .Creatable()
                                       .Build();
    return info;
}

TButton::TButton(TComponent* owner)
    : TWinControlOf<QPushButton>(owner),
      m_imageMargins(std::make_unique<TImageMargins>())
{
    setAutoFillBackground(false);
    // Makes Qt repaint when the mouse enters or leaves, which the hot picture and link colours
    // need because they read underMouse() while painting.
    setAttribute(Qt::WA_Hover);
    // Otherwise a Qt dialog could treat this button as the one Enter presses while the focus is
    // elsewhere; keyPressEvent deals with Enter on the focused button.
    setAutoDefault(false);
    QObject::connect(this, &QPushButton::clicked, this, [this] { Click(); });
    // Margins are edited in place, without passing through a setter of the button, so this
    // callback is how a change reaches the screen.
    m_imageMargins->OnChange = [this] { Relayout(); };
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

// Defined in this file because deleting the margins through their unique_ptr needs the complete
// type.
TButton::~TButton() = default;

// Gives the arrow to callers that need it before the button has been shown, making it on demand.
// Null while loading or for a button that has never been split, unless an arrow exists; after a
// change to another style the hidden arrow is still returned.
QAbstractButton* TButton::ArrowPart() const
{
    if (!m_arrow && m_style == bsSplitButton && !Loading())
        const_cast<TButton*>(this)->MakeArrowPart();
    return m_arrow;
}

// Callers check first that there is no arrow yet: a second call would leave the old one in place
// with nothing pointing to it.
void TButton::MakeArrowPart()
{
    m_arrow = new TButtonArrowPart(this);
    QObject::connect(m_arrow, &QAbstractButton::clicked, this, [this] { DropDown(); });
    m_arrow->setGeometry(ButtonGeometry::SplitArrowRect(size()));
    // Qt does not show a child added to a parent that is already visible, so it is shown
    // explicitly.
    m_arrow->show();
}

// Mouse and Space arrive here through Qt's clicked signal, and Enter does too, since keyPressEvent
// calls click().
void TButton::Click()
{
    Fire(OnClick);
}

void TButton::SetStyle(TButtonStyle v)
{
    if (v == m_style)
        return;
    m_style = v;
    // While loading only stored: Loaded shows the style once the rest is known.
    if (!Loading())
        StyleChanged();
}

// Brings the arrow, the accessible description and the look in line with the style and hint. It
// can be called repeatedly, as it makes an arrow only when there is none.
void TButton::StyleChanged()
{
    // Made the first time a split button is shown or asked for it: most buttons never
    // are split ones, and one on a page not shown needs none yet.
    if (m_style == bsSplitButton && !m_arrow && isVisible())
        MakeArrowPart();
    // Leaving the split style hides the arrow and keeps it, so coming back reuses the same widget
    // and its connection.
    if (m_arrow) {
        m_arrow->setGeometry(ButtonGeometry::SplitArrowRect(size()));
        m_arrow->setVisible(m_style == bsSplitButton);
    }
    // A command link's note is what describes it to a screen reader. Qt tells every
    // write as a change: an unchanged description is not written again.
    if (const QString note = m_style == bsCommandLink ? m_commandLinkHint : QString(); note != accessibleDescription())
        setAccessibleDescription(note);
    update();
}

void TButton::SetCommandLinkHint(const QString& v)
{
    if (v == m_commandLinkHint)
        return;
    m_commandLinkHint = v;
    // Goes through StyleChanged and not just a repaint, because the hint is also the accessible
    // description of a command link.
    if (!Loading())
        StyleChanged();
}

void TButton::SetWordWrap(bool v)
{
    if (v == m_wordWrap)
        return;
    m_wordWrap = v;
    Relayout();
}

void TButton::SetImages(TImageList* v)
{
    if (SetReference(m_images, v))
        Relayout();
}

// Forgets a list or menu that is going away. Without it, painting or DropDown would follow a
// dangling pointer; with it, the button shows no picture or opens no menu. Losing the menu needs
// no repaint, as the face does not show it.
void TButton::Notification(TComponent* component)
{
    TWinControl::Notification(component);
    // By address: the component is no longer of its class while it is being destroyed.
    if (!component)
        return;
    if (static_cast<TComponent*>(m_images) == component) {
        m_images = nullptr;
        Relayout();
    }
    if (static_cast<TComponent*>(m_dropDownMenu) == component)
        m_dropDownMenu = nullptr;
}

// Stores any value, even one past the end of the list. ShownImageIndex checks the range when the
// picture is needed, so list and indexes can be set in either order.
void TButton::SetImageIndexField(int& field, int v)
{
    if (v == field)
        return;
    field = v;
    Relayout();
}

void TButton::SetImageIndex(int v)
{
    SetImageIndexField(m_imageIndex, v);
}
void TButton::SetHotImageIndex(int v)
{
    SetImageIndexField(m_hotImageIndex, v);
}
void TButton::SetPressedImageIndex(int v)
{
    SetImageIndexField(m_pressedImageIndex, v);
}
void TButton::SetDisabledImageIndex(int v)
{
    SetImageIndexField(m_disabledImageIndex, v);
}
void TButton::SetSelectedImageIndex(int v)
{
    SetImageIndexField(m_selectedImageIndex, v);
}

void TButton::SetImageAlignment(TImageAlignment v)
{
    if (v == m_imageAlignment)
        return;
    m_imageAlignment = v;
    Relayout();
}

// Picks the picture for the current state, or -1 for none. An own index of -1 falls back to
// ImageIndex, not to the next state: with ImageIndex 2, hot 5 and pressed -1, a hovered button
// shows 5 and a pressed one 2.
int TButton::ShownImageIndex() const
{
    if (!m_images)
        return -1;
    int index = m_imageIndex;
    const auto look = [&index](int own) {
        if (own != -1)
            index = own;
    };
    // One look at a time, the strongest first.
    if (!isEnabled())
        look(m_disabledImageIndex);
    else if (isDown())
        look(m_pressedImageIndex);
    else if (underMouse())
        look(m_hotImageIndex);
    else if (hasFocus())
        look(m_selectedImageIndex);
    // An index outside the list means no picture, even if ImageIndex itself would be valid.
    return index >= 0 && index < m_images->Count() ? index : -1;
}

namespace {

// The same inset that PaintImageAndCaption clips to, so the two must change together. A 75 by 25
// face leaves 69 by 19, or 53 by 19 when split.
QRect ContentArea(const TButton& button)
{
    const QRect face = button.Style() == bsSplitButton ? ButtonGeometry::SplitMainRect(button.size()) : button.rect();
    const int inset = ButtonGeometry::ContentInset;
    return face.adjusted(inset, inset, -inset, -inset);
}

} // namespace

ButtonGeometry::TContentLayout TButton::ContentLayout() const
{
    const QRect area = ContentArea(*this);
    const int index = ShownImageIndex();
    // The empty size tells the layout to centre the caption alone and ignore the margins.
    const QSize image = index < 0 ? QSize() : QSize(m_images->Width(), m_images->Height());
    const QFontMetrics metrics = fontMetrics();
    // The great height leaves the width as the only limit, so the result is the wrapped text's
    // true size. TextShowMnemonic keeps the & that marks a shortcut from counting as a visible
    // character, as in painting.
    const QSize text = m_wordWrap ? metrics.boundingRect(QRect(0, 0, std::max(1, area.width()), 1 << 20),
                                                         Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, Caption())
                                        .size()
                                  : metrics.size(Qt::TextShowMnemonic, Caption());
    return ButtonGeometry::ContentLayout(area, image, text, m_imageAlignment, m_imageMargins->ToQMargins());
}

QRect TButton::ImageRect() const
{
    return ContentLayout().Image;
}

QRect TButton::CaptionRect() const
{
    return ContentLayout().Text;
}

void TButton::Relayout()
{
    // No layout is stored, so a repaint is enough to have it worked out afresh.
    update();
}

void TButton::SetDropDownMenu(TPopupMenu* v)
{
    SetReference(m_dropDownMenu, v);
}

void TButton::DropDown(bool fromKeyboard)
{
    // Fired before the menu is looked at, so a handler can still assign or fill it, and it fires
    // even without a menu.
    Fire(OnDropDownClick);
    if (!m_dropDownMenu)
        return;
    const QPoint at = mapToGlobal(QPoint(0, height()));
    TButtonArrowPart* arrow = m_arrow;
    m_dropDownMenu->Popup(at.x(), at.y());
    if (fromKeyboard)
        m_dropDownMenu->HighlightFirst();
    // The arrow is marked open only if the menu is showing after Popup. Were it already closed, no
    // aboutToHide would follow to clear the mark.
    if (QMenu* menu = m_dropDownMenu->Menu(); arrow && menu && menu->isVisible()) {
        arrow->SetOpen(true);
        // Single-shot, so repeated openings do not pile up connections, and tied to the arrow, so
        // it ends if the arrow is destroyed first.
        QObject::connect(
            menu, &QMenu::aboutToHide, arrow, [arrow] { arrow->SetOpen(false); },
            Qt::SingleShotConnection);
    }
}

void TButton::Loaded()
{
    TWinControl::Loaded();
    // SetStyle and SetCommandLinkHint only stored their values while loading; this applies them
    // together.
    StyleChanged();
}

void TButton::showEvent(QShowEvent* e)
{
    QPushButton::showEvent(e);
    // Covers a button that became split while hidden, when StyleChanged put off making the arrow.
    if (m_style == bsSplitButton && !m_arrow && !Loading())
        MakeArrowPart();
}

void TButton::EnabledChanged()
{
    TWinControl::EnabledChanged();
    // The choice of picture, its greying and the text colour all depend on the enabled state.
    update();
}

void TButton::Resized()
{
    TWinControl::Resized();
    // The arrow has a geometry of its own and must be moved to the new right edge; the rest is
    // placed when painted.
    if (m_arrow)
        m_arrow->setGeometry(ButtonGeometry::SplitArrowRect(size()));
}

void TButton::keyPressEvent(QKeyEvent* e)
{
    // Other modifiers are dropped, so Enter on the keypad, which carries the keypad modifier,
    // still counts as plain Enter.
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !mods) {
        // A held key clicks once. Its repeats are still accepted below, so they do not travel on
        // to the parent.
        if (!e->isAutoRepeat())
            click();
        e->accept();
        return;
    }
    // Alt+Down opens a split button's menu, as it opens a drop-down list.
    if (e->key() == Qt::Key_Down && mods == Qt::AltModifier && Style() == bsSplitButton) {
        if (!e->isAutoRepeat())
            DropDown(true);
        e->accept();
        return;
    }
    // Everything else keeps Qt's handling, including Space, which presses on key down and clicks
    // on release.
    QPushButton::keyPressEvent(e);
}

void TButton::paintEvent(QPaintEvent* e)
{
    switch (Style()) {
    case bsCommandLink: {
        QPainter p(this);
        PaintCommandLink(p);
        return;
    }
    case bsSplitButton: {
        QPainter p(this);
        // The bevel covers the whole face, but the content is kept to the main part; the arrow
        // paints itself over the rest.
        PaintPushButton(p, ButtonGeometry::SplitMainRect(size()), e->rect());
        return;
    }
    case bsPushButton:
        // Qt's own painting is used for a caption on one line with no picture, on a face small
        // enough to hand to the style whole.
        if (ShownImageIndex() < 0 && !WordWrap() && !Huge(rect())) {
            QPushButton::paintEvent(e); // the stock face shows a caption alone best
            return;
        }
        QPainter p(this);
        PaintPushButton(p, rect(), e->rect());
        return;
    }
}

void TButton::PaintPushButton(QPainter& p, const QRect& area, const QRect& exposed)
{
    // The stock bevel and focus mark over the whole face, then our own content.
    QStyleOptionButton bevel;
    initStyleOption(&bevel);
    // Text and icon are removed so the style draws only the bevel and focus mark; otherwise the
    // caption would appear twice.
    bevel.text.clear();
    bevel.icon = QIcon();
    bevel.rect = StyleRect(bevel.rect, exposed);
    style()->drawControl(QStyle::CE_PushButton, &bevel, &p, this);
    PaintImageAndCaption(p, area);
}

void TButton::PaintImageAndCaption(QPainter& p, const QRect& area)
{
    const QRect content = area.adjusted(ButtonGeometry::ContentInset, ButtonGeometry::ContentInset,
                                        -ButtonGeometry::ContentInset, -ButtonGeometry::ContentInset);
    p.save();
    // Content larger than the face is cut at the inset, and on a split button it cannot run under
    // the arrow.
    p.setClipRect(content);
    if (const TImageList* images = Images(); images && ShownImageIndex() >= 0) {
        const QImage picture = images->Image(ShownImageIndex(), p.device()->devicePixelRatioF());
        p.drawImage(ImageRect().topLeft(), isEnabled() ? picture : Greyed(picture));
    }
    // Must match the choice made in ContentLayout, or the text would be drawn differently from how
    // it was measured.
    const int wrap = WordWrap() ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
    style()->drawItemText(&p, CaptionRect(), int(Qt::AlignCenter) | wrap | int(Qt::TextShowMnemonic), palette(),
                          isEnabled(), text(), QPalette::ButtonText);
    p.restore();
}

void TButton::PaintCommandLink(QPainter& p)
{
    const bool pressed = isDown();
    const bool hot = underMouse() && isEnabled();
    // With neither state no box is drawn and the background shows through. Pressed wins over hot
    // in both frame and fill.
    if (pressed || hot) {
        p.setPen(QColor(pressed ? kLinkPressedFrame : kLinkHotFrame));
        p.setBrush(QColor(pressed ? kLinkPressedFill : kLinkHotFill));
        // The pen reaches half a pixel to each side of its line, so the inset keeps the frame
        // inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }

    const QFont mainFont = MainTextFont(font());
    // Measured with the two fonts that are used for drawing below; changing one without the other
    // would make the texts overlap or be cut.
    const ButtonGeometry::TCommandLinkLayout layout = ButtonGeometry::CommandLinkLayout(
        size(), QFontMetrics(mainFont), fontMetrics(), text(), CommandLinkHint(), WordWrap());

    const QColor disabled = palette().color(QPalette::Disabled, QPalette::WindowText);
    // At rest the navy stands on the desktop's colour, which may be dark.
    const QColor textColor = !isEnabled() ? disabled : hot ? QColor(kLinkTextHot)
                                                           : ReadableText(QColor(kLinkText), {palette().color(QPalette::Window)}, NeededContrast(mainFont), TTextColour::Fixed);
    DrawLinkGlyph(p, layout.Glyph, !isEnabled() ? disabled : QColor(hot ? kLinkGlyphHot : kLinkGlyph));

    const int wrap = WordWrap() ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
    p.setPen(textColor);
    p.setFont(mainFont);
    p.drawText(layout.Main, int(Qt::AlignLeft | Qt::AlignTop) | wrap | int(Qt::TextShowMnemonic), text());
    if (!layout.Note.isEmpty()) {
        // Back to the control's own font, the one the note was measured in.
        p.setFont(font());
        p.drawText(layout.Note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, CommandLinkHint());
    }
}
