// The side bar of the real main window: its start state, the figures of expanding
// and collapsing its panels, scrolling, header heights and fonts.

#include "SideBarTestSupport.h"
#include "TestSupport.h"
#include "controls/sidebar/TCategoryPanelSurface.h"
#include "mainform/MainForm.h"

#include <QApplication>
#include <QCursor>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>

namespace geo = CategoryPanelGeometry;

namespace {

std::vector<int> Tops(const TForm81& f)
{
    std::vector<int> v;
    for (const TCategoryPanel* p : Stack(f))
        v.push_back(p->Top());
    return v;
}

/// Shows the window with the pointer over the page control, away from the side bar.
void ShowForm(TForm81& form)
{
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // QCursor::pos() too, which simulated input does not move here.
    QCursor::setPos(form.mapToGlobal(QPoint(500, 400)));
    // Two steps: a move to where the pointer already is counts for nothing.
    QTest::mouseMove(&form, QPoint(501, 401));
    QTest::mouseMove(&form, QPoint(500, 400));
    QApplication::processEvents();
}

void ClickHeader(TCategoryPanel* p)
{
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(p->Width() / 2, p->HeaderHeight() / 2));
}

/// Clicks `p` at `pos` and leaves the pointer there, for QCursor::pos() as well.
void ClickAndStay(TCategoryPanel* p, QPoint pos)
{
    QCursor::setPos(p->mapToGlobal(pos));
    QTest::mouseMove(p, pos);
    QApplication::processEvents();
    ASSERT_EQ(p->mapFromGlobal(QCursor::pos()), pos);
    QTest::mouseClick(p, Qt::LeftButton, {}, pos);
}

TEST(SideBar, StartsWithFourCollapsedPanelsThenAnEmptyExpandedOneThenGrey)
{
    TForm81 form(nullptr);
    TCategoryPanelGroup* g = form.CategoryPanelGroup1;
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->BoundsRect(), QRect(0, 0, 249, 548));
    EXPECT_EQ(g->Align(), alLeft);
    EXPECT_EQ(g->InnerRect(), QRect(1, 1, 247, 546));
    ASSERT_EQ(g->PanelCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g->Panels(i), Stack(form)[size_t(i)]) << "stack order";
    EXPECT_EQ(Heights(form), (std::vector<int>{30, 30, 30, 30, 200}));
    EXPECT_EQ(Tops(form), (std::vector<int>{0, 30, 60, 90, 120}));
    for (TCategoryPanel* p : Stack(form)) {
        EXPECT_EQ(p->Collapsed(), p != form.CategoryPanel5) << qPrintable(p->Name());
        EXPECT_EQ(p->Width(), 247);
        EXPECT_EQ(p->HeaderState(), THeaderState::Normal);
    }
    EXPECT_EQ(form.CategoryPanel4->ExpandedHeight(), 251);
    EXPECT_EQ(form.CategoryPanel1->ExpandedHeight(), 308);
    EXPECT_EQ(form.CategoryPanel2->ExpandedHeight(), 200);
    EXPECT_EQ(form.CategoryPanel2->Color(), clBtnFace);
    EXPECT_FALSE(g->ScrollBarShowing());
    EXPECT_TRUE(g->VertScrollBar()->Tracking());
    EXPECT_TRUE(g->DoubleBuffered());
    EXPECT_TRUE(form.CategoryPanel2->DoubleBuffered());

    const QImage img = Grab(g);
    for (int y : {1 + 320, 1 + 400, 546})
        EXPECT_EQ(PixelAt(img, 120, y), Rgb(clMedGray)) << y;
    EXPECT_EQ(PixelAt(img, 0, 300), Rgb(clMedGray)) << "border";
    EXPECT_EQ(PixelAt(img, 248, 10), Rgb(clMedGray)) << "border";
    for (TCategoryPanel* p : Stack(form)) {
        const int top = 1 + p->Top();
        EXPECT_EQ(PixelAt(img, 1 + 240, top), 0xF0F0F0u) << qPrintable(p->Name());
        EXPECT_EQ(PixelAt(img, 1 + 240, top + 23), 0xC0C0C0u) << qPrintable(p->Name());
        // Chevrons in black, pointing right, or down for the expanded panel.
        EXPECT_EQ(p->ChevronDirection(), p->Collapsed() ? geo::TChevronDirection::Right : geo::TChevronDirection::Down);
        for (const QPoint& pt : p->ChevronPixels())
            ASSERT_EQ(PixelAt(img, 1 + pt.x(), top + pt.y()), 0u) << qPrintable(p->Name());
    }
    // CategoryPanel5's body is empty, in clBtnFace inside its bevel.
    EXPECT_EQ(PixelAt(img, 1 + 120, 1 + 120 + 100), Rgb(clBtnFace));
}

TEST(SideBar, CaptionsAreBlackHeaderFontTextAndBodiesInheritTheRedFont)
{
    TForm81 form(nullptr);
    TCategoryPanelGroup* g = form.CategoryPanelGroup1;
    EXPECT_EQ(g->Font()->Color(), clRed);
    EXPECT_EQ(g->HeaderFont()->Color(), clWindowText);
    EXPECT_EQ(form.CategoryPanel4->Font()->Color(), clRed);
    EXPECT_EQ(form.CategoryPanel4->Surface()->Font()->Color(), clRed);
    EXPECT_EQ(form.CategoryPanel5->Font()->Color(), clYellow);
    EXPECT_FALSE(form.CategoryPanel5->ParentFont());

    // The yellow font never reaches CategoryPanel5's header: its caption is dark ink.
    const QImage img = Grab(form.CategoryPanel5);
    const QRect area = form.CategoryPanel5->CaptionRect();
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = PixelAt(img, x, y);
            ASSERT_FALSE(qRed(c) > qBlue(c) + 40 && qGreen(c) > qBlue(c) + 40) << "yellow at " << x << "," << y;
            dark += qGray(c) < 80;
        }
    EXPECT_GT(dark, 10);
}

TEST(SideBar, ExpandingAndCollapsingMovesTheStack)
{
    TForm81 form(nullptr);
    ShowForm(form);

    ClickHeader(form.CategoryPanel4);
    EXPECT_FALSE(form.CategoryPanel4->Collapsed());
    EXPECT_EQ(Heights(form), (std::vector<int>{251, 30, 30, 30, 200}));
    EXPECT_EQ(Tops(form), (std::vector<int>{0, 30 + 221, 60 + 221, 90 + 221, 120 + 221}));
    EXPECT_FALSE(form.CategoryPanelGroup1->ScrollBarShowing()) << "541 rows fit in 546";

    ClickHeader(form.CategoryPanel4);
    EXPECT_TRUE(form.CategoryPanel4->Collapsed());
    EXPECT_EQ(form.CategoryPanel4->ExpandedHeight(), 251);
    EXPECT_EQ(Heights(form), (std::vector<int>{30, 30, 30, 30, 200}));
    EXPECT_EQ(Tops(form), (std::vector<int>{0, 30, 60, 90, 120}));

    for (TCategoryPanel* p : {form.CategoryPanel2, form.CategoryPanel3}) {
        ClickHeader(p);
        EXPECT_EQ(p->Height(), 200) << qPrintable(p->Name());
        ClickHeader(p);
        EXPECT_EQ(p->Height(), 30);
    }

    // CategoryPanel5 collapses to a strip with a right-pointing chevron and back.
    ClickHeader(form.CategoryPanel5);
    EXPECT_EQ(form.CategoryPanel5->Height(), 30);
    EXPECT_EQ(form.CategoryPanel5->ChevronDirection(), geo::TChevronDirection::Right);
    const QImage img = Grab(form.CategoryPanel5);
    EXPECT_EQ(PixelAt(img, 100, 24 + 2), Rgb(clBtnHighlight));
    EXPECT_EQ(PixelAt(img, 100, 24 + 3), Rgb(clBtnShadow));
    ClickHeader(form.CategoryPanel5);
    EXPECT_EQ(form.CategoryPanel5->Height(), 200);
}

TEST(SideBar, An819PixelStackShowsTheScrollBarAndNarrowsThePanels)
{
    TForm81 form(nullptr);
    ShowForm(form);
    TCategoryPanelGroup* g = form.CategoryPanelGroup1;
    ClickHeader(form.CategoryPanel4);
    ClickHeader(form.CategoryPanel1);
    EXPECT_EQ(Heights(form), (std::vector<int>{251, 308, 30, 30, 200}));
    EXPECT_EQ(g->StackHeight(), 819);
    ASSERT_TRUE(g->ScrollBarShowing());
    const QRect bar = g->ScrollBarRect();
    EXPECT_EQ(bar, QRect(248 - bar.width(), 1, bar.width(), 546));
    for (TCategoryPanel* p : Stack(form))
        EXPECT_EQ(p->Width(), 247 - bar.width()) << qPrintable(p->Name());
    // CategoryPanel1's body (stack y 275 to 559) was scrolled into view by the least amount.
    EXPECT_EQ(g->ScrollPos(), 559 - 546);
    EXPECT_EQ(form.CategoryPanel1->Top() + form.CategoryPanel1->Height(), 546);
    EXPECT_TRUE(g->ScrollBar()->isVisible());
    EXPECT_EQ(g->ScrollBar()->maximum(), 819 - 546);

    // Collapsing CategoryPanel1 again removes the bar: the panels widen.
    ClickHeader(form.CategoryPanel1);
    EXPECT_FALSE(g->ScrollBarShowing());
    EXPECT_EQ(g->ScrollPos(), 0);
    EXPECT_EQ(form.CategoryPanel5->Width(), 247);
}

TEST(SideBar, NoHeaderStaysHotOnceTheStackMovesFromUnderThePointer)
{
    TForm81 form(nullptr);
    ShowForm(form);
    TCategoryPanelGroup* g = form.CategoryPanelGroup1;
    TCategoryPanel* p1 = form.CategoryPanel1;
    TCategoryPanel* p4 = form.CategoryPanel4;
    auto hot = [&] {
        std::vector<TCategoryPanel*> v;
        for (TCategoryPanel* p : Stack(form))
            if (p->HeaderState() != THeaderState::Normal)
                v.push_back(p);
        return v;
    };
    ClickAndStay(p4, QPoint(120, 12));
    ASSERT_FALSE(p4->Collapsed());
    EXPECT_EQ(hot(), std::vector<TCategoryPanel*>{p4}) << "the pointer is still on its header";

    // Opening CategoryPanel1 scrolls the stack up 13 rows: the pointer, 20 rows into
    // the header, is over the body now.
    ClickAndStay(p1, QPoint(120, 20));
    ASSERT_FALSE(p1->Collapsed());
    ASSERT_EQ(g->ScrollPos(), 13);
    ASSERT_EQ(p1->mapFromGlobal(QCursor::pos()), QPoint(120, 33));
    EXPECT_EQ(hot(), std::vector<TCategoryPanel*>{});
    const QImage img = Grab(p1);
    int hotPixels = 0;
    for (const QPoint& pt : p1->ChevronPixels())
        hotPixels += PixelAt(img, pt.x(), pt.y()) != Rgb(g->ChevronColor());
    EXPECT_EQ(hotPixels, 0) << "the chevron is drawn in the normal colour";

    // Closing it takes the bar away and moves the stack down 13 rows: the pointer,
    // 12 rows into the header, ends on CategoryPanel4's body.
    ClickAndStay(p1, QPoint(120, 12));
    ASSERT_TRUE(p1->Collapsed());
    ASSERT_FALSE(g->ScrollBarShowing());
    ASSERT_EQ(p4->mapFromGlobal(QCursor::pos()), QPoint(120, 250));
    EXPECT_EQ(hot(), std::vector<TCategoryPanel*>{});
}

TEST(SideBar, HeaderHeightsOfOneAHundredAndHuge)
{
    TForm81 form(nullptr);
    TCategoryPanelGroup* g = form.CategoryPanelGroup1;
    g->SetHeaderHeight(1);
    EXPECT_EQ(Heights(form), (std::vector<int>{7, 7, 7, 7, 177}));
    EXPECT_EQ(Tops(form), (std::vector<int>{0, 7, 14, 21, 28}));
    g->SetHeaderHeight(100);
    EXPECT_EQ(Heights(form), (std::vector<int>{106, 106, 106, 106, 276}));
    EXPECT_TRUE(g->ScrollBarShowing());
    // Expanded later, CategoryPanel1 takes its stored 308 with a 208-pixel body.
    form.CategoryPanel1->Expand();
    EXPECT_EQ(form.CategoryPanel1->Height(), 308);
    g->SetHeaderHeight(24);
    EXPECT_EQ(form.CategoryPanel1->Height(), 232);

    ASSERT_NO_THROW(g->SetHeaderHeight(INT_MAX));
    EXPECT_EQ(g->HeaderHeight(), geo::MaxHeaderHeight);
    // Every panel, collapsed or not, stops at the largest height a widget can have.
    EXPECT_EQ(Heights(form), std::vector<int>(5, 16777215));
    EXPECT_EQ(g->StackHeight(), 83886075);
    EXPECT_EQ(PixelAt(Grab(g), 100, 1), 0xF0F0F0u);
    // Back again, the expanded panels have their bodies as before.
    g->SetHeaderHeight(24);
    EXPECT_EQ(Heights(form), (std::vector<int>{30, 232, 30, 30, 200}));
}

TEST(SideBar, CategoryPanel2CanShowTheHouseInPlaceOfItsChevron)
{
    TForm81 form(nullptr);
    ShowForm(form);
    TCategoryPanel* p = form.CategoryPanel2;
    ASSERT_EQ(form.CategoryPanelGroup1->Images(), form.ImageList1);
    EXPECT_FALSE(p->ShowsImage());
    // What ticking CheckBox1 does.
    p->SetCollapsedImageIndex(8);
    p->SetCollapsedHotImageIndex(8);
    p->SetCollapsedPressedImageIndex(8);
    p->SetExpandedHotImageIndex(8);
    p->SetExpandedImageIndex(8);
    p->SetExpandedPressedImageIndex(8);
    p->Repaint();
    form.CategoryPanelGroup1->Repaint();
    const QImage house = form.ImageList1->Image(8);
    auto expectHouse = [&] {
        const QImage img = Grab(p);
        const QRect box = p->GlyphRect();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb px = house.pixel(x, y);
                if (qAlpha(px) >= 128) {
                    ASSERT_EQ(PixelAt(img, box.left() + x, box.top() + y), px & 0xFFFFFF) << x << "," << y;
                }
            }
    };
    EXPECT_EQ(p->GlyphRect(), QRect(4, 3, 16, 16));
    expectHouse();
    QTest::mouseMove(p, QPoint(100, 10));
    ASSERT_EQ(p->HeaderState(), THeaderState::Hot);
    expectHouse();
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_FALSE(p->Collapsed());
    expectHouse();
    form.CategoryPanelGroup1->SetChevronAlignment(taRightJustify);
    EXPECT_EQ(p->GlyphRect().left(), p->Width() - 20);
    expectHouse();
}

/// Where in `stops` the control `c` (or a widget inside it) stands, -1 if nowhere.
int StopIndex(const std::vector<QWidget*>& stops, const QWidget* c)
{
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == c || c->isAncestorOf(stops[i]))
            return int(i);
    return -1;
}

TEST(SideBar, CategoryPanel3HoldsItsTwoSampleControlsOnItsSurface)
{
    TForm81 form(nullptr);
    TCategoryPanel* p = form.CategoryPanel3;
    ASSERT_NE(form.Button10, nullptr);
    ASSERT_NE(form.CheckBox2, nullptr);
    EXPECT_EQ(form.Button10->Parent(), p->Surface());
    EXPECT_EQ(form.CheckBox2->Parent(), p->Surface());
    EXPECT_EQ(form.Button10->BoundsRect(), QRect(21, 13, 124, 38));
    EXPECT_EQ(form.CheckBox2->BoundsRect(), QRect(72, 96, 97, 17));
    EXPECT_EQ(form.Button10->Font()->Color(), clRed);
    EXPECT_EQ(form.CheckBox2->Font()->Color(), clRed);

    // Collapsed, they are out of the keyboard order; expanded, in it, in their order.
    ShowForm(form);
    auto stops = form.TabStops();
    EXPECT_EQ(StopIndex(stops, form.Button10), -1);
    EXPECT_EQ(StopIndex(stops, form.CheckBox2), -1);
    ClickHeader(p);
    ASSERT_FALSE(p->Collapsed());
    EXPECT_EQ(form.Button10->mapTo(p, QPoint(0, 0)), QPoint(1 + 21, 24 + 1 + 13));
    stops = form.TabStops();
    const int button = StopIndex(stops, form.Button10), check = StopIndex(stops, form.CheckBox2);
    ASSERT_GE(button, 0);
    EXPECT_EQ(check, button + 1);
    // Tab walks there from the control before it.
    stops[size_t(button - 1)]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(stops[size_t(button - 1)], Qt::Key_Tab);
    EXPECT_TRUE(stops[size_t(button)]->hasFocus());
    ClickHeader(p);
    EXPECT_EQ(StopIndex(form.TabStops(), form.Button10), -1);
}

} // namespace
