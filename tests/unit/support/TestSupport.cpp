/*
 * Gives the unit tests a form that loads definitions from text, pixels of rendered widgets in a
 * comparable form, and memory figures read from Linux's /proc.
 */
#include "TestSupport.h"
#include "core/Published.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <cstring>
#include <malloc.h>

const TClassInfo& TTestForm::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TTestForm>("TTestForm", &TForm::StaticClass()).Build();
    return info;
}

void TTestForm::Load(QStringView text, const THandlerTable& handlers)
{
    // Set before loading, because Handlers() hands out this member.
    m_handlers = handlers;
    LoadDefinition(text);
}

QRgb PixelAt(const QImage& image, int x, int y)
{
    // Drops the alpha byte, so opaque red 0xFFFF0000 compares as 0xFF0000.
    return image.pixel(x, y) & 0xFFFFFF;
}

QImage Grab(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

qint64 MemoryKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon makes the whole field name match; "VmRSS:  1234 kB" yields 1234.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(QByteArray(field) + ':'))
            return line.mid(qsizetype(std::strlen(field)) + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

qint64 SettledResidentKb()
{
    QApplication::processEvents();
    malloc_trim(0);
    return MemoryKb("VmRSS");
}
