// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tessaly {

// Starts Tessaly: settings under "Tessaly", the start line in the log, the main window.
int runApplication(int argc, char** argv);

} // namespace tessaly
