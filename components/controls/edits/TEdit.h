#pragma once

#include "core/TWinControl.h"

class QKeyEvent;
class QLineEdit;
class QProxyStyle;

/// A one-line text box. `OnChange` fires once after every change of the text (by
/// the user or by a write of another text); never for the present text, never while
/// loading, and not for settings that redisplay the text (`PasswordChar`).
class TEdit : public TCustomControl {
    T_CLASS
public:
    explicit TEdit(TComponent* owner);
    ~TEdit() override;

    /// 0: no limit (Qt's largest).
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int v);
    /// Entering the edit with the keyboard selects its whole text (a click does not).
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool v) { m_autoSelect = v; }
    /// False keeps the selection shown while the edit does not have the focus.
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool v) { m_hideSelection = v; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool v);
    /// The height follows the font (21 pixels for the window font).
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool v);
    /// Input method to activate while focused, where one of that name is installed.
    /// Kept: no such input methods exist on this desktop.
    const QString& ImeName() const { return m_imeName; }
    void SetImeName(const QString& v) { m_imeName = v; }
    /// Only the digits 0 to 9 can be typed (by any key or layout), committed by an
    /// input method, dropped or pasted; a drop or paste holding anything else is
    /// refused whole. Text the program writes is never filtered, and switching this
    /// leaves the text as it is.
    bool NumbersOnly() const { return m_numbersOnly; }
    void SetNumbersOnly(bool v) { m_numbersOnly = v; }
    /// Dimmed cue shown while the text is empty and the edit does not have the focus;
    /// assistive technologies read it as the placeholder at all times.
    const QString& TextHint() const { return m_textHint; }
    void SetTextHint(const QString& v);
    /// The mask character, one 16-bit code unit or empty (#0) for none; "*" is shown
    /// as the desktop's own mask glyph, half a surrogate pair as the replacement
    /// character. A change keeps text, selection, caret, undo, modified flag and
    /// focus, and raises no `OnChange`. Masked text is never copied, cut, dragged
    /// out or told to assistive technologies, which read one mask character for each
    /// character instead.
    const QString& PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(const QString& v);

    QLineEdit* Editor() const { return m_editor; }
    /// The name assistive technologies read for the edit: one given to the editor,
    /// else the label seen beside it, the hint, the cue or the component's name.
    QString AccessibleName() const;

    void Loaded() override;

    TNotifyEvent OnChange;

protected:
    friend class TEditBox;
    /// A key press before the editor handles it; true drops it. Drops the characters
    /// `AcceptsChar` refuses.
    virtual bool FilterKey(QKeyEvent* e);
    /// Whether a character may be typed, committed by an input method or dropped in;
    /// with `NumbersOnly` only digits.
    virtual bool AcceptsChar(QChar c) const;
    /// `text` without the characters `AcceptsChar` refuses.
    QString AcceptedText(const QString& text) const;
    /// The character a key press types, or null for none (editing keys, shortcuts).
    static QChar TypedChar(const QKeyEvent* e);
    /// The editor lost the focus to another control.
    virtual void Exit() {}
    /// The height `AutoSize` gives.
    virtual int AutoHeight() const;
    /// Whether the user may change the text by typing; `UpdateEditable` applies it.
    virtual bool Editable() const { return !m_readOnly; }
    void UpdateEditable();

    void TextChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    void Resized() override;

private:
    void AdjustHeight();
    /// Gives the editor the edit's colour as its background, unless it shows it already.
    void ShowColorInEditor();
    void UpdateHint();
    QLineEdit* m_editor;
    QProxyStyle* m_maskStyle = nullptr;
    int m_maxLength = 0;
    bool m_autoSelect = true;
    bool m_hideSelection = true;
    bool m_readOnly = false;
    bool m_autoSize = true;
    bool m_numbersOnly = false;
    QString m_imeName;
    QString m_textHint;
    QString m_passwordChar;
};
