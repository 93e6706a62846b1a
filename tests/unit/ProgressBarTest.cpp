// The progress bar control: range and moves, settings that survive each other, the
// marquee style and its timer, the smooth move down, the look of the three states,
// and what assistive technologies see.

#include "ControlTestSupport.h"
#include "FakeSystemTimers.h"
#include "TestSupport.h"
#include "controls/common/TProgressBar.h"
#include "controls/pages/TPageControl.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace {

const QString kDefinition = QStringLiteral(R"(
object F: TTestForm
  Left = 0
  Top = 0
  ClientWidth = 320
  ClientHeight = 200
  object Pages: TPageControl
    Left = 0
    Top = 0
    Width = 320
    Height = 200
    Align = alClient
    TabOrder = 0
    object Page1: TTabSheet
      Caption = "One"
      object ProgressBar1: TProgressBar
        Left = 31
        Top = 71
        Width = 266
        Height = 25
        DoubleBuffered = True
        ParentDoubleBuffered = False
        Smooth = True
        SmoothReverse = True
        TabOrder = 0
      end
    end
    object Page2: TTabSheet
      Caption = "Two"
    end
  end
end
)");

/// A fresh window holding one bar on the first of two pages, on timers the test drives.
struct BarWindow {
    TFakeSystemTimers Timers;
    TTestForm Form;
    TProgressBar* Bar = nullptr;
    TPageControl* Pages = nullptr;

    BarWindow()
    {
        Form.Load(kDefinition);
        Bar = Form.Find<TProgressBar>(QStringLiteral("ProgressBar1"));
        Pages = Form.Find<TPageControl>(QStringLiteral("Pages"));
        Pages->SetActivePageIndex(0);
    }
};

QRgb Rgb(const QColor& c)
{
    return c.rgb() & 0xFFFFFF;
}

QPoint Centre(const QRect& r)
{
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
}

/// Every published value of `o`, as a definition would spell it.
std::map<QString, QString> Published(const TPersistent& o)
{
    std::map<QString, QString> values;
    for (const TClassInfo* c = &o.ClassType(); c; c = c->Parent)
        for (const TPropInfo& p : c->Props)
            if (p.Read && p.Kind != TPropKind::Event)
                values[p.Name] = p.Read(o);
    return values;
}

} // namespace

// --- Start state and definition -----------------------------------------------------

TEST(ProgressBar, StartsAsThePageExpectsAndIsNoTabStop)
{
    BarWindow w;
    TProgressBar* b = w.Bar;
    EXPECT_EQ(b->Min(), 0);
    EXPECT_EQ(b->Max(), 100);
    EXPECT_EQ(b->Position(), 0);
    EXPECT_EQ(b->Step(), 10);
    EXPECT_EQ(b->Orientation(), pbHorizontal);
    EXPECT_EQ(b->Style(), pbstNormal);
    EXPECT_EQ(b->MarqueeInterval(), 10);
    EXPECT_EQ(b->State(), pbsNormal);
    EXPECT_EQ(b->BarColor(), clDefault);
    EXPECT_EQ(b->BackgroundColor(), clDefault);
    EXPECT_TRUE(b->Smooth());
    EXPECT_TRUE(b->SmoothReverse());
    EXPECT_TRUE(b->DoubleBuffered());
    EXPECT_FALSE(b->ParentDoubleBuffered());

    EXPECT_FALSE(b->TabStop());
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    w.Form.show();
    const auto stops = w.Form.TabStops();
    EXPECT_EQ(std::find(stops.begin(), stops.end(), b), stops.end());
    // Nothing moves, so nothing ticks.
    EXPECT_EQ(w.Timers.Running(), 0);
}

TEST(ProgressBar, DefinitionSpellsEveryEnumerationAndColourByName)
{
    TFakeSystemTimers timers;
    TTestForm form;
    form.Load(uR"(
object F: TTestForm
  object B: TProgressBar
    Min = -5
    Max = 50
    Position = 20
    Step = 3
    Orientation = pbVertical
    Style = pbstMarquee
    MarqueeInterval = 40
    State = pbsPaused
    BarColor = clRed
    BackgroundColor = $00F0F0F0
  end
end
)");
    auto* b = form.Find<TProgressBar>(QStringLiteral("B"));
    ASSERT_NE(b, nullptr);
    const auto values = Published(*b);
    EXPECT_EQ(values.at("Min"), "-5");
    EXPECT_EQ(values.at("Max"), "50");
    EXPECT_EQ(values.at("Position"), "20");
    EXPECT_EQ(values.at("Step"), "3");
    EXPECT_EQ(values.at("Orientation"), "pbVertical");
    EXPECT_EQ(values.at("Style"), "pbstMarquee");
    EXPECT_EQ(values.at("MarqueeInterval"), "40");
    EXPECT_EQ(values.at("State"), "pbsPaused");
    EXPECT_EQ(values.at("BarColor"), "clRed");
    EXPECT_EQ(b->BackgroundColor(), MakeColor(0xF0F0F0));

    // The enumeration values keep the platform's numbers: error before paused.
    EXPECT_EQ(int(pbsNormal), 0);
    EXPECT_EQ(int(pbsError), 1);
    EXPECT_EQ(int(pbsPaused), 2);
}

// --- Range and moves ----------------------------------------------------------------

TEST(ProgressBar, MovesPastEitherEndStopAtTheEnd)
{
    struct Case {
        const char* name;
        int min, max, start;
        std::function<void(TProgressBar&)> move;
        int expected;
    };
    const std::vector<Case> cases = {
        {"step back at 0", 0, 100, 0, [](TProgressBar& b) { b.MoveBy(-5); }, 0},
        {"step forward at 100", 0, 100, 100, [](TProgressBar& b) { b.MoveBy(5); }, 100},
        {"step forward near the end", 0, 100, 97, [](TProgressBar& b) { b.MoveBy(5); }, 100},
        {"step back near the start", 0, 100, 3, [](TProgressBar& b) { b.MoveBy(-5); }, 0},
        {"MoveByStep past 100", 0, 100, 95, [](TProgressBar& b) { b.MoveByStep(); }, 100},
        {"MoveByStep inside", 0, 100, 40, [](TProgressBar& b) { b.MoveByStep(); }, 50},
        {"huge move up", 0, 100, 50, [](TProgressBar& b) { b.MoveBy(INT_MAX); }, 100},
        {"huge move down", 0, 100, 50, [](TProgressBar& b) { b.MoveBy(INT_MIN); }, 0},
        {"full int range, up", INT_MIN, INT_MAX, INT_MAX - 1, [](TProgressBar& b) { b.MoveBy(INT_MAX); }, INT_MAX},
        {"full int range, down", INT_MIN, INT_MAX, INT_MIN + 1, [](TProgressBar& b) { b.MoveBy(INT_MIN); }, INT_MIN},
        {"negative range", -50, 50, -40, [](TProgressBar& b) { b.MoveBy(-200); }, -50},
        {"Position written above Max", 0, 100, 10, [](TProgressBar& b) { b.SetPosition(150); }, 100},
        {"Position written below Min", 0, 100, 10, [](TProgressBar& b) { b.SetPosition(-3); }, 0},
        {"Max lowered under Position", 0, 100, 80, [](TProgressBar& b) { b.SetMax(60); }, 60},
        {"Min raised over Position", 0, 100, 10, [](TProgressBar& b) { b.SetMin(30); }, 30},
        {"Max below Min pins to Min", 0, 100, 40, [](TProgressBar& b) { b.SetMax(-10); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFakeSystemTimers timers;
        TProgressBar b(nullptr);
        b.SetMin(c.min);
        b.SetMax(c.max);
        b.SetPosition(c.start);
        ASSERT_EQ(b.Position(), c.start);
        c.move(b);
        EXPECT_EQ(b.Position(), c.expected);
        EXPECT_EQ(b.ShownValue(), c.expected);
    }
}

TEST(ProgressBar, EverySettingSurvivesAChangeOfAnyOther)
{
    struct Case {
        const char* name;
        std::function<void(TProgressBar&)> change;
        std::vector<QString> changes; ///< the published values allowed to differ afterwards
    };
    const std::vector<Case> cases = {
        {"Min", [](TProgressBar& b) { b.SetMin(-10); }, {"Min"}},
        {"Max", [](TProgressBar& b) { b.SetMax(150); }, {"Max"}},
        {"Position", [](TProgressBar& b) { b.SetPosition(90); }, {"Position"}},
        {"MoveBy", [](TProgressBar& b) { b.MoveBy(-30); }, {"Position"}},
        {"Step", [](TProgressBar& b) { b.SetStep(3); }, {"Step"}},
        {"Orientation", [](TProgressBar& b) { b.SetOrientation(pbHorizontal); }, {"Orientation"}},
        {"Smooth", [](TProgressBar& b) { b.SetSmooth(false); }, {"Smooth"}},
        {"SmoothReverse", [](TProgressBar& b) { b.SetSmoothReverse(false); }, {"SmoothReverse"}},
        {"Style", [](TProgressBar& b) { b.SetStyle(pbstMarquee); }, {"Style", "DoubleBuffered"}},
        {"MarqueeInterval", [](TProgressBar& b) { b.SetMarqueeInterval(50); }, {"MarqueeInterval"}},
        {"State", [](TProgressBar& b) { b.SetState(pbsError); }, {"State"}},
        {"BarColor", [](TProgressBar& b) { b.SetBarColor(clDefault); }, {"BarColor"}},
        {"BackgroundColor", [](TProgressBar& b) { b.SetBackgroundColor(clDefault); }, {"BackgroundColor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFakeSystemTimers timers;
        TProgressBar b(nullptr);
        b.SetMin(-20);
        b.SetMax(200);
        b.SetPosition(70);
        b.SetStep(7);
        b.SetOrientation(pbVertical);
        b.SetSmooth(true);
        b.SetSmoothReverse(true);
        b.SetMarqueeInterval(25);
        b.SetState(pbsPaused);
        b.SetBarColor(clNavy);
        b.SetBackgroundColor(clSilver);
        b.SetDoubleBuffered(true);
        const auto before = Published(b);
        c.change(b);
        const auto after = Published(b);
        for (const auto& [name, value] : before) {
            const bool allowed = std::find(c.changes.begin(), c.changes.end(), name) != c.changes.end();
            if (allowed)
                EXPECT_NE(after.at(name), value) << name.toStdString() << " should have changed";
            else
                EXPECT_EQ(after.at(name), value) << name.toStdString() << " changed";
        }
    }
}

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

// --- States and colours -------------------------------------------------------------

TEST(ProgressBar, EachStateHasTheColourDesktopUsersKnow)
{
    struct Case {
        TProgressBarState state;
        const char* name;
        std::function<bool(QColor)> looksRight;
    };
    const std::vector<Case> cases = {
        {pbsNormal, "green", [](QColor c) { return c.green() > 2 * c.red() && c.green() > 2 * c.blue(); }},
        {pbsPaused, "yellow", [](QColor c) { return c.red() > 150 && c.green() > 150 && c.blue() < 100; }},
        {pbsError, "red", [](QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarWindow w;
        TProgressBar& b = *w.Bar;
        b.SetPosition(50);
        b.SetState(c.state);
        const QImage image = Grab(&b);
        const QPoint in = Centre(b.FillRect());
        const QColor fill = QColor::fromRgb(PixelAt(image, in.x(), in.y()));
        EXPECT_TRUE(c.looksRight(fill)) << fill.name().toStdString();
        EXPECT_EQ(fill.rgb() & 0xFFFFFF, Rgb(TProgressBar::StateColor(c.state)));
        // The empty half shows the track.
        EXPECT_EQ(PixelAt(image, 200, 12), Rgb(b.TrackColor()));
    }
}

TEST(ProgressBar, StateChosenDuringTheMarqueeShowsWhenItEnds)
{
    for (TProgressBarState state : {pbsPaused, pbsError, pbsNormal}) {
        SCOPED_TRACE(EnumName(state).toStdString());
        BarWindow w;
        TProgressBar& b = *w.Bar;
        b.SetPosition(60);
        b.SetState(state == pbsNormal ? pbsError : pbsNormal);
        b.SetStyle(pbstMarquee);
        b.SetState(state);
        EXPECT_EQ(b.Style(), pbstMarquee); // a change of state leaves the style alone
        b.SetStyle(pbstNormal);
        EXPECT_EQ(b.State(), state);
        const QImage image = Grab(&b);
        const QPoint in = Centre(b.FillRect());
        EXPECT_EQ(PixelAt(image, in.x(), in.y()), Rgb(TProgressBar::StateColor(state)));
    }
}

TEST(ProgressBar, OwnColoursReplaceTheDefaults)
{
    BarWindow w;
    TProgressBar& b = *w.Bar;
    b.SetPosition(50);
    b.SetBarColor(clBlue);
    b.SetBackgroundColor(clYellow);
    QImage image = Grab(&b);
    EXPECT_EQ(PixelAt(image, 50, 12), 0x0000FFu);
    EXPECT_EQ(PixelAt(image, 200, 12), 0xFFFF00u);
    // Paused and error stay recognisable whatever the bar's own colour.
    b.SetState(pbsError);
    image = Grab(&b);
    EXPECT_EQ(PixelAt(image, 50, 12), Rgb(TProgressBar::StateColor(pbsError)));
    // clDefault brings the defaults back.
    b.SetState(pbsNormal);
    b.SetBarColor(clDefault);
    b.SetBackgroundColor(clDefault);
    image = Grab(&b);
    EXPECT_EQ(PixelAt(image, 50, 12), Rgb(TProgressBar::StateColor(pbsNormal)));
    EXPECT_EQ(PixelAt(image, 200, 12), Rgb(b.TrackColor()));
}

TEST(ProgressBar, NotSmoothDrawsBlocksWithGapsAndVerticalFillsFromTheBottom)
{
    BarWindow w;
    TProgressBar& b = *w.Bar;
    b.SetSmooth(false);
    b.SetPosition(50);
    const auto blocks = TProgressBar::BlockRects(b.FillRect(), b.TrackRect(), pbHorizontal);
    ASSERT_GE(blocks.size(), 2u);
    QImage image = Grab(&b);
    const QRgb fill = Rgb(TProgressBar::StateColor(pbsNormal));
    EXPECT_EQ(PixelAt(image, Centre(blocks[0]).x(), 12), fill);
    EXPECT_EQ(PixelAt(image, blocks[0].right() + 1, 12), Rgb(b.TrackColor()));
    EXPECT_EQ(PixelAt(image, blocks[1].left(), 12), fill);

    b.SetSmooth(true);
    image = Grab(&b);
    EXPECT_EQ(PixelAt(image, blocks[0].right() + 1, 12), fill);

    b.SetBounds(0, 0, 25, 200);
    b.SetOrientation(pbVertical);
    b.SetPosition(25);
    image = Grab(&b);
    EXPECT_EQ(PixelAt(image, 12, 190), fill);
    EXPECT_EQ(PixelAt(image, 12, 20), Rgb(b.TrackColor()));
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
    EXPECT_EQ(fill, TProgressBar::FillRect(b->TrackRect(), 0, 100, 20, pbHorizontal));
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

// --- Geometry -----------------------------------------------------------------------

TEST(ProgressBarGeometry, FillRect)
{
    const QRect h(1, 1, 264, 23);
    const QRect v(1, 1, 23, 198);
    struct Case {
        const char* name;
        QRect track;
        int min, max;
        double value;
        TProgressBarOrientation orientation;
        QRect expected;
    };
    const std::vector<Case> cases = {
        {"empty", h, 0, 100, 0, pbHorizontal, QRect(1, 1, 0, 23)},
        {"half", h, 0, 100, 50, pbHorizontal, QRect(1, 1, 132, 23)},
        {"full", h, 0, 100, 100, pbHorizontal, h},
        {"rounded", h, 0, 100, 30, pbHorizontal, QRect(1, 1, 79, 23)}, // 79.2
        {"offset range", h, -50, 50, 0, pbHorizontal, QRect(1, 1, 132, 23)},
        {"past the end counts as full", h, 0, 100, 250, pbHorizontal, h},
        {"empty range shows nothing", h, 10, 10, 10, pbHorizontal, QRect(1, 1, 0, 23)},
        {"reversed range shows nothing", h, 10, 0, 5, pbHorizontal, QRect(1, 1, 0, 23)},
        {"vertical from the bottom", v, 0, 100, 25, pbVertical, QRect(1, 149, 23, 50)}, // 49.5 rounds up
        {"vertical full", v, 0, 100, 100, pbVertical, v},
        {"full int range", h, INT_MIN, INT_MAX, 0, pbHorizontal, QRect(1, 1, 132, 23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TProgressBar::FillRect(c.track, c.min, c.max, c.value, c.orientation), c.expected);
    }
}

TEST(ProgressBarGeometry, BlocksCoverTheFillWithGapsAndNothingBeyond)
{
    const QRect track(1, 1, 264, 23);
    const QRect fill(1, 1, 40, 23);
    const auto blocks = TProgressBar::BlockRects(fill, track, pbHorizontal);
    // Blocks two thirds of the bar's thickness, two pixels apart, the last one cut.
    const std::vector<QRect> expected = {QRect(1, 1, 15, 23), QRect(18, 1, 15, 23), QRect(35, 1, 6, 23)};
    EXPECT_EQ(blocks, expected);
    EXPECT_TRUE(TProgressBar::BlockRects(QRect(1, 1, 0, 23), track, pbHorizontal).empty());

    const QRect vtrack(1, 1, 23, 198);
    const auto vblocks = TProgressBar::BlockRects(QRect(1, 170, 23, 29), vtrack, pbVertical);
    const std::vector<QRect> vexpected = {QRect(1, 184, 23, 15), QRect(1, 170, 23, 12)};
    EXPECT_EQ(vblocks, vexpected);
}

TEST(ProgressBarGeometry, MarqueeMarkerEntersAtOneEndAndLeavesAtTheOther)
{
    const QRect track(1, 1, 264, 23);
    const int marker = TProgressBar::MarqueeLength(track, pbHorizontal);
    EXPECT_EQ(marker, 66);
    const int cycle = TProgressBar::MarqueeCycle(track, pbHorizontal);
    EXPECT_EQ(cycle, 264 + 66);
    struct Case {
        int phase;
        QRect expected;
    };
    const std::vector<Case> cases = {
        {0, QRect()},
        {1, QRect(1, 1, 1, 23)},
        {66, QRect(1, 1, 66, 23)},
        {100, QRect(35, 1, 66, 23)},
        {264, QRect(199, 1, 66, 23)},
        {cycle - 1, QRect(264, 1, 1, 23)},
        {cycle, QRect()},
        {cycle + 1, QRect(1, 1, 1, 23)},
        {-1, QRect(264, 1, 1, 23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        const QRect r = TProgressBar::MarqueeRect(track, c.phase, pbHorizontal);
        if (c.expected.isNull())
            EXPECT_TRUE(r.isEmpty());
        else
            EXPECT_EQ(r, c.expected);
    }
    // Vertical: up from the bottom.
    const QRect vtrack(1, 1, 23, 198);
    EXPECT_EQ(TProgressBar::MarqueeRect(vtrack, 1, pbVertical), QRect(1, 198, 23, 1));
    EXPECT_EQ(TProgressBar::MarqueeRect(vtrack, 100, pbVertical), QRect(1, 99, 23, 49));
    // A bar shorter than the usual marker is crossed by a marker as long as itself.
    EXPECT_EQ(TProgressBar::MarqueeLength(QRect(1, 1, 5, 10), pbHorizontal), 5);
}

TEST(ProgressBarGeometry, TransitionEasesDownToExactlyTheTarget)
{
    const int n = TProgressBar::ReverseTicks;
    EXPECT_EQ(TProgressBar::TransitionValue(80, 20, 0, n), 80);
    EXPECT_EQ(TProgressBar::TransitionValue(80, 20, n, n), 20);
    EXPECT_EQ(TProgressBar::TransitionValue(80, 20, n + 5, n), 20);
    EXPECT_EQ(TProgressBar::TransitionValue(80, 20, 3, 0), 20);
    // Fast at first: half the time covers more than half the way.
    EXPECT_LT(TProgressBar::TransitionValue(80, 20, n / 2, n), 50);
    double last = 80;
    for (int i = 1; i <= n; ++i) {
        const double v = TProgressBar::TransitionValue(80, 20, i, n);
        EXPECT_LT(v, last);
        last = v;
    }
}

// --- Accessibility ------------------------------------------------------------------

TEST(ProgressBar, AssistiveTechnologiesSeeAProgressBarWithValueAndState)
{
    TFakeSystemTimers timers;
    TProgressBar b(nullptr);
    b.SetMin(10);
    b.SetMax(60);
    b.SetPosition(35);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::ProgressBar);
    QAccessibleValueInterface* value = a->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 35);
    EXPECT_EQ(value->minimumValue().toInt(), 10);
    EXPECT_EQ(value->maximumValue().toInt(), 60);
    EXPECT_EQ(a->text(QAccessible::Value), "50%");
    value->setCurrentValue(59); // the user cannot move a progress bar
    EXPECT_EQ(b.Position(), 35);
    EXPECT_FALSE(a->state().focusable);

    struct Case {
        TProgressBarState state;
        TProgressBarStyle style;
        const char* description;
    };
    const std::vector<Case> cases = {
        {pbsNormal, pbstNormal, "Normal"},
        {pbsPaused, pbstNormal, "Paused"},
        {pbsError, pbstNormal, "Error"},
        {pbsNormal, pbstMarquee, "Normal, marquee"},
        {pbsPaused, pbstMarquee, "Paused, marquee"},
        {pbsError, pbstMarquee, "Error, marquee"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        b.SetState(c.state);
        b.SetStyle(c.style);
        EXPECT_EQ(a->text(QAccessible::Description), c.description);
        EXPECT_EQ(bool(a->state().busy), c.style == pbstMarquee);
    }
    b.SetStyle(pbstNormal);
    b.SetPosition(60);
    EXPECT_EQ(value->currentValue().toInt(), 60);
    EXPECT_EQ(a->text(QAccessible::Value), "100%");
}
