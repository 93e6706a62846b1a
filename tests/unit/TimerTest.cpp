/*
 * Checks when a TTimer runs, how its periods are counted and where its errors go. Nearly all tests
 * use a TFakeSystemTimers, whose clock moves only by Advance, so ticks can be checked to the
 * millisecond without waiting; its counts show each start and stop that a property write causes.
 * The fake is declared before the timers in each test, so it outlives them. The last test has no
 * fake and lets real timers tick through the event loop.
 */
#include "FakeSystemTimers.h"
#include "TestSupport.h"

#include "application/TApplication.h"
#include "controls/common/TTimer.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

/// A handler table entry that runs `f`, for definitions that bind events.
THandlerEntry Bound(const char* name, const std::function<void(TObject*)>& f)
{
    // The entry keeps its own copy of `f`, since it is called after this function has returned.
    // The component passed in is not needed, as `f` sees only the sender.
    return {QString::fromLatin1(name), [f](TComponent&) -> std::any { return TNotifyEvent(f); }};
}

/// A timer with a handler that counts its ticks.
struct Counted {
    TTimer timer{nullptr};
    int ticks = 0;
    explicit Counted(int interval, bool enabled = true)
    {
        timer.SetEnabled(enabled);
        timer.SetInterval(interval);
        // Set last: until there is a handler nothing runs, so building a Counted makes at most one
        // start, with the final interval. The handler keeps the address of this object, which must
        // therefore stay where it was built.
        timer.SetOnTimer([this](TObject*) { ++ticks; });
    }
};

} // namespace

TEST(Timer, DefaultsAreEnabledWithASecondButNothingRunsWithoutAHandler)
{
    TFakeSystemTimers system;
    TTimer timer(nullptr);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    // Enabled is only one of the conditions; Running tells whether a system timer is really at
    // work.
    EXPECT_FALSE(timer.OnTimer());
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(system.Starts, 0);
}

TEST(Timer, RunsOnlyWhileEnabledWithAnIntervalAndAHandler)
{
    struct Case {
        const char* name;
        bool enabled;
        int interval;
        bool handler;
        bool runs;
    };
    // The first case meets all conditions, and each of the others breaks just one of them.
    const Case cases[] = {
        {"all three", true, 100, true, true},
        {"disabled", false, 100, true, false},
        {"interval 0", true, 0, true, false},
        {"no handler", true, 100, false, false},
        {"negative interval", true, -5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake for each case, so that no timer or count carries over.
        TFakeSystemTimers system;
        TTimer timer(nullptr);
        int ticks = 0;
        timer.SetEnabled(c.enabled);
        timer.SetInterval(c.interval);
        if (c.handler)
            timer.SetOnTimer([&](TObject*) { ++ticks; });
        EXPECT_EQ(timer.Running(), c.runs);
        EXPECT_EQ(system.Running(), c.runs ? 1 : 0);
        // 1000 ms at an interval of 100 makes 10 ticks.
        system.Advance(1000);
        EXPECT_EQ(ticks, c.runs ? 10 : 0);
    }
}

TEST(Timer, TicksEveryIntervalWithTheTimerAsSender)
{
    TFakeSystemTimers system;
    TTimer timer(nullptr);
    timer.SetInterval(100);
    std::vector<TObject*> senders;
    timer.SetOnTimer([&](TObject* sender) { senders.push_back(sender); });
    EXPECT_EQ(system.LastInterval(), 100);
    system.Advance(99);
    EXPECT_TRUE(senders.empty());
    system.Advance(1);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], &timer);
    // The clock goes from 100 to 350, which adds the ticks at 200 and 300.
    system.Advance(250);
    EXPECT_EQ(senders.size(), 3u);
}

TEST(Timer, EachStartCountsAFullPeriodAndStoppingEndsTheTicks)
{
    TFakeSystemTimers system;
    Counted c(100);
    system.Advance(60);
    c.timer.SetEnabled(false);
    EXPECT_EQ(system.Running(), 0);
    system.Advance(1000); // nothing while disabled
    EXPECT_EQ(c.ticks, 0);
    c.timer.SetEnabled(true);
    system.Advance(99); // the 60 ms of the old period are not counted
    EXPECT_EQ(c.ticks, 0);
    system.Advance(1);
    EXPECT_EQ(c.ticks, 1);
}

TEST(Timer, ANewIntervalRestartsWithAFullPeriodOfIt)
{
    TFakeSystemTimers system;
    Counted c(100);
    system.Advance(60);
    // Written 60 ms into the old period: the next tick is due at 110, neither at once nor at 100.
    c.timer.SetInterval(50);
    // The new system timer replaces the old one instead of running beside it.
    EXPECT_EQ(system.Running(), 1);
    EXPECT_EQ(system.LastInterval(), 50);
    system.Advance(49);
    EXPECT_EQ(c.ticks, 0);
    system.Advance(1);
    EXPECT_EQ(c.ticks, 1);
    // An interval of 0 stops the timer although it is still enabled and has its handler.
    c.timer.SetInterval(0);
    EXPECT_EQ(system.Running(), 0);
    system.Advance(500);
    EXPECT_EQ(c.ticks, 1);
}

TEST(Timer, WritingThePresentValueDoesNothing)
{
    TFakeSystemTimers system;
    Counted c(100);
    system.Advance(60);
    // Building the Counted already made a start, so the count is compared with this value and not
    // with 0.
    const int starts = system.Starts;
    c.timer.SetEnabled(true);
    c.timer.SetInterval(100);
    EXPECT_EQ(system.Starts, starts);
    EXPECT_EQ(system.Stops, 0);
    system.Advance(40); // the period begun before the writes goes on
    EXPECT_EQ(c.ticks, 1);

    c.timer.SetEnabled(false);
    // Only the first of the two writes is a change, hence one stop.
    c.timer.SetEnabled(false);
    EXPECT_EQ(system.Stops, 1);
    EXPECT_EQ(system.Starts, starts);
}

TEST(Timer, RemovingTheHandlerStopsTheTimer)
{
    TFakeSystemTimers system;
    Counted c(100);
    c.timer.SetOnTimer(nullptr);
    EXPECT_FALSE(c.timer.Running());
    EXPECT_EQ(system.Running(), 0);
    system.Advance(1000);
    EXPECT_EQ(c.ticks, 0);
}

TEST(Timer, AHandlerThatStopsItsTimerGetsNoFurtherTick)
{
    TFakeSystemTimers system;
    TTimer timer(nullptr);
    timer.SetInterval(10);
    int ticks = 0;
    timer.SetOnTimer([&](TObject*) {
        // The third tick comes at 30 ms, with 970 ms of the same Advance still to go, in which a
        // timer left running would tick again.
        if (++ticks == 3)
            timer.SetEnabled(false);
    });
    system.Advance(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(system.Running(), 0);
}

TEST(Timer, WithoutASystemTimerTheStartFailsButEnabledReadsTrue)
{
    TFakeSystemTimers system;
    // Built disabled, so that the first start is the one made to fail below.
    Counted c(100, false);
    system.FailStarts = true;
    try {
        c.timer.SetEnabled(true);
        FAIL() << "no error";
    } catch (const EOutOfResources& e) {
        EXPECT_EQ(e.Message(), "Not enough timers available");
    }
    // The failed start does not take the written value back, so Enabled and Running differ here.
    EXPECT_TRUE(c.timer.Enabled());
    EXPECT_FALSE(c.timer.Running());
    system.Advance(1000);
    EXPECT_EQ(c.ticks, 0);

    // The next write switches it off without trouble; the one after that starts it anew.
    c.timer.SetEnabled(false);
    EXPECT_FALSE(c.timer.Enabled());
    system.FailStarts = false;
    c.timer.SetEnabled(true);
    EXPECT_TRUE(c.timer.Running());
    system.Advance(100);
    EXPECT_EQ(c.ticks, 1);
}

TEST(Timer, ErrorsOfTicksAndOfFailedStartsReachTheErrorBox)
{
    TFakeDesktop desktop;
    TFakeSystemTimers system;
    TApplication application;
    TTimer timer(nullptr);
    timer.SetInterval(100);
    timer.SetOnTimer([](TObject*) { throw EInvalidOperation(QStringLiteral("Tick failed")); });
    // Ticks fall due at 100 and 200, and each one throws.
    system.Advance(200);
    ASSERT_EQ(desktop.Boxes.size(), 2u); // the loop goes on after each error
    // The box ends the message with a full stop that the exception's text does not have.
    EXPECT_EQ(desktop.Boxes[0].Text, "Tick failed.");
    EXPECT_EQ(desktop.Boxes[0].Caption, application.Title());
    EXPECT_EQ(desktop.Boxes[0].Icon, TMsgDlgType::mtError);

    // A click handler that switches a timer on when the system has none left.
    TTimer other(nullptr);
    // Switched off before it gets its handler, so that it does not start until the click.
    other.SetEnabled(false);
    other.SetOnTimer([](TObject*) {});
    system.FailStarts = true;
    // FireEvent passes the handler's exception on to the error box, so it does not reach this
    // test.
    FireEvent([&](TObject*) { other.SetEnabled(true); }, nullptr);
    ASSERT_EQ(desktop.Boxes.size(), 3u);
    EXPECT_EQ(desktop.Boxes[2].Text, "Not enough timers available.");
    EXPECT_TRUE(other.Enabled());
}

TEST(Timer, ADefinitionsTimerStartsOnlyOnceLoadingIsDone)
{
    TFakeSystemTimers system;
    std::vector<TObject*> senders;
    // Both timers bind the same handler, and the recorded sender tells them apart.
    const THandlerTable handlers{Bound("Tick", [&](TObject* sender) { senders.push_back(sender); })};
    {
        // The inner block ends the form while the fake still exists to be asked what is running.
        TTestForm form;
        form.Load(u"object F: TTestForm\n"
                  u"  object T1: TTimer\n    Enabled = False\n    Interval = 100\n    OnTimer = Tick\n  end\n"
                  u"  object T2: TTimer\n    Interval = 250\n    OnTimer = Tick\n  end\n"
                  u"end\n",
                  handlers);
        auto* t1 = form.Find<TTimer>("T1");
        auto* t2 = form.Find<TTimer>("T2");
        ASSERT_TRUE(t1 && t2);
        EXPECT_FALSE(t1->Enabled());
        EXPECT_EQ(t1->Interval(), 100);
        EXPECT_FALSE(t1->Running());
        // T2 keeps its default Enabled True: one start, after its properties are all in.
        EXPECT_TRUE(t2->Running());
        EXPECT_EQ(system.Starts, 1);
        // The interval is the one from the definition; a start made before it was read would show
        // the default of 1000.
        EXPECT_EQ(system.LastInterval(), 250);
        EXPECT_TRUE(senders.empty());

        // The clock has not moved since loading, so both timers count from the same moment: T1
        // ticks at 100 and 200, T2 at 250.
        t1->SetEnabled(true);
        system.Advance(250);
        ASSERT_EQ(senders.size(), 3u);
        EXPECT_EQ(senders[0], t1);
        EXPECT_EQ(senders[1], t1);
        EXPECT_EQ(senders[2], t2);
    }
    // The window's end stops its timers.
    EXPECT_EQ(system.Running(), 0);
}

TEST(Timer, TheSystemTimersTickThroughTheMessageLoopUntilStopped)
{
    // The real timers: a stopped one stays quiet while another keeps ticking.
    TTimer first(nullptr), second(nullptr);
    int firstTicks = 0, secondTicks = 0;
    first.SetInterval(1);
    first.SetOnTimer([&](TObject*) {
        if (++firstTicks == 2)
            first.SetEnabled(false);
    });
    ASSERT_TRUE(first.Running());
    // qWaitFor runs the event loop and returns as soon as the condition holds; 5000 ms is only the
    // limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstTicks == 2; }, 5000));
    EXPECT_FALSE(first.Running());
    second.SetInterval(1);
    second.SetOnTimer([&](TObject*) { ++secondTicks; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return secondTicks >= 5; }, 5000));
    // While the second timer made its five ticks, the first had time to tick again if it were
    // still running.
    EXPECT_EQ(firstTicks, 2);
}
