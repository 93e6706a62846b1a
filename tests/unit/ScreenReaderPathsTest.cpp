// What a screen reader reaches through the accessibility interfaces beside the keyboard
// and the mouse: the spin edit's typing field as the spin button, the list view as a
// table, the side bar's panels, the colour cells and the split button's menu.

#include "ControlTestSupport.h"
#include "controls/common/TApplicationRootAccessible.h"
#include "controls/common/TPopupMenu.h"
#include "controls/edits/TSpinEdit.h"
#include "controls/lists/TColorGrid.h"
#include "controls/lists/TListView.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "controls/sidebar/TCategoryPanelAccessible.h"
#include "controls/sidebar/TCategoryPanelGroup.h"
#include "mainform/MainForm.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

namespace {

// MinValue and MaxValue are both 0 while Value is 10. Equal bounds set no limit, which the test
// relies on when it reaches 11, -5 and 42. No property links the label to the edit; it merely
// stands right above it, and its caption is still expected as the accessible name.
const QString kSpinForm = QStringLiteral(R"DEF(
object F: TTestForm
  ClientWidth = 300
  ClientHeight = 200
  object Label11: TLabel
    Left = 16
    Top = 88
    Caption = 'Image Padding'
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

// Two groups and no items, so that the empty table can be checked first. The group order matters
// later: rows follow the groups as listed here, not the order in which items are added.
const QString kListForm = QStringLiteral(R"DEF(
object F: TTestForm
  ClientWidth = 400
  ClientHeight = 300
  object List: TListView
    Left = 0
    Top = 0
    Width = 400
    Height = 300
    Columns = <
      item
        Caption = 'Pet'
        Width = 75
      end
      item
        Caption = 'Description'
        Width = 300
      end>
    Groups = <
      item
        Header = 'Four Legged Pets'
        GroupID = 10
      end
      item
        Header = 'Non-Four Legged Pets'
        GroupID = 20
      end>
    GroupView = True
    ViewStyle = vsReport
    TabOrder = 0
  end
end
)DEF");

// Just the second item has a handler, so a count of one also shows that the action reached the
// right item.
const QString kMenuForm = QStringLiteral(R"DEF(
object F: TTestForm
  ClientWidth = 200
  ClientHeight = 100
  object PopupMenu1: TPopupMenu
    object One1: TMenuItem
      Caption = 'One'
    end
    object wo1: TMenuItem
      Caption = 'Two'
      OnClick = TwoClick
    end
    object hree1: TMenuItem
      Caption = 'Three'
    end
    object Four1: TMenuItem
      Caption = 'Four'
    end
  end
end
)DEF");

} // namespace

TEST(ScreenReaderPaths, TheListViewIsATableOfItsColumnsWithItsGroupsAsHeadings)
{
    TTestForm form;
    form.Load(kListForm);
    ShowActive(form);
    auto* list = form.Find<TListView>("List");
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::Table);
    QAccessibleTableInterface* table = view->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 2);
    // Groups are not rows: the table is empty although two headings are among the view's children.
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(table->columnDescription(0), "Pet");
    EXPECT_EQ(table->columnDescription(1), "Description");
    // With no rows, even the first cell is out of range and comes back as null, not as an empty
    // cell.
    EXPECT_EQ(table->cellAt(0, 0), nullptr);
    // Headings are picked out of the children by role, so the test does not depend on where among
    // the other children they stand.
    QStringList headings;
    for (int i = 0; i < view->childCount(); ++i)
        if (view->child(i)->role() == QAccessible::Heading)
            headings << view->child(i)->text(QAccessible::Name);
    EXPECT_EQ(headings, (QStringList{"Four Legged Pets", "Non-Four Legged Pets"}));

    // Items become rows, in the order shown (group by group), with a cell per column.
    const auto add = [&](const QString& caption, int group, const QString& description) {
        TListItem* item = list->Items()->Add();
        item->SetCaption(caption);
        item->SetGroupID(group);
        item->SetSubItems({description});
        return item;
    };
    // Added first but in the second group, so Parrot must come out as row 1 and the later Dog as
    // row 0.
    add("Parrot", 20, "Talks");
    TListItem* dog = add("Dog", 10, "Barks");
    // The table interface was fetched while the list was empty; it has to report the items as they
    // are now, without being queried again.
    ASSERT_EQ(table->rowCount(), 2);
    // Column 0 is the caption and column 1 the first sub item, so row 0, column 1 is Dog's
    // "Barks".
    QAccessibleInterface* cell = table->cellAt(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), "Barks");
    EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Name), "Parrot");
    // Column indexes run from 0 to 1 here; asking for 2 gives null, as a missing row does.
    EXPECT_EQ(table->cellAt(0, 2), nullptr);
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), 0);
    EXPECT_EQ(place->columnIndex(), 1);
    ASSERT_EQ(place->columnHeaderCells().size(), 1);
    EXPECT_EQ(place->columnHeaderCells()[0]->text(QAccessible::Name), "Description");

    // Selecting a row selects its item, as a click does.
    EXPECT_TRUE(table->selectRow(0));
    // Row 0 is Dog, the item added last, so the selection must go through the shown order and not
    // through the index in Items().
    EXPECT_EQ(list->Selected(), dog);
    EXPECT_EQ(table->selectedRows(), QList<int>{0});
    // This cell was fetched before the selection was made, so its state has to be worked out on
    // request.
    EXPECT_TRUE(cell->state().selected);
    // Cells are counted, not rows: one selected row times two columns.
    EXPECT_EQ(table->selectedCellCount(), 2);
}

TEST(ScreenReaderPaths, AnOpenPopupMenuIsUnderTheRootAndItsItemsAreChosenThere)
{
    // Declared before the form because the handler holds a reference to it and must not outlive
    // it.
    int twoClicks = 0;
    TTestForm form;
    form.Load(kMenuForm, {{QStringLiteral("TwoClick"), [&](TComponent&) -> std::any {
                               return TNotifyEvent([&](TObject*) { ++twoClicks; });
                           }}});
    ShowActive(form);
    auto* popup = form.Find<TPopupMenu>("PopupMenu1");
    TApplicationRootAccessible root;
    EXPECT_EQ(root.role(), QAccessible::Application);
    // The count is taken with the form already shown, so the menu accounts for the whole
    // difference. It also serves as the menu's index: a child appended to a list of this size
    // lands at exactly this position.
    const int closed = root.childCount();

    popup->Popup(20, 20);
    QMenu* menu = popup->Menu();
    // Popup() has to return while the menu is open, since everything below runs with it on screen.
    // The menu is fetched after the call and checked for null before it is used.
    ASSERT_TRUE(menu && menu->isVisible());
    ASSERT_EQ(root.childCount(), closed + 1);
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(menu);
    EXPECT_EQ(root.indexOfChild(shown), closed);
    EXPECT_EQ(root.child(closed), shown);
    ASSERT_EQ(shown->childCount(), 4);
    QStringList items;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown->child(i)->role(), QAccessible::MenuItem);
        items << shown->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(items, (QStringList{"One", "Two", "Three", "Four"}));

    // Choosing through the item's action runs its handler once and closes the menu.
    shown->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(twoClicks, 1);
    EXPECT_FALSE(menu->isVisible());
    // Closing takes the menu out of the root again, so a reader is not left with an entry for
    // something no longer on screen.
    EXPECT_EQ(root.childCount(), closed);
}

TEST(ScreenReaderPaths, TheSpinEditIsOneSpinButtonWithItsValueAndItsText)
{
    TTestForm form;
    form.Load(kSpinForm);
    ShowActive(form);
    auto* spin = form.Find<TSpinEdit>("SpinEdit1");
    // The focus is given to the TSpinEdit, and the node of that same widget must report it below;
    // a focus landing on an inner widget would fail there.
    spin->setFocus(Qt::TabFocusReason);

    // One node takes the focus and reads as the spin button: label, value and text.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(spin);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::SpinBox);
    EXPECT_EQ(field->text(QAccessible::Name), "Image Padding");
    EXPECT_EQ(field->text(QAccessible::Value), "10");
    EXPECT_TRUE(field->state().focused);
    EXPECT_EQ(field->childCount(), 0) << "no spin button inside the spin button, no button nodes";
    // Walks up to the root to make sure no ancestor repeats the same role and name, which would
    // have the field announced twice. Both must match, so an unrelated spin box would not fail the
    // test.
    for (QAccessibleInterface* up = field->parent(); up; up = up->parent())
        EXPECT_FALSE(up->role() == QAccessible::SpinBox && up->text(QAccessible::Name) == "Image Padding");
    ASSERT_NE(field->valueInterface(), nullptr);
    EXPECT_EQ(field->valueInterface()->currentValue().toInt(), 10);
    ASSERT_NE(field->textInterface(), nullptr);
    EXPECT_EQ(field->textInterface()->text(0, field->textInterface()->characterCount()), "10");
    ASSERT_NE(field->editableTextInterface(), nullptr);

    // Operable from there: by its actions, its value and its text.
    field->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    // One step up from 10, although MaxValue is 0.
    EXPECT_EQ(spin->Value(), 11);
    field->valueInterface()->setCurrentValue(-5);
    // A value set through the interface must arrive in the text as well, sign included, because
    // text and value are read by different interfaces.
    EXPECT_EQ(spin->Text(), "-5");
    EXPECT_EQ(field->text(QAccessible::Value), "-5");
    // A lone sign reads as its text, while the value is MinValue.
    spin->SetText("-");
    EXPECT_EQ(field->textInterface()->text(0, field->textInterface()->characterCount()), "-");
    // "-" is no number, so the value falls back to MinValue, which is 0 in this form. The text
    // above stays as typed so that a negative number can be entered at all.
    EXPECT_EQ(field->valueInterface()->currentValue().toInt(), 0);
    // Replaces the range from 0 up to but not including 1, which is the lone sign, so the text
    // becomes 42 and not -42.
    field->editableTextInterface()->replaceText(0, 1, "42");
    EXPECT_EQ(spin->Value(), 42);
}

TEST(ScreenReaderPaths, EveryPanelOfTheSideBarOpensAndClosesByItsActions)
{
    TForm81 form(nullptr);
    ShowActive(form);
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(form.CategoryPanelGroup1);
    ASSERT_NE(group, nullptr);
    for (TCategoryPanel* panel : {form.CategoryPanel4, form.CategoryPanel1, form.CategoryPanel2, form.CategoryPanel3,
                                  form.CategoryPanel5}) {
        SCOPED_TRACE(panel->Caption().toStdString());
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(panel);
        ASSERT_GE(group->indexOfChild(item), 0);
        // The starting state decides which action comes first, so panels may start either way. For
        // a panel that starts expanded, open holds the collapse action and shut the expand action:
        // the names stand for the first and the second step.
        const bool collapsed = panel->Collapsed();
        const QString open = collapsed ? TCategoryPanelAccessible::ExpandAction() : TCategoryPanelAccessible::CollapseAction();
        const QString shut = collapsed ? TCategoryPanelAccessible::CollapseAction() : TCategoryPanelAccessible::ExpandAction();
        item->actionInterface()->doAction(open);
        EXPECT_EQ(panel->Collapsed(), !collapsed);
        // After the first step the state is the reverse of the start, so expanded equals the old
        // collapsed. The item's interface is kept across both steps and must follow the panel.
        EXPECT_EQ(item->state().expanded, collapsed);
        EXPECT_EQ(item->state().collapsed, !collapsed);
        // The second action brings the panel back to how it started, so the panels after it are
        // tested in an unchanged side bar.
        item->actionInterface()->doAction(shut);
        EXPECT_EQ(panel->Collapsed(), collapsed);
        EXPECT_EQ(item->state().expanded, !collapsed);
    }
}

TEST(ScreenReaderPaths, EachColourGridIsChosenInByItsCellsActions)
{
    TForm81 form(nullptr);
    ShowActive(form);
    form.CategoryPanel1->Expand();
    form.CategoryPanel2->Expand();
    // A cell's index is also its child index in the grid's accessible node. The cell must read as
    // selected right after the action, whichever action was used.
    const auto press = [](TColorGrid* grid, int cell, const QString& action) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(grid)->child(cell);
        ASSERT_NE(item, nullptr);
        item->actionInterface()->doAction(action);
        EXPECT_TRUE(item->state().selected);
    };
    const QString pick = QAccessibleActionInterface::pressAction();
    press(form.ColorGrid1, 9, pick); // red
    // The same grid takes two colours: the press action sets GradientBaseColor, the named one
    // GradientColor. Both are checked after both presses, so the second must leave the first
    // alone.
    press(form.ColorGrid1, 15, QStringLiteral("Pick background"));
    EXPECT_EQ(ColorValue(form.CategoryPanelGroup1->GradientBaseColor()), ColorValue(clRed));
    EXPECT_EQ(ColorValue(form.CategoryPanelGroup1->GradientColor()), ColorValue(clWhite));
    press(form.ColorGrid2, 12, pick); // blue
    EXPECT_EQ(ColorValue(form.CategoryPanelGroup1->ChevronColor()), ColorValue(clBlue));
    press(form.ColorGrid3, 10, pick); // lime
    EXPECT_EQ(ColorValue(form.CategoryPanelGroup1->ChevronHotColor()), ColorValue(clLime));
    // Cell 9 is red here as in the first grid, but it goes to the colour of one panel instead of
    // the group.
    press(form.ColorGrid4, 9, pick);
    EXPECT_EQ(ColorValue(form.CategoryPanel2->Color()), ColorValue(clRed));
    // A grid without a background colour offers no action for one.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(form.ColorGrid2)->child(0)->actionInterface()->actionNames().contains(QStringLiteral("Pick background")));
}
