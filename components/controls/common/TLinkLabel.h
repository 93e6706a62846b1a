#pragma once

#include "core/TWinControl.h"

#include <vector>

enum TSysLinkType { sltURL,
                    sltID };

/// `Sender`, `Link` and `LinkType` of a link that was activated.
using TSysLinkEvent = std::function<void(TObject* Sender, const QString& Link, TSysLinkType LinkType)>;

/// A piece of a link label's caption: plain text, or the text of an anchor.
struct TLinkRun {
    QString Text;
    bool IsLink = false;
    QString Href;
    QString Id;
    bool operator==(const TLinkRun&) const = default;
};

/// Splits a caption into plain runs and anchor runs. An anchor opens with "<a" (or
/// "<A") and anything up to the next ">", whose `href` and `id` attributes take values
/// in double quotes, and closes with "</a>" (or "</A>"). A "<" that opens no tag is
/// text; an anchor that is never closed runs to the end, losing no text.
std::vector<TLinkRun> ParseLinkCaption(const QString& caption);

/// A label whose caption may hold HTML anchors, shown as links. Clicking a link, or
/// Enter while the label has the focus, raises `OnLinkClick` with the anchor's
/// non-empty id (`sltID`) or else its href (`sltURL`). Plain text is not clickable.
/// Not a tab stop by default; `AutoSize` fits it to its text.
class TLinkLabel : public TCustomControl {
    T_CLASS
public:
    explicit TLinkLabel(TComponent* owner);

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool v);
    /// Kept: links are always drawn in the ordinary link look.
    bool UseVisualStyle() const { return m_useVisualStyle; }
    void SetUseVisualStyle(bool v) { m_useVisualStyle = v; }

    const std::vector<TLinkRun>& Runs() const { return m_runs; }
    /// The text shown, without the tags.
    QString DisplayText() const;
    /// The area of each link run, in order, in the label's coordinates.
    std::vector<QRect> LinkRects() const;
    /// The run index of the link at `pos`, or -1 over plain text or nothing.
    int LinkAt(QPoint pos) const;
    /// Raises `OnLinkClick` for link run `run`.
    void ActivateLink(int run);
    /// The link run that Enter activates: the one last clicked, else the first.
    int FocusedLink() const;

    void Loaded() override;

    TSysLinkEvent OnLinkClick;

protected:
    void TextChanged() override;
    void FontChanged() override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    static constexpr int kBorder = 2;
    void AdjustBounds();
    /// Each run's advance in the label's font, measured once per caption and font: a
    /// paint and every move of the pointer over the label ask for all of them.
    const std::vector<int>& RunWidths() const;
    bool m_autoSize = true;
    bool m_useVisualStyle = false;
    std::vector<TLinkRun> m_runs;
    int m_pressedLink = -1;
    int m_focusedLink = -1;
    mutable std::vector<int> m_runWidths; ///< see RunWidths; empty until measured
    mutable QFont m_runWidthsFont;
};
