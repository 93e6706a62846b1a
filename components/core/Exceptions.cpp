/*
 * Implements how errors describe themselves, including errors that wrap others.
 */
#include "Exceptions.h"

QString Exception::InnermostMessage() const
{
    // Each deeper non-empty message replaces the previous one: "A" wrapping "B" wrapping an empty
    // message gives "B".
    QString result = m_message;
    for (const Exception* e = m_inner.get(); e; e = e->m_inner.get())
        if (!e->m_message.isEmpty())
            result = e->m_message;
    return result;
}

const char* Exception::what() const noexcept
{
    // The bytes are kept in the object so that the returned pointer outlives this call.
    if (m_what.isEmpty())
        m_what = m_message.toUtf8();
    return m_what.constData();
}

QString EReadError::Describe() const
{
    QString text = QStringLiteral("%1 (line %2, column %3)").arg(Message()).arg(Line).arg(Column);
    if (!Suggestion.isEmpty())
        text += QStringLiteral("; did you mean \"%1\"?").arg(Suggestion);
    return text;
}

void Abort()
{
    throw EAbort(QStringLiteral("Operation aborted"));
}
