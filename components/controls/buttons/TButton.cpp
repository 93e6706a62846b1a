#include "TButton.h"
#include "ButtonGeometry.h"
#include "TButtonArrowPart.h"
#include "TButtonFace.h"
#include "TImageMargins.h"
#include "controls/common/TImageList.h"
#include "controls/common/TPopupMenu.h"
#include "core/Published.h"

#include <QMenu>

SHOWCASE_ENUM_INFO(TButtonStyle, {bsPushButton, "bsPushButton"}, {bsCommandLink, "bsCommandLink"},
                   {bsSplitButton, "bsSplitButton"})
SHOWCASE_ENUM_INFO(TImageAlignment, {iaLeft, "iaLeft"}, {iaRight, "iaRight"}, {iaTop, "iaTop"},
                   {iaBottom, "iaBottom"}, {iaCenter, "iaCenter"})

const TClassInfo& TButton::StaticClass()
{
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
    : TCustomControl(owner),
      m_face(new TButtonFace(this)),
      m_imageMargins(std::make_unique<TImageMargins>())
{
    setAutoFillBackground(false);
    setFocusProxy(m_face);
    m_face->setAutoDefault(false);
    QObject::connect(m_face, &QPushButton::clicked, this, [this] { Click(); });
    m_imageMargins->OnChange = [this] { Relayout(); };
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

TButton::~TButton() = default;

QPushButton* TButton::Face() const
{
    return m_face;
}

QAbstractButton* TButton::ArrowPart() const
{
    return m_arrow;
}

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

void TButton::StyleChanged()
{
    // Made the first time the button is a split one: most buttons never are.
    if (m_style == bsSplitButton && !m_arrow) {
        m_arrow = new TButtonArrowPart(m_face);
        QObject::connect(m_arrow, &QAbstractButton::clicked, this, [this] { DropDown(); });
    }
    if (m_arrow) {
        m_arrow->setGeometry(ButtonGeometry::SplitArrowRect(size()));
        m_arrow->setVisible(m_style == bsSplitButton);
    }
    // A command link's note is what describes it to a screen reader.
    m_face->setAccessibleDescription(m_style == bsCommandLink ? m_commandLinkHint : QString());
    m_face->update();
}

void TButton::SetCommandLinkHint(const QString& v)
{
    if (v == m_commandLinkHint)
        return;
    m_commandLinkHint = v;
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
    if (!m_face->isEnabled())
        look(m_disabledImageIndex);
    else if (m_face->isDown())
        look(m_pressedImageIndex);
    else if (m_face->underMouse())
        look(m_hotImageIndex);
    else if (m_face->hasFocus())
        look(m_selectedImageIndex);
    return index >= 0 && index < m_images->Count() ? index : -1;
}

namespace {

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
    const QSize image = index < 0 ? QSize() : QSize(m_images->Width(), m_images->Height());
    const QFontMetrics metrics = m_face->fontMetrics();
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
    m_face->update();
}

void TButton::SetDropDownMenu(TPopupMenu* v)
{
    SetReference(m_dropDownMenu, v);
}

void TButton::DropDown()
{
    Fire(OnDropDownClick);
    if (!m_dropDownMenu)
        return;
    const QPoint at = mapToGlobal(QPoint(0, height()));
    TButtonArrowPart* arrow = m_arrow;
    m_dropDownMenu->Popup(at.x(), at.y());
    if (QMenu* menu = m_dropDownMenu->Menu(); arrow && menu && menu->isVisible()) {
        arrow->SetOpen(true);
        QObject::connect(
            menu, &QMenu::aboutToHide, arrow, [arrow] { arrow->SetOpen(false); },
            Qt::SingleShotConnection);
    }
}

void TButton::Loaded()
{
    TWinControl::Loaded();
    StyleChanged();
}

void TButton::TextChanged()
{
    m_face->setText(Caption());
}

void TButton::EnabledChanged()
{
    TWinControl::EnabledChanged();
    m_face->update();
}

void TButton::Resized()
{
    TWinControl::Resized();
    m_face->setGeometry(rect());
    if (m_arrow)
        m_arrow->setGeometry(ButtonGeometry::SplitArrowRect(size()));
}
