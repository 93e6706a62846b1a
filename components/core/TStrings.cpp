/*
 * Every path that alters m_strings writes it first and then calls Changed(), so OnChange sees the
 * new contents. Setting an equal list or clearing an empty one returns early and stays silent.
 */
#include "TStrings.h"
#include "Published.h"

const TClassInfo& TStrings::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TStrings>("TStrings", nullptr)
                                       .Prop("Strings", &TStrings::Strings, &TStrings::SetStrings)
                                       .Build();
    return info;
}

void TStrings::SetStrings(const QStringList& v)
{
    if (v == m_strings)
        return;
    m_strings = v;
    Changed();
}

const QString& TStrings::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_strings[index];
}

void TStrings::Add(const QString& s)
{
    m_strings.append(s);
    Changed();
}

void TStrings::Clear()
{
    if (m_strings.isEmpty())
        return;
    m_strings.clear();
    Changed();
}

void TStrings::Changed()
{
    // Calling an empty std::function throws std::bad_function_call, so a list without a listener
    // skips the call.
    if (OnChange)
        OnChange();
}
