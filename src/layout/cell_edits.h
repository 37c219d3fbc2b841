// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "layout/layout_context.h"

namespace tessaly {

// Where "Move to Front", "Move Forward", "Move Backward" and "Move to Back" put a Free photo in
// the stacking order (the list's end is the top).
enum class Arrange : int { ToTop = 1, Up = 2, Down = 3, ToBottom = 4 };

bool canDeletePhoto(const CollageDocument& d, int selected);
// Removes Free cell `selected` (a shape is laid out again); false when it cannot be deleted.
bool deletePhoto(CollageDocument& d, int selected, LayoutContext& ctx);

bool canArrange(const CollageDocument& d, int selected, Arrange kind);
// Moves Free cell `selected` in the stacking order; its new position, or none when refused.
std::optional<int> arrange(CollageDocument& d, int selected, Arrange kind);

} // namespace tessaly
