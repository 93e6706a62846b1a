#include "MaskedTextEvents.h"

#include <QAccessible>
#include <QLineEdit>
#include <QStyle>

namespace {

/// The handler installed before ours; none: Qt's platform bridge.
QAccessible::UpdateHandler g_next = nullptr;

QString Masked(const QLineEdit& edit, const QString& text)
{
    if (edit.echoMode() == QLineEdit::NoEcho || text.isEmpty())
        return {};
    // The edit draws one mask per UTF-16 unit, and reads so through its interface.
    const QChar mask(edit.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &edit));
    return QString(text.size(), mask);
}

void Filter(QAccessibleEvent* event)
{
    const std::unique_ptr<QAccessibleEvent> masked = MaskedTextEvent(*event);
    // Qt holds one handler and calls the bridge only without one: ours steps aside
    // for the event to go where it would have gone, and whatever was in place when we
    // were called (a test's recorder that passed it on to us, say) is put back.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(g_next);
    QAccessible::updateAccessibility(masked ? masked.get() : event);
    QAccessible::installUpdateHandler(current);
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

void InstallMaskedTextEvents()
{
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&Filter);
    if (previous != &Filter)
        g_next = previous;
}
