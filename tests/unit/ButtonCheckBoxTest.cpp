#include "ControlTestSupport.h"
#include "controls/buttons/ButtonGeometry.h"
#include "controls/buttons/TButton.h"
#include "controls/buttons/TCheckBox.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

/// First and last columns of `image`, within `inset` of its sides and rows `fromY`
/// to `toY`, holding a pixel other than `background`.
std::pair<int, int> InkColumns(const QImage& image, int fromY, int toY, QRgb background, int inset = 0)
{
    int first = image.width(), last = -1;
    for (int y = fromY; y < toY; ++y)
        for (int x = inset; x < image.width() - inset; ++x)
            if (PixelAt(image, x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

/// The same for a face shaded from top to bottom: each row's own colour at x = `inset`
/// is its background.
std::pair<int, int> CaptionColumns(const QImage& image, int fromY, int toY, int inset)
{
    int first = image.width(), last = -1;
    for (int y = fromY; y < toY; ++y)
        for (int x = inset; x < image.width() - inset; ++x)
            if (PixelAt(image, x, y) != PixelAt(image, inset, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

TEST(Button, DefaultsAndACentredCaption)
{
    TTestForm form;
    auto* button = new TButton(&form);
    button->SetParent(&form);
    EXPECT_EQ(button->BoundsRect(), QRect(0, 0, 75, 25));
    EXPECT_TRUE(button->TabStop());

    button->SetBounds(10, 10, 156, 25);
    button->SetCaption("Cycle State (Normal)");
    const QImage image = Grab(button);
    // The caption's ink, inside the frame, is centred on the face.
    const auto [first, last] = CaptionColumns(image, 6, 19, 5);
    ASSERT_LT(first, last);
    EXPECT_NEAR((first + last) / 2.0, 156 / 2.0, 2.0);

    // A new caption shows at once and is still centred.
    button->SetCaption("Go");
    const auto [first2, last2] = CaptionColumns(Grab(button), 6, 19, 5);
    EXPECT_GT(first2, first + 20);
    EXPECT_NEAR((first2 + last2) / 2.0, 156 / 2.0, 2.0);
}

TEST(CheckBox, Defaults)
{
    TCheckBox box(nullptr);
    EXPECT_EQ(box.BoundsRect(), QRect(0, 0, 97, 17));
    EXPECT_TRUE(box.TabStop());
    EXPECT_FALSE(box.Checked());
    EXPECT_FALSE(box.AllowGrayed());
    EXPECT_EQ(box.Alignment(), taRightJustify);
}

TEST(CheckBox, AlignmentPutsTheCaptionRightOrLeftOfTheBox)
{
    TTestForm form;
    auto* box = new TCheckBox(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, 150, 17);
    box->SetCaption("Box");
    const QImage right = Grab(box);
    const QRgb background = PixelAt(right, 149, 0);
    const auto [rFirst, rLast] = InkColumns(right, 0, 17, background);
    EXPECT_LE(rFirst, 3);       // the box at the left edge
    EXPECT_LT(rLast, 150 - 60); // short caption next to it; the right is empty

    box->SetAlignment(taLeftJustify);
    const auto [lFirst, lLast] = InkColumns(Grab(box), 0, 17, background);
    EXPECT_GE(lFirst, 60);
    EXPECT_GE(lLast, 150 - 4); // the box at the right edge
}

TEST(CheckBox, AllowGrayedLetsClicksPassThroughAThirdState)
{
    TEventLog log;
    TTestForm form;
    form.Load(QStringLiteral(R"(
object F: TTestForm
  ClientWidth = 200
  ClientHeight = 100
  object CheckBox2: TCheckBox
    Left = 10
    Top = 10
    Caption = 'CheckBox2'
    AllowGrayed = True
    OnClick = CheckBox2Click
  end
end
)"),
              {log.Handler("CheckBox2Click",
                           [](TComponent& f) {
                               auto* box = static_cast<TCheckBox*>(f.FindComponent(u"CheckBox2"));
                               return QString::number(int(box->checkState())) + (box->Checked() ? "c" : "");
                           })});
    ShowActive(form);
    auto* box = form.Find<TCheckBox>("CheckBox2");
    box->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 3; ++i)
        PressKey(Qt::Key_Space);
    // Unchecked -> grayed -> checked -> unchecked; only the checked state reads Checked.
    EXPECT_EQ(log.Entries, (std::vector<QString>{"CheckBox2Click(CheckBox2)=1", "CheckBox2Click(CheckBox2)=2c",
                                                 "CheckBox2Click(CheckBox2)=0"}));
    box->SetAllowGrayed(false);
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Space);
    EXPECT_EQ(log.Entries.back(), "CheckBox2Click(CheckBox2)=0");
    EXPECT_EQ(log.Entries.size(), 5u);
}

// A split button's arrow part comes when the button is first shown as one, or turns
// into one while shown: the only part of the button's own, at the right of its face.
TEST(Button, ASplitButtonHasItsArrowPartOnceShown)
{
    TTestForm form;
    form.Load(QStringLiteral(R"(object F: TTestForm
  object Later: TButton
    Width = 120
    Height = 30
    Style = bsSplitButton
    Visible = False
  end
  object Turned: TButton
    Top = 40
    Width = 90
    Height = 25
  end
end
)"));
    ShowActive(form);
    auto* later = form.Find<TButton>("Later");
    auto* turned = form.Find<TButton>("Turned");
    later->SetVisible(true);
    turned->SetStyle(bsSplitButton);
    for (TButton* b : {later, turned}) {
        SCOPED_TRACE(b->Name().toStdString());
        const QList<QAbstractButton*> parts = b->findChildren<QAbstractButton*>();
        ASSERT_EQ(parts.size(), 1);
        EXPECT_EQ(parts[0], b->ArrowPart());
        EXPECT_TRUE(parts[0]->isVisible());
        EXPECT_EQ(parts[0]->geometry(), ButtonGeometry::SplitArrowRect(b->size()));
    }
    turned->SetStyle(bsPushButton);
    EXPECT_FALSE(turned->ArrowPart()->isVisible());
}
