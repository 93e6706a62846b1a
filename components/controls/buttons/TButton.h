#pragma once

#include "core/TWinControl.h"

#include <QPushButton>

#include <memory>

namespace ButtonGeometry {
struct TContentLayout;
}

class QAbstractButton;
class TButtonArrowPart;
class TImageList;
class TImageMargins;
class TPopupMenu;

enum TButtonStyle { bsPushButton,
                    bsCommandLink,
                    bsSplitButton };
enum TImageAlignment { iaLeft,
                       iaRight,
                       iaTop,
                       iaBottom,
                       iaCenter };
SHOWCASE_ENUM_TRAITS(TButtonStyle)
SHOWCASE_ENUM_TRAITS(TImageAlignment)

/// A push button. `OnClick` fires for a click (press and release on it), Space, and
/// Enter without Shift, Ctrl or Alt while it has the focus; never while loading nor
/// for a `Caption` write. It is a Qt push button, which gives the keyboard, the focus
/// and the accessibility and keeps the caption; it paints the image, command-link and
/// split styles itself.
///
/// Every setter returns at once when given the present value.
class TButton : public TWinControlOf<QPushButton> {
    T_CLASS
public:
    explicit TButton(TComponent* owner);
    ~TButton() override;

    /// Raises `OnClick` as a click by the user would.
    void Click();

    /// `bsPushButton`, `bsCommandLink` (caption as the main text with `CommandLinkHint`
    /// beneath) or `bsSplitButton` (a main part and an arrow part dropping
    /// `DropDownMenu`). Written while loading it is only stored, and no size changes.
    TButtonStyle Style() const { return m_style; }
    void SetStyle(TButtonStyle v);
    const QString& CommandLinkHint() const { return m_commandLinkHint; }
    void SetCommandLinkHint(const QString& v);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool v);

    /// The image comes from `Images`: `ImageIndex`, or for the hot, pressed, disabled
    /// and selected (focused) looks their own index, where -1 means `ImageIndex`.
    /// An index outside the list shows no image.
    TImageList* Images() const { return m_images; }
    void SetImages(TImageList* v);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int v);
    int HotImageIndex() const { return m_hotImageIndex; }
    void SetHotImageIndex(int v);
    int PressedImageIndex() const { return m_pressedImageIndex; }
    void SetPressedImageIndex(int v);
    int DisabledImageIndex() const { return m_disabledImageIndex; }
    void SetDisabledImageIndex(int v);
    int SelectedImageIndex() const { return m_selectedImageIndex; }
    void SetSelectedImageIndex(int v);
    TImageAlignment ImageAlignment() const { return m_imageAlignment; }
    void SetImageAlignment(TImageAlignment v);
    /// Space kept free on each side of the image; each side is written on its own,
    /// unchecked, and a changed side re-lays the image at once.
    TImageMargins* ImageMargins() const { return m_imageMargins.get(); }

    /// Where the button shows the image and the caption now (ButtonGeometry::ContentLayout).
    /// The image rectangle is empty when no image shows.
    QRect ImageRect() const;
    QRect CaptionRect() const;
    /// The index of the image the button shows in its present look, or -1.
    int ShownImageIndex() const;

    /// The menu a split button's arrow part drops, with its top-left corner at the
    /// button's bottom-left corner.
    TPopupMenu* DropDownMenu() const { return m_dropDownMenu; }
    void SetDropDownMenu(TPopupMenu* v);
    /// What a click on the arrow part does: `OnDropDownClick`, then drops `DropDownMenu`.
    /// Dropped from the keyboard, the menu opens with its first item highlighted.
    void DropDown(bool fromKeyboard = false);
    /// The arrow part of a split button: a child of the button, shown in that style only;
    /// null until the button first is one (made when it is first shown or asked for).
    QAbstractButton* ArrowPart() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDropDownClick;

    void Loaded() override;
    void Notification(TComponent* component) override;

protected:
    QString StoredText() const override { return text(); }
    void StoreText(const QString& v) override { setText(v); }
    void TextChanged() override {}
    void Resized() override;
    void EnabledChanged() override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    /// The bevel over the whole button (as far as `exposed` needs), the content in `area`.
    void PaintPushButton(QPainter& p, const QRect& area, const QRect& exposed);
    void PaintCommandLink(QPainter& p);
    void PaintImageAndCaption(QPainter& p, const QRect& area);
    void StyleChanged();
    void MakeArrowPart();
    void SetImageIndexField(int& field, int v);
    ButtonGeometry::TContentLayout ContentLayout() const;
    /// The image and caption laid out again with the present settings.
    void Relayout();

    TButtonArrowPart* m_arrow = nullptr;
    TButtonStyle m_style = bsPushButton;
    QString m_commandLinkHint;
    bool m_wordWrap = false;
    TImageList* m_images = nullptr;
    int m_imageIndex = -1;
    int m_hotImageIndex = -1;
    int m_pressedImageIndex = -1;
    int m_disabledImageIndex = -1;
    int m_selectedImageIndex = -1;
    TImageAlignment m_imageAlignment = iaLeft;
    std::unique_ptr<TImageMargins> m_imageMargins;
    TPopupMenu* m_dropDownMenu = nullptr;
};
