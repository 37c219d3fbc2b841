// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/style_commands.h"

#include "commands/command_ids.h"
#include "ribbon/command_table.h"
#include "ribbon/ribbon.h"
#include "session/collage_session.h"

namespace tessaly {

StyleCommands::StyleCommands(CommandContext& c)
    : context(c) {}

CollageSession& StyleCommands::session() {
    return context.session;
}

// Writes all nine stored settings into their edits, whatever style is active.
void StyleCommands::showSettings() {
    const std::pair<int, int> shown[] = {{ID_EDIT_ROW, values.rows},
                                         {ID_EDIT_COL, values.cols},
                                         {ID_EDIT_GRID_SPACE, values.gridSpacing},
                                         {ID_EDIT_CLASSIC_NUM, values.classicCount},
                                         {ID_EDIT_CLASSIC_SPACE, values.classicSpacing},
                                         {ID_EDIT_FREE_NUM, values.freeCount},
                                         {ID_EDIT_FIT_NUM, values.fitCount},
                                         {ID_EDIT_FIT_SPACE, values.fitSpacing},
                                         {ID_EDIT_FIT_CROP, values.fitCrop}};
    for (const auto& [id, value] : shown)
        context.ribbon.setText(id, QString::number(value));
}

// Only the stored values and the edits change; the session is not called.
void StyleCommands::setSettings(const StyleSettings& settings) {
    values = settings;
    showSettings();
}

// An id that matches no style button, such as 0, leaves every button plain.
void StyleCommands::showStyleButtons(int pressedId) {
    for (int id : {ID_BUTTON_GRID, ID_BUTTON_CLASSIC, ID_BUTTON_FREE, ID_BUTTON_CIRCULAR, ID_BUTTON_HEART,
                   ID_BUTTON_FIT})
        context.ribbon.setImageOn(id, id == pressedId);
}

// Pressing Grid while already in Grid does not rebuild the collage. The status line is refreshed
// either way.
void StyleCommands::enterGrid() {
    showStyleButtons(ID_BUTTON_GRID);
    if (session().document().style != CollageStyle::Grid)
        session().enterGrid(values.rows, values.cols, values.gridSpacing);
    context.services.summaryChanged();
}

// The setting is stored and shown in any style. The session receives the new rows together with
// the stored column count.
void StyleCommands::setRows(int rows) {
    values.rows = rows;
    showSettings();
    session().setGridSize(values.rows, values.cols);
    context.services.summaryChanged();
}

void StyleCommands::setColumns(int cols) {
    values.cols = cols;
    showSettings();
    session().setGridSize(values.rows, values.cols);
    context.services.summaryChanged();
}

// Grid, Classic and Fit keep separate spacing settings, but all three pass the value to the same
// session setSpacing.
void StyleCommands::setGridSpacing(int spacing) {
    values.gridSpacing = spacing;
    showSettings();
    session().setSpacing(spacing);
}

void StyleCommands::enterClassic() {
    showStyleButtons(ID_BUTTON_CLASSIC);
    if (session().document().style != CollageStyle::Classic)
        session().enterClassic(values.classicCount, values.classicSpacing);
    context.services.summaryChanged();
}

void StyleCommands::setClassicCount(int count) {
    values.classicCount = count;
    showSettings();
    session().setClassicCount(count);
    context.services.summaryChanged();
}

void StyleCommands::setClassicSpacing(int spacing) {
    values.classicSpacing = spacing;
    showSettings();
    session().setSpacing(spacing);
}

// Unlike Grid, Classic and Fit, Free is entered again even when the collage is already in Free.
void StyleCommands::enterFree() {
    showStyleButtons(ID_BUTTON_FREE);
    session().enterFree(values.freeCount);
    context.services.summaryChanged();
}

void StyleCommands::setFreeCount(int count) {
    values.freeCount = count;
    showSettings();
    session().setFreeCount(count);
    context.services.summaryChanged();
}

// Updates the setting and its edit without calling the session, for a count the session has
// already changed.
void StyleCommands::showFreeCount(int count) {
    values.freeCount = count;
    showSettings();
}

// true gives Circular and false gives Heart; both shapes use the stored Free count.
void StyleCommands::enterShape(bool circular) {
    showStyleButtons(circular ? ID_BUTTON_CIRCULAR : ID_BUTTON_HEART);
    session().setShape(circular ? FreeShape::Circular : FreeShape::Heart, values.freeCount);
    context.services.summaryChanged();
}

void StyleCommands::enterFit() {
    showStyleButtons(ID_BUTTON_FIT);
    // The crop is applied before entering Fit. Pressing Fit while already in Fit only reapplies
    // the crop.
    session().setFitCrop(values.fitCrop);
    if (session().document().style != CollageStyle::Fit)
        session().enterFit(values.fitCount, values.fitSpacing);
    context.services.summaryChanged();
}

void StyleCommands::setFitCount(int count) {
    values.fitCount = count;
    showSettings();
    session().setFitCount(count);
    context.services.summaryChanged();
}

void StyleCommands::setFitSpacing(int spacing) {
    values.fitSpacing = spacing;
    showSettings();
    session().setSpacing(spacing);
}

void StyleCommands::setFitCrop(int percent) {
    values.fitCrop = percent;
    showSettings();
    session().setFitCrop(percent);
}

void StyleCommands::fill() {
    // The library's paths as they stand now: a load still running adds to the library, not to
    // this Fill.
    const QStringList paths = context.services.libraryPaths();
    // session().fill receives the progress reporter that withProgress hands to the work.
    context.services.withProgress(
        [&](const std::function<void(int)>& progress) { session().fill(paths, progress); });
}

// Only a single split or a single merge changes the setting: with 9 photos, split 1 gives 10 and
// merged 1 gives 8. Any other values leave it untouched, and if both are 1 the merge's 8 is kept.
void StyleCommands::classicCountChanged(int split, int merged) {
    // Sent before the count changes.
    const int count = session().document().photoCount;
    if (split == 1) values.classicCount = count + 1;
    if (merged == 1) values.classicCount = count - 1;
    if (split == 1 || merged == 1) showSettings();
}

// Only the current style's settings are taken from the document, so the other styles keep theirs.
// The exception is the crop, which is copied in every case.
void StyleCommands::showDocument(const CollageDocument& d) {
    switch (d.style) {
    case CollageStyle::Grid:
        showStyleButtons(ID_BUTTON_GRID);
        values.rows = d.rows;
        values.cols = d.cols;
        // The horizontal spacing alone is taken as the style's spacing.
        values.gridSpacing = d.spacingX;
        break;
    case CollageStyle::Classic:
        showStyleButtons(ID_BUTTON_CLASSIC);
        values.classicCount = d.photoCount;
        values.classicSpacing = d.spacingX;
        break;
    case CollageStyle::Free:
        // Heart is tested before Circular, so a document with both flags shows Heart pressed.
        showStyleButtons(d.heartShape      ? ID_BUTTON_HEART
                         : d.circularShape ? ID_BUTTON_CIRCULAR
                                           : ID_BUTTON_FREE);
        values.freeCount = d.photoCount;
        break;
    case CollageStyle::Fit:
        showStyleButtons(ID_BUTTON_FIT);
        values.fitCount = d.photoCount;
        values.fitSpacing = d.spacingX;
        break;
    default:
        // A document without a style shows every style button plain.
        showStyleButtons(0);
        break;
    }
    values.fitCrop = d.fitCrop;
    showSettings();
}

void StyleCommands::bind(CommandTable& t) {
    // Returns a new enable test bound to the given style.
    auto isStyle = [this](CollageStyle s) { return [this, s] { return session().document().style == s; }; };
    auto hasStyle = [this] { return session().document().style != CollageStyle::None; };
    auto hasFreeCells = [this] { return !session().document().freeCells.empty(); };
    // Takes the object as a parameter, where PhotoCommands' helper captures this.
    auto number = [](void (StyleCommands::*set)(int), StyleCommands* self) {
        return [self, set](const QVariant& v) { (self->*set)(v.toInt()); };
    };

    // The style buttons are always enabled; each edit is enabled only in its own style.
    t.add(ID_BUTTON_GRID, {[this] { enterGrid(); }});
    t.add(ID_EDIT_ROW, {number(&StyleCommands::setRows, this), isStyle(CollageStyle::Grid)});
    t.add(ID_EDIT_COL, {number(&StyleCommands::setColumns, this), isStyle(CollageStyle::Grid)});
    t.add(ID_EDIT_GRID_SPACE, {number(&StyleCommands::setGridSpacing, this), isStyle(CollageStyle::Grid)});
    t.add(ID_BUTTON_CLASSIC, {[this] { enterClassic(); }});
    t.add(ID_EDIT_CLASSIC_NUM,
          {number(&StyleCommands::setClassicCount, this), isStyle(CollageStyle::Classic)});
    t.add(ID_EDIT_CLASSIC_SPACE,
          {number(&StyleCommands::setClassicSpacing, this), isStyle(CollageStyle::Classic)});
    t.add(ID_BUTTON_FREE, {[this] { enterFree(); }});
    t.add(ID_EDIT_FREE_NUM, {number(&StyleCommands::setFreeCount, this), isStyle(CollageStyle::Free)});
    t.add(ID_BUTTON_FIT, {[this] { enterFit(); }});
    t.add(ID_EDIT_FIT_NUM, {number(&StyleCommands::setFitCount, this), isStyle(CollageStyle::Fit)});
    t.add(ID_EDIT_FIT_SPACE, {number(&StyleCommands::setFitSpacing, this), isStyle(CollageStyle::Fit)});
    t.add(ID_EDIT_FIT_CROP, {number(&StyleCommands::setFitCrop, this), isStyle(CollageStyle::Fit)});
    // The shape buttons need Free cells to arrange.
    t.add(ID_BUTTON_CIRCULAR, {[this] { enterShape(true); }, hasFreeCells});
    t.add(ID_BUTTON_HEART, {[this] { enterShape(false); }, hasFreeCells});
    // Fill and Shuffle need any style other than None.
    t.add(ID_BUTTON_FILL, {[this] { fill(); }, hasStyle});
    t.add(ID_BUTTON_SHUFFLE, {[this] { session().shuffle(); }, hasStyle});
}

} // namespace tessaly
