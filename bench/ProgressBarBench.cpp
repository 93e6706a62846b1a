// What the progress bar costs: nothing while nothing moves (idle, or a marquee that
// cannot be seen), and per tick while its marquee runs; the same for the real window
// with its progress bar page.
//
// The spin benchmarks run the real event loop for a while with real timers and count
// what arrived: timer events, paint events of the bar and of the whole window, and
// the process's CPU time.
// The tick benchmark drives the marquee with a virtual clock and measures one
// tick with its repaint.

#include "FakeSystemTimers.h"
#include "controls/common/TPanel.h"
#include "controls/common/TProgressBar.h"
#include "mainform/MainForm.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

/// Counts timer events (except those of `ignore`), the paint events of `watched` and
/// those of any widget in `window`.
class EventCounter : public QObject {
public:
    EventCounter(QWidget* watched, QObject* ignore, QWidget* window = nullptr)
        : m_watched(watched), m_ignore(ignore), m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~EventCounter() override { qApp->removeEventFilter(this); }
    int Timers = 0;
    int Paints = 0;
    int WindowPaints = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Timer && o != m_ignore) {
            ++Timers;
        } else if (e->type() == QEvent::Paint) {
            if (o == m_watched)
                ++Paints;
            if (auto* w = qobject_cast<QWidget*>(o); w && m_window && w->window() == m_window)
                ++WindowPaints;
        }
        return false;
    }

private:
    QWidget* m_watched;
    QObject* m_ignore;
    QWidget* m_window;
};

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

/// Spins the event loop for `state.range(0)` milliseconds per iteration and reports,
/// per second, the timer events, the paints of `bar` (and of `window`) and the CPU time.
void MeasureSpin(benchmark::State& state, QWidget* bar, QWidget* window = nullptr)
{
    const int spinMs = int(state.range(0));
    long timers = 0, paints = 0, windowPaints = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer quit;
        quit.setSingleShot(true);
        QObject::connect(&quit, &QTimer::timeout, &loop, &QEventLoop::quit);
        EventCounter counter(bar, &quit, window);
        const std::clock_t cpu0 = std::clock();
        quit.start(spinMs);
        loop.exec();
        cpuMs += 1000.0 * double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        timers += counter.Timers;
        paints += counter.Paints;
        windowPaints += counter.WindowPaints;
    }
    const double perSecond = 1000.0 / spinMs / double(state.iterations());
    state.counters["timer_events_per_s"] = double(timers) * perSecond;
    state.counters["bar_paints_per_s"] = double(paints) * perSecond;
    if (window)
        state.counters["window_paints_per_s"] = double(windowPaints) * perSecond;
    state.counters["cpu_ms_per_s"] = cpuMs * perSecond;
}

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
};

enum Scenario { Idle,
                MarqueeBoxHidden,
                MarqueeWindowHidden,
                MarqueeRunning };

void Spin(benchmark::State& state, Scenario scenario)
{
    BarWindow w;
    if (scenario != Idle)
        w.Bar->SetStyle(pbstMarquee);
    if (scenario == MarqueeBoxHidden)
        w.Box->SetVisible(false);
    if (scenario == MarqueeWindowHidden)
        w.Window.hide();
    Settle();
    MeasureSpin(state, w.Bar);
}

enum PageScenario { PageIdle,
                    PageMarqueeBehindAnotherPage,
                    PageMarqueeRunning,
                    PageAnimating };

/// The real window, shown on its progress bar page, after the clicks the scenario needs.
void SpinRealWindow(benchmark::State& state, PageScenario scenario)
{
    TForm81 form(nullptr);
    form.PageControl1->SetActivePageIndex(3);
    form.Show();
    Settle();
    if (scenario != PageIdle && scenario != PageAnimating)
        form.Button7->Click();
    if (scenario == PageMarqueeBehindAnotherPage)
        form.PageControl1->SetActivePageIndex(0);
    if (scenario == PageAnimating)
        form.Button8->Click();
    Settle();
    MeasureSpin(state, form.ProgressBar1, &form);
    // Moves that reached the end of the range paint nothing more.
    state.counters["position"] = form.ProgressBar1->Position();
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
/// Qt's own marquee, the yardstick for ours: a busy QProgressBar of the same size in a
/// window of the same size.
static void BM_QtProgressBarSpin_MarqueeRunning(benchmark::State& state)
{
    QWidget window;
    window.resize(360, 200);
    auto* bar = new QProgressBar(&window);
    bar->setGeometry(41, 81, 266, 25);
    bar->setRange(0, 0);
    window.show();
    Settle();
    MeasureSpin(state, bar);
}
// Real time on purpose: these measure what happens while the loop waits.
BENCHMARK(BM_ProgressBarSpin_Idle)->Arg(500)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressBarSpin_MarqueeInHiddenBox)->Arg(500)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressBarSpin_MarqueeInHiddenWindow)->Arg(500)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressBarSpin_MarqueeRunning)->Arg(500)->Iterations(4)->Unit(benchmark::kMillisecond);
// Ours against Qt's, 3 s each, twice in turn (bench/marquee.sh runs them on X).
BENCHMARK(BM_ProgressBarSpin_MarqueeRunning)->Name("Marquee3s/ours")->Arg(3000)->Iterations(1)->Repetitions(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtProgressBarSpin_MarqueeRunning)->Name("Marquee3s/qt")->Arg(3000)->Iterations(1)->Repetitions(2)->Unit(benchmark::kMillisecond);

static void BM_MainWindowSpin_ProgressPageIdle(benchmark::State& state)
{
    SpinRealWindow(state, PageIdle);
}
static void BM_MainWindowSpin_MarqueeBehindAnotherPage(benchmark::State& state)
{
    SpinRealWindow(state, PageMarqueeBehindAnotherPage);
}
static void BM_MainWindowSpin_MarqueeRunning(benchmark::State& state)
{
    SpinRealWindow(state, PageMarqueeRunning);
}
static void BM_MainWindowSpin_Animating(benchmark::State& state)
{
    SpinRealWindow(state, PageAnimating);
}
BENCHMARK(BM_MainWindowSpin_ProgressPageIdle)->Arg(500)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowSpin_MarqueeBehindAnotherPage)->Arg(500)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowSpin_MarqueeRunning)->Arg(500)->Iterations(4)->Unit(benchmark::kMillisecond);
// One 500 ms spin: the animation goes from 0 to 50 without reaching the end.
BENCHMARK(BM_MainWindowSpin_Animating)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

/// One marquee tick and the repaint it asks for.
static void BM_ProgressBarMarqueeTick(benchmark::State& state)
{
    TFakeSystemTimers timers;
    BarWindow w;
    w.Bar->SetStyle(pbstMarquee);
    Settle();
    EventCounter counter(w.Bar, nullptr);
    for (auto _ : state) {
        timers.Advance(TProgressBar::MarqueeFrame);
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
    Settle();
    for (auto _ : state) {
        timers.Advance(TProgressBar::MarqueeFrame);
        benchmark::DoNotOptimize(w.Bar->MarqueePhase());
    }
    Settle();
}
BENCHMARK(BM_ProgressBarMarqueeTickWithoutPaint)->Unit(benchmark::kNanosecond);
