// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_page.h"

#include "cli/cli_checks.h"
#include "cli/cli_run.h"
#include "cli/photo_date.h"
#include "io/image_io.h"
#include "io/native_path.h"
#include "io/parallel.h"
#include "render/cell_painter.h"
#include "session/collage_session.h"
#include "session/focus_source.h"

namespace tessaly {

namespace {

// A collage whose cells have no room is still written, but never without a word: one line
// names the setting that leaves no room.
void warnWhenNothingShows(const CollageSession& session, const CliOptions& o, QSize view, bool photosGiven,
                          CliReport& report) {
    // With no cell at all, the warning is given only when photos were given.
    if (session.cellCount() == 0) {
        if (photosGiven)
            report.warn(QStringLiteral("--count 0 makes no cell; the page is written without photos"));
        return;
    }
    if (cellsWithRoom(session, false) == 0) {
        // The trial callback tells noRoomReason whether a changed set of options would leave any
        // cell room. It builds a throwaway session from those options with the captions cleared,
        // so only the layout settings decide.
        const QString why = noRoomReason(o, view, [&view](const CliOptions& trial) {
            CollageSession c;
            CollageRequest request = collageRequest(trial, view);
            request.captions.clear();
            c.build(request);
            return cellsWithRoom(c, false) > 0;
        });
        // The verb agrees with the reason: "the margins leave" but "… leaves" for any other
        // setting.
        report.warn(QStringLiteral("%1 %2 the cells no room; the page is written %3")
                        .arg(why,
                             why.startsWith(QLatin1String("the margins")) ? QStringLiteral("leave")
                                                                          : QStringLiteral("leaves"),
                             photosGiven ? QStringLiteral("without photos") : QStringLiteral("empty")));
        return;
    }
    // The third case: some cells have room, but none that hold a photo.
    bool anyPhoto = false;
    for (const auto& c : *session.document().currentCells())
        anyPhoto = anyPhoto || !c.image.isNull();
    if (anyPhoto && cellsWithRoom(session, true) == 0)
        report.warn(QStringLiteral(
            "no cell that holds a photo has room on the page; the page is written without photos"));
}

// Warns once for each path, even when the same photo fills several cells. Cells with no path are
// skipped.
void warnUnreadableCells(const CollageSession& session, CliReport& report) {
    QStringList warned;
    for (const auto& c : *session.document().currentCells())
        if (!c.path.isEmpty() && c.image.isNull() && !warned.contains(c.path)) {
            warned.push_back(c.path);
            report.warn(unreadableWarning(c.path));
        }
}

} // namespace

// Returns copies, so the given texts stay as they are. A text without '{' is left unchanged and
// never costs a date lookup. {name} is the part after the last '/', e.g. "/a/b/c.jpg" gives
// "c.jpg". {date} is read only when present, and becomes blank when there is no first photo or its
// date is not valid.
std::vector<CliText> captionsWithFields(const std::vector<CliText>& texts, const CaptionFields& fields) {
    std::vector<CliText> out = texts;
    for (CliText& t : out) {
        if (!t.text.contains(QLatin1Char('{'))) continue;
        t.text.replace(QLatin1String("{page}"), QString::number(fields.page));
        t.text.replace(QLatin1String("{pages}"), QString::number(fields.pages));
        t.text.replace(QLatin1String("{name}"), fields.firstPhoto.section(QLatin1Char('/'), -1));
        if (t.text.contains(QLatin1String("{date}"))) {
            const QDateTime when = fields.firstPhoto.isEmpty() ? QDateTime() : photoDate(fields.firstPhoto);
            t.text.replace(QLatin1String("{date}"),
                           when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        }
    }
    return out;
}

// For example, "x.jpg" with the reason "bad header" gives: cannot read "x.jpg" (bad header); its
// cell stays blank, with the path in its displayed form.
QString unreadableWarning(const QString& path, const QString& why) {
    return QStringLiteral("cannot read \"%1\"%2; its cell stays blank")
        .arg(displayPath(path), why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why));
}

PendingPhoto probePhoto(const QString& path, QString* why) {
    PhotoDecoder decoder(path);
    const QSize upright = decoder.uprightSize();
    QImage image;
    QSize size;
    // Refused where its working copy would have been refused, as the editor does.
    if (upright.isValid()) decoder.setMinimumSize(workingCopySize(upright));
    if (upright.isValid() && !upright.isEmpty() && decoder.memoryCost() > 0 &&
        decodeCostAllowed(decoder.memoryCost())) {
        // Nothing is shown on a screen and the page decodes every photo once from its file:
        // the header's size in the editor's working-copy units lays it out to the pixel.
        image = headerOnlyStandIn();
        size = workingCopySize(upright);
    } else if (!upright.isValid()) {
        // A format that tells its size only when read is read now.
        image = loadWorkingCopy(decoder);
        size = image.size();
    }
    if (image.isNull() && why) *why = decoder.error();
    return {path, image, size.width(), size.height()};
}

// --pattern wins over --background-image and makes the background tiled. Captions are laid out
// against the view size, and their boxes are written into the request.
CollageRequest collageRequest(const CliOptions& o, QSize view) {
    CollageRequest r = styleRequest(o);
    r.view = view;
    r.margins = QMargins(o.marginLeft, o.marginTop, o.marginRight, o.marginBottom);
    r.transparent = o.transparent;
    r.background = o.background;
    r.backgroundTiled = !o.pattern.isEmpty();
    r.backgroundImage = r.backgroundTiled ? o.pattern : o.backgroundImage;
    r.cropTolerance = o.cropTolerance;
    r.border = !o.noBorder;
    r.borderWidth = o.border;
    r.borderColor = o.borderColor;
    r.shadow = o.shadow;
    r.shadowOffset = QPoint(o.shadowDx, o.shadowDy);
    r.shadowColor = o.shadowColor;
    r.smartFraming = o.smartFraming;
    r.seed = o.seed;
    r.captions = cliCaptions(o.texts, QSizeF(view), &r.captionBoxes);
    return r;
}

// Collects, across all cell lists, the paths of cells that await focus and hold an image. Unless
// `lookNow` is set, only cells that axisPlacement cannot place with an identity transform are
// collected. A path is added once per cell.
void frameByFocus(CollageSession& session, bool lookNow) {
    if (!session.document().smartFraming) return;
    const CellDrawContext ctx = session.drawContext();
    QStringList waiting;
    for (const CellList* cells : session.document().allCellLists())
        for (const Cell& c : *cells)
            // A turned cell is drawn from its photo after the page knows its framing.
            if (c.awaitingFocus && !c.image.isNull() && (lookNow || !axisPlacement(c, ctx, QTransform())))
                waiting.append(c.path);
    FocusSource source(lookNow ? FocusSource::Mode::Immediate : FocusSource::Mode::Known);
    source.prepare(waiting);
    // The local source is handed to the session and cleared before it goes out of scope, so no
    // pointer to it outlives the function.
    session.setFocusSource(&source);
    session.setFocusSource(nullptr);
}

FramingFromPhoto framingWhileDrawing(const CollageSession& session, FocusSource& source) {
    // The lambda copies the draw context when it is made and keeps a reference to `source`, which
    // must outlive it. It returns a framed copy, so the document's cell is unchanged.
    return [&source, ctx = session.drawContext()](const Cell& c, const QImage& photo) {
        Cell framed = c;
        framed.takeFocus(source.fromPhoto(c.path, photo), ctx);
        return framed;
    };
}

int cellsOfStyle(const CliOptions& o) {
    // For example, a 4×5 grid gives 20 cells; every other style uses --count.
    return o.style == QLatin1String("grid") ? o.rows * o.cols : o.count;
}

// With --fill the session places the photos itself, readable photos are counted from its loaded
// cells, and nothing is left over. Otherwise the first min(photos, cells) photos are probed in
// parallel; each task writes only its own slot. Warnings are then emitted in argument order, and
// unreadable photos still get a blank cell. The rest is returned, e.g. 25 photos and 20 cells
// leave 5.
QStringList buildNewCollage(CollageSession& session, const CliOptions& o, const QStringList& photos,
                            QSize view, CliReport& report, PageFacts& facts, bool lookNow) {
    CollageRequest request = collageRequest(o, view);
    facts.photosGiven = int(photos.size());
    const int cells = cellsOfStyle(o);
    QStringList left;
    if (o.fill) {
        session.build(request);
        session.fill(photos);
        warnUnreadableCells(session, report);
        for (const auto& c : *session.document().currentCells())
            facts.readable += c.image.isNull() ? 0 : 1;
    } else {
        const int n = int(std::min<qsizetype>(photos.size(), cells));
        std::vector<PendingPhoto> pending(n);
        std::vector<QString> reasons(n);
        parallelFor(n, [&](int i) { pending[i] = probePhoto(photos[i], &reasons[i]); });
        for (int i = 0; i < n; ++i) {
            if (pending[i].image.isNull())
                report.warn(unreadableWarning(photos[i], reasons[i]));
            else
                ++facts.readable;
            request.photos.push_back(std::move(pending[i]));
        }
        left = photos.mid(n);
        session.build(request);
    }
    // Framing is settled before the room checks, which read the built cells.
    frameByFocus(session, lookNow);
    warnWhenNothingShows(session, o, view, !photos.isEmpty(), report);
    return left;
}

// Checks run in order: any placed photo with room (or --allow-empty) passes, then no cell, then no
// room, then nothing given or readable. Only that last case sets `write` to false. The final case
// is cells with room where none holds a photo.
int placementOutcome(const CollageSession& session, const CliOptions& o, const PageFacts& facts,
                     CliReport& report, bool* write) {
    *write = true;
    if (cellsWithRoom(session, true) > 0 || o.allowEmpty) return kExitOk;
    // Settings that leave no cell room: the page is written as warned, yet the run is no success.
    if (session.cellCount() == 0)
        return report.fail(kExitEmpty, QStringLiteral("no photo could be placed: there is no cell"));
    if (cellsWithRoom(session, false) == 0)
        return report.fail(kExitEmpty, QStringLiteral("no photo could be placed: the cells have no room"));
    if (facts.photosGiven == 0 || facts.readable == 0) {
        // Nothing would show: the page is not written, and an existing file stays as it was.
        *write = false;
        const QString why =
            facts.photosGiven == 0 ? (facts.project ? QStringLiteral("the project holds no photo")
                                                    : QStringLiteral("no photo was given"))
            : facts.photosGiven == 1
                ? QStringLiteral("the photo could not be read")
                : QStringLiteral("none of the %1 photos could be read").arg(facts.photosGiven);
        return report.fail(kExitEmpty,
                           why + QStringLiteral(", so the page would be empty; nothing was written "
                                                "(--allow-empty writes it)"));
    }
    return report.fail(kExitEmpty,
                       QStringLiteral("no photo could be placed: no cell that holds one is on the page"));
}

} // namespace tessaly
