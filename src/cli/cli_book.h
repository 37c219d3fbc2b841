// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "cli/cli_options.h"
#include "cli/cli_report.h"

namespace tessaly {

// A photo book: the photos laid --per-page N a page (or spread over --pages N), each page in the
// chosen style (or the template project's) with its own seed, written as NAME-001.EXT ... or,
// for a .pdf output, as one PDF of all the pages. One page exists at a time. Returns the exit code.
int runBook(const CliOptions& o, const QStringList& photos, CliReport& report);

// The file of page `page` (1-based) of `pages` beside `output`: "book.jpg" -> "book-001.jpg".
QString numberedPageFile(const QString& output, int page, int pages);

} // namespace tessaly
