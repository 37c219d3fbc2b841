// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QStringList>

#include "cli/cli_options.h"
#include "cli/cli_report.h"
#include "model/pending_photo.h"
#include "render/page_painter.h"
#include "session/collage_request.h"

namespace tessaly {

class CollageSession;
class FocusSource;

// What went into one page: how many photos were meant for it and how many of them could be read.
struct PageFacts {
    int photosGiven = 0;
    int readable = 0;
    bool project = false; // the photos are a project's own
};

// What the fields of a caption stand for on one page.
struct CaptionFields {
    int page = 1;
    int pages = 1;
    QString firstPhoto; // {name} and {date} are this photo's
};
// The captions with {page}, {pages}, {name} (file name of the page's first photo) and {date}
// (its EXIF date, else its file date, as YYYY-MM-DD) filled in.
std::vector<CliText> captionsWithFields(const std::vector<CliText>& texts, const CaptionFields& fields);

// A photo ready to be placed without decoding it: laid out from its header size where the
// header tells it (null image when it cannot be read at all, with the reason in `why`).
PendingPhoto probePhoto(const QString& path, QString* why = nullptr);

// The warning for a photo that cannot be read, with the decoder's reason when it gave one.
QString unreadableWarning(const QString& path, const QString& why = QString());

// The collage the options ask for, laid out at `view` size (without its photos).
CollageRequest collageRequest(const CliOptions& o, QSize view);

// The cells the chosen style makes.
int cellsOfStyle(const CliOptions& o);

// Frames every newly placed photo by its faces or subject, unless the collage's smart framing is
// off: from the focus cache, else looked at now on every core. Without `lookNow` only turned
// cells' photos are looked at now; the others wait for the page to look at them as it decodes
// them (framingWhileDrawing), and anything else that shows the collage must frame them first.
void frameByFocus(CollageSession& session, bool lookNow = true);
// Frames the cells still waiting for their focus as a page pass decodes their photos (see
// PagePass::frameFromPhoto); `source` remembers the answers and outlives the pass.
FramingFromPhoto framingWhileDrawing(const CollageSession& session, FocusSource& source);
// A new collage as the options describe it, with `photos` in its cells in order (or, with
// --fill, at random), framed as frameByFocus() does. Returns the photos that found no cell.
QStringList buildNewCollage(CollageSession& session, const CliOptions& o, const QStringList& photos,
                            QSize view, CliReport& report, PageFacts& facts, bool lookNow = true);

// Whether the page shows a photo. kExitOk when it does (or --allow-empty lets it be empty);
// otherwise kExitEmpty, with one line saying why. `write` tells whether the page is still
// written: a page whose settings leave no room is, one without any readable photo is not.
int placementOutcome(const CollageSession& session, const CliOptions& o, const PageFacts& facts,
                     CliReport& report, bool* write);

} // namespace tessaly
