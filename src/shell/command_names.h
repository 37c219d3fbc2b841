#pragma once

#include <QString>

namespace tessaly {

// The name of a command's step in the history: "Classic" reads "Undo Classic" in the menu.
// Edits and sliders whose label alone says little take their panel's name ("Margin Left").
QString historyName(int id);

// Controls whose steps merge while the user keeps moving them (a slider drag): their own id;
// every other command: -1.
int historyMergeId(int id);

} // namespace tessaly
