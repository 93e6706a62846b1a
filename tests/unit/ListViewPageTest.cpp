// The list view groups page of the real window: its form data, its layout as the
// window grows, the column limits under real drags and clicks on the header row, and
// what a user and a screen reader find in its two groups.

#include "ListViewTestSupport.h"
#include "mainform/MainForm.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

/// The real window with the list view groups page in front.
struct Page {
    TForm81 Form{nullptr};

    // Passing false leaves the window unshown, which is enough for tests that read only what
    // loading produced.
    explicit Page(bool show = true)
    {
        // Pages count from zero, so 4 is the fifth page, "ListView Groups". It is brought to the
        // front before the window is shown.
        Form.PageControl1->SetActivePageIndex(4);
        if (show) {
            Form.Show();
            Settle();
        }
    }
    TListView* List() const { return Form.ListView1; }
};

/// A pixel of `picture` that its mask leaves opaque and that is not white, so that
/// finding it proves the picture was drawn.
QPoint OpaqueColouredPixel(const QImage& picture)
{
    // Searches row by row and returns the first match, or (-1, -1) when there is none, so a caller
    // has to check the result before using it as a position.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            // A QRgb carries its alpha in the top byte. The mask drops it, so that opaque white,
            // 0xFFFFFFFF, compares equal to 0xFFFFFF and is passed over.
            if (qAlpha(c) == 255 && (c & 0xFFFFFF) != 0xFFFFFF)
                return {x, y};
        }
    return {-1, -1};
}

/// Contrast of two colours after the accessibility guidelines (1 to 21).
double ContrastOf(QRgb a, QRgb b)
{
    // Turns each channel from its stored value into linear light and weighs the three by how
    // bright they look. The weights add up to 1, so black gives 0 and white gives 1.
    auto luminance = [](QRgb c) {
        auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant. White and
    // black give 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The strongest contrast to `background` among the pixels of `area`: the pen's own,
/// where a character's stroke covers a pixel whole.
double StrongestContrast(const QImage& picture, QRect area, QRgb background)
{
    // 1 is the lowest contrast there is, so an empty area, or one wholly outside the picture,
    // returns 1 and fails a check for readable text.
    double strongest = 1;
    // Cutting the area to the picture keeps the pixel reads below inside the image. A QRect's
    // right and bottom are its last pixels, hence the inclusive loops.
    area = area.intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, ContrastOf(picture.pixel(x, y), background));
    return strongest;
}

/// The desktop's dark look: light text on dark grounds.
QPalette DarkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53), base(42, 42, 42), text(Qt::white);
    // Only the first entry names std::pair: the element type of the list is deduced from it, and
    // the other braced entries are converted to that type.
    for (auto [role, colour] : {std::pair{QPalette::Window, window}, {QPalette::WindowText, text}, {QPalette::Base, base}, {QPalette::AlternateBase, window}, {QPalette::Text, text}, {QPalette::Button, window}, {QPalette::ButtonText, text}, {QPalette::Light, QColor(80, 80, 80)}, {QPalette::Midlight, QColor(66, 66, 66)}, {QPalette::Mid, QColor(40, 40, 40)}, {QPalette::Dark, QColor(35, 35, 35)}, {QPalette::Shadow, QColor(20, 20, 20)}, {QPalette::Highlight, QColor(42, 130, 218)}, {QPalette::HighlightedText, text}})
        p.setColor(role, colour);
    return p;
}

} // namespace

TEST(ListViewPage, GroupTextsReadOnLightAndDarkPalettes)
{
    // The palette belongs to the whole application, so it is kept here and put back after each
    // pass. Otherwise later tests would paint with the dark colours.
    const QPalette desktop = QApplication::palette();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(dark ? DarkPalette() : desktop);
        {
            // The page stands in a block of its own: it is built after the palette is set and is
            // gone before the desktop's palette returns.
            Page p;
            const QImage picture = Grab(p.List()->ListArea());
            // A pixel next to the top left corner serves as the ground colour that all the
            // contrasts below are measured against.
            const QRgb background = picture.pixel(1, 1);
            // Shows that the list took its ground from the palette at all. Without this, the dark
            // pass could succeed on a list that stayed white.
            EXPECT_EQ(dark, qGray(background) < 128);
            const std::vector<TListView::TGroupArea> areas = p.List()->GroupAreas();
            ASSERT_EQ(areas.size(), 2u);
            for (const TListView::TGroupArea& a : areas)
                for (const auto& [part, rect] : {std::pair{"header", a.Header}, {"top description", a.TopDescription}, {"bottom description", a.BottomDescription}, {"footer", a.Footer}}) {
                    SCOPED_TRACE(part);
                    // 4.5 is the guidelines' minimum contrast for text of normal size.
                    EXPECT_GE(StrongestContrast(picture, rect, background), 4.5);
                }
            // The rule right of the title: faint on white, as it always was; on a dark
            // ground it stands out like the text.
            const TListView::TGroupArea& first = areas.front();
            // Read one pixel inside the header's right edge at half its height, where the rule
            // runs and the title's characters do not reach.
            const QRgb rule = picture.pixel(first.Header.right() - 1, first.Header.center().y());
            if (dark)
                EXPECT_GE(ContrastOf(rule, background), 4.5);
            else
                EXPECT_EQ(rule & 0xFFFFFF, 0x9DB2DEu);
        }
        QApplication::setPalette(desktop);
    }
}

TEST(ListViewPage, TheDefinitionGivesTheLabelTheColumnsAndTheGroups)
{
    // The window is not shown, so everything below comes from loading the definition alone.
    Page p(false);
    TForm81& f = p.Form;
    EXPECT_EQ(f.TabSheet3->Caption(), "ListView Groups");
    EXPECT_EQ(f.TabSheet3->ImageIndex(), 4);
    EXPECT_EQ(f.Label15->Caption(), "Both the TTreeView and the TListView now support grouping.  Developers can place "
                                    "items into groups, and assign any item to any group.");
    EXPECT_FALSE(f.Label15->AutoSize());
    EXPECT_TRUE(f.Label15->WordWrap());

    TListView* list = p.List();
    EXPECT_EQ(list->ViewStyle(), vsReport);
    EXPECT_TRUE(list->GroupView());
    EXPECT_EQ(list->SmallImages(), f.ImageList1);
    EXPECT_EQ(list->GroupHeaderImages(), f.ImageList2);
    EXPECT_TRUE(list->TabStop());
    EXPECT_FALSE(list->FullDrag());
    EXPECT_FALSE(list->HeaderRow()->sectionsMovable()) << "captions cannot be dragged to reorder";
    EXPECT_TRUE(list->HideSelection());
    EXPECT_EQ(list->Items()->Count(), 0);

    struct Column {
        const char* Caption;
        int Width, MinWidth;
    };
    const Column columns[] = {{"Pet", 75, 75}, {"Description", 300, 300}};
    ASSERT_EQ(list->Columns()->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TListColumn* c = list->Columns()->Items(i);
        SCOPED_TRACE(columns[i].Caption);
        EXPECT_EQ(c->Caption(), columns[i].Caption);
        EXPECT_EQ(c->Width(), columns[i].Width);
        EXPECT_EQ(c->MinWidth(), columns[i].MinWidth);
        // A maximum of 0 sets no upper limit, so these columns are bounded only from below.
        EXPECT_EQ(c->MaxWidth(), 0);
        EXPECT_EQ(c->Alignment(), taLeftJustify);
        EXPECT_FALSE(c->AutoSize());
        EXPECT_EQ(c->ImageIndex(), -1);
        EXPECT_EQ(list->HeaderRow()->model()->headerData(i, Qt::Horizontal).toString(), columns[i].Caption);
    }
    EXPECT_EQ(ShownWidths(list), (std::vector<int>{75, 300}));

    // Whole records are compared further down, so a field that is not filled in here must have its
    // default in the loaded group too. A stray subtitle, for example, would fail the comparison.
    TListGroupData expected[2];
    const char* headers[] = {"Four Legged Pets", "Non-Four Legged Pets"};
    const char* footers[] = {"Group 10 Footer", "Group 20 Footer"};
    for (int i = 0; i < 2; ++i) {
        expected[i].Header = headers[i];
        expected[i].Footer = footers[i];
        // Gives 10 for the first group and 20 for the second, the numbers that their footers name.
        expected[i].GroupID = 10 * (i + 1);
        expected[i].TopDescription = "This is the TopDescription property";
        expected[i].BottomDescription = "This is the BottomDescription property";
        // The first picture of the group header image list. A group that shows no picture has -1
        // instead.
        expected[i].TitleImage = 0;
    }
    ASSERT_EQ(list->Groups()->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(headers[i]);
        // Checks both ends of the handover: the group in the collection, and the copy that the
        // list itself draws from.
        EXPECT_TRUE(list->Groups()->Items(i)->Data() == expected[i]);
        EXPECT_TRUE(list->ShownGroups().at(size_t(i)) == expected[i]) << "handed to the list when loading ended";
        // The state is read through the property system, which also shows that the set is written
        // as text in the form a definition uses.
        const TPropInfo* state = TListGroup::StaticClass().FindProp(u"State");
        EXPECT_EQ(state->Read(*list->Groups()->Items(i)), "[lgsNormal]");
    }
}

TEST(ListViewPage, TheListKeepsItsHeightAtTheBottomAndTheLabelTakesTheRest)
{
    Page p;
    TForm81& f = p.Form;
    // Measured from the page's own size: the height of the tab row above it is the
    // page control's.
    auto expectLayout = [&f](const char* when) {
        SCOPED_TRACE(when);
        const QSize page = f.TabSheet3->size();
        // The list spans the page's width and its 339 pixels end at the page's bottom edge.
        EXPECT_EQ(f.ListView1->geometry(), QRect(0, page.height() - 339, page.width(), 339));
        // The label keeps 7 pixels to the page's edges and to the list, which takes 14 off its
        // width and 14 off the height that the list leaves.
        EXPECT_EQ(f.Label15->geometry(), QRect(7, 7, page.width() - 14, page.height() - 339 - 14));
    };
    EXPECT_EQ(f.TabSheet3->width(), 379);
    expectLayout("at the start size");
    // 379 less 2 pixels on each side is 375, which is also 75 + 300, so the header row is filled
    // exactly.
    EXPECT_EQ(p.List()->HeaderRow()->width(), 375) << "inside the 2-pixel border, the two columns' width";

    // Kept before the window grows: all of the 100 added pixels of height must go to the label,
    // none to the list.
    const int labelHeight = f.Label15->height();
    f.SetClientHeight(f.ClientHeight() + 100);
    f.SetClientWidth(f.ClientWidth() + 40);
    Settle();
    expectLayout("grown");
    EXPECT_EQ(f.Label15->height(), labelHeight + 100);
    // 379 + 40: the list follows the width in full.
    EXPECT_EQ(f.ListView1->width(), 419);
}

// A drag may pass a column's minimum, but the released width is brought back to it: "Pet" dragged
// to 40 ends at 75, while 150 stays because there is no maximum. The column and the header row
// must agree afterwards.
TEST(ListViewPage, DraggedDividersKeepTheColumnLimitsWhenReleased)
{
    struct Case {
        const char* Name;
        int Column, DragTo, Expected;
    };
    const Case cases[] = {
        {"Pet below its minimum", 0, 40, 75},
        {"Pet wider", 0, 150, 150},
        {"Description below its minimum", 1, 200, 300},
        {"Description wider", 1, 340, 340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new window for each case, so that no case starts from the widths an earlier drag has
        // left.
        Page p;
        TListView* list = p.List();
        DragDivider(list, c.Column, c.DragTo);
        EXPECT_EQ(list->Columns()->Items(c.Column)->Width(), c.Expected);
        EXPECT_EQ(list->HeaderRow()->sectionSize(c.Column), c.Expected) << "the header shows the limited width";
        // With two columns, 1 - Column is the index of the other one.
        EXPECT_EQ(list->Columns()->Items(1 - c.Column)->Width(), c.Column == 0 ? 300 : 75) << "the other column stays";
    }
}

// The fitted width is held to the minimum here, unlike a width of -1 written by the program, which
// may go below it.
TEST(ListViewPage, ADoubleClickOnADividerFitsTheColumnWithinItsLimits)
{
    Page p;
    TListView* list = p.List();
    // Widened first, since at its starting 75 the column would look the same whether or not the
    // double click did anything.
    DragDivider(list, 0, 150);
    ASSERT_EQ(list->Columns()->Items(0)->Width(), 150);
    DoubleClickDivider(list, 0);
    EXPECT_EQ(list->Columns()->Items(0)->Width(), 75) << "\"Pet\" fits in less than its minimum";
    EXPECT_EQ(ShownWidths(list), (std::vector<int>{75, 300}));
    // This column already stands at its minimum of 300, so a narrower fit must leave it there.
    DoubleClickDivider(list, 1);
    EXPECT_EQ(list->Columns()->Items(1)->Width(), 300);
}

TEST(ListViewPage, ClickingACaptionShowsItPressedAndChangesNothing)
{
    Page p;
    TListView* list = p.List();
    QHeaderView* header = list->HeaderRow();
    // 30 pixels into the first column, well inside its 75 and clear of the divider, so the press
    // lands on the caption and starts no drag.
    const QPoint middle(header->sectionViewportPosition(0) + 30, header->height() / 2);
    const QImage before = Grab(header);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, middle);
    // Grabbed between press and release, as the pressed look lasts only while the button is held.
    const QImage pressed = Grab(header);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, middle);
    // The header row is sampled at x = 30, inside "Pet", and at x = 200, inside "Description",
    // which runs from 75 to 374.
    EXPECT_NE(PixelAt(pressed, 30, 3), PixelAt(before, 30, 3)) << "the caption looks pressed while held";
    EXPECT_EQ(PixelAt(pressed, 200, 3), PixelAt(before, 200, 3)) << "only the one held";
    EXPECT_EQ(Grab(header), before) << "and as before once let go";

    // The other caption gets a full click, after which widths, order, sort mark and texts must all
    // be as they were loaded.
    ClickCaption(list, 1);
    EXPECT_EQ(ShownWidths(list), (std::vector<int>{75, 300}));
    EXPECT_EQ(header->visualIndex(0), 0);
    EXPECT_FALSE(header->isSortIndicatorShown());
    EXPECT_EQ(list->Columns()->Items(0)->Caption(), "Pet");
    EXPECT_EQ(list->Items()->Count(), 0);
}

TEST(ListViewPage, BothGroupsShowTheirTextsAndTheLargeHouse)
{
    Page p;
    TListView* list = p.List();
    const std::vector<TListView::TGroupArea> areas = list->GroupAreas();
    ASSERT_EQ(areas.size(), 2u);
    // The picture is taken from the image list and looked for in the painted list, so the expected
    // colour is not written down here.
    const QImage house = p.Form.ImageList2->Image(0);
    const QPoint probe = OpaqueColouredPixel(house);
    // Without a coloured pixel the comparison below would have nothing to prove, so the test
    // stops.
    ASSERT_GE(probe.x(), 0);
    const QImage shown = Grab(list->ListArea());
    for (const TListView::TGroupArea& a : areas) {
        SCOPED_TRACE(a.GroupID);
        EXPECT_EQ(a.Image.size(), QSize(32, 32));
        // The alpha is masked off the picture's pixel because the painted colours are compared
        // without it.
        EXPECT_EQ(PixelAt(shown, a.Image.left() + probe.x(), a.Image.top() + probe.y()), house.pixel(probe) & 0xFFFFFF);
        // Header, the two description lines and the footer, one under the other.
        EXPECT_LT(a.Header.bottom(), a.TopDescription.top());
        // Less strict than the checks around it: the first description may end on the very pixel
        // row on which the second begins.
        EXPECT_LT(a.TopDescription.bottom(), a.BottomDescription.top() + 1);
        EXPECT_LT(a.BottomDescription.bottom(), a.Footer.top());
        EXPECT_TRUE(a.Subtitle.isNull()) << "no subtitle";
        EXPECT_TRUE(a.ExtendedImage.isNull());
        EXPECT_TRUE(list->ListArea()->rect().contains(a.Area)) << "both fit without scrolling";
        // Text is drawn in each line.
        for (QRect line : {a.Header, a.TopDescription, a.BottomDescription, a.Footer}) {
            // Looks for any pixel that is not white in the first 60 pixels of each line, and stops
            // at the first one found.
            bool inked = false;
            for (int x = line.left(); x < line.left() + 60 && !inked; ++x)
                for (int y = line.top(); y <= line.bottom() && !inked; ++y)
                    inked = PixelAt(shown, x, y) != 0xFFFFFF;
            EXPECT_TRUE(inked) << "nothing drawn at line " << line.top();
        }
    }
    EXPECT_LT(areas[0].Area.bottom(), areas[1].Area.top());
}

TEST(ListViewPage, AScreenReaderReadsATableWithColumnHeadersAndTwoGroupHeadings)
{
    // Switched on before the window exists, and off again at the end so that later tests run
    // without it.
    QAccessible::setActive(true);
    Page p;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(p.List());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), p.Form.Label15->Caption()) << "named by the text above it";

    struct Child {
        QAccessible::Role Role;
        const char* Name;
    };
    // The order matters: the children are the columns from left to right, then the groups from top
    // to bottom.
    const Child children[] = {{QAccessible::ColumnHeader, "Pet"},
                              {QAccessible::ColumnHeader, "Description"},
                              {QAccessible::Heading, "Four Legged Pets"},
                              {QAccessible::Heading, "Non-Four Legged Pets"}};
    ASSERT_EQ(table->childCount(), 4) << "no rows: the list has no items";
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* c = table->child(i);
        ASSERT_NE(c, nullptr);
        SCOPED_TRACE(children[i].Name);
        EXPECT_EQ(c->role(), children[i].Role);
        EXPECT_EQ(c->text(QAccessible::Name), children[i].Name);
        EXPECT_EQ(table->indexOfChild(c), i);
        EXPECT_FALSE(c->rect().isEmpty());
        // Goes the way back from a point on the screen to the child, so child, indexOfChild and
        // childAt must all agree on the same object.
        EXPECT_EQ(table->childAt(c->rect().center().x(), c->rect().center().y()), c);
    }
    // Child 2 is the first group, after the two column headers. Its description joins both
    // description lines and the footer with line breaks.
    EXPECT_EQ(table->child(2)->text(QAccessible::Description),
              "This is the TopDescription property\nThis is the BottomDescription property\nGroup 10 Footer");
    QAccessible::setActive(false);
}

TEST(ListViewPage, TabFromThePageTabsReachesTheList)
{
    Page p;
    // Key presses reach a focused control only in an active window, so showing it is not enough.
    ShowActive(p.Form);
    p.Form.PageControl1->FocusTarget()->setFocus(Qt::TabFocusReason);
    // One Tab is enough: the label that stands above the list takes no focus.
    PressKey(Qt::Key_Tab);
    EXPECT_TRUE(p.List()->hasFocus());
}

TEST(ListViewPage, NoPictureOfTheSmallListIsShown)
{
    Page p;
    TListView* list = p.List();
    // The list has no items, so a picture of the small image list would have no row to belong to
    // and could only appear by mistake.
    const QImage shown = Grab(list->ListArea());
    // Everything outside the group header areas' pictures and texts is the list's white.
    for (const TListView::TGroupArea& a : list->GroupAreas())
        for (int y = a.Footer.bottom() + 1; y < a.Area.bottom(); ++y)
            for (int x = 0; x < shown.width(); x += 3)
                ASSERT_EQ(PixelAt(shown, x, y), 0xFFFFFFu) << x << "," << y;
    // Covers the rest of the area under the last group. Every second row and every third column is
    // sampled, which is close enough to hit a small picture.
    const int below = list->GroupAreas().back().Area.bottom() + 1;
    for (int y = below; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 3)
            ASSERT_EQ(PixelAt(shown, x, y), 0xFFFFFFu) << x << "," << y;
}
