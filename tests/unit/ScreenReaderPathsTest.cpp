// What a screen reader reaches through the accessibility interfaces beside the keyboard
// and the mouse: the spin edit's typing field as the spin button, the list view as a
// table, the side bar's panels, the colour cells and the split button's menu.

#include "ControlTestSupport.h"
#include "controls/edits/TSpinEdit.h"

#include <QAccessible>
#include <QLineEdit>
#include <QToolButton>

namespace {

const QString kSpinForm = QStringLiteral(R"DEF(
object F: TTestForm
  ClientWidth = 300
  ClientHeight = 200
  object Label11: TLabel
    Left = 16
    Top = 88
    Caption = "Image Padding"
  end
  object SpinEdit1: TSpinEdit
    Left = 17
    Top = 104
    Width = 104
    Height = 22
    MaxValue = 0
    MinValue = 0
    Value = 10
    TabOrder = 0
  end
end
)DEF");

} // namespace

TEST(ScreenReaderPaths, TheSpinEditsTypingFieldIsTheSpinButton)
{
    TTestForm form;
    form.Load(kSpinForm);
    ShowActive(form);
    auto* spin = form.Find<TSpinEdit>("SpinEdit1");
    spin->Editor()->setFocus(Qt::TabFocusReason);

    // The focus lands on the typing field: it must read as the spin button, label and
    // value, with no text of its own to announce as selected.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(spin->Editor());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::SpinBox);
    EXPECT_EQ(field->text(QAccessible::Name), "Image Padding");
    EXPECT_EQ(field->text(QAccessible::Value), "10");
    EXPECT_TRUE(field->state().focused);
    EXPECT_EQ(field->textInterface(), nullptr);
    ASSERT_NE(field->valueInterface(), nullptr);
    EXPECT_EQ(field->valueInterface()->currentValue().toInt(), 10);

    // Operable from there as from the spin edit itself.
    field->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(spin->Value(), 11);
    field->valueInterface()->setCurrentValue(-5);
    EXPECT_EQ(spin->Text(), "-5");
    EXPECT_EQ(field->text(QAccessible::Value), "-5");
    // Its buttons stay the stock ones.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(spin->UpButton())->role(), QAccessible::Button);
}
