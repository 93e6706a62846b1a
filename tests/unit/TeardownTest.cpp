#include "TestSupport.h"
#include "controls/common/TPanel.h"

#include <QApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace {

/// Counts the widgets Qt is asked to move to another parent, anywhere in the program.
class TReparentCounter : public QObject {
public:
    TReparentCounter() { qApp->installEventFilter(this); }
    ~TReparentCounter() override { qApp->removeEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::ParentAboutToChange)
            ++Count;
        return QObject::eventFilter(watched, e);
    }
};

QString NestedPanels(int depth)
{
    QString text = QStringLiteral("object F: TTestForm\n");
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("object P%1: TPanel\nobject Side%1: TPanel\nend\n").arg(i);
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("end\n");
    return text + QStringLiteral("end\n");
}

} // namespace

// Each control used to take its widget out of its parent as it went, and Qt walked
// the window's whole focus chain each time: 10,000 nested panels took minutes.
TEST(Teardown, DestroyingAWindowMovesNoWidget)
{
    auto* form = new TTestForm;
    form->Load(NestedPanels(150));
    form->show();
    ASSERT_EQ(form->ComponentCount(), 300);
    TReparentCounter counter;
    delete form;
    EXPECT_EQ(counter.Count, 0);
}

TEST(Teardown, ADestroyedControlLeavesItsParent)
{
    TTestForm form;
    form.Load(NestedPanels(2));
    form.show();
    auto* outer = form.Find<TPanel>(QStringLiteral("P0"));
    auto* inner = form.Find<TPanel>(QStringLiteral("P1"));
    ASSERT_EQ(outer->ControlCount(), 2);
    delete inner;
    ASSERT_EQ(outer->ControlCount(), 1);
    EXPECT_EQ(outer->Controls(0)->Name(), QStringLiteral("Side0"));
    EXPECT_EQ(outer->findChildren<TPanel*>().size(), 1);
    EXPECT_EQ(form.FindComponent(QStringLiteral("P1")), nullptr);
    auto* orphan = form.Find<TPanel>(QStringLiteral("Side1"));
    ASSERT_NE(orphan, nullptr) << "owned by the form, it outlives the panel it was in";
    EXPECT_EQ(orphan->Parent(), nullptr);
}
