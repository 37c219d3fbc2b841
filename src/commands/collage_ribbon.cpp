// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/collage_ribbon.h"

#include "commands/command_ids.h"
#include "commands/command_names.h"
#include "commands/style_commands.h"
#include "model/collage_document.h"
#include "model/page_size.h"

#include <QCoreApplication>

namespace tessaly {

namespace {

// The base of every spec helper. It fills the fields all controls share, and the other helpers
// start from it and set what their kind needs. Without a kind it makes a large button.
ControlSpec button(int id, const QString& label, const QString& icon, const QString& tip,
                   ControlKind kind = ControlKind::LargeButton) {
    ControlSpec c;
    c.id = id;
    c.kind = kind;
    c.label = label;
    c.icon = icon;
    c.tooltip = tip;
    return c;
}

// A check box carries no icon.
ControlSpec check(int id, const QString& label, const QString& tip) {
    return button(id, label, {}, tip, ControlKind::CheckBox);
}

// A number edit with its range [min, max], the value it starts with, and a width of 48.
ControlSpec number(int id, const QString& label, int min, int max, int initial, const QString& tip) {
    ControlSpec c = button(id, label, {}, tip, ControlKind::NumberEdit);
    c.min = min;
    c.max = max;
    c.initial = initial;
    c.width = 48;
    return c;
}

// Starts as a number edit and changes only its kind and width, so the range and starting value
// carry over.
ControlSpec slider(int id, const QString& label, int min, int max, int initial, const QString& tip) {
    ControlSpec c = number(id, label, min, max, initial, tip);
    c.kind = ControlKind::Slider;
    c.width = 100;
    return c;
}

// The given colour is stored as automaticColor. The values passed below all have FF in the top,
// alpha, byte of the QRgb, so they are opaque.
ControlSpec color(int id, const QString& label, QRgb automatic, const QString& tip) {
    ControlSpec c = button(id, label, {}, tip, ControlKind::ColorButton);
    c.automaticColor = automatic;
    return c;
}

// Takes the spec by value, sets joinPrevious on the copy and answers it. It is used for the size
// box after the font box and for the text style and alignment buttons.
ControlSpec joined(ControlSpec c) {
    c.joinPrevious = true;
    return c;
}

// Builds the English description: six tabs (Style, Page, Photo, Text, View, Export), then the
// application menu, the quick access ids, the looks menu and the right-hand buttons.
// ribbonDescription translates a copy of it.
RibbonDescription build() {
    RibbonDescription d;
    // A default StyleSettings supplies the starting numbers of the Style edits, so the ribbon
    // opens showing the values a new style starts with.
    const StyleSettings initial;

    // A tab is its title and its panels; each panel is a title and its controls, pushed in the
    // order they appear.
    TabSpec style{"Style", {}};
    style.panels.push_back(
        {"Grid",
         {button(ID_BUTTON_GRID, "Grid", "grid", "lay the page out in rows and columns of equal cells"),
          number(ID_EDIT_ROW, "Rows:", 1, 100, initial.rows, "the number of rows of the grid (1 to 100)"),
          number(ID_EDIT_COL, "Columns:", 1, 100, initial.cols,
                 "the number of columns of the grid (1 to 100)"),
          number(ID_EDIT_GRID_SPACE, "Spacing:", 0, 100, initial.gridSpacing,
                 "the space between and around the grid's cells")}});
    style.panels.push_back(
        {"Classic",
         {button(ID_BUTTON_CLASSIC, "Classic", "classic", "divide the page into a random mosaic of panes"),
          number(ID_EDIT_CLASSIC_NUM, "Panes:", 0, 100, initial.classicCount,
                 "the number of panes of the mosaic (0 to 100)"),
          number(ID_EDIT_CLASSIC_SPACE, "Spacing:", 0, 100, initial.classicSpacing,
                 "the space between and around the panes")}});
    style.panels.push_back(
        {"Free",
         {button(ID_BUTTON_FREE, "Free", "free", "scatter tilted photos that keep their own proportions"),
          number(ID_EDIT_FREE_NUM, "Photos:", 0, 100, initial.freeCount,
                 "the number of scattered photos (0 to 100)"),
          button(ID_BUTTON_CIRCULAR, "Circular", "circular", "arrange the free photos in rings of a circle"),
          button(ID_BUTTON_HEART, "Heart", "heart", "arrange the free photos in the shape of a heart")}});
    style.panels.push_back(
        {"Random",
         {button(ID_BUTTON_FILL, "Fill", "fill", "put the library's photos into every cell at random"),
          button(ID_BUTTON_SHUFFLE, "Shuffle", "shuffle", "rearrange the photos on the page at random")}});
    // The bounds of the Fit photo count and crop come from kMaxFitPhotos and kMaxFitCrop. Their
    // tooltips spell out "0 to 500" and "0 to 30" as text, so changing either constant also needs
    // the tooltip changed.
    style.panels.push_back(
        {"Fit",
         {button(ID_BUTTON_FIT, "Fit", "fit",
                 "show every photo whole, together filling as much of the page as they can"),
          number(ID_EDIT_FIT_NUM, "Photos:", 0, kMaxFitPhotos, initial.fitCount,
                 "the number of photos on the page (0 to 500)"),
          number(ID_EDIT_FIT_SPACE, "Spacing:", 0, 100, initial.fitSpacing,
                 "the space between and around the photos"),
          number(ID_EDIT_FIT_CROP, "Crop:", 0, kMaxFitCrop, initial.fitCrop,
                 "how much of each photo, in percent, may be cut off to fill the page better (0 to 30)")}});
    d.tabs.push_back(style);

    TabSpec page{"Page", {}};
    ControlSpec sizes =
        button(ID_COMBO_PAGE_SIZE, "Size:", {}, "choose a page size for printing, a screen or social media",
               ControlKind::Combo);
    // presetListOrder mixes presets, 0 and up, with group headings, which are negative. A heading
    // is stored as -1 - group, so -1 is group 0 and -2 is group 1. itemValues keeps the raw number
    // at the same index as its label.
    for (int preset : presetListOrder()) {
        sizes.items.push_back(preset >= 0 ? pagePresetLabel(preset)
                                          : presetGroupLabel(PresetGroup(-1 - preset)));
        sizes.itemValues.push_back(preset);
    }
    // A free text edit for the width, 90 wide and accepting digits only; the tooltip asks the user
    // to confirm with Enter.
    ControlSpec width = button(ID_EDIT_PAGE_WIDTH, "Width:", {},
                               "type the page's width in pixels and press Enter", ControlKind::TextEdit);
    width.width = 90;
    width.digitsOnly = true;
    // Height is a copy of width, so it shares the kind, width and digits-only rule; only the id,
    // label and tooltip are changed.
    ControlSpec height = width;
    height.id = ID_EDIT_PAGE_HEIGHT;
    height.label = "Height:";
    height.tooltip = "type the page's height in pixels and press Enter";
    page.panels.push_back(
        {"Size",
         {sizes, width, height,
          button(ID_BUTTON_TURN_PAGE, "Turn", "turn", "turn the page between portrait and landscape",
                 ControlKind::SmallButton)}});
    ControlSpec pattern = button(ID_GALLERY_PATTERN, "Pattern", "pattern", "tile a pattern over the page",
                                 ControlKind::Gallery);
    pattern.max = 34;
    page.panels.push_back(
        {"Background",
         {check(ID_CHECK_TRANSPARENT, "Transparent", "leave the page transparent where no photo covers it"),
          color(ID_BUTTON_PAGE_COLOR, "Page Color", 0xFFFFFFFF,
                "fill the page with a colour; hover over the palette to preview"),
          button(ID_BUTTON_PAGE_IMAGE, "Image", "image", "stretch a picture of your choice over the page"),
          pattern}});
    // Four margin sliders, each from 0 to 100 and starting at 0. This panel alone passes a third
    // value, 2.
    page.panels.push_back(
        {"Margin",
         {slider(ID_SLIDER_MARGIN_LEFT, "Left:", 0, 100, 0, "the empty border at the page's left"),
          slider(ID_SLIDER_MARGIN_TOP, "Top:", 0, 100, 0, "the empty border at the page's top"),
          slider(ID_SLIDER_MARGIN_RIGHT, "Right:", 0, 100, 0, "the empty border at the page's right"),
          slider(ID_SLIDER_MARGIN_BOTTOM, "Bottom:", 0, 100, 0, "the empty border at the page's bottom")},
         2});
    d.tabs.push_back(page);

    TabSpec photo{"Photo", {}};
    photo.panels.push_back(
        {"Edit",
         {button(ID_BUTTON_PHOTO_ADD, "Add", "add", "add one more free photo to the page"),
          button(ID_BUTTON_PHOTO_DELETE, "Delete", "delete", "remove the selected free photo")}});
    // The border width is a number edit from 0 to 20 starting at 2, set here rather than taken
    // from StyleSettings.
    photo.panels.push_back(
        {"Border",
         {check(ID_CHECK_BORDER, "Border", "draw a frame around every free photo"),
          number(ID_EDIT_BORDER_WIDTH, "Width:", 0, 20, 2, "the width of the frame in pixels (0 to 20)"),
          color(ID_BUTTON_BORDER_COLOR, "Border Color", 0xFFFFFFFF, "the colour of the frame")}});
    // The photo shadow's offsets run from -30 to 30, so the shadow can fall on either side; both
    // start at 5.
    photo.panels.push_back(
        {"Shadow",
         {check(ID_CHECK_SHADOW, "Shadow", "give every photo a soft drop shadow"),
          slider(ID_SLIDER_SHADOW_X, "Offset X:", -30, 30, 5, "how far the shadow falls to the right"),
          slider(ID_SLIDER_SHADOW_Y, "Offset Y:", -30, 30, 5, "how far the shadow falls downwards"),
          color(ID_BUTTON_SHADOW_COLOR, "Shadow Color", 0xFF787878, "the colour of the shadow")}});
    // Each button's label and icon describe the move, not its id name. For example, ID_BUTTON_UP
    // is shown as "Move to Front" with the "top" icon, and ID_BUTTON_TOP as "Move Forward" with
    // the "up" icon.
    photo.panels.push_back(
        {"Arrange",
         {button(ID_BUTTON_UP, "Move to Front", "top", "move the selected photo to the top of the stack",
                 ControlKind::SmallButton),
          button(ID_BUTTON_TOP, "Move Forward", "up", "move the selected photo one step up the stack",
                 ControlKind::SmallButton),
          button(ID_BUTTON_BOTTOM, "Move Backward", "down", "move the selected photo one step down the stack",
                 ControlKind::SmallButton),
          button(ID_BUTTON_DOWN, "Move to Back", "bottom",
                 "move the selected photo to the bottom of the stack", ControlKind::SmallButton)}});
    photo.panels.push_back(
        {"Framing",
         {check(ID_CHECK_SMART_FRAMING, "Smart framing",
                "crop photos so that faces, or else the subject, stay whole; off, crops are centred")}});
    d.tabs.push_back(photo);

    TabSpec text{"Text", {}};
    text.panels.push_back({"Edit",
                           {button(ID_BTN_ADD_TEXT, "Add Text", "addtext", "place a new text on the page"),
                            button(ID_BTN_DEL_TEXT, "Delete Text", "deltext", "remove the selected text")}});
    // The font and size boxes have no label; ribbonDescription gives them their command's name
    // instead. The font box starts showing "Arial" and is 150 wide.
    ControlSpec font = button(ID_COMBO_FONT, {}, {}, "the selected text's font", ControlKind::FontCombo);
    font.initialText = "Arial";
    font.width = 150;
    ControlSpec size = button(ID_TEXT_SIZE, {}, {}, "the selected text's size", ControlKind::EditCombo);
    // The size list comes from fontSizeLabels, and the starting text "32" is one of its entries.
    size.items = fontSizeLabels();
    size.initialText = "32";
    size.width = 56;
    // Groups formed by joined: the font box with the size box; Bold with Italic, Underline,
    // Strikeout and the three alignment buttons; then Color on its own. The style buttons are
    // toggles, and the alignment buttons are radio buttons.
    text.panels.push_back(
        {"Font",
         {font, joined(size),
          button(ID_TEXT_BOLD, "Bold", "bold", "make the selected text bold or plain",
                 ControlKind::ImageToggle),
          joined(button(ID_TEXT_ITALIC, "Italic", "italic", "make the selected text italic or upright",
                        ControlKind::ImageToggle)),
          joined(button(ID_TEXT_UNDERLINE, "Underline", "underline", "underline the selected text or not",
                        ControlKind::ImageToggle)),
          joined(button(ID_TEXT_STRIKEOUT, "Strikeout", "strikeout",
                        "strike the selected text through or not", ControlKind::ImageToggle)),
          joined(button(ID_TEXT_ALIGN_LEFT, "Align Left", "alignleft", "align the selected text's lines left",
                        ControlKind::ImageRadio)),
          joined(button(ID_TEXT_ALIGN_CENTER, "Center", "aligncenter", "centre the selected text's lines",
                        ControlKind::ImageRadio)),
          joined(button(ID_TEXT_ALIGN_RIGHT, "Align Right", "alignright",
                        "align the selected text's lines right", ControlKind::ImageRadio)),
          color(ID_BUTTON_TEXT_COLOR, "Color", 0xFF000000, "the selected text's colour")}});
    // The box's opacity slider runs over the full byte range, 0 to 255, and starts at 80.
    text.panels.push_back(
        {"Background",
         {check(ID_CHECK_TXT_BK, "Background", "put a see-through box behind every text"),
          slider(ID_SLIDER_TXT_OPAQUE, "Opacity:", 0, 255, 80,
                 "how solid the box behind the text is (0 to 255)"),
          color(ID_BUTTON_TEXT_BK_COLOR, "Color", 0xFF000000, "the colour of the box behind the text")}});
    // The text shadow's offsets run only from 0 to 10 and start at 1, unlike the photo shadow's
    // -30 to 30.
    text.panels.push_back(
        {"Shadow",
         {check(ID_CHECK_TXT_SHADOW, "Shadow", "give every text a soft shadow"),
          slider(ID_SLIDER_TX, "Offset X:", 0, 10, 1, "how far the text's shadow falls to the right"),
          slider(ID_SLIDER_TY, "Offset Y:", 0, 10, 1, "how far the text's shadow falls downwards"),
          color(ID_TXT_SHADOW_COLOR, "Color", 0xFF787878, "the colour of the text's shadow")}});
    d.tabs.push_back(text);

    TabSpec view{"View", {}};
    view.panels.push_back(
        {"View",
         {check(ID_CHECK_PHOTO_LIST, "Photo List", "show or hide the Photo List pane"),
          check(ID_VIEW_STATUS_BAR, "Status Bar", "show or hide the status bar"),
          button(ID_BUTTON_PREVIEW, "Preview", "preview", "show the collage on the whole screen")}});
    d.tabs.push_back(view);

    // These tips are shared by the Export tab buttons and the application menu entries with the
    // same ids, so both describe the action alike.
    const QString saveTip =
        "save the page at its full size in pixels as a picture file (JPEG, PNG, PDF and others)";
    const QString wallpaperTip = "make the collage your desktop background";
    TabSpec exportTab{"Export", {}};
    exportTab.panels.push_back({"Save", {button(ID_SAVE_AS_IMAGE, "Save as Image", "save", saveTip)}});
    exportTab.panels.push_back(
        {"Wallpaper", {button(ID_WALLPAPER, "Set as Wallpaper", "wallpaper", wallpaperTip)}});
    d.tabs.push_back(exportTab);

    // The recent projects entry, placed in the menu between Print and Exit under
    // kRecentDocumentsId.
    const MenuEntry recent{kRecentDocumentsId, "Recent Projects"};
    // Each entry gives, in order: id, text with '&' marking a letter, a one-letter string,
    // sub-entries, shortcut and tooltip. Only Print has sub-entries; the first of them has id 0
    // and only a text.
    d.applicationMenu = {
        {ID_FILE_NEW, "&New", "N", {}, QKeySequence(Qt::CTRL | Qt::Key_N), "start an empty collage"},
        {ID_FILE_OPEN, "&Open…", "O", {}, QKeySequence(Qt::CTRL | Qt::Key_O), "open a saved collage project"},
        {ID_FILE_SAVE,
         "&Save",
         "V",
         {},
         QKeySequence(Qt::CTRL | Qt::Key_S),
         "save the collage as a project you can open and change later"},
        {ID_FILE_SAVE_AS,
         "Save &As…",
         "A",
         {},
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         "save the collage as a project under a new name"},
        {ID_EDIT_UNDO, "&Undo", "U", {}, QKeySequence(Qt::CTRL | Qt::Key_Z), "undo the last change"},
        {ID_EDIT_REDO,
         "&Redo",
         "R",
         {},
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
         "redo the change you undid"},
        {ID_FIND_MISSING_PHOTOS,
         "Find Missing Photos…",
         {},
         {},
         {},
         "look in a folder for the photos of this collage that were not found"},
        {ID_SAVE_AS_IMAGE, "Save as Image…", "S", {}, QKeySequence(Qt::CTRL | Qt::Key_E), saveTip},
        {ID_WALLPAPER, "Set as Wallpaper…", "W", {}, {}, wallpaperTip},
        {ID_FILE_PRINT,
         "Print",
         "P",
         {{0, "Preview and print the collage", {}, {}},
          {ID_FILE_PRINT,
           "&Print…",
           {},
           {},
           QKeySequence(Qt::CTRL | Qt::Key_P),
           "choose the printer and print"},
          {ID_FILE_PRINT_DIRECT,
           "&Quick Print",
           {},
           {},
           {},
           "print the collage on the default printer without asking"},
          {ID_FILE_PRINT_PREVIEW, "Print Pre&view", {}, {}, {}, "see the printed page before printing"},
          {ID_FILE_PRINT_SETUP, "Print Set&up", {}, {}, {}, "choose the printer and the paper"}},
         {},
         "print the collage on one page"},
        recent,
        {ID_APP_EXIT, "E&xit", {}, {}, QKeySequence(Qt::CTRL | Qt::Key_Q), "close Tessaly"},
    };
    // Undo, Redo and Save as Image are the quick access ids.
    d.quickAccess = {ID_EDIT_UNDO, ID_EDIT_REDO, ID_SAVE_AS_IMAGE};
    const QString lookTip = "give the window this look; it is remembered";
    // One entry with id 0 holding the five window looks as its sub-entries, all sharing lookTip.
    d.looksMenu = {0,
                   "Style",
                   "S",
                   {{ID_VIEW_APPLOOK_OFF_2007_BLUE, "Office 2007 (&Blue Style)", {}, {}, {}, lookTip},
                    {ID_VIEW_APPLOOK_OFF_2007_BLACK, "Office 2007 (B&lack Style)", {}, {}, {}, lookTip},
                    {ID_VIEW_APPLOOK_OFF_2007_SILVER, "Office 2007 (&Silver Style)", {}, {}, {}, lookTip},
                    {ID_VIEW_APPLOOK_OFF_2007_AQUA, "Office 2007 (&Aqua Style)", {}, {}, {}, lookTip},
                    {ID_VIEW_APPLOOK_WINDOWS_7, "Win&dows 7", {}, {}, {}, lookTip}}};
    // Help, on F1, and About sit apart from the tabs as the right-hand buttons.
    d.rightButtons = {{ID_HELP_ONLINE, "Help", {}, {}, QKeySequence(Qt::Key_F1), "read how to use Tessaly"},
                      {ID_APP_ABOUT, "About", "A", {}, {}, "show Tessaly's version and where to find help"}};
    return d;
}

} // namespace

// Built on the first call and kept as a function-local static, which C++ initializes once even
// across threads. It stays untranslated; ribbonDescription works on a copy.
const RibbonDescription& englishRibbonDescription() {
    static const RibbonDescription d = build();
    return d;
}

const RibbonDescription& ribbonDescription() {
    // Translated once, at first use: the window is built after the translators are installed.
    static const RibbonDescription d = [] {
        RibbonDescription translated = englishRibbonDescription();
        // Each non-empty text is looked up under kRibbonContext with its English form as the key.
        // Qt answers the source text when no translation exists, so untranslated strings stay
        // English.
        forEachText(translated, [](QString& text) {
            if (!text.isEmpty())
                text = QCoreApplication::translate(kRibbonContext, text.toUtf8().constData());
        });
        // The font and size boxes have no label: they are called by their command's name.
        for (TabSpec& t : translated.tabs)
            for (PanelDescription& p : t.panels)
                for (ControlSpec& c : p.controls)
                    if (c.label.isEmpty())
                        c.name = QCoreApplication::translate(kHistoryContext,
                                                             historyName(c.id).toUtf8().constData());
        return translated;
    }();
    return d;
}

// The labels of presets 0 to kPresetCount - 1 in index order, without the group headings that the
// Size box's list carries.
QStringList pageSizeLabels() {
    QStringList out;
    for (int i = 0; i < kPresetCount; ++i)
        out.push_back(pagePresetLabel(i));
    return out;
}

// 25 sizes in rising order, from 8 to 96.
QStringList fontSizeLabels() {
    return {"8",  "9",  "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28",
            "32", "36", "40", "44", "48", "54", "60", "66", "72", "80", "88", "96"};
}

} // namespace tessaly
