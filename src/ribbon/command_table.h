// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tessaly {

// Command id -> handler with its enable and check rules. The ribbon asks it for the state of
// every control after each command and when idle; an id without an entry is disabled.
class CommandTable {
public:
    struct Command {
        std::function<void()> run;
        std::function<bool()> enabled; // empty: always enabled
        std::function<bool()> checked; // empty: not a checkable command
    };

    void add(int id, Command command) { commands[id] = std::move(command); }
    bool has(int id) const { return commands.count(id) != 0; }
    bool isEnabled(int id) const;
    std::optional<bool> isChecked(int id) const;
    // Runs the handler if the command is enabled; answers whether it ran.
    bool execute(int id) const;
    std::vector<int> ids() const;

private:
    std::map<int, Command> commands;
};

} // namespace tessaly
