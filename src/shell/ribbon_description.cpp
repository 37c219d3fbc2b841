/*
 * Builds the one fixed description that the ribbon is made from: six tabs of captioned panels, the
 * application menu, the quick-access ids, the looks menu and the two buttons on the right. Small
 * helper functions fill a ControlSpec for each kind, and number and slider layer ranges and widths
 * over button. build runs once, on the first call to ribbonDescription, which keeps the result in
 * a function-local static and hands out references to it. control searches that tree for a spec by
 * id, and the two label functions supply the combo entries.
 */
#include "shell/ribbon_description.h"

#include "model/page_size.h"
#include "shell/command_ids.h"

namespace tessaly {

namespace {

// Base of every helper: it sets id, kind, label and icon and leaves ranges, width, items, text and
// colour at the struct's defaults; kind defaults to a large button.
ControlSpec button(int id, const QString& label, const QString& icon,
                   ControlKind kind = ControlKind::LargeButton) {
    ControlSpec c;
    c.id = id;
    c.kind = kind;
    c.label = label;
    c.icon = icon;
    return c;
}

// A check box draws no glyph, so it passes an empty icon name.
ControlSpec check(int id, const QString& label) {
    return button(id, label, {}, ControlKind::CheckBox);
}

// min, max and initial give the range and start value, for example Row 1..100 starting at 4; width
// 48 is the edit's width.
ControlSpec number(int id, const QString& label, int min, int max, int initial) {
    ControlSpec c = button(id, label, {}, ControlKind::NumberEdit);
    c.min = min;
    c.max = max;
    c.initial = initial;
    c.width = 48;
    return c;
}

ControlSpec slider(int id, const QString& label, int min, int max, int initial) {
    // Reuses number for the range and start value, then switches the kind and widens to 100; the
    // shadow offset sliders run -30..30 from 5.
    ControlSpec c = number(id, label, min, max, initial);
    c.kind = ControlKind::Slider;
    c.width = 100;
    return c;
}

// automatic is a QRgb with alpha in the top byte, and every value passed here has that byte full,
// so each automatic colour is opaque.
ControlSpec color(int id, const QString& label, QRgb automatic) {
    ControlSpec c = button(id, label, {}, ControlKind::ColorButton);
    c.automaticColor = automatic;
    return c;
}

// Specs are copied into the vectors when they are pushed, so a local such as sizes must be
// complete before its panel is pushed; later changes to it would not reach the description.
RibbonDescription build() {
    RibbonDescription d;

    TabSpec style{"Style", {}};
    style.panels.push_back(
        {"Grid",
         {button(ID_BUTTON_GRID, "Grid", "grid"), number(ID_EDIT_ROW, "Row:", 1, 100, 4),
          number(ID_EDIT_COL, "Col:", 1, 100, 5), number(ID_EDIT_GRID_SPACE, "space:", 0, 100, 5)}});
    style.panels.push_back(
        {"Classic",
         {button(ID_BUTTON_CLASSIC, "Classic", "classic"), number(ID_EDIT_CLASSIC_NUM, "Num:", 0, 100, 20),
          number(ID_EDIT_CLASSIC_SPACE, "space:", 0, 100, 5)}});
    style.panels.push_back(
        {"Free",
         {button(ID_BUTTON_FREE, "Free", "free"), number(ID_EDIT_FREE_NUM, "Num:", 0, 100, 20),
          button(ID_BUTTON_CIRCULAR, "Circular", "circular"), button(ID_BUTTON_HEART, "Heart", "heart")}});
    style.panels.push_back(
        {"Random",
         {button(ID_BUTTON_FILL, "Fill", "fill"), button(ID_BUTTON_SHUFFLE, "Shuffle", "shuffle")}});
    d.tabs.push_back(style);

    TabSpec page{"Page", {}};
    ControlSpec sizes = button(ID_COMBO_PAGE_SIZE, "Predefine:", {}, ControlKind::Combo);
    // The entries come from the preset table through pageSizeLabels, so row i of the combo is
    // preset i.
    sizes.items = pageSizeLabels();
    sizes.width = 160;
    ControlSpec width = button(ID_EDIT_PAGE_WIDTH, "Width:", {}, ControlKind::TextEdit);
    width.width = 90;
    // Height copies Width's kind and width of 90, then takes its own id and label; the copy must
    // come after width.width is set.
    ControlSpec height = width;
    height.id = ID_EDIT_PAGE_HEIGHT;
    height.label = "Height:";
    page.panels.push_back({"Size", {sizes, width, height}});
    ControlSpec pattern = button(ID_GALLERY_PATTERN, "Pattern", "pattern", ControlKind::Gallery);
    // max holds 34 here, the pattern count that patternFile's range 1..34 also gives.
    pattern.max = 34;
    page.panels.push_back(
        {"Background",
         {check(ID_CHECK_TRANSPARENT, "Transparent"), color(ID_BUTTON_PAGE_COLOR, "Page Color", 0xFFFFFFFF),
          button(ID_BUTTON_PAGE_IMAGE, "Image", "image"), pattern}});
    page.panels.push_back(
        {"Margin",
         {slider(ID_SLIDER_MARGIN_LEFT, "Left:", 0, 100, 0), slider(ID_SLIDER_MARGIN_TOP, "Top:", 0, 100, 0),
          slider(ID_SLIDER_MARGIN_RIGHT, "Right:", 0, 100, 0),
          slider(ID_SLIDER_MARGIN_BOTTOM, "Bottom:", 0, 100, 0)}});
    d.tabs.push_back(page);

    TabSpec photo{"Photo", {}};
    photo.panels.push_back(
        {"Edit",
         {button(ID_BUTTON_PHOTO_ADD, "Add", "add"), button(ID_BUTTON_PHOTO_DELETE, "Delete", "delete")}});
    photo.panels.push_back(
        {"Border",
         {check(ID_CHECK_BORDER, "Border"), number(ID_EDIT_BORDER_WIDTH, "Width:", 0, 20, 2),
          color(ID_BUTTON_BORDER_COLOR, "Border Color", 0xFFFFFFFF)}});
    photo.panels.push_back(
        {"Shadow",
         {check(ID_CHECK_SHADOW, "Shadow"), slider(ID_SLIDER_SHADOW_X, "Offset X:", -30, 30, 5),
          slider(ID_SLIDER_SHADOW_Y, "Offset Y:", -30, 30, 5),
          color(ID_BUTTON_SHADOW_COLOR, "Shadow Color", 0xFF787878)}});
    // Small buttons draw a 16-pixel icon beside the label at the fixed row height.
    photo.panels.push_back({"Arrange",
                            {button(ID_BUTTON_UP, "Move to Front", "up", ControlKind::SmallButton),
                             button(ID_BUTTON_TOP, "Move Forward", "top", ControlKind::SmallButton),
                             button(ID_BUTTON_BOTTOM, "Move Backward", "bottom", ControlKind::SmallButton),
                             button(ID_BUTTON_DOWN, "Move to Back", "down", ControlKind::SmallButton)}});
    d.tabs.push_back(photo);

    TabSpec text{"Text", {}};
    text.panels.push_back({"Edit",
                           {button(ID_BTN_ADD_TEXT, "Add Text", "addtext"),
                            button(ID_BTN_DEL_TEXT, "Delete Text", "deltext")}});
    // The font and size combos have empty labels, so buildControl returns the bare combo with no
    // caption row; font's items stay empty because a font combo lists fonts itself.
    ControlSpec font = button(ID_COMBO_FONT, {}, {}, ControlKind::FontCombo);
    font.initialText = "Arial";
    font.width = 150;
    ControlSpec size = button(ID_TEXT_SIZE, {}, {}, ControlKind::EditCombo);
    size.items = fontSizeLabels();
    // Being an EditCombo, the size box starts at 32 from the list but also takes typed values that
    // are not in fontSizeLabels.
    size.initialText = "32";
    size.width = 56;
    text.panels.push_back({"Font",
                           {font, size, button(ID_TEXT_BOLD, "Bold", "bold", ControlKind::ImageToggle),
                            button(ID_TEXT_ITALIC, "Italic", "italic", ControlKind::ImageToggle),
                            button(ID_TEXT_UNDERLINE, "Underline", "underline", ControlKind::ImageToggle),
                            button(ID_TEXT_STRIKEOUT, "Strikeout", "strikeout", ControlKind::ImageToggle),
                            button(ID_TEXT_ALIGN_LEFT, "Align Left", "alignleft", ControlKind::ImageRadio),
                            button(ID_TEXT_ALIGN_CENTER, "Center", "aligncenter", ControlKind::ImageRadio),
                            button(ID_TEXT_ALIGN_RIGHT, "Align Right", "alignright", ControlKind::ImageRadio),
                            color(ID_BUTTON_TEXT_COLOR, "Color", 0xFF000000)}});
    text.panels.push_back(
        {"Background",
         {check(ID_CHECK_TXT_BK, "Background"), slider(ID_SLIDER_TXT_OPAQUE, "Opaque:", 0, 255, 80),
          color(ID_BUTTON_TEXT_BK_COLOR, "Color", 0xFF000000)}});
    text.panels.push_back(
        {"Shadow",
         {check(ID_CHECK_TXT_SHADOW, "Shadow"), slider(ID_SLIDER_TX, "OffsetX:", 0, 10, 1),
          slider(ID_SLIDER_TY, "OffsetY:", 0, 10, 1), color(ID_TXT_SHADOW_COLOR, "Color:", 0xFF787878)}});
    d.tabs.push_back(text);

    TabSpec view{"View", {}};
    view.panels.push_back({"View",
                           {check(ID_CHECK_PHOTO_LIST, "Photo list"), check(ID_VIEW_STATUS_BAR, "Status Bar"),
                            button(ID_BUTTON_PREVIEW, "Preview", "preview")}});
    d.tabs.push_back(view);

    TabSpec exportTab{"Export", {}};
    exportTab.panels.push_back({"Save", {button(ID_SAVE_AS_IMAGE, "Save as image", "save")}});
    exportTab.panels.push_back({"Wallpaper", {button(ID_WALLPAPER, "Wallpaper", "wallpaper")}});
    d.tabs.push_back(exportTab);

    // Entries read {id, label, keyTip, children}; id 0 marks a caption or separator, as with
    // Print's first child and Recent Documents, and & marks the mnemonic letter.
    d.applicationMenu = {
        {ID_SAVE_AS_IMAGE, "Save as image", "S", {}},
        {ID_WALLPAPER, "Wallpaper", "W", {}},
        {ID_FILE_PRINT,
         "Print",
         "P",
         {{0, "Preview and print the document", {}, {}},
          {ID_FILE_PRINT_DIRECT, "&Quick Print", {}, {}},
          {ID_FILE_PRINT_PREVIEW, "Print Pre&view", {}, {}},
          {ID_FILE_PRINT_SETUP, "Print Set&up", {}, {}}}},
        {0, "Recent Documents", {}, {}},
        {ID_APP_EXIT, "E&xit", {}, {}},
    };
    // Quick access holds only ids; Save as image appears here with the same id as its tab button
    // and menu entry.
    d.quickAccess = {ID_SAVE_AS_IMAGE};
    // The looks menu is one entry with id 0 whose children are the choices, so the parent itself
    // carries no command.
    d.looksMenu = {0,
                   "Style",
                   "S",
                   {{ID_VIEW_APPLOOK_OFF_2007_BLUE, "Office 2007 (&Blue Style)", {}, {}},
                    {ID_VIEW_APPLOOK_OFF_2007_BLACK, "Office 2007 (B&lack Style)", {}, {}},
                    {ID_VIEW_APPLOOK_OFF_2007_SILVER, "Office 2007 (&Silver Style)", {}, {}},
                    {ID_VIEW_APPLOOK_OFF_2007_AQUA, "Office 2007 (&Aqua Style)", {}, {}},
                    {ID_VIEW_APPLOOK_WINDOWS_7, "Win&dows 7", {}, {}}}};
    d.rightButtons = {{ID_HELP_ONLINE, "Help", {}, {}}, {ID_APP_ABOUT, "About", "A", {}}};
    return d;
}

} // namespace

// Searches depth-first over tabs, panels and controls; the first spec with the id wins, and
// nullptr means none matched. The pointer points into the description's vectors, which stay valid
// for the const static that ribbonDescription returns.
const ControlSpec* RibbonDescription::control(int id) const {
    for (const TabSpec& t : tabs)
        for (const PanelSpec& p : t.panels)
            for (const ControlSpec& c : p.controls)
                if (c.id == id) return &c;
    return nullptr;
}

const RibbonDescription& ribbonDescription() {
    // A function-local static is initialised once, on the first call, and C++11 makes that
    // initialisation thread-safe; every caller shares the one instance.
    static const RibbonDescription d = build();
    return d;
}

QStringList pageSizeLabels() {
    // One label per preset index 0..kPresetCount-1 in index order, so list positions match preset
    // numbers.
    QStringList out;
    for (int i = 0; i < kPresetCount; ++i)
        out.push_back(pagePresetLabel(i));
    return out;
}

QStringList fontSizeLabels() {
    // Sizes are given as text, ascending from 8 to 96, and the size combo shows them unchanged as
    // its entries.
    return {"8",  "9",  "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28",
            "32", "36", "40", "44", "48", "54", "60", "66", "72", "80", "88", "96"};
}

} // namespace tessaly
