/*
 * Keeps a whole number as the text of a line edit and steps it by keys or by two buttons painted
 * over its right edge. The text holds the value: each read parses it, and steps read it, add or
 * subtract the increment and write the limited result back as decimal text. A press on a button
 * arms one timer, whose ticks and the final release both lead to the same step. Limits apply when
 * the program writes a value and when the edit is left, so text being typed may be out of range
 * for a while.
 */
#include "TSpinEdit.h"
#include "core/Published.h"
#include <QCoreApplication>

#include <QAccessible>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QTimerEvent>

namespace {

// A held button steps after this long, then at this interval, as desktop buttons repeat.
constexpr int kRepeatDelay = 300;
constexpr int kRepeatInterval = 100;

} // namespace

// Gathers the digits in 64 bits and checks them against the limit one by one, so an overlong
// number is refused before anything can overflow. " -$1F" gives -31; "5 " is refused, as blanks
// may only lead.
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
        // The sign has been read by now, so it stands before the prefix: "-0x10" is -16, while
        // "0x-10" is no number.
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt; // no digits
    // The negative side reaches one further: "-2147483648" is read, "2147483648" is not.
    const std::int64_t limit = negative ? std::int64_t(INT32_MAX) + 1 : INT32_MAX;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        // isDigit() is also true for the digits of other scripts, whose codes minus '0' would give
        // nonsense; the test below 128 keeps to ASCII.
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
    // Negated while still 64 bits wide, since 2147483648 does not fit an int but its negative
    // does.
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
    : TEdit(owner)
{
    // Hover tells which button is hot, and the pointer is an arrow over them.
    setAttribute(Qt::WA_Hover);
    // Keeps the text clear of the buttons. Their width is 15 whatever the size passed, so the
    // margin need not follow later resizes.
    setTextMargins(0, 0, UpButtonRect(QSize(121, 22)).width(), 0);
    // A definition writes its own value over the 0, which the line edit would lay out
    // for nothing: made by one, the edit takes the 0 when loaded, if it has no other.
    m_zeroPending = owner && owner->Loading();
    if (!m_zeroPending)
        SetText(QStringLiteral("0"));
    SetBounds(Left(), Top(), Width(), AutoHeight());
    // While the plain edit was being built, it may have been given the edit's
    // interface; the spin edit's own takes its place.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(this);
        made && made->role() != QAccessible::SpinBox)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// While the 0 is pending the line edit itself holds no text for it, so the "0" is supplied here.
QString TSpinEdit::StoredText() const
{
    return m_zeroPending ? QStringLiteral("0") : TEdit::StoredText();
}

void TSpinEdit::StoreText(const QString& v)
{
    // Whatever is stored first settles the pending 0, so Loaded() will not write over text that
    // came from the definition.
    m_zeroPending = false;
    TEdit::StoreText(v);
}

void TSpinEdit::Loaded()
{
    // Still loading: the text written raises no event.
    if (m_zeroPending)
        StoreText(QStringLiteral("0"));
    TEdit::Loaded();
}

// Not limited: with limits 0 to 100, a typed "500" reads as 500 until Exit() or SetValue() brings
// it into range.
int TSpinEdit::Value() const
{
    return ParseSpinEditValue(Text()).value_or(m_minValue);
}

int TSpinEdit::Limited(int v) const
{
    if (m_minValue == m_maxValue)
        return v;
    // std::clamp needs its lower bound first, so the limits are sorted: with MinValue 10 and
    // MaxValue 0, a 15 becomes 10.
    return std::clamp(v, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
}

void TSpinEdit::SetValue(int v)
{
    SetText(QString::number(Limited(v)));
}

// Leaves the text alone, even when its number is now below the minimum; it is limited at the next
// SetValue() or Exit().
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
    // Remembered even when no assistive technology is listening, so one that starts later hears
    // only of real changes. Numbers are compared, not texts: "7" becoming "07" tells nothing.
    m_notifiedValue = v;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, v);
        QAccessible::updateAccessibility(&event);
    }
}

void TSpinEdit::Change()
{
    NotifyValue();
    TEdit::Change();
}

void TSpinEdit::SetEditorEnabled(bool v)
{
    if (v == m_editorEnabled)
        return;
    // Written before the call below because Editable() reads it.
    m_editorEnabled = v;
    UpdateEditable();
}

// Adds in 64 bits and cuts to the int range, so a step from 2147483647 stays there instead of
// wrapping; SetValue() then applies the limits. From unreadable text the step starts at MinValue.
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
    // Both keys are taken even while read-only, when the step itself does nothing, so they never
    // reach the filter of the plain edit.
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        e->key() == Qt::Key_Up ? StepUp() : StepDown();
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return true;
    return TEdit::FilterKey(e);
}

// Narrower than what ParseSpinEditValue() reads: blanks, "$" and "x" are refused here, so
// hexadecimal text has to come from the program, whose writes are not filtered.
bool TSpinEdit::AcceptsChar(QChar c) const
{
    const bool numeric = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || QLocale().decimalPoint() == c;
    return numeric && TEdit::AcceptsChar(c);
}

// Rewrites the text only when its number is out of range: with limits 0 to 100, "150" becomes
// "100" but "007" stays. Unreadable text stays too, as it reads as MinValue, which is within the
// limits.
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

// Works from the size alone, so the constructor can ask before the edit has its own. For 121 by 22
// the inner height is 18: this button is at (104, 2), 15 by 9, and the lower one starts at y 11.
QRect TSpinEdit::UpButtonRect(QSize size)
{
    const int inner = std::max(0, size.height() - 4);
    return {size.width() - 2 - 15, 2, 15, inner / 2};
}

QRect TSpinEdit::DownButtonRect(QSize size)
{
    const int inner = std::max(0, size.height() - 4);
    // Takes the odd pixel: an inner height of 19 splits into 9 and 10. At a height of 4 or less
    // both buttons are empty, so they are neither painted nor hit.
    return {size.width() - 2 - 15, 2 + inner / 2, 15, inner - inner / 2};
}

QRect TSpinEdit::ButtonRect(TSpinButton b) const
{
    return b == TSpinButton::Up ? UpButtonRect(size()) : b == TSpinButton::Down ? DownButtonRect(size())
                                                                                : QRect();
}

TSpinEdit::TSpinButton TSpinEdit::ButtonAt(QPoint pos) const
{
    for (TSpinButton b : {TSpinButton::Up, TSpinButton::Down})
        if (ButtonRect(b).contains(pos))
            return b;
    return TSpinButton::None;
}

void TSpinEdit::Step(TSpinButton b)
{
    // Anything but Up steps down, so callers must rule out None first.
    b == TSpinButton::Up ? StepUp() : StepDown();
}

void TSpinEdit::SetHot(TSpinButton b)
{
    // Hover moves arrive in a stream; only a change of button is worth a new cursor and a repaint.
    if (b == m_hot)
        return;
    m_hot = b;
    if (b == TSpinButton::None)
        unsetCursor(); // back to the line edit's own
    else
        setCursor(Qt::ArrowCursor);
    update();
}

void TSpinEdit::mousePressEvent(QMouseEvent* e)
{
    const TSpinButton b = e->button() == Qt::LeftButton ? ButtonAt(e->position().toPoint()) : TSpinButton::None;
    if (b == TSpinButton::None) {
        // A press of another mouse button over a spin button is dropped, so the line edit does not
        // treat it as a click in its text.
        if (ButtonAt(e->position().toPoint()) == TSpinButton::None)
            TEdit::mousePressEvent(e);
        return;
    }
    // A press on a button steps on release or while held, as a tool button does.
    m_pressed = b;
    m_pressedInside = true;
    m_repeat.start(kRepeatDelay, this);
    update(ButtonRect(b));
    e->accept();
}

void TSpinEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A quick second click on a button is one more step, not a word selected.
    if (ButtonAt(e->position().toPoint()) != TSpinButton::None)
        mousePressEvent(e);
    else
        TEdit::mouseDoubleClickEvent(e);
}

void TSpinEdit::mouseMoveEvent(QMouseEvent* e)
{
    if (m_pressed == TSpinButton::None) {
        TEdit::mouseMoveEvent(e);
        return;
    }
    // Dragging off the button stops the repeat and raises the button but keeps m_pressed, so
    // coming back resumes the hold after a fresh initial delay.
    const bool inside = ButtonRect(m_pressed).contains(e->position().toPoint());
    if (inside != m_pressedInside) {
        m_pressedInside = inside;
        if (inside)
            m_repeat.start(kRepeatDelay, this);
        else
            m_repeat.stop();
        update(ButtonRect(m_pressed));
    }
    e->accept();
}

void TSpinEdit::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_pressed == TSpinButton::None) {
        TEdit::mouseReleaseEvent(e);
        return;
    }
    // Another mouse button let go during a hold does not end it.
    if (e->button() != Qt::LeftButton)
        return;
    // The press is cleared before Step(), so whatever the new value sets off already finds no
    // button held. The release adds its own step to those of the timer: held for 450 ms, the
    // button steps at about 300 and 400 and once more on release.
    const TSpinButton b = std::exchange(m_pressed, TSpinButton::None);
    const bool inside = std::exchange(m_pressedInside, false) && ButtonRect(b).contains(e->position().toPoint());
    m_repeat.stop();
    update(ButtonRect(b));
    e->accept();
    if (inside)
        Step(b);
}

void TSpinEdit::timerEvent(QTimerEvent* e)
{
    // The base classes run timers on this widget too, and theirs must go on to them.
    if (e->timerId() != m_repeat.timerId()) {
        TEdit::timerEvent(e);
        return;
    }
    // Restarting replaces the long first delay by the short interval from the first tick on.
    m_repeat.start(kRepeatInterval, this);
    if (PressedButton() != TSpinButton::None)
        Step(m_pressed);
}

bool TSpinEdit::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        SetHot(ButtonAt(static_cast<QHoverEvent*>(e)->position().toPoint()));
        break;
    case QEvent::HoverLeave:
        SetHot(TSpinButton::None);
        break;
    default:
        break;
    }
    // Hover events are only looked at; they still go on to the base like the others.
    return TEdit::event(e);
}

void TSpinEdit::paintEvent(QPaintEvent* e)
{
    // The base paints first, so the buttons lie on top and its painting is over before another
    // painter opens on the widget.
    TEdit::paintEvent(e);
    QPainter p(this);
    PaintButton(p, TSpinButton::Up);
    PaintButton(p, TSpinButton::Down);
}

void TSpinEdit::PaintButton(QPainter& p, TSpinButton b) const
{
    // What a tool button with an arrow shows, in each of its states.
    const QRect r = ButtonRect(b);
    if (r.isEmpty())
        return;
    QStyleOptionToolButton option;
    option.initFrom(this);
    option.rect = QRect(QPoint(0, 0), r.size());
    option.styleObject = nullptr; // no animation of the edit's own to share
    // initFrom() copies the state of the whole edit; without this, both buttons would look focused
    // or hot whenever the edit is. The hot one gets its flag back below.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    const bool down = PressedButton() == b;
    option.subControls = QStyle::SC_ToolButton;
    option.activeSubControls = QStyle::SC_None;
    if (m_hot == b && isEnabled()) {
        option.state |= QStyle::State_MouseOver;
        option.activeSubControls = QStyle::SC_ToolButton;
    }
    if (down) {
        option.state |= QStyle::State_Sunken;
        option.activeSubControls |= QStyle::SC_ToolButton;
    } else {
        option.state |= QStyle::State_Raised;
    }
    option.features = QStyleOptionToolButton::Arrow;
    option.arrowType = b == TSpinButton::Up ? Qt::UpArrow : Qt::DownArrow;
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    const int icon = style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this);
    option.iconSize = QSize(icon, icon);
    option.font = font();
    p.save();
    // The option's rectangle starts at (0, 0), so the painter is moved to the button instead, and
    // restored for the next one.
    p.translate(r.topLeft());
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &p, this);
    p.restore();
}
