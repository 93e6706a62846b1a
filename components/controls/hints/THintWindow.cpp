#include "THintWindow.h"
#include "core/Published.h"

#include <QPainter>

const TClassInfo& THintWindow::StaticClass()
{
    static const TClassInfo info = TClassBuilder<THintWindow>("THintWindow", &TControl::StaticClass()).Build();
    return info;
}

THintWindow::THintWindow(const TCustomHint* hint, const THintPlace& place)
    : TControlOf<QWidget>(nullptr), m_hint(hint), m_place(place)
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    SetBounds(place.Rect.x(), place.Rect.y(), place.Rect.width(), place.Rect.height());
    setGeometry(place.Rect);
    // A mask rather than a translucent background: without a compositor the corners
    // around the stem would show black.
    setMask(QRegion(hint->HintShape(rect(), place).toFillPolygon().toPolygon()));
}

QString THintWindow::SpokenText() const
{
    if (m_hint->Description().isEmpty())
        return m_hint->Title();
    if (m_hint->Title().isEmpty())
        return m_hint->Description();
    return m_hint->Title() + QStringLiteral(": ") + m_hint->Description();
}

void THintWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_hint->PaintHint(painter, rect(), m_place);
}
