#include "TestSupport.h"
#include "mainform/MainForm.h"
#include "platform/WindowSystem.h"
#include "streaming/FormLoader.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

/// The real window, given its definition as text.
class TTextForm81 : public TForm81 {
public:
    TTextForm81()
        : TForm81(nullptr, TNoDefinition{}) {}
    using TForm81::LoadDefinition;
};

/// The real definition with every whole number replaced by `value`.
QString EveryNumberAs(qint64 value)
{
    static const QRegularExpression number(QStringLiteral("^(\\s*[A-Za-z][A-Za-z0-9_.]*\\s*=\\s*)-?[0-9]+\\s*$"),
                                           QRegularExpression::MultilineOption);
    QString text = FormResource(QStringLiteral("TForm81"));
    const qsizetype before = text.count(u'\n');
    text.replace(number, QStringLiteral("\\1%1").arg(value));
    EXPECT_EQ(text.count(u'\n'), before);
    return text;
}

void ExpectWithinWidgetLimits(const TWinControl* parent)
{
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const TControl* c = parent->Controls(i);
        SCOPED_TRACE(c->Name().toStdString());
        EXPECT_LE(std::abs(c->Left()), QWIDGETSIZE_MAX);
        EXPECT_LE(std::abs(c->Top()), QWIDGETSIZE_MAX);
        EXPECT_TRUE(c->Width() >= 0 && c->Width() <= QWIDGETSIZE_MAX);
        EXPECT_TRUE(c->Height() >= 0 && c->Height() <= QWIDGETSIZE_MAX);
        EXPECT_LE(std::abs(c->Font()->Height()), 16384) << "taller than any screen";
        if (const auto* w = dynamic_cast<const TWinControl*>(c))
            ExpectWithinWidgetLimits(w);
    }
}

/// Sets the peak of resident memory back to what is resident now; false where the
/// system does not allow it.
bool ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

/// How far the peak of resident memory rises over what is resident before, in kB,
/// while the window is built from `text` and every page of it painted.
qint64 PeakRiseWhilePainting(const QString& text)
{
    QApplication::processEvents();
    EXPECT_TRUE(ResetPeakMemory());
    const qint64 before = MemoryKb("VmRSS");
    {
        TTextForm81 form;
        form.LoadDefinition(text);
        form.show();
        QApplication::processEvents();
        for (int i = 0; i < form.PageControl1->PageCount(); ++i) {
            form.PageControl1->SetActivePageIndex(i);
            EXPECT_FALSE(form.grab().isNull());
        }
    }
    return MemoryKb("VmHWM") - before;
}

} // namespace

// A button 2147483647 pixels high took 16 GB to paint, one as wide 4 GB: the style drew
// its face through an image of the whole size. The size stays as written; what is
// painted is bounded by what shows.
TEST(ExtremeValues, AHugeControlCostsLittleMoreThanTheWindow)
{
    if (!ResetPeakMemory() || MemoryKb("VmHWM") < 0)
        GTEST_SKIP() << "the system does not tell or reset the peak of resident memory";
    const QString real = FormResource(QStringLiteral("TForm81"));
    const QString button4 = QStringLiteral("object Button4: TButton\n            Left = 22\n            Top = 16\n"
                                           "            Width = 247\n            Height = 59\n");
    ASSERT_TRUE(real.contains(button4));
    PeakRiseWhilePainting(real); // fonts, pictures and style caches are there from now on
    const qint64 normal = PeakRiseWhilePainting(real);
    // 200,000 high costs 200 MB through a whole-size image: bad, but not enough to hurt
    // the machine when it comes back.
    for (const auto& [width, height] : {std::pair{247, 200000}, std::pair{247, INT_MAX}, std::pair{INT_MAX, 59}, std::pair{INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(width).arg(height).toStdString());
        QString huge = real;
        huge.replace(button4, QStringLiteral("object Button4: TButton\n            Left = 22\n            Top = 16\n"
                                             "            Width = %1\n            Height = %2\n")
                                  .arg(width)
                                  .arg(height));
        const qint64 rise = PeakRiseWhilePainting(huge);
        std::printf("peak %lld kB over the normal window's %lld kB\n", static_cast<long long>(rise - normal),
                    static_cast<long long>(normal));
        EXPECT_LT(rise, normal + 100LL * 1024);
    }
}

// A window 2147483647 wide and high took 800 MB on X: the window system's buffer grows
// with the window. No window is larger than the desktop it shows on (or 4096 device
// pixels a side on a smaller one), as on systems whose windows cannot be dragged
// larger than the screen.
TEST(ExtremeValues, AWindowLargerThanTheDesktopIsBoundedByIt)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize largest = LargestWindowSize();
    EXPECT_EQ(largest.expandedTo(screen->virtualSize()), largest) << "a window the desktop could show whole";
    const QSize buffer = largest * screen->devicePixelRatio();
    EXPECT_LE(buffer.width(), std::max(4096, qRound(screen->virtualSize().width() * screen->devicePixelRatio())));
    EXPECT_LE(buffer.height(), std::max(4096, qRound(screen->virtualSize().height() * screen->devicePixelRatio())));
    const QString real = FormResource(QStringLiteral("TForm81"));
    ASSERT_TRUE(real.contains(QStringLiteral("ClientHeight = 548\n  ClientWidth = 638\n")));
    for (const QSize& size : {QSize(638, 548), QSize(INT_MAX, INT_MAX), QSize(largest.width() + 1, 300), QSize(300, largest.height() * 2)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        QString text = real;
        text.replace(QStringLiteral("ClientHeight = 548\n  ClientWidth = 638\n"),
                     QStringLiteral("ClientHeight = %1\n  ClientWidth = %2\n").arg(size.height()).arg(size.width()));
        TTextForm81 form;
        form.LoadDefinition(text);
        form.Show();
        QApplication::processEvents();
        EXPECT_EQ(form.size(), size.boundedTo(largest));
        EXPECT_EQ(QSize(form.ClientWidth(), form.ClientHeight()), form.size());
    }
}

// Every whole number of the real definition at either end of its range: the window
// builds, shows and paints, with positions, sizes and font heights saturated where
// they enter. (The checked build fails on any overflow along the way.)
TEST(ExtremeValues, TheRealWindowTakesEveryNumberAtEitherEnd)
{
    for (const qint64 value : {qint64(INT_MIN), qint64(INT_MAX)}) {
        SCOPED_TRACE(value);
        // A value a component refuses (an image list of negative size) is refused with
        // its place; the numbers of that record up to the place go back to their real
        // values and the rest is tried again.
        const QStringList real = FormResource(QStringLiteral("TForm81")).split(u'\n');
        QStringList lines = EveryNumberAs(value).split(u'\n');
        std::unique_ptr<TTextForm81> form;
        for (int attempt = 0; attempt < 20 && !form; ++attempt) {
            form = std::make_unique<TTextForm81>();
            try {
                form->LoadDefinition(lines.join(u'\n'));
            } catch (const EReadError& e) {
                ASSERT_TRUE(e.Line >= 1 && e.Line <= lines.size()) << e.Describe().toStdString();
                bool restored = false;
                for (int i = e.Line - 1; i >= 0 && !restored; --i) {
                    restored = lines[i] != real[i];
                    lines[i] = real[i];
                    if (lines[i].trimmed().startsWith(QStringLiteral("object ")))
                        break;
                }
                ASSERT_TRUE(restored) << "refused a record it did not change: " << e.Describe().toStdString();
                form.reset();
            }
        }
        ASSERT_TRUE(form) << "refused too many values";
        form->show();
        QApplication::processEvents();
        if (!form->size().isEmpty()) { // the client size at its least is 0 x 0
            EXPECT_FALSE(form->grab(QRect(0, 0, 64, 64)).isNull());
        }
        ExpectWithinWidgetLimits(form.get());
    }
}
