// What assistive technologies read from the plain controls: role, name, state, value.

#include "controls/common/ControlAccessibility.h"
#include "ControlTestSupport.h"
#include "controls/buttons/TButton.h"
#include "controls/buttons/TCheckBox.h"
#include "controls/buttons/TRadioGroup.h"
#include "controls/common/TGroupBox.h"
#include "controls/common/TLabel.h"
#include "controls/edits/TEdit.h"
#include "controls/edits/TSpinEdit.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Both tests that load this definition depend on its layout as well as its values. Label2 shares
// its left edge of 150 with Edit4 and sits 20 above it, so it can name that edit; Edit5 stands
// clear of any label or group box; SpinEdit2 has no caption and lies inside GroupBox6. Moving a
// control can therefore change an expected name.
const QString kForm = QStringLiteral(R"DEF(
object F: TTestForm
  ClientWidth = 400
  ClientHeight = 300
  object Label1: TLabel
    Left = 8
    Top = 8
    Caption = '&Gradient Color'
  end
  object GroupBox6: TGroupBox
    Left = 8
    Top = 30
    Width = 204
    Height = 45
    Caption = 'Header Height'
    TabOrder = 0
    object SpinEdit2: TSpinEdit
      Left = 35
      Top = 14
      Width = 118
      Height = 22
      MaxValue = 0
      MinValue = 0
      Value = 24
      TabOrder = 0
    end
  end
  object RadioGroup2: TRadioGroup
    Left = 8
    Top = 80
    Width = 204
    Height = 38
    Caption = 'Gradient Direction'
    Columns = 3
    ItemIndex = 0
    Items.Strings = (
      'Vertical'
      'Horizontal')
    TabOrder = 1
  end
  object CheckBox1: TCheckBox
    Left = 8
    Top = 130
    Width = 234
    Height = 17
    Caption = 'Use image for Chevron in this panel'
    TabOrder = 2
  end
  object Button6: TButton
    Left = 8
    Top = 150
    Width = 156
    Caption = 'Cycle State (Normal)'
    TabOrder = 3
  end
  object Edit2: TEdit
    Left = 8
    Top = 180
    TabOrder = 4
    TextHint = 'Type here'
  end
  object Edit4: TEdit
    Left = 150
    Top = 180
    TabOrder = 5
    Text = 'X'
  end
  object Label2: TLabel
    Left = 150
    Top = 160
    Caption = '&Surname'
  end
  object Edit5: TEdit
    Left = 300
    Top = 250
    TabOrder = 6
  end
end
)DEF");

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that has a
// result. A null interface is reported as a failure and then still returned to the caller.
QAccessibleInterface* A(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    EXPECT_NE(i, nullptr);
    return i;
}

} // namespace

// Each interface is fetched once and read again after its control changes, so it has to report the
// control's present state and not a copy taken at creation. The steps build on one another: later
// expectations start from the values that earlier writes left behind.
TEST(ControlAccessibility, RolesNamesStatesAndValues)
{
    TTestForm form;
    form.Load(kForm);
    ShowActive(form);

    QAccessibleInterface* label = A(form.Find<TLabel>("Label1"));
    EXPECT_EQ(label->role(), QAccessible::StaticText);
    // The ampersand in '&Gradient Color' marks the shortcut letter and must not reach the spoken
    // name.
    EXPECT_EQ(label->text(QAccessible::Name), "Gradient Color");
    form.Find<TLabel>("Label1")->SetCaption("Chevron Color");
    EXPECT_EQ(label->text(QAccessible::Name), "Chevron Color");

    QAccessibleInterface* box = A(form.Find<TGroupBox>("GroupBox6"));
    EXPECT_EQ(box->role(), QAccessible::Grouping);
    EXPECT_EQ(box->text(QAccessible::Name), "Header Height");

    auto* spinEdit = form.Find<TSpinEdit>("SpinEdit2");
    QAccessibleInterface* spin = A(spinEdit);
    EXPECT_EQ(spin->role(), QAccessible::SpinBox);
    EXPECT_EQ(spin->text(QAccessible::Name), "Header Height") << "named by the group box it sits in";
    EXPECT_EQ(spin->text(QAccessible::Value), "24");
    // An ASSERT, because the next line dereferences the value interface.
    ASSERT_NE(spin->valueInterface(), nullptr);
    EXPECT_EQ(spin->valueInterface()->currentValue().toInt(), 24);
    // The value is traced through both interfaces: 24 is increased to 25, set to 30, decreased to
    // 29 and increased to 30 again. MinValue and MaxValue are both 0 here, yet they do not hold
    // the value at 0.
    spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(spinEdit->Value(), 25);
    // Read back through Text(), so a value set by an assistive tool has to show in the edit's text
    // too.
    spin->valueInterface()->setCurrentValue(30);
    EXPECT_EQ(spinEdit->Text(), "30");
    // The buttons it paints are its increase and decrease actions, not nodes of their own.
    EXPECT_EQ(spin->childCount(), 0);
    spin->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(spinEdit->Value(), 29);
    spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(A(spinEdit)->text(QAccessible::Value), "30");

    auto* radio = form.Find<TRadioGroup>("RadioGroup2");
    QAccessibleInterface* group = A(radio);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), "Gradient Direction");
    // Each item is a widget of its own, so its interface is asked for separately from the group's.
    QAccessibleInterface* vertical = A(radio->Buttons(0));
    QAccessibleInterface* horizontal = A(radio->Buttons(1));
    EXPECT_EQ(vertical->role(), QAccessible::RadioButton);
    EXPECT_EQ(vertical->text(QAccessible::Name), "Vertical");
    EXPECT_EQ(horizontal->text(QAccessible::Name), "Horizontal");
    EXPECT_TRUE(vertical->state().checked);
    EXPECT_FALSE(horizontal->state().checked);
    // Selecting by index has to move the check mark: the newly selected item gains it and the
    // former one loses it, with the same two interfaces still in use.
    radio->SetItemIndex(1);
    EXPECT_FALSE(vertical->state().checked);
    EXPECT_TRUE(horizontal->state().checked);
    // indexOfChild gives -1 for an interface that is not a child, so zero or more proves the group
    // lists its button.
    EXPECT_EQ(group->indexOfChild(horizontal) >= 0, true);

    auto* checkBox = form.Find<TCheckBox>("CheckBox1");
    QAccessibleInterface* check = A(checkBox);
    EXPECT_EQ(check->role(), QAccessible::CheckBox);
    EXPECT_EQ(check->text(QAccessible::Name), "Use image for Chevron in this panel");
    EXPECT_FALSE(check->state().checked);
    checkBox->SetChecked(true);
    EXPECT_TRUE(check->state().checked);

    QAccessibleInterface* button = A(form.Find<TButton>("Button6"));
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), "Cycle State (Normal)");
    form.Find<TButton>("Button6")->SetCaption("Cycle State (Paused)");
    EXPECT_EQ(button->text(QAccessible::Name), "Cycle State (Paused)");
    form.Find<TButton>("Button6")->SetEnabled(false);
    EXPECT_TRUE(button->state().disabled);

    QAccessibleInterface* edit2 = A(form.Find<TEdit>("Edit2"));
    EXPECT_EQ(edit2->role(), QAccessible::EditableText);
    // Edit2 has neither caption nor text, so its TextHint serves as the name.
    EXPECT_EQ(edit2->text(QAccessible::Name), "Type here");
    QAccessibleInterface* edit4 = A(form.Find<TEdit>("Edit4"));
    EXPECT_EQ(edit4->text(QAccessible::Name), "Surname") << "named by the label over it";
    auto* label2 = form.Find<TLabel>("Label2");
    label2->SetCaption("&Family name");
    EXPECT_EQ(edit4->text(QAccessible::Name), "Family name") << "the name follows the label";
    label2->SetVisible(false);
    // With Label2 hidden the name falls back to the component's own, just as it does for Edit5
    // below.
    EXPECT_EQ(edit4->text(QAccessible::Name), "Edit4") << "a hidden label names nothing";
    label2->SetVisible(true);
    // Without a label over it or a group box around it, the component's name is all there is.
    EXPECT_EQ(A(form.Find<TEdit>("Edit5"))->text(QAccessible::Name), "Edit5");
    // The edit's content is reported as its value and stays apart from the name, which came from
    // the label.
    EXPECT_EQ(edit4->text(QAccessible::Value), "X");
}

// Gives the focus to one control after another and checks that a screen reader would meet a single
// focused node, with a name, and no ancestor that claims the focus or repeats that node.
TEST(ControlAccessibility, TheFocusedControlIsOneNamedNodeThatAloneCarriesTheFocus)
{
    TTestForm form;
    form.Load(kForm);
    ShowActive(form);
    for (const char* name : {"SpinEdit2", "CheckBox1", "Button6", "Edit2", "Edit4"}) {
        SCOPED_TRACE(name);
        auto* control = form.Find<TWinControl>(QString::fromLatin1(name));
        control->FocusTarget()->setFocus(Qt::TabFocusReason);
        // Everything below reads the focused widget, so a failure here ends the whole test and
        // skips the names still to come.
        ASSERT_EQ(QApplication::focusWidget(), control->Widget()) << "the control's own widget takes the focus";
        QAccessibleInterface* focused = A(control->Widget());
        EXPECT_TRUE(focused->state().focused);
        EXPECT_FALSE(focused->text(QAccessible::Name).isEmpty());
        // Climbs from the control towards the root and stops before the node whose object is the
        // application itself.
        for (QAccessibleInterface* up = focused->parent(); up && up->object() != qApp; up = up->parent()) {
            EXPECT_FALSE(up->state().focused) << "an ancestor holds the focus: " << up->text(QAccessible::Name).toStdString();
            // Only the same role together with the same name counts as a repeat. SpinEdit2 and
            // GroupBox6 are both named "Header Height", but one is a SpinBox and the other a
            // Grouping, so they pass.
            EXPECT_FALSE(up->role() == focused->role() && up->text(QAccessible::Name) == focused->text(QAccessible::Name));
        }
    }
}

// Checks the container for accessible parts that have no QObject: one part per key, made on first
// request, owned by the container and destroyed with it.
TEST(ControlAccessibility, PartsWithoutObjectsAreMadeOnceAndGoWithTheirControl)
{
    // A leaf that counts how many of its kind live.
    struct TCounted : TAccessibleLeaf {
        // Holds a reference to the test's counter, so the counter has to outlive every leaf; that
        // is why it is declared outside the block below.
        explicit TCounted(int& alive)
            : Alive(alive) { ++Alive; }
        ~TCounted() override { --Alive; }
        bool isValid() const override { return true; }
        QWindow* window() const override { return nullptr; }
        QAccessibleInterface* parent() const override { return nullptr; }
        QAccessible::Role role() const override { return QAccessible::ListItem; }
        QString text(QAccessible::Text) const override { return {}; }
        QRect rect() const override { return {}; }
        QAccessible::State state() const override { return {}; }
        int& Alive;
    };
    int alive = 0;
    // Kept outside the block so that the id can still be looked up once the parts are gone.
    QAccessible::Id firstId = 0;
    {
        TAccessibleChildren<std::pair<int, int>> parts;
        // The factory runs only for a key not seen before. Three requests with the keys {0, 3},
        // {0, 3} and {1, 3} therefore make two leaves, which is the count expected below.
        QAccessibleInterface* first = parts.Get({0, 3}, [&] { return new TCounted(alive); });
        QAccessibleInterface* again = parts.Get({0, 3}, [&] { return new TCounted(alive); });
        QAccessibleInterface* other = parts.Get({1, 3}, [&] { return new TCounted(alive); });
        EXPECT_EQ(first, again);
        EXPECT_NE(first, other);
        EXPECT_EQ(alive, 2);
        // The lookup also works backwards, from a part to its key; a null part yields an empty
        // optional.
        EXPECT_EQ(parts.KeyOf(other), std::make_pair(1, 3));
        EXPECT_FALSE(parts.KeyOf(nullptr).has_value());
        // Asking for the id registers the leaf with Qt, which can then turn the id back into the
        // interface.
        firstId = QAccessible::uniqueId(first);
        EXPECT_EQ(QAccessible::accessibleInterface(firstId), first);
    }
    // Leaving the block destroyed the container, and both leaves with it. The id must no longer
    // resolve either, or a client that kept it would be handed a deleted object.
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(QAccessible::accessibleInterface(firstId), nullptr);
}
