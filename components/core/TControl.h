#pragma once

#include "Enums.h"
#include "TColor.h"
#include "TComponent.h"
#include "TFont.h"
#include "TMargins.h"

#include <QWidget>

#include <span>

class TControl;
class TWinControl;

/// How a control reaches the hint component in effect. The core knows no hint class:
/// the hint code installs this hook at start (RegisterComponents), and until then no
/// component can be a control's hint.
struct THintHook {
    const TClassInfo* HintClass = nullptr; ///< what `CustomHint` may reference
    void (*Show)(TComponent* hint, TControl* control) = nullptr;
    void (*Hide)(TComponent* hint, TControl* control) = nullptr;
};
void InstallHintHook(const THintHook& hook);

/// A visible component: the shared settings of every control (bounds, alignment,
/// font, colour, visibility) over one Qt widget, `Widget()`, which the control is
/// itself: each concrete control derives from `TControlOf<QtClass>` or
/// `TWinControlOf<QtClass>`, which are both. Events it raises go through `Fire`,
/// which keeps them quiet while loading and routes errors to the application.
class TControl : public TComponent {
    T_CLASS
public:
    ~TControl() override;

    /// The Qt widget this control is.
    QWidget* Widget() const { return m_widget; }
    /// The control a widget is, or nullptr for a widget of no control.
    static TControl* Of(const QObject* widget) { return dynamic_cast<TControl*>(const_cast<QObject*>(widget)); }

    TWinControl* Parent() const { return m_parent; }
    /// Makes `parent` show this control; nullptr takes it out of any parent.
    virtual void SetParent(TWinControl* parent);

    int Left() const { return m_bounds.x(); }
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    int Top() const { return m_bounds.y(); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    int Width() const { return m_bounds.width(); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    int Height() const { return m_bounds.height(); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    QRect BoundsRect() const { return m_bounds; }
    /// Sizes below 0 become 0; the parent re-lays its aligned controls afterwards.
    virtual void SetBounds(int left, int top, int width, int height);
    /// Scales the sizes of the definition that the control keeps beyond its bounds and
    /// font (column widths, a font of its own for a part) by `factor`, as the window
    /// scales positions and sizes when its text height differs from the stored one.
    virtual void ScaleDefinedSizes(double /*factor*/) {}

    TAlign Align() const { return m_align; }
    void SetAlign(TAlign v);
    bool AlignWithMargins() const { return m_alignWithMargins; }
    void SetAlignWithMargins(bool v);
    TMargins* Margins() const { return m_margins.get(); }

    bool Visible() const { return m_visible; }
    void SetVisible(bool v);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v);

    TFont* Font() const { return m_font.get(); }
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool v);
    TColor Color() const { return m_color; }
    void SetColor(TColor v);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool v);
    bool DoubleBuffered() const { return m_doubleBuffered; }
    void SetDoubleBuffered(bool v);
    bool ParentDoubleBuffered() const { return m_parentDoubleBuffered; }
    void SetParentDoubleBuffered(bool v);

    const QString& Hint() const { return m_hint; }
    void SetHint(const QString& v);
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool v);
    bool ParentShowHint() const { return m_parentShowHint; }
    void SetParentShowHint(bool v);
    /// The hint component that shows this control's hint in place of the standard
    /// tooltip; with `ParentCustomHint` and none of its own, the nearest parent's.
    /// It must be of the hint class (`THintHook::HintClass`).
    TComponent* CustomHint() const { return m_customHint; }
    void SetCustomHint(TComponent* v);
    bool ParentCustomHint() const { return m_parentCustomHint; }
    void SetParentCustomHint(bool v) { m_parentCustomHint = v; }
    /// The hint component in effect, following `ParentCustomHint` up the parents.
    TComponent* HintComponent() const;
    /// `ShowHint` in effect, following `ParentShowHint` up the parents.
    bool ShowsHint() const;

    /// Text shown by the control (caption or edit text). Writing the present text does nothing.
    QString Caption() const { return StoredText(); }
    void SetCaption(const QString& v);
    QString Text() const { return StoredText(); }
    void SetText(const QString& v) { SetCaption(v); }

    /// Calls `event` with this control as Sender, unless loading or destroying; an error
    /// that escapes the handler goes to the application's error report.
    void Fire(const TNotifyEvent& event);

    void Loaded() override;
    void Notification(TComponent* component) override;

protected:
    /// `widget` is the control itself, as its Qt class: see TWidgetControl.
    TControl(TComponent* owner, QWidget* widget);
    /// The widget is whole: gives it the control's font and colours.
    void AttachWidget();
    virtual void WidgetAttached() {}

    /// Where the text lives: here, unless the Qt widget keeps a text of its own.
    virtual QString StoredText() const { return m_caption; }
    virtual void StoreText(const QString& v) { m_caption = v; }

    /// Hooks for subclasses, each called after the stored value changed.
    virtual void TextChanged() { m_widget->update(); }
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void EnabledChanged() {}
    virtual void VisibleChanged() {}
    /// The control's size changed (called at once, also while the widget is hidden).
    virtual void Resized() {}
    /// Room the control paints past its bounds on each side, as a glow does. The
    /// widget covers it too; the bounds, and so the layout, stay as they are. Call
    /// PaintMarginsChanged when it changes.
    virtual QMargins PaintMargins() const { return {}; }
    void PaintMarginsChanged();
    /// Where the widget stands for bounds `r`: the bounds and the paint margins.
    QRect WidgetGeometry(const QRect& r) const { return r.marginsAdded(PaintMargins()); }
    /// The controls this one holds: none, unless it is a container.
    virtual std::span<TControl* const> ChildControls() const { return {}; }
    /// The parent's font/colour/buffering changed: follow it where the Parent* flag is set.
    void ParentFontChanged();
    void ParentColorChanged();
    void ParentDoubleBufferedChanged();
    /// Asks the parent to re-lay its aligned controls.
    void RequestAlign();

    /// Qt moved or resized the widget behind our back (for example a top-level window).
    virtual void WidgetResized(QResizeEvent* e);
    void WidgetMoved();
    /// The pointer entering and leaving asks the hint component to show and withdraw.
    void PointerEntered();
    void PointerLeft();
    /// Before the widget handles `e`.
    void WidgetEvent(QEvent* e);

    QRect m_bounds;
    friend class TWinControl;

private:
    QWidget* m_widget;
    void ApplyFont();
    /// Gives the widget the control's font, unless it shows it already.
    void ShowFont();
    /// Sets the font's and the control's colours that changed, unless loading.
    void FlushPalette();
    /// While loading, sets them before a child joins, this control's parents' first.
    void SettlePalette();
    /// Sets them now, where they do not show already.
    void SetPalette();
    TWinControl* m_parent = nullptr;
    TAlign m_align = alNone;
    bool m_alignWithMargins = false;
    std::unique_ptr<TMargins> m_margins;
    bool m_visible = true;
    bool m_enabled = true;
    std::unique_ptr<TFont> m_font;
    bool m_parentFont = true;
    bool m_fontFromParent = false;
    TColor m_color = clBtnFace;
    bool m_parentColor = false;
    bool m_textColourPending = false; ///< the font's colour is not in the palette yet
    bool m_colourPending = false;     ///< nor is the control's colour
    bool m_paletteWaits = false;      ///< made for a definition being read: until it is loaded
    bool m_doubleBuffered = false;
    bool m_parentDoubleBuffered = true;
    QString m_hint;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    TComponent* m_customHint = nullptr;
    bool m_parentCustomHint = true;
    QString m_caption;
};

/// A control that is a widget of Qt class `QtBase`: the widget's events reach the
/// control's handling (bounds, hints, palette) before the Qt class's own. `Control` is
/// TControl or TWinControl; see TControlOf and TWinControlOf.
template <class QtBase, class Control>
class TWidgetControl : public QtBase, public Control {
public:
    explicit TWidgetControl(TComponent* owner)
        : QtBase(), Control(owner, this)
    {
        // Here, not in the control's constructor: only now do the widget's events
        // reach the overrides below.
        this->AttachWidget();
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QtBase::resizeEvent(e);
        this->WidgetResized(e);
    }
    void moveEvent(QMoveEvent* e) override
    {
        QtBase::moveEvent(e);
        this->WidgetMoved();
    }
    void enterEvent(QEnterEvent* e) override
    {
        QtBase::enterEvent(e);
        this->PointerEntered();
    }
    void leaveEvent(QEvent* e) override
    {
        QtBase::leaveEvent(e);
        this->PointerLeft();
    }
    bool event(QEvent* e) override
    {
        this->WidgetEvent(e);
        return QtBase::event(e);
    }
};

template <class QtBase>
using TControlOf = TWidgetControl<QtBase, TControl>;

/// A control that never takes the focus and paints on its parent's surface.
class TGraphicControl : public TControlOf<QWidget> {
    T_CLASS
public:
    explicit TGraphicControl(TComponent* owner);
    /// Also stacks the control below its windowed siblings, as if painted on the parent.
    void SetParent(TWinControl* parent) override;
};
