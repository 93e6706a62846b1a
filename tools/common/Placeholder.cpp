#include "Placeholder.h"

#include <QCoreApplication>
#include <QPainter>

TPlaceholder::TPlaceholder(TComponent* owner, const QString& className)
    : TPanel(owner), m_class(className)
{
    SetBevelOuter(bvLowered);
}

void TPlaceholder::Loaded()
{
    TPanel::Loaded();
    // The record's own caption, if it had one, belongs to the class not shown.
    SetCaption(Name().isEmpty() ? m_class : QStringLiteral("%1: %2").arg(Name(), m_class));
    setToolTip(QCoreApplication::translate("TPlaceholder", "%1 is not a class of this component set; its record is shown as this box").arg(m_class));
    setAccessibleDescription(toolTip());
}

void TPlaceholder::paintEvent(QPaintEvent* e)
{
    TPanel::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
    p.drawRect(rect().adjusted(2, 2, -3, -3));
}
