#include "TEdit.h"
#include "controls/common/ControlAccessibility.h"
#include "core/Published.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QProxyStyle>
#include <QValidator>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

/// Qt's largest length limit: `MaxLength` 0 is no limit.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

/// Supplies a line edit's mask character; other questions go to the desktop's style.
class TMaskStyle : public QProxyStyle {
public:
    QChar Mask;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return Mask.unicode();
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0; // no glimpse of the typed character
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

/// Hands every change of the text to `TEdit::AcceptsChange`. Qt asks it on every path
/// by which the user changes the text (keys of any layout or modifier, input methods,
/// pasting by key, menu or middle button, drops) and takes a refused change back
/// whole, without a change signal.
class TEditValidator : public QValidator {
public:
    explicit TEditValidator(TEdit* edit)
        : QValidator(edit), m_edit(edit) {}
    State validate(QString& input, int&) const override
    {
        return m_edit->AcceptsChange(input) ? Acceptable : Invalid;
    }

private:
    TEdit* m_edit;
};

} // namespace

const TClassInfo& TEdit::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TEdit>("TEdit", &TWinControl::StaticClass())
                                       .Prop("Text", &TEdit::Text, &TEdit::SetText)
                                       .Prop("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength)
                                       .Prop("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect)
                                       .Prop("AutoSize", &TEdit::AutoSize, &TEdit::SetAutoSize)
                                       .Prop("HideSelection", &TEdit::HideSelection, &TEdit::SetHideSelection)
                                       .Prop("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly)
                                       .Prop("ImeName", &TEdit::ImeName, &TEdit::SetImeName)
                                       .Prop("NumbersOnly", &TEdit::NumbersOnly, &TEdit::SetNumbersOnly)
                                       .Prop("TextHint", &TEdit::TextHint, &TEdit::SetTextHint)
                                       .Prop("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar)
                                       .Event("OnChange", &TEdit::OnChange)
                                       .Creatable()
                                       .Build();
    return info;
}

TEdit::TEdit(TComponent* owner)
    : TWinControlOf<QLineEdit>(owner)
{
    setAutoFillBackground(false);
    setMaxLength(kNoLengthLimit);
    setValidator(new TEditValidator(this));
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, AutoHeight());
}

TEdit::~TEdit() = default;

void TEdit::Change()
{
    Fire(OnChange);
}

void TEdit::StoreText(const QString& v)
{
    // Written for the program, which no filter checks.
    const std::optional<QString> outer = std::exchange(m_before, std::nullopt);
    setText(v);
    m_before = outer;
}

void TEdit::SetMaxLength(int v)
{
    v = std::max(0, v);
    if (v == m_maxLength)
        return;
    m_maxLength = v;
    setMaxLength(v > 0 ? v : kNoLengthLimit);
}

void TEdit::SetReadOnly(bool v)
{
    if (v == m_readOnly)
        return;
    m_readOnly = v;
    UpdateEditable();
}

void TEdit::UpdateEditable()
{
    setReadOnly(!Editable());
}

void TEdit::SetAutoSize(bool v)
{
    if (v == m_autoSize)
        return;
    m_autoSize = v;
    AdjustHeight();
}

void TEdit::SetTextHint(const QString& v)
{
    if (v == m_textHint)
        return;
    m_textHint = v;
    UpdateHint();
    if (!Loading()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TEdit::UpdateHint()
{
    // Qt shows its placeholder while focused too: the cue goes away on entering by
    // turning invisible, so that assistive technologies still read it as the
    // placeholder.
    setPlaceholderText(m_textHint);
    // Without a cue there is nothing to hide. Each palette written is a new one to the
    // style, which caches the pieces it paints for each: at every focus change, that
    // would be memory kept for good.
    // Nor is a cue written that already shows as wanted, as it does once loaded.
    if (m_textHint.isEmpty())
        return;
    const QColor cue = hasFocus() ? QColor(Qt::transparent) : QApplication::palette(this).color(QPalette::PlaceholderText);
    if (PaletteShows(palette(), QPalette::PlaceholderText, cue))
        return;
    QPalette p = palette();
    p.setColor(QPalette::PlaceholderText, cue);
    setPalette(p);
}

void TEdit::SetPasswordChar(const QString& v)
{
    const QString mask = v.left(1) == QString(QChar(0)) ? QString() : v.left(1);
    if (mask == m_passwordChar)
        return;
    m_passwordChar = mask;
    const QString shownBefore = displayText();
    if (mask.isEmpty() || mask == QStringLiteral("*")) {
        setStyle(nullptr);
        delete m_maskStyle;
        m_maskStyle = nullptr;
    } else {
        if (!m_maskStyle) {
            m_maskStyle = new TMaskStyle;
            m_maskStyle->setParent(this);
            setStyle(m_maskStyle);
        }
        // Half of a surrogate pair is no character a font can draw.
        static_cast<TMaskStyle*>(m_maskStyle)->Mask = mask[0].isSurrogate() ? QChar(QChar::ReplacementCharacter) : mask[0];
    }
    // The line edit reads the mask from its style when told the style changed; the
    // text, selection, caret and undo history stay.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(this, &styleChange);
    setEchoMode(mask.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    update();
    // A client keeps a copy of the text it was told: the new mask must replace it.
    if (const QString shown = displayText(); shown != shownBefore && !Loading()) {
        QAccessibleTextUpdateEvent event(this, 0, shownBefore, shown);
        QAccessible::updateAccessibility(&event);
    }
}

QString TEdit::AccessibleName() const
{
    // Edits have no caption: the label beside them, else the hint, else the cue
    // (which assistive technologies also read as the placeholder), else the
    // component's name. Asked for when read, it follows the label as it changes,
    // and a window nobody reads costs no search.
    QString name = accessibleName();
    if (name.isEmpty())
        name = SeenLabelFor(this).trimmed();
    for (const QString& next : {Hint(), m_textHint, Name()})
        if (name.isEmpty())
            name = next;
    return name;
}

void TEdit::Loaded()
{
    TWinControl::Loaded();
    // Height and font are read in any order, and no height is set while loading.
    AdjustHeight();
}

QChar TEdit::TypedChar(const QKeyEvent* e)
{
    // Ctrl (without Alt, which with Ctrl is AltGr on some desktops) makes a shortcut,
    // whatever text the key carries.
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) || (mods & Qt::MetaModifier))
        return {};
    if (e->text().isEmpty() || !e->text().front().isPrint())
        return {};
    return e->text().front();
}

bool TEdit::FilterKey(QKeyEvent* e)
{
    const QChar c = TypedChar(e);
    return !c.isNull() && !AcceptsChar(c);
}

bool TEdit::AcceptsChar(QChar c) const
{
    return !m_numbersOnly || (c >= u'0' && c <= u'9');
}

QString TEdit::AcceptedText(const QString& text) const
{
    QString accepted;
    for (const QChar c : text)
        if (AcceptsChar(c))
            accepted += c;
    return accepted;
}

int TEdit::AutoHeight() const
{
    return Font()->TextHeight() + 8;
}

void TEdit::AdjustHeight()
{
    if (m_autoSize && !Loading())
        SetBounds(Left(), Top(), Width(), AutoHeight());
}

void TEdit::FontChanged()
{
    TWinControl::FontChanged();
    AdjustHeight();
}

void TEdit::ColorChanged()
{
    TWinControl::ColorChanged();
    ShowColorAsBackground();
}

void TEdit::ShowColorAsBackground()
{
    // Most edits have the desktop's window colour, which the line edit is handed down
    // already: setting it again would resolve its palette for nothing. A change of
    // palette calls this again.
    const QColor colour = ToQColor(Color());
    if (PaletteShows(palette(), QPalette::Base, colour))
        return;
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

TEdit::TUserEdit::TUserEdit(TEdit* edit, TEditKind kind)
    : m_edit(edit), m_outer(edit->m_before), m_outerKind(edit->m_kind)
{
    m_edit->m_before = edit->text();
    m_edit->m_kind = kind;
}

TEdit::TUserEdit::~TUserEdit()
{
    m_edit->m_before = m_outer;
    m_edit->m_kind = m_outerKind;
}

void TEdit::EditAsUser(int start, int end, const QString& text)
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

bool TEdit::AcceptsChange(const QString& text) const
{
    if (!m_before)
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
        if (m_kind == kPasting ? !TEdit::AcceptsChar(c) : !AcceptsChar(c))
            return false;
    return true;
}

void TEdit::keyPressEvent(QKeyEvent* e)
{
    SelectOnEntry();
    if (FilterKey(e) || (e->matches(QKeySequence::Cut) && echoMode() != Normal)) {
        // A masked text is never copied, so cutting it would only lose it.
        e->accept();
        return;
    }
    TUserEdit edit(this, e->matches(QKeySequence::Paste) ? kPasting : kTyping);
    QLineEdit::keyPressEvent(e);
}

// Pasting from the menu and the middle button are the user's changes too.
void TEdit::contextMenuEvent(QContextMenuEvent* e)
{
    SelectOnEntry();
    TUserEdit edit(this, kPasting);
    QLineEdit::contextMenuEvent(e);
}

void TEdit::mousePressEvent(QMouseEvent* e)
{
    SelectOnEntry();
    QLineEdit::mousePressEvent(e);
}

void TEdit::mouseReleaseEvent(QMouseEvent* e)
{
    SelectOnEntry();
    TUserEdit edit(this, kPasting);
    QLineEdit::mouseReleaseEvent(e);
}

// Dead keys, compose and input method editors commit text without key presses: it
// gets the same filter as typing.
void TEdit::inputMethodEvent(QInputMethodEvent* e)
{
    SelectOnEntry();
    TUserEdit edit(this, kTyping);
    const QString accepted = AcceptedText(e->commitString());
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
void TEdit::dragEnterEvent(QDragEnterEvent* e)
{
    if (RefusesDrop(e))
        e->ignore();
    else
        QLineEdit::dragEnterEvent(e);
}

void TEdit::dragMoveEvent(QDragMoveEvent* e)
{
    if (RefusesDrop(e))
        e->ignore();
    else
        QLineEdit::dragMoveEvent(e);
}

void TEdit::dropEvent(QDropEvent* e)
{
    SelectOnEntry();
    TUserEdit edit(this, kTyping);
    if (RefusesDrop(e))
        e->ignore();
    else
        QLineEdit::dropEvent(e);
}

bool TEdit::RefusesDrop(const QDropEvent* e) const
{
    const QString text = e->mimeData()->text();
    return AcceptedText(text) != text;
}

void TEdit::focusInEvent(QFocusEvent* e)
{
    const Qt::FocusReason reason = e->reason();
    const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    if (!keyboard) {
        QLineEdit::focusInEvent(e);
    } else {
        // Qt selects on keyboard entry by itself, within the change of focus and so
        // before assistive technologies are told of it: hide the reason from it, and
        // select the whole text once, after the focus is told.
        QFocusEvent plain(e->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&plain);
        m_selectOnEntry = AutoSelect();
        if (m_selectOnEntry)
            QMetaObject::invokeMethod(
                this, [this] { SelectOnEntry(); }, Qt::QueuedConnection);
    }
    UpdateHint();
}

void TEdit::SelectOnEntry()
{
    if (std::exchange(m_selectOnEntry, false) && hasFocus())
        selectAll();
}

void TEdit::focusOutEvent(QFocusEvent* e)
{
    m_selectOnEntry = false;
    const int start = selectionStart();
    const int length = selectionLength();
    const int cursor = cursorPosition();
    QLineEdit::focusOutEvent(e);
    if (!HideSelection() && start >= 0 && !hasSelectedText()) {
        // Keep the selection where the caret was, so it reads the same way back.
        if (cursor == start)
            setSelection(start + length, -length);
        else
            setSelection(start, length);
    }
    UpdateHint();
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        Exit();
}

void TEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    // A background colour left to the palette handed down may no longer be the edit's.
    if (e->type() == QEvent::PaletteChange)
        ShowColorAsBackground();
}
