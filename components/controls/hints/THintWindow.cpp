/*
 * Shows one hint in a frameless tooltip window and leaves the wording and the drawing to the hint
 * component it points to. The constructor settles flags, bounds and shape, SetAnchor ties the
 * window to another one, and SetFade changes its strength. The window system's effects, read once
 * at construction, decide whether fading is done by the window's own opacity or inside paintEvent.
 */
#include "THintWindow.h"
#include "core/Published.h"
#include <QCoreApplication>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QWindow>

const TClassInfo& THintWindow::StaticClass()
{
    static const TClassInfo info = TClassBuilder<THintWindow>("THintWindow", &TControl::StaticClass()).Build();
    return info;
}

THintWindow::THintWindow(const TCustomHint* hint, const THintPlace& place)
    : TControlOf<QWidget>(nullptr), m_hint(hint), m_place(place), m_effects(WindowEffects())
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    SetBounds(place.Rect.x(), place.Rect.y(), place.Rect.width(), place.Rect.height());
    setGeometry(place.Rect);
    // Without a compositor the transparent corners around the stem would show black.
    if (m_effects.Blends)
        setAttribute(Qt::WA_TranslucentBackground);
    else
        setMask(QRegion(hint->HintShape(rect(), place).toFillPolygon().toPolygon()));
}

void THintWindow::SetAnchor(QWidget* window)
{
    if (!window || !window->windowHandle())
        return;
    // The native window is made now, since windowHandle() may be null until then.
    createWinId();
    windowHandle()->setTransientParent(window->windowHandle());
}

void THintWindow::SetFade(qreal fade)
{
    fade = std::clamp(fade, 0.0, 1.0);
    // The fade starts at 1, so a first call with 1 changes nothing.
    if (fade == m_fade)
        return;
    m_fade = fade;
    if (m_effects.WindowOpacity) {
        setWindowOpacity(fade);
        // Each step reaches the compositor as it happens, not with the pointer's next move.
        FlushWindowSystem();
    } else {
        update();
    }
}

QString THintWindow::SpokenText() const
{
    if (m_hint->Description().isEmpty())
        return m_hint->Title();
    if (m_hint->Title().isEmpty())
        return m_hint->Description();
    // The two-argument arg() fills both places in one pass, so a "%1" inside the title stays as
    // text.
    return QCoreApplication::translate("THintWindow", "%1: %2").arg(m_hint->Title(), m_hint->Description());
}

void THintWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_effects.WindowOpacity || m_fade >= 1.0) {
        m_hint->PaintHint(painter, rect(), m_place);
        return;
    }
    // The whole balloon at once at the fade's alpha: painting each part with it would
    // let the body show through the text.
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels to stay sharp: 200 × 60 at a ratio of 1.5 gives a 300 × 90 image.
    QImage content((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    content.setDevicePixelRatio(ratio);
    content.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is drawn.
        QPainter layer(&content);
        m_hint->PaintHint(layer, rect(), m_place);
    }
    painter.setOpacity(m_fade);
    painter.drawImage(QPoint(0, 0), content);
}
