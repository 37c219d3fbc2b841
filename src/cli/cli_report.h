// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <vector>

namespace tessaly {

// What a run of the collage maker did: the lines it says on the error stream as they happen
// (warnings unless quiet, the one failure line always) and, kept for --json, the pages written.
class CliReport {
public:
    CliReport(QTextStream& err, bool quiet);

    struct Page {
        int number = 1;
        QSize size;
        int cells = 0;
        int placed = 0; // photos shown
        QString output; // the file written; empty when none
    };

    void warn(const QString& line);
    // A line of information (not a warning), unless quiet.
    void note(const QString& line);
    // Says why the run fails and returns `code`.
    int fail(int code, const QString& line);
    // One warning naming photos that found no cell ("5 photos did not fit (20 cells): a, b, ...").
    void notFitted(const QStringList& photos, int cells);
    void addPage(const Page& page) { pages.push_back(page); }
    // Progress lines, for a terminal only: each overwrites the last.
    void progress(const QString& line, bool last);

    int photosGiven = 0;
    QString output; // the -o given
    QStringList warnings;
    QStringList notFittedPhotos;
    QString error;
    std::vector<Page> pages;

    // The report as one JSON object.
    QByteArray json(int exitCode) const;

private:
    QTextStream& err;
    bool quiet;
};

} // namespace tessaly
