/*
 * Supports tests that load small form texts and compare rendered pixels.
 */
#include "TestSupport.h"
#include "core/Published.h"

#include <QWidget>

const TClassInfo& TTestForm::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TTestForm>("TTestForm", &TForm::StaticClass()).Build();
    return info;
}

void TTestForm::Load(QStringView text, const THandlerTable& handlers)
{
    m_handlers = handlers;
    LoadDefinition(text);
}

QRgb PixelAt(const QImage& image, int x, int y)
{
    // Format_RGB32 pixels read back with alpha 0xFF, so the mask turns 0xFF336699 into 0x336699.
    return image.pixel(x, y) & 0xFFFFFF;
}

QImage Grab(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
