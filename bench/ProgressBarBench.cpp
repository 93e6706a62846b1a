// What the progress bar costs: nothing while nothing moves (idle, or a marquee that
// cannot be seen), and per tick while its marquee runs.
//
// The spin benchmarks run the real event loop for a while with real timers and count
// what arrived: timer events, paint events of the bar, and the process's CPU time.
// The tick benchmark drives the marquee with a virtual clock and measures one
// tick with its repaint.

#include "../tests/unit/support/FakeSystemTimers.h"
#include "controls/TPanel.h"
#include "controls/TProgressBar.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

/// Counts timer events (except those of `ignore`) and the paint events of `watched`.
class EventCounter : public QObject {
public:
    EventCounter(QWidget* watched, QObject* ignore) : m_watched(watched), m_ignore(ignore)
    {
        qApp->installEventFilter(this);
    }
    ~EventCounter() override { qApp->removeEventFilter(this); }
    int Timers = 0;
    int Paints = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Timer && o != m_ignore)
            ++Timers;
        else if (e->type() == QEvent::Paint && o == m_watched)
            ++Paints;
        return false;
    }

private:
    QWidget* m_watched;
    QObject* m_ignore;
};

/// A shown window with a bar in a box that can be hidden, as a page hides its controls.
struct BarWindow {
    TPanel Window{nullptr};
    TPanel* Box = new TPanel(&Window);
    TProgressBar* Bar = new TProgressBar(&Window);

    BarWindow()
    {
        Window.resize(360, 200);
        Box->SetParent(&Window);
        Box->SetBounds(10, 10, 330, 170);
        Bar->SetParent(Box);
        Bar->SetBounds(31, 71, 266, 25);
        Bar->SetSmooth(true);
        Bar->SetPosition(40);
        Window.show();
        Settle();
    }

    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

enum Scenario { Idle, MarqueeBoxHidden, MarqueeWindowHidden, MarqueeRunning };

void Spin(benchmark::State& state, Scenario scenario)
{
    BarWindow w;
    if (scenario != Idle)
        w.Bar->SetStyle(pbstMarquee);
    if (scenario == MarqueeBoxHidden)
        w.Box->SetVisible(false);
    if (scenario == MarqueeWindowHidden)
        w.Window.hide();
    BarWindow::Settle();

    const int spinMs = int(state.range(0));
    long timers = 0, paints = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer quit;
        quit.setSingleShot(true);
        QObject::connect(&quit, &QTimer::timeout, &loop, &QEventLoop::quit);
        EventCounter counter(w.Bar, &quit);
        const std::clock_t cpu0 = std::clock();
        quit.start(spinMs);
        loop.exec();
        cpuMs += 1000.0 * double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        timers += counter.Timers;
        paints += counter.Paints;
    }
    const double spins = double(state.iterations());
    state.counters["timer_events_per_s"] = timers / spins * 1000.0 / spinMs;
    state.counters["bar_paints_per_s"] = paints / spins * 1000.0 / spinMs;
    state.counters["cpu_ms_per_s"] = cpuMs / spins * 1000.0 / spinMs;
}

} // namespace

static void BM_ProgressBarSpin_Idle(benchmark::State& state)
{
    Spin(state, Idle);
}
static void BM_ProgressBarSpin_MarqueeInHiddenBox(benchmark::State& state)
{
    Spin(state, MarqueeBoxHidden);
}
static void BM_ProgressBarSpin_MarqueeInHiddenWindow(benchmark::State& state)
{
    Spin(state, MarqueeWindowHidden);
}
static void BM_ProgressBarSpin_MarqueeRunning(benchmark::State& state)
{
    Spin(state, MarqueeRunning);
}
// Real time on purpose: these measure what happens while the loop waits.
BENCHMARK(BM_ProgressBarSpin_Idle)->Arg(500)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressBarSpin_MarqueeInHiddenBox)->Arg(500)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressBarSpin_MarqueeInHiddenWindow)->Arg(500)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressBarSpin_MarqueeRunning)->Arg(500)->Iterations(4)->Unit(benchmark::kMillisecond);

/// One marquee tick and the repaint it asks for.
static void BM_ProgressBarMarqueeTick(benchmark::State& state)
{
    TFakeSystemTimers timers;
    BarWindow w;
    w.Bar->SetStyle(pbstMarquee);
    BarWindow::Settle();
    EventCounter counter(w.Bar, nullptr);
    for (auto _ : state) {
        timers.Advance(w.Bar->MarqueeInterval());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    state.counters["bar_paints_per_tick"] = double(counter.Paints) / double(state.iterations());
}
BENCHMARK(BM_ProgressBarMarqueeTick)->Unit(benchmark::kMicrosecond);

/// The tick alone, its repaints left to coalesce: the bar's own share of a tick.
static void BM_ProgressBarMarqueeTickWithoutPaint(benchmark::State& state)
{
    TFakeSystemTimers timers;
    BarWindow w;
    w.Bar->SetStyle(pbstMarquee);
    BarWindow::Settle();
    for (auto _ : state) {
        timers.Advance(w.Bar->MarqueeInterval());
        benchmark::DoNotOptimize(w.Bar->MarqueePhase());
    }
    BarWindow::Settle();
}
BENCHMARK(BM_ProgressBarMarqueeTickWithoutPaint)->Unit(benchmark::kNanosecond);
