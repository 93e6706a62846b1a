// Hint components: splitting a hint, where the balloon opens, and which controls a
// hint component serves.

#include "ControlTestSupport.h"
#include "FakeSystemTimers.h"
#include "controls/buttons/TButton.h"
#include "controls/common/TGroupBox.h"
#include "controls/common/TImageList.h"
#include "controls/hints/TBalloonHint.h"
#include "controls/hints/THintWindow.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

// Pins the rules of SplitHint: the first bar ends the title and the second ends the description. A
// missing, empty or non-numeric index gives -1, while a negative number such as -4 passes through
// unchanged, so range checks fall to whoever draws the image. A fourth part spoils the index
// instead of being dropped: "T|D|1|x" gives -1, not 1.
TEST(HintSplit, TitleDescriptionAndImageIndex)
{
    struct Case {
        const char* Name;
        const char* Hint;
        THintParts Parts;
    };
    const Case cases[] = {
        {"all three parts", "Short Hint|This is the hint for the button|0", {"Short Hint", "This is the hint for the button", 0}},
        {"no bar: a title alone", "Only a title", {"Only a title", "", -1}},
        {"no third part", "Title|Description", {"Title", "Description", -1}},
        {"empty title", "|Description|2", {"", "Description", 2}},
        {"empty description", "Title||3", {"Title", "", 3}},
        {"empty third part", "Title|Description|", {"Title", "Description", -1}},
        {"third part no number", "Title|Description|house", {"Title", "Description", -1}},
        {"negative index", "Title|Description|-4", {"Title", "Description", -4}},
        {"a fourth part stays unread", "T|D|1|x", {"T", "D", -1}},
        {"empty hint", "", {"", "", -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const THintParts got = SplitHint(QString::fromUtf8(c.Hint));
        EXPECT_EQ(got.Title, c.Parts.Title);
        EXPECT_EQ(got.Description, c.Parts.Description);
        EXPECT_EQ(got.ImageIndex, c.Parts.ImageIndex);
    }
}

TEST(HintSplit, AnIndexOutsideTheImagesDrawsNoImageAndDoesNotFail)
{
    // The list holds a single image, so 0 is the one index that can be drawn; 1 lies just past the
    // end.
    TImageList images(nullptr);
    images.SetWidth(32);
    images.SetHeight(32);
    images.Add(QImage(32, 32, QImage::Format_ARGB32));
    TBalloonHint hint(nullptr);
    hint.SetImages(&images);
    TButton control(nullptr);
    for (const char* h : {"T|D|0", "T|D|1", "T|D|-1", "T|D|x"}) {
        SCOPED_TRACE(h);
        control.SetHint(QString::fromLatin1(h));
        // Each round starts from no balloon, so a window left by the previous hint can't satisfy
        // the checks below.
        hint.Withdraw();
        // With no delay the window exists as soon as ShowHint returns, so this test needs no fake
        // clock.
        hint.SetDelay(0);
        hint.ShowHint(&control);
        ASSERT_NE(hint.HintWindow(), nullptr);
        const bool image = hint.ImageIndex() == 0;
        EXPECT_EQ(hint.Layout().Image.isEmpty(), !image);
        (void)Grab(hint.HintWindow()); // paints without failing
    }
}

TEST(HintPlace, BelowThePointerInTheUpperHalfAboveItInTheLowerHalf)
{
    const QRect screen(0, 0, 800, 600);
    const QSize size(200, 60);
    struct Case {
        const char* Name;
        QPoint Pointer;
        QRect Rect;
        bool StemUp;
        int StemX;
    };
    // The balloon is centred on the pointer, then pushed back onto the screen, and StemX is the
    // pointer's distance from the balloon's final left edge. At x = 790 the left edge would be 790
    // - 100 = 690, but 800 - 200 = 600 is the furthest that fits, so the stem moves to 790 - 600 =
    // 190. Above the pointer, the top is 500 - 60 = 440.
    const Case cases[] = {
        {"upper half: below, stem up", {400, 100}, {300, 100, 200, 60}, true, 100},
        {"lower half: above, stem down", {400, 500}, {300, 440, 200, 60}, false, 100},
        {"middle counts as lower", {400, 300}, {300, 240, 200, 60}, false, 100},
        {"at the left edge: kept on screen", {20, 100}, {0, 100, 200, 60}, true, 20},
        {"at the right edge: kept on screen", {790, 100}, {600, 100, 200, 60}, true, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const THintPlace place = PlaceHint(c.Pointer, size, screen, bhsBalloon);
        EXPECT_EQ(place.Rect, c.Rect);
        EXPECT_EQ(place.StemUp, c.StemUp);
        EXPECT_EQ(place.StemX, c.StemX);
    }
    // Where only the window's own rectangle is known, its half decides and the
    // compositor, not the program, keeps the balloon on the screen.
    const THintPlace free = PlaceHint({20, 100}, size, QRect(0, 0, 400, 150), bhsBalloon, false);
    // Nothing is pushed back here: 20 - 100 = -80 stays, and the stem remains at the balloon's
    // middle, 100. The rectangle's middle is y = 75, so a pointer at 100 is in the lower half and
    // the balloon's top is 100 - 60 = 40.
    EXPECT_EQ(free.Rect, QRect(-80, 40, 200, 60));
    EXPECT_FALSE(free.StemUp);
    EXPECT_EQ(free.StemX, 100);
}

// A desktop without window opacity (Wayland; the test platform too) gets the fade and
// the shape from the alpha the balloon is painted with.
TEST(HintFade, PaintedWithTheFadesAlphaAndTransparentOutsideItsShape)
{
    // Declared before the hint, whose delay and fade run on this clock; time passes only through
    // Advance.
    TFakeSystemTimers timers;
    TBalloonHint hint(nullptr);
    TButton control(nullptr);
    control.SetHint(QStringLiteral("Short Hint|This is the hint for the button"));
    control.resize(100, 30);
    control.show();
    hint.ShowHint(&control);
    timers.Advance(hint.Delay());
    THintWindow* window = hint.HintWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Masked());
    EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
    const QRect r = window->rect();
    // A point of the body clear of the texts, and a corner outside the rounded body.
    const QPoint body(r.left() + 3, window->Place().StemUp ? r.bottom() - 3 : r.top() + 3);
    // Both points lie on the side away from the stem. On the stem's side they would fall in the
    // strip beside it, which is transparent even when the fade is complete.
    const QPoint corner(r.left(), window->Place().StemUp ? r.bottom() : r.top());
    // Grabs the window anew at each call, so the value belongs to the fade step reached at that
    // moment.
    auto alpha = [&](QPoint at) { return qAlpha(window->grab().toImage().pixel(at)); };

    // The first sample is taken before the clock moves into the fade, which is why it must be 0.
    std::vector<int> fadeIn{alpha(body)};
    // Advances one fade step per round. The last sample is taken after the phase has changed, so
    // it shows the finished balloon at 255.
    while (hint.Phase() == TCustomHint::TPhase::FadingIn) {
        timers.Advance(TCustomHint::FadeTime / TCustomHint::FadeSteps);
        fadeIn.push_back(alpha(body));
    }
    EXPECT_EQ(fadeIn.front(), 0);
    EXPECT_EQ(fadeIn.back(), 255);
    EXPECT_TRUE(std::is_sorted(fadeIn.begin(), fadeIn.end()));
    // Sorted order alone would accept a jump straight from 0 to 255; counting distinct values
    // demands a gradual fade.
    EXPECT_GE(std::set<int>(fadeIn.begin(), fadeIn.end()).size(), 5u) << "steps between nothing and full";
    EXPECT_EQ(alpha(corner), 0);
    EXPECT_EQ(window->windowOpacity(), 1.0) << "no window opacity asked of the platform";

    hint.HideHint(&control);
    timers.Advance(TCustomHint::FadeTime / 2);
    ASSERT_EQ(hint.Phase(), TCustomHint::TPhase::FadingOut);
    // Halfway through, alpha should be near 127; the wide bounds leave room for the fade moving in
    // steps.
    const int half = alpha(body);
    EXPECT_GT(half, 60);
    EXPECT_LT(half, 200);
}

TEST(HintPlace, BalloonSizeFollowsItsContentWithTheStemStrip)
{
    TBalloonHint hint(nullptr);
    TButton control(nullptr);
    hint.SetDelay(0);
    control.SetHint(QStringLiteral("Title|A much longer description than the title"));
    hint.ShowHint(&control);
    // A copy, so these measurements survive the second ShowHint and can be compared with the
    // narrower balloon.
    const TBalloonHint::TLayout wide = hint.Layout();
    EXPECT_EQ(hint.HintSize().height(), wide.Body.height() + TBalloonHint::StemStrip);
    EXPECT_GT(wide.Description.width(), 0);
    EXPECT_LT(wide.Title.bottom(), wide.Description.top());

    control.SetHint(QStringLiteral("Title"));
    hint.ShowHint(&control);
    EXPECT_LT(hint.Layout().Body.width(), wide.Body.width());
    EXPECT_TRUE(hint.Layout().Description.isEmpty());

    hint.SetStyle(bhsStandard);
    // The standard style has no stem, so the strip's height is gone and the size is the body
    // alone. Changing the style takes effect without showing the hint again.
    EXPECT_EQ(hint.HintSize(), hint.Layout().Body);
}

TEST(HintInheritance, CustomHintAndShowHintFollowTheParentsWhereAsked)
{
    TTestForm form;
    // The group box names BalloonHint1 before that object is declared, so the reference can be
    // resolved only once the later object has been read.
    form.Load(QStringLiteral(R"(
object F: TTestForm
  object GroupBox1: TGroupBox
    CustomHint = BalloonHint1
    ShowHint = True
    object Inherits: TButton
      Hint = 'a'
    end
    object OwnNone: TButton
      Hint = 'b'
      ParentCustomHint = False
    end
    object NoShow: TButton
      Hint = 'c'
      ParentShowHint = False
    end
  end
  object Outside: TButton
    Hint = 'd'
  end
  object BalloonHint1: TBalloonHint
  end
end
)"));
    auto* balloon = form.Find<TBalloonHint>(QStringLiteral("BalloonHint1"));
    struct Case {
        const char* Name;
        TCustomHint* Hint;
        bool Shows;
    };
    // The two settings are inherited independently: OwnNone gives up the group box's component yet
    // still shows hints, while NoShow keeps the component but shows none. Outside sits directly on
    // the form, which sets neither.
    const Case cases[] = {
        {"Inherits", balloon, true},
        {"OwnNone", nullptr, true},
        {"NoShow", balloon, false},
        {"Outside", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* control = form.Find<TControl>(QString::fromLatin1(c.Name));
        EXPECT_EQ(control->HintComponent(), c.Hint);
        EXPECT_EQ(control->ShowsHint(), c.Shows);
    }
    // The hint component going leaves no dangling reference.
    delete balloon;
    // The button's component came from the group box, so null here means the group box's reference
    // was cleared too.
    EXPECT_EQ(form.Find<TControl>(QStringLiteral("Inherits"))->HintComponent(), nullptr);
}
