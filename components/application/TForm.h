#pragma once

#include "core/TWinControl.h"
#include "streaming/FormLoader.h"

class TWindowCentring;

/// Settings of the desktop's glass frame. Kept for the definition; composition
/// effects do not exist here, and zero margins show no glass anywhere.
class TGlassFrame : public TPersistent {
    T_CLASS
public:
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v) { m_enabled = v; }
    int Left() const { return m_left; }
    void SetLeft(int v) { m_left = v; }
    int Top() const { return m_top; }
    void SetTop(int v) { m_top = v; }
    int Right() const { return m_right; }
    void SetRight(int v) { m_right = v; }
    int Bottom() const { return m_bottom; }
    void SetBottom(int v) { m_bottom = v; }
    bool SheetOfGlass() const { return m_sheet; }
    void SetSheetOfGlass(bool v) { m_sheet = v; }

private:
    bool m_enabled = false, m_sheet = false;
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};

/// Tag for constructing a form that applies no definition.
struct TNoDefinition {};

/// A top-level window built from the definition compiled in under its class name.
/// Subclasses publish their handlers and members through `Handlers()` and `Fields()`.
class TForm : public TCustomControl {
    T_CLASS
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    int ClientWidth() const { return Width(); }
    void SetClientWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    int ClientHeight() const { return Height(); }
    void SetClientHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    void SetBounds(int left, int top, int width, int height) override;

    TPosition Position() const { return m_position; }
    void SetPosition(TPosition v) { m_position = v; }
    bool OldCreateOrder() const { return m_oldCreateOrder; }
    void SetOldCreateOrder(bool v) { m_oldCreateOrder = v; }
    TGlassFrame* GlassFrame() const { return m_glassFrame.get(); }
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void SetPixelsPerInch(int v) { m_pixelsPerInch = v; }
    int TextHeight() const { return m_textHeight; }
    void SetTextHeight(int v) { m_textHeight = v; }
    bool Scaled() const { return m_scaled; }
    void SetScaled(bool v) { m_scaled = v; }
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle v) { m_borderStyle = v; }
    TWindowState WindowState() const { return m_windowState; }
    void SetWindowState(TWindowState v);
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool v) { m_keyPreview = v; }

    TNotifyEvent OnCreate;

    /// Handlers that a definition may bind by name.
    virtual const THandlerTable& Handlers() const;
    /// Members that refer to the definition's components.
    virtual const TFieldTable& Fields() const;

    /// Shows the window: centred on first showing when `Position` asks for it.
    void Show();
    /// Every widget Tab visits, in order.
    std::vector<QWidget*> TabStops() const;

    void Loaded() override;
    /// Controls become children; a non-visual component (an image list, a menu, a
    /// timer) only needs the form as its owner, which it already has.
    void InsertChild(TComponent* child) override;

protected:
    /// Applies the definition compiled in for this class, then runs `OnCreate`.
    /// Called by the subclass's constructor, once its members exist.
    void InitInheritedComponent();
    /// Applies `text` as this window's definition, then runs `OnCreate`.
    void LoadDefinition(QStringView text);
    void TextChanged() override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<TWindowCentring> m_centring; ///< from the first showing
    std::unique_ptr<TGlassFrame> m_glassFrame;
    TPosition m_position = poDefaultPosOnly;
    bool m_oldCreateOrder = false;
    int m_pixelsPerInch = 96;
    int m_textHeight = 13;
    bool m_scaled = true;
    TFormBorderStyle m_borderStyle = bsSizeable;
    TWindowState m_windowState = wsNormal;
    bool m_keyPreview = false;
    bool m_shownOnce = false;
};
