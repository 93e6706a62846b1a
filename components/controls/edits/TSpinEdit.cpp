#include "TSpinEdit.h"
#include "core/Published.h"
#include <QCoreApplication>

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

std::optional<int> ParseSpinEditValue(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt; // no digits
    const std::int64_t limit = negative ? std::int64_t(INT32_MAX) + 1 : INT32_MAX;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = text[i].isDigit() && text[i].unicode() < 128 ? text[i].unicode() - u'0'
                          : base == 16 && text[i].toLower() >= u'a' && text[i].toLower() <= u'f'
                              ? text[i].toLower().unicode() - u'a' + 10
                              : -1;
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    return int(negative ? -magnitude : magnitude);
}

const TClassInfo& TSpinEdit::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TSpinEdit>("TSpinEdit", &TEdit::StaticClass())
                                       .Prop("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue)
                                       .Prop("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue)
                                       .Prop("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement)
                                       .Prop("EditorEnabled", &TSpinEdit::EditorEnabled, &TSpinEdit::SetEditorEnabled)
                                       .Prop("Value", &TSpinEdit::Value, &TSpinEdit::SetValue)
                                       .Creatable()
                                       .Build();
    return info;
}

TSpinEdit::TSpinEdit(TComponent* owner)
    : TEdit(owner), m_up(new QToolButton(Editor())), m_down(new QToolButton(Editor()))
{
    const auto setUp = [this](QToolButton* button, Qt::ArrowType arrow, const QString& name, void (TSpinEdit::*step)()) {
        button->setArrowType(arrow);
        button->setAccessibleName(name);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
        button->setAutoRepeat(true);
        QObject::connect(button, &QToolButton::pressed, this, [this] {
            if (!Editor()->hasFocus())
                Editor()->setFocus(Qt::MouseFocusReason);
        });
        QObject::connect(button, &QToolButton::clicked, this, [this, step] { (this->*step)(); });
    };
    setUp(m_up, Qt::UpArrow, QCoreApplication::translate("TSpinEdit", "Up"), &TSpinEdit::StepUp);
    setUp(m_down, Qt::DownArrow, QCoreApplication::translate("TSpinEdit", "Down"), &TSpinEdit::StepDown);
    Editor()->setTextMargins(0, 0, UpButtonRect(QSize(121, 22)).width(), 0);
    SetText(QStringLiteral("0"));
    SetBounds(Left(), Top(), Width(), AutoHeight());
    Resized();
    // While the plain edit was being built, its editor may have been given the stock
    // interface; the spin edit's own takes its place.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(Editor());
        made && made->role() != QAccessible::SpinBox)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

int TSpinEdit::Value() const
{
    return ParseSpinEditValue(Text()).value_or(m_minValue);
}

int TSpinEdit::Limited(int v) const
{
    if (m_minValue == m_maxValue)
        return v;
    return std::clamp(v, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
}

void TSpinEdit::SetValue(int v)
{
    SetText(QString::number(Limited(v)));
}

void TSpinEdit::SetMinValue(int v)
{
    m_minValue = v;
    // Unreadable text reads as the new minimum.
    NotifyValue();
}

void TSpinEdit::NotifyValue()
{
    const int v = Value();
    if (v == m_notifiedValue)
        return;
    m_notifiedValue = v;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, v);
        QAccessible::updateAccessibility(&event);
        // Screen readers speak a new value only for the object that has the focus.
        QAccessibleValueChangeEvent onEditor(Editor(), v);
        QAccessible::updateAccessibility(&onEditor);
    }
}

void TSpinEdit::TextChanged()
{
    TEdit::TextChanged();
    NotifyValue();
}

void TSpinEdit::SetEditorEnabled(bool v)
{
    if (v == m_editorEnabled)
        return;
    m_editorEnabled = v;
    UpdateEditable();
}

void TSpinEdit::StepUp()
{
    if (!ReadOnly())
        SetValue(int(std::clamp<std::int64_t>(std::int64_t(Value()) + m_increment, INT32_MIN, INT32_MAX)));
}

void TSpinEdit::StepDown()
{
    if (!ReadOnly())
        SetValue(int(std::clamp<std::int64_t>(std::int64_t(Value()) - m_increment, INT32_MIN, INT32_MAX)));
}

bool TSpinEdit::FilterKey(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        e->key() == Qt::Key_Up ? StepUp() : StepDown();
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return true;
    return TEdit::FilterKey(e);
}

bool TSpinEdit::AcceptsChar(QChar c) const
{
    const bool numeric = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || QLocale().decimalPoint() == c;
    return numeric && TEdit::AcceptsChar(c);
}

void TSpinEdit::Exit()
{
    if (m_minValue == m_maxValue)
        return;
    const int v = Value();
    if (Limited(v) != v)
        SetValue(v);
}

int TSpinEdit::AutoHeight() const
{
    return Font()->TextHeight() + 9;
}

QRect TSpinEdit::UpButtonRect(QSize size)
{
    const int inner = std::max(0, size.height() - 4);
    return {size.width() - 2 - 15, 2, 15, inner / 2};
}

QRect TSpinEdit::DownButtonRect(QSize size)
{
    const int inner = std::max(0, size.height() - 4);
    return {size.width() - 2 - 15, 2 + inner / 2, 15, inner - inner / 2};
}

void TSpinEdit::Resized()
{
    TEdit::Resized();
    m_up->setGeometry(UpButtonRect(size()));
    m_down->setGeometry(DownButtonRect(size()));
}
