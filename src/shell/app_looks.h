// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

namespace tessaly {

inline constexpr int kDefaultLook = 215;

// One application look: the window palette and the ribbon's colours.
struct AppLook {
    int id;
    QString label;
    QColor window;    // frame and panels
    QColor ribbonTop; // ribbon gradient
    QColor ribbonBottom;
    QColor text;
    QColor highlight;
    bool dark;
};

// The look for a stored id; ids outside the table fall back to Office 2007 blue.
const AppLook& appLook(int id);
bool isKnownLook(int id);
QPalette lookPalette(const AppLook& look);
QString lookStyleSheet(const AppLook& look);

} // namespace tessaly
