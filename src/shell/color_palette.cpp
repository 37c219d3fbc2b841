/*
 * Builds a colour-picker popup: a flat Automatic button, ten theme colours, five rows of their
 * shades, ten standard colours and a More Colors button, all on one grid ten columns wide. The
 * colour lists are built once and returned by reference. Their names stay in English and are
 * translated only when a swatch sets its tooltip. Each swatch emits highlighted when the pointer
 * enters it, for a live preview, and chosen when clicked; Automatic emits chosen with the colour
 * given to the constructor, and More Colors emits moreColorsRequested for the owner to handle.
 */
#include "shell/color_palette.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace tessaly {

namespace {

// Index i names theme colour i in themeColors, and also column i of the shades, whose names start
// with it.
const char* const kThemeNames[10] = {
    QT_TRANSLATE_NOOP("Colors", "White, Background 1"),   QT_TRANSLATE_NOOP("Colors", "Black, Text 1"),
    QT_TRANSLATE_NOOP("Colors", "Tan, Background 2"),     QT_TRANSLATE_NOOP("Colors", "Dark Blue, Text 2"),
    QT_TRANSLATE_NOOP("Colors", "Blue, Accent 1"),        QT_TRANSLATE_NOOP("Colors", "Red, Accent 2"),
    QT_TRANSLATE_NOOP("Colors", "Olive Green, Accent 3"), QT_TRANSLATE_NOOP("Colors", "Purple, Accent 4"),
    QT_TRANSLATE_NOOP("Colors", "Aqua, Accent 5"),        QT_TRANSLATE_NOOP("Colors", "Orange, Accent 6")};

// A colour's name as shown: kept in English in the lists, translated whole or part by part
// ("Dark Blue, Text 2, Lighter 80%").
QString shownName(const QString& english) {
    // The English text itself is the translation key.
    const QByteArray key = english.toUtf8();
    const QString whole = QCoreApplication::translate("Colors", key.constData());
    const qsizetype cut = english.lastIndexOf(QLatin1String(", "));
    // When the whole string has no translation, it is cut at its last ", " and each part is
    // translated by itself, recursively. "Dark Blue, Text 2, Lighter 80%" becomes the translations
    // of "Dark Blue, Text 2" and "Lighter 80%". Each part is shorter than the whole, so the
    // recursion ends; a part with no comma comes back as translate gives it.
    if (whole != english || cut < 0) return whole;
    return shownName(english.left(cut)) + QLatin1String(", ") + shownName(english.mid(cut + 2));
}

// A swatch that reports hovering, for the live preview.
class Swatch : public QToolButton {
public:
    // The tooltip doubles as the accessible name, so assistive tools read the colour's name. The
    // style sheet fills the fixed 17 x 17 button with the colour, and hovering thickens the border
    // to 2 orange pixels.
    Swatch(const NamedColor& c, ColorPalette* palette, std::function<void(QColor)> onHover)
        : QToolButton(palette)
        , color(c.color)
        , hover(std::move(onHover)) {
        setToolTip(shownName(c.name));
        setAccessibleName(toolTip());
        setFixedSize(17, 17);
        setAutoRaise(true);
        setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid #a0a0a0; }"
                                     "QToolButton:hover { border: 2px solid #f29436; }")
                          .arg(color.name()));
    }
    QColor color;

protected:
    // Reports the colour on every entry before the usual handling; leaving the swatch reports
    // nothing here.
    void enterEvent(QEnterEvent* e) override {
        hover(color);
        QToolButton::enterEvent(e);
    }

private:
    std::function<void(QColor)> hover;
};

} // namespace

// Ten colours, in the same order as kThemeNames.
const std::vector<NamedColor>& themeColors() {
    static const std::vector<NamedColor> list = [] {
        const QRgb rgb[10] = {qRgb(255, 255, 255), qRgb(0, 0, 0),       qRgb(238, 236, 225),
                              qRgb(31, 73, 125),   qRgb(79, 129, 189),  qRgb(192, 80, 77),
                              qRgb(155, 187, 89),  qRgb(128, 100, 162), qRgb(75, 172, 198),
                              qRgb(245, 150, 70)};
        std::vector<NamedColor> v;
        for (int i = 0; i < 10; ++i)
            v.push_back({QColor(rgb[i]), QString::fromLatin1(kThemeNames[i])});
        return v;
    }();
    return list;
}

// Fifty shades, row by row, so that flat index i falls in column i % 10, under theme colour i %
// 10. Each name is the theme colour's name plus a suffix.
const std::vector<NamedColor>& shadeColors() {
    static const std::vector<NamedColor> list = [] {
        const char* suffixes[5][4] = {
            {QT_TRANSLATE_NOOP("Colors", "Darker 5%"), QT_TRANSLATE_NOOP("Colors", "Lighter 50%"),
             QT_TRANSLATE_NOOP("Colors", "Darker 10%"), QT_TRANSLATE_NOOP("Colors", "Lighter 80%")},
            {QT_TRANSLATE_NOOP("Colors", "Darker 15%"), QT_TRANSLATE_NOOP("Colors", "Lighter 35%"),
             QT_TRANSLATE_NOOP("Colors", "Darker 25%"), QT_TRANSLATE_NOOP("Colors", "Lighter 60%")},
            {QT_TRANSLATE_NOOP("Colors", "Darker 25%"), QT_TRANSLATE_NOOP("Colors", "Lighter 25%"),
             QT_TRANSLATE_NOOP("Colors", "Darker 35%"), QT_TRANSLATE_NOOP("Colors", "Lighter 40%")},
            {QT_TRANSLATE_NOOP("Colors", "Darker 35%"), QT_TRANSLATE_NOOP("Colors", "Lighter 15%"),
             QT_TRANSLATE_NOOP("Colors", "Darker 50%"), QT_TRANSLATE_NOOP("Colors", "Darker 25%")},
            {QT_TRANSLATE_NOOP("Colors", "Darker 50%"), QT_TRANSLATE_NOOP("Colors", "Lighter 5%"),
             QT_TRANSLATE_NOOP("Colors", "Darker 90%"), QT_TRANSLATE_NOOP("Colors", "Darker 50%")}};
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
                // Suffixes vary by column only for the first four; columns 3 to 9 share column
                // 3's. Row 0, column 7 is "Purple, Accent 4, Lighter 80%".
                const char* suffix = suffixes[row][std::min(col, 3)];
                v.push_back({QColor(rgb[row][col][0], rgb[row][col][1], rgb[row][col][2]),
                             QStringLiteral("%1, %2").arg(QString::fromLatin1(kThemeNames[col]),
                                                          QString::fromLatin1(suffix))});
            }
        return v;
    }();
    return list;
}

// The names are the English literals; QT_TRANSLATE_NOOP only marks them for translation, which
// happens when they are shown.
const std::vector<NamedColor>& standardColors() {
    static const std::vector<NamedColor> list = {
        {QColor(200, 15, 18), QT_TRANSLATE_NOOP("Colors", "Dark Red")},
        {QColor(255, 20, 24), QT_TRANSLATE_NOOP("Colors", "Red")},
        {QColor(255, 191, 40), QT_TRANSLATE_NOOP("Colors", "Orange")},
        {QColor(255, 255, 49), QT_TRANSLATE_NOOP("Colors", "Yellow")},
        {QColor(138, 207, 87), QT_TRANSLATE_NOOP("Colors", "Light Green")},
        {QColor(0, 175, 84), QT_TRANSLATE_NOOP("Colors", "Green")},
        {QColor(0, 174, 238), QT_TRANSLATE_NOOP("Colors", "Light Blue")},
        {QColor(0, 111, 189), QT_TRANSLATE_NOOP("Colors", "Blue")},
        {QColor(0, 36, 95), QT_TRANSLATE_NOOP("Colors", "Black")},
        {QColor(114, 50, 157), QT_TRANSLATE_NOOP("Colors", "Purple")}};
    return list;
}

// row moves on with every wide widget, every gap and every full row of ten swatches.
ColorPalette::ColorPalette(QColor automatic, QWidget* parent)
    : QWidget(parent) {
    // One grid for all three groups, so that column c of every row sits at one x.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(0);
    int row = 0;
    auto wide = [&](QWidget* w) { grid->addWidget(w, row++, 0, 1, 10); };
    auto gap = [&](int height) { grid->setRowMinimumHeight(row++, height); };
    auto swatches = [&](const std::vector<NamedColor>& colors, int spacing) {
        for (size_t i = 0; i < colors.size(); ++i) {
            // Before each new row of ten after the first, a spacer row is added. With spacing 0
            // and vertical spacing 0 it takes no height, so the 50 shades fill nine grid rows with
            // no space between them. The lists here hold 10, 50 and 10 colours, so each ends on a
            // full row and leaves row just past it.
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
    // The automatic colour is captured by value when the palette is built.
    connect(autoButton, &QPushButton::clicked, this, [this, automatic] { emit chosen(automatic); });
    wide(autoButton);
    heading(tr("Theme Colors"));
    swatches(themeColors(), 0);
    // Separates the theme row from the block of its shades; the Standard Colors heading needs no
    // gap because the label has its own top margin.
    gap(4);
    swatches(shadeColors(), 0); // the shades touch, as one block under their theme colours
    heading(tr("Standard Colors"));
    swatches(standardColors(), 0);
    gap(4);

    auto* more = new QPushButton(tr("&More Colors..."), this);
    more->setFlat(true);
    more->setToolTip(tr("More Colors"));
    connect(more, &QPushButton::clicked, this, &ColorPalette::moreColorsRequested);
    wide(more);
}

// The swatch is a child of the palette and passes its hover and click on through the palette's
// signals.
QWidget* ColorPalette::swatch(const NamedColor& c) {
    auto* s = new Swatch(c, this, [this](QColor color) { emit highlighted(color); });
    connect(s, &QToolButton::clicked, this, [this, color = c.color] { emit chosen(color); });
    return s;
}

} // namespace tessaly
