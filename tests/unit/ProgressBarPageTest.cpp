// The progress bar page of the real window, driven by clicks on its real buttons:
// stepping, the state cycle, the marquee toggle, the animation on the page's timer
// and its failure path, the page's layout and keyboard order.

#include "ControlTestSupport.h"
#include "FakeSystemTimers.h"
#include "application/TApplication.h"
#include "mainform/MainForm.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

/// The real window on timers the test drives, its progress bar page in front.
struct Page {
    TFakeSystemTimers Timers; // before the window: its timers come from here
    TForm81 Form{nullptr};

    // Index 3 is the progress bar page. The window is built here but not shown, so a test that
    // reads only properties can do without a screen.
    Page() { Form.PageControl1->SetActivePageIndex(3); }

    // Clicks the middle of the button and returns after its handler has run. With `times` at 0 it
    // still shows the window but clicks nothing, which the table of step cases relies on.
    void Click(TButton* button, int times = 1)
    {
        // A click comes through the window, so the window must be on the screen.
        if (!Form.isVisible())
            ShowActive(Form);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(button, Qt::LeftButton);
    }
    /// The colour the bar shows in the middle of its fill.
    QRgb FillPixel()
    {
        // Needs a position above Min, as an empty fill has no middle to sample. The check is an
        // EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
        // function that returns a colour.
        TProgressBar* bar = Form.ProgressBar1;
        const QRect fill = bar->FillRect();
        EXPECT_FALSE(fill.isEmpty());
        return PixelAt(Grab(bar), fill.center().x(), fill.center().y());
    }
};

// Drops the alpha byte so that a colour compares equal to what PixelAt returns: opaque red,
// 0xFFFF0000, becomes 0xFF0000.
QRgb Rgb(const QColor& c)
{
    return c.rgb() & 0xFFFFFF;
}

} // namespace

// --- Start and layout ---------------------------------------------------------------

TEST(ProgressBarPage, StartsEmptyWithTheStartCaptions)
{
    Page p;
    TForm81& f = p.Form;
    EXPECT_EQ(f.Button6->Caption(), "Cycle State (Normal)");
    EXPECT_EQ(f.Button7->Caption(), "Enable Marquee");
    EXPECT_EQ(f.Button8->Caption(), "Animate");
    EXPECT_EQ(f.Button5->Caption(), "Step Forward");
    EXPECT_EQ(f.Button9->Caption(), "Step Back");
    // Caption is the form's property and text() is what the widget holds; both are read because a
    // caption set on one side has to arrive on the other.
    EXPECT_EQ(f.Button6->text(), "Cycle State (Normal)");
    EXPECT_EQ(f.GroupBox10->Caption(), "TProgressBar Enhancements");
    EXPECT_EQ(f.Label16->Caption(),
              "TProgressBar now supports Marquee, and on Vista, supports different states (Normal, Paused,  Error)");

    EXPECT_EQ(f.ProgressBar1->Position(), 0);
    EXPECT_EQ(f.ProgressBar1->Min(), 0);
    EXPECT_EQ(f.ProgressBar1->Max(), 100);
    EXPECT_EQ(f.ProgressBar1->Step(), 10);
    EXPECT_EQ(f.ProgressBar1->Style(), pbstNormal);
    EXPECT_EQ(f.ProgressBar1->State(), pbsNormal);
    EXPECT_TRUE(f.ProgressBar1->Smooth());
    EXPECT_TRUE(f.ProgressBar1->SmoothReverse());

    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_EQ(f.Timer1->Interval(), 100);
    // The handler is attached although the timer is off, so enabling the timer is enough to start
    // the animation.
    EXPECT_TRUE(f.Timer1->OnTimer());
    EXPECT_EQ(p.Timers.Starts, 0) << "nothing moves, so nothing ticks";
}

TEST(ProgressBarPage, ControlsStandInRowsSpanningTheBar)
{
    Page p;
    TForm81& f = p.Form;
    p.Form.Show();
    EXPECT_EQ(f.GroupBox10->geometry(), QRect(16, 51, 329, 175));
    // The label is inset by 12 on both sides, its margin of 10 and 2 more: 12 + 305 + 12 gives the
    // group box's width of 329. It ends at 25 + 45 = 70, just above the bar's top at 71.
    EXPECT_EQ(f.Label16->geometry(), QRect(12, 25, 305, 45)) << "aligned to the top within its margins of 10";
    EXPECT_EQ(f.ProgressBar1->geometry(), QRect(31, 71, 266, 25));

    struct Row {
        const char* name;
        std::vector<TButton*> buttons;
        int top;
    };
    const std::vector<Row> rows = {
        {"Step Back, Animate, Step Forward", {f.Button9, f.Button8, f.Button5}, 102},
        {"Cycle State, Enable Marquee", {f.Button6, f.Button7}, 133},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (TButton* b : row.buttons) {
            EXPECT_EQ(b->geometry().top(), row.top) << b->Name().toStdString();
            EXPECT_EQ(b->height(), 25);
            EXPECT_EQ(b->geometry(), b->BoundsRect()) << "the button covers its bounds";
        }
        // Each row spans the bar's 31 to 297, left to right without overlaps.
        EXPECT_EQ(row.buttons.front()->geometry().left(), 31);
        // QRect::right() is the last column inside the rectangle, left + width - 1, so the edge is
        // one further. For the bar it is 31 + 266 = 297.
        EXPECT_EQ(row.buttons.back()->geometry().right() + 1, 297);
        // Since right() still belongs to the left neighbour, a strictly greater left edge rules
        // out a shared column but lets two buttons touch.
        for (size_t i = 1; i < row.buttons.size(); ++i)
            EXPECT_GT(row.buttons[i]->geometry().left(), row.buttons[i - 1]->geometry().right());
    }

    // The label's text wraps within its bounds: more than one line, none wider or lower.
    const std::vector<QRect> lines = f.Label16->LineRects();
    EXPECT_GE(lines.size(), 2u);
    // The line rectangles are in the label's own coordinates, so they are compared with rect() and
    // not with geometry().
    for (const QRect& line : lines)
        EXPECT_TRUE(f.Label16->rect().contains(line)) << line.x() << "," << line.y() << " " << line.width();
}

TEST(ProgressBarPage, TabVisitsTheButtonsInTheirOrderButNotTheBar)
{
    Page p;
    TForm81& f = p.Form;
    // The application has a focus widget only while one of its windows is active, so showing the
    // form alone would not do.
    ShowActive(f);
    f.Button6->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), f.Button6);
    // The tab order is not the order on the screen: from Cycle State it goes to Enable Marquee,
    // then to Step Forward, Animate and Step Back, which is the upper row from right to left.
    for (TButton* next : {f.Button7, f.Button5, f.Button8, f.Button9}) {
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->Name().toStdString();
    }
    // The bar (TabOrder 5) is no stop: Tab leaves the group box.
    PressKey(Qt::Key_Tab);
    QWidget* after = QApplication::focusWidget();
    EXPECT_FALSE(f.GroupBox10->isAncestorOf(after));
    EXPECT_EQ(f.ProgressBar1->TabOrder(), 5);
    EXPECT_FALSE(f.ProgressBar1->TabStop());
}

// --- Stepping -----------------------------------------------------------------------

TEST(ProgressBarPage, StepButtonsMoveByFiveAndStopAtTheEnds)
{
    struct Case {
        const char* name;
        int forward, back; ///< clicks of "Step Forward", then of "Step Back"
        int expected;
    };
    // The buttons move by 5 although the bar's Step is 10, so they do not go through Step. 23
    // clicks would make 115 but stop at 100, and one click back gives 95: what was clicked past
    // the end is not remembered.
    const std::vector<Case> cases = {
        {"two forward", 2, 0, 10},
        {"two forward, one back", 2, 1, 5},
        {"back at the start", 0, 1, 0},
        {"to the end", 20, 0, 100},
        {"forward past the end", 23, 0, 100},
        {"past the end and back", 23, 1, 95},
        {"back past the start", 1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that each starts from position 0.
        Page p;
        p.Click(p.Form.Button5, c.forward);
        p.Click(p.Form.Button9, c.back);
        EXPECT_EQ(p.Form.ProgressBar1->Position(), c.expected);
    }
}

TEST(ProgressBarPage, TheBarFillsAsFarAsItsPosition)
{
    Page p;
    TProgressBar* bar = p.Form.ProgressBar1;
    p.Form.Show();
    p.Click(p.Form.Button5, 10);
    ASSERT_EQ(bar->Position(), 50);
    const QImage image = Grab(bar);
    const QRect fill = bar->FillRect();
    // Position 50 of 0 to 100 is half the track, rounded down to whole pixels as the integer
    // division does.
    EXPECT_EQ(fill.width(), bar->TrackRect().width() / 2);
    // Row 12 is the middle of the bar's 25 pixels. The samples keep 2 pixels inside the fill's
    // ends and 3 beyond its right end, so the exact edge does not matter.
    EXPECT_EQ(PixelAt(image, fill.left() + 2, 12), Rgb(TProgressBar::StateColor(pbsNormal)));
    EXPECT_EQ(PixelAt(image, fill.right() - 2, 12), Rgb(TProgressBar::StateColor(pbsNormal)));
    EXPECT_EQ(PixelAt(image, fill.right() + 3, 12), Rgb(bar->TrackColor()));
}

// --- State cycle --------------------------------------------------------------------

TEST(ProgressBarPage, CycleGoesNormalPausedErrorNormalAndNamesTheStateEntered)
{
    Page p;
    p.Form.Show();
    // Eight clicks put the bar at 40, which gives FillPixel a fill to sample. The cycle must leave
    // that position as it is.
    p.Click(p.Form.Button5, 8);
    struct Step {
        TProgressBarState state;
        const char* caption;
    };
    // The caption names the state just entered, not the one the next click brings. The order is
    // not that of the enumeration's numbers, where error comes before paused, so adding one to the
    // state would break the cycle. The fourth step shows that it starts over.
    const std::vector<Step> cycle = {
        {pbsPaused, "Cycle State (Paused)"},
        {pbsError, "Cycle State (Error)"},
        {pbsNormal, "Cycle State (Normal)"},
        {pbsPaused, "Cycle State (Paused)"},
    };
    for (const Step& s : cycle) {
        SCOPED_TRACE(s.caption);
        p.Click(p.Form.Button6);
        EXPECT_EQ(p.Form.ProgressBar1->State(), s.state);
        EXPECT_EQ(p.Form.Button6->Caption(), s.caption);
        EXPECT_EQ(p.Form.Button6->text(), s.caption);
        EXPECT_EQ(p.FillPixel(), Rgb(TProgressBar::StateColor(s.state)));
        EXPECT_EQ(p.Form.ProgressBar1->Style(), pbstNormal) << "the style is left alone";
        EXPECT_EQ(p.Form.ProgressBar1->Position(), 40);
    }
}

// --- Marquee ------------------------------------------------------------------------

TEST(ProgressBarPage, MarqueeRoundTripBringsThePositionBack)
{
    Page p;
    TForm81& f = p.Form;
    f.Show();
    p.Click(f.Button5, 6);
    ASSERT_EQ(f.ProgressBar1->Position(), 30);

    p.Click(f.Button7);
    EXPECT_EQ(f.ProgressBar1->Style(), pbstMarquee);
    EXPECT_EQ(f.Button7->Caption(), "Disable Marquee");
    EXPECT_TRUE(f.ProgressBar1->MarqueeRunning());
    // These two clicks would take the bar from 30 to 40. That it is back at 30 afterwards shows
    // that the position from before the marquee is restored, not merely left alone.
    p.Click(f.Button5, 2);
    p.Timers.Advance(100);
    EXPECT_GT(f.ProgressBar1->MarqueePhase(), 0) << "the marker moves";

    p.Click(f.Button7);
    EXPECT_EQ(f.ProgressBar1->Style(), pbstNormal);
    EXPECT_EQ(f.Button7->Caption(), "Enable Marquee");
    EXPECT_EQ(f.ProgressBar1->Position(), 30);
    EXPECT_FALSE(f.ProgressBar1->MarqueeRunning());
    // The animation was never started here, so a timer still running would be the marquee's own.
    EXPECT_EQ(p.Timers.Running(), 0);
}

TEST(ProgressBarPage, StateChosenDuringTheMarqueeShowsWhenItEnds)
{
    struct Case {
        int cycles;
        TProgressBarState state;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {1, pbsPaused, "Cycle State (Paused)"},
        {2, pbsError, "Cycle State (Error)"},
        {3, pbsNormal, "Cycle State (Normal)"},
    };
    // Each row starts from a new window in the normal state, so the number of clicks alone decides
    // the state: one gives paused, two give error and three lead back to normal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Page p;
        TForm81& f = p.Form;
        f.Show();
        p.Click(f.Button5, 6);
        p.Click(f.Button7);
        p.Click(f.Button6, c.cycles);
        EXPECT_EQ(f.ProgressBar1->Style(), pbstMarquee) << "a change of state leaves the marquee on";
        // The running marker already wears the state's colour.
        p.Timers.Advance(500);
        const QRect marker = f.ProgressBar1->MarqueeRect();
        // The centre of an empty rectangle is no pixel of the marker, so the case ends here if
        // none of it is in view.
        ASSERT_FALSE(marker.isEmpty());
        EXPECT_EQ(PixelAt(Grab(f.ProgressBar1), marker.center().x(), marker.center().y()),
                  Rgb(TProgressBar::StateColor(c.state)));

        p.Click(f.Button7);
        EXPECT_EQ(f.ProgressBar1->State(), c.state);
        EXPECT_EQ(f.Button6->Caption(), c.caption);
        // The fill can be sampled again because the end of the marquee restores position 30.
        EXPECT_EQ(p.FillPixel(), Rgb(TProgressBar::StateColor(c.state)));
    }
}

TEST(ProgressBarPage, DoubleBufferingEndsWithTheFirstMarqueeForGood)
{
    Page p;
    TForm81& f = p.Form;
    EXPECT_TRUE(f.ProgressBar1->DoubleBuffered());
    EXPECT_FALSE(f.ProgressBar1->ParentDoubleBuffered());
    p.Click(f.Button7);
    EXPECT_FALSE(f.ProgressBar1->DoubleBuffered());
    // This click ends the marquee. Style goes back to normal, but DoubleBuffered stays off, so
    // code that needs it on again has to set it.
    p.Click(f.Button7);
    EXPECT_FALSE(f.ProgressBar1->DoubleBuffered());
    EXPECT_FALSE(f.ProgressBar1->ParentDoubleBuffered());
}

// --- Animation ----------------------------------------------------------------------

TEST(ProgressBarPage, AnimationMovesByStepOnEachTickUntilStopped)
{
    Page p;
    TForm81& f = p.Form;
    f.Show();
    p.Click(f.Button8);
    EXPECT_EQ(f.Button8->Caption(), "Stop Animation");
    EXPECT_TRUE(f.Timer1->Enabled());
    EXPECT_EQ(p.Timers.LastInterval(), 100);

    // 99 ms and then 1 ms pin the first tick to exactly one interval after the start.
    p.Timers.Advance(99);
    EXPECT_EQ(f.ProgressBar1->Position(), 0) << "a full period before the first tick";
    p.Timers.Advance(1);
    EXPECT_EQ(f.ProgressBar1->Position(), 10);
    p.Timers.Advance(400);
    EXPECT_EQ(f.ProgressBar1->Position(), 50);

    p.Click(f.Button8);
    EXPECT_EQ(f.Button8->Caption(), "Animate");
    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_EQ(p.Timers.Running(), 0);
    p.Timers.Advance(1000);
    EXPECT_EQ(f.ProgressBar1->Position(), 50) << "no tick after the stop";

    // Again: on from where it stood, moving by whatever Step is now.
    f.ProgressBar1->SetStep(3);
    p.Click(f.Button8);
    p.Timers.Advance(200);
    EXPECT_EQ(f.ProgressBar1->Position(), 56);

    // Unseen on another page, the bar goes on advancing; then it stops at the end.
    f.PageControl1->SetActivePageIndex(0);
    p.Timers.Advance(400);
    EXPECT_EQ(f.ProgressBar1->Position(), 68);
    // 100 more ticks of 3: the tenth reaches 98, the eleventh is cut to 100, and the rest leave
    // the bar there instead of starting over at Min.
    p.Timers.Advance(10000);
    EXPECT_EQ(f.ProgressBar1->Position(), 100);
    // The page must be in front again before the bar's pixels are sampled.
    f.PageControl1->SetActivePageIndex(3);
    EXPECT_EQ(p.FillPixel(), Rgb(TProgressBar::StateColor(pbsNormal)));
    EXPECT_EQ(f.ProgressBar1->FillRect(), QRect(f.ProgressBar1->TrackRect()));
}

TEST(ProgressBarPage, TicksDuringTheMarqueeAreDroppedWhenItEnds)
{
    Page p;
    TForm81& f = p.Form;
    f.Show();
    p.Click(f.Button5, 4);
    p.Click(f.Button7);
    p.Click(f.Button8);
    // Three ticks of 10 on top of the 20 from the clicks make 50.
    p.Timers.Advance(300);
    EXPECT_EQ(f.ProgressBar1->Position(), 50) << "ticks go on during the marquee";
    // One move per 10 ms, drawn in frames: the last frame, at 9 x 33 ms, shows 29 moves.
    EXPECT_EQ(f.ProgressBar1->MarqueePhase(), 29) << "and so does the marker";
    p.Click(f.Button7);
    // The marquee began at 20, and that value returns; the three ticks in between are lost. The
    // animation's timer is not stopped by this, so the next tick leads to 30.
    EXPECT_EQ(f.ProgressBar1->Position(), 20);
    p.Timers.Advance(100);
    EXPECT_EQ(f.ProgressBar1->Position(), 30);
}

TEST(ProgressBarPage, WithoutATimerTheErrorBoxShowsAndTheNextClickStops)
{
    TFakeDesktop desktop;
    Page p;
    TApplication application;
    TForm81& f = p.Form;
    f.Show();
    // From here each start of a timer fails, until the flag is cleared further down.
    p.Timers.FailStarts = true;

    p.Click(f.Button8);
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Caption, application.Title());
    EXPECT_EQ(desktop.Boxes[0].Text, "Not enough timers available.");
    EXPECT_EQ(desktop.Boxes[0].Icon, TMsgDlgType::mtError);
    // The failed start leaves the caption as it was but Enabled on. The button chooses its branch
    // by Enabled, so the next click counts as a stop although the caption still offers to animate.
    EXPECT_EQ(f.Button8->Caption(), "Animate");
    EXPECT_TRUE(f.Timer1->Enabled());
    EXPECT_FALSE(f.Timer1->Running());
    // The count is kept for comparison because failed attempts are counted too: the retry below
    // raises it by one while starts still fail.
    const int starts = p.Timers.Starts;

    // The stop branch: no new start, no box.
    p.Click(f.Button8);
    EXPECT_EQ(f.Button8->Caption(), "Animate");
    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_EQ(p.Timers.Starts, starts);
    EXPECT_EQ(desktop.Boxes.size(), 1u);

    // And a fresh try, which works once the system has a timer again.
    p.Click(f.Button8);
    EXPECT_EQ(p.Timers.Starts, starts + 1);
    EXPECT_EQ(desktop.Boxes.size(), 2u);
    // The second failure left Enabled on again, so one click is needed to switch it off before the
    // next can start the timer.
    p.Click(f.Button8);
    p.Timers.FailStarts = false;
    p.Click(f.Button8);
    EXPECT_EQ(f.Button8->Caption(), "Stop Animation");
    p.Timers.Advance(100);
    EXPECT_EQ(f.ProgressBar1->Position(), 10);
}
