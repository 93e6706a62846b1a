/*
 * Exercises TEdit through key presses, clicks, the clipboard, drops, input methods and
 * accessibility interfaces, and checks what text, mask, selection and OnChange calls result. All
 * tests but the one on loading heights start from a shown, active form of four edits, since the
 * key helpers send to whichever widget has the focus. Accessibility events are caught by swapping
 * in Qt's process-wide update handler, so the recorders keep their state in static members and
 * have to put a handler back when they go. The tests named for the bus skip themselves unless an
 * accessibility bridge becomes active.
 */
#include "ControlTestSupport.h"
#include "controls/common/AccessibleEventFilter.h"
#include "controls/edits/TEdit.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

#include <functional>

namespace {

// The tab order is what the focus tests rely on: Tab from Edit3 enters Edit4, and Shift+Tab from
// Edit1 wraps round to Edit4, the last. Only Edit4 has an OnChange, so the event log counts
// changes of that edit alone.
const QString kForm = QStringLiteral(R"(
object F: TTestForm
  ClientWidth = 300
  ClientHeight = 200
  Font.Height = -11
  Font.Name = 'Tahoma'
  object Edit1: TEdit
    Left = 109
    Top = 19
    Width = 121
    Height = 21
    ImeName = 'Microsoft IME 2003'
    NumbersOnly = True
    TabOrder = 0
  end
  object Edit2: TEdit
    Left = 109
    Top = 46
    Width = 121
    Height = 21
    ImeName = 'Microsoft IME 2003'
    TabOrder = 1
    TextHint = 'Type here'
  end
  object Edit3: TEdit
    Left = 108
    Top = 73
    Width = 121
    Height = 21
    ImeName = 'Microsoft IME 2003'
    PasswordChar = 'X'
    TabOrder = 2
  end
  object Edit4: TEdit
    Left = 265
    Top = 73
    Width = 15
    Height = 21
    ImeName = 'Microsoft IME 2003'
    TabOrder = 3
    Text = 'X'
    OnChange = Edit4Change
  end
end
)");

// Log is declared before Form and so is destroyed after it: a handler that runs while the form
// goes down still finds its log.
struct Fixture {
    TEventLog Log;
    TTestForm Form;
    TEdit *Edit1, *Edit2, *Edit3, *Edit4;

    Fixture()
    {
        // The handler is passed under the name that the definition's OnChange line refers to.
        // Loading has to come before the lookups, because the edits come from the definition.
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
    // The background is sampled in row 3 at mid-width, above where text is drawn. The loops skip
    // four pixels on each side to leave the frame out, so a 121 × 21 grab has 113 × 13 pixels
    // counted.
    const QRgb base = PixelAt(image, w->width() / 2, 3);
    int ink = 0;
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            ink += PixelAt(image, x, y) != base;
    return ink;
}

// Three cases of height against font: Sized asks for 30 and is fitted to 21, Fixed keeps its 30
// because AutoSize is off, and Large asks for 21 but grows to 24 for its font height of -13.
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

// What the edit tells the bridge, in order: its focus and its selections.
struct TFocusAndSelectionLog {
    // The handler is a plain function pointer and cannot carry an object, hence the static
    // members. They outlive each log: set Edit and clear Events before creating one, or results of
    // an earlier run remain.
    static inline QWidget* Edit = nullptr;
    static inline std::vector<QString> Events;
    // Installing returns the handler that was active, which the destructor puts back. Record does
    // not pass events on, so the previous handler hears nothing while a log exists.
    QAccessible::UpdateHandler Previous = QAccessible::installUpdateHandler(&Record);
    ~TFocusAndSelectionLog() { QAccessible::installUpdateHandler(Previous); }
    static void Record(QAccessibleEvent* e)
    {
        // Keeps events of the edit itself and of its direct children. An event may have no object,
        // so that is tested before its parent is asked for.
        if (e->object() != Edit && (!e->object() || e->object()->parent() != Edit))
            return;
        if (e->type() == QAccessible::Focus)
            Events.push_back(QStringLiteral("focus"));
        if (e->type() == QAccessible::TextSelectionChanged) {
            const auto* s = static_cast<QAccessibleTextSelectionEvent*>(e);
            // The end is exclusive: a one-character text selected whole is recorded as "selection
            // 0-1".
            Events.push_back(QStringLiteral("selection %1-%2").arg(s->selectionStart()).arg(s->selectionEnd()));
        }
    }
};

} // namespace

TEST(Edit, DefinitionValuesAndDefaults)
{
    Fixture f;
    EXPECT_EQ(f.Edit1->ImeName(), "Microsoft IME 2003");
    EXPECT_TRUE(f.Edit1->NumbersOnly());
    EXPECT_EQ(f.Edit2->TextHint(), "Type here");
    EXPECT_EQ(f.Edit3->PasswordChar(), "X");
    EXPECT_EQ(f.Edit4->Text(), "X");

    // This edit has no form and no definition behind it, so what it reports are the constructor's
    // defaults.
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
    // With AutoSize off the larger font of -20 no longer moves the height, which stays at the 24
    // that -13 gave.
    f.Edit2->SetAutoSize(false);
    f.Edit2->Font()->SetHeight(-20);
    EXPECT_EQ(f.Edit2->Height(), 24);
}

TEST(Edit, HeightFollowsTheFontWhenLoadingEnds)
{
    TTestForm form;
    // The heights are checked only after Load returns, when both the written height and the font
    // are known. Large shows that the order of the two properties in the definition does not
    // matter: its height is written before its font.
    form.Load(kAutoSizeForm, {});
    EXPECT_EQ(form.Find<TEdit>("Sized")->Height(), 21);
    EXPECT_EQ(form.Find<TEdit>("Fixed")->Height(), 30);
    EXPECT_EQ(form.Find<TEdit>("Large")->Height(), 24);
}

TEST(Edit, ShowsItsColourBehindTheText)
{
    Fixture f;
    QImage image = Grab(f.Edit2);
    // The point (60, 10) must lie clear of the cue, which Edit2 shows here as it is empty and
    // unfocused. The mask drops the alpha byte that QColor::rgb() sets, as the pixels compared
    // carry none.
    EXPECT_EQ(PixelAt(image, 60, 10), ToQColor(clWindow).rgb() & 0xFFFFFF);
    f.Edit2->SetColor(clYellow);
    image = Grab(f.Edit2);
    EXPECT_EQ(PixelAt(image, 60, 10), 0xFFFF00u);
}

TEST(Edit, AutoSelectOnKeyboardEntryOnly)
{
    Fixture f;
    // Focus given with OtherFocusReason only sets the starting point; the Tab that follows is the
    // keyboard entry being tested.
    f.Edit3->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.Edit4);
    // Typed at once, a key replaces the selection that the event loop has yet to make.
    TypeText("Y");
    EXPECT_EQ(f.Edit4->Text(), "Y");
    f.Edit4->SetText("X");
    f.Edit3->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Tab);
    Settle();
    EXPECT_EQ(f.Edit4->selectedText(), "X");

    // Back by Shift+Tab: the whole text again.
    f.Edit4->SetText("abc");
    // Edit1 is first in the tab order, so going back from it wraps to Edit4.
    f.Edit1->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), f.Edit4);
    Settle();
    EXPECT_EQ(f.Edit4->selectedText(), "abc");

    // A click puts the caret where it clicks and selects nothing.
    f.Edit1->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(f.Edit4, Qt::LeftButton, {}, QPoint(5, 10));
    ASSERT_EQ(QApplication::focusWidget(), f.Edit4);
    EXPECT_FALSE(f.Edit4->hasSelectedText());

    f.Edit4->SetAutoSelect(false);
    f.Edit3->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.Edit4);
    // The selection is made later by the event loop. Without settling first, the check for no
    // selection would pass before an unwanted one had a chance to appear.
    Settle();
    EXPECT_FALSE(f.Edit4->hasSelectedText());
}

TEST(Edit, HideSelectionFalseKeepsTheSelectionWhenLeaving)
{
    Fixture f;
    f.Edit2->SetText("selected");
    f.Edit2->setFocus(Qt::OtherFocusReason);
    // Three characters from position 2 of "selected" are "lec". In this first half HideSelection
    // has its default of true, so tabbing away drops the selection.
    f.Edit2->setSelection(2, 3);
    PressKey(Qt::Key_Tab);
    EXPECT_FALSE(f.Edit2->hasSelectedText());

    f.Edit2->SetHideSelection(false);
    f.Edit2->setFocus(Qt::OtherFocusReason);
    f.Edit2->setSelection(2, 3);
    PressKey(Qt::Key_Tab);
    // Proves that the focus really left; otherwise the kept selection would say nothing about
    // HideSelection.
    ASSERT_NE(QApplication::focusWidget(), f.Edit2);
    EXPECT_EQ(f.Edit2->selectedText(), "lec");
}

namespace {

/// Sends a key press carrying `text` (with `modifiers`) to the focused widget, as a
/// keyboard layout or the window system may deliver it.
void PressText(const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int key = 0)
{
    // The events are built by hand so that text and modifiers can be paired freely, with key 0 by
    // default so that no shortcut for a known key steps in. A failed assertion here ends only this
    // helper, not the calling test.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

TEST(Edit, NumbersOnlyRefusesOtherTypedCharacters)
{
    Fixture f;
    f.Edit1->setFocus(Qt::OtherFocusReason);
    // Typed characters are judged one by one: the letter, the blank and the signs are dropped
    // while the digits around them go in.
    TypeText("1a 2-3.4,5+");
    EXPECT_EQ(f.Edit1->Text(), "12345");
    // Editing keys still work under the filter: Backspace makes "12345" into "1234", Left puts the
    // caret before the 4, and Delete removes it.
    PressKey(Qt::Key_Backspace);
    PressKey(Qt::Key_Left);
    PressKey(Qt::Key_Delete);
    EXPECT_EQ(f.Edit1->Text(), "123");

    // Whatever key combination or layout delivers the character.
    struct Row {
        const char* name;
        QString text;
        Qt::KeyboardModifiers modifiers;
    };
    // Each row must leave "123" as it is. Characters that Unicode classes as digits are refused
    // too, such as U+0663 and U+1D7CF, the latter arriving as two 16-bit halves; a filter built on
    // QChar::isDigit alone would let the first through.
    const Row rows[] = {
        {"Meta+letter", "a", Qt::MetaModifier},
        {"Alt+letter", "a", Qt::AltModifier},
        {"AltGr (Ctrl+Alt)", QStringLiteral("\u20ac"), Qt::ControlModifier | Qt::AltModifier},
        {"format character by Ctrl+Shift", QStringLiteral("\u200c"), Qt::ControlModifier | Qt::ShiftModifier},
        {"private use character", QStringLiteral("\ue000"), Qt::NoModifier},
        {"digit outside the 16-bit range", QStringLiteral("\U0001D7CF"), Qt::NoModifier},
        {"Arabic-Indic digit", QStringLiteral("\u0663"), Qt::NoModifier},
    };
    const int changes = int(f.Log.Entries.size());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PressText(row.text, row.modifiers);
        EXPECT_EQ(f.Edit1->Text(), "123");
    }
    EXPECT_EQ(int(f.Log.Entries.size()), changes);
    // The keypad modifier must not make a digit look like a key combination to be refused.
    PressText("4", Qt::KeypadModifier, Qt::Key_4);
    EXPECT_EQ(f.Edit1->Text(), "1234");

    // Switching it off takes effect at once and leaves the text alone; switching it
    // on again leaves the letter, and digits still go in beside it.
    f.Edit1->SetNumbersOnly(false);
    EXPECT_EQ(f.Edit1->Text(), "1234");
    TypeText("a");
    EXPECT_EQ(f.Edit1->Text(), "1234a");
    f.Edit1->SetNumbersOnly(true);
    TypeText("b5");
    EXPECT_EQ(f.Edit1->Text(), "1234a5");
    // Left moves the caret between the "a" and the 5, so Backspace removes just the letter that
    // was typed while the filter was off.
    PressKey(Qt::Key_Left);
    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(f.Edit1->Text(), "12345");
}

TEST(Edit, NumbersOnlyRefusesOtherCharactersFromInputMethodsDropsAndPastes)
{
    Fixture f;
    f.Edit1->setFocus(Qt::OtherFocusReason);
    CommitText(QStringLiteral("\u00e9"));
    EXPECT_EQ(f.Edit1->Text(), "");
    // Committed text is thinned out like typing, so "1a 2" leaves "12", whereas the drop of "3x"
    // below is refused as a whole and inserts not even its 3.
    CommitText("1a 2");
    EXPECT_EQ(f.Edit1->Text(), "12");
    EXPECT_FALSE(DropText(f.Edit1, "3x"));
    EXPECT_EQ(f.Edit1->Text(), "12");
    EXPECT_TRUE(DropText(f.Edit1, "34"));
    EXPECT_EQ(f.Edit1->Text(), "1234");

    // A paste holding anything but digits is refused whole, by either key; the
    // selection it would have replaced stays.
    PressKey(Qt::Key_End);
    // Each of these holds at least one digit, so a paste that merely stripped the other characters
    // would change the text and be noticed.
    for (const char* refused : {"5b", "-5", "3.5", " 5"}) {
        SCOPED_TRACE(refused);
        QApplication::clipboard()->setText(refused);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        PressKey(Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(f.Edit1->Text(), "1234");
    }
    // Two characters from position 1 of "1234" are "23". The refused paste keeps them selected,
    // and the accepted "56" then replaces them, giving "1564".
    f.Edit1->setSelection(1, 2);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Edit1->Text(), "1234");
    EXPECT_EQ(f.Edit1->selectedText(), "23");
    QApplication::clipboard()->setText("56");
    PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Edit1->Text(), "1564");
    EXPECT_EQ(f.Log.Entries.size(), 0u) << "Edit1 has no handler; Edit4's never ran";

    // Other edits take any text, and the program's own writes are never filtered.
    f.Edit2->setFocus(Qt::OtherFocusReason);
    CommitText(QStringLiteral("\u00e9"));
    EXPECT_TRUE(DropText(f.Edit2, "x"));
    QApplication::clipboard()->setText("-y");
    PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Edit2->Text(), QStringLiteral("\u00e9x-y"));
    f.Edit1->SetText("a-1");
    EXPECT_EQ(f.Edit1->Text(), "a-1");
}

TEST(Edit, TextHintShowsWhileEmptyAndUnfocused)
{
    Fixture f;
    // Takes the focus away from Edit2, whatever had it after the form was shown, so that the cue
    // is visible for the first count.
    f.Edit1->setFocus(Qt::OtherFocusReason);
    const int withHint = InkPixels(f.Edit2);
    EXPECT_GT(withHint, 20);
    EXPECT_EQ(f.Edit2->Text(), "");

    f.Edit2->setFocus(Qt::OtherFocusReason);
    // Only the caret is left (it may be in its off phase).
    EXPECT_LT(InkPixels(f.Edit2), 20);
    // Unseen, the cue is still what assistive technologies read as the placeholder.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.Edit2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Description), "Type here");
    EXPECT_EQ(a->text(QAccessible::Value), "");

    f.Edit1->setFocus(Qt::OtherFocusReason);
    // The same count as before means that the cue is drawn again just as it was, not merely that
    // something is drawn.
    EXPECT_EQ(InkPixels(f.Edit2), withHint);
    f.Edit2->SetText("x");
    EXPECT_NE(InkPixels(f.Edit2), withHint);
}

/// The desktop's own mask glyph, which "*" stands for.
QChar DesktopMaskGlyph(QLineEdit* editor)
{
    // The style may choose the glyph by the widget's state and font, so the option is filled from
    // the editor in question.
    QStyleOptionFrame option;
    option.initFrom(editor);
    return QChar(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, editor));
}

TEST(Edit, PasswordCharMasksTheShownTextOnlyAndKeepsTheEditingState)
{
    Fixture f;
    // The same object seen as a plain QLineEdit, used for the state Qt keeps: shown text, caret,
    // selection, modified flag and undo.
    QLineEdit* editor = f.Edit3;
    editor->setFocus(Qt::OtherFocusReason);
    TypeText("abc");
    EXPECT_EQ(f.Edit3->Text(), "abc");
    EXPECT_EQ(editor->displayText(), "XXX");

    int changes = 0;
    // Attached only after the typing, so that the counter covers the mask changes alone.
    f.Edit3->OnChange = [&changes](TObject*) { ++changes; };
    // Selects "b" and leaves the caret at 2. Clearing the modified flag, which typing had set,
    // lets the loop see whether a mask change sets it again.
    editor->setSelection(1, 1);
    editor->setModified(false);
    struct Row {
        const char* name;
        QString mask;
        QString shown; ///< one character's look, empty: the text itself
    };
    const QChar glyph = DesktopMaskGlyph(editor);
    ASSERT_NE(glyph, u'*') << "the desktop has a glyph of its own";
    // An empty look stands for no mask. Both ways of writing none, an empty string and the
    // character #0, must read back as an empty PasswordChar and show "abc" itself.
    const Row rows[] = {
        {"another character", "Q", "Q"},
        {"a blank", " ", " "},
        {"the asterisk, as the desktop's glyph", "*", glyph},
        {"the number sign", "#", "#"},
        {"half a surrogate pair, drawn as the replacement", QString(QChar(0xD83D)), QString(QChar(QChar::ReplacementCharacter))},
        {"none (#0)", QString(QChar(0)), ""},
        {"none (empty)", "", ""},
        {"X again", "X", "X"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        f.Edit3->SetPasswordChar(row.mask);
        EXPECT_EQ(f.Edit3->PasswordChar(), row.shown.isEmpty() ? QString() : row.mask);
        EXPECT_EQ(editor->displayText(), row.shown.isEmpty() ? "abc" : row.shown.repeated(3));
        EXPECT_EQ(f.Edit3->Text(), "abc");
        EXPECT_EQ(editor->selectionStart(), 1);
        EXPECT_EQ(editor->selectedText(), "b");
        EXPECT_EQ(editor->cursorPosition(), 2);
        EXPECT_FALSE(editor->isModified());
        EXPECT_EQ(QApplication::focusWidget(), editor);
    }
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(editor->isUndoAvailable()) << "the typing can still be undone";
    // Typing goes on under the new mask.
    PressKey(Qt::Key_End);
    TypeText("d");
    EXPECT_EQ(editor->displayText(), "XXXX");
    // One typed character, one call: this also proves that the handler was attached, so the zero
    // above means something.
    EXPECT_EQ(changes, 1);
}

TEST(Edit, MaskedTextNeverLeavesTheEdit)
{
    Fixture f;
    QLineEdit* editor = f.Edit3;
    editor->setFocus(Qt::OtherFocusReason);
    TypeText("secret");
    // A known marker on the clipboard: if it is still there after the copy and cut keys, nothing
    // was written over it.
    QApplication::clipboard()->setText("before");
    editor->selectAll();
    PressKey(Qt::Key_C, Qt::ControlModifier);
    PressKey(Qt::Key_Insert, Qt::ControlModifier);
    // Cutting cannot copy, so it leaves the text where it is rather than lose it.
    PressKey(Qt::Key_X, Qt::ControlModifier);
    PressKey(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_EQ(f.Edit3->Text(), "secret");
    EXPECT_FALSE(editor->dragEnabled()) << "nothing can be dragged out";

    // Assistive technologies learn it is a password and read the mask, never the text.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(editor);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->state().passwordEdit);
    EXPECT_FALSE(a->text(QAccessible::Value).contains("secret"));
    // The length is still given away, six masks for the six characters of "secret", so offsets
    // used by assistive technologies keep matching the text.
    EXPECT_EQ(a->text(QAccessible::Value).size(), 6);
    ASSERT_NE(a->textInterface(), nullptr);
    EXPECT_FALSE(a->textInterface()->text(0, 6).contains("secret"));
    EXPECT_TRUE(editor->inputMethodHints().testFlag(Qt::ImhHiddenText)) << "input methods neither show nor learn it";

    // Without a mask it is plain text again, which copies.
    f.Edit3->SetPasswordChar("");
    editor->selectAll();
    PressKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "secret");
    // The interface fetched while the edit was masked is asked again without being fetched anew:
    // it has to follow the mask as it is now.
    EXPECT_EQ(a->text(QAccessible::Value), "secret");
}

/// The text events the program sends out to assistive technologies, as they leave it
/// (after the rewriting of masked text), for one object.
class TOutgoingTextEvents {
public:
    explicit TOutgoingTextEvents(QObject* object)
    {
        // The statics are reset before the recorder is installed, so that no event is judged
        // against the object of an earlier instance. The order of the two installs matters too:
        // the filter goes on after the recorder to pass its rewritten events down to it.
        s_object = object;
        s_events.clear();
        // Beneath the rewriting, where the platform's bridge would be.
        QAccessible::installUpdateHandler(&Record);
        InstallAccessibleEventFilter();
    }
    ~TOutgoingTextEvents()
    {
        // Removes the recorder, then puts the filter back, so that later tests run with the
        // rewriting in place but without this recorder.
        QAccessible::installUpdateHandler(nullptr);
        InstallAccessibleEventFilter();
    }
    // A copy's destructor would take the recorder away while the first instance still needed it.
    TOutgoingTextEvents(const TOutgoingTextEvents&) = delete;
    TOutgoingTextEvents& operator=(const TOutgoingTextEvents&) = delete;

    /// Each event: its kind, then the text it removed and the text it inserted.
    struct TEvent {
        QAccessible::Event Type;
        QString Removed, Inserted;
    };
    static const std::vector<TEvent>& Events() { return s_events; }

private:
    // The event type decides which class the event is cast to. Insertions leave Removed empty and
    // removals leave Inserted empty; only an update fills both. Other kinds, such as caret and
    // focus events, are passed over.
    static void Record(QAccessibleEvent* e)
    {
        if (e->object() != s_object)
            return;
        if (e->type() == QAccessible::TextInserted)
            s_events.push_back({e->type(), {}, static_cast<QAccessibleTextInsertEvent*>(e)->textInserted()});
        else if (e->type() == QAccessible::TextRemoved)
            s_events.push_back({e->type(), static_cast<QAccessibleTextRemoveEvent*>(e)->textRemoved(), {}});
        else if (e->type() == QAccessible::TextUpdated)
            s_events.push_back({e->type(), static_cast<QAccessibleTextUpdateEvent*>(e)->textRemoved(),
                                static_cast<QAccessibleTextUpdateEvent*>(e)->textInserted()});
    }
    static inline QObject* s_object = nullptr;
    static inline std::vector<TEvent> s_events;
};

TEST(Edit, AssistiveTechnologiesOnTheBusAreToldOnlyTheMaskOnEveryPath)
{
    Fixture f;
    // Qt sends no accessibility events without a bridge: the suite runs this case on X
    // with a bus, where it must not be skipped.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") ||
        !QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000))
        GTEST_SKIP() << "no accessibility bus";
    QLineEdit* editor = f.Edit3;
    TOutgoingTextEvents out(editor);
    editor->setFocus(Qt::OtherFocusReason);
    TypeText("abc");
    PressKey(Qt::Key_Backspace);
    QApplication::clipboard()->setText("de");
    PressKey(Qt::Key_V, Qt::ControlModifier);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(editor);
    ASSERT_NE(a->editableTextInterface(), nullptr);
    // Traced through, the text goes from "abde" after the paste to "fgabde", "hiabde" and "iabde",
    // before the program writes "jk" over it. Offsets are those of the real text, with an
    // exclusive end.
    a->editableTextInterface()->insertText(0, "fg");
    a->editableTextInterface()->replaceText(0, 2, "hi");
    a->editableTextInterface()->deleteText(0, 1);
    f.Edit3->SetText("jk");
    ASSERT_EQ(f.Edit3->Text(), "jk");

    // Every path sent its events, each telling as many masks as it changed characters.
    const std::vector<TOutgoingTextEvents::TEvent> events = out.Events();
    ASSERT_GE(events.size(), 7u);
    for (const auto& e : events) {
        SCOPED_TRACE(e.Type);
        for (const QString& text : {e.Removed, e.Inserted})
            EXPECT_EQ(text, QString(text.size(), u'X')) << text.toStdString();
    }
    EXPECT_EQ(events.front().Type, QAccessible::TextInserted);
    EXPECT_EQ(events.front().Inserted, "X");

    // A new mask is told as the whole text shown anew, so that no copy goes stale.
    f.Edit3->SetPasswordChar("#");
    ASSERT_GT(out.Events().size(), events.size());
    EXPECT_EQ(out.Events().back().Type, QAccessible::TextUpdated);
    EXPECT_EQ(out.Events().back().Inserted, "##");
    // Unmasked, the text is what the edit shows, and is told as it is.
    f.Edit3->SetPasswordChar("");
    EXPECT_EQ(out.Events().back().Inserted, "jk");
    // Writing the present mask tells nothing.
    const size_t told = out.Events().size();
    f.Edit3->SetPasswordChar("");
    EXPECT_EQ(out.Events().size(), told);
}

TEST(Edit, AssistiveTechnologiesReadOneMaskCharacterForEachCharacterTyped)
{
    Fixture f;
    QLineEdit* editor = f.Edit3;
    editor->setFocus(Qt::OtherFocusReason);
    TypeText("secret");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(editor);
    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->characterCount(), 6);
    const QChar desktopMask = DesktopMaskGlyph(editor);
    // The three masks are tried on the same interface and text, so the answers must follow each
    // change at once. Ends are exclusive: text(2, 4) is two masks.
    for (const auto& [mask, shown] : {std::pair{QStringLiteral("X"), QChar(u'X')}, {QStringLiteral("#"), QChar(u'#')}, {QStringLiteral("*"), desktopMask}}) {
        SCOPED_TRACE(mask.toStdString());
        f.Edit3->SetPasswordChar(mask);
        EXPECT_EQ(t->text(0, 6), QString(6, shown));
        EXPECT_EQ(t->text(2, 4), QString(2, shown));
        EXPECT_EQ(a->text(QAccessible::Value), QString(6, shown));
        int start = 0, end = 0;
        EXPECT_EQ(t->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QString(6, shown));
    }
    EXPECT_TRUE(a->state().passwordEdit);
    EXPECT_EQ(f.Edit3->Text(), "secret");
}

TEST(Edit, TextWrittenByAssistiveTechnologiesPassesTheFilterAsTyping)
{
    Fixture f;
    // Edit4 is used because its OnChange is the one logged. Emptying it is a change from "X" and
    // would be counted, so the log is cleared afterwards.
    f.Edit4->SetNumbersOnly(true);
    f.Edit4->SetText("");
    f.Log.Clear();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.Edit4);
    QAccessibleEditableTextInterface* e = a->editableTextInterface();
    ASSERT_NE(e, nullptr);
    struct Step {
        const char* Name;
        std::function<void()> Write;
        QString Expected;
    };
    // The steps build on one another: "12" with "5" inserted at 1 is "152", replacing positions 1
    // to 3 by "04" gives "104", and deleting the first character leaves "04". A refused write must
    // leave the previous step's text whole, so the steps cannot be reordered.
    const Step steps[] = {
        {"insert with letters", [&] { e->insertText(0, "12ab"); }, ""},
        {"insert digits", [&] { e->insertText(0, "12"); }, "12"},
        {"insert between", [&] { e->insertText(1, "5"); }, "152"},
        {"replace with a letter", [&] { e->replaceText(0, 3, "3x"); }, "152"},
        {"set the value with a letter", [&] { a->setText(QAccessible::Value, "x9"); }, "152"},
        {"replace with digits", [&] { e->replaceText(1, 3, "04"); }, "104"},
        {"delete", [&] { e->deleteText(0, 1); }, "04"},
        {"set the value", [&] { a->setText(QAccessible::Value, "77"); }, "77"},
    };
    size_t changes = 0;
    QString previous;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        s.Write();
        EXPECT_EQ(f.Edit4->Text(), s.Expected);
        // A step whose expected text equals the previous one was refused and adds nothing. The
        // empty start matches the emptied edit, and the eight steps end at five changes.
        changes += s.Expected != previous;
        EXPECT_EQ(f.Log.Entries.size(), changes) << "one OnChange for each accepted write, none for a refused one";
        previous = s.Expected;
    }
    // A plain edit takes any text, and a read-only one none.
    f.Edit4->SetNumbersOnly(false);
    e->insertText(0, "ab");
    EXPECT_EQ(f.Edit4->Text(), "ab77");
    f.Edit4->SetReadOnly(true);
    e->insertText(0, "cd");
    EXPECT_EQ(f.Edit4->Text(), "ab77");
}

namespace {

/// A D-Bus call made by gdbus, as a screen reader makes it, while this process goes on
/// handling events (the answer comes from here); its printed answer.
QString Gdbus(const QStringList& args)
{
    QProcess gdbus;
    gdbus.start(QStringLiteral("gdbus"), args);
    // Waits by running the event loop. A blocking QProcess::waitForFinished() would keep this
    // process from answering the very call gdbus is waiting for. After ten seconds gdbus is
    // killed, and whatever it printed so far is returned.
    if (!QTest::qWaitFor([&] { return gdbus.state() == QProcess::NotRunning; }, 10000))
        gdbus.kill();
    return QString::fromUtf8(gdbus.readAllStandardOutput()).trimmed();
}

/// What `gdbus call` prints for a string or a number: its first value.
QString FirstValue(const QString& answer)
{
    // Takes "abc" from "('abc',)" and "1234" from "(uint32 1234,)". The value ends at the first
    // quote, comma or bracket, so a bus address is cut before a comma and the part after it, such
    // as a guid, is left off. Without a match the result is empty, which the callers assert
    // against.
    static const QRegularExpression value(QStringLiteral(R"(^\((?:\[)?'?(?:uint32 )?([^',\]]*))"));
    return value.match(answer).captured(1);
}

} // namespace

TEST(Edit, AssistiveTechnologiesOnTheBusWriteThroughTheFilterAndReadTheMask)
{
    Fixture f;
    // Offscreen has no accessibility bridge; the suite runs this case once more on X
    // with a bus, where it must not be skipped.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") ||
        !QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000))
        GTEST_SKIP() << "no accessibility bus";
    // The accessibility bus is separate from the session bus: the session bus is asked only for
    // its address, and the calls after this one go to that address.
    const QString bus = FirstValue(Gdbus({"call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                                          "--method", "org.a11y.Bus.GetAddress"}));
    ASSERT_FALSE(bus.isEmpty());
    // This process's connection among those on the bus.
    QString self;
    const QString names = Gdbus({"call", "--address", bus, "--dest", "org.freedesktop.DBus", "--object-path",
                                 "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.ListNames"});
    // Unique connection names look like ':1.5'. The bus is asked for the process id behind each,
    // and the one equal to this process's own is the name to call.
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral(R"('(:[0-9.]+)')")).globalMatch(names)) {
        const QString pid = FirstValue(Gdbus({"call", "--address", bus, "--dest", "org.freedesktop.DBus", "--object-path",
                                              "/org/freedesktop/DBus", "--method",
                                              "org.freedesktop.DBus.GetConnectionUnixProcessID", m.captured(1)}));
        if (pid == QString::number(QCoreApplication::applicationPid()))
            self = m.captured(1);
    }
    ASSERT_FALSE(self.isEmpty()) << names.toStdString();
    // The bridge names its object paths by Qt's accessible id, so the path is worked out from the
    // edit's interface at each call.
    auto call = [&](TEdit* edit, const QString& method, const QStringList& args) {
        const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1")
                                 .arg(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(edit)));
        return Gdbus(QStringList{"call", "--address", bus, "--dest", self, "--object-path", path, "--method", method} + args);
    };

    // The arguments are position, text and length, the text quoted as gdbus parses it. As with the
    // direct interface, a text holding letters is refused whole.
    call(f.Edit1, "org.a11y.atspi.EditableText.InsertText", {"0", "'12ab'", "4"});
    EXPECT_EQ(f.Edit1->Text(), "");
    call(f.Edit1, "org.a11y.atspi.EditableText.InsertText", {"0", "'12'", "2"});
    EXPECT_EQ(f.Edit1->Text(), "12");
    call(f.Edit1, "org.a11y.atspi.EditableText.SetTextContents", {"'3x'"});
    EXPECT_EQ(f.Edit1->Text(), "12");

    f.Edit3->SetText("secret");
    EXPECT_EQ(FirstValue(call(f.Edit3, "org.a11y.atspi.Text.GetText", {"0", "6"})), "XXXXXX");
}

TEST(Edit, AssistiveTechnologiesOnTheBusHearTheFocusThenOneSelection)
{
    Fixture f;
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") ||
        !QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000))
        GTEST_SKIP() << "no accessibility bus";
    // Done before the recorder exists, and Edit3 is not the edit being watched: what is recorded
    // starts with the Tab into Edit4.
    f.Edit3->setFocus(Qt::OtherFocusReason);
    TFocusAndSelectionLog::Edit = f.Edit4;
    TFocusAndSelectionLog::Events.clear();
    {
        TFocusAndSelectionLog log;
        PressKey(Qt::Key_Tab);
        // The selection comes from the event loop, so it must arrive before the scope ends and the
        // previous handler returns. The recorded events are static and remain readable after that.
        Settle();
    }
    // An exact comparison: a second selection event, or a selection told before the focus, fails
    // it. The range 0-1 is the whole "X".
    EXPECT_EQ(TFocusAndSelectionLog::Events, (std::vector<QString>{"focus", "selection 0-1"}));
}

TEST(Edit, TextWritesAndTheMaximumLength)
{
    Fixture f;
    f.Edit4->SetText("XY");
    f.Edit4->SetText("XY");
    // Only the first write changed the text from "X"; writing the same text again calls no
    // handler.
    EXPECT_EQ(f.Log.Entries.size(), 1u);

    f.Edit2->SetMaxLength(3);
    // The limit cuts the program's own writes too, not just typing.
    f.Edit2->SetText("abcdef");
    EXPECT_EQ(f.Edit2->Text(), "abc");
    f.Edit2->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_End);
    TypeText("d");
    EXPECT_EQ(f.Edit2->Text(), "abc");

    // A narrow edit still holds a long text.
    f.Edit4->SetText("a long text in a narrow edit");
    EXPECT_EQ(f.Edit4->text(), "a long text in a narrow edit");

    // 0 means no limit, by default and when written back.
    const QString longText(40000, u'a');
    f.Edit4->SetText(longText);
    EXPECT_EQ(f.Edit4->Text().size(), 40000);
    f.Edit2->SetMaxLength(0);
    EXPECT_EQ(f.Edit2->MaxLength(), 0);
    f.Edit2->SetText(longText);
    EXPECT_EQ(f.Edit2->Text().size(), 40000);
    // Edit2 still has the focus from the typing above, so the key goes there. The caret must be at
    // the end for the text to finish in "ab".
    PressKey(Qt::Key_End);
    TypeText("b");
    EXPECT_EQ(f.Edit2->Text().size(), 40001);
    EXPECT_TRUE(f.Edit2->Text().endsWith(u"ab"));
}
