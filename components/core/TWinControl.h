#pragma once

#include "TControl.h"

#include <vector>

/// A control that can hold other controls and take the focus. Lays out its aligned
/// children and keeps their keyboard order.
class TWinControl : public TControl {
    T_CLASS
public:
    ~TWinControl() override;

    int ControlCount() const { return int(m_controls.size()); }
    TControl* Controls(int index) const { return m_controls.at(size_t(index)); }

    /// Place in the parent's keyboard order, from 0. Writing moves the control there
    /// (values past the end go to the end). While loading, the value is also kept, and
    /// the parent sorts its list by the kept values once loaded, since siblings that
    /// come later in the definition do not exist yet.
    int TabOrder() const;
    void SetTabOrder(int v);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool v);

    /// The first windowed control among `Controls`: graphic controls stack under it.
    TWinControl* FirstWindowedControl() const { return m_firstWindowed; }

    /// The area aligned children are laid in (client area less borders and captions).
    virtual QRect ContentRect() const { return Widget()->rect(); }
    /// Lays out the children (AlignControls), once at a time: a layout that moves
    /// children asking for one is that layout. Waits while loading: `Loaded` lays out.
    void Realign();

    /// A place in the keyboard order: a widget that can hold the focus, and whether
    /// Tab stops there. A focused widget that is no stop still has its place, from
    /// which Tab goes on.
    struct TTabPlace {
        QWidget* Widget;
        bool Stop;
    };
    /// Appends, depth-first in keyboard order, this control's focus target and then
    /// its children's places; no children while it is hidden or disabled.
    virtual void CollectTabOrder(std::vector<TTabPlace>& out) const;
    /// The widget that takes the focus for this control: its own, unless a part of it
    /// takes the focus in its place.
    virtual QWidget* FocusTarget() const;
    /// Visible, enabled and (with its parents) shown: able to take the focus now.
    bool CanFocus() const;

    void InsertChild(TComponent* child) override;
    void Loaded() override;

    /// Throws when this control cannot hold `child`; called before `child` is placed
    /// here by any route (a definition or a SetParent call). Only containers hold controls.
    virtual void ValidateInsert(TControl* child) const;

protected:
    TWinControl(TComponent* owner, QWidget* widget);
    /// Windowed controls paint their own background.
    void WidgetAttached() override;
    std::span<TControl* const> ChildControls() const override { return m_controls; }
    void DestroyOwnedFirst() override { DestroyOwnedControls(this, 0); }
    /// Set by containers (window, panel, group box, page) in their constructors.
    bool m_acceptsControls = false;
    /// A child was added or removed.
    virtual void ControlsChanged() {}
    /// Lays out the aligned children: top, bottom, left, right, then client; within
    /// one alignment in the order of their positions (top to bottom, bottom to top,
    /// left to right, right to left). Containers with a layout of their own replace it.
    virtual void AlignControls();
    void WidgetResized(QResizeEvent* e) override;
    void Resized() override { Realign(); }

private:
    friend class TControl;
    /// Destroys the controls `owner` owns among this one's children and below, each
    /// parent's children in their order and before the parent.
    void DestroyOwnedControls(const TComponent* owner, int depth);
    TWinControl* FindFirstWindowed() const;
    void AddControl(TControl* c);
    void RemoveControl(TControl* c);
    std::vector<TControl*> m_controls;
    std::vector<TWinControl*> m_tabList;
    /// The first windowed control in `m_controls`, which graphic controls stack under.
    TWinControl* m_firstWindowed = nullptr;
    bool m_takingDown = false;      ///< within DestroyOwnedControls
    TControl* m_deleting = nullptr; ///< the child DestroyOwnedControls is deleting
    void SortTabList();
    bool m_tabStop = false;
    bool m_aligning = false;
    int m_storedTabOrder = -1;
};

/// A windowed control that is a widget of Qt class `QtBase`.
template <class QtBase>
using TWinControlOf = TWidgetControl<QtBase, TWinControl>;
/// A windowed control that paints itself, or a container.
using TCustomControl = TWinControlOf<QWidget>;

/// The RGB colour a control shows for its `Color`, with system colours resolved.
QColor ControlColor(const TControl* c);
