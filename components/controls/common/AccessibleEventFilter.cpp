#include "AccessibleEventFilter.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QWindow>

namespace {

/// The handler installed before ours; none: Qt's platform bridge.
QAccessible::UpdateHandler g_next = nullptr;
/// The window last told to be active, until told otherwise.
QPointer<QObject> g_toldActive;

QString Masked(const QLineEdit& edit, const QString& text)
{
    if (edit.echoMode() == QLineEdit::NoEcho || text.isEmpty())
        return {};
    // The edit draws one mask per UTF-16 unit, and reads so through its interface.
    const QChar mask(edit.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &edit));
    return QString(text.size(), mask);
}

void Pass(QAccessibleEvent* event)
{
    // Qt holds one handler and calls the bridge only without one: ours steps aside
    // for the event to go where it would have gone, and whatever was in place when we
    // were called (a test's recorder that passed it on to us, say) is put back.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(g_next);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

void Filter(QAccessibleEvent* event)
{
    if (RepeatsActivation(*event) || IsSelectionLeftBehind(*event))
        return;
    std::unique_ptr<QAccessibleEvent> rewritten = MaskedTextEvent(*event);
    if (!rewritten)
        rewritten = FocusAtPart(*event);
    Pass(rewritten ? rewritten.get() : event);
    // The focus stayed with its widget while the menu was open, so Qt tells nothing.
    if (event->type() == QAccessible::PopupMenuEnd)
        if (QWidget* focus = QApplication::focusWidget(); focus && !focus->window()->isHidden()) {
            QAccessibleEvent back(focus, QAccessible::Focus);
            Pass(&back);
        }
}

} // namespace

std::unique_ptr<QAccessibleEvent> MaskedTextEvent(const QAccessibleEvent& event)
{
    const auto* edit = qobject_cast<const QLineEdit*>(event.object());
    if (!edit || edit->echoMode() == QLineEdit::Normal)
        return nullptr;
    QObject* object = event.object();
    switch (event.type()) {
    case QAccessible::TextInserted: {
        const auto& e = static_cast<const QAccessibleTextInsertEvent&>(event);
        return std::make_unique<QAccessibleTextInsertEvent>(object, e.changePosition(), Masked(*edit, e.textInserted()));
    }
    case QAccessible::TextRemoved: {
        const auto& e = static_cast<const QAccessibleTextRemoveEvent&>(event);
        return std::make_unique<QAccessibleTextRemoveEvent>(object, e.changePosition(), Masked(*edit, e.textRemoved()));
    }
    case QAccessible::TextUpdated: {
        const auto& e = static_cast<const QAccessibleTextUpdateEvent&>(event);
        return std::make_unique<QAccessibleTextUpdateEvent>(object, e.changePosition(), Masked(*edit, e.textRemoved()),
                                                            Masked(*edit, e.textInserted()));
    }
    default:
        return nullptr;
    }
}

std::unique_ptr<QAccessibleEvent> FocusAtPart(const QAccessibleEvent& event)
{
    if (event.type() != QAccessible::Focus || event.child() >= 0)
        return nullptr;
    QAccessibleInterface* widget = event.accessibleInterface();
    QAccessibleInterface* part = widget ? widget->focusChild() : nullptr;
    if (!part || part == widget)
        return nullptr;
    return std::make_unique<QAccessibleEvent>(part, QAccessible::Focus);
}

bool IsSelectionLeftBehind(const QAccessibleEvent& event)
{
    const auto* edit = qobject_cast<const QLineEdit*>(event.object());
    return event.type() == QAccessible::TextSelectionChanged && edit && !edit->hasFocus() && !edit->hasSelectedText();
}

bool HoldsActivation(const QWidget* window)
{
    const QWindow* focus = QGuiApplication::focusWindow();
    if (!focus)
        return false;
    if (focus->type() == Qt::Popup)
        return window->isActiveWindow();
    return focus == window->windowHandle();
}

bool RepeatsActivation(const QAccessibleEvent& event)
{
    if (event.type() != QAccessible::StateChanged ||
        !static_cast<const QAccessibleStateChangeEvent&>(event).changedStates().active)
        return false;
    QAccessibleInterface* window = event.accessibleInterface();
    if (!window || window->role() != QAccessible::Window)
        return false;
    // As the bridge will read it.
    const bool active = window->state().active;
    if (active && g_toldActive == event.object())
        return true;
    if (active)
        g_toldActive = event.object();
    else if (g_toldActive == event.object())
        g_toldActive = nullptr;
    return false;
}

void InstallAccessibleEventFilter()
{
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&Filter);
    if (previous != &Filter)
        g_next = previous;
}
