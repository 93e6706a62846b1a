#include "TEditBox.h"
#include "TEdit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

/// Hands every change of the editor's text to `TEditBox::AcceptsChange`. Qt asks it
/// on every path by which the user changes the text (keys of any layout or
/// modifier, input methods, pasting by key, menu or middle button, drops) and
/// takes a refused change back whole, without a change signal.
class TEditValidator : public QValidator {
public:
    explicit TEditValidator(TEditBox* box)
        : QValidator(box), m_box(box) {}
    State validate(QString& input, int&) const override
    {
        return m_box->AcceptsChange(input) ? Acceptable : Invalid;
    }

private:
    TEditBox* m_box;
};

} // namespace

TEditBox::TUserEdit::TUserEdit(TEditBox* box, TEditKind kind)
    : m_box(box), m_outer(box->m_before), m_outerKind(box->m_kind)
{
    m_box->m_before = box->text();
    m_box->m_kind = kind;
}

TEditBox::TUserEdit::~TUserEdit()
{
    m_box->m_before = m_outer;
    m_box->m_kind = m_outerKind;
}

TEditBox::TEditBox(TEdit* owner)
    : QLineEdit(owner), m_owner(owner)
{
    setValidator(new TEditValidator(this));
}

void TEditBox::WriteText(const QString& text)
{
    const std::optional<QString> outer = std::exchange(m_before, std::nullopt);
    setText(text);
    m_before = outer;
}

void TEditBox::EditAsUser(int start, int end, const QString& text)
{
    const int length = int(this->text().size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    if (isReadOnly() || (start == end && text.isEmpty()))
        return;
    // Checked whole, as a paste is: an on-screen keyboard or a screen reader is a user.
    TUserEdit edit(this, kPasting);
    setSelection(start, end - start);
    if (text.isEmpty())
        del();
    else
        insert(text);
}

bool TEditBox::AcceptsChange(const QString& text) const
{
    if (!m_owner || !m_before)
        return true;
    // The inserted part lies between what the change left alone at either end.
    const QString& before = *m_before;
    const qsizetype shorter = std::min(text.size(), before.size());
    qsizetype head = 0;
    while (head < shorter && text[head] == before[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && text[text.size() - 1 - tail] == before[before.size() - 1 - tail])
        ++tail;
    const QString inserted = text.mid(head, text.size() - head - tail);
    // Pasted text is checked whole against `NumbersOnly` alone (stripping it would
    // paste another number: "-12" as "12", "3.5" as "35"); a subclass's typing rule
    // leaves pasting free, so that a spin edit takes a pasted "$1F".
    for (const QChar c : inserted)
        if (m_kind == kPasting ? !m_owner->TEdit::AcceptsChar(c) : !m_owner->AcceptsChar(c))
            return false;
    return true;
}

void TEditBox::keyPressEvent(QKeyEvent* e)
{
    if (!m_owner) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (m_owner->FilterKey(e) || (e->matches(QKeySequence::Cut) && echoMode() != Normal)) {
        // A masked text is never copied, so cutting it would only lose it.
        e->accept();
        return;
    }
    TUserEdit edit(this, e->matches(QKeySequence::Paste) ? kPasting : kTyping);
    QLineEdit::keyPressEvent(e);
}

// Pasting from the menu and the middle button are the user's changes too.
void TEditBox::contextMenuEvent(QContextMenuEvent* e)
{
    TUserEdit edit(this, kPasting);
    QLineEdit::contextMenuEvent(e);
}

void TEditBox::mouseReleaseEvent(QMouseEvent* e)
{
    TUserEdit edit(this, kPasting);
    QLineEdit::mouseReleaseEvent(e);
}

// Dead keys, compose and input method editors commit text without key presses: it
// gets the same filter as typing.
void TEditBox::inputMethodEvent(QInputMethodEvent* e)
{
    TUserEdit edit(this, kTyping);
    const QString accepted = m_owner ? m_owner->AcceptedText(e->commitString()) : e->commitString();
    if (accepted == e->commitString()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent filtered(e->preeditString(), e->attributes());
    filtered.setCommitString(accepted, e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    e->setAccepted(filtered.isAccepted());
}

// A drop is one insertion, so one refused character refuses all of it (a dragged
// move then leaves the text at its source whole).
void TEditBox::dragEnterEvent(QDragEnterEvent* e)
{
    if (RefusesDrop(e))
        e->ignore();
    else
        QLineEdit::dragEnterEvent(e);
}

void TEditBox::dragMoveEvent(QDragMoveEvent* e)
{
    if (RefusesDrop(e))
        e->ignore();
    else
        QLineEdit::dragMoveEvent(e);
}

void TEditBox::dropEvent(QDropEvent* e)
{
    TUserEdit edit(this, kTyping);
    if (RefusesDrop(e))
        e->ignore();
    else
        QLineEdit::dropEvent(e);
}

bool TEditBox::RefusesDrop(const QDropEvent* e) const
{
    const QString text = e->mimeData()->text();
    return m_owner && m_owner->AcceptedText(text) != text;
}

void TEditBox::focusInEvent(QFocusEvent* e)
{
    if (!m_owner) {
        QLineEdit::focusInEvent(e);
        return;
    }
    const Qt::FocusReason reason = e->reason();
    const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    if (keyboard && !m_owner->AutoSelect()) {
        // Qt selects on keyboard entry by itself; hide the reason from it.
        QFocusEvent plain(e->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&plain);
    } else {
        QLineEdit::focusInEvent(e);
        if (keyboard)
            selectAll();
    }
    m_owner->UpdateHint();
}

void TEditBox::focusOutEvent(QFocusEvent* e)
{
    if (!m_owner) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    const int start = selectionStart();
    const int length = selectionLength();
    const int cursor = cursorPosition();
    QLineEdit::focusOutEvent(e);
    if (!m_owner->HideSelection() && start >= 0 && !hasSelectedText()) {
        // Keep the selection where the caret was, so it reads the same way back.
        if (cursor == start)
            setSelection(start + length, -length);
        else
            setSelection(start, length);
    }
    m_owner->UpdateHint();
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        m_owner->Exit();
}

void TEditBox::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    // A background colour left to the palette handed down may no longer be the edit's.
    if (e->type() == QEvent::PaletteChange && m_owner)
        m_owner->ShowColorInEditor();
}
