// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/geometry.h"
#include "model/photo_focus.h"

namespace tessaly {

// Moves a centred crop window (`centred`, in an iw x ih photo) along the axis it was cut on so
// that it keeps every face when they fit together, else as many of the largest faces as fit,
// else the photo's region of interest (kept whole when the window holds it, else centred on
// when it spans at most half the photo); otherwise it stays where it was. The window's size never
// changes, so the photo still covers its cell at the same scale.
IntBox focusedCrop(const IntBox& centred, int iw, int ih, const PhotoFocus& focus);

} // namespace tessaly
