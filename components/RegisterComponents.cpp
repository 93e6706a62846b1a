#include "RegisterComponents.h"

#include "controls/ControlAccessibility.h"
#include "controls/TButton.h"
#include "controls/TCategoryPanel.h"
#include "controls/TCategoryPanelGroup.h"
#include "controls/TCategoryPanelGroupAccessible.h"
#include "controls/TCheckBox.h"
#include "controls/TColorGrid.h"
#include "controls/TColorGridAccessible.h"
#include "controls/TEdit.h"
#include "controls/TGroupBox.h"
#include "controls/TImageList.h"
#include "controls/TLabel.h"
#include "controls/TPageControl.h"
#include "controls/TPanel.h"
#include "controls/TPopupMenu.h"
#include "controls/TProgressBar.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"
#include "controls/TTimer.h"
#include "streaming/ClassRegistry.h"

#include <QAccessible>

void RegisterComponents()
{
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
         })
        RegisterClass(*info);
    InstallControlAccessibility();
    QAccessible::installFactory(CategoryPanelAccessibleFactory);
    QAccessible::installFactory(&TProgressBar::AccessibleFactory);
    QAccessible::installFactory(ColorGridAccessibleFactory);
}
