/*
 * Builds the real main window from its stored definition and checks what a user meets first:
 * geometry, pages, keyboard, focus, scaling and accessible names. Centring and the scale factor
 * are also tested as plain calculations with fixed numbers, which need no window. Two tests parse
 * the definition themselves and walk its tree of records, comparing it with the handler and field
 * tables of TForm81 so that neither side can gain a name the other lacks. Checks of focus and
 * visibility show the window first.
 */
#include "mainform/MainForm.h"
#include "ListViewTestSupport.h"
#include "TestSupport.h"
#include "application/FormScaling.h"
#include "platform/WindowCentring.h"
#include "streaming/ClassRegistry.h"
#include "streaming/FormParser.h"

#include <QAccessible>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

TEST(MainForm, StartsWithItsGeometryAndTheFirstPage)
{
    TForm81 form(nullptr);
    EXPECT_EQ(form.windowTitle(), kWindowTitle);
    EXPECT_EQ(form.Label13->Caption(),
              QStringLiteral("All TControls now have a property called \"CustomHint\" which refers to a component that descends  from "
                             "TCustomHint. The ZCL provides TBalloonHint, but developers can build their own TCustomHint components."));
    EXPECT_EQ(form.size(), QSize(638, 548));
    EXPECT_EQ(form.CategoryPanelGroup1->geometry(), QRect(0, 0, 249, 548));
    // The panel takes what the side bar leaves: 249 + 389 = 638. The page control then loses one
    // pixel on each side, giving 387 by 546.
    EXPECT_EQ(form.Panel1->geometry(), QRect(249, 0, 389, 548));
    EXPECT_EQ(form.PageControl1->geometry(), QRect(1, 1, 387, 546)) << "inside the panel's 1-pixel bevel";
    EXPECT_EQ(form.PageControl1->ActivePage(), form.TabSheet1) << "FormCreate replaces the stored TabSheet2";

    const QStringList captions{"New ZCL Controls", "TButton Enhancements", "TEdit Enhancements", "TProgressBar Enhancements",
                               "ListView Groups"};
    ASSERT_EQ(form.PageControl1->PageCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(form.PageControl1->Pages(i)->Caption(), captions[i]);
        // The tab row holds its own copy of each caption, so it is checked beside the page's.
        EXPECT_EQ(form.PageControl1->TabBar()->tabText(i), captions[i]);
    }
    // 8 points at 96 pixels per inch are 8 * 96 / 72 = 10.67, rounded to 11 pixels.
    EXPECT_EQ(form.Font()->ToQFont().pixelSize(), 11);
    EXPECT_EQ(form.PageControl1->Font()->Name(), QStringLiteral("Tahoma")) << "controls inherit the window font";
}

TEST(MainForm, WideningWidensThePagesAndKeepsTheSideBar)
{
    TForm81 form(nullptr);
    form.Show();
    form.resize(738, 600);
    // Lets pending events run before the geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.CategoryPanelGroup1->geometry(), QRect(0, 0, 249, 600));
    // All 100 added pixels go to the panel: 738 - 249 = 489, and 487 inside its bevel.
    EXPECT_EQ(form.Panel1->width(), 489);
    EXPECT_EQ(form.PageControl1->width(), 487);
    EXPECT_EQ(form.TabSheet1->width(), form.PageControl1->ContentRect().width());
}

TEST(MainForm, CtrlTabTurnsThePagesAndWraps)
{
    TForm81 form(nullptr);
    form.Show();
    QTabBar* tabs = form.PageControl1->TabBar();
    tabs->setFocus();
    // The window opens on page 0, so four steps reach the last index, 4, and the next one has to
    // wrap.
    for (int i = 1; i <= 4; ++i) {
        QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(form.PageControl1->ActivePageIndex(), i);
    }
    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.PageControl1->ActivePage(), form.TabSheet1) << "from \"ListView Groups\" back to the first page";
    // Qt reports Tab pressed with Shift as Key_Backtab, hence this key together with both
    // modifiers.
    QTest::keyClick(tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    // TabSheet3 is the last page despite its number: going back from the first page wraps to it.
    EXPECT_EQ(form.PageControl1->ActivePage(), form.TabSheet3);
    EXPECT_TRUE(form.TabSheet3->isVisible());
    EXPECT_FALSE(form.TabSheet1->isVisible());
}

TEST(MainForm, FirstFocusIsTheTabRow)
{
    TForm81 form(nullptr);
    form.Show();
    Settle();
    // focusWidget() names the child that has or would get the focus, so the check does not depend
    // on the window being active.
    EXPECT_EQ(form.focusWidget(), form.PageControl1->TabBar());
}

TEST(MainForm, CentresOnTheWorkArea)
{
    // The frame is centred, and the client area stands inside it: a box or a window
    // centred by its client size alone stands half the frame's height difference low.
    const struct {
        const char* name;
        QSize client;
        // Margins in the order left, top, right, bottom.
        QMargins frame;
        QRect workArea;
        // Expected top left of the client area, not of the frame. For the window with a title bar
        // the outer size is 640 by 573, so the frame stands at 320, 225 (451 / 2, rounded down),
        // and adding the margins 1 and 20 gives 321, 245.
        QPoint at;
    } cases[] = {
        {"no frame", {638, 548}, {}, {0, 0, 1280, 1024}, {321, 238}},
        {"whole pixels", {639, 549}, {}, {0, 30, 1280, 994}, {320, 252}},
        {"never above or left of the corner", {2000, 1500}, {}, {10, 20, 1280, 1024}, {10, 20}},
        {"a window's title bar and border", {638, 548}, {1, 20, 1, 5}, {0, 0, 1280, 1024}, {321, 245}},
        {"a box's title bar", {244, 97}, {1, 20, 1, 1}, {0, 0, 1280, 1024}, {518, 473}},
        {"a frame taller than the work area", {638, 548}, {1, 20, 1, 5}, {0, 50, 800, 550}, {81, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A frame too large for the work area is held at its corner, not centred off it: 573 does
        // not fit in 550, so the frame's top is 50 and the client's 50 + 20 = 70. The size is
        // passed through unchanged.
        EXPECT_EQ(TWindowCentring::CentredClient(c.client, c.frame, c.workArea), QRect(c.at, c.client));
    }
}

TEST(MainForm, ScalesOnlyOnAnotherResolution)
{
    // At the stored resolution the factor is 1 even though the text heights differ, 13 against 16.
    EXPECT_EQ(TFormScaling::ScaleFactor(96, 13, 96, 16), 1.0);
    // On another resolution the text heights decide, 16 / 13 = 1.23, and not the resolutions, 120
    // / 96 = 1.25. Equal heights therefore give 1.
    EXPECT_EQ(TFormScaling::ScaleFactor(96, 13, 120, 16), 16.0 / 13.0);
    EXPECT_EQ(TFormScaling::ScaleFactor(96, 13, 120, 13), 1.0);
}

TEST(MainForm, ScalesItselfAtAnotherResolution)
{
    TForm81 form(nullptr);
    // The expected sizes depend on the screen the test runs on, so they are worked out from its
    // resolution.
    const int ppi = form.logicalDpiY();
    if (ppi == 96)
        GTEST_SKIP() << "runs as its own case at 120 pixels per inch";
    // The font keeps its 8 points: 11 pixels at 96 become 14 at 120.
    EXPECT_EQ(form.font().pixelSize(), int(std::lround(11.0 * ppi / 96)));
    // Everything grows by the text height measured in it over the same face's at the
    // stored size (the definition's 13 is the definition's face's).
    const int text = QFontMetrics(form.font()).height();
    QFont stored = form.font();
    stored.setPixelSize(11);
    const int base = QFontMetrics(stored).height();
    // With equal heights the factor would be 1, and the checks below would pass with nothing
    // scaled.
    ASSERT_GT(text, base);
    EXPECT_EQ(form.ClientWidth(), int(std::lround(638.0 * text / base)));
    EXPECT_EQ(form.ClientHeight(), int(std::lround(548.0 * text / base)));
    EXPECT_EQ(form.CategoryPanelGroup1->Width(), int(std::lround(249.0 * text / base)));
    // Controls that follow the window's font have its size.
    EXPECT_EQ(form.Label1->font().pixelSize(), form.font().pixelSize());

    // Multiplies before dividing and rounds to the nearest whole number, halves away from zero,
    // for negative sizes too. With heights of 16 and 13, 75 becomes 92 and -11 becomes -14.
    auto scaled = [text, base](int v) { return int(std::lround(v * double(text) / base)); };
    // So does the side bar's header font, which is the group's own.
    EXPECT_EQ(form.CategoryPanelGroup1->HeaderFont()->Height(), scaled(-11));

    // The list's column widths and minimums are sizes of the definition too, and a
    // dragged divider stops at the scaled minimum.
    TListView* list = form.ListView1;
    // One number serves for both width and minimum, so each column starts exactly at its minimum.
    for (const auto& [column, width] : {std::pair{0, 75}, std::pair{1, 300}}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(list->Columns()->Items(column)->Width(), scaled(width));
        EXPECT_EQ(list->Columns()->Items(column)->MinWidth(), scaled(width));
    }
    // The list is on the page with index 4, which has to be in front for its header row to be laid
    // out and dragged.
    form.PageControl1->SetActivePageIndex(4);
    form.Show();
    Settle();
    EXPECT_EQ(list->HeaderRow()->sectionSize(0), scaled(75));
    DragDivider(list, 0, 40);
    // The property and the header row must both stop at the minimum, or the two would disagree
    // after a drag.
    EXPECT_EQ(list->Columns()->Items(0)->Width(), scaled(75));
    EXPECT_EQ(list->HeaderRow()->sectionSize(0), scaled(75));
}

TEST(MainForm, EveryHandlerOfTheDefinitionResolvesAndEachIsUsedOnce)
{
    const TComponentNode root = ParseForm(FormResource(QStringLiteral("TForm81")));
    // Counts by handler name in lower case, since the definition's spelling may differ from the
    // table's in case.
    std::map<QString, int> uses;
    std::function<void(const TComponentNode&)> walk = [&](const TComponentNode& node) {
        const TClassInfo* info = TClassRegistry::Instance().Find(node.ClassName);
        // The window's own class is not expected in the registry, so it is taken from the class
        // itself.
        if (!info && node.ClassName == QStringLiteral("TForm81"))
            info = &TForm81::StaticClass();
        // ASSERT needs a function that returns void, and it leaves just this call of `walk`, not
        // the whole test.
        ASSERT_TRUE(info) << node.ClassName.toStdString();
        for (const TAssignment& a : node.Props) {
            const TPropInfo* prop = info->FindProp(a.Path);
            if (prop && prop->Kind == TPropKind::Event)
                ++uses[a.Value.Text.toLower()];
        }
        for (const TComponentNode& child : node.Children)
            walk(child);
    };
    walk(root);

    // The first loop goes from the table to the definition, the second back again, so an extra
    // name on either side is reported.
    for (const THandlerEntry& h : TForm81::HandlerTable())
        EXPECT_EQ(uses[h.Name.toLower()], 1) << h.Name.toStdString();
    for (const auto& entry : uses) {
        const QString& name = entry.first; // clang 14 captures no structured binding
        const auto& table = TForm81::HandlerTable();
        EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const THandlerEntry& h) { return h.Name.toLower() == name; }))
            << name.toStdString() << " is not a handler of TForm81";
    }
    // Reading uses[] above added an entry of 0 for a name not found, so an unused handler does not
    // show here. What does is a name listed twice in the table, also when it differs in case
    // alone, because both share one entry.
    EXPECT_EQ(uses.size(), TForm81::HandlerTable().size());
}

TEST(MainForm, EveryRecordOfTheDefinitionHasItsMemberHoldingItOfItsClass)
{
    TForm81 form(nullptr);
    const TFieldTable& fields = TForm81::FieldTable();
    // Counts the records below the window; the root is left out, as it is the form itself and no
    // member of it.
    size_t records = 0;
    std::function<void(const TComponentNode&)> walk = [&](const TComponentNode& node) {
        for (const TComponentNode& child : node.Children) {
            SCOPED_TRACE(child.Name.toStdString());
            ++records;
            const auto field = std::find_if(fields.begin(), fields.end(),
                                            [&](const TFieldEntry& f) { return f.Name == child.Name; });
            // Has to stop here, as the lines below read through `field`.
            ASSERT_TRUE(field != fields.end()) << "no member";
            EXPECT_EQ(field->TypeName, child.ClassName);
            // Reads the member out of this form, so the next checks can tell that it points to the
            // very component FindComponent gives, not merely to one of the same class.
            TComponent* held = field->Read(form);
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(held, form.FindComponent(child.Name));
            EXPECT_EQ(held->ClassName(), child.ClassName);
            walk(child);
        }
    };
    walk(ParseForm(FormResource(QStringLiteral("TForm81"))));
    // Each record was matched to a field by name, so equal counts mean no field is left over.
    EXPECT_EQ(fields.size(), records) << "a member for a component the definition lacks";
}

TEST(MainForm, ControlsWithoutCaptionsAreNamedAsTheUserSeesThem)
{
    TForm81 form(nullptr);
    // The names are compared exactly: the two spaces before "Error" belong to the expected text.
    const std::pair<QWidget*, const char*> cases[] = {
        {form.ColorGrid1, "Gradient Color"},
        {form.ColorGrid2, "Chevron Color"},
        {form.ColorGrid3, "Chevron Hot Color"},
        {form.ColorGrid4, "Panel Color"},
        {form.ProgressBar1, "TProgressBar now supports Marquee, and on Vista, supports different states (Normal, Paused,  Error)"},
    };
    for (const auto& [control, name] : cases) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(i, nullptr) << name;
        EXPECT_EQ(i->text(QAccessible::Name), QString::fromLatin1(name));
    }
}

TEST(MainForm, TheWindowAndItsPagesAreNamedContainersToAssistiveTechnologies)
{
    TForm81 form(nullptr);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), kWindowTitle);
    // Page 3 is not the page in front, so its role and name have to hold for a page the user has
    // not opened yet.
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(form.PageControl1->Pages(3));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->role(), QAccessible::PropertyPage);
    EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("TProgressBar Enhancements"));
}
