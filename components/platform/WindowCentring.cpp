#include "WindowCentring.h"
#include "WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

/// States in which the window manager, not the centring, places the window.
constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
/// Moves asked for at most, each a pause after the last, before the window manager
/// is left to place the window as it will.
constexpr int kMoves = 8;

TWindowCentring::TWindowCentring(QWidget& window)
    : m_window(&window)
{
    // Long enough for a window manager to carry out a move, and a few of them for it
    // to end an animation.
    m_settling.setSingleShot(true);
    m_settling.setInterval(100);
    connect(&m_settling, &QTimer::timeout, this, &TWindowCentring::Told);
}

TWindowCentring::~TWindowCentring()
{
    Finish();
}

QRect TWindowCentring::CentredClient(QSize client, QMargins frame, QRect workArea)
{
    const QSize outer = client.grownBy(frame);
    const int x = workArea.left() + (workArea.width() - outer.width()) / 2;
    const int y = workArea.top() + (workArea.height() - outer.height()) / 2;
    return {QPoint(std::max(x, workArea.left()) + frame.left(), std::max(y, workArea.top()) + frame.top()), client};
}

void TWindowCentring::Begin()
{
    if (!m_window)
        return;
    m_size = m_window->size();
    if (FrameKnown() && !(m_window->windowState() & kNotNormal)) {
        Centre(FrameMargins());
        return;
    }
    if (m_window->windowState() & kNotNormal)
        m_awaitsNormal = true;
    else
        Centre(QMargins());
    // Qt learns the frame's size from the window manager late and without
    // telling the widget: ask the window system once it has said something.
    m_frame = WatchWindowFrame(m_window, [this] { Told(); });
    // Where no window system answers, the events that follow the mapping (move, paint,
    // activation) show when Qt has learnt the frame.
    m_window->installEventFilter(this);
}

void TWindowCentring::Finish()
{
    m_settling.stop();
    m_frame.reset();
    if (m_window)
        m_window->removeEventFilter(this);
}

bool TWindowCentring::FrameKnown() const
{
    const QRect frame = m_window->frameGeometry();
    const QSize size = m_window->size();
    return frame.width() >= size.width() && frame.height() >= size.height() && frame.size() != size;
}

QMargins TWindowCentring::FrameMargins() const
{
    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(), frame.bottom() - client.bottom()};
}

QRect TWindowCentring::Centred(QMargins frame) const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return m_window->geometry();
    return CentredClient(m_size, frame, screen->availableGeometry());
}

void TWindowCentring::Centre(QMargins frame)
{
    // Placed by its client area, which means the same whether or not Qt knows the frame yet.
    m_window->setGeometry(Centred(frame));
}

void TWindowCentring::Told()
{
    if (!m_frame || !m_window)
        return;
    // Only the server is asked: Qt learns the state and the frame each in its own
    // time, and its frame leaves out the frame window's border.
    if (m_frame->LeftNormalState()) {
        m_awaitsNormal = true;
        m_tries = 0;
        m_settling.stop();
        return;
    }
    const std::optional<QMargins> frame = m_frame->Extents();
    if (!frame)
        return;
    // Worked out at each notice: coming back from another state, the window manager
    // may tell the normal frame after the state.
    const QRect target = Centred(*frame);
    const std::optional<QPoint> at = m_frame->ClientPosition();
    if (at && *at == target.topLeft()) {
        Finish();
        return;
    }
    if (m_tries >= kMoves) {
        Finish();
        return;
    }
    // One move per pause: the places told meanwhile are on the way there, or on the
    // way of the window manager's own animation of a window coming back.
    if (m_settling.isActive())
        return;
    ++m_tries;
    m_awaitsNormal = false;
    m_window->setGeometry(target);
    m_settling.start();
}

void TWindowCentring::CentreOnceQtKnowsFrame()
{
    if (!m_frame || !m_window || m_frame->Answers())
        return;
    if (m_window->windowState() & kNotNormal) {
        m_awaitsNormal = true;
        return;
    }
    if (FrameKnown()) {
        Finish();
        Centre(FrameMargins());
    }
}

bool TWindowCentring::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_window) {
        CentreOnceQtKnowsFrame();
        // Without a frame coming, the user has the window once they use it.
        if (m_frame && !m_awaitsNormal && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress))
            Finish();
    }
    return QObject::eventFilter(watched, e);
}
