// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <functional>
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
    // What each item stands for, where that is not its row (currentIndex gives the value); a
    // negative value marks a heading that cannot be chosen.
    std::vector<int> itemValues;
    QString initialText;
    QRgb automaticColor = 0xFF000000;
    QString tooltip;           // what the command does, in a sentence
    QString name;              // what assistive technology calls a control without a label
    bool joinPrevious = false; // sits on the same row as the control before it
    bool digitsOnly = false;   // a plain edit that takes a number
};

struct PanelDescription {
    QString caption;
    std::vector<ControlSpec> controls;
    int rows = 3; // rows of small controls per column
};

struct TabSpec {
    QString caption;
    std::vector<PanelDescription> panels;
};

// The "Recent Documents" heading of the application menu: shown once there is a document to list.
inline constexpr int kRecentDocumentsId = -300;

struct MenuEntry {
    MenuEntry(int entryId = 0, QString entryLabel = {}, QString entryKeyTip = {},
              std::vector<MenuEntry> entryChildren = {}, QKeySequence entryShortcut = {},
              QString entryTooltip = {})
        : id(entryId)
        , label(std::move(entryLabel))
        , keyTip(std::move(entryKeyTip))
        , children(std::move(entryChildren))
        , shortcut(std::move(entryShortcut))
        , tooltip(std::move(entryTooltip)) {}

    int id; // 0: a caption or separator
    QString label;
    QString keyTip;
    std::vector<MenuEntry> children;
    QKeySequence shortcut;
    QString tooltip;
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
    // The menu entry or right-hand button with this id, searched through submenus.
    const MenuEntry* menuEntry(int id) const;
};

// Calls `visit` on every text a user sees: captions, labels, tooltips, menu entries.
void forEachText(RibbonDescription& d, const std::function<void(QString&)>& visit);

// The tooltip of a command: its label, its shortcut if any, and what it does.
QString commandTip(const QString& label, const QString& sentence, const QKeySequence& shortcut = {});

} // namespace tessaly
