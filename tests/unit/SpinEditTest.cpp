/*
 * Checks a spin edit from the outside: how its text is read as a number, which characters it takes
 * in, when its limits apply, and what it reports to OnChange and to assistive technologies. Most
 * cases start from a Fixture, which loads a small form from a text definition, shows it and
 * focuses the spin edit with the value 10. They then drive it with simulated keys, clicks, drops
 * and input method commits, or through its setters, and compare text, value and logged events. The
 * limits start out equal, so nothing is clamped until a case sets them apart.
 */
#include "ControlTestSupport.h"
#include "controls/buttons/TButton.h"
#include "controls/edits/TSpinEdit.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QSignalSpy>

namespace {

// MinValue and MaxValue are both 0, which means no limits, so the starting value 10 stands. The
// button comes next in the tab order to give the focus somewhere to go when a case leaves the spin
// edit.
const QString kForm = QStringLiteral(R"(
object F: TTestForm
  ClientWidth = 300
  ClientHeight = 200
  object SpinEdit1: TSpinEdit
    Left = 17
    Top = 104
    Width = 104
    Height = 22
    MaxValue = 0
    MinValue = 0
    Value = 10
    TabOrder = 0
    OnChange = SpinEdit1Change
  end
  object Button1: TButton
    Left = 150
    Top = 104
    TabOrder = 1
  end
end
)");

// Log is declared before Form, so it is destroyed after it and outlives the form whose events it
// records.
struct Fixture {
    TEventLog Log;
    TTestForm Form;
    TSpinEdit* Spin;

    Fixture()
    {
        // The handler reads Spin only when the event fires, and Spin is assigned after Load
        // returns. This relies on loading the definition raising no OnChange. The text it returns
        // becomes the part after "=" in a log entry.
        Form.Load(kForm, {Log.Handler("SpinEdit1Change", [this](TComponent&) { return Spin->Text(); })});
        Spin = Form.Find<TSpinEdit>("SpinEdit1");
        ShowActive(Form);
        Spin->setFocus(Qt::OtherFocusReason);
    }
    /// Moves the focus on to the button, as Tab would.
    void Leave() { PressKey(Qt::Key_Tab); }
};

/// The values of the value-change events that assistive technologies receive from
/// `source` while it lives.
struct TAccessibleValueLog {
    // Qt takes a plain function as update handler, with no object to carry state, so the source
    // and the values are static. Only one log may therefore live at a time.
    static inline QObject* Source = nullptr;
    static inline std::vector<int> Values;
    QAccessible::UpdateHandler Previous;

    explicit TAccessibleValueLog(QObject* source)
    {
        Source = source;
        Values.clear();
        Previous = QAccessible::installUpdateHandler(&Record);
    }
    ~TAccessibleValueLog()
    {
        // Puts back the handler that was installed before, so later events no longer reach Record.
        QAccessible::installUpdateHandler(Previous);
        Source = nullptr;
    }
    static void Record(QAccessibleEvent* e)
    {
        // The type is tested first because only a ValueChanged event may be cast to
        // QAccessibleValueChangeEvent. Events of other objects, such as the button, are dropped.
        if (e->type() == QAccessible::ValueChanged && e->object() == Source)
            Values.push_back(static_cast<QAccessibleValueChangeEvent*>(e)->value().toInt());
    }
};

} // namespace

TEST(SpinEdit, ValueReadsTheTextAsA32BitNumber)
{
    struct Row {
        const char* Text;
        std::optional<int> Value;
    };
    // The smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int
    // literal. A hexadecimal number is a magnitude with an optional sign, not a bit pattern:
    // "-$80000000" is readable, while "$80000000" is one past the largest value and is not.
    const Row rows[] = {
        {"12", 12},
        {" 12", 12},
        {"   -12", -12},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"$1F", 31},
        {"$1f", 31},
        {"-$10", -16},
        {"0x10", 16},
        {"0X1a", 26},
        {"x10", 16},
        {"X10", 16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},
        {"-$80000000", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$80000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"x", std::nullopt},
        {"1.5", std::nullopt},
        {"1,5", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"12 ", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"$G", std::nullopt},
        {"1F", std::nullopt},
        {"\t12", std::nullopt},
        {"\u0661\u0662", std::nullopt}, // Arabic-Indic digits are not the decimal digits meant
    };
    for (const Row& row : rows)
        EXPECT_EQ(ParseSpinEditValue(QString::fromUtf8(row.Text)), row.Value) << '"' << row.Text << '"';
}

TEST(SpinEdit, UnreadableTextReadsAsMinValueAndStaysAsTypedOnLeaving)
{
    Fixture f;
    for (const char* text : {"-", "", "1.5", "x"}) {
        // Leave moved the focus to the button in the previous round, and the edit must have it
        // again for leaving to mean anything.
        f.Spin->setFocus(Qt::OtherFocusReason);
        f.Spin->SetText(QString::fromLatin1(text));
        EXPECT_EQ(f.Spin->Value(), 0) << text;
        f.Leave();
        EXPECT_EQ(f.Spin->Text(), QString::fromLatin1(text));
    }
    // With MinValue at 5 the fallback can be told from a plain 0, which the loop above could not
    // do.
    f.Spin->SetMinValue(5);
    f.Spin->SetMaxValue(20);
    f.Spin->SetText("zz");
    EXPECT_EQ(f.Spin->Value(), 5);
}

// Without a value of its own a spin edit reads 0, whether a definition made it or code
// did; a definition's value or text takes its place. None of it raises OnChange.
TEST(SpinEdit, AnEditGivenNoValueReadsZeroAndOneGivenAValueReadsIt)
{
    struct Row {
        const char* Settings;
        const char* Text;
    };
    // The third row shows that the initial 0 is not clamped into 3 to 9. In the last row the value
    // written after the text replaces it.
    for (const Row& row : {Row{"", "0"}, Row{"Value = 10", "10"}, Row{"MinValue = 3\n    MaxValue = 9", "0"},
                           Row{"Text = ''", ""}, Row{"Text = 'x'\n    Value = 4", "4"}}) {
        SCOPED_TRACE(row.Settings);
        TEventLog log;
        TTestForm form;
        form.Load(QStringLiteral("object F: TTestForm\n  object S: TSpinEdit\n    %1\n    OnChange = SChange\n  end\nend\n")
                      .arg(QLatin1StringView(row.Settings)),
                  {log.Handler("SChange")});
        const auto* spin = form.Find<TSpinEdit>("S");
        EXPECT_EQ(spin->Text(), row.Text);
        // Text() is the control's own property and text() is QLineEdit's; both must agree.
        EXPECT_EQ(spin->text(), row.Text);
        EXPECT_TRUE(log.Entries.empty());
    }
    TSpinEdit made(nullptr);
    EXPECT_EQ(made.text(), "0");
    EXPECT_EQ(made.Value(), 0);
}

TEST(SpinEdit, ButtonsAndArrowKeysStepByIncrement)
{
    Fixture f;
    f.Spin->SetIncrement(5);
    f.Log.Clear();
    ClickSpinButton(f.Spin, TSpinEdit::TSpinButton::Up);
    EXPECT_EQ(f.Spin->Value(), 15);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(f.Spin->Value(), 5);
    ClickSpinButton(f.Spin, TSpinEdit::TSpinButton::Down);
    EXPECT_EQ(f.Spin->Text(), "0");
    EXPECT_EQ(f.Log.Entries, (std::vector<QString>{"SpinEdit1Change(SpinEdit1)=15", "SpinEdit1Change(SpinEdit1)=10",
                                                   "SpinEdit1Change(SpinEdit1)=5", "SpinEdit1Change(SpinEdit1)=0"}));

    // Unreadable text steps from MinValue; the ends of the range are not passed.
    f.Spin->SetText("-");
    // "-" reads as MinValue, 0, and one step of 5 gives 5.
    PressKey(Qt::Key_Up);
    EXPECT_EQ(f.Spin->Text(), "5");
    // A step of 5 from here would overflow a 32-bit int, so the value stops at 2147483647, only 1
    // higher.
    f.Spin->SetValue(2147483646);
    PressKey(Qt::Key_Up);
    EXPECT_EQ(f.Spin->Value(), 2147483647);
}

TEST(SpinEdit, HoldingAButtonRepeatsTheStepUntilReleased)
{
    Fixture f;
    const QPoint up = SpinButtonCentre(f.Spin, TSpinEdit::TSpinButton::Up);
    // Each step changes the text once, so the spy counts steps.
    QSignalSpy steps(f.Spin, &QLineEdit::textChanged);
    QTest::mousePress(f.Spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(f.Spin->PressedButton(), TSpinEdit::TSpinButton::Up);
    ASSERT_TRUE(steps.wait(3000));
    ASSERT_TRUE(steps.wait(3000));
    QTest::mouseRelease(f.Spin, Qt::LeftButton, {}, up);
    const int value = f.Spin->Value();
    EXPECT_GE(value, 13) << "two repeats and the release";
    // The number of repeats depends on timing, so the exact check uses the counted steps: with
    // three steps, 10 + 3 = 13.
    EXPECT_EQ(value, 10 + int(steps.count()));
    EXPECT_EQ(f.Spin->PressedButton(), TSpinEdit::TSpinButton::None);
}

TEST(SpinEdit, TypingKeepsOnlyDigitsSignsAndTheDecimalSeparator)
{
    Fixture f;
    f.Spin->SetText("");
    // The separator comes from the locale, so the case holds where it is a comma as well as where
    // it is a point.
    const QString separator = QLocale().decimalPoint();
    TypeText("1a b" + separator + "-+x$2");
    EXPECT_EQ(f.Spin->Text(), "1" + separator + "-+2");
    // Enter is dropped too; control keys still edit.
    PressKey(Qt::Key_Return);
    // Removing just the "2" also shows that Enter left nothing behind it.
    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(f.Spin->Text(), "1" + separator + "-+");
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Delete);
    EXPECT_EQ(f.Spin->Text(), "");
}

TEST(SpinEdit, InputMethodsAndDropsKeepTheSameCharactersAsTyping)
{
    Fixture f;
    f.Spin->SetText("5");
    PressKey(Qt::Key_End);
    CommitText(QStringLiteral("\u00e9"));
    EXPECT_EQ(f.Spin->Text(), "5");
    const QString separator = QLocale().decimalPoint();
    // A commit is filtered character by character: "a", the line break and "$" go, and the rest is
    // added after the "5".
    CommitText("1a-" + separator + "\n$2");
    EXPECT_EQ(f.Spin->Text(), "51-" + separator + "2");

    f.Spin->SetText("5");
    // A drop is different: one unwanted character refuses the whole text, so the "1" is not
    // inserted either.
    EXPECT_FALSE(DropText(f.Spin, "x1"));
    EXPECT_EQ(f.Spin->Text(), "5");
    EXPECT_TRUE(DropText(f.Spin, "-1"));
    EXPECT_EQ(f.Spin->Text(), "5-1");

    // Pasting is not filtered: a hexadecimal number can be pasted.
    f.Spin->SetText("");
    QApplication::clipboard()->setText("$1F");
    PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Spin->Value(), 31);
}

TEST(SpinEdit, LimitsApplyOnWritesAndOnLeavingOnlyWhenMinAndMaxDiffer)
{
    Fixture f;
    // Equal limits: anything goes, also on leaving.
    f.Spin->SetValue(-500);
    EXPECT_EQ(f.Spin->Value(), -500);
    f.Spin->SetText("900");
    f.Leave();
    EXPECT_EQ(f.Spin->Text(), "900");

    f.Spin->SetMinValue(1);
    f.Spin->SetMaxValue(10);
    // Writing a value clamps at once, 50 to 10, even though the focus is on the button.
    f.Spin->SetValue(50);
    EXPECT_EQ(f.Spin->Text(), "10");
    f.Spin->setFocus(Qt::OtherFocusReason);
    f.Spin->SetText("-3");
    EXPECT_EQ(f.Spin->Value(), -3); // read as typed while focused
    f.Log.Clear();
    // Leaving clamps -3 to 1, and that correction raises OnChange once.
    f.Leave();
    EXPECT_EQ(f.Spin->Text(), "1");
    EXPECT_EQ(f.Log.Entries, (std::vector<QString>{"SpinEdit1Change(SpinEdit1)=1"}));
    PressKey(Qt::Key_Tab); // around to the spin edit and out again: in range, so no change
    f.Spin->setFocus(Qt::OtherFocusReason);
    f.Leave();
    // The log was not cleared, so the one entry is still the earlier correction.
    EXPECT_EQ(f.Log.Entries.size(), 1u);
}

TEST(SpinEdit, ReadOnlyStopsSteppingAndEditorEnabledOnlyTyping)
{
    Fixture f;
    f.Spin->SetEditorEnabled(false);
    TypeText("7");
    EXPECT_EQ(f.Spin->Text(), "10");
    PressKey(Qt::Key_Up);
    ClickSpinButton(f.Spin, TSpinEdit::TSpinButton::Up);
    // One step from the key and one from the button: 10 + 1 + 1.
    EXPECT_EQ(f.Spin->Value(), 12);

    f.Spin->SetEditorEnabled(true);
    f.Spin->SetReadOnly(true);
    PressKey(Qt::Key_Up);
    ClickSpinButton(f.Spin, TSpinEdit::TSpinButton::Up);
    TypeText("7");
    EXPECT_EQ(f.Spin->Text(), "12");
    f.Spin->SetReadOnly(false);
    // The caret goes to the end so that the "7" is appended, giving 127.
    PressKey(Qt::Key_End);
    TypeText("7");
    EXPECT_EQ(f.Spin->Text(), "127");
}

TEST(SpinEdit, AssistiveTechnologiesHearOfEachChangeOfTheValue)
{
    Fixture f;
    // Only a platform with an accessibility bridge, connected to a running bus, has
    // listeners; offscreen has none (the suite runs this case once more on X with a
    // bus, where it must not be skipped).
    const bool listened = qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
                              ? QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)
                              : QAccessible::isActive();
    if (!listened)
        GTEST_SKIP() << "no assistive technology can listen on this platform";
    // Installed only after the fixture is focused, so the log starts with the first step below.
    TAccessibleValueLog log(f.Spin);
    ClickSpinButton(f.Spin, TSpinEdit::TSpinButton::Up);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_End);
    TypeText("5");
    f.Spin->SetValue(-3);
    // Text that reads as the same value is no change of the value.
    f.Spin->SetText("-03");
    f.Spin->SetText("");
    f.Spin->SetText("-");
    f.Spin->SetMinValue(4); // "-" now reads as 4
    // Steps give 11, 10 and 9, and typing 5 after the 9 gives 95. "-03" adds nothing after -3, the
    // empty text reads as 0, and "-" reads as 0 again and adds nothing. The last 4 comes from the
    // new MinValue alone, with the text unchanged.
    EXPECT_EQ(log.Values, (std::vector<int>{11, 10, 9, 95, -3, 0, 4}));
}

TEST(SpinEdit, ButtonsSitInsideTheRightEdge)
{
    Fixture f;
    const QSize size = f.Spin->size();
    EXPECT_EQ(size, QSize(104, 22));
    EXPECT_EQ(f.Spin->ButtonAt(TSpinEdit::UpButtonRect(size).topLeft()), TSpinEdit::TSpinButton::Up);
    EXPECT_EQ(f.Spin->ButtonAt(TSpinEdit::DownButtonRect(size).bottomRight()), TSpinEdit::TSpinButton::Down);
    // One pixel further left is already text area, which pins the left edge of the button exactly.
    EXPECT_EQ(f.Spin->ButtonAt(TSpinEdit::UpButtonRect(size).topLeft() - QPoint(1, 0)), TSpinEdit::TSpinButton::None);
    // Stacked without a gap, inside the frame, at the right.
    EXPECT_EQ(TSpinEdit::UpButtonRect(size).bottom() + 1, TSpinEdit::DownButtonRect(size).top());
    // QRect::bottom() is the last row inside the rectangle: in a height of 22 that is row 19,
    // leaving rows 20 and 21 to the frame. The right edge works the same way.
    EXPECT_EQ(TSpinEdit::DownButtonRect(size).bottom(), size.height() - 3);
    EXPECT_EQ(TSpinEdit::UpButtonRect(size).right(), size.width() - 3);
    // Text stops short of the buttons.
    EXPECT_GE(f.Spin->textMargins().right(), TSpinEdit::UpButtonRect(size).width());
}
