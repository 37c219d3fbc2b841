// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tessaly {

// Command id -> handler with its enable and check rules. The handler takes the value the control
// reported (a number, a colour, a check box's new state; none for a button). The ribbon asks the
// table for the state of every control whenever the window's owner says something changed; an
// id without an entry is disabled.
class CommandTable {
public:
    struct Command {
        Command() = default;
        Command(std::function<void(const QVariant&)> handler, std::function<bool()> isEnabled = {},
                std::function<bool()> isChecked = {})
            : run(std::move(handler))
            , enabled(std::move(isEnabled))
            , checked(std::move(isChecked)) {}
        // A command that takes no value.
        Command(std::function<void()> handler, std::function<bool()> isEnabled = {},
                std::function<bool()> isChecked = {})
            : run([h = std::move(handler)](const QVariant&) {
                if (h) h();
            })
            , enabled(std::move(isEnabled))
            , checked(std::move(isChecked)) {}

        std::function<void(const QVariant&)> run;
        std::function<bool()> enabled; // empty: always enabled
        std::function<bool()> checked; // empty: not a checkable command
    };

    void add(int id, Command command) { commands[id] = std::move(command); }
    bool has(int id) const { return commands.count(id) != 0; }
    bool isEnabled(int id) const;
    std::optional<bool> isChecked(int id) const;
    // Runs the handler if the command is enabled; answers whether it ran.
    bool execute(int id, const QVariant& value = {}) const;
    std::vector<int> ids() const;

private:
    std::map<int, Command> commands;
};

} // namespace tessaly
