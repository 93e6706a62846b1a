// Definitions written for other component sets: leniently the previewer shows each
// record of a class the layer lacks as a placeholder at its place, fitted, hidden or
// aligned where the record leaves out what its class would give; the checker lists what
// was left out as warnings only when asked to.

#include "Definitions.h"
#include "FormPreviewer.h"
#include "MessageBar.h"
#include "Placeholder.h"
#include "PropertyBrowser.h"
#include "TestSupport.h"
#include "streaming/FormParser.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A file that does not open is recorded as a failure but does not stop the caller, which goes on
// with no bytes; the expectations on its content then fail as well.
QByteArray Resource(const QString& name)
{
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Gives the bytes as stored, not decoded to text, so that the previewer and the checker meet each
// definition in its own encoding once it is written to disk.
QByteArray Definition(const char* file)
{
    return Resource(QStringLiteral(":/testdata/definitions/%1").arg(QLatin1String(file)));
}

/// What each of the definitions leaves out.
struct TLeftOut {
    const char* File;
    const char* Root;
    const char* RootClass;
    // Classes counts records and Properties single properties. Their sum is what both tools must
    // report: for editor.form 13 + 47 = 60 rows in the inspector and 60 warnings from the checker.
    int Classes, Properties;
};

// The order matters to the checker test, which pairs entry i with paths[i] and expects fixed
// messages from entries 0 and 1. The preview test looks its entry up by file name, so each file it
// previews must be listed here.
const TLeftOut kDefinitions[] = {
    {"editor.form", "EditorForm", "TEditorForm", 13, 47},
    {"settings.form", "SettingsDialog", "TSettingsDialog", 3, 28},
    {"customer-frame.form", "CustomerFrame", "TCustomerFrame", 1, 2},
    {"order-dialog.form", "OrderDialog", "TOrderDialog", 4, 6},
    {"welcome-utf8.form", "WelcomeForm", "TWelcomeForm", 1, 2},
    {"customers-windows1252.form", "KundenForm", "TKundenForm", 1, 2},
};

// The file is closed when this returns, so the bytes are on disk for another reader, the checker's
// process included. The path is good only as long as `dir` lives, which removes its files when
// destroyed.
QString Written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

// Each definition is loaded leniently and shown in a window of its own, then checked from the
// inside out: the single boxes, our controls inside boxes, the stacking of aligned ones, and last
// the counts in the note bar and the inspector.
TEST(ForeignDefinition, EachPreviewsWithItsPlaceholdersWhereTheRecordsPutThem)
{
    // A size of -1 is the one fitted to the text; an empty place is not checked (laid
    // out by alignment inside a control of ours, or hidden). Lines: how the text is
    // set, 0 where not checked.
    struct TBox {
        const char* Name;
        const char* Class;
        const char* Parent;
        // QRect::isNull holds only when width and height are both 0. So {} is skipped, while {0,
        // 0, -1, -1} still checks the corner and the fitted size.
        QRect Place;
        TAlign Align = alNone;
        bool Visible = true;
        int Lines = 0;
    };
    // The fitted sizes follow from the neighbours: ToolButton3 starts at 46 and ToolButton4 at 54,
    // which leaves it 8 wide; the bar is 29 high with a frame of one pixel, which leaves its
    // buttons 28. Moving a record in the test data changes these numbers.
    const struct {
        const char* File;
        std::vector<TBox> Boxes;
        std::vector<std::pair<const char*, const char*>> Held; // a control of ours, its placeholder
        std::vector<const char*> Stacked;                      // top to bottom, filling the form
    } cases[] = {
        {"editor.form",
         {// Its class's default alignment left out, found from its place: above the memo.
          {"ToolBar1", "TToolBar", "EditorForm", {0, 0, 624, 29}, alTop, true, 1},
          // Fitted short of the next button on the row and of the bar's bottom edge,
          // inside its frame: one line, then.
          {"ToolButton1", "TToolButton", "ToolBar1", {0, 0, 23, 28}},
          {"ToolButton3", "TToolButton", "ToolBar1", {46, 0, 8, 28}},
          {"ToolButton4", "TToolButton", "ToolBar1", {54, 0, -1, 28}, alNone, true, 1},
          {"Memo1", "TMemo", "EditorForm", {}, alClient, true, 1},
          {"StatusBar1", "TStatusBar", "EditorForm", {}, alBottom},
          {"MainMenu1", "TMainMenu", "EditorForm", {40, 64, -1, -1}, alNone, true, 2},
          {"ActionList1", "TActionList", "EditorForm", {104, 64, -1, -1}},
          // Items of a list with no size: nothing to show.
          {"FileNew", "TAction", "ActionList1", {}, alNone, false},
          {"EditCut", "TEditCut", "ActionList1", {}, alNone, false},
          {"OpenDialog1", "TOpenDialog", "EditorForm", {232, 64, -1, -1}}},
         {},
         {"ToolBar1", "Memo1", "StatusBar1"}},
        {"settings.form",
         {{"Logo", "TImage", "GeneralSheet", {16, 16, 32, 32}},
          {"LanguageCombo", "TComboBox", "GeneralSheet", {144, 16, 169, 21}},
          {"ColourGrid", "TStringGrid", "ColoursSheet", {}, alClient}},
         {},
         {}},
        {"customer-frame.form", {{"Notes", "TMemo", "CustomerFrame", {88, 64, 224, 48}}}, {}, {}},
        {"order-dialog.form",
         {{"CustomerFrame1", "TCustomerFrame", "OrderDialog", {8, 8, 320, 120}},
          // Its ancestor's definition, not this one, gives its place.
          {"Notes", "TMemo", "CustomerFrame1", {0, 0, -1, -1}},
          {"Discount", "TFloatField", "OrderDialog", {200, 136, 40, -1}},
          {"Customer", "TDataSource", "OrderDialog", {240, 136, -1, -1}}},
         {{"NameEdit", "CustomerFrame1"}},
         {}},
        {"welcome-utf8.form", {{"CloseButton", "TBitBtn", "WelcomeForm", {329, 227, 75, 25}}}, {}, {}},
        {"customers-windows1252.form", {{"Liste", "TListBox", "KundenForm", {8, 32, 384, 230}}}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        // Both names are wrapped because comparing two const char* would compare addresses, not
        // text. The result is dereferenced at once, so a case whose file is not in kDefinitions
        // must not be added.
        const TLeftOut& left = *std::find_if(std::begin(kDefinitions), std::end(kDefinitions),
                                             [&](const TLeftOut& d) { return QLatin1String(d.File) == QLatin1String(c.File); });
        // Declared before the view, so it is destroyed after it and the file stays in place for as
        // long as the view may read it.
        QTemporaryDir dir;
        TFormPreviewer view(Written(dir, QLatin1String(c.File), Definition(c.File)));
        // Has to come before the load is judged: these definitions name classes the layer lacks,
        // and the checker refuses all of them in strict mode.
        view.SetLenient(true);
        ASSERT_TRUE(view.HasLoaded()) << view.Error().toStdString();
        view.show();
        // The visibility checks below need a window that is really on screen. A failed ASSERT here
        // leaves the whole test, the remaining definitions included.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        TForm* form = view.Form();
        // The root's own class is lacking too, so a plain TForm stands in for it; the class as
        // written is found only in the note bar's text, checked further down.
        EXPECT_EQ(form->ClassName(), QStringLiteral("TForm"));
        for (const TBox& b : c.Boxes) {
            SCOPED_TRACE(b.Name);
            // The cast gives null for a name not found and also for a control of one of our
            // classes, so a class the layer comes to support fails here and needs its entry taken
            // out.
            auto* box = dynamic_cast<TPlaceholder*>(form->FindComponent(QString::fromLatin1(b.Name)));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->RecordClass(), QLatin1String(b.Class));
            ASSERT_NE(box->Parent(), nullptr);
            EXPECT_EQ(box->Parent()->Name(), QLatin1String(b.Parent));
            EXPECT_EQ(box->Align(), b.Align);
            // isHidden tells whether the box itself was hidden. isVisible would also be false for
            // a box on a page that is not in front, though nothing is wrong with it.
            EXPECT_EQ(box->isHidden(), !b.Visible);
            if (!b.Place.isNull()) {
                // Each side is replaced on its own: {54, 0, -1, 28} takes the fitted width and
                // keeps 28 as its height. The fitted size is asked of the box because it depends
                // on the text.
                const QSize fit = box->FittingSize();
                EXPECT_EQ(box->BoundsRect(), QRect(b.Place.x(), b.Place.y(), b.Place.width() < 0 ? fit.width() : b.Place.width(),
                                                   b.Place.height() < 0 ? fit.height() : b.Place.height()));
            }
            if (b.Lines == 1) {
                EXPECT_EQ(box->TextLines(), QStringList{QStringLiteral("%1: %2").arg(QLatin1String(b.Name), QLatin1String(b.Class))});
            } else if (b.Lines == 2) {
                EXPECT_EQ(box->TextLines(), (QStringList{QLatin1String(b.Name), QLatin1String(b.Class)}));
            }
            // Hidden boxes end here, so their frame, fill and accessible name are not checked.
            if (!b.Visible)
                continue;
            // A framed box; the name and class are said where it is too small to show them.
            const QImage pixels = box->grab().toImage();
            // The corner pixel must be frame and the one diagonally inside it fill, which holds
            // the frame to one pixel at that corner. Widget and image coordinates agree only at a
            // device pixel ratio of 1.
            EXPECT_EQ(pixels.pixelColor(box->Width() - 1, box->Height() - 1), TPlaceholder::FrameColor());
            EXPECT_EQ(pixels.pixelColor(box->Width() - 2, box->Height() - 2), TPlaceholder::FillColor());
            EXPECT_EQ(box->accessibleName(), QStringLiteral("%1: %2").arg(QLatin1String(b.Name), QLatin1String(b.Class)));
        }
        for (const auto& [child, holder] : c.Held) {
            auto* control = dynamic_cast<TControl*>(form->FindComponent(QString::fromLatin1(child)));
            ASSERT_NE(control, nullptr) << child;
            ASSERT_NE(control->Parent(), nullptr) << child;
            EXPECT_EQ(control->Parent()->Name(), QLatin1String(holder)) << child;
            // isVisible is true only if every ancestor is shown as well, so this also proves that
            // the placeholder around the control does not hide it.
            EXPECT_TRUE(control->Widget()->isVisible()) << child;
        }

        // Running bottom edge of the stack: each control must start where the one before ended and
        // span the client width. With a tool bar 29 high, Memo1 has to start at 29.
        int top = 0;
        for (const char* name : c.Stacked) {
            const auto* box = dynamic_cast<TControl*>(form->FindComponent(QString::fromLatin1(name)));
            ASSERT_NE(box, nullptr) << name;
            EXPECT_EQ(box->BoundsRect(), QRect(0, top, form->ClientWidth(), box->Height())) << name;
            top += box->Height();
        }
        // Without a stack `top` is still 0 and would never match the form's height. With one,
        // equality means the controls fill the form with no gap and no overlap.
        if (!c.Stacked.empty()) {
            EXPECT_EQ(top, form->ClientHeight());
        }

        // The bar names the root's class and counts what was left out; the inspector lists it.
        const QString note = view.NoteBar()->Text();
        EXPECT_TRUE(note.contains(QStringLiteral("%1 is a %2").arg(QLatin1String(left.Root), QLatin1String(left.RootClass))))
            << note.toStdString();
        // The wording changes for a single record. Properties need no such case, as the smallest
        // count in kDefinitions is 2.
        const QString records = left.Classes == 1 ? QStringLiteral("1 record of a class not found")
                                                  : QStringLiteral("%1 records of classes not found").arg(left.Classes);
        EXPECT_TRUE(note.contains(QStringLiteral("Not shown: %1 and %2 properties not published").arg(records).arg(left.Properties)))
            << note.toStdString();
        // The inspector keeps a flat list, one top-level row for each record or property left out.
        EXPECT_EQ(view.Inspector()->NotShown()->topLevelItemCount(), left.Classes + left.Properties);
        EXPECT_TRUE(view.Error().isEmpty());
    }
}

// Small definitions, one rule each: what the box of a record that leaves something out
// becomes.
TEST(ForeignDefinition, ABoxFillsInWhatItsRecordLeavesOut)
{
    const struct {
        const char* Name;
        const char* Records; // inside a form of client size 200 x 100
        const char* Box;
        QRect Place; // a size of -1 is the fitted one
        TAlign Align;
        bool Visible;
    } cases[] = {
        {"along the top", "object B: TBar\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 20\nend\n", "B", {0, 0, 200, 20}, alTop, true},
        {"along the bottom", "object B: TBar\n  Left = 0\n  Top = 80\n  Width = 200\n  Height = 20\nend\n", "B", {0, 80, 200, 20}, alBottom, true},
        {"down the left", "object B: TBar\n  Left = 0\n  Top = 0\n  Width = 30\n  Height = 100\nend\n", "B", {0, 0, 30, 100}, alLeft, true},
        {"down the right", "object B: TBar\n  Left = 170\n  Top = 0\n  Width = 30\n  Height = 100\nend\n", "B", {170, 0, 30, 100}, alRight, true},
        {"over the whole form, no edge", "object B: TBar\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 100\nend\n", "B", {0, 0, 200, 100}, alNone, true},
        {"short of an edge", "object B: TBar\n  Left = 0\n  Top = 1\n  Width = 199\n  Height = 20\nend\n", "B", {0, 1, 199, 20}, alNone, true},
        {"an alignment given stays",
         "object B: TBar\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 20\n  Align = alNone\nend\n",
         "B",
         {0, 0, 200, 20},
         alNone,
         true},
        {"no height given: fitted, and not aligned", "object B: TBar\n  Left = 0\n  Top = 0\n  Width = 200\nend\n", "B", {0, 0, 200, -1}, alNone, true},
        {"fitted short of the next on its row",
         "object A: TThing\n  Left = 10\n  Top = 10\nend\nobject Z: TThing\n  Left = 20\n  Top = 12\nend\n",
         "A",
         {10, 10, 10, -1},
         alNone,
         true},
        {"not short of one below",
         "object A: TThing\n  Left = 10\n  Top = 10\nend\nobject Z: TThing\n  Left = 20\n  Top = 90\nend\n",
         "A",
         {10, 10, -1, -1},
         alNone,
         true},
        {"fitted above its parent's bottom",
         "object P: TThing\n  Width = 100\n  Height = 20\n  object I: TItem\n    Left = 5\n    Top = 4\n  end\nend\n",
         "I",
         {5, 4, -1, 15},
         alNone,
         true},
        {"no place in a list with no size: hidden",
         "object L: TList\n  Left = 8\n  Top = 8\n  object I: TItem\n  end\nend\n",
         "I",
         {},
         alNone,
         false},
        {"no place in a box with a size: shown at its corner",
         "object L: TList\n  Width = 100\n  Height = 50\n  object I: TItem\n  end\nend\n",
         "I",
         {0, 0, -1, -1},
         alNone,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The records carry their own line breaks, the last one included, so that the form's
        // closing `end` starts a line of its own.
        const QString text = QStringLiteral("object F: TForm\n  ClientWidth = 200\n  ClientHeight = 100\n%1end\n").arg(QString::fromLatin1(c.Records));
        QStringList classes, properties;
        // The load writes into these two lists through the pointers, so they must outlive it;
        // declared inside the loop, they start empty for each case.
        const TLenientLoad skip = LenientLoad(&classes, &properties);
        TForm form(nullptr);
        LoadForm(form, ParseForm(text), {}, {}, {}, &skip);
        form.Show();
        auto* box = dynamic_cast<TPlaceholder*>(form.FindComponent(QString::fromLatin1(c.Box)));
        ASSERT_NE(box, nullptr);
        // Place, size and Align of an unknown class are used for its box and so must not be listed
        // as left out.
        EXPECT_TRUE(properties.isEmpty()) << properties.join(u'\n').toStdString();
        EXPECT_EQ(box->Align(), c.Align);
        EXPECT_EQ(box->isHidden(), !c.Visible);
        if (!c.Place.isNull()) {
            const QSize fit = box->FittingSize();
            EXPECT_EQ(box->BoundsRect(), QRect(c.Place.x(), c.Place.y(), c.Place.width() < 0 ? fit.width() : c.Place.width(),
                                               c.Place.height() < 0 ? fit.height() : c.Place.height()));
        }
    }

    // A box too narrow for its text on one line sets the name over the class; one too
    // low for two lines keeps one, cut short.
    QStringList classes, properties;
    const TLenientLoad skip = LenientLoad(&classes, &properties);
    TForm form(nullptr);
    // Narrow gives no height and can grow to two lines, while Low is held to 14 pixels, too few
    // for two.
    LoadForm(form,
             ParseForm(u"object F: TForm\n  object Narrow: TWideThing\n    Width = 60\n  end\n"
                       u"  object Low: TWideThing\n    Top = 50\n    Width = 60\n    Height = 14\n  end\nend\n"),
             {}, {}, {}, &skip);
    EXPECT_EQ(dynamic_cast<TPlaceholder*>(form.FindComponent(u"Narrow"))->TextLines(),
              (QStringList{QStringLiteral("Narrow"), QStringLiteral("TWideThing")}));
    // TextLines still holds the whole text; the cut does not show in it.
    EXPECT_EQ(dynamic_cast<TPlaceholder*>(form.FindComponent(u"Low"))->TextLines(), QStringList{QStringLiteral("Low: TWideThing")});
}

TEST(ForeignDefinition, TheCheckerListsWarningsWithPlacesOnlyWhenAsked)
{
    QTemporaryDir dir;
    QStringList paths;
    for (const TLeftOut& d : kDefinitions)
        paths << Written(dir, QLatin1String(d.File), Definition(d.File));
    // Runs the checker once over all given files. A crash is turned into -1, which can match
    // neither of the expected codes 0 and 1. Empty parts are dropped so that the final line break
    // does not count as a message.
    const auto run = [](const QStringList& arguments) {
        QProcess check;
        check.start(QStringLiteral(FORMCHECK_PATH), arguments);
        EXPECT_TRUE(check.waitForFinished(60000));
        return std::pair{check.exitStatus() == QProcess::NormalExit ? check.exitCode() : -1,
                         QString::fromUtf8(check.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)};
    };
    // Picks one file's messages out of the shared output and cuts off the path with its colon and
    // space, hence the + 2. The checker must print the path exactly as it was passed.
    const auto linesOf = [](const QStringList& lines, const QString& path) {
        QStringList own;
        for (const QString& line : lines)
            if (line.startsWith(path + QStringLiteral(": ")))
                own << line.mid(path.size() + 2);
        return own;
    };

    const auto [lenientCode, lenient] = run(QStringList{QStringLiteral("--lenient")} + paths);
    EXPECT_EQ(lenientCode, 0);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(kDefinitions[i].File);
        const QStringList own = linesOf(lenient, paths[i]);
        EXPECT_EQ(own.size(), kDefinitions[i].Classes + kDefinitions[i].Properties);
        // Only the class warnings are counted by their text; with the total checked above, the
        // remaining lines must be the property warnings.
        EXPECT_EQ(own.filter(QStringLiteral("warning: Class ")).size(), kDefinitions[i].Classes);
        for (const QString& line : own) {
            EXPECT_TRUE(line.startsWith(QStringLiteral("warning: "))) << line.toStdString();
            EXPECT_TRUE(line.contains(QStringLiteral(" (line "))) << line.toStdString();
        }
    }
    // The places are those in the test data, so adding or removing a line above these records
    // changes the expected text.
    EXPECT_TRUE(linesOf(lenient, paths[0]).contains(QStringLiteral("warning: Class TToolBar not found (line 20, column 20)")));
    EXPECT_TRUE(linesOf(lenient, paths[1]).contains(QStringLiteral("warning: Error reading OKButton.ModalResult: Property ModalResult does not exist (line 205, column 5)")));

    // Without the option each is refused, and the same things are errors.
    const auto [strictCode, strict] = run(paths);
    // One refused file is enough for exit code 1, so the loop below asks for messages from each
    // path: a refusal must not keep the later files from being checked.
    EXPECT_EQ(strictCode, 1);
    EXPECT_FALSE(strict.join(u'\n').contains(QStringLiteral("warning: ")));
    for (const QString& path : paths)
        EXPECT_FALSE(linesOf(strict, path).isEmpty()) << path.toStdString();
    // Columns count from 1 and point at the class name: "object EditorForm: " takes 19 characters,
    // so TEditorForm starts at column 20.
    EXPECT_TRUE(linesOf(strict, paths[0]).contains(QStringLiteral("Class TEditorForm not found (line 1, column 20)")))
        << linesOf(strict, paths[0]).join(u'\n').toStdString();

    // A fault of another kind is an error with the option too, beside the warnings.
    QByteArray faulty = Definition("order-dialog.form");
    ASSERT_TRUE(faulty.contains("MaxValue = 999"));
    faulty.replace("MaxValue = 999", "MaxValue = 'many'");
    const QString faultyPath = Written(dir, QStringLiteral("faulty.form"), faulty);
    const auto [mixedCode, mixed] = run({QStringLiteral("--lenient"), faultyPath});
    EXPECT_EQ(mixedCode, 1);
    const QStringList faultyLines = linesOf(mixed, faultyPath);
    // Everything that is not a warning must be exactly one line, so the one wrong value neither
    // causes further errors nor silences the warnings' own format.
    EXPECT_EQ(faultyLines.size() - faultyLines.filter(QStringLiteral("warning: ")).size(), 1) << faultyLines.join(u'\n').toStdString();
    EXPECT_TRUE(faultyLines.contains(QStringLiteral("Error reading QuantityEdit.MaxValue: Invalid property value (line 42, column 16)")))
        << faultyLines.join(u'\n').toStdString();
}
