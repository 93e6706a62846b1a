// The yardstick for start-up: an empty Qt window of the main window's size.

#include "bench/StartupProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(638, 548);
    window.setWindowTitle(QStringLiteral("Empty"));
    InstallStartupProbe(&window);
    window.show();
    return QApplication::exec();
}
