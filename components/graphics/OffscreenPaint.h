#pragma once

#include <QRect>

#include <functional>

class QPainter;
class QWidget;

/// Paints the `exposed` part of `widget` into an off-screen image first and puts the
/// finished image on the widget in one step, so that nothing half-drawn ever shows.
/// `paint` draws with the image's origin at `exposed.topLeft()`; callers offset their
/// geometry themselves, which keeps the coordinates small however large the widget is.
void PaintOffscreen(QWidget& widget, const QRect& exposed, const std::function<void(QPainter&)>& paint);
