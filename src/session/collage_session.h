// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "io/image_format.h"
#include "io/thumbnail_cache.h"
#include "layout/cell_edits.h"
#include "layout/layout_context.h"
#include "layout/layout_mode.h"
#include "model/collage_document.h"
#include "model/draw_context.h"
#include "model/pending_photo.h"
#include "model/random.h"
#include "model/result.h"
#include "render/gesture_snapshots.h"
#include "render/page_background.h"
#include "render/screen_pass.h"
#include "render/text_painter.h"
#include "session/caption_editing.h"
#include "session/collage_request.h"
#include "session/selection.h"

namespace tessaly {

class History;
class FocusSource;
class PictureArrivals;

// How long the window size must stay put before the cells are drawn afresh at their size.
inline constexpr int kResizeSettleMs = 200;

// How a page picture covers the page: stretched over it, or repeated at its own size.
enum class BackgroundImageMode { Stretched, Tiled };

// Tells the "Desktop Wallpaper" preset the screen's pixel size; tests hand in a fixed one.
using ScreenSizeService = std::function<QSize()>;

// Rows and columns of a grid for `count` photos: the usual 4 x 5 when they fit, otherwise
// nearly square, within 100 x 100.
QSize gridSizeForPhotos(int count);

// The editing session around one collage: the document, the selection, gesture state, screen
// caches, the random generator and the signals. Everything the user can do to a collage is an
// operation here; the window only translates events into them and paints the result.
class CollageSession : public QObject {
    Q_OBJECT
public:
    // `screenSize` tells the "Desktop Wallpaper" preset the screen's pixel size.
    explicit CollageSession(QObject* parent = nullptr, ScreenSizeService screenSize = {});
    ~CollageSession() override;

    // The collage itself. Read it freely; change it through the operations below.
    const CollageDocument& document() const { return doc; }
    // The selected cell and caption of the current style.
    const Selection& selection() const { return selected; }
    std::optional<int> selectedCell() const { return selected.cell; }
    std::optional<int> selectedCaptionIndex() const { return selected.caption; }
    // Selects a cell of the current style (none: nothing selected); emits selectionChanged.
    void selectCell(std::optional<int> index);

    // The client area a screen shows (see CellDrawContext::screenArea); empty: no screen, so
    // no screen caches are made (the collage maker, exports of a copy).
    void setScreenArea(std::optional<QRect> area) { screenArea = area; }
    // Whether there is a screen to make screen caches for (none: the collage maker, an empty area).
    bool drawsOnScreen() const { return !screenArea || !screenArea->isEmpty(); }
    // When set, layouts that would seed the generator with the time use this value.
    void setFixedSeed(std::optional<std::uint32_t> seed) { fixedSeed = seed; }
    std::optional<std::uint32_t> seed() const { return fixedSeed; }
    // Photos that wait to go into the next laid-out cells, in order (what a style change keeps).
    const std::vector<PendingPhoto>& waitingPhotos() const { return pendingPhotos; }
    void setWaitingPhotos(std::vector<PendingPhoto> photos) { pendingPhotos = std::move(photos); }
    // A relayout asked for the cells to be refitted once control returns to the event loop.
    bool refitPending() const { return refillPending; }
    // What the editor does once control returns to it after a run of changes: the cells are
    // refitted where a relayout asked for it, and every picture is drawn at its cell's size.
    void settle();

    // The whole document at once (Undo, a loaded project): selection cleared, pictures redrawn.
    void setDocument(const CollageDocument& d);

    // The undo history of this collage.
    History& history();
    // One user-level step around an operation: the document before and after it become one
    // entry named `name` ("Classic" reads "Undo Classic"). Steps of one control with the same
    // `mergeId` (>= 0) merge until History::breakMerge. Nested steps fold into the outermost.
    template <class Operation> void record(const QString& name, Operation&& operation, int mergeId = -1) {
        beginStep();
        operation();
        commitStep(name, mergeId);
    }
    void beginStep();
    void commitStep(const QString& name, int mergeId = -1);
    // Puts back a document exactly as it was kept (Undo, Redo, an opened project): selection
    // cleared, the cells' own pictures kept and only missing ones drawn, the page's picture
    // decoded again only when it changed.
    void restoreDocument(const CollageDocument& d);

    // The cell drawing context as the document's settings make it (frame, shadow).
    CellDrawContext drawContext() const;
    // What the screen pass draws from besides the document; the current style's missing or
    // stale cell pictures are drawn first.
    ScreenLayers screenLayers() const;
    // The picture of cell `index` of the current style, drawn first if missing or stale.
    const CellPicture* cellPicture(int index) const;
    LayoutContext layoutContext();
    QSize getPageSize() const;
    QSize screenSize() const;

    // What happens when the window is created: an empty 4 x 5 grid.
    void create(int width, int height);
    // The window's client size changed.
    void resize(int width, int height);

    // The photos of a style wait to go into the next style's cells.
    void collectPhotos(CollageStyle s);
    int cellCount() const { return doc.cellCount(); }
    // The topmost cell of the current style under the point, or none.
    std::optional<int> hitTestCell(QPointF p) const;
    const Caption* selectedCaption() const;

    // Lays out a style in a mode, hiding the overlays and repainting as the window needs.
    void layoutGrid(LayoutMode mode) { layoutStyle(CollageStyle::Grid, mode); }
    void layoutClassic(LayoutMode mode) { layoutStyle(CollageStyle::Classic, mode); }
    void layoutFree(LayoutMode mode) { layoutStyle(CollageStyle::Free, mode); }
    void layoutFit(LayoutMode mode) { layoutStyle(CollageStyle::Fit, mode); }
    // Lays out the current style again in the given mode (styles without cells: nothing).
    void relayout(LayoutMode mode);

    // The style commands, as the ribbon and the collage maker give them. Entering a style keeps
    // the photos of the one left (they go into the new cells in order).
    void switchStyle(CollageStyle s);
    // "Grid": enters the grid with this size and spacing; nothing when the grid is shown.
    void enterGrid(int newRows, int newCols, int spacing);
    // "Row:" / "Col:": the grid takes this size (entering it when another style is shown).
    void setGridSize(int newRows, int newCols);
    // "Classic": enters the mosaic with `count` panes and this spacing.
    void enterClassic(int count, int spacing);
    // "Num:" of Classic.
    void setClassicCount(int count);
    // "Free": enters the scatter, or leaves a Circular or Heart arrangement by scattering.
    void enterFree(int count);
    // "Num:" of Free: a new count, or the shape laid out again.
    void setFreeCount(int count);
    // "Circular" / "Heart": arranges the Free cells in that shape (`count` as for setFreeCount).
    void setShape(FreeShape shape, int count);
    // "Fit": enters the style that shows every photo whole, with `count` photos and this spacing.
    void enterFit(int count, int spacing);
    // "Photos:" of Fit.
    void setFitCount(int count);
    // "Crop:" of Fit: how much of each photo may be cut off, in percent (0..30).
    void setFitCrop(int percent);
    // "space:" of Grid, Classic and Fit.
    void setSpacing(int spacing);
    // The four margin sliders.
    void setMargins(int left, int top, int right, int bottom);

    // A new collage as asked for (the collage maker): its page settings and look, the photos
    // waiting in order, the style laid out, then the captions on top. Nothing is shown on a
    // screen, so no screen caches are made.
    void build(const CollageRequest& request);
    // The request's style entered with its size (rows and columns, count, shape) and spacing,
    // as the style commands do.
    void enterStyle(const CollageRequest& request);
    // The page the next layout is made for, without laying out again (the collage maker sets
    // it before it lays out, or before it resizes a loaded collage); `custom` for kPresetCustom.
    void choosePage(int preset, QSize custom = QSize());
    // Captions as given, on top of the current style's, in order; `boxes` shows their
    // background boxes. Nothing without a style.
    void addCaptions(const std::vector<Caption>& captions, bool boxes);
    // The current style's cells take `photos` in order (a template filled anew); the cells
    // after them are emptied unless `keepOthers`.
    void replacePhotos(const std::vector<PendingPhoto>& photos, bool keepOthers);

    // Pictures that arrive later (the editor): photos placed, opened or filled take their cells
    // at once from their header sizes, their working copies are decoded on worker threads and
    // drawn as they come, nearest to the view first. Off (the collage maker, most tests): each
    // photo is decoded before it is placed.
    void setPicturesArriveLater(bool on, const ThumbnailCache& previews = ThumbnailCache(QString()));
    bool picturesArriveLater() const { return arrivals != nullptr; }
    // Some photo of the collage still waits for its picture.
    bool picturesPending() const;
    // What a photo is placed with now: its working copy and that copy's size (arriving
    // later: a stand-in and the size its header promises); a null image when it cannot be read.
    struct PlacedPicture {
        QImage image;
        QSize size;
    };
    std::vector<PlacedPicture> picturesFor(const QStringList& paths);
    // Asks the workers for every picture the collage still waits for, nearest to the view first.
    void requestPictures();

    // Photos opened with the program: a grid large enough to hold them (up to 100 x 100),
    // each photo in a cell in order. `images` are their working copies, null where unreadable.
    void placePhotos(const QStringList& paths, const std::vector<QImage>& images);

    // A photo dragged from cell `source` onto cell `target`: the two exchange photos (a Grid or
    // Classic picture's own rotation is reset, a Free one keeps it). False when nothing changed.
    bool swapPhotos(int source, int target);

    // "Shuffle" for the current style.
    void shuffle();
    // "Fill": photos from `paths` into every cell of the current style, in random order.
    // `progress` gets 0..100. Photos that cannot be read are left out and reported.
    void fill(const QStringList& paths, const std::function<void(int)>& progress = {});

    // Photos dropped onto the page. A drag from the library: one photo replaces the photo of
    // cell `targetIndex` (its picture rotation reset in Grid and Classic); several fill the empty
    // cells in order, or the first goes to the target cell when none is empty. A target that is
    // no cell of the current style, and the style without cells, change nothing. Paths are those
    // of the program's own drag (readPhotoDrag), never text from another program.
    void placeDroppedPhotos(const QStringList& paths, int targetIndex);
    // What a drop of files from another program did: how many photos it placed, and when it
    // placed none, why (also said through statusMessage).
    struct DropOutcome {
        int placed = 0;
        QString why;
    };
    // Files dropped from a file manager (or named on the command line): the photo files among
    // them fill the empty cells of the current style in order; nothing else changes. Photos
    // that cannot be read take no cell and are reported.
    DropOutcome dropForeignFiles(const QStringList& files);
    // How long a drop's explanation stays in the status bar.
    static constexpr int kDropMessageMs = 6000;

    // Edits of the cell lists; each runs only while its command would be enabled.
    bool canDeleteSelectedPhoto() const { return canDeletePhoto(doc, selected.cell.value_or(-1)); }
    void deleteSelectedPhoto();
    bool canArrangeSelected(Arrange kind) const { return canArrange(doc, selected.cell.value_or(-1), kind); }
    void arrangeSelected(Arrange kind);
    bool canSplitCell(QPointF p, SplitOrientation orientation) const;
    void splitCell(QPointF p, SplitOrientation orientation);
    void mergeCell(QPointF p);
    // The Classic divider of split node `node` to `ratio`; false when a pane would vanish.
    bool moveDivider(int node, double ratio);

    // Refits every cell of the current style and repaints.
    void refitCells();
    // Draws every cell's picture again at its current size, keeping how the photo is framed
    // (zoom, pan and rotation stay as the user left them).
    void redrawCells();
    // Asks for refitCells once control returns to the event loop.
    void postRefitCells();

    // Where photos' focus comes from; none (tests of other things): every crop stays centred.
    void setFocusSource(FocusSource* source);
    // Hands each placed photo whose focus is known its focus (a photo still waiting moves to its
    // framing once) and asks for the rest.
    void applyKnownFocus();
    // The "Smart framing" switch: every photo the user has not framed by hand is framed anew.
    void setSmartFraming(bool on);

    // The Page tab.
    void setPagePreset(int preset);
    void setCustomPageSize(int width, int height);
    void setTransparent(bool on);
    void setBackgroundColor(QRgb color);
    void setBackgroundImage(const QString& path, BackgroundImageMode mode);
    // The Photo tab's frame and shadow.
    void setShadow(int offsetX, int offsetY, QRgb color);
    void setBorder(int width, QRgb color);
    void setBorderEnabled(bool on);
    void setShadowEnabled(bool on);
    // The Text tab's program-wide switches.
    void setTextBackgroundEnabled(bool on);
    void setTextShadowEnabled(bool on);

    // The topmost caption of the current style under the point, or none.
    std::optional<int> captionAt(QPoint p) const;
    // Adds a text item to the current style as "Add Text" does (trimmed, fitted, on top).
    const Caption* addCaption(const QString& text);
    // Adds a caption as given (its box already fitted) on top of the current style's; the
    // collage maker's captions. Nothing without a style.
    void addCaption(const Caption& caption);
    // The text drawing context of a pass, clipped to `clip` target pixels.
    TextDrawContext textContext(const QRect& clip = QRect(0, 0, 5000, 5000)) const;

    // The Text tab and the caption keys: "Add Text" and "Delete Text" here, the changes of the
    // selected caption in captionEditing(); each is one history entry and runs only while its
    // command would be enabled.
    bool canAddText() const { return doc.style != CollageStyle::None; }
    bool hasSelectedText() const { return captions.hasSelected(); }
    bool canEditTextBackground() const { return hasSelectedText() && doc.textBackgroundEnabled; }
    bool canEditTextShadow() const { return hasSelectedText() && doc.textShadowEnabled; }
    // "Add Text": a new caption on top of the current style's, fitted, not selected; a blank
    // text adds nothing (null).
    const Caption* addText(const QString& typed);
    // "Delete Text": removes the selected caption and hides its handles.
    void deleteSelectedText();
    CaptionEditing& captionEditing() { return captions; }
    // Selects a caption of the current style (none: no caption).
    void selectCaption(std::optional<int> index);
    // Selects it and tells the window to show its settings (textSelected).
    void showCaptionSettings(std::optional<int> index);
    // Live preview: `change` shows a value at once without a history entry; the next step starts
    // from before the first preview. Dismissing puts back the collage as it was before it,
    // keeping the selection.
    void preview(const std::function<void()>& change);
    void dismissPreview();
    bool isPreviewing() const { return previewDepth > 0; }

    // A gesture on the page (a move, a resize, a rotation, a divider, a caption drag) ends in
    // one history entry; Escape puts the document back as it was at the press, with no entry.
    void beginGesture();
    void endGesture(const QString& name);
    void cancelGesture();
    bool inGesture() const { return gestureStart.has_value(); }
    // Something is about to change the collage from outside a running gesture (a command, an
    // undo, a new window size, another document): the gesture ends first, kept as its own
    // entry or, when `keep` is false, given up, so that history and document stay in step.
    void interruptGesture(bool keep) { emit gestureInterrupted(keep); }
    // During a gesture on one cell of the current style everything else is drawn once into two
    // layers, and a repaint draws them with the live cell between; the caption variant keeps
    // the page and every Free cell under the live captions.
    void beginDragSnapshot(int cell);
    void beginTextSnapshot();
    void endSnapshots();
    // The cell a gesture changes live (drawn between the snapshots).
    std::optional<int> liveCell() const { return snapshots.liveCell(); }
    bool inDragSnapshot() const { return snapshots.dragging(); }
    bool inTextSnapshot() const { return snapshots.movingText(); }

    // Steps of a gesture on the page, each changing the document live inside a running gesture
    // (beginGesture … endGesture); the caller asks for the repaint its marks need. Indexes are
    // those of the current style's cells, captions and Classic split nodes; a wrong one changes
    // nothing.
    // A Free cell moved by `delta` client pixels (a drag or a nudge).
    void moveCell(int index, QPoint delta);
    // A Free cell's frame set to `frame`, its picture scaled along (refitCell at the release).
    void resizeCell(int index, const IntRect& frame);
    void refitCell(int index);
    // A cell's live turn while its frame is rotated, then the angle it keeps (turn cleared).
    void turnCell(int index, double delta);
    void setCellRotation(int index, double degrees);
    // How a photo is framed in its cell: the picture's extent (zoom, or a pan of a cropped
    // picture), a pan in the picture's own axes from the source rectangle kept at the press,
    // the picture's live turn (with the extent that keeps the cell covered, if it changes)
    // and the angle it keeps.
    void setCellFraming(int index, const IntRect& extent);
    void panPicture(int index, const IntBox& pressSource, QPoint shift, const IntRect& extent);
    void turnPicture(int index, double delta, std::optional<IntRect> coveringExtent);
    void setPictureRotation(int index, double degrees);
    // Both sides of a Classic split node placed while its divider is dragged, then the ratio it
    // keeps with both sides refitted.
    void placeDividerSides(int node, const IntRect& first, const IntRect& second);
    void setDividerRatio(int node, double ratio);
    // A caption moved by `delta`, its box set (the text held inside the page), its live turn
    // and the angle it keeps.
    void moveCaption(int index, QPoint delta);
    void setCaptionBox(int index, const IntRect& box);
    void turnCaption(int index, double delta);
    void setCaptionRotation(int index, double degrees);

    void hideOverlays(bool hidePictureAdjuster, bool hideFrameAdjuster);
    // Repaints an area handed over by an adjuster, grown by the shadow's reach.
    void repaintArea(const QRect& area);
    void requestRepaint(const QRect& area = QRect());
    void clearSelection();
    // Seeds the layouts' generator with the fixed seed, or else the time; or with `seed`.
    void seedRandom();
    void seedRandom(std::uint32_t value) { random.seed(value); }

    // Renders the page at full size and writes it in `format`. Emits saveSucceeded unless quiet.
    Result saveImage(const QString& path, ImageFormat format, bool quiet);

signals:
    // An empty rectangle asks for the whole canvas.
    void repaintRequested(QRect area);
    void overlaysHideRequested(bool pictureAdjuster, bool frameAdjuster);
    void splitOverlayHideRequested();
    void saveSucceeded(const QString& path);
    // A Classic cell was split (split 1) or merged (merged 1); sent before photoCount changes.
    void classicCountChanged(int split, int merged);
    // The document was replaced or changed in a way the ribbon shows (counts, page, colours).
    void documentChanged();
    // A short word for the status bar (a drop that changed nothing, a photo that cannot be read).
    void statusMessage(const QString& text, int timeoutMs);
    // Photos that a drop, an opening or Fill left out because they cannot be read (the status
    // line has already named them).
    void photosUnreadable(const QStringList& paths);
    // A caption was selected, or the selection cleared: the Text tab shows its settings.
    void textSelected();
    // The selected cell or caption changed.
    void selectionChanged(const tessaly::Selection& selection);
    // See interruptGesture.
    void gestureInterrupted(bool keep);
    // "Move to Front" and its kin moved the selected Free photo to position `index`.
    void selectedCellMoved(int index);

private:
    CollageDocument doc;
    Selection selected;
    CaptionEditing captions;
    Cell* cellForEdit(int index);
    Caption* captionForEdit(int index) { return captions.forEdit(index); }
    Random random;
    GestureSnapshots snapshots;
    PageBackground background;
    bool refillPending = false;
    std::vector<PendingPhoto> pendingPhotos;
    std::optional<QRect> screenArea;
    // The cells' screen pictures, drawn when a paint finds one missing or stale.
    mutable CellPictures cellPictures;
    std::optional<std::uint32_t> fixedSeed;
    // Tests set up odd documents field by field.
    friend struct SessionTestAccess;
    // Names photos left out because they cannot be read: the status line, then the list.
    void reportUnreadable(const QStringList& paths);
    // Puts a kept document back, its pictures and the page's picture drawn as needed.
    void putBack(const CollageDocument& d);
    void layoutStyle(CollageStyle s, LayoutMode mode);
    // The Fit style follows its photos' shapes: after photos change, it is arranged again.
    void followPhotos();
    // In the Fit style a drop of `photos` photos adds the cells it needs; the empty cells.
    std::vector<int> roomForPhotos(int photos);
    void enterCounted(CollageStyle s, int count);
    // "Num:" of a counted style: enters it with `count`, or lays its cells out again for it.
    void setStyleCount(CollageStyle s, int count);
    void rebuildFreeCaches();
    void focusArrived(const QString& path, const PhotoFocus& focus);
    FocusSource* focusSource = nullptr;
    void pictureArrived(const QString& path, const QImage& image, bool preview);
    // Gives waiting cells the pictures that have already arrived.
    void fillArrivedPictures();
    PictureArrivals* arrivals = nullptr;
    QHash<QString, QImage> arrivedPictures;
    QStringList unreadableArrivals;
    QTimer* settleTimer;
    ScreenSizeService screenSizeService;
    std::unique_ptr<History> undoHistory;
    std::optional<CollageDocument> gestureStart;
    int previewDepth = 0;
};

} // namespace tessaly
