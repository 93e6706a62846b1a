#pragma once

#include "CategoryHeaderLook.h"
#include "CategoryPanelGeometry.h"
#include "HeaderCaption.h"
#include "core/TWinControl.h"

class TCategoryPanelGroup;
class TCategoryPanelSurface;

/// The look a header is drawn in: normal, hot (mouse over the header area) or
/// pressed (left button went down on it).
enum class THeaderState { Normal,
                          Hot,
                          Pressed };

/// One collapsible panel of a TCategoryPanelGroup: a header (gradient, chevron,
/// caption) above a body whose inner surface holds the panel's controls. Clicking
/// the header toggles the panel. Lives only in a category panel group.
class TCategoryPanel : public TCustomControl {
    T_CLASS
public:
    explicit TCategoryPanel(TComponent* owner);
    ~TCategoryPanel() override; // NOLINT(bugprone-exception-escape): leaving a parent throws nothing

    /// The group the panel is in (its parent), or nullptr.
    TCategoryPanelGroup* PanelGroup() const { return m_group; }
    /// The group's header look; the defaults while the panel is in no group.
    const TCategoryHeaderLook& Look() const;

    /// Collapsed: only the header and a 6-pixel strip show. While loading the value is
    /// only stored; afterwards a change expands or collapses the panel.
    bool Collapsed() const { return m_collapsed; }
    void SetCollapsed(bool v);
    /// Shows the body at `ExpandedHeight`, scrolls it into view, fires OnExpand.
    void Expand();
    /// Hides the body, keeps the present height as `ExpandedHeight`, fires OnCollapse.
    void Collapse();
    /// The height the panel takes when it expands; taken from the panel when it collapses.
    int ExpandedHeight() const { return m_expandedHeight; }
    void SetExpandedHeight(int v) { m_expandedHeight = v; }

    // Images of the group's image list shown in place of the chevron, by state. A
    // write only stores the index; Repaint() shows it.
    int CollapsedImageIndex() const { return m_collapsedImage; }
    void SetCollapsedImageIndex(int v) { m_collapsedImage = v; }
    int CollapsedHotImageIndex() const { return m_collapsedHotImage; }
    void SetCollapsedHotImageIndex(int v) { m_collapsedHotImage = v; }
    int CollapsedPressedImageIndex() const { return m_collapsedPressedImage; }
    void SetCollapsedPressedImageIndex(int v) { m_collapsedPressedImage = v; }
    int ExpandedImageIndex() const { return m_expandedImage; }
    void SetExpandedImageIndex(int v) { m_expandedImage = v; }
    int ExpandedHotImageIndex() const { return m_expandedHotImage; }
    void SetExpandedHotImageIndex(int v) { m_expandedHotImage = v; }
    int ExpandedPressedImageIndex() const { return m_expandedPressedImage; }
    void SetExpandedPressedImageIndex(int v) { m_expandedPressedImage = v; }

    THeaderState HeaderState() const { return m_headerState; }
    /// Repaints the header and tells accessibility clients, if any, what changed.
    void SetHeaderState(THeaderState state);
    /// The pointer is at `pos`: hot when that is in the header area, normal when not
    /// (pressed stays while inside).
    void TrackMouse(QPoint pos);
    /// Where the panel's controls live: the body inside its bevel. Hidden while collapsed.
    TCategoryPanelSurface* Surface() const { return m_surface; }

    TNotifyEvent OnCollapse;
    TNotifyEvent OnExpand;

    // Geometry, in the panel's coordinates; painting and hit testing use these.
    int HeaderHeight() const;
    /// HeaderHeight + 6.
    int CollapsedHeight() const { return HeaderHeight() + CategoryPanelGeometry::CollapsedStripHeight; }
    QRect HeaderRect() const;
    /// What the mouse acts on: the header of an expanded panel, all of a collapsed one.
    QRect HeaderArea() const;
    /// The image's size while an image replaces the chevron, otherwise 16 x 16.
    QSize GlyphSize() const;
    QRect GlyphRect() const;
    QRect CaptionRect() const;
    QRect BodyRect() const;
    CategoryPanelGeometry::TChevronDirection ChevronDirection() const;
    /// The chevron's pixels (meaningful while no image replaces it).
    std::vector<QPoint> ChevronPixels() const;
    /// ChevronColor while normal, ChevronHotColor while hot or pressed.
    TColor ChevronPenColor() const;
    /// The base image index for the present collapsed state: not -1 means an image
    /// (or, outside the list, nothing) takes the chevron's place when the group has images.
    int BaseImageIndex() const;
    /// The image to draw for `state`: the state's own index, or `base` where that is -1.
    static int ImageIndexFor(int base, int hot, int pressed, THeaderState state);
    /// True while an image of the group's list takes the chevron's place.
    bool ShowsImage() const;
    /// The index of that image for the present state (outside the list: nothing shows).
    int ChevronImageIndex() const;

    /// Repaints the whole panel, its header included.
    void Repaint();

    /// The group's layout puts the panel at `top`, `width` wide. While the panel loads
    /// only the width is set, so that its Top stays as read.
    void Place(int top, int width);
    /// The group's header height changed: the panel's height follows, keeping its body.
    void HeaderHeightChanged();

    QRect ContentRect() const override;
    void SetParent(TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void InsertChild(TComponent* child) override;
    /// A collapsed panel adds none of its controls to the keyboard order.
    void CollectTabOrder(std::vector<TTabPlace>& out) const override;
    void Loaded() override;

protected:
    void TextChanged() override;
    /// Showing or hiding a panel opens or closes its place in the stack.
    void VisibleChanged() override;
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void Toggle();
    /// Height the panel may have now: collapsed height, or `h` kept within HeaderHeight .. max.
    int AllowedHeight(qint64 h) const;
    void Paint(QPainter& p, const QRect& exposed) const;
    void NotifyExpandedState();

    /// Takes the body's present height as the one to keep under the header.
    void KeepBody();

    TCategoryPanelGroup* m_group = nullptr;
    TCategoryPanelSurface* m_surface = nullptr;
    bool m_collapsed = false;
    int m_expandedHeight = 200;
    /// Height below the header while expanded, kept apart from the widget's height,
    /// which is clamped: a header too tall for a widget must not eat the body.
    qint64 m_bodyHeight = 200 - CategoryPanelGeometry::DefaultHeaderHeight;
    int m_collapsedImage = -1, m_collapsedHotImage = -1, m_collapsedPressedImage = -1;
    int m_expandedImage = -1, m_expandedHotImage = -1, m_expandedPressedImage = -1;
    THeaderState m_headerState = THeaderState::Normal;
    /// The caption as last shaped, drawn again as it is until its text or font changes.
    mutable THeaderCaption m_caption;
};
