// The palette settings in the side bar's panels, driven through the real main window
// with the mouse: the colour grids of CategoryPanel1 that recolour every header, and
// CategoryPanel2's own colour grid and the check box that gives it a picture.

#include "ControlTestSupport.h"
#include "SideBarSettingsTestSupport.h"
#include "SideBarTestSupport.h"
#include "controls/sidebar/TCategoryPanelSurface.h"
#include "mainform/MainForm.h"

#include <QCheckBox>

namespace geo = CategoryPanelGeometry;

namespace {

void ClickCell(TColorGrid* grid, int cell, Qt::MouseButton button = Qt::LeftButton)
{
    // The centre of the cell keeps the click clear of the borders, so a cell index always means
    // that cell.
    QTest::mouseClick(grid, button, {}, grid->CellRect(cell).center());
}

/// A point of CategoryPanel2's body that no control covers, in the panel's coordinates.
QPoint BareBody(TCategoryPanel* p)
{
    // In the surface's coordinates ColorGrid4 ends at x 108 and CheckBox1 begins at y 130, so
    // (200, 60) lies to the right of the one and above the other.
    return p->Surface()->mapTo(p, QPoint(200, 60));
}

// --- Colour grids ---------------------------------------------------------------------

/// The window shown with CategoryPanel1 (the three colour grids) expanded.
struct ColourPanel {
    TForm81 Form{nullptr};
    ColourPanel()
    {
        // The header can be clicked only once the window is shown, and the click leaves the
        // pointer on it. Moving the pointer away last returns the header to its normal state for
        // the colour checks.
        ShowForm(Form);
        ClickHeader(Form.CategoryPanel1);
        PointerAway(Form);
    }
};

// The grid's foreground is the start of the gradient and its background the end. Each click
// applies both, whichever of them it changed.
TEST(SideBarSettings, GradientPicksRecolourEveryHeader)
{
    ColourPanel w;
    TForm81& form = w.Form;
    for (TCategoryPanel* p : Stack(form))
        ASSERT_EQ(HeaderEdges(p), (Edges{0xF0F0F0, 0xC0C0C0}));

    // The background is still cell 0, black, so this one click also replaces the old 0xC0C0C0 end
    // with 0x000000.
    ClickCell(form.ColorGrid1, 9); // left on red
    for (TCategoryPanel* p : Stack(form))
        EXPECT_EQ(HeaderEdges(p), (Edges{0xFF0000, 0x000000})) << qPrintable(p->Name());

    // The right button moves only the background: red must stay at the start while white becomes
    // the end.
    ClickCell(form.ColorGrid1, 15, Qt::RightButton); // right on white
    for (TCategoryPanel* p : Stack(form))
        EXPECT_EQ(HeaderEdges(p), (Edges{0xFF0000, 0xFFFFFF})) << qPrintable(p->Name());
    EXPECT_EQ(form.ColorGrid1->CellMark(9), "FG");
    EXPECT_EQ(form.ColorGrid1->CellMark(15), "BG");

    // The marks in their contrasting colours: aqua on red, black on white.
    const QImage grid = Grab(form.ColorGrid1);
    // Each comparison adds 1 or 0, so n is the number of pixels in the cell that match the colour
    // exactly.
    auto count = [&grid](QRect cell, QRgb colour) {
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                n += PixelAt(grid, x, y) == colour;
        return n;
    };
    EXPECT_GT(count(form.ColorGrid1->CellRect(9), 0x00FFFF), 10);
    EXPECT_GT(count(form.ColorGrid1->CellRect(15), 0x000000), 10);
}

TEST(SideBarSettings, TheLabelsShowRedText)
{
    ColourPanel w;
    for (TLabel* label : {w.Form.Label1, w.Form.Label3, w.Form.Label5}) {
        const QImage img = Grab(label);
        int red = 0, other = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = PixelAt(img, x, y);
                // Red has to be tested first. qGray weighs pure red as 255 * 11 / 32 = 87, which
                // is below 100, so the other branch would count it as dark ink. Smoothed edge
                // pixels may match neither.
                if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80)
                    ++red;
                else if (qGray(c) < 100)
                    ++other;
            }
        EXPECT_GT(red, 20) << qPrintable(label->Name());
        EXPECT_EQ(other, 0) << qPrintable(label->Name()) << ": dark ink that is not red";
    }
}

// Cell 0 is already the foreground, so the index does not change. The headers must turn black all
// the same, which means the gradient follows the click and not the change.
TEST(SideBarSettings, BlackPickedOnBlackMakesSolidBlackHeaders)
{
    ColourPanel w;
    TForm81& form = w.Form;
    ClickCell(form.ColorGrid1, 0);
    EXPECT_EQ(form.ColorGrid1->ForegroundIndex(), 0);
    for (TCategoryPanel* p : Stack(form)) {
        const QImage img = Grab(p);
        const QRect header = geo::HeaderRect(p->Width(), p->HeaderHeight());
        // Every row is read, because a gradient that was black only at its ends would pass a check
        // of the edges.
        for (int y = header.top(); y <= header.bottom(); ++y)
            ASSERT_EQ(PixelAt(img, header.right() - 2, y), 0u) << qPrintable(p->Name()) << " row " << y;
    }
}

// The headers change on a click, and a left drag released outside the grid is none. The right
// button's drag applies the colours even there, including the foreground that the left drag had
// picked silently.
TEST(SideBarSettings, LeftDragOutOfColorGrid1LeavesTheHeadersButARightDragDoesNot)
{
    ColourPanel w;
    TForm81& form = w.Form;
    TColorGrid* grid = form.ColorGrid1;
    // Down from the red cell to below the grid, onto the label under it.
    auto below = [grid](int cell) { return QPoint(grid->CellRect(cell).center().x(), grid->height() + 8); };
    QTest::mousePress(grid, Qt::LeftButton, {}, grid->CellRect(9).center());
    QTest::mouseMove(grid, below(9));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, below(9));
    // The pointer is below the grid, so the pick stays in the nearest row of the same column: 9
    // becomes 13, one row of four further down.
    EXPECT_EQ(grid->ForegroundIndex(), 13);
    EXPECT_EQ(HeaderEdges(form.CategoryPanel3), (Edges{0xF0F0F0, 0xC0C0C0})) << "no OnClick outside";

    QTest::mousePress(grid, Qt::RightButton, {}, grid->CellRect(10).center());
    QTest::mouseMove(grid, below(10));
    QTest::mouseRelease(grid, Qt::RightButton, {}, below(10));
    EXPECT_EQ(grid->BackgroundIndex(), 14);
    // Both ends come from the grid's present state: fuchsia is cell 13, left over from the first
    // drag, and aqua is cell 14 from this one.
    EXPECT_EQ(HeaderEdges(form.CategoryPanel3), (Edges{0xFF00FF, 0x00FFFF})) << "fuchsia over aqua";
}

TEST(SideBarSettings, ColorGrid2RecoloursEveryChevronAndIgnoresTheRightButton)
{
    ColourPanel w;
    TForm81& form = w.Form;
    ClickCell(form.ColorGrid2, 12); // blue
    PointerAway(form);
    for (TCategoryPanel* p : Stack(form))
        ExpectChevron(p, taLeftJustify, clBlue);

    // This grid has no background, so a right click on red must leave both the stored colour and
    // the drawn chevrons blue.
    ClickCell(form.ColorGrid2, 9, Qt::RightButton);
    PointerAway(form);
    EXPECT_EQ(form.CategoryPanelGroup1->ChevronColor(), clBlue);
    for (TCategoryPanel* p : Stack(form))
        ExpectChevron(p, taLeftJustify, clBlue);
}

TEST(SideBarSettings, ColorGrid3SetsTheHotChevronEvenOnItsForegroundCell)
{
    ColourPanel w;
    TForm81& form = w.Form;
    TCategoryPanel* p = form.CategoryPanel3;
    // Needed before every hot check because clicking a grid moves the pointer off the header. A
    // failed ASSERT leaves only the lambda, not the test.
    auto hover = [&] {
        QTest::mouseMove(p, QPoint(120, 8));
        ASSERT_EQ(p->HeaderState(), THeaderState::Hot);
    };
    ClickCell(form.ColorGrid2, 12); // blue chevrons, to tell normal from hot
    hover();
    ExpectChevron(p, taLeftJustify, clGray);

    // Black is the foreground already: no change, but the click still sets the colour.
    ClickCell(form.ColorGrid3, 0);
    EXPECT_EQ(form.CategoryPanelGroup1->ChevronHotColor(), clBlack);
    hover();
    ExpectChevron(p, taLeftJustify, clBlack);
    // With the pointer gone the chevron must be blue again, which shows that ColorGrid3 wrote the
    // hot colour and left the normal one alone.
    PointerAway(form);
    ASSERT_EQ(p->HeaderState(), THeaderState::Normal);
    ExpectChevron(p, taLeftJustify, clBlue);
}

// --- CategoryPanel2's own settings ---------------------------------------------------------

/// The window shown with CategoryPanel2 expanded.
struct PanelTwo {
    TLoggedForm81 Form;
    TCategoryPanel* P;
    PanelTwo()
    {
        ShowForm(Form);
        P = Form.CategoryPanel2;
        ClickHeader(P);
        PointerAway(Form);
        // Drops FormCreate and anything logged during the setup, so the tests can compare Calls
        // with just their own actions.
        Form.Calls.clear();
    }
    // Grabs the panel anew on each call, so the result shows the colour as painted at that moment
    // and not a stored property.
    QRgb Body() { return PixelAt(Grab(P), BareBody(P).x(), BareBody(P).y()); }
};

// ColorGrid4 acts on a change and not on a click, unlike ColorGrid1 and ColorGrid3. Picking the
// black it already has does nothing, but black works once another colour has come between.
TEST(SideBarSettings, ColorGrid4ColoursCategoryPanel2OnEveryChange)
{
    PanelTwo w;
    TForm81& form = w.Form;
    ASSERT_EQ(w.Body(), Rgb(clBtnFace));

    ClickCell(form.ColorGrid4, 0); // black is the foreground already
    EXPECT_TRUE(w.Form.Calls.empty());
    EXPECT_EQ(form.CategoryPanel2->Color(), clBtnFace);
    EXPECT_EQ(w.Body(), Rgb(clBtnFace));

    ClickCell(form.ColorGrid4, 10);
    EXPECT_EQ(w.Body(), 0x00FF00u);
    ClickCell(form.ColorGrid4, 0);
    EXPECT_EQ(w.Body(), 0x000000u);
    EXPECT_EQ(w.Form.Calls, (std::vector<QString>{"ColorGrid4Change", "ColorGrid4Change"}));

    // The header keeps its gradient, the other panels their colour; collapsed, the
    // strip under the header shows the panel's colour.
    EXPECT_EQ(HeaderEdges(form.CategoryPanel2), (Edges{0xF0F0F0, 0xC0C0C0}));
    ClickHeader(form.CategoryPanel2);
    const int hh = form.CategoryPanel2->HeaderHeight();
    // The strip starts directly below the header. With a header of 24, row 29 is the last of the
    // collapsed panel's 30 rows.
    EXPECT_EQ(PixelAt(Grab(form.CategoryPanel2), 100, hh + 5), 0x000000u);
    EXPECT_EQ(PixelAt(Grab(form.CategoryPanel3), 100, hh + 5), Rgb(clBtnFace));
}

// The colour follows the drag while the button is still down, so the body is read after every move
// and not only at the release.
TEST(SideBarSettings, DraggingAcrossColorGrid4RecoloursThePanelAtEachCell)
{
    PanelTwo w;
    TColorGrid* grid = w.Form.ColorGrid4;
    QTest::mousePress(grid, Qt::LeftButton, {}, grid->CellRect(4).center());
    EXPECT_EQ(w.Body(), 0x000080u) << "navy";
    for (int cell : {5, 6, 7, 11, 15, 14}) {
        QTest::mouseMove(grid, grid->CellRect(cell).center());
        EXPECT_EQ(w.Body(), Rgb(ColorGridPalette[size_t(cell)].Color)) << cell;
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->CellRect(14).center());
    // The press and the six moves each reach a new cell, which makes seven events. The release
    // stays on cell 14 and must not add an eighth.
    EXPECT_EQ(w.Form.Calls.size(), 7u);
    EXPECT_EQ(w.Form.CategoryPanel2->Color(), clAqua);
}

/// Fails unless the house of ImageList1 stands in `p`'s glyph box for `alignment`.
void ExpectHouse(TCategoryPanel* p, const QImage& house, TAlignment alignment)
{
    const QImage img = Grab(p);
    const QRect box = Glyph(p, alignment);
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb px = house.pixel(x, y);
            // Translucent pixels are blended with the header behind them, so only fully opaque
            // ones can be compared exactly.
            if (qAlpha(px) < 255)
                continue;
            ++opaque;
            ASSERT_EQ(PixelAt(img, box.left() + x, box.top() + y), px & 0xFFFFFF) << x << "," << y;
        }
    // Without this an empty or fully transparent image would pass, since no pixel would have been
    // compared.
    ASSERT_GT(opaque, 50);
}

TEST(SideBarSettings, CheckBox1PutsTheHouseInEveryHeaderStateOfCategoryPanel2)
{
    PanelTwo w;
    TForm81& form = w.Form;
    TCategoryPanel* p = w.P;
    const QImage house = form.ImageList1->Image(8);
    const QPoint onHeader(120, 8);

    // The header is repainted at once, not only when something else disturbs it.
    Settle();
    // Counting starts after Settle so that paints still pending from the setup are not taken for
    // the check box's own. Glyph must then lie within the region painted after the click.
    TPaintCounter spy(p);
    QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
    ASSERT_TRUE(form.CheckBox1->Checked());
    EXPECT_EQ(w.Form.Calls, std::vector<QString>{"CheckBox1Click"});
    Settle();
    EXPECT_TRUE(spy.Painted[p].contains(Glyph(p, taLeftJustify)));
    // There is one index for each mix of collapsed or expanded with normal, hot or pressed. A
    // single one left unset would bring the chevron back in that state only.
    for (int index : {p->CollapsedImageIndex(), p->CollapsedHotImageIndex(), p->CollapsedPressedImageIndex(),
                      p->ExpandedImageIndex(), p->ExpandedHotImageIndex(), p->ExpandedPressedImageIndex()})
        EXPECT_EQ(index, 8);

    // Expanded: normal, hot, pressed; the release collapses it.
    ExpectHouse(p, house, taLeftJustify);
    QTest::mouseMove(p, onHeader);
    ASSERT_EQ(p->HeaderState(), THeaderState::Hot);
    ExpectHouse(p, house, taLeftJustify);
    QTest::mousePress(p, Qt::LeftButton, {}, onHeader);
    ASSERT_EQ(p->HeaderState(), THeaderState::Pressed);
    ExpectHouse(p, house, taLeftJustify);
    QTest::mouseRelease(p, Qt::LeftButton, {}, onHeader);
    ASSERT_TRUE(p->Collapsed());
    // Collapsed: hot, pressed, normal.
    ExpectHouse(p, house, taLeftJustify);
    // The pointer has not left the header since the release, so this press starts from the hot
    // state. Its release expands the panel, and the click after it collapses the panel again for
    // the last check.
    QTest::mousePress(p, Qt::LeftButton, {}, onHeader);
    ASSERT_EQ(p->HeaderState(), THeaderState::Pressed);
    ExpectHouse(p, house, taLeftJustify);
    QTest::mouseRelease(p, Qt::LeftButton, {}, onHeader);
    ClickHeader(p);
    ASSERT_TRUE(p->Collapsed());
    PointerAway(form);
    ASSERT_EQ(p->HeaderState(), THeaderState::Normal);
    ExpectHouse(p, house, taLeftJustify);
    // The other panels keep their chevrons.
    for (TCategoryPanel* other : Stack(form))
        if (other != p)
            ExpectChevron(other, taLeftJustify, clBlack);

    // "Right" puts it at the right edge.
    ClickHeader(form.CategoryPanel4);
    ClickItem(form.RadioGroup1, "Right");
    PointerAway(form);
    // The 16-pixel box begins 20 pixels before the right edge, which leaves a gap of 4. The width
    // is read now because opening CategoryPanel4 may have changed it.
    EXPECT_EQ(Glyph(p, taRightJustify).left(), p->Width() - 20);
    ExpectHouse(p, house, taRightJustify);
}

TEST(SideBarSettings, UncheckingCheckBox1BringsTheChevronBackInItsColour)
{
    PanelTwo w;
    TForm81& form = w.Form;
    TCategoryPanel* p = w.P;
    // Blue differs from the default black, so the final checks can tell a chevron that kept the
    // group's colour from one that was reset.
    form.CategoryPanelGroup1->SetChevronColor(clBlue);
    QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
    PointerAway(form);
    ASSERT_TRUE(p->ShowsImage());
    QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
    PointerAway(form);
    EXPECT_FALSE(form.CheckBox1->Checked());
    EXPECT_EQ(w.Form.Calls, (std::vector<QString>{"CheckBox1Click", "CheckBox1Click"}));
    // An index of -1 stands for no image, which is what makes the panel draw its chevron again.
    EXPECT_EQ(p->ExpandedImageIndex(), -1);
    EXPECT_EQ(p->CollapsedImageIndex(), -1);
    ExpectChevron(p, taLeftJustify, clBlue);
    // Toggling the panel checks the other state as well, since collapsed and expanded headers use
    // separate image indexes.
    ClickHeader(p);
    PointerAway(form);
    ExpectChevron(p, taLeftJustify, clBlue);
}

} // namespace
