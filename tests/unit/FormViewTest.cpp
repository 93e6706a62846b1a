// The definition previewer on a real file system with real widgets: each way of
// saving reloads once, a bad save keeps the window and names the place, handlers
// are logged instead of run, and the program's own definition previews.

#include "FormPreviewer.h"
#include "TestSupport.h"
#include "controls/buttons/TButton.h"
#include "controls/pages/TPageControl.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "controls/sidebar/TCategoryPanelGroup.h"
#include "mainform/MainForm.h"
#include "platform/WindowSystem.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>

namespace {

/// A window of one's own: two pages, a side bar of two panels, a button with a handler
/// its code would have. `caption` marks each save.
QByteArray Definition(const QString& caption, const char* activePage = "Page1")
{
    return QStringLiteral(R"(object Form1: TForm
  Caption = "Preview"
  ClientWidth = 400
  ClientHeight = 300
  OnCreate = FormCreate
  object Bar: TCategoryPanelGroup
    Width = 150
    object Panel1: TCategoryPanel
      Height = 80
      Caption = "One"
    end
    object Panel2: TCategoryPanel
      Height = 80
      Caption = "Two"
    end
  end
  object Pages: TPageControl
    Left = 150
    Width = 250
    Height = 300
    ActivePage = %2
    object Page1: TTabSheet
      Caption = "First"
      object Button1: TButton
        Left = 8
        Top = 8
        Width = 120
        Height = 25
        Caption = "%1"
        OnClick = Button1Click
      end
    end
    object Page2: TTabSheet
      Caption = "Second"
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

    /// Waits for the load that the save starts, then a while longer, so that a second
    /// load would be seen: one made by a late change of the same save would come one
    /// settling time (40 ms) after the first. Returns how many came.
    int LoadsAfterSave(int before, int timeoutMs = 3000)
    {
        (void)QTest::qWaitFor([&] { return m_view->Loads() > before; }, timeoutMs);
        QTest::qWait(160);
        return m_view->Loads() - before;
    }

    TButton* Button() const { return As<TButton>(m_view->Form()->FindComponent(u"Button1")); }
    TPageControl* Pages() const { return As<TPageControl>(m_view->Form()->FindComponent(u"Pages")); }
    TCategoryPanel* Panel(QStringView name) const { return As<TCategoryPanel>(m_view->Form()->FindComponent(name)); }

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

TEST_F(FormView, BadSaveKeepsTheWindowAndNamesThePlaceUntilAGoodOne)
{
    Open(Definition(QStringLiteral("Good")));
    TForm* good = m_view->Form();
    ASSERT_NE(good, nullptr);
    const QRect place = m_view->geometry();

    QByteArray bad = Definition(QStringLiteral("Bad"));
    bad.replace("        Caption = \"Bad\"", "        Captoin = \"Bad\"");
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
    EXPECT_EQ(m_view->ErrorBar()->text(), expected);
    // The bar takes its room from the form, not from the window.
    EXPECT_EQ(m_view->geometry(), place);
    EXPECT_GT(m_view->ErrorBar()->height(), 0);
    EXPECT_EQ(m_view->ErrorBar()->height() + good->Height() + m_view->LogView()->height(), place.height());

    before = m_view->Loads();
    SaveAs(Save::TruncateAndWrite, m_path, Definition(QStringLiteral("Mended")));
    EXPECT_EQ(LoadsAfterSave(before), 1);
    EXPECT_TRUE(m_view->Error().isEmpty());
    EXPECT_FALSE(m_view->ErrorBar()->isVisible());
    EXPECT_EQ(Button()->Caption(), QStringLiteral("Mended"));
    EXPECT_EQ(m_view->geometry(), place);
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
        {"object Form1: TForm\n  Caption = \"open\nend\n", QString()},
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
