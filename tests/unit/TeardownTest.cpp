#include "TestSupport.h"
#include "controls/common/TLabel.h"
#include "controls/common/TPanel.h"
#include "controls/sidebar/TCategoryPanelGroup.h"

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
        // Qt's widgets send no ParentAboutToChange through filters; each move ends
        // with a ParentChange.
        if (e->type() == QEvent::ParentChange)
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

// The side bar keeps its panels in a widget of its own, and each panel keeps what it
// holds in a part it owns: the window's controls there go in place too, every one.
TEST(Teardown, ASideBarGoesWithoutMovingItsPanels)
{
    const qsizetype widgets = QApplication::allWidgets().size();
    auto* form = new TTestForm;
    form->Load(uR"DEF(
object F: TTestForm
  object G: TCategoryPanelGroup
    object C1: TCategoryPanel
      object L1: TLabel
      end
      object P1: TPanel
        object L2: TLabel
        end
      end
    end
    object C2: TCategoryPanel
    end
  end
end
)DEF");
    form->show();
    ASSERT_EQ(form->ComponentCount(), 6);
    TReparentCounter counter;
    delete form;
    EXPECT_EQ(counter.Count, 0);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
}

// A window takes its controls down parent by parent; controls owned elsewhere that sit
// among them are passed over and outlive it, whole.
TEST(Teardown, ControlsOwnedElsewhereOutliveTheWindowTheySatIn)
{
    TComponent elsewhere(nullptr);
    auto* form = new TTestForm;
    form->Load(QStringLiteral("object F: TTestForm\nobject P: TPanel\nobject A1: TPanel\nend\nend\nend\n"));
    auto* panel = form->Find<TPanel>(QStringLiteral("P"));
    auto* b1 = new TPanel(&elsewhere);
    b1->SetParent(panel);
    auto* a2 = new TPanel(form);
    a2->SetParent(panel);
    auto* b2 = new TLabel(&elsewhere);
    b2->SetParent(panel);
    ASSERT_EQ(panel->ControlCount(), 4);
    TReparentCounter counter;
    delete form;
    EXPECT_EQ(counter.Count, 2) << "only the two that stay leave the panel";
    ASSERT_EQ(elsewhere.ComponentCount(), 2);
    EXPECT_EQ(b1->Parent(), nullptr);
    EXPECT_EQ(b2->Parent(), nullptr);
    b2->SetParent(b1);
    EXPECT_EQ(b1->ControlCount(), 1);
}

// A graphic control paints on its parent: it goes under the windowed siblings, the
// first of which the parent keeps, also while they come and go.
TEST(Teardown, GraphicControlsStayUnderTheWindowedSiblingsThatRemain)
{
    TTestForm form;
    form.Load(QStringLiteral("object F: TTestForm\nobject L1: TLabel\nend\nobject P1: TPanel\nend\n"
                             "object P2: TPanel\nend\nobject L2: TLabel\nend\nend\n"));
    auto* p1 = form.Find<TPanel>(QStringLiteral("P1"));
    auto* p2 = form.Find<TPanel>(QStringLiteral("P2"));
    const auto below = [&form](QWidget* a, QWidget* b) { return form.children().indexOf(a) < form.children().indexOf(b); };
    EXPECT_TRUE(below(form.Find<TLabel>(QStringLiteral("L2")), p1));
    delete p1;
    ASSERT_EQ(form.ControlCount(), 3);
    auto* l3 = new TLabel(&form);
    l3->SetParent(&form);
    EXPECT_TRUE(below(l3, p2)) << "under the windowed control that is now the first";
    delete p2;
    auto* l4 = new TLabel(&form);
    l4->SetParent(&form);
    EXPECT_EQ(form.ControlCount(), 4) << "no windowed control left: nothing to go under";
    EXPECT_EQ(form.Controls(3), l4);
}

// Past a handful of components the owner finds names by an index and leaves a gap where
// one goes: both must keep matching names without regard to case, and the order.
TEST(OwnedComponents, ManyKeepTheirOrderAndAreFoundByNameInAnyCase)
{
    TTestForm form;
    form.Load(NestedPanels(20)); // 40 panels: P0, Side0, P1, Side1, ...
    auto* gone = form.Find<TPanel>(QStringLiteral("Side7"));
    ASSERT_NE(gone, nullptr);
    delete gone;
    ASSERT_EQ(form.ComponentCount(), 39);
    EXPECT_EQ(form.Components(14)->Name(), QStringLiteral("P7"));
    EXPECT_EQ(form.Components(15)->Name(), QStringLiteral("P8")) << "the gap closes, the order stays";
    EXPECT_EQ(form.FindComponent(QStringLiteral("Side7")), nullptr);
    EXPECT_EQ(form.FindComponent(QStringLiteral("sIDE19")), form.Components(38));

    TComponent* p3 = form.FindComponent(QStringLiteral("p3"));
    ASSERT_NE(p3, nullptr);
    p3->SetName(QStringLiteral("Renamed"));
    EXPECT_EQ(form.FindComponent(QStringLiteral("P3")), nullptr);
    EXPECT_EQ(form.FindComponent(QStringLiteral("RENAMED")), p3);
    EXPECT_THROW(form.FindComponent(QStringLiteral("P4"))->SetName(QStringLiteral("rEnAmEd")), EComponentError);
    p3->SetName(QStringLiteral("RENAMED")); // its own name in another case
    EXPECT_EQ(p3->Name(), QStringLiteral("RENAMED"));
    EXPECT_EQ(form.FindComponent(QStringLiteral("renamed")), p3);
}
