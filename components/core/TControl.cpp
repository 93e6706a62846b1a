#include "TControl.h"
#include "Contrast.h"
#include "Published.h"
#include "TWinControl.h"

#include <QResizeEvent>

#include <optional>

const TClassInfo& TControl::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TControl>("TControl", &TComponent::StaticClass())
                                       .Prop("Left", &TControl::Left, &TControl::SetLeft)
                                       .Prop("Top", &TControl::Top, &TControl::SetTop)
                                       .Prop("Width", &TControl::Width, &TControl::SetWidth)
                                       .Prop("Height", &TControl::Height, &TControl::SetHeight)
                                       .Prop("Align", &TControl::Align, &TControl::SetAlign)
                                       .Prop("AlignWithMargins", &TControl::AlignWithMargins, &TControl::SetAlignWithMargins)
                                       .Object("Margins", &TControl::Margins)
                                       .Prop("Visible", &TControl::Visible, &TControl::SetVisible)
                                       .Prop("Enabled", &TControl::Enabled, &TControl::SetEnabled)
                                       .Object("Font", &TControl::Font)
                                       .Prop("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
                                       .Prop("Color", &TControl::Color, &TControl::SetColor)
                                       .Prop("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
                                       .Prop("DoubleBuffered", &TControl::DoubleBuffered, &TControl::SetDoubleBuffered)
                                       .Prop("ParentDoubleBuffered", &TControl::ParentDoubleBuffered, &TControl::SetParentDoubleBuffered)
                                       .Prop("Hint", &TControl::Hint, &TControl::SetHint)
                                       .Prop("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
                                       .Prop("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
                                       .Prop("CustomHint", &TControl::CustomHint, &TControl::SetCustomHint)
                                       .Prop("ParentCustomHint", &TControl::ParentCustomHint, &TControl::SetParentCustomHint)
                                       .Ignored("ExplicitLeft", TPropKind::Integer)
                                       .Ignored("ExplicitTop", TPropKind::Integer)
                                       .Ignored("ExplicitWidth", TPropKind::Integer)
                                       .Ignored("ExplicitHeight", TPropKind::Integer)
                                       .Build();
    return info;
}

TControl::TControl(TComponent* owner, QWidget* widget)
    : TComponent(owner), m_widget(widget), m_margins(std::make_unique<TMargins>()), m_font(std::make_unique<TFont>())
{
    m_margins->OnChange = [this] {
        if (m_alignWithMargins)
            RequestAlign();
    };
    m_font->OnChange = [this] {
        // A font of its own, as a definition gives it, ends following the parent.
        if (!m_fontFromParent)
            m_parentFont = false;
        FontChanged();
    };
    // Made by a definition being read, the control is told when loading ends: until
    // then, or until it is first shown, its palette waits; so does that of a part
    // such a control makes of itself.
    const auto* ownerControl = owner && !owner->Loading() ? dynamic_cast<const TControl*>(owner) : nullptr;
    m_paletteWaits = owner && (owner->Loading() || (ownerControl && ownerControl->m_paletteWaits));
}

void TControl::AttachWidget()
{
    // The default font is the application's: a control that keeps it sets none, and
    // takes its parent's as Qt's own widgets do.
    ShowFont();
    m_textColourPending = true;
    FlushPalette();
    WidgetAttached();
}

TControl::~TControl()
{
    // Owned components go while this object is still whole.
    DestroyComponents();
    // Taking the widget out of its parent here would make Qt walk the window's focus
    // chain once per control, quadratic in a deep tree; ~QWidget unlinks it cheaply.
    if (m_parent) {
        m_parent->RemoveControl(this);
        m_parent = nullptr;
    }
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == m_parent)
        return;
    if (parent) {
        parent->ValidateInsert(this);
        parent->SettlePalette();
    }
    // Leaving from its destructor as the parent takes the window down: the widget goes
    // with the control, and moving it out first would only resolve its palette and font
    // and walk the focus chain.
    const bool going = !parent && m_parent && m_parent->m_deleting == this;
    if (m_parent)
        m_parent->RemoveControl(this);
    m_parent = parent;
    if (going)
        return;
    m_widget->setParent(parent ? parent->Widget() : nullptr);
    if (parent) {
        m_widget->setGeometry(WidgetGeometry(m_bounds));
        parent->AddControl(this);
        ParentFontChanged();
        if (!m_widget->testAttribute(Qt::WA_SetFont))
            ShowFont(); // the parent's as the widget takes it, without a font of its own
        ParentColorChanged();
        ParentDoubleBufferedChanged();
        // Qt leaves a child of a hidden widget to show with it, unless it was hidden
        // itself; shown here, it would be polished before the definition sets it up.
        if (!m_visible || m_widget->isHidden())
            m_widget->setVisible(m_visible);
        RequestAlign();
    }
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Saturated to what a widget can be (Qt refuses more), so that no edge, and no sum
    // that layout or painting makes of these, can overflow.
    const auto place = [](int v) { return std::clamp(v, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
    const auto extent = [](int v) { return std::clamp(v, 0, QWIDGETSIZE_MAX); };
    const QRect r(place(left), place(top), extent(width), extent(height));
    if (r == m_bounds)
        return;
    const bool resized = r.size() != m_bounds.size();
    m_bounds = r;
    if (!m_widget->isWindow())
        m_widget->setGeometry(WidgetGeometry(r));
    else
        m_widget->resize(r.size()); // a control not yet placed in a parent: the window manager places windows

    if (resized)
        Resized();
    if (m_align != alNone)
        RequestAlign();
}

void TControl::PaintMarginsChanged()
{
    if (!m_widget->isWindow())
        m_widget->setGeometry(WidgetGeometry(m_bounds));
    m_widget->update();
}

void TControl::WidgetResized(QResizeEvent* e)
{
    if (m_widget->isWindow() && m_bounds.size() != e->size()) {
        m_bounds.setSize(e->size());
        Resized();
    }
}

void TControl::WidgetMoved()
{
    if (m_widget->isWindow())
        m_bounds.moveTopLeft(m_widget->pos());
}

void TControl::SetAlign(TAlign v)
{
    if (v == m_align)
        return;
    m_align = v;
    RequestAlign();
}

void TControl::SetAlignWithMargins(bool v)
{
    if (v == m_alignWithMargins)
        return;
    m_alignWithMargins = v;
    RequestAlign();
}

void TControl::RequestAlign()
{
    if (m_parent)
        m_parent->Realign();
}

void TControl::SetVisible(bool v)
{
    if (v == m_visible)
        return;
    m_visible = v;
    if (m_parent)
        m_widget->setVisible(v);
    if (m_align != alNone)
        RequestAlign();
    VisibleChanged();
}

void TControl::SetEnabled(bool v)
{
    if (v == m_enabled)
        return;
    m_enabled = v;
    m_widget->setEnabled(v);
    EnabledChanged();
}

void TControl::SetParentFont(bool v)
{
    if (v == m_parentFont)
        return;
    m_parentFont = v;
    if (v)
        ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!m_parentFont || !m_parent)
        return;
    m_fontFromParent = true;
    m_font->Assign(*m_parent->Font());
    m_fontFromParent = false;
}

void TControl::ApplyFont()
{
    ShowFont();
    m_textColourPending = true;
    FlushPalette();
}

void TControl::ShowFont()
{
    // Setting a font resolves it and hands it down to every child: one that shows
    // already, handed down by the parent, is left as it is.
    const QFont font = m_font->ToQFont();
    if (m_widget->font() != font)
        m_widget->setFont(font);
}

namespace {

bool ShowsTextColour(const QPalette& p, const QColor& text)
{
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            if (p.color(g, r) != text)
                return false;
    return true;
}

/// The font's colour as it is shown on `background`: one the desktop gives or that a
/// dark desktop darkens the background under is made readable.
QColor ShownTextColour(TColor colour, const QColor& background, const QFont& font)
{
    // Control after control asks about the same colour on the same background.
    struct TAnswer {
        QColor Text, Background;
        double Needed;
        TTextColour Kind;
        QColor Shown;
    };
    static std::optional<TAnswer> last;
    const QColor text = ToQColor(colour);
    const double needed = NeededContrast(font);
    const TTextColour kind = IsSystemColor(colour) ? TTextColour::System : TTextColour::Fixed;
    if (!last || last->Text != text || last->Background != background || last->Needed != needed || last->Kind != kind)
        last = TAnswer{text, background, needed, kind, ReadableText(text, {background}, needed, kind)};
    return last->Shown;
}

} // namespace

void TControl::FlushPalette()
{
    // Setting a palette resolves and hands down every role: while a definition is read,
    // which may set font and colour several times, it waits for the settings to be read.
    if ((!m_textColourPending && !m_colourPending) || m_paletteWaits || Loading())
        return;
    SetPalette();
}

void TControl::SettlePalette()
{
    // A palette set on a container hands itself down to every control already in it:
    // while a definition is read, the container's comes before its first child does.
    if (!Loading())
        return;
    if (m_parent)
        m_parent->SettlePalette();
    if (m_textColourPending || m_colourPending)
        SetPalette();
}

void TControl::SetPalette()
{
    const QPalette& current = m_widget->palette();
    // A colour that already shows, handed down by the parent or the desktop's, is not
    // set again: setting it would resolve the palette and walk every child for nothing.
    // Should the colours shown change later, the change of palette that Qt then sends
    // sets this one's (see WidgetEvent).
    const QColor colour = ToQColor(m_color);
    const QColor background = m_colourPending ? colour : current.color(QPalette::Window);
    const QColor text = m_textColourPending ? ShownTextColour(m_font->Color(), background, m_widget->font()) : QColor();
    const bool setText = m_textColourPending && !ShowsTextColour(current, text);
    const bool setColour = m_colourPending && !PaletteShows(current, QPalette::Window, colour);
    m_textColourPending = m_colourPending = false;
    if (!setText && !setColour)
        return;
    QPalette p = current;
    if (setText) {
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::WindowText, text);
            p.setColor(g, QPalette::Text, text);
            p.setColor(g, QPalette::ButtonText, text);
        }
    }
    if (setColour)
        p.setColor(QPalette::Window, colour);
    m_widget->setPalette(p);
}

void TControl::FontChanged()
{
    ApplyFont();
    for (TControl* c : ChildControls())
        c->ParentFontChanged();
    m_widget->update();
}

void TControl::SetColor(TColor v)
{
    if (v == m_color)
        return;
    m_parentColor = false;
    m_color = v;
    ColorChanged();
}

void TControl::SetParentColor(bool v)
{
    if (v == m_parentColor)
        return;
    m_parentColor = v;
    if (v)
        ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    if (!m_parentColor || !m_parent || m_parent->Color() == m_color)
        return;
    m_color = m_parent->Color();
    ColorChanged();
}

void TControl::ColorChanged()
{
    m_colourPending = true;
    FlushPalette();
    for (TControl* c : ChildControls())
        c->ParentColorChanged();
    m_widget->update();
}

void TControl::SetDoubleBuffered(bool v)
{
    if (v == m_doubleBuffered)
        return;
    m_parentDoubleBuffered = false;
    m_doubleBuffered = v;
    for (TControl* c : ChildControls())
        c->ParentDoubleBufferedChanged();
}

void TControl::SetParentDoubleBuffered(bool v)
{
    if (v == m_parentDoubleBuffered)
        return;
    m_parentDoubleBuffered = v;
    if (v)
        ParentDoubleBufferedChanged();
}

void TControl::ParentDoubleBufferedChanged()
{
    if (m_parentDoubleBuffered && m_parent && m_parent->DoubleBuffered() != m_doubleBuffered) {
        SetDoubleBuffered(m_parent->DoubleBuffered());
        m_parentDoubleBuffered = true;
    }
}

void TControl::SetHint(const QString& v)
{
    m_hint = v;
}

void TControl::SetShowHint(bool v)
{
    if (v == m_showHint)
        return;
    m_showHint = v;
    m_parentShowHint = false;
}

void TControl::SetParentShowHint(bool v)
{
    m_parentShowHint = v;
}

namespace {

THintHook& Hook()
{
    static THintHook hook;
    return hook;
}

} // namespace

void InstallHintHook(const THintHook& hook)
{
    Hook() = hook;
}

void TControl::SetCustomHint(TComponent* v)
{
    const TClassInfo* hintClass = Hook().HintClass;
    if (v && !(hintClass && v->ClassType().InheritsFrom(*hintClass)))
        InvalidPropertyValue(QStringLiteral("a %1").arg(hintClass ? hintClass->Name : QStringLiteral("hint component")));
    SetReference(m_customHint, v);
}

TComponent* TControl::HintComponent() const
{
    for (const TControl* c = this; c; c = c->Parent()) {
        if (c->m_customHint)
            return c->m_customHint;
        if (!c->m_parentCustomHint)
            return nullptr;
    }
    return nullptr;
}

bool TControl::ShowsHint() const
{
    const TControl* c = this;
    while (c->m_parentShowHint && c->Parent())
        c = c->Parent();
    return c->m_showHint;
}

void TControl::Notification(TComponent* component)
{
    if (component == m_customHint)
        m_customHint = nullptr;
    TComponent::Notification(component);
}

namespace {

/// Taking a window apart hides controls, which makes Qt send the pointer's enter and
/// leave to whatever is left beneath it: no hint for a control that is going.
bool Going(const TControl* control)
{
    for (const TControl* c = control; c; c = c->Parent())
        if (c->Destroying() || (c->Owner() && c->Owner()->Destroying()))
            return true;
    return false;
}

} // namespace

void TControl::PointerEntered()
{
    if (Hint().isEmpty() || !ShowsHint() || Going(this))
        return;
    if (TComponent* hint = HintComponent(); hint && Hook().Show)
        Hook().Show(hint, this);
}

void TControl::PointerLeft()
{
    if (Going(this))
        return;
    if (TComponent* hint = HintComponent(); hint && Hook().Hide)
        Hook().Hide(hint, this);
}

void TControl::SetCaption(const QString& v)
{
    if (v == StoredText())
        return;
    StoreText(v);
    TextChanged();
}

void TControl::Fire(const TNotifyEvent& event)
{
    if (!Loading() && !Destroying())
        FireEvent(event, this);
}

void TControl::Loaded()
{
    TComponent::Loaded();
    m_paletteWaits = false;
    FlushPalette();
}

void TControl::WidgetEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange && !(m_parentFont && m_parent) && !m_widget->testAttribute(Qt::WA_SetFont)) {
        // A font left to the parent's or the desktop's, which now show another: a
        // control that does not follow its parent keeps its own.
        ShowFont();
    } else if (e->type() == QEvent::Polish && m_paletteWaits && !Loading()) {
        m_paletteWaits = false; // made while a definition was read, but not by it
        FlushPalette();
    } else if (e->type() == QEvent::PaletteChange && !m_paletteWaits && !Loading()) {
        // A colour left to the parent's palette that no longer shows this control's. One
        // that follows the parent's is told the parent's new colour apart (ParentColorChanged).
        const QPalette& shown = m_widget->palette();
        if (!ShowsTextColour(shown, ShownTextColour(m_font->Color(), shown.color(QPalette::Window), m_widget->font())))
            m_textColourPending = true;
        if (!m_parentColor && !PaletteShows(shown, QPalette::Window, ToQColor(m_color)))
            m_colourPending = true;
        FlushPalette();
    }
}

const TClassInfo& TGraphicControl::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TGraphicControl>("TGraphicControl", &TControl::StaticClass()).Build();
    return info;
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControlOf<QWidget>(owner)
{
    setFocusPolicy(Qt::NoFocus);
    SetParentColor(true);
}

void TGraphicControl::SetParent(TWinControl* parent)
{
    TControl::SetParent(parent);
    if (!parent)
        return;
    if (TWinControl* windowed = parent->FirstWindowedControl())
        stackUnder(windowed->Widget());
}
