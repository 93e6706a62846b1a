#pragma once

#include <QLineEdit>

#include <optional>

class TEdit;

/// The Qt line edit inside a TEdit, and the edit's input filter: every change the
/// user makes (typing, input methods, pasting by key, menu or middle button, drops)
/// is checked against the owner's characters, and refused whole when it breaks them.
/// Text the program writes is never checked. Focus changes are handed to the owner.
class TEditBox : public QLineEdit {
public:
    explicit TEditBox(TEdit* owner);
    /// The owner is going: focus changes while it is taken apart must not reach it.
    void Detach() { m_owner = nullptr; }

    /// Whether `text`, the editor's text after a change, keeps to the owner's
    /// characters: only a change the user is making is checked, and only the part
    /// it inserted, so text the program wrote stays as written.
    bool AcceptsChange(const QString& text) const;
    /// Writes the text for the program, which no filter checks.
    void WriteText(const QString& text);
    /// Replaces `start` to `end` by `text` as the user would by pasting it over a
    /// selection: filtered (a refused text changes nothing), undoable, and refused
    /// while read-only. For text written through assistive technologies.
    void EditAsUser(int start, int end, const QString& text);
    /// The caret's rectangle; the caret stands 5 pixels inside its left edge.
    QRect CaretRect() const { return cursorRect(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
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
        TUserEdit(TEditBox* box, TEditKind kind);
        ~TUserEdit();
        TUserEdit(const TUserEdit&) = delete;
        TUserEdit& operator=(const TUserEdit&) = delete;

    private:
        TEditBox* m_box;
        std::optional<QString> m_outer;
        TEditKind m_outerKind;
    };

    bool RefusesDrop(const QDropEvent* e) const;

    TEdit* m_owner;
    /// The text before the user's change under way; none outside one.
    std::optional<QString> m_before;
    TEditKind m_kind = kTyping;
};
