#include "cli/cli_run.h"

#include "model/canvas.h"
#include "model/image_io.h"
#include "model/image_writer.h"
#include "model/native_path.h"
#include "model/page_size.h"
#include "model/renderer.h"

#include <QDir>
#include <QFileInfo>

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

// Loads every photo's working copy on all cores; each becomes a pending photo in order.
void loadPendingPhotos(Canvas& canvas, const QStringList& photos, size_t cellCount, bool quiet,
                       QTextStream& err) {
    const int n = int(std::min<size_t>(photos.size(), cellCount));
    const std::vector<QImage> images = loadWorkingCopies(photos.mid(0, n));
    for (int i = 0; i < n; ++i) {
        if (images[i].isNull() && !quiet)
            err << "warning: cannot read \"" << displayPath(photos[i]) << "\"; its cell stays blank\n";
        canvas.pendingPhotos.push_back({photos[i], images[i], images[i].width(), images[i].height()});
    }
    err.flush();
}

void warnUnreadableCells(const Canvas& canvas, QTextStream& err) {
    QStringList warned;
    for (const auto& c : *canvas.currentCells())
        if (!c->path.isEmpty() && c->image.isNull() && !warned.contains(c->path)) {
            warned.push_back(c->path);
            err << "warning: cannot read \"" << displayPath(c->path) << "\"; its cell stays blank\n";
        }
    err.flush();
}

void addCaptions(Canvas& canvas, const std::vector<CliText>& texts) {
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
            canvas.textBackgroundEnabled = 1;
            item->backColor = *t.boxColor;
            item->backOpacity = t.boxOpacity;
        }
        item->fitToText();
    }
}

// Lays out the chosen style as the editor's style buttons do, then places the photos in
// order or, with --fill, as the Fill command does.
void buildCollage(Canvas& canvas, const CliOptions& o, const QStringList& photos, QTextStream& err) {
    const bool grid = o.style == QLatin1String("grid");
    const size_t cells = grid ? size_t(o.rows) * size_t(o.cols) : size_t(o.count);
    if (!o.fill) loadPendingPhotos(canvas, photos, cells, o.quiet, err);

    if (grid) {
        canvas.style = CollageStyle::Grid;
        canvas.photoCount = -1;
        canvas.rows = o.rows;
        canvas.cols = o.cols;
        canvas.layoutGrid(LayoutMode::New);
    } else {
        canvas.rows = canvas.cols = -1;
        canvas.photoCount = o.count;
        if (o.style == QLatin1String("classic")) {
            canvas.style = CollageStyle::Classic;
            canvas.layoutClassic(LayoutMode::New);
        } else {
            canvas.style = CollageStyle::Free;
            canvas.layoutFree(LayoutMode::New);
            canvas.circularShape = o.style == QLatin1String("circular") ? 1 : 0;
            canvas.heartShape = o.style == QLatin1String("heart") ? 1 : 0;
            if (canvas.circularShape || canvas.heartShape) canvas.layoutFree(LayoutMode::Shape);
        }
    }
    if (o.fill) {
        canvas.fill(photos);
        if (!o.quiet) warnUnreadableCells(canvas, err);
    }
    addCaptions(canvas, o.texts);
}

} // namespace

int runCli(const CliOptions& o, QTextStream& out, QTextStream& err) {
    if (o.help) {
        out << cliUsage();
        return kExitOk;
    }
    if (o.version) {
        out << "tessaly-cli " << TESSALY_VERSION << "\n";
        return kExitOk;
    }

    Canvas canvas;
    canvas.fixedSeed = o.seed;
    if (o.preset) {
        canvas.pagePreset = *o.preset;
    } else {
        canvas.pagePreset = kPresetCustom;
        canvas.customWidth = o.page.width();
        canvas.customHeight = o.page.height();
    }
    const QSize page = canvas.getPageSize();
    const QString sizeError = pageSizeError(page.width(), page.height());
    if (!sizeError.isEmpty()) {
        err << "tessaly-cli: " << sizeError << "\n";
        return kExitUsage;
    }
    const QSize view = o.view.value_or(page);

    QStringList photos = o.photos;
    for (const QString& dir : o.folders) {
        if (!isFolder(dir)) {
            err << "tessaly-cli: \"" << displayPath(dir) << "\" is not a folder\n";
            return kExitUsage;
        }
        photos += photosOfFolder(dir);
    }

    canvas.clientWidth = view.width();
    canvas.clientHeight = view.height();
    canvas.marginLeft = o.marginLeft;
    canvas.marginTop = o.marginTop;
    canvas.marginRight = o.marginRight;
    canvas.marginBottom = o.marginBottom;
    canvas.spacingX = canvas.spacingY = o.spacing;
    canvas.transparent = o.transparent ? 1 : 0;
    canvas.backgroundColor = o.background;
    if (!o.backgroundImage.isEmpty() || !o.pattern.isEmpty()) {
        const QString file = o.pattern.isEmpty() ? o.backgroundImage : o.pattern;
        canvas.setBackgroundImage(file, o.pattern.isEmpty() ? 0 : 1);
        // The canvas decoded it already: no picture means it could not be read.
        if (canvas.backgroundCache.isNull() && canvas.backgroundPattern.isNull() && !o.quiet)
            err << "warning: cannot read the background picture \"" << displayPath(file) << "\"\n";
    }
    canvas.borderEnabled = o.noBorder ? 0 : 1;
    canvas.borderEnabledChanged();
    canvas.setBorder(o.border, o.borderColor);
    canvas.shadowEnabled = o.shadow ? 1 : 0;
    canvas.shadowEnabledChanged();
    canvas.setShadow(o.shadowDx, o.shadowDy, o.shadowColor);

    buildCollage(canvas, o, photos, err);

    RenderProgress progress;
    if (!o.quiet)
        progress = [&err](int done, int total) {
            err << "\rdrawing cell " << done << " of " << total;
            if (done == total) err << "\n";
            err.flush();
        };
    const SaveResult result = renderToFile(canvas, o.output, formatForPath(o.output), progress);
    if (!result.ok) {
        err << "tessaly-cli: " << result.message << "\n";
        return kExitWriteFailed;
    }
    return kExitOk;
}

int runCliArguments(const QStringList& args, QTextStream& out, QTextStream& err) {
    const CliParse parsed = parseCliArguments(args);
    if (!parsed.options) {
        err << "tessaly-cli: " << parsed.error << " (see --help)\n";
        return kExitUsage;
    }
    return runCli(*parsed.options, out, err);
}

} // namespace tessaly
