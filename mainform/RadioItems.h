#pragma once

#include <cstddef>
#include <optional>

/// An item of a radio group, by its caption, and the value it stands for.
template <class T>
struct TRadioItem {
    const char* Name;
    T Value;
};

/// The value of item `itemIndex` of `items` (a radio group's items in their order),
/// or nothing when the index lies outside the table.
template <class T, std::size_t N>
std::optional<T> ItemValue(const TRadioItem<T> (&items)[N], int itemIndex)
{
    if (itemIndex < 0 || std::size_t(itemIndex) >= N)
        return std::nullopt;
    return items[itemIndex].Value;
}
