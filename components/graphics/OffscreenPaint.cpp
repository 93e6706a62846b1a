/*
 * Renders into an image sized in device pixels, then draws it at the exposed corner.
 */
#include "OffscreenPaint.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

void PaintOffscreen(QWidget& widget, const QRect& exposed, const std::function<void(QPainter&)>& paint)
{
    if (exposed.isEmpty())
        return;
    const qreal ratio = widget.devicePixelRatioF();
    QImage buffer(exposed.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    buffer.setDevicePixelRatio(ratio);
    {
        // Scoped so that this painter has finished before the buffer is drawn.
        QPainter p(&buffer);
        paint(p);
    }
    QPainter p(&widget);
    p.drawImage(exposed.topLeft(), buffer);
}
