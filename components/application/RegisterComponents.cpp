/*
 * Fills the tables that the rest of the program looks classes up in. Component classes go to the
 * class registry first, then the hint hook and the accessible event filter are installed, and last
 * come the pairings of control classes with the accessibility interfaces made for them. The class
 * list and the pairings are separate: a class can be in one and not the other, as THintWindow and
 * TForm have an accessibility entry but no place in the list.
 */
#include "RegisterComponents.h"

#include "TForm.h"
#include "TFormAccessible.h"
#include "controls/buttons/TButton.h"
#include "controls/buttons/TCheckBox.h"
#include "controls/buttons/TRadioGroup.h"
#include "controls/common/AccessibleEventFilter.h"
#include "controls/common/ControlAccessibility.h"
#include "controls/common/TGroupBox.h"
#include "controls/common/TGroupBoxAccessible.h"
#include "controls/common/TImageList.h"
#include "controls/common/TLabel.h"
#include "controls/common/TLabelAccessible.h"
#include "controls/common/TLinkLabel.h"
#include "controls/common/TLinkLabelAccessible.h"
#include "controls/common/TPanel.h"
#include "controls/common/TPopupMenu.h"
#include "controls/common/TProgressBar.h"
#include "controls/common/TProgressBarAccessible.h"
#include "controls/common/TTimer.h"
#include "controls/edits/TButtonedEdit.h"
#include "controls/edits/TEdit.h"
#include "controls/edits/TEditAccessible.h"
#include "controls/edits/TSpinEdit.h"
#include "controls/edits/TSpinEditAccessible.h"
#include "controls/hints/TBalloonHint.h"
#include "controls/hints/TCustomHint.h"
#include "controls/hints/THintWindow.h"
#include "controls/hints/THintWindowAccessible.h"
#include "controls/lists/TColorGrid.h"
#include "controls/lists/TColorGridAccessible.h"
#include "controls/lists/TListView.h"
#include "controls/lists/TListViewAccessible.h"
#include "controls/pages/TPageControl.h"
#include "controls/pages/TPageControlAccessible.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "controls/sidebar/TCategoryPanelAccessible.h"
#include "controls/sidebar/TCategoryPanelGroup.h"
#include "controls/sidebar/TCategoryPanelGroupAccessible.h"
#include "streaming/ClassRegistry.h"

// Has to run before the first form definition is read, because the loader knows a component class
// only once it is registered here.
void RegisterComponents()
{
    // The list holds addresses because an initializer list cannot hold references; each is
    // dereferenced again for RegisterClass. Classes that live inside another control, such as
    // TTabSheet and TMenuItem, need their own entry too.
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
    // Controls reach hint components through the core's hook, which knows no hint class.
    TCustomHint::InstallHook();

    // What Qt tells assistive technologies wrong is put right on its way out.
    InstallAccessibleEventFilter();

    // The controls whose accessibility Qt's stock interfaces do not give (see
    // ControlAccessibility.h).
    RegisterAccessible<TLabel, TLabelAccessible>();
    // Each line ties one control class to one interface class. The names need not match: TTabSheet
    // is served by TPageAccessible.
    RegisterAccessible<TGroupBox, TGroupBoxAccessible>();
    RegisterAccessible<TEdit, TEditAccessible>();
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
    // The page control has two entries: the line above covers the control as a whole, and this one
    // passes requests for its parts to ForPart.
    RegisterPartAccessible(TPageControl::StaticClass(), &TPageControlAccessible::ForPart);
    // A top-level window is a frame to screen readers, not a filler.
    RegisterAccessible(TForm::StaticClass(), [](TControl* form) -> QAccessibleInterface* {
        // Only a form that is a top-level window gets the frame interface; one placed inside
        // another widget gets nullptr here. The static_cast relies on this function being
        // registered for TForm's class and so being handed nothing but forms.
        return form->Widget()->isWindow() ? new TFormAccessible(static_cast<TForm*>(form)) : nullptr;
    });
}
