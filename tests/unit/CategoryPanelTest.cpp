// The category panel group and its panels on small definitions: header drawing at
// pixels taken from the geometry functions, mouse, expanding and collapsing,
// scrolling, property writes, structure, keyboard order and accessibility.

// Input goes through the window, as real input does: the press grabs the mouse, and
// moves produce enter and leave events.
#define QTEST_QPA_MOUSE_HANDLING

#include "ControlTestSupport.h"
#include "TestSupport.h"
#include "controls/common/TImageList.h"
#include "controls/common/TPanel.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "controls/sidebar/TCategoryPanelAccessible.h"
#include "controls/sidebar/TCategoryPanelGroup.h"
#include "controls/sidebar/TCategoryPanelSurface.h"
#include "controls/sidebar/TControlScrollBar.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace geo = CategoryPanelGeometry;

namespace {

// Three panels in a 249 x 300 group: two collapsed, the last expanded with a
// tab-stop panel inside its body.
const char* const ThreePanels = R"(
object F: TTestForm
  ClientWidth = 400
  ClientHeight = 300
  object G: TCategoryPanelGroup
    Left = 0
    Top = 0
    Width = 249
    Height = 300
    object P1: TCategoryPanel
      Top = 0
      Height = 30
      Caption = "First panel"
      Collapsed = True
    end
    object P2: TCategoryPanel
      Top = 30
      Height = 30
      Caption = "Second panel"
      Collapsed = True
      ExpandedHeight = 120
    end
    object P3: TCategoryPanel
      Top = 60
      Caption = "Third panel"
      object Box: TPanel
        Left = 3
        Top = 4
        Width = 50
        Height = 20
        TabStop = True
      end
    end
  end
end
)";

// Loads a form definition and keeps plain pointers to the group and panels found in it. The
// controls belong to the loaded form, so the pointers are valid only while the form lives, and a
// test that deletes a panel leaves its pointer dangling.
struct Fixture {
    TTestForm form;
    TCategoryPanelGroup* group = nullptr;
    TCategoryPanel* p1 = nullptr;
    TCategoryPanel* p2 = nullptr;
    TCategoryPanel* p3 = nullptr;

    // A definition passed in place of the default must still name its group G and its panels P1,
    // P2 and P3: the tests and Show() use these pointers without a null check. Further controls
    // are looked up by the test itself through form.Find.
    explicit Fixture(const char* text = ThreePanels)
    {
        form.Load(QString::fromUtf8(text));
        group = form.Find<TCategoryPanelGroup>("G");
        p1 = form.Find<TCategoryPanel>("P1");
        p2 = form.Find<TCategoryPanel>("P2");
        p3 = form.Find<TCategoryPanel>("P3");
    }
    // Needed only by tests that depend on real input, focus or paint events. Those that just grab
    // an image or read geometry work on the form without showing it.
    void Show()
    {
        form.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The pointer starts beside the group, whatever an earlier test left behind:
        // for input, and for QCursor::pos(), which simulated input does not move here.
        // Two steps: a move to where the pointer already is counts for nothing.
        QCursor::setPos(form.mapToGlobal(QPoint(form.width() - 5, form.height() - 5)));
        QTest::mouseMove(&form, QPoint(form.width() - 6, form.height() - 6));
        QTest::mouseMove(&form, QPoint(form.width() - 5, form.height() - 5));
        // Delivers the enter and leave events of the two moves before the states are read, so that
        // a test starts with no header hot.
        QApplication::processEvents();
        for (TCategoryPanel* p : {p1, p2, p3})
            EXPECT_EQ(p->HeaderState(), THeaderState::Normal);
    }
};

// The colour as 0xRRGGBB. QColor::rgb() sets the alpha byte to 0xFF, while the pixel and gradient
// values compared with it here have a zero alpha byte, so without the mask no comparison would
// match: opaque red would be 0xFFFF0000 instead of 0xFF0000.
QRgb Rgb(TColor c)
{
    return ToQColor(c).rgb() & 0xFFFFFF;
}

// Six digits padded with zeros, so that a failed comparison prints a readable colour instead of a
// decimal number: pure blue, 0xFF, becomes "0000ff".
QString Hex(QRgb c)
{
    return QStringLiteral("%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

/// Where the mouse acts on the header of `p`, clear of a scroll bar that may come.
QPoint HeaderPoint(const TCategoryPanel* p)
{
    // For a panel 247 wide with a 24-pixel header this is (123, 12), in the panel's own
    // coordinates. It therefore stays right when the stack scrolls or the panel moves, as long as
    // the header itself is in view.
    return {p->Width() / 2, p->HeaderHeight() / 2};
}

/// Moves the pointer to `pos` of `w` and leaves it there, for QCursor::pos() as well.
void PointAt(QWidget* w, QPoint pos)
{
    // Both calls are needed: setPos changes what QCursor::pos() reports, which the group consults
    // when the stack moves without a mouse event, and mouseMove produces the events themselves.
    QCursor::setPos(w->mapToGlobal(pos));
    QTest::mouseMove(w, pos);
    QApplication::processEvents();
    // Stops at once if the platform did not honour setPos, as later checks based on QCursor::pos()
    // would then mean nothing. ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(w->mapFromGlobal(QCursor::pos()), pos);
}

// --- Geometry -------------------------------------------------------------

TEST(CategoryPanelGeometry, GlyphBoxFollowsTheChevronAlignment)
{
    // The gap to the side is 4 pixels, and the top is floor((headerHeight - 16) / 2) - 1. For 24
    // that is 4 - 1 = 3. For 15 it is floor(-0.5) - 1 = -2, where C++ division, which truncates
    // towards zero, would give -1. The odd heights below 16 are there to catch that difference.
    struct Case {
        const char* name;
        TAlignment align;
        int width, headerHeight;
        QRect expected;
    } cases[] = {
        {"defaults", taLeftJustify, 247, 24, QRect(QPoint(4, 3), QPoint(19, 18))},
        {"right", taRightJustify, 247, 24, QRect(247 - 4 - 16, 3, 16, 16)},
        {"centre", taCenter, 247, 24, QRect((247 - 16) / 2, 3, 16, 16)},
        {"tall header", taLeftJustify, 247, 100, QRect(4, 41, 16, 16)},
        // One pixel above the centre, rounded down alike above and below the glyph's height.
        {"17-pixel header", taLeftJustify, 247, 17, QRect(4, -1, 16, 16)},
        {"16-pixel header", taLeftJustify, 247, 16, QRect(4, -1, 16, 16)},
        {"15-pixel header", taLeftJustify, 247, 15, QRect(4, -2, 16, 16)},
        {"14-pixel header", taLeftJustify, 247, 14, QRect(4, -2, 16, 16)},
        {"13-pixel header", taLeftJustify, 247, 13, QRect(4, -3, 16, 16)},
        {"one-pixel header", taLeftJustify, 247, 1, QRect(4, -9, 16, 16)},
        {"no header", taLeftJustify, 247, 0, QRect(4, -9, 16, 16)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(geo::GlyphRect(c.width, c.headerHeight, QSize(16, 16), c.align), c.expected) << c.name;
}

TEST(CategoryPanelGeometry, CaptionAreaIsTheSameForEveryChevronPlace)
{
    // Each side gives up the glyph width plus a gap of 4 before and after it, whichever side the
    // chevron is on: 4 + 16 + 4 = 24, so 247 - 48 = 199 columns remain. The height is one row less
    // than the header. At a width of 30 the subtraction would give -18.
    EXPECT_EQ(geo::CaptionRect(247, 24, 16), QRect(24, 0, 247 - 48, 23));
    EXPECT_EQ(geo::CaptionRect(247, 24, 32), QRect(40, 0, 247 - 80, 23));
    // Narrower than glyphs and gaps: empty, never negative.
    EXPECT_TRUE(geo::CaptionRect(30, 24, 16).isEmpty());
}

TEST(CategoryPanelGeometry, GradientHasItsEndColoursExactlyAtBothEnds)
{
    const QRgb base = qRgb(0xF0, 0x10, 0x00), end = qRgb(0x00, 0x20, 0xFF);
    // The smallest count has nothing but its two ends. The largest checks the arithmetic: a
    // channel difference of 255 times 16777208 steps is about 4.28 billion, more than a 32-bit int
    // holds, so the interpolation has to be done in a wider type.
    for (qint64 n : {2LL, 3LL, 24LL, 247LL, 16777209LL}) {
        EXPECT_EQ(geo::GradientColorAt(base, end, 0, n), base & 0xFFFFFF) << n;
        EXPECT_EQ(geo::GradientColorAt(base, end, n - 1, n), end & 0xFFFFFF) << n;
    }
    // The middle of three steps is halfway in each channel: F0 to 00 gives 78, 10 to 20 gives 18,
    // and 00 to FF gives 127.5, which rounds up to 80.
    EXPECT_EQ(geo::GradientColorAt(base, end, 1, 3), qRgb(0x78, 0x18, 0x80) & 0xFFFFFF);
    // With one row there is no distance between the ends, so a formula dividing by n - 1 would
    // divide by zero without a case of its own.
    EXPECT_EQ(geo::GradientColorAt(base, end, 0, 1), base & 0xFFFFFF) << "a single row takes the base colour";
}

TEST(CategoryPanelGeometry, ChevronIsTwoNestedTwoPixelArrowheadsFourApart)
{
    const QRect box(4, 3, 16, 16);
    const auto down = geo::ChevronPixels(box, geo::TChevronDirection::Down);
    const QSet<QPoint> pixels(down.begin(), down.end());
    int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
    for (const QPoint& p : pixels) {
        EXPECT_TRUE(box.contains(p)) << p.x() << "," << p.y();
        top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
        left = std::min(left, p.x()), right = std::max(right, p.x());
    }
    // Centred in the box.
    EXPECT_LE(std::abs((left - box.left()) - (box.right() - right)), 1);
    // A difference of one pixel is allowed, because an odd number of spare rows or columns cannot
    // be split evenly.
    EXPECT_LE(std::abs((top - box.top()) - (box.bottom() - bottom)), 1);
    // Down the middle column: a 2-pixel point of each head, the second 4 below the first.
    const int mid = (left + right) / 2;
    std::vector<int> column;
    for (int y = top; y <= bottom; ++y)
        if (pixels.contains({mid, y}))
            column.push_back(y);
    // The checks below index the vector up to 3, so a wrong size has to end the test here. The
    // rows are in ascending order because the loop runs downwards: for a first row y they must be
    // y, y + 1, y + 4 and y + 5.
    ASSERT_EQ(column.size(), 4u);
    EXPECT_EQ(column[1], column[0] + 1);
    EXPECT_EQ(column[2], column[0] + 4);
    EXPECT_EQ(column[3], column[0] + 5);
    // The tip in the middle column lies on the lowest row of the whole shape. In a chevron
    // pointing up, the ends of the arms would be lowest instead.
    EXPECT_EQ(column[3], bottom) << "points down";

    // Right is Down turned; Left is Right mirrored.
    const auto rightward = geo::ChevronPixels(box, geo::TChevronDirection::Right);
    const auto leftward = geo::ChevronPixels(box, geo::TChevronDirection::Left);
    QSet<QPoint> turned, mirrored;
    // Swaps the x and y offsets from the box's corner, which stays inside the box because it is
    // square. With the box at (4, 3), the pixel (10, 8) has offsets (6, 5) and goes to (4 + 5, 3 +
    // 6) = (9, 9).
    for (const QPoint& p : down)
        turned.insert({box.left() + (p.y() - box.top()), box.top() + (p.x() - box.left())});
    const auto [minX, maxX] = std::minmax_element(rightward.begin(), rightward.end(),
                                                  [](QPoint a, QPoint b) { return a.x() < b.x(); });
    // Mirrors about the middle of the shape's own columns and not of the box, so a chevron that
    // sits one pixel off centre keeps its column range. If the columns ran from 8 to 15, the axis
    // value would be 23, and 8 and 15 would change places.
    const int axis = minX->x() + maxX->x();
    for (const QPoint& p : rightward)
        mirrored.insert({axis - p.x(), p.y()});
    // Compared as sets, since the order in which the pixels are returned does not matter.
    EXPECT_EQ(QSet<QPoint>(rightward.begin(), rightward.end()), turned);
    EXPECT_EQ(QSet<QPoint>(leftward.begin(), leftward.end()), mirrored);
}

TEST(CategoryPanelGeometry, ImageByStateFallsBackToTheBaseIndex)
{
    using S = THeaderState;
    // The base index decides whether there is an image at all; -1 means none. The hot and pressed
    // indexes only replace a base that exists, and where one of them is -1 the base is used again.
    struct Case {
        int base, hot, pressed;
        S state;
        int expected;
    } cases[] = {
        {-1, 3, 4, S::Hot, -1}, // a hot index alone shows nothing: the chevron stays
        {-1, 3, 4, S::Pressed, -1},
        {2, 3, 4, S::Normal, 2},
        {2, 3, 4, S::Hot, 3},
        {2, 3, 4, S::Pressed, 4},
        {2, -1, -1, S::Hot, 2},
        {2, -1, -1, S::Pressed, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCategoryPanel::ImageIndexFor(c.base, c.hot, c.pressed, c.state), c.expected)
            << c.base << " " << c.hot << " " << c.pressed << " " << int(c.state);
}

// --- Header drawing ---------------------------------------------------------

TEST(CategoryPanelDrawing, GradientRunsFromBaseToEndInBothDirections)
{
    Fixture f;
    f.group->SetGradientBaseColor(clRed);
    f.group->SetGradientColor(clBlue);
    for (TCategoryPanel* p : {f.p1, f.p3}) {
        const int w = p->Width(), hh = p->HeaderHeight();
        // At a width of 247 this is column 245, while the caption area ends at 222 and the
        // left-aligned glyph box at 19. No text or chevron can therefore cover the gradient pixels
        // read here.
        const int x = w - 2; // right of the caption area
        // Set inside the loop, because the first round leaves the direction horizontal for the
        // second panel.
        f.group->SetGradientDirection(gdVertical);
        QImage img = Grab(p);
        EXPECT_EQ(PixelAt(img, x, 0), Rgb(clRed));
        EXPECT_EQ(PixelAt(img, x, hh - 1), Rgb(clBlue));
        EXPECT_EQ(PixelAt(img, x, hh / 2), geo::GradientColorAt(Rgb(clRed), Rgb(clBlue), hh / 2, hh));
        EXPECT_EQ(PixelAt(img, 1, 0), Rgb(clRed)) << "rows are uniform";

        // The colour now depends on the column alone: the step count passed to GradientColorAt is
        // the panel's width instead of the header height, and both the upper and lower rows must
        // show the same end colours.
        f.group->SetGradientDirection(gdHorizontal);
        img = Grab(p);
        EXPECT_EQ(PixelAt(img, 0, 1), Rgb(clRed));
        EXPECT_EQ(PixelAt(img, 0, hh - 1), Rgb(clRed));
        EXPECT_EQ(PixelAt(img, w - 1, 1), Rgb(clBlue));
        EXPECT_EQ(PixelAt(img, w - 1, hh - 2), Rgb(clBlue));
        EXPECT_EQ(PixelAt(img, w - 2, 0), geo::GradientColorAt(Rgb(clRed), Rgb(clBlue), w - 2, w));
    }
}

/// Every chevron pixel has `color`; every other pixel of the glyph box is gradient.
void ExpectChevron(const TCategoryPanel* p, const QImage& img, QRgb color)
{
    // Works only with the vertical gradient, because the background is computed from the row and
    // the header height. The glyph box must also be free of caption text, so a centred chevron,
    // whose box lies inside the caption area, needs a short caption.
    const auto pixels = p->ChevronPixels();
    const QSet<QPoint> set(pixels.begin(), pixels.end());
    const QRect box = p->GlyphRect();
    const TCategoryPanelGroup* g = p->PanelGroup();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb expected = set.contains({x, y}) ? color
                                                       : geo::GradientColorAt(Rgb(g->GradientBaseColor()),
                                                                              Rgb(g->GradientColor()), y, p->HeaderHeight());
            // Ends at the first wrong pixel instead of reporting up to 256 of them. As in any
            // helper, the calling test carries on afterwards.
            ASSERT_EQ(Hex(PixelAt(img, x, y)), Hex(expected)) << "at " << x << "," << y;
        }
}

TEST(CategoryPanelDrawing, ChevronPointsByStateAndSitsInItsGlyphBox)
{
    Fixture f;
    f.group->SetChevronColor(clRed);
    struct Case {
        TAlignment align;
        geo::TChevronDirection collapsed;
    } cases[] = {
        {taLeftJustify, geo::TChevronDirection::Right},
        {taCenter, geo::TChevronDirection::Right},
        {taRightJustify, geo::TChevronDirection::Left},
    };
    for (const Case& c : cases) {
        f.group->SetChevronAlignment(c.align);
        SCOPED_TRACE(int(c.align));
        // A collapsed panel's chevron points away from its own edge, so it turns to the left only
        // when it stands on the right. An expanded panel's points down wherever it is.
        EXPECT_EQ(f.p1->ChevronDirection(), c.collapsed);
        EXPECT_EQ(f.p3->ChevronDirection(), geo::TChevronDirection::Down);
        EXPECT_EQ(f.p1->GlyphRect(), geo::GlyphRect(f.p1->Width(), 24, QSize(16, 16), c.align));
        ExpectChevron(f.p1, Grab(f.p1), Rgb(clRed));
        ExpectChevron(f.p3, Grab(f.p3), Rgb(clRed));
    }
    // Nothing is left where the left-aligned chevron stood.
    const QImage img = Grab(f.p1);
    // The last round of the loop left the alignment at taRightJustify, so the old box, columns 4
    // to 19 and rows 3 to 18, must now show only the default gradient.
    for (int y = 3; y < 19; ++y)
        for (int x = 4; x < 20; ++x)
            ASSERT_EQ(PixelAt(img, x, y), geo::GradientColorAt(0xF0F0F0, 0xC0C0C0, y, 24)) << x << "," << y;
}

TEST(CategoryPanelDrawing, CaptionIsClippedToItsAreaWithoutAnEllipsis)
{
    // The two fixtures differ in width alone. The caption starts at column 24 in both and the
    // vertical gradient does not depend on the width, so the narrow header must match the wide one
    // pixel for pixel until its caption area ends.
    Fixture wide;
    wide.p1->SetCaption(QStringLiteral("A caption far too long for a narrow side bar"));
    Fixture narrow;
    narrow.group->SetWidth(120);
    narrow.p1->SetCaption(wide.p1->Caption());
    const QImage w = Grab(wide.p1), n = Grab(narrow.p1);
    const QRect area = narrow.p1->CaptionRect();
    ASSERT_EQ(area.left(), 24);
    // A group 120 wide leaves 118 for the panel. The caption area takes 118 - 48 = 70 columns,
    // from 24 to 93, which is 118 - 25.
    ASSERT_EQ(area.right(), narrow.p1->Width() - 25);
    bool ink = false;
    for (int y = 0; y < 24; ++y) {
        const QRgb gradient = geo::GradientColorAt(0xF0F0F0, 0xC0C0C0, y, 24);
        // Inside the area: exactly the unclipped text, so no ellipsis replaced its end.
        for (int x = area.left(); x <= area.right(); ++x) {
            ASSERT_EQ(Hex(PixelAt(n, x, y)), Hex(PixelAt(w, x, y))) << x << "," << y;
            // Without this, two headers that both drew no caption would match and pass.
            ink = ink || PixelAt(n, x, y) != gradient;
        }
        // Right of it: only the gradient.
        for (int x = area.right() + 1; x < narrow.p1->Width(); ++x)
            ASSERT_EQ(Hex(PixelAt(n, x, y)), Hex(gradient)) << x << "," << y;
    }
    EXPECT_TRUE(ink) << "the caption shows";
}

TEST(CategoryPanelDrawing, CaptionUsesTheHeaderFontAndAlignment)
{
    Fixture f;
    f.p1->SetCaption(QStringLiteral("ii"));
    f.group->HeaderFont()->SetColor(clBlue);
    f.p1->Font()->SetColor(clLime); // the panel's own font never shows in the header
    // Returns the first and last column containing blue ink. If there is none, it records a
    // failure and returns INT_MAX and INT_MIN. Rows 0 to 22 cover the height of the caption area.
    auto inkColumns = [&](const QImage& img) {
        int first = INT_MAX, last = INT_MIN;
        bool blue = false;
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = PixelAt(img, x, y);
                // The margin of 60 accepts the blended edges of antialiased text, yet skips the
                // gradient and the black chevron, whose channels are equal.
                if (qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60) {
                    first = std::min(first, x), last = std::max(last, x);
                    blue = true;
                }
                EXPECT_FALSE(qGreen(c) > qRed(c) + 60) << "no lime at " << x << "," << y;
            }
        EXPECT_TRUE(blue);
        return std::pair(first, last);
    };
    const QRect area = f.p1->CaptionRect();
    const auto [l1, r1] = inkColumns(Grab(f.p1));
    // Two pixels of slack, since a glyph's ink need not begin exactly at its origin. The
    // right-aligned and centred checks below allow the same.
    EXPECT_LE(l1 - area.left(), 2);
    f.group->SetHeaderAlignment(taRightJustify);
    const auto [l2, r2] = inkColumns(Grab(f.p1));
    EXPECT_LE(area.right() - r2, 2);
    f.group->SetHeaderAlignment(taCenter);
    const auto [l3, r3] = inkColumns(Grab(f.p1));
    EXPECT_LE(std::abs((l3 - area.left()) - (area.right() - r3)), 2);
}

TEST(CategoryPanelDrawing, CollapsedStripCarriesTheEtchedRule)
{
    Fixture f;
    f.p1->SetColor(clYellow);
    const QImage img = Grab(f.p1);
    const int w = f.p1->Width(), hh = 24;
    // The strip under a collapsed header is six rows high. With a 24-pixel header, rows 24 and 25
    // are plain, 26 is the light line, 27 the dark one, and 28 and 29 are plain again.
    ASSERT_EQ(f.p1->Height(), hh + 6);
    const QRect light = geo::EtchHighlightRect(w, hh), dark = geo::EtchShadowRect(w, hh);
    EXPECT_EQ(light, QRect(5, hh + 2, w - 10, 1));
    EXPECT_EQ(dark, QRect(5, hh + 3, w - 10, 1));
    for (int x : {light.left(), w / 2, light.right()}) {
        EXPECT_EQ(PixelAt(img, x, light.top()), Rgb(clBtnHighlight)) << x;
        EXPECT_EQ(PixelAt(img, x, dark.top()), Rgb(clBtnShadow)) << x;
    }
    for (int y : {hh, hh + 1, hh + 4, hh + 5})
        EXPECT_EQ(PixelAt(img, w / 2, y), Rgb(clYellow)) << y;
    // The lines run from column 5 to w - 6, so 4 and w - 5 are the first columns outside them and
    // must keep the panel's colour.
    for (int y : {hh + 2, hh + 3}) {
        EXPECT_EQ(PixelAt(img, 4, y), Rgb(clYellow));
        EXPECT_EQ(PixelAt(img, w - 5, y), Rgb(clYellow));
    }
}

TEST(CategoryPanelDrawing, BodyHasALoweredBevelAndThePanelColour)
{
    Fixture f;
    f.p3->SetColor(clAqua);
    const QImage img = Grab(f.p3);
    const QRect body = f.p3->BodyRect();
    ASSERT_EQ(body, QRect(0, 24, f.p3->Width(), 200 - 24));
    // A dark top and left with a light bottom and right make the body look sunken. The samples are
    // taken at the middle of each side, away from the corners where two sides meet.
    EXPECT_EQ(PixelAt(img, body.center().x(), body.top()), Rgb(clBtnShadow));
    EXPECT_EQ(PixelAt(img, body.left(), body.center().y()), Rgb(clBtnShadow));
    EXPECT_EQ(PixelAt(img, body.center().x(), body.bottom()), Rgb(clBtnHighlight));
    EXPECT_EQ(PixelAt(img, body.right(), body.center().y()), Rgb(clBtnHighlight));
    // The surface fills the rest in the panel's colour, behind its controls.
    EXPECT_EQ(f.p3->Surface()->geometry(), body.adjusted(1, 1, -1, -1));
    // The bevel takes the outermost pixel, so the surface ends at right - 1 and bottom - 1, and
    // this point lies just within it. The Box control is near the top left corner, out of the way.
    EXPECT_EQ(PixelAt(img, body.right() - 2, body.bottom() - 2), Rgb(clAqua));
}

/// The glyph box of `p` shows `picture` through its mask over the gradient.
void ExpectImage(const TCategoryPanel* p, const QImage& img, const QImage& picture)
{
    // Compares against the default gradient colours and the vertical direction, so callers must
    // leave these as they are. The picture has to be exactly as large as the glyph box.
    const QRect box = p->GlyphRect();
    ASSERT_EQ(box.size(), picture.size());
    const QRect shown = box & p->HeaderRect();
    int opaque = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x) {
            // Picture coordinates count from the full box, not from the part that shows. A
            // 32-pixel picture in a 24-pixel header has its box at y = -5, so header row 0 shows
            // picture row 5.
            const QRgb px = picture.pixel(x - box.left(), y - box.top());
            opaque += qAlpha(px) >= 128;
            // The mask is all or nothing: from alpha 128 upwards the picture's own colour is
            // expected undiluted, below that the bare gradient.
            const QRgb expected = qAlpha(px) >= 128 ? px & 0xFFFFFF : geo::GradientColorAt(0xF0F0F0, 0xC0C0C0, y, p->HeaderHeight());
            ASSERT_EQ(Hex(PixelAt(img, x, y)), Hex(expected)) << "at " << x << "," << y;
        }
    // A fully transparent picture would otherwise pass on the gradient alone, whether or not it
    // was drawn.
    EXPECT_GT(opaque, 0) << "the picture has something to show";
}

/// Every pixel of the glyph box is gradient: neither chevron nor image shows.
void ExpectEmptyGlyph(const TCategoryPanel* p, const QImage& img)
{
    // Cut to the header like the picture in ExpectImage, because a glyph box taller than the
    // header reaches beyond the gradient.
    const QRect box = p->GlyphRect() & p->HeaderRect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ASSERT_EQ(Hex(PixelAt(img, x, y)), Hex(geo::GradientColorAt(0xF0F0F0, 0xC0C0C0, y, p->HeaderHeight())))
                << x << "," << y;
}

TImageList* Icons(TComponent* owner)
{
    auto* icons = new TImageList(owner);
    // The order matters to the tests: index 0 is the house and index 1 the search picture, so 7
    // lies outside the list.
    icons->SetPictures({QStringLiteral(":/pictures/house.xpm"), QStringLiteral(":/pictures/search.xpm")});
    return icons;
}

TEST(CategoryPanelDrawing, ImagesOfTheGroupTakeTheChevronsPlace)
{
    Fixture f;
    TImageList* icons = Icons(&f.form);
    f.p1->SetCollapsedImageIndex(0);
    f.p2->SetCollapsedImageIndex(1);
    EXPECT_FALSE(f.p1->ShowsImage()) << "no image list yet";
    // The index is kept while there is no list and the chevron stays in place. Assigning the list
    // below is enough to bring the picture up, with no second write of the index.
    ExpectChevron(f.p1, Grab(f.p1), 0);
    f.group->SetImages(icons);
    ExpectImage(f.p1, Grab(f.p1), icons->Image(0));
    ExpectImage(f.p2, Grab(f.p2), icons->Image(1));
    // An expanded panel uses its own indexes: none here, so the chevron.
    f.p1->Expand();
    EXPECT_FALSE(f.p1->ShowsImage());
    ExpectChevron(f.p1, Grab(f.p1), 0);
    f.p1->SetExpandedImageIndex(1);
    ExpectImage(f.p1, Grab(f.p1), icons->Image(1));
    // An index outside the list takes the chevron's place and draws nothing.
    f.p2->SetCollapsedImageIndex(7);
    ExpectEmptyGlyph(f.p2, Grab(f.p2));
    // With the right alignment the image stands at the right edge.
    f.group->SetChevronAlignment(taRightJustify);
    EXPECT_EQ(f.p1->GlyphRect().left(), f.p1->Width() - 4 - 16);
    ExpectImage(f.p1, Grab(f.p1), icons->Image(1));
    // When the list goes, the chevrons come back.
    delete icons;
    // The group must drop its pointer when the list is destroyed, or the next paint would use
    // freed memory. The panels keep their indexes, so P1 still has index 1 here and shows a
    // chevron only because the list is gone.
    EXPECT_EQ(f.group->Images(), nullptr);
    ExpectChevron(f.p1, Grab(f.p1), 0);
}

TEST(CategoryPanelDrawing, GlyphBoxTakesTheImageListsSize)
{
    Fixture f;
    auto* big = new TImageList(&f.form);
    big->SetWidth(32);
    big->SetHeight(32);
    big->SetPictures({QStringLiteral(":/pictures/house-large.xpm")});
    f.group->SetImages(big);
    f.p1->SetCollapsedImageIndex(0);
    // The top is (24 - 32) / 2 - 1 = -5, so the box sticks out of the header both above and below.
    EXPECT_EQ(f.p1->GlyphRect(), QRect(4, (24 - 32) / 2 - 1, 32, 32));
    EXPECT_EQ(f.p1->CaptionRect(), QRect(32 + 8, 0, f.p1->Width() - 2 * 40, 23));
    EXPECT_EQ(f.p2->GlyphRect(), QRect(4, 3, 16, 16)) << "panels without an image keep the chevron's box";
    ExpectImage(f.p1, Grab(f.p1), big->Image(0)); // cut to the header
    const QImage img = Grab(f.p1);
    // Column 20 lies inside the picture's box, columns 4 to 35, and row 25 is still above its last
    // row, 26. An uncut picture could therefore draw over this point of the strip.
    EXPECT_EQ(PixelAt(img, 20, 24 + 1), Rgb(clBtnFace)) << "nothing spills into the strip";
}

// --- Mouse -----------------------------------------------------------------

TEST(CategoryPanelMouse, HeaderTurnsHotUnderTheMouseAndBack)
{
    Fixture f;
    f.Show();
    f.group->SetChevronHotColor(clFuchsia);
    QTest::mouseMove(f.p1, HeaderPoint(f.p1));
    EXPECT_EQ(f.p1->HeaderState(), THeaderState::Hot);
    ExpectChevron(f.p1, Grab(f.p1), Rgb(clFuchsia));
    ExpectChevron(f.p2, Grab(f.p2), Rgb(clBlack));
    // The strip of a collapsed panel belongs to its header area.
    QTest::mouseMove(f.p2, QPoint(50, 27));
    EXPECT_EQ(f.p1->HeaderState(), THeaderState::Normal);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Hot);
    ExpectChevron(f.p1, Grab(f.p1), Rgb(clBlack));
    // The body of an expanded panel does not.
    QTest::mouseMove(f.p3, QPoint(120, 10));
    EXPECT_EQ(f.p3->HeaderState(), THeaderState::Hot);
    QTest::mouseMove(f.p3, QPoint(120, 150));
    EXPECT_EQ(f.p3->HeaderState(), THeaderState::Normal);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Normal);
    // Pressed, the chevron keeps the hot colour; released beside the group, it is normal.
    QTest::mousePress(f.p1, Qt::LeftButton, {}, HeaderPoint(f.p1));
    ASSERT_EQ(f.p1->HeaderState(), THeaderState::Pressed);
    ExpectChevron(f.p1, Grab(f.p1), Rgb(clFuchsia));
    // The release goes to the form at x = 300, beyond the group's 249 columns. The pressed panel
    // still has to learn of it, through the mouse grab, to leave its pressed state.
    QTest::mouseRelease(&f.form, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_EQ(f.p1->HeaderState(), THeaderState::Normal);
    ExpectChevron(f.p1, Grab(f.p1), Rgb(clBlack));
}

TEST(CategoryPanelMouse, HeadersFollowTheStackMovingUnderAStillPointer)
{
    Fixture f;
    f.p2->SetExpandedHeight(400);
    f.Show();
    f.group->SetChevronHotColor(clFuchsia);
    const QPoint at = HeaderPoint(f.p2); // group row 1 + 42
    // PointAt rather than a plain mouseMove: from here on the stack moves and the pointer does
    // not, so no mouse event arrives and the headers can only be updated from QCursor::pos().
    PointAt(f.p2, at);
    ASSERT_EQ(f.p2->HeaderState(), THeaderState::Hot);
    // Clicked open, the tall body goes to the top of the view: under the pointer.
    QTest::mouseClick(f.p2, Qt::LeftButton, {}, at);
    ASSERT_FALSE(f.p2->Collapsed());
    // The body is 400 - 24 = 376 rows, more than the 298 in view, so its top goes to the view's
    // top. The pointer stays on inner row 42, which is now stack row 42 + 54 = 96, or row 66 of
    // P2.
    ASSERT_EQ(f.group->ScrollPos(), 30 + 24);
    ASSERT_EQ(f.group->PanelAt(QCursor::pos()), f.p2);
    ASSERT_FALSE(f.p2->HeaderArea().contains(f.p2->mapFromGlobal(QCursor::pos())));
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Normal);
    ExpectChevron(f.p2, Grab(f.p2), Rgb(clBlack));

    // Scrolled back, the header is under the pointer again.
    f.group->ScrollTo(20);
    // Scrolled to 20, the pointer is on stack row 62, which is row 32 of P2 and below its 24-row
    // header. Scrolled to 0 it is on row 12, inside the header again.
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Normal) << "still the body";
    f.group->ScrollTo(0);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Hot);
    ExpectChevron(f.p2, Grab(f.p2), Rgb(clFuchsia));

    // With P1 hidden the stack moves up: P3's header takes P2's place, and back.
    f.p2->Collapse();
    ASSERT_EQ(f.p2->HeaderState(), THeaderState::Hot);
    // P2 moves to rows 0 to 29 and P3 starts at 30, so the pointer on inner row 42 falls on row 12
    // of P3, in its header.
    f.p1->SetVisible(false);
    ASSERT_EQ(f.group->PanelAt(QCursor::pos()), f.p3);
    EXPECT_EQ(f.p3->HeaderState(), THeaderState::Hot);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Normal);
    ExpectChevron(f.p3, Grab(f.p3), Rgb(clFuchsia));
    ExpectChevron(f.p2, Grab(f.p2), Rgb(clBlack));
    f.p1->SetVisible(true);
    EXPECT_EQ(f.p3->HeaderState(), THeaderState::Normal);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Hot);

    // While a header is pressed, the mouse is its panel's alone: the header the stack
    // moves under the pointer stays normal, and the pressed one, left, turns normal.
    QTest::mousePress(f.p2, Qt::LeftButton, {}, at);
    ASSERT_EQ(f.p2->HeaderState(), THeaderState::Pressed);
    f.p1->SetVisible(false);
    ASSERT_EQ(f.group->PanelAt(QCursor::pos()), f.p3);
    EXPECT_EQ(f.p3->HeaderState(), THeaderState::Normal);
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Normal);
    // Ends the press and with it the mouse grab, so neither reaches the next test.
    QTest::mouseRelease(&f.form, Qt::LeftButton, {}, QPoint(300, 100));
}

TEST(CategoryPanelMouse, ImagesFollowTheHeaderState)
{
    Fixture f;
    TImageList* icons = Icons(&f.form);
    f.group->SetImages(icons);
    f.Show();
    f.p1->SetCollapsedImageIndex(0);
    f.p1->SetCollapsedHotImageIndex(1);
    f.p2->SetCollapsedHotImageIndex(1); // a hot index alone shows nothing
    // Writing an image index only stores it, so a shown panel has to be told to repaint before the
    // new picture can appear.
    f.p1->Repaint();
    f.p2->Repaint();
    ExpectImage(f.p1, Grab(f.p1), icons->Image(0));
    QTest::mouseMove(f.p1, HeaderPoint(f.p1));
    ExpectImage(f.p1, Grab(f.p1), icons->Image(1));
    QTest::mousePress(f.p1, Qt::LeftButton, {}, HeaderPoint(f.p1));
    ASSERT_EQ(f.p1->HeaderState(), THeaderState::Pressed);
    ExpectImage(f.p1, Grab(f.p1), icons->Image(0)); // no pressed index: the base one
    // Released on its own header, P1 expands and pushes P2 down the stack. HeaderPoint is relative
    // to P2, so the next move still meets its header.
    QTest::mouseRelease(f.p1, Qt::LeftButton, {}, HeaderPoint(f.p1));
    QTest::mouseMove(f.p2, HeaderPoint(f.p2));
    ASSERT_EQ(f.p2->HeaderState(), THeaderState::Hot);
    // P2 has a hot index but no base index, so it keeps its chevron. Gray is the group's default
    // hot colour, which this test does not change.
    ExpectChevron(f.p2, Grab(f.p2), Rgb(clGray));
}

TEST(CategoryPanelMouse, TheReleaseAloneDecidesWhichPanelToggles)
{
    Fixture f;
    f.Show();
    QTest::mousePress(f.p1, Qt::LeftButton, {}, HeaderPoint(f.p1));
    EXPECT_EQ(f.p1->HeaderState(), THeaderState::Pressed);
    EXPECT_TRUE(f.p1->Collapsed()) << "the press toggles nothing";
    QTest::mouseRelease(f.p2, Qt::LeftButton, {}, HeaderPoint(f.p2));
    EXPECT_TRUE(f.p1->Collapsed());
    EXPECT_FALSE(f.p2->Collapsed());
    EXPECT_EQ(f.p2->Height(), 120);
    EXPECT_EQ(f.p1->HeaderState(), THeaderState::Normal);
    // The pointer is over P2 when the press ends, so P2 turns hot although it never received the
    // press. P1 returns to normal because the pointer has left it.
    EXPECT_EQ(f.p2->HeaderState(), THeaderState::Hot);

    // Pressed on a header, released beside the group: nothing toggles.
    QTest::mousePress(f.p1, Qt::LeftButton, {}, HeaderPoint(f.p1));
    QTest::mouseRelease(&f.form, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_TRUE(f.p1->Collapsed());
    EXPECT_FALSE(f.p2->Collapsed());
    EXPECT_FALSE(f.p3->Collapsed());
    EXPECT_EQ(f.p1->HeaderState(), THeaderState::Normal);

    // A click on its own header toggles a panel; the right button does nothing.
    QTest::mouseClick(f.p3, Qt::RightButton, {}, HeaderPoint(f.p3));
    EXPECT_FALSE(f.p3->Collapsed());
    QTest::mouseClick(f.p3, Qt::LeftButton, {}, HeaderPoint(f.p3));
    EXPECT_TRUE(f.p3->Collapsed());
    // The body of an expanded panel is not part of its header.
    QTest::mouseClick(f.p2, Qt::LeftButton, {}, QPoint(100, 80));
    EXPECT_FALSE(f.p2->Collapsed());
}

TEST(CategoryPanelMouse, HeaderClickLeavesTheFocusWhereItWas)
{
    Fixture f;
    auto* edit = new QLineEdit(&f.form);
    // The edit stands at x = 300, outside the 249-pixel group, so the click on P1 cannot land on
    // it.
    edit->setGeometry(300, 10, 80, 20);
    f.Show();
    f.form.activateWindow();
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    QTest::mouseClick(f.p1, Qt::LeftButton, {}, HeaderPoint(f.p1));
    EXPECT_FALSE(f.p1->Collapsed());
    EXPECT_TRUE(edit->hasFocus());
}

// --- Expanding, collapsing, scrolling ---------------------------------------

TEST(CategoryPanelToggle, ExpandAndCollapseInOrderWithTheirEvents)
{
    Fixture f;
    std::vector<QString> log;
    // The handler logs the state it sees, which fixes when the event comes: after the panel has
    // its new height, the panels below have moved and the surface has been shown or hidden. P3's
    // top of 150 is 30 for P1 plus 120 for P2.
    f.p2->OnExpand = [&](TObject* sender) {
        EXPECT_EQ(sender, f.p2);
        log.push_back(QStringLiteral("expand %1 %2 %3").arg(f.p2->Height()).arg(f.p3->Top()).arg(f.p2->Surface()->Visible()));
    };
    f.p2->OnCollapse = [&](TObject*) {
        log.push_back(QStringLiteral("collapse %1 %2 %3").arg(f.p2->Height()).arg(f.p2->ExpandedHeight()).arg(f.p2->Surface()->Visible()));
    };
    f.p2->SetCollapsed(false);
    f.p2->SetCollapsed(false); // the present value does nothing
    // Resizing an expanded panel also changes what it will return to. The 150 is already in
    // ExpandedHeight when OnCollapse runs, and comes back with the last Expand().
    f.p2->SetHeight(150);
    f.p2->SetCollapsed(true);
    f.p2->SetCollapsed(true);
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("expand 120 150 1"), QStringLiteral("collapse 30 150 0")}));
    EXPECT_EQ(f.p2->Height(), 30);
    EXPECT_EQ(f.p3->Top(), 60);
    f.p2->Expand();
    EXPECT_EQ(f.p2->Height(), 150) << "the height it had when it collapsed";
}

TEST(CategoryPanelToggle, HeightFollowsTheStateOnceLoaded)
{
    // While loading, Collapsed and Height are stored as read, whatever they are.
    Fixture f(R"(
object F: TTestForm
  ClientHeight = 300
  object G: TCategoryPanelGroup
    object P1: TCategoryPanel
      Height = 50
      Collapsed = True
    end
    object P2: TCategoryPanel
      Collapsed = True
      Height = 30
      Collapsed = False
    end
    object P3: TCategoryPanel
    end
  end
end
)");
    EXPECT_EQ(f.p1->Height(), 50);
    EXPECT_TRUE(f.p1->Collapsed());
    // The stored height of 50 is more than header and strip need, 24 + 6 = 30, so row 45 lies
    // below them.
    EXPECT_EQ(PixelAt(Grab(f.p1), 100, 45), Rgb(clBtnFace)) << "below the strip: plain panel colour";
    EXPECT_EQ(f.p1->ExpandedHeight(), 200);
    EXPECT_FALSE(f.p2->Collapsed());
    // Setting Collapsed back to False while loading does not restore an expanded height: the 30
    // read before it stays.
    EXPECT_EQ(f.p2->Height(), 30);
    EXPECT_TRUE(f.p2->Surface()->Visible());
    EXPECT_FALSE(f.p1->Surface()->Visible());
    // The stack uses the heights as stored, 50 + 30, and not those the states would normally give.
    EXPECT_EQ(f.p3->Top(), 80);
    // Afterwards a collapsed panel keeps its collapsed height, and an expanded one
    // never goes below its header.
    f.p1->SetHeight(90);
    // After loading, a write to a collapsed panel's height has no lasting effect: it returns to
    // header plus strip, even from the odd 50 it was loaded with.
    EXPECT_EQ(f.p1->Height(), 30);
    f.p2->SetHeight(5);
    EXPECT_EQ(f.p2->Height(), 24);
    f.p2->SetHeight(-100);
    EXPECT_EQ(f.p2->Height(), 24);
    EXPECT_EQ(f.p3->Top(), 30 + 24);
}

TEST(CategoryPanelToggle, StackScrollsWhenTallerThanTheInnerArea)
{
    Fixture f;
    EXPECT_FALSE(f.group->ScrollBarShowing());
    EXPECT_EQ(f.p1->Width(), 247);
    f.p2->Expand(); // 30 + 120 + 200 = 350 > 298
    ASSERT_TRUE(f.group->ScrollBarShowing());
    const QRect bar = f.group->ScrollBarRect();
    EXPECT_EQ(bar.right(), 247) << "inside the right border";
    EXPECT_EQ(bar.top(), 1);
    EXPECT_EQ(bar.height(), 298);
    EXPECT_GT(bar.width(), 0);
    for (TCategoryPanel* p : {f.p1, f.p2, f.p3})
        EXPECT_EQ(p->Width(), 247 - bar.width());
    // The inner area is the group without its one-pixel border, 300 - 2 = 298 rows. The bar's
    // range is the part of the stack that does not fit: 350 - 298 = 52.
    EXPECT_EQ(f.group->ScrollBar()->maximum(), 350 - 298);
    // The body of P2 fitted already: no scrolling on its account.
    EXPECT_EQ(f.group->ScrollPos(), 0);
    f.group->ScrollTo(1000);
    // A position beyond the end is limited to the maximum. Scrolling then shows in the panels'
    // Top, which counts from the visible inner area and so becomes negative above it.
    EXPECT_EQ(f.group->ScrollPos(), 52);
    EXPECT_EQ(f.p1->Top(), -52);
    EXPECT_EQ(f.p3->Top(), 150 - 52);
    // Collapsing so that the stack fits removes the bar and widens the panels.
    f.p3->Collapse();
    // The stack is now 30 + 120 + 30 = 180 rows and fits. The position must return to 0 along with
    // the bar, or the panels would stay shifted up with nothing to scroll them back.
    EXPECT_FALSE(f.group->ScrollBarShowing());
    EXPECT_EQ(f.group->ScrollPos(), 0);
    EXPECT_EQ(f.p1->Top(), 0);
    EXPECT_EQ(f.p3->Width(), 247);
}

TEST(CategoryPanelToggle, ExpandingScrollsTheBodyIntoView)
{
    Fixture f;
    f.p2->SetExpandedHeight(250);
    f.p2->Expand(); // 30 + 250 + 200 = 480
    ASSERT_TRUE(f.group->ScrollBarShowing());
    // P2's body (y 54 .. 280) fits in 298 rows: no scroll needed.
    EXPECT_EQ(f.group->ScrollPos(), 0);
    // Collapsed, P3 leaves a stack of 30 + 250 + 30 = 310 rows, still more than 298. The bar
    // therefore stays, and the position is 0 when P3 expands.
    f.p3->Collapse();
    std::vector<int> scrolledAtExpand;
    f.p3->OnExpand = [&](TObject*) { scrolledAtExpand.push_back(f.group->ScrollPos()); };
    f.p3->Expand();
    // P3's body runs from 280 + 24 to 480: scrolled by the least amount, before OnExpand.
    EXPECT_EQ(f.group->ScrollPos(), 480 - 298);
    EXPECT_EQ(scrolledAtExpand, std::vector<int>{480 - 298});
    f.p3->OnExpand = nullptr;
    // A body taller than the inner area goes to the top: the header just out of view.
    f.group->ScrollTo(0);
    f.p2->Collapse();
    f.p2->SetExpandedHeight(400);
    f.p2->Expand();
    // The body of 376 rows cannot fit into 298, so its beginning is shown in preference to its
    // end: P1's 30 rows and P2's 24 header rows are scrolled away.
    EXPECT_EQ(f.group->ScrollPos(), 30 + 24);
    EXPECT_EQ(f.p2->Top() + f.p2->HeaderHeight(), 0);
}

TEST(CategoryPanelToggle, ThumbDragMovesTheStackWhileTrackingAndTheWheelDoesNot)
{
    Fixture f;
    f.p2->SetExpandedHeight(600);
    f.p2->Expand();
    // Expanding P2 has already scrolled its tall body to the top, so the drag has to be started
    // from 0 explicitly.
    f.group->ScrollTo(0);
    f.Show();
    QScrollBar* bar = f.group->ScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(f.group->VertScrollBar()->Tracking());
    EXPECT_TRUE(bar->hasTracking());

    // The style works out the thumb's rectangle from the values in this option, so range, position
    // and page step must all match the bar, or the press below could miss the thumb.
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = Qt::Vertical;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    QTest::mouseMove(bar, handle.center() + QPoint(0, 40));
    // Read between the move and the release, since a bar without tracking would move the stack
    // only when the button comes up.
    EXPECT_GT(f.group->ScrollPos(), 0) << "the stack follows the thumb before the release";
    EXPECT_EQ(f.p1->Top(), -f.group->ScrollPos());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, handle.center() + QPoint(0, 40));

    const int pos = f.group->ScrollPos();
    // The wheel is sent to the bar, to a panel and to the group itself, as each could handle it
    // separately. The delta of -120 is one notch towards the end of the stack, where there is
    // still room to scroll.
    for (QWidget* target : {static_cast<QWidget*>(bar), static_cast<QWidget*>(f.p1), static_cast<QWidget*>(f.group)}) {
        const QPointF at(5, 5);
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        EXPECT_EQ(f.group->ScrollPos(), pos);
    }
}

TEST(CategoryPanelToggle, HiddenPanelsLeaveNoGap)
{
    Fixture f;
    f.p2->SetVisible(false);
    EXPECT_EQ(f.p3->Top(), 30);
    // P1's 30 rows and P3's 200; the hidden P2 counts for nothing. Its 30 rows return as soon as
    // it is shown again.
    EXPECT_EQ(f.group->StackHeight(), 230);
    f.p2->SetVisible(true);
    EXPECT_EQ(f.p3->Top(), 60);
}

TEST(CategoryPanelToggle, TabIntoAControlOutOfViewScrollsItIn)
{
    Fixture f;
    auto* box = f.form.Find<TPanel>("Box");
    auto* edit = new QLineEdit(&f.form);
    edit->setGeometry(300, 10, 80, 20);
    f.p2->SetExpandedHeight(600);
    f.p2->Expand();
    f.Show();
    f.form.activateWindow();
    edit->setFocus();
    f.group->ScrollTo(0);
    // Checks the starting point: with P2 at 600 rows, Box begins at row 1 + 630 + 24 + 1 + 4 = 660
    // of a group 300 high. If it were already in view, the test would show nothing.
    ASSERT_GT(box->mapTo(f.group, QPoint(0, 0)).y(), f.group->Height());
    QTest::keyClick(&f.form, Qt::Key_Tab);
    ASSERT_TRUE(box->hasFocus());
    const int top = box->mapTo(f.group, QPoint(0, 0)).y();
    // Box ends exactly at the lower edge of the inner area, border row included. The focus change
    // moves the stack just far enough to show the whole control.
    EXPECT_EQ(top + box->height(), 1 + 298) << "scrolled by the least amount";
}

// --- Property writes --------------------------------------------------------

TEST(CategoryPanelProperties, LookWritesRepaintEveryHeaderWithoutReLaying)
{
    Fixture f;
    f.Show();
    TPaintCounter paints;
    for (TCategoryPanel* p : {f.p1, f.p2, f.p3})
        paints.Watch(p);
    TCategoryPanelGroup* g = f.group;
    struct Write {
        const char* name;
        // Called with true it writes the value the property already has, with false a different
        // one, so one row serves both the check for no repaint and the check for a repaint.
        std::function<void(bool)> write;
        bool relays;
    };
    const std::vector<Write> writes = {
        {"ChevronAlignment", [g](bool same) { g->SetChevronAlignment(same ? g->ChevronAlignment() : taCenter); }, false},
        {"ChevronColor", [g](bool same) { g->SetChevronColor(same ? g->ChevronColor() : clRed); }, false},
        {"ChevronHotColor", [g](bool same) { g->SetChevronHotColor(same ? g->ChevronHotColor() : clRed); }, false},
        {"GradientBaseColor", [g](bool same) { g->SetGradientBaseColor(same ? g->GradientBaseColor() : clRed); }, false},
        {"GradientColor", [g](bool same) { g->SetGradientColor(same ? g->GradientColor() : clRed); }, false},
        {"GradientDirection", [g](bool same) { g->SetGradientDirection(same ? g->GradientDirection() : gdHorizontal); }, false},
        {"HeaderAlignment", [g](bool same) { g->SetHeaderAlignment(same ? g->HeaderAlignment() : taRightJustify); }, false},
        // Repaints too, but re-lays the stack: last, so that the rows above keep their geometry.
        {"HeaderHeight", [g](bool same) { g->SetHeaderHeight(same ? g->HeaderHeight() : 30); }, true},
    };
    // Taken once before the loop and compared after each row that must not move anything. A row
    // that changes the geometry must therefore come after all of those.
    const std::vector<QRect> before = {f.p1->geometry(), f.p2->geometry(), f.p3->geometry()};
    for (const auto& [name, write, relays] : writes) {
        // Lets paints still pending from the row before finish, so that they are not counted for
        // this one.
        Settle();
        paints.Reset();
        write(true);
        Settle();
        for (auto& [w, n] : paints.Counts)
            EXPECT_EQ(n, 0) << name << ": the present value repaints nothing";
        write(false);
        Settle();
        // At least one rather than exactly one, because one write may lead to more than one paint
        // event.
        for (auto& [w, n] : paints.Counts)
            EXPECT_GE(n, 1) << name << ": every header repaints";
        if (!relays) {
            EXPECT_EQ((std::vector<QRect>{f.p1->geometry(), f.p2->geometry(), f.p3->geometry()}), before) << name;
        }
    }
}

TEST(CategoryPanelProperties, HeaderHeightChangesEveryPanelByTheDifference)
{
    Fixture f;
    // The rows build on each other, each starting from the height the row before it left. Going
    // from 24 to 100 adds 76 to every panel: 30 becomes 106 and 200 becomes 276. At 0 a collapsed
    // panel still has its 6 strip rows, and an expanded one its 176 body rows.
    struct Case {
        int write, headerHeight, collapsed, expanded;
    } cases[] = {
        {100, 100, 106, 276},
        {1, 1, 7, 177},
        {1, 1, 7, 177}, // the present value
        {24, 24, 30, 200},
        {0, 0, 6, 176},
        {-5, 0, 6, 176}, // never below nothing
    };
    for (const Case& c : cases) {
        f.group->SetHeaderHeight(c.write);
        EXPECT_EQ(f.group->HeaderHeight(), c.headerHeight) << c.write;
        EXPECT_EQ(f.p1->Height(), c.collapsed) << c.write;
        EXPECT_EQ(f.p2->Height(), c.collapsed) << c.write;
        EXPECT_EQ(f.p3->Height(), c.expanded) << c.write;
        EXPECT_EQ(f.p2->Top(), c.collapsed) << c.write;
        EXPECT_EQ(f.p3->Top(), 2 * c.collapsed) << c.write;
        // The difference goes only into the height a panel has now. The height a collapsed panel
        // will return to is left alone, however often the header changes.
        EXPECT_EQ(f.p2->ExpandedHeight(), 120) << "kept while collapsed";
        EXPECT_EQ(f.p3->Surface()->geometry(), geo::SurfaceRect(f.p3->Width(), c.expanded, c.headerHeight));
    }
}

TEST(CategoryPanelProperties, HugeHeaderHeightIsClampedAndNeverFails)
{
    Fixture f;
    f.Show();
    // Values around the limits of int and of Qt's widget size. Adding the 6 strip rows to INT_MAX
    // would overflow, and to INT_MAX - 6 would just fit, so the height has to be limited before it
    // is used in a sum.
    for (int huge : {INT_MAX, INT_MAX - 6, QWIDGETSIZE_MAX, 1 << 30}) {
        ASSERT_NO_THROW(f.group->SetHeaderHeight(huge)) << huge;
        EXPECT_EQ(f.group->HeaderHeight(), geo::MaxHeaderHeight);
        for (TCategoryPanel* p : {f.p1, f.p2, f.p3}) {
            // An overflowing sum would typically show up here as a negative height.
            EXPECT_GT(p->Height(), 0);
            EXPECT_LE(p->Height(), QWIDGETSIZE_MAX);
            EXPECT_LE(p->height(), QWIDGETSIZE_MAX);
        }
        EXPECT_TRUE(f.group->ScrollBarShowing());
        EXPECT_EQ(f.p2->Top(), f.p1->Top() + f.p1->Height());
        // Scrolled to the very end and painted there, too.
        f.group->ScrollTo(f.group->StackHeight());
        // StackHeight() is larger than the greatest scroll position, so the call above ends at the
        // maximum, where the last panel's lower edge meets the bottom of the inner area.
        EXPECT_EQ(f.p3->Top() + f.p3->Height(), f.group->InnerRect().height());
        const QImage img = Grab(f.group);
        EXPECT_EQ(PixelAt(img, 0, 0), Rgb(clMedGray));
        f.group->ScrollTo(0);
        Settle();
    }
    f.group->SetHeaderHeight(24);
    EXPECT_EQ(f.p1->Height(), 30);
    EXPECT_FALSE(f.group->ScrollBarShowing());
    // A header as tall as allowed still draws its first and last rows right.
    f.group->SetHeaderHeight(INT_MAX);
    f.group->ScrollTo(0);
    QImage img = Grab(f.group);
    // Row 0 of the group is its border, so row 1 shows the header's first row, in the base colour.
    EXPECT_EQ(PixelAt(img, 200, 1), 0xF0F0F0u);
    // Puts the last header row on inner row 297, which is group row 298. That row must have the
    // exact end colour even after a gradient of this length.
    f.group->ScrollTo(geo::MaxHeaderHeight - 298);
    EXPECT_EQ(f.p1->Top() + geo::MaxHeaderHeight, 298);
    img = Grab(f.group);
    EXPECT_EQ(PixelAt(img, 200, 298), 0xC0C0C0u);
}

TEST(CategoryPanelProperties, PanelColourImageIndexesAndRepaintRequests)
{
    Fixture f;
    f.Show();
    TPaintCounter paints;
    paints.Watch(f.p1);
    paints.Watch(f.p3);
    paints.Watch(f.group);
    Settle();

    paints.Reset();
    f.p3->SetColor(f.p3->Color());
    Settle();
    EXPECT_EQ(paints.Counts[f.p3], 0);
    f.p3->SetColor(clRed);
    Settle();
    EXPECT_GE(paints.Counts[f.p3], 1);
    // The body's colour is painted by the surface, a control of its own, so writing the panel's
    // colour has to reach it as well.
    EXPECT_EQ(PixelAt(Grab(f.p3), 100, 100), Rgb(clRed)) << "the surface follows the panel";

    paints.Reset();
    f.p1->SetCollapsedImageIndex(3);
    // P1 is collapsed, so one of these two indexes applies to the state it shows and the other
    // does not. Neither write may cause a paint.
    f.p1->SetExpandedHotImageIndex(3);
    Settle();
    EXPECT_EQ(paints.Counts[f.p1], 0) << "an image index write only stores";
    EXPECT_EQ(f.p1->CollapsedImageIndex(), 3);
    f.p1->Repaint();
    Settle();
    EXPECT_GE(paints.Counts[f.p1], 1);

    paints.Reset();
    f.group->Repaint();
    Settle();
    EXPECT_GE(paints.Counts[f.group], 1);
    EXPECT_EQ(paints.Counts[f.p1], 0) << "the group's repaint leaves the panels alone";
    EXPECT_EQ(paints.Counts[f.p3], 0);
}

TEST(CategoryPanelProperties, AreaBelowTheStackAndTheBorderShowTheGroupColour)
{
    Fixture f;
    QImage img = Grab(f.group);
    EXPECT_EQ(f.group->Color(), clMedGray);
    // The first four points are on the one-pixel border, the last two below the stack. The stack
    // is 30 + 30 + 200 = 260 rows and starts at row 1, so row 261 is the first free one.
    for (QPoint pt : {QPoint(0, 0), QPoint(248, 10), QPoint(100, 299), QPoint(0, 150), QPoint(100, 1 + 260), QPoint(200, 297)})
        EXPECT_EQ(Hex(PixelAt(img, pt.x(), pt.y())), Hex(Rgb(clMedGray))) << pt.x() << "," << pt.y();
    // Row 260 is the last row of the stack and belongs to P3, which pins down its lower end to the
    // pixel.
    EXPECT_NE(PixelAt(img, 100, 1 + 259), Rgb(clMedGray));
    f.group->SetColor(clGreen);
    img = Grab(f.group);
    EXPECT_EQ(PixelAt(img, 0, 0), Rgb(clGreen));
    EXPECT_EQ(PixelAt(img, 100, 280), Rgb(clGreen));
}

// --- Structure, keyboard, fonts ----------------------------------------------

TEST(CategoryPanelStructure, RefusesWrongParentsAndChildren)
{
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"(object F: TTestForm
  object Holder: TPanel
    object Lost: TCategoryPanel
    end
  end
end
)",
         "CategoryPanel must have a CategoryPanelGroup as its parent"},
        {R"(object F: TTestForm
  object G: TCategoryPanelGroup
    object Intruder: TPanel
    end
  end
end
)",
         "Only CategoryPanels can be inserted into a CategoryPanelGroup"},
    };
    for (const Case& c : cases) {
        TTestForm form;
        try {
            form.Load(QString::fromUtf8(c.text));
            // Reached only if Load returns, that is, if the wrong structure was accepted.
            ADD_FAILURE() << "loaded: " << c.message;
        } catch (const EReadError& e) {
            // Searches for the text instead of comparing the whole message, so a reader error may
            // put further details around it.
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << qPrintable(e.Message());
        }
    }
    // The same refusals from code, before anything changes.
    Fixture f;
    auto* panel = new TPanel(&f.form);
    // The refusal must come before any change: afterwards the plain panel still has no parent, and
    // P1, refused below by the plain panel, is still in the group.
    EXPECT_THROW(panel->SetParent(f.group), EInvalidOperation);
    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_THROW(f.p1->SetParent(panel), EInvalidOperation);
    EXPECT_EQ(f.p1->Parent(), f.group);
    EXPECT_EQ(f.group->PanelCount(), 3);
}

TEST(CategoryPanelStructure, ControlsLiveOnTheSurfaceInsideTheBevel)
{
    Fixture f;
    auto* box = f.form.Find<TPanel>("Box");
    ASSERT_NE(box, nullptr);
    // Box was defined directly inside P3, but the panel hands its children to its surface, so
    // Parent() returns the surface and not P3.
    EXPECT_EQ(box->Parent(), f.p3->Surface());
    // Box's own position of (3, 4) counts from the surface, which starts one bevel pixel in from
    // the body's edges and below the 24 header rows.
    EXPECT_EQ(box->mapTo(f.p3, QPoint(0, 0)), QPoint(1 + 3, 24 + 1 + 4));
}

TEST(CategoryPanelStructure, CollapsedPanelsKeepTheirControlsOutOfTheKeyboardOrder)
{
    Fixture f;
    auto* box = f.form.Find<TPanel>("Box");
    f.Show();
    auto stops = f.form.TabStops();
    // Exactly one also rules out a control listed twice, which could happen if expanding added it
    // without checking.
    EXPECT_EQ(std::count(stops.begin(), stops.end(), box), 1);
    f.p3->Collapse();
    stops = f.form.TabStops();
    EXPECT_EQ(std::count(stops.begin(), stops.end(), box), 0);
    f.p3->Expand();
    stops = f.form.TabStops();
    EXPECT_EQ(std::count(stops.begin(), stops.end(), box), 1);
}

TEST(CategoryPanelStructure, StoredTopsGiveTheStackOrder)
{
    // Read in the order P1, P2, P3, but stacked by Top. A panel that stores no Top
    // has 0; equal Tops keep the order they were read in.
    Fixture f(R"(
object F: TTestForm
  ClientHeight = 300
  object G: TCategoryPanelGroup
    Height = 300
    object P1: TCategoryPanel
      Top = 60
      Height = 30
      Caption = "First"
      Collapsed = True
    end
    object P2: TCategoryPanel
      Height = 50
      Top = 30
      Caption = "Second"
    end
    object P3: TCategoryPanel
      Height = 30
      Caption = "Third"
      Collapsed = True
    end
    object P4: TCategoryPanel
      Top = 0
      Height = 100
      Caption = "Fourth"
    end
  end
end
)");
    auto* p4 = f.form.Find<TCategoryPanel>("P4");
    auto order = [&] {
        std::vector<TCategoryPanel*> v;
        for (int i = 0; i < f.group->PanelCount(); ++i)
            v.push_back(f.group->Panels(i));
        return v;
    };
    // The stored Tops only decide the order: 0, 0, 30, 60. The final positions are then laid out
    // from the heights: 30 for P3, 100 for P4 and 50 for P2 give tops of 0, 30, 130 and 180.
    EXPECT_EQ(order(), (std::vector<TCategoryPanel*>{f.p3, p4, f.p2, f.p1}));
    EXPECT_EQ(f.p3->Top(), 0);
    EXPECT_EQ(p4->Top(), 30);
    EXPECT_EQ(f.p2->Top(), 130);
    EXPECT_EQ(f.p1->Top(), 180);
    EXPECT_EQ(f.p2->Height(), 50) << "the stored height stays";
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(f.group);
    // The accessible children must follow the stack from top to bottom rather than the order of
    // reading, so that a screen reader meets the panels as they appear.
    ASSERT_EQ(group->childCount(), 4);
    EXPECT_EQ(group->child(0)->text(QAccessible::Name), QStringLiteral("Third"));
    EXPECT_EQ(group->child(3)->text(QAccessible::Name), QStringLiteral("First"));

    // The order outlasts later changes of the group's children; a new panel goes last.
    delete p4;
    EXPECT_EQ(order(), (std::vector<TCategoryPanel*>{f.p3, f.p2, f.p1}));
    EXPECT_EQ(f.p2->Top(), 30);
    auto* added = new TCategoryPanel(&f.form);
    added->SetParent(f.group);
    EXPECT_EQ(order(), (std::vector<TCategoryPanel*>{f.p3, f.p2, f.p1, added}));
    // Stored Tops sort the stack only on loading. The new panel has none, and sorting it by 0
    // would put it first; instead it goes below the 30, 50 and 30 rows of the others.
    EXPECT_EQ(added->Top(), 30 + 50 + 30);
}

TEST(CategoryPanelStructure, DestroyingAPanelClosesTheStack)
{
    Fixture f;
    // From here on f.p2 dangles, so neither it nor Show(), which reads all three pointers, may be
    // used in this test.
    delete f.p2;
    ASSERT_EQ(f.group->PanelCount(), 2);
    EXPECT_EQ(f.group->Panels(1), f.p3);
    EXPECT_EQ(f.p3->Top(), 30);
}

TEST(CategoryPanelStructure, FontsReachTheBodyButNeverTheHeader)
{
    Fixture f;
    f.group->Font()->SetColor(clRed);
    auto* box = f.form.Find<TPanel>("Box");
    EXPECT_EQ(f.p3->Font()->Color(), clRed);
    EXPECT_EQ(box->Font()->Color(), clRed);
    // A font colour set on a panel replaces the group's for that panel and the controls in its
    // body. The other panels keep following the group, as P1 shows.
    f.p3->Font()->SetColor(clYellow);
    EXPECT_EQ(box->Font()->Color(), clYellow);
    EXPECT_EQ(f.p1->Font()->Color(), clRed);
}

// --- Accessibility ---------------------------------------------------------

TEST(CategoryPanelAccessibility, PanelsAreNamedExpandableItemsOfAPane)
{
    Fixture f;
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(f.group);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Pane);
    ASSERT_EQ(group->childCount(), 3);
    // The same interface is kept for the rest of the test while the panel is toggled, so the later
    // checks also show that state and actions are read from the panel on each query and not
    // stored.
    QAccessibleInterface* second = group->child(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->object(), f.p2);
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("Second panel"));
    EXPECT_EQ(second->parent(), group);
    EXPECT_EQ(group->indexOfChild(second), 1);
    EXPECT_TRUE(second->state().expandable);
    EXPECT_TRUE(second->state().collapsed);
    EXPECT_FALSE(second->state().expanded);

    QAccessibleActionInterface* actions = second->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The actions offered depend on the state: expand while the panel is collapsed, collapse once
    // it is open. The toggle action used below works in either direction, here closing the panel
    // again.
    EXPECT_TRUE(actions->actionNames().contains(TCategoryPanelAccessible::ExpandAction()));
    actions->doAction(TCategoryPanelAccessible::ExpandAction());
    EXPECT_FALSE(f.p2->Collapsed());
    EXPECT_TRUE(second->state().expanded);
    EXPECT_TRUE(actions->actionNames().contains(TCategoryPanelAccessible::CollapseAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(f.p2->Collapsed());

    // With the stack too tall, the scroll bar joins the children.
    f.p2->SetExpandedHeight(600);
    f.p2->Expand();
    // 30 + 600 + 200 = 830 rows exceed the 298 in view, so the bar appears. It comes after the
    // panels as child 3, which leaves their indexes unchanged whether it shows or not.
    EXPECT_EQ(group->childCount(), 4);
    EXPECT_EQ(group->child(3)->role(), QAccessible::ScrollBar);
    EXPECT_EQ(group->child(3)->text(QAccessible::Name), "Vertical") << "a screen reader says more than the role";
}

} // namespace
