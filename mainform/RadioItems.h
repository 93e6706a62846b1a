#pragma once

#include "controls/buttons/TRadioGroup.h"

#include <optional>

/// An item of a radio group, by its caption, and the value it stands for.
template <class T>
struct TRadioItem {
    const char* Name;
    T Value;
};

/// The value that `group`'s selected item stands for, found by the item's caption in
/// `items`; nothing when no item is selected or the table has no such item.
template <class T, std::size_t N>
std::optional<T> SelectedItemValue(const TRadioItem<T> (&items)[N], const TRadioGroup& group)
{
    const int index = group.ItemIndex();
    if (index < 0 || index >= group.Items()->Count())
        return std::nullopt;
    const QString& caption = (*group.Items())[index];
    for (const TRadioItem<T>& item : items)
        if (caption == QLatin1String(item.Name))
            return item.Value;
    return std::nullopt;
}
