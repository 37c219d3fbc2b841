// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/color_palette.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace tessaly {

namespace {

// Named apart from the standard colours below, so that no two swatches share a name.
const char* const kThemeNames[10] = {
    QT_TRANSLATE_NOOP("ColorPalette", "White"),       QT_TRANSLATE_NOOP("ColorPalette", "Black"),
    QT_TRANSLATE_NOOP("ColorPalette", "Tan"),         QT_TRANSLATE_NOOP("ColorPalette", "Dark blue"),
    QT_TRANSLATE_NOOP("ColorPalette", "Steel blue"),  QT_TRANSLATE_NOOP("ColorPalette", "Brick red"),
    QT_TRANSLATE_NOOP("ColorPalette", "Olive green"), QT_TRANSLATE_NOOP("ColorPalette", "Lavender"),
    QT_TRANSLATE_NOOP("ColorPalette", "Aqua"),        QT_TRANSLATE_NOOP("ColorPalette", "Apricot")};

// Looks the name up at run time under the "ColorPalette" context, so each swatch's name follows
// the loaded translation; the names passed in are the untranslated keys marked with
// QT_TRANSLATE_NOOP.
QString colorName(const char* name) {
    return QCoreApplication::translate("ColorPalette", name);
}

// A swatch that reports hovering, for the live preview.
class Swatch : public QToolButton {
public:
    // The swatch is parented to the palette, so the palette owns and deletes it; the hover
    // callback is moved in and called on every pointer entry.
    Swatch(const NamedColor& c, ColorPalette* palette, std::function<void(QColor)> onHover)
        : QToolButton(palette)
        , color(c.color)
        , hover(std::move(onHover)) {
        setToolTip(c.name);
        setAccessibleName(c.name);
        // 17 by 17 pixels, the same for every group, so the ten columns of the shared grid line
        // up.
        setFixedSize(17, 17);
        setAutoRaise(true);
        // The swatch's colour becomes the button's background through its "#rrggbb" name, and the
        // hover rule thickens the border as feedback beside the live preview.
        setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid #a0a0a0; }"
                                     "QToolButton:hover { border: 2px solid #f29436; }")
                          .arg(color.name()));
    }
    // Kept apart from the tooltip text, because the signals carry the QColor itself and not its
    // name.
    QColor color;

protected:
    // Reports the colour before the base class handles the event, so the preview starts as soon as
    // the pointer arrives; leaving a swatch reports nothing.
    void enterEvent(QEnterEvent* e) override {
        hover(color);
        QToolButton::enterEvent(e);
    }

private:
    std::function<void(QColor)> hover;
};

} // namespace

// Built once, on first call, into a function-local static; later calls return the same vector, so
// references to it stay valid for the program's life.
const std::vector<NamedColor>& themeColors() {
    static const std::vector<NamedColor> list = [] {
        // Index i here pairs with kThemeNames[i], so the two arrays must keep the same order and
        // length.
        const QRgb rgb[10] = {qRgb(255, 255, 255), qRgb(0, 0, 0),       qRgb(238, 236, 225),
                              qRgb(31, 73, 125),   qRgb(79, 129, 189),  qRgb(192, 80, 77),
                              qRgb(155, 187, 89),  qRgb(128, 100, 162), qRgb(75, 172, 198),
                              qRgb(245, 150, 70)};
        std::vector<NamedColor> v;
        for (int i = 0; i < 10; ++i)
            v.push_back({QColor(rgb[i]), colorName(kThemeNames[i])});
        return v;
    }();
    return list;
}

// Fifty entries in row order, ten a row; entry row * 10 + col is a shade of theme colour col.
const std::vector<NamedColor>& shadeColors() {
    static const std::vector<NamedColor> list = [] {
        // How much lighter (+) or darker (-) each shade is than its colour, in per cent.
        const int shades[5][4] = {{-5, 50, -10, 80},
                                  {-15, 35, -25, 60},
                                  {-25, 25, -35, 40},
                                  {-35, 15, -50, -25},
                                  {-50, 5, -90, -50}};
        // Indexed [row][col][channel]: a row here is the same row of `shades`, and a column is the
        // theme colour of that index.
        const int rgb[5][10][3] = {{{242, 242, 242},
                                    {127, 127, 127},
                                    {214, 212, 202},
                                    {210, 218, 229},
                                    {217, 228, 240},
                                    {244, 219, 218},
                                    {234, 241, 221},
                                    {229, 223, 235},
                                    {216, 237, 242},
                                    {255, 234, 218}},
                                   {{215, 215, 215},
                                    {89, 89, 89},
                                    {177, 176, 167},
                                    {161, 180, 201},
                                    {179, 202, 226},
                                    {233, 184, 182},
                                    {213, 226, 188},
                                    {203, 191, 215},
                                    {176, 220, 231},
                                    {255, 212, 181}},
                                   {{190, 190, 190},
                                    {65, 65, 65},
                                    {118, 117, 112},
                                    {115, 143, 175},
                                    {143, 177, 213},
                                    {222, 149, 147},
                                    {192, 213, 155},
                                    {177, 160, 197},
                                    {137, 203, 218},
                                    {255, 191, 145}},
                                   {{163, 163, 163},
                                    {42, 42, 42},
                                    {61, 61, 59},
                                    {20, 57, 92},
                                    {54, 96, 139},
                                    {149, 63, 60},
                                    {114, 139, 71},
                                    {97, 76, 119},
                                    {41, 128, 146},
                                    {190, 112, 59}},
                                   {{126, 126, 126},
                                    {20, 20, 20},
                                    {29, 29, 28},
                                    {17, 40, 64},
                                    {38, 66, 94},
                                    {100, 44, 43},
                                    {77, 93, 49},
                                    {67, 53, 81},
                                    {31, 86, 99},
                                    {126, 77, 42}}};
        std::vector<NamedColor> v;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 10; ++col) {
                // Only the first four columns have their own percentage; columns 3 to 9 share the
                // fourth. Row 0 gives White 5% darker, Black 50% lighter, Tan 10% darker and, for
                // column 5, Brick red 80% lighter.
                const int shade = shades[row][std::min(col, 3)];
                // The sign picks the wording and -shade keeps the number positive: row 3, column 0
                // has -35 and is named "White, 35% darker".
                const QString name = shade < 0
                                         ? QCoreApplication::translate("ColorPalette", "%1, %2% darker")
                                               .arg(colorName(kThemeNames[col]))
                                               .arg(-shade)
                                         : QCoreApplication::translate("ColorPalette", "%1, %2% lighter")
                                               .arg(colorName(kThemeNames[col]))
                                               .arg(shade);
                v.push_back({QColor(rgb[row][col][0], rgb[row][col][1], rgb[row][col][2]), name});
            }
        return v;
    }();
    return list;
}

const std::vector<NamedColor>& standardColors() {
    // The names are translated while this static is first built, so a translator installed after
    // the first call does not rename these entries.
    static const std::vector<NamedColor> list = {
        {QColor(200, 15, 18), colorName(QT_TRANSLATE_NOOP("ColorPalette", "Dark red"))},
        {QColor(255, 20, 24), colorName(QT_TRANSLATE_NOOP("ColorPalette", "Red"))},
        {QColor(255, 191, 40), colorName(QT_TRANSLATE_NOOP("ColorPalette", "Orange"))},
        {QColor(255, 255, 49), colorName(QT_TRANSLATE_NOOP("ColorPalette", "Yellow"))},
        {QColor(138, 207, 87), colorName(QT_TRANSLATE_NOOP("ColorPalette", "Light green"))},
        {QColor(0, 175, 84), colorName(QT_TRANSLATE_NOOP("ColorPalette", "Green"))},
        {QColor(0, 174, 238), colorName(QT_TRANSLATE_NOOP("ColorPalette", "Light blue"))},
        {QColor(0, 111, 189), colorName(QT_TRANSLATE_NOOP("ColorPalette", "Blue"))},
        {QColor(0, 36, 95), colorName(QT_TRANSLATE_NOOP("ColorPalette", "Navy"))},
        {QColor(114, 50, 157), colorName(QT_TRANSLATE_NOOP("ColorPalette", "Purple"))}};
    return list;
}

// `automatic` is captured by value and is the colour emitted when the Automatic entry is chosen.
ColorPalette::ColorPalette(QColor automatic, QWidget* parent)
    : QWidget(parent) {
    // One grid for all three groups, so that column c of every row sits at one x.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(0);
    int row = 0;
    // Spans all ten columns and takes a row of its own.
    auto wide = [&](QWidget* w) { grid->addWidget(w, row++, 0, 1, 10); };
    // Takes up a whole empty row and only sets its minimum height; with vertical spacing 0 this
    // height is the whole gap.
    auto gap = [&](int height) { grid->setRowMinimumHeight(row++, height); };
    // Ten swatches a row. After each tenth swatch the row advances, and before swatch 10, 20 and
    // so on gap() inserts an empty row; with 50 shades this gives 5 swatch rows and 4 gap rows of
    // height 0.
    auto swatches = [&](const std::vector<NamedColor>& colors, int spacing) {
        for (size_t i = 0; i < colors.size(); ++i) {
            if (i > 0 && i % 10 == 0) gap(spacing);
            grid->addWidget(swatch(colors[i]), row, int(i % 10));
            if (i % 10 == 9) ++row;
        }
    };
    auto heading = [&](const QString& caption) {
        auto* label = new QLabel(caption, this);
        label->setStyleSheet(QStringLiteral("font-weight: bold;"));
        label->setContentsMargins(0, 4, 0, 2);
        wide(label);
    };

    auto* autoButton = new QPushButton(tr("&Automatic"), this);
    autoButton->setFlat(true);
    // Emits chosen, not highlighted, so the Automatic entry has no live preview.
    connect(autoButton, &QPushButton::clicked, this, [this, automatic] { emit chosen(automatic); });
    wide(autoButton);
    heading(tr("Theme Colors"));
    // The theme row ends with row already moved past it, so the gap below starts a fresh row.
    swatches(themeColors(), 0);
    gap(4);
    swatches(shadeColors(), 0); // the shades touch, as one block under their theme colours
    heading(tr("Standard Colors"));
    swatches(standardColors(), 0);
    gap(4);

    auto* more = new QPushButton(tr("&More Colors…"), this);
    more->setFlat(true);
    more->setToolTip(tr("Choose any colour"));
    // Only reports the request; opening any colour dialog is left to whoever listens to the
    // signal.
    connect(more, &QPushButton::clicked, this, &ColorPalette::moreColorsRequested);
    wide(more);
}

// Every swatch reports to the same two signals, so listeners need not know which group a colour
// came from.
QWidget* ColorPalette::swatch(const NamedColor& c) {
    auto* s = new Swatch(c, this, [this](QColor color) { emit highlighted(color); });
    // The colour is copied into the lambda, so a click emits it even though the NamedColor
    // reference does not outlive this call.
    connect(s, &QToolButton::clicked, this, [this, color = c.color] { emit chosen(color); });
    return s;
}

} // namespace tessaly
