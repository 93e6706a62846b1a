// Texts on light and dark desktops: how a text colour is resolved against what it is
// drawn on, and every text of the main window measured in its pixels on both.

#include "core/Contrast.h"
#include "FakeSystemTimers.h"
#include "TestSupport.h"
#include "controls/buttons/TButton.h"
#include "controls/buttons/TCheckBox.h"
#include "controls/buttons/TRadioGroup.h"
#include "controls/common/TGroupBox.h"
#include "controls/common/TLabel.h"
#include "controls/common/TLinkLabel.h"
#include "controls/hints/TBalloonHint.h"
#include "controls/hints/THintWindow.h"
#include "controls/lists/TColorGrid.h"
#include "controls/pages/TPageControl.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "mainform/MainForm.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

TEST(Contrast, LuminanceIsTheGuidelinesFormulaAtEveryChannelValue)
{
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // Every 8-bit level, and the 16-bit levels a mixed colour can take, on each channel.
    for (int v = 0; v <= 0xFFFF; v += 37) {
        const double c = v / 65535.0;
        QColor grey;
        grey.setRgbF(float(c), float(c), float(c));
        const double want = linear(grey.redF());
        ASSERT_NEAR(RelativeLuminance(grey), want, 1e-12 + want * 1e-12) << v;
    }
    for (int v = 0; v <= 255; ++v) {
        const QColor c(v, 255 - v, v / 2);
        const double want = 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
        ASSERT_NEAR(RelativeLuminance(c), want, 1e-12) << v;
    }
}

TEST(Contrast, RatiosAndHowATextColourIsResolved)
{
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0xFF0000), Qt::white), 4.0, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(0x777777), QColor(0x777777)), 1.0, 1e-9);

    QFont regular(QStringLiteral("Sans"));
    regular.setPointSizeF(8);
    QFont largeBold = regular;
    largeBold.setPointSizeF(14);
    largeBold.setBold(true);
    QFont largeRegular = regular;
    largeRegular.setPointSizeF(14);
    EXPECT_EQ(NeededContrast(regular), 4.5);
    EXPECT_EQ(NeededContrast(largeBold), 3.0);
    EXPECT_EQ(NeededContrast(largeRegular), 4.5);

    const QColor light(0xF0F0F0), silver(0xC0C0C0), dark(0x424245);
    const QColor red(0xFF0000), white(Qt::white), black(Qt::black);
    struct Case {
        const char* Name;
        QColor Text;
        std::initializer_list<QColor> Backgrounds;
        TTextColour Kind;
        QColor Expected; ///< invalid: lightened red, checked below
    };
    const Case cases[] = {
        {"readable: unchanged", black, {light, silver}, TTextColour::System, black},
        {"the desktop's white on a light gradient: black", white, {light, silver}, TTextColour::System, black},
        {"the desktop's black on a dark background: white", black, {dark}, TTextColour::System, white},
        {"a gradient's darker end decides", QColor(0x595959), {white, QColor(0xA0A0A0)}, TTextColour::System, black},
        {"the program's red on light grey: as designed", red, {light}, TTextColour::Fixed, red},
        {"the program's red on a dark body: lightened", red, {dark}, TTextColour::Fixed, QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QColor got = ReadableText(c.Text, c.Backgrounds, 4.5, c.Kind);
        if (c.Expected.isValid()) {
            EXPECT_EQ(got, c.Expected);
            continue;
        }
        EXPECT_GE(ContrastRatio(got, dark), 4.5);
        EXPECT_LT(ContrastRatio(got, dark), 4.7) << "no lighter than it needs";
        EXPECT_EQ(got.hue(), red.hue());
        EXPECT_EQ(got.red(), 255);
    }
}

namespace {

/// The desktop's light palette, and the dark one of qt6ct's "darker" scheme.
QPalette LightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

QPalette DarkPalette()
{
    QPalette p = LightPalette();
    const std::pair<QPalette::ColorRole, QRgb> roles[] = {
        {QPalette::WindowText, 0xffffff},
        {QPalette::Button, 0x424245},
        {QPalette::Light, 0x979797},
        {QPalette::Midlight, 0x5e5c5b},
        {QPalette::Dark, 0x302f2e},
        {QPalette::Mid, 0x4a4947},
        {QPalette::Text, 0xffffff},
        {QPalette::BrightText, 0xffffff},
        {QPalette::ButtonText, 0xffffff},
        {QPalette::Base, 0x3d3d3d},
        {QPalette::Window, 0x222020},
        {QPalette::Shadow, 0xe7e4e0},
        {QPalette::Highlight, 0x12608a},
        {QPalette::HighlightedText, 0xf9f9f9},
        {QPalette::Link, 0x0986d3},
        {QPalette::LinkVisited, 0xa70b06},
        {QPalette::AlternateBase, 0x5c5b5a},
        {QPalette::ToolTipBase, 0x3f3f36},
        {QPalette::ToolTipText, 0xffffff},
    };
    for (const auto& [role, rgb] : roles)
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            p.setColor(g, role, QColor(rgb));
    p.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 128));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x808080));
    return p;
}

/// The strongest contrast between two pixels at most two apart: where a text's
/// strokes meet what they stand on. Antialiasing only lowers it.
double TextContrast(const QImage& image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    std::vector<double> lum(size_t(w) * size_t(h));
    auto linear = [](int c) { const double v = c / 255.0; return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = img.pixel(x, y);
            lum[size_t(y) * w + x] = 0.2126 * linear(qRed(p)) + 0.7152 * linear(qGreen(p)) + 0.0722 * linear(qBlue(p));
        }
    double best = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int dy = 0; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dy == 0 && dx <= 0) || nx < 0 || nx >= w || ny >= h)
                        continue;
                    const double a = lum[size_t(y) * w + x], b = lum[size_t(ny) * w + nx];
                    best = std::max(best, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
                }
    return best;
}

/// The widgets under `root` of class T (the component classes have no meta-objects of
/// their own for findChildren to tell them by).
template <class T>
std::vector<T*> Children(QWidget* root)
{
    std::vector<T*> found;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w))
            found.push_back(t);
    return found;
}

/// A glowing text against its glow: the glow's colour is its strongest outside the
/// text's `bounds`, where no character is drawn; the text's, the one inside them that
/// stands out from the glow most, of those standing out from the background at least
/// as much as the glow (the background between words is no text).
double GlowTextContrast(const QImage& image, const QRect& bounds)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const QColor background = img.pixelColor(0, 0);
    QColor glow = background;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!bounds.contains(x, y) && ContrastRatio(img.pixelColor(x, y), background) > ContrastRatio(glow, background))
                glow = img.pixelColor(x, y);
    const double glowOnBackground = ContrastRatio(glow, background);
    double best = 1;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            if (ContrastRatio(img.pixelColor(x, y), background) >= glowOnBackground)
                best = std::max(best, ContrastRatio(img.pixelColor(x, y), glow));
    return best;
}

struct TText {
    QString Name;
    QImage Pixels;
    double Needed;
    QRect GlowBounds = {}; ///< for a glowing text, where its characters lie
};

/// The window's texts; apart, those whose colours are both the definition's, which a
/// desktop's palette leaves as they are.
struct TWindowTexts {
    std::vector<TText> Texts;
    std::vector<TText> Fixed;
};

int GridCell(TColor colour)
{
    for (int i = 0; i < TColorGrid::CellCount; ++i)
        if (ColorGridPalette[size_t(i)].Color == colour)
            return i;
    return -1;
}

/// Every text the window draws itself, as it shows it: the pages in turn, the side
/// bar's panels expanded, and Button4's balloon.
TWindowTexts WindowTexts()
{
    TFakeSystemTimers timers;
    TForm81 form(nullptr);
    form.Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    std::vector<TText> texts;
    auto add = [&](const QString& name, const QImage& pixels, const QFont& font, QRect glowBounds = {}) {
        if (!pixels.isNull() && pixels.width() > 0)
            texts.push_back({name, pixels, NeededContrast(font), glowBounds});
    };
    auto visit = [&](QWidget* root) {
        for (auto* label : Children<TLabel>(root))
            if (label->isVisible() && !label->Caption().isEmpty()) {
                // A glowing text stands on its glow, which reaches past its bounds.
                QRect bounds;
                if (label->GlowSize() > 0)
                    bounds = QRect(QPoint((label->width() - label->Width()) / 2, (label->height() - label->Height()) / 2),
                                   QSize(label->Width(), label->Height()));
                add(label->Name(), label->grab().toImage(), label->font(), bounds);
            }
        for (auto* box : Children<TGroupBox>(root))
            if (box->isVisible() && !box->Caption().isEmpty())
                add(box->Name(), box->grab(box->CaptionRect()).toImage(), box->font());
        for (auto* link : Children<TLinkLabel>(root))
            if (link->isVisible()) {
                add(link->Name(), link->grab().toImage(), link->font());
                for (const QRect& r : link->LinkRects())
                    add(link->Name() + QStringLiteral(" link"), link->grab(r).toImage(), link->font());
            }
        for (auto* button : Children<TButton>(root))
            if (button->isVisible() && button->Style() == bsCommandLink)
                add(button->Name(), button->grab().toImage(), button->font());
        for (auto* radio : Children<TRadioGroup>(root))
            if (radio->isVisible())
                add(radio->Name(), radio->grab().toImage(), radio->font());
        for (auto* check : Children<TCheckBox>(root))
            if (check->isVisible())
                add(check->Name(), check->grab().toImage(), check->font());
    };
    for (int page = 0; page < form.PageControl1->PageCount(); ++page) {
        form.PageControl1->SetActivePageIndex(page);
        QApplication::processEvents();
        visit(form.PageControl1->ActivePage());
    }
    for (auto* panel : Children<TCategoryPanel>(form.CategoryPanelGroup1)) {
        panel->SetCollapsed(false);
        QApplication::processEvents();
        add(panel->Name() + QStringLiteral(" header"), panel->grab(panel->CaptionRect()).toImage(), form.CategoryPanelGroup1->HeaderFont()->ToQFont());
        visit(panel);
        panel->SetCollapsed(true);
    }
    // The colour grid's marks, each in the colour the grid gives for its cell: "FG" in
    // aqua on red (3.2:1) and "BG" in black on white; inside the cells' sunken edges,
    // which are the desktop's.
    std::vector<TText> fixed;
    form.CategoryPanel1->SetCollapsed(false);
    TColorGrid* grid = form.ColorGrid1;
    grid->SetForegroundIndex(GridCell(clRed));
    grid->SetBackgroundIndex(GridCell(clWhite));
    QApplication::processEvents();
    for (const TColor cell : {clRed, clWhite})
        fixed.push_back({QStringLiteral("ColorGrid1 cell %1").arg(GridCell(cell)), grid->grab(grid->CellRect(GridCell(cell)).adjusted(3, 3, -3, -3)).toImage(), 0});
    form.PageControl1->SetActivePageIndex(0);
    QApplication::processEvents();
    form.BalloonHint1->SetDelay(0);
    form.BalloonHint1->ShowHint(form.Button4);
    timers.Advance(TCustomHint::FadeTime);
    if (THintWindow* balloon = form.BalloonHint1->HintWindow())
        add(QStringLiteral("BalloonHint1"), balloon->grab().toImage(), TBalloonHint::DescriptionFont());
    form.BalloonHint1->Withdraw();
    return {texts, fixed};
}

} // namespace

// The pairs whose both colours the definition gives, kept on the light desktop they
// were chosen for: the side bar's red font on its panels' clBtnFace (about 3.5:1).
// The controls of the side bar's panels that draw their text in the group's font.
const std::set<QString> kRedOnThePanels = {
    QStringLiteral("Label1"),
    QStringLiteral("Label3"),
    QStringLiteral("Label5"),
    QStringLiteral("Label6"),
    QStringLiteral("GroupBox3"),
    QStringLiteral("GroupBox6"),
    QStringLiteral("RadioGroup1"),
    QStringLiteral("RadioGroup2"),
    QStringLiteral("RadioGroup3"),
    QStringLiteral("CheckBox1"),
    QStringLiteral("CheckBox2"),
};

TEST(Contrast, EveryTextOfTheWindowReadsOnALightAndADarkDesktop)
{
    const QPalette before = QApplication::palette();
    std::vector<TText> fixedOnLight;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(dark ? DarkPalette() : LightPalette());
        const TWindowTexts window = WindowTexts();
        EXPECT_GT(window.Texts.size(), 20u) << "the window's texts were found";
        for (const TText& t : window.Texts) {
            const double got = t.GlowBounds.isNull() ? TextContrast(t.Pixels) : GlowTextContrast(t.Pixels, t.GlowBounds);
            // Kept as the definition has it: no less than red on the panels' colour.
            const double needed = !dark && kRedOnThePanels.count(t.Name)
                                      ? ContrastRatio(Qt::red, QApplication::palette().color(QPalette::Button)) * 0.99
                                      : t.Needed;
            EXPECT_GE(got, needed) << t.Name.toStdString() << ": " << got << ":1";
        }
        // Both colours the definition's: the same pixels on every desktop.
        ASSERT_EQ(window.Fixed.size(), 2u);
        if (!dark) {
            fixedOnLight = window.Fixed;
            continue;
        }
        for (size_t i = 0; i < window.Fixed.size(); ++i) {
            SCOPED_TRACE(window.Fixed[i].Name.toStdString());
            EXPECT_GT(TextContrast(window.Fixed[i].Pixels), 3.0) << "the mark is drawn";
            EXPECT_EQ(window.Fixed[i].Pixels, fixedOnLight[i].Pixels);
        }
    }
    QApplication::setPalette(before);
}
