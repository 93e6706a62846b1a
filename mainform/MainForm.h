#pragma once

#include "application/TForm.h"
#include "controls/buttons/TButton.h"
#include "controls/buttons/TCheckBox.h"
#include "controls/buttons/TRadioGroup.h"
#include "controls/common/TGroupBox.h"
#include "controls/common/TImageList.h"
#include "controls/common/TLabel.h"
#include "controls/common/TLinkLabel.h"
#include "controls/common/TPanel.h"
#include "controls/common/TPopupMenu.h"
#include "controls/common/TProgressBar.h"
#include "controls/common/TTimer.h"
#include "controls/edits/TButtonedEdit.h"
#include "controls/edits/TEdit.h"
#include "controls/edits/TSpinEdit.h"
#include "controls/hints/TBalloonHint.h"
#include "controls/lists/TColorGrid.h"
#include "controls/lists/TListView.h"
#include "controls/pages/TPageControl.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "controls/sidebar/TCategoryPanelGroup.h"
#include "mainform/MainFormMembers.h"

// The headers above declare every class the definition names: the members, one per
// component of the definition, are written from it (TForm81Members).

/// The main window: every member refers to the component of the same name in the
/// window's definition; the handlers are bound to events by name.
class TForm81 : public TForm81Members {
    T_CLASS
public:
    explicit TForm81(TComponent* owner);
    /// An empty window that applies no definition, for checking other definitions.
    TForm81(TComponent* owner, TNoDefinition);

    // Window
    void FormCreate(TObject* Sender);

    // New controls page (NewControlsPage.cpp)
    void ButtonedEdit2Change(TObject* Sender);
    void ButtonedEdit2LeftButtonClick(TObject* Sender);
    void ButtonedEdit2RightButtonClick(TObject* Sender);
    void LinkLabel1LinkClick(TObject* Sender, const QString& Link, TSysLinkType LinkType);
    // Edit enhancements page (EditPage.cpp)
    void Edit4Change(TObject* Sender);
    // Button page (ButtonPage.cpp)
    void RadioGroup4Click(TObject* Sender);
    void SpinEdit1Change(TObject* Sender);

    // Progress bar page
    void Button5Click(TObject* Sender);
    void Button9Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Button7Click(TObject* Sender);
    void Button8Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);

    // Side bar: panel group settings (SideBarGroupSettings.cpp)
    void RadioGroup1Click(TObject* Sender);
    void RadioGroup2Click(TObject* Sender);
    void RadioGroup3Click(TObject* Sender);
    void SpinEdit2Change(TObject* Sender);

    // Side bar: colour and per-panel settings (SideBarColorSettings.cpp)
    void ColorGrid1Click(TObject* Sender);
    void ColorGrid2Click(TObject* Sender);
    void ColorGrid3Click(TObject* Sender);
    void ColorGrid4Change(TObject* Sender);
    void CheckBox1Click(TObject* Sender);

    /// The handlers a definition may name; the only list of them.
    const THandlerTable& Handlers() const override;
    const TFieldTable& Fields() const override;
    static const THandlerTable& HandlerTable();

private:
    // The rules that a handler keeps after each change and `FormCreate` applies once
    // at the start; no handler calls another.
    /// Edit3's mask is Edit4's first character; an empty Edit4 leaves it as it is.
    void MaskEdit3WithEdit4();
    /// ButtonedEdit2's clear button shows only while there is text to clear.
    void ShowClearButtonWhileText();
};

extern TForm81* Form81;
