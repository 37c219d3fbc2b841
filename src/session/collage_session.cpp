// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"

#include "io/image_io.h"
#include "layout/classic_layout.h"
#include "layout/fill_shuffle.h"
#include "layout/fit_layout.h"
#include "layout/free_layout.h"
#include "layout/grid_layout.h"
#include "model/page_size.h"
#include "session/collage_session_render.h"
#include "session/history.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPainter>
#include <QScreen>

#include <cstdlib>

namespace tessaly {

namespace {

// Gives the primary screen's size in device pixels, used when no screen-size service is handed in.
// The logical size is multiplied by devicePixelRatio, so a 1280 x 720 screen at ratio 1.5 gives
// 1920 x 1080.
QSize primaryScreenSize() {
    // Screens can only be asked for under a QGuiApplication, so under a plain QCoreApplication, or
    // with no primary screen, the fallback size below is used.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QSize size = s->size() * s->devicePixelRatio();
            // An empty reported size also falls through to the fallback, so callers never get an
            // empty size.
            if (!size.isEmpty()) return size;
        }
    return QSize(1920, 1080);
}

} // namespace

// Members are built in declaration order, so doc and selected exist before captions is handed
// them. An empty screenSize function is replaced by primaryScreenSize, so screenSizeService is
// never empty.
CollageSession::CollageSession(QObject* parent, ScreenSizeService screenSize)
    : QObject(parent)
    , captions(doc, selected,
               [this](const QString& name, const std::function<void()>& change) {
                   // Each caption change, together with its repaint, becomes one history entry
                   // called `name`. Capturing by reference is fine because record runs the
                   // operation before it returns.
                   record(name, [&] {
                       change();
                       requestRepaint();
                   });
               })
    , settleTimer(new QTimer(this))
    , screenSizeService(screenSize ? std::move(screenSize) : primaryScreenSize) {
    // resize restarts this single-shot timer on every call, so redrawCells runs only once the size
    // has stayed put for kResizeSettleMs.
    settleTimer->setSingleShot(true);
    settleTimer->setInterval(kResizeSettleMs);
    connect(settleTimer, &QTimer::timeout, this, &CollageSession::redrawCells);
}

CollageSession::~CollageSession() = default;

// The running gesture is given up rather than kept, because the document it started from is
// replaced. Overlays and selection go before the swap, so no old index points into the new cell
// lists.
void CollageSession::setDocument(const CollageDocument& d) {
    interruptGesture(false);
    hideOverlays(true, true);
    emit splitOverlayHideRequested();
    clearSelection();
    doc = d;
    // Only a non-empty path reloads the page picture. Its tiling comes from the incoming document.
    if (!doc.backgroundImagePath.isEmpty())
        setBackgroundImage(doc.backgroundImagePath,
                           doc.backgroundTiled ? BackgroundImageMode::Tiled : BackgroundImageMode::Stretched);
    // Every cell's picture is drawn again for the new document.
    redrawCells();
    emit documentChanged();
}

// Only the frame and shadow switches, their width and offsets, the screen area and smart framing
// are copied in. Colours are not.
CellDrawContext CollageSession::drawContext() const {
    CellDrawContext ctx;
    ctx.frameWidth = doc.borderWidth;
    ctx.frameOn = doc.borderEnabled;
    ctx.shadowOn = doc.shadowEnabled;
    ctx.shadowDx = doc.shadowOffsetX;
    ctx.shadowDy = doc.shadowOffsetY;
    ctx.screenArea = screenArea;
    ctx.smartFraming = doc.smartFraming;
    return ctx;
}

// The method is const, but cellPictures is mutable, so a paint can draw missing or stale pictures
// here. fastCells is set only while a gesture runs without a drag or text snapshot.
ScreenLayers CollageSession::screenLayers() const {
    ScreenLayers l;
    l.cellContext = drawContext();
    cellPictures.refresh(doc, doc.style, l.cellContext);
    l.pictures = &cellPictures;
    l.page = getPageSize();
    background.addTo(l);
    snapshots.addTo(l);
    l.fastCells = inGesture() && !snapshots.dragging() && !snapshots.movingText();
    return l;
}

const CellPicture* CollageSession::cellPicture(int index) const {
    const CellList* cells = doc.currentCells();
    // Having no style, or an index outside the current cell list, gives null without drawing
    // anything.
    if (!cells || index < 0 || index >= int(cells->size())) return nullptr;
    const CellDrawContext ctx = drawContext();
    cellPictures.refresh(doc, doc.style, ctx);
    return cellPictures.find(doc.style, index, (*cells)[size_t(index)], ctx);
}

LayoutContext CollageSession::layoutContext() {
    return LayoutContext{random, fixedSeed, &pendingPhotos, drawContext()};
}

QSize CollageSession::screenSize() const {
    return screenSizeService();
}

QSize CollageSession::getPageSize() const {
    // The screen is only asked for under the Desktop preset. Every other preset passes an empty
    // size.
    return doc.pageSize(doc.pagePreset == kPresetDesktop ? screenSize() : QSize());
}

// Sets the client size and screen area, then lays out a new 4 x 5 grid.
void CollageSession::create(int width, int height) {
    doc.clientWidth = width;
    doc.clientHeight = height;
    screenArea = QRect(0, 0, width, height);
    doc.style = CollageStyle::Grid;
    doc.photoCount = -1;
    doc.rows = 4;
    doc.cols = 5;
    layoutGrid(LayoutMode::New);
}

void CollageSession::resize(int width, int height) {
    // The running gesture is kept as its own entry before the size changes.
    interruptGesture(true);
    doc.clientWidth = width;
    doc.clientHeight = height;
    screenArea = QRect(0, 0, width, height);
    hideOverlays(true, true);
    clearSelection();
    emit splitOverlayHideRequested();
    // A stretched picture is made again at the new size rather than blurred by stretching.
    background.followSize(doc.backgroundImagePath, doc.backgroundTiled, QSize(width, height),
                          drawsOnScreen());
    // If either side is under 100 (for example 80 x 600), the screen area and background still
    // follow. No relayout happens and the settle timer is not started, so the cells keep their old
    // layout.
    if (width < 100 || height < 100) return;
    relayout(LayoutMode::Resize);
    // Once the window has stopped changing size, the cells are drawn afresh at their new size
    // rather than left stretched (and blurred when the window grew).
    settleTimer->start();
}

// The queue is cleared first, so a second call replaces it rather than appending. Empty cells are
// skipped, so the queue holds the filled cells' photos in cell order. A style without a cell list
// leaves it empty.
void CollageSession::collectPhotos(CollageStyle s) {
    hideOverlays(true, true);
    emit splitOverlayHideRequested();
    clearSelection();
    pendingPhotos.clear();
    const CellList* cells = doc.cellsOf(s);
    if (!cells) return;
    for (const Cell& c : *cells)
        if (!c.path.isEmpty()) pendingPhotos.push_back({c.path, c.image, c.imageWidth, c.imageHeight});
}

std::optional<int> CollageSession::hitTestCell(QPointF p) const {
    const CellList* cells = doc.currentCells();
    if (!cells) return std::nullopt;
    // The search runs from last to first, so where cells overlap the one drawn last (topmost)
    // wins.
    for (int i = static_cast<int>(cells->size()) - 1; i >= 0; --i)
        if ((*cells)[size_t(i)].contains(p)) return i;
    return std::nullopt;
}

const Caption* CollageSession::selectedCaption() const {
    const CaptionList* texts = doc.textsOf(doc.style);
    const std::optional<int> i = selected.caption;
    // A missing list, or a stored index that is negative or past the end, gives null instead of
    // reading outside the list.
    if (!texts || !i || *i < 0 || *i >= int(texts->size())) return nullptr;
    return &(*texts)[size_t(*i)];
}

Cell* CollageSession::cellForEdit(int index) {
    CellList* cells = doc.currentCells();
    if (!cells || index < 0 || index >= int(cells->size())) return nullptr;
    return &(*cells)[size_t(index)];
}

void CollageSession::layoutStyle(CollageStyle s, LayoutMode mode) {
    // Only the Count and Shape modes hide the overlays and drop the selection. Other modes keep
    // the selected index.
    if (mode == LayoutMode::Count || mode == LayoutMode::Shape) {
        hideOverlays(true, true);
        clearSelection();
    }
    LayoutContext ctx = layoutContext();
    switch (s) {
    case CollageStyle::Grid:
        tessaly::layoutGrid(doc, mode, ctx);
        break;
    case CollageStyle::Classic:
        tessaly::layoutClassic(doc, mode, ctx);
        break;
    case CollageStyle::Free:
        tessaly::layoutFree(doc, mode, ctx);
        break;
    case CollageStyle::Fit:
        tessaly::layoutFit(doc, mode, ctx);
        break;
    // A style with no layout function returns here without a repaint.
    default:
        return;
    }
    // A page change sets refillPending. The refit is queued rather than run now, and refitCells
    // clears the flag.
    if (mode == LayoutMode::Resize && refillPending) postRefitCells();
    requestRepaint();
}

void CollageSession::relayout(LayoutMode mode) {
    layoutStyle(doc.style, mode);
}

void CollageSession::refitCells() {
    if (CellList* cells = doc.currentCells()) {
        const CellDrawContext ctx = drawContext();
        for (Cell& c : *cells)
            c.refit(ctx);
    }
    // The flag is cleared even when the current style has no cells.
    refillPending = false;
    requestRepaint();
}

void CollageSession::redrawCells() {
    if (CellList* cells = doc.currentCells()) {
        for (Cell& c : *cells)
            c.updateScale();
        // Scales are updated before drawing, so each picture is drawn at its cell's present size.
        cellPictures.drawAll(doc, doc.style, drawContext());
    }
    requestRepaint();
}

void CollageSession::postRefitCells() {
    // A queued call runs after the current event's handling has finished.
    QMetaObject::invokeMethod(this, &CollageSession::refitCells, Qt::QueuedConnection);
}

void CollageSession::setPagePreset(int preset) {
    // A preset outside 0..kPresetCount-1 is ignored. A valid one only marks a pending refit and
    // does not lay out again.
    if (preset < 0 || preset >= kPresetCount) return;
    doc.pagePreset = preset;
    refillPending = true;
    emit documentChanged();
}

void CollageSession::setCustomPageSize(int width, int height) {
    doc.pagePreset = kPresetCustom;
    doc.customWidth = width;
    doc.customHeight = height;
    refillPending = true;
    emit documentChanged();
}

void CollageSession::setTransparent(bool on) {
    doc.transparent = on;
    requestRepaint();
}

void CollageSession::setBackgroundColor(QRgb color) {
    if (!doc.backgroundImagePath.isEmpty()) {
        doc.backgroundImagePath.clear();
        doc.backgroundColor = color;
    } else if ((color & 0x00FFFFFF) == (doc.backgroundColor & 0x00FFFFFF)) {
        return;
    } else {
        doc.backgroundColor = color;
    }
    requestRepaint();
}

void CollageSession::setBackgroundImage(const QString& path, BackgroundImageMode mode) {
    const bool tiled = mode == BackgroundImageMode::Tiled;
    doc.backgroundImagePath = path;
    doc.backgroundTiled = tiled;
    // The picture is shown at the client size. drawsOnScreen tells it whether screen caches are
    // wanted.
    background.show(path, tiled, QSize(doc.clientWidth, doc.clientHeight), drawsOnScreen());
    requestRepaint();
}

void CollageSession::rebuildFreeCaches() {
    // Only the Free style redraws every cell picture when the frame or shadow settings change.
    // Other styles draw nothing here.
    if (doc.style != CollageStyle::Free) return;
    cellPictures.drawAll(doc, CollageStyle::Free, drawContext());
}

void CollageSession::setShadow(int offsetX, int offsetY, QRgb color) {
    doc.shadowOffsetX = offsetX;
    doc.shadowOffsetY = offsetY;
    doc.shadowColor = color;
    rebuildFreeCaches();
    requestRepaint();
}

void CollageSession::setBorder(int width, QRgb color) {
    doc.borderWidth = width;
    doc.borderColor = color;
    rebuildFreeCaches();
    requestRepaint();
}

void CollageSession::setBorderEnabled(bool on) {
    doc.borderEnabled = on;
    rebuildFreeCaches();
    requestRepaint();
}

void CollageSession::setShadowEnabled(bool on) {
    doc.shadowEnabled = on;
    rebuildFreeCaches();
    requestRepaint();
}

void CollageSession::setTextBackgroundEnabled(bool on) {
    doc.textBackgroundEnabled = on;
    requestRepaint();
}

void CollageSession::setTextShadowEnabled(bool on) {
    doc.textShadowEnabled = on;
    requestRepaint();
}

void CollageSession::hideOverlays(bool hidePictureAdjuster, bool hideFrameAdjuster) {
    emit overlaysHideRequested(hidePictureAdjuster, hideFrameAdjuster);
}

void CollageSession::repaintArea(const QRect& area) {
    hideOverlays(true, true);
    // The area grows on every side by the size of each shadow offset, because a shadow may fall
    // either way. An area at 10,10 of 100 x 100 with offset (-4, 6) becomes 6,4 of 108 x 112.
    const int dx = std::abs(doc.shadowOffsetX);
    const int dy = std::abs(doc.shadowOffsetY);
    emit repaintRequested(area.adjusted(-dx, -dy, dx, dy));
}

void CollageSession::requestRepaint(const QRect& area) {
    emit repaintRequested(area);
}

std::optional<int> CollageSession::captionAt(QPoint p) const {
    const CaptionList* texts = doc.textsOf(doc.style);
    if (!texts) return std::nullopt;
    // As with cells, the caption added last is tested first, so it wins where captions overlap.
    for (int i = int(texts->size()) - 1; i >= 0; --i)
        if ((*texts)[size_t(i)].contains(p)) return i;
    return std::nullopt;
}

void CollageSession::addCaption(const Caption& caption) {
    CaptionList* texts = doc.textsOf(doc.style);
    if (!texts) return;
    texts->push_back(caption);
    requestRepaint();
}

const Caption* CollageSession::addCaption(const QString& text) {
    CaptionList* texts = doc.textsOf(doc.style);
    if (!texts) return nullptr;
    Caption item;
    // The text is trimmed, its box fitted to the text, and the box held within the client size
    // before it is stored.
    item.text = text.trimmed();
    item.fitToText();
    item.holdText(QSizeF(doc.clientWidth, doc.clientHeight));
    texts->push_back(item);
    requestRepaint();
    // The pointer points into the caption vector, so a later push_back to that list may move it.
    return &texts->back();
}

TextDrawContext CollageSession::textContext(const QRect& clip) const {
    TextDrawContext ctx;
    ctx.backgroundEnabled = doc.textBackgroundEnabled;
    ctx.shadowEnabled = doc.textShadowEnabled;
    ctx.clip = clip;
    ctx.page = QSizeF(doc.clientWidth, doc.clientHeight);
    return ctx;
}

void CollageSession::clearSelection() {
    // The signal is emitted only when something was selected.
    if (selected == Selection()) return;
    selected = Selection();
    emit selectionChanged(selected);
}

void CollageSession::selectCell(std::optional<int> index) {
    // A negative index is treated as none, so -1 and nullopt behave alike. Nothing is emitted when
    // the selection stays the same.
    if (index && *index < 0) index.reset();
    if (selected.cell == index) return;
    selected.cell = index;
    emit selectionChanged(selected);
}

void CollageSession::settle() {
    // Cells are refitted before redrawing, so pictures are drawn at the refitted sizes.
    if (refillPending) refitCells();
    redrawCells();
}

void CollageSession::seedRandom() {
    // Without a fixed seed, the time in whole seconds is used, so two seedings within the same
    // second give the same sequence.
    random.seed(fixedSeed ? *fixedSeed : static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch()));
}

Result CollageSession::saveImage(const QString& path, ImageFormat format, bool quiet) {
    Result result = renderToFile(*this, path, format);
    // saveSucceeded is emitted only when rendering succeeds and quiet is false. The result is
    // returned either way.
    if (result.ok && !quiet) emit saveSucceeded(path);
    return result;
}

} // namespace tessaly
