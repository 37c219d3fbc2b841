// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

namespace tessaly {

// The letter-box rule: a pw x ph page fitted into a bw x bh box, centred. A page that has no
// aspect (0 x 0) gives the empty rectangle.
QRect fitRect(int pw, int ph, int bw, int bh);

} // namespace tessaly
