#include "Placeholder.h"

#include "streaming/FormNode.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

TPlaceholder::TPlaceholder(TComponent* owner, const TComponentNode& record)
    : TPanel(owner), m_class(record.ClassName)
{
    SetBevelOuter(bvLowered); // the frame painted over it: children sit inside it
    SetBounds(0, 0, 0, 0);
    static const std::pair<QStringView, TGiven> places[] = {
        {u"Left", GivenLeft}, {u"Top", GivenTop}, {u"Width", GivenWidth}, {u"Height", GivenHeight}, {u"Align", GivenAlign}};
    for (const TAssignment& a : record.Props)
        for (const auto& [name, given] : places)
            if (SameName(a.Path, name))
                m_given |= given;
}

QRect TPlaceholder::TextRect() const
{
    return rect().adjusted(3, 2, -3, -2);
}

QStringList TPlaceholder::TextLines() const
{
    const QString one = Name().isEmpty() ? m_class : QStringLiteral("%1: %2").arg(Name(), m_class);
    const QFontMetrics metrics(font());
    const QRect text = TextRect();
    if (Name().isEmpty() || metrics.horizontalAdvance(one) <= text.width() || text.height() < 2 * metrics.lineSpacing())
        return {one};
    return {Name(), m_class};
}

QSize TPlaceholder::FittingSize() const
{
    const QFontMetrics metrics(font());
    const int lines = Name().isEmpty() ? 1 : 2;
    const int width = std::max(metrics.horizontalAdvance(Name()), metrics.horizontalAdvance(m_class));
    return {width + 6 + 2, lines * metrics.lineSpacing() + 4 + 2};
}

TAlign TPlaceholder::EdgeAlong() const
{
    if (!Parent() || !Given(GivenLeft | GivenTop | GivenWidth | GivenHeight))
        return alNone;
    const QRect area = Parent()->ContentRect();
    const QRect r = BoundsRect();
    const bool wide = r.left() <= area.left() && r.right() >= area.right();
    const bool tall = r.top() <= area.top() && r.bottom() >= area.bottom();
    if (wide == tall)
        return alNone;
    if (wide)
        return r.top() <= area.top() ? alTop : r.bottom() >= area.bottom() ? alBottom
                                                                           : alNone;
    return r.left() <= area.left() ? alLeft : r.right() >= area.right() ? alRight
                                                                        : alNone;
}

void TPlaceholder::Loaded()
{
    TPanel::Loaded();
    // The record's own caption, if it had one, belongs to the class not shown.
    SetCaption(Name().isEmpty() ? m_class : QStringLiteral("%1: %2").arg(Name(), m_class));
    setToolTip(QCoreApplication::translate("TPlaceholder", "%1 is not a class of this component set; its record is shown as this box").arg(m_class));
    setAccessibleName(Caption());
    setAccessibleDescription(toolTip());
    const auto* holder = dynamic_cast<const TPlaceholder*>(Parent());
    if (!(m_given & (GivenLeft | GivenTop | GivenWidth | GivenHeight)) && holder && !(holder->m_given & (GivenWidth | GivenHeight))) {
        SetVisible(false);
        return;
    }
    const QSize fit = FittingSize();
    int width = fit.width();
    // Boxes fitted to their text stop short of the next on their row (the buttons of a
    // tool bar, written with a place and with the size their bar gives them)...
    for (int i = 0; Parent() && i < Parent()->ControlCount(); ++i) {
        const TControl* next = Parent()->Controls(i);
        if (next->Left() > Left() && next->Top() < Top() + fit.height() && next->Top() + std::max(next->Height(), 1) > Top())
            width = std::min(width, next->Left() - Left());
    }
    // And above the bottom of their parent, where the text would be cut through a line.
    int height = fit.height();
    if (Parent() && Parent()->ContentRect().bottom() + 1 > Top())
        height = std::min(height, Parent()->ContentRect().bottom() + 1 - Top());
    SetBounds(Left(), Top(), Given(GivenWidth) ? Width() : width, Given(GivenHeight) ? Height() : height);
    if (!Given(GivenAlign))
        SetAlign(EdgeAlong());
}

void TPlaceholder::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), FillColor());
    p.setPen(FrameColor());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(TextColor());
    const QFontMetrics metrics(font());
    const QRect text = TextRect();
    int y = text.top();
    for (const QString& line : TextLines()) {
        p.drawText(QRect(text.left(), y, text.width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   metrics.elidedText(line, Qt::ElideRight, text.width()));
        y += metrics.lineSpacing();
    }
}
