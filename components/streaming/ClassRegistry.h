#pragma once

#include "core/TypInfo.h"

/// Classes a definition may name, keyed by class name (without regard to case).
/// Filled by one explicit call at start-up; nothing registers itself.
class TClassRegistry {
public:
    static TClassRegistry& Instance();
    void Register(const TClassInfo& info);
    const TClassInfo* Find(QStringView name) const;
    QStringList Names() const;

private:
    std::vector<const TClassInfo*> m_classes;
};

inline void RegisterClass(const TClassInfo& info)
{
    TClassRegistry::Instance().Register(info);
}
