#include "TEdit.h"
#include "TEditAccessible.h"
#include "TEditBox.h"
#include "controls/common/ControlAccessibility.h"
#include "core/Published.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>

#include <limits>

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
    : TCustomControl(owner), m_editor(new TEditBox(this))
{
    // Entered with the first edit, so that every program that makes edits has it.
    [[maybe_unused]] static const bool accessible = [] {
        RegisterPartAccessible(TEdit::StaticClass(), &TEditAccessible::ForPart);
        return true;
    }();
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
    if (!Loading()) {
        QAccessibleEvent event(m_editor, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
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

QString TEdit::AccessibleName() const
{
    // Edits have no caption: the label beside them, else the hint, else the cue
    // (which assistive technologies also read as the placeholder), else the
    // component's name. Asked for when read, it follows the label as it changes,
    // and a window nobody reads costs no search.
    QString name = m_editor->accessibleName();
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
    ShowColorInEditor();
}

void TEdit::ShowColorInEditor()
{
    // Most edits have the desktop's window colour, which the editor is handed down
    // already: setting it again would resolve its palette for nothing. The editor
    // calls this again when its palette changes.
    const QColor colour = ToQColor(Color());
    if (PaletteShows(m_editor->palette(), QPalette::Base, colour))
        return;
    QPalette p = m_editor->palette();
    p.setColor(QPalette::Base, colour);
    m_editor->setPalette(p);
}

void TEdit::Resized()
{
    TWinControl::Resized();
    m_editor->setGeometry(rect());
}
