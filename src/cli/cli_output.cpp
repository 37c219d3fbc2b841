// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_output.h"

#include "cli/cli_checks.h"
#include "cli/cli_page.h"
#include "cli/cli_run.h"
#include "io/image_writer.h"
#include "io/native_path.h"
#include "io/project_file.h"
#include "model/page_size.h"
#include "render/pdf_export.h"
#include "session/collage_session.h"
#include "session/collage_session_render.h"
#include "session/focus_source.h"
#include "wallpaper/wallpaper_backend.h"
#include "wallpaper/wallpaper_setter.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace tessaly {

namespace {

// Copies the file to standard output in chunks of 1 << 20 bytes (1 MiB), so a large page is never
// held whole in memory. A failure to open either side gives one message, and a short write stops
// the copy with Qt's error text. The loop ends at the first empty chunk read.
bool copyToStandardOutput(const QString& path, QString* error) {
    QFile in(path);
    QFile out;
    if (!in.open(QIODevice::ReadOnly) ||
        !out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = QStringLiteral("cannot write to standard output");
        return false;
    }
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            *error = QStringLiteral("cannot write to standard output: %1").arg(out.errorString());
            return false;
        }
    }
    return true;
}

// Renders the page once, writes -o from that image (or draws a PDF afresh), then writes a BMP copy
// into the wallpaper folder and asks the desktop to show it. kExitWriteFailed covers a failed
// render, output or wallpaper file; kExitWallpaperNotSet means the file was written but not set.
int writeAndSetWallpaper(const CollageSession& session, const CliOptions& o, const RenderProgress& progress,
                         CommandRunner* desktopRunner, CliReport& report) {
    QString error;
    QStringList warnings;
    // Rendered once: the same pixels go to -o and to the wallpaper file.
    const std::optional<QImage> page = renderPage(session, &error, progress, &warnings);
    // Render warnings are reported even when the render failed, so they come before the failure
    // line.
    for (const QString& w : warnings)
        report.warn(w);
    if (!page) return report.fail(kExitWriteFailed, error);
    if (!o.output.isEmpty()) {
        // Without --format or a telling extension, PNG is assumed, the same default writeOutput
        // uses for its temporary file name.
        const ImageFormat format = outputFormat(o).value_or(ImageFormat::Png);
        const Result written = writeOutput(o, [&](const QString& path) {
            // A PDF is drawn afresh, so that its captions stay text.
            return format == ImageFormat::Pdf ? writeCollageFile(session, path, o, {})
                                              : writeImageFile(*page, path, format);
        });
        if (!written.ok) return report.fail(kExitWriteFailed, written.message);
    }
    // Used only when `desktopRunner` is null; a caller's runner replaces it.
    ProcessRunner realRunner;
    // The desktop is chosen from XDG_CURRENT_DESKTOP. The writer captures `page`, so the wallpaper
    // file holds the same pixels as -o.
    const WallpaperOutcome outcome = setCollageAsWallpaper(
        wallpaperFolderOf(o),
        [&page](const QString& path) { return writeImageFile(*page, path, ImageFormat::Bmp); },
        qEnvironmentVariable("XDG_CURRENT_DESKTOP"), desktopRunner ? *desktopRunner : realRunner);
    if (!outcome.written) return report.fail(kExitWriteFailed, outcome.message);
    if (!outcome.set) return report.fail(kExitWallpaperNotSet, outcome.message);
    report.note(QStringLiteral("desktop background set to \"%1\"").arg(outcome.file));
    return kExitOk;
}

} // namespace

// Any output but "-" is written in place. For "-", the temporary file takes the format's
// extension, e.g. "page.png" when nothing tells the format. The folder is removed when `dir` goes
// out of scope, after the copy.
Result writeOutput(const CliOptions& o, const std::function<Result(const QString& path)>& write) {
    if (o.output != QLatin1String("-")) return write(o.output);
    const QTemporaryDir dir;
    if (!dir.isValid())
        return Result::failure(QStringLiteral("cannot make a temporary folder: %1").arg(dir.errorString()));
    const QString path =
        dir.filePath(QStringLiteral("page.") + imageFormatName(outputFormat(o).value_or(ImageFormat::Png)));
    Result result = write(path);
    QString error;
    // The copy runs only after a successful write; otherwise the write's own result, with its
    // warnings, is returned.
    if (result.ok && !copyToStandardOutput(path, &error)) return Result::failure(error);
    return result;
}

int pdfDpi(const CliOptions& o, const CollageDocument& d) {
    return o.dpi.value_or(presetDpi(d.pagePreset));
}

// Draws the collage straight to the file rather than from a rendered image. PDF goes through
// writePdfFile at pdfDpi, any other format through renderToFile. Both receive the progress
// callback, JPEG quality and the `unread` list through PagePass.
Result writeCollageFile(const CollageSession& session, const QString& path, const CliOptions& o,
                        const RenderProgress& progress, QStringList* unread) {
    PagePass pass;
    pass.progress = progress;
    pass.unread = unread;
    pass.jpegQuality = o.quality;
    FocusSource looks(FocusSource::Mode::Known);
    // The framing callback holds a reference to `looks`, which lives only until this function
    // returns. `pass` must therefore not be kept past the call.
    if (session.document().smartFraming) pass.frameFromPhoto = framingWhileDrawing(session, looks);
    const ImageFormat format = outputFormat(o).value_or(ImageFormat::Png);
    if (format == ImageFormat::Pdf)
        return writePdfFile(session.document(), session.getPageSize(), pdfDpi(o, session.document()), path,
                            pass);
    return renderToFile(session.document(), session.getPageSize(), path, format, pass);
}

// Counts the cells whose image was loaded but whose path is in `unread`, and takes them from the
// photos placed with room. For example, 6 placed with 2 failing gives 4. A path shared by several
// cells counts once per cell. The result is clamped at 0 because failed cells are counted whether
// or not they have room.
int photosShown(const CollageSession& session, const QStringList& unread) {
    int failed = 0;
    for (const Cell& c : *session.document().currentCells())
        failed += !c.image.isNull() && unread.contains(c.path) ? 1 : 0;
    return std::max(0, cellsWithRoom(session, true) - failed);
}

QString wallpaperFolderOf(const CliOptions& o) {
    if (!o.wallpaperFolder.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(o.wallpaperFolder));
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

// The project is saved before any placement check, so it is written even when the run later fails.
// The page entry is added to the report before writing, so a failed write can clear its output.
int finishCollage(CollageSession& session, const CliOptions& o, const PageFacts& facts, CliReport& report,
                  CommandRunner* desktopRunner) {
    // The project keeps each photo's framing, and the wallpaper is drawn on the screen's way.
    if (!o.saveProject.isEmpty() || o.wallpaper) frameByFocus(session);
    if (!o.saveProject.isEmpty()) {
        const Result saved = writeProject(session.document(), o.saveProject);
        if (!saved.ok) return report.fail(kExitWriteFailed, saved.message);
    }
    CliReport::Page page;
    page.size = session.getPageSize();
    page.cells = session.cellCount();
    page.placed = cellsWithRoom(session, true);
    // With neither -o nor --wallpaper, the page only goes into the report.
    if (o.output.isEmpty() && !o.wallpaper) {
        report.addPage(page);
        return kExitOk;
    }
    bool write = true;
    // placementOutcome may report a failure yet leave `write` true. The page is then still
    // written, and that failure code is returned at the end.
    const int placed = placementOutcome(session, o, facts, report, &write);
    if (!write) {
        report.addPage(page);
        return placed;
    }
    RenderProgress progress;
    if (o.progress)
        progress = [&report](int done, int total) {
            report.progress(QStringLiteral("drawing cell %1 of %2").arg(done).arg(total), done == total);
        };
    page.output = o.output;
    report.addPage(page);
    if (o.wallpaper) {
        const int code = writeAndSetWallpaper(session, o, progress, desktopRunner, report);
        // A wallpaper run returns the placement code when everything was written and set;
        // otherwise it returns the write or wallpaper failure.
        return code == kExitOk ? placed : code;
    }
    QStringList unread;
    const Result result = writeOutput(
        o, [&](const QString& path) { return writeCollageFile(session, path, o, progress, &unread); });
    for (const QString& w : result.warnings)
        report.warn(w);
    if (!result.ok) {
        // The report stops naming the output, since no file was written.
        report.pages.back().output.clear();
        return report.fail(kExitWriteFailed, result.message);
    }
    // Replaces the layout's count with the photos actually decoded while drawing.
    report.pages.back().placed = photosShown(session, unread);
    // Applies only when placement had passed. For example, 3 placed photos that all fail to decode
    // give 0 shown, so the run ends with kExitEmpty although the file exists.
    if (placed == kExitOk && !o.allowEmpty && report.pages.back().placed == 0) {
        return report.fail(kExitEmpty, QStringLiteral("none of the photos placed could be read; the page was "
                                                      "written without them"));
    }
    return placed;
}

} // namespace tessaly
