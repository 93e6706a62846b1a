#include "TestSupport.h"
#include "mainform/MainForm.h"
#include "streaming/FormLoader.h"

#include <QApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <climits>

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

} // namespace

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
