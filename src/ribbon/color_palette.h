// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

namespace tessaly {

struct NamedColor {
    QColor color;
    QString name;
};

// The three groups every colour button offers: ten theme colours, fifty shades of them
// (five rows under the theme row) and ten standard colours.
const std::vector<NamedColor>& themeColors();
const std::vector<NamedColor>& shadeColors(); // row by row, ten a row
const std::vector<NamedColor>& standardColors();

// The palette a colour button drops down: the automatic entry, the three groups and
// "More Colors...". Hovering a swatch reports it (live preview), a click chooses it.
class ColorPalette : public QWidget {
    Q_OBJECT
public:
    ColorPalette(QColor automatic, QWidget* parent = nullptr);

signals:
    void highlighted(QColor color);
    void chosen(QColor color);
    void moreColorsRequested();

private:
    QWidget* swatch(const NamedColor& c);
};

} // namespace tessaly
