// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace tessaly {

// The ribbon's pictures, drawn as vectors at whatever size and pixel ratio they are shown.
// `on` gives the highlighted look that a style button or a format button shows while it is
// the chosen one.
QIcon ribbonIcon(const QString& name, bool on = false);

// A square of one colour, for colour buttons.
QIcon colorSwatchIcon(QColor color);

} // namespace tessaly
