/*
 * Gives the box that stands in for a record of an unknown class its text, size, alignment and
 * look. The constructor notes in m_given which place, size and alignment properties the record
 * writes. Loaded later fills the gaps from the text's size, the next control on the row and the
 * parent's bottom edge, using the row table the boxes share, and gives up its share of it.
 * Painting then splits the text by the final size.
 */
#include "Placeholder.h"

#include "streaming/FormNode.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

int TPlaceholderRows::Fit(const TWinControl& parent, int left, int top, int bottom, int width)
{
    // The parent's controls are read on the first call for it; later calls search the same list,
    // so a box fitted meanwhile still counts with its earlier size.
    auto [at, added] = m_places.try_emplace(&parent);
    std::vector<TPlace>& places = at->second;
    if (added) {
        for (int i = 0; i < parent.ControlCount(); ++i) {
            // A box not yet fitted still has height 0; counted as one row high, it can stop its
            // neighbour.
            const TControl* c = parent.Controls(i);
            places.push_back({c->Left(), c->Top(), c->Top() + std::max(c->Height(), 1)});
        }
        std::sort(places.begin(), places.end(), [](const TPlace& a, const TPlace& b) { return a.Left < b.Left; });
    }
    // A bound on the work for a definition made of boxes crowded into one column.
    constexpr int kMostLooked = 256;
    // Starts strictly right of `left`, which passes over the box itself. With left 10 and width
    // 100, an overlapping control at 60 gives 50; one at 110 is out of reach and the width stays
    // 100.
    auto next = std::upper_bound(places.begin(), places.end(), left, [](int x, const TPlace& p) { return x < p.Left; });
    for (int looked = 0; next != places.end() && next->Left < left + width && looked < kMostLooked; ++next, ++looked)
        if (next->Top < bottom && next->Bottom > top)
            return next->Left - left;
    return width;
}

TPlaceholder::TPlaceholder(TComponent* owner, const TComponentNode& record, std::shared_ptr<TPlaceholderRows> rows)
    : TPanel(owner), m_class(record.ClassName), m_rows(std::move(rows))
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
    // With a line spacing of 15, a text area 29 high keeps one line, elided if too wide, while 30
    // has room for two.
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
    // Spanning both ways fills the parent and spanning neither lies free: no edge in either case.
    // Past this point at most one of two opposite edges is touched.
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
    // The places are the load's, not those of later changes.
    const std::shared_ptr<TPlaceholderRows> rows = std::exchange(m_rows, nullptr);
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
    // Boxes fitted to their text stop short of the next on their row (the buttons of a
    // tool bar, written with a place and with the size their bar gives them)...
    const int width = Parent() && rows && !Given(GivenWidth) ? rows->Fit(*Parent(), Left(), Top(), Top() + fit.height(), fit.width())
                                                             : fit.width();
    // And above the bottom of their parent, where the text would be cut through a line.
    int height = fit.height();
    // QRect::bottom() is the last row inside, hence the + 1: with a bottom of 99 and Top at 80, a
    // fitting height of 36 becomes 20. A box starting below the bottom keeps its full height.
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
    // A one-pixel pen draws one pixel past the rectangle's width and height, so without the -1 the
    // right and bottom sides would be cut off.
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
