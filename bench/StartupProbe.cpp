#include "StartupProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#ifdef STARTUP_PROBE_XCB
#include <xcb/xcb.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

/// Asks for `window` to be closed as a pager or taskbar does: a request to the window
/// manager, which then asks the program through the window's close protocol. Without a
/// window manager (the offscreen platform) the window is closed directly.
void CloseThroughWindowManager(QWidget* window)
{
#ifdef STARTUP_PROBE_XCB
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb") ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (xcb_connection_t* c = x11 ? x11->connection() : nullptr) {
        static const char name[] = "_NET_CLOSE_WINDOW";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        if (atom) {
            xcb_client_message_event_t e{};
            e.response_type = XCB_CLIENT_MESSAGE;
            e.format = 32;
            e.window = xcb_window_t(window->winId());
            e.type = atom->atom;
            e.data.data32[0] = XCB_CURRENT_TIME;
            e.data.data32[1] = 2; // from a pager: the user's own request
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&e));
            xcb_flush(c);
            std::free(atom);
            return;
        }
    }
#endif
    window->close();
}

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
        if (e->type() == QEvent::Paint && widget && widget->window() == m_window && m_window->size() == m_target)
            m_reached = true;
        if (e->type() == QEvent::Paint && !m_seen && widget && widget->window() == m_window) {
            m_seen = true;
            // After this paint has reached the window system, not before.
            QTimer::singleShot(0, this, [this] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("first-paint %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
                std::printf("rss-kib %ld\n", ResidentKiB());
                if (const QString to = qEnvironmentVariable("STARTUP_PROBE_SMAPS"); !to.isEmpty())
                    SaveMappings(to);
                std::fflush(stdout);
                if (const int steps = qEnvironmentVariableIntValue("STARTUP_PROBE_RESIZE"); steps > 0) {
                    Drag(steps);
                    QCoreApplication::exit(0);
                } else if (qEnvironmentVariableIsSet("STARTUP_PROBE_CLOSE"))
                    CloseThroughWindowManager(m_window); // the program ends as it does for its user
                else
                    QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    /// Widens the window by 10 px at a time, as a drag of its edge does, each step
    /// once painted before the next; prints the process's CPU time for all of it.
    void Drag(int steps)
    {
        const double start = CpuSeconds();
        const QSize from = m_window->size();
        for (int i = 1; i <= steps; ++i) {
            m_target = from + QSize(10 * i, 0);
            m_reached = false;
            m_window->resize(m_target);
            QElapsedTimer waited;
            waited.start();
            QTimer tick; // wakes the wait now and then, should a step paint nothing
            tick.start(50);
            while (!m_reached && waited.elapsed() < 3000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        std::printf("resize-cpu-us %lld\n", static_cast<long long>((CpuSeconds() - start) * 1e6));
        std::fflush(stdout);
    }

    static double CpuSeconds()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }

    /// Where the resident memory is, mapping by mapping (/proc's files read as empty
    /// to a plain copy).
    static void SaveMappings(const QString& to)
    {
        QFile from(QStringLiteral("/proc/self/smaps")), out(to);
        if (from.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            out.write(from.readAll());
    }

    static long ResidentKiB()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        return -1;
    }

    QWidget* m_window;
    bool m_seen = false;
    QSize m_target{-1, -1};
    bool m_reached = false;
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
