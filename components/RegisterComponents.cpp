/*
 * Hands the descriptions of the component classes to the class registry, then ties accessible
 * interfaces to control classes. The first step is one loop over a list. The second is a run of
 * calls in three forms: a template pairing a control type with an interface type, a function
 * passed for the parts of a control, and a lambda that decides for each object. THintWindow and
 * TForm occur only in the second step, so they get accessible interfaces here without being passed
 * to RegisterClass.
 */
#include "RegisterComponents.h"

#include "controls/ControlAccessibility.h"
#include "controls/TBalloonHint.h"
#include "controls/TButton.h"
#include "controls/TButtonedEdit.h"
#include "controls/TCategoryPanel.h"
#include "controls/TCategoryPanelAccessible.h"
#include "controls/TCategoryPanelGroup.h"
#include "controls/TCategoryPanelGroupAccessible.h"
#include "controls/TCheckBox.h"
#include "controls/TColorGrid.h"
#include "controls/TColorGridAccessible.h"
#include "controls/TEdit.h"
#include "controls/TForm.h"
#include "controls/TGroupBox.h"
#include "controls/TGroupBoxAccessible.h"
#include "controls/TImageList.h"
#include "controls/TLabel.h"
#include "controls/TLabelAccessible.h"
#include "controls/TLinkLabel.h"
#include "controls/TLinkLabelAccessible.h"
#include "controls/THintWindow.h"
#include "controls/THintWindowAccessible.h"
#include "controls/TListView.h"
#include "controls/TListViewAccessible.h"
#include "controls/TPageControl.h"
#include "controls/TPageControlAccessible.h"
#include "controls/TPanel.h"
#include "controls/TPopupMenu.h"
#include "controls/TProgressBar.h"
#include "controls/TProgressBarAccessible.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"
#include "controls/TSpinEditAccessible.h"
#include "controls/TTimer.h"
#include "streaming/ClassRegistry.h"

void RegisterComponents()
{
    // A braced list cannot hold references, so it holds the addresses of the class descriptions,
    // and the loop turns each back into a reference for RegisterClass.
    for (const TClassInfo* info : {
             &TPanel::StaticClass(),
             &TPageControl::StaticClass(),
             &TTabSheet::StaticClass(),
             &TCategoryPanelGroup::StaticClass(),
             &TCategoryPanel::StaticClass(),
             &TImageList::StaticClass(),
             &TTimer::StaticClass(),
             &TPopupMenu::StaticClass(),
             &TMenuItem::StaticClass(),
             &TLabel::StaticClass(),
             &TGroupBox::StaticClass(),
             &TButton::StaticClass(),
             &TRadioGroup::StaticClass(),
             &TCheckBox::StaticClass(),
             &TEdit::StaticClass(),
             &TSpinEdit::StaticClass(),
             &TProgressBar::StaticClass(),
             &TColorGrid::StaticClass(),
             &TButtonedEdit::StaticClass(),
             &TLinkLabel::StaticClass(),
             &TBalloonHint::StaticClass(),
             &TListView::StaticClass(),
         })
        RegisterClass(*info);

    // The controls whose accessibility Qt's stock interfaces do not give (see
    // ControlAccessibility.h).
    RegisterAccessible<TLabel, TLabelAccessible>();
    RegisterAccessible<TGroupBox, TGroupBoxAccessible>();
    RegisterAccessible<TSpinEdit, TSpinEditAccessible>();
    RegisterAccessible<TProgressBar, TProgressBarAccessible>();
    RegisterAccessible<TColorGrid, TColorGridAccessible>();
    RegisterAccessible<TListView, TListViewAccessible>();
    RegisterAccessible<TCategoryPanelGroup, TCategoryPanelGroupAccessible>();
    RegisterAccessible<TCategoryPanel, TCategoryPanelAccessible>();
    RegisterAccessible<TTabSheet, TPageAccessible>();
    RegisterAccessible<TLinkLabel, TLinkLabelAccessible>();
    RegisterAccessible<THintWindow, THintWindowAccessible>();
    RegisterAccessible<TPageControl, TPageControlAccessible>();
    // The page control takes part twice: the pairing above names an interface type for the
    // control, while this call passes a function and names the class by its description instead of
    // a template argument.
    RegisterPartAccessible(TPageControl::StaticClass(), &TPageControlAccessible::ForPart);
    // A top-level window is a frame to screen readers, not a filler.
    RegisterAccessible(TForm::StaticClass(), [](TControl* form) -> QAccessibleInterface* {
        // A form placed inside another widget is no window, so the lambda gives null for it
        // instead of an interface. The new object is not kept here; whoever calls the lambda
        // receives it.
        return form->isWindow() ? new TCaptionedAccessible(form, QAccessible::Window) : nullptr;
    });
}
