// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/collage_commands.h"
#include "commands/collage_ribbon.h"
#include "commands/command_ids.h"
#include "model/fit_rect.h"
#include "ribbon/command_table.h"
#include "ribbon/ribbon.h"
#include "session/collage_session.h"
#include "shell/skins.h"
#include "text/edit_text_dialog.h"

#include <QStringList>

namespace tessaly::test {

// The collage's handlers on a session and a ribbon of their own, without a window: the canvas
// is the size a 1000 x 600 view fits the page to.
struct Handlers {
    CollageSession session{nullptr, [] { return QSize(1920, 1080); }};
    Ribbon ribbon{ribbonDescription()};
    CommandTable table;
    QStringList warnings;
    int summaries = 0;
    CollageCommands commands{session, ribbon, services()};

    Handlers() {
        commands.bind(table);
        QObject::connect(&session, &CollageSession::documentChanged, &ribbon, [this] {
            commands.showDocument();
            ribbon.refreshStates(table);
        });
        QObject::connect(&session, &CollageSession::textSelected, &ribbon, [this] {
            commands.text().showTextTab();
            ribbon.refreshStates(table);
        });
        // The ribbon's controls reach the handlers as in the window.
        QObject::connect(&ribbon, &Ribbon::commandTriggered, &ribbon,
                         [this](int id, const QVariant& value) { run(id, value); });
        QObject::connect(&ribbon, &Ribbon::colorHighlighted, &ribbon,
                         [this](int id, QColor c) { commands.preview(id, c); });
        QObject::connect(&ribbon, &Ribbon::itemHighlighted, &ribbon,
                         [this](int id, const QString& item) { commands.previewItem(id, item); });
        QObject::connect(&ribbon, &Ribbon::previewDismissed, &ribbon, [this] { commands.dismissPreview(); });
        QObject::connect(
            &session, &CollageSession::classicCountChanged, &ribbon,
            [this](int split, int merged) { commands.style().classicCountChanged(split, merged); });
        const QSize canvas = fittedCanvas();
        session.create(canvas.width(), canvas.height());
        commands.page().showPageSize();
        commands.style().showStyleButtons(ID_BUTTON_GRID);
        ribbon.refreshStates(table);
    }
    ~Handlers() { QObject::disconnect(&session, nullptr, &ribbon, nullptr); }

    CommandServices services() {
        CommandServices s;
        s.warn = [this](const QString& m) { warnings.push_back(m); };
        s.pageShapeChanged = [this] { fitPage(); };
        s.summaryChanged = [this] { ++summaries; };
        s.patternPath = [](int i) { return patternFile(i + 1); };
        s.editText = [](const QString& text) { return runEditTextDialog(nullptr, text); };
        return s;
    }
    QSize fittedCanvas() const {
        const QSize page = session.getPageSize();
        return fitRect(page.width(), page.height(), 960, 576).size();
    }
    void fitPage() {
        const QSize fitted = fittedCanvas();
        if (!fitted.isEmpty()) session.resize(fitted.width(), fitted.height());
    }

    // Runs a command as the ribbon reports it: with the value given.
    bool run(int id, const QVariant& value) {
        const bool ran = commands.run(table, id, value);
        ribbon.refreshStates(table);
        return ran;
    }
    // Uses a control as it stands (a click on a button or a check box, a list's current entry).
    bool run(int id) { return run(id, ribbon.value(id)); }
    // Types into an edit and presses Enter.
    bool enter(int id, const QString& text) {
        ribbon.setText(id, text);
        return run(id);
    }
    bool enabled(int id) const { return table.isEnabled(id); }
    StyleCommands& style() { return commands.style(); }
    // Changes what the Style tab's edits hold, as typed there while in their own style.
    template <typename Change> void ask(Change change) {
        StyleSettings settings = style().settings();
        change(settings);
        style().setSettings(settings);
    }
};

} // namespace tessaly::test
