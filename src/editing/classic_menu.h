// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPoint>
#include <QWidget>

#include <functional>

namespace tessaly {

// The 17 x 17 glyph of a Classic menu item: two panes side by side, two stacked, four panes.
QIcon classicMenuGlyph(int item);
// Shows the Classic menu ("Split L/R", "Split T/B", "Merge") at `globalPos` and waits for a
// choice; returns the chosen item, 0 when dismissed.
int execClassicMenu(QWidget* parent, QPoint globalPos, const std::function<bool(int item)>& enabled);

} // namespace tessaly
