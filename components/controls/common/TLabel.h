#pragma once

#include "core/TControl.h"

#include <QTextLayout>

#include <memory>

/// A caption as a label shows it: with `showAccelChar` an "&" marks the next
/// character as the access key (underlined) and "&&" stands for one "&".
struct TLabelText {
    QString Text;
    int AccelIndex = -1; ///< index in `Text` of the underlined character, -1 for none
};
TLabelText LabelDisplayText(QStringView caption, bool showAccelChar);

/// A text drawn on the parent's surface; takes no focus. With `AutoSize` it takes
/// the size of its caption (keeping its left edge) when loading ends and whenever
/// `Caption`, `Font` or `WordWrap` change; with `WordWrap` it keeps its width and only
/// its height follows the text. Lines are `Font()->TextHeight()` apart.
class TLabel : public TGraphicControl {
    T_CLASS
public:
    explicit TLabel(TComponent* owner);

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool v);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool v);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment v);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout v);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool v);
    /// False fills the label with its `Color` before drawing the text.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool v);
    /// Radius in pixels of a soft light glow drawn around the characters, under them;
    /// 0 draws none. It reaches past the label's bounds, which stay as they are.
    int GlowSize() const { return m_glowSize; }
    void SetGlowSize(int v);

    /// The size `AutoSize` gives: the widest line and the lines' height, wrapped
    /// within the present width when `WordWrap` is on.
    QSize TextExtent() const;
    /// Where the text's lines are drawn in the label (after `Alignment` and `Layout`).
    std::vector<QRect> LineRects() const;

    void Loaded() override;

protected:
    void TextChanged() override;
    void FontChanged() override;
    void EnabledChanged() override { update(); }
    QMargins PaintMargins() const override;
    void paintEvent(QPaintEvent* e) override;

private:
    /// Lays the caption out in lines, `TextHeight` apart from y = 0, aligned within
    /// `width`; returns the widest line's width.
    int LayoutText(QTextLayout& layout, int width) const;
    /// The caption laid out at `width`, kept until the caption, the font or a setting of
    /// the text changes: laying out shapes every glyph again, and a label is painted often.
    const QTextLayout& ShownText(int width, int* widest = nullptr) const;
    void TextSettingsChanged();
    void AdjustBounds();
    bool m_autoSize = true;
    bool m_wordWrap = false;
    TAlignment m_alignment = taLeftJustify;
    TTextLayout m_layout = tlTop;
    bool m_showAccelChar = true;
    bool m_transparent = true;
    int m_glowSize = 0;
    mutable std::unique_ptr<QTextLayout> m_shown; ///< see ShownText
    mutable int m_shownWidth = 0;
    mutable int m_shownWidest = 0;
};
