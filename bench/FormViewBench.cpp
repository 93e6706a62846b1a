// The previewer's reload of the program's own definition: read, parse, build a new
// window, carry the kept state over, replace the shown one, and let it lay out and paint;
// and the wall time from a save (a new file renamed over the old) to the new window.

#include "FormPreviewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <benchmark/benchmark.h>

static void BM_ReloadMainFormPreview(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MainForm.form"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(FormResource(QStringLiteral("TForm81")).toUtf8()) < 0) {
        state.SkipWithError("cannot write the definition");
        return;
    }
    file.close();
    TFormPreviewer view(path);
    view.Reload();
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.Reload());
        QApplication::processEvents();
    }
    if (!view.Error().isEmpty())
        state.SkipWithError(qPrintable(view.Error()));
}
BENCHMARK(BM_ReloadMainFormPreview)->Unit(benchmark::kMillisecond);

static void BM_SaveToReloadMainFormPreview(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MainForm.form"));
    const QByteArray text = FormResource(QStringLiteral("TForm81")).toUtf8();
    auto save = [&](int n) {
        const QString temp = path + QStringLiteral(".new");
        QFile file(temp);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // A different comment each time: the same bytes are no save.
        file.write(text + "// " + QByteArray::number(n) + "\n");
        file.close();
        return std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) == 0;
    };
    if (!save(0)) {
        state.SkipWithError("cannot write the definition");
        return;
    }
    TFormPreviewer view(path);
    view.Reload();
    view.show();
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        const int before = view.Loads();
        QElapsedTimer clock;
        clock.start();
        if (!save(++n)) {
            state.SkipWithError("cannot write the definition");
            return;
        }
        while (view.Loads() == before && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    if (!view.Error().isEmpty())
        state.SkipWithError(qPrintable(view.Error()));
}
BENCHMARK(BM_SaveToReloadMainFormPreview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
