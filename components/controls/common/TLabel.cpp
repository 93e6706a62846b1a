#include "TLabel.h"
#include "core/Alignment.h"
#include "core/Contrast.h"
#include "core/Published.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

const TClassInfo& TLabel::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TLabel>("TLabel", &TGraphicControl::StaticClass())
                                       .Prop("Caption", &TLabel::Caption, &TLabel::SetCaption)
                                       .Prop("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
                                       .Prop("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap)
                                       .Prop("Alignment", &TLabel::Alignment, &TLabel::SetAlignment)
                                       .Prop("Layout", &TLabel::Layout, &TLabel::SetLayout)
                                       .Prop("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar)
                                       .Prop("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
                                       .Prop("GlowSize", &TLabel::GlowSize, &TLabel::SetGlowSize)
                                       .Creatable()
                                       .Build();
    return info;
}

TLabelText LabelDisplayText(QStringView caption, bool showAccelChar)
{
    TLabelText out;
    if (!showAccelChar) {
        out.Text = caption.toString();
        return out;
    }
    out.Text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            out.Text += caption[i];
            continue;
        }
        if (i + 1 >= caption.size())
            break; // a lone "&" at the end marks nothing
        if (caption[i + 1] != u'&' && out.AccelIndex < 0)
            out.AccelIndex = int(out.Text.size());
        out.Text += caption[++i];
    }
    return out;
}

TLabel::TLabel(TComponent* owner)
    : TGraphicControl(owner)
{
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAutoSize(bool v)
{
    if (v == m_autoSize)
        return;
    m_autoSize = v;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool v)
{
    if (v == m_wordWrap)
        return;
    m_wordWrap = v;
    TextSettingsChanged();
}

void TLabel::SetAlignment(TAlignment v)
{
    if (v == m_alignment)
        return;
    m_alignment = v;
    m_shown.reset();
    update();
}

void TLabel::SetLayout(TTextLayout v)
{
    if (v == m_layout)
        return;
    m_layout = v;
    update();
}

void TLabel::SetShowAccelChar(bool v)
{
    if (v == m_showAccelChar)
        return;
    m_showAccelChar = v;
    TextSettingsChanged();
}

void TLabel::SetTransparent(bool v)
{
    if (v == m_transparent)
        return;
    m_transparent = v;
    update();
}

void TLabel::SetGlowSize(int v)
{
    if (v == m_glowSize)
        return;
    m_glowSize = v;
    PaintMarginsChanged();
}

QMargins TLabel::PaintMargins() const
{
    // A glow reaches no further than the largest one a caption could want.
    const int glow = std::clamp(m_glowSize, 0, 64);
    return {glow, glow, glow, glow};
}

void TLabel::TextSettingsChanged()
{
    m_shown.reset();
    AdjustBounds();
    update();
}

void TLabel::TextChanged()
{
    TextSettingsChanged();
    if (Loading())
        return; // a window being built has no listeners yet
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TLabel::FontChanged()
{
    TGraphicControl::FontChanged();
    m_shown.reset();
    AdjustBounds();
}

void TLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

namespace {

/// Where a line `lineWidth` wide starts in a label `width` wide.
int LineX(TAlignment alignment, int width, int lineWidth)
{
    return AlignedStart(alignment, width, lineWidth);
}

} // namespace

int TLabel::LayoutText(QTextLayout& layout, int width) const
{
    TLabelText shown = LabelDisplayText(Caption(), m_showAccelChar);
    // An empty caption still measures one line, as a blank would.
    if (shown.Text.isEmpty())
        shown.Text = QStringLiteral(" ");
    shown.Text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    shown.Text.replace(u'\n', QChar::LineSeparator);
    shown.Text.replace(u'\r', QChar::LineSeparator);

    const QFont font = Font()->ToQFont();
    const QFontMetrics metrics(font);
    QTextOption option;
    option.setWrapMode(m_wordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTabStopDistance(8 * metrics.averageCharWidth());
    layout.setText(shown.Text);
    layout.setFont(font);
    layout.setTextOption(option);
    if (shown.AccelIndex >= 0) {
        QTextLayout::FormatRange accel;
        accel.start = shown.AccelIndex;
        accel.length = 1;
        accel.format.setFontUnderline(true);
        layout.setFormats({accel});
    }

    const int lineHeight = Font()->TextHeight();
    // Centre the drawing face's line in the taller line the layout counts with.
    const int lead = (lineHeight - metrics.height()) / 2;
    int widest = 0;
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Without wrapping a line is as long as its text.
        line.setLineWidth(m_wordWrap ? std::max(1, width) : 1e6);
        const int lineWidth = int(std::ceil(line.horizontalAdvance()));
        widest = std::max(widest, lineWidth);
        line.setPosition(QPointF(LineX(m_alignment, width, lineWidth), i * lineHeight + lead));
    }
    layout.endLayout();
    return widest;
}

const QTextLayout& TLabel::ShownText(int width, int* widest) const
{
    // Unwrapped left-aligned lines do not depend on the width.
    if (!m_wordWrap && m_alignment == taLeftJustify)
        width = 0;
    if (m_shown && m_shownWidth != width && !m_wordWrap) {
        // Unwrapped lines break where the text does at any width: only where they
        // start moves, as when an aligned label takes the size of its text.
        for (int i = 0; i < m_shown->lineCount(); ++i) {
            QTextLine line = m_shown->lineAt(i);
            const int lineWidth = int(std::ceil(line.horizontalAdvance()));
            line.setPosition(QPointF(LineX(m_alignment, width, lineWidth), line.position().y()));
        }
        m_shownWidth = width;
    }
    if (!m_shown || m_shownWidth != width) {
        m_shown = std::make_unique<QTextLayout>();
        // Kept whole: Qt otherwise drops the shaped glyphs once laid out, and every
        // paint would shape the text again.
        m_shown->setCacheEnabled(true);
        m_shownWidest = LayoutText(*m_shown, width);
        m_shownWidth = width;
    }
    if (widest)
        *widest = m_shownWidest;
    return *m_shown;
}

QSize TLabel::TextExtent() const
{
    int widest = 0;
    const QTextLayout& layout = ShownText(Width(), &widest);
    return {widest, layout.lineCount() * Font()->TextHeight()};
}

std::vector<QRect> TLabel::LineRects() const
{
    const QTextLayout& layout = ShownText(Width());
    const int lineHeight = Font()->TextHeight();
    const int textHeight = layout.lineCount() * lineHeight;
    const int top = m_layout == tlBottom ? Height() - textHeight : m_layout == tlCenter ? (Height() - textHeight) / 2
                                                                                        : 0;
    std::vector<QRect> rects;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        rects.emplace_back(int(line.x()), top + i * lineHeight, int(std::ceil(line.horizontalAdvance())), lineHeight);
    }
    return rects;
}

void TLabel::AdjustBounds()
{
    if (!m_autoSize || Loading())
        return;
    const QSize size = TextExtent();
    // Wrapped text fills the width it is given: narrowing the label to its widest line
    // would only move the wrap of the next change of caption.
    SetBounds(Left(), Top(), m_wordWrap ? Width() : size.width(), size.height());
}

namespace {

/// A white glow for `text` (drawn in any opaque colour on transparency): its
/// coverage blurred over `radius` pixels, strengthened, as the alpha of white.
QImage GlowImage(const QImage& text, int radius, QRgb colour)
{
    const int w = text.width(), h = text.height();
    std::vector<int> alpha(size_t(w) * h), scratch(alpha.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = qAlpha(text.pixel(x, y));
    // Three box blurs make a near-Gaussian falloff; their half-widths add up to
    // `radius`, so that the glow reaches exactly that far and fits the paint margins.
    auto blur = [&](int box, int count, int stride, int lines, int lineStride) {
        for (int line = 0; line < lines; ++line) {
            const size_t base = size_t(line) * lineStride;
            for (int i = 0; i < count; ++i) {
                int sum = 0;
                for (int k = std::max(0, i - box); k <= std::min(count - 1, i + box); ++k)
                    sum += alpha[base + size_t(k) * stride];
                scratch[base + size_t(i) * stride] = sum / (2 * box + 1);
            }
        }
        alpha.swap(scratch);
    };
    for (int pass = 0; pass < 3; ++pass) {
        const int box = radius / 3 + (pass < radius % 3 ? 1 : 0);
        if (box == 0)
            continue;
        blur(box, w, 1, h, w);
        blur(box, h, w, w, 1);
    }
    // Thin strokes spread thin: strengthen the halo so that it reads as a glow.
    constexpr int kGain = 6;
    QImage glow(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            glow.setPixel(x, y, qRgba(qRed(colour), qGreen(colour), qBlue(colour), std::min(255, alpha[size_t(y) * w + x] * kGain)));
    return glow;
}

} // namespace

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The widget is the bounds grown by the glow: paint in the bounds' coordinates.
    const QMargins margins = PaintMargins();
    p.translate(margins.left(), margins.top());
    const QRect bounds(0, 0, Width(), Height());
    if (!m_transparent)
        p.fillRect(bounds, ToQColor(Color()));
    const QTextLayout& layout = ShownText(Width());
    const int textHeight = layout.lineCount() * Font()->TextHeight();
    const int top = m_layout == tlBottom ? Height() - textHeight : m_layout == tlCenter ? (Height() - textHeight) / 2
                                                                                        : 0;
    // The font colour always, resolved against what lies beneath; a disabled label
    // greys out like every disabled text.
    const TColor fontColour = Enabled() ? Font()->Color() : clGrayText;
    const QFont font = Font()->ToQFont();
    const QColor background = m_transparent ? palette().color(backgroundRole()) : ToQColor(Color());
    QColor ink = ReadableText(fontColour, {background}, font);
    // The characters are clipped to the bounds; the glow of those shown is not.
    p.setClipRect(bounds);
    if (margins.left() > 0) {
        const int glow = margins.left();
        // Made at the surface's density, so that the glow stays smooth and whole at any scale.
        const qreal ratio = p.device()->devicePixelRatioF();
        const QRect area = bounds.marginsAdded(margins);
        QImage text((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        text.fill(Qt::transparent);
        QPainter tp(&text);
        tp.scale(ratio, ratio);
        tp.setClipRect(QRect(QPoint(glow, glow), bounds.size()));
        tp.setPen(Qt::black);
        layout.draw(&tp, QPointF(glow, top + glow));
        tp.end();
        // A light glow behind dark text, a dark one behind light text: the characters
        // stand on it rather than on the background.
        const QColor halo = ContrastRatio(ink, Qt::white) >= ContrastRatio(ink, Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
        ink = ReadableText(fontColour, {halo}, font);
        QImage glowImage = GlowImage(text, int(std::lround(glow * ratio)), halo.rgb());
        glowImage.setDevicePixelRatio(ratio);
        p.setClipping(false);
        p.drawImage(area.topLeft(), glowImage);
        p.setClipRect(bounds);
    }
    p.setPen(ink);
    layout.draw(&p, QPointF(0, top));
}
