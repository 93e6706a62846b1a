#pragma once

#include "controls/TButton.h"
#include "controls/TCategoryPanel.h"
#include "controls/TCategoryPanelGroup.h"
#include "controls/TCheckBox.h"
#include "controls/TForm.h"
#include "controls/TImageList.h"
#include "controls/TPageControl.h"
#include "controls/TPanel.h"
#include "controls/TPopupMenu.h"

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
    TCategoryPanelGroup* CategoryPanelGroup1 = nullptr;
    TCategoryPanel* CategoryPanel4 = nullptr;
    TCategoryPanel* CategoryPanel1 = nullptr;
    TCategoryPanel* CategoryPanel2 = nullptr;
    TCategoryPanel* CategoryPanel3 = nullptr;
    TButton* Button10 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TCategoryPanel* CategoryPanel5 = nullptr;
    TImageList* ImageList1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* One1 = nullptr;
    TMenuItem* wo1 = nullptr;
    TMenuItem* hree1 = nullptr;
    TMenuItem* Four1 = nullptr;
    TImageList* ImageList2 = nullptr;

    // Window
    void FormCreate(TObject* Sender);

    /// The handlers a definition may name; the only list of them.
    const THandlerTable& Handlers() const override;
    const TFieldTable& Fields() const override;
    static const THandlerTable& HandlerTable();
    static const TFieldTable& FieldTable();
};

extern TForm81* Form81;
