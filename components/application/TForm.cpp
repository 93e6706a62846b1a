/*
 * Implements the top-level window that is built from a text definition. InitInheritedComponent
 * finds the definition by class name and LoadDefinition reads it and then fires OnCreate; Loaded
 * scales the result to the screen's resolution. Show applies the stored window state, and the
 * first show event centres the window if asked and gives the focus to the first tab stop. Tab
 * handling is left to TKeyboardOrder, which is created for each request and keeps nothing between
 * them.
 */
#include "TForm.h"
#include "FormScaling.h"
#include "KeyboardOrder.h"
#include "core/Published.h"
#include "platform/WindowCentring.h"
#include "platform/WindowSystem.h"

#include <QShowEvent>

#include <cmath>

const TClassInfo& TGlassFrame::StaticClass()
{
    // The null parent means that the glass frame inherits no properties. It is no component of its
    // own in a definition but is reached through the form's GlassFrame entry below.
    static const TClassInfo info = TClassBuilder<TGlassFrame>("TGlassFrame", nullptr)
                                       .Prop("Enabled", &TGlassFrame::Enabled, &TGlassFrame::SetEnabled)
                                       .Prop("Left", &TGlassFrame::Left, &TGlassFrame::SetLeft)
                                       .Prop("Top", &TGlassFrame::Top, &TGlassFrame::SetTop)
                                       .Prop("Right", &TGlassFrame::Right, &TGlassFrame::SetRight)
                                       .Prop("Bottom", &TGlassFrame::Bottom, &TGlassFrame::SetBottom)
                                       .Prop("SheetOfGlass", &TGlassFrame::SheetOfGlass, &TGlassFrame::SetSheetOfGlass)
                                       .Build();
    return info;
}

const TClassInfo& TForm::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TForm>("TForm", &TWinControl::StaticClass())
                                       .Prop("Caption", &TForm::Caption, &TForm::SetCaption)
                                       .Prop("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth)
                                       .Prop("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight)
                                       .Prop("Position", &TForm::Position, &TForm::SetPosition)
                                       .Prop("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder)
                                       .Object("GlassFrame", &TForm::GlassFrame)
                                       .Prop("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch)
                                       .Prop("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight)
                                       .Prop("Scaled", &TForm::Scaled, &TForm::SetScaled)
                                       .Prop("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle)
                                       .Prop("WindowState", &TForm::WindowState, &TForm::SetWindowState)
                                       .Prop("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview)
                                       .Event("OnCreate", &TForm::OnCreate)
                                       .Build();
    return info;
}

TForm::TForm(TComponent* owner)
    : TCustomControl(owner), m_glassFrame(std::make_unique<TGlassFrame>())
{
    m_acceptsControls = true;
    SetParentFont(false);
    SetParentDoubleBuffered(false);
    SetVisible(false);
    // Closing must only hide the window, as the form still belongs to its owner, which would be
    // left with a dangling pointer.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A window always has an area: one of none is never mapped, and would leave the
    // program running with nothing to show or close.
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm()
{
    // Hidden, no control going away repaints or re-enters under the pointer.
    QWidget::hide();
    // Done here and not left to a base destructor, so that virtual calls made meanwhile, such as
    // focusNextPrevChild, still reach this class.
    DestroyComponents();
}

const THandlerTable& TForm::Handlers() const
{
    // Static because a reference to it is returned; forms without handlers share this one empty
    // table.
    static const THandlerTable none;
    return none;
}

const TFieldTable& TForm::Fields() const
{
    static const TFieldTable none;
    return none;
}

void TForm::InitInheritedComponent()
{
    LoadDefinition(FormResource(ClassName()));
}

void TForm::LoadDefinition(QStringView text)
{
    LoadFormText(*this, text, Handlers(), Fields());
    // The window is complete; what OnCreate raises is reported and building goes on.
    FireEvent(OnCreate, this);
}

// Sizes below 1 are turned down before anything is stored. The bounds keep the full size asked
// for, while the Qt window is held to LargestWindowSize, so the two can differ for a very large
// form.
void TForm::SetBounds(int left, int top, int width, int height)
{
    if (width <= 0 || height <= 0)
        InvalidPropertyValue(QStringLiteral("a whole number from 1 to 2147483647"));
    TWinControl::SetBounds(left, top, width, height);
    // The client size is the Qt window's size; the frame is the window manager's.
    resize(BoundsRect().size().boundedTo(LargestWindowSize()));
    move(BoundsRect().topLeft());
}

// On a hidden form the state is only stored, and Show applies it later.
void TForm::SetWindowState(TWindowState v)
{
    m_windowState = v;
    if (isVisible())
        setWindowState(v == wsMaximized ? Qt::WindowMaximized : v == wsMinimized ? Qt::WindowMinimized
                                                                                 : Qt::WindowNoState);
}

void TForm::TextChanged()
{
    setWindowTitle(Caption());
}

void TForm::InsertChild(TComponent* child)
{
    // A control is passed on whoever owns it. Any other component is passed on only when its owner
    // is not this form.
    if (dynamic_cast<TControl*>(child) || child->Owner() != this)
        TWinControl::InsertChild(child);
}

void TForm::Loaded()
{
    TWinControl::Loaded();
    // Runs after the base class has finished loading, when the stored values are in place. For a
    // form stored at 96 and a screen at 144, a window font height of 20 becomes 30, and the text
    // measured in that font gives the factor for the controls.
    if (m_scaled)
        TFormScaling::ScaleToScreen(*this, m_pixelsPerInch, m_textHeight, int(std::lround(logicalDpiY())));
}

void TForm::Show()
{
    SetVisible(true);
    if (m_windowState == wsMaximized)
        showMaximized();
    else if (m_windowState == wsMinimized)
        showMinimized();
    else
        show();
}

void TForm::showEvent(QShowEvent* e)
{
    TCustomControl::showEvent(e);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored. Neither they nor later shows may centre the window again or move the focus.
    if (m_shownOnce || e->spontaneous())
        return;
    m_shownOnce = true;
    if (m_position == poScreenCenter || m_position == poDesktopCenter) {
        m_centring = std::make_unique<TWindowCentring>(*this);
        m_centring->Begin();
    }
    const std::vector<QWidget*> stops = TabStops();
    // A focus chosen earlier, for instance in OnCreate, is left alone.
    if (!stops.empty() && !focusWidget())
        stops.front()->setFocus(Qt::TabFocusReason);
}

std::vector<QWidget*> TForm::TabStops() const
{
    return TKeyboardOrder(*this).Stops();
}

bool TForm::focusNextPrevChild(bool next)
{
    // Qt moves the focus off each child hidden while the window is taken apart.
    if (Destroying())
        return false;
    TKeyboardOrder(*this).SelectNext(next);
    // True is returned even if SelectNext found no stop to move to.
    return true;
}
