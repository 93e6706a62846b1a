#include "WindowCentring.h"
#include "WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

/// States in which the window manager, not the centring, places the window.
constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

TWindowCentring::TWindowCentring(QWidget& window)
    : m_window(&window)
{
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
    m_frame = WatchWindowFrame(m_window, [this] { CentreOnceFrameKnown(true); });
    // Events that follow the mapping (move, paint, activation) may see the frame first.
    m_window->installEventFilter(this);
}

void TWindowCentring::Finish()
{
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

QRect TWindowCentring::Centre(QMargins frame)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return m_window->geometry();
    // Placed by its client area, which means the same whether or not Qt knows the frame yet.
    const QRect client = CentredClient(m_size, frame, screen->availableGeometry());
    m_window->setGeometry(client);
    return client;
}

void TWindowCentring::CentreOnceFrameKnown(bool askServer)
{
    if (!m_frame || !m_window)
        return;
    if ((m_window->windowState() & kNotNormal) || (askServer && m_frame->LeftNormalState())) {
        // Its normal place is still the one centred without the frame: it is put
        // right when the window comes back, as a window started normally stands.
        m_awaitsNormal = true;
        m_target.reset();
        return;
    }
    if (m_awaitsNormal) {
        std::optional<QMargins> frame = askServer ? m_frame->Extents() : std::nullopt;
        if (!frame && FrameKnown())
            frame = FrameMargins();
        if (!frame)
            return;
        m_awaitsNormal = false;
        m_tries = 0;
        m_target = Centre(*frame);
        return;
    }
    if (m_target) {
        // Checked against the server after each configuration, a few times at most.
        if (!askServer)
            return;
        const std::optional<QPoint> at = m_frame->ClientPosition();
        if (!at || *at == m_target->topLeft() || ++m_tries > 3)
            Finish();
        else
            m_window->setGeometry(*m_target);
        return;
    }
    std::optional<QMargins> frame = askServer ? m_frame->Extents() : std::nullopt;
    if (frame) {
        m_target = Centre(*frame);
    } else if (FrameKnown()) {
        Finish();
        Centre(FrameMargins());
    }
}

bool TWindowCentring::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_window) {
        CentreOnceFrameKnown(false);
        // Without a frame coming, the user has the window once they use it.
        if (m_frame && !m_awaitsNormal && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress))
            Finish();
    }
    return QObject::eventFilter(watched, e);
}
