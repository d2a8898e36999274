#pragma once

#include "ui/Window1.h"

#include <array>
#include <memory>

// Entry field n (1..9, row by row: field 3(r-1)+c holds element (r, c)) through its accessor, for the
// plain functions that number the fields.
inline std::shared_ptr<fw::TextField> EntryField(const Window1& window, int field) {
    using Accessor = std::shared_ptr<fw::TextField> (Window1::*)() const;
    static constexpr std::array<Accessor, 9> kAccessors{
        &Window1::TextField1, &Window1::TextField2, &Window1::TextField3,
        &Window1::TextField4, &Window1::TextField5, &Window1::TextField6,
        &Window1::TextField7, &Window1::TextField8, &Window1::TextField9,
    };
    return (window.*kAccessors.at(static_cast<std::size_t>(field - 1)))();
}
