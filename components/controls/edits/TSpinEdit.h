#pragma once

#include "TEdit.h"

#include <QBasicTimer>

#include <optional>

/// Reads a spin edit's text as a 32-bit signed number: optional leading blanks, an
/// optional "+" or "-", then decimal digits or a hexadecimal number after "$", "x"
/// or "0x" (either case). Anything else, or a number outside the 32-bit range, is no
/// number. Bad text is expected input here, not an error.
std::optional<int> ParseSpinEditValue(QStringView text);

/// An edit for a whole number with up and down buttons inside its right edge, which
/// the edit paints and answers itself: one widget, one accessible node.
/// `Value` reads the text (unreadable text reads as `MinValue`); the buttons and the
/// Up and Down keys step it by `Increment`, repeating while a button is held.
/// `MinValue` = `MaxValue` means no limits. Assistive technologies are told of each
/// change of `Value`.
class TSpinEdit : public TEdit {
    T_CLASS
public:
    explicit TSpinEdit(TComponent* owner);

    int Value() const;
    /// Writes the value in decimal, limited to `MinValue`..`MaxValue` when they differ.
    void SetValue(int v);
    int MinValue() const { return m_minValue; }
    void SetMinValue(int v);
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int v) { m_maxValue = v; }
    int Increment() const { return m_increment; }
    void SetIncrement(int v) { m_increment = v; }
    /// False stops typing; the buttons and arrow keys still step.
    bool EditorEnabled() const { return m_editorEnabled; }
    void SetEditorEnabled(bool v);

    /// `Value` +/- `Increment`, as a button or arrow key does; nothing while `ReadOnly`.
    void StepUp();
    void StepDown();

    enum class TSpinButton { None,
                             Up,
                             Down };
    /// The buttons' places inside the edit's frame, for an edit of `size`.
    static QRect UpButtonRect(QSize size);
    static QRect DownButtonRect(QSize size);
    /// The button at `pos` in the edit's coordinates, or None.
    TSpinButton ButtonAt(QPoint pos) const;
    /// The button held down by the mouse (and drawn sunken), or None.
    TSpinButton PressedButton() const { return m_pressedInside ? m_pressed : TSpinButton::None; }

    void Loaded() override;

protected:
    QString StoredText() const override;
    void StoreText(const QString& v) override;
    bool FilterKey(QKeyEvent* e) override;
    /// Digits, "+", "-" and the locale's decimal separator.
    bool AcceptsChar(QChar c) const override;
    void Change() override;
    void Exit() override;
    int AutoHeight() const override;
    bool Editable() const override { return TEdit::Editable() && m_editorEnabled; }
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    bool event(QEvent* e) override;

private:
    int Limited(int v) const;
    /// Tells assistive technologies when `Value` reads differently from last time.
    void NotifyValue();
    QRect ButtonRect(TSpinButton b) const;
    void Step(TSpinButton b);
    void SetHot(TSpinButton b);
    void PaintButton(QPainter& p, TSpinButton b) const;
    TSpinButton m_pressed = TSpinButton::None; ///< where the mouse button went down
    bool m_pressedInside = false;              ///< and whether the pointer is still on it
    TSpinButton m_hot = TSpinButton::None;
    QBasicTimer m_repeat;
    int m_minValue = 0;
    int m_maxValue = 0;
    int m_increment = 1;
    bool m_editorEnabled = true;
    int m_notifiedValue = 0;
    bool m_zeroPending = false; ///< made by a definition, no text written yet: reads "0"
};
