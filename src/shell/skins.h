// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tessaly {

// The folder of the program's data files: Skins beside the executable, or the installed copy.
QString skinsDir();
// File of background pattern i (1..34).
QString patternFile(int number);

} // namespace tessaly
