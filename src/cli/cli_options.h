// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRgb>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "io/image_format.h"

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
    int cropTolerance = 0; // percent of a Fit photo that may be cut off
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
    bool smartFraming = true; // --framing: crops keep faces or the subject, else centred
    std::optional<std::uint32_t> seed;
    QStringList folders;
    bool recursive = false; // --folder walks its subfolders too
    QString sort;           // empty: as given; "name", "date" or "random"
    // The photo arguments in order: "-" and "@FILE" are lists of paths to read (one a line, or
    // NUL-separated with `nullSeparated`), except from index `literalFrom` on (after "--").
    QStringList photos;
    qsizetype literalFrom = -1;
    bool nullSeparated = false;
    QString format;         // the output's format when it is not told by its name (-o -)
    int quality = 100;      // JPEG quality
    std::optional<int> dpi; // PDF resolution; default: the page preset's
    bool allowEmpty = false;
    std::optional<QString> json; // the report: empty for standard output, else a file
    int perPage = 0;             // photo book: photos a page (0: one page)
    int pages = 0;               // photo book: pages to spread the photos over
    bool keepTemplatePhotos = false;
    bool wallpaper = false;
    QString wallpaperFolder; // empty: the pictures folder
    QString project;         // a saved project to render instead of building a collage
    QString saveProject;     // where to write the collage as a project; empty: nowhere
    // The options given on the command line (long names): they override a project's settings.
    QSet<QString> given;
    bool quiet = false;
    bool progress = false; // not an option: set when the error stream is a terminal
    bool help = false;
    bool version = false;
};

struct CliParse {
    std::optional<CliOptions> options; // empty on a usage error
    QString error;
};

// Reads the arguments after the program name.
CliParse parseCliArguments(const QStringList& args);

// The options of photo lists, output, reports and books. False when `arg` is none of them;
// true otherwise, with `error` set when its value is refused. `value` gives the option's value.
bool parseBatchOption(CliOptions& o, const QString& arg, const std::function<std::optional<QString>()>& value,
                      bool hasInlineValue, QString* error);
// The checks between batch options once all are read; empty when they agree.
QString batchOptionsProblem(const CliOptions& o);
QString cliUsage();
// The format of the output: --format, else the output's extension; empty when neither tells.
std::optional<ImageFormat> outputFormat(const CliOptions& o);

} // namespace tessaly
