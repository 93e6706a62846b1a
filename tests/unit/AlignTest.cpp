#include "ControlTestSupport.h"
#include "controls/common/TGroupBox.h"
#include "controls/common/TLabel.h"
#include "controls/common/TPanel.h"

#include <functional>

namespace {

// The progress-bar page's group box: a wrapped label laid against its top with
// margins of 10.
const QString kGroupBoxForm = QStringLiteral(R"DEF(
object F: TTestForm
  ClientWidth = 400
  ClientHeight = 300
  Font.Height = -11
  Font.Name = 'Tahoma'
  object GroupBox10: TGroupBox
    Left = 16
    Top = 51
    Width = 329
    Height = 175
    Caption = 'TProgressBar Enhancements'
    TabOrder = 0
    object Label16: TLabel
      Left = 12
      Top = 25
      Width = 305
      Height = 45
      AlignWithMargins = True
      Margins.Left = 10
      Margins.Top = 10
      Margins.Right = 10
      Margins.Bottom = 10
      Align = alTop
      AutoSize = False
      WordWrap = True
      Caption = 'TProgressBar now supports Marquee, and on Vista, supports different states (Normal, Paused,  Error)'
    end
  end
end
)DEF");

// Every alignment in one panel without a bevel, listed in an order unlike the
// layout's, with stored positions that are not yet laid out.
const QString kPassesForm = QStringLiteral(R"DEF(
object F: TTestForm
  ClientWidth = 400
  ClientHeight = 300
  object P: TPanel
    Left = 0
    Top = 0
    Width = 200
    Height = 100
    BevelOuter = bvNone
    object Fill: TPanel
      Width = 10
      Height = 10
      Align = alClient
    end
    object Right1: TPanel
      Width = 15
      Height = 10
      Align = alRight
    end
    object Bottom1: TPanel
      Top = 80
      Width = 10
      Height = 12
      Align = alBottom
    end
    object Left1: TPanel
      Width = 20
      Height = 10
      Align = alLeft
      AlignWithMargins = True
      Margins.Left = 1
      Margins.Top = 2
      Margins.Right = 3
      Margins.Bottom = 4
    end
    object Top2: TPanel
      Top = 40
      Width = 10
      Height = 7
      Align = alTop
    end
    object Top1: TPanel
      Top = 5
      Width = 10
      Height = 9
      Align = alTop
    end
    object Free: TPanel
      Left = 50
      Top = 50
      Width = 30
      Height = 30
      Margins.Left = 9
    end
  end
end
)DEF");

} // namespace

TEST(Align, TopLabelWithMarginsInAGroupBoxOfTheProgressBarPage)
{
    TTestForm form;
    form.Load(kGroupBoxForm);
    auto* box = form.Find<TGroupBox>("GroupBox10");
    // Below the caption (a 13-pixel line in the window font), inset by 2.
    EXPECT_EQ(box->ContentRect(), QRect(2, 15, 325, 158));
    EXPECT_EQ(form.Find<TLabel>("Label16")->BoundsRect(), QRect(12, 25, 305, 45));
}

TEST(Align, RelaysWhenTheParentResizesAndWhenMarginsChange)
{
    TTestForm form;
    form.Load(kGroupBoxForm);
    auto* box = form.Find<TGroupBox>("GroupBox10");
    auto* label = form.Find<TLabel>("Label16");
    box->SetWidth(229);
    EXPECT_EQ(label->BoundsRect(), QRect(12, 25, 205, 45));
    label->Margins()->SetTop(0);
    EXPECT_EQ(label->BoundsRect(), QRect(12, 15, 205, 45));
    label->SetAlignWithMargins(false);
    EXPECT_EQ(label->BoundsRect(), QRect(2, 15, 225, 45));
    // A bigger font moves the group box's content area down with its caption line.
    box->Font()->SetHeight(-13);
    EXPECT_EQ(label->BoundsRect(), QRect(2, 18, 225, 45));
}

TEST(Align, PassesGoTopBottomLeftRightClientAndKeepPositionsWithinAPass)
{
    TTestForm form;
    form.Load(kPassesForm);
    auto rect = [&](const char* name) { return form.Find<TControl>(name)->BoundsRect(); };
    // Top1 is above Top2 by its stored position, though it comes later in the definition.
    EXPECT_EQ(rect("Top1"), QRect(0, 0, 200, 9));
    EXPECT_EQ(rect("Top2"), QRect(0, 9, 200, 7));
    EXPECT_EQ(rect("Bottom1"), QRect(0, 88, 200, 12));
    // Between the tops and the bottom: y 16 to 87, 72 high; the margins stay free.
    EXPECT_EQ(rect("Left1"), QRect(1, 18, 20, 66));
    EXPECT_EQ(rect("Right1"), QRect(185, 16, 15, 72));
    EXPECT_EQ(rect("Fill"), QRect(24, 16, 161, 72));
    // Not aligned: keeps its place; its margins mean nothing.
    EXPECT_EQ(rect("Free"), QRect(50, 50, 30, 30));
}

TEST(Align, HiddenControlsTakeNoSpaceAndTheLayoutFollowsResizes)
{
    TTestForm form;
    form.Load(kPassesForm);
    auto* panel = form.Find<TPanel>("P");
    form.Find<TControl>("Top1")->SetVisible(false);
    EXPECT_EQ(form.Find<TControl>("Top2")->BoundsRect(), QRect(0, 0, 200, 7));
    panel->SetBounds(0, 0, 300, 200);
    EXPECT_EQ(form.Find<TControl>("Bottom1")->BoundsRect(), QRect(0, 188, 300, 12));
    EXPECT_EQ(form.Find<TControl>("Fill")->BoundsRect(), QRect(24, 7, 261, 181));
    // A bevel narrows the area on every side.
    panel->SetBevelOuter(bvRaised);
    EXPECT_EQ(form.Find<TControl>("Fill")->BoundsRect(), QRect(25, 8, 259, 179));
}

// The caption's width is kept from paint to paint: a caption or font changed after a
// paint must cut the frame as a group box that never showed the old one does.
TEST(Align, AGroupBoxChangedAfterAPaintShowsAsOneThatNeverShowedTheOldCaption)
{
    struct Case {
        const char* name;
        std::function<void(TGroupBox*)> change;
    };
    const Case cases[] = {
        {"caption", [](TGroupBox* b) { b->SetCaption("A much longer caption"); }},
        {"font size", [](TGroupBox* b) { b->Font()->SetHeight(-16); }},
        {"font style", [](TGroupBox* b) { b->Font()->SetStyle({fsBold}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestForm painted, fresh;
        painted.Load(kGroupBoxForm);
        fresh.Load(kGroupBoxForm);
        auto* shown = painted.Find<TGroupBox>("GroupBox10");
        auto* unshown = fresh.Find<TGroupBox>("GroupBox10");
        const QImage old = Grab(shown);
        const QRect oldCaption = shown->CaptionRect();
        c.change(shown);
        c.change(unshown);
        EXPECT_NE(shown->CaptionRect(), oldCaption);
        EXPECT_EQ(shown->CaptionRect(), unshown->CaptionRect());
        const QImage now = Grab(shown);
        EXPECT_NE(now, old);
        EXPECT_EQ(now, Grab(unshown));
    }
}

TEST(Align, GroupBoxDrawsItsCaptionInTheFrameEightPixelsFromTheLeft)
{
    TTestForm form;
    form.Load(kGroupBoxForm);
    auto* box = form.Find<TGroupBox>("GroupBox10");
    box->SetCaption("W");
    box->Font()->SetColor(clRed);
    EXPECT_EQ(box->CaptionRect().topLeft(), QPoint(8, 0));
    EXPECT_EQ(box->FrameRect(), QRect(0, 6, 329, 169));

    const QImage image = Grab(box);
    const QRgb background = PixelAt(image, 100, 100);
    // The caption's ink starts at x = 8 (allowing for the glyph's side bearing), in red.
    int firstRed = -1;
    for (int x = 0; x < 40 && firstRed < 0; ++x)
        for (int y = 0; y < 13; ++y)
            if (qRed(PixelAt(image, x, y)) > 0xC0 && qGreen(PixelAt(image, x, y)) < 0x60) {
                firstRed = x;
                break;
            }
    EXPECT_GE(firstRed, 8);
    EXPECT_LE(firstRed, 9);
    // The etched frame starts at the caption line's middle, and stops around the caption.
    const QRgb shadow = ToQColor(clBtnShadow).rgb() & 0xFFFFFF;
    const QRgb light = ToQColor(clBtnHighlight).rgb() & 0xFFFFFF;
    EXPECT_EQ(PixelAt(image, 0, 60), shadow);
    EXPECT_EQ(PixelAt(image, 1, 60), light);
    EXPECT_EQ(PixelAt(image, 3, 6), shadow);
    EXPECT_EQ(PixelAt(image, 300, 6), shadow);
    EXPECT_EQ(PixelAt(image, 327, 173), shadow);
    EXPECT_EQ(PixelAt(image, 328, 174), light);
    const QRect caption = box->CaptionRect();
    EXPECT_EQ(PixelAt(image, caption.left() - 1, 6), background);
    EXPECT_EQ(PixelAt(image, caption.right() + 2, 6), background);
    for (int x = 0; x < 329; ++x) {
        if (x < caption.left() || x > caption.right()) {
            EXPECT_EQ(PixelAt(image, x, 4), background) << "above the frame at x = " << x;
        }
    }
}

TEST(Align, ExtremeSizesAndMarginsAreClampedNeverFatal)
{
    TTestForm form;
    form.Load(QStringLiteral("object F: TTestForm\n  ClientWidth = 300\n  ClientHeight = 200\n"
                             "  object P: TPanel\n    Width = 300\n    Height = 200\n    BevelOuter = bvNone\n"
                             "    object A: TPanel\n      Height = 2147483647\n      Align = alTop\n    end\n"
                             "    object B: TPanel\n      Height = 20\n      AlignWithMargins = True\n"
                             "      Margins.Top = -2147483648\n      Margins.Bottom = 2147483647\n      Align = alTop\n    end\n"
                             "    object C: TPanel\n      Width = 2147483647\n      AlignWithMargins = True\n"
                             "      Margins.Left = 2147483647\n      Align = alLeft\n    end\n"
                             "    object D: TPanel\n      Align = alClient\n    end\n  end\nend\n"));
    auto* p = form.Find<TPanel>("P");
    for (const char* name : {"A", "B", "C", "D"}) {
        const QRect r = form.Find<TPanel>(name)->geometry();
        EXPECT_LE(std::abs(qint64(r.top())) + r.height(), 3 * qint64(QWIDGETSIZE_MAX)) << name;
        EXPECT_GE(r.width(), 0) << name;
        EXPECT_GE(r.height(), 0) << name;
    }
    EXPECT_EQ(form.Find<TPanel>("A")->Top(), 0);
    EXPECT_EQ(form.Find<TPanel>("A")->Width(), 300) << "laid across the whole width";
    p->SetBounds(0, 0, 250, 150); // re-lays without overflowing
    EXPECT_EQ(form.Find<TPanel>("A")->Width(), 250);

    // Borders wider than any widget leave no room, and the sum of them no overflow.
    p->SetBevelOuter(bvRaised);
    p->SetBevelInner(bvLowered);
    p->SetBevelWidth(2147483647);
    p->SetBorderWidth(2147483647);
    EXPECT_EQ(p->BevelWidth(), QWIDGETSIZE_MAX);
    EXPECT_GT(p->ContentRect().left(), 250);
    EXPECT_EQ(form.Find<TPanel>("A")->Width(), 0);
    p->SetBevelWidth(1);
    p->SetBorderWidth(0);
    EXPECT_EQ(form.Find<TPanel>("A")->Width(), 246); // two bevels of 1 on each side
}

// A panel shows its bevels all round a child that covers the rest of it, where Qt
// leaves it a ring of bands to paint.
TEST(Align, APanelsBevelsShowRoundAChildThatFillsIt)
{
    TTestForm form;
    form.Load(QStringLiteral("object F: TTestForm\n  ClientWidth = 120\n  ClientHeight = 90\n"
                             "  object P: TPanel\n    Width = 120\n    Height = 90\n    BevelInner = bvLowered\n"
                             "    object C: TPanel\n      Align = alClient\n    end\n  end\nend\n"));
    form.Show();
    const QImage image = Grab(form.Find<TPanel>("P"));
    const QRgb light = ToQColor(clBtnHighlight).rgb() & 0xFFFFFF, dark = ToQColor(clBtnShadow).rgb() & 0xFFFFFF;
    struct Row {
        QPoint At;
        QRgb Colour;
    };
    // The outer bevel raised, the inner one lowered, on all four sides.
    for (const Row& row : {Row{{60, 0}, light}, Row{{0, 45}, light}, Row{{60, 89}, dark}, Row{{119, 45}, dark},
                           Row{{60, 1}, dark}, Row{{1, 45}, dark}, Row{{60, 88}, light}, Row{{118, 45}, light}})
        EXPECT_EQ(PixelAt(image, row.At.x(), row.At.y()), row.Colour) << row.At.x() << "," << row.At.y();
}
