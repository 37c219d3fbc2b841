// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/photo_focus.h"

#include <QImage>

namespace tessaly {

// What a crop of the photo should keep, from its working copy (upright, at most a few hundred
// pixels: the full-size photo adds time and nothing else). Safe from several threads at once.
PhotoFocus analysePhoto(const QImage& working);

} // namespace tessaly
