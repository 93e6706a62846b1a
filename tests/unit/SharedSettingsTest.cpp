// Settings every control shares: font and colour following the parent, double
// buffering, visibility and enabling, and writes of the present text.

#include "ControlTestSupport.h"
#include "controls/buttons/TButton.h"
#include "controls/common/TGroupBox.h"
#include "controls/common/TLabel.h"
#include "controls/edits/TEdit.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Plain states no font and so follows its parent, while Red has ParentFont = False and differs
// from the form in colour alone, with the same name and height. The edit and the button are the
// two tab stops that a later test counts.
const QString kForm = QStringLiteral(R"(
object F: TTestForm
  ClientWidth = 400
  ClientHeight = 300
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  object Box: TGroupBox
    Left = 10
    Top = 10
    Width = 300
    Height = 200
    Caption = 'Box'
    TabOrder = 0
    object Plain: TLabel
      Left = 10
      Top = 20
      Caption = 'Plain'
    end
    object Red: TLabel
      Left = 10
      Top = 40
      Caption = 'Red'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clRed
      Font.Height = -11
      Font.Name = 'Tahoma'
      Font.Style = []
      ParentFont = False
    end
    object Edit1: TEdit
      Left = 10
      Top = 60
      TabOrder = 0
    end
    object Button1: TButton
      Left = 10
      Top = 100
      Caption = 'Go'
      TabOrder = 1
      OnClick = Button1Click
    end
  end
end
)");

} // namespace

TEST(SharedSettings, FontsFollowTheParentUntilAControlHasItsOwn)
{
    TEventLog log;
    TTestForm form;
    form.Load(kForm, {log.Handler("Button1Click")});
    auto* box = form.Find<TGroupBox>("Box");
    auto* plain = form.Find<TLabel>("Plain");
    auto* red = form.Find<TLabel>("Red");
    // The form text says nothing of ParentFont for the box, so following is the default; Red turns
    // it off in the text.
    EXPECT_TRUE(box->ParentFont());
    EXPECT_FALSE(red->ParentFont());
    EXPECT_EQ(red->Font()->Color(), clRed);

    // The change is made on the form's own font object, without assigning a new one, and must
    // still travel down two levels: to the box, and through it to the labels and the edit inside.
    form.Font()->SetColor(clBlue);
    form.Font()->SetStyle({fsBold});
    EXPECT_EQ(box->Font()->Color(), clBlue);
    EXPECT_EQ(plain->Font()->Color(), clBlue);
    EXPECT_TRUE(plain->Font()->Style().Contains(fsBold));
    // Font() is the control's setting and font() what Qt draws with, so both are checked: a change
    // that stopped at the setting would not show on screen.
    EXPECT_TRUE(plain->font().bold());
    EXPECT_EQ(form.Find<TEdit>("Edit1")->Font()->Color(), clBlue);
    EXPECT_EQ(red->Font()->Color(), clRed);
    EXPECT_FALSE(red->Font()->Style().Contains(fsBold));
    // What shows: the followers' text in the new colour, the other's in its own.
    EXPECT_EQ(plain->palette().color(QPalette::WindowText), ToQColor(clBlue));
    EXPECT_EQ(box->palette().color(QPalette::WindowText), ToQColor(clBlue));
    EXPECT_EQ(red->palette().color(QPalette::WindowText), ToQColor(clRed));
    EXPECT_FALSE(red->font().bold());

    // Back to following: it takes the parent's font at once.
    red->SetParentFont(true);
    // No further change to the form is needed: turning following on copies the parent's present
    // font and replaces the red.
    EXPECT_EQ(red->Font()->Color(), clBlue);
    // A font change of its own ends following again.
    plain->Font()->SetColor(clGreen);
    EXPECT_FALSE(plain->ParentFont());
    form.Font()->SetColor(clMaroon);
    EXPECT_EQ(plain->Font()->Color(), clGreen);
    // The two labels have now changed roles: Red follows the form to maroon, while Plain keeps the
    // green that ended its following.
    EXPECT_EQ(red->Font()->Color(), clMaroon);
}

TEST(SharedSettings, ColoursFollowTheParentWhereParentColorIsSet)
{
    TEventLog log;
    TTestForm form;
    form.Load(kForm, {log.Handler("Button1Click")});
    auto* plain = form.Find<TLabel>("Plain");
    auto* edit = form.Find<TEdit>("Edit1");
    auto* box = form.Find<TGroupBox>("Box");
    EXPECT_TRUE(plain->ParentColor());
    EXPECT_FALSE(edit->ParentColor());
    // An edit does not follow its parent's colour by default but has the window colour from the
    // start, so changing the box must not touch it.
    EXPECT_EQ(edit->Color(), clWindow);

    box->SetColor(clAqua);
    EXPECT_EQ(plain->Color(), clAqua);
    EXPECT_EQ(edit->Color(), clWindow);
    // What shows: a control of a colour of its own keeps it, whether it was set on the
    // control or handed down by the parent until the parent's changed.
    auto* button = form.Find<TButton>("Button1");
    // Qt keeps separate colours for active, inactive and disabled widgets. Setting one group alone
    // would let the colour change when the window loses the focus or the control is disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(box->palette().color(g, QPalette::Window), ToQColor(clAqua));
        EXPECT_EQ(plain->palette().color(g, QPalette::Window), ToQColor(clAqua));
        EXPECT_EQ(button->palette().color(g, QPalette::Window), ToQColor(clBtnFace));
        EXPECT_EQ(edit->palette().color(g, QPalette::Window), ToQColor(clWindow));
    }
    // The editor's background too, whatever the palette handed down to it.
    QPalette odd = box->palette();
    // Qt hands a widget's palette down to its children, and Base is the role that text fields fill
    // their background with. The edit must set that role itself, or it would turn dark green here.
    odd.setColor(QPalette::Base, Qt::darkGreen);
    box->setPalette(odd);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(edit->palette().color(g, QPalette::Base), ToQColor(clWindow));
    // Writing the colour it has already changes nothing, following included.
    plain->SetColor(clAqua);
    // Plain is aqua through its parent, so the write above is no change and must not be taken as a
    // colour of its own. The yellow that follows is one, and it ends the following.
    EXPECT_TRUE(plain->ParentColor());
    plain->SetColor(clYellow);
    EXPECT_FALSE(plain->ParentColor());
    box->SetColor(clLime);
    EXPECT_EQ(plain->Color(), clYellow);
    plain->SetParentColor(true);
    // Takes the lime the box was given while Plain was not following, so the colour is read from
    // the parent at this moment.
    EXPECT_EQ(plain->Color(), clLime);
}

TEST(SharedSettings, DoubleBufferingFollowsTheParentUnlessSetOnTheControl)
{
    TEventLog log;
    TTestForm form;
    form.Load(kForm, {log.Handler("Button1Click")});
    auto* box = form.Find<TGroupBox>("Box");
    auto* edit = form.Find<TEdit>("Edit1");
    EXPECT_FALSE(form.ParentDoubleBuffered());
    EXPECT_TRUE(edit->ParentDoubleBuffered());
    // Reaches the edit through the box, with both still marked as following.
    form.SetDoubleBuffered(true);
    EXPECT_TRUE(box->DoubleBuffered());
    EXPECT_TRUE(edit->DoubleBuffered());
    EXPECT_TRUE(edit->ParentDoubleBuffered());
    // The edit already has this value from its parent, so the write changes nothing and following
    // goes on. The false written next does differ, and that ends it.
    edit->SetDoubleBuffered(true);
    EXPECT_TRUE(edit->ParentDoubleBuffered());
    edit->SetDoubleBuffered(false);
    EXPECT_FALSE(edit->ParentDoubleBuffered());
    // The form is already true at this point, and writing true again would hand nothing down.
    // Going through false makes a real change, which the edit must now ignore.
    form.SetDoubleBuffered(false);
    form.SetDoubleBuffered(true);
    EXPECT_FALSE(edit->DoubleBuffered());
}

TEST(SharedSettings, DisabledOrHiddenContainersTakeTheirControlsAlong)
{
    TEventLog log;
    TTestForm form;
    form.Load(kForm, {log.Handler("Button1Click")});
    ShowActive(form);
    auto* box = form.Find<TGroupBox>("Box");
    auto* button = form.Find<TButton>("Button1");
    box->SetEnabled(false);
    EXPECT_TRUE(button->Enabled()); // its own setting is kept
    EXPECT_FALSE(button->isEnabled());
    // Qt gives a disabled widget no clicks, and it counts as disabled when a container above it
    // is, although its own Enabled still reads true.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(log.Entries.empty());
    EXPECT_TRUE(form.TabStops().empty());

    box->SetEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    // The same click now logs one entry, so the empty log above was due to the disabled box and
    // not to a click that missed.
    EXPECT_EQ(log.Entries.size(), 1u);

    button->SetVisible(false);
    EXPECT_FALSE(button->isVisible());
    // Edit1 is the tab stop that remains.
    EXPECT_EQ(form.TabStops().size(), 1u);
    // The box is hidden before the button is made visible again, so the button's own setting is
    // true while nothing of it shows: isVisible() also needs every parent up to the window to be
    // shown.
    box->SetVisible(false);
    button->SetVisible(true);
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(form.TabStops().empty());
}

// Placed in a window not yet shown, a control shows with it as its Visible says, also
// one hidden and shown again while it had no parent; placed in a shown one, at once.
TEST(SharedSettings, PlacedControlsShowAsTheirVisibleSays)
{
    TEventLog log;
    TTestForm form;
    form.Load(kForm, {log.Handler("Button1Click")});
    auto* box = form.Find<TGroupBox>("Box");
    // With hidden, Visible is cleared before the label has a parent. With hiddenWhileOut, it is
    // hidden inside the box, taken out, made visible while it has no parent, then put back. Order
    // matters: the last write happens where there is no window to show the label in, so it has to
    // be remembered until it is placed again.
    const auto placed = [&](bool hidden, bool hiddenWhileOut) {
        auto* label = new TLabel(&form);
        if (hidden)
            label->SetVisible(false);
        label->SetParent(box);
        if (hiddenWhileOut) {
            label->SetVisible(false);
            label->SetParent(nullptr);
            label->SetVisible(true);
            label->SetParent(box);
        }
        return label;
    };
    TLabel* shown = placed(false, false);
    TLabel* hidden = placed(true, false);
    TLabel* back = placed(false, true);
    ShowActive(form);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(back->isVisible());
    // Called after ShowActive, so these two labels go into a window already on screen and must be
    // right at once, with no later show to correct them.
    EXPECT_TRUE(placed(false, false)->isVisible());
    EXPECT_FALSE(placed(true, false)->isVisible());
}

TEST(SharedSettings, WritingThePresentCaptionRepaintsNothing)
{
    TEventLog log;
    TTestForm form;
    form.Load(kForm, {log.Handler("Button1Click")});
    auto* box = new TGroupBox(&form);
    // Destroyed before the form, as it is declared after it, so it does not outlive the window
    // whose paints it counts.
    TPaintCounter counter(box);
    box->SetCaption("Caption");
    box->SetParent(&form);
    ShowActive(form);
    // Lets the paints caused by showing the window finish first. Otherwise a late one would be
    // counted against the caption write below.
    Settle();
    const int paints = counter.Counts[box];
    // Without this a counter that saw no paints at all would pass the equality check below with 0
    // on both sides.
    ASSERT_GT(paints, 0);
    box->SetCaption("Caption");
    Settle();
    EXPECT_EQ(counter.Counts[box], paints);
    box->SetCaption("Other");
    Settle();
    // A different text does repaint, which shows that the counter was still working when it
    // reported no change for the same text.
    EXPECT_GT(counter.Counts[box], paints);
}

TEST(SharedSettings, ControlsKeepingTheirDefaultSizeFillItWithTheirFace)
{
    TTestForm form;
    form.Load(QStringLiteral(R"(
object F: TTestForm
  ClientWidth = 300
  ClientHeight = 200
  object Button9: TButton
    Left = 31
    Top = 102
    Width = 75
    Height = 25
    Caption = 'Step Back'
  end
  object Edit1: TEdit
    Left = 31
    Top = 10
  end
  object CheckBox2: TCheckBox
    Left = 31
    Top = 50
    Caption = 'CheckBox2'
  end
end
)"));
    auto* button = form.Find<TButton>("Button9");
    // The stated size is the full widget size, with no margin taken off for a native button frame.
    EXPECT_EQ(button->geometry(), QRect(31, 102, 75, 25));
    // The form text gives no size, so 121 by 21 is the control's default, and the position must be
    // applied without disturbing it.
    EXPECT_EQ(form.Find<TEdit>("Edit1")->geometry(), QRect(31, 10, 121, 21));
    // Looked up through its TWinControl base, which is enough for FocusTarget(). The widget that
    // takes the focus must itself fill the default 97 by 17, so no strip around it is left dead to
    // the mouse.
    EXPECT_EQ(form.Find<TWinControl>("CheckBox2")->FocusTarget()->geometry(), QRect(31, 50, 97, 17));
}
