// The button page of the real window, driven by real clicks and keys: the image's
// alignment and margins on Button1, the command link and the split button.

#include "ControlTestSupport.h"
#include "controls/buttons/ButtonGeometry.h"
#include "controls/buttons/TImageMargins.h"
#include "mainform/MainForm.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

/// The real window, shown and active, its button page in front.
struct ButtonPage {
    TForm81 Form{nullptr};

    ButtonPage()
    {
        // The page is chosen before the window is shown, so the button is already on the visible
        // page when the window becomes active and the key presses have a focused control to go to.
        Form.PageControl1->SetActivePageIndex(1);
        ShowActive(Form);
    }
    TButton& Button1() { return *Form.Button1; }
    QMargins Margins() { return Button1().ImageMargins()->ToQMargins(); }
    /// Replaces the spin edit's text by typing `keys` into it, as a user would.
    void Type(const QString& keys)
    {
        QLineEdit* editor = Form.SpinEdit1;
        editor->setFocus(Qt::MouseFocusReason);
        editor->selectAll();
        if (keys.isEmpty())
            PressKey(Qt::Key_Delete);
        else
            TypeText(keys);
    }
};

/// A point of image 9 of ImageList1 that is drawn (not masked), relative to the image.
QPoint OpaquePoint(const QImage& picture)
{
    // The search starts at the middle row and goes down. White pixels are passed over because they
    // could match a white background even if no image had been drawn. A result of (-1, -1) means
    // that no pixel qualified, and callers must check for it before reading a pixel.
    for (int y = picture.height() / 2; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255 && (picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return {x, y};
    return {-1, -1};
}

/// Whether the face shows `picture` at its ImageRect, checked at one opaque pixel.
void ExpectImageShown(TButton& button, const QImage& picture)
{
    const QRect at = button.ImageRect();
    ASSERT_FALSE(at.isEmpty());
    const QPoint p = OpaquePoint(picture);
    ASSERT_GE(p.x(), 0);
    // The image's own pixel carries an alpha byte, which is masked off so that only the colour is
    // compared.
    EXPECT_EQ(PixelAt(Grab(&button), at.x() + p.x(), at.y() + p.y()), picture.pixel(p) & 0xFFFFFF);
}

} // namespace

// --- Geometry -------------------------------------------------------------------------

TEST(ButtonGeometry, ImageAndCaptionFormOneCentredBlock)
{
    // A 100 × 50 area, a 16 × 16 image with margins 10 (a 36 × 36 cell), a 40 × 13 caption.
    const QRect area(0, 0, 100, 50);
    struct Case {
        const char* name;
        TImageAlignment alignment;
        QRect image, text;
    };
    // In the first case the block is 36 + 40 = 76 wide and starts at (100 - 76) / 2 = 12. The
    // image follows its left margin at 22 and the caption the cell at 48. Across, each part is
    // centred by itself: the cell at (50 - 36) / 2 = 7, so the image at 17, and the caption at 18.
    // For iaTop the block is 49 high, and (50 - 49) / 2 rounds down to 0.
    const Case cases[] = {
        {"left: cell then caption, 76 wide", iaLeft, {22, 17, 16, 16}, {48, 18, 40, 13}},
        {"right: caption then cell", iaRight, {62, 17, 16, 16}, {12, 18, 40, 13}},
        {"top: cell above caption, 49 high", iaTop, {42, 10, 16, 16}, {30, 36, 40, 13}},
        {"bottom: caption above cell", iaBottom, {42, 23, 16, 16}, {30, 0, 40, 13}},
        {"center: both centred, caption over the image", iaCenter, {42, 17, 16, 16}, {30, 18, 40, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = ButtonGeometry::ContentLayout(area, {16, 16}, {40, 13}, c.alignment, {10, 10, 10, 10});
        EXPECT_EQ(layout.Image, c.image);
        EXPECT_EQ(layout.Text, c.text);
    }
    // Uneven margins shift the image within its cell: more on the left pushes it right.
    EXPECT_EQ(ButtonGeometry::ContentLayout(area, {16, 16}, {0, 0}, iaCenter, {20, 0, 0, 0}).Image, QRect(52, 17, 16, 16));
}

TEST(ButtonGeometry, ExtremeMarginsLeaveTheImageJustOutside)
{
    const QRect area(3, 3, 115, 51);
    constexpr int kMax = 2147483647;
    // Adding two such margins to the image's width does not fit in an int, so a plain sum would
    // overflow. The mixed sets pull the cell in opposite directions, which equal margins on all
    // sides do not test.
    const QMargins extremes[] = {{kMax, kMax, kMax, kMax}, {-kMax, -kMax, -kMax, -kMax}, {kMax, 0, -kMax, 0}, {0, -kMax, 0, kMax}};
    for (TImageAlignment a : {iaLeft, iaRight, iaTop, iaBottom, iaCenter})
        for (const QMargins& m : extremes) {
            const auto layout = ButtonGeometry::ContentLayout(area, {16, 16}, {40, 13}, a, m);
            // Never wrapped around into the area, never of another size.
            EXPECT_EQ(layout.Image.size(), QSize(16, 16));
            // The area grown by the image's own size is the furthest the image may go: there it
            // touches the area from outside without covering any of it. The caption gets the same
            // allowance with its own 40 x 13.
            EXPECT_TRUE(area.adjusted(-16, -16, 16, 16).contains(layout.Image)) << int(a);
            EXPECT_TRUE(area.adjusted(-40, -13, 40, 13).contains(layout.Text)) << int(a);
        }
}

// --- Start ----------------------------------------------------------------------------

TEST(ButtonPage, StartsWithTheImageLeftOfTheCaptionAndMarginsOfTen)
{
    ButtonPage p;
    TForm81& f = p.Form;
    EXPECT_EQ(f.GroupBox4->geometry(), QRect(6, -21, 364, 270)) << "above the page, so its caption is clipped";
    // Relative to the group box the button sits at (22 - 6, 3 + 21) = (16, 24), so it stays on the
    // page although the top of the box is cut off.
    EXPECT_EQ(f.Button1->mapTo(f.TabSheet2, QPoint(0, 0)), QPoint(22, 3));
    EXPECT_EQ(f.Button1->Caption(), "Button1");
    EXPECT_EQ(f.Button1->Images(), f.ImageList1);
    EXPECT_EQ(f.Button1->ImageIndex(), 9);
    EXPECT_EQ(f.Button1->ImageAlignment(), iaLeft);
    EXPECT_EQ(p.Margins(), QMargins(10, 10, 10, 10));
    EXPECT_EQ(f.RadioGroup4->ItemIndex(), 0);
    EXPECT_EQ(f.SpinEdit1->Text(), "10");

    const QRect image = f.Button1->ImageRect(), caption = f.Button1->CaptionRect();
    // QRect::right() is the last column inside the rectangle, not the one after it, hence the
    // further 1 to get the number of free columns.
    EXPECT_EQ(caption.left() - image.right() - 1, 10) << "the image's right margin, then the caption";
    // One pixel of slack allows for rounding when an even size is centred in an odd one or the
    // reverse.
    EXPECT_LE(std::abs(image.center().y() - f.Button1->rect().center().y()), 1) << "centred across";
    ExpectImageShown(*f.Button1, f.ImageList1->Image(9));

    // Styles given while loading are only stored: the sizes stay those of the definition.
    EXPECT_EQ(f.Button2->Style(), bsCommandLink);
    EXPECT_EQ(f.Button2->size(), QSize(337, 73));
    EXPECT_EQ(f.Button3->Style(), bsSplitButton);
    EXPECT_EQ(f.Button3->size(), QSize(209, 39));
    EXPECT_EQ(f.Button3->DropDownMenu(), f.PopupMenu1);
    EXPECT_TRUE(f.Button3->ArrowPart()->isVisible());
    EXPECT_EQ(f.Button1->ArrowPart(), nullptr) << "a push button has no arrow part";
}

// --- Alignment ------------------------------------------------------------------------

TEST(ButtonPage, EachRadioItemPlacesTheImageByItsName)
{
    ButtonPage p;
    TButton& b = p.Button1();
    const QImage picture = p.Form.ImageList1->Image(9);
    struct Case {
        int item;
        TImageAlignment expected;
        // Compares just the two rectangles, so a case checks the order of image and caption
        // without fixing pixel positions that depend on the font.
        std::function<bool(QRect image, QRect caption)> placed;
    };
    // Item 0 is selected at the start, so it comes last: clicked first, it would change nothing
    // and its case would pass without the handler having run.
    const Case cases[] = {
        {2, iaBottom, [](QRect i, QRect c) { return i.top() > c.bottom(); }},
        {3, iaTop, [](QRect i, QRect c) { return i.bottom() < c.top(); }},
        {1, iaRight, [](QRect i, QRect c) { return i.left() > c.right(); }},
        {4, iaCenter, [](QRect i, QRect c) { return (i.center() - c.center()).manhattanLength() <= 2; }},
        {0, iaLeft, [](QRect i, QRect c) { return i.right() < c.left(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(p.Form.RadioGroup4->Items()->Strings().at(c.item).toStdString());
        QAbstractButton* item = p.Form.RadioGroup4->Buttons(c.item);
        // The click goes near the left edge, where the radio mark is. The middle of a wide item
        // with a short text may lie outside the part that reacts to the mouse.
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
        // Stops here if the click missed, so that a wrong alignment below points to the handler
        // and not to the mouse position.
        ASSERT_EQ(p.Form.RadioGroup4->ItemIndex(), c.item);
        EXPECT_EQ(b.ImageAlignment(), c.expected);
        EXPECT_TRUE(c.placed(b.ImageRect(), b.CaptionRect()));
        if (c.expected != iaCenter) // there the caption is drawn over the image
            ExpectImageShown(b, picture);
    }
}

TEST(ButtonPage, AnItemWithoutAnEntryAssignsNothing)
{
    ButtonPage p;
    // A value other than the initial iaLeft is set directly, so both a fallback to the default and
    // a wrong assignment would be noticed.
    p.Button1().SetImageAlignment(iaTop);
    p.Form.RadioGroup4->Items()->Add("Diagonal");
    // The page has items 0 to 4, so the added one gets index 5, for which no alignment exists.
    p.Form.RadioGroup4->SetItemIndex(5);
    EXPECT_EQ(p.Button1().ImageAlignment(), iaTop);
}

// --- Margins --------------------------------------------------------------------------

TEST(ButtonPage, TypingIntoTheSpinEditSetsAllFourMargins)
{
    ButtonPage p;
    p.Type("2");
    EXPECT_EQ(p.Margins(), QMargins(2, 2, 2, 2));
    // The caret stands after the 2 and nothing is selected, so this key extends the text to 25 and
    // the margins follow each keystroke.
    TypeText("5");
    EXPECT_EQ(p.Margins(), QMargins(25, 25, 25, 25));
    EXPECT_EQ(p.Button1().CaptionRect().left() - p.Button1().ImageRect().right() - 1, 25);

    // On the way the text is a lone minus sign, which is no number yet; the check looks at the
    // margins after the whole text is in.
    p.Type("-5");
    EXPECT_EQ(p.Margins(), QMargins(-5, -5, -5, -5)) << "negative margins are accepted";

    // An empty text counts as 0 for the margins but is not rewritten to "0", neither at once nor
    // when the focus leaves.
    p.Type("");
    EXPECT_EQ(p.Form.SpinEdit1->Text(), "");
    EXPECT_EQ(p.Margins(), QMargins(0, 0, 0, 0));
    PressKey(Qt::Key_Tab);
    EXPECT_FALSE(p.Form.SpinEdit1->hasFocus());
    EXPECT_EQ(p.Form.SpinEdit1->Text(), "") << "leaving keeps the text as typed";

    p.Form.SpinEdit1->setFocus(Qt::MouseFocusReason);
    // Stepping down from the empty text starts at 0, so the result is -1.
    PressKey(Qt::Key_Down);
    EXPECT_EQ(p.Margins(), QMargins(-1, -1, -1, -1)) << "no lower limit";
}

TEST(ButtonPage, TheFourMarginsAreWrittenTopLeftBottomRight)
{
    ButtonPage p;
    std::vector<QMargins> seen;
    TImageMargins* margins = p.Button1().ImageMargins();
    // A copy of the handler is taken before it is replaced. The new one calls the copy to keep the
    // button's layout going; calling OnChange itself would recurse without end.
    const auto relayout = margins->OnChange;
    margins->OnChange = [&] {
        seen.push_back(margins->ToQMargins());
        relayout();
    };
    p.Type("7");
    // QMargins lists left, top, right, bottom, so the first entry shows the top margin written
    // first, then left, bottom and right. One digit is typed because each change of the value
    // writes four margins; two digits would give eight entries.
    const std::vector<QMargins> expected{{10, 7, 10, 10}, {7, 7, 10, 10}, {7, 7, 10, 7}, {7, 7, 7, 7}};
    EXPECT_EQ(seen, expected);
}

TEST(ButtonPage, ATextOfTheSameValueChangesNoMarginAndPaintsNothing)
{
    ButtonPage p;
    QWidget* face = &p.Button1();
    TPaintCounter counter(face);
    int writes = 0;
    TImageMargins* margins = p.Button1().ImageMargins();
    const auto relayout = margins->OnChange;
    margins->OnChange = [&] {
        ++writes;
        relayout();
    };
    QLineEdit* editor = p.Form.SpinEdit1;
    editor->setFocus(Qt::MouseFocusReason);
    // With the caret in front of the 10, the plus sign makes +10: another text, but the same
    // number.
    editor->setCursorPosition(0);
    // Focusing the editor may itself cause painting. Pending events are run first and the count is
    // then cleared, so what is counted later comes from the typing alone.
    Settle();
    counter.Counts[face] = 0;
    TypeText("+");
    Settle();
    EXPECT_EQ(p.Form.SpinEdit1->Text(), "+10");
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(counter.Counts[face], 0) << "no re-layout";

    TypeText("1"); // +110: a real change re-lays and repaints
    Settle();
    // The caret is now behind the plus sign, so the 1 makes +110, and each of the four margins
    // reports its change once.
    EXPECT_EQ(writes, 4);
    EXPECT_GT(counter.Counts[face], 0);
    p.Button1().removeEventFilter(&counter);
}

TEST(ButtonPage, ExtremeMarginsDrawWithoutFailing)
{
    ButtonPage p;
    TButton& b = p.Button1();
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int, so
    // negating that literal would not give an int.
    for (int v : {2147483647, -2147483647 - 1}) {
        for (TImageAlignment a : {iaLeft, iaRight, iaTop, iaBottom, iaCenter}) {
            SCOPED_TRACE(v);
            b.SetImageAlignment(a);
            // The margins change one at a time, so the layout also passes through mixed states,
            // such as an extreme left margin beside ordinary other ones.
            b.ImageMargins()->SetLeft(v);
            b.ImageMargins()->SetTop(v);
            b.ImageMargins()->SetRight(v);
            b.ImageMargins()->SetBottom(v);
            const QImage shot = Grab(&b);
            EXPECT_FALSE(shot.isNull());
            // Equal margins keep the image centred in its cell; beside it, the caption
            // goes far off the face (over it, it stays centred).
            EXPECT_EQ(b.ImageRect().size(), QSize(16, 16));
            EXPECT_TRUE(b.rect().adjusted(-16, -16, 16, 16).contains(b.ImageRect()));
            // The rectangle is drawn in by 3 pixels on each side, so a caption that merely reaches
            // the edge of the face does not count as visible.
            EXPECT_EQ(b.CaptionRect().intersects(b.rect().adjusted(3, 3, -3, -3)), a == iaCenter) << int(a);
        }
    }
}

TEST(ButtonPage, ADisabledButtonShowsItsImageGrey)
{
    ButtonPage p;
    TButton& b = p.Button1();
    const QImage picture = p.Form.ImageList1->Image(9);
    b.SetEnabled(false);
    const QRect at = b.ImageRect();
    const QImage shot = Grab(&b);
    bool sawGrey = false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Partly transparent pixels are mixed with the face behind them, so they say nothing
            // certain about the image's own colour.
            if (qAlpha(picture.pixel(x, y)) != 255)
                continue;
            const QColor c(PixelAt(shot, at.x() + x, at.y() + y));
            ASSERT_TRUE(c.red() == c.green() && c.green() == c.blue()) << x << "," << y;
            // An empty light grey face would pass the equality test as well. At least one pixel
            // darker than 200 shows that the image was really drawn.
            sawGrey = sawGrey || c.red() < 200;
        }
    EXPECT_TRUE(sawGrey) << "the picture still shows, in grey";
}

// --- Command link ---------------------------------------------------------------------

TEST(ButtonPage, TheCommandLinkShowsItsNoteBeneathTheCaption)
{
    ButtonPage p;
    TButton& link = *p.Form.Button2;
    EXPECT_EQ(link.Caption(), "Button with Style set to bsCommandLink");
    EXPECT_EQ(link.CommandLinkHint(), "This is the CommandLinkHint property");
    EXPECT_TRUE(link.WordWrap());

    // Two shots that differ just in the note are compared. The caption and the frame look the same
    // in both and cancel out, so the rows that differ are those the note covers.
    const QImage withNote = Grab(&link);
    link.SetCommandLinkHint("");
    const QImage without = Grab(&link);
    int firstRow = -1, lastRow = -1;
    for (int y = 0; y < withNote.height(); ++y)
        for (int x = 0; x < withNote.width(); ++x)
            if (withNote.pixel(x, y) != without.pixel(x, y)) {
                // Rows are visited from the top, so the first difference is kept once and the last
                // one is overwritten until the end.
                firstRow = firstRow < 0 ? y : firstRow;
                lastRow = y;
            }
    ASSERT_GE(firstRow, 0) << "the note is drawn";
    // This also shows that removing the note does not move the caption, since a shifted caption
    // would make rows further up differ.
    EXPECT_GT(firstRow, ButtonGeometry::CommandLinkPadding + 12) << "beneath the main text";
    EXPECT_LT(lastRow, link.height());

    // The note was cleared for the second shot and must be back before the description is read.
    link.SetCommandLinkHint("This is the CommandLinkHint property");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&link);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), "Button with Style set to bsCommandLink");
    EXPECT_EQ(a->text(QAccessible::Description), "This is the CommandLinkHint property");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(p.Form.Button1)->text(QAccessible::Name), "Button1");
}

// --- Split button ---------------------------------------------------------------------

TEST(ButtonPage, TheArrowPartDropsTheMenuAtTheBottomLeftCorner)
{
    ButtonPage p;
    TButton& split = *p.Form.Button3;
    std::vector<bool> menuShownAtDropDownClick;
    split.OnDropDownClick = [&](TObject*) {
        // Menu() may still be null before the first drop, so it is tested before its visibility is
        // asked. Each call adds one entry, which records both how often the event came and whether
        // the menu was already open.
        menuShownAtDropDownClick.push_back(p.Form.PopupMenu1->Menu() && p.Form.PopupMenu1->Menu()->isVisible());
    };
    QSignalSpy clicks(&split, &QPushButton::clicked);

    QAbstractButton* arrow = split.ArrowPart();
    EXPECT_EQ(arrow->geometry(), ButtonGeometry::SplitArrowRect(split.size()));
    QTest::mouseClick(arrow, Qt::LeftButton);
    // The menu is fetched after the click, which is what brings it up, and the assertion guards
    // the uses below.
    QMenu* menu = p.Form.PopupMenu1->Menu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->activeAction(), nullptr) << "opened by the pointer, no item is highlighted";
    // The point (0, height) is the first row below the face at its left edge, so the menu's top
    // left corner touches the button without covering it.
    EXPECT_EQ(menu->pos(), split.mapToGlobal(QPoint(0, split.height())));
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"One", "Two", "Three", "Four"}));
    EXPECT_EQ(menuShownAtDropDownClick, std::vector<bool>{false}) << "OnDropDownClick first, then the menu";
    EXPECT_EQ(clicks.count(), 0) << "the arrow part is no click of the button";
    // Closed by hand so that the visibility check after the next click tells what that click did.
    menu->hide();

    // The centre of the main part is used, not that of the whole button, to keep the click clear
    // of the arrow.
    QTest::mouseClick(&split, Qt::LeftButton, {}, ButtonGeometry::SplitMainRect(split.size()).center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(menu->isVisible()) << "the main part drops nothing";
    EXPECT_EQ(menuShownAtDropDownClick.size(), 1u);
}

TEST(ButtonPage, TheKeyboardAndScreenReadersReachTheSplitMenu)
{
    ButtonPage p;
    TButton& split = *p.Form.Button3;
    split.setFocus(Qt::TabFocusReason);
    // Alt+Down acts on the focused split button itself; the arrow part is not clicked or focused
    // for it.
    PressKey(Qt::Key_Down, Qt::AltModifier);
    QMenu* menu = p.Form.PopupMenu1->Menu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    // Opened from the keyboard, it starts at its first item, as desktop menus do.
    ASSERT_TRUE(menu->activeAction());
    EXPECT_EQ(menu->activeAction()->text(), "One");
    menu->hide();

    // The arrow part is a child button of the face with an action that drops the menu.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&split);
    EXPECT_EQ(face->text(QAccessible::Name), "Button with Style set to bsSplitButton");
    QAccessibleInterface* arrow = nullptr;
    // The child is recognised by the widget it stands for, so its position among the children does
    // not matter.
    for (int i = 0; i < face->childCount(); ++i)
        if (face->child(i)->object() == split.ArrowPart())
            arrow = face->child(i);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->role(), QAccessible::Button);
    EXPECT_EQ(arrow->text(QAccessible::Name), "Open menu");
    QAccessibleActionInterface* actions = arrow->actionInterface();
    ASSERT_TRUE(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Waits while events are processed, so the menu may also open after doAction has returned. It
    // was hidden above, so being visible now is the work of the action.
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
}
