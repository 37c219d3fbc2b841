// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/command_table.h"

namespace tessaly {

// An unknown id is disabled, and a command with no enable rule is always enabled.
bool CommandTable::isEnabled(int id) const {
    const auto it = commands.find(id);
    if (it == commands.end()) return false;
    return !it->second.enabled || it->second.enabled();
}

// Answers nullopt for an unknown id and for a command that is not checkable, so callers leave such
// controls unchecked.
std::optional<bool> CommandTable::isChecked(int id) const {
    const auto it = commands.find(id);
    if (it == commands.end() || !it->second.checked) return std::nullopt;
    return it->second.checked();
}

// isEnabled already failed for unknown ids, so at() never throws here.
bool CommandTable::execute(int id, const QVariant& value) const {
    if (!isEnabled(id)) return false;
    const auto& run = commands.at(id).run;
    if (run) run(value);
    return true;
}

// Ascending id order, as std::map keeps it.
std::vector<int> CommandTable::ids() const {
    std::vector<int> out;
    for (const auto& [id, command] : commands)
        out.push_back(id);
    return out;
}

} // namespace tessaly
