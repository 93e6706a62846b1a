/*
 * Ties the main window to its text definition: a class record, a table from handler names to
 * methods, and the start-up state. The one-argument constructor goes on to InitInheritedComponent,
 * while the TNoDefinition one stops at an empty window. Handlers and Fields hand the tables out
 * through virtual calls, and FormCreate is itself bound by name like the other handlers.
 */
#include "MainForm.h"
#include "core/Published.h"

TForm81* Form81 = nullptr;

const TClassInfo& TForm81::StaticClass()
{
    // Built on the first call, after the parent's record, so static initialization order across
    // source files does not matter.
    static const TClassInfo info = TClassBuilder<TForm81>("TForm81", &TForm::StaticClass()).Build();
    return info;
}

TForm81::TForm81(TComponent* owner)
    : TForm81Members(owner)
{
    // Must run in this body: during a base constructor, virtual calls would not yet reach this
    // class's Handlers and Fields.
    InitInheritedComponent();
}

TForm81::TForm81(TComponent* owner, TNoDefinition)
    : TForm81Members(owner)
{
}

const THandlerTable& TForm81::HandlerTable()
{
    // The strings are what definitions spell, so a renamed method needs its old string kept or the
    // definitions changed with it.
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

const THandlerTable& TForm81::Handlers() const
{
    return HandlerTable();
}

const TFieldTable& TForm81::Fields() const
{
    return FieldTable();
}

void TForm81::FormCreate(TObject* /*Sender*/)
{
    // Overrides whichever page the definition left active.
    PageControl1->SetActivePageIndex(0);
    // Works from the text already in Edit4: "*#" would mask Edit3 with "*".
    MaskEdit3WithEdit4();
    ShowClearButtonWhileText();
}
