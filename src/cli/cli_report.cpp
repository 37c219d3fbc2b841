// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_report.h"

#include "io/native_path.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessaly {

namespace {

// Names shown in the warning line; --json lists them all.
constexpr int kNamedInLine = 10;

// Each string becomes a JSON string value, in list order.
QJsonArray arrayOf(const QStringList& list) {
    QJsonArray a;
    for (const QString& s : list)
        a.push_back(s);
    return a;
}

} // namespace

CliReport::CliReport(QTextStream& e, bool q)
    : err(e)
    , quiet(q) {}

// The warning is recorded even when quiet, so --json still lists it.
void CliReport::warn(const QString& line) {
    warnings.push_back(line);
    if (quiet) return;
    err << "warning: " << line << "\n";
    err.flush();
}

void CliReport::note(const QString& line) {
    if (quiet) return;
    err << line << "\n";
    err.flush();
}

// The failure line is printed even when quiet; a later fail() replaces the recorded error.
int CliReport::fail(int code, const QString& line) {
    error = line;
    err << "tessaly-cli: " << line << "\n";
    err.flush();
    return code;
}

// Photos are recorded before the cells check, so --json lists them even when no line is printed.
void CliReport::notFitted(const QStringList& photos, int cells) {
    if (photos.isEmpty()) return;
    notFittedPhotos += photos;
    // Without any cell the warning about the cells already says it all.
    if (cells == 0) return;
    QStringList named;
    // Only the first kNamedInLine are named: 13 photos and 20 cells give "13 photos did not fit
    // (20 cells): " with 10 names, then " and 3 more".
    for (qsizetype i = 0; i < photos.size() && i < kNamedInLine; ++i)
        named.push_back(displayPath(photos[i]));
    QString line = QStringLiteral("%1 %2 not fit (%3 %4): %5")
                       .arg(photos.size())
                       .arg(photos.size() == 1 ? QStringLiteral("photo did") : QStringLiteral("photos did"))
                       .arg(cells)
                       .arg(cells == 1 ? QStringLiteral("cell") : QStringLiteral("cells"))
                       .arg(named.join(QStringLiteral(", ")));
    if (photos.size() > kNamedInLine)
        line += QStringLiteral(" and %1 more").arg(photos.size() - kNamedInLine);
    warn(line);
}

void CliReport::progress(const QString& line, bool last) {
    if (quiet) return;
    // The carriage return sends the cursor back to the line start so the next line writes over
    // this one; only the last line ends with a newline.
    err << "\r" << line << (last ? "\n" : "");
    err.flush();
}

// photos_placed is summed over the pages, and files lists each non-empty output once, in page
// order, however many pages share it.
QByteArray CliReport::json(int exitCode) const {
    QJsonObject o;
    o[QStringLiteral("exit")] = exitCode;
    o[QStringLiteral("ok")] = exitCode == 0;
    if (!error.isEmpty()) o[QStringLiteral("error")] = error;
    o[QStringLiteral("output")] = output;
    int placed = 0;
    QJsonArray pageList;
    QStringList outputs;
    for (const Page& p : pages) {
        QJsonObject page;
        page[QStringLiteral("page")] = p.number;
        page[QStringLiteral("width")] = p.size.width();
        page[QStringLiteral("height")] = p.size.height();
        page[QStringLiteral("cells")] = p.cells;
        page[QStringLiteral("photos_placed")] = p.placed;
        page[QStringLiteral("output")] = p.output;
        pageList.push_back(page);
        placed += p.placed;
        if (!p.output.isEmpty() && !outputs.contains(p.output)) outputs.push_back(p.output);
    }
    o[QStringLiteral("pages")] = pageList;
    o[QStringLiteral("files")] = arrayOf(outputs);
    o[QStringLiteral("photos_given")] = photosGiven;
    o[QStringLiteral("photos_placed")] = placed;
    o[QStringLiteral("photos_not_fitted")] = arrayOf(notFittedPhotos);
    o[QStringLiteral("warnings")] = arrayOf(warnings);
    // Compact JSON plus a newline keeps the whole report on one line.
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace tessaly
