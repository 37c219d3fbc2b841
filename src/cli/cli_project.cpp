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
#include "session/canvas.h"
#include "session/photo_problem.h"

namespace tessaly {

namespace {

// The page and view options over the project's own: a new page or view size lays the
// collage out again at the view size, as resizing the editor's window does.
bool applyPageOptions(Canvas& canvas, const CliOptions& o, CliReport& report) {
    const bool pageGiven = o.given.contains(QStringLiteral("--page")) || o.preset;
    if (!applyCliPage(canvas, o, true, report)) return false;
    const QSize page = canvas.getPageSize();
    if (pageGiven || o.view) {
        const QSize view = o.view.value_or(page);
        canvas.resize(view.width(), view.height());
    }
    return true;
}

void applyStyleOptions(Canvas& canvas, const CliOptions& o) {
    auto given = [&o](const char* name) { return o.given.contains(QLatin1String(name)); };
    if (given("--style")) {
        applyCliStyle(canvas, o);
    } else if ((given("--rows") || given("--cols")) && canvas.doc.style == CollageStyle::Grid) {
        canvas.setGridSize(given("--rows") ? o.rows : canvas.doc.rows,
                           given("--cols") ? o.cols : canvas.doc.cols);
    } else if (given("--count") && canvas.doc.style == CollageStyle::Classic) {
        canvas.setClassicCount(o.count);
    } else if (given("--count") && canvas.doc.style == CollageStyle::Free) {
        canvas.setFreeCount(o.count);
    } else if (given("--count") && canvas.doc.style == CollageStyle::Fit) {
        canvas.setFitCount(o.count);
    }
    if (given("--crop-tolerance")) canvas.setFitCrop(o.cropTolerance);
    if (given("--spacing")) canvas.setSpacing(o.spacing);
    if (given("--margins")) canvas.setMargins(o.marginLeft, o.marginTop, o.marginRight, o.marginBottom);
}

void applyLookOptions(Canvas& canvas, const CliOptions& o) {
    auto given = [&o](const char* name) { return o.given.contains(QLatin1String(name)); };
    if (given("--background")) canvas.setBackgroundColor(o.background);
    if (given("--background-image")) canvas.setBackgroundImage(o.backgroundImage, 0);
    if (given("--pattern")) canvas.setBackgroundImage(o.pattern, 1);
    if (given("--transparent")) canvas.setTransparent(true);
    if (given("--no-border")) canvas.setBorderEnabled(false);
    if (given("--border") || given("--border-color"))
        canvas.setBorder(given("--border") ? o.border : canvas.doc.borderWidth,
                         given("--border-color") ? o.borderColor : canvas.doc.borderColor);
    if (given("--shadow")) canvas.setShadowEnabled(true);
    if (given("--shadow") || given("--shadow-color"))
        canvas.setShadow(given("--shadow") ? o.shadowDx : canvas.doc.shadowOffsetX,
                         given("--shadow") ? o.shadowDy : canvas.doc.shadowOffsetY,
                         given("--shadow-color") ? o.shadowColor : canvas.doc.shadowColor);
}

} // namespace

std::optional<CollageDocument> loadTemplate(const CliOptions& o, bool keepsOwnPhotos, CliReport& report) {
    ProjectLoad loaded = readProject(o.project);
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
    return std::move(*loaded.document);
}

bool setUpProjectCanvas(Canvas& canvas, const CollageDocument& project, const CliOptions& o,
                        CliReport& report) {
    canvas.fixedSeed = o.seed;
    canvas.screenArea = QRect(); // nothing here is shown on a screen
    canvas.restoreDocument(project);
    if (!applyPageOptions(canvas, o, report)) return false;
    applyStyleOptions(canvas, o);
    applyLookOptions(canvas, o);
    if (o.given.contains(QLatin1String("--framing"))) canvas.setSmartFraming(o.smartFraming);
    // What the editor does once control returns to it after such changes: the cells are
    // refitted where a relayout asked for it, and every picture is scaled to its cell.
    if (canvas.refillPending) canvas.refitCells();
    canvas.redrawCells();
    return true;
}

QStringList fillTemplate(Canvas& canvas, const QStringList& photos, bool keepOwnPhotos, CliReport& report,
                         PageFacts& facts) {
    CellList& cells = *canvas.doc.currentCells();
    const int n = int(std::min<qsizetype>(photos.size(), qsizetype(cells.size())));
    std::vector<PendingPhoto> probed(n);
    std::vector<QString> reasons(n);
    parallelFor(n, [&](int i) { probed[i] = probePhoto(photos[i], &reasons[i]); });
    const CellDrawContext ctx = canvas.drawContext();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (int(i) < n) {
            const PendingPhoto& p = probed[i];
            if (p.image.isNull()) report.warn(unreadableWarning(p.path, reasons[i]));
            cells[i].assignPhoto(p.path, p.image, p.imageWidth, p.imageHeight, ctx);
        } else if (!keepOwnPhotos && cells[i].hasPhoto()) {
            cells[i].clearPhoto(ctx);
        }
    }
    // The Fit style follows its photos' shapes: the template's arrangement is made afresh.
    if (canvas.doc.style == CollageStyle::Fit) canvas.relayout(LayoutMode::Resize);
    frameByFocus(canvas);
    facts.photosGiven = 0;
    facts.readable = 0;
    for (const CImgRect& c : cells) {
        facts.photosGiven += c.hasPhoto() ? 1 : 0;
        facts.readable += c.image.isNull() ? 0 : 1;
    }
    return photos.mid(n);
}

int runProjectCli(const CliOptions& o, const QStringList& photos, CliReport& report,
                  CommandRunner* desktopRunner) {
    const bool asTemplate = !photos.isEmpty();
    const std::optional<CollageDocument> project =
        loadTemplate(o, !asTemplate || o.keepTemplatePhotos, report);
    if (!project) return kExitUsage;
    Canvas canvas;
    if (!setUpProjectCanvas(canvas, *project, o, report)) return kExitUsage;
    PageFacts facts;
    facts.project = true;
    const QStringList left = fillTemplate(canvas, photos, o.keepTemplatePhotos || !asTemplate, report, facts);
    report.notFitted(left, canvas.cellCount());
    addCliCaptions(canvas, captionsWithFields(o.texts, {1, 1, photos.value(0)}));
    return finishCollage(canvas, o, facts, report, desktopRunner);
}

} // namespace tessaly
