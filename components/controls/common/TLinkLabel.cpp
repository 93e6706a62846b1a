/*
 * Turns a caption with anchors into a row of text runs, draws them on one line and reports the
 * links that are activated. TextChanged parses the caption into m_runs; measuring, painting, hit
 * testing and the keyboard all work from these runs and name a link by its index there. Painting
 * and hit testing both step along RunWidths from kBorder, so a link is clickable exactly where its
 * text is laid out. A click counts when press and release hit the same link.
 */
#include "TLinkLabel.h"
#include "core/Contrast.h"
#include "core/Published.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

bool StartsWithCI(const QString& s, qsizetype at, QLatin1StringView what)
{
    return QStringView(s).mid(at).startsWith(what, Qt::CaseInsensitive);
}

/// The value of attribute `name` in a tag's text (name = "value", the name at the start
/// or after a blank, blanks allowed around "="), or empty.
QString Attribute(const QString& tag, const char* name)
{
    const QLatin1StringView key(name);
    const qsizetype n = tag.size();
    for (qsizetype at = 0; at + key.size() <= n; ++at) {
        // The match must start the tag or follow a blank, so a search for "id" passes over
        // "data-id". A failed test here or below moves the search on to the next position instead
        // of ending it.
        if ((at > 0 && !tag[at - 1].isSpace()) || !StartsWithCI(tag, at, key))
            continue;
        qsizetype i = at + key.size();
        while (i < n && tag[i].isSpace())
            ++i;
        if (i == n || tag[i] != u'=')
            continue;
        ++i;
        while (i < n && tag[i].isSpace())
            ++i;
        if (i == n || tag[i] != u'"')
            continue;
        const qsizetype close = tag.indexOf(u'"', i + 1);
        if (close < 0)
            return {}; // no later value can close either
        return tag.mid(i + 1, close - i - 1);
    }
    return {};
}

} // namespace

// Collects characters in `current` and closes that run at each tag. The caption `See <a
// id="7">this</a>.` gives three runs: "See ", the link "this" with Id "7", and ".".
std::vector<TLinkRun> ParseLinkCaption(const QString& caption)
{
    std::vector<TLinkRun> runs;
    TLinkRun current;
    auto flush = [&] {
        // Empty runs are dropped, so an anchor without text leaves no run and cannot be activated.
        if (!current.Text.isEmpty())
            runs.push_back(current);
        current.Text.clear();
    };
    qsizetype i = 0;
    while (i < caption.size()) {
        if (caption[i] == u'<') {
            // Anchors do not nest: inside a link another "<a" is kept as text until "</a>" comes.
            if (!current.IsLink && StartsWithCI(caption, i, QLatin1StringView("<a"))) {
                const qsizetype close = caption.indexOf(u'>', i);
                if (close > 0) {
                    flush();
                    // Skips the two characters of "<a" and stops before ">". Without a ">" this
                    // point is not reached, and the "<" is added as plain text below.
                    const QString tag = caption.mid(i + 2, close - i - 2);
                    current = TLinkRun{{}, true, Attribute(tag, "href"), Attribute(tag, "id")};
                    i = close + 1;
                    continue;
                }
            } else if (current.IsLink && StartsWithCI(caption, i, QLatin1StringView("</a>"))) {
                flush();
                // A fresh run, so that Href and Id do not carry over to the text after the link.
                current = TLinkRun{};
                i += 4;
                continue;
            }
        }
        current.Text += caption[i++];
    }
    flush();
    return runs;
}

const TClassInfo& TLinkLabel::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TLinkLabel>("TLinkLabel", &TWinControl::StaticClass())
                                       .Prop("Caption", &TLinkLabel::Caption, &TLinkLabel::SetCaption)
                                       .Prop("AutoSize", &TLinkLabel::AutoSize, &TLinkLabel::SetAutoSize)
                                       .Prop("UseVisualStyle", &TLinkLabel::UseVisualStyle, &TLinkLabel::SetUseVisualStyle)
                                       .Event("OnLinkClick", &TLinkLabel::OnLinkClick)
                                       .Creatable()
                                       .Build();
    return info;
}

TLinkLabel::TLinkLabel(TComponent* owner)
    : TCustomControl(owner)
{
    // Reached by a click, never by Tab.
    setFocusPolicy(Qt::ClickFocus);
    // Moves must arrive with no button held, or the pointer would not change shape over a link.
    setMouseTracking(true);
    SetParentColor(true);
    SetBounds(0, 0, 53, 17);
}

void TLinkLabel::SetAutoSize(bool v)
{
    if (v == m_autoSize)
        return;
    m_autoSize = v;
    AdjustBounds();
}

QString TLinkLabel::DisplayText() const
{
    QString text;
    for (const TLinkRun& run : m_runs)
        text += run.Text;
    return text;
}

const std::vector<int>& TLinkLabel::RunWidths() const
{
    const QFont font = Font()->ToQFont();
    // The size test notices widths that were cleared. A new caption with as many runs as the old
    // one would pass it, which is why TextChanged has to clear them.
    if (m_runWidths.size() != m_runs.size() || font != m_runWidthsFont) {
        const QFontMetrics fm(font);
        m_runWidths.clear();
        for (const TLinkRun& run : m_runs)
            m_runWidths.push_back(fm.horizontalAdvance(run.Text));
        m_runWidthsFont = font;
    }
    return m_runWidths;
}

std::vector<QRect> TLinkLabel::LinkRects() const
{
    std::vector<QRect> rects;
    const QFontMetrics fm(Font()->ToQFont());
    const std::vector<int>& widths = RunWidths();
    int x = kBorder;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        // Plain runs give no rectangle but still move x on. With widths 30, 40 and 10 and the link
        // in the middle, its rectangle starts at 2 + 30 = 32 and is 40 wide.
        if (m_runs[i].IsLink)
            rects.emplace_back(x, kBorder, widths[i], fm.height());
        x += widths[i];
    }
    return rects;
}

int TLinkLabel::LinkAt(QPoint pos) const
{
    const std::vector<QRect> rects = LinkRects();
    // LinkRects has entries for links only, so `link` counts those while `i` counts all runs; the
    // result is the run index.
    int link = 0;
    for (int i = 0; i < int(m_runs.size()); ++i) {
        if (!m_runs[size_t(i)].IsLink)
            continue;
        if (rects[size_t(link++)].contains(pos))
            return i;
    }
    return -1;
}

int TLinkLabel::FocusedLink() const
{
    // Until a link has been pressed, or after a caption change, m_focusedLink is -1 and the first
    // link stands in. The result is -1 only when the caption has no link.
    if (m_focusedLink >= 0 && m_focusedLink < int(m_runs.size()))
        return m_focusedLink;
    for (int i = 0; i < int(m_runs.size()); ++i)
        if (m_runs[size_t(i)].IsLink)
            return i;
    return -1;
}

void TLinkLabel::ActivateLink(int run)
{
    if (run < 0 || run >= int(m_runs.size()) || !m_runs[size_t(run)].IsLink)
        return;
    if (!OnLinkClick || Loading() || Destroying())
        return;
    const TLinkRun link = m_runs[size_t(run)]; // the handler may change the caption
    const bool byId = !link.Id.isEmpty();
    RunHandler([&] { OnLinkClick(this, byId ? link.Id : link.Href, byId ? sltID : sltURL); });
}

void TLinkLabel::Loaded()
{
    TWinControl::Loaded();
    // AdjustBounds does nothing while loading, so a caption and font set in that time are fitted
    // here.
    AdjustBounds();
}

void TLinkLabel::TextChanged()
{
    m_runs = ParseLinkCaption(Caption());
    m_runWidths.clear();
    // Both are indexes into the old runs. Left as they were, a press begun before the change could
    // activate an unrelated link on release.
    m_pressedLink = m_focusedLink = -1;
    AdjustBounds();
    update();
    if (Loading())
        return; // a window being built has no listeners yet
    QAccessibleEvent e(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
}

void TLinkLabel::FontChanged()
{
    TWinControl::FontChanged();
    // The run widths need no clearing here, as RunWidths compares the font itself.
    AdjustBounds();
}

void TLinkLabel::AdjustBounds()
{
    if (!m_autoSize || Loading())
        return;
    const QFontMetrics fm(Font()->ToQFont());
    // The left and top edges stay; a text 60 wide in a font 15 high gives 64 by 19.
    SetBounds(Left(), Top(), fm.horizontalAdvance(DisplayText()) + 2 * kBorder, fm.height() + 2 * kBorder);
}

void TLinkLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = Font()->ToQFont();
    QFont linkFont = font;
    // An underline does not change the advance of the characters, so widths measured in the plain
    // font hold for links too.
    linkFont.setUnderline(true);
    const QFontMetrics fm(font);
    // The desktop's link colour, lightened where a dark desktop's background needs it.
    const QColor background = palette().color(backgroundRole());
    const QColor link = ReadableText(palette().color(QPalette::Link), {background}, NeededContrast(linkFont), TTextColour::Fixed);
    const QColor text = ReadableText(Font()->Color(), {background}, font);
    const std::vector<int>& widths = RunWidths();
    int x = kBorder;
    for (int i = 0; i < int(m_runs.size()); ++i) {
        const TLinkRun& run = m_runs[size_t(i)];
        const int w = widths[size_t(i)];
        painter.setFont(run.IsLink ? linkFont : font);
        painter.setPen(run.IsLink ? link : text);
        painter.drawText(QRect(x, kBorder, w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         run.Text);
        if (run.IsLink && hasFocus() && i == FocusedLink()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            // The frame lies one pixel outside the text, which the two pixels of kBorder leave
            // room for: for a first run at x = 2 it starts at 1.
            option.rect = QRect(x - 1, kBorder - 1, w + 2, fm.height() + 2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
        x += w;
    }
}

void TLinkLabel::mousePressEvent(QMouseEvent* e)
{
    // Pressing another button also sets -1, so a left press still held then activates nothing when
    // released.
    m_pressedLink = e->button() == Qt::LeftButton ? LinkAt(e->position().toPoint()) : -1;
    if (m_pressedLink >= 0) {
        m_focusedLink = m_pressedLink;
        update();
    }
    TCustomControl::mousePressEvent(e);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const int pressed = m_pressedLink;
    // Cleared before the handler can run, and on every release, so that one press activates a link
    // at most once.
    m_pressedLink = -1;
    if (e->button() == Qt::LeftButton && pressed >= 0 && LinkAt(e->position().toPoint()) == pressed)
        ActivateLink(pressed);
    TCustomControl::mouseReleaseEvent(e);
}

void TLinkLabel::mouseMoveEvent(QMouseEvent* e)
{
    setCursor(LinkAt(e->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    TCustomControl::mouseMoveEvent(e);
}

void TLinkLabel::keyPressEvent(QKeyEvent* e)
{
    // With no link in the caption, Enter goes to the base class like other keys.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && FocusedLink() >= 0) {
        ActivateLink(FocusedLink());
        e->accept();
        return;
    }
    TCustomControl::keyPressEvent(e);
}

void TLinkLabel::focusInEvent(QFocusEvent* e)
{
    TCustomControl::focusInEvent(e);
    // The focus frame is drawn only while the label has the focus, so gaining and losing it both
    // need a repaint.
    update();
}

void TLinkLabel::focusOutEvent(QFocusEvent* e)
{
    TCustomControl::focusOutEvent(e);
    update();
}
