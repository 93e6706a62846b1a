#include "TestSupport.h"
#include "controls/pages/TPageControl.h"
#include "core/TControl.h"
#include "mainform/MainForm.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

// Over half an hour of use the program grew by 20 kB a cycle and more, without end. The
// style caches the pieces it paints (to a limit of its own, 10 MB), keyed by the
// palette: an edit wrote its editor a new palette at every focus change, so the spin
// edit's buttons were painted and cached afresh each time. Once the first cycles have
// filled the caches, nothing may grow but the edits' undo of the keys typed. A cycle
// visits every page and tabs through it, typing three letters at each stop and taking
// them back, so the texts end as they began; then it clicks each button, check box,
// radio group, colour grid and list in sight (the side bar's panels start folded).
// Accessibility is on, as with a screen reader.
TEST(Soak, KeyboardUseOverManyCyclesKeepsNoMemoryPerCycle)
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer holds freed memory back, so resident memory says nothing here";
#endif
#endif
    TFakeDesktop desktop;
    QAccessible::setActive(true);
    {
        TForm81 form(nullptr);
        form.Show();
        QApplication::processEvents();
        std::set<QWidget*> edits;
        std::set<QString> clicked;
        const auto focus = [&]() -> QWidget* { return form.focusWidget() ? form.focusWidget() : &form; };
        // Near the top of each: a radio group's first button, a grid's first row.
        const QStringList clickable{"TButton", "TCheckBox", "TRadioGroup", "TColorGrid", "TListView"};
        const auto cycle = [&] {
            for (int page = 0; page < form.PageControl1->PageCount(); ++page) {
                form.PageControl1->SetActivePageIndex(page);
                form.PageControl1->TabBar()->setFocus();
                for (int stop = 0; stop < 12; ++stop) {
                    QTest::keyClick(focus(), Qt::Key_Tab);
                    if (qobject_cast<QLineEdit*>(focus()))
                        edits.insert(focus());
                    QTest::keyClicks(focus(), QStringLiteral("abc"));
                    for (int i = 0; i < 3; ++i)
                        QTest::keyClick(focus(), Qt::Key_Backspace);
                    QApplication::processEvents();
                }
                for (QWidget* w : form.findChildren<QWidget*>()) {
                    const auto* c = dynamic_cast<const TControl*>(w);
                    if (!c || !w->isVisible() || !clickable.contains(c->ClassName()))
                        continue;
                    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, std::min(8, w->height() / 2)));
                    QApplication::processEvents();
                    clicked.insert(c->Name());
                }
            }
        };
        for (int i = 0; i < 20; ++i)
            cycle(); // caches and pools fill once
        // About 1.5 kB a cycle is the undo; a piece cached per focus change was 19.
        const qint64 before = SettledResidentKb();
        constexpr int Cycles = 100;
        for (int i = 0; i < Cycles; ++i)
            cycle();
        const qint64 growth = SettledResidentKb() - before;
        EXPECT_LT(growth, 5 * Cycles) << "kB over the " << Cycles << " cycles after the first 20";
        EXPECT_GE(edits.size(), 4u) << "edits that the tabbing reached";
        EXPECT_GE(clicked.size(), 10u) << "controls clicked: " << QStringList(clicked.begin(), clicked.end()).join(" ").toStdString();
    }
    QAccessible::setActive(false);
}
