// The new controls page of the real window, driven by real input: the buttoned edit's
// search and clear buttons, the link, the balloon on Button4, the keyboard order.

#include "ControlTestSupport.h"
#include "FakeSystemTimers.h"
#include "application/TApplication.h"
#include "controls/hints/THintWindow.h"
#include "mainform/MainForm.h"

#include <QAccessible>
#include <QClipboard>
#include <QCursor>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using TPhase = TCustomHint::TPhase;

/// The real window on a fake desktop and fake timers, shown and active.
struct Page {
    // Desktop and Timers are declared before Form, so they exist while the window is built and, as
    // members die in reverse order, outlive it. Tests read Desktop's Boxes and Urls to see which
    // message boxes and addresses the page asked for.
    TFakeDesktop Desktop;
    TFakeSystemTimers Timers; // before the window: the balloon's clock comes from here
    TForm81 Form{nullptr};
    // Counts OnChange calls made after the constructor has hooked the edit; tests that type first
    // set it back to 0.
    int Changes = 0;

    Page()
    {
        // The window is shown before the hook goes in, so a change raised while showing is not
        // counted. It has to be active for the edit to take the focus.
        ShowActive(Form);
        // Count the edit's changes around the page's own handler.
        TNotifyEvent handler = Edit()->OnChange;
        // The saved handler still runs after the count, so the page reacts as it does in use. It
        // is called unchecked, which relies on the form having assigned OnChange already. The
        // lambda holds this Page's address, so a Page must stay where it was built.
        Edit()->OnChange = [this, handler](TObject* sender) {
            ++Changes;
            handler(sender);
        };
    }
    TButtonedEdit* Edit() const { return Form.ButtonedEdit2; }
    QWidget* Face(TEditButton* b) const { return Edit()->ButtonFace(b); }
    QWidget* SearchFace() const { return Face(Edit()->LeftButton()); }
    QWidget* ClearFace() const { return Face(Edit()->RightButton()); }
    QMargins Margins() const { return Edit()->textMargins(); }
    // A failed ASSERT here returns from this helper only; the calling test records the failure but
    // runs on.
    void FocusEdit() const
    {
        Edit()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(Edit()->hasFocus());
    }

    /// The pointer enters Button4 at its middle, as the window system reports it.
    void EnterButton4()
    {
        QWidget* b = Form.Button4;
        const QPoint local = b->rect().center();
        // The real cursor is moved as well as the event sent, because the balloon's place is
        // checked against QCursor::pos(). The event then carries the same point in button, window
        // and screen coordinates.
        QCursor::setPos(b->mapToGlobal(local));
        QEnterEvent enter(local, b->mapTo(b->window(), local), b->mapToGlobal(local));
        // sendEvent delivers before it returns, so the hint's phase can be checked right after
        // this call.
        QApplication::sendEvent(b, &enter);
    }
    // Only the event is sent; the cursor itself stays over the button.
    void LeaveButton4()
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Form.Button4, &leave);
    }
    TBalloonHint* Balloon() const { return Form.BalloonHint1; }
};

// The caption a message box is expected to carry; without an Application object this is an empty
// string.
QString Title()
{
    return Application ? Application->Title() : QString();
}

} // namespace

TEST(NewControlsPage, StartsOnTheFirstPageWithTheSearchButtonOnlyAndItsMargins)
{
    Page p;
    EXPECT_EQ(p.Form.PageControl1->ActivePageIndex(), 0);
    EXPECT_TRUE(p.Form.TabSheet1->isVisible());
    EXPECT_EQ(p.Edit()->Text(), QString());
    EXPECT_TRUE(p.SearchFace()->isVisible());
    EXPECT_FALSE(p.ClearFace()->isVisible());
    // Both the face widget and the button's own Visible property are checked, since either could
    // be out of step with the other.
    EXPECT_FALSE(p.Edit()->RightButton()->Visible());
    EXPECT_EQ(p.Margins().left(), 18);
    EXPECT_EQ(p.Margins().right(), 0);
    // Inside the 2-pixel border, at the inner area's left end: x 0 to 15 of it.
    EXPECT_EQ(p.SearchFace()->geometry(), QRect(2, 2, 16, 16));
    EXPECT_EQ(p.Changes, 0);
}

TEST(NewControlsPage, TheWrappedLabelKeepsItsWidthAndTakesTheHeightOfItsLines)
{
    Page p;
    const TLabel* label = p.Form.Label13;
    EXPECT_EQ(label->BoundsRect(), QRect(24, 81, 234, 65)); // five lines of 13
    ASSERT_EQ(label->LineRects().size(), 5u);
    // QRect::right() is left + width - 1, so in a label 234 wide the last column is 233.
    for (const QRect& line : label->LineRects())
        EXPECT_LE(line.right(), 233);
}

TEST(NewControlsPage, ClearButtonShowsExactlyWhileThereIsText)
{
    Page p;
    p.FocusEdit();
    TypeText(QStringLiteral("a"));
    EXPECT_TRUE(p.ClearFace()->isVisible());
    EXPECT_EQ(p.ClearFace()->geometry(), QRect(103, 2, 16, 16)); // x 101 to 116 of the inner area
    EXPECT_EQ(p.Margins().right(), 18);

    PressKey(Qt::Key_Backspace);
    EXPECT_FALSE(p.ClearFace()->isVisible());
    EXPECT_EQ(p.Margins().right(), 0);

    // Pasting changes the text by another route than typing, and the clear button has to follow
    // that too.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(p.Edit()->Text(), QStringLiteral("pasted"));
    EXPECT_TRUE(p.ClearFace()->isVisible());

    // The right button follows the edit's width.
    p.Edit()->SetWidth(151);
    // The face ends at the 2-pixel border: 151 - 2 - 16 = 133. The earlier 103 fits a width of 121
    // in the same way.
    EXPECT_EQ(p.ClearFace()->geometry(), QRect(133, 2, 16, 16));
}

TEST(NewControlsPage, ClearButtonClickEmptiesTheEditWithOneChangeAndKeepsTheFocus)
{
    Page p;
    p.FocusEdit();
    TypeText(QStringLiteral("abc"));
    // Typing has already been counted, so the count restarts to isolate the click.
    p.Changes = 0;
    QTest::mouseClick(p.ClearFace(), Qt::LeftButton);
    EXPECT_EQ(p.Edit()->Text(), QString());
    EXPECT_EQ(p.Changes, 1);
    EXPECT_FALSE(p.ClearFace()->isVisible());
    EXPECT_EQ(p.Margins().right(), 0);
    EXPECT_TRUE(p.Edit()->hasFocus());
}

TEST(NewControlsPage, TextWritesChangeOnceAndThePresentTextNotAtAll)
{
    Page p;
    p.Edit()->SetText(QStringLiteral("abc"));
    // Writing the text that is already there raises no OnChange, so the count stays at 1 after two
    // calls.
    p.Edit()->SetText(QStringLiteral("abc"));
    EXPECT_EQ(p.Changes, 1);
    EXPECT_TRUE(p.Edit()->RightButton()->Visible());
}

TEST(NewControlsPage, SearchButtonShowsTheBoxWhateverTheText)
{
    for (const QString& text : {QString(), QStringLiteral("query")}) {
        SCOPED_TRACE(text.toStdString());
        // A fresh page for each text starts with no recorded boxes, so the single box found
        // belongs to this round's click.
        Page p;
        p.Edit()->SetText(text);
        QTest::mouseClick(p.SearchFace(), Qt::LeftButton);
        ASSERT_EQ(p.Desktop.Boxes.size(), 1u);
        EXPECT_EQ(p.Desktop.Boxes[0].Text, QStringLiteral("Left Button Clicked"));
        EXPECT_EQ(p.Desktop.Boxes[0].Caption, Title());
        EXPECT_EQ(p.Desktop.Boxes[0].Icon, TMsgDlgType::mtCustom); // no icon
        EXPECT_EQ(p.Edit()->Text(), text);
    }
}

TEST(NewControlsPage, PressOnAButtonAndReleaseElsewhereIsNoClick)
{
    Page p;
    QWidget* face = p.SearchFace();
    QTest::mousePress(face, Qt::LeftButton, {}, QPoint(8, 8));
    // The face is 16 pixels wide, x 0 to 15, so 60 lies well outside it. The move and the release
    // still go to the face, as they do for a widget that holds the mouse after a press.
    QTest::mouseMove(face, QPoint(60, 8));
    QTest::mouseRelease(face, Qt::LeftButton, {}, QPoint(60, 8));
    EXPECT_TRUE(p.Desktop.Boxes.empty());
}

TEST(NewControlsPage, EditButtonsTakeNoFocusAndShowTheArrow)
{
    Page p;
    for (QWidget* face : {p.SearchFace(), p.ClearFace()}) {
        EXPECT_EQ(face->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(face->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST(NewControlsPage, TabGoesFromTheEditToButton4)
{
    Page p;
    p.FocusEdit();
    PressKey(Qt::Key_Tab);
    EXPECT_TRUE(p.Form.Button4->hasFocus());
    // The link can be focused by a click, but with TabStop off it is no stop on the way from the
    // edit to Button4.
    EXPECT_FALSE(p.Form.LinkLabel1->TabStop());
}

TEST(NewControlsPage, AClickOnAnEditButtonLeavesTheFocusWhereItWas)
{
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "clear button" : "search button");
        Page p;
        p.FocusEdit();
        // The text is needed even for the search round's check that it survives, and in the clear
        // round it is what makes the clear button visible.
        TypeText(QStringLiteral("abc"));
        PressKey(Qt::Key_Tab);
        QWidget* button4 = p.Form.Button4;
        ASSERT_TRUE(button4->hasFocus());
        // As the window system reports it: the pointer enters the button, then presses
        // and releases there, through the window.
        QWidget* face = clear ? p.ClearFace() : p.SearchFace();
        const QPoint local = face->rect().center();
        const QPoint at = face->mapTo(face->window(), local);
        QEnterEvent enter(local, at, face->mapToGlobal(local));
        QApplication::sendEvent(face, &enter);
        // Hovered, the button is not focused, not even as told to assistive technologies.
        EXPECT_FALSE(face->hasFocus());
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(face)->state().focused);
        // The click goes to the native window at a window coordinate, so Qt itself has to find the
        // face under the point, which a click sent straight to the widget would skip.
        QTest::mouseClick(p.Form.windowHandle(), Qt::LeftButton, {}, at);
        // Each round checks both effects: clear empties the text and opens no box, search keeps
        // the text and opens one.
        EXPECT_EQ(p.Edit()->Text(), clear ? QString() : QStringLiteral("abc"));
        EXPECT_EQ(p.Desktop.Boxes.size(), clear ? 0u : 1u);
        EXPECT_TRUE(button4->hasFocus());
        EXPECT_EQ(QApplication::focusWidget(), button4);
    }
}

TEST(NewControlsPage, LinkClickHandsTheAddressToTheDesktopAndPlainTextDoesNothing)
{
    Page p;
    TLinkLabel* link = p.Form.LinkLabel1;
    EXPECT_EQ(link->DisplayText(), QStringLiteral("Use HTML Anchor tag for links:  Talvoro"));
    ASSERT_EQ(link->LinkRects().size(), 1u);
    const QRect talvoro = link->LinkRects()[0];

    // Same height as the link but at x 5, on the plain words before it, so only the horizontal
    // position decides.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, talvoro.center().y()));
    EXPECT_TRUE(p.Desktop.Urls.empty());

    QTest::mouseClick(link, Qt::LeftButton, {}, talvoro.center());
    ASSERT_EQ(p.Desktop.Urls.size(), 1u);
    EXPECT_EQ(p.Desktop.Urls[0], QUrl(QStringLiteral("http://www.example.com/")));

    // Clicking focused it: Enter opens the same link.
    ASSERT_TRUE(link->hasFocus());
    PressKey(Qt::Key_Return);
    EXPECT_EQ(p.Desktop.Urls.size(), 2u);
}

TEST(NewControlsPage, AssistiveTechnologiesSeeTheButtonsAndTheLink)
{
    Page p;
    QAccessibleInterface* search = QAccessible::queryAccessibleInterface(p.SearchFace());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->role(), QAccessible::Button);
    EXPECT_EQ(search->text(QAccessible::Name), QStringLiteral("Search"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(p.ClearFace())->text(QAccessible::Name), QStringLiteral("Clear"));

    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(p.Form.LinkLabel1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->role(), QAccessible::StaticText);
    ASSERT_EQ(label->childCount(), 1);
    QAccessibleInterface* link = label->child(0);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("Talvoro"));
    EXPECT_EQ(label->indexOfChild(link), 0);
    ASSERT_NE(link->actionInterface(), nullptr);
    // The press action offered to assistive technologies must open the address just as a mouse
    // click does.
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(p.Desktop.Urls.size(), 1u);
}

TEST(NewControlsPageBalloon, ShowsAfterTheDelayAtThePointerAndFadesWhenLeft)
{
    Page p;
    p.EnterButton4();
    // 499 and then 1 more pin the delay to exactly 500 ms: before that the hint is waiting and has
    // no window at all.
    p.Timers.Advance(499);
    EXPECT_EQ(p.Balloon()->Phase(), TPhase::Waiting);
    EXPECT_EQ(p.Balloon()->HintWindow(), nullptr);

    p.Timers.Advance(1);
    THintWindow* window = p.Balloon()->HintWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(p.Balloon()->Phase(), TPhase::FadingIn);
    EXPECT_EQ(p.Balloon()->Title(), QStringLiteral("Short Hint"));
    EXPECT_EQ(p.Balloon()->Description(), QStringLiteral("This is the hint for the button"));
    EXPECT_EQ(p.Balloon()->ImageIndex(), 0);
    // The position is read back rather than assumed, so the expected place holds wherever the
    // cursor really ended up.
    const QPoint pointer = QCursor::pos();
    const QRect screen = window->screen()->geometry();
    EXPECT_EQ(window->Place().StemUp, pointer.y() < screen.center().y());
    // PlaceHint is called with the same inputs the balloon should use, so this checks that they
    // are passed on, not the placing rule itself.
    EXPECT_EQ(window->geometry(), PlaceHint(pointer, p.Balloon()->HintSize(), screen, bhsBalloon).Rect);
    EXPECT_EQ(window->windowFlags() & Qt::WindowDoesNotAcceptFocus, Qt::WindowDoesNotAcceptFocus);
    // A balloon that took mouse events could come under the pointer and make the button look left,
    // which would withdraw the hint.
    EXPECT_TRUE(window->testAttribute(Qt::WA_TransparentForMouseEvents));

    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(window);
    EXPECT_EQ(spoken->role(), QAccessible::ToolTip);
    EXPECT_TRUE(spoken->text(QAccessible::Name).contains(QStringLiteral("This is the hint for the button")));

    p.Timers.Advance(TCustomHint::FadeTime);
    EXPECT_EQ(p.Balloon()->Phase(), TPhase::Shown);
    p.Timers.Advance(60'000); // HideAfter -1: no time limit
    EXPECT_EQ(p.Balloon()->Phase(), TPhase::Shown);

    p.LeaveButton4();
    EXPECT_EQ(p.Balloon()->Phase(), TPhase::FadingOut);
    p.Timers.Advance(TCustomHint::FadeTime);
    EXPECT_EQ(p.Balloon()->Phase(), TPhase::None);
    EXPECT_EQ(p.Balloon()->HintWindow(), nullptr);
}

TEST(NewControlsPageBalloon, LeavingDuringTheWaitShowsNothing)
{
    Page p;
    p.EnterButton4();
    p.Timers.Advance(300);
    p.LeaveButton4();
    // 300 + 1000 goes well past the 500 mark, so a wait that had not been cancelled would have
    // shown the balloon by now.
    p.Timers.Advance(1000);
    EXPECT_EQ(p.Balloon()->Phase(), TPhase::None);
    EXPECT_EQ(p.Balloon()->HintWindow(), nullptr);
}

TEST(NewControlsPageBalloon, EnteringAgainDuringTheFadeOutShowsAtOnce)
{
    Page p;
    p.EnterButton4();
    // One call runs through the wait and the whole fade-in, including the timer that starts on the
    // way.
    p.Timers.Advance(500 + TCustomHint::FadeTime);
    p.LeaveButton4();
    p.Timers.Advance(TCustomHint::FadeTime / 2);
    ASSERT_EQ(p.Balloon()->Phase(), TPhase::FadingOut);

    p.EnterButton4();
    // No time is advanced after entering, so the balloon skips both the wait and the fade-in and
    // returns to full opacity at once.
    EXPECT_EQ(p.Balloon()->Phase(), TPhase::Shown);
    ASSERT_NE(p.Balloon()->HintWindow(), nullptr);
    EXPECT_EQ(p.Balloon()->HintWindow()->windowOpacity(), 1.0);
}

TEST(NewControlsPageBalloon, HideAfterWithdrawsAndClosingTheWindowWithdraws)
{
    Page p;
    p.Balloon()->SetHideAfter(1000);
    p.EnterButton4();
    // The limit counts from the end of the fade-in: at 999 of 1000 the balloon still stands, and 1
    // more starts the fade-out.
    p.Timers.Advance(500 + TCustomHint::FadeTime + 999);
    EXPECT_EQ(p.Balloon()->Phase(), TPhase::Shown);
    p.Timers.Advance(1 + TCustomHint::FadeTime);
    EXPECT_EQ(p.Balloon()->Phase(), TPhase::None);

    // With the limit off again, only closing the window can withdraw the next balloon.
    p.Balloon()->SetHideAfter(-1);
    // The balloon went by itself while the button still counted as entered, so that visit is ended
    // before a new one begins.
    p.LeaveButton4();
    p.EnterButton4();
    p.Timers.Advance(500);
    ASSERT_NE(p.Balloon()->HintWindow(), nullptr);
    // Closing drops the balloon in the middle of its fade-in, with no fade-out: the phase is None
    // without any time advanced.
    p.Form.close();
    EXPECT_EQ(p.Balloon()->HintWindow(), nullptr);
    EXPECT_EQ(p.Balloon()->Phase(), TPhase::None);
}

TEST(NewControlsPageBalloon, OnlyButton4HasAHintComponentAndNoWidgetATooltip)
{
    Page p;
    for (int i = 0; i < p.Form.ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(p.Form.Components(i));
        // Components that are not controls have no hint of their own to check.
        if (!control)
            continue;
        SCOPED_TRACE(control->Name().toStdString());
        const bool shows = control->ShowsHint() && !control->Hint().isEmpty();
        EXPECT_EQ(shows, control == p.Form.Button4);
        if (control != p.Form.Button4) {
            EXPECT_EQ(control->HintComponent(), nullptr);
        }
    }
    EXPECT_EQ(p.Form.Button4->HintComponent(), p.Balloon());
    // Qt's own tooltip would appear beside the balloon. The search is recursive, so it also
    // reaches child widgets that are not components of the form.
    for (QWidget* w : p.Form.findChildren<QWidget*>())
        EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
}
