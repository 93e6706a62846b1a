#pragma once

#include "CategoryHeaderLook.h"
#include "TControlScrollBar.h"
#include "core/TWinControl.h"

class QScrollBar;
class TCategoryPanel;
class TImageList;

/// A vertical stack of collapsible category panels inside a one-pixel border, with a
/// vertical scroll bar inside the border whenever the stack is taller than the inner
/// area. Holds nothing but TCategoryPanels. Its appearance settings apply to the
/// headers of all its panels.
class TCategoryPanelGroup : public TCustomControl {
    T_CLASS
public:
    explicit TCategoryPanelGroup(TComponent* owner);
    ~TCategoryPanelGroup() override;

    /// How every header looks; the panels draw from it.
    const TCategoryHeaderLook& Look() const { return m_look; }

    // Appearance of every header. A write of the present value does nothing; any
    // other repaints every header without re-laying the stack.
    TAlignment ChevronAlignment() const { return m_look.ChevronAlignment; }
    void SetChevronAlignment(TAlignment v);
    TColor ChevronColor() const { return m_look.ChevronColor; }
    void SetChevronColor(TColor v);
    TColor ChevronHotColor() const { return m_look.ChevronHotColor; }
    void SetChevronHotColor(TColor v);
    TColor GradientBaseColor() const { return m_look.GradientBaseColor; }
    void SetGradientBaseColor(TColor v);
    TColor GradientColor() const { return m_look.GradientColor; }
    void SetGradientColor(TColor v);
    TGradientDirection GradientDirection() const { return m_look.GradientDirection; }
    void SetGradientDirection(TGradientDirection v);
    TAlignment HeaderAlignment() const { return m_look.HeaderAlignment; }
    void SetHeaderAlignment(TAlignment v);
    THeaderStyle HeaderStyle() const { return m_look.HeaderStyle; }
    void SetHeaderStyle(THeaderStyle v);
    /// Font of every header caption; the panels' own fonts never apply to headers.
    TFont* HeaderFont() const { return m_headerFont.get(); }

    /// Height of every header. A new value re-lays the stack, in which every panel
    /// keeps its body under the new header. Any value is accepted: it is clamped to
    /// 0 .. CategoryPanelGeometry::MaxHeaderHeight, so that a collapsed panel still
    /// fits in a widget.
    int HeaderHeight() const { return m_look.HeaderHeight; }
    void SetHeaderHeight(int v);

    TControlScrollBar* VertScrollBar() const { return m_vertScrollBar.get(); }

    /// The list the panels' chevron images come from; none by default. Cleared when
    /// the list is destroyed.
    TImageList* Images() const { return m_images; }
    void SetImages(TImageList* v);

    /// The panels in stack order.
    int PanelCount() const { return int(m_panels.size()); }
    TCategoryPanel* Panels(int index) const { return m_panels.at(size_t(index)); }

    /// Inside the one-pixel border, in the group's coordinates. Panel positions
    /// (`Left`, `Top`) count from its top-left corner.
    QRect InnerRect() const;
    /// Total height of the visible panels.
    qint64 StackHeight() const;
    /// Whether the vertical scroll bar shows, and where (group coordinates).
    bool ScrollBarShowing() const { return m_scrollBarShowing; }
    QRect ScrollBarRect() const;
    QScrollBar* ScrollBar() const { return m_scrollBar; }
    /// Width every panel gets: the inner width less the scroll bar while it shows.
    int PanelWidth() const;
    /// How far the stack is scrolled: stack y shown at the inner area's top.
    int ScrollPos() const { return m_scrollPos; }
    /// Scrolls to `pos`, limited to 0 .. StackHeight() - inner height.
    void ScrollTo(qint64 pos);
    /// The panel whose visible part is under the screen point `global`, or nullptr.
    TCategoryPanel* PanelAt(QPoint global) const;
    /// Scrolls by the least amount that shows `panel`'s body; a body taller than the
    /// inner area goes to its top. Only while the scroll bar shows.
    void ScrollBodyIntoView(const TCategoryPanel* panel);

    /// Repaints the inner area that no panel covers, and the border; the panels
    /// themselves are left alone.
    void Repaint();

    void InsertChild(TComponent* child) override;
    void ValidateInsert(TControl* child) const override;
    void Loaded() override;
    /// The header font is the group's own, given in the definition's pixels.
    void ScaleDefinedSizes(double factor) override;
    void Notification(TComponent* component) override;

protected:
    /// Panels join the viewport, so that panels scrolled partly out of view never
    /// draw over the border.
    void ControlsChanged() override;
    /// Places the panels one below the other and shows or hides the scroll bar.
    void AlignControls() override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    /// The stack may have moved under a pointer that did not: headers take the hot or
    /// normal look for where the pointer is now. Only while it is over the group.
    void TrackPointer();
    /// Scrolls the least amount that shows stack rows `top` to `bottom` (exclusive),
    /// or puts `top` at the top when they do not fit. Only while the scroll bar shows.
    void ScrollIntoView(qint64 top, qint64 bottom);
    /// Keyboard focus moved to `focus`: show it if it is one of the panels' controls.
    void ScrollFocusIntoView(QWidget* focus);
    /// Stack y of `panel`'s top (unscrolled).
    qint64 StackTop(const TCategoryPanel* panel) const;
    void HeadersChanged();
    template <class T>
    void SetLook(T TCategoryHeaderLook::*field, T v);

    TCategoryHeaderLook m_look;
    std::unique_ptr<TFont> m_headerFont;
    std::unique_ptr<TControlScrollBar> m_vertScrollBar;
    TImageList* m_images = nullptr;

    std::vector<TCategoryPanel*> m_panels;
    QWidget* m_viewport = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    bool m_scrollBarShowing = false;
    int m_scrollPos = 0;
};
