/*
 * Ties the main window class to the text definition that fills it in. Two tables pair names with
 * pointers to members of TForm81: one for event handlers, one for component fields. The virtual
 * Handlers and Fields give a caller that holds only a base reference access to these tables. The
 * ordinary constructor starts the loading itself, while the TNoDefinition one leaves the window
 * empty. FormCreate then sets the starting state through the fields, so they must be bound before
 * it runs.
 */
#include "MainForm.h"
#include "core/Published.h"

// Starts null, and neither constructor body below assigns it, so code that uses it must run after
// it has been set elsewhere.
TForm81* Form81 = nullptr;

const TClassInfo& TForm81::StaticClass()
{
    // Built on the first call and shared afterwards. The parent is obtained through a call, not a
    // global, so the order in which source files initialise their globals doesn't matter.
    static const TClassInfo info = TClassBuilder<TForm81>("TForm81", &TForm::StaticClass()).Build();
    return info;
}

TForm81::TForm81(TComponent* owner)
    : TForm(owner)
{
    // Must stay in this body and not move into a base constructor. Here the null initialisers of
    // the component fields have already run, so they can't wipe out a bound pointer, and virtual
    // calls already reach this class's Handlers and Fields.
    InitInheritedComponent();
}

// Every component field stays null after this constructor. A handler or FormCreate called before a
// definition has been applied would dereference null.
TForm81::TForm81(TComponent* owner, TNoDefinition)
    : TForm(owner)
{
}

const THandlerTable& TForm81::HandlerTable()
{
    // Each string is the key and the compiler doesn't compare it with the method beside it, so
    // renaming a handler means changing the pointer, the string and the definition's text
    // together.
    static const THandlerTable table{
        Handler("FormCreate", &TForm81::FormCreate),
        // New controls page
        Handler("ButtonedEdit2Change", &TForm81::ButtonedEdit2Change),
        Handler("ButtonedEdit2LeftButtonClick", &TForm81::ButtonedEdit2LeftButtonClick),
        Handler("ButtonedEdit2RightButtonClick", &TForm81::ButtonedEdit2RightButtonClick),
        Handler("LinkLabel1LinkClick", &TForm81::LinkLabel1LinkClick),
        // Edit enhancements page
        Handler("Edit4Change", &TForm81::Edit4Change),
        // Button page
        Handler("RadioGroup4Click", &TForm81::RadioGroup4Click),
        Handler("SpinEdit1Change", &TForm81::SpinEdit1Change),
        // Progress bar page
        Handler("Button5Click", &TForm81::Button5Click),
        Handler("Button9Click", &TForm81::Button9Click),
        Handler("Button6Click", &TForm81::Button6Click),
        Handler("Button7Click", &TForm81::Button7Click),
        Handler("Button8Click", &TForm81::Button8Click),
        Handler("Timer1Timer", &TForm81::Timer1Timer),
        // Side bar
        Handler("RadioGroup1Click", &TForm81::RadioGroup1Click),
        Handler("RadioGroup2Click", &TForm81::RadioGroup2Click),
        Handler("RadioGroup3Click", &TForm81::RadioGroup3Click),
        Handler("SpinEdit2Change", &TForm81::SpinEdit2Change),
        Handler("ColorGrid1Click", &TForm81::ColorGrid1Click),
        Handler("ColorGrid2Click", &TForm81::ColorGrid2Click),
        Handler("ColorGrid3Click", &TForm81::ColorGrid3Click),
        Handler("ColorGrid4Change", &TForm81::ColorGrid4Change),
        Handler("CheckBox1Click", &TForm81::CheckBox1Click),
    };
    return table;
}

const TFieldTable& TForm81::FieldTable()
{
    // Entries hold pointers to members, not component addresses, so one table serves every
    // instance of the window. A new component needs a member in the header and an entry here;
    // without the entry this table offers no way to reach the member by name.
    static const TFieldTable table{
        Field("Panel1", &TForm81::Panel1),
        Field("PageControl1", &TForm81::PageControl1),
        Field("TabSheet1", &TForm81::TabSheet1),
        Field("TabSheet2", &TForm81::TabSheet2),
        Field("TabSheet4", &TForm81::TabSheet4),
        Field("TabSheet5", &TForm81::TabSheet5),
        Field("TabSheet3", &TForm81::TabSheet3),
        // New controls page
        Field("GroupBox1", &TForm81::GroupBox1),
        Field("Label2", &TForm81::Label2),
        Field("Label7", &TForm81::Label7),
        Field("ButtonedEdit2", &TForm81::ButtonedEdit2),
        Field("GroupBox9", &TForm81::GroupBox9),
        Field("Label14", &TForm81::Label14),
        Field("LinkLabel1", &TForm81::LinkLabel1),
        Field("GroupBox5", &TForm81::GroupBox5),
        Field("Label13", &TForm81::Label13),
        Field("Button4", &TForm81::Button4),
        Field("BalloonHint1", &TForm81::BalloonHint1),
        // Edit enhancements page
        Field("GroupBox8", &TForm81::GroupBox8),
        Field("Label8", &TForm81::Label8),
        Field("Label9", &TForm81::Label9),
        Field("Label10", &TForm81::Label10),
        Field("Label12", &TForm81::Label12),
        Field("Edit1", &TForm81::Edit1),
        Field("Edit2", &TForm81::Edit2),
        Field("Edit3", &TForm81::Edit3),
        Field("Edit4", &TForm81::Edit4),
        // Progress bar page
        // Button page
        Field("GroupBox4", &TForm81::GroupBox4),
        Field("Label11", &TForm81::Label11),
        Field("Button1", &TForm81::Button1),
        Field("RadioGroup4", &TForm81::RadioGroup4),
        Field("SpinEdit1", &TForm81::SpinEdit1),
        Field("Button2", &TForm81::Button2),
        Field("Button3", &TForm81::Button3),
        Field("GroupBox10", &TForm81::GroupBox10),
        Field("Label16", &TForm81::Label16),
        Field("Button6", &TForm81::Button6),
        Field("Button7", &TForm81::Button7),
        Field("Button5", &TForm81::Button5),
        Field("Button8", &TForm81::Button8),
        Field("Button9", &TForm81::Button9),
        Field("ProgressBar1", &TForm81::ProgressBar1),
        // List view groups page
        Field("Label15", &TForm81::Label15),
        Field("ListView1", &TForm81::ListView1),
        Field("CategoryPanelGroup1", &TForm81::CategoryPanelGroup1),
        Field("CategoryPanel4", &TForm81::CategoryPanel4),
        Field("GroupBox3", &TForm81::GroupBox3),
        Field("RadioGroup1", &TForm81::RadioGroup1),
        Field("RadioGroup2", &TForm81::RadioGroup2),
        Field("RadioGroup3", &TForm81::RadioGroup3),
        Field("GroupBox6", &TForm81::GroupBox6),
        Field("SpinEdit2", &TForm81::SpinEdit2),
        Field("CategoryPanel1", &TForm81::CategoryPanel1),
        Field("Label1", &TForm81::Label1),
        Field("Label3", &TForm81::Label3),
        Field("Label5", &TForm81::Label5),
        Field("ColorGrid1", &TForm81::ColorGrid1),
        Field("ColorGrid2", &TForm81::ColorGrid2),
        Field("ColorGrid3", &TForm81::ColorGrid3),
        Field("CategoryPanel2", &TForm81::CategoryPanel2),
        Field("Label6", &TForm81::Label6),
        Field("ColorGrid4", &TForm81::ColorGrid4),
        Field("CheckBox1", &TForm81::CheckBox1),
        Field("CategoryPanel3", &TForm81::CategoryPanel3),
        Field("Button10", &TForm81::Button10),
        Field("CheckBox2", &TForm81::CheckBox2),
        Field("CategoryPanel5", &TForm81::CategoryPanel5),
        Field("ImageList1", &TForm81::ImageList1),
        Field("PopupMenu1", &TForm81::PopupMenu1),
        Field("One1", &TForm81::One1),
        Field("wo1", &TForm81::wo1),
        Field("hree1", &TForm81::hree1),
        Field("Four1", &TForm81::Four1),
        Field("Timer1", &TForm81::Timer1),
        Field("ImageList2", &TForm81::ImageList2),
    };
    return table;
}

// Virtual, so it answers for the object's real class, whereas the static HandlerTable can be read
// without creating a window.
const THandlerTable& TForm81::Handlers() const
{
    return HandlerTable();
}

const TFieldTable& TForm81::Fields() const
{
    return FieldTable();
}

// Dereferences PageControl1 at once, and the mask step may use Edit3 and Edit4, with no null
// checks.
void TForm81::FormCreate(TObject* /*Sender*/)
{
    // Pages count from zero, so the window opens on the first one.
    PageControl1->SetActivePageIndex(0);
    // Applies the rule once without waiting for Edit4Change. With "*#" in Edit4 the mask becomes
    // "*"; with Edit4 empty, Edit3 keeps the mask it already had.
    MaskEdit3WithEdit4();
    ShowClearButtonWhileText();
}
