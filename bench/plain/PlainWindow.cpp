// The yardstick for start-up and idle cost: a plain Qt 6 Widgets window of the showcase's
// size (638 x 548) holding a QTabWidget with five pages, each with two labels and two
// push buttons. It draws text, so it pays for the font set-up as any real window does.
// No timers, no animation, no custom painting. A copy of the plain window we are given,
// changed in one place only: the start-up probe replaces its own quit-on-show line, so it
// prints its first paint as the showcase's probe does (and still quits on the same switch).
// QT_FLOOR_QUIT_ON_SHOW=1: quit from the event loop right after show(), for counting
//   instructions "to the first pass of the event loop" under callgrind.
// QT_FLOOR_ANIMATE=1 (or =marquee, =timer): a marquee progress bar (range 0..0, animated by
//   the style) and/or a bar stepped by a 100 ms QTimer on the first page: the cost of a
//   plain Qt marquee, to hold the showcase's own marquee against.
#include "StartupProbe.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

static QWidget *makePage(int n)
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("Page %1: a label").arg(n)));
    v->addWidget(new QLabel(QStringLiteral("A second label on page %1").arg(n)));
    auto *row = new QHBoxLayout;
    row->addWidget(new QPushButton(QStringLiteral("Button %1a").arg(n)));
    row->addWidget(new QPushButton(QStringLiteral("Button %1b").arg(n)));
    row->addStretch(1);
    v->addLayout(row);
    v->addStretch(1);
    return page;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Qt floor"));
    window.resize(638, 548);
    auto *outer = new QVBoxLayout(&window);
    auto *tabs = new QTabWidget;
    const char *titles[] = {"New Controls", "Buttons", "Edits", "Progress Bar", "List View"};
    for (int i = 0; i < 5; ++i)
        tabs->addTab(makePage(i + 1), QString::fromLatin1(titles[i]));
    outer->addWidget(tabs);
    const QByteArray animate = qgetenv("QT_FLOOR_ANIMATE");
    if (!animate.isEmpty()) {
        window.setWindowTitle(QStringLiteral("Qt floor animated"));
        auto *first = static_cast<QVBoxLayout *>(tabs->widget(0)->layout());
        if (animate != "timer") {
            auto *marquee = new QProgressBar;
            marquee->setRange(0, 0);
            first->insertWidget(2, marquee);
        }
        if (animate != "marquee") {
            auto *stepped = new QProgressBar;
            stepped->setRange(0, 100);
            first->insertWidget(2, stepped);
            auto *timer = new QTimer(&window);
            QObject::connect(timer, &QTimer::timeout, stepped,
                             [stepped] { stepped->setValue((stepped->value() + 1) % 101); });
            timer->start(100);
        }
    }
    window.show();
    InstallStartupProbe(&window);
    return app.exec();
}
