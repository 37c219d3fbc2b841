// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_project.h"

#include "cli/cli_checks.h"
#include "cli/cli_output.h"
#include "cli/cli_page.h"
#include "cli/cli_run.h"
#include "io/parallel.h"

#include "io/native_path.h"
#include "io/project_file.h"
#include "model/page_size.h"
#include "session/collage_session.h"
#include "session/photo_problem.h"

namespace tessaly {

namespace {

// The page and view options over the project's own: a new page or view size lays the
// collage out again at the view size, as resizing the editor's window does.
bool applyPageOptions(CollageSession& session, const CliOptions& o, CliReport& report) {
    // The page counts as given when --page is on the command line or a preset was chosen;
    // applyCliPage is called with onlyWhenGiven true, so otherwise the project's own page size
    // stays.
    const bool pageGiven = o.given.contains(QStringLiteral("--page")) || o.preset;
    if (!applyCliPage(session, o, true, report)) return false;
    const QSize page = session.getPageSize();
    // A project with neither a new page nor --view keeps the layout it was saved with; otherwise
    // the view defaults to the page, so --page 3000x2000 without --view lays the collage out at
    // 3000x2000.
    if (pageGiven || o.view) {
        const QSize view = o.view.value_or(page);
        session.resize(view.width(), view.height());
    }
    return true;
}

// At most one layout change is made, in this order: --style enters that style afresh; otherwise
// --rows/--cols act only on a Grid project, and --count only on a Classic, Free or Fit project,
// each keeping the project's style.
void applyStyleOptions(CollageSession& session, const CliOptions& o) {
    auto given = [&o](const char* name) { return o.given.contains(QLatin1String(name)); };
    if (given("--style")) {
        applyCliStyle(session, o);
    } else if ((given("--rows") || given("--cols")) && session.document().style == CollageStyle::Grid) {
        // The dimension not given keeps the project's value: --rows 4 alone on a 3 by 5 grid gives
        // 4 by 5.
        session.setGridSize(given("--rows") ? o.rows : session.document().rows,
                            given("--cols") ? o.cols : session.document().cols);
    } else if (given("--count") && session.document().style == CollageStyle::Classic) {
        session.setClassicCount(o.count);
    } else if (given("--count") && session.document().style == CollageStyle::Free) {
        session.setFreeCount(o.count);
    } else if (given("--count") && session.document().style == CollageStyle::Fit) {
        session.setFitCount(o.count);
    }
    // These three apply whichever branch above was taken, or none.
    if (given("--crop-tolerance")) session.setFitCrop(o.cropTolerance);
    if (given("--spacing")) session.setSpacing(o.spacing);
    if (given("--margins")) session.setMargins(o.marginLeft, o.marginTop, o.marginRight, o.marginBottom);
}

// Each setting replaces the project's only when its option was given; everything else stays as
// saved.
void applyLookOptions(CollageSession& session, const CliOptions& o) {
    auto given = [&o](const char* name) { return o.given.contains(QLatin1String(name)); };
    if (given("--background")) session.setBackgroundColor(o.background);
    if (given("--background-image"))
        session.setBackgroundImage(o.backgroundImage, BackgroundImageMode::Stretched);
    // With both --background-image and --pattern, the pattern is set second and so is the one
    // kept.
    if (given("--pattern")) session.setBackgroundImage(o.pattern, BackgroundImageMode::Tiled);
    if (given("--transparent")) session.setTransparent(true);
    if (given("--no-border")) session.setBorderEnabled(false);
    // Width and colour are set in one call, so the one not given is read back from the document.
    if (given("--border") || given("--border-color"))
        session.setBorder(given("--border") ? o.border : session.document().borderWidth,
                          given("--border-color") ? o.borderColor : session.document().borderColor);
    if (given("--shadow")) session.setShadowEnabled(true);
    // --shadow turns the shadow on, while --shadow-color alone only recolours it and leaves a
    // shadow that was off still off.
    if (given("--shadow") || given("--shadow-color"))
        session.setShadow(given("--shadow") ? o.shadowDx : session.document().shadowOffsetX,
                          given("--shadow") ? o.shadowDy : session.document().shadowOffsetY,
                          given("--shadow-color") ? o.shadowColor : session.document().shadowColor);
}

} // namespace

std::optional<CollageDocument> loadTemplate(const CliOptions& o, bool keepsOwnPhotos, CliReport& report) {
    ProjectLoad loaded = readProject(o.project);
    // A project that cannot be read is a usage failure carrying the reader's own message.
    if (!loaded.document) {
        report.fail(kExitUsage, loaded.error);
        return std::nullopt;
    }
    // Photos that are replaced do not matter; those kept are missed.
    if (keepsOwnPhotos)
        for (const QString& p : loaded.missingPhotos)
            report.warn(photoIsMissing(p)
                            ? QStringLiteral("cannot find \"%1\"; its cell stays blank").arg(displayPath(p))
                            : unreadableWarning(p, photoProblem(p)));
    // The document is moved out of the load result rather than copied.
    return std::move(*loaded.document);
}

bool setUpProjectSession(CollageSession& session, const CollageDocument& project, const CliOptions& o,
                         CliReport& report) {
    // The seed is fixed before the document is restored, so any random choice made while laying it
    // out follows the given seed.
    session.setFixedSeed(o.seed);
    session.setScreenArea(QRect()); // nothing here is shown on a screen
    // The project is restored first so that every option applied after it overrides the saved
    // value.
    session.restoreDocument(project);
    // The page and view are set before style and look, so a style relayout works at the size just
    // chosen.
    if (!applyPageOptions(session, o, report)) return false;
    applyStyleOptions(session, o);
    applyLookOptions(session, o);
    if (o.given.contains(QLatin1String("--framing"))) session.setSmartFraming(o.smartFraming);
    // What the editor does once control returns to it after such changes: the cells are
    // refitted where a relayout asked for it, and every picture is scaled to its cell.
    session.settle();
    return true;
}

QStringList fillTemplate(CollageSession& session, const QStringList& photos, bool keepOwnPhotos,
                         CliReport& report, PageFacts& facts) {
    const CellList* current = session.document().currentCells();
    // Only as many photos as there are cells are placed: 12 photos into 9 cells gives n = 9 and
    // returns the last 3; with no current cell list n is 0 and every photo is returned.
    const int n = current ? int(std::min<qsizetype>(photos.size(), qsizetype(current->size()))) : 0;
    std::vector<PendingPhoto> probed(n);
    std::vector<QString> reasons(n);
    // Headers are probed on every core; each index writes only its own slot, which is why both
    // vectors are sized beforehand.
    parallelFor(n, [&](int i) { probed[i] = probePhoto(photos[i], &reasons[i]); });
    // Warnings are issued after the parallel pass, so their order follows the photo list and not
    // the threads.
    for (int i = 0; i < n; ++i)
        if (probed[size_t(i)].image.isNull())
            report.warn(unreadableWarning(probed[size_t(i)].path, reasons[size_t(i)]));
    session.replacePhotos(probed, keepOwnPhotos);
    // The Fit style follows its photos' shapes: the template's arrangement is made afresh.
    if (session.document().style == CollageStyle::Fit) session.relayout(LayoutMode::Resize);
    // Framing comes after the Fit relayout, so it works on the final cells.
    frameByFocus(session);
    // Counts come from the cells after replacing, so kept template photos count too; a cell whose
    // photo could not be decoded counts as given but not readable.
    facts.photosGiven = 0;
    facts.readable = 0;
    static const CellList none;
    const CellList* cells = session.document().currentCells();
    // With no current cell list the loop walks an empty static list, leaving both counts at zero.
    for (const Cell& c : cells ? *cells : none) {
        facts.photosGiven += c.hasPhoto() ? 1 : 0;
        facts.readable += c.image.isNull() ? 0 : 1;
    }
    return photos.mid(n);
}

int runProjectCli(const CliOptions& o, const QStringList& photos, CliReport& report,
                  CommandRunner* desktopRunner) {
    // Photos on the command line make the project a template; without any, the project is rendered
    // with its own photos.
    const bool asTemplate = !photos.isEmpty();
    const std::optional<CollageDocument> project =
        loadTemplate(o, !asTemplate || o.keepTemplatePhotos, report);
    if (!project) return kExitUsage;
    CollageSession session;
    if (!setUpProjectSession(session, *project, o, report)) return kExitUsage;
    PageFacts facts;
    facts.project = true;
    const QStringList left =
        fillTemplate(session, photos, o.keepTemplatePhotos || !asTemplate, report, facts);
    report.notFitted(left, session.cellCount());
    // A project run is a single page, so {page} and {pages} are both 1 and {name} and {date} come
    // from the first photo given.
    addCliCaptions(session, captionsWithFields(o.texts, {1, 1, photos.value(0)}));
    return finishCollage(session, o, facts, report, desktopRunner);
}

} // namespace tessaly
