/*
 * Exercises the form reader through its two entry points: DecodeForm turns bytes into text and
 * reports the encoding it settled on, and ParseForm turns text into a tree of TComponentNode.
 * Small helpers wrap a single value in a one-record form, catch the EParserError that a bad input
 * raises, or build deeply nested input. Table-driven tests then compare kinds, texts and places,
 * with exact messages, lines and columns for failures. The last test runs both steps in order on
 * definition files from the Qt resources, and looks up records in the resulting tree. The tests
 * share no state, so they can run in any order.
 */
#include "streaming/FormParser.h"
#include "TestSupport.h"
#include "core/Published.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

namespace {

/// The error that `read` raises; a failure of the test, and nothing, when it raises none.
template <typename Read>
std::optional<EParserError> ErrorOf(Read read)
{
    // Only EParserError is caught; an exception of another type leaves this helper and fails the
    // test that called it. ADD_FAILURE records the failure without leaving the function, so a
    // table loop goes on to its next row after a row that raised nothing.
    try {
        read();
        ADD_FAILURE() << "no error";
    } catch (const EParserError& e) {
        return e;
    }
    return std::nullopt;
}

TAssignment OnlyProp(const QString& valueText)
{
    const TComponentNode node = ParseForm(QStringLiteral("object A: TX\n  P = %1\nend").arg(valueText));
    EXPECT_EQ(node.Props.size(), 1u);
    return node.Props.at(0);
}

} // namespace

TEST(FormParser, ReadsEveryValueKind)
{
    EXPECT_EQ(OnlyProp("-11").Value.Integer, -11);
    EXPECT_EQ(OnlyProp("$00F0F0F0").Value.Integer, 0xF0F0F0);
    // Eight hexadecimal digits with the top bit set must stay positive, here 4278190095. Reading
    // through a signed 32-bit integer would give a negative number instead.
    EXPECT_EQ(OnlyProp("$FF00000F").Value.Integer, 0xFF00000Fll);
    EXPECT_EQ(OnlyProp("0x1f").Value.Integer, 0x1F);
    EXPECT_EQ(OnlyProp("$7fffFFFFffffFFFF").Value.Integer, INT64_MAX);
    // Leading zeros must not count towards the range: the digits are many, but the value still
    // fits in 64 bits.
    EXPECT_EQ(OnlyProp("-0009223372036854775807").Value.Integer, -INT64_MAX);

    const TValue s = OnlyProp(R"("Say \"hi\" \\ Grüße ☺ \u{1F600}\tend")").Value;
    EXPECT_EQ(s.Kind, TValueKind::String);
    EXPECT_EQ(s.Text, QString::fromUtf8("Say \"hi\" \\ Grüße ☺ \U0001F600\tend"));
    EXPECT_EQ(OnlyProp(R"("a  b")").Value.Text, QStringLiteral("a  b")) << "double blanks stay";

    const TValue ident = OnlyProp("alClient").Value;
    EXPECT_EQ(ident.Kind, TValueKind::Ident);
    EXPECT_EQ(ident.Text, QStringLiteral("alClient"));

    // A Boolean is a word too, so the kind is checked as well as the value: True must not come
    // back as an Ident. The two spellings also show that the case of the first letter does not
    // matter.
    EXPECT_EQ(OnlyProp("True").Value.Kind, TValueKind::Boolean);
    EXPECT_TRUE(OnlyProp("True").Value.Boolean);
    EXPECT_FALSE(OnlyProp("false").Value.Boolean);

    EXPECT_EQ(OnlyProp("[]").Value.Kind, TValueKind::Set);
    EXPECT_TRUE(OnlyProp("[]").Value.Strings.isEmpty());
    EXPECT_EQ(OnlyProp("[fsBold, fsItalic]").Value.Strings, (QStringList{"fsBold", "fsItalic"}));

    // The empty string at the end has to survive as a third element, not vanish as if nothing
    // stood after the comma.
    const TValue list = OnlyProp(R"(("Left", "Right", ""))").Value;
    EXPECT_EQ(list.Kind, TValueKind::StringList);
    EXPECT_EQ(list.Strings, (QStringList{"Left", "Right", ""}));

    // Line breaks and blanks between the digits carry no meaning, and both cases of hexadecimal
    // digits are accepted: 0A1b and FF on two lines make three bytes.
    const TValue data = OnlyProp("{0A1b\n  FF}").Value;
    EXPECT_EQ(data.Kind, TValueKind::Binary);
    EXPECT_EQ(data.Data, QByteArray::fromHex("0A1BFF"));

    const TValue coll = OnlyProp("<\n item\n  Caption = 'One'\n  Width = 10\n end\n item\n end>").Value;
    EXPECT_EQ(coll.Kind, TValueKind::Collection);
    // An ASSERT, since the lines below index into Items and would read past its end if fewer were
    // found. The second item has no properties and must still count.
    ASSERT_EQ(coll.Items.size(), 2u);
    EXPECT_EQ(coll.Items[0].size(), 2u);
    EXPECT_EQ(coll.Items[0][1].Path, QStringLiteral("Width"));
    EXPECT_TRUE(coll.Items[1].empty());
}

TEST(FormParser, ReadsQuotedRunsAndCharacterCodesAsOneString)
{
    // Text is form syntax and value is what it must read as. Codes are UTF-16 units: #55357 is
    // 0xD83D and #56832 is 0xDE00, which pair up as 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600. In
    // the row of four quotes, the outer two delimit the string and the inner two stand for a
    // single quote. A plus sign may end a line or begin the next.
    const struct {
        const char* name;
        const char* text;
        const char* value;
    } cases[] = {
        {"a doubled quote", "'It''s'", "It's"},
        {"only a quote", "''''", "'"},
        {"empty", "''", ""},
        {"double blanks stay", "'a  b'", "a  b"},
        {"codes between runs", "'Line one'#13#10'Line two'", "Line one\r\nLine two"},
        {"codes alone", "#39#8364", "'\u20AC"},
        {"a hexadecimal code", "#$41'b'", "Ab"},
        {"a pair of surrogate codes", "'x'#55357#56832", "x\U0001F600"},
        {"non-ASCII as written", "'Gr\u00FC\u00DFe \u263A'", "Gr\u00FC\u00DFe \u263A"},
        {"continued over lines", "'one ' +\n    'two' + #33\n    + ' three'", "one two! three"},
        {"begun on the line below", "\n    'long' +\n    ' text'", "long text"},
        {"the older form", R"("Say \"hi\"")", "Say \"hi\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TValue v = OnlyProp(QString::fromUtf8(c.text)).Value;
        EXPECT_EQ(v.Kind, TValueKind::String);
        EXPECT_EQ(v.Text, QString::fromUtf8(c.value));
    }
}

// A value as the program spells it (for a test, or for a person) reads back as itself.
TEST(FormParser, SpelledValuesReadBackAsThemselves)
{
    // Each entry holds something that a careless spelling would lose: nothing at all, quotes, line
    // ends and a tab, or a character outside the BMP. The text made of two quotes is the sharpest
    // one, as it would read back as an empty string if it were written down unchanged.
    const QStringList strings{"", "It's", "''", "a  b\r\nc\td", QString::fromUtf8("Gr\u00FC\u00DFe \U0001F600"), "\"quoted\""};
    for (const QString& text : strings) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(OnlyProp(published::Conv<QString>::Text(text)).Value.Text, text);
    }
    // The same strings once more as a single list, so that the separators between elements are
    // tested along with the quoting, and the empty first element is kept.
    EXPECT_EQ(OnlyProp(published::Conv<QStringList>::Text(strings)).Value.Strings, strings);
}

TEST(FormParser, ReadsFractionsAndListsOfAnyValues)
{
    // Either a point or an exponent is enough to make a number a Float: 1E3 has no point and still
    // must not come back as the Integer 1000. A leading plus sign is allowed.
    const struct {
        const char* text;
        double value;
    } reals[] = {{"1.5", 1.5}, {"-0.25", -0.25}, {"1E3", 1000}, {"2.5E-4", 2.5e-4}, {"+3.0e+2", 300}};
    for (const auto& r : reals) {
        SCOPED_TRACE(r.text);
        const TValue v = OnlyProp(QString::fromLatin1(r.text)).Value;
        EXPECT_EQ(v.Kind, TValueKind::Float);
        // EXPECT_DOUBLE_EQ allows a difference of up to 4 units in the last place, so the test
        // does not depend on how the last bit is rounded.
        EXPECT_DOUBLE_EQ(v.Float, r.value);
    }
    EXPECT_EQ(OnlyProp("1").Value.Kind, TValueKind::Integer) << "a whole number stays whole";

    // Blanks alone separate the values; commas are optional, as the next list shows by using both.
    // With a value that is not a string inside, the kind is List and the values are in Elements,
    // while a list of strings fills Strings.
    const TValue numbers = OnlyProp("( 471 371 )").Value;
    ASSERT_EQ(numbers.Kind, TValueKind::List);
    ASSERT_EQ(numbers.Elements.size(), 2u);
    EXPECT_EQ(numbers.Elements[1].Integer, 371);

    const TValue mixed = OnlyProp("(\n    'Left'\n    -1.5\n    clRed, [akTop]\n    ('inner' 2))").Value;
    ASSERT_EQ(mixed.Kind, TValueKind::List);
    ASSERT_EQ(mixed.Elements.size(), 5u);
    EXPECT_EQ(mixed.Elements[0].Text, QStringLiteral("Left"));
    EXPECT_EQ(mixed.Elements[1].Kind, TValueKind::Float);
    EXPECT_EQ(mixed.Elements[2].Text, QStringLiteral("clRed"));
    EXPECT_EQ(mixed.Elements[3].Strings, QStringList{"akTop"});
    EXPECT_EQ(mixed.Elements[4].Elements.size(), 2u);
    EXPECT_EQ(mixed.Elements[1].Pos.Line, 4) << "each value keeps its place";

    // The plus sign joins 'one' and ' line' into one element, which leaves three strings and not
    // four. Without it, two strings side by side are two elements.
    const TValue lines = OnlyProp("(\n    'It''s'\n    'one' +\n      ' line'\n    '')").Value;
    EXPECT_EQ(lines.Kind, TValueKind::StringList) << "strings alone stay a list of strings";
    EXPECT_EQ(lines.Strings, (QStringList{"It's", "one line", ""}));
    // An empty list holds nothing that is not a string, so it counts as a list of strings.
    EXPECT_EQ(OnlyProp("()").Value.Kind, TValueKind::StringList);
}

TEST(FormParser, ReadsEachRecordHeaderAndReferencesThroughAForm)
{
    // Covers the three words that can open a record, an index with and without blanks inside its
    // brackets, and a record with a class but no name. A dotted reference is expected back as one
    // Ident with its dots kept, just like a plain name.
    const TComponentNode root = ParseForm(QStringLiteral("inherited Form2: TForm2\n"
                                                         "  Link = Form1.Button1\n"
                                                         "  Own = Button1\n"
                                                         "  inline Frame1: TFrame1 [0]\n"
                                                         "    inherited Inner: TLabel[ 12 ]\n"
                                                         "    end\n"
                                                         "  end\n"
                                                         "  object TTimer\n"
                                                         "  end\n"
                                                         "end\n"));
    EXPECT_EQ(root.Kind, TRecordKind::Inherited);
    // A header without brackets gives -1, which keeps it apart from the explicit [0] of the frame
    // below.
    EXPECT_EQ(root.Index, -1);
    EXPECT_EQ(root.Props.at(0).Value.Kind, TValueKind::Ident);
    EXPECT_EQ(root.Props.at(0).Value.Text, QStringLiteral("Form1.Button1"));
    EXPECT_EQ(root.Props.at(1).Value.Text, QStringLiteral("Button1"));
    ASSERT_EQ(root.Children.size(), 2u);
    const TComponentNode& frame = root.Children[0];
    EXPECT_EQ(frame.Kind, TRecordKind::Inline);
    EXPECT_EQ(frame.ClassName, QStringLiteral("TFrame1"));
    EXPECT_EQ(frame.Index, 0);
    EXPECT_EQ(frame.Children.at(0).Kind, TRecordKind::Inherited);
    EXPECT_EQ(frame.Children.at(0).Index, 12);
    EXPECT_EQ(root.Children[1].Kind, TRecordKind::Object);
    EXPECT_EQ(root.Children[1].ClassName, QStringLiteral("TTimer"));
}

TEST(FormParser, KeepsTreeOrderAndPlaces)
{
    const TComponentNode root = ParseForm(QStringLiteral(
        "// heading\nobject Form1: TForm1\n  Font.Color = clRed // trailing\n  object A: TPanel\n"
        "    object B: TLabel\n    end\n  end\n  object C: TTimer\n  end\nend\n"));
    EXPECT_EQ(root.Name, QStringLiteral("Form1"));
    EXPECT_EQ(root.Props.at(0).Path, QStringLiteral("Font.Color"));
    EXPECT_EQ(root.Props.at(0).Pos.Line, 3);
    EXPECT_EQ(root.Props.at(0).Pos.Column, 3);
    EXPECT_EQ(root.Props.at(0).Value.Pos.Column, 16);
    ASSERT_EQ(root.Children.size(), 2u);
    EXPECT_EQ(root.Children[0].Children.at(0).Name, QStringLiteral("B"));
    // ClassPos points at the class name, not at the start of the record: in "    object B: TLabel"
    // the T stands at column 15.
    EXPECT_EQ(root.Children[0].Children.at(0).ClassPos.Line, 5);
    EXPECT_EQ(root.Children[0].Children.at(0).ClassPos.Column, 15);
    EXPECT_EQ(root.Children[1].ClassName, QStringLiteral("TTimer"));
}

TEST(FormParser, SyntaxErrorsNameLineAndColumn)
{
    // Text is a whole definition here, not just a value. Line and column count from 1, and a
    // column is one character, even where the character takes two UTF-16 units: both bad escape
    // rows expect column 15, though one has an emoji in front of the backslash.
    struct Case {
        const char* name;
        const char* text;
        int line, column;
        const char* message;
    };
    // Failures while a value is read start with "Error reading" and the path to it, with
    // collection items counted from 0, as in A.Columns[1].Width. Failures between values have no
    // such prefix: in $1F.5 the number ends before the point, so the point is refused as the start
    // of the next property. A string that never ends or a number out of range is reported where it
    // begins, a stray character inside a number at that character. A missing value is reported on
    // the line of its "=", even when a name follows below.
    const Case cases[] = {
        {"missing equals", "object A: TX\n  Left 3\nend", 2, 8, "Expected \"=\" but found \"3\""},
        {"unterminated string", "object A: TX\n  Caption = \"abc\nend", 2, 13, "Error reading A.Caption: Unterminated string"},
        {"missing end", "object A: TX\n  Left = 1\n", 3, 1, "Missing \"end\" for the record of A"},
        {"bad escape", "object A: TX\n  Caption = \"a\\qb\"\nend", 2, 15, "Error reading A.Caption: Unknown escape \"\\q\" in a string"},
        {"bad escape after a character outside the BMP", "object A: TX\n  Caption = \"\U0001F600\\qb\"\nend", 2, 15,
         "Error reading A.Caption: Unknown escape \"\\q\" in a string"},
        {"no value", "object A: TX\n  Left = )\nend", 2, 10, "Error reading A.Left: Expected a value but found \")\""},
        {"odd raw data", "object A: TX\n  Data = {ABC}\nend", 2, 10, "Error reading A.Data: Raw data has an odd number of hexadecimal digits"},
        {"digit in raw data", "object A: TX\n  Data = {AG}\nend", 2, 12, "Error reading A.Data: Expected a hexadecimal digit in raw data but found \"G\""},
        {"number glued to name", "object A: TX\n  Left = 12abc\nend", 2, 12, "Error reading A.Left: Unexpected \"a\" in a number"},
        {"number too big", "object A: TX\n  Left = 99999999999999999999\nend", 2, 10, "Error reading A.Left: Number out of range"},
        {"2^63", "object A: TX\n  Left = 9223372036854775808\nend", 2, 10, "Error reading A.Left: Number out of range"},
        {"2^64 in hexadecimal", "object A: TX\n  Left = $10000000000000000\nend", 2, 10, "Error reading A.Left: Number out of range"},
        {"a digit of another script", "object A: TX\n  Left = 1\u0663\nend", 2, 10, "Error reading A.Left: Number out of range"},
        {"value error in a collection item", "object A: TX\n  Columns = <\n    item\n    end\n    item\n      Width = 1x\n    end>\nend", 6, 16,
         "Error reading A.Columns[1].Width: Unexpected \"x\" in a number"},
        {"empty value before more records", "object A: TX\n  OnClick =\n  object B: TY\n  end\nend", 2, 12,
         "Error reading A.OnClick: Expected a value after \"=\" but found the end of the line"},
        {"empty value at the end", "object A: TX\n  Left = // none\nend", 2, 10,
         "Error reading A.Left: Expected a value after \"=\" but found the end of the line"},
        {"unnamed record", "object TX\n  Left = $\nend", 2, 11, "Error reading TX.Left: Expected digits but found the end of the line"},
        {"property after child", "object A: TX\n  object B: TY\n  end\n  Left = 1\nend", 4, 3,
         "Expected \"object\" or \"end\" but found \"Left\": properties come before the records inside"},
        {"text after end", "object A: TX\nend\nobject", 3, 1, "Expected the end of the definition after the last \"end\""},
        {"not an object", "Left = 1", 1, 1, "Expected \"object\" but found \"Left\""},
        {"an index without a number", "object A: TX [x]\nend", 1, 15, "Expected the record's index but found \"x\""},
        {"a negative index", "inline A: TX [-1]\nend", 1, 15, "Expected the record's index but found \"-\""},
        {"an unclosed index", "object A: TX [1\nend", 2, 1, "Expected \"]\" but found \"end\""},
        {"an index out of range", "object A: TX [2147483648]\nend", 1, 15, "Number out of range"},
        {"a header without a name", "object A: TX\n  inherited\nend", 3, 1, "Expected a component name but found \"end\""},
        {"a reference ending in a dot", "object A: TX\n  Link = Form1.\nend", 2, 15, "Expected a property name but found \".\""},
        {"unclosed list", "object A: TX\n  Items.Strings = (\n    'a'\n", 4, 1, "Error reading A.Items.Strings: Missing \")\" at the end of a list"},
        {"a collection in a list", "object A: TX\n  L = (1 <item end>)\nend", 2, 10, "Error reading A.L: A list cannot hold a collection"},
        {"a list's bad value", "object A: TX\n  L = (1\n    2x)\nend", 3, 6, "Error reading A.L: Unexpected \"x\" in a number"},
        {"a point without digits", "object A: TX\n  Left = 1.\nend", 2, 12, "Error reading A.Left: Expected digits but found the end of the line"},
        {"an exponent without digits", "object A: TX\n  Left = 2.5E-x\nend", 2, 15, "Error reading A.Left: Expected digits but found \"x\""},
        {"a fraction glued to a name", "object A: TX\n  Left = 1.5px\nend", 2, 13, "Error reading A.Left: Unexpected \"p\" in a number"},
        {"a fraction out of range", "object A: TX\n  Left = 1E999\nend", 2, 10, "Error reading A.Left: Number out of range"},
        {"no hexadecimal fraction", "object A: TX\n  Left = $1F.5\nend", 2, 13, "Expected a property name but found \".\""},
        {"unclosed set", "object A: TX\n  Font.Style = [fsBold\nend", 3, 1, "Error reading A.Font.Style: Expected \"]\" but found \"end\""},
        {"missing class", "object A:\nend", 2, 1, "Expected a class name but found \"end\""},
        {"unterminated quoted string", "object A: TX\n  Caption = 'abc\nend", 2, 13, "Error reading A.Caption: Unterminated string"},
        {"unterminated continued part", "object A: TX\n  Caption = 'a' +\n    'b\nend", 3, 5, "Error reading A.Caption: Unterminated string"},
        {"nothing after a plus", "object A: TX\n  Caption = 'a' +\nend", 3, 1, "Error reading A.Caption: Expected a string after \"+\" but found \"end\""},
        {"a code without digits", "object A: TX\n  Caption = #x\nend", 2, 14,
         "Error reading A.Caption: Expected a character code after \"#\" but found \"x\""},
        {"a code glued to a name", "object A: TX\n  Caption = #13abc\nend", 2, 16, "Error reading A.Caption: Unexpected \"a\" in a character code"},
        {"a code past one unit", "object A: TX\n  Caption = 'a'#70000\nend", 2, 16,
         "Error reading A.Caption: The character code #70000 is past 65535: a code is one UTF-16 unit"},
        {"a code of NUL", "object A: TX\n  Caption = 'a'#0\nend", 2, 16, "Error reading A.Caption: A string cannot hold the character U+0000"},
        {"a first half before a run", "object A: TX\n  Caption = #55357'x'\nend", 2, 13,
         "Error reading A.Caption: The character code #55357 is half of a pair, without the other half"},
        {"a first half at the end", "object A: TX\n  Caption = 'x'#55357\nend", 2, 16,
         "Error reading A.Caption: The character code #55357 is half of a pair, without the other half"},
        {"a second half alone", "object A: TX\n  Caption = 'a'#56832\nend", 2, 16,
         "Error reading A.Caption: The character code #56832 is half of a pair, without the other half"},
        {"a name on the line below", "object A: TX\n  Caption =\n  Left = 1\nend", 2, 12,
         "Error reading A.Caption: Expected a value after \"=\" but found the end of the line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ErrorOf has already recorded the failure when nothing was raised, so the empty result
        // only skips the comparisons for this row.
        if (const std::optional<EParserError> e = ErrorOf([&] { ParseForm(QString::fromUtf8(c.text)); })) {
            EXPECT_EQ(e->Message(), QString::fromUtf8(c.message));
            EXPECT_EQ(e->Line, c.line);
            EXPECT_EQ(e->Column, c.column);
        }
    }
}

namespace {

// Writes all headers first and then as many ends, one to a line and without indentation. Record
// number n therefore opens at line n, column 1, which is what the limit test relies on for its
// expected place.
QString NestedRecords(int depth)
{
    QString text;
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("object P%1: TPanel\n").arg(i);
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("end\n");
    return text;
}

/// A collection whose single item holds a collection, `depth` items deep.
QString NestedItems(int depth)
{
    QString text = QStringLiteral("object A: TX\n");
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("C = <item\n");
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("end>\n");
    return text + QStringLiteral("end\n");
}

} // namespace

// Nesting without a limit ran the reader out of stack (30,000 records killed it).
TEST(FormParser, RefusesNestingPastTheLimitAtItsPlace)
{
    // Both texts reach exactly 200 levels, the deepest that is accepted: 200 records, or one
    // record with 199 items inside.
    EXPECT_NO_THROW(ParseForm(NestedRecords(200)));
    EXPECT_NO_THROW(ParseForm(NestedItems(199)));
    struct Case {
        const char* name;
        QString text;
        int line, column;
        const char* message;
    };
    // The error must come at the first level past the limit, so 201 and 30,000 records fail at the
    // same place. For lists, the record is level 1 and the first parenthesis is at column 7, which
    // puts level 201 at column 206. In the long list the values start at column 8 and take two
    // columns each, so value 65537 is at 8 + 2 * 65536.
    const Case cases[] = {
        {"records", NestedRecords(201), 201, 1, "Records and collection items nest more than 200 deep"},
        {"30,000 records", NestedRecords(30000), 201, 1, "Records and collection items nest more than 200 deep"},
        {"lists", QStringLiteral("object A: TX\n  L = ") + QString(20000, u'(') + QString(20000, u')') + QStringLiteral("\nend"), 2, 206,
         "Error reading A.L: Records, collection items and lists nest more than 200 deep"},
        {"a list of 65537 values", QStringLiteral("object A: TX\n  L = (") + QStringLiteral("1 ").repeated(65537) + QStringLiteral(")\nend"), 2,
         8 + 2 * 65536, "Error reading A.L: A list holds more than 65536 values"},
        {"collection items", NestedItems(20000), 201, 6,
         "Error reading A.C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0]"
         ".C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0].C[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (const std::optional<EParserError> e = ErrorOf([&] { ParseForm(c.text); })) {
            // Only the start is compared, because the path in the message grows by one "C[0]" for
            // each level of items. The output on failure is cut to 300 characters for the same
            // reason.
            EXPECT_TRUE(e->Message().startsWith(QString::fromUtf8(c.message))) << e->Message().left(300).toStdString();
            EXPECT_EQ(e->Line, c.line);
            EXPECT_EQ(e->Column, c.column);
        }
    }
}

// A caption of megabytes froze the window for seconds when its page was shown.
TEST(FormParser, RefusesAStringPastTheLimitAtItsPlace)
{
    const QString caption = QStringLiteral("object A: TX\n  Caption = \"%1\"\nend");
    EXPECT_EQ(ParseForm(caption.arg(QString(65536, u'x'))).Props.at(0).Value.Text.size(), 65536);
    // The limit applies to the characters stored, not to those written: 65535 letters and the two
    // characters of \t make a string of 65536, which is still accepted.
    EXPECT_EQ(ParseForm(caption.arg(QString(65535, u'x') + QStringLiteral("\\t"))).Props.at(0).Value.Text.size(), 65536)
        << "an escape fills the last place";
    const QString quoted = QStringLiteral("object A: TX\n  Caption = '%1'\nend");
    EXPECT_EQ(ParseForm(quoted.arg(QString(65535, u'x') + QStringLiteral("''"))).Props.at(0).Value.Text.size(), 65536)
        << "a doubled quote fills the last place";
    const QString full(65536, u'x');
    for (const QString& text : {caption.arg(QString(5'000'000, u'x')), caption.arg(full + QStringLiteral("\\t")),
                                quoted.arg(full + QStringLiteral("''")), quoted.arg(full + QStringLiteral("'#9'")),
                                quoted.arg(QString(40000, u'x') + QStringLiteral("' +\n    '") + QString(40000, u'x'))}) {
        if (const std::optional<EParserError> e = ErrorOf([&] { ParseForm(text); })) {
            EXPECT_EQ(e->Message(), QStringLiteral("Error reading A.Caption: String longer than 65536 characters"));
            EXPECT_EQ(e->Line, 2);
            EXPECT_EQ(e->Column, 13);
        }
    }
}

// Old-Mac files read as one line, so that a comment swallowed the rest of the file;
// a NUL in a string cut it wherever it was handed on; a name of a megabyte was echoed
// in full, twice, and searched for a close name for seconds.
TEST(FormParser, LineEndsStringsAndNamesAtTheirLimits)
{
    const QString name255(255, u'N');
    EXPECT_EQ(ParseForm(QStringLiteral("object %1: TX\nend").arg(name255)).Name, name255);
    // Both properties are found only if each comment stops at its CR. If CR did not end a line,
    // the first comment would run to the end of the text.
    EXPECT_EQ(ParseForm(QStringLiteral("object A: TX // one\r  Left = 1 // two\r  Top = 2\rend")).Props.size(), 2u);
    struct Case {
        const char* name;
        QString text;
        int line, column;
        QString message;
    };
    const QString megabyte(1 << 20, u'N');
    const Case cases[] = {
        {"CR only", QStringLiteral("object A: TX\r  Left = $\rend"), 2, 11, "Error reading A.Left: Expected digits but found the end of the line"},
        {"CR, CRLF and LF mixed", QStringLiteral("object A: TX\r\n\r  Left = 1\n  Top = 1x\rend"), 4, 10,
         "Error reading A.Top: Unexpected \"x\" in a number"},
        {"a comment ends at CR", QStringLiteral("object A: TX // c\r  Left = \"a\rend"), 2, 10, "Error reading A.Left: Unterminated string"},
        {"NUL in a string", QStringLiteral("object A: TX\n  Caption = \"ab") + QChar(0) + QStringLiteral("c\"\nend"), 2, 16,
         "Error reading A.Caption: A string cannot hold the character U+0000"},
        {"NUL in a quoted string", QStringLiteral("object A: TX\n  Caption = 'ab") + QChar(0) + QStringLiteral("c'\nend"), 2, 16,
         "Error reading A.Caption: A string cannot hold the character U+0000"},
        {"NUL as an escape", QStringLiteral("object A: TX\n  Caption = \"\\u{0}\"\nend"), 2, 18,
         "Error reading A.Caption: Invalid character code \"0\""},
        {"a name of 256", QStringLiteral("object %1: TX\nend").arg(QString(256, u'N')), 1, 8, "Name longer than 255 characters"},
        {"a class name of a megabyte", QStringLiteral("object A: %1\nend").arg(megabyte), 1, 11, "Name longer than 255 characters"},
        {"a property name of a megabyte", QStringLiteral("object A: TX\n  %1 = 1\nend").arg(megabyte), 2, 3, "Name longer than 255 characters"},
        {"a value of a megabyte", QStringLiteral("object A: TX\n  Align = %1\nend").arg(megabyte), 2, 11,
         "Error reading A.Align: Name longer than 255 characters"},
        {"a long word where none belongs", QStringLiteral("object A: TX\n  object B: TY\n  end\n  %1\nend").arg(megabyte), 4, 3,
         "Expected \"object\" or \"end\" but found a name longer than 255 characters: properties come before the records inside"},
        {"a reference past the longest name", QStringLiteral("object A: TX\n  Link = F%1.B%1\nend").arg(QString(130, u'x')), 2, 10,
         "Error reading A.Link: Name longer than 255 characters"},
        {"a path of many short names", QStringLiteral("object A: TX\n  P%1 = 1\nend").arg(QStringLiteral(".P").repeated(200)), 2, 3,
         "Property path longer than 255 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (const std::optional<EParserError> e = ErrorOf([&] { ParseForm(c.text); })) {
            EXPECT_EQ(e->Message(), c.message);
            EXPECT_EQ(e->Line, c.line);
            EXPECT_EQ(e->Column, c.column);
        }
    }
}

// Definitions written elsewhere are often Windows-1252; after a byte-order mark a
// byte that is not UTF-8 is damage, and became U+FFFD without a word.
TEST(FormParser, DecodesUtf8AndOtherwiseWindows1252)
{
    // Some literals are split because a hexadecimal escape in C++ takes in every hexadecimal digit
    // that follows: "\xBF" and "a" written together would be one escape, too large for a char.
    // Joining the pieces would break them.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* text;
        TFormEncoding encoding;
    } reads[] = {
        {"UTF-8 with a mark", "\xEF\xBB\xBF"
                              "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         "\xEF\xBB\xBF"
         "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         TFormEncoding::Utf8},
        {"UTF-8 without one", "'Gr\xC3\xBC\xC3\x9F"
                              "e'",
         "'Gr\xC3\xBC\xC3\x9F"
         "e'",
         TFormEncoding::Utf8},
        {"ASCII", "object A: TX\r\nend", "object A: TX\r\nend", TFormEncoding::Utf8},
        {"Windows-1252", "'Caf\xE9 \xA3"
                         "5'",
         "'Caf\xC3\xA9 \xC2\xA3"
         "5'",
         TFormEncoding::Windows1252},
        {"the bytes the code page moves", "\x80\x93x\x94\x9F\x8A", "\xE2\x82\xAC\xE2\x80\x9Cx\xE2\x80\x9D\xC5\xB8\xC5\xA0", TFormEncoding::Windows1252},
        {"the bytes it leaves free", "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", TFormEncoding::Windows1252},
        {"UTF-8 but for one byte: all of it is one encoding", "\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9", TFormEncoding::Windows1252},
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(c.name);
        // Starts from the opposite of the expected encoding, so that a DecodeForm which leaves the
        // variable untouched fails the check. The call further down leaves the argument out, which
        // must give the same text.
        TFormEncoding encoding = c.encoding == TFormEncoding::Utf8 ? TFormEncoding::Windows1252 : TFormEncoding::Utf8;
        EXPECT_EQ(DecodeForm(c.bytes, &encoding), QString::fromUtf8(c.text));
        EXPECT_EQ(encoding, c.encoding);
        EXPECT_EQ(DecodeForm(c.bytes), QString::fromUtf8(c.text));
    }
    // The byte named is the one where the bad sequence starts, not the one where it breaks off:
    // for E2 82 followed by "c" that is E2 at column 3. C0 AF is a slash in two bytes where one is
    // enough, ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000, all of
    // which UTF-8 forbids.
    const struct {
        const char* name;
        QByteArray bytes;
        int line, column;
        const char* byte;
    } cases[] = {
        {"a stray byte", "object A: TX\n  Caption = '\xFF'", 2, 14, "FF"},
        {"a stray byte after long runs of both kinds", "object A: TX\r\n  Caption = '\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 caf\xC3\xA9 \xE2\x82\xAC' \xFF", 2, 28, "FF"},
        {"after CR and characters of every length", "\r\n\r\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x80", 3, 4, "80"},
        {"a cut sequence", "ab\xE2\x82"
                           "c",
         1, 3, "E2"},
        {"a sequence cut by the end", "ab\xF0\x9F\x98", 1, 3, "F0"},
        {"an overlong slash", "\xC0\xAF", 1, 1, "C0"},
        {"an overlong three-byte form", "\xE0\x80\xAF", 1, 1, "E0"},
        {"a surrogate", "x\xED\xA0\x80", 1, 2, "ED"},
        {"past U+10FFFF", "\n\xF4\x90\x80\x80", 2, 1, "F4"},
        {"a lead byte that never is one", "\xF8\x88\x80\x80\x80", 1, 1, "F8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The byte-order mark commits the input to UTF-8. Without it, these bytes would be taken
        // as Windows-1252 and raise no error. The mark takes up no column: in the surrogate row, x
        // is column 1 and the error is at column 2.
        const std::optional<EParserError> e = ErrorOf([&] { DecodeForm("\xEF\xBB\xBF" + c.bytes); });
        // Unlike the tables above, a row without an error ends the whole test here, because the
        // result is used directly afterwards.
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->Message(), QStringLiteral("Invalid UTF-8: the byte 0x%1 begins no character").arg(QLatin1String(c.byte)));
        EXPECT_EQ(e->Line, c.line);
        EXPECT_EQ(e->Column, c.column);
    }
}

namespace {

// Searches depth first, a record before its children, and returns the first match, so a name used
// twice gives the one that opens earlier in the text. The pointer refers into the given tree and
// is valid only as long as that tree lives. Null means that no record has the name.
const TComponentNode* FindRecord(const TComponentNode& node, QStringView name)
{
    if (node.Name == name)
        return &node;
    for (const TComponentNode& child : node.Children)
        if (const TComponentNode* found = FindRecord(child, name))
            return found;
    return nullptr;
}

// Counts the given record along with everything below it, so a form without children gives 1.
// Items of a collection are values and not children, and do not count.
int CountRecords(const TComponentNode& node)
{
    int count = 1;
    for (const TComponentNode& child : node.Children)
        count += CountRecords(child);
    return count;
}

/// A value in a few words, so that a table can say what it should be.
QString Spell(const TValue& v)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when a kind is added. The return after the switch is reached only by a value outside the
    // enumeration.
    switch (v.Kind) {
    case TValueKind::Integer:
        return QString::number(v.Integer);
    case TValueKind::Float:
        // Seventeen significant digits tell any two doubles apart, which is why the table expects
        // 0.00025000000000000001 for 0.00025. A whole value prints without a point, so 100 looks
        // the same as an Integer.
        return QString::number(v.Float, 'g', 17);
    case TValueKind::Boolean:
        return v.Boolean ? QStringLiteral("True") : QStringLiteral("False");
    case TValueKind::String:
    case TValueKind::Ident:
        return v.Text;
    case TValueKind::Set:
        return u'[' + v.Strings.join(u',') + u']';
    // The bar shows where one string ends and the next begins, and makes an empty string visible
    // as two bars in a row. A List uses blanks instead, so that the two kinds look different once
    // they hold more than one value.
    case TValueKind::StringList:
        return u'(' + v.Strings.join(u'|') + u')';
    case TValueKind::List: {
        QStringList parts;
        for (const TValue& e : v.Elements)
            parts << Spell(e);
        return u'(' + parts.join(u' ') + u')';
    }
    case TValueKind::Collection:
        return QStringLiteral("<%1 items>").arg(v.Items.size());
    case TValueKind::Binary:
        // Gives the full size but only the first eight bytes in hexadecimal, which keeps the table
        // short for pictures of thousands of bytes. A change further inside the data with the same
        // length would not be noticed.
        return QStringLiteral("{%1 bytes: %2}").arg(v.Data.size()).arg(QString::fromLatin1(v.Data.left(8).toHex()));
    }
    return {};
}

} // namespace

// Definitions of the kind other tools write: menus, action lists, tool bars, grids,
// tab sheets, an inherited form holding an inline frame, pictures, non-ASCII text in
// UTF-8 and in Windows-1252, CRLF line ends.
TEST(FormParser, ReadsDefinitionsWrittenElsewhere)
{
    // The number of records includes the root, as CountRecords does. The values are compared in
    // the notation of Spell, so a change there has to be made in this table too.
    const struct {
        const char* file;
        TFormEncoding encoding;
        const char* rootClass;
        int records;
        std::vector<std::array<const char*, 3>> values; // record, path, value spelled
    } cases[] = {
        {"editor.form",
         TFormEncoding::Utf8,
         "TEditorForm",
         23,
         {{"Memo1", "Lines.Strings", "(Welcome to Notes.||Type here; it's saved when you close the window.)"},
          {"StatusBar1", "Panels", "<3 items>"},
          {"ImageList1", "Bitmap", "{2358 bytes: 424d360900000000}"},
          {"OpenDialog1", "Options", "[ofHideReadOnly,ofPathMustExist,ofFileMustExist,ofEnableSizing]"},
          {"Exit1", "ShortCut", "32883"}}},
        {"settings.form",
         TFormEncoding::Utf8,
         "TSettingsDialog",
         12,
         {{"SettingsDialog", "DesignSize", "(471 371)"},
          {"Logo", "Picture.Data", "{3134 bytes: 07544269746d6170}"},
          {"LanguageCombo", "Items.Strings", "(English|Deutsch|Fran\u00E7ais)"},
          {"AutoSaveCheck", "Hint", "Saves every 'n' minutes"},
          {"ColourGrid", "FixedColor", "14737632"},
          {"ColourGrid", "ColWidths", "(120 64 240)"}}},
        {"customer-frame.form", TFormEncoding::Utf8, "TCustomerFrame", 6, {{"Notes", "Lines.Strings", "()"}, {"NameLabel", "FocusControl", "NameEdit"}}},
        {"order-dialog.form",
         TFormEncoding::Utf8,
         "TOrderDialog",
         10,
         {{"Notes", "Lines.Strings", "(Deliver to the back door;|ring twice.)"},
          {"Discount", "Precision", "0.00025000000000000001"},
          {"Discount", "MaxValue", "100"},
          {"Customer", "DataSet", "MainData.CustomerTable"}}},
        {"welcome-utf8.form",
         TFormEncoding::Utf8,
         "TWelcomeForm",
         5,
         {{"WelcomeForm", "Caption", "Willkommen \u2013 Bienvenue \u2013 \u3088\u3046\u3053\u305D"},
          {"Greeting", "Caption", "Gr\u00FC\u00DFe aus K\u00F6ln! \u00C7a va tr\u00E8s bien, merci. \r\nLine two of the greeting, with a quote: 'here' and an emoji \U0001F60A."},
          {"PriceLabel", "Caption", "Preis: 9,99 \u20AC"}}},
        {"customers-windows1252.form",
         TFormEncoding::Windows1252,
         "TKundenForm",
         4,
         {{"KundenForm", "Caption", "Kunden\u00FCbersicht \u2013 Caf\u00E9 M\u00FCller"},
          {"Hinweis", "Caption", "\u201E\u00D6ffnungszeiten\u201C: Mo\u2013Fr, Preise in \u20AC"},
          {"Liste", "Items.Strings", "(B\u00E4ckerei Sch\u00F6n|Cr\u00E8me br\u00FBl\u00E9e|Se\u00F1or N\u00FA\u00F1ez)"},
          {"Schliessen", "Caption", "&Schlie\u00DFen"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QFile file(QStringLiteral(":/testdata/definitions/%1").arg(QLatin1String(c.file)));
        // Stops the test if the resource is not built into the test program, as there would be
        // nothing to decode.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        TFormEncoding encoding{};
        const TComponentNode root = ParseForm(DecodeForm(file.readAll(), &encoding));
        EXPECT_EQ(encoding, c.encoding);
        EXPECT_EQ(root.ClassName, QLatin1String(c.rootClass));
        EXPECT_EQ(CountRecords(root), c.records);
        for (const auto& row : c.values) {
            const char* record = row[0];
            const char* path = row[1];
            const char* value = row[2];
            // Adds a name such as Memo1.Lines.Strings to the trace of the file, so a failed row
            // can be found without a debugger.
            SCOPED_TRACE(std::string(record) + "." + path);
            const TComponentNode* node = FindRecord(root, QString::fromLatin1(record));
            // Both lookups have to be ASSERTs: the next lines dereference the node and then the
            // iterator, and neither may be done when nothing was found.
            ASSERT_TRUE(node);
            const auto a = std::find_if(node->Props.begin(), node->Props.end(), [&](const TAssignment& p) { return p.Path == QLatin1String(path); });
            ASSERT_NE(a, node->Props.end());
            EXPECT_EQ(Spell(a->Value), QString::fromUtf8(value));
        }
    }
    // Reads one file a second time, for the header words and the index, which the table does not
    // cover. The tree is kept in a local variable because FindRecord returns a pointer into it.
    QFile order(QStringLiteral(":/testdata/definitions/order-dialog.form"));
    ASSERT_TRUE(order.open(QIODevice::ReadOnly));
    const TComponentNode root = ParseForm(DecodeForm(order.readAll()));
    EXPECT_EQ(root.Kind, TRecordKind::Inherited);
    const TComponentNode* frame = FindRecord(root, u"CustomerFrame1");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Kind, TRecordKind::Inline);
    EXPECT_EQ(frame->Index, 2);
    EXPECT_EQ(frame->Children.at(0).Kind, TRecordKind::Inherited);
}
