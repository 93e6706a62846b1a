#pragma once

#include "TypInfo.h"

#include <functional>

/// An ordered list of strings, published as `Strings` so that a definition writes
/// `Items.Strings = ('Left' 'Right')`. Tells its owner after each change.
class TStrings : public TPersistent {
    T_CLASS
public:
    const QStringList& Strings() const { return m_strings; }
    /// Replaces the whole list; the present list changes nothing.
    void SetStrings(const QStringList& v);

    int Count() const { return int(m_strings.size()); }
    /// The string at `index`; throws EListError outside 0 to Count() - 1.
    const QString& operator[](int index) const;
    void Add(const QString& s);
    void Clear();

    /// Called after every change of the list.
    std::function<void()> OnChange;

private:
    void Changed();
    QStringList m_strings;
};
