#include "Definitions.h"
#include "FormPreviewer.h"
#include "MessageBar.h"
#include "Placeholder.h"
#include "PropertyBrowser.h"
#include "TestSupport.h"
#include "application/TApplication.h"
#include "controls/buttons/TButton.h"
#include "mainform/MainForm.h"
#include "streaming/FormParser.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A failed open is recorded but does not stop the caller. The result is then empty, and the table
// test ends at its ASSERT_GE when it looks for the text to change.
QByteArray RealDefinition()
{
    QFile file(QStringLiteral(":/forms/TForm81.form"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

struct TChecks {
    int ExitCode = -1;
    QList<QStringList> Lines; // of each text, without the file name in front
};

/// Runs the checker once on all of `texts`, each in a file of its own: one process
/// rather than one for each case keeps the table quick.
TChecks RunFormcheck(const QList<QByteArray>& texts)
{
    // Must outlive the process below: its destructor deletes the files the checker reads.
    QTemporaryDir dir;
    QStringList paths;
    for (const QByteArray& text : texts) {
        // The size is read before the path is added, so the numbers start at 0 and equal the index
        // in `texts`.
        paths << dir.filePath(QStringLiteral("case%1.form").arg(paths.size()));
        // The file object ends with each turn of the loop, which flushes and closes it before the
        // checker starts.
        QFile file(paths.last());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QProcess check;
    check.start(QStringLiteral(FORMCHECK_PATH), paths);
    EXPECT_TRUE(check.waitForFinished(60000));
    TChecks result;
    // A crash becomes -1, which matches neither of the codes the tests expect, 0 and 1.
    result.ExitCode = check.exitStatus() == QProcess::NormalExit ? check.exitCode() : -1;
    // Gives a text without output an empty list, so callers can index Lines by case without a
    // bounds check.
    result.Lines.resize(paths.size());
    for (const QString& line : QString::fromUtf8(check.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        for (qsizetype i = 0; i < paths.size(); ++i) {
            // Comparing up to the colon and blank matches the whole file name; the 2 below skips
            // those two characters. Output that starts with none of the paths is dropped.
            if (line.startsWith(paths[i] + QStringLiteral(": ")))
                result.Lines[i] << line.mid(paths[i].size() + 2);
        }
    }
    return result;
}

/// The real window, given its definition as text.
class TTextForm81 : public TForm81 {
public:
    // Builds the window without a definition, so that the test can pass its own text to
    // LoadDefinition, made callable by the using-declaration below.
    TTextForm81()
        : TForm81(nullptr, TNoDefinition{}) {}
    using TForm81::LoadDefinition;
};

QByteArray Repeat(const char* line, int times)
{
    return QByteArray(line).repeated(times);
}

struct TMalformed {
    const char* Name;
    QByteArray Text;
    int Line, Column;    // the place of the first error
    const char* Message; // the first line, up to the place
    const char* Suggestion;
};

/// Each case changes the real definition at one place (or replaces it). Line and column
/// are counted from where `find` stands in the real definition.
QList<TMalformed> MalformedTable()
{
    const QByteArray real = RealDefinition();
    struct Case {
        const char* name;
        QByteArray find, replace; // empty find: `replace` is the whole text
        const char* message;      // the first line, up to the place
        int lineDelta, column;    // the place: line of `find` + lineDelta, column
        const char* suggestion = "";
    };
    const QByteArray after = "  TextHeight = 13\n"; // the last property of the window
    const Case cases[] = {
        {"30,000 nested records", after, after + Repeat("object P: TPanel\n", 30000) + Repeat("end\n", 30000),
         "Records and collection items nest more than 200 deep", 200, 1},
        {"20,000 nested collection items", after, after + Repeat("C = <item\n", 20000) + Repeat("end>\n", 20000),
         "Error reading Form81.C", 200, 6},
        {"a string of 70,000 characters", "'What New", "'" + QByteArray(70000, 'x') + "What New",
         "Error reading Form81.Caption: String longer than 65536 characters", 0, 13},
        {"an empty value with more lines below", "OnClick = Button6Click", "OnClick =",
         "Error reading Button6.OnClick: Expected a value after \"=\" but found the end of the line", 0, 22},
        {"2^63", "ClientWidth = 638", "ClientWidth = 9223372036854775808", "Error reading Form81.ClientWidth: Number out of range", 0, 17},
        {"2^31", "ClientWidth = 638", "ClientWidth = 2147483648",
         "Error reading Form81.ClientWidth: Invalid property value (expected a whole number from -2147483648 to 2147483647)", 0, 17},
        {"a button inside a button", "OnClick = Button6Click\n", "OnClick = Button6Click\nobject Inner: TButton\nend\n",
         "Error reading Inner: TButton cannot hold TButton", 1, 1},
        {"a tab sheet outside a page control", after, after + "object Stray: TTabSheet\nend\n",
         "Error reading Stray: TabSheet must have a PageControl as its parent", 1, 1},
        {"a control inside a page control", "      object TabSheet1: TTabSheet", "      object Stray: TPanel\n      end\n      object TabSheet1: TTabSheet",
         "Error reading Stray: Only TabSheets can be inserted into a PageControl", 0, 7},
        {"unknown class", "object Button6: TButton", "object Button6: TButtn", "Class TButtn not found", 0, 27, "TButton"},
        {"unknown property", "ClientWidth = 638", "ClientWidht = 638", "Error reading Form81.ClientWidht: Property ClientWidht does not exist",
         0, 3, "ClientWidth"},
        {"a fraction", "ClientWidth = 638", "ClientWidth = 638.5",
         "Error reading Form81.ClientWidth: Invalid property value (expected a whole number, without a fraction or an exponent)", 0, 17},
        {"a continued string left open", "'and then developers", "'and then developers\n",
         "Error reading Label14.Caption: Unterminated string", 0, 15},
        {"wrong type", "ClientWidth = 638", "ClientWidth = '638'", "Error reading Form81.ClientWidth: Invalid property value", 0, 17},
        {"unterminated string", "2009'", "2009", "Error reading Form81.Caption: Unterminated string", 0, 13},
        {"duplicate name", "object Button7: TButton", "object Button6: TButton", "Error reading Button6: A component named Button6 already exists",
         0, 11},
        {"missing reference", "ActivePage = TabSheet2", "ActivePage = TabSheet9", "Error reading PageControl1.ActivePage: Invalid property value",
         0, 20, "TabSheet1"},
        {"empty file", "", "", "Expected \"object\" but found the end of the text", 0, 1},
        {"binary garbage", "", QByteArray("\x00\xff\xfe\x01TPF0\x7f\x80", 10), "Expected \"object\" but found the character U+0000", 0, 1},
        {"an error in CRLF text", "ClientWidth = 638", "ClientWidth = 63x", "Error reading Form81.ClientWidth: Unexpected \"x\" in a number", 0, 19},
        {"an error in old-Mac text", "ClientWidth = 638", "ClientWidth = 63x", "Error reading Form81.ClientWidth: Unexpected \"x\" in a number", 0, 19},
        // A window without an area was never mapped: the program ran on with nothing to show.
        {"a window 0 wide", "ClientWidth = 638", "ClientWidth = 0",
         "Error reading Form81.ClientWidth: Invalid property value (expected a whole number from 1 to 2147483647)", 0, 17},
        {"a window -638 wide", "ClientWidth = 638", "ClientWidth = -638",
         "Error reading Form81.ClientWidth: Invalid property value (expected a whole number from 1 to 2147483647)", 0, 17},
        {"a window -1 high", "ClientHeight = 548", "ClientHeight = -1",
         "Error reading Form81.ClientHeight: Invalid property value (expected a whole number from 1 to 2147483647)", 0, 18},
        {"a window whose outer height is 0", "ClientHeight = 548", "Height = 0",
         "Error reading Form81.Height: Invalid property value (expected a whole number from 1 to 2147483647)", 0, 12},
        {"a child named as the window", "object Button7: TButton", "object FORM81: TButton", "Error reading FORM81: A component named FORM81 already exists",
         0, 11},
        {"a byte that is not UTF-8 after a mark", "What New", "What \xFFNew", "Invalid UTF-8: the byte 0xFF begins no character", 0, 19},
        {"a NUL in a string", "What New", QByteArray("What\0New", 8), "Error reading Form81.Caption: A string cannot hold the character U+0000", 0, 18},
        {"a misspelt handler", "OnClick = Button5Click", "OnClick = Button5Clik", "Error reading Button5.OnClick: Invalid property value", 0, 23,
         "Button5Click"},
        {"a handler of another event's parameters", "OnClick = Button6Click", "OnClick = LinkLabel1LinkClick",
         "Error reading Button6.OnClick: Invalid property value (expected a handler with the event's parameters)", 0, 23},
        {"a name of a megabyte", "object Button7: TButton", "object " + QByteArray(1 << 20, 'B') + ": TButton", "Name longer than 255 characters", 0, 18},
    };
    QList<TMalformed> table;
    for (const Case& c : cases) {
        QByteArray text = real;
        int line = 1;
        if (!c.find.isEmpty()) {
            const qsizetype at = real.indexOf(c.find);
            EXPECT_GE(at, 0) << c.name;
            line = int(real.left(at).count('\n')) + 1 + c.lineDelta;
            text.replace(at, c.find.size(), c.replace);
        } else {
            text = c.replace;
        }
        if (QByteArray(c.name).contains("CRLF"))
            text.replace("\n", "\r\n");
        if (QByteArray(c.name).contains("old-Mac"))
            text.replace("\n", "\r");
        if (QByteArray(c.name).contains("after a mark"))
            text.prepend("\xEF\xBB\xBF");
        table.append({c.name, text, line, c.column, c.message, c.suggestion});
    }
    return table;
}

} // namespace

// The checker must exit 1 and give, first, the error with its place.
TEST(MalformedDefinition, TheCheckerRefusesEachWithItsMessageAndPlace)
{
    const QList<TMalformed> cases = MalformedTable();
    QList<QByteArray> texts;
    for (const TMalformed& c : cases)
        texts << c.Text;
    const TChecks checks = RunFormcheck(texts);
    EXPECT_EQ(checks.ExitCode, 1);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const TMalformed& c = cases[i];
        const int line = c.Line, column = c.Column;
        SCOPED_TRACE(c.Name);
        ASSERT_FALSE(checks.Lines[i].isEmpty());
        const QString first = checks.Lines[i].first();
        EXPECT_LT(first.size(), 4000) << "a report that quotes the input at length";
        EXPECT_TRUE(first.startsWith(QString::fromUtf8(c.Message))) << first.left(300).toStdString();
        const QString place = QStringLiteral("(line %1, column %2)").arg(line).arg(column);
        EXPECT_TRUE(first.contains(place)) << first.left(300).toStdString() << " lacks " << place.toStdString();
        if (*c.Suggestion) {
            EXPECT_TRUE(first.endsWith(QStringLiteral("; did you mean \"%1\"?").arg(c.Suggestion))) << first.toStdString();
        }
        // The program's start-up reads the definition the same way: the error that ends
        // it, and the box it shows, name the same place.
        try {
            TTextForm81 form;
            form.LoadDefinition(DecodeForm(texts[i]));
            ADD_FAILURE() << "the window was built";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line, line);
            EXPECT_EQ(e.Column, column);
            EXPECT_TRUE(StartupErrorText(QStringLiteral("Showcase"), e).contains(QStringLiteral("line %1, column %2").arg(line).arg(column)));
        }
    }
}

// An editor's byte-order mark, Windows or old-Mac line ends, or the Windows code page
// change nothing.
TEST(MalformedDefinition, ByteOrderMarkAndCrlfAreRead)
{
    const QByteArray real = RealDefinition();
    // With a comment, which once ran to the end of an old-Mac file.
    const QByteArray commented = "// the main window\n" + real;
    QByteArray crlf = commented, cr = commented;
    crlf.replace("\n", "\r\n");
    cr.replace("\n", "\r");
    QByteArray windows1252 = real;
    windows1252.replace("What New", "What\xA0New \x80 \xE9");
    const TChecks checks = RunFormcheck({"\xEF\xBB\xBF" + real, crlf, "\xEF\xBB\xBF" + crlf, cr, windows1252});
    EXPECT_EQ(checks.ExitCode, 0);
    for (const QStringList& lines : checks.Lines)
        EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
}

// The previewer once showed as good what the checker and the program refuse (bytes
// that are no UTF-8, a misspelt handler). For every case of the table, and for sound
// definitions beside them, its error bar shows exactly when the checker, run on that
// file alone, exits 1, and its first line is the checker's.
TEST(MalformedDefinition, ThePreviewerShowsItsBarExactlyWhenTheCheckerRefuses)
{
    QList<std::pair<QString, QByteArray>> cases;
    for (const TMalformed& c : MalformedTable())
        cases.append({QString::fromUtf8(c.Name), c.Text});
    const QByteArray real = RealDefinition();
    QByteArray crlf = real;
    crlf.replace("\n", "\r\n");
    cases.append({QStringLiteral("the real definition"), real});
    cases.append({QStringLiteral("with a byte-order mark and CRLF"), "\xEF\xBB\xBF" + crlf});
    cases.append({QStringLiteral("a plain form with a handler"), "object Form1: TForm\n  OnCreate = FormCreate\nend\n"});

    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> checks;
    QStringList paths;
    for (const auto& [name, text] : cases) {
        paths << dir.filePath(QStringLiteral("case%1.form").arg(paths.size()));
        QFile file(paths.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        checks.push_back(std::make_unique<QProcess>());
        checks.back()->start(QStringLiteral(FORMCHECK_PATH), {paths.last()});
    }
    int refused = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(cases[i].first.toStdString());
        QProcess& check = *checks[size_t(i)];
        ASSERT_TRUE(check.waitForFinished(60000));
        ASSERT_EQ(check.exitStatus(), QProcess::NormalExit);
        const QString first = QString::fromUtf8(check.readAllStandardOutput()).section(u'\n', 0, 0);
        TFormPreviewer view(paths[i]);
        const bool loaded = view.Reload();
        EXPECT_EQ(view.ErrorBar()->isVisibleTo(&view), check.exitCode() == 1);
        EXPECT_EQ(loaded, check.exitCode() == 0);
        if (check.exitCode() == 1) {
            ++refused;
            EXPECT_EQ(view.Error().section(u'\n', 0, 0), first);
            EXPECT_EQ(view.ErrorBar()->Text(), view.Error());
        }
    }
    EXPECT_EQ(refused, cases.size() - 3);
}

// The checker blocked for ever on a pipe and grew past 300 MB on /dev/zero: what is no
// regular file, and a file over the previewer's limit, is refused at once.
TEST(MalformedDefinition, TheCheckerRefusesWhatIsNoDefinitionWithoutBlocking)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = dir.filePath(QStringLiteral("large.form"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kDefinitionLimit + 1));
    }
    const struct {
        QString Path;
        const char* Reason;
    } cases[] = {
        {fifo, "not a regular file"},
        {QStringLiteral("/dev/zero"), "not a regular file"},
        {dir.path(), "not a regular file"},
        {large, "larger than 16 MiB; not a definition"},
        {dir.filePath(QStringLiteral("missing.form")), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        QProcess check;
        check.start(QStringLiteral(FORMCHECK_PATH), {c.Path});
        ASSERT_TRUE(check.waitForFinished(20000));
        EXPECT_EQ(check.exitCode(), 2);
        EXPECT_TRUE(check.readAllStandardOutput().isEmpty());
        EXPECT_TRUE(QString::fromLocal8Bit(check.readAllStandardError()).contains(c.Path + QStringLiteral(": cannot read: ") + QLatin1String(c.Reason)));
    }
}

namespace {

/// A window written for a larger component set: a root class of its own, a grid this
/// one lacks holding a button, and properties no class here publishes.
const char kWrittenElsewhere[] = R"(object MainWindow: TMyMainWindow
  Caption = 'Written elsewhere'
  ClientWidth = 400
  ClientHeight = 260
  OldStyle = 3
  object Grid1: TStringGrid
    Left = 8
    Top = 8
    Width = 240
    Height = 120
    ColCount = 5
    object Inner: TButton
      Left = 10
      Top = 70
      Width = 90
      Height = 25
      Caption = 'Inside'
      Flat = True
    end
  end
  object Ok: TButton
    Left = 300
    Top = 220
    Width = 75
    Height = 25
    Caption = 'OK'
    OnClick = OkClick
  end
end
)";

} // namespace

// Leniently the previewer shows a definition written elsewhere, placeholders for what
// it lacks; the checker refuses the same file, or with --lenient lists what was not
// shown as warnings, and the two still agree on every real error.
TEST(MalformedDefinition, LenientlyAnyDefinitionShowsWithPlaceholdersAndTheCheckerWarns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Elsewhere.form"));
    const QString broken = dir.filePath(QStringLiteral("Broken.form"));
    QByteArray brokenText(kWrittenElsewhere);
    brokenText.replace("Width = 75", "Width = '75'");
    for (const auto& [file, text] : {std::pair{path, QByteArray(kWrittenElsewhere)}, std::pair{broken, brokenText}}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    auto run = [](const QStringList& args) {
        QProcess check;
        check.start(QStringLiteral(FORMCHECK_PATH), args);
        EXPECT_TRUE(check.waitForFinished(60000));
        return std::pair{check.exitCode(), QString::fromUtf8(check.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)};
    };
    const auto [strictCode, strictLines] = run({path});
    EXPECT_EQ(strictCode, 1);
    ASSERT_FALSE(strictLines.isEmpty());
    EXPECT_EQ(strictLines.first(), path + QStringLiteral(": Class TMyMainWindow not found (line 1, column 20)"));
    const auto [lenientCode, warnings] = run({QStringLiteral("--lenient"), path});
    EXPECT_EQ(lenientCode, 0);
    const QStringList expected{
        path + QStringLiteral(": warning: Class TStringGrid not found (line 6, column 17)"),
        path + QStringLiteral(": warning: Error reading MainWindow.OldStyle: Property OldStyle does not exist (line 5, column 3)"),
        path + QStringLiteral(": warning: Error reading Grid1.ColCount: Property ColCount does not exist (line 11, column 5)"),
        path + QStringLiteral(": warning: Error reading Inner.Flat: Property Flat does not exist (line 18, column 7); did you mean \"Font\"?"),
    };
    EXPECT_EQ(warnings, expected);

    TFormPreviewer view(path);
    EXPECT_FALSE(view.Reload());
    EXPECT_EQ(view.Error().section(u'\n', 0, 0), strictLines.first());
    view.SetLenient(true);
    ASSERT_TRUE(view.HasLoaded()) << view.Error().toStdString();
    EXPECT_FALSE(view.ErrorBar()->isVisibleTo(&view));
    TForm* form = view.Form();
    EXPECT_EQ(form->ClassName(), QStringLiteral("TForm"));
    EXPECT_EQ(form->Caption(), QStringLiteral("Written elsewhere"));
    auto* grid = dynamic_cast<TPlaceholder*>(form->FindComponent(u"Grid1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->BoundsRect(), QRect(8, 8, 240, 120));
    EXPECT_EQ(grid->Caption(), QStringLiteral("Grid1: TStringGrid"));
    auto* inner = As<TButton>(form->FindComponent(u"Inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Parent(), grid);
    EXPECT_EQ(inner->Caption(), QStringLiteral("Inside"));
    EXPECT_NE(As<TButton>(form->FindComponent(u"Ok")), nullptr);
    // The bar names the root's class and counts what was not shown; the inspector lists it.
    const QString note = view.NoteBar()->Text();
    EXPECT_TRUE(note.contains(QStringLiteral("MainWindow is a TMyMainWindow"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("1 record of a class not found and 3 properties not published"))) << note.toStdString();
    QStringList listed;
    for (int i = 0; i < view.Inspector()->NotShown()->topLevelItemCount(); ++i)
        listed << path + QStringLiteral(": warning: ") + view.Inspector()->NotShown()->topLevelItem(i)->text(0);
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), QSet<QString>(expected.begin(), expected.end()));

    // A real error is one in either mode, and the two agree on it.
    const auto [brokenCode, brokenLines] = run({QStringLiteral("--lenient"), broken});
    EXPECT_EQ(brokenCode, 1);
    TFormPreviewer refused(broken);
    refused.SetLenient(true);
    EXPECT_FALSE(refused.HasLoaded());
    ASSERT_FALSE(brokenLines.filter(QStringLiteral("Ok.Width")).isEmpty());
    EXPECT_EQ(refused.Error().section(u'\n', 0, 0), brokenLines.filter(QStringLiteral("Ok.Width")).first());
}
