#include "cli/cli_run.h"

#include "cli/cli_checks.h"

#include "io/image_io.h"
#include "io/image_writer.h"
#include "io/native_path.h"
#include "io/parallel.h"
#include "io/project_file.h"
#include "model/page_size.h"
#include "output/wallpaper_backend.h"
#include "output/wallpaper_setter.h"
#include "session/canvas.h"
#include "session/canvas_render.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessaly {

namespace {

// Every regular file with a photo's extension, names that are not valid UTF-8 included.
QStringList photosOfFolder(const QString& dir) {
    QStringList out;
    const QDir folder(dir);
    for (const QString& name : regularFilesIn(dir).value_or(QStringList()))
        if (isAcceptedPhoto(name)) out.push_back(folder.filePath(name));
    return out;
}

// Lays the photos out from their header sizes (upright): no working copy is decoded, since
// nothing is shown on a screen and the page decodes every photo once from its file. A photo
// whose header cannot be read is a blank cell with a warning now; one whose data cannot be
// read is warned about when the page is drawn.
void loadPendingPhotos(Canvas& canvas, const QStringList& photos, size_t cellCount, bool quiet,
                       QTextStream& err) {
    const int n = int(std::min<size_t>(photos.size(), cellCount));
    std::vector<PendingPhoto> pending(n);
    std::vector<QString> reasons(n);
    parallelFor(n, [&](int i) {
        PhotoDecoder decoder(photos[i]);
        const QSize upright = decoder.uprightSize();
        QImage image;
        QSize size;
        // Refused where its working copy would have been refused, as the editor does.
        if (upright.isValid()) decoder.setMinimumSize(workingCopySize(upright));
        if (upright.isValid() && !upright.isEmpty() && decoder.memoryCost() > 0 &&
            decodeCostAllowed(decoder.memoryCost())) {
            image = headerOnlyStandIn();
            // The editor's working copy units, so the layout matches the editor's to the pixel.
            size = workingCopySize(upright);
        } else if (!upright.isValid()) {
            // A format that tells its size only when read is read now.
            image = loadWorkingCopy(decoder);
            size = image.size();
        }
        if (image.isNull()) reasons[i] = decoder.error();
        pending[i] = {photos[i], image, size.width(), size.height()};
    });
    for (int i = 0; i < n; ++i) {
        if (pending[i].image.isNull() && !quiet)
            err << "warning: cannot read \"" << displayPath(photos[i]) << "\""
                << (reasons[i].isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reasons[i]))
                << "; its cell stays blank\n";
        canvas.pendingPhotos.push_back(std::move(pending[i]));
    }
    err.flush();
}

void warnUnreadableCells(const Canvas& canvas, QTextStream& err) {
    QStringList warned;
    for (const auto& c : *canvas.doc.currentCells())
        if (!c.path.isEmpty() && c.image.isNull() && !warned.contains(c.path)) {
            warned.push_back(c.path);
            err << "warning: cannot read \"" << displayPath(c.path) << "\"; its cell stays blank\n";
        }
    err.flush();
}

} // namespace

void addCliCaptions(Canvas& canvas, const std::vector<CliText>& texts) {
    for (const CliText& t : texts) {
        CTextPanel* item = canvas.addTextItem(QString());
        if (!item) return;
        item->text = t.text.trimmed();
        item->x = float(t.at.x());
        item->y = float(t.at.y());
        item->fontName = t.font;
        item->fontSize = t.size;
        item->textColor = t.color;
        item->bold = t.bold;
        item->italic = t.italic;
        item->underline = t.underline;
        item->strikeout = t.strikeout;
        item->alignment = t.align;
        item->shadowOffsetX = t.shadowDx;
        item->shadowOffsetY = t.shadowDy;
        item->shadowColor = t.shadowColor;
        if (t.boxColor) {
            canvas.doc.textBackgroundEnabled = 1;
            item->backColor = *t.boxColor;
            item->backOpacity = t.boxOpacity;
        }
        item->fitToText();
    }
}

namespace {

// The page settings of the options on a canvas laid out at `view` size. Nothing is ever shown
// on a screen here, so no screen caches are made.
void setUpCanvas(Canvas& canvas, const CliOptions& o, QSize view) {
    canvas.fixedSeed = o.seed;
    canvas.screenArea = QRect();
    canvas.doc.clientWidth = view.width();
    canvas.doc.clientHeight = view.height();
    canvas.doc.marginLeft = o.marginLeft;
    canvas.doc.marginTop = o.marginTop;
    canvas.doc.marginRight = o.marginRight;
    canvas.doc.marginBottom = o.marginBottom;
    canvas.doc.spacingX = canvas.doc.spacingY = o.spacing;
    canvas.doc.transparent = o.transparent ? 1 : 0;
    canvas.doc.backgroundColor = o.background;
}

} // namespace

void applyCliStyle(Canvas& canvas, const CliOptions& o) {
    if (o.style == QLatin1String("grid")) {
        canvas.enterGrid(o.rows, o.cols, o.spacing);
    } else if (o.style == QLatin1String("classic")) {
        canvas.enterClassic(o.count, o.spacing);
    } else {
        canvas.enterFree(o.count);
        if (o.style == QLatin1String("circular")) canvas.setShape(FreeShape::Circular, o.count);
        if (o.style == QLatin1String("heart")) canvas.setShape(FreeShape::Heart, o.count);
    }
}

namespace {

// Lays out the chosen style, then places the photos in order or, with --fill, as the Fill
// command does.
void buildCollage(Canvas& canvas, const CliOptions& o, const QStringList& photos, QTextStream& err) {
    const bool grid = o.style == QLatin1String("grid");
    const size_t cells = grid ? size_t(o.rows) * size_t(o.cols) : size_t(o.count);
    if (!o.fill) loadPendingPhotos(canvas, photos, cells, o.quiet, err);
    applyCliStyle(canvas, o);
    if (o.fill) {
        canvas.fill(photos);
        if (!o.quiet) warnUnreadableCells(canvas, err);
    }
    addCliCaptions(canvas, o.texts);
}

// A collage whose cells have no room is still written, but never without a word: one line
// names the setting that leaves no room.
void warnWhenNothingShows(const Canvas& canvas, const CliOptions& o, QSize view, bool photosGiven,
                          QTextStream& err) {
    if (canvas.cellCount() == 0) {
        if (photosGiven) err << "warning: --count 0 makes no cell; the page is written without photos\n";
        return;
    }
    if (cellsWithRoom(canvas, false) == 0) {
        const QString why = noRoomReason(o, view, [&view](const CliOptions& trial) {
            Canvas c;
            setUpCanvas(c, trial, view);
            applyCliStyle(c, trial);
            return cellsWithRoom(c, false) > 0;
        });
        err << "warning: " << why << (why.startsWith(QLatin1String("the margins")) ? " leave" : " leaves")
            << " the cells no room; the page is written " << (photosGiven ? "without photos" : "empty")
            << "\n";
        return;
    }
    bool anyPhoto = false;
    for (const auto& c : *canvas.doc.currentCells())
        anyPhoto = anyPhoto || !c.image.isNull();
    if (anyPhoto && cellsWithRoom(canvas, true) == 0)
        err << "warning: no cell that holds a photo has room on the page; the page is written without "
               "photos\n";
}

// The wallpaper folder of the options: --wallpaper-folder taken from the working folder, or
// the pictures folder.
QString wallpaperFolderOf(const CliOptions& o) {
    if (!o.wallpaperFolder.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(o.wallpaperFolder));
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

// Renders the page once, writes -o if given, then the wallpaper bitmap, and sets it.
int writeAndSetWallpaper(const Canvas& canvas, const CliOptions& o, const RenderProgress& progress,
                         CommandRunner* desktopRunner, QTextStream& err) {
    QString error;
    QStringList warnings;
    const std::optional<QImage> page = renderPage(canvas, &error, progress, &warnings);
    if (!o.quiet) {
        for (const QString& w : warnings)
            err << "warning: " << w << "\n";
        err.flush();
    }
    if (!page) {
        err << "tessaly-cli: " << error << "\n";
        return kExitWriteFailed;
    }
    if (!o.output.isEmpty()) {
        // A PDF is drawn afresh, so that its captions stay text.
        const QString format = formatForPath(o.output);
        const SaveResult written = format == QLatin1String("pdf") ? renderToFile(canvas, o.output, format)
                                                                  : writeImageFile(*page, o.output, format);
        if (!written.ok) {
            err << "tessaly-cli: " << written.message << "\n";
            return kExitWriteFailed;
        }
    }
    ProcessRunner realRunner;
    const WallpaperOutcome outcome = setCollageAsWallpaper(
        wallpaperFolderOf(o),
        [&page](const QString& path) { return writeImageFile(*page, path, QStringLiteral("bmp")); },
        qEnvironmentVariable("XDG_CURRENT_DESKTOP"), desktopRunner ? *desktopRunner : realRunner);
    if (!outcome.written) {
        err << "tessaly-cli: " << outcome.message << "\n";
        return kExitWriteFailed;
    }
    if (!outcome.set) {
        err << "tessaly-cli: " << outcome.message << "\n";
        return kExitWallpaperNotSet;
    }
    if (!o.quiet) err << "desktop background set to \"" << outcome.file << "\"\n";
    return kExitOk;
}

} // namespace

bool applyCliPage(Canvas& canvas, const CliOptions& o, bool onlyWhenGiven, QTextStream& err) {
    if (o.preset) {
        canvas.doc.pagePreset = *o.preset;
    } else if (!onlyWhenGiven || o.given.contains(QStringLiteral("--page"))) {
        canvas.doc.pagePreset = kPresetCustom;
        canvas.doc.customWidth = o.page.width();
        canvas.doc.customHeight = o.page.height();
    }
    const QSize page = canvas.getPageSize();
    const QString sizeError = pageSizeError(page.width(), page.height());
    if (sizeError.isEmpty()) return true;
    err << "tessaly-cli: " << sizeError << "\n";
    return false;
}

int runCli(const CliOptions& o, QTextStream& out, QTextStream& err, CommandRunner* desktopRunner) {
    if (o.help) {
        out << cliUsage();
        return kExitOk;
    }
    if (o.version) {
        out << "tessaly-cli " << TESSALY_VERSION << "\n";
        return kExitOk;
    }

    if (!o.project.isEmpty()) return runProjectCli(o, err, desktopRunner);

    Canvas canvas;
    if (!applyCliPage(canvas, o, false, err)) return kExitUsage;
    const QSize page = canvas.getPageSize();
    const QSize view = o.view.value_or(page);
    // A path that cannot take the file is named before any photo is read or drawn.
    const QString outputError = o.output.isEmpty() ? QString() : outputPathProblem(o.output);
    if (!outputError.isEmpty()) {
        err << "tessaly-cli: " << outputError << "\n";
        return kExitWriteFailed;
    }
    if (o.wallpaper) {
        const QString folder = wallpaperFolderOf(o);
        const QString folderError =
            folder.isEmpty() ? QStringLiteral("no pictures folder is known: use --wallpaper-folder DIR")
                             : wallpaperFolderProblem(folder);
        if (!folderError.isEmpty()) {
            err << "tessaly-cli: " << folderError << "\n";
            return kExitWriteFailed;
        }
    }

    QStringList photos = o.photos;
    for (const QString& dir : o.folders) {
        if (!isFolder(dir)) {
            err << "tessaly-cli: \"" << displayPath(dir) << "\" is not a folder\n";
            return kExitUsage;
        }
        photos += photosOfFolder(dir);
    }

    setUpCanvas(canvas, o, view);
    if (!o.backgroundImage.isEmpty() || !o.pattern.isEmpty()) {
        const bool tiled = !o.pattern.isEmpty();
        const QString file = tiled ? o.pattern : o.backgroundImage;
        // Whether it could be read is known once the page is drawn.
        canvas.setBackgroundImage(file, tiled ? 1 : 0);
    }
    canvas.setBorderEnabled(!o.noBorder);
    canvas.setBorder(o.border, o.borderColor);
    canvas.setShadowEnabled(o.shadow);
    canvas.setShadow(o.shadowDx, o.shadowDy, o.shadowColor);

    buildCollage(canvas, o, photos, err);
    if (!o.quiet) {
        warnWhenNothingShows(canvas, o, view, !photos.isEmpty(), err);
        err.flush();
    }

    return finishCollage(canvas, o, err, desktopRunner);
}

int finishCollage(Canvas& canvas, const CliOptions& o, QTextStream& err, CommandRunner* desktopRunner) {
    if (!o.saveProject.isEmpty()) {
        const SaveResult saved = writeProject(canvas.doc, o.saveProject);
        if (!saved.ok) {
            err << "tessaly-cli: " << saved.message << "\n";
            return kExitWriteFailed;
        }
    }
    if (o.output.isEmpty() && !o.wallpaper) return kExitOk;
    RenderProgress progress;
    if (!o.quiet)
        progress = [&err](int done, int total) {
            err << "\rdrawing cell " << done << " of " << total;
            if (done == total) err << "\n";
            err.flush();
        };
    if (o.wallpaper) return writeAndSetWallpaper(canvas, o, progress, desktopRunner, err);
    const SaveResult result = renderToFile(canvas, o.output, formatForPath(o.output), progress);
    if (!o.quiet) {
        for (const QString& w : result.warnings)
            err << "warning: " << w << "\n";
        err.flush();
    }
    if (!result.ok) {
        err << "tessaly-cli: " << result.message << "\n";
        return kExitWriteFailed;
    }
    return kExitOk;
}

int runCliArguments(const QStringList& args, QTextStream& out, QTextStream& err,
                    CommandRunner* desktopRunner) {
    const CliParse parsed = parseCliArguments(args);
    if (!parsed.options) {
        err << "tessaly-cli: " << parsed.error << " (see --help)\n";
        return kExitUsage;
    }
    return runCli(*parsed.options, out, err, desktopRunner);
}

} // namespace tessaly
