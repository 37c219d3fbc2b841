#pragma once

#include <QRgb>
#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

enum class ControlKind {
    LargeButton, // image above its label
    SmallButton, // image beside its label
    CheckBox,
    NumberEdit, // edit with spin buttons, a range and an initial value
    TextEdit,   // plain edit
    Slider,
    Combo,     // list of fixed entries
    EditCombo, // list that also takes typed text
    FontCombo,
    ColorButton, // colour box with the three palette groups
    Gallery,     // grid of pictures
    ImageToggle, // image button that switches on and off
    ImageRadio,  // one of a group of image buttons
};

struct ControlSpec {
    int id = 0;
    ControlKind kind = ControlKind::LargeButton;
    QString label;
    QString icon; // name of the drawn glyph
    int min = 0, max = 0, initial = 0;
    int width = 0;
    QStringList items;
    QString initialText;
    QRgb automaticColor = 0xFF000000;
    QString tooltip;
};

struct PanelSpec {
    QString caption;
    std::vector<ControlSpec> controls;
};

struct TabSpec {
    QString caption;
    std::vector<PanelSpec> panels;
};

struct MenuEntry {
    int id = 0; // 0: a caption or separator
    QString label;
    QString keyTip;
    std::vector<MenuEntry> children;
};

// The whole ribbon: tabs with panels and controls, the application menu, the quick-access bar
// and the looks menu at the right end of the tab row.
struct RibbonDescription {
    std::vector<TabSpec> tabs;
    std::vector<MenuEntry> applicationMenu;
    std::vector<int> quickAccess;
    MenuEntry looksMenu;
    std::vector<MenuEntry> rightButtons; // Help, About

    const ControlSpec* control(int id) const;
};

const RibbonDescription& ribbonDescription();

// Entries of the page-size list and of the text-size list.
QStringList pageSizeLabels();
QStringList fontSizeLabels();

} // namespace tessaly
