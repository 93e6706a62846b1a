// The category panel group under the mouse and the keyboard: hot and pressed headers,
// which release toggles a panel, expanding and collapsing with their events, and
// scrolling the stack by the thumb, by expanding and by the Tab key.

#include "CategoryPanelTestSupport.h"
#include "TestSupport.h"
#include "controls/common/TImageList.h"
#include "controls/common/TPanel.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "controls/sidebar/TCategoryPanelGroup.h"
#include "controls/sidebar/TCategoryPanelSurface.h"
#include "controls/sidebar/TControlScrollBar.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using Fixture = TCategoryPanelFixture;

/// Where the mouse acts on the header of `p`, clear of a scroll bar that may come.
QPoint HeaderPoint(const TCategoryPanel* p)
{
    return {p->Width() / 2, p->HeaderHeight() / 2};
}

/// Moves the pointer to `pos` of `w` and leaves it there, for QCursor::pos() as well.
void PointAt(QWidget* w, QPoint pos)
{
    QCursor::setPos(w->mapToGlobal(pos));
    QTest::mouseMove(w, pos);
    QApplication::processEvents();
    ASSERT_EQ(w->mapFromGlobal(QCursor::pos()), pos);
}

// --- Mouse -----------------------------------------------------------------

TEST(CategoryPanelMouse, HeaderTurnsHotUnderTheMouseAndBack)
{
    Fixture f;
    f.Show();
    f.group->SetChevronHotColor(clFuchsia);
    QTest::mouseMove(f.p1, HeaderPoint(f.p1));
    EXPECT_EQ(f.p1->HeaderState(), THeaderState::Hot);
    ExpectChevron(f.p1, Grab(f.p1), Rgb(clFuchsia));
    ExpectChevron(f.p2, Grab(f.p2), Rgb(clBlack));
    // The strip of a collapsed panel belongs to its header area.
    QTest::mouseMove(f.p2, QPoint(50, 27));
    EXPECT_EQ(f.p1->HeaderState(), THeaderState::Normal);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Hot);
    ExpectChevron(f.p1, Grab(f.p1), Rgb(clBlack));
    // The body of an expanded panel does not.
    QTest::mouseMove(f.p3, QPoint(120, 10));
    EXPECT_EQ(f.p3->HeaderState(), THeaderState::Hot);
    QTest::mouseMove(f.p3, QPoint(120, 150));
    EXPECT_EQ(f.p3->HeaderState(), THeaderState::Normal);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Normal);
    // Pressed, the chevron keeps the hot colour; released beside the group, it is normal.
    QTest::mousePress(f.p1, Qt::LeftButton, {}, HeaderPoint(f.p1));
    ASSERT_EQ(f.p1->HeaderState(), THeaderState::Pressed);
    ExpectChevron(f.p1, Grab(f.p1), Rgb(clFuchsia));
    QTest::mouseRelease(&f.form, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_EQ(f.p1->HeaderState(), THeaderState::Normal);
    ExpectChevron(f.p1, Grab(f.p1), Rgb(clBlack));
}

TEST(CategoryPanelMouse, HeadersFollowTheStackMovingUnderAStillPointer)
{
    Fixture f;
    f.p2->SetExpandedHeight(400);
    f.Show();
    f.group->SetChevronHotColor(clFuchsia);
    const QPoint at = HeaderPoint(f.p2); // group row 1 + 42
    PointAt(f.p2, at);
    ASSERT_EQ(f.p2->HeaderState(), THeaderState::Hot);
    // Clicked open, the tall body goes to the top of the view: under the pointer.
    QTest::mouseClick(f.p2, Qt::LeftButton, {}, at);
    ASSERT_FALSE(f.p2->Collapsed());
    ASSERT_EQ(f.group->ScrollPos(), 30 + 24);
    ASSERT_EQ(f.group->PanelAt(QCursor::pos()), f.p2);
    ASSERT_FALSE(f.p2->HeaderArea().contains(f.p2->mapFromGlobal(QCursor::pos())));
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Normal);
    ExpectChevron(f.p2, Grab(f.p2), Rgb(clBlack));

    // Scrolled back, the header is under the pointer again.
    f.group->ScrollTo(20);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Normal) << "still the body";
    f.group->ScrollTo(0);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Hot);
    ExpectChevron(f.p2, Grab(f.p2), Rgb(clFuchsia));

    // With P1 hidden the stack moves up: P3's header takes P2's place, and back.
    f.p2->Collapse();
    ASSERT_EQ(f.p2->HeaderState(), THeaderState::Hot);
    f.p1->SetVisible(false);
    ASSERT_EQ(f.group->PanelAt(QCursor::pos()), f.p3);
    EXPECT_EQ(f.p3->HeaderState(), THeaderState::Hot);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Normal);
    ExpectChevron(f.p3, Grab(f.p3), Rgb(clFuchsia));
    ExpectChevron(f.p2, Grab(f.p2), Rgb(clBlack));
    f.p1->SetVisible(true);
    EXPECT_EQ(f.p3->HeaderState(), THeaderState::Normal);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Hot);

    // While a header is pressed, the mouse is its panel's alone: the header the stack
    // moves under the pointer stays normal, and the pressed one, left, turns normal.
    QTest::mousePress(f.p2, Qt::LeftButton, {}, at);
    ASSERT_EQ(f.p2->HeaderState(), THeaderState::Pressed);
    f.p1->SetVisible(false);
    ASSERT_EQ(f.group->PanelAt(QCursor::pos()), f.p3);
    EXPECT_EQ(f.p3->HeaderState(), THeaderState::Normal);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Normal);
    QTest::mouseRelease(&f.form, Qt::LeftButton, {}, QPoint(300, 100));
}

TEST(CategoryPanelMouse, ImagesFollowTheHeaderState)
{
    Fixture f;
    TImageList* icons = Icons(&f.form);
    f.group->SetImages(icons);
    f.Show();
    f.p1->SetCollapsedImageIndex(0);
    f.p1->SetCollapsedHotImageIndex(1);
    f.p2->SetCollapsedHotImageIndex(1); // a hot index alone shows nothing
    f.p1->Repaint();
    f.p2->Repaint();
    ExpectImage(f.p1, Grab(f.p1), icons->Image(0));
    QTest::mouseMove(f.p1, HeaderPoint(f.p1));
    ExpectImage(f.p1, Grab(f.p1), icons->Image(1));
    QTest::mousePress(f.p1, Qt::LeftButton, {}, HeaderPoint(f.p1));
    ASSERT_EQ(f.p1->HeaderState(), THeaderState::Pressed);
    ExpectImage(f.p1, Grab(f.p1), icons->Image(0)); // no pressed index: the base one
    QTest::mouseRelease(f.p1, Qt::LeftButton, {}, HeaderPoint(f.p1));
    QTest::mouseMove(f.p2, HeaderPoint(f.p2));
    ASSERT_EQ(f.p2->HeaderState(), THeaderState::Hot);
    ExpectChevron(f.p2, Grab(f.p2), Rgb(clGray));
}

TEST(CategoryPanelMouse, TheReleaseAloneDecidesWhichPanelToggles)
{
    Fixture f;
    f.Show();
    QTest::mousePress(f.p1, Qt::LeftButton, {}, HeaderPoint(f.p1));
    EXPECT_EQ(f.p1->HeaderState(), THeaderState::Pressed);
    EXPECT_TRUE(f.p1->Collapsed()) << "the press toggles nothing";
    QTest::mouseRelease(f.p2, Qt::LeftButton, {}, HeaderPoint(f.p2));
    EXPECT_TRUE(f.p1->Collapsed());
    EXPECT_FALSE(f.p2->Collapsed());
    EXPECT_EQ(f.p2->Height(), 120);
    EXPECT_EQ(f.p1->HeaderState(), THeaderState::Normal);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Hot);

    // Pressed on a header, released beside the group: nothing toggles.
    QTest::mousePress(f.p1, Qt::LeftButton, {}, HeaderPoint(f.p1));
    QTest::mouseRelease(&f.form, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_TRUE(f.p1->Collapsed());
    EXPECT_FALSE(f.p2->Collapsed());
    EXPECT_FALSE(f.p3->Collapsed());
    EXPECT_EQ(f.p1->HeaderState(), THeaderState::Normal);

    // A click on its own header toggles a panel; the right button does nothing.
    QTest::mouseClick(f.p3, Qt::RightButton, {}, HeaderPoint(f.p3));
    EXPECT_FALSE(f.p3->Collapsed());
    QTest::mouseClick(f.p3, Qt::LeftButton, {}, HeaderPoint(f.p3));
    EXPECT_TRUE(f.p3->Collapsed());
    // The body of an expanded panel is not part of its header.
    QTest::mouseClick(f.p2, Qt::LeftButton, {}, QPoint(100, 80));
    EXPECT_FALSE(f.p2->Collapsed());
}

TEST(CategoryPanelMouse, HeaderClickLeavesTheFocusWhereItWas)
{
    Fixture f;
    auto* edit = new QLineEdit(&f.form);
    edit->setGeometry(300, 10, 80, 20);
    f.Show();
    f.form.activateWindow();
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    QTest::mouseClick(f.p1, Qt::LeftButton, {}, HeaderPoint(f.p1));
    EXPECT_FALSE(f.p1->Collapsed());
    EXPECT_TRUE(edit->hasFocus());
}

// --- Expanding, collapsing, scrolling ---------------------------------------

TEST(CategoryPanelToggle, ExpandAndCollapseInOrderWithTheirEvents)
{
    Fixture f;
    std::vector<QString> log;
    f.p2->OnExpand = [&](TObject* sender) {
        EXPECT_EQ(sender, f.p2);
        log.push_back(QStringLiteral("expand %1 %2 %3").arg(f.p2->Height()).arg(f.p3->Top()).arg(f.p2->Surface()->Visible()));
    };
    f.p2->OnCollapse = [&](TObject*) {
        log.push_back(QStringLiteral("collapse %1 %2 %3").arg(f.p2->Height()).arg(f.p2->ExpandedHeight()).arg(f.p2->Surface()->Visible()));
    };
    f.p2->SetCollapsed(false);
    f.p2->SetCollapsed(false); // the present value does nothing
    f.p2->SetHeight(150);
    f.p2->SetCollapsed(true);
    f.p2->SetCollapsed(true);
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("expand 120 150 1"), QStringLiteral("collapse 30 150 0")}));
    EXPECT_EQ(f.p2->Height(), 30);
    EXPECT_EQ(f.p3->Top(), 60);
    f.p2->Expand();
    EXPECT_EQ(f.p2->Height(), 150) << "the height it had when it collapsed";
}

TEST(CategoryPanelToggle, HeightFollowsTheStateOnceLoaded)
{
    // While loading, Collapsed and Height are stored as read, whatever they are.
    Fixture f(R"(
object F: TTestForm
  ClientHeight = 300
  object G: TCategoryPanelGroup
    object P1: TCategoryPanel
      Height = 50
      Collapsed = True
    end
    object P2: TCategoryPanel
      Collapsed = True
      Height = 30
      Collapsed = False
    end
    object P3: TCategoryPanel
    end
  end
end
)");
    EXPECT_EQ(f.p1->Height(), 50);
    EXPECT_TRUE(f.p1->Collapsed());
    EXPECT_EQ(PixelAt(Grab(f.p1), 100, 45), Rgb(clBtnFace)) << "below the strip: plain panel colour";
    EXPECT_EQ(f.p1->ExpandedHeight(), 200);
    EXPECT_FALSE(f.p2->Collapsed());
    EXPECT_EQ(f.p2->Height(), 30);
    EXPECT_TRUE(f.p2->Surface()->Visible());
    EXPECT_FALSE(f.p1->Surface()->Visible());
    EXPECT_EQ(f.p3->Top(), 80);
    // Afterwards a collapsed panel keeps its collapsed height, and an expanded one
    // never goes below its header.
    f.p1->SetHeight(90);
    EXPECT_EQ(f.p1->Height(), 30);
    f.p2->SetHeight(5);
    EXPECT_EQ(f.p2->Height(), 24);
    f.p2->SetHeight(-100);
    EXPECT_EQ(f.p2->Height(), 24);
    EXPECT_EQ(f.p3->Top(), 30 + 24);
}

TEST(CategoryPanelToggle, StackScrollsWhenTallerThanTheInnerArea)
{
    Fixture f;
    EXPECT_FALSE(f.group->ScrollBarShowing());
    EXPECT_EQ(f.p1->Width(), 247);
    f.p2->Expand(); // 30 + 120 + 200 = 350 > 298
    ASSERT_TRUE(f.group->ScrollBarShowing());
    const QRect bar = f.group->ScrollBarRect();
    EXPECT_EQ(bar.right(), 247) << "inside the right border";
    EXPECT_EQ(bar.top(), 1);
    EXPECT_EQ(bar.height(), 298);
    EXPECT_GT(bar.width(), 0);
    for (TCategoryPanel* p : {f.p1, f.p2, f.p3})
        EXPECT_EQ(p->Width(), 247 - bar.width());
    EXPECT_EQ(f.group->ScrollBar()->maximum(), 350 - 298);
    // The body of P2 fitted already: no scrolling on its account.
    EXPECT_EQ(f.group->ScrollPos(), 0);
    f.group->ScrollTo(1000);
    EXPECT_EQ(f.group->ScrollPos(), 52);
    EXPECT_EQ(f.p1->Top(), -52);
    EXPECT_EQ(f.p3->Top(), 150 - 52);
    // Collapsing so that the stack fits removes the bar and widens the panels.
    f.p3->Collapse();
    EXPECT_FALSE(f.group->ScrollBarShowing());
    EXPECT_EQ(f.group->ScrollPos(), 0);
    EXPECT_EQ(f.p1->Top(), 0);
    EXPECT_EQ(f.p3->Width(), 247);
}

TEST(CategoryPanelToggle, ExpandingScrollsTheBodyIntoView)
{
    Fixture f;
    f.p2->SetExpandedHeight(250);
    f.p2->Expand(); // 30 + 250 + 200 = 480
    ASSERT_TRUE(f.group->ScrollBarShowing());
    // P2's body (y 54 .. 280) fits in 298 rows: no scroll needed.
    EXPECT_EQ(f.group->ScrollPos(), 0);
    f.p3->Collapse();
    std::vector<int> scrolledAtExpand;
    f.p3->OnExpand = [&](TObject*) { scrolledAtExpand.push_back(f.group->ScrollPos()); };
    f.p3->Expand();
    // P3's body runs from 280 + 24 to 480: scrolled by the least amount, before OnExpand.
    EXPECT_EQ(f.group->ScrollPos(), 480 - 298);
    EXPECT_EQ(scrolledAtExpand, std::vector<int>{480 - 298});
    f.p3->OnExpand = nullptr;
    // A body taller than the inner area goes to the top: the header just out of view.
    f.group->ScrollTo(0);
    f.p2->Collapse();
    f.p2->SetExpandedHeight(400);
    f.p2->Expand();
    EXPECT_EQ(f.group->ScrollPos(), 30 + 24);
    EXPECT_EQ(f.p2->Top() + f.p2->HeaderHeight(), 0);
}

TEST(CategoryPanelToggle, ThumbDragMovesTheStackWhileTrackingAndTheWheelDoesNot)
{
    Fixture f;
    f.p2->SetExpandedHeight(600);
    f.p2->Expand();
    f.group->ScrollTo(0);
    f.Show();
    QScrollBar* bar = f.group->ScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(f.group->VertScrollBar()->Tracking());
    EXPECT_TRUE(bar->hasTracking());

    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = Qt::Vertical;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    QTest::mouseMove(bar, handle.center() + QPoint(0, 40));
    EXPECT_GT(f.group->ScrollPos(), 0) << "the stack follows the thumb before the release";
    EXPECT_EQ(f.p1->Top(), -f.group->ScrollPos());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, handle.center() + QPoint(0, 40));

    const int pos = f.group->ScrollPos();
    for (QWidget* target : {static_cast<QWidget*>(bar), static_cast<QWidget*>(f.p1), static_cast<QWidget*>(f.group)}) {
        const QPointF at(5, 5);
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        EXPECT_EQ(f.group->ScrollPos(), pos);
    }
}

TEST(CategoryPanelToggle, HiddenPanelsLeaveNoGap)
{
    Fixture f;
    f.p2->SetVisible(false);
    EXPECT_EQ(f.p3->Top(), 30);
    EXPECT_EQ(f.group->StackHeight(), 230);
    f.p2->SetVisible(true);
    EXPECT_EQ(f.p3->Top(), 60);
}

TEST(CategoryPanelToggle, TabIntoAControlOutOfViewScrollsItIn)
{
    Fixture f;
    auto* box = f.form.Find<TPanel>("Box");
    auto* edit = new QLineEdit(&f.form);
    edit->setGeometry(300, 10, 80, 20);
    f.p2->SetExpandedHeight(600);
    f.p2->Expand();
    f.Show();
    f.form.activateWindow();
    edit->setFocus();
    f.group->ScrollTo(0);
    ASSERT_GT(box->mapTo(f.group, QPoint(0, 0)).y(), f.group->Height());
    QTest::keyClick(&f.form, Qt::Key_Tab);
    ASSERT_TRUE(box->hasFocus());
    const int top = box->mapTo(f.group, QPoint(0, 0)).y();
    EXPECT_EQ(top + box->height(), 1 + 298) << "scrolled by the least amount";
}

} // namespace
