// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "ribbon/ribbon_description.h"

namespace tessaly {

// Tessaly's ribbon: what is on each tab, with the command ids the handlers bind to.
const RibbonDescription& ribbonDescription();

// The texts of the ribbon are written in English here and translated in this context as the
// window is built; the translation update lists them for lupdate, which cannot see them.
inline constexpr const char* kRibbonContext = "Ribbon";
const RibbonDescription& englishRibbonDescription();

// Entries of the page-size list and of the text-size list.
QStringList pageSizeLabels();
QStringList fontSizeLabels();

} // namespace tessaly
