#include "StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QWidget* window)
        : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Children cover the window itself, so the first paint of anything in it counts;
        // the whole window is painted in that same pass.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (e->type() == QEvent::Paint && !m_seen && widget && widget->window() == m_window) {
            m_seen = true;
            // After this paint has reached the window system, not before.
            QTimer::singleShot(0, this, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("first-paint %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QWidget* m_window;
    bool m_seen = false;
};

} // namespace

void InstallStartupProbe(QWidget* window)
{
    // As the plain-window yardstick does it: out at the first pass of the event loop,
    // for counting instructions.
    if (qEnvironmentVariableIsSet("QT_FLOOR_QUIT_ON_SHOW"))
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    else
        QCoreApplication::instance()->installEventFilter(new FirstPaint(window));
}
