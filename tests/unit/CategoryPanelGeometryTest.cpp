// The category panel's geometry functions, and the headers and bodies drawn at the
// pixels they give: gradient, chevron, caption, strip, bevel and images.

#include "CategoryPanelTestSupport.h"
#include "TestSupport.h"
#include "controls/common/TImageList.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "controls/sidebar/TCategoryPanelGroup.h"
#include "controls/sidebar/TCategoryPanelSurface.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace geo = CategoryPanelGeometry;

namespace {

using Fixture = TCategoryPanelFixture;

// --- Geometry -------------------------------------------------------------

TEST(CategoryPanelGeometry, GlyphBoxFollowsTheChevronAlignment)
{
    // The top is (headerHeight - glyph height) / 2 - 1 with the half rounded down, also below
    // zero. A header of 24 gives 4 - 1 = 3. One of 15 gives -1/2, rounded down to -1, and so -2;
    // plain C++ division would cut it to 0 and give -1, the same as for 16. A header of 0 gives -8
    // - 1 = -9.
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
    // The glyph's width plus 8 is kept free on both sides: 16 + 8 = 24 on the left and again on
    // the right, which leaves 247 - 48 = 199. The height is one less than the header's. A width of
    // 30 would leave 30 - 48 = -18, hence the empty result below.
    EXPECT_EQ(geo::CaptionRect(247, 24, 16), QRect(24, 0, 247 - 48, 23));
    EXPECT_EQ(geo::CaptionRect(247, 24, 32), QRect(40, 0, 247 - 80, 23));
    // Narrower than glyphs and gaps: empty, never negative.
    EXPECT_TRUE(geo::CaptionRect(30, 24, 16).isEmpty());
}

TEST(CategoryPanelGeometry, GradientHasItsEndColoursExactlyAtBothEnds)
{
    const QRgb base = qRgb(0xF0, 0x10, 0x00), end = qRgb(0x00, 0x20, 0xFF);
    // The count is 64 bits wide for the sake of the last value: 16777208 steps times a channel
    // difference of 255 is about 4.28 billion, more than an int can hold.
    for (qint64 n : {2LL, 3LL, 24LL, 247LL, 16777209LL}) {
        EXPECT_EQ(geo::GradientColorAt(base, end, 0, n), base & 0xFFFFFF) << n;
        EXPECT_EQ(geo::GradientColorAt(base, end, n - 1, n), end & 0xFFFFFF) << n;
    }
    // The middle of three steps is the mean of each channel: F0 and 00 give 78, 10 and 20 give 18,
    // and 00 and FF give 127.5, which is rounded up to 80.
    EXPECT_EQ(geo::GradientColorAt(base, end, 1, 3), qRgb(0x78, 0x18, 0x80) & 0xFFFFFF);
    // With one step the distance between first and last is 0, so the usual division by n - 1 is
    // impossible and the case needs its own answer.
    EXPECT_EQ(geo::GradientColorAt(base, end, 0, 1), base & 0xFFFFFF) << "a single row takes the base colour";
}

TEST(CategoryPanelGeometry, ChevronIsTwoNestedTwoPixelArrowheadsFourApart)
{
    const QRect box(4, 3, 16, 16);
    const auto down = geo::ChevronPixels(box, geo::TChevronDirection::Down);
    // A set makes the lookup by position simple, and the order or repetition of pixels no longer
    // matters.
    const QSet<QPoint> pixels(down.begin(), down.end());
    // Started at opposite extremes, so the first pixel sets all four bounds.
    int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
    for (const QPoint& p : pixels) {
        EXPECT_TRUE(box.contains(p)) << p.x() << "," << p.y();
        top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
        left = std::min(left, p.x()), right = std::max(right, p.x());
    }
    // Centred in the box.
    EXPECT_LE(std::abs((left - box.left()) - (box.right() - right)), 1);
    // The space above and below may differ by one pixel, as an odd remainder can't be split
    // evenly.
    EXPECT_LE(std::abs((top - box.top()) - (box.bottom() - bottom)), 1);
    // Down the middle column: a 2-pixel point of each head, the second 4 below the first.
    const int mid = (left + right) / 2;
    // Reads the middle column from top to bottom. Rows r, r + 1, r + 4 and r + 5 are expected; the
    // last being the lowest row of the whole glyph proves that the tips are at the bottom.
    std::vector<int> column;
    for (int y = top; y <= bottom; ++y)
        if (pixels.contains({mid, y}))
            column.push_back(y);
    // Must hold before the entries are indexed below.
    ASSERT_EQ(column.size(), 4u);
    EXPECT_EQ(column[1], column[0] + 1);
    EXPECT_EQ(column[2], column[0] + 4);
    EXPECT_EQ(column[3], column[0] + 5);
    EXPECT_EQ(column[3], bottom) << "points down";

    // Right is Down turned; Left is Right mirrored.
    const auto rightward = geo::ChevronPixels(box, geo::TChevronDirection::Right);
    const auto leftward = geo::ChevronPixels(box, geo::TChevronDirection::Left);
    // Turning swaps a pixel's offsets from the box's corner: with the box at (4, 3), the pixel (9,
    // 12) has offsets 5 and 9 and moves to (13, 8).
    QSet<QPoint> turned, mirrored;
    for (const QPoint& p : down)
        turned.insert({box.left() + (p.y() - box.top()), box.top() + (p.x() - box.left())});
    const auto [minX, maxX] = std::minmax_element(rightward.begin(), rightward.end(),
                                                  [](QPoint a, QPoint b) { return a.x() < b.x(); });
    // The sum of the outermost columns maps each one onto the other, so the glyph is mirrored
    // within its own extent and not about the middle of the box.
    const int axis = minX->x() + maxX->x();
    for (const QPoint& p : rightward)
        mirrored.insert({axis - p.x(), p.y()});
    EXPECT_EQ(QSet<QPoint>(rightward.begin(), rightward.end()), turned);
    EXPECT_EQ(QSet<QPoint>(leftward.begin(), leftward.end()), mirrored);
}

// The base index decides whether there is an image at all; the hot and pressed indexes merely
// replace it and fall back to it when they are -1.
TEST(CategoryPanelGeometry, ImageByStateFallsBackToTheBaseIndex)
{
    using S = THeaderState;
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
    // One collapsed and one expanded panel, since both must draw the same header.
    for (TCategoryPanel* p : {f.p1, f.p3}) {
        const int w = p->Width(), hh = p->HeaderHeight();
        // The caption area ends 24 pixels before the right edge and the chevron stands on the
        // left, so this column shows the bare gradient.
        const int x = w - 2; // right of the caption area
        f.group->SetGradientDirection(gdVertical);
        QImage img = Grab(p);
        EXPECT_EQ(PixelAt(img, x, 0), Rgb(clRed));
        EXPECT_EQ(PixelAt(img, x, hh - 1), Rgb(clBlue));
        // The colour is taken from the tested function, so this checks that the drawing uses the
        // header's full height as its number of steps.
        EXPECT_EQ(PixelAt(img, x, hh / 2), geo::GradientColorAt(Rgb(clRed), Rgb(clBlue), hh / 2, hh));
        EXPECT_EQ(PixelAt(img, 1, 0), Rgb(clRed)) << "rows are uniform";

        f.group->SetGradientDirection(gdHorizontal);
        img = Grab(p);
        EXPECT_EQ(PixelAt(img, 0, 1), Rgb(clRed));
        EXPECT_EQ(PixelAt(img, 0, hh - 1), Rgb(clRed));
        EXPECT_EQ(PixelAt(img, w - 1, 1), Rgb(clBlue));
        EXPECT_EQ(PixelAt(img, w - 1, hh - 2), Rgb(clBlue));
        // One column before the end is not yet the end colour, which shows that the last step
        // falls exactly on the last column.
        EXPECT_EQ(PixelAt(img, w - 2, 0), geo::GradientColorAt(Rgb(clRed), Rgb(clBlue), w - 2, w));
    }
}

TEST(CategoryPanelDrawing, ChevronPointsByStateAndSitsInItsGlyphBox)
{
    Fixture f;
    f.group->SetChevronColor(clRed);
    // The direction applies to the collapsed panel. The expanded one points down wherever the
    // chevron stands, while a collapsed one points into the header: right from the left edge, left
    // from the right edge.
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
        EXPECT_EQ(f.p1->ChevronDirection(), c.collapsed);
        EXPECT_EQ(f.p3->ChevronDirection(), geo::TChevronDirection::Down);
        EXPECT_EQ(f.p1->GlyphRect(), geo::GlyphRect(f.p1->Width(), 24, QSize(16, 16), c.align));
        ExpectChevron(f.p1, Grab(f.p1), Rgb(clRed));
        ExpectChevron(f.p3, Grab(f.p3), Rgb(clRed));
    }
    // Nothing is left where the left-aligned chevron stood.
    const QImage img = Grab(f.p1);
    // The loop ended with the right alignment, so the old box, columns 4 to 19 and rows 3 to 18,
    // must be plain gradient again. The two greys are the header's default colours.
    for (int y = 3; y < 19; ++y)
        for (int x = 4; x < 20; ++x)
            ASSERT_EQ(PixelAt(img, x, y), geo::GradientColorAt(0xF0F0F0, 0xC0C0C0, y, 24)) << x << "," << y;
}

TEST(CategoryPanelDrawing, CaptionIsClippedToItsAreaWithoutAnEllipsis)
{
    // The same caption is drawn in a wide and in a narrow panel; the wide one supplies the pixels
    // the text has before it is cut off.
    Fixture wide;
    wide.p1->SetCaption(QStringLiteral("A caption far too long for a narrow side bar"));
    Fixture narrow;
    narrow.group->SetWidth(120);
    narrow.p1->SetCaption(wide.p1->Caption());
    const QImage w = Grab(wide.p1), n = Grab(narrow.p1);
    const QRect area = narrow.p1->CaptionRect();
    // The left edge must match the wide panel's, because pixels are compared below at the same x
    // in both.
    ASSERT_EQ(area.left(), 24);
    ASSERT_EQ(area.right(), narrow.p1->Width() - 25);
    bool ink = false;
    for (int y = 0; y < 24; ++y) {
        // Rows have one colour each in the vertical gradient, so a single value per row is enough
        // to tell ink from background.
        const QRgb gradient = geo::GradientColorAt(0xF0F0F0, 0xC0C0C0, y, 24);
        // Inside the area: exactly the unclipped text, so no ellipsis replaced its end.
        for (int x = area.left(); x <= area.right(); ++x) {
            ASSERT_EQ(Hex(PixelAt(n, x, y)), Hex(PixelAt(w, x, y))) << x << "," << y;
            // Two headers without a caption would also match, so some pixel must differ from the
            // gradient.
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
    // A short text leaves room on both sides, so the three alignments put it in clearly different
    // places.
    f.p1->SetCaption(QStringLiteral("ii"));
    f.group->HeaderFont()->SetColor(clBlue);
    f.p1->Font()->SetColor(clLime); // the panel's own font never shows in the header
    // Returns the first and last column with blue ink. If there is none it reports a failure and
    // returns the starting extremes.
    auto inkColumns = [&](const QImage& img) {
        int first = INT_MAX, last = INT_MIN;
        bool blue = false;
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = PixelAt(img, x, y);
                // The gradient is grey, with equal channels, so it never passes. The distance of
                // 60 still accepts softened glyph edges but not their palest pixels, which is one
                // reason for the 2-pixel slack in the checks below.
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
    EXPECT_LE(l1 - area.left(), 2);
    f.group->SetHeaderAlignment(taRightJustify);
    const auto [l2, r2] = inkColumns(Grab(f.p1));
    EXPECT_LE(area.right() - r2, 2);
    f.group->SetHeaderAlignment(taCenter);
    const auto [l3, r3] = inkColumns(Grab(f.p1));
    // Compares the free space left and right of the ink, not its middle with the area's, so
    // rounding shows up as a small difference.
    EXPECT_LE(std::abs((l3 - area.left()) - (area.right() - r3)), 2);
}

TEST(CategoryPanelDrawing, CollapsedStripCarriesTheEtchedRule)
{
    Fixture f;
    f.p1->SetColor(clYellow);
    const QImage img = Grab(f.p1);
    const int w = f.p1->Width(), hh = 24;
    // A collapsed panel is its header plus a strip of 6 rows; the rule takes the third and fourth
    // of them.
    ASSERT_EQ(f.p1->Height(), hh + 6);
    const QRect light = geo::EtchHighlightRect(w, hh), dark = geo::EtchShadowRect(w, hh);
    // The rule is indented by 5 on both sides, so it covers columns 5 to w - 6.
    EXPECT_EQ(light, QRect(5, hh + 2, w - 10, 1));
    EXPECT_EQ(dark, QRect(5, hh + 3, w - 10, 1));
    for (int x : {light.left(), w / 2, light.right()}) {
        EXPECT_EQ(PixelAt(img, x, light.top()), Rgb(clBtnHighlight)) << x;
        EXPECT_EQ(PixelAt(img, x, dark.top()), Rgb(clBtnShadow)) << x;
    }
    // The other four rows of the strip keep the panel's colour.
    for (int y : {hh, hh + 1, hh + 4, hh + 5})
        EXPECT_EQ(PixelAt(img, w / 2, y), Rgb(clYellow)) << y;
    // The columns right beside the rule, 4 and w - 5, prove that it stops where the rectangles
    // say.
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
    // Dark at the top and left, light at the bottom and right: that is what makes the body look
    // sunken. Each edge is probed at its middle, away from the corners where the two colours meet.
    EXPECT_EQ(PixelAt(img, body.center().x(), body.top()), Rgb(clBtnShadow));
    EXPECT_EQ(PixelAt(img, body.left(), body.center().y()), Rgb(clBtnShadow));
    EXPECT_EQ(PixelAt(img, body.center().x(), body.bottom()), Rgb(clBtnHighlight));
    EXPECT_EQ(PixelAt(img, body.right(), body.center().y()), Rgb(clBtnHighlight));
    // The surface fills the rest in the panel's colour, behind its controls.
    EXPECT_EQ(f.p3->Surface()->geometry(), body.adjusted(1, 1, -1, -1));
    // Two pixels in from the corner lies inside the one-pixel bevel and thus on the surface.
    EXPECT_EQ(PixelAt(img, body.right() - 2, body.bottom() - 2), Rgb(clAqua));
}

/// Every pixel of the glyph box is gradient: neither chevron nor image shows.
void ExpectEmptyGlyph(const TCategoryPanel* p, const QImage& img)
{
    // Cut to the header because a tall glyph box may reach beyond it, where no gradient is drawn.
    // The colours compared are the default ones, so the fixture's gradient must be unchanged.
    const QRect box = p->GlyphRect() & p->HeaderRect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ASSERT_EQ(Hex(PixelAt(img, x, y)), Hex(geo::GradientColorAt(0xF0F0F0, 0xC0C0C0, y, p->HeaderHeight())))
                << x << "," << y;
}

TEST(CategoryPanelDrawing, ImagesOfTheGroupTakeTheChevronsPlace)
{
    Fixture f;
    TImageList* icons = Icons(&f.form);
    f.p1->SetCollapsedImageIndex(0);
    f.p2->SetCollapsedImageIndex(1);
    // The index is already set here; an image needs both a list and an index.
    EXPECT_FALSE(f.p1->ShowsImage()) << "no image list yet";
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
    // Having an index decides that the chevron gives way, even if the list has no such picture, so
    // the box stays bare instead of falling back.
    ExpectEmptyGlyph(f.p2, Grab(f.p2));
    // With the right alignment the image stands at the right edge.
    f.group->SetChevronAlignment(taRightJustify);
    EXPECT_EQ(f.p1->GlyphRect().left(), f.p1->Width() - 4 - 16);
    ExpectImage(f.p1, Grab(f.p1), icons->Image(1));
    // When the list goes, the chevrons come back.
    delete icons;
    // The group must forget a list that is destroyed, or the next paint would use a dangling
    // pointer. The panel still has its image index, so the missing list alone brings the chevron
    // back.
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
    // Taller than the header, the box starts at (24 - 32) / 2 - 1 = -5 and ends at row 26, so it
    // sticks out above and below.
    EXPECT_EQ(f.p1->GlyphRect(), QRect(4, (24 - 32) / 2 - 1, 32, 32));
    // The caption area follows the panel's own glyph: 32 + 8 = 40 is kept free on both sides.
    EXPECT_EQ(f.p1->CaptionRect(), QRect(32 + 8, 0, f.p1->Width() - 2 * 40, 23));
    EXPECT_EQ(f.p2->GlyphRect(), QRect(4, 3, 16, 16)) << "panels without an image keep the chevron's box";
    ExpectImage(f.p1, Grab(f.p1), big->Image(0)); // cut to the header
    const QImage img = Grab(f.p1);
    // Row 25 lies in the strip but still within the image's box, and column 20 is well inside it,
    // so an image not cut to the header could show here.
    EXPECT_EQ(PixelAt(img, 20, 24 + 1), Rgb(clBtnFace)) << "nothing spills into the strip";
}

} // namespace
