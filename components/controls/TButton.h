#pragma once

#include "core/TWinControl.h"

class QPushButton;

/// A push button showing its `Caption` centred. `OnClick` fires for a click (press
/// and release on it), Space, and Enter without Shift, Ctrl or Alt while it has the
/// focus; never while loading nor for a `Caption` write. The face is a Qt push
/// button inside the control, which gives the desktop's look and accessibility; the
/// image, command-link and split styles will build on that face.
class TButton : public TWinControl {
    T_CLASS
public:
    explicit TButton(TComponent* owner);

    /// Raises `OnClick` as a click by the user would.
    void Click();
    QPushButton* Face() const { return m_face; }

    TNotifyEvent OnClick;

protected:
    void TextChanged() override;
    void Resized() override;

private:
    QPushButton* m_face;
};
