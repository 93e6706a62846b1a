/*
 * Loads small forms from definition text, opens their popup menus as real QMenu windows and drives
 * them with mouse and keyboard events. A definition binds its handlers by name, and a handler
 * writes the sender it gets into a list owned by the test, which the test then reads. Popup comes
 * before the Menu() calls, since the helpers look at the actions and geometry of the menu on
 * screen. One test uses the main window's own menu instead, and the last loads a definition that
 * must be refused.
 */
#include "TestSupport.h"

#include "controls/common/TPopupMenu.h"
#include "mainform/MainForm.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The callable is captured by value, so the entry can outlive the argument. It is wrapped as
// TNotifyEvent before it goes into the std::any, because an any gives its content back only under
// the exact type stored.
THandlerEntry Bound(const char* name, const std::function<void(TObject*)>& f)
{
    return {QString::fromLatin1(name), [f](TComponent&) -> std::any { return TNotifyEvent(f); }};
}

// Texts keep their access key mark, so an expected list says "&Alpha", not "Alpha".
QStringList ShownTexts(const QMenu& menu)
{
    QStringList texts;
    for (QAction* a : menu.actions())
        if (a->isVisible())
            texts << a->text();
    return texts;
}

// Matches the whole text, mark included, whether or not the action is visible or enabled; null
// when there is none.
QAction* ActionNamed(const QMenu& menu, const QString& text)
{
    for (QAction* a : menu.actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// The menu must be showing, as the click goes to the middle of the action's place in it. A failed
// ASSERT leaves only this helper, and the calling test runs on.
void ClickOn(QMenu& menu, const QString& text)
{
    QAction* action = ActionNamed(menu, text);
    ASSERT_TRUE(action) << text.toStdString();
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
}

// One item of each kind: Alpha has an access key and a handler, Beta has no handler, Gamma is
// disabled.
const char16_t* const MenuDefinition =
    u"object F: TTestForm\n"
    u"  object M: TPopupMenu\n"
    u"    object A: TMenuItem\n      Caption = '&Alpha'\n      OnClick = AlphaClick\n    end\n"
    u"    object B: TMenuItem\n      Caption = 'Beta'\n    end\n"
    u"    object C: TMenuItem\n      Caption = 'Gamma'\n      Enabled = False\n    end\n"
    u"  end\n"
    u"end\n";

} // namespace

TEST(PopupMenu, TheWindowsMenuHoldsItsFourItemsInOrder)
{
    TFakeDesktop desktop;
    std::unique_ptr<TForm81> form(new TForm81(nullptr));
    TPopupMenu* menu = form->PopupMenu1;
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->Count(), 4);
    // Items are compared by pointer as well as by caption, so the form's fields must name the very
    // objects the menu holds.
    const std::vector<std::pair<TMenuItem*, QString>> expected{
        {form->One1, "One"}, {form->wo1, "Two"}, {form->hree1, "Three"}, {form->Four1, "Four"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu->Items(i), expected[size_t(i)].first) << i;
        EXPECT_EQ(menu->Items(i)->Caption(), expected[size_t(i)].second);
        EXPECT_EQ(menu->Items(i)->Menu(), menu);
        EXPECT_FALSE(menu->Items(i)->OnClick);
    }
    menu->Popup(40, 30);
    ASSERT_TRUE(menu->Menu());
    EXPECT_TRUE(menu->Menu()->isVisible());
    EXPECT_EQ(menu->Menu()->pos(), QPoint(40, 30));
    EXPECT_EQ(ShownTexts(*menu->Menu()), (QStringList{"One", "Two", "Three", "Four"}));
}

TEST(PopupMenu, ChoosingAnItemClosesTheMenuAndRunsItsHandler)
{
    // Declared before the form and so destroyed after it: the handler keeps a reference to this
    // list.
    std::vector<TObject*> senders;
    TTestForm form;
    form.Load(MenuDefinition, {Bound("AlphaClick", [&](TObject* s) { senders.push_back(s); })});
    auto* menu = form.Find<TPopupMenu>("M");
    ASSERT_TRUE(menu);
    menu->Popup(20, 20);
    QMenu& shown = *menu->Menu();
    EXPECT_EQ(ShownTexts(shown), (QStringList{"&Alpha", "Beta", "Gamma"}));
    EXPECT_FALSE(ActionNamed(shown, "Gamma")->isEnabled());

    ClickOn(shown, "&Alpha");
    EXPECT_FALSE(shown.isVisible());
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], form.Find<TMenuItem>("A"));
}

TEST(PopupMenu, AnItemWithoutAHandlerOnlyClosesTheMenu)
{
    TFakeDesktop desktop; // an error would show here
    std::vector<TObject*> senders;
    TTestForm form;
    form.Load(MenuDefinition, {Bound("AlphaClick", [&](TObject* s) { senders.push_back(s); })});
    auto* menu = form.Find<TPopupMenu>("M");
    menu->Popup(20, 20);
    ClickOn(*menu->Menu(), "Beta");
    EXPECT_FALSE(menu->Menu()->isVisible());
    EXPECT_TRUE(senders.empty());
    EXPECT_TRUE(desktop.Boxes.empty());
}

TEST(PopupMenu, TheKeyboardChoosesAnItemToo)
{
    std::vector<TObject*> senders;
    TTestForm form;
    form.Load(MenuDefinition, {Bound("AlphaClick", [&](TObject* s) { senders.push_back(s); })});
    auto* menu = form.Find<TPopupMenu>("M");
    menu->Popup(20, 20);
    QMenu& shown = *menu->Menu();
    QTest::keyClick(&shown, Qt::Key_A); // the access key of "&Alpha"
    EXPECT_FALSE(shown.isVisible());
    EXPECT_EQ(senders.size(), 1u);

    // The reference taken after the first Popup is used again, so a second Popup has to show the
    // same QMenu. The count of 1 then proves that Escape ran no handler.
    menu->Popup(20, 20);
    QTest::keyClick(&shown, Qt::Key_Escape);
    EXPECT_FALSE(shown.isVisible());
    EXPECT_EQ(senders.size(), 1u);
}

TEST(PopupMenu, ItemsThatGoAwayLeaveTheMenu)
{
    TTestForm form;
    form.Load(MenuDefinition, {Bound("AlphaClick", [](TObject*) {})});
    auto* menu = form.Find<TPopupMenu>("M");
    auto* beta = form.Find<TMenuItem>("B");
    menu->Popup(20, 20);
    // A change while the menu shows reaches it at once.
    form.Find<TMenuItem>("C")->SetCaption("Delta");
    EXPECT_TRUE(ActionNamed(*menu->Menu(), "Delta"));
    delete beta;
    // Three items less Beta: Gamma, now Delta, moves up from index 2 to 1.
    EXPECT_EQ(menu->Count(), 2);
    EXPECT_EQ(menu->Items(1)->Name(), "C");
    // No event loop runs here, so deletions put off with deleteLater are carried out by hand
    // before the texts are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ShownTexts(*menu->Menu()), (QStringList{"&Alpha", "Delta"}));
}

TEST(PopupMenu, OnlyMenuItemsGoInsideAMenu)
{
    TTestForm form;
    try {
        form.Load(u"object F: TTestForm\n  object M: TPopupMenu\n    object P: TPopupMenu\n    end\n  end\nend\n");
        // Reached only if Load throws nothing; the refusal must arrive as an EReadError that names
        // the inner component.
        FAIL() << "loaded";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Error reading P: TPopupMenu cannot hold TPopupMenu");
    }
}
