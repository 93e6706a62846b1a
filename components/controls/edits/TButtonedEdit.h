#pragma once

#include "TEdit.h"
#include "TEditButton.h"

#include <memory>

class TEditButtonFace;
class TImageList;

/// An edit with an image button at each end inside its border. Each visible button
/// is one image of `Images` in size, at the top of the inner area; the text keeps
/// clear of it (a margin of the image width + 2 while shown, 0 while hidden). A click
/// (press and release over the same button) raises `OnLeftButtonClick` or
/// `OnRightButtonClick` with the edit as Sender. The buttons never take the focus.
class TButtonedEdit : public TEdit {
    T_CLASS
public:
    explicit TButtonedEdit(TComponent* owner);
    ~TButtonedEdit() override;

    /// Source of both buttons' images, and so of their size; none: no buttons shown.
    TImageList* Images() const { return m_images; }
    void SetImages(TImageList* v);
    TEditButton* LeftButton() const { return m_left.get(); }
    TEditButton* RightButton() const { return m_right.get(); }

    /// The button's widget (for its geometry, look and accessibility).
    QWidget* ButtonFace(const TEditButton* button) const;
    /// The button's area in the edit's coordinates; empty while it is hidden.
    QRect ButtonRect(const TEditButton* button) const;

    void Notification(TComponent* component) override;
    void Loaded() override;

    TNotifyEvent OnLeftButtonClick;
    TNotifyEvent OnRightButtonClick;

protected:
    void Resized() override;

private:
    friend class TEditButtonFace;
    /// Places and shows the buttons and sets the text margins; once loaded, as the
    /// settings then are.
    void UpdateButtons();
    void ButtonClicked(const TEditButton* button);
    QSize ImageSize() const;

    TImageList* m_images = nullptr;
    std::unique_ptr<TEditButton> m_left;
    std::unique_ptr<TEditButton> m_right;
    TEditButtonFace* m_leftFace;
    TEditButtonFace* m_rightFace;
};

/// "Search" for ":/pictures/search.xpm": what a button showing that picture is named
/// for assistive technologies.
QString PictureTitle(const QString& path);
