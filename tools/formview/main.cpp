// Shows a form definition with the component layer and follows its file: each save
// is shown at once, a save that does not load leaves the last good window and names
// its errors. Handlers are not run; the events that would run them are listed.
// Exit code 0 once a definition has been shown, 1 when none ever loaded (or no display
// could be opened, or the picture asked for could not be saved), 2 on misuse.

#include "FormPreviewer.h"
#include "application/RegisterComponents.h"
#include "platform/DisplayConnection.h"
#include "platform/FontConfiguration.h"

#include <QApplication>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

const char* const kUsage = QT_TRANSLATE_NOOP("formview", "usage: formview [--lenient] [--screenshot PICTURE] FILE\n"
                                                         "Shows the form definition FILE with the showcase's controls and shows it again\n"
                                                         "on every save. With --screenshot, saves the window as a PNG picture and exits.\n"
                                                         "With --lenient, shows any definition: classes this component set lacks as\n"
                                                         "placeholders, properties it does not publish skipped.\n"
                                                         "Exit status: 0 once a definition has been shown, 1 when none loaded, 2 on misuse.\n");

/// Writes a line to `stream` for as long as someone reads it: a reader that has gone
/// (`formview F | head -1`) ends the output, not the previewer.
void Print(std::FILE* stream, const QString& line)
{
    static bool closed[2] = {false, false};
    bool& gone = closed[stream == stderr ? 1 : 0];
    if (gone)
        return;
    const QByteArray bytes = (line + u'\n').toUtf8();
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) != size_t(bytes.size()) || std::fflush(stream) != 0)
        gone = true;
}

} // namespace

int main(int argc, char* argv[])
{
    QString path, screenshot;
    bool lenient = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 && argc == 2) {
            std::fputs(qPrintable(QCoreApplication::translate("formview", kUsage)), stdout);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0 && argc == 2) {
            std::fputs("formview " SHOWCASE_VERSION "\n", stdout);
            return 0;
        }
        if (std::strcmp(arg, "--lenient") == 0 && !lenient) {
            lenient = true;
        } else if (std::strcmp(arg, "--screenshot") == 0 && i + 1 < argc && screenshot.isEmpty()) {
            screenshot = QString::fromLocal8Bit(argv[++i]);
        } else if (arg[0] != '-' && path.isEmpty()) {
            path = QString::fromLocal8Bit(arg);
        } else {
            path.clear();
            break;
        }
    }
    if (path.isEmpty()) {
        std::fputs(qPrintable(QCoreApplication::translate("formview", kUsage)), stderr);
        return 2;
    }
    // A closed pipe on either output is told by the write, not by a signal that ends us.
    std::signal(SIGPIPE, SIG_IGN);
    // A picture for a script needs no screen: where none is named, none is looked for.
    if (!screenshot.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    LoadFontConfiguration();
    // Qt's own options are not taken from the command line: the one argument is the file.
    int qtArgc = 1;
    const std::unique_ptr<QApplication> qt = OpenDisplay(qtArgc, argv);
    InstallFontSubstitutes();
    RegisterComponents();

    TFormPreviewer preview(path);
    QObject::connect(&preview, &TFormPreviewer::EventFired, [](const QString& line) { Print(stdout, line); });
    QObject::connect(&preview, &TFormPreviewer::Loaded, [](const QString& error) {
        if (!error.isEmpty())
            Print(stderr, error);
    });
    if (lenient)
        preview.SetLenient(true); // reads the file
    else
        preview.Reload();
    if (!screenshot.isEmpty()) {
        if (!preview.HasLoaded())
            return 1;
        preview.show();
        QCoreApplication::processEvents();
        QString error;
        if (!preview.SavePicture(screenshot, &error)) {
            Print(stderr, QCoreApplication::translate("formview", "%1: cannot save the picture: %2").arg(screenshot, error));
            return 1;
        }
        return 0;
    }
    if (const QString note = preview.Note(); !note.isEmpty())
        Print(stderr, path + QStringLiteral(": ") + note);
    preview.show();
    qt->exec();
    return preview.HasLoaded() ? 0 : 1;
}
