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

/// The main window: every member refers to the component of the same name in the
/// window's definition; the handlers are bound to events by name.
class TForm81 : public TForm {
    T_CLASS
public:
    explicit TForm81(TComponent* owner);
    /// An empty window that applies no definition, for checking other definitions.
    TForm81(TComponent* owner, TNoDefinition);

    TPanel* Panel1 = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TTabSheet* TabSheet4 = nullptr;
    TTabSheet* TabSheet5 = nullptr;
    TTabSheet* TabSheet3 = nullptr;

    // New controls page
    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label7 = nullptr;
    TButtonedEdit* ButtonedEdit2 = nullptr;
    TGroupBox* GroupBox9 = nullptr;
    TLabel* Label14 = nullptr;
    TLinkLabel* LinkLabel1 = nullptr;
    TGroupBox* GroupBox5 = nullptr;
    TLabel* Label13 = nullptr;
    TButton* Button4 = nullptr;
    // Edit enhancements page
    TGroupBox* GroupBox8 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TLabel* Label12 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit3 = nullptr;
    TEdit* Edit4 = nullptr;
    // Button page
    TGroupBox* GroupBox4 = nullptr;
    TLabel* Label11 = nullptr;
    TButton* Button1 = nullptr;
    TRadioGroup* RadioGroup4 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    TButton* Button2 = nullptr; ///< the command link
    TButton* Button3 = nullptr; ///< the split button, dropping PopupMenu1

    // Progress bar page
    TGroupBox* GroupBox10 = nullptr;
    TLabel* Label16 = nullptr;
    TButton* Button6 = nullptr;
    TButton* Button7 = nullptr;
    TButton* Button5 = nullptr;
    TButton* Button8 = nullptr;
    TButton* Button9 = nullptr;
    TProgressBar* ProgressBar1 = nullptr;

    // List view groups page
    TLabel* Label15 = nullptr;
    TListView* ListView1 = nullptr;

    // Side bar
    TCategoryPanelGroup* CategoryPanelGroup1 = nullptr;
    // Side bar: panel group settings
    TCategoryPanel* CategoryPanel4 = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TRadioGroup* RadioGroup2 = nullptr;
    TRadioGroup* RadioGroup3 = nullptr;
    TGroupBox* GroupBox6 = nullptr;
    TSpinEdit* SpinEdit2 = nullptr;
    // Side bar: colours of every header
    TCategoryPanel* CategoryPanel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label5 = nullptr;
    TColorGrid* ColorGrid1 = nullptr;
    TColorGrid* ColorGrid2 = nullptr;
    TColorGrid* ColorGrid3 = nullptr;
    // Side bar: settings of one panel
    TCategoryPanel* CategoryPanel2 = nullptr;
    TLabel* Label6 = nullptr;
    TColorGrid* ColorGrid4 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    // Side bar: sample controls
    TCategoryPanel* CategoryPanel3 = nullptr;
    TButton* Button10 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    // Side bar: the empty panel
    TCategoryPanel* CategoryPanel5 = nullptr;

    // Non-visual components
    TImageList* ImageList1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* One1 = nullptr;
    TMenuItem* wo1 = nullptr;
    TMenuItem* hree1 = nullptr;
    TMenuItem* Four1 = nullptr;
    TBalloonHint* BalloonHint1 = nullptr; ///< shows Button4's hint (new controls page)
    TTimer* Timer1 = nullptr;             ///< drives the progress bar page's animation
    TImageList* ImageList2 = nullptr;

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
    static const TFieldTable& FieldTable();

private:
    // The rules that a handler keeps after each change and `FormCreate` applies once
    // at the start; no handler calls another.
    /// Edit3's mask is Edit4's first character; an empty Edit4 leaves it as it is.
    void MaskEdit3WithEdit4();
    /// ButtonedEdit2's clear button shows only while there is text to clear.
    void ShowClearButtonWhileText();
};

extern TForm81* Form81;
