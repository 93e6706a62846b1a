/*
 * A list of pointers to class descriptions, searched in order of registration; the descriptions
 * must outlive it.
 */
#include "ClassRegistry.h"

TClassRegistry& TClassRegistry::Instance()
{
    static TClassRegistry registry;
    return registry;
}

void TClassRegistry::Register(const TClassInfo& info)
{
    // A name already known keeps its first description; the later one is ignored.
    if (!Find(info.Name))
        m_classes.push_back(&info);
}

const TClassInfo* TClassRegistry::Find(QStringView name) const
{
    for (const TClassInfo* c : m_classes)
        if (SameName(name, c->Name))
            return c;
    return nullptr;
}

QStringList TClassRegistry::Names() const
{
    QStringList names;
    for (const TClassInfo* c : m_classes)
        names << c->Name;
    return names;
}
