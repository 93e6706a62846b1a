/*
 * Stores the settings of one image button and chooses the image for its current look. The plain
 * settings share the `Set` template, which calls `OnChange` only when a value really differs,
 * while the menu has its own setter and callback.
 */
#include "TEditButton.h"
#include "controls/common/TPopupMenu.h"
#include "core/Published.h"

// The table is built on the first call and shared by all later ones.
const TClassInfo& TEditButton::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TEditButton>("TEditButton", nullptr)
                                       .Prop("Visible", &TEditButton::Visible, &TEditButton::SetVisible)
                                       .Prop("Enabled", &TEditButton::Enabled, &TEditButton::SetEnabled)
                                       .Prop("ImageIndex", &TEditButton::ImageIndex, &TEditButton::SetImageIndex)
                                       .Prop("HotImageIndex", &TEditButton::HotImageIndex, &TEditButton::SetHotImageIndex)
                                       .Prop("PressedImageIndex", &TEditButton::PressedImageIndex, &TEditButton::SetPressedImageIndex)
                                       .Prop("DisabledImageIndex", &TEditButton::DisabledImageIndex, &TEditButton::SetDisabledImageIndex)
                                       .Prop("DropDownMenu", &TEditButton::DropDownMenu, &TEditButton::SetDropDownMenu)
                                       .Build();
    return info;
}

void TEditButton::SetDropDownMenu(TPopupMenu* v)
{
    if (v == m_dropDownMenu)
        return;
    // Stored before the callback runs, so a handler that reads `DropDownMenu` sees the new menu.
    // Clearing it with null calls nothing.
    m_dropDownMenu = v;
    if (v && OnMenuNamed)
        OnMenuNamed(v);
}

int TEditButton::ShownImageIndex(TEditButtonState state) const
{
    int index = -1;
    switch (state) {
    case TEditButtonState::Normal:
        break;
    case TEditButtonState::Hot:
        index = m_hotImageIndex;
        break;
    case TEditButtonState::Pressed:
        index = m_pressedImageIndex;
        break;
    case TEditButtonState::Disabled:
        index = m_disabledImageIndex;
        break;
    }
    // With `ImageIndex` 4 and no hot image, Hot shows 4; if both are -1 the result is -1, no
    // image.
    return index >= 0 ? index : m_imageIndex;
}
