// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_run.h"

#include "cli/cli_book.h"
#include "cli/cli_checks.h"
#include "cli/cli_output.h"
#include "cli/cli_page.h"
#include "cli/cli_report.h"
#include "cli/photo_list.h"
#include "io/native_path.h"
#include "model/page_size.h"
#include "session/collage_session.h"
#include "wallpaper/wallpaper_setter.h"

#include <QSaveFile>

namespace tessaly {

// `boxes` is only ever set to true here, never reset, so the caller must start it at false.
std::vector<Caption> cliCaptions(const std::vector<CliText>& texts, QSizeF page, bool* boxes) {
    std::vector<Caption> out;
    for (const CliText& t : texts) {
        // Placed as "Add Text" places a blank caption, then given the options' fields.
        Caption item;
        // holdText places the caption as a blank one on a page of this size before the options'
        // fields are copied in; fitToText comes last so the box matches the final text and font.
        item.holdText(page);
        item.text = t.text.trimmed();
        item.x = float(t.at.x());
        item.y = float(t.at.y());
        item.fontName = t.font;
        item.fontSize = t.size;
        item.textColor = t.color;
        item.bold = t.bold;
        item.italic = t.italic;
        item.underline = t.underline;
        item.strikeout = t.strikeout;
        item.alignment = t.align;
        item.shadowOffsetX = t.shadowDx;
        item.shadowOffsetY = t.shadowDy;
        item.shadowColor = t.shadowColor;
        if (t.boxColor) {
            *boxes = true;
            item.backColor = *t.boxColor;
            item.backOpacity = t.boxOpacity;
        }
        item.fitToText();
        out.push_back(item);
    }
    return out;
}

// The page passed on is the document's client area, the size the captions are placed against.
void addCliCaptions(CollageSession& session, const std::vector<CliText>& texts) {
    const QSizeF page(session.document().clientWidth, session.document().clientHeight);
    bool boxes = false;
    const std::vector<Caption> captions = cliCaptions(texts, page, &boxes);
    session.addCaptions(captions, boxes);
}

// Rows, columns and count are copied whatever the style; any name other than grid, classic or fit
// gives Free, with the shape set only for circular or heart, else left at the request's default.
CollageRequest styleRequest(const CliOptions& o) {
    CollageRequest r;
    r.rows = o.rows;
    r.cols = o.cols;
    r.count = o.count;
    r.spacing = o.spacing;
    if (o.style == QLatin1String("grid")) {
        r.style = CollageStyle::Grid;
    } else if (o.style == QLatin1String("classic")) {
        r.style = CollageStyle::Classic;
    } else if (o.style == QLatin1String("fit")) {
        r.style = CollageStyle::Fit;
    } else {
        r.style = CollageStyle::Free;
        if (o.style == QLatin1String("circular")) r.shape = FreeShape::Circular;
        if (o.style == QLatin1String("heart")) r.shape = FreeShape::Heart;
    }
    return r;
}

void applyCliStyle(CollageSession& session, const CliOptions& o) {
    session.enterStyle(styleRequest(o));
}

// A preset takes precedence over --page; with onlyWhenGiven false the --page value is applied even
// when it was not given. The size check runs either way, so a size kept from a saved project is
// checked too.
bool applyCliPage(CollageSession& session, const CliOptions& o, bool onlyWhenGiven, CliReport& report) {
    if (o.preset)
        session.choosePage(*o.preset);
    else if (!onlyWhenGiven || o.given.contains(QStringLiteral("--page")))
        session.choosePage(kPresetCustom, o.page);
    const QSize page = session.getPageSize();
    const QString sizeError = pageSizeError(page.width(), page.height());
    if (sizeError.isEmpty()) return true;
    report.fail(kExitUsage, sizeError);
    return false;
}

namespace {

// What can be found wrong before any photo is read or drawn: the output's folder, the
// wallpaper's folder.
int checkTargets(const CliOptions& o, CliReport& report) {
    // "-" names the standard output, which has no path to check.
    const bool named = !o.output.isEmpty() && o.output != QLatin1String("-");
    // A book's files are numbered beside the name given: its folder is what matters.
    const QString outputError = named ? outputPathProblem(o.output) : QString();
    if (!outputError.isEmpty()) return report.fail(kExitWriteFailed, outputError);
    if (o.wallpaper) {
        const QString folder = wallpaperFolderOf(o);
        const QString folderError =
            folder.isEmpty() ? QStringLiteral("no pictures folder is known: use --wallpaper-folder DIR")
                             : wallpaperFolderProblem(folder);
        if (!folderError.isEmpty()) return report.fail(kExitWriteFailed, folderError);
    }
    return kExitOk;
}

int runCollage(const CliOptions& o, CliReport& report, CommandRunner* desktopRunner,
               const CliStreams& streams) {
    // Targets are checked before any photo is listed or read, so a bad output path fails at once.
    if (const int code = checkTargets(o, report); code != kExitOk) return code;
    const PhotoListing listing = collectPhotos(o, streams.standardInput);
    if (!listing.error.isEmpty()) return report.fail(kExitUsage, listing.error);
    for (const QString& w : listing.warnings)
        report.warn(w);
    // The count is of photos listed, before any of them is read.
    report.photosGiven = int(listing.photos.size());

    // Book options are tested first, so --per-page or --pages take precedence over --project.
    if (o.perPage > 0 || o.pages > 0) return runBook(o, listing.photos, report);
    if (!o.project.isEmpty()) return runProjectCli(o, listing.photos, report, desktopRunner);

    CollageSession session;
    if (!applyCliPage(session, o, false, report)) return kExitUsage;
    // The view defaults to the page size.
    const QSize view = o.view.value_or(session.getPageSize());
    PageFacts facts;
    // The copy carries the filled-in captions and any changed count to the build only;
    // finishCollage still receives the original options.
    CliOptions single = o;
    single.texts = captionsWithFields(o.texts, {1, 1, listing.photos.value(0)});
    // The Fit style shows every photo given unless told how many.
    if (o.style == QLatin1String("fit") && !o.given.contains(QStringLiteral("--count")))
        single.count = int(std::min<qsizetype>(listing.photos.size(), kMaxFitPhotos));
    // Photos not in the focus cache are looked at as the page decodes them.
    const QStringList left = buildNewCollage(session, single, listing.photos, view, report, facts, false);
    report.notFitted(left, session.cellCount());
    return finishCollage(session, o, facts, report, desktopRunner);
}

bool writeJsonReport(const CliOptions& o, const QByteArray& json, QTextStream& out, QTextStream& err) {
    // Only called when o.json holds a value; an empty path sends the report to the standard
    // output.
    if (o.json->isEmpty()) {
        out << QString::fromUtf8(json);
        out.flush();
        return true;
    }
    QSaveFile file(*o.json);
    // QSaveFile writes a temporary file and replaces the target only on commit, so a failed write
    // leaves an existing report unchanged.
    if (file.open(QIODevice::WriteOnly) && file.write(json) == json.size() && file.commit()) return true;
    err << "tessaly-cli: cannot write the report \"" << displayPath(*o.json) << "\": " << file.errorString()
        << "\n";
    err.flush();
    return false;
}

} // namespace

int runCli(const CliOptions& o, QTextStream& out, QTextStream& err, CommandRunner* desktopRunner,
           const CliStreams& streams) {
    if (o.help) {
        out << cliUsage();
        return kExitOk;
    }
    if (o.version) {
        out << "tessaly-cli " << TESSALY_VERSION << "\n";
        return kExitOk;
    }
    CliOptions options = o;
    // Progress lines need both a terminal on the error stream and no --quiet.
    options.progress = streams.errorIsTerminal && !o.quiet;
    CliReport report(err, o.quiet);
    report.output = o.output;
    const int code = runCollage(options, report, desktopRunner, streams);
    // A failed report keeps the run's own failure code, for example 4 stays 4, and turns a
    // successful run into kExitWriteFailed.
    if (o.json && !writeJsonReport(o, report.json(code), out, err)) return code ? code : kExitWriteFailed;
    return code;
}

int runCliArguments(const QStringList& args, QTextStream& out, QTextStream& err, CommandRunner* desktopRunner,
                    const CliStreams& streams) {
    const CliParse parsed = parseCliArguments(args);
    // A parse failure ends before any report exists, so no JSON is written for it.
    if (!parsed.options) {
        err << "tessaly-cli: " << parsed.error << " (see --help)\n";
        return kExitUsage;
    }
    return runCli(*parsed.options, out, err, desktopRunner, streams);
}

} // namespace tessaly
