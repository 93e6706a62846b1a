#pragma once

#include "core/TypInfo.h"

#include <functional>

class TPopupMenu;

/// The look a button of a buttoned edit is in.
enum class TEditButtonState { Normal,
                              Hot,
                              Pressed,
                              Disabled };

/// One image button of a TButtonedEdit (`LeftButton`, `RightButton`). Hidden unless
/// switched on; each state's image index -1 falls back to `ImageIndex`.
class TEditButton : public TPersistent {
    T_CLASS
public:
    bool Visible() const { return m_visible; }
    void SetVisible(bool v) { Set(m_visible, v); }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v) { Set(m_enabled, v); }
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int v) { Set(m_imageIndex, v); }
    int HotImageIndex() const { return m_hotImageIndex; }
    void SetHotImageIndex(int v) { Set(m_hotImageIndex, v); }
    int PressedImageIndex() const { return m_pressedImageIndex; }
    void SetPressedImageIndex(int v) { Set(m_pressedImageIndex, v); }
    int DisabledImageIndex() const { return m_disabledImageIndex; }
    void SetDisabledImageIndex(int v) { Set(m_disabledImageIndex, v); }
    /// Dropped below the button when it is pressed, in place of the pressed state.
    TPopupMenu* DropDownMenu() const { return m_dropDownMenu; }
    void SetDropDownMenu(TPopupMenu* v);

    /// The image index the button shows in `state`, -1 for none.
    int ShownImageIndex(TEditButtonState state) const;

    /// Called after any setting changed, and when a menu is named (to watch it).
    std::function<void()> OnChange;
    std::function<void(TPopupMenu*)> OnMenuNamed;

private:
    template <class T>
    void Set(T& field, T v)
    {
        if (field == v)
            return;
        field = v;
        if (OnChange)
            OnChange();
    }
    friend class TButtonedEdit;
    bool m_visible = false;
    bool m_enabled = true;
    int m_imageIndex = -1;
    int m_hotImageIndex = -1;
    int m_pressedImageIndex = -1;
    int m_disabledImageIndex = -1;
    TPopupMenu* m_dropDownMenu = nullptr;
};
