// The header caption keeps its shaped text between paints: it must draw what drawText
// draws, and a panel whose caption, header font or size changed must paint what a
// panel made with those settings paints.

#include "CategoryPanelTestSupport.h"
#include "ControlTestSupport.h"
#include "TestSupport.h"
#include "controls/sidebar/HeaderCaption.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "controls/sidebar/TCategoryPanelGroup.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Fixture = TCategoryPanelFixture;

// A blank sheet large enough for the rectangles drawn on it: the largest ends at column 3 + 310 =
// 313 and row 2 + 34 = 36. It also serves as the reference for "nothing was drawn".
QImage Canvas()
{
    QImage img(320, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    return img;
}

// Draws each text twice, once with drawText and once with the caption, and compares whole images,
// so ink outside the rectangle counts as well. Reshaped() then tells whether the last Draw had to
// shape the text again.
TEST(CategoryPanelCaption, DrawsWhatDrawTextDrawsAndShapesOnlyForNewTextOrFont)
{
    QFont plain = TFont().ToQFont();
    QFont styled = plain;
    styled.setPixelSize(17);
    styled.setItalic(true);
    styled.setUnderline(true);
    // These cover what a single line may treat specially: outer blanks, control characters, an
    // ampersand, text too long for its rectangle, right-to-left and mixed scripts, and a line
    // separator.
    const QString texts[] = {
        QStringLiteral("First panel"),
        QStringLiteral("  blanks around  "),
        QStringLiteral("tab\there, line\nfeed\rand && amp"),
        QStringLiteral("A caption far too long for the rectangle it is given here"),
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD "),
        QStringLiteral("abc \u05D0\u05D1\u05D2 123"),
        QStringLiteral("two\u2028lines"), // drawn by drawText itself
    };
    const QRect rects[] = {{24, 0, 199, 23}, {10, 5, 60, 8}, {3, 2, 310, 34}};
    const Qt::Alignment aligns[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                    Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignBottom};
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
        for (const QFont& font : {plain, styled})
            for (const QString& text : texts) {
                // One caption object lives through the 3 × 4 = 12 combinations of rectangle and
                // alignment. Just the first may shape the text; the others must reuse it, since
                // neither place nor alignment changes the shape.
                THeaderCaption caption;
                bool first = true;
                for (const QRect& rect : rects)
                    for (const Qt::Alignment align : aligns) {
                        QImage expected = Canvas(), actual = Canvas();
                        // Both images go through the same painter setup, so a difference can only
                        // come from the drawing call.
                        for (QImage* img : {&expected, &actual}) {
                            QPainter p(img);
                            p.setLayoutDirection(direction);
                            p.setFont(font);
                            p.setPen(Qt::darkBlue);
                            if (img == &expected)
                                p.drawText(rect, int(align | Qt::TextSingleLine), text);
                            else
                                caption.Draw(p, rect, align, text);
                        }
                        const std::string where = text.toStdString() + " in " + std::to_string(rect.width()) + "x" +
                                                  std::to_string(rect.height()) + ", alignment " + std::to_string(int(align)) +
                                                  (direction == Qt::RightToLeft ? ", right to left" : "") +
                                                  (font.italic() ? ", styled" : "");
                        // Two blank images would compare equal, so the reference must contain ink
                        // before the comparison means anything.
                        ASSERT_TRUE(expected != Canvas()) << where << ": drawText drew nothing to compare with";
                        ASSERT_TRUE(actual == expected) << where;
                        // A text that drawText handles itself is never kept, so Reshaped() says
                        // nothing useful about it.
                        if (!text.contains(QChar::LineSeparator)) {
                            EXPECT_EQ(caption.Reshaped(), first) << where << ": shaped again only when new";
                        }
                        first = false;
                    }
                // Another font or text is shaped afresh.
                QImage img = Canvas();
                QPainter p(&img);
                p.setLayoutDirection(direction);
                // The other font of the pair, on the object that has just drawn with this one: the
                // kept text must be dropped although its characters are the same.
                p.setFont(font.italic() ? plain : styled);
                caption.Draw(p, rects[0], aligns[0], text);
                EXPECT_TRUE(caption.Reshaped() || text.contains(QChar::LineSeparator)) << text.toStdString();
                p.setFont(font);
                caption.Draw(p, rects[0], aligns[0], text + QLatin1Char('!'));
                EXPECT_TRUE(caption.Reshaped() || text.contains(QChar::LineSeparator)) << text.toStdString();
            }
}

TEST(CategoryPanelCaption, AChangedPanelPaintsAsAFreshOneWithItsSettings)
{
    struct Case {
        const char* name;
        std::function<void(Fixture&)> change;
        // Keeps the test honest in both directions: a change meant to show must alter the picture,
        // and one that doesn't concern the header must leave it untouched.
        bool showsInHeader; // false: the header must look as before
    };
    // A change is a function of the fixture, so the same steps can run on a panel already painted
    // and on one not yet shown. The panel's own font and its disabled state are the two that must
    // leave the header as it was.
    const std::vector<Case> cases = {
        {"caption", [](Fixture& f) { f.p1->SetCaption(QStringLiteral("Renamed, and longer than before")); }, true},
        {"caption emptied", [](Fixture& f) { f.p1->SetCaption(QString()); }, true},
        {"header font face and size",
         [](Fixture& f) {
             f.group->HeaderFont()->SetName(QStringLiteral("Liberation Serif"));
             f.group->HeaderFont()->SetHeight(-16);
         },
         true},
        {"header font style", [](Fixture& f) { f.group->HeaderFont()->SetStyle(TFontStyles{fsBold, fsItalic}); }, true},
        {"header font colour", [](Fixture& f) { f.group->HeaderFont()->SetColor(clRed); }, true},
        {"panel's own font", [](Fixture& f) { f.p1->Font()->SetHeight(-20); }, false},
        {"width", [](Fixture& f) { f.group->SetWidth(90); }, true},
        {"width and centred", [](Fixture& f) {
             f.group->SetWidth(150);
             f.group->SetHeaderAlignment(taCenter);
         },
         true},
        {"right-aligned", [](Fixture& f) { f.group->SetHeaderAlignment(taRightJustify); }, true},
        {"header height", [](Fixture& f) { f.group->SetHeaderHeight(9); }, true},
        {"disabled", [](Fixture& f) { f.p1->SetEnabled(false); }, false},
    };
    for (const auto& [name, change, showsInHeader] : cases) {
        Fixture painted;
        painted.Show();
        // This paint is essential: without it nothing would be kept from the old settings, and a
        // stale caption could not appear.
        const QImage before = Grab(painted.p1); // lays the caption out under the old settings
        change(painted);
        Settle();
        Fixture fresh;
        // Applied before the first paint, so this panel never draws a caption under other
        // settings.
        change(fresh);
        fresh.Show();
        const QImage a = Grab(painted.p1), b = Grab(fresh.p1);
        // Different sizes would make the images unequal for a reason other than the caption, so
        // that is reported separately.
        ASSERT_EQ(a.size(), b.size()) << name;
        EXPECT_TRUE(a == b) << name;
        // QImage also compares dimensions, so for the narrower panels the new size alone makes the
        // pictures differ.
        EXPECT_EQ(a != before, showsInHeader) << name;
    }
}

} // namespace
