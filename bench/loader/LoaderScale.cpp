// The loader against Qt's own: the same synthetic window (group boxes of four labels,
// three buttons and three edits, placed by coordinates) built from our definition text
// and by QUiLoader from a .ui file, then shown until its first paint, then destroyed.
//   loader_scale [--mode=ours|qt|both] [--reps=R] [N...]      (default N: 100 1000 10000 50000)
// Prints CPU time per phase, the median of R rounds, ours and Qt's taking turns in each
// round. With --mode=ours or --mode=qt and --reps=1 it builds one window once: that is
// the run to count under callgrind (bench/loader.sh), where the building, showing and
// destroying are each a function of their own to toggle collection on.

#include "application/RegisterComponents.h"
#include "application/TForm.h"
#include "streaming/FormLoader.h"

#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QUiLoader>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// ControlPlace and KindOf split the indices 0 to 9 at 4 and 7, so a change here has to be matched
// in both. An eleventh control would count as an edit at x = 194, running out of its 200 px box.
constexpr int PerBox = 10; // 4 labels, 3 buttons, 3 edits
// Four boxes of 200 px fill the 800 px window. Rows are 150 px high, so the fifth row (beyond 160
// controls) already starts at the 600 px bottom edge.
constexpr int BoxesPerRow = 4;
constexpr int BoxWidth = 200, BoxHeight = 150;

struct Place {
    int X, Y, W, H;
};

/// Where the i-th control of a box goes: labels and buttons down the left, edits right.
Place ControlPlace(int i)
{
    if (i < 4)
        return {8, 18 + 24 * i, 80, 13};
    if (i < 7)
        return {96, 18 + 28 * (i - 4), 90, 25};
    return {8 + 62 * (i - 7), 114, 56, 21};
}

enum class Kind { Label,
                  Button,
                  Edit };
Kind KindOf(int i)
{
    return i < 4 ? Kind::Label : i < 7 ? Kind::Button
                                       : Kind::Edit;
}

// Rounds up, so that a partly filled last box is counted: 10 controls need 1 box, 11 need 2.
int Boxes(int n)
{
    return (n + PerBox - 1) / PerBox;
}

// Must describe the same window as QtDefinition, with the same order, places and captions, or the
// two timings no longer compare.
QString OurDefinition(int n)
{
    QString s;
    // An estimate of the text per control that saves regrowing the string; a longer text still
    // fits, at the cost of reallocation.
    s.reserve(qsizetype(n) * 110);
    s += QStringLiteral("object Form1: TForm\n  Caption = 'Loader'\n  ClientWidth = 800\n  ClientHeight = 600\n");
    // Runs on across the boxes: it numbers the controls uniquely through the whole form and stops
    // the last box early when n is no multiple of 10.
    int made = 0;
    for (int b = 0; b < Boxes(n); ++b) {
        // Column and row come from the box index: b = 5 gives Left = 5 % 4 * 200 = 200 and Top = 5
        // / 4 * 150 = 150. The first arg fills both places of %1, the name and the caption.
        s += QStringLiteral("  object GroupBox%1: TGroupBox\n    Left = %2\n    Top = %3\n    Width = %4\n    Height = %5\n"
                            "    Caption = 'Group %1'\n")
                 .arg(b + 1)
                 .arg(b % BoxesPerRow * BoxWidth)
                 .arg(b / BoxesPerRow * BoxHeight)
                 .arg(BoxWidth)
                 .arg(BoxHeight);
        for (int i = 0; i < PerBox && made < n; ++i, ++made) {
            const Place p = ControlPlace(i);
            const Kind k = KindOf(i);
            const QString cls = k == Kind::Label ? QStringLiteral("TLabel") : k == Kind::Button ? QStringLiteral("TButton")
                                                                                                : QStringLiteral("TEdit");
            const QString prefix = cls.mid(1);
            s += QStringLiteral("    object %1%2: %3\n      Left = %4\n      Top = %5\n      Width = %6\n      Height = %7\n")
                     .arg(prefix)
                     .arg(made + 1)
                     .arg(cls)
                     .arg(p.X)
                     .arg(p.Y)
                     .arg(p.W)
                     .arg(p.H);
            // Edits carry their string in Text, the other two kinds in Caption.
            s += QStringLiteral("      %1 = '%2 %3'\n    end\n").arg(k == Kind::Edit ? QStringLiteral("Text") : QStringLiteral("Caption"), prefix).arg(made + 1);
        }
        s += QStringLiteral("  end\n");
    }
    s += QStringLiteral("end\n");
    return s;
}

QString Geometry(int x, int y, int w, int h)
{
    return QStringLiteral("<property name=\"geometry\"><rect><x>%1</x><y>%2</y><width>%3</width><height>%4</height></rect></property>\n")
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h);
}

// The .ui counterpart of OurDefinition, nested and numbered by the same loops. Nothing is escaped
// for XML, which holds as long as the inserted strings are plain letters and digits.
QByteArray QtDefinition(int n)
{
    QString s;
    s.reserve(qsizetype(n) * 260);
    s += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n<class>Form1</class>\n"
                        "<widget class=\"QWidget\" name=\"Form1\">\n");
    s += Geometry(0, 0, 800, 600);
    s += QStringLiteral("<property name=\"windowTitle\"><string>Loader</string></property>\n");
    int made = 0;
    for (int b = 0; b < Boxes(n); ++b) {
        s += QStringLiteral("<widget class=\"QGroupBox\" name=\"GroupBox%1\">\n").arg(b + 1);
        s += Geometry(b % BoxesPerRow * BoxWidth, b / BoxesPerRow * BoxHeight, BoxWidth, BoxHeight);
        s += QStringLiteral("<property name=\"title\"><string>Group %1</string></property>\n").arg(b + 1);
        for (int i = 0; i < PerBox && made < n; ++i, ++made) {
            const Place p = ControlPlace(i);
            const Kind k = KindOf(i);
            const QString cls = k == Kind::Label ? QStringLiteral("QLabel") : k == Kind::Button ? QStringLiteral("QPushButton")
                                                                                                : QStringLiteral("QLineEdit");
            const QString prefix = k == Kind::Label ? QStringLiteral("Label") : k == Kind::Button ? QStringLiteral("Button")
                                                                                                  : QStringLiteral("Edit");
            s += QStringLiteral("<widget class=\"%1\" name=\"%2%3\">\n").arg(cls, prefix).arg(made + 1);
            s += Geometry(p.X, p.Y, p.W, p.H);
            s += QStringLiteral("<property name=\"text\"><string>%1 %2</string></property>\n</widget>\n").arg(prefix).arg(made + 1);
        }
        s += QStringLiteral("</widget>\n");
    }
    s += QStringLiteral("</widget>\n<resources/>\n<connections/>\n</ui>\n");
    return s.toUtf8();
}

// CPU time of the whole process, all threads included; time spent asleep does not count.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

/// Runs the event loop until `window` has painted for the first time.
class PaintWait final : public QObject {
public:
    // The filter sits on the application, so it sees paints of child widgets too. Construct this
    // before showing the window, so that a paint during the show call itself is not missed.
    explicit PaintWait(QWidget* window)
        : m_window(window) { qApp->installEventFilter(this); }
    ~PaintWait() override { qApp->removeEventFilter(this); }
    void Wait()
    {
        // Polls without sleeping and without a time limit, so the window must be one that will
        // paint. The polling is part of the CPU time of the show phase.
        while (!m_painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The window of a child is its top-level widget, so a paint of any control in it counts.
        // The flag is set before the widget handles the event, but Wait looks at it only after
        // processEvents returns.
        if (e->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_window)
            m_painted = true;
        // The event must go on to its widget; the filter only watches.
        return false;
    }

private:
    QWidget* m_window;
    bool m_painted = false;
};

// Times are in seconds of CPU time.
struct Phases {
    double Load = 0, Show = 0, Destroy = 0;
    qsizetype Widgets = 0; ///< the window and every widget in it, once shown
    // On the result of Median this is the sum of two medians, not the median of the sums. Loads of
    // 1, 2, 9 with shows of 9, 2, 1 give 2 + 2 = 4, though the median round took 10.
    double LoadShow() const { return Load + Show; }
};

// Not inlined, so that callgrind can be told to count each alone.
[[gnu::noinline]] TForm* OursLoad(const QString& text)
{
    auto* form = new TForm(nullptr);
    LoadFormText(*form, text, form->Handlers(), form->Fields());
    return form;
}
[[gnu::noinline]] void OursShow(TForm* form)
{
    PaintWait wait(form);
    form->Show();
    wait.Wait();
}
[[gnu::noinline]] void OursDestroy(TForm* form)
{
    delete form;
}

[[gnu::noinline]] QWidget* QtLoad(const QByteArray& ui)
{
    QBuffer buffer;
    // The data has to be set before the buffer is opened, as an open QBuffer refuses it.
    buffer.setData(ui);
    buffer.open(QIODevice::ReadOnly);
    // Made anew for each window, so its construction and destruction count as part of loading. The
    // result has no parent and belongs to the caller; it is null if loading fails.
    QUiLoader loader;
    return loader.load(&buffer);
}
[[gnu::noinline]] void QtShow(QWidget* window)
{
    PaintWait wait(window);
    window->show();
    wait.Wait();
}
[[gnu::noinline]] void QtDestroy(QWidget* window)
{
    delete window;
}

/// Lets what the last window left behind (deferred deletions, the window system's
/// replies) settle, outside the measured phases.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

Phases MeasureOurs(const QString& text)
{
    Phases p;
    double t = CpuSeconds();
    TForm* form = OursLoad(text);
    p.Load = CpuSeconds() - t;
    t = CpuSeconds();
    OursShow(form);
    p.Show = CpuSeconds() - t;
    // Counted between two clock readings, so the search falls into no phase. findChildren goes
    // through all levels but leaves out the form itself, hence the 1.
    p.Widgets = form->findChildren<QWidget*>().size() + 1;
    t = CpuSeconds();
    OursDestroy(form);
    p.Destroy = CpuSeconds() - t;
    Settle();
    return p;
}

Phases MeasureQt(const QByteArray& ui)
{
    Phases p;
    double t = CpuSeconds();
    QWidget* window = QtLoad(ui);
    p.Load = CpuSeconds() - t;
    // Checked after the clock is read, so the test costs the load phase nothing. Without a window
    // there is nothing to compare, and the whole run ends.
    if (!window) {
        std::fprintf(stderr, "error: QUiLoader built nothing\n");
        std::exit(1);
    }
    t = CpuSeconds();
    QtShow(window);
    p.Show = CpuSeconds() - t;
    p.Widgets = window->findChildren<QWidget*>().size() + 1;
    t = CpuSeconds();
    QtDestroy(window);
    p.Destroy = CpuSeconds() - t;
    Settle();
    return p;
}

/// The median of each phase over the rounds.
Phases Median(std::vector<Phases> v)
{
    Phases m;
    const auto pick = [&](double Phases::*field) {
        std::sort(v.begin(), v.end(), [field](const Phases& a, const Phases& b) { return a.*field < b.*field; });
        // With 5 rounds this is index 2, the middle one; with an even number it is the upper of
        // the two middle ones.
        return v[v.size() / 2].*field;
    };
    m.Load = pick(&Phases::Load);
    m.Show = pick(&Phases::Show);
    m.Destroy = pick(&Phases::Destroy);
    // Not a median: the rounds all build the same definition, so one round's count stands for
    // them.
    m.Widgets = v.front().Widgets;
    return m;
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to happen before QApplication is constructed, which is when Qt chooses its platform
    // plug-in. A value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterComponents();

    QString mode = QStringLiteral("both");
    int reps = 5;
    std::vector<int> sizes;
    for (const QString& a : QCoreApplication::arguments().mid(1)) {
        if (a.startsWith(QLatin1String("--mode=")))
            mode = a.mid(7);
        else if (a.startsWith(QLatin1String("--reps=")))
            reps = std::max(1, a.mid(7).toInt());
        else if (a.toInt() > 0)
            sizes.push_back(a.toInt());
        else {
            // Reached by anything that is neither option nor a positive whole number, 0 and "10k"
            // included.
            std::fprintf(stderr, "usage: loader_scale [--mode=ours|qt|both] [--reps=R] [N...]\n");
            return 2;
        }
    }
    if (sizes.empty())
        sizes = {100, 1000, 10000, 50000};
    // Each way is dropped only when the other is named, so any other mode runs both.
    const bool ours = mode != QLatin1String("qt"), qt = mode != QLatin1String("ours");

    // One small window each way first: the first window pays for fonts, styles and
    // plug-ins, which no later one does.
    if (reps > 1) {
        // With a single round this is skipped, so that each measured function runs just once per
        // size. Ten controls fill one box and so bring in every kind of control.
        if (ours)
            MeasureOurs(OurDefinition(10));
        if (qt)
            MeasureQt(QtDefinition(10));
    }

    std::printf("CPU time, median of %d, in microseconds per control (milliseconds in total)\n", reps);
    std::printf("%7s  %-5s %16s %16s %16s %16s %8s\n", "N", "way", "load", "show", "load+show", "destroy", "widgets");
    for (int n : sizes) {
        // The text is made once per size, outside the timed phases.
        const QString text = ours ? OurDefinition(n) : QString();
        const QByteArray ui = qt ? QtDefinition(n) : QByteArray();
        std::vector<Phases> o, q;
        for (int r = 0; r < reps; ++r) {
            if (ours)
                o.push_back(MeasureOurs(text));
            if (qt)
                q.push_back(MeasureQt(ui));
        }
        const auto row = [n](const char* way, const Phases& p) {
            const auto cell = [n](double s) {
                char buf[32];
                // Fills the 16 characters of its column exactly. 0.05 s for 1000 controls prints
                // as 50.00 microseconds each and 50.0 ms in total; the group boxes are not counted
                // in n.
                std::snprintf(buf, sizeof buf, "%6.2f (%7.1f)", s * 1e6 / n, s * 1e3);
                return std::string(buf);
            };
            std::printf("%7d  %-5s %16s %16s %16s %16s %8lld\n", n, way, cell(p.Load).c_str(), cell(p.Show).c_str(),
                        cell(p.LoadShow()).c_str(), cell(p.Destroy).c_str(), static_cast<long long>(p.Widgets));
        };
        Phases mo, mq;
        if (ours)
            row("ours", mo = Median(o));
        if (qt)
            row("qt", mq = Median(q));
        // Below 1 means that ours took less CPU time: 2 ms against 4 ms prints 0.50.
        if (ours && qt)
            std::printf("%7d  ours/qt: load %.2f, show %.2f, load+show %.2f, destroy %.2f\n", n, mo.Load / mq.Load,
                        mo.Show / mq.Show, mo.LoadShow() / mq.LoadShow(), mo.Destroy / mq.Destroy);
        // Large sizes take long; this shows each finished size at once, even when the output goes
        // to a pipe or file.
        std::fflush(stdout);
    }
    return 0;
}
