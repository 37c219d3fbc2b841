// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_book.h"

#include "cli/cli_checks.h"
#include "cli/cli_output.h"
#include "cli/cli_page.h"
#include "cli/cli_project.h"
#include "cli/cli_run.h"
#include "model/page_size.h"
#include "render/pdf_export.h"
#include "session/collage_session.h"

#include <QRandomGenerator>

#include <cmath>
#include <memory>

namespace tessaly {

namespace {

// How the pages of a book are laid out: the options every page shares, and the photos a page.
struct BookPlan {
    // The options every page starts from; pageOptions copies them and adjusts the copy for each
    // page.
    CliOptions page;
    int perPage = 0;
    int pages = 0;
    // Set only when a .tsp template was given; each page's session is set up from this same
    // document.
    std::optional<CollageDocument> project;
    // Page i gets firstSeed + i, wrapping in uint32 arithmetic, so the same --seed always gives
    // the same book.
    std::uint32_t firstSeed = 0;
};

// The options of one page: its own seed, its captions' fields filled in, and in the styles
// with a count, as many cells as it has photos.
CliOptions pageOptions(const BookPlan& plan, int index, const QStringList& photos) {
    CliOptions o = plan.page;
    o.seed = plan.firstSeed + std::uint32_t(index);
    o.texts = captionsWithFields(plan.page.texts, {index + 1, plan.pages, photos.value(0)});
    // Grid cells come from rows and cols. Any other style gets one cell per photo on the page
    // unless --count was given. For example, 10 photos at 4 a page leave the last page with count
    // 2.
    if (o.style != QLatin1String("grid") && !o.given.contains(QStringLiteral("--count")))
        o.count = int(photos.size());
    return o;
}

// The page's canvas, made afresh for each page so that only one page lives at a time.
std::unique_ptr<CollageSession> makePage(const BookPlan& plan, int index, const QStringList& all,
                                         CliReport& report, PageFacts& facts) {
    // The page's slice of the photos: with perPage 4, index 2 takes photos 8 to 11. The last page
    // may get fewer photos, or none at all.
    const QStringList photos = all.mid(qsizetype(index) * plan.perPage, plan.perPage);
    const CliOptions o = pageOptions(plan, index, photos);
    auto session = std::make_unique<CollageSession>();
    QStringList left;
    if (plan.project) {
        // On failure the report already holds the error; a null return stops the book.
        if (!setUpProjectSession(*session, *plan.project, o, report)) return nullptr;
        facts.project = true;
        // Returns the photos that found no cell, which are reported just below.
        left = fillTemplate(*session, photos, o.keepTemplatePhotos, report, facts);
        addCliCaptions(*session, o.texts);
    } else {
        if (!applyCliPage(*session, o, false, report)) return nullptr;
        const QSize view = o.view.value_or(session->getPageSize());
        left = buildNewCollage(*session, o, photos, view, report, facts);
    }
    report.notFitted(left, session->cellCount());
    // Only a warning here. record counts the page as empty, and runBook fails at the end unless
    // --allow-empty is set.
    if (cellsWithRoom(*session, true) == 0)
        report.warn(QStringLiteral("page %1 shows no photo").arg(index + 1));
    return session;
}

// The grid of a book whose rows and columns are not given: near-square cells for the page's
// proportions, enough for `perPage` photos.
void fitGrid(CliOptions& o, int perPage) {
    const double aspect = double(o.view.value_or(o.page).width()) / o.view.value_or(o.page).height();
    // Columns are ceil(sqrt(perPage * aspect)), clamped to 1..100. For example, 12 photos on
    // 1600x1200 give aspect 1.333, sqrt(16) = 4 columns, and then ceil(12 / 4) = 3 rows.
    const int cols = std::clamp(int(std::ceil(std::sqrt(perPage * aspect))), 1, 100);
    o.cols = cols;
    o.rows = std::clamp((perPage + cols - 1) / cols, 1, 100);
}

// Fills in the plan; a usage error (kExitUsage) when the photos a page cannot fit its cells.
int planBook(const CliOptions& o, int photoCount, CliReport& report, BookPlan& plan) {
    plan.page = o;
    // Whichever of --pages and --per-page was given yields the other by rounding up. For 10 photos
    // with --pages 3, perPage becomes ceil(10 / 3) = 4.
    plan.pages = o.pages > 0 ? o.pages : (photoCount + o.perPage - 1) / o.perPage;
    plan.perPage = o.perPage > 0 ? o.perPage : (photoCount + o.pages - 1) / o.pages;
    // Trims pages that no photo would reach, keeping at least one. For 5 photos with --pages 4,
    // perPage is 2 and pages becomes min(4, 3) = 3. With no photos and --per-page 4, pages becomes
    // max(1, 0) = 1, which is one empty page.
    plan.pages =
        std::max(1, std::min(plan.pages, (photoCount + plan.perPage - 1) / std::max(plan.perPage, 1)));
    plan.perPage = std::max(plan.perPage, 1);
    // Without --seed, a random first seed is drawn.
    plan.firstSeed = o.seed.value_or(QRandomGenerator::global()->generate());
    int capacity = 0;
    if (!o.project.isEmpty()) {
        plan.project = loadTemplate(o, o.keepTemplatePhotos, report);
        if (!plan.project) return kExitUsage;
        // A throwaway session, used only to count the template's cells.
        CollageSession probe;
        if (!setUpProjectSession(probe, *plan.project, o, report)) return kExitUsage;
        capacity = probe.cellCount();
    } else if (o.style == QLatin1String("grid")) {
        // fitGrid runs only when neither --rows nor --cols was given; otherwise the given or
        // default rows and cols count as they are.
        if (!o.given.contains(QStringLiteral("--rows")) && !o.given.contains(QStringLiteral("--cols")))
            fitGrid(plan.page, plan.perPage);
        capacity = plan.page.rows * plan.page.cols;
    } else {
        // Without --count, capacity is the page's photo count capped at 100, so more than 100
        // photos a page fails the check below.
        capacity = o.given.contains(QStringLiteral("--count")) ? o.count : std::min(plan.perPage, 100);
    }
    // For example, --per-page 12 with --rows 3 --cols 3 gives a capacity of 9 and is refused.
    if (plan.perPage > capacity)
        return report.fail(kExitUsage, QStringLiteral("%1 photos a page do not fit the %2 cells of a page")
                                           .arg(plan.perPage)
                                           .arg(capacity));
    return kExitOk;
}

// The PDF resolution: --dpi, else the one of the page preset asked for or the template's.
int bookDpi(const BookPlan& plan) {
    // The preset is --preset, else the template's preset, else kPresetCustom.
    const int preset = plan.page.preset.value_or(plan.project ? plan.project->pagePreset : kPresetCustom);
    return plan.page.dpi.value_or(presetDpi(preset));
}

} // namespace

// Uses at least three digits, more when the page total needs them: 1500 pages give
// "book-0001.jpg". A dot counts as the extension only if it comes after the last slash and is not
// the first character of the name. So "dir.d/book" becomes "dir.d/book-001" and ".hidden" becomes
// ".hidden-001".
QString numberedPageFile(const QString& output, int page, int pages) {
    const int digits = std::max(3, int(QString::number(pages).size()));
    const qsizetype slash = output.lastIndexOf(QLatin1Char('/'));
    qsizetype dot = output.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1) dot = output.size();
    return output.left(dot) + QStringLiteral("-%1").arg(page, digits, 10, QLatin1Char('0')) + output.mid(dot);
}

int runBook(const CliOptions& o, const QStringList& photos, CliReport& report) {
    // Refused before any planning, unless --allow-empty asks for a single empty page.
    if (photos.isEmpty() && !o.allowEmpty)
        return report.fail(kExitEmpty,
                           QStringLiteral("no photo was given, so the book would be empty; nothing "
                                          "was written (--allow-empty writes one empty page)"));
    BookPlan plan;
    if (const int code = planBook(o, int(photos.size()), report, plan); code != kExitOk) return code;
    int emptyPages = 0;
    // The second argument is true only on the last page.
    auto showProgress = [&](int index) {
        if (o.progress)
            report.progress(QStringLiteral("page %1 of %2").arg(index + 1).arg(plan.pages),
                            index + 1 == plan.pages);
    };
    QStringList unread; // of the page drawn last
    // Adds one page to the report and counts it as empty when no photo shows. Clearing `unread`
    // afterwards keeps that list to the photos of one page.
    auto record = [&](const CollageSession& session, int index, const QString& file) {
        CliReport::Page page;
        page.number = index + 1;
        page.size = session.getPageSize();
        page.cells = session.cellCount();
        page.placed = photosShown(session, unread);
        page.output = file;
        emptyPages += page.placed == 0 ? 1 : 0;
        report.addPage(page);
        unread.clear();
    };

    // One PDF: the writer asks for pages by index, and each page is built only when it is asked
    // for.
    if (outputFormat(o) == ImageFormat::Pdf) {
        // The PdfPage returned points into this session's document, so the session is kept alive
        // until the next page is asked for or the writing ends.
        std::unique_ptr<CollageSession> current;
        int made = 0;
        const Result written = writeOutput(o, [&](const QString& path) {
            PagePass pass;
            pass.unread = &unread;
            return writePdfPages(
                plan.pages,
                [&](int index) {
                    // The page drawn last is counted, then let go before the next is made.
                    if (current) record(*current, index - 1, o.output);
                    current.reset();
                    PageFacts facts;
                    showProgress(index);
                    current = makePage(plan, index, photos, report, facts);
                    // A null document together with the report's error ends the PDF.
                    if (!current) return PdfPage{nullptr, {}, report.error};
                    // Remembers the last page built, so that page can be recorded after the writer
                    // returns.
                    made = index + 1;
                    return PdfPage{&current->document(), current->getPageSize(), {}};
                },
                bookDpi(plan), path, pass);
        });
        // The last page never gets a following call that would record it, so it is recorded here.
        if (current) record(*current, made - 1, o.output);
        for (const QString& w : written.warnings)
            report.warn(w);
        // The PDF was not written, so no page keeps a file name in the report. If a page failed to
        // build, report.error is set and the exit is a usage error; otherwise it is a write
        // failure.
        if (!written.ok) {
            for (auto& p : report.pages)
                p.output.clear();
            return report.error.isEmpty() ? report.fail(kExitWriteFailed, written.message) : kExitUsage;
        }
    } else {
        // For an image format, each page is written to its own numbered file in turn.
        for (int index = 0; index < plan.pages; ++index) {
            PageFacts facts;
            showProgress(index);
            const std::unique_ptr<CollageSession> session = makePage(plan, index, photos, report, facts);
            if (!session) return kExitUsage;
            const QString file = numberedPageFile(o.output, index + 1, plan.pages);
            const Result written = writeCollageFile(*session, file, o, {}, &unread);
            for (const QString& w : written.warnings)
                report.warn(w);
            // Stops at the first write that fails; files already written for earlier pages stay on
            // disk.
            if (!written.ok) return report.fail(kExitWriteFailed, written.message);
            record(*session, index, file);
        }
    }
    // Checked only after every page has been written; "%3" adds the "s" for a single page, as in
    // "1 of the 3 pages shows no photo".
    if (emptyPages > 0 && !o.allowEmpty)
        return report.fail(kExitEmpty, QStringLiteral("%1 of the %2 pages show%3 no photo")
                                           .arg(emptyPages)
                                           .arg(plan.pages)
                                           .arg(emptyPages == 1 ? QStringLiteral("s") : QString()));
    return kExitOk;
}

} // namespace tessaly
