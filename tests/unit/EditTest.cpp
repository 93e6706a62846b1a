#include "ControlTestSupport.h"
#include "controls/TEdit.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStyleOptionFrame>

namespace {

const QString kForm = QStringLiteral(R"(
object F: TTestForm
  ClientWidth = 300
  ClientHeight = 200
  Font.Height = -11
  Font.Name = "Tahoma"
  object Edit1: TEdit
    Left = 109
    Top = 19
    Width = 121
    Height = 21
    ImeName = "Microsoft IME 2003"
    NumbersOnly = True
    TabOrder = 0
  end
  object Edit2: TEdit
    Left = 109
    Top = 46
    Width = 121
    Height = 21
    ImeName = "Microsoft IME 2003"
    TabOrder = 1
    TextHint = "Type here"
  end
  object Edit3: TEdit
    Left = 108
    Top = 73
    Width = 121
    Height = 21
    ImeName = "Microsoft IME 2003"
    PasswordChar = "X"
    TabOrder = 2
  end
  object Edit4: TEdit
    Left = 265
    Top = 73
    Width = 15
    Height = 21
    ImeName = "Microsoft IME 2003"
    TabOrder = 3
    Text = "X"
    OnChange = Edit4Change
  end
end
)");

struct Fixture {
    TEventLog Log;
    TTestForm Form;
    TEdit *Edit1, *Edit2, *Edit3, *Edit4;

    Fixture()
    {
        Form.Load(kForm, {Log.Handler("Edit4Change")});
        Edit1 = Form.Find<TEdit>("Edit1");
        Edit2 = Form.Find<TEdit>("Edit2");
        Edit3 = Form.Find<TEdit>("Edit3");
        Edit4 = Form.Find<TEdit>("Edit4");
        ShowActive(Form);
    }
};

/// Columns of the edit's text area that hold something other than its background.
int InkPixels(QWidget* w)
{
    const QImage image = Grab(w);
    const QRgb base = PixelAt(image, w->width() / 2, 3);
    int ink = 0;
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            ink += PixelAt(image, x, y) != base;
    return ink;
}

const QString kAutoSizeForm = QStringLiteral(R"(
object F: TTestForm
  ClientWidth = 300
  ClientHeight = 200
  object Sized: TEdit
    Height = 30
  end
  object Fixed: TEdit
    Top = 40
    Height = 30
    AutoSize = False
  end
  object Large: TEdit
    Top = 80
    Height = 21
    Font.Height = -13
  end
end
)");

} // namespace

TEST(Edit, DefinitionValuesAndDefaults)
{
    Fixture f;
    EXPECT_EQ(f.Edit1->ImeName(), "Microsoft IME 2003");
    EXPECT_TRUE(f.Edit1->NumbersOnly());
    EXPECT_EQ(f.Edit2->TextHint(), "Type here");
    EXPECT_EQ(f.Edit3->PasswordChar(), "X");
    EXPECT_EQ(f.Edit4->Text(), "X");

    TEdit plain(nullptr);
    EXPECT_EQ(plain.BoundsRect(), QRect(0, 0, 121, 21));
    EXPECT_TRUE(plain.TabStop());
    EXPECT_TRUE(plain.AutoSelect());
    EXPECT_TRUE(plain.HideSelection());
    EXPECT_FALSE(plain.ReadOnly());
    EXPECT_EQ(plain.MaxLength(), 0);
    EXPECT_EQ(plain.Color(), clWindow);
    EXPECT_EQ(plain.Text(), "");
}

TEST(Edit, HeightFollowsTheFont)
{
    Fixture f;
    f.Edit2->Font()->SetHeight(-13);
    EXPECT_EQ(f.Edit2->Height(), 24);
    f.Edit2->SetAutoSize(false);
    f.Edit2->Font()->SetHeight(-20);
    EXPECT_EQ(f.Edit2->Height(), 24);
}

TEST(Edit, HeightFollowsTheFontWhenLoadingEnds)
{
    TTestForm form;
    form.Load(kAutoSizeForm, {});
    EXPECT_EQ(form.Find<TEdit>("Sized")->Height(), 21);
    EXPECT_EQ(form.Find<TEdit>("Fixed")->Height(), 30);
    EXPECT_EQ(form.Find<TEdit>("Large")->Height(), 24);
}

TEST(Edit, ShowsItsColourBehindTheText)
{
    Fixture f;
    QImage image = Grab(f.Edit2);
    EXPECT_EQ(PixelAt(image, 60, 10), ToQColor(clWindow).rgb() & 0xFFFFFF);
    f.Edit2->SetColor(clYellow);
    image = Grab(f.Edit2);
    EXPECT_EQ(PixelAt(image, 60, 10), 0xFFFF00u);
}

TEST(Edit, AutoSelectOnKeyboardEntryOnly)
{
    Fixture f;
    f.Edit3->Editor()->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.Edit4->Editor());
    EXPECT_EQ(f.Edit4->Editor()->selectedText(), "X");

    // Back by Shift+Tab: the whole text again.
    f.Edit4->SetText("abc");
    f.Edit1->Editor()->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), f.Edit4->Editor());
    EXPECT_EQ(f.Edit4->Editor()->selectedText(), "abc");

    // A click puts the caret where it clicks and selects nothing.
    f.Edit1->Editor()->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(f.Edit4->Editor(), Qt::LeftButton, {}, QPoint(5, 10));
    ASSERT_EQ(QApplication::focusWidget(), f.Edit4->Editor());
    EXPECT_FALSE(f.Edit4->Editor()->hasSelectedText());

    f.Edit4->SetAutoSelect(false);
    f.Edit3->Editor()->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.Edit4->Editor());
    EXPECT_FALSE(f.Edit4->Editor()->hasSelectedText());
}

TEST(Edit, HideSelectionFalseKeepsTheSelectionWhenLeaving)
{
    Fixture f;
    f.Edit2->SetText("selected");
    f.Edit2->Editor()->setFocus(Qt::OtherFocusReason);
    f.Edit2->Editor()->setSelection(2, 3);
    PressKey(Qt::Key_Tab);
    EXPECT_FALSE(f.Edit2->Editor()->hasSelectedText());

    f.Edit2->SetHideSelection(false);
    f.Edit2->Editor()->setFocus(Qt::OtherFocusReason);
    f.Edit2->Editor()->setSelection(2, 3);
    PressKey(Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), f.Edit2->Editor());
    EXPECT_EQ(f.Edit2->Editor()->selectedText(), "lec");
}

TEST(Edit, NumbersOnlyRefusesOtherTypedCharacters)
{
    Fixture f;
    f.Edit1->Editor()->setFocus(Qt::OtherFocusReason);
    TypeText("1a 2-3.4,5+");
    EXPECT_EQ(f.Edit1->Text(), "12345");
    PressKey(Qt::Key_Backspace);
    PressKey(Qt::Key_Left);
    PressKey(Qt::Key_Delete);
    EXPECT_EQ(f.Edit1->Text(), "123");
    // Switching it off takes effect at once and leaves the text alone.
    f.Edit1->SetNumbersOnly(false);
    EXPECT_EQ(f.Edit1->Text(), "123");
    TypeText("a");
    EXPECT_EQ(f.Edit1->Text(), "123a");
}

TEST(Edit, NumbersOnlyRefusesOtherCharactersFromInputMethodsAndDrops)
{
    Fixture f;
    f.Edit1->Editor()->setFocus(Qt::OtherFocusReason);
    CommitText(QStringLiteral("\u00e9"));
    EXPECT_EQ(f.Edit1->Text(), "");
    CommitText("1a 2");
    EXPECT_EQ(f.Edit1->Text(), "12");
    EXPECT_FALSE(DropText(f.Edit1->Editor(), "3x"));
    EXPECT_EQ(f.Edit1->Text(), "12");
    EXPECT_TRUE(DropText(f.Edit1->Editor(), "34"));
    EXPECT_EQ(f.Edit1->Text(), "1234");
    // Pasting is not filtered.
    QApplication::clipboard()->setText("5b");
    PressKey(Qt::Key_End);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Edit1->Text(), "12345b");

    // Other edits take any text.
    f.Edit2->Editor()->setFocus(Qt::OtherFocusReason);
    CommitText(QStringLiteral("\u00e9"));
    EXPECT_TRUE(DropText(f.Edit2->Editor(), "x"));
    EXPECT_EQ(f.Edit2->Text(), QStringLiteral("\u00e9x"));
}

TEST(Edit, TextHintShowsWhileEmptyAndUnfocused)
{
    Fixture f;
    f.Edit1->Editor()->setFocus(Qt::OtherFocusReason);
    const int withHint = InkPixels(f.Edit2->Editor());
    EXPECT_GT(withHint, 20);
    EXPECT_EQ(f.Edit2->Text(), "");

    f.Edit2->Editor()->setFocus(Qt::OtherFocusReason);
    // Only the caret is left (it may be in its off phase).
    EXPECT_LT(InkPixels(f.Edit2->Editor()), 20);

    f.Edit1->Editor()->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(InkPixels(f.Edit2->Editor()), withHint);
    f.Edit2->SetText("x");
    EXPECT_NE(InkPixels(f.Edit2->Editor()), withHint);
}

TEST(Edit, PasswordCharMasksTheShownTextOnly)
{
    Fixture f;
    f.Edit3->Editor()->setFocus(Qt::OtherFocusReason);
    TypeText("abc");
    EXPECT_EQ(f.Edit3->Text(), "abc");
    EXPECT_EQ(f.Edit3->Editor()->displayText(), "XXX");

    // A new mask shows at once; text, selection and caret stay.
    f.Edit3->Editor()->setSelection(1, 1);
    f.Edit3->SetPasswordChar("Q");
    EXPECT_EQ(f.Edit3->Editor()->displayText(), "QQQ");
    EXPECT_EQ(f.Edit3->Text(), "abc");
    EXPECT_EQ(f.Edit3->Editor()->selectionStart(), 1);
    EXPECT_EQ(f.Edit3->Editor()->selectedText(), "b");
    EXPECT_EQ(QApplication::focusWidget(), f.Edit3->Editor());

    // "*" is shown as the desktop's own mask glyph.
    f.Edit3->SetPasswordChar("*");
    QStyleOptionFrame option;
    option.initFrom(f.Edit3->Editor());
    const QChar glyph(f.Edit3->Editor()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option,
                                                           f.Edit3->Editor()));
    EXPECT_EQ(f.Edit3->Editor()->displayText(), QString(3, glyph));

    f.Edit3->SetPasswordChar("");
    EXPECT_EQ(f.Edit3->Editor()->displayText(), "abc");
}

TEST(Edit, TextWritesAndTheMaximumLength)
{
    Fixture f;
    f.Edit4->SetText("XY");
    f.Edit4->SetText("XY");
    EXPECT_EQ(f.Log.Entries.size(), 1u);

    f.Edit2->SetMaxLength(3);
    f.Edit2->SetText("abcdef");
    EXPECT_EQ(f.Edit2->Text(), "abc");
    f.Edit2->Editor()->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_End);
    TypeText("d");
    EXPECT_EQ(f.Edit2->Text(), "abc");

    // A narrow edit still holds a long text.
    f.Edit4->SetText("a long text in a narrow edit");
    EXPECT_EQ(f.Edit4->Editor()->text(), "a long text in a narrow edit");

    // 0 means no limit, by default and when written back.
    const QString longText(40000, u'a');
    f.Edit4->SetText(longText);
    EXPECT_EQ(f.Edit4->Text().size(), 40000);
    f.Edit2->SetMaxLength(0);
    EXPECT_EQ(f.Edit2->MaxLength(), 0);
    f.Edit2->SetText(longText);
    EXPECT_EQ(f.Edit2->Text().size(), 40000);
    PressKey(Qt::Key_End);
    TypeText("b");
    EXPECT_EQ(f.Edit2->Text().size(), 40001);
    EXPECT_TRUE(f.Edit2->Text().endsWith(u"ab"));
}
