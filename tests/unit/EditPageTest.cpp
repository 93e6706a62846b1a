// The edit enhancements page of the real window, driven by real key presses and
// clicks: the numbers-only edit, the cue, the mask chosen in Edit4, the glowing
// labels and the keyboard order.

#include "ControlTestSupport.h"
#include "mainform/MainForm.h"

#include <QAccessible>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

namespace {

/// The real window, shown and active, with its edit enhancements page in front.
struct Page {
    TForm81 Form{nullptr};

    Page()
    {
        Form.PageControl1->SetActivePageIndex(2);
        ShowActive(Form);
    }

    /// Clicks into `edit`, which puts the caret there without selecting.
    void ClickInto(TEdit* edit)
    {
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->Width() - 3, edit->Height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), edit);
    }
    /// Tabs from Edit3 into Edit4, which selects its text.
    void TabIntoEdit4()
    {
        Form.Edit3->setFocus(Qt::OtherFocusReason);
        PressKey(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Form.Edit4);
    }
    QString Shown3() const { return Form.Edit3->displayText(); }
};

/// Pixels of the text area of `edit` that differ from its background.
int InkPixels(TEdit* edit)
{
    const QImage image = Grab(edit);
    const QRgb base = PixelAt(image, image.width() - 4, 3);
    int ink = 0;
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            ink += PixelAt(image, x, y) != base;
    return ink;
}

/// Pixels of `label` lighter than `background` in every channel: a light glow
/// makes them; dark text on its own never does.
int GlowPixels(TLabel* label, QRgb background)
{
    const QImage image = Grab(label);
    int glow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = PixelAt(image, x, y);
            glow += p != background && qRed(p) >= qRed(background) && qGreen(p) >= qGreen(background) && qBlue(p) >= qBlue(background);
        }
    return glow;
}

} // namespace

TEST(EditPage, StartsAsDefined)
{
    Page p;
    TForm81& f = p.Form;
    EXPECT_EQ(f.GroupBox8->Caption(), "TEdit Enhancements");
    EXPECT_EQ(f.GroupBox8->geometry(), QRect(3, 13, 291, 132));
    struct Row {
        TControl* control;
        QRect bounds;
    };
    const Row rows[] = {
        {f.Edit1, {109, 19, 121, 21}},
        {f.Edit2, {109, 46, 121, 21}},
        {f.Edit3, {108, 73, 121, 21}},
        {f.Edit4, {265, 73, 15, 21}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.control->Widget()->geometry(), row.bounds) << row.control->Name().toStdString();
    // Labels fit their captions: the glowing two end just left of the edits, Label10
    // wraps onto two lines, "Char:" stands left of Edit4.
    EXPECT_EQ(f.Label8->Caption(), "Numbers Only");
    EXPECT_EQ(f.Label9->Caption(), "Text Tip: ");
    EXPECT_EQ(f.Label10->Caption(), "User-defined Password Char");
    EXPECT_EQ(f.Label12->Caption(), "Char:");
    EXPECT_EQ(f.Label8->GlowSize(), 5);
    EXPECT_EQ(f.Label9->GlowSize(), 5);
    EXPECT_EQ(f.Label10->GlowSize(), 0);
    EXPECT_LT(f.Label8->BoundsRect().right(), f.Edit1->Left());
    EXPECT_LT(f.Label9->BoundsRect().right(), f.Edit2->Left());
    EXPECT_GE(f.Label10->LineRects().size(), 2u) << "wrapped within its width";
    EXPECT_EQ(f.Label10->Width(), 72) << "a wrapped label keeps its width";
    EXPECT_LT(f.Label12->geometry().right(), f.Edit4->Left());

    EXPECT_EQ(f.Edit1->Text(), "");
    EXPECT_EQ(f.Edit2->Text(), "");
    EXPECT_EQ(f.Edit3->Text(), "");
    EXPECT_EQ(f.Edit4->Text(), "X");
    EXPECT_TRUE(f.Edit1->NumbersOnly());
    EXPECT_EQ(f.Edit2->TextHint(), "Type here");
    EXPECT_EQ(f.Edit3->PasswordChar(), "X");
    for (TEdit* e : {f.Edit1, f.Edit2, f.Edit3, f.Edit4})
        EXPECT_EQ(e->ImeName(), "Microsoft IME 2003");

    // Each edit is named for screen readers by the label left of it.
    const std::pair<TEdit*, const char*> names[] = {
        {f.Edit1, "Numbers Only"}, {f.Edit2, "Text Tip:"}, {f.Edit3, "User-defined Password Char"}, {f.Edit4, "Char:"}};
    for (const auto& [edit, name] : names)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), name);
}

TEST(EditPage, Edit1TakesOnlyDigitsFromTheKeyboard)
{
    Page p;
    p.ClickInto(p.Form.Edit1);
    TypeText("12a3");
    EXPECT_EQ(p.Form.Edit1->Text(), "123");
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Delete);
    TypeText("-4");
    EXPECT_EQ(p.Form.Edit1->Text(), "4") << "the minus is refused";
}

TEST(EditPage, TheCueShowsOnlyWhileEdit2IsEmptyAndUnfocused)
{
    Page p;
    TForm81& f = p.Form;
    const int cue = InkPixels(f.Edit2);
    EXPECT_GT(cue, 20) << "shown at start";

    p.ClickInto(f.Edit2);
    EXPECT_LT(InkPixels(f.Edit2), 20) << "hidden on focus although empty; at most the caret";
    EXPECT_EQ(f.Edit2->Text(), "");

    PressKey(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), f.Edit2);
    EXPECT_EQ(InkPixels(f.Edit2), cue) << "back on leaving empty";

    p.ClickInto(f.Edit2);
    TypeText("i");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(f.Edit2->Text(), "i");
    EXPECT_LT(InkPixels(f.Edit2), cue / 2) << "text, not the cue, once typed";
}

TEST(EditPage, Edit4ChoosesTheMaskOfEdit3)
{
    Page p;
    TForm81& f = p.Form;
    p.ClickInto(f.Edit3);
    TypeText("secret");
    EXPECT_EQ(p.Shown3(), "XXXXXX");

    // Tab selects Edit4's "X", so one key replaces it and the mask follows at once.
    p.TabIntoEdit4();
    Settle();
    EXPECT_EQ(f.Edit4->selectedText(), "X");
    TypeText("#");
    EXPECT_EQ(f.Edit4->Text(), "#");
    EXPECT_EQ(p.Shown3(), "######");
    EXPECT_EQ(f.Edit3->Text(), "secret");

    // Emptied, Edit4 leaves the mask; its next first character becomes the mask, and
    // a second one changes nothing.
    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(f.Edit4->Text(), "");
    EXPECT_EQ(p.Shown3(), "######");
    TypeText("ab");
    EXPECT_EQ(f.Edit4->Text(), "ab");
    EXPECT_EQ(p.Shown3(), "aaaaaa");

    struct Row {
        const char* name;
        QString typed;
        QString shown;
    };
    QStyleOptionFrame option;
    option.initFrom(f.Edit3);
    const QChar glyph(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, f.Edit3));
    const Row rows[] = {
        {"a blank masks as blanks", " ", "      "},
        {"the asterisk shows the desktop's glyph", "*", QString(6, glyph)},
        {"a digit", "7", "777777"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        p.TabIntoEdit4();
        TypeText(row.typed);
        EXPECT_EQ(f.Edit4->Text(), row.typed);
        EXPECT_EQ(p.Shown3(), row.shown);
        EXPECT_EQ(f.Edit3->Text(), "secret");
    }
}

TEST(EditPage, ACharacterOutsideThe16BitRangeGivesItsFirstHalfAndCorruptsNothing)
{
    Page p;
    TForm81& f = p.Form;
    f.Edit3->SetText("secret");
    p.TabIntoEdit4();
    const QString smile = QStringLiteral("\U0001F600");
    CommitText(smile);
    EXPECT_EQ(f.Edit4->Text(), smile) << "both halves stay in Edit4";
    EXPECT_EQ(f.Edit3->PasswordChar(), QString(smile[0]));
    EXPECT_EQ(f.Edit3->Text(), "secret");
    EXPECT_EQ(p.Shown3(), QString(6, QChar(QChar::ReplacementCharacter)));
    EXPECT_FALSE(p.Shown3().contains("secret"));
}

TEST(EditPage, TabVisitsTheEditsInOrder)
{
    Page p;
    TForm81& f = p.Form;
    f.Edit1->setFocus(Qt::TabFocusReason);
    for (TEdit* next : {f.Edit2, f.Edit3, f.Edit4}) {
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->Name().toStdString();
    }
    PressKey(Qt::Key_Tab);
    EXPECT_FALSE(f.GroupBox8->isAncestorOf(QApplication::focusWidget())) << "the labels take no focus";
}

TEST(EditPage, Label8AndLabel9GlowAndTheOthersDoNot)
{
    Page p;
    TForm81& f = p.Form;
    // The group box's own background, where nothing is drawn.
    const QRgb background = PixelAt(Grab(f.GroupBox8), 150, 115);
    EXPECT_GT(GlowPixels(f.Label8, background), 50);
    EXPECT_GT(GlowPixels(f.Label9, background), 50);
    EXPECT_EQ(GlowPixels(f.Label10, background), 0);
    EXPECT_EQ(GlowPixels(f.Label12, background), 0);

    // The glyphs stay on top, dark in the font colour.
    const QImage image = Grab(f.Label8);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qGray(PixelAt(image, x, y)) < 0x60;
    EXPECT_GT(inked, 30);

    // Assistive technologies are told the label's bounds, not the glow's wider area.
    for (TLabel* label : {f.Label8, f.Label9}) {
        const QRect r = label->BoundsRect();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->rect(),
                  QRect(label->parentWidget()->mapToGlobal(r.topLeft()), r.size()))
            << label->Name().toStdString();
    }

    // Switching it off redraws without the glow and keeps the size.
    const QRect bounds = f.Label8->BoundsRect();
    f.Label8->SetGlowSize(0);
    EXPECT_EQ(GlowPixels(f.Label8, background), 0);
    EXPECT_EQ(f.Label8->BoundsRect(), bounds);
}

TEST(EditPage, TheGlowReachesPastTheLabelsBoxByItsSizeAtEveryScale)
{
    Page p;
    TForm81& f = p.Form;
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QImage image((QSizeF(f.GroupBox8->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        f.GroupBox8->render(&image);
        const auto at = [&](int x, int y) { return PixelAt(image, int(x * ratio), int(y * ratio)); };
        const QRgb background = at(150, 115);
        const auto glows = [&](int x, int y) {
            const QRgb c = at(x, y);
            return c != background && qRed(c) >= qRed(background) && qGreen(c) >= qGreen(background) && qBlue(c) >= qBlue(background);
        };
        for (TLabel* label : {f.Label8, f.Label9}) {
            SCOPED_TRACE(label->Caption().toStdString());
            const QRect b = label->BoundsRect(); // in the group box, as the glow is drawn there
            ASSERT_EQ(label->GlowSize(), 5);
            // Just outside the box on every side, the glow goes on: no hard edge.
            int left = 0, right = 0, above = 0, below = 0;
            for (int y = b.top(); y <= b.bottom(); ++y) {
                left += glows(b.left() - 1, y);
                right += glows(b.right() + 1, y);
            }
            for (int x = b.left(); x <= b.right(); ++x) {
                above += glows(x, b.top() - 1);
                below += glows(x, b.bottom() + 1);
            }
            EXPECT_GT(left, 3);
            // "Text Tip: " ends in a blank, whose width keeps the last letter's glow inside.
            if (!label->Caption().endsWith(QLatin1Char(' '))) {
                EXPECT_GT(right, 3);
            }
            EXPECT_GT(above, 10);
            EXPECT_GT(below, 10);
            // It fades out within its size: two pixels further out there is none (the
            // right side is the edit's).
            for (int y = b.top() - 7; y <= b.bottom() + 7; ++y)
                EXPECT_FALSE(glows(b.left() - 7, y)) << y;
            for (int x = b.left() - 7; x <= b.right() + 5; ++x) {
                EXPECT_FALSE(glows(x, b.top() - 7)) << x;
                EXPECT_FALSE(glows(x, b.bottom() + 7)) << x;
            }
        }
    }
}
