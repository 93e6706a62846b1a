/*
 * Checks a text label inside a loaded form: its size, wrapping, alignment, access key marks,
 * colours and repaints. Each test loads the same form definition, finds a label by name, changes
 * it, and reads its bounds, its line rectangles or a grabbed image. Expected widths come from the
 * metrics of the label's own font rather than fixed numbers, while heights are fixed for the font
 * sizes used. The last test compares a label changed after being painted with one changed before,
 * to catch layout kept too long.
 */
#include "ControlTestSupport.h"
#include "controls/common/TLabel.h"
#include "controls/common/TPanel.h"

#include <QFontMetricsF>

#include <cmath>
#include <functional>

namespace {

// The lime panel fills the whole client area, so in a grab of a transparent label whatever isn't
// lime is text. Label1 starts with a size that can't hold its caption and has to grow, Label2
// wraps within its width, and Label3 has AutoSize off and keeps its size. One line of the 11-pixel
// font is 13 high.
const QString kForm = QStringLiteral(R"(
object F: TTestForm
  ClientWidth = 300
  ClientHeight = 200
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  object Back: TPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 200
    BevelOuter = bvNone
    Color = clLime
    object Label1: TLabel
      Left = 20
      Top = 10
      Width = 10
      Height = 5
      Caption = 'Position of the labels'
    end
    object Label2: TLabel
      Left = 20
      Top = 40
      Width = 90
      Height = 13
      Caption = 'User-defined Password Char'
      WordWrap = True
    end
    object Label3: TLabel
      Left = 20
      Top = 80
      Width = 40
      Height = 30
      AutoSize = False
      Caption = 'A caption far too long for the label'
    end
  end
end
)");

int TextWidth(const TLabel* label, const QString& text)
{
    // Rounded up, because the advance can be a fraction: 40.2 needs 41 columns, and 40 would cut
    // off the last one.
    return int(std::ceil(QFontMetricsF(label->Font()->ToQFont()).horizontalAdvance(text)));
}

/// Columns of `image` that hold a pixel other than `background`.
std::pair<int, int> InkColumns(const QImage& image, QRgb background)
{
    // Starting values that no column can have. An image without ink gives {width, -1}, which fails
    // the checks on both edges.
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

TEST(Label, AutoSizeOnLoadingTakesTheCaptionsSizeAndKeepsTheLeftEdge)
{
    TTestForm form;
    form.Load(kForm);
    auto* label = form.Find<TLabel>("Label1");
    // The definition says 10 by 5; the width and height are replaced while left and top stay at 20
    // and 10.
    EXPECT_EQ(label->BoundsRect(), QRect(20, 10, TextWidth(label, "Position of the labels"), 13));

    // Every column of the text is inside the label: nothing is clipped, nothing is spare.
    const QImage image = Grab(label);
    const auto [first, last] = InkColumns(image, 0x00FF00);
    EXPECT_LE(first, 1);
    // Leaves at most two empty columns at the right: in a label 100 wide, the last ink is in
    // column 97 or later.
    EXPECT_GE(last, label->Width() - 3);
}

TEST(Label, CaptionAndFontChangesResizeAfterLoading)
{
    TTestForm form;
    form.Load(kForm);
    auto* label = form.Find<TLabel>("Label1");
    label->SetCaption("Short");
    EXPECT_EQ(label->BoundsRect(), QRect(20, 10, TextWidth(label, "Short"), 13));

    label->Font()->SetHeight(-16);
    // Changing the label's own font ends its tie to the parent's font.
    EXPECT_FALSE(label->ParentFont());
    EXPECT_EQ(label->Height(), 19); // the cell of a 16-pixel Tahoma
    EXPECT_EQ(label->Width(), TextWidth(label, "Short"));
    EXPECT_EQ(label->Left(), 20);
}

TEST(Label, FollowsTheParentsFontWhileParentFontIsTrue)
{
    TTestForm form;
    form.Load(kForm);
    auto* label = form.Find<TLabel>("Label1");
    ASSERT_TRUE(label->ParentFont());
    // The font is changed on the form, two levels up, so the change has to pass through the panel
    // to reach the label.
    form.Font()->SetHeight(-13);
    EXPECT_EQ(label->Font()->Height(), -13);
    EXPECT_EQ(label->Height(), 16);
    EXPECT_EQ(label->Width(), TextWidth(label, "Position of the labels"));
}

TEST(Label, WordWrapBreaksWithinThePresentWidth)
{
    TTestForm form;
    form.Load(kForm);
    auto* label = form.Find<TLabel>("Label2");
    // Loaded 90 wide: two lines of the window font; the width stays as it was given.
    ASSERT_LT(std::max(TextWidth(label, "User-defined"), TextWidth(label, "Password Char")), 90);
    // Two lines of 13 make 26.
    EXPECT_EQ(label->BoundsRect(), QRect(20, 40, 90, 26));
    ASSERT_EQ(label->LineRects().size(), 2u);
    // The second line starts right below the first, and its width covers "Password Char" without
    // the blank at which the line was broken.
    EXPECT_EQ(label->LineRects()[1], QRect(0, 13, TextWidth(label, "Password Char"), 13));

    label->SetWordWrap(false);
    // Without wrapping, the label goes back to one line and takes the full width of the text, past
    // the 90 it was given.
    EXPECT_EQ(label->BoundsRect(), QRect(20, 40, TextWidth(label, "User-defined Password Char"), 13));

    // Narrower than "Password Char": each word on a line of its own, the width kept.
    const int narrow = TextWidth(label, "User-defined") + 1;
    // The width is written before wrapping is turned on, because wrapping keeps the width it
    // finds. Three lines of 13 then make 39.
    label->SetWidth(narrow);
    label->SetWordWrap(true);
    EXPECT_EQ(label->BoundsRect(), QRect(20, 40, narrow, 39));

    // A caption change keeps the width too; only the height follows the text.
    label->SetCaption("Short");
    EXPECT_EQ(label->BoundsRect(), QRect(20, 40, narrow, 13));
}

TEST(Label, WithoutAutoSizeKeepsItsSizeAndClipsTheText)
{
    TTestForm form;
    form.Load(kForm);
    auto* label = form.Find<TLabel>("Label3");
    EXPECT_EQ(label->BoundsRect(), QRect(20, 80, 40, 30));
    // A different long caption must not trigger a resize either, neither in width nor in height.
    label->SetCaption("Another caption far too long");
    EXPECT_EQ(label->BoundsRect(), QRect(20, 80, 40, 30));
}

TEST(Label, IsTransparentAndDrawsInItsFontColour)
{
    TTestForm form;
    form.Load(kForm);
    auto* label = form.Find<TLabel>("Label1");
    label->SetCaption("IIIIIIII");
    label->Font()->SetColor(clRed);
    QImage image = Grab(label);
    // The panel's lime shows around the text; the text itself is red.
    EXPECT_EQ(PixelAt(image, image.width() - 1, image.height() - 1), 0x00FF00u);
    bool red = false, other = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Red over lime mixes so that red and green add up to 255: half coverage gives about
            // 128 and 127. The tolerance of 2 allows for rounding, and blue stays 0 throughout.
            const QRgb c = PixelAt(image, x, y);
            red |= qRed(c) >= 0xF0 && qGreen(c) <= 0x10 && qBlue(c) == 0;
            // Blends of red and lime only: no other colour is drawn.
            other |= std::abs(qRed(c) + qGreen(c) - 0xFF) > 2 || qBlue(c) != 0;
        }
    EXPECT_TRUE(red);
    EXPECT_FALSE(other);

    // Once the label isn't transparent, its own yellow replaces the panel's lime in the same
    // corner pixel.
    label->SetTransparent(false);
    label->SetColor(clYellow);
    image = Grab(label);
    EXPECT_EQ(PixelAt(image, image.width() - 1, image.height() - 1), 0xFFFF00u);
}

TEST(Label, AccessKeyMarksAreShownAsUnderlines)
{
    struct Case {
        const char* Caption;
        bool ShowAccelChar;
        const char* Shown;
        int Accel;
    };
    // Accel is an index into the shown text, or -1 for none. In "A&&&B" the first two marks become
    // one "&" at index 1 and the third marks the B, which is then at index 2. A single mark at the
    // end has no letter to mark and is dropped.
    const Case cases[] = {
        {"&Save", true, "Save", 0},
        {"Sa&ve", true, "Save", 2},
        {"A&&B", true, "A&B", -1},
        {"A&&&B", true, "A&B", 2},
        {"End&", true, "End", -1},
        {"&Save", false, "&Save", -1},
        {"No marks", true, "No marks", -1},
    };
    for (const Case& c : cases) {
        const TLabelText shown = LabelDisplayText(QString::fromUtf8(c.Caption), c.ShowAccelChar);
        EXPECT_EQ(shown.Text, QString::fromUtf8(c.Shown)) << c.Caption;
        EXPECT_EQ(shown.AccelIndex, c.Accel) << c.Caption;
    }

    // The marked caption draws the same letters plus an underline below them.
    TTestForm form;
    form.Load(kForm);
    auto* label = form.Find<TLabel>("Label1");
    label->SetCaption("Save");
    const QImage plain = Grab(label);
    label->SetCaption("&Save");
    const QImage marked = Grab(label);
    // The mark must not add to the width. The sizes also have to match before the two images are
    // compared pixel by pixel.
    ASSERT_EQ(plain.size(), marked.size());
    // The ascent is the number of rows above the baseline, so changes may begin one row before it
    // and not higher up, where the letters are.
    const int baseline = QFontMetrics(label->Font()->ToQFont()).ascent();
    int differing = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != marked.pixel(x, y)) {
                ++differing;
                EXPECT_GE(y, baseline - 1) << "at " << x << "," << y;
                EXPECT_LT(x, label->Width() / 2) << "the underline is under the S only";
            }
    // Guards against a mark that is removed but draws no underline, in which case the two images
    // would be equal.
    EXPECT_GT(differing, 2);
}

TEST(Label, WritingThePresentCaptionRepaintsNothing)
{
    TTestForm form;
    form.Load(kForm);
    auto* label = new TLabel(&form);
    // The counter is attached before the label gets its parent, so that it doesn't miss the first
    // paint.
    TPaintCounter counter(label);
    label->SetParent(form.Find<TPanel>("Back"));
    label->SetCaption("Same");
    ShowActive(form);
    Settle();
    const QRect bounds = label->BoundsRect();
    const int paints = counter.Counts[label];
    // Without a first paint, an unchanged count of 0 would prove nothing.
    ASSERT_GT(paints, 0);

    label->SetCaption("Same");
    Settle();
    EXPECT_EQ(counter.Counts[label], paints);
    EXPECT_EQ(label->BoundsRect(), bounds);

    // The counter-check: a caption that really differs does repaint, so the equal counts above
    // aren't due to a deaf counter.
    label->SetCaption("Other");
    Settle();
    EXPECT_GT(counter.Counts[label], paints);
}

TEST(Label, TakesNoFocus)
{
    TTestForm form;
    form.Load(kForm);
    auto* label = form.Find<TLabel>("Label1");
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    // The form holds nothing but a panel and labels, so its list of tab stops has to be empty.
    EXPECT_TRUE(form.TabStops().empty());
}

TEST(Label, AlignmentAndAccessKeysTakeEffectAtOnce)
{
    TTestForm form;
    form.Load(kForm);
    auto* label = form.Find<TLabel>("Label3"); // 40 wide, not auto-sized
    label->SetCaption("Ab");
    const int text = TextWidth(label, "Ab");
    ASSERT_EQ(label->LineRects().size(), 1u);
    EXPECT_EQ(label->LineRects()[0].left(), 0);
    label->SetAlignment(taRightJustify);
    // With a text 12 wide, the left edge is 28 when right-aligned, 14 when centred, and 24 once
    // the label is 60 wide. Nothing is painted in between, so LineRects has to reflect each change
    // by itself.
    EXPECT_EQ(label->LineRects()[0].left(), 40 - text);
    label->SetAlignment(taCenter);
    EXPECT_EQ(label->LineRects()[0].left(), (40 - text) / 2);
    label->SetWidth(60);
    EXPECT_EQ(label->LineRects()[0].left(), (60 - text) / 2) << "centred in the new width";
    // An aligned label that takes the size of its text shows it from its left edge.
    auto* sized = form.Find<TLabel>("Label1");
    sized->SetAlignment(taRightJustify);
    sized->SetCaption("A wider caption");
    EXPECT_EQ(sized->Width(), TextWidth(sized, "A wider caption"));
    // The line fills the label exactly, so right alignment has no spare room in which to shift it.
    EXPECT_EQ(sized->LineRects()[0], QRect(0, 0, sized->Width(), sized->Height()));

    label->SetAlignment(taLeftJustify);
    // With access keys on, the pair stands for one ampersand.
    label->SetCaption("&&");
    const int shown = label->LineRects()[0].width();
    label->SetShowAccelChar(false);
    EXPECT_GT(label->LineRects()[0].width(), shown) << "both ampersands shown once access keys are off";
}

// The laid-out text is kept from paint to paint: whatever changes after a paint must
// show as on a label that had the change before it was first painted.
TEST(Label, AChangeAfterAPaintShowsAsOnALabelThatNeverShowedTheOldText)
{
    // For the cases that need no preparation.
    const auto none = [](TLabel*) {};
    struct Case {
        const char* name;
        const char* label;
        std::function<void(TLabel*)> before; ///< to both labels, before the first paint
        std::function<void(TLabel*)> change;
    };
    // Each case changes something the kept layout depends on: the text, the font, the width, the
    // alignment, the wrapping or the treatment of marks. The access key case needs a caption with
    // a mark in it, or the change would show nothing.
    const Case cases[] = {
        {"caption", "Label1", none, [](TLabel* l) { l->SetCaption("Another caption"); }},
        {"font size", "Label1", none, [](TLabel* l) { l->Font()->SetHeight(-16); }},
        {"font style", "Label2", none, [](TLabel* l) { l->Font()->SetStyle({fsBold}); }},
        {"width of wrapped text", "Label2", none, [](TLabel* l) { l->SetWidth(150); }},
        {"width of centred text", "Label3", [](TLabel* l) { l->SetAlignment(taCenter); }, [](TLabel* l) { l->SetWidth(70); }},
        {"alignment", "Label3", none, [](TLabel* l) { l->SetAlignment(taRightJustify); }},
        {"alignment of wrapped text", "Label2", none, [](TLabel* l) { l->SetAlignment(taCenter); }},
        {"word wrap", "Label3", none, [](TLabel* l) { l->SetWordWrap(true); }},
        {"access keys", "Label1", [](TLabel* l) { l->SetCaption("&Name"); }, [](TLabel* l) { l->SetShowAccelChar(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two separate forms, so that painting or changing one label can't affect the other.
        TTestForm painted, fresh;
        painted.Load(kForm);
        fresh.Load(kForm);
        auto* shown = painted.Find<TLabel>(c.label);
        auto* unshown = fresh.Find<TLabel>(c.label);
        c.before(shown);
        c.before(unshown);
        // Only the first label is painted here. Grabbing the other one too would give it a layout
        // of the old text and spoil the comparison.
        const QImage old = Grab(shown);
        c.change(shown);
        c.change(unshown);
        const QImage now = Grab(shown);
        // A change without visible effect would make the comparison below pass for no reason.
        EXPECT_NE(now, old) << "the change shows";
        EXPECT_EQ(now, Grab(unshown));
    }
}
