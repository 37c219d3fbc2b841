/*
 * Keeps the collage's state for the three styles, Grid, Classic and Free: each has its own cell
 * list, text list and recorded content area, and the current style picks which set the other
 * methods work on. Size changes go through resize, which relayouts at once and starts a
 * single-shot timer so redrawCells runs only after the size stops changing. Photos move between
 * styles by calling collectPhotos on the old style and then assignPendingPhotos on the new one.
 * Settings for the background, border and shadow are kept both in fields and in drawContext, which
 * is what cells and rendering read, and nothing is drawn here directly: repaints and overlay
 * hiding are asked for through signals.
 */
#include "session/canvas.h"

#include "io/image_io.h"
#include "model/page_size.h"
#include "render/renderer.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPainter>
#include <QScreen>

#include <cstdlib>

namespace tessaly {

// A static std::function, so it can be replaced. It gives the primary screen's size in device
// pixels, and falls back to 1920x1080 when there is no GUI application, no primary screen or an
// empty size.
std::function<QSize()> Canvas::screenSizeProvider = [] {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            // Logical size times pixel ratio: a 1280x720 screen at ratio 1.5 gives 1920x1080.
            const QSize size = s->size() * s->devicePixelRatio();
            if (!size.isEmpty()) return size;
        }
    return QSize(1920, 1080);
};

Canvas::Canvas(QObject* parent)
    : QObject(parent)
    , settleTimer(new QTimer(this)) {
    // A single-shot timer that each resize restarts, so redrawCells runs once, kResizeSettleMs
    // after the last resize.
    settleTimer->setSingleShot(true);
    settleTimer->setInterval(kResizeSettleMs);
    connect(settleTimer, &QTimer::timeout, this, &Canvas::redrawCells);
}

Canvas::~Canvas() = default;

CellList* Canvas::cellsOf(CollageStyle s) {
    switch (s) {
    case CollageStyle::Grid:
        return &gridCells;
    case CollageStyle::Classic:
        return &classicCells;
    case CollageStyle::Free:
        return &freeCells;
    default:
        return nullptr;
    }
}

const CellList* Canvas::cellsOf(CollageStyle s) const {
    // The non-const overload changes nothing, so casting away const to share it is harmless.
    return const_cast<Canvas*>(this)->cellsOf(s);
}

TextList* Canvas::textsOf(CollageStyle s) {
    const int i = static_cast<int>(s);
    // The style's underlying value indexes textItems directly; values outside 0..2 give null, as
    // cellsOf does for unknown styles.
    return (i >= 0 && i <= 2) ? &textItems[i] : nullptr;
}

const TextList* Canvas::textsOf(CollageStyle s) const {
    return const_cast<Canvas*>(this)->textsOf(s);
}

IntRect* Canvas::areaOf(CollageStyle s) {
    switch (s) {
    case CollageStyle::Grid:
        return &gridArea;
    case CollageStyle::Classic:
        return &classicArea;
    case CollageStyle::Free:
        return &freeArea;
    default:
        return nullptr;
    }
}

IntRect Canvas::contentArea() const {
    // The client rectangle less the four margins: an 800x600 client with margins of 10 gives 10,10
    // to 790,590.
    return {marginLeft, marginTop, clientWidth - marginRight, clientHeight - marginBottom};
}

void Canvas::create(int width, int height) {
    clientWidth = width;
    clientHeight = height;
    drawContext.screenArea = QRect(0, 0, width, height);
    // Every new canvas starts as a 4 by 5 grid with photoCount at -1.
    style = CollageStyle::Grid;
    photoCount = -1;
    rows = 4;
    cols = 5;
    layoutGrid(LayoutMode::New);
}

void Canvas::resize(int width, int height) {
    clientWidth = width;
    clientHeight = height;
    drawContext.screenArea = QRect(0, 0, width, height);
    // Overlays and the selection go before the geometry changes, since they were placed for the
    // old cells.
    hideOverlays(true, true);
    clearSelection();
    emit splitOverlayHideRequested();
    // A stretched picture is made again at the new size rather than blurred by stretching.
    if (!backgroundImagePath.isEmpty() && !backgroundTiled && !backgroundCache.isNull() &&
        backgroundCache.size() != QSize(width, height))
        rebuildBackgroundCache();
    // Below 100 pixels on either side nothing is relaid and no redraw is scheduled, though the
    // background may already have been rebuilt above.
    if (width < 100 || height < 100) return;
    relayout(LayoutMode::Resize);
    // Once the window has stopped changing size, the cells are drawn afresh at their new size
    // rather than left stretched (and blurred when the window grew).
    settleTimer->start();
}

void Canvas::collectPhotos(CollageStyle s) {
    hideOverlays(true, true);
    emit splitOverlayHideRequested();
    clearSelection();
    // Photos are taken in cell order and empty cells are skipped; a style with no list leaves
    // nothing pending.
    pendingPhotos.clear();
    const CellList* cells = cellsOf(s);
    if (!cells) return;
    for (const auto& c : *cells)
        if (!c->path.isEmpty()) pendingPhotos.push_back({c->path, c->image, c->imageWidth, c->imageHeight});
}

void Canvas::assignPendingPhotos(CollageStyle s) {
    CellList* cells = cellsOf(s);
    // With nothing pending the cells are left as they are, rotations included.
    if (pendingPhotos.empty() || !cells) return;
    for (size_t a = 0; a < cells->size(); ++a) {
        CImgRect& c = *(*cells)[a];
        c.pictureRotation = 0;
        // Photo a goes to cell a. Cells past the last photo lose theirs, and photos past the last
        // cell are dropped when the list is cleared.
        if (a < pendingPhotos.size()) {
            const PendingPhoto& p = pendingPhotos[a];
            c.assignPhoto(p.path, p.image, p.imageWidth, p.imageHeight, drawContext);
        } else if (!c.path.isEmpty()) {
            c.clearPhoto(drawContext);
        }
    }
    pendingPhotos.clear();
}

int Canvas::cellCount() const {
    const CellList* cells = currentCells();
    return cells ? static_cast<int>(cells->size()) : 0;
}

int Canvas::hitTestCell(QPointF p) const {
    const CellList* cells = currentCells();
    if (!cells) return -1;
    // Searching from the back makes the last cell in the list that contains the point the one that
    // wins.
    for (int i = static_cast<int>(cells->size()) - 1; i >= 0; --i)
        if ((*cells)[i]->contains(p)) return i;
    return -1;
}

void Canvas::relayout(LayoutMode mode) {
    switch (style) {
    case CollageStyle::Grid:
        layoutGrid(mode);
        break;
    case CollageStyle::Classic:
        layoutClassic(mode);
        break;
    case CollageStyle::Free:
        layoutFree(mode);
        break;
    // Styles with no layout of their own leave the cells untouched.
    default:
        break;
    }
}

void Canvas::rescaleTextItems() {
    IntRect* recorded = areaOf(style);
    TextList* texts = textsOf(style);
    if (!recorded || !texts) return;
    const IntRect now = contentArea();
    // An area with no room is never recorded: the next usable one rescales from the last.
    if (!hasRoom(now)) return;
    const IntRect before = *recorded;
    if (hasRoom(before)) {
        // Positions keep their offset from the area's left and top edges in proportion: if the
        // width goes from 800 to 400, sx is 0.5 and a text at x 410 with both left edges at 10
        // moves to 10 + 0.5 × 400 = 210.
        const double sx = double(now.width()) / before.width();
        const double sy = double(now.height()) / before.height();
        for (auto& t : *texts) {
            const QSizeF old(t->width, t->height);
            t->x = float(now.left + sx * (t->x - before.left));
            t->width = float(sx * t->width);
            t->y = float(now.top + sy * (t->y - before.top));
            t->height = float(sy * t->height);
            // keepOnPage is given the old size and the client size, for bringing the scaled box
            // back onto the page.
            keepOnPage(t->x, t->y, t->width, t->height, old, QSizeF(clientWidth, clientHeight));
        }
    }
    *recorded = now;
}

void Canvas::finishResize() {
    rescaleTextItems();
    // Refitting runs from the event queue, after the current event has been handled.
    if (refillPending) postRefitCells();
}

void Canvas::refitCells() {
    if (CellList* cells = currentCells())
        for (auto& c : *cells)
            c->refit(drawContext);
    // Cleared here, so finishResize queues no further refit until something sets it again.
    refillPending = 0;
    repaintAll();
}

void Canvas::redrawCells() {
    if (CellList* cells = currentCells())
        for (auto& c : *cells) {
            // The scale is updated before rendering so the picture is drawn at the cell's present
            // size, not stretched from its old one.
            c->updateScale();
            c->renderPicture(drawContext);
        }
    repaintAll();
}

void Canvas::postRefitCells() {
    QMetaObject::invokeMethod(this, &Canvas::refitCells, Qt::QueuedConnection);
}

void Canvas::setBackgroundColor(QRgb color) {
    if (!backgroundImagePath.isEmpty()) {
        backgroundImagePath.clear();
        backgroundColor = color;
    } else if ((color & 0x00FFFFFF) == (backgroundColor & 0x00FFFFFF)) {
        return;
    } else {
        backgroundColor = color;
    }
    repaintAll();
}

void Canvas::setBackgroundImage(const QString& path, int tiled) {
    backgroundImagePath = path;
    backgroundTiled = tiled;
    // The tiling pattern is always dropped. A tiled image is decoded once as a pattern, and a
    // stretched one is drawn into a cache the size of the client area.
    backgroundPattern = QImage();
    if (!path.isEmpty()) {
        backgroundCache = QImage();
        if (tiled)
            backgroundPattern = decodeImage(path);
        else
            rebuildBackgroundCache();
    }
    repaintAll();
}

void Canvas::rebuildBackgroundCache() {
    // On each early return below the previous cache stays as it was.
    if (clientWidth <= 0 || clientHeight <= 0) return;
    // Without a screen (the collage maker) there is nothing to cache for.
    if (drawContext.screenArea && drawContext.screenArea->isEmpty()) return;
    const QImage picture = decodeImageAtLeast(backgroundImagePath, QSize(clientWidth, clientHeight));
    if (picture.isNull()) return;
    QImage cache(clientWidth, clientHeight, QImage::Format_ARGB32_Premultiplied);
    if (cache.isNull()) return;
    // The white fill shows through wherever the picture is transparent.
    cache.fill(Qt::white);
    QPainter p(&cache);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The whole picture is stretched over the whole client area, without keeping its aspect ratio.
    p.drawImage(QRectF(0, 0, clientWidth, clientHeight), picture, QRectF(picture.rect()));
    p.end();
    backgroundCache = cache;
}

void Canvas::rebuildFreeCaches() {
    // Only Free-style cells are rendered again here; the other styles just repaint.
    if (style != CollageStyle::Free) return;
    for (auto& c : freeCells)
        c->renderPicture(drawContext);
}

void Canvas::setShadow(int offsetX, int offsetY, QRgb color) {
    shadowOffsetX = offsetX;
    shadowOffsetY = offsetY;
    shadowColor = color;
    // drawContext holds a copy because cells read their settings from it, not from the canvas
    // fields.
    drawContext.shadowDx = offsetX;
    drawContext.shadowDy = offsetY;
    rebuildFreeCaches();
    repaintAll();
}

void Canvas::setBorder(int width, QRgb color) {
    borderWidth = width;
    borderColor = color;
    drawContext.frameWidth = width;
    rebuildFreeCaches();
    repaintAll();
}

void Canvas::borderEnabledChanged() {
    drawContext.frameOn = borderEnabled != 0;
    rebuildFreeCaches();
    repaintAll();
}

void Canvas::shadowEnabledChanged() {
    drawContext.shadowOn = shadowEnabled != 0;
    rebuildFreeCaches();
    repaintAll();
}

QSize Canvas::getPageSize() const {
    // The desktop preset follows the screen through screenSizeProvider, so it can differ from one
    // run to the next.
    if (pagePreset == kPresetDesktop) return screenSizeProvider();
    if (pagePreset == kPresetCustom) return QSize(customWidth, customHeight);
    return fixedPresetSize(pagePreset);
}

void Canvas::hideOverlays(bool hidePictureAdjuster, bool hideFrameAdjuster) {
    emit overlaysHideRequested(hidePictureAdjuster, hideFrameAdjuster);
}

void Canvas::repaintArea(const QRect& area) {
    hideOverlays(true, true);
    const int dx = std::abs(shadowOffsetX);
    const int dy = std::abs(shadowOffsetY);
    // Grown by the size of the shadow offset on every side: an offset of (5, -3) widens the area
    // by 5 left and right and by 3 above and below.
    emit repaintRequested(area.adjusted(-dx, -dy, dx, dy));
}

void Canvas::hitTestText(QPoint p) {
    // Cleared first, so a miss leaves no text selected. The search runs from the back, so the last
    // item in the list wins.
    selectedText = nullptr;
    const TextList* texts = textsOf(style);
    if (!texts) return;
    for (auto it = texts->rbegin(); it != texts->rend(); ++it)
        if ((*it)->contains(p)) {
            selectedText = it->get();
            return;
        }
}

CTextPanel* Canvas::addTextItem(const QString& text) {
    TextList* texts = textsOf(style);
    if (!texts) return nullptr;
    auto item = std::make_unique<CTextPanel>();
    // Trimmed text is sized to fit before it is stored. The list owns the item; the pointer
    // returned stays good only while the item is in the list.
    item->text = text.trimmed();
    item->fitToText();
    texts->push_back(std::move(item));
    repaintAll();
    return texts->back().get();
}

TextDrawContext Canvas::textContext(const QRect& clip) const {
    TextDrawContext ctx;
    // The int settings become flags, with any nonzero value counting as on.
    ctx.backgroundEnabled = textBackgroundEnabled != 0;
    ctx.shadowEnabled = textShadowEnabled != 0;
    ctx.clip = clip;
    return ctx;
}

void Canvas::clearSelection() {
    selectedIndex = -1;
    selectedText = nullptr;
}

void Canvas::seedRandom() {
    // A fixed seed gives the same sequence on every run; otherwise seconds since the epoch are
    // used, so two seeds drawn within one second match.
    random.seed(fixedSeed ? *fixedSeed : static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch()));
}

SaveResult Canvas::saveImage(const QString& path, const QString& format, bool quiet) {
    exportPath = path;
    // Only "jpg", in any case, becomes "jpeg"; every other format string is passed on as given.
    exportFormat =
        format.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ? QStringLiteral("jpeg") : format;
    SaveResult result = renderToFile(*this, exportPath, exportFormat);
    // The signal fires only when the save succeeds and quiet is false; a failure shows only in the
    // returned result.
    if (result.ok && !quiet) emit saveSucceeded(path);
    return result;
}

} // namespace tessaly
