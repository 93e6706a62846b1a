#include "application/RegisterComponents.h"
#include "application/TApplication.h"
#include "graphics/Pictures.h"
#include "mainform/MainForm.h"
#include "platform/Desktop.h"
#include "platform/DisplayConnection.h"
#include "platform/FontConfiguration.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <cstring>

int main(int argc0, char* argv[])
{
    // The program ignores its command line, Qt's own options included, but for the two
    // questions every program answers.
    if (argc0 == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs("usage: Showcase\nShows newer controls and lets you change their settings and watch the effect.\n"
                   "The program takes no options; --version prints its version.\n",
                   stdout);
        return 0;
    }
    if (argc0 == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("Showcase " SHOWCASE_VERSION "\n", stdout);
        return 0;
    }
    int argc = 1;
    LoadFontConfiguration();
    const std::unique_ptr<QApplication> qt = OpenDisplay(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("com.zentrix.showcase")); // the menu entry's name
    // In the desktop's language; the definition's captions stay as they are written.
    const TTranslations translations(QLocale::system());
    // Read as XPM text: no image reader plug-in has to be looked for.
    const QString iconPath = QStringLiteral(":/pictures/MAINICON.xpm");
    const QImage icon = ReadPicture(iconPath);
    QIcon windowIcon(QPixmap::fromImage(icon));
    // The large one as a size of its own (ratio 1), so that the window manager is
    // offered both and high-density screens pick it.
    if (QImage large = ReadDoubleSizePicture(iconPath, icon); !large.isNull()) {
        large.setDevicePixelRatio(1);
        windowIcon.addPixmap(QPixmap::fromImage(large));
    }
    QApplication::setWindowIcon(windowIcon);
    InstallFontSubstitutes();
    RegisterComponents();

    int exitCode = 0;
    {
        TApplication application;
        Application->Initialize();
        Application->SetMainFormOnTaskBar(true);
        try {
            Application->CreateForm(Form81);
            // Showing can fail too (a window that cannot be mapped): the same report.
            exitCode = Application->Run();
        } catch (...) {
            // The loop has not started: the error ends the program before any window shows.
            const QString text = StartupErrorText(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), std::current_exception());
            std::fprintf(stderr, "%s\n", qPrintable(text));
            Desktop().MessageBox(nullptr, QCoreApplication::translate("TApplication", "Application Error"), text, TMsgDlgType::mtError);
            return 1;
        }
    }
    return exitCode;
}
