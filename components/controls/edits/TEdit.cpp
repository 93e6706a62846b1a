#include "TEdit.h"
#include "controls/common/ControlAccessibility.h"
#include "core/Published.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QProxyStyle>
#include <QValidator>

#include <limits>
#include <optional>
#include <utility>

namespace {

/// Qt's largest length limit: `MaxLength` 0 is no limit.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

} // namespace

/// The Qt line edit inside a TEdit: hands key presses and focus changes to it.
class TEditBox : public QLineEdit {
public:
    TEditBox(TEdit* owner);
    /// The owner is going: focus changes while it is taken apart must not reach it.
    void Detach() { m_owner = nullptr; }

    /// Whether `text`, the editor's text after a change, keeps to the owner's
    /// characters: only a change the user is making is checked, and only the part
    /// it inserted, so text the program wrote stays as written.
    bool AcceptsChange(const QString& text) const;
    /// Writes the text for the program, which no filter checks.
    void WriteText(const QString& text)
    {
        const std::optional<QString> outer = std::exchange(m_before, std::nullopt);
        setText(text);
        m_before = outer;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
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
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        TUserEdit edit(this, kPasting);
        QLineEdit::contextMenuEvent(e);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        TUserEdit edit(this, kPasting);
        QLineEdit::mouseReleaseEvent(e);
    }

    // Dead keys, compose and input method editors commit text without key presses: it
    // gets the same filter as typing.
    void inputMethodEvent(QInputMethodEvent* e) override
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
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (RefusesDrop(e))
            e->ignore();
        else
            QLineEdit::dragEnterEvent(e);
    }

    void dragMoveEvent(QDragMoveEvent* e) override
    {
        if (RefusesDrop(e))
            e->ignore();
        else
            QLineEdit::dragMoveEvent(e);
    }

    void dropEvent(QDropEvent* e) override
    {
        TUserEdit edit(this, kTyping);
        if (RefusesDrop(e))
            e->ignore();
        else
            QLineEdit::dropEvent(e);
    }

    void focusInEvent(QFocusEvent* e) override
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

    void focusOutEvent(QFocusEvent* e) override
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

private:
    /// Marks the handling of one input event as a change by the user, remembering
    /// the text before it.
    enum TEditKind { kTyping,
                     kPasting };
    class TUserEdit {
    public:
        TUserEdit(TEditBox* box, TEditKind kind)
            : m_box(box), m_outer(box->m_before), m_outerKind(box->m_kind)
        {
            m_box->m_before = box->text();
            m_box->m_kind = kind;
        }
        ~TUserEdit()
        {
            m_box->m_before = m_outer;
            m_box->m_kind = m_outerKind;
        }
        TUserEdit(const TUserEdit&) = delete;
        TUserEdit& operator=(const TUserEdit&) = delete;

    private:
        TEditBox* m_box;
        std::optional<QString> m_outer;
        TEditKind m_outerKind;
    };

    bool RefusesDrop(const QDropEvent* e) const
    {
        const QString text = e->mimeData()->text();
        return m_owner && m_owner->AcceptedText(text) != text;
    }

    TEdit* m_owner;
    /// The text before the user's change under way; none outside one.
    std::optional<QString> m_before;
    TEditKind m_kind = kTyping;
};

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

TEditBox::TEditBox(TEdit* owner)
    : QLineEdit(owner), m_owner(owner)
{
    setValidator(new TEditValidator(this));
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

namespace {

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
    : TWinControl(owner), m_editor(new TEditBox(this))
{
    setAutoFillBackground(false);
    setFocusProxy(m_editor);
    m_editor->setMaxLength(kNoLengthLimit);
    QObject::connect(m_editor, &QLineEdit::textChanged, this, [this](const QString& text) {
        TControl::SetCaption(text);
        Fire(OnChange);
    });
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, AutoHeight());
}

TEdit::~TEdit()
{
    // Signals and focus changes of the editor must not reach a half-destroyed edit.
    QObject::disconnect(m_editor, nullptr, this, nullptr);
    static_cast<TEditBox*>(m_editor)->Detach();
}

void TEdit::SetMaxLength(int v)
{
    v = std::max(0, v);
    if (v == m_maxLength)
        return;
    m_maxLength = v;
    m_editor->setMaxLength(v > 0 ? v : kNoLengthLimit);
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
    m_editor->setReadOnly(!Editable());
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
    UpdateAccessibleName();
}

void TEdit::UpdateHint()
{
    // Qt shows its placeholder while focused too: the cue goes away on entering by
    // turning invisible, so that assistive technologies still read it as the
    // placeholder.
    m_editor->setPlaceholderText(m_textHint);
    QPalette p = m_editor->palette();
    p.setColor(QPalette::PlaceholderText, m_editor->hasFocus() ? QColor(Qt::transparent)
                                                               : QApplication::palette(m_editor).color(QPalette::PlaceholderText));
    m_editor->setPalette(p);
}

void TEdit::SetPasswordChar(const QString& v)
{
    const QString mask = v.left(1) == QString(QChar(0)) ? QString() : v.left(1);
    if (mask == m_passwordChar)
        return;
    m_passwordChar = mask;
    if (mask.isEmpty() || mask == QStringLiteral("*")) {
        m_editor->setStyle(nullptr);
        delete m_maskStyle;
        m_maskStyle = nullptr;
    } else {
        if (!m_maskStyle) {
            m_maskStyle = new TMaskStyle;
            m_maskStyle->setParent(m_editor);
            m_editor->setStyle(m_maskStyle);
        }
        // Half of a surrogate pair is no character a font can draw.
        static_cast<TMaskStyle*>(m_maskStyle)->Mask = mask[0].isSurrogate() ? QChar(QChar::ReplacementCharacter) : mask[0];
    }
    // The editor reads the mask from its style when told the style changed; the
    // text, selection, caret and undo history stay.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(m_editor, &styleChange);
    m_editor->setEchoMode(mask.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    m_editor->update();
}

void TEdit::UpdateAccessibleName()
{
    // Edits have no caption: the label beside them, else the hint, else the cue
    // (which assistive technologies also read as the placeholder), else the
    // component's name.
    QString name = SeenLabelFor(this).trimmed();
    for (const QString& next : {Hint(), m_textHint, Name()})
        if (name.isEmpty())
            name = next;
    SetAccessibleName(m_editor, name);
}

void TEdit::Loaded()
{
    TWinControl::Loaded();
    UpdateAccessibleName();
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

void TEdit::TextChanged()
{
    if (m_editor->text() != Caption())
        m_editor->setText(Caption());
    // A limit may have cut the text short: the edit holds what it shows.
    TControl::SetCaption(m_editor->text());
}

void TEdit::FontChanged()
{
    TWinControl::FontChanged();
    AdjustHeight();
}

void TEdit::ColorChanged()
{
    TWinControl::ColorChanged();
    QPalette p = m_editor->palette();
    p.setColor(QPalette::Base, ToQColor(Color()));
    m_editor->setPalette(p);
}

void TEdit::Resized()
{
    TWinControl::Resized();
    m_editor->setGeometry(rect());
}
