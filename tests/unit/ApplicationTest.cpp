/*
 * Checks how the application names itself, words its error boxes and behaves when it fails to
 * start. Two tables feed plain text functions; the next tests let errors escape from event
 * handlers and read the resulting boxes from a fake desktop, so nothing waits for a user. The last
 * two cover a refused main loop, run in this process, and a missing display, which needs the built
 * program run as a child, since its exit code and error stream are what is judged.
 */
#include "TestSupport.h"
#include "application/TApplication.h"
#include "controls/common/TPanel.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Application, TitleFromTheExecutableName)
{
    // The directory is dropped at either separator, the name is cut at its first dot, and all
    // letters after the first are lowered. MyTool.exe becomes Mytool, and sample.final.exe keeps
    // just sample. The first letter stays as it is, so x is not raised, and a name that starts
    // with a dot leaves an empty title.
    const struct {
        QString path, title;
    } cases[] = {
        {"C:\\Apps\\DEMO.EXE", "Demo"},
        {"C:\\Apps\\sample.final.exe", "sample"},
        {"C:\\Apps\\MyTool.exe", "Mytool"},
        {"/usr/local/bin/Showcase", "Showcase"},
        {"x", "x"},
        {"/opt/.hidden", ""},
        // No buffer limits the path here: a long path still ends in the program's name.
        {"/" + QString(300, u'd') + "/Showcase", "Showcase"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleFromExePath(c.path), c.title) << c.path.toStdString();
}

TEST(Application, ErrorBoxTextEndsInAFullStopUnlessItEndsInPunctuationUpToTheDot)
{
    // The last character decides by its code: above 46, the dot itself, a full stop is added. A
    // blank (32) and a dash (45) therefore stay bare, while a slash (47) and letters get one. An
    // empty message has no last character and stays empty.
    const struct {
        QString message, text;
    } cases[] = {
        {"", ""},
        {"Not enough timers available", "Not enough timers available."},
        {"Already stopped.", "Already stopped."},
        {"trailing blank ", "trailing blank "},
        {"ends in a dash-", "ends in a dash-"},    // code 45
        {"ends in a slash/", "ends in a slash/."}, // code 47
        {QString::fromUtf8("Grüße"), QString::fromUtf8("Grüße.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxText(c.message), c.text) << c.message.toStdString();
}

TEST(Application, ReportsTheInnermostMessageOfAnEscapedErrorAndGoesOn)
{
    TFakeDesktop desktop;
    TApplication application;
    const Exception inner(QStringLiteral("Not enough timers available"));
    // The inner exception travels inside the outer one; the box must show the inner text, not
    // "Could not start".
    const Exception outer(QStringLiteral("Could not start"), std::make_shared<Exception>(inner));

    TPanel panel(nullptr);
    int calls = 0;
    // Each handler counts before it throws, so a total of four proves that an error in one event
    // does not stop the next from being delivered.
    FireEvent([&](TObject*) { ++calls; throw outer; }, &panel);
    FireEvent([&](TObject*) { ++calls; Abort(); }, &panel);
    FireEvent([&](TObject*) { ++calls; throw std::runtime_error("plain"); }, &panel);
    FireEvent([&](TObject*) { ++calls; throw 42; }, &panel);

    EXPECT_EQ(calls, 4);
    // Four throws give three boxes, so after the silent abort the indexes shift: box 1 belongs to
    // the third handler and box 2 to the fourth. The assertion also guards the indexing below.
    ASSERT_EQ(desktop.Boxes.size(), 3u) << "the abort shows nothing";
    EXPECT_EQ(desktop.Boxes[0].Caption, application.Title());
    EXPECT_EQ(desktop.Boxes[0].Text, QStringLiteral("Not enough timers available."));
    EXPECT_EQ(desktop.Boxes[0].Icon, TMsgDlgType::mtError);
    EXPECT_EQ(desktop.Boxes[1].Text, QStringLiteral("plain."));
    EXPECT_EQ(desktop.Boxes[2].Text, QStringLiteral("Unknown error."));
}

TEST(Application, FormCreateErrorIsReportedAndTheWindowIsStillBuilt)
{
    TFakeDesktop desktop;
    TApplication application;
    TTestForm form;
    // The handler table maps the name in the definition to a factory, which returns the event
    // wrapped in std::any. The error must be caught inside Load: if it escaped, the checks below
    // would not be reached.
    form.Load(QStringLiteral("object F: TTestForm\n  Caption = 'Built'\n  OnCreate = Create\nend\n"),
              {{QStringLiteral("Create"), [](TComponent&) -> std::any {
                    return TNotifyEvent([](TObject*) { throw EInvalidOperation(QStringLiteral("Cannot create")); });
                }}});
    ASSERT_EQ(desktop.Boxes.size(), 1u);
    EXPECT_EQ(desktop.Boxes[0].Text, QStringLiteral("Cannot create."));
    EXPECT_EQ(form.Caption(), QStringLiteral("Built"));
}

TEST(Application, StartupErrorNamesTheErrorClassMessageAndPlace)
{
    // The line, the column and the suggested name are separate from the message and make up the
    // last line of the report. The next error carries none of them, so its text ends after the
    // message.
    const EReadError e(QStringLiteral("Error reading Button5.OnClick: Invalid property value"), 40, 16, QStringLiteral("Button5Click"));
    EXPECT_EQ(StartupErrorText(QStringLiteral("Showcase"), e),
              QStringLiteral("Exception EReadError in module Showcase:\nError reading Button5.OnClick: Invalid property value.\n"
                             "Form definition line 40, column 16. Did you mean \"Button5Click\"?"));
    EXPECT_EQ(StartupErrorText(QStringLiteral("Showcase"), EClassNotFound(QStringLiteral("Class TFoo not found"))),
              QStringLiteral("Exception EClassNotFound in module Showcase:\nClass TFoo not found."));
    // Whatever else was thrown still gets its box.
    EXPECT_EQ(StartupErrorText(QStringLiteral("Showcase"), std::make_exception_ptr(42)),
              QStringLiteral("Exception Exception in module Showcase:\nUnknown error."));
    // A standard exception is reported under the general name std::exception, not its concrete
    // class, whereas the int above has no message at all and falls back to "Unknown error."
    EXPECT_EQ(StartupErrorText(QStringLiteral("Showcase"), std::make_exception_ptr(std::runtime_error("plain"))),
              QStringLiteral("Exception std::exception in module Showcase:\nplain."));
}

// A window without an area is never mapped by Qt: the loop would have run on with
// nothing to show or close. The report ends the program as a definition error does.
TEST(Application, RefusesToRunAMainWindowThatCannotBeMapped)
{
    TApplication application;
    TTestForm* form = nullptr;
    application.CreateForm(form);
    // Past the form's own refusal, as the window system might.
    form->QWidget::resize(0, 0);
    // Should the loop start after all, it ends at once; the timer goes with the test.
    QTimer stop;
    stop.setSingleShot(true);
    // A zero timer fires only once an event loop runs, so it costs nothing when Run throws first.
    QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stop.start(0);
    try {
        application.Run();
        ADD_FAILURE() << "the loop ran";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The main window cannot be shown: its client area is 0 x 0 pixels"));
    }
    EXPECT_THROW(form->SetBounds(0, 0, 0, 548), EInvalidValue);
    EXPECT_THROW(form->SetClientHeight(-1), EInvalidValue);
    // The height is still the 0 set by resize. Had the refused SetBounds been applied in part, 548
    // would show here.
    EXPECT_EQ(form->Height(), 0);
}

// Without a display the platform aborted (SIGABRT, exit 134) with advice to reinstall.
TEST(Application, WithoutADisplayTheProgramSaysSoInOneLineAndExitsWithOne)
{
    const struct {
        const char* name;
        const char* platform; // empty: unset
        const char* display;
        const char* expected;
    } cases[] = {
        {"no DISPLAY", "", "", "Could not open a display: tried the X display, but DISPLAY is not set."},
        {"a display nobody serves", "xcb", ":9999", "Could not open a display: tried the X display \":9999\"."},
        {"an unknown platform", "nosuch", ":0", "Could not open a display: tried the platform \"nosuch\" named by QT_QPA_PLATFORM."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The child starts from the real environment so that it can still find its libraries, but
        // the three variables that choose a display are removed first. Otherwise the machine
        // running the tests would decide the outcome.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (*c.platform)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
        if (*c.display)
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(SHOWCASE_PATH), {});
        ASSERT_TRUE(program.waitForFinished(60000));
        // An abort ends the child by a signal, and then the exit code means nothing, so the kind
        // of exit is checked as well as the code.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        // The whole error stream is compared, so a further line printed by Qt would fail the test
        // too.
        EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()), QString::fromLatin1(c.expected) + u'\n');
    }
}
