#pragma once

#include <utility>

// Sets one field of a look drawn on the CPU. Only a real change asks the item
// to remake what it draws (`remakeLook`) and emits the field's signal, so a
// binding that re-evaluates to the same value costs nothing.
template <typename Item, typename T, typename U>
void setLook(Item& item, T& field, U&& value, void (Item::*changed)())
{
    if (field == value)
        return;
    field = std::forward<U>(value);
    item.remakeLook();
    emit (item.*changed)();
}
