// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tessaly {

// Makes the settings file and its folder readable by the user alone, now and after the
// settings are written at exit. Call once the application's names are set.
void keepUserFilesPrivate();

} // namespace tessaly
