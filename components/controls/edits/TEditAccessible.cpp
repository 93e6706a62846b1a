/*
 * Presents an edit to assistive technologies by asking the widget afresh on each call, keeping no
 * copy of its text or selection. Reads of the content go through `Shown`, so a masked text leaves
 * only as mask characters, and offsets count the same in both. Writes of the content go through
 * the edit's `EditAsUser`, while caret and selection requests act on the line edit directly.
 */
#include "TEditAccessible.h"
#include "TEdit.h"

#include <QFontMetrics>

TEditAccessible::TEditAccessible(TEdit* edit, QAccessible::Role role)
    : QAccessibleWidget(edit, role)
{
}

TEdit* TEditAccessible::Box() const
{
    // The unchecked cast holds because the constructor takes nothing but a `TEdit`.
    return static_cast<TEdit*>(widget());
}

QString TEditAccessible::Shown() const
{
    // The line edit shows each character of a masked text as the mask.
    return Box()->displayText();
}

void* TEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Each interface is a separate base with its own address inside the object, so the cast must
    // come before the conversion to `void*`; a plain `this` would give the caller a wrong pointer.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString TEditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return Shown();
    if (t == QAccessible::Name)
        return Box()->AccessibleName();
    // The cue is read as the edit's description, seen or not.
    if (t == QAccessible::Description && QAccessibleWidget::text(t).isEmpty())
        return Box()->placeholderText();
    return QAccessibleWidget::text(t);
}

void TEditAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    Box()->EditAsUser(0, int(Box()->text().size()), text);
}

QAccessible::State TEditAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !Box()->isReadOnly();
    s.readOnly = Box()->isReadOnly();
    s.selectableText = true;
    s.passwordEdit = Box()->echoMode() != QLineEdit::Normal;
    return s;
}

void TEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Box()->hasSelectedText())
        return;
    *startOffset = Box()->selectionStart();
    *endOffset = Box()->selectionEnd();
}

int TEditAccessible::selectionCount() const
{
    return Box()->hasSelectedText() ? 1 : 0;
}

void TEditAccessible::addSelection(int startOffset, int endOffset)
{
    // A line edit holds one selection, so adding one replaces the present one.
    setSelection(0, startOffset, endOffset);
}

void TEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Box()->deselect();
}

void TEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Qt takes a start and a length: offsets 2 and 5 select 3 characters from 2.
    if (selectionIndex == 0)
        Box()->setSelection(startOffset, endOffset - startOffset);
}

int TEditAccessible::cursorPosition() const
{
    return Box()->cursorPosition();
}

void TEditAccessible::setCursorPosition(int position)
{
    Box()->setCursorPosition(position);
}

QString TEditAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return {};
    return Shown().mid(startOffset, endOffset - startOffset);
}

int TEditAccessible::characterCount() const
{
    return int(Box()->text().size());
}

QRect TEditAccessible::characterRect(int offset) const
{
    const QString shown = Shown();
    // The offset just behind the last character has no rectangle either.
    if (offset < 0 || offset >= shown.size())
        return {};
    // The caret's rectangle is the one place Qt tells where the scrolled text stands;
    // the caret's x is 5 pixels inside it.
    const QFontMetrics fm(Box()->font());
    const int caret = Box()->CaretRect().left() + 5;
    // Steps back from the caret to the start of the text, then forward to `offset`. With 10-pixel
    // characters, a caret at x 45 before character 3 puts character 1 at 45 - 30 + 10 = 25. In
    // scrolled text the result may be negative.
    const int x = caret - fm.horizontalAdvance(shown.left(Box()->cursorPosition())) + fm.horizontalAdvance(shown.left(offset));
    const QRect r(x, Box()->CaretRect().top(), fm.horizontalAdvance(shown.at(offset)), fm.height());
    return QRect(Box()->mapToGlobal(r.topLeft()), r.size());
}

int TEditAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = Box()->mapFromGlobal(point);
    return Box()->rect().contains(local) ? Box()->cursorPositionAt(local) : -1;
}

void TEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The line edit scrolls to keep its caret in view.
    Box()->setCursorPosition(endIndex);
    // The start comes last so that it ends up in view when the range is wider than the edit. The
    // caret stays there, and any selection is lost.
    Box()->setCursorPosition(startIndex);
}

QString TEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run of the edit's font: no attributes beyond the default.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void TEditAccessible::deleteText(int startOffset, int endOffset)
{
    Box()->EditAsUser(startOffset, endOffset, QString());
}

void TEditAccessible::insertText(int offset, const QString& text)
{
    // An empty range replaces nothing, which makes the edit a pure insertion.
    Box()->EditAsUser(offset, offset, text);
}

void TEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    Box()->EditAsUser(startOffset, endOffset, text);
}
