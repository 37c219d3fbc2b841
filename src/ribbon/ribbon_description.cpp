// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/ribbon_description.h"

namespace tessaly {

namespace {

// Depth first: an entry is checked before its children, and the first match in that order wins.
const MenuEntry* findEntry(const std::vector<MenuEntry>& entries, int id) {
    for (const MenuEntry& e : entries) {
        if (e.id == id) return &e;
        if (const MenuEntry* inner = findEntry(e.children, id)) return inner;
    }
    return nullptr;
}

} // namespace

// Linear search over every tab, panel and control; the first control with the id wins. The pointer
// points into the vectors and is only good while they stay unchanged.
const ControlSpec* RibbonDescription::control(int id) const {
    for (const TabSpec& t : tabs)
        for (const PanelDescription& p : t.panels)
            for (const ControlSpec& c : p.controls)
                if (c.id == id) return &c;
    return nullptr;
}

const MenuEntry* RibbonDescription::menuEntry(int id) const {
    // Id 0 marks captions and separators, which many entries share, so it never names one entry.
    if (id == 0) return nullptr;
    // Searched in this order, and only the looks menu's children, not the looks menu entry itself.
    for (const std::vector<MenuEntry>* list : {&applicationMenu, &looksMenu.children, &rightButtons})
        if (const MenuEntry* e = findEntry(*list, id)) return e;
    return nullptr;
}

QString commandTip(const QString& label, const QString& sentence, const QKeySequence& shortcut) {
    QString name = label;
    name.remove(QLatin1Char('&'));
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    // Label "&Rows:" with Ctrl+R and "Sets the rows." gives "Rows (Ctrl+R): Sets the rows."; the
    // key text takes the platform's native form.
    if (!shortcut.isEmpty()) name += QStringLiteral(" (%1)").arg(shortcut.toString(QKeySequence::NativeText));
    return sentence.isEmpty() ? name : name + QStringLiteral(": ") + sentence;
}

void forEachText(RibbonDescription& d, const std::function<void(QString&)>& visit) {
    // A std::function captured by reference, so the lambda can call itself for submenus.
    const std::function<void(MenuEntry&)> entry = [&](MenuEntry& e) {
        visit(e.label);
        visit(e.tooltip);
        for (MenuEntry& child : e.children)
            entry(child);
    };
    for (TabSpec& t : d.tabs) {
        visit(t.caption);
        for (PanelDescription& p : t.panels) {
            visit(p.caption);
            for (ControlSpec& c : p.controls) {
                visit(c.label);
                visit(c.tooltip);
            }
        }
    }
    for (std::vector<MenuEntry>* list : {&d.applicationMenu, &d.rightButtons})
        for (MenuEntry& e : *list)
            entry(e);
    // The looks menu entry itself is visited, its own label and tooltip included.
    entry(d.looksMenu);
}

} // namespace tessaly
