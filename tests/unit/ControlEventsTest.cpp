// When the plain controls raise their events, and when they do not, driven by real
// mouse and key input on a loaded definition with every handler bound.

#include "ControlTestSupport.h"
#include "controls/buttons/TButton.h"
#include "controls/buttons/TCheckBox.h"
#include "controls/buttons/TRadioGroup.h"
#include "controls/edits/TEdit.h"
#include "controls/edits/TSpinEdit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// ItemIndex comes before the items it selects, as the platform's definitions store it.
const QString kForm = QStringLiteral(R"(
object F: TTestForm
  ClientWidth = 400
  ClientHeight = 300
  Font.Height = -11
  Font.Name = 'Tahoma'
  object Button1: TButton
    Left = 10
    Top = 10
    Width = 75
    Height = 25
    Caption = 'Press'
    TabOrder = 0
    OnClick = Button1Click
  end
  object CheckBox1: TCheckBox
    Left = 10
    Top = 50
    Width = 120
    Height = 17
    Caption = 'Tick me'
    Checked = True
    TabOrder = 1
    OnClick = CheckBox1Click
  end
  object RadioGroup1: TRadioGroup
    Left = 10
    Top = 80
    Width = 204
    Height = 38
    Caption = 'Chevron Alignment'
    Columns = 3
    ItemIndex = 1
    Items.Strings = (
      'Left'
      'Center'
      'Right')
    TabOrder = 2
    OnClick = RadioGroup1Click
  end
  object Edit1: TEdit
    Left = 10
    Top = 130
    Width = 121
    Height = 21
    Text = 'X'
    TabOrder = 3
    OnChange = Edit1Change
  end
  object SpinEdit1: TSpinEdit
    Left = 10
    Top = 160
    Width = 104
    Height = 22
    MaxValue = 0
    MinValue = 0
    Value = 10
    TabOrder = 4
    OnChange = SpinEdit1Change
  end
end
)");

/// The loaded form with its controls; every handler records into `Log`, with the
/// state its control reports at the moment the handler runs.
struct Fixture {
    // Declared before Form on purpose: members are destroyed in reverse order, so the log outlives
    // the form whose handlers write into it.
    TEventLog Log;
    TTestForm Form;
    // These pointers are looked up once the form is loaded and are not deleted here; they serve as
    // shortcuts for the test cases.
    TButton* Button1;
    TCheckBox* CheckBox1;
    TRadioGroup* RadioGroup1;
    TEdit* Edit1;
    TSpinEdit* SpinEdit1;

    Fixture()
    {
        // The handler names have to match the OnClick and OnChange entries in the definition. A
        // handler given a function adds its result after an equals sign, as in
        // "CheckBox1Click(CheckBox1)=0"; one without it logs just "Button1Click(Button1)".
        Form.Load(kForm, {
                             Log.Handler("Button1Click"),
                             Log.Handler("CheckBox1Click",
                                         [](TComponent& f) {
                                             // The class name is compared first, and && skips the
                                             // cast when it differs. The bool that results is
                                             // logged as 1 or 0.
                                             return QString::number(f.FindComponent(u"CheckBox1")
                                                                            ->ClassType()
                                                                            .Name == "TCheckBox" &&
                                                                    static_cast<TCheckBox*>(f.FindComponent(u"CheckBox1"))->Checked());
                                         }),
                             Log.Handler("RadioGroup1Click",
                                         [](TComponent& f) {
                                             // The cast is unchecked and relies on the definition
                                             // declaring RadioGroup1 as a TRadioGroup; the
                                             // handlers below rely on their controls' classes in
                                             // the same way.
                                             return QString::number(
                                                 static_cast<TRadioGroup*>(f.FindComponent(u"RadioGroup1"))->ItemIndex());
                                         }),
                             Log.Handler("Edit1Change",
                                         [](TComponent& f) { return static_cast<TEdit*>(f.FindComponent(u"Edit1"))->Text(); }),
                             Log.Handler("SpinEdit1Change",
                                         [](TComponent& f) {
                                             return QString::number(
                                                 static_cast<TSpinEdit*>(f.FindComponent(u"SpinEdit1"))->Value());
                                         }),
                         });
        Button1 = Form.Find<TButton>("Button1");
        CheckBox1 = Form.Find<TCheckBox>("CheckBox1");
        RadioGroup1 = Form.Find<TRadioGroup>("RadioGroup1");
        Edit1 = Form.Find<TEdit>("Edit1");
        SpinEdit1 = Form.Find<TSpinEdit>("SpinEdit1");
        // Shown and activated last, because the key cases need an active window before a control
        // can take the focus.
        ShowActive(Form);
    }
};

// One scenario: Act drives the controls, and Expected is the complete log in order. An empty list
// is a claim of its own, that nothing may fire.
struct Case {
    const char* Name;
    std::function<void(Fixture&)> Act;
    std::vector<QString> Expected;
};

// The assertion returns from this helper only, so after a failure the calling case still goes on
// to send its keys. The reason given is not Tab, which would make a QLineEdit select its whole
// text.
void Focus(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w);
}

// Runs each case on its own and compares the whole log, so a surplus, absent or misplaced event
// fails as surely as a wrong value.
void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        // A new form for each case keeps them independent: one that unticks the box or moves the
        // index leaves nothing behind for the next.
        Fixture f;
        // Entries from loading would be mistaken for the case's own, so this stops the run,
        // including the cases still to come.
        ASSERT_TRUE(f.Log.Entries.empty()) << c.Name;
        c.Act(f);
        std::vector<QString> got = f.Log.Entries;
        EXPECT_EQ(got, c.Expected) << c.Name;
    }
}

} // namespace

// Loads the form without touching it: the log must stay empty although the values were applied
// with handlers supplied.
TEST(ControlEvents, NothingFiresWhileTheDefinitionIsApplied)
{
    Fixture f;
    EXPECT_TRUE(f.Log.Entries.empty());
    // The stored state is in place all the same.
    EXPECT_TRUE(f.CheckBox1->Checked());
    // The index is stored ahead of the strings it refers to, so it has to survive until the three
    // items exist and then check the second button.
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 1);
    EXPECT_TRUE(f.RadioGroup1->Buttons(1)->isChecked());
    EXPECT_EQ(f.Edit1->Text(), "X");
    // Text() is the control's property and text() the Qt widget's; the two have to agree after
    // loading.
    EXPECT_EQ(f.Edit1->text(), "X");
    EXPECT_EQ(f.SpinEdit1->Value(), 10);
}

// A click counts when press and release both land on the button, or when Space, Enter or keypad
// Enter is pressed while it has the focus. Enter with Shift, Ctrl or Alt does nothing, and neither
// does Enter while CheckBox1 has the focus.
TEST(ControlEvents, Button)
{
    RunCases({
        {"click", [](Fixture& f) { QTest::mouseClick(f.Button1, Qt::LeftButton); }, {"Button1Click(Button1)"}},
        {"press on it, release outside",
         [](Fixture& f) {
             // The press lands on the button, but the release at (-20, -20) is beyond its top left
             // corner, which cancels the click.
             QTest::mousePress(f.Button1, Qt::LeftButton);
             QTest::mouseRelease(f.Button1, Qt::LeftButton, {}, QPoint(-20, -20));
         },
         {}},
        {"Space", [](Fixture& f) { Focus(f.Button1); PressKey(Qt::Key_Space); }, {"Button1Click(Button1)"}},
        {"Enter", [](Fixture& f) { Focus(f.Button1); PressKey(Qt::Key_Return); }, {"Button1Click(Button1)"}},
        {"keypad Enter",
         [](Fixture& f) { Focus(f.Button1); PressKey(Qt::Key_Enter, Qt::KeypadModifier); },
         {"Button1Click(Button1)"}},
        {"Shift+Enter", [](Fixture& f) { Focus(f.Button1); PressKey(Qt::Key_Return, Qt::ShiftModifier); }, {}},
        {"Ctrl+Enter", [](Fixture& f) { Focus(f.Button1); PressKey(Qt::Key_Return, Qt::ControlModifier); }, {}},
        {"Alt+Enter", [](Fixture& f) { Focus(f.Button1); PressKey(Qt::Key_Return, Qt::AltModifier); }, {}},
        {"Enter while another control has the focus",
         [](Fixture& f) { Focus(f.CheckBox1); PressKey(Qt::Key_Return); },
         {}},
        {"caption written",
         [](Fixture& f) {
             // The new caption must reach the Qt widget's text without counting as a click.
             f.Button1->SetCaption("Cycle State (Paused)");
             EXPECT_EQ(f.Button1->text(), "Cycle State (Paused)");
         },
         {}},
    });
}

// The box is loaded ticked, so the first change logs 0. A change made by code raises OnClick just
// as a mouse click does, while writing the value it already has raises nothing.
TEST(ControlEvents, CheckBox)
{
    RunCases({
        {"click on the box",
         [](Fixture& f) {
             const QCheckBox* box = f.CheckBox1;
             // Aims at the tick box at the left edge, halfway down: with the definition's height
             // of 17 that is the point (6, 8). The next case clicks further right, on the caption.
             QTest::mouseClick(f.CheckBox1, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
         },
         {"CheckBox1Click(CheckBox1)=0"}},
        {"click on the caption",
         [](Fixture& f) { QTest::mouseClick(f.CheckBox1, Qt::LeftButton, {}, QPoint(40, 8)); },
         {"CheckBox1Click(CheckBox1)=0"}},
        {"Space twice",
         [](Fixture& f) {
             // The state goes from 1 to 0 and back to 1. The logged values show that the handler
             // already sees the new state when it runs.
             Focus(f.CheckBox1);
             PressKey(Qt::Key_Space);
             PressKey(Qt::Key_Space);
         },
         {"CheckBox1Click(CheckBox1)=0", "CheckBox1Click(CheckBox1)=1"}},
        {"the other value written", [](Fixture& f) { f.CheckBox1->SetChecked(false); }, {"CheckBox1Click(CheckBox1)=0"}},
        {"the present value written", [](Fixture& f) { f.CheckBox1->SetChecked(true); }, {}},
    });
}

// Starts at index 1 of three items. What matters is whether the index ends up different: writing 7
// is brought down to 2, which differs from 1 and so fires once.
TEST(ControlEvents, RadioGroup)
{
    RunCases({
        {"click on another item",
         [](Fixture& f) { QTest::mouseClick(f.RadioGroup1->Buttons(2), Qt::LeftButton, {}, QPoint(6, 8)); },
         {"RadioGroup1Click(RadioGroup1)=2"}},
        {"click on the selected item",
         [](Fixture& f) {
             QTest::mouseClick(f.RadioGroup1->Buttons(1), Qt::LeftButton, {}, QPoint(6, 8));
             // A second click must not uncheck the item, since the group would then be left
             // without a selection.
             EXPECT_TRUE(f.RadioGroup1->Buttons(1)->isChecked());
         },
         {}},
        {"arrow keys",
         [](Fixture& f) {
             // The focus goes to the selected button, from which the arrows move: 1 to 2 with
             // Right, 2 to 0 with Down, 0 to 2 with Up. Every move selects, so each one logs an
             // event.
             Focus(f.RadioGroup1->Buttons(1));
             PressKey(Qt::Key_Right);
             PressKey(Qt::Key_Down); // past the last item: back to the first
             PressKey(Qt::Key_Up);
         },
         {"RadioGroup1Click(RadioGroup1)=2", "RadioGroup1Click(RadioGroup1)=0", "RadioGroup1Click(RadioGroup1)=2"}},
        {"another index written", [](Fixture& f) { f.RadioGroup1->SetItemIndex(0); }, {"RadioGroup1Click(RadioGroup1)=0"}},
        {"the present index written", [](Fixture& f) { f.RadioGroup1->SetItemIndex(1); }, {}},
        {"an index past the end written: the last, which is another",
         [](Fixture& f) { f.RadioGroup1->SetItemIndex(7); },
         {"RadioGroup1Click(RadioGroup1)=2"}},
    });
}

// Starts with the text 'X'. Each change of the text raises one event, whether it comes from keys,
// the clipboard, undo or code, and the log shows the text as it stands after that change.
TEST(ControlEvents, Edit)
{
    RunCases({
        {"typing", [](Fixture& f) { Focus(f.Edit1); PressKey(Qt::Key_End); TypeText("ab"); }, {"Edit1Change(Edit1)=Xa", "Edit1Change(Edit1)=Xab"}},
        {"deleting",
         [](Fixture& f) {
             // The first Backspace empties the text and logs an empty value; the second changes
             // nothing and so must stay silent.
             Focus(f.Edit1);
             PressKey(Qt::Key_End);
             PressKey(Qt::Key_Backspace);
             PressKey(Qt::Key_Backspace); // nothing left to delete
         },
         {"Edit1Change(Edit1)="}},
        {"cutting and pasting",
         [](Fixture& f) {
             // Selecting all logs nothing. The cut empties the edit and puts "X" on the clipboard,
             // so the case does not depend on what was there before; the two pastes then give X
             // and XX.
             Focus(f.Edit1);
             PressKey(Qt::Key_A, Qt::ControlModifier);
             PressKey(Qt::Key_X, Qt::ControlModifier);
             PressKey(Qt::Key_V, Qt::ControlModifier);
             PressKey(Qt::Key_V, Qt::ControlModifier);
         },
         {"Edit1Change(Edit1)=", "Edit1Change(Edit1)=X", "Edit1Change(Edit1)=XX"}},
        {"undoing",
         [](Fixture& f) {
             // Undo counts as a change like any other: typing gives Xq and undoing it gives X, two
             // events in all.
             Focus(f.Edit1);
             PressKey(Qt::Key_End);
             TypeText("q");
             PressKey(Qt::Key_Z, Qt::ControlModifier);
         },
         {"Edit1Change(Edit1)=Xq", "Edit1Change(Edit1)=X"}},
        {"another text written", [](Fixture& f) { f.Edit1->SetText("Y"); }, {"Edit1Change(Edit1)=Y"}},
        {"the present text written", [](Fixture& f) { f.Edit1->SetText("X"); }, {}},
        {"mask character changed (the text is shown anew)",
         [](Fixture& f) {
             // Only the display changes, to the mask character and back; the text remains 'X', so
             // neither write may raise OnChange.
             f.Edit1->SetPasswordChar("#");
             f.Edit1->SetPasswordChar("");
         },
         {}},
    });
}

// Starts at 10 with both limits at 0, which leaves the value unbounded: typing 5 after the last
// digit gives 105 and is not cut back. Buttons, arrow keys, typing and writes from code each raise
// one event per change.
TEST(ControlEvents, SpinEdit)
{
    RunCases({
        {"up button", [](Fixture& f) { ClickSpinButton(f.SpinEdit1, TSpinEdit::TSpinButton::Up); }, {"SpinEdit1Change(SpinEdit1)=11"}},
        {"down button", [](Fixture& f) { ClickSpinButton(f.SpinEdit1, TSpinEdit::TSpinButton::Down); }, {"SpinEdit1Change(SpinEdit1)=9"}},
        {"arrow keys",
         [](Fixture& f) {
             // Two steps up and one down give 11, 12 and 11, an event for each step.
             Focus(f.SpinEdit1);
             PressKey(Qt::Key_Up);
             PressKey(Qt::Key_Up);
             PressKey(Qt::Key_Down);
         },
         {"SpinEdit1Change(SpinEdit1)=11", "SpinEdit1Change(SpinEdit1)=12", "SpinEdit1Change(SpinEdit1)=11"}},
        {"typing", [](Fixture& f) { Focus(f.SpinEdit1); PressKey(Qt::Key_End); TypeText("5"); }, {"SpinEdit1Change(SpinEdit1)=105"}},
        {"another value written", [](Fixture& f) { f.SpinEdit1->SetValue(24); }, {"SpinEdit1Change(SpinEdit1)=24"}},
        {"the present value written", [](Fixture& f) { f.SpinEdit1->SetValue(10); }, {}},
    });
}

TEST(ControlEvents, NothingFiresWhileLoadingEvenWithHandlersBoundBeforeTheValues)
{
    // Definitions put events last; this one binds them first, so only the controls'
    // own loading state can keep the handlers from running.
    TEventLog log;
    // Declared after the log, so the form is destroyed first, as in the fixture.
    TTestForm form;
    // All the controls share one handler that adds no state, so an entry consists of its name and
    // the sender's. SpinEdit1's Value of 9 lies outside its range of 1 to 5, which makes loading
    // correct the value as well as set it.
    form.Load(QStringLiteral(R"(
object F: TTestForm
  object CheckBox1: TCheckBox
    OnClick = Any
    Checked = True
  end
  object RadioGroup1: TRadioGroup
    OnClick = Any
    Items.Strings = (
      'a'
      'b'
      'c')
    ItemIndex = 2
    Columns = 2
  end
  object Edit1: TEdit
    OnChange = Any
    Text = 'X'
    PasswordChar = '*'
  end
  object SpinEdit1: TSpinEdit
    OnChange = Any
    MinValue = 1
    MaxValue = 5
    Value = 9
  end
  object Button1: TButton
    OnClick = Any
    Caption = 'B'
  end
end
)"),
              {log.Handler("Any")});
    // Checked before the writes below, which do add entries.
    EXPECT_TRUE(log.Entries.empty());
    EXPECT_TRUE(form.Find<TCheckBox>("CheckBox1")->Checked());
    EXPECT_EQ(form.Find<TRadioGroup>("RadioGroup1")->ItemIndex(), 2);
    EXPECT_EQ(form.Find<TEdit>("Edit1")->Text(), "X");
    // The stored 9 was brought down to the upper limit, and the text shows the corrected value.
    EXPECT_EQ(form.Find<TSpinEdit>("SpinEdit1")->Text(), "5");
    // Once loaded, the same writes raise the events.
    form.Find<TCheckBox>("CheckBox1")->SetChecked(false);
    // As with the other writes here, the new value has to differ from the loaded one or nothing
    // would fire: the box goes from ticked to unticked, the index from 2 to 0, the text from X to
    // Y and the number from 5 to 3.
    form.Find<TRadioGroup>("RadioGroup1")->SetItemIndex(0);
    form.Find<TEdit>("Edit1")->SetText("Y");
    form.Find<TSpinEdit>("SpinEdit1")->SetValue(3);
    // One entry for each write, in the order written. Button1 is absent because nothing clicked
    // it.
    EXPECT_EQ(log.Entries, (std::vector<QString>{"Any(CheckBox1)", "Any(RadioGroup1)", "Any(Edit1)", "Any(SpinEdit1)"}));
}
