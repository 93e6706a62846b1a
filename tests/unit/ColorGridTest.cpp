/*
 * Checks a sixteen-cell colour grid from its arithmetic up to its screen-reader interface. The
 * geometry tests call static functions with literal sizes, so they need no window. The others
 * build a GridWindow, which loads a form from a text definition, shows it and sends mouse input
 * through the real window. The grid's handlers append to one log of strings, and a test compares
 * that log, the indexes or grabbed pixels with what it expects. One table of orderings serves both
 * the arithmetic and the drawing tests, so the two are held to the same cell sizes.
 */
#include "TestSupport.h"
#include "controls/lists/ColorGridGeometry.h"
#include "controls/lists/TColorGrid.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// A shown window holding one 100 × 100 grid at (20, 20), which logs its events.
class GridWindow {
public:
    // `gridSettings` takes the place of %1, inside the grid's object and after its default bounds.
    // Several settings are joined by a line break, and a Width or Height given there comes after
    // the 100 of the template. Load has to come before Find, and Show before any mouse input.
    explicit GridWindow(const QString& gridSettings = {})
    {
        // The handlers capture `this` and write to this object's log, so a GridWindow has to stay
        // where it was built for as long as its form can fire events.
        const THandlerTable handlers{
            {QStringLiteral("GridChange"),
             [this](TComponent&) -> std::any {
                 return TNotifyEvent([this](TObject* sender) {
                     auto* g = As<TColorGrid>(sender);
                     // Both indexes are read while the event runs, so an entry such as "change 9
                     // 0" also proves that the new foreground was already in place when the
                     // handler was called.
                     Log.push_back(QStringLiteral("change %1 %2").arg(g->ForegroundIndex()).arg(g->BackgroundIndex()));
                 });
             }},
            {QStringLiteral("GridClick"),
             [this](TComponent&) -> std::any { return TNotifyEvent([this](TObject*) { Log.emplace_back("click"); }); }},
        };
        Form.Load(QStringLiteral(R"(object F: TTestForm
  ClientWidth = 200
  ClientHeight = 200
  object ColorGrid1: TColorGrid
    Left = 20
    Top = 20
    Width = 100
    Height = 100
    %1
    OnChange = GridChange
    OnClick = GridClick
  end
end)")
                      .arg(gridSettings),
                  handlers);
        // The pointer is borrowed from the form's definition; GridWindow does not delete it.
        Grid = Form.Find<TColorGrid>("ColorGrid1");
        Form.Show();
    }

    // Real input through the window, so that Qt's grab of the pressed button applies
    // as it does on screen. Points are in the grid's coordinates.
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(Window(), b, {}, ToWindow(p)); }
    void Move(QPoint p) { QTest::mouseMove(Window(), ToWindow(p)); }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(Window(), b, {}, ToWindow(p)); }
    void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        // Press and release go to the same point, so this is a click with no movement between.
        // Tests that look at the state between the two call them separately.
        Press(p, b);
        Release(p, b);
    }
    QPoint CellCenter(int index) const { return Grid->CellRect(index).center(); }

    TTestForm Form;
    TColorGrid* Grid = nullptr;
    std::vector<QString> Log;

private:
    // A widget has a window handle once its native window exists, which is why the constructor
    // shows the form before a test can send input.
    QWindow* Window() const { return Form.windowHandle(); }
    // Adds the grid's place in the form: the grid point (30, 140) becomes (50, 160), below the
    // grid yet inside the 200 × 200 client area. Negative grid points work the same way.
    QPoint ToWindow(QPoint p) const { return Grid->mapTo(&Form, p); }
};

using Log = std::vector<QString>;

// --- Geometry --------------------------------------------------------------------

struct OrderingCase {
    TGridOrdering Ordering;
    int Columns, Rows;
    QSize CutFrom100; ///< 100 × 100 cut down to whole cells
};

// Each side is divided in whole pixels and multiplied back. Sixteen columns give 100 / 16 = 6 and
// 6 × 16 = 96, eight give 12 × 8 = 96, and four give 25 × 4 = 100 with nothing cut.
const OrderingCase OrderingCases[] = {
    {go16x1, 16, 1, {96, 100}},
    {go8x2, 8, 2, {96, 100}},
    {go4x4, 4, 4, {100, 100}},
    {go2x8, 2, 8, {100, 96}},
    {go1x16, 1, 16, {100, 96}},
};

TEST(ColorGridGeometry, OrderingsGiveTheirColumnsRowsAndWholeCells)
{
    for (const OrderingCase& c : OrderingCases) {
        SCOPED_TRACE(EnumName(c.Ordering).toStdString());
        EXPECT_EQ(ColorGridGeometry::Columns(c.Ordering), c.Columns);
        EXPECT_EQ(ColorGridGeometry::Rows(c.Ordering), c.Rows);
        EXPECT_EQ(ColorGridGeometry::WholeCellSize({100, 100}, c.Ordering), c.CutFrom100);

        // The cells cover the cut grid exactly, row by row from the top left.
        const QSize size = c.CutFrom100;
        QRegion covered;
        for (int i = 0; i < TColorGrid::CellCount; ++i) {
            const QRect r = ColorGridGeometry::CellRect(size, c.Ordering, i);
            EXPECT_EQ(r.size(), QSize(size.width() / c.Columns, size.height() / c.Rows));
            // Dividing a cell's position by its own size gives its column and row, which works
            // because the cells are equal and have no gaps. In go4x4, cell 9 starts at (25, 50),
            // so column 1 and row 2.
            EXPECT_EQ(r.left() / r.width(), i % c.Columns);
            EXPECT_EQ(r.top() / r.height(), i / c.Columns);
            EXPECT_FALSE(covered.intersects(r)) << i;
            covered += r;
            EXPECT_EQ(ColorGridGeometry::CellAt(size, c.Ordering, r.center()), i);
        }
        // No cell overlapped an earlier one, so equality with the full rectangle here means that
        // the cells tile it without a gap or a pixel outside.
        EXPECT_EQ(covered, QRegion(QRect(QPoint(0, 0), size)));
    }
}

TEST(ColorGridGeometry, PointsOutsideTheGridPickTheNearestEdgeCell)
{
    const QSize s(100, 100);
    struct {
        // Each coordinate is held to the grid separately. With 25-pixel cells, (30, 400) keeps
        // column 1 and takes the last row, 3 × 4 + 1 = 13, while (500, 60) keeps row 2 and takes
        // the last column, 11. The pair (24, 24) and (25, 25) fixes the border: a cell starts on
        // its own first pixel.
        QPoint P;
        int Cell;
    } cases[] = {
        {{-50, -50}, 0},
        {{30, -1}, 1},
        {{130, 10}, 3},
        {{99, 99}, 15},
        {{100, 100}, 15},
        {{30, 400}, 13},
        {{-5, 60}, 8},
        {{500, 60}, 11},
        {{24, 24}, 0},
        {{25, 25}, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorGridGeometry::CellAt(s, go4x4, c.P), c.Cell) << c.P.x() << "," << c.P.y();
    // A grid too small for its cells still answers with a cell.
    EXPECT_EQ(ColorGridGeometry::CellAt({3, 3}, go16x1, {2, 2}), 2);
    // Without any area there is no cell size to divide by, and the answer must still be a valid
    // index. In the 3-pixel grid above, 3 / 16 is 0 whole pixels, yet x = 2 gives cell 2, as cells
    // one pixel wide would.
    EXPECT_EQ(ColorGridGeometry::CellAt({0, 0}, go4x4, {5, 5}), 0);
}

TEST(ColorGridGeometry, SunkenSquareIs19In25)
{
    // The sunken square loses 3 pixels on each side, 25 - 6 = 19, and the flat one loses 1, 25 - 2
    // = 23.
    EXPECT_EQ(ColorGridGeometry::ColorSquareRect(QRect(25, 50, 25, 25), true), QRect(28, 53, 19, 19));
    EXPECT_EQ(ColorGridGeometry::ColorSquareRect(QRect(25, 50, 25, 25), false), QRect(26, 51, 23, 23));
    // Narrow cells shed their frame before their colour.
    EXPECT_EQ(ColorGridGeometry::ColorSquareRect(QRect(6, 0, 6, 100), true), QRect(8, 2, 2, 96));
    // A single pixel has nothing to give up and stays whole. The 6-pixel cell above loses 2 on
    // each side instead of 3, because 3 would leave no colour at all; its height shrinks by the
    // same inset, 100 - 4 = 96.
    EXPECT_EQ(ColorGridGeometry::ColorSquareRect(QRect(0, 0, 1, 1), true), QRect(0, 0, 1, 1));
}

TEST(ColorGridGeometry, MarkColourIsComputedChannelByChannel)
{
    // A channel below 128 turns to 255 and one from 128 up turns to 0. Maroon (128, 0, 0)
    // therefore gives aqua, and mid grey gives black, where plain inversion would give a grey that
    // can hardly be seen. The last row puts 127 and 128 side by side to fix the threshold.
    struct {
        TColor Cell, Mark;
    } cases[] = {
        {clBlack, clWhite},
        {clWhite, clBlack},
        {clSilver, clBlack},
        {clRed, clAqua},
        {clAqua, clRed},
        {clMaroon, clAqua},
        {clNavy, clYellow},
        {clGray, clBlack},
        {RGBColor(127, 128, 0), RGBColor(255, 0, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorValue(TColorGrid::MarkColor(c.Cell)), ColorValue(c.Mark)) << std::hex << ColorValue(c.Cell);
}

TEST(ColorGridGeometry, MarksFollowTheTwoIndexesAndTheirEnabling)
{
    // Cells 3 and 5 are asked for the same state, so each row also shows that a mark leaves the
    // other cell alone. "FB" needs both indexes on the cell and both enabled; with one disabled,
    // the shared cell shows the mark of the other.
    struct {
        int Fg, Bg;
        bool FgOn, BgOn;
        const char* Cell3;
        const char* Cell5;
    } cases[] = {
        {3, 3, true, true, "FB", ""},
        {3, 5, true, true, "FG", "BG"},
        {3, 3, true, false, "FG", ""},
        {3, 3, false, true, "BG", ""},
        {3, 5, false, true, "", "BG"},
        {3, 5, false, false, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TColorGrid::CellMark(3, c.Fg, c.Bg, c.FgOn, c.BgOn), c.Cell3);
        EXPECT_EQ(TColorGrid::CellMark(5, c.Fg, c.Bg, c.FgOn, c.BgOn), c.Cell5);
    }
}

TEST(ColorGrid, PaletteHoldsTheSixteenColoursInCellOrder)
{
    // These values keep red in the lowest byte: 0x000080 is maroon and 0x0000FF is red. The pixel
    // tests use the opposite order, where red is 0xFF0000.
    const std::uint32_t expected[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    TColorGrid grid(nullptr);
    for (int i = 0; i < 16; ++i) {
        grid.SetForegroundIndex(i);
        // The background runs backwards against the foreground, so a getter that read the wrong
        // index would give a different colour at each step.
        grid.SetBackgroundIndex(15 - i);
        EXPECT_EQ(ColorValue(grid.ForegroundCellColor()), expected[i]) << i;
        EXPECT_EQ(ColorValue(grid.BackgroundCellColor()), expected[15 - i]) << i;
    }
}

// --- Looks -------------------------------------------------------------------------

/// Pixels of `colour` inside `area` of `image`, and their bounding box.
struct MarkPixels {
    int Count = 0;
    QRect Box;
};
// The match is exact, so blended pixels at a letter's edge don't count, and `colour` carries no
// alpha bits. When nothing matches, Count stays 0 and Box stays null, so callers check the count
// before they use the box.
MarkPixels FindPixels(const QImage& image, QRect area, QRgb colour)
{
    MarkPixels m;
    // Clipping lets a caller pass an area that reaches past the image; an area wholly outside
    // leaves both loops with nothing to do.
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (PixelAt(image, x, y) == colour) {
                ++m.Count;
                // Uniting a null rectangle with a pixel gives that pixel, so the first match needs
                // no case of its own.
                m.Box |= QRect(x, y, 1, 1);
            }
    return m;
}

QRgb Rgb(TColor c)
{
    // QColor's rgb() fills the alpha byte with 0xFF, which has to go before a comparison with
    // plain 0xRRGGBB values.
    return ToQColor(c).rgb() & 0xFFFFFF;
}

TEST(ColorGrid, EachOrderingShowsTheColoursInItsCells)
{
    for (const OrderingCase& c : OrderingCases) {
        SCOPED_TRACE(EnumName(c.Ordering).toStdString());
        GridWindow w(QStringLiteral("GridOrdering = %1").arg(EnumName(c.Ordering)));
        // The definition asks for 100 × 100 in each case, so this shows that the loaded control
        // cuts itself to whole cells.
        EXPECT_EQ(w.Grid->size(), c.CutFrom100);
        const QImage image = Grab(w.Grid);
        for (int i = 0; i < 16; ++i) {
            // A corner of the coloured square, clear of the mark in the middle.
            const QRect square = ColorGridGeometry::ColorSquareRect(w.Grid->CellRect(i), true);
            ASSERT_FALSE(square.isEmpty());
            EXPECT_EQ(PixelAt(image, square.left(), square.top()), Rgb(ColorGridPalette[size_t(i)].Color)) << i;
            EXPECT_EQ(PixelAt(image, square.right(), square.bottom()), Rgb(ColorGridPalette[size_t(i)].Color)) << i;
        }
    }
}

TEST(ColorGrid, Ctl3DCellsAreSunkenSquaresInAFaceFrame)
{
    GridWindow w;
    const QImage image = Grab(w.Grid);
    const QRect cell = w.Grid->CellRect(9); // red, at (25, 50)
    const QRgb red = 0xFF0000;
    EXPECT_EQ(PixelAt(image, cell.left(), cell.top()), Rgb(clBtnFace));
    EXPECT_EQ(PixelAt(image, cell.right(), cell.bottom()), Rgb(clBtnFace));
    // From the outside in, a cell has a ring of face colour, then an edge with shadow at the top
    // left and highlight at the bottom right. The colour starts at the third pixel in. Cell 9
    // suits this because both marks stand on cell 0 and don't cover it.
    EXPECT_EQ(PixelAt(image, cell.left() + 1, cell.top() + 1), Rgb(clBtnShadow));
    EXPECT_EQ(PixelAt(image, cell.right() - 1, cell.bottom() - 1), Rgb(clBtnHighlight));
    // Exactly 19 × 19 pixels of colour.
    EXPECT_EQ(FindPixels(image, cell, red).Count, 19 * 19);
    EXPECT_EQ(FindPixels(image, cell, red).Box, QRect(cell.left() + 3, cell.top() + 3, 19, 19));

    // Flat cells show more of their colour.
    w.Grid->SetCtl3D(false);
    // The flat square of ColorSquareRect is 23 × 23 = 529 pixels, against 361 for the sunken one.
    EXPECT_GT(FindPixels(Grab(w.Grid), cell, red).Count, 19 * 19);
}

TEST(ColorGrid, AtStartFbStandsInWhiteCentredOnTheBlackCell)
{
    GridWindow w;
    const QImage image = Grab(w.Grid);
    const QRect cell = w.Grid->CellRect(0);
    const MarkPixels mark = FindPixels(image, cell, 0xFFFFFF);
    // An assertion rather than an expectation, as the centre of an empty box would say nothing
    // about the mark. The two pixels allowed below leave room for the shapes of the letters.
    ASSERT_GT(mark.Count, 10);
    EXPECT_NEAR(mark.Box.center().x(), cell.center().x(), 2);
    EXPECT_NEAR(mark.Box.center().y(), cell.center().y(), 2);
    // No other cell carries a mark: the black of "BG" on white, say.
    EXPECT_EQ(FindPixels(image, w.Grid->CellRect(15), 0x000000).Count, 0);
}

TEST(ColorGrid, PicksMoveTheMarksInTheirContrastingColours)
{
    GridWindow w;
    w.Click(w.CellCenter(9));                   // left on red
    w.Click(w.CellCenter(15), Qt::RightButton); // right on white
    const QImage image = Grab(w.Grid);

    const MarkPixels fg = FindPixels(image, w.Grid->CellRect(9), 0x00FFFF); // aqua on red
    ASSERT_GT(fg.Count, 10);
    EXPECT_NEAR(fg.Box.center().x(), w.Grid->CellRect(9).center().x(), 2);
    const MarkPixels bg = FindPixels(image, w.Grid->CellRect(15), 0x000000); // black on white
    EXPECT_GT(bg.Count, 10);
    // The black cell lost its mark.
    const QRect black = ColorGridGeometry::ColorSquareRect(w.Grid->CellRect(0), true);
    // Both indexes have left cell 0, so its square must be black throughout. A single leftover
    // mark pixel would make the count fall short of 19 × 19 = 361.
    EXPECT_EQ(FindPixels(image, black, 0x000000).Count, black.width() * black.height());
}

TEST(ColorGrid, WithoutBackgroundTheForegroundCellSaysFgNotFb)
{
    // Same cell, same colour: the mark of a grid without background must match
    // the "FG" of a grid whose background lies elsewhere.
    GridWindow noBackground(QStringLiteral("BackgroundEnabled = False"));
    // Foreground 0 and background 15 give a plain "FG" in cell 0, the picture to match. The next
    // grid keeps both on cell 0 and so shows "FB", the picture to differ from.
    GridWindow apart(QStringLiteral("BackgroundIndex = 15"));
    GridWindow together;
    const QRect cell = noBackground.Grid->CellRect(0);
    const QImage a = Grab(noBackground.Grid).copy(cell);
    EXPECT_EQ(a, Grab(apart.Grid).copy(cell));
    EXPECT_NE(a, Grab(together.Grid).copy(cell));
    // And no "BG" anywhere.
    EXPECT_EQ(FindPixels(Grab(noBackground.Grid), noBackground.Grid->CellRect(15), 0x000000).Count, 0);
    // The counterpart of the zero above: the same search does find "BG" when it is drawn, so the
    // zero means an absent mark and not a search that misses it.
    EXPECT_GT(FindPixels(Grab(apart.Grid), apart.Grid->CellRect(15), 0x000000).Count, 10);
}

TEST(ColorGrid, MarksAreNotClippedToNarrowCells)
{
    // 6-pixel cells: the two letters reach into the neighbours.
    GridWindow w(QStringLiteral("GridOrdering = go16x1\n    ForegroundIndex = 5"));
    const QRect cell = w.Grid->CellRect(5);
    ASSERT_EQ(cell.width(), 6);
    const QImage image = Grab(w.Grid);
    const QRgb mark = 0x00FF00; // lime on purple (80 00 80)
    // Two cells more on each side, x from 18 to 47, which covers cells 3 to 7: olive, navy,
    // purple, teal and silver. None of them is lime, so each lime pixel found belongs to the mark.
    const QRect around = cell.adjusted(-12, 0, 12, 0);
    const MarkPixels m = FindPixels(image, around, mark);
    ASSERT_GT(m.Count, 5);
    EXPECT_LT(m.Box.left(), cell.left());
    EXPECT_GT(m.Box.right(), cell.right());
}

// --- Picking -------------------------------------------------------------------------

TEST(ColorGridPicking, LeftClickOnTheForegroundCellClicksWithoutChange)
{
    GridWindow w;
    w.Click(w.CellCenter(0));
    EXPECT_EQ(w.Log, Log({"click"}));
}

TEST(ColorGridPicking, LeftClickPicksForegroundThenClicks)
{
    GridWindow w;
    w.Press(w.CellCenter(9));
    // The change comes with the press, before the button is released; the click waits for the
    // release.
    EXPECT_EQ(w.Log, Log({"change 9 0"}));
    w.Release(w.CellCenter(9));
    EXPECT_EQ(w.Log, Log({"change 9 0", "click"}));
    EXPECT_EQ(ColorValue(w.Grid->ForegroundCellColor()), ColorValue(clRed));
    EXPECT_EQ(ColorValue(w.Grid->BackgroundCellColor()), ColorValue(clBlack));
}

TEST(ColorGridPicking, DragAcrossCellsChangesAtEachCellEntered)
{
    GridWindow w;
    w.Press(w.CellCenter(4));
    // The first two points are still in cell 4, and (30, 40) and (40, 40) are both in cell 5, so
    // seven moves add just four changes. The last one leaves row 1 for row 2 in column 3, which is
    // cell 11.
    for (QPoint p : {QPoint(10, 30), QPoint(20, 35), QPoint(30, 40), QPoint(40, 40), QPoint(60, 40), QPoint(90, 45), QPoint(90, 70)})
        w.Move(p);
    w.Release(QPoint(90, 70));
    EXPECT_EQ(w.Log, Log({"change 4 0", "change 5 0", "change 6 0", "change 7 0", "change 11 0", "click"}));
}

TEST(ColorGridPicking, LeftDragOutDownwardsPicksTheBottomRowAndReleasesWithoutClick)
{
    GridWindow w;
    w.Press(w.CellCenter(1));
    w.Move(QPoint(30, 40));
    // Qt keeps sending moves to the widget that took the press. Row 140 / 25 is past the end and
    // held to 3, so column 1 gives cell 13. The release out here adds no click.
    w.Move(QPoint(30, 140)); // below the grid, still inside the window
    w.Release(QPoint(30, 140));
    EXPECT_EQ(w.Log, Log({"change 1 0", "change 5 0", "change 13 0"}));
    EXPECT_EQ(w.Grid->ForegroundIndex(), 13);
}

TEST(ColorGridPicking, RightDragOutClicksAtTheReleaseWherever)
{
    GridWindow w;
    w.Press(w.CellCenter(2), Qt::RightButton);
    // Held to column 0 and row 3, this point is cell 12. In contrast to the left button, the right
    // one still clicks when released outside the grid.
    w.Move(QPoint(-15, 130));
    w.Release(QPoint(-15, 130), Qt::RightButton);
    EXPECT_EQ(w.Log, Log({"change 0 2", "change 0 12", "click"}));
}

TEST(ColorGridPicking, RightClickWithoutBackgroundOnlyClicks)
{
    GridWindow w(QStringLiteral("BackgroundEnabled = False"));
    w.Click(w.CellCenter(15), Qt::RightButton);
    EXPECT_EQ(w.Log, Log({"click"}));
    EXPECT_EQ(w.Grid->BackgroundIndex(), 0);
    EXPECT_EQ(w.Grid->ForegroundIndex(), 0);
}

TEST(ColorGridPicking, MiddleButtonDoesNothing)
{
    GridWindow w;
    w.Click(w.CellCenter(6), Qt::MiddleButton);
    EXPECT_TRUE(w.Log.empty());
}

TEST(ColorGridPicking, ClickEnablesColorTakesTheCellEvenWhereTheIndexLies)
{
    // The index is already 0, so the change logged below comes from the foreground becoming
    // enabled and not from a new index.
    GridWindow enabling(QStringLiteral("ForegroundEnabled = False\n    ClickEnablesColor = True"));
    enabling.Click(enabling.CellCenter(0));
    EXPECT_TRUE(enabling.Grid->ForegroundEnabled());
    EXPECT_EQ(enabling.Log, Log({"change 0 0", "click"}));

    GridWindow notEnabling(QStringLiteral("ForegroundEnabled = False"));
    notEnabling.Click(notEnabling.CellCenter(7));
    EXPECT_FALSE(notEnabling.Grid->ForegroundEnabled());
    EXPECT_EQ(notEnabling.Grid->ForegroundIndex(), 0);
    EXPECT_EQ(notEnabling.Log, Log({"click"}));
}

TEST(ColorGridPicking, AClickLeavesTheFocusWhereItWas)
{
    GridWindow w;
    auto* edit = new QLineEdit(&w.Form);
    edit->setGeometry(140, 20, 50, 20);
    edit->show();
    // A widget has the keyboard focus only while its window is active, so without this the focus
    // set next might not take hold and the test would have nothing to lose.
    QApplication::setActiveWindow(&w.Form);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    w.Click(w.CellCenter(5));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(w.Grid->TabStop());
    const std::vector<QWidget*> stops = w.Form.TabStops();
    EXPECT_EQ(std::find(stops.begin(), stops.end(), w.Grid), stops.end());
}

// --- Writes from code ------------------------------------------------------------------

TEST(ColorGrid, IndexWritesClampAndFireOnlyOnANewValue)
{
    GridWindow w;
    struct {
        int Write, Foreground;
        // The rows depend on their order, since each starts from the index the one before left. 16
        // fires nothing because 99 had already been held to 15, and -3 fires the first time
        // because it moves the index from 5 to 0.
        bool Changes;
    } cases[] = {{5, 5, true}, {5, 5, false}, {-3, 0, true}, {-3, 0, false}, {99, 15, true}, {16, 15, false}, {INT_MIN, 0, true}};
    for (const auto& c : cases) {
        const size_t before = w.Log.size();
        w.Grid->SetForegroundIndex(c.Write);
        EXPECT_EQ(w.Grid->ForegroundIndex(), c.Foreground) << c.Write;
        EXPECT_EQ(w.Log.size() - before, c.Changes ? 1u : 0u) << c.Write;
    }
    w.Grid->SetBackgroundIndex(1000);
    EXPECT_EQ(w.Grid->BackgroundIndex(), 15);
}

TEST(ColorGrid, BackgroundWritesAreIgnoredWhileDisabled)
{
    // The index follows the disabling in the definition, and it is ignored just as the later write
    // from code is.
    GridWindow w(QStringLiteral("BackgroundEnabled = False\n    BackgroundIndex = 7"));
    EXPECT_EQ(w.Grid->BackgroundIndex(), 0);
    w.Grid->SetBackgroundIndex(9);
    EXPECT_EQ(w.Grid->BackgroundIndex(), 0);
    EXPECT_EQ(ColorValue(w.Grid->BackgroundCellColor()), ColorValue(clBlack));
    EXPECT_TRUE(w.Log.empty());
}

TEST(ColorGrid, LoadingFiresNothingAndCutsTheSize)
{
    GridWindow w(QStringLiteral("ForegroundIndex = 6\n    BackgroundIndex = 3\n    Width = 103\n    Height = 77"));
    EXPECT_TRUE(w.Log.empty());
    EXPECT_EQ(w.Grid->ForegroundIndex(), 6);
    EXPECT_EQ(w.Grid->BackgroundIndex(), 3);
    // Four columns of 103 / 4 = 25 make 100, and four rows of 77 / 4 = 19 make 76. The new
    // ordering below cuts again, to 16 × 6 = 96 wide, and its single row keeps the 76 instead of
    // going back to 77.
    EXPECT_EQ(w.Grid->size(), QSize(100, 76));
    w.Grid->SetGridOrdering(go16x1);
    EXPECT_EQ(w.Grid->size(), QSize(96, 76));
}

// --- Accessibility ------------------------------------------------------------------------

TEST(ColorGridAccessibility, CellsAreNamedColoursWithThePickedOnesSelected)
{
    GridWindow w(QStringLiteral("BackgroundIndex = 15"));
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(w.Grid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::List);
    EXPECT_EQ(grid->text(QAccessible::Name), "ColorGrid1");
    ASSERT_EQ(grid->childCount(), 16);
    const char* names[16] = {"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Silver",
                             "Gray", "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
    for (int i = 0; i < 16; ++i) {
        QAccessibleInterface* cell = grid->child(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::ListItem);
        EXPECT_EQ(cell->text(QAccessible::Name), names[i]);
        EXPECT_EQ(cell->state().selected, i == 0 || i == 15) << i;
        // Lookup has to work in both directions. The comparison of childAt with child(9) further
        // down is by pointer, so the grid must hand out the same interface object for a cell each
        // time.
        EXPECT_EQ(grid->indexOfChild(cell), i);
        // Accessible rectangles are in screen coordinates, hence the mapping of the cell's corner;
        // childAt below takes its point in the same ones.
        EXPECT_EQ(cell->rect(), QRect(w.Grid->mapToGlobal(w.Grid->CellRect(i).topLeft()), QSize(25, 25)));
    }
    EXPECT_EQ(grid->child(0)->text(QAccessible::Description), "foreground");
    EXPECT_EQ(grid->child(15)->text(QAccessible::Description), "background");
    EXPECT_EQ(grid->childAt(w.Grid->mapToGlobal(w.CellCenter(9)).x(), w.Grid->mapToGlobal(w.CellCenter(9)).y()),
              grid->child(9));

    // Pressing an item picks it as a left click does.
    grid->child(9)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The background stays at 15, and the click follows the change as it does with a mouse.
    EXPECT_EQ(w.Log, Log({"change 9 15", "click"}));
    EXPECT_TRUE(grid->child(9)->state().selected);
    EXPECT_FALSE(grid->child(0)->state().selected);
    // The action is found by its name, so this text has to match the one the cell offers. Cell 9
    // then holds both indexes, and its description names both.
    grid->child(9)->actionInterface()->doAction(QStringLiteral("Pick background"));
    EXPECT_EQ(grid->child(9)->text(QAccessible::Description), "foreground and background");
}

} // namespace
