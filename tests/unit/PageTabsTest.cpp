#include "ControlTestSupport.h"
#include "TestSupport.h"
#include "mainform/MainForm.h"

#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QStringList kCaptions = {"New ZCL Controls", "TButton Enhancements", "TEdit Enhancements",
                               "TProgressBar Enhancements", "ListView Groups"};

/// The names of the children of `parent` that have `role`, in the order given.
QStringList ChildNames(QAccessibleInterface* parent, QAccessible::Role role)
{
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* c = parent->child(i); c && c->role() == role)
            names << c->text(QAccessible::Name);
    return names;
}

} // namespace

TEST(PageTabs, AClickOnATabGivesThePageControlTheFocus)
{
    TForm81 form(nullptr);
    ShowActive(form);
    form.CategoryPanel4->Expand();
    QWidget* radio = form.RadioGroup1->Buttons(0);
    radio->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), radio);
    QTabBar* tabs = form.PageControl1->TabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_EQ(form.PageControl1->ActivePageIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), tabs);
    // The keys go on from there.
    PressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.PageControl1->ActivePageIndex(), 3);
    PressKey(Qt::Key_Left);
    EXPECT_EQ(form.PageControl1->ActivePageIndex(), 2);
}

TEST(PageTabs, AssistiveTechnologiesTellTheShownPageAndListThePagesInOrder)
{
    TForm81 form(nullptr);
    // On a platform with an accessibility bridge (the suite runs this case once more on
    // X with a bus), wait until it listens, so that the tree is the one it serves.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)) << "no bridge on the bus";
    }
    ShowActive(form);
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(form.PageControl1->TabBar());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::PageTabList);
    EXPECT_EQ(ChildNames(row, QAccessible::PageTab), kCaptions);
    auto selected = [&] {
        std::vector<int> on;
        for (int i = 0; i < row->childCount(); ++i) {
            const QAccessible::State s = row->child(i)->state();
            EXPECT_TRUE(s.selectable) << i;
            if (s.selected)
                on.push_back(i);
        }
        return on;
    };
    EXPECT_EQ(selected(), std::vector<int>{0});

    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(form.PageControl1);
    ASSERT_NE(control, nullptr);
    for (int page : {3, 1, 4}) {
        form.PageControl1->SetActivePageIndex(page);
        EXPECT_EQ(selected(), std::vector<int>{page});
        // Pages keep page order whichever is on top.
        EXPECT_EQ(ChildNames(control, QAccessible::PropertyPage), kCaptions) << page;
        EXPECT_EQ(row->parent()->object(), control->object());
        QAccessibleInterface* tab = row->child(page);
        EXPECT_EQ(tab->parent(), row);
        EXPECT_EQ(row->indexOfChild(tab), page);
    }
    // Pressing a tab, as a screen reader's user may, shows its page.
    QAccessibleInterface* tab = row->child(2);
    ASSERT_NE(tab->actionInterface(), nullptr);
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form.PageControl1->ActivePageIndex(), 2);
    EXPECT_EQ(selected(), std::vector<int>{2});
}
