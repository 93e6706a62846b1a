/*
 * Paints a divider and a down arrow over a flat fill; the sunken look comes from either a held
 * press or the open flag, so it outlasts the click while `SetOpen(true)` holds.
 */
#include "TButtonArrowPart.h"
#include <QCoreApplication>

#include <QPainter>
#include <QStyleOption>

TButtonArrowPart::TButtonArrowPart(QWidget* face)
    : QAbstractButton(face)
{
    setFocusPolicy(Qt::NoFocus);
    // With this Qt repaints the part on mouse enter and leave, which the `underMouse()` fill in
    // `paintEvent` relies on.
    setAttribute(Qt::WA_Hover);
    setAccessibleName(QCoreApplication::translate("TButton", "Open menu"));
}

void TButtonArrowPart::SetOpen(bool v)
{
    if (v == m_open)
        return;
    m_open = v;
    update();
}

void TButtonArrowPart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool sunken = isDown() || m_open;
    const QPalette& pal = palette();
    if (sunken || underMouse())
        p.fillRect(rect().adjusted(1, 2, -2, -2), sunken ? pal.color(QPalette::Mid) : pal.color(QPalette::Midlight));

    // An etched divider between the main part and this one.
    const int top = 4, bottom = height() - 5;
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(0, top, 0, bottom);
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(1, top, 1, bottom);

    QStyleOption arrow;
    arrow.initFrom(this);
    const int shift = sunken ? 1 : 0;
    // Sunken moves the arrow one pixel right and down: at height 25 its top goes from 8 to 9.
    arrow.rect = QRect(2 + shift, height() / 2 - 4 + shift, width() - 4, 8);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
}
