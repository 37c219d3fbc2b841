#pragma once

#include <QPointF>
#include <QRgb>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace tessaly {

// A caption: each option after --text applies to the last --text.
struct CliText {
    QString text;
    QPointF at{5, 5};
    QString font = QStringLiteral("Arial");
    int size = 32;
    QRgb color = 0xFF000000;
    bool bold = false, italic = false, underline = false, strikeout = false;
    int align = 0;
    std::optional<QRgb> boxColor;
    int boxOpacity = 80;
    int shadowDx = 1, shadowDy = 1;
    QRgb shadowColor = 0xFF787878;
};

struct CliOptions {
    QString output;
    QString style = QStringLiteral("grid");
    int count = 20;
    bool fill = false;
    std::vector<CliText> texts;
    int rows = 4;
    int cols = 5;
    QSize page{1600, 1200};
    std::optional<int> preset;
    std::optional<QSize> view;
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int spacing = 5;
    QRgb background = 0xFFFFFFFF;
    QString backgroundImage;
    QString pattern;
    bool transparent = false;
    int border = 2;
    QRgb borderColor = 0xFFFFFFFF;
    bool noBorder = false;
    bool shadow = false;
    int shadowDx = 5, shadowDy = 5;
    QRgb shadowColor = 0xFF787878;
    std::optional<std::uint32_t> seed;
    QStringList folders;
    QStringList photos;
    bool wallpaper = false;
    QString wallpaperFolder; // empty: the pictures folder
    QString project;         // a saved project to render instead of building a collage
    QString saveProject;     // where to write the collage as a project; empty: nowhere
    // The options given on the command line (long names): they override a project's settings.
    QSet<QString> given;
    bool quiet = false;
    bool help = false;
    bool version = false;
};

struct CliParse {
    std::optional<CliOptions> options; // empty on a usage error
    QString error;
};

// Reads the arguments after the program name.
CliParse parseCliArguments(const QStringList& args);
QString cliUsage();

} // namespace tessaly
