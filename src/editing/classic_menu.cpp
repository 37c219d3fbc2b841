// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/classic_menu.h"

#include "editing/canvas_editor.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace tessaly {

// Cuts a 16-pixel square into panes: Split L/R gets two columns, Split T/B two rows, Merge both,
// and any other id one pane. With two columns, w is 8: the left pane's outline spans 0 to 7 and
// the right one 8 to 16. Neighbours therefore sit side by side without sharing a line, and the
// 17-pixel pixmap leaves room for the last outline.
QIcon classicMenuGlyph(int item) {
    QPixmap glyph(17, 17);
    glyph.fill(Qt::transparent);
    QPainter g(&glyph);
    g.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    g.setBrush(QColor(0x9c, 0xc3, 0xe6));
    const bool columns = item == kMenuSplitLeftRight || item == kMenuMerge;
    const bool rows = item == kMenuSplitTopBottom || item == kMenuMerge;
    const int nx = columns ? 2 : 1, ny = rows ? 2 : 1;
    const int w = 16 / nx, h = 16 / ny;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            g.drawRect(i * w, j * h, w - (i + 1 == nx ? 0 : 1), h - (j + 1 == ny ? 0 : 1));
    return QIcon(glyph);
}

int execClassicMenu(QWidget* parent, QPoint globalPos, const std::function<bool(int)>& enabled) {
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("classicMenu"));
    const std::pair<int, const char*> items[] = {
        {kMenuSplitLeftRight, "Split L/R"}, {kMenuSplitTopBottom, "Split T/B"}, {kMenuMerge, "Merge"}};
    for (const auto& [id, label] : items) {
        QAction* a = menu.addAction(classicMenuGlyph(id), QObject::tr(label));
        // Each action carries its id as data, and the chosen one's id is returned. A dismissed
        // menu yields 0, so item ids must be non-zero to be told apart from no choice.
        a->setData(id);
        a->setEnabled(enabled(id));
    }
    const QAction* chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace tessaly
