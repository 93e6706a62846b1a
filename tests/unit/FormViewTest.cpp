// The definition previewer on a real file system with real widgets: each way of
// saving reloads once, a bad save keeps the window and names the place, handlers
// are logged instead of run, and the program's own definition previews.

#include "Definitions.h"
#include "FakeSystemTimers.h"
#include "FormPreviewer.h"
#include "TestSupport.h"
#include "controls/buttons/TButton.h"
#include "controls/pages/TPageControl.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "controls/sidebar/TCategoryPanelGroup.h"
#include "mainform/MainForm.h"
#include "platform/WindowSystem.h"

#include "MessageBar.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// A window of one's own: two pages, a side bar of two panels, a button with a handler
/// its code would have. `caption` marks each save.
QByteArray Definition(const QString& caption, const char* activePage = "Page1")
{
    return QStringLiteral(R"(object Form1: TForm
  Caption = 'Preview'
  ClientWidth = 400
  ClientHeight = 300
  OnCreate = FormCreate
  object Bar: TCategoryPanelGroup
    Width = 150
    object Panel1: TCategoryPanel
      Height = 80
      Caption = 'One'
    end
    object Panel2: TCategoryPanel
      Height = 80
      Caption = 'Two'
    end
  end
  object Pages: TPageControl
    Left = 150
    Width = 250
    Height = 300
    ActivePage = %2
    object Page1: TTabSheet
      Caption = 'First'
      object Button1: TButton
        Left = 8
        Top = 8
        Width = 120
        Height = 25
        Caption = '%1'
        OnClick = Button1Click
      end
    end
    object Page2: TTabSheet
      Caption = 'Second'
    end
  end
end
)")
        .arg(caption, QLatin1String(activePage))
        .toUtf8();
}

/// The three ways editors save a file.
enum class Save { InPlace,
                  TruncateAndWrite,
                  RenameOver };

void SaveAs(Save way, const QString& path, const QByteArray& bytes)
{
    switch (way) {
    case Save::InPlace: {
        // Over the old bytes without truncating; a longer text, so nothing old is left.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GE(bytes.size(), f.size());
        f.write(bytes);
        break;
    }
    case Save::TruncateAndWrite: {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        break;
    }
    case Save::RenameOver: {
        const QString temp = path + QStringLiteral(".swp");
        QFile f(temp);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        ASSERT_EQ(std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()), 0);
        break;
    }
    }
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class FormView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Window.form"));
    }

    TFormPreviewer& Open(const QByteArray& bytes)
    {
        Write(m_path, bytes);
        m_view = std::make_unique<TFormPreviewer>(m_path);
        m_view->Reload();
        m_view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        return *m_view;
    }

    /// Waits for the file system to tell of the save, then moves the clock past the
    /// settling time (or, with `poll`, past the watcher's look without a change told
    /// first); then lets any late change of the same save come and moves the clock on
    /// again, past the next look as well, so that a second load would be seen. Returns
    /// how many loads came.
    int LoadsAfterSave(int before, int timeoutMs = 3000, bool poll = false)
    {
        if (poll)
            m_timers.Advance(TSaveWatcher::kPollMs);
        else
            (void)QTest::qWaitFor([&] { return m_view->Watcher().Settling(); }, timeoutMs);
        QTest::qWait(20);
        m_timers.Advance(kSettleMs);
        QTest::qWait(60);
        m_timers.Advance(kSettleMs);
        m_timers.Advance(TSaveWatcher::kPollMs + kSettleMs);
        return m_view->Loads() - before;
    }

    static constexpr int kSettleMs = 40;
    TButton* Button() const { return As<TButton>(m_view->Form()->FindComponent(u"Button1")); }
    TPageControl* Pages() const { return As<TPageControl>(m_view->Form()->FindComponent(u"Pages")); }
    TCategoryPanel* Panel(QStringView name) const { return As<TCategoryPanel>(m_view->Form()->FindComponent(name)); }

    TFakeSystemTimers m_timers; // before the previewer, whose watcher starts its timers on it
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<TFormPreviewer> m_view;
};

TEST_F(FormView, EachWayOfSavingReloadsOnceAndKeepsFollowingTheFile)
{
    for (Save way : {Save::InPlace, Save::TruncateAndWrite, Save::RenameOver}) {
        SCOPED_TRACE(int(way));
        Open(Definition(QStringLiteral("Start")));
        ASSERT_NE(m_view->Form(), nullptr);
        // Then in place: a rename ends the watch on the file, and a write that leaves
        // the folder as it was must still be seen.
        const std::pair<Save, QString> saves[] = {{way, QStringLiteral("First save")},
                                                  {Save::InPlace, QStringLiteral("Second save, longer")}};
        for (const auto& [how, caption] : saves) {
            const int before = m_view->Loads();
            SaveAs(how, m_path, Definition(caption));
            EXPECT_EQ(LoadsAfterSave(before), 1);
            ASSERT_NE(Button(), nullptr);
            EXPECT_EQ(Button()->Caption(), caption);
            EXPECT_TRUE(m_view->Error().isEmpty()) << m_view->Error().toStdString();
        }
        // Other files of the folder are not the definition.
        const int before = m_view->Loads();
        Write(m_dir.filePath(QStringLiteral("Other.form")), Definition(QStringLiteral("Other")));
        EXPECT_EQ(LoadsAfterSave(before, 0), 0);
        m_view.reset();
    }
}

// The window once stayed at an old save, without a word, after the path was made a
// link or saved through a hard link: the watch stayed on a file that lived on under
// another name. Each step changes what the path names, then the next one saves there.
TEST_F(FormView, FollowsThePathWhateverItPointsToAfterEachSave)
{
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
    const QString other = m_dir.filePath(QStringLiteral("other")), otherB = m_dir.filePath(QStringLiteral("otherB"));
    ASSERT_TRUE(QDir().mkpath(elsewhere) && QDir().mkpath(other) && QDir().mkpath(otherB));
    const QString target1 = elsewhere + QStringLiteral("/one.form"), target2 = elsewhere + QStringLiteral("/two.form");
    const QString twin = m_dir.filePath(QStringLiteral("Twin.form"));
    auto name = [](const QString& p) { return QFile::encodeName(p); };
    // Makes `path` a link to `target` by renaming a new link over it, as `ln -sfn` does.
    auto linkOver = [&](const QString& target, const QString& path) {
        const QByteArray temp = name(path + QStringLiteral(".new"));
        ASSERT_EQ(::symlink(name(target).constData(), temp.constData()), 0);
        ASSERT_EQ(::rename(temp.constData(), name(path).constData()), 0);
    };
    // A folder named through a link, swapped for another: the watch on the folder
    // follows the old one, so only the look at what the path names can see it.
    const QString linkedFolder = m_dir.filePath(QStringLiteral("linked"));
    const QString viaFolder = linkedFolder + QStringLiteral("/Window.form");
    Write(other + QStringLiteral("/Window.form"), Definition(QStringLiteral("In other")));
    Write(otherB + QStringLiteral("/Window.form"), Definition(QStringLiteral("In otherB")));

    const struct Step {
        const char* Name;
        std::function<void()> Do;
        const char* Caption;
        bool Poll = false;
    } steps[] = {
        {"the file replaced by a link", [&] { Write(target1, Definition(QStringLiteral("Target one"))); linkOver(target1, m_path); }, "Target one"},
        {"the target saved by rename", [&] { SaveAs(Save::RenameOver, target1, Definition(QStringLiteral("Target renamed"))); }, "Target renamed"},
        {"the target saved in place", [&] { SaveAs(Save::InPlace, target1, Definition(QStringLiteral("Target in place"))); }, "Target in place"},
        {"the link swapped", [&] { Write(target2, Definition(QStringLiteral("Target two"))); linkOver(target2, m_path); }, "Target two"},
        {"a hard link put in place", [&] {
             Write(twin, Definition(QStringLiteral("Twin")));
             const QByteArray temp = name(m_path + QStringLiteral(".new"));
             ASSERT_EQ(::link(name(twin).constData(), temp.constData()), 0);
             ASSERT_EQ(::rename(temp.constData(), name(m_path).constData()), 0);
         },
         "Twin"},
        {"saved through the hard link", [&] { SaveAs(Save::InPlace, twin, Definition(QStringLiteral("Twin in place"))); }, "Twin in place"},
        {"saved by rename beside its twin", [&] { SaveAs(Save::RenameOver, m_path, Definition(QStringLiteral("Own again"))); }, "Own again"},
        {"then in place", [&] { SaveAs(Save::InPlace, m_path, Definition(QStringLiteral("Own in place"))); }, "Own in place"},
        {"deleted and made anew", [&] {
             ASSERT_TRUE(QFile::remove(m_path));
             Write(m_path, Definition(QStringLiteral("Made anew")));
         },
         "Made anew"},
    };
    Open(Definition(QStringLiteral("Start")));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        const int before = m_view->Loads();
        step.Do();
        EXPECT_EQ(LoadsAfterSave(before, 3000, step.Poll), 1);
        ASSERT_NE(Button(), nullptr);
        EXPECT_EQ(Button()->Caption(), QString::fromUtf8(step.Caption));
    }

    // Through a folder that is a link: swapped, the path names another file.
    linkOver(other, linkedFolder);
    m_view = std::make_unique<TFormPreviewer>(viaFolder);
    m_view->Reload();
    ASSERT_EQ(Button()->Caption(), QStringLiteral("In other"));
    int before = m_view->Loads();
    linkOver(otherB, linkedFolder);
    EXPECT_EQ(LoadsAfterSave(before, 0, true), 1);
    EXPECT_EQ(Button()->Caption(), QStringLiteral("In otherB"));
    before = m_view->Loads();
    SaveAs(Save::RenameOver, otherB + QStringLiteral("/Window.form"), Definition(QStringLiteral("Saved in otherB")));
    EXPECT_EQ(LoadsAfterSave(before), 1);
    EXPECT_EQ(Button()->Caption(), QStringLiteral("Saved in otherB"));
}

TEST_F(FormView, BadSaveKeepsTheWindowAndNamesThePlaceUntilAGoodOne)
{
    Open(Definition(QStringLiteral("Good")));
    TForm* good = m_view->Form();
    ASSERT_NE(good, nullptr);
    const QRect place = m_view->geometry();

    QByteArray bad = Definition(QStringLiteral("Bad"));
    bad.replace("        Caption = 'Bad'", "        Captoin = 'Bad'");
    int before = m_view->Loads();
    SaveAs(Save::TruncateAndWrite, m_path, bad);
    EXPECT_EQ(LoadsAfterSave(before), 1);
    EXPECT_EQ(m_view->Form(), good);
    EXPECT_TRUE(good->isVisible());
    EXPECT_EQ(Button()->Caption(), QStringLiteral("Good"));
    const QString expected = m_path + QStringLiteral(": Error reading Button1.Captoin: Property Captoin does not exist "
                                                     "(line 29, column 9); did you mean \"Caption\"?");
    EXPECT_EQ(m_view->Error(), expected);
    EXPECT_TRUE(m_view->ErrorBar()->isVisible());
    EXPECT_EQ(m_view->ErrorBar()->Text(), expected);
    // The bar takes its room from the form, not from the window.
    EXPECT_EQ(m_view->geometry(), place);
    EXPECT_GT(m_view->ErrorBar()->height(), 0);
    // A plain form's handlers are named in a bar of their own, which stays.
    ASSERT_TRUE(m_view->NoteBar()->isVisible());
    EXPECT_EQ(m_view->ToolBar()->height() + m_view->ErrorBar()->height() + m_view->NoteBar()->height() + good->Height() +
                  m_view->LogView()->height(),
              place.height());

    before = m_view->Loads();
    SaveAs(Save::TruncateAndWrite, m_path, Definition(QStringLiteral("Mended")));
    EXPECT_EQ(LoadsAfterSave(before), 1);
    EXPECT_TRUE(m_view->Error().isEmpty());
    EXPECT_FALSE(m_view->ErrorBar()->isVisible());
    EXPECT_EQ(Button()->Caption(), QStringLiteral("Mended"));
    EXPECT_EQ(m_view->geometry(), place);
}

// An error without break points made the window 4,622 px wide on a 1,280 px screen:
// the bar wraps within the window instead.
TEST_F(FormView, ALongErrorWrapsInTheBarAndNeverWidensTheWindow)
{
    Open(Definition(QStringLiteral("Good")));
    const QSize size = m_view->size();
    QByteArray bad = Definition(QStringLiteral("Bad"));
    bad.replace("object Button1: TButton", "object Button1: T" + QByteArray(250, 'W'));
    const int before = m_view->Loads();
    SaveAs(Save::TruncateAndWrite, m_path, bad);
    ASSERT_EQ(LoadsAfterSave(before), 1);
    ASSERT_TRUE(m_view->ErrorBar()->isVisible());
    EXPECT_GT(QFontMetrics(m_view->ErrorBar()->font()).horizontalAdvance(m_view->Error()), 4 * size.width());
    EXPECT_EQ(m_view->size(), size);
    EXPECT_LE(m_view->minimumSizeHint().width(), size.width());
    EXPECT_LE(m_view->ErrorBar()->width(), size.width());
    // Wrapped, not cut: every character is laid out within the bar's width.
    EXPECT_GT(m_view->ErrorBar()->height(), 2 * m_view->ErrorBar()->fontMetrics().lineSpacing());
    EXPECT_LE(m_view->ErrorBar()->document()->size().width(), m_view->ErrorBar()->viewport()->width() + 1);
    EXPECT_EQ(m_view->ErrorBar()->Text(), m_view->Error());
}

TEST_F(FormView, ErrorsAreTheCheckersEvenWhenNothingLoadedYet)
{
    const struct {
        QByteArray Text;
        QString Error;
    } cases[] = {
        {"object Form1: TFrom\nend\n", QStringLiteral("Class TFrom not found (line 1, column 15); did you mean \"TForm\"?")},
        {"object Form1: TForm\n  object B: TButon\n  end\nend\n",
         QStringLiteral("Class TButon not found (line 2, column 13); did you mean \"TButton\"?")},
        {"object Form1: TForm\n  Caption = 'open\nend\n", QString()},
        {"", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        Open(c.Text);
        EXPECT_EQ(m_view->Form(), nullptr);
        EXPECT_FALSE(m_view->HasLoaded());
        EXPECT_TRUE(m_view->ErrorBar()->isVisible());
        EXPECT_TRUE(m_view->Error().startsWith(m_path + QStringLiteral(": "))) << m_view->Error().toStdString();
        EXPECT_TRUE(m_view->Error().contains(QStringLiteral("(line "))) << m_view->Error().toStdString();
        if (!c.Error.isEmpty()) {
            EXPECT_EQ(m_view->Error(), m_path + QStringLiteral(": ") + c.Error);
        }
        // The first good save shows the form.
        const int before = m_view->Loads();
        SaveAs(Save::RenameOver, m_path, Definition(QStringLiteral("Now")));
        EXPECT_EQ(LoadsAfterSave(before), 1);
        EXPECT_TRUE(m_view->HasLoaded());
        EXPECT_FALSE(m_view->ErrorBar()->isVisible());
        m_view.reset();
    }
}

TEST_F(FormView, HandlersAreLoggedNotRunAndNeverMissed)
{
    Write(m_path, Definition(QStringLiteral("Click")));
    m_view = std::make_unique<TFormPreviewer>(m_path);
    TFormPreviewer& view = *m_view;
    QStringList printed;
    QObject::connect(&view, &TFormPreviewer::EventFired, [&](const QString& line) { printed << line; });
    view.Reload();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_NE(Button(), nullptr);
    QTest::mouseClick(Button(), Qt::LeftButton);
    QTest::mouseClick(Button(), Qt::LeftButton);
    const QStringList expected{QStringLiteral("Form1.OnCreate \u2192 FormCreate"), QStringLiteral("Button1.OnClick \u2192 Button1Click"),
                               QStringLiteral("Button1.OnClick \u2192 Button1Click")};
    EXPECT_EQ(view.EventLog(), expected);
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(view.LogView()->toPlainText(), expected.join(u'\n'));
}

TEST_F(FormView, KeepsThePageAndThePanelsWhereTheirNamesSurvive)
{
    Open(Definition(QStringLiteral("Start")));
    ASSERT_NE(Pages(), nullptr);
    Pages()->SetActivePageIndex(1);
    Panel(u"Panel2")->Collapse();
    m_view->resize(m_view->width() + 60, m_view->height() + 40);
    m_view->move(m_view->pos() + QPoint(13, 7));
    QTest::qWait(50);
    const QRect place = m_view->geometry();

    int before = m_view->Loads();
    SaveAs(Save::RenameOver, m_path, Definition(QStringLiteral("Changed")));
    EXPECT_EQ(LoadsAfterSave(before), 1);
    EXPECT_EQ(Button()->Caption(), QStringLiteral("Changed"));
    EXPECT_EQ(Pages()->ActivePageIndex(), 1);
    EXPECT_TRUE(Panel(u"Panel2")->Collapsed());
    EXPECT_FALSE(Panel(u"Panel1")->Collapsed());
    EXPECT_EQ(m_view->geometry(), place);
    EXPECT_EQ(m_view->Form()->Width(), place.width());
    // Restoring is no event of the definition's.
    EXPECT_EQ(m_view->EventLog().count(QStringLiteral("Form1.OnCreate \u2192 FormCreate")), 2);
    EXPECT_EQ(m_view->EventLog().size(), 2);

    // A page the save renames is gone: the definition's own choice holds.
    before = m_view->Loads();
    QByteArray renamed = Definition(QStringLiteral("Renamed"));
    renamed.replace("Page2: TTabSheet", "Page9: TTabSheet");
    SaveAs(Save::TruncateAndWrite, m_path, renamed);
    EXPECT_EQ(LoadsAfterSave(before), 1);
    EXPECT_EQ(Pages()->ActivePageIndex(), 0);
    EXPECT_TRUE(Panel(u"Panel2")->Collapsed());

    // A save that changes the definition's own active page is followed.
    ASSERT_EQ(Pages()->ActivePageIndex(), 0);
    before = m_view->Loads();
    QByteArray moved = Definition(QStringLiteral("Moved"), "Page9");
    moved.replace("Page2: TTabSheet", "Page9: TTabSheet");
    SaveAs(Save::TruncateAndWrite, m_path, moved);
    EXPECT_EQ(LoadsAfterSave(before), 1);
    EXPECT_EQ(Pages()->ActivePageIndex(), 1);

    // What is kept never hides an error of the definition's own, as the checker sees
    // it: a page it names that is gone, a panel's setting of another kind.
    QByteArray gone = Definition(QStringLiteral("Gone"));
    gone.replace("Page1: TTabSheet", "Page5: TTabSheet");
    QByteArray wrongKind = Definition(QStringLiteral("Kind"));
    wrongKind.replace("Caption = 'Two'", "Caption = 'Two'\n      Collapsed = 7");
    for (const QByteArray& bad : {gone, wrongKind}) {
        // Kept: the second page and the second panel folded, over a definition that
        // names the first page and leaves the panels as they are.
        before = m_view->Loads();
        SaveAs(Save::TruncateAndWrite, m_path, Definition(QStringLiteral("Again")));
        ASSERT_EQ(LoadsAfterSave(before), 1);
        Pages()->SetActivePageIndex(1);
        Panel(u"Panel2")->Collapse();
        before = m_view->Loads();
        SaveAs(Save::TruncateAndWrite, m_path, bad);
        EXPECT_EQ(LoadsAfterSave(before), 1);
        EXPECT_TRUE(m_view->ErrorBar()->isVisibleTo(m_view.get())) << bad.toStdString();
        EXPECT_FALSE(m_view->Error().isEmpty());
    }
}

// A definition 2147483647 wide and high made a window of that size, whose buffer on X
// took 800 MB: the preview is bounded as a window of its own is.
TEST_F(FormView, AWindowLargerThanTheDesktopIsShownAtTheDesktopsSize)
{
    QByteArray huge = Definition(QStringLiteral("Huge"));
    huge.replace("ClientWidth = 400", "ClientWidth = 2147483647").replace("ClientHeight = 300", "ClientHeight = 2147483647");
    Open(huge);
    ASSERT_NE(m_view->Form(), nullptr);
    EXPECT_EQ(m_view->size(), LargestWindowSize());
    EXPECT_EQ(m_view->Form()->size(), m_view->Form()->parentWidget()->size());
}

TEST_F(FormView, RefusesWhatIsNoDefinitionWithoutBlocking)
{
    // A pipe would block a plain read forever; a folder and a missing file cannot be read.
    const QString fifo = m_dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = m_dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {fifo, folder, m_dir.filePath(QStringLiteral("missing"))}) {
        SCOPED_TRACE(path.toStdString());
        TFormPreviewer view(path);
        EXPECT_FALSE(view.Reload());
        EXPECT_FALSE(view.HasLoaded());
        EXPECT_TRUE(view.Error().startsWith(path + QStringLiteral(": cannot read: "))) << view.Error().toStdString();
    }
    QByteArray contents;
    QString error;
    Write(m_path, QByteArray(2000, ' '));
    EXPECT_FALSE(ReadDefinitionFile(m_path, contents, error, 1000));
    EXPECT_TRUE(contents.isEmpty());
    EXPECT_TRUE(ReadDefinitionFile(m_path, contents, error, 2000));
    EXPECT_EQ(contents.size(), 2000);
}

TEST_F(FormView, MissingFileLoadsOnceItIsWritten)
{
    m_view = std::make_unique<TFormPreviewer>(m_path);
    EXPECT_FALSE(m_view->Reload());
    const int before = m_view->Loads();
    SaveAs(Save::RenameOver, m_path, Definition(QStringLiteral("Here")));
    EXPECT_EQ(LoadsAfterSave(before), 1);
    EXPECT_TRUE(m_view->HasLoaded());
}

TEST_F(FormView, TheProgramsOwnDefinitionPreviewsAsTheProgramLooks)
{
    // Not shown, as the program's window below: neither is active nor holds the focus.
    Write(m_path, FormResource(QStringLiteral("TForm81")).toUtf8());
    m_view = std::make_unique<TFormPreviewer>(m_path);
    TFormPreviewer& view = *m_view;
    view.Reload();
    ASSERT_NE(view.Form(), nullptr) << view.Error().toStdString();
    auto* preview = dynamic_cast<TForm81*>(view.Form());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(view.windowTitle(), kWindowTitle);
    EXPECT_EQ(preview->size(), QSize(638, 548));
    EXPECT_EQ(preview->PageControl1->PageCount(), 5);
    EXPECT_EQ(preview->CategoryPanelGroup1->ControlCount(), 5);
    // Handlers aside: FormCreate does not run, so the definition's page shows.
    EXPECT_EQ(preview->PageControl1->ActivePage(), preview->TabSheet2);
    EXPECT_EQ(view.EventLog(), QStringList{QStringLiteral("Form81.OnCreate \u2192 FormCreate")});

    // Pixel for pixel the program's window on the same page.
    TForm81 program(nullptr);
    program.PageControl1->SetActivePage(program.TabSheet2);
    EXPECT_EQ(Grab(preview), Grab(&program));
}

} // namespace

// 500 reloads of the main definition took 3 MB that no window used: the style's cache
// of painted pieces, keyed anew for each new form's palettes, and an event log without
// end. Once the log is full, reloads keep nothing.
TEST(Soak, FormViewReloadsOfTheMainDefinitionKeepNoMemory)
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer holds freed memory back, so resident memory says nothing here";
#endif
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Main.form"));
    const QByteArray real = FormResource(QStringLiteral("TForm81")).toUtf8();
    Write(path, real);
    TFormPreviewer view(path);
    view.Reload();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Each load logs the window's OnCreate: past the log's limit first.
    const int fill = TFormPreviewer::kLogLimit + 100, measured = 500;
    qint64 before = 0;
    for (int i = 0; i < fill + measured; ++i) {
        if (i == fill)
            before = SettledResidentKb();
        ASSERT_TRUE(view.Load(real)) << view.Error().toStdString();
        QApplication::processEvents();
    }
    const qint64 after = SettledResidentKb();
    EXPECT_EQ(view.EventLog().size(), TFormPreviewer::kLogLimit);
    EXPECT_EQ(view.DroppedEvents(), fill + measured + 1 - TFormPreviewer::kLogLimit);
    EXPECT_EQ(view.EventLog().last(), QStringLiteral("Form81.OnCreate \u2192 FormCreate"));
    EXPECT_LT(after - before, 256) << "kB kept over " << measured << " reloads";
}
