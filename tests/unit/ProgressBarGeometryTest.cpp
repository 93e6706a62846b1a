// The progress bar's pure geometry: the filled part, the blocks, the marquee marker
// and the eased move down.

#include "controls/common/ProgressBarGeometry.h"
#include "TestSupport.h"
#include "controls/common/TProgressBar.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

// --- Geometry -----------------------------------------------------------------------

TEST(ProgressBarGeometry, FillRect)
{
    // QRect counts whole pixels, so this track covers x from 1 to 264. Its length of 264 is what
    // the horizontal cases are shares of.
    const QRect h(1, 1, 264, 23);
    const QRect v(1, 1, 23, 198);
    struct Case {
        const char* name;
        QRect track;
        int min, max;
        double value;
        TProgressBarOrientation orientation;
        QRect expected;
    };
    // A fill is the value's share of the range times the track's length, rounded: 30 of 100 gives
    // 79.2, so 79. A vertical fill keeps the bottom edge: 50 pixels of 198 start at y = 1 + 198 -
    // 50 = 149. The full int range has a span that does not fit in an int, so the share must be
    // worked out in a wider type to give half.
    const std::vector<Case> cases = {
        {"empty", h, 0, 100, 0, pbHorizontal, QRect(1, 1, 0, 23)},
        {"half", h, 0, 100, 50, pbHorizontal, QRect(1, 1, 132, 23)},
        {"full", h, 0, 100, 100, pbHorizontal, h},
        {"rounded", h, 0, 100, 30, pbHorizontal, QRect(1, 1, 79, 23)}, // 79.2
        {"offset range", h, -50, 50, 0, pbHorizontal, QRect(1, 1, 132, 23)},
        {"past the end counts as full", h, 0, 100, 250, pbHorizontal, h},
        {"empty range shows nothing", h, 10, 10, 10, pbHorizontal, QRect(1, 1, 0, 23)},
        {"reversed range shows nothing", h, 10, 0, 5, pbHorizontal, QRect(1, 1, 0, 23)},
        {"vertical from the bottom", v, 0, 100, 25, pbVertical, QRect(1, 149, 23, 50)}, // 49.5 rounds up
        {"vertical full", v, 0, 100, 100, pbVertical, v},
        {"full int range", h, INT_MIN, INT_MAX, 0, pbHorizontal, QRect(1, 1, 132, 23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProgressBarGeometry::FillRect(c.track, c.min, c.max, c.value, c.orientation), c.expected);
    }
}

TEST(ProgressBarGeometry, BlocksCoverTheFillWithGapsAndNothingBeyond)
{
    const QRect track(1, 1, 264, 23);
    const QRect fill(1, 1, 40, 23);
    // Two thirds of 23 is 15, and with the gap a block starts every 17 pixels: at 1, 18 and 35.
    // The fill ends at 40, which leaves 6 pixels for the third.
    const auto blocks = ProgressBarGeometry::BlockRects(fill, track, pbHorizontal);
    // Blocks two thirds of the bar's thickness, two pixels apart, the last one cut.
    const std::vector<QRect> expected = {QRect(1, 1, 15, 23), QRect(18, 1, 15, 23), QRect(35, 1, 6, 23)};
    EXPECT_EQ(blocks, expected);
    EXPECT_TRUE(ProgressBarGeometry::BlockRects(QRect(1, 1, 0, 23), track, pbHorizontal).empty());

    const QRect vtrack(1, 1, 23, 198);
    // Vertical blocks are laid from the bottom, so the list starts with the lowest. It covers y
    // 184 to 198; after the gap the next ends at 181 and is cut at the fill's top, 170, to 12
    // pixels.
    const auto vblocks = ProgressBarGeometry::BlockRects(QRect(1, 170, 23, 29), vtrack, pbVertical);
    const std::vector<QRect> vexpected = {QRect(1, 184, 23, 15), QRect(1, 170, 23, 12)};
    EXPECT_EQ(vblocks, vexpected);
}

TEST(ProgressBarGeometry, MarqueeMarkerEntersAtOneEndAndLeavesAtTheOther)
{
    const QRect track(1, 1, 264, 23);
    // A quarter of the track's length.
    const int marker = ProgressBarGeometry::MarqueeLength(track, pbHorizontal);
    EXPECT_EQ(marker, 66);
    // The track plus the marker, so that the marker leaves completely before it enters again.
    const int cycle = ProgressBarGeometry::MarqueeCycle(track, pbHorizontal);
    EXPECT_EQ(cycle, 264 + 66);
    struct Case {
        int phase;
        QRect expected;
    };
    // The phase is how far the leading edge has come: at 100 the marker covers x 35 to 100. Phases
    // wrap in both directions, so -1 gives the same as cycle - 1, where a plain C++ remainder
    // would stay negative.
    const std::vector<Case> cases = {
        {0, QRect()},
        {1, QRect(1, 1, 1, 23)},
        {66, QRect(1, 1, 66, 23)},
        {100, QRect(35, 1, 66, 23)},
        {264, QRect(199, 1, 66, 23)},
        {cycle - 1, QRect(264, 1, 1, 23)},
        {cycle, QRect()},
        {cycle + 1, QRect(1, 1, 1, 23)},
        {-1, QRect(264, 1, 1, 23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        const QRect r = ProgressBarGeometry::MarqueeRect(track, c.phase, pbHorizontal);
        // An empty result may lie anywhere, so it is tested for emptiness rather than compared
        // with QRect().
        if (c.expected.isNull())
            EXPECT_TRUE(r.isEmpty());
        else
            EXPECT_EQ(r, c.expected);
    }
    // Vertical: up from the bottom.
    const QRect vtrack(1, 1, 23, 198);
    EXPECT_EQ(ProgressBarGeometry::MarqueeRect(vtrack, 1, pbVertical), QRect(1, 198, 23, 1));
    // The quarter is cut to whole pixels, 49 of 49.5, and the top edge stands at 199 - 100 = 99.
    EXPECT_EQ(ProgressBarGeometry::MarqueeRect(vtrack, 100, pbVertical), QRect(1, 99, 23, 49));
    // A bar shorter than the usual marker is crossed by a marker as long as itself.
    EXPECT_EQ(ProgressBarGeometry::MarqueeLength(QRect(1, 1, 5, 10), pbHorizontal), 5);
}

// The arguments are start, target, tick and number of ticks. The ends are compared exactly, so the
// last tick must land on the target without a rounding remainder.
TEST(ProgressBarGeometry, TransitionEasesDownToExactlyTheTarget)
{
    const int n = TProgressBar::ReverseTicks;
    EXPECT_EQ(ProgressBarGeometry::TransitionValue(80, 20, 0, n), 80);
    EXPECT_EQ(ProgressBarGeometry::TransitionValue(80, 20, n, n), 20);
    EXPECT_EQ(ProgressBarGeometry::TransitionValue(80, 20, n + 5, n), 20);
    // With no ticks to spread the move over, the target comes at once instead of a division by
    // zero.
    EXPECT_EQ(ProgressBarGeometry::TransitionValue(80, 20, 3, 0), 20);
    // Fast at first: half the time covers more than half the way.
    EXPECT_LT(ProgressBarGeometry::TransitionValue(80, 20, n / 2, n), 50);
    // Each tick must bring the value strictly lower, the last one included, so no frame of the
    // slide stands still.
    double last = 80;
    for (int i = 1; i <= n; ++i) {
        const double v = ProgressBarGeometry::TransitionValue(80, 20, i, n);
        EXPECT_LT(v, last);
        last = v;
    }
}
