// Linked into the benchmark's copy of the program only: the program's start knows no
// probe, so the probe watches for the first window to be shown and measures that one.

#include "StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

class FirstWindow final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (e->type() == QEvent::Show && widget && widget->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            InstallStartupProbe(widget);
            deleteLater();
        }
        return QObject::eventFilter(watched, e);
    }
};

void WatchForFirstWindow()
{
    QCoreApplication::instance()->installEventFilter(new FirstWindow);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForFirstWindow)
