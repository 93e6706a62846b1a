// Reads form definitions of the main window and lists every error in them, one per
// line with its line and column. Exit code 0 when all are sound, 1 when not, 2 on misuse.

#include "application/RegisterComponents.h"
#include "mainform/MainForm.h"
#include "streaming/FormParser.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: formcheck FILE...\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    InstallFontSubstitutes();
    RegisterComponents();
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read: %s\n", argv[i], qPrintable(file.errorString()));
            return 2;
        }
        QString text;
        try {
            text = DecodeForm(file.readAll());
        } catch (const EParserError& e) {
            std::printf("%s: %s\n", argv[i], qPrintable(e.Describe()));
            status = 1;
            continue;
        }
        const QStringList errors =
            CheckForm(
                text, [] { return new TForm81(nullptr, TNoDefinition{}); },
                TForm81::HandlerTable(), TForm81::FieldTable());
        for (const QString& e : errors)
            std::printf("%s: %s\n", argv[i], qPrintable(e));
        if (!errors.isEmpty())
            status = 1;
    }
    return status;
}
