// Reads form definitions and lists every error in them, one per line with its line and
// column. Exit code 0 when all are sound, 1 when not, 2 on misuse or an unreadable file.

#include "Definitions.h"
#include "application/RegisterComponents.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

// Marked here for translation and translated where it is printed, since no translator can be in
// place when a static is set up.
const char* const kUsage = QT_TRANSLATE_NOOP("formcheck", "usage: formcheck [--lenient] FILE...\n"
                                                          "Checks each form definition FILE as the showcase reads its own and lists every\n"
                                                          "error with its line and column. Exit status: 0 when all are sound, 1 when not,\n"
                                                          "2 on misuse or a file that cannot be read.\n"
                                                          "--lenient: classes and properties this component set lacks are warnings, as\n"
                                                          "formview shows any definition; the exit status is 0 when nothing else is wrong.\n");

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(qPrintable(QCoreApplication::translate("formcheck", kUsage)), stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("formcheck " SHOWCASE_VERSION "\n", stdout);
        return 0;
    }
    // Recognised as the first argument only. With `--lenient a` the files start at index 2;
    // `--lenient` alone leaves none and ends in the usage text with status 2.
    const bool lenient = argc > 1 && std::strcmp(argv[1], "--lenient") == 0;
    const int first = lenient ? 2 : 1;
    if (argc <= first || argv[first][0] == '-') {
        std::fputs(qPrintable(QCoreApplication::translate("formcheck", kUsage)), stderr);
        return 2;
    }
    // Read when QApplication is constructed, so it must be set before; no display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own options are not taken from the command line: every argument is a file.
    int qtArgc = 1;
    // QApplication keeps a reference to qtArgc, which therefore has to live as long as it does.
    QApplication qt(qtArgc, argv);
    InstallFontSubstitutes();
    RegisterComponents();
    int status = 0;
    for (int i = first; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QByteArray contents;
        QString error;
        // An unreadable file ends the run at once: the files after it go unchecked, and 2 replaces
        // a 1 already noted.
        if (!ReadDefinitionFile(path, contents, error)) {
            std::fprintf(stderr, "%s: cannot read: %s\n", argv[i], qPrintable(error));
            return 2;
        }
        const TDefinitionCheck check = CheckDefinition(contents, lenient);
        for (const QString& e : check.Errors)
            std::printf("%s: %s\n", argv[i], qPrintable(e));
        // Warnings leave the status alone; it is Errors that set it, and a sound file later on
        // does not set it back to 0.
        for (const QStringList* skipped : {&check.SkippedClasses, &check.SkippedProperties})
            for (const QString& w : *skipped)
                std::printf("%s: warning: %s\n", argv[i], qPrintable(w));
        // Goes to stderr, so that stdout holds nothing but the errors and warnings.
        if (const QString note = check.Note(); !note.isEmpty())
            std::fprintf(stderr, "%s: %s\n", argv[i], qPrintable(note));
        if (!check.Errors.isEmpty())
            status = 1;
    }
    return status;
}
