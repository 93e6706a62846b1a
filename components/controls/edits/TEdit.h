#pragma once

#include "core/TWinControl.h"

#include <QLineEdit>

#include <optional>

class QKeyEvent;
class QProxyStyle;

/// A one-line text box: a Qt line edit, which keeps the text, and its input filter.
/// `OnChange` fires once after every change of the text (by the user or by a write
/// of another text); never for the present text, never while loading, and not for
/// settings that redisplay the text (`PasswordChar`).
///
/// Every change the user makes (typing, input methods, pasting by key, menu or middle
/// button, drops) is checked against the edit's characters, and refused whole when it
/// breaks them. Text the program writes is never checked.
class TEdit : public TWinControlOf<QLineEdit> {
    T_CLASS
public:
    explicit TEdit(TComponent* owner);
    ~TEdit() override;

    /// 0: no limit (Qt's largest).
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int v);
    /// Entering the edit with the keyboard selects its whole text (a click does not),
    /// once the focus has been told: the selection follows in the next pass of the
    /// event loop.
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

    /// The name assistive technologies read for the edit: one given to the widget,
    /// else the label seen beside it, the hint, the cue or the component's name.
    QString AccessibleName() const;

    /// Whether `text`, the text after a change, keeps to the edit's characters: only
    /// a change the user is making is checked, and only the part it inserted, so text
    /// the program wrote stays as written.
    bool AcceptsChange(const QString& text) const;
    /// Replaces `start` to `end` by `text` as the user would by pasting it over a
    /// selection: filtered (a refused text changes nothing), undoable, and refused
    /// while read-only. For text written through assistive technologies.
    void EditAsUser(int start, int end, const QString& text);
    /// The caret's rectangle; the caret stands 5 pixels inside its left edge.
    QRect CaretRect() const { return cursorRect(); }

    void Loaded() override;

    TNotifyEvent OnChange;

protected:
    /// The text changed, by the user or the program: raises `OnChange`.
    virtual void Change();
    /// A key press before the line edit handles it; true drops it. Drops the characters
    /// `AcceptsChar` refuses.
    virtual bool FilterKey(QKeyEvent* e);
    /// Whether a character may be typed, committed by an input method or dropped in;
    /// with `NumbersOnly` only digits.
    virtual bool AcceptsChar(QChar c) const;
    /// `text` without the characters `AcceptsChar` refuses.
    QString AcceptedText(const QString& text) const;
    /// The character a key press types, or null for none (editing keys, shortcuts).
    static QChar TypedChar(const QKeyEvent* e);
    /// The edit lost the focus to another control.
    virtual void Exit() {}
    /// The height `AutoSize` gives.
    virtual int AutoHeight() const;
    /// Whether the user may change the text by typing; `UpdateEditable` applies it.
    virtual bool Editable() const { return !m_readOnly; }
    void UpdateEditable();

    QString StoredText() const override { return text(); }
    void StoreText(const QString& v) override;
    /// `Change` follows every change of the text, whoever makes it.
    void TextChanged() override {}
    void FontChanged() override;
    void ColorChanged() override;

    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    enum TEditKind { kTyping,
                     kPasting };
    /// Marks the handling of one input event as a change by the user, remembering
    /// the text before it.
    class TUserEdit {
    public:
        TUserEdit(TEdit* edit, TEditKind kind);
        ~TUserEdit();
        TUserEdit(const TUserEdit&) = delete;
        TUserEdit& operator=(const TUserEdit&) = delete;

    private:
        TEdit* m_edit;
        std::optional<QString> m_outer;
        TEditKind m_outerKind;
    };

    bool RefusesDrop(const QDropEvent* e) const;
    void AdjustHeight();
    /// Gives the line edit the edit's colour as its background, unless it shows it already.
    void ShowColorAsBackground();
    void UpdateHint();
    /// Selects the whole text for a keyboard entry not yet served; the user's next
    /// input serves it first, should it come before the event loop does.
    void SelectOnEntry();

    /// The text before the user's change under way; none outside one.
    std::optional<QString> m_before;
    TEditKind m_kind = kTyping;
    bool m_selectOnEntry = false;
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
