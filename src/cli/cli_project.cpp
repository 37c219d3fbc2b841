#include "cli/cli_checks.h"
#include "cli/cli_run.h"

#include "io/native_path.h"
#include "io/project_file.h"
#include "model/page_size.h"
#include "session/canvas.h"

namespace tessaly {

namespace {

// The page and view options over the project's own: a new page or view size lays the
// collage out again at the view size, as resizing the editor's window does.
bool applyPageOptions(Canvas& canvas, const CliOptions& o, QTextStream& err) {
    const bool pageGiven = o.given.contains(QStringLiteral("--page")) || o.preset;
    if (!applyCliPage(canvas, o, true, err)) return false;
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
    }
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

int runProjectCli(const CliOptions& o, QTextStream& err, CommandRunner* desktopRunner) {
    const QString outputError = o.output.isEmpty() ? QString() : outputPathProblem(o.output);
    if (!outputError.isEmpty()) {
        err << "tessaly-cli: " << outputError << "\n";
        return kExitWriteFailed;
    }
    ProjectLoad loaded = readProject(o.project);
    if (!loaded.document) {
        err << "tessaly-cli: " << loaded.error << "\n";
        return kExitUsage;
    }
    if (!o.quiet) {
        for (const QString& p : loaded.missingPhotos)
            err << "warning: cannot find \"" << displayPath(p) << "\"; its cell stays blank\n";
        err.flush();
    }
    Canvas canvas;
    canvas.fixedSeed = o.seed;
    canvas.screenArea = QRect(); // nothing here is shown on a screen
    canvas.restoreDocument(*loaded.document);
    if (!applyPageOptions(canvas, o, err)) return kExitUsage;
    applyStyleOptions(canvas, o);
    applyLookOptions(canvas, o);
    // What the editor does once control returns to it after such changes: the cells are
    // refitted where a relayout asked for it, and every picture is scaled to its cell.
    if (canvas.refillPending) canvas.refitCells();
    canvas.redrawCells();
    addCliCaptions(canvas, o.texts);
    return finishCollage(canvas, o, err, desktopRunner);
}

} // namespace tessaly
