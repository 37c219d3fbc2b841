// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tessaly {

enum class LayoutMode : int { New = 1, Resize = 2, Count = 3, Shape = 4 };

} // namespace tessaly
