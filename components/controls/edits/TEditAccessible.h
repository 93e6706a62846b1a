#pragma once

#include <QAccessibleWidget>

class TEdit;

/// An edit for assistive technologies: editable text whose text is
/// what the edit shows, so a masked edit gives one mask character per character typed
/// and never the text itself. Text written through it (an on-screen keyboard, a screen
/// reader) is the user's typing: it passes the edit's filter or is refused whole, and
/// it can be undone.
class TEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit TEditAccessible(TEdit* edit, QAccessible::Role role = QAccessible::EditableText);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    // Text
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Editable text
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    TEdit* Box() const;
    /// What the edit shows: the text, or as many mask characters.
    QString Shown() const;
};
