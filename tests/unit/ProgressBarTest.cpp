// The progress bar control: its start state and definition, range and moves, settings
// that survive each other, the look of the three states, and what assistive
// technologies see.

#include "ControlTestSupport.h"
#include "FakeSystemTimers.h"
#include "ProgressBarTestSupport.h"
#include "TestSupport.h"
#include "controls/common/ProgressBarGeometry.h"
#include "controls/common/TProgressBar.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <vector>

namespace {

/// Every published value of `o`, as a definition would spell it.
std::map<QString, QString> Published(const TPersistent& o)
{
    // Keyed by name, so two readings of the same object can be compared value by value.
    std::map<QString, QString> values;
    // Goes from the object's own class up through its ancestors, so inherited properties are
    // included. Events and properties without a reader are left out.
    for (const TClassInfo* c = &o.ClassType(); c; c = c->Parent)
        for (const TPropInfo& p : c->Props)
            if (p.Read && p.Kind != TPropKind::Event)
                values[p.Name] = p.Read(o);
    return values;
}

/// The accessibility events assistive technologies receive from `source` while it lives.
struct TAccessibleEventLog {
    // Qt takes a plain function as its handler, which carries no object, so the source and the
    // list are static. Two logs at the same time would therefore share them.
    static inline QObject* Source = nullptr;
    static inline std::vector<QAccessible::Event> Events;
    QAccessible::UpdateHandler Previous;

    explicit TAccessibleEventLog(QObject* source)
    {
        // Source and list are set before the handler is installed, so that the first event already
        // finds them ready.
        Source = source;
        Events.clear();
        Previous = QAccessible::installUpdateHandler(&Record);
    }
    ~TAccessibleEventLog()
    {
        // The earlier handler goes back in first; after that no event can reach Record through
        // this log.
        QAccessible::installUpdateHandler(Previous);
        Source = nullptr;
    }
    // Keeps the kinds of event in the order they arrive. Events of other objects are dropped, and
    // nothing is passed on to the previous handler.
    static void Record(QAccessibleEvent* e)
    {
        if (e->object() == Source)
            Events.push_back(e->type());
    }
};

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

    // Three places have to agree that the bar is no stop: its TabStop property, Qt's focus policy
    // and the form's own list of stops.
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
    // Stands before the form, because the definition below sets the marquee style and the bar's
    // timers have to come from the fake.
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
    // Position is published as 20 even though the style is marquee, so a definition written from
    // these values would keep it.
    EXPECT_EQ(values.at("Position"), "20");
    EXPECT_EQ(values.at("Step"), "3");
    EXPECT_EQ(values.at("Orientation"), "pbVertical");
    EXPECT_EQ(values.at("Style"), "pbstMarquee");
    EXPECT_EQ(values.at("MarqueeInterval"), "40");
    EXPECT_EQ(values.at("State"), "pbsPaused");
    EXPECT_EQ(values.at("BarColor"), "clRed");
    // Compared as a colour, not as text, so the test does not settle how a colour given by number
    // is spelled. All three bytes are equal, so their order does not matter either.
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
    // Near the limits of int the plain sum does not fit: 50 + INT_MAX overflows, so a move has to
    // be limited without relying on that sum. Moving the range also moves the position: Max
    // lowered to 60 takes 80 down to 60, and a Max of -10 under a Min of 0 leaves the bar at 0.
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
        // The range comes before the position, because a position outside the present range is cut
        // to it: -40 would become 0 while Min is still 0.
        b.SetMin(c.min);
        b.SetMax(c.max);
        b.SetPosition(c.start);
        // Checks that the start value was taken as given; otherwise a case could reach its
        // expected value without the move doing anything.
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
        // Names listed here must differ afterwards, and the rest must stay the same. A new side
        // effect of a setter therefore fails until it is listed.
        std::vector<QString> changes; ///< the published values allowed to differ afterwards
    };
    // The new limits keep 70 inside the range, so Min and Max change alone and the position is not
    // cut. Style lists DoubleBuffered as well, because entering the marquee switches it off.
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
        // Each value differs from the one its row writes, as a row that changes nothing would
        // fail. Most differ from the bar's start values too, so a setter that resets another
        // property is noticed.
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
        // Set explicitly, so that the Style row has a value of True to turn off.
        b.SetDoubleBuffered(true);
        const auto before = Published(b);
        c.change(b);
        const auto after = Published(b);
        // Goes by the names read before the change; at() throws if one of them is gone afterwards,
        // which also fails the test.
        for (const auto& [name, value] : before) {
            const bool allowed = std::find(c.changes.begin(), c.changes.end(), name) != c.changes.end();
            if (allowed)
                EXPECT_NE(after.at(name), value) << name.toStdString() << " should have changed";
            else
                EXPECT_EQ(after.at(name), value) << name.toStdString() << " changed";
        }
    }
}

// --- States and colours -------------------------------------------------------------

TEST(ProgressBar, EachStateHasTheColourDesktopUsersKnow)
{
    struct Case {
        TProgressBarState state;
        const char* name;
        // A rule for the hue that does not ask StateColor. The exact comparison below takes its
        // expected value from the same function as the control, so alone it would accept any
        // colour that function returns.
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
        // One picture serves both samples, the fill's middle and the empty half.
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
        // The state before the marquee differs from the one chosen during it: error comes before
        // normal, and normal before the other two. Without that, a bar that ignored the change
        // would pass.
        b.SetState(state == pbsNormal ? pbsError : pbsNormal);
        b.SetStyle(pbstMarquee);
        b.SetState(state);
        EXPECT_EQ(b.Style(), pbstMarquee); // a change of state leaves the style alone
        b.SetStyle(pbstNormal);
        EXPECT_EQ(b.State(), state);
        const QImage image = Grab(&b);
        // Position 60 is back after the marquee, so there is a fill whose middle can be sampled.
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
    // Pixels read as 0xRRGGBB. At position 50 column 50 lies in the fill and column 200 in the
    // empty part, so one picture shows both colours.
    EXPECT_EQ(PixelAt(image, 50, 12), 0x0000FFu);
    EXPECT_EQ(PixelAt(image, 200, 12), 0xFFFF00u);
    // Paused and error stay recognisable whatever the bar's own colour.
    b.SetState(pbsError);
    image = Grab(&b);
    EXPECT_EQ(PixelAt(image, 50, 12), Rgb(TProgressBar::StateColor(pbsError)));
    // clDefault brings the defaults back.
    b.SetState(pbsNormal);
    // The state went back to normal first, since the error colour would hide whatever BarColor is
    // set to.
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
    // The expected blocks come from the geometry code for the bar's present fill, so this test is
    // about the painting matching them. At least two are needed, as the second is read below.
    const auto blocks = ProgressBarGeometry::BlockRects(b.FillRect(), b.TrackRect(), pbHorizontal);
    ASSERT_GE(blocks.size(), 2u);
    QImage image = Grab(&b);
    const QRgb fill = Rgb(TProgressBar::StateColor(pbsNormal));
    EXPECT_EQ(PixelAt(image, Centre(blocks[0]).x(), 12), fill);
    // One past right() is the first column of the gap, which shows the track. With Smooth on, the
    // same column is filled.
    EXPECT_EQ(PixelAt(image, blocks[0].right() + 1, 12), Rgb(b.TrackColor()));
    EXPECT_EQ(PixelAt(image, blocks[1].left(), 12), fill);

    b.SetSmooth(true);
    image = Grab(&b);
    EXPECT_EQ(PixelAt(image, blocks[0].right() + 1, 12), fill);

    // Upright, the bar is 25 wide and 200 high. Position 25 fills about the lowest 50 rows, so row
    // 190 is in the fill and row 20 far above it.
    b.SetBounds(0, 0, 25, 200);
    b.SetOrientation(pbVertical);
    b.SetPosition(25);
    image = Grab(&b);
    EXPECT_EQ(PixelAt(image, 12, 190), fill);
    EXPECT_EQ(PixelAt(image, 12, 20), Rgb(b.TrackColor()));
}

TEST(ProgressBar, WritingThePresentValueRepaintsAndAnnouncesNothing)
{
    BarWindow w;
    TProgressBar* b = w.Bar;
    // Values other than the start ones where the rows below write a number, state or colour, so
    // that writing them again cannot be mistaken for a reset to the defaults.
    b->SetMin(5);
    b->SetMax(80);
    b->SetPosition(40);
    b->SetState(pbsPaused);
    b->SetBarColor(clRed);
    b->SetBackgroundColor(clYellow);
    w.Form.show();
    // Lets the first paints happen before the counter is attached, or they would be counted as
    // repaints.
    Settle();
    // Announcements reach listeners only through a platform bridge on a running bus,
    // which offscreen lacks; the suite runs this case once more on X with a bus.
    const bool listened = qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
                              ? QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)
                              : QAccessible::isActive();
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        // Where the environment promises a listener, its absence is a failure. Elsewhere the test
        // goes on and skips the check that a real change is announced.
        ASSERT_TRUE(listened) << "no listener on the accessibility bus";
    }
    TPaintCounter paints(b);
    TAccessibleEventLog events(b);

    // What the counter and the log see of a real change.
    b->SetState(pbsError);
    Settle();
    EXPECT_GE(paints.Counts[b], 1) << "a new state repaints";
    if (listened) {
        EXPECT_EQ(events.Events, std::vector<QAccessible::Event>{QAccessible::DescriptionChanged});
    }

    struct Row {
        const char* Name;
        std::function<void(TProgressBar*)> Write;
    };
    // Each row writes what the bar already holds. For State that is pbsError, set just above, and
    // no longer the pbsPaused from the start.
    const Row rows[] = {
        {"State", [](TProgressBar* p) { p->SetState(pbsError); }},
        {"Position", [](TProgressBar* p) { p->SetPosition(40); }},
        {"Min", [](TProgressBar* p) { p->SetMin(5); }},
        {"Max", [](TProgressBar* p) { p->SetMax(80); }},
        {"Orientation", [](TProgressBar* p) { p->SetOrientation(pbHorizontal); }},
        {"Smooth", [](TProgressBar* p) { p->SetSmooth(true); }},
        {"SmoothReverse", [](TProgressBar* p) { p->SetSmoothReverse(true); }},
        {"Style", [](TProgressBar* p) { p->SetStyle(pbstNormal); }},
        {"MarqueeInterval", [](TProgressBar* p) { p->SetMarqueeInterval(p->MarqueeInterval()); }},
        {"BarColor", [](TProgressBar* p) { p->SetBarColor(clRed); }},
        {"BackgroundColor", [](TProgressBar* p) { p->SetBackgroundColor(clYellow); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        paints.Reset();
        events.Events.clear();
        r.Write(b);
        // Repaints are queued, so they have to be delivered before a count of 0 means anything.
        Settle();
        EXPECT_EQ(paints.Counts[b], 0);
        EXPECT_TRUE(events.Events.empty());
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
    // The percentage is measured within the range, not from zero: (35 - 10) / (60 - 10) is one
    // half.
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
    // All rows use the same bar and the same interface, so the description has to be made from the
    // present state and style each time it is asked for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        b.SetState(c.state);
        b.SetStyle(c.style);
        EXPECT_EQ(a->text(QAccessible::Description), c.description);
        EXPECT_EQ(bool(a->state().busy), c.style == pbstMarquee);
    }
    // The marquee ends before the position is written, because its end brings back the earlier
    // position and would undo a move made while it ran.
    b.SetStyle(pbstNormal);
    b.SetPosition(60);
    EXPECT_EQ(value->currentValue().toInt(), 60);
    // At Max the share is (60 - 10) / 50, the whole range.
    EXPECT_EQ(a->text(QAccessible::Value), "100%");
}
