// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/app_looks.h"

#include <vector>

namespace tessaly {

namespace {

// Built once, on first use. Each row gives id, menu label (with "&" before its mnemonic), window,
// ribbon top, ribbon bottom, text, highlight and dark. The ids are not contiguous (205 to 210,
// then 215 to 219), and row 216 is the only dark one.
const std::vector<AppLook>& looks() {
    static const std::vector<AppLook> table = {
        {205, "Windows &2000", QColor(212, 208, 200), QColor(212, 208, 200), QColor(190, 186, 178), Qt::black,
         QColor(10, 36, 106), false},
        {206, "Office &XP", QColor(246, 245, 244), QColor(250, 250, 248), QColor(219, 216, 209), Qt::black,
         QColor(182, 189, 210), false},
        {207, "&Windows XP", QColor(236, 233, 216), QColor(244, 243, 238), QColor(214, 208, 181), Qt::black,
         QColor(49, 106, 197), false},
        {208, "Office 200&3", QColor(221, 236, 254), QColor(227, 239, 255), QColor(135, 173, 228), Qt::black,
         QColor(255, 192, 111), false},
        {209, "Visual Studio 200&5", QColor(238, 237, 229), QColor(250, 249, 245), QColor(193, 190, 179),
         Qt::black, QColor(49, 106, 197), false},
        {210, "Visual Studio 200&8", QColor(233, 236, 250), QColor(245, 247, 253), QColor(188, 199, 216),
         Qt::black, QColor(51, 153, 255), false},
        {215, "Office 2007 (&Blue Style)", QColor(208, 223, 241), QColor(227, 239, 255),
         QColor(173, 209, 255), QColor(21, 66, 139), QColor(255, 213, 115), false},
        {216, "Office 2007 (B&lack Style)", QColor(62, 62, 66), QColor(83, 83, 83), QColor(45, 45, 48),
         QColor(235, 235, 235), QColor(255, 190, 90), true},
        {217, "Office 2007 (&Silver Style)", QColor(221, 224, 229), QColor(243, 244, 246),
         QColor(199, 203, 209), QColor(76, 83, 92), QColor(255, 213, 115), false},
        {218, "Office 2007 (&Aqua Style)", QColor(204, 226, 226), QColor(226, 242, 242),
         QColor(150, 203, 205), QColor(30, 80, 90), QColor(255, 213, 115), false},
        {219, "Win&dows 7", QColor(240, 240, 240), QColor(255, 255, 255), QColor(223, 233, 245), Qt::black,
         QColor(51, 153, 255), false},
    };
    return table;
}

} // namespace

// A linear search over eleven rows.
bool isKnownLook(int id) {
    for (const AppLook& l : looks())
        if (l.id == id) return true;
    return false;
}

// An unknown id falls back to kDefaultLook; that id must stay in the table, or this recursion
// would never end.
const AppLook& appLook(int id) {
    for (const AppLook& l : looks())
        if (l.id == id) return l;
    return appLook(kDefaultLook);
}

// Starts from the default palette; the roles set without a group apply to every group, and the
// three Disabled lines come after them so that they override only the disabled group. Base, Text
// and the disabled greys come from the dark flag alone, not from the table.
QPalette lookPalette(const AppLook& look) {
    QPalette p;
    const QColor base = look.dark ? QColor(40, 40, 43) : QColor(255, 255, 255);
    p.setColor(QPalette::Window, look.window);
    p.setColor(QPalette::WindowText, look.text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, look.window);
    p.setColor(QPalette::Text, look.dark ? QColor(235, 235, 235) : QColor(0, 0, 0));
    // Buttons are a little lighter than the window: lighter(104) raises the brightness by 4%, so
    // Windows 7's 240 grey becomes about 250; dark looks use 120%.
    p.setColor(QPalette::Button, look.window.lighter(look.dark ? 120 : 104));
    p.setColor(QPalette::ButtonText, look.text);
    p.setColor(QPalette::Highlight, look.highlight);
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Text, look.dark ? QColor(120, 120, 120) : QColor(150, 150, 150));
    p.setColor(QPalette::Disabled, QPalette::WindowText,
               look.dark ? QColor(120, 120, 120) : QColor(150, 150, 150));
    p.setColor(QPalette::Disabled, QPalette::ButtonText,
               look.dark ? QColor(120, 120, 120) : QColor(150, 150, 150));
    return p;
}

// The selectors reach widgets by object name. The panel border is ribbonBottom made darker(125),
// i.e. its brightness divided by 1.25: for the blue look, 173, 209, 255 becomes about 138, 167,
// 204.
QString lookStyleSheet(const AppLook& look) {
    return QStringLiteral(
               "#Ribbon { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }"
               "#RibbonPanel { border: 1px solid %3; border-radius: 3px; background: transparent; }"
               "#RibbonPanelCaption { color: %4; }"
               // Flat buttons show no focus of their own: keyboard users see where they are.
               "#Ribbon QToolButton:focus { border: 2px solid #e07000; border-radius: 3px; }")
        .arg(look.ribbonTop.name(), look.ribbonBottom.name(), look.ribbonBottom.darker(125).name(),
             look.text.name());
}

} // namespace tessaly
