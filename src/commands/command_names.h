// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tessaly {

// The name of a command's step in the history: "Classic" reads "Undo Classic" in the menu.
// Edits and sliders whose label alone says little take their panel's name ("Margin Left").
// Given in English; the Undo and Redo entries translate it in kHistoryContext when shown.
QString historyName(int id);
inline constexpr const char* kHistoryContext = "History";

// Controls whose steps merge while the user keeps moving them (a slider drag): their own id;
// every other command: -1.
int historyMergeId(int id);

} // namespace tessaly
