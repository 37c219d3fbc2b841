// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/recovery_copies.h"

class QWidget;

namespace tessaly {

// Asks what to do with the copies of unsaved work a crash left: one copy is a question naming
// its project and time, several are a list, each with its project, time and photo count.
RecoveryAnswer askAboutRecoveryCopies(QWidget* parent, const QList<RecoveryCopy>& copies);

} // namespace tessaly
