/*
 * Drives TRadioGroup through loaded form text and checks its geometry, range handling, keyboard
 * order, late showing and click events. Fixture loads two groups between two plain buttons and
 * logs the first group's clicks along with the index at that moment, so a log entry tells both how
 * often and when the event ran. The static CellRect and ButtonRect are checked with fixed numbers
 * first, then the live buttons are compared with the same rules. Keyboard and accessibility tests
 * show the form before sending input, and clear the log after their setup, so what is logged
 * afterwards comes from the action under test.
 */
#include "ControlTestSupport.h"
#include "controls/buttons/TButton.h"
#include "controls/buttons/TRadioGroup.h"

#include <QAccessible>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

const QString kForm = QStringLiteral(R"(
object F: TTestForm
  ClientWidth = 400
  ClientHeight = 300
  Font.Height = -11
  Font.Name = 'Tahoma'
  object Before: TButton
    Left = 250
    Top = 10
    TabOrder = 0
  end
  object RadioGroup1: TRadioGroup
    Left = 3
    Top = 20
    Width = 204
    Height = 38
    Caption = 'Chevron Alignment'
    Columns = 3
    ItemIndex = 0
    Items.Strings = (
      'Left'
      'Center'
      'Right')
    TabOrder = 1
    OnClick = RadioGroup1Click
  end
  object RadioGroup4: TRadioGroup
    Left = 3
    Top = 70
    Width = 113
    Height = 105
    Caption = 'Image Alignment'
    ItemIndex = 0
    Items.Strings = (
      'Left'
      'Right'
      'Bottom'
      'Top'
      'Center')
    TabOrder = 2
  end
  object After: TButton
    Left = 250
    Top = 50
    TabOrder = 3
  end
end
)");

// Log is declared before Form, so it is destroyed after it and outlives the handler the form was
// given. The handler captures this, which ties it to the address of this Fixture: one that was
// copied or moved would leave the handler pointing at the old object.
struct Fixture {
    TEventLog Log;
    TTestForm Form;
    TRadioGroup* Group1;
    TRadioGroup* Group4;

    Fixture()
    {
        // The lambda reads Group1 when the event runs, not when it is registered. Group1 is set
        // only after Load returns, so this relies on loading ItemIndex = 0 raising no click.
        Form.Load(kForm, {Log.Handler("RadioGroup1Click", [this](TComponent&) { return QString::number(Group1->ItemIndex()); })});
        Group1 = Form.Find<TRadioGroup>("RadioGroup1");
        Group4 = Form.Find<TRadioGroup>("RadioGroup4");
    }
};

// Reads the check marks from the Qt buttons themselves rather than from ItemIndex, so a stored
// index that never reached the buttons shows up as a mismatch.
std::vector<bool> Checks(const TRadioGroup* g)
{
    std::vector<bool> out;
    for (int i = 0; i < g->ButtonCount(); ++i)
        out.push_back(g->Buttons(i)->isChecked());
    return out;
}

} // namespace

TEST(RadioGroup, ThreeItemsInThreeColumnsStandSideBySide)
{
    Fixture f;
    ASSERT_EQ(f.Group1->ButtonCount(), 3);
    const QRect area = f.Group1->ButtonsRect();
    // Below the caption line, within the frame.
    EXPECT_GE(area.top(), 13);
    // QRect::bottom() is the last row inside the rectangle, so with a group 38 high the area may
    // end at row 35 at the latest.
    EXPECT_LE(area.bottom(), 38 - 3);
    EXPECT_GE(area.left(), 2);
    const QRect a = f.Group1->Buttons(0)->geometry();
    const QRect b = f.Group1->Buttons(1)->geometry();
    const QRect c = f.Group1->Buttons(2)->geometry();
    EXPECT_EQ(a.top(), b.top());
    EXPECT_EQ(b.top(), c.top());
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.width(), area.width() / 3);
    // QRect::right() is the last column inside the rectangle, hence the + 1 for a neighbour that
    // touches without gap or overlap.
    EXPECT_EQ(a.right() + 1, b.left());
    EXPECT_EQ(b.right() + 1, c.left());
    // The last button ends where the area ends, so it also takes the pixels that the division by 3
    // leaves over. That is why c's width is not compared with a's.
    EXPECT_EQ(c.right(), area.right());
    EXPECT_EQ(a.height(), area.height());
    EXPECT_EQ(f.Group1->Buttons(1)->text(), "Center");
}

TEST(RadioGroup, ItemsFillTheFirstColumnTopToBottomBeforeTheNext)
{
    // 5 items in 2 columns: 3 rows, column-major; the 2 pixels over go half above.
    const QRect area(8, 14, 200, 104);
    // Index is split by the row count: with 3 rows, item 4 is in column 4 / 3 = 1 and row 4 % 3 =
    // 1. Cells are 200 / 2 = 100 wide and 104 / 3 = 34 high, and rows start at 14 + 1 = 15, so
    // item 4 is at x = 8 + 100 = 108 and y = 15 + 34 = 49.
    struct Row {
        int Index;
        QRect Cell;
    };
    for (const Row& row : {Row{0, {8, 15, 100, 34}}, Row{1, {8, 49, 100, 34}}, Row{2, {8, 83, 100, 34}},
                           Row{3, {108, 15, 100, 34}}, Row{4, {108, 49, 100, 34}}})
        EXPECT_EQ(TRadioGroup::CellRect(area, 5, 2, row.Index), row.Cell) << row.Index;
    // More columns than items: one row, cells still a column wide.
    EXPECT_EQ(TRadioGroup::CellRect(area, 2, 3, 1), QRect(74, 14, 66, 104));
    // A button with no item to its right reaches over the empty cells to the area's end.
    EXPECT_EQ(TRadioGroup::ButtonRect(area, 2, 3, 0), QRect(8, 14, 66, 104));
    // The second of two items starts at 8 + 66 = 74 and runs to the area's end at 208, which makes
    // it 134 wide: its own 66, the empty third column and the 2 pixels left of 200 / 3.
    EXPECT_EQ(TRadioGroup::ButtonRect(area, 2, 3, 1), QRect(74, 14, 134, 104));
    // Item 2 is in the last row, where the second column would hold an item 5 that does not exist,
    // so it spans both columns.
    EXPECT_EQ(TRadioGroup::ButtonRect(area, 5, 2, 2), QRect(8, 83, 200, 34));
    // Item 1 has item 4 to its right and stays one column wide.
    EXPECT_EQ(TRadioGroup::ButtonRect(area, 5, 2, 1), QRect(8, 49, 100, 34));

    Fixture f;
    f.Group4->SetColumns(2);
    const QRect cell0 = f.Group4->Buttons(0)->geometry();
    EXPECT_EQ(f.Group4->Buttons(1)->geometry(), cell0.translated(0, cell0.height()));
    // From here only the corners are compared: these buttons have no item to their right and may
    // be wider than a cell. Button 0 does have item 3 beside it, so its geometry is a plain cell
    // and can serve as the measure.
    EXPECT_EQ(f.Group4->Buttons(2)->geometry().topLeft(), cell0.translated(0, 2 * cell0.height()).topLeft());
    EXPECT_EQ(f.Group4->Buttons(3)->geometry().topLeft(), cell0.translated(cell0.width(), 0).topLeft());
    EXPECT_EQ(f.Group4->Buttons(4)->geometry().topLeft(), cell0.translated(cell0.width(), cell0.height()).topLeft());
    // Resizing re-lays the cells.
    f.Group4->SetWidth(213);
    // Of the group's width 10 pixels are not available to the columns: (213 - 10) / 2 = 101 in
    // whole pixels. cell0 was taken before the resize, which is fine because the left edge does
    // not depend on the width.
    EXPECT_EQ(f.Group4->Buttons(3)->geometry().left(), cell0.left() + (213 - 10) / 2);
}

TEST(RadioGroup, ColumnsAndItemIndexAreBroughtIntoRange)
{
    Fixture f;
    struct Row {
        int Written, Stored;
    };
    // Columns is held within 1 to 16: 0 and -3 become 1, 17 becomes 16, and values inside the
    // range are stored as written.
    for (const Row& r : {Row{0, 1}, Row{-3, 1}, Row{16, 16}, Row{17, 16}, Row{5, 5}}) {
        f.Group1->SetColumns(r.Written);
        EXPECT_EQ(f.Group1->Columns(), r.Stored) << r.Written;
    }
    // ItemIndex is held within -1 to the item count less one, here 2. Any negative value means no
    // selection, for which the expected vector below comes out as all false.
    for (const Row& r : {Row{-5, -1}, Row{-1, -1}, Row{1, 1}, Row{3, 2}, Row{100, 2}}) {
        f.Group1->SetItemIndex(r.Written);
        EXPECT_EQ(f.Group1->ItemIndex(), r.Stored) << r.Written;
        EXPECT_EQ(Checks(f.Group1), (std::vector<bool>{r.Stored == 0, r.Stored == 1, r.Stored == 2})) << r.Written;
    }
    // Fewer items take the index along, without an event.
    f.Log.Clear();
    // The last row above left the index at 2. With a single item remaining the highest index is 0,
    // so the selection moves there instead of being dropped to -1.
    f.Group1->Items()->SetStrings({"Only"});
    EXPECT_EQ(f.Group1->ItemIndex(), 0);
    EXPECT_EQ(f.Group1->ButtonCount(), 1);
    EXPECT_TRUE(f.Log.Entries.empty());
}

TEST(RadioGroup, TabReachesTheSelectedButtonOnlyAndArrowsMoveTheSelection)
{
    Fixture f;
    ShowActive(f.Form);
    f.Group1->SetItemIndex(1);
    // Cleared after the selection is set up, so the exact comparison further down sees the two
    // arrow presses alone.
    f.Log.Clear();
    f.Form.Find<TButton>("Before")->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Group1->Buttons(1));
    PressKey(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), f.Group1->Buttons(0));
    PressKey(Qt::Key_Left); // wraps to the last item
    EXPECT_EQ(QApplication::focusWidget(), f.Group1->Buttons(2));
    EXPECT_EQ(Checks(f.Group1), (std::vector<bool>{false, false, true}));
    // The handler logs ItemIndex as it is during the event, so 0 and then 2 show that the index is
    // already updated when the click runs, and that the wrap raises one event, not one for an item
    // passed on the way.
    EXPECT_EQ(f.Log.Entries, (std::vector<QString>{"RadioGroup1Click(RadioGroup1)=0", "RadioGroup1Click(RadioGroup1)=2"}));

    // Tab leaves the group for the next one, at its selected item; Shift+Tab comes back.
    f.Group4->SetItemIndex(3);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Group4->Buttons(3));
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Form.Find<TButton>("After"));
    // Two steps back: from After to the second group, then to the first, which is entered at the
    // item the arrows left selected.
    PressKey(Qt::Key_Tab, Qt::ShiftModifier);
    PressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.Group1->Buttons(2));

    // With nothing selected, Tab stops at the first item.
    f.Group4->SetItemIndex(-1);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Group4->Buttons(0));
    // Taking the focus by Tab does not select: the group still has no choice until a key or click
    // makes one.
    EXPECT_EQ(f.Group4->ItemIndex(), -1);
}

// The buttons of a group not yet shown come when it is: as its items and index are
// then, laid out, and in the keyboard order only from then on.
TEST(RadioGroup, AGroupShownLaterShowsItsItemsAsTheyAreThen)
{
    Fixture f;
    // Hidden before the form is first shown, so the items and index written below reach a group
    // that has not been on screen yet.
    f.Group4->SetVisible(false);
    ShowActive(f.Form);
    f.Group4->Items()->SetStrings({"Up", "Down"});
    f.Group4->SetItemIndex(1);
    f.Form.Find<TButton>("Before")->setFocus(Qt::OtherFocusReason);
    // The first Tab goes from Before to the first group, the second would reach this group if it
    // were in the order.
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Form.Find<TButton>("After")) << "a hidden group is passed over";

    f.Group4->SetVisible(true);
    // Searched among the children, not asked through Buttons(), so a button left over from the
    // five items in the form text would make the count wrong.
    const QList<QRadioButton*> shown = f.Group4->findChildren<QRadioButton*>();
    ASSERT_EQ(shown.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i], f.Group4->Buttons(i));
        EXPECT_TRUE(shown[i]->isVisible());
        EXPECT_EQ(shown[i]->geometry(), TRadioGroup::ButtonRect(f.Group4->ButtonsRect(), 2, 1, i));
    }
    EXPECT_EQ(shown[1]->text(), "Down");
    EXPECT_EQ(Checks(f.Group4), (std::vector<bool>{false, true}));
    PressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), shown[1]);
}

TEST(RadioGroup, AStoredIndexIsSelectedWithoutAnEventAndTheItemsReadAsWritten)
{
    Fixture f;
    // The form text stores ItemIndex = 0 and an OnClick for the first group, yet loading leaves
    // the log empty: a stored selection is not a click.
    EXPECT_TRUE(f.Log.Entries.empty());
    EXPECT_EQ(f.Group4->Items()->Strings(), (QStringList{"Left", "Right", "Bottom", "Top", "Center"}));
    EXPECT_EQ(f.Group4->ItemIndex(), 0);
    EXPECT_EQ(Checks(f.Group4), (std::vector<bool>{true, false, false, false, false}));
    // An index stored past the items it ends up with is brought into range once loaded.
    TTestForm form;
    // ItemIndex is read before the items exist in this text. Limiting it at that moment would give
    // -1, so the 9 has to be kept until loading ends and then becomes 1, the last of two items.
    form.Load(QStringLiteral(R"(
object F: TTestForm
  object G: TRadioGroup
    ItemIndex = 9
    Items.Strings = (
      'a'
      'b')
  end
end
)"));
    EXPECT_EQ(form.Find<TRadioGroup>("G")->ItemIndex(), 1);
}

TEST(RadioGroup, EveryWayOfChoosingAnItemSetsItemIndexAndClicksOnce)
{
    // The ASSERT macros return from this lambda, not from the test, so after a failure the checks
    // following the call still run.
    auto act = [](QRadioButton* b, const QString& action) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(a->actionInterface(), nullptr);
        ASSERT_TRUE(a->actionInterface()->actionNames().contains(action));
        a->actionInterface()->doAction(action);
    };
    const std::vector<std::pair<const char*, std::function<void(TRadioGroup*, int)>>> ways = {
        {"mouse", [](TRadioGroup* g, int i) { QTest::mouseClick(g->Buttons(i), Qt::LeftButton, {}, QPoint(8, g->Buttons(i)->height() / 2)); }},
        {"arrow key",
         [](TRadioGroup* g, int i) {
             // Works for i of 1 or more, since it starts from the neighbour before. Focusing that
             // neighbour must not select it, or the log would hold a second entry for i - 1.
             g->Buttons(i - 1)->setFocus(Qt::OtherFocusReason);
             PressKey(Qt::Key_Right);
         }},
        {"space key",
         [](TRadioGroup* g, int i) {
             g->Buttons(i)->setFocus(Qt::OtherFocusReason);
             PressKey(Qt::Key_Space);
         }},
        {"accessible toggle", [&](TRadioGroup* g, int i) { act(g->Buttons(i), QAccessibleActionInterface::toggleAction()); }},
    };
    for (const auto& [name, choose] : ways) {
        SCOPED_TRACE(name);
        // A new fixture for each way, so that every one starts from ItemIndex 0 and choosing item
        // 2 is a real change.
        Fixture f;
        ShowActive(f.Form);
        f.Log.Clear();
        choose(f.Group1, 2);
        EXPECT_EQ(f.Group1->ItemIndex(), 2);
        EXPECT_EQ(Checks(f.Group1), (std::vector<bool>{false, false, true}));
        EXPECT_EQ(f.Log.Entries, (std::vector<QString>{"RadioGroup1Click(RadioGroup1)=2"}));
        // Choosing the selected item again is no new choice.
        if (std::string(name) != "arrow key")
            choose(f.Group1, 2);
        // The arrow key is not repeated because its way of choosing first moves the focus to the
        // neighbour; for it this just confirms the single entry from above.
        EXPECT_EQ(f.Log.Entries.size(), 1u);
    }
}
