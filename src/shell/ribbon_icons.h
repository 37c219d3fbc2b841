#pragma once

#include <QIcon>
#include <QString>

namespace tessaly {

// The ribbon's pictures, drawn rather than shipped. `on` gives the highlighted look that a
// style button or a format button shows while it is the chosen one.
QIcon ribbonIcon(const QString& name, int size, bool on = false);

// A small square of one colour, for colour buttons.
QIcon colorSwatchIcon(QColor color, int size = 16);

} // namespace tessaly
