// The link label: reading anchors out of its caption, its size and its event.

#include "ControlTestSupport.h"
#include "controls/common/TLinkLabel.h"

#include <gtest/gtest.h>

#include <functional>

TEST(LinkLabelParse, PlainAndAnchorRuns)
{
    struct Case {
        const char* Name;
        const char* Caption;
        std::vector<TLinkRun> Runs;
    };
    // A run holds its text, whether it is a link, the address and the id. What doesn't form a
    // valid tag stays in the text and doesn't split it: "a</a>b" is one run, not three. An
    // attribute that can't be read is skipped without losing the next: in "<a href=u id="i">" the
    // address stays empty and the id is still found.
    const Case cases[] = {
        {"plain only", "Hello", {{"Hello", false, "", ""}}},
        {"text then link", "Go  <a href=\"http://x.test/\">here</a>", {{"Go  ", false, "", ""}, {"here", true, "http://x.test/", ""}}},
        {"capital tags and an id", "<A id=\"one\" href=\"u\">L</A> after", {{"L", true, "u", "one"}, {" after", false, "", ""}}},
        {"a < that opens no tag", "1 < 2 <b>", {{"1 < 2 <b>", false, "", ""}}},
        {"an opening tag never ended", "x <a href=\"u\"", {{"x <a href=\"u\"", false, "", ""}}},
        {"unclosed anchor keeps its text", "see <a href=\"u\">rest", {{"see ", false, "", ""}, {"rest", true, "u", ""}}},
        {"closing tag outside an anchor is text", "a</a>b", {{"a</a>b", false, "", ""}}},
        {"anchor without attributes", "<a>t</a>", {{"t", true, "", ""}}},
        {"two links", "<a href=\"1\">A</a>|<a href=\"2\">B</a>", {{"A", true, "1", ""}, {"|", false, "", ""}, {"B", true, "2", ""}}},
        {"blanks around the equals sign, any case", "<a HREF = \"u\"\tId=\"i\">L</a>", {{"L", true, "u", "i"}}},
        {"a name that only ends in one is another", "<a xhref=\"no\" href=\"u\">L</a>", {{"L", true, "u", ""}}},
        {"a value needs its quotes", "<a href=u id=\"i\">L</a>", {{"L", true, "", "i"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ParseLinkCaption(QString::fromUtf8(c.Caption)), c.Runs);
    }
}

TEST(LinkLabel, EventBringsTheIdWhenThereIsOneElseTheAddress)
{
    struct Case {
        const char* Caption;
        QString Link;
        TSysLinkType Type;
    };
    // The id wins over the address when both are there, and the type says which of the two was
    // sent. An empty id counts as none, so the third case falls back to the address.
    const Case cases[] = {
        {"<a href=\"http://x.test/\">L</a>", QStringLiteral("http://x.test/"), sltURL},
        {"<a href=\"http://x.test/\" id=\"ident\">L</a>", QStringLiteral("ident"), sltID},
        {"<a href=\"http://x.test/\" id=\"\">L</a>", QStringLiteral("http://x.test/"), sltURL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        TLinkLabel label(nullptr);
        label.SetCaption(QString::fromUtf8(c.Caption));
        std::vector<std::pair<QString, TSysLinkType>> events;
        label.OnLinkClick = [&](TObject* sender, const QString& link, TSysLinkType type) {
            EXPECT_EQ(sender, &label);
            events.emplace_back(link, type);
        };
        label.show();
        // The click needs a window that is really on screen, so the test waits for that first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
        // at(0) throws if the caption gave no link, instead of clicking at a meaningless place.
        QTest::mouseClick(&label, Qt::LeftButton, {}, label.LinkRects().at(0).center());
        // Exactly one event: press and release together must not report the link twice.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].first, c.Link);
        EXPECT_EQ(events[0].second, c.Type);
    }
}

TEST(LinkLabel, AutoSizeFitsTheShownTextAndTheHandOnlyOverTheLink)
{
    TLinkLabel label(nullptr);
    // This size is meant to be replaced: setting the caption afterwards fits the label to its
    // text, while the position 18, 23 has to stay.
    label.SetBounds(18, 23, 204, 17);
    label.SetCaption(QStringLiteral("Plain  <a href=\"u\">Link</a>"));
    const QFontMetrics fm(label.Font()->ToQFont());
    EXPECT_EQ(label.Left(), 18);
    EXPECT_EQ(label.Top(), 23);
    // Measures the text without its tags, both blanks before the link included, plus 4 pixels.
    EXPECT_EQ(label.Width(), fm.horizontalAdvance(QStringLiteral("Plain  Link")) + 4);
    EXPECT_EQ(label.Height(), fm.height() + 4);
    EXPECT_FALSE(label.TabStop());

    label.show();
    QTest::mouseMove(&label, label.LinkRects().at(0).center());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    // This point lies over "Plain", left of the link, so the cursor has to change back and not
    // keep the hand.
    QTest::mouseMove(&label, QPoint(4, 8));
    EXPECT_EQ(label.cursor().shape(), Qt::ArrowCursor);
}

// The runs' widths are kept from paint to paint: a caption or font changed after a paint
// must place and draw the links as a label that never showed the old one does.
TEST(LinkLabel, AChangeAfterAPaintShowsAsOnALabelThatNeverShowedTheOldText)
{
    const QString caption = QStringLiteral("Go <a href=\"u\">there</a> or <a href=\"v\">here</a>");
    struct Case {
        const char* name;
        std::function<void(TLinkLabel*)> change;
    };
    // The first case keeps the number of runs at four, as in "Go ", "there", " or ", "here". Kept
    // widths that were renewed only when that number changed would go unnoticed without it.
    const Case cases[] = {
        {"caption with as many runs", [](TLinkLabel* l) { l->SetCaption(QStringLiteral("Leave <a href=\"u\">now</a> or <a href=\"v\">later on</a>")); }},
        {"font size", [](TLinkLabel* l) { l->Font()->SetHeight(-16); }},
        {"font style", [](TLinkLabel* l) { l->Font()->SetStyle({fsBold}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLinkLabel shown(nullptr), unshown(nullptr);
        // With AutoSize off and equal bounds, both labels keep the same image size whatever the
        // text, so the grabs differ only in what is drawn.
        shown.SetAutoSize(false);
        unshown.SetAutoSize(false);
        shown.SetBounds(0, 0, 300, 30);
        unshown.SetBounds(0, 0, 300, 30);
        shown.SetCaption(caption);
        unshown.SetCaption(caption);
        const QImage old = Grab(&shown);
        // Copied before the change, to show afterwards that the links have really moved.
        const std::vector<QRect> oldLinks = shown.LinkRects();
        c.change(&shown);
        c.change(&unshown);
        EXPECT_NE(shown.LinkRects(), oldLinks);
        // The rectangles are compared before the second grab, so they have to be right without
        // waiting for a new paint.
        EXPECT_EQ(shown.LinkRects(), unshown.LinkRects());
        const QImage now = Grab(&shown);
        EXPECT_NE(now, old);
        EXPECT_EQ(now, Grab(&unshown));
    }
}
