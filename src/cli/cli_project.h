// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <optional>

#include "cli/cli_options.h"
#include "cli/cli_page.h"
#include "cli/cli_report.h"
#include "model/collage_document.h"

namespace tessaly {

class CollageSession;

// The project named by the options, read once to serve as the template of every page. Its
// missing photos are warned about when it keeps them (`keepsOwnPhotos`).
std::optional<CollageDocument> loadTemplate(const CliOptions& o, bool keepsOwnPhotos, CliReport& report);

// The project on the canvas with the page, style and look options given beside it applied.
bool setUpProjectSession(CollageSession& session, const CollageDocument& project, const CliOptions& o,
                         CliReport& report);

// Puts `photos` into the cells in list order. Cells left over keep the project's photo with
// `keepOwnPhotos`, else are emptied. Returns the photos that found no cell.
QStringList fillTemplate(CollageSession& session, const QStringList& photos, bool keepOwnPhotos,
                         CliReport& report, PageFacts& facts);

} // namespace tessaly
