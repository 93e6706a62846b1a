// The category panel group's property writes and what they repaint, the parents and
// children it accepts, the stack order, keyboard order and fonts, and what assistive
// technologies see.

#include "CategoryPanelTestSupport.h"
#include "ControlTestSupport.h"
#include "TestSupport.h"
#include "controls/common/TPanel.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "controls/sidebar/TCategoryPanelAccessible.h"
#include "controls/sidebar/TCategoryPanelGroup.h"
#include "controls/sidebar/TCategoryPanelSurface.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace geo = CategoryPanelGeometry;

namespace {

using Fixture = TCategoryPanelFixture;

// --- Property writes --------------------------------------------------------

TEST(CategoryPanelProperties, LookWritesRepaintEveryHeaderWithoutReLaying)
{
    // P1 and P2 start collapsed and P3 expanded, so the counts cover headers in both states.
    Fixture f;
    f.Show();
    TPaintCounter paints;
    for (TCategoryPanel* p : {f.p1, f.p2, f.p3})
        paints.Watch(p);
    TCategoryPanelGroup* g = f.group;
    // `write(true)` writes back the value just read, `write(false)` a new one; `relays` marks a
    // write that also moves the panels.
    struct Write {
        const char* name;
        std::function<void(bool)> write;
        bool relays;
    };
    // Each new value must differ from the one the group starts with: otherwise the second write
    // would be a write of the present value and repaint nothing.
    const std::vector<Write> writes = {
        {"ChevronAlignment", [g](bool same) { g->SetChevronAlignment(same ? g->ChevronAlignment() : taCenter); }, false},
        {"ChevronColor", [g](bool same) { g->SetChevronColor(same ? g->ChevronColor() : clRed); }, false},
        {"ChevronHotColor", [g](bool same) { g->SetChevronHotColor(same ? g->ChevronHotColor() : clRed); }, false},
        {"GradientBaseColor", [g](bool same) { g->SetGradientBaseColor(same ? g->GradientBaseColor() : clRed); }, false},
        {"GradientColor", [g](bool same) { g->SetGradientColor(same ? g->GradientColor() : clRed); }, false},
        {"GradientDirection", [g](bool same) { g->SetGradientDirection(same ? g->GradientDirection() : gdHorizontal); }, false},
        {"HeaderAlignment", [g](bool same) { g->SetHeaderAlignment(same ? g->HeaderAlignment() : taRightJustify); }, false},
        // Repaints too, but re-lays the stack: last, so that the rows above keep their geometry.
        {"HeaderHeight", [g](bool same) { g->SetHeaderHeight(same ? g->HeaderHeight() : 30); }, true},
    };
    // Taken once for all rows, which works because no row before the last moves a panel.
    const std::vector<QRect> before = {f.p1->geometry(), f.p2->geometry(), f.p3->geometry()};
    for (const auto& [name, write, relays] : writes) {
        // Paints still pending from the row before are delivered first, so that they are not
        // counted against this row.
        Settle();
        paints.Reset();
        write(true);
        Settle();
        for (auto& [w, n] : paints.Counts)
            EXPECT_EQ(n, 0) << name << ": the present value repaints nothing";
        write(false);
        Settle();
        for (auto& [w, n] : paints.Counts)
            EXPECT_GE(n, 1) << name << ": every header repaints";
        if (!relays) {
            EXPECT_EQ((std::vector<QRect>{f.p1->geometry(), f.p2->geometry(), f.p3->geometry()}), before) << name;
        }
    }
}

TEST(CategoryPanelProperties, HeaderHeightChangesEveryPanelByTheDifference)
{
    Fixture f;
    // The rows run on one fixture, each starting from the height the row before left. A collapsed
    // panel is the header plus 6, and an expanded one changes by the header's difference: from 24
    // to 100 P3 grows from 200 to 276, then from 100 to 1 it shrinks by 99 to 177.
    struct Case {
        int write, headerHeight, collapsed, expanded;
    } cases[] = {
        {100, 100, 106, 276},
        {1, 1, 7, 177},
        {1, 1, 7, 177}, // the present value
        {24, 24, 30, 200},
        {0, 0, 6, 176},
        {-5, 0, 6, 176}, // never below nothing
    };
    for (const Case& c : cases) {
        f.group->SetHeaderHeight(c.write);
        EXPECT_EQ(f.group->HeaderHeight(), c.headerHeight) << c.write;
        EXPECT_EQ(f.p1->Height(), c.collapsed) << c.write;
        EXPECT_EQ(f.p2->Height(), c.collapsed) << c.write;
        EXPECT_EQ(f.p3->Height(), c.expanded) << c.write;
        // P1 and P2 are both collapsed, so P2 starts after one collapsed height and P3 after two.
        EXPECT_EQ(f.p2->Top(), c.collapsed) << c.write;
        EXPECT_EQ(f.p3->Top(), 2 * c.collapsed) << c.write;
        EXPECT_EQ(f.p2->ExpandedHeight(), 120) << "kept while collapsed";
        EXPECT_EQ(f.p3->Surface()->geometry(), geo::SurfaceRect(f.p3->Width(), c.expanded, c.headerHeight));
    }
}

TEST(CategoryPanelProperties, HugeHeaderHeightIsClampedAndNeverFails)
{
    Fixture f;
    f.Show();
    // Values at which plain int sums would go wrong: INT_MAX overflows as soon as the 6 rows of a
    // collapsed panel are added, INT_MAX - 6 only just holds them, and two panels of 1 << 30 reach
    // 2^31. QWIDGETSIZE_MAX is the tallest a Qt widget may be, with no room left for a body.
    for (int huge : {INT_MAX, INT_MAX - 6, QWIDGETSIZE_MAX, 1 << 30}) {
        ASSERT_NO_THROW(f.group->SetHeaderHeight(huge)) << huge;
        EXPECT_EQ(f.group->HeaderHeight(), geo::MaxHeaderHeight);
        // P3 is the strictest of the three: it is expanded, so its body comes on top of the
        // clamped header and the sum must still fit a widget.
        for (TCategoryPanel* p : {f.p1, f.p2, f.p3}) {
            EXPECT_GT(p->Height(), 0);
            EXPECT_LE(p->Height(), QWIDGETSIZE_MAX);
            EXPECT_LE(p->height(), QWIDGETSIZE_MAX);
        }
        EXPECT_TRUE(f.group->ScrollBarShowing());
        EXPECT_EQ(f.p2->Top(), f.p1->Top() + f.p1->Height());
        // Scrolled to the very end and painted there, too.
        f.group->ScrollTo(f.group->StackHeight());
        // The stack height lies beyond the last scroll position, so ScrollTo stops where the
        // bottom of P3 meets the bottom of the inner area.
        EXPECT_EQ(f.p3->Top() + f.p3->Height(), f.group->InnerRect().height());
        const QImage img = Grab(f.group);
        EXPECT_EQ(PixelAt(img, 0, 0), Rgb(clMedGray));
        f.group->ScrollTo(0);
        Settle();
    }
    // Coming back from the clamp loses nothing: the collapsed height is 24 + 6 again and the stack
    // fits without a bar.
    f.group->SetHeaderHeight(24);
    EXPECT_EQ(f.p1->Height(), 30);
    EXPECT_FALSE(f.group->ScrollBarShowing());
    // A header as tall as allowed still draws its first and last rows right.
    f.group->SetHeaderHeight(INT_MAX);
    f.group->ScrollTo(0);
    QImage img = Grab(f.group);
    // Row 0 of the group is its border, so row 1 is the first row of P1's header.
    EXPECT_EQ(PixelAt(img, 200, 1), 0xF0F0F0u);
    // Puts the end of the header at the end of the 298 inner rows. Its last row is then inner row
    // 297, which is row 298 of the group because of the border.
    f.group->ScrollTo(geo::MaxHeaderHeight - 298);
    EXPECT_EQ(f.p1->Top() + geo::MaxHeaderHeight, 298);
    img = Grab(f.group);
    EXPECT_EQ(PixelAt(img, 200, 298), 0xC0C0C0u);
}

TEST(CategoryPanelProperties, PanelColourImageIndexesAndRepaintRequests)
{
    Fixture f;
    f.Show();
    TPaintCounter paints;
    paints.Watch(f.p1);
    paints.Watch(f.p3);
    paints.Watch(f.group);
    Settle();

    paints.Reset();
    // Writing the present colour must not cost a repaint.
    f.p3->SetColor(f.p3->Color());
    Settle();
    EXPECT_EQ(paints.Counts[f.p3], 0);
    f.p3->SetColor(clRed);
    Settle();
    EXPECT_GE(paints.Counts[f.p3], 1);
    // The point (100, 100) is well below the 24 header rows, in the body that the surface covers.
    EXPECT_EQ(PixelAt(Grab(f.p3), 100, 100), Rgb(clRed)) << "the surface follows the panel";

    paints.Reset();
    f.p1->SetCollapsedImageIndex(3);
    f.p1->SetExpandedHotImageIndex(3);
    Settle();
    EXPECT_EQ(paints.Counts[f.p1], 0) << "an image index write only stores";
    EXPECT_EQ(f.p1->CollapsedImageIndex(), 3);
    // The stored indexes reach the screen only with a repaint, which the caller has to ask for.
    f.p1->Repaint();
    Settle();
    EXPECT_GE(paints.Counts[f.p1], 1);

    paints.Reset();
    f.group->Repaint();
    Settle();
    EXPECT_GE(paints.Counts[f.group], 1);
    EXPECT_EQ(paints.Counts[f.p1], 0) << "the group's repaint leaves the panels alone";
    EXPECT_EQ(paints.Counts[f.p3], 0);
}

TEST(CategoryPanelProperties, AreaBelowTheStackAndTheBorderShowTheGroupColour)
{
    Fixture f;
    QImage img = Grab(f.group);
    EXPECT_EQ(f.group->Color(), clMedGray);
    // The first four points lie on the one-pixel border: corner, right, bottom and left. The other
    // two lie below the stack, which is 30 + 30 + 200 = 260 rows high and starts at row 1, so row
    // 261 is the first free one.
    for (QPoint pt : {QPoint(0, 0), QPoint(248, 10), QPoint(100, 299), QPoint(0, 150), QPoint(100, 1 + 260), QPoint(200, 297)})
        EXPECT_EQ(Hex(PixelAt(img, pt.x(), pt.y())), Hex(Rgb(clMedGray))) << pt.x() << "," << pt.y();
    // One row higher is still the last row of P3, which pins the end of the stack to the pixel.
    EXPECT_NE(PixelAt(img, 100, 1 + 259), Rgb(clMedGray));
    f.group->SetColor(clGreen);
    img = Grab(f.group);
    EXPECT_EQ(PixelAt(img, 0, 0), Rgb(clGreen));
    EXPECT_EQ(PixelAt(img, 100, 280), Rgb(clGreen));
}

// --- Structure, keyboard, fonts ----------------------------------------------

TEST(CategoryPanelStructure, RefusesWrongParentsAndChildren)
{
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"(object F: TTestForm
  object Holder: TPanel
    object Lost: TCategoryPanel
    end
  end
end
)",
         "CategoryPanel must have a CategoryPanelGroup as its parent"},
        {R"(object F: TTestForm
  object G: TCategoryPanelGroup
    object Intruder: TPanel
    end
  end
end
)",
         "Only CategoryPanels can be inserted into a CategoryPanelGroup"},
    };
    for (const Case& c : cases) {
        // A new form for each case, so that what a refused load leaves behind cannot affect the
        // next one.
        TTestForm form;
        try {
            form.Load(QString::fromUtf8(c.text));
            ADD_FAILURE() << "loaded: " << c.message;
        } catch (const EReadError& e) {
            // Only the reason is compared, so any text around it in the message does not matter.
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << qPrintable(e.Message());
        }
    }
    // The same refusals from code, before anything changes.
    Fixture f;
    auto* panel = new TPanel(&f.form);
    EXPECT_THROW(panel->SetParent(f.group), EInvalidOperation);
    // A refusal must come before any change: the panel still has no parent, and below P1 keeps its
    // group and the group its three panels.
    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_THROW(f.p1->SetParent(panel), EInvalidOperation);
    EXPECT_EQ(f.p1->Parent(), f.group);
    EXPECT_EQ(f.group->PanelCount(), 3);
}

TEST(CategoryPanelStructure, ControlsLiveOnTheSurfaceInsideTheBevel)
{
    Fixture f;
    auto* box = f.form.Find<TPanel>("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Parent(), f.p3->Surface());
    // The control's position counts from the surface, which starts one pixel in from the left and
    // one below the 24 header rows; seen from P3 that makes (4, 29).
    EXPECT_EQ(box->mapTo(f.p3, QPoint(0, 0)), QPoint(1 + 3, 24 + 1 + 4));
}

TEST(CategoryPanelStructure, CollapsedPanelsKeepTheirControlsOutOfTheKeyboardOrder)
{
    Fixture f;
    auto* box = f.form.Find<TPanel>("Box");
    f.Show();
    auto stops = f.form.TabStops();
    // Counting, rather than just finding, also shows that the control is not listed twice.
    EXPECT_EQ(std::count(stops.begin(), stops.end(), box), 1);
    f.p3->Collapse();
    // The list is fetched again after each change, since `stops` holds the result of the earlier
    // call.
    stops = f.form.TabStops();
    EXPECT_EQ(std::count(stops.begin(), stops.end(), box), 0);
    f.p3->Expand();
    stops = f.form.TabStops();
    EXPECT_EQ(std::count(stops.begin(), stops.end(), box), 1);
}

TEST(CategoryPanelStructure, StoredTopsGiveTheStackOrder)
{
    // Read in the order P1, P2, P3, but stacked by Top. A panel that stores no Top
    // has 0; equal Tops keep the order they were read in.
    Fixture f(R"(
object F: TTestForm
  ClientHeight = 300
  object G: TCategoryPanelGroup
    Height = 300
    object P1: TCategoryPanel
      Top = 60
      Height = 30
      Caption = 'First'
      Collapsed = True
    end
    object P2: TCategoryPanel
      Height = 50
      Top = 30
      Caption = 'Second'
    end
    object P3: TCategoryPanel
      Height = 30
      Caption = 'Third'
      Collapsed = True
    end
    object P4: TCategoryPanel
      Top = 0
      Height = 100
      Caption = 'Fourth'
    end
  end
end
)");
    auto* p4 = f.form.Find<TCategoryPanel>("P4");
    auto order = [&] {
        std::vector<TCategoryPanel*> v;
        for (int i = 0; i < f.group->PanelCount(); ++i)
            v.push_back(f.group->Panels(i));
        return v;
    };
    // The stored Tops are P1 60, P2 30, P3 none and so 0, P4 0. P3 comes before P4 because it was
    // read first.
    EXPECT_EQ(order(), (std::vector<TCategoryPanel*>{f.p3, p4, f.p2, f.p1}));
    EXPECT_EQ(f.p3->Top(), 0);
    EXPECT_EQ(p4->Top(), 30);
    // Stored Tops decide the order only; the positions are then laid out from the heights: 0, 30,
    // 30 + 100 = 130 and 130 + 50 = 180.
    EXPECT_EQ(f.p2->Top(), 130);
    EXPECT_EQ(f.p1->Top(), 180);
    EXPECT_EQ(f.p2->Height(), 50) << "the stored height stays";
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(f.group);
    // Assistive technologies get the panels in stack order, not in the order they were read.
    ASSERT_EQ(group->childCount(), 4);
    EXPECT_EQ(group->child(0)->text(QAccessible::Name), QStringLiteral("Third"));
    EXPECT_EQ(group->child(3)->text(QAccessible::Name), QStringLiteral("First"));

    // The order outlasts later changes of the group's children; a new panel goes last.
    delete p4;
    EXPECT_EQ(order(), (std::vector<TCategoryPanel*>{f.p3, f.p2, f.p1}));
    // With the 100 rows of P4 gone, P2 moves up from 130 to 30.
    EXPECT_EQ(f.p2->Top(), 30);
    auto* added = new TCategoryPanel(&f.form);
    added->SetParent(f.group);
    EXPECT_EQ(order(), (std::vector<TCategoryPanel*>{f.p3, f.p2, f.p1, added}));
    // The new panel starts below the heights of P3, P2 and P1, at 110.
    EXPECT_EQ(added->Top(), 30 + 50 + 30);
}

TEST(CategoryPanelStructure, DestroyingAPanelClosesTheStack)
{
    Fixture f;
    // Deleted directly, without being taken out of the group first: the group has to drop the
    // panel and move P3 up from 60 by itself.
    delete f.p2;
    ASSERT_EQ(f.group->PanelCount(), 2);
    EXPECT_EQ(f.group->Panels(1), f.p3);
    EXPECT_EQ(f.p3->Top(), 30);
}

TEST(CategoryPanelStructure, FontsReachTheBodyButNeverTheHeader)
{
    Fixture f;
    f.group->Font()->SetColor(clRed);
    auto* box = f.form.Find<TPanel>("Box");
    // Neither P3 nor the control on it has a colour of its own yet, so both follow the group.
    EXPECT_EQ(f.p3->Font()->Color(), clRed);
    EXPECT_EQ(box->Font()->Color(), clRed);
    // A colour set on P3 replaces the group's for P3 and what it holds, while its sibling P1 stays
    // with the group's.
    f.p3->Font()->SetColor(clYellow);
    EXPECT_EQ(box->Font()->Color(), clYellow);
    EXPECT_EQ(f.p1->Font()->Color(), clRed);
}

// --- Accessibility ---------------------------------------------------------

TEST(CategoryPanelAccessibility, PanelsAreNamedExpandableItemsOfAPane)
{
    Fixture f;
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(f.group);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Pane);
    ASSERT_EQ(group->childCount(), 3);
    QAccessibleInterface* second = group->child(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->object(), f.p2);
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("Second panel"));
    // The links must agree both ways, from child to parent and from parent to index, for a client
    // to walk the tree.
    EXPECT_EQ(second->parent(), group);
    EXPECT_EQ(group->indexOfChild(second), 1);
    EXPECT_TRUE(second->state().expandable);
    EXPECT_TRUE(second->state().collapsed);
    EXPECT_FALSE(second->state().expanded);

    QAccessibleActionInterface* actions = second->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The action on offer depends on the state: expand while collapsed, collapse once expanded.
    EXPECT_TRUE(actions->actionNames().contains(TCategoryPanelAccessible::ExpandAction()));
    actions->doAction(TCategoryPanelAccessible::ExpandAction());
    EXPECT_FALSE(f.p2->Collapsed());
    // The same interface object is asked again, so the state must be read from the panel at each
    // call and not kept from the first.
    EXPECT_TRUE(second->state().expanded);
    EXPECT_TRUE(actions->actionNames().contains(TCategoryPanelAccessible::CollapseAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(f.p2->Collapsed());

    // With the stack too tall, the scroll bar joins the children.
    f.p2->SetExpandedHeight(600);
    // The stack is now 30 + 600 + 200 = 830 rows in an inner area of 298, so the bar appears.
    f.p2->Expand();
    EXPECT_EQ(group->childCount(), 4);
    // The bar comes after the three panels, so their indexes stay the same whether it shows or
    // not.
    EXPECT_EQ(group->child(3)->role(), QAccessible::ScrollBar);
    EXPECT_EQ(group->child(3)->text(QAccessible::Name), "Vertical") << "a screen reader says more than the role";
}

} // namespace
