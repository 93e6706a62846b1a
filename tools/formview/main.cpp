// Shows a form definition with the component layer and follows its file: each save
// is shown at once, a save that does not load leaves the last good window and names
// its errors. Handlers are not run; the events that would run them are listed.
// Exit code 0 once a definition has been shown, 1 when none ever loaded, 2 on misuse.

#include "FormPreviewer.h"
#include "application/RegisterComponents.h"
#include "platform/FontConfiguration.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: formview FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    LoadFontConfiguration();
    // Qt's own options are not taken from the command line: the one argument is the file.
    int qtArgc = 1;
    QApplication qt(qtArgc, argv);
    InstallFontSubstitutes();
    RegisterComponents();

    TFormPreviewer preview(path);
    QObject::connect(&preview, &TFormPreviewer::EventFired, [](const QString& line) {
        std::fputs((line + u'\n').toUtf8().constData(), stdout);
        std::fflush(stdout);
    });
    auto report = [](const QString& error) {
        if (!error.isEmpty()) {
            std::fputs((error + u'\n').toUtf8().constData(), stderr);
            std::fflush(stderr);
        }
    };
    QObject::connect(&preview, &TFormPreviewer::Loaded, report);
    preview.Reload();
    preview.show();
    qt.exec();
    return preview.HasLoaded() ? 0 : 1;
}
