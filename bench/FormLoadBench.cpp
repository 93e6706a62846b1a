// Reading and applying the main window's definition: parse alone, then the whole
// construction of the window (parse, create, apply, resolve, Loaded, FormCreate).

#include "application/RegisterComponents.h"
#include "mainform/MainForm.h"
#include "streaming/FormParser.h"

#include <QApplication>

#include <benchmark/benchmark.h>

static void BM_ParseMainForm(benchmark::State& state)
{
    const QString text = FormResource(QStringLiteral("TForm81"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseForm(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_ParseMainForm);

static void BM_BuildMainForm(benchmark::State& state)
{
    for (auto _ : state) {
        TForm81 form(nullptr);
        benchmark::DoNotOptimize(form.PageControl1);
    }
    // What the window is made of once shown, outside the timed loop.
    const int before = int(QApplication::allWidgets().size());
    TForm81 form(nullptr);
    form.Show();
    QApplication::processEvents();
    state.counters["widgets"] = double(QApplication::allWidgets().size() - before);
}
BENCHMARK(BM_BuildMainForm)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterComponents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
