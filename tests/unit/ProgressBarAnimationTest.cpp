// The progress bar's moving pictures: the marquee style and its timer, and the smooth
// move down, each running only while the bar can be seen.

#include "ControlTestSupport.h"
#include "FakeSystemTimers.h"
#include "ProgressBarTestSupport.h"
#include "TestSupport.h"
#include "controls/common/ProgressBarGeometry.h"
#include "controls/common/TProgressBar.h"
#include "controls/pages/TPageControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// --- Marquee style ------------------------------------------------------------------

TEST(ProgressBar, MarqueeRemembersThePositionAndDropsMovesMadeDuringIt)
{
    TFakeSystemTimers timers;
    TProgressBar b(nullptr);
    b.SetPosition(30);
    b.SetStyle(pbstMarquee);
    b.MoveBy(5);
    b.MoveBy(5);
    b.MoveByStep();
    EXPECT_EQ(b.Position(), 50); // moves are accepted in the marquee style
    EXPECT_EQ(b.Style(), pbstMarquee);
    b.SetStyle(pbstNormal);
    EXPECT_EQ(b.Position(), 30);
    EXPECT_EQ(b.ShownValue(), 30);

    // The next round remembers afresh.
    b.MoveBy(20);
    b.SetStyle(pbstMarquee);
    b.MoveBy(-50);
    b.SetStyle(pbstNormal);
    EXPECT_EQ(b.Position(), 50);

    // A range narrowed meanwhile still holds the position that comes back.
    b.SetStyle(pbstMarquee);
    b.SetMax(40);
    b.SetStyle(pbstNormal);
    EXPECT_EQ(b.Position(), 40);
}

TEST(ProgressBar, MarqueeTurnsDoubleBufferingOffForGood)
{
    BarWindow w;
    TProgressBar* b = w.Bar;
    ASSERT_TRUE(b->DoubleBuffered());
    b->SetStyle(pbstMarquee);
    EXPECT_FALSE(b->DoubleBuffered());
    EXPECT_FALSE(b->ParentDoubleBuffered());
    b->SetStyle(pbstNormal);
    EXPECT_FALSE(b->DoubleBuffered());

    // Even a bar that followed its parent stops following.
    TProgressBar follower(nullptr);
    auto* page = w.Form.Find<TTabSheet>(QStringLiteral("Page2"));
    follower.SetParent(page);
    page->SetDoubleBuffered(true);
    ASSERT_TRUE(follower.ParentDoubleBuffered());
    ASSERT_TRUE(follower.DoubleBuffered());
    follower.SetStyle(pbstMarquee);
    follower.SetStyle(pbstNormal);
    EXPECT_FALSE(follower.DoubleBuffered());
    EXPECT_FALSE(follower.ParentDoubleBuffered());
    page->SetDoubleBuffered(false);
    page->SetDoubleBuffered(true);
    EXPECT_FALSE(follower.DoubleBuffered());
    follower.SetParent(nullptr);
}

TEST(ProgressBar, MarqueeTicksOnlyWhileItCanBeSeen)
{
    BarWindow w;
    TProgressBar* b = w.Bar;

    // Switched on while the window is hidden: no timer at all.
    b->SetStyle(pbstMarquee);
    EXPECT_EQ(w.Timers.Running(), 0);
    w.Timers.Advance(100);
    EXPECT_EQ(b->MarqueePhase(), 0);

    w.Form.show();
    ASSERT_EQ(w.Timers.Running(), 1);
    // A move every 10 ms, drawn about 30 times a second: three or four moves a frame,
    // the same speed.
    EXPECT_EQ(w.Timers.LastInterval(), TProgressBar::MarqueeFrame);
    w.Timers.Advance(32);
    EXPECT_EQ(b->MarqueePhase(), 0);
    w.Timers.Advance(1);
    EXPECT_EQ(b->MarqueePhase(), 3);
    w.Timers.Advance(2 * 33);
    EXPECT_EQ(b->MarqueePhase(), 9);
    w.Timers.Advance(33);
    EXPECT_EQ(b->MarqueePhase(), 13);

    // Another page in front hides the bar.
    w.Pages->SetActivePageIndex(1);
    EXPECT_EQ(w.Timers.Running(), 0);
    w.Timers.Advance(50);
    EXPECT_EQ(b->MarqueePhase(), 13);
    w.Pages->SetActivePageIndex(0);
    EXPECT_EQ(w.Timers.Running(), 1);

    // The bar itself hidden, then the window.
    b->SetVisible(false);
    EXPECT_EQ(w.Timers.Running(), 0);
    b->SetVisible(true);
    EXPECT_EQ(w.Timers.Running(), 1);
    w.Form.hide();
    EXPECT_EQ(w.Timers.Running(), 0);
    w.Form.show();

    // Minimised, the widgets still count as visible, yet nobody sees them.
    w.Form.showMinimized();
    EXPECT_EQ(w.Timers.Running(), 0);
    w.Form.showNormal();
    EXPECT_EQ(w.Timers.Running(), 1);

    // A new interval applies at once; leaving the style stops the timer, and the
    // position moved during the marquee comes back without a slide.
    const int phase = b->MarqueePhase();
    b->SetMarqueeInterval(25);
    ASSERT_EQ(w.Timers.Running(), 1);
    w.Timers.Advance(3 * 33);
    EXPECT_EQ(b->MarqueePhase(), phase + 3); // 99 ms at one move per 25 ms
    b->SetMarqueeInterval(50);               // slower than a frame: one move per tick
    EXPECT_EQ(w.Timers.LastInterval(), 50);
    b->MoveBy(30);
    const int starts = w.Timers.Starts;
    b->SetStyle(pbstNormal);
    EXPECT_EQ(b->Position(), 0);
    EXPECT_EQ(w.Timers.Starts, starts);
    EXPECT_EQ(w.Timers.Running(), 0);
    b->SetMarqueeInterval(40);
    EXPECT_EQ(w.Timers.Running(), 0);
}

TEST(ProgressBar, WithoutATimerTheMarqueeStandsStillAndNothingFails)
{
    BarWindow w;
    TProgressBar* b = w.Bar;
    w.Form.show();
    w.Timers.FailStarts = true;
    b->SetPosition(40);
    EXPECT_NO_THROW(b->SetStyle(pbstMarquee));
    EXPECT_EQ(b->Style(), pbstMarquee);
    EXPECT_FALSE(b->MarqueeRunning());
    EXPECT_EQ(w.Timers.Starts, 1);

    // Once timers are to be had again, the next showing starts it.
    w.Timers.FailStarts = false;
    w.Pages->SetActivePageIndex(1);
    w.Pages->SetActivePageIndex(0);
    EXPECT_TRUE(b->MarqueeRunning());
    w.Timers.Advance(TProgressBar::MarqueeFrame);
    EXPECT_EQ(b->MarqueePhase(), 3);
    b->SetStyle(pbstNormal);
    EXPECT_EQ(b->Position(), 40);
}

TEST(ProgressBar, MarqueeRepaintsOnTicksAndNeverWhileHidden)
{
    BarWindow w;
    TProgressBar* b = w.Bar;
    w.Form.show();
    Settle();
    TPaintCounter paints(b);

    Settle();
    EXPECT_EQ(paints.Counts[b], 0) << "an idle bar repaints";

    b->SetStyle(pbstMarquee);
    Settle();
    paints.Counts[b] = 0;
    w.Timers.Advance(TProgressBar::MarqueeFrame);
    Settle();
    EXPECT_GE(paints.Counts[b], 1);

    w.Pages->SetActivePageIndex(1);
    Settle();
    paints.Counts[b] = 0;
    w.Timers.Advance(100);
    Settle();
    EXPECT_EQ(paints.Counts[b], 0);
}

TEST(ProgressBar, MarqueeDrawsItsMarkerWhereTheGeometrySays)
{
    BarWindow w;
    TProgressBar* b = w.Bar;
    b->SetPosition(100);
    w.Form.show();
    b->SetStyle(pbstMarquee);
    w.Timers.Advance(1200);
    const QRect marker = b->MarqueeRect();
    ASSERT_FALSE(marker.isEmpty());
    const QImage image = Grab(b);
    const QPoint in = Centre(marker);
    EXPECT_EQ(PixelAt(image, in.x(), in.y()), Rgb(TProgressBar::StateColor(pbsNormal)));
    // The full position is not shown: outside the marker the track shows.
    const QPoint before(marker.left() - 3, in.y());
    const QPoint after(marker.right() + 3, in.y());
    EXPECT_EQ(PixelAt(image, before.x(), before.y()), Rgb(b->TrackColor()));
    EXPECT_EQ(PixelAt(image, after.x(), after.y()), Rgb(b->TrackColor()));
}

// --- Smooth move down ---------------------------------------------------------------

TEST(ProgressBar, MoveDownSlidesThereAndThenStopsItsTimer)
{
    BarWindow w;
    TProgressBar* b = w.Bar;
    w.Form.show();
    b->SetPosition(80);
    EXPECT_EQ(b->ShownValue(), 80); // up: at once
    EXPECT_EQ(w.Timers.Running(), 0);

    b->SetPosition(20);
    EXPECT_EQ(b->Position(), 20); // the value is there at once; only the picture slides
    EXPECT_TRUE(b->TransitionRunning());
    double last = b->ShownValue();
    EXPECT_EQ(last, 80);
    for (int i = 1; i < TProgressBar::ReverseTicks; ++i) {
        w.Timers.Advance(TProgressBar::ReverseInterval);
        EXPECT_LT(b->ShownValue(), last);
        EXPECT_GT(b->ShownValue(), 20);
        last = b->ShownValue();
    }
    w.Timers.Advance(TProgressBar::ReverseInterval);
    EXPECT_EQ(b->ShownValue(), 20);
    EXPECT_FALSE(b->TransitionRunning());
    EXPECT_EQ(w.Timers.Running(), 0);

    // The picture at the end is the position's.
    const QImage image = Grab(b);
    const QRect fill = b->FillRect();
    EXPECT_EQ(fill, ProgressBarGeometry::FillRect(b->TrackRect(), 0, 100, 20, pbHorizontal));
    EXPECT_EQ(PixelAt(image, fill.right(), 12), Rgb(TProgressBar::StateColor(pbsNormal)));
    EXPECT_EQ(PixelAt(image, fill.right() + 2, 12), Rgb(b->TrackColor()));
}

TEST(ProgressBar, MoveDownJumpsWhenItCannotBeSeenOrIsNotWanted)
{
    struct Case {
        const char* name;
        std::function<void(BarWindow&)> setUp;
    };
    const std::vector<Case> cases = {
        {"window hidden", [](BarWindow&) {}},
        {"SmoothReverse off", [](BarWindow& w) { w.Form.show(); w.Bar->SetSmoothReverse(false); }},
        {"page turned away", [](BarWindow& w) { w.Form.show(); w.Pages->SetActivePageIndex(1); }},
        {"no timer to give", [](BarWindow& w) { w.Form.show(); w.Timers.FailStarts = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarWindow w;
        w.Bar->SetPosition(90);
        c.setUp(w);
        w.Bar->MoveBy(-60);
        EXPECT_EQ(w.Bar->ShownValue(), 30);
        EXPECT_EQ(w.Timers.Running(), 0);
    }

    // Hidden halfway: ends at once and lets go of its timer.
    BarWindow w;
    w.Form.show();
    w.Bar->SetPosition(90);
    w.Bar->SetPosition(10);
    w.Timers.Advance(3 * TProgressBar::ReverseInterval);
    w.Pages->SetActivePageIndex(1);
    EXPECT_EQ(w.Bar->ShownValue(), 10);
    EXPECT_EQ(w.Timers.Running(), 0);

    // A move up during the slide goes straight there.
    w.Pages->SetActivePageIndex(0);
    w.Bar->SetPosition(90);
    w.Bar->SetPosition(10);
    w.Timers.Advance(2 * TProgressBar::ReverseInterval);
    w.Bar->SetPosition(70);
    EXPECT_EQ(w.Bar->ShownValue(), 70);
    EXPECT_EQ(w.Timers.Running(), 0);
}
