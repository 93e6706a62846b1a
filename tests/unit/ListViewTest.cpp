// The list view on its own: column limits on writes, group identifiers, handing the
// groups to the list, items in their groups, selection, and the caption click event.

#include "ListViewTestSupport.h"
#include "controls/common/TImageList.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace {

// The definition the fixture loads, and the tests lean on its numbers. The columns take 75 + 200 =
// 275 of the list's 400 pixels, and column 0 has a minimum equal to its width while column 1 sets
// none. Group 10 has a footer and group 20 has none. "ListColumnClick" must match the key in the
// fixture's handler table.
const QString kForm = QStringLiteral(R"DEF(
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
        MinWidth = 75
        Width = 75
      end
      item
        Alignment = taRightJustify
        Caption = 'Description'
        Width = 200
      end>
    Groups = <
      item
        Header = 'Four Legged Pets'
        Footer = 'Group 10 Footer'
        GroupID = 10
      end
      item
        Header = 'Birds'
        GroupID = 20
      end>
    GroupView = True
    ViewStyle = vsReport
    OnColumnClick = ListColumnClick
  end
end
)DEF");

/// A loaded test form whose list logs its column clicks.
struct Fixture {
    TTestForm Form;
    // Captions of the clicked columns, in click order.
    std::vector<QString> Clicks;
    // Borrowed from Form, which loads the list; null until the constructor has found it there.
    TListView* List = nullptr;

    Fixture()
    {
        // The table maps a handler name to a function that makes the handler. The inner lambda is
        // wrapped in TLVColumnClickEvent by hand because std::any gives a value back only as the
        // exact type it was stored as. Both lambdas hold `this`, so a Fixture has to stay where it
        // was built.
        THandlerTable handlers{{QStringLiteral("ListColumnClick"), [this](TComponent&) -> std::any {
                                    return TLVColumnClickEvent([this](TObject*, TListColumn* column) {
                                        Clicks.push_back(column->Caption());
                                    });
                                }}};
        // Loading comes before Find: the list exists once the definition has been read.
        Form.Load(kForm, handlers);
        List = Form.Find<TListView>(QStringLiteral("List"));
    }
    // Appends, so an item's index is the number of items added before it; the tests address rows
    // by that index. The group need not exist: 99 is used for an item that belongs to no group.
    TListItem* AddItem(const QString& caption, int groupID, const QStringList& subItems = {})
    {
        TListItem* item = List->Items()->Add();
        item->SetCaption(caption);
        item->SetGroupID(groupID);
        item->SetSubItems(subItems);
        return item;
    }
};

} // namespace

TEST(ListView, ColumnWidthWritesKeepTheLimitsAndLetFittingRequestsThrough)
{
    struct Case {
        const char* Name;
        int Min, Max, Write;
        int Expected; ///< -100: the fitted width without the caption, -200: with it
    };
    // Traced for three rows: 40 under a minimum of 75 becomes 75, 150 over a maximum of 100
    // becomes 100, and 5000 stays because a maximum of 0 sets no bound. Writes of -1 and -2 are
    // requests to fit, not widths.
    const Case cases[] = {
        {"below the minimum", 75, 0, 40, 75},
        {"above the minimum", 75, 0, 150, 150},
        {"above the maximum", 0, 100, 150, 100},
        {"within both", 75, 100, 80, 80},
        {"zero maximum is no maximum", 0, 0, 5000, 5000},
        {"fit to contents passes the minimum", 75, 0, -1, -100},
        {"fit to contents and caption", 75, 0, -2, -200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new form for each case, so the limits and width of one do not carry into the next.
        Fixture f;
        f.AddItem("Dog", 10);
        TListColumn* column = f.List->Columns()->Items(0);
        // Both limits go in before the width, since the width write is what is being tested.
        // Writing 0 here also lifts the definition's minimum of 75, which would otherwise still
        // hold in the cases that have none.
        column->SetMinWidth(c.Min);
        column->SetMaxWidth(c.Max);
        column->SetWidth(c.Write);
        // A fitted width depends on the font, so the two markers are turned into the list's own
        // measurement instead of a fixed number. Column 0 holds "Dog" by now, which gives the fit
        // something to measure.
        const int expected = c.Expected == -100   ? f.List->FitWidth(0, false)
                             : c.Expected == -200 ? f.List->FitWidth(0, true)
                                                  : c.Expected;
        EXPECT_EQ(column->Width(), expected);
        // The header row keeps a section size of its own, which has to follow the column's
        // property.
        EXPECT_EQ(f.List->HeaderRow()->sectionSize(0), expected);
    }
    Fixture f;
    f.AddItem("Dog", 10);
    EXPECT_LT(f.List->FitWidth(0, false), 75) << "so the fitting case above shows the minimum passed";
    EXPECT_GT(f.List->FitWidth(1, true), f.List->FitWidth(1, false)) << "the caption is wider than no sub-item";
}

TEST(ListView, WritingALimitBringsTheWidthWithinIt)
{
    Fixture f;
    TListColumn* column = f.List->Columns()->Items(1);
    // The column starts at 200, so raising the minimum to 250 has to widen it with no width being
    // written.
    column->SetMinWidth(250);
    EXPECT_EQ(column->Width(), 250);
    // 260 leaves the present 250 alone; it is the write of 300 that gets cut to 260. Lowering the
    // maximum to 255 afterwards narrows the column by itself.
    column->SetMaxWidth(260);
    column->SetWidth(300);
    EXPECT_EQ(column->Width(), 260);
    column->SetMaxWidth(255);
    EXPECT_EQ(column->Width(), 255);
}

TEST(ListView, AnAutoSizedColumnTakesTheWidthTheOthersLeave)
{
    Fixture f;
    f.Form.Show();
    Settle();
    TListColumn* description = f.List->Columns()->Items(1);
    description->SetAutoSize(true);
    // Measured instead of taken as the list's 400, so whatever the list keeps for itself around
    // the rows does not enter the sums. The other column stays at 75: an area of 396, say, would
    // give 321, and 271 once the list is 50 narrower.
    const int area = f.List->ListArea()->width();
    EXPECT_EQ(description->Width(), area - 75);
    f.List->SetWidth(f.List->Width() - 50);
    Settle();
    EXPECT_EQ(f.List->ListArea()->width(), area - 50);
    EXPECT_EQ(description->Width(), area - 50 - 75);
    EXPECT_EQ(f.List->HeaderRow()->sectionSize(1), area - 50 - 75);
}

TEST(ListView, GroupIdentifiersAreUniqueAndNewGroupsTakeTheSmallestFreeOne)
{
    Fixture f;
    TListGroups* groups = f.List->Groups();
    // Items(1) is "Birds" with 20, while 10 belongs to the group before it.
    groups->Items(1)->SetGroupID(10);
    EXPECT_EQ(groups->Items(1)->GroupID(), 20) << "10 is taken: the write is ignored";

    EXPECT_EQ(groups->Add()->GroupID(), 0);
    EXPECT_EQ(groups->Add()->GroupID(), 1);
    // Items(2) is the first group added above, with identifier 0. Moving it to 5 leaves 1, 5, 10
    // and 20 in use, so the next new group gets 0 and not 2 or 21.
    groups->Items(2)->SetGroupID(5);
    EXPECT_EQ(groups->Add()->GroupID(), 0) << "0 is free again";

    // The group added last, which nothing has written to, so the checks below read the defaults of
    // a new group.
    const TListGroup* fresh = groups->Items(groups->Count() - 1);
    EXPECT_TRUE(fresh->State() == TListGroupStateSet{lgsNormal});
    EXPECT_EQ(fresh->HeaderAlign(), taLeftJustify);
    EXPECT_EQ(fresh->FooterAlign(), taLeftJustify);
    EXPECT_EQ(fresh->TitleImage(), -1);
    EXPECT_EQ(fresh->ExtendedImage(), -1);
    EXPECT_TRUE(fresh->Header().isEmpty());
}

TEST(ListView, GroupsAreHandedToTheListWhenLoadingEndsAndOnEachChange)
{
    Fixture f;
    // Reads the list's copy of the groups anew on each call and keeps their order, so the
    // comparisons check position as well as membership.
    auto shownIDs = [&f] {
        std::vector<int> ids;
        for (const TListGroupData& g : f.List->ShownGroups())
            ids.push_back(g.GroupID);
        return ids;
    };
    // The form has not been shown here: the end of loading is enough to hand the groups over.
    EXPECT_EQ(shownIDs(), (std::vector<int>{10, 20}));
    TListGroup* group = f.List->Groups()->Items(0);
    group->SetHeader(QStringLiteral("Cats"));
    EXPECT_EQ(f.List->ShownGroups().front().Header, "Cats");
    // A group whose identifier changes leaves no copy under its old one.
    group->SetGroupID(30);
    // The renumbered group keeps its first place instead of moving behind 20.
    EXPECT_EQ(shownIDs(), (std::vector<int>{30, 20}));
    // Index 1 is the group with identifier 20; deleting goes by position, not by identifier.
    f.List->Groups()->Delete(1);
    EXPECT_EQ(shownIDs(), (std::vector<int>{30}));
    // The laid-out areas must drop the group along with the list's copy of it.
    EXPECT_EQ(f.List->GroupAreas().size(), 1u);
}

TEST(ListView, ItemsStandInTheirGroupsBetweenHeaderAndFooter)
{
    Fixture f;
    f.AddItem("Dog", 10, {"barks"});
    // "Owl" is added between the two items of group 10, so insertion order and shown order differ:
    // indices 0, 1, 2 stand on screen as 0, 2, 1.
    TListItem* owl = f.AddItem("Owl", 20);
    f.AddItem("Cat", 10);
    f.AddItem("Stray", 99);
    const auto areas = f.List->GroupAreas();
    ASSERT_EQ(areas.size(), 2u);
    const QRect dogRow = f.List->ItemRect(0), catRow = f.List->ItemRect(2), owlRow = f.List->ItemRect(1);
    EXPECT_GT(dogRow.top(), areas[0].Header.bottom());
    // QRect::bottom() is the last pixel row inside the rectangle (top + height - 1), so the next
    // row starts at bottom() + 1.
    EXPECT_EQ(catRow.top(), dogRow.bottom() + 1) << "group 10's items together, in their order";
    EXPECT_LT(catRow.bottom(), areas[0].Footer.top());
    EXPECT_TRUE(areas[1].Area.contains(owlRow));
    EXPECT_TRUE(f.List->ItemRect(3).isNull()) << "an item of no group is not shown in the group view";
    // ItemAt has to undo ItemRect: the centre of a row leads back to its item.
    EXPECT_EQ(f.List->ItemAt(owlRow.center()), owl);

    f.List->SetGroupView(false);
    EXPECT_TRUE(f.List->GroupAreas().empty());
    // Without groups the loop reaches index 3 too, so "Stray" has a row again. With rows 17 high
    // the tops are 0, 17, 34 and 51.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.List->ItemRect(i).top(), i * f.List->RowHeight()) << "one row per item, in order";
}

TEST(ListView, CollapsedHiddenAndHeaderlessGroups)
{
    Fixture f;
    f.AddItem("Dog", 10);
    f.AddItem("Owl", 20);
    TListGroup* pets = f.List->Groups()->Items(0);
    // Collapsing takes away the group's rows and its footer.
    pets->SetState({lgsCollapsed});
    EXPECT_TRUE(f.List->ItemRect(0).isNull());
    EXPECT_TRUE(f.List->GroupAreas()[0].Footer.isNull());
    // SetState replaces the whole set, so lgsCollapsed is gone as well and "Dog" has a row again.
    pets->SetState({lgsNoHeader});
    EXPECT_TRUE(f.List->GroupAreas()[0].Header.isNull());
    EXPECT_FALSE(f.List->ItemRect(0).isNull());
    // A hidden group has no area at all, unlike a collapsed one, so index 0 now means the birds.
    pets->SetState({lgsHidden});
    ASSERT_EQ(f.List->GroupAreas().size(), 1u);
    EXPECT_EQ(f.List->GroupAreas()[0].GroupID, 20);
    EXPECT_TRUE(f.List->ItemRect(0).isNull());
}

TEST(ListView, TheFirstColumnIsLeftAlignedWhateverItsAlignment)
{
    Fixture f;
    f.List->Columns()->Items(0)->SetAlignment(taRightJustify);
    const QAbstractItemModel* model = f.List->HeaderRow()->model();
    auto align = [model](int column) {
        // The model answers with horizontal and vertical flags in one number; the mask leaves the
        // horizontal part for the comparison.
        return Qt::Alignment(model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(align(0), Qt::AlignLeft);
    EXPECT_EQ(align(1), Qt::AlignRight);

    // The cells too: "Dog" starts at the left of its cell although right-aligned.
    f.AddItem("Dog", 10);
    f.Form.Show();
    Settle();
    const QRect cell = f.List->CellRect(0, 0);
    const QImage shown = Grab(f.List->ListArea());
    // Tells whether a pixel in the strip is other than white. `left` is included and `right` is
    // not, while the row's top and bottom are both included.
    auto inked = [&shown](int left, int right, const QRect& row) {
        for (int x = left; x < right; ++x)
            for (int y = row.top(); y <= row.bottom(); ++y)
                if (PixelAt(shown, x, y) != 0xFFFFFF)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(cell.left(), cell.left() + 20, cell));
    // Both ends are needed: ink at the left alone would also fit text that fills the cell, and a
    // blank right end alone would also fit an empty cell.
    EXPECT_FALSE(inked(cell.right() - 10, cell.right(), cell));
}

TEST(ListView, ASelectionShowsOnlyWhileFocusedUnlessHideSelectionIsOff)
{
    Fixture f;
    f.AddItem("Dog", 10);
    // The window has to be active, as Qt reports hasFocus() for a widget only in the active
    // window.
    ShowActive(f.Form);
    const QRect row = f.List->ItemRect(0);
    // The position is in the rows' area, the same coordinates ItemRect uses. One click has to
    // select the row and give the list the focus.
    QTest::mouseClick(f.List->ListArea(), Qt::LeftButton, {}, row.center());
    ASSERT_EQ(f.List->Selected(), f.List->Items()->Items(0));
    ASSERT_TRUE(f.List->hasFocus());
    // Four pixels into the cell, a spot that shows the row's background and not the caption: it
    // has to be white again once the selection is hidden.
    const QPoint inSelection(f.List->CellRect(0, 0).left() + 4, row.center().y());
    EXPECT_NE(PixelAt(Grab(f.List->ListArea()), inSelection.x(), inSelection.y()), 0xFFFFFFu);

    f.List->clearFocus();
    Settle();
    EXPECT_EQ(PixelAt(Grab(f.List->ListArea()), inSelection.x(), inSelection.y()), 0xFFFFFFu) << "hidden";
    // The selection was hidden, not dropped: it shows again without another click.
    f.List->SetHideSelection(false);
    EXPECT_NE(PixelAt(Grab(f.List->ListArea()), inSelection.x(), inSelection.y()), 0xFFFFFFu) << "shown unfocused";

    // The arrow keys go through the rows as shown: group 10's "Cat" comes before "Owl".
    f.AddItem("Owl", 20);
    f.AddItem("Cat", 10);
    // The focus was cleared above, and the list needs it back to receive the keys.
    f.List->setFocus();
    PressKey(Qt::Key_Down);
    EXPECT_EQ(f.List->Selected()->Caption(), "Cat");
    PressKey(Qt::Key_Down);
    EXPECT_EQ(f.List->Selected()->Caption(), "Owl");
    PressKey(Qt::Key_Down);
    EXPECT_EQ(f.List->Selected()->Caption(), "Owl") << "stays on the last row";
    PressKey(Qt::Key_Home);
    EXPECT_EQ(f.List->Selected()->Caption(), "Dog");

    // Key_Home left "Dog", index 0, selected, so this deletes the selected item itself.
    f.List->Items()->Delete(0);
    EXPECT_EQ(f.List->Selected(), nullptr) << "a deleted item is no longer selected";
}

TEST(ListView, ACaptionClickRaisesOnColumnClickWithTheColumnAndSortsNothing)
{
    Fixture f;
    // Both items are in one group and out of alphabetical order, so a sort by caption would swap
    // them and show in the row positions.
    f.AddItem("Owl", 20);
    f.AddItem("Cat", 20);
    f.Form.Show();
    Settle();
    ClickCaption(f.List, 0);
    ClickCaption(f.List, 1);
    EXPECT_EQ(f.Clicks, (std::vector<QString>{"Pet", "Description"}));
    EXPECT_LT(f.List->ItemRect(0).top(), f.List->ItemRect(1).top()) << "\"Owl\" stays above \"Cat\"";

    f.List->SetColumnClick(false);
    ClickCaption(f.List, 0);
    // Still the two clicks from before: the third added nothing.
    EXPECT_EQ(f.Clicks.size(), 2u) << "captions are no buttons then";
}

TEST(ListView, ImagesGoWithTheirList)
{
    Fixture f;
    // One image list serves two properties, so its deletion has to clear both references.
    auto* small = new TImageList(&f.Form);
    f.List->SetSmallImages(small);
    f.List->SetGroupHeaderImages(small);
    delete small;
    EXPECT_EQ(f.List->SmallImages(), nullptr);
    EXPECT_EQ(f.List->GroupHeaderImages(), nullptr);
    f.Form.Show();
    Settle();
    EXPECT_FALSE(Grab(f.List).isNull()) << "paints without the list";
}

TEST(ListView, RowsAreTableRowsToAScreenReader)
{
    // Set before the form is built so that accessibility is on while the list is filled and shown,
    // and turned off at the end so that later tests start without it.
    QAccessible::setActive(true);
    Fixture f;
    f.AddItem("Dog", 10, {"barks"});
    f.AddItem("Stray", 99);
    f.Form.Show();
    Settle();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(f.List);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->childCount(), 2 + 2 + 1) << "columns, groups, and the one shown row";
    // Children run in the order columns, groups, rows: 0 and 1 are the columns, 2 and 3 the
    // groups, and 4 the first shown row. "Stray" has no group and so adds no child.
    QAccessibleInterface* row = table->child(4);
    EXPECT_EQ(row->role(), QAccessible::Row);
    EXPECT_EQ(row->text(QAccessible::Name), "Dog");
    // The description pairs the caption of column 1 with the item's sub-item.
    EXPECT_EQ(row->text(QAccessible::Description), "Description: barks");
    EXPECT_FALSE(row->state().selected);
    f.List->SetSelected(f.List->Items()->Items(0));
    // Asked of the interface fetched before the selection changed, so it has to look at the list
    // at the time of the call instead of keeping a copy.
    EXPECT_TRUE(row->state().selected);
    f.List->Columns()->Delete(1);
    EXPECT_EQ(table->childCount(), 1 + 2 + 1);
    QAccessible::setActive(false);
}

TEST(ListView, AListNotShownLaysOutItsHeaderRowWhenItIsShown)
{
    Fixture f;
    f.Form.show();
    f.List->SetVisible(false);
    // The column and the item are added while the list is hidden, so laying them out has to wait
    // until the list is shown.
    TListColumn* added = f.List->Columns()->Add();
    added->SetCaption(QStringLiteral("Age"));
    added->SetWidth(60);
    f.List->Items()->Add()->SetCaption(QStringLiteral("Dog"));
    f.List->SetVisible(true);
    Settle();

    QHeaderView* header = f.List->HeaderRow();
    ASSERT_EQ(header->count(), 3);
    EXPECT_EQ(header->model()->headerData(2, Qt::Horizontal).toString(), "Age");
    EXPECT_GT(header->height(), 0);
    EXPECT_EQ(header->height(), header->sizeHint().height());
    // The area has to begin right under the header: a position kept from before the header had its
    // height would put the rows beneath it.
    EXPECT_EQ(f.List->ListArea()->y(), header->geometry().bottom() + 1) << "the rows start below the header row";
    EXPECT_EQ(header->width(), f.List->ListArea()->width());
}

// The header row and the rows' area are made when the list is first shown or asked
// for: either way they hold the definition's columns and are laid out once shown.
TEST(ListView, AListBuiltHiddenHasItsColumnsWhenShownOrAskedFor)
{
    for (const bool askFirst : {false, true}) {
        SCOPED_TRACE(askFirst ? "asked for before it is shown" : "shown first");
        Fixture f;
        f.List->SetVisible(false);
        f.Form.Show();
        Settle();
        if (askFirst) {
            // Calling HeaderRow() on the hidden list is what makes the header early. Its columns
            // must be there at once, although the layout is checked only after showing.
            ASSERT_EQ(f.List->HeaderRow()->count(), 2);
            EXPECT_EQ(f.List->HeaderRow()->sectionSize(1), 200);
        }
        f.List->SetVisible(true);
        Settle();
        QHeaderView* header = f.List->HeaderRow();
        ASSERT_EQ(header->count(), 2);
        EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), "Description");
        EXPECT_EQ(header->sectionSize(0), 75);
        EXPECT_TRUE(header->isVisible());
        EXPECT_EQ(header->height(), header->sizeHint().height());
        EXPECT_TRUE(f.List->ListArea()->isVisible());
        EXPECT_EQ(f.List->ListArea()->y(), header->geometry().bottom() + 1) << "the rows start below the header row";
        EXPECT_EQ(header->width(), f.List->ListArea()->width());
        EXPECT_EQ(f.List->GroupAreas().size(), 2u);
    }
}

TEST(ListView, TheKeysMoveThroughTheShownRowsOnly)
{
    Fixture f;
    // The new group gets identifier 0, the smallest free one; the items below take it from
    // GroupID() instead of repeating the number.
    TListGroup* ants = f.List->Groups()->Add();
    ants->SetHeader(QStringLiteral("Insects"));
    // Items of the groups alternate, so stepping by index would go wrong. With the birds collapsed
    // the shown order is "Dog", "Cat", "Ant", at indices 0, 2 and 4.
    for (const auto& [caption, group] : {std::pair{"Dog", 10}, {"Owl", 20}, {"Cat", 10}, {"Hen", 20}, {"Ant", ants->GroupID()}})
        f.AddItem(QString::fromLatin1(caption), group);
    f.List->Groups()->Items(1)->SetState({lgsCollapsed}); // the birds, between the others
    ShowActive(f.Form);
    f.List->setFocus();

    struct Case {
        const char* From;
        Qt::Key Key;
        const char* To;
    };
    // From "Cat", Down must skip "Hen", the next index, and the whole collapsed group. At either
    // end the arrow keeps the selection where it is instead of wrapping or clearing it.
    const Case cases[] = {
        {"Dog", Qt::Key_Down, "Cat"},
        {"Cat", Qt::Key_Down, "Ant"},
        {"Ant", Qt::Key_Down, "Ant"},
        {"Ant", Qt::Key_Up, "Cat"},
        {"Cat", Qt::Key_Up, "Dog"},
        {"Dog", Qt::Key_Up, "Dog"},
        {"Cat", Qt::Key_End, "Ant"},
        {"Ant", Qt::Key_Home, "Dog"},
    };
    // Looks an item up by caption, the first match in index order, or null when none has it.
    auto item = [&f](const char* caption) {
        for (int i = 0; i < f.List->Items()->Count(); ++i)
            if (f.List->Items()->Items(i)->Caption() == QLatin1StringView(caption))
                return f.List->Items()->Items(i);
        return static_cast<TListItem*>(nullptr);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.From) + " " + QKeySequence(c.Key).toString().toStdString());
        // The starting row is set directly, so a failed case does not throw off the ones after it.
        f.List->SetSelected(item(c.From));
        PressKey(c.Key);
        ASSERT_NE(f.List->Selected(), nullptr);
        EXPECT_EQ(f.List->Selected()->Caption(), c.To);
    }
}

TEST(ListView, OnlyItsOwnItemsCanBeSelected)
{
    Fixture f, other;
    TListItem* dog = f.AddItem("Dog", 10);
    TListItem* stranger = other.AddItem("Cat", 10);
    f.List->SetSelected(dog);
    // "Dog" is selected at this point, so the foreign item has to clear the selection, not merely
    // be ignored.
    f.List->SetSelected(stranger);
    EXPECT_EQ(f.List->Selected(), nullptr) << "an item of another list selects none";
    EXPECT_EQ(other.List->Selected(), nullptr);
}

TEST(ListView, HeaderAndFooterFollowTheirOwnAlignments)
{
    Fixture f;
    f.AddItem("Dog", 10);
    TListGroup* pets = f.List->Groups()->Items(0);
    pets->SetHeaderAlign(taLeftJustify);
    pets->SetFooterAlign(taRightJustify);
    f.Form.Show();
    Settle();
    const QImage shown = Grab(f.List->ListArea());
    // The corner lies in the padding outside the first group's header, so it shows the bare
    // background.
    const QRgb background = PixelAt(shown, 0, 0);
    // The columns the text of `area` inks, as the fraction of its width from the left.
    auto inkSpan = [&](const QRect& area) {
        int first = -1, last = -1;
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (PixelAt(shown, x, y) != background) {
                    // Columns are scanned from left to right: the first inked one is kept and the
                    // last overwritten. In an area that starts at 10 and is 380 wide, ink from 300
                    // to 388 gives about 0.76 and 0.99.
                    first = first < 0 ? x : first;
                    last = x;
                }
        return std::pair{double(first - area.left()) / area.width(), double(last - area.left()) / area.width()};
    };
    const auto area = f.List->GroupAreas()[0];
    const auto [footerFrom, footerTo] = inkSpan(area.Footer);
    EXPECT_GT(footerFrom, 0.5) << "the footer at the right";
    EXPECT_GT(footerTo, 0.95);
    // The header's title is at the left; its rule runs on to the right.
    const auto [headerFrom, headerTo] = inkSpan(area.Header.adjusted(0, 0, 0, -area.Header.height() / 2 - 2));
    // Just the upper part of the header was scanned, to leave the rule out. Of a header 15 high,
    // the bottom 7 + 2 rows are cut and 6 remain.
    EXPECT_LT(headerFrom, 0.05) << "the header at the left";
    EXPECT_LT(headerTo, 0.5);
}

TEST(ListViewGeometry, GroupsArePaddedWithinAndSpacedApart)
{
    using namespace ListViewGeometry;
    TLayoutInput in;
    in.ColumnsWidth = 275;
    in.ViewWidth = 400;
    in.RowHeight = 17;
    in.LineHeight = 13;
    in.HeaderHeight = 15;
    in.GroupView = true;
    // One entry per item, in item order: item 0 goes to group 10 and item 1 to group 20.
    in.ItemGroups = {10, 20};
    TListGroupData pets, birds;
    pets.GroupID = 10;
    pets.Footer = QStringLiteral("Group 10 Footer");
    birds.GroupID = 20;
    in.Groups = {pets, birds};
    const TLayout out = Layout(in);
    ASSERT_EQ(out.Groups.size(), 2u);
    const TGroupArea& first = out.Groups[0];
    const TGroupArea& second = out.Groups[1];
    EXPECT_EQ(first.Header, QRect(GroupPadding, GroupPadding, 400 - 2 * GroupPadding, 15)) << "padded in the first group";
    // Rows start at x 0 and are as wide as the columns, while header and footer are padded within
    // the view's 400. With a padding of P the header's top is P, the row's P + 19 and the footer's
    // P + 38, and the area is P + 53 high.
    EXPECT_EQ(out.Rows[0], QRect(0, GroupPadding + 15 + 4, 275, 17));
    EXPECT_EQ(first.Footer, QRect(GroupPadding, out.Rows[0].bottom() + 1 + 2, 400 - 2 * GroupPadding, 13));
    EXPECT_EQ(first.Area, QRect(0, 0, 400, first.Footer.bottom() + 1 + 2));
    EXPECT_EQ(second.Area.top(), first.Area.bottom() + 1);
    EXPECT_EQ(second.Header, QRect(GroupPadding, second.Area.top() + GroupGap, 400 - 2 * GroupPadding, 15))
        << "a gap above the second";
    // The width is that of the columns, not of the view, and with no footer in the second group
    // the height ends with its last row.
    EXPECT_EQ(out.Content, QSize(275, out.Rows[1].bottom() + 1));
    EXPECT_NE(GroupPadding, GroupGap) << "else the two could be mistaken";
}
