// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace tessaly {

// What is selected on the page: a cell and a caption of the current style, each possibly none.
struct Selection {
    std::optional<int> cell;
    std::optional<int> caption;
    bool operator==(const Selection&) const = default;
};

} // namespace tessaly
