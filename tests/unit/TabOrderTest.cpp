/*
 * Checks how Tab and Shift+Tab move the focus through a window loaded from a form definition. The
 * definition lists its controls out of TabOrder sequence and mixes in a label, a hidden edit, a
 * disabled button and an edit with TabStop off, so the walks show what is passed over. Each test
 * loads a Fixture of its own; those that press keys call ShowActive first, because PressKey sends
 * to the widget that has the focus.
 */
#include "ControlTestSupport.h"
#include "controls/buttons/TButton.h"
#include "controls/buttons/TCheckBox.h"
#include "controls/common/TGroupBox.h"
#include "controls/edits/TEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// TabOrder values name places among siblings that the definition has not yet read.
const QString kForm = QStringLiteral(R"(
object F: TTestForm
  ClientWidth = 400
  ClientHeight = 300
  object ButtonF: TButton
    Left = 200
    Top = 130
    TabOrder = 5
  end
  object EditA: TEdit
    Left = 200
    Top = 10
    TabOrder = 2
  end
  object Box: TGroupBox
    Left = 10
    Top = 10
    Width = 180
    Height = 200
    Caption = 'Box'
    TabOrder = 0
    object EditC: TEdit
      Left = 10
      Top = 50
      TabOrder = 1
    end
    object EditB: TEdit
      Left = 10
      Top = 20
      TabOrder = 0
    end
    object Label1: TLabel
      Left = 10
      Top = 80
      Caption = 'Not a stop'
    end
    object Inner: TPanel
      Left = 10
      Top = 100
      Width = 150
      Height = 80
      TabOrder = 2
      object ButtonD: TButton
        Left = 5
        Top = 5
        TabOrder = 0
      end
      object Disabled: TButton
        Left = 5
        Top = 40
        Enabled = False
        TabOrder = 1
      end
    end
  end
  object CheckE: TCheckBox
    Left = 200
    Top = 40
    Caption = 'E'
    TabOrder = 1
  end
  object Hidden: TEdit
    Left = 200
    Top = 70
    Visible = False
    TabOrder = 3
  end
  object NoStop: TEdit
    Left = 200
    Top = 100
    TabStop = False
    TabOrder = 4
  end
end
)");

struct Fixture {
    TTestForm Form;
    Fixture() { Form.Load(kForm); }

    // Gives the named control as a widget to compare with the focus. Unknown names, and types
    // other than the three tried here, such as that of Box, give null.
    QWidget* Stop(const char* name) const
    {
        TComponent* c = Form.FindComponent(QString::fromLatin1(name));
        if (auto* e = dynamic_cast<TEdit*>(c))
            return e;
        if (auto* b = dynamic_cast<TButton*>(c))
            return b;
        if (auto* x = dynamic_cast<TCheckBox*>(c))
            return x;
        return nullptr;
    }
    /// The widgets focused by pressing `key` `count` times.
    std::vector<QWidget*> Walk(Qt::KeyboardModifiers modifiers, int count)
    {
        std::vector<QWidget*> seen;
        for (int i = 0; i < count; ++i) {
            // The key goes to whatever has the focus now, so each round starts where the last one
            // ended; the starting widget is not recorded.
            PressKey(Qt::Key_Tab, modifiers);
            seen.push_back(QApplication::focusWidget());
        }
        return seen;
    }
};

} // namespace

TEST(TabOrder, StoredValuesAreSortedOnceTheSiblingsExist)
{
    Fixture f;
    EXPECT_EQ(f.Form.Find<TWinControl>("Box")->TabOrder(), 0);
    EXPECT_EQ(f.Form.Find<TWinControl>("CheckE")->TabOrder(), 1);
    EXPECT_EQ(f.Form.Find<TWinControl>("EditA")->TabOrder(), 2);
    // Places count anew inside Box, where EditC is read before EditB.
    EXPECT_EQ(f.Form.Find<TWinControl>("EditB")->TabOrder(), 0);
    EXPECT_EQ(f.Form.Find<TWinControl>("EditC")->TabOrder(), 1);
    // ButtonF is read first, before it has siblings, and must still end up with its 5.
    EXPECT_EQ(f.Form.Find<TWinControl>("ButtonF")->TabOrder(), 5);
}

TEST(TabOrder, TabGoesDepthFirstThroughTheWindowAndWrapsBothWays)
{
    Fixture f;
    ShowActive(f.Form);
    // The window starts at its first stop.
    ASSERT_EQ(QApplication::focusWidget(), f.Stop("EditB"));
    // There are six stops, so the sixth press wraps to EditB and the seventh shows that the round
    // goes on.
    const std::vector<QWidget*> forward{f.Stop("EditC"), f.Stop("ButtonD"), f.Stop("CheckE"), f.Stop("EditA"),
                                        f.Stop("ButtonF"), f.Stop("EditB"), f.Stop("EditC")};
    EXPECT_EQ(f.Walk(Qt::NoModifier, 7), forward);
    // Starts from EditC, where the forward walk ended.
    const std::vector<QWidget*> backward{f.Stop("EditB"), f.Stop("ButtonF"), f.Stop("EditA"), f.Stop("CheckE"),
                                         f.Stop("ButtonD"), f.Stop("EditC"), f.Stop("EditB")};
    EXPECT_EQ(f.Walk(Qt::ShiftModifier, 7), backward);
}

TEST(TabOrder, FromAFocusThatIsNoStopTabGoesOnFromItsPlace)
{
    Fixture f;
    ShowActive(f.Form);
    // Clicked, a control that is no stop holds the focus; Tab leaves from its place.
    f.Stop("NoStop")->setFocus(Qt::MouseFocusReason);
    // NoStop has place 4: going forward, ButtonF at 5 is next; going back, the hidden edit at 3 is
    // passed over and EditA at 2 is reached.
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Stop("ButtonF"));
    f.Stop("NoStop")->setFocus(Qt::MouseFocusReason);
    PressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.Stop("EditA"));

    // The focus inside a control that is hidden goes to the stop after that control.
    f.Stop("ButtonD")->setFocus(Qt::TabFocusReason);
    // Inner is the last child of Box, so the focus leaves Box altogether for its next sibling.
    f.Form.Find<TControl>("Inner")->SetVisible(false);
    EXPECT_EQ(QApplication::focusWidget(), f.Stop("CheckE"));
}

TEST(TabOrder, FollowsChangesOfOrderStopsAndState)
{
    Fixture f;
    ShowActive(f.Form);
    f.Form.Find<TWinControl>("EditA")->SetTabOrder(0);
    // Takes EditB, EditC and ButtonD out of the walk with their parent.
    f.Form.Find<TWinControl>("Box")->SetEnabled(false);
    f.Form.Find<TWinControl>("NoStop")->SetTabStop(true);
    f.Form.Find<TControl>("Hidden")->SetVisible(true);
    // ButtonF is the last stop, so the first Tab wraps to EditA and five presses make one full
    // round.
    f.Stop("ButtonF")->setFocus(Qt::OtherFocusReason);
    const std::vector<QWidget*> forward{f.Stop("EditA"), f.Stop("CheckE"), f.Stop("Hidden"), f.Stop("NoStop"),
                                        f.Stop("ButtonF")};
    EXPECT_EQ(f.Walk(Qt::NoModifier, 5), forward);
}
