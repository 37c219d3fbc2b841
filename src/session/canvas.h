#pragma once

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "layout/layout_mode.h"
#include "model/draw_context.h"
#include "model/geometry.h"
#include "model/img_rect.h"
#include "model/multi_rect.h"
#include "model/random.h"
#include "model/save_result.h"
#include "model/text_panel.h"
#include "session/pending_photo.h"

namespace tessaly {

enum class CollageStyle : int { Grid = 0, Classic = 1, Free = 2, None = 5 };
enum class FreeShape : int { Circular, Heart };

using CellList = std::vector<std::unique_ptr<CImgRect>>;
using TextList = std::vector<std::unique_ptr<CTextPanel>>;

// Window message numbers the collage uses among its parts.
inline constexpr int UWM_CLASSIC_COUNT = 3036;
inline constexpr int UWM_DROP_TEXT = 3037;
inline constexpr int UWM_REFIT_CELLS = 3038;
inline constexpr int UWM_REPAINT_AREA = 3104;

inline constexpr QRgb kTransparentScreenGrey = 0xFFB4B4B4;
// How long the window size must stay put before the cells are drawn afresh at their size.
inline constexpr int kResizeSettleMs = 200;

// The whole collage: page settings, style, the three cell lists, pending photos, text items and
// selection. Everything the user can do to a collage is an operation here; the window only
// translates events into these operations and paints the result.
class Canvas : public QObject {
    Q_OBJECT
public:
    explicit Canvas(QObject* parent = nullptr);
    ~Canvas() override;

    int cellPressed = 0;
    int lastMouseX = 0, lastMouseY = 0;
    int backgroundTiled = 0;
    QString backgroundImagePath;
    QRgb backgroundColor = 0xFFFFFFFF;
    int transparent = 0;
    int pagePreset = 0;
    int customWidth = 500, customHeight = 500;
    int photoCount = 20;
    int rows = 4, cols = 5;
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int spacingX = 5, spacingY = 5;
    CollageStyle style = CollageStyle::None;
    int shadowOffsetX = 5, shadowOffsetY = 5;
    QRgb shadowColor = 0xFF787878;
    int borderWidth = 2;
    QRgb borderColor = 0xFFFFFFFF;
    int borderEnabled = 1;
    int shadowEnabled = 0;
    std::vector<PendingPhoto> pendingPhotos;
    CellList gridCells;
    CellList freeCells;
    int selectedIndex = -1;
    IntRect freeArea;
    int lastDropEffect = 0;
    int dropTargetIndex = -1;
    int shapeCenterX = 0, shapeCenterY = 0;
    double circleRadius = 0;
    double circleCellSize = 0;
    int circleRings = 0;
    int heartLeftX = 0, heartLeftY = 0, heartRightX = 0, heartRightY = 0, heartBottomX = 0, heartBottomY = 0;
    double heartRadius = 0;
    double heartCellSize = 0;
    int heartShape = 0, circularShape = 0;
    QImage backgroundCache;
    // The tiled pattern as decoded, so that paints do not read the file again.
    QImage backgroundPattern;
    int dragSnapshotActive = 0;
    QImage snapshotBelow;
    QImage snapshotAbove;
    int textSnapshotActive = 0;
    int refillPending = 0;
    CMulitRect* classicRoot = nullptr;
    NodeList classicNodes;
    CellList classicCells;
    IntRect gridArea, classicArea;
    QString exportPath, exportFormat;
    std::array<TextList, 3> textItems;
    CTextPanel* selectedText = nullptr;
    int textDragging = 0;
    // Program-wide text switches: every item's background box, every item's shadow.
    int textBackgroundEnabled = 0;
    int textShadowEnabled = 1;

    // Client size of the canvas window: the size the layouts work in.
    int clientWidth = 0, clientHeight = 0;
    // The cell drawing context as the canvas's settings make it (frame, shadow).
    CellDrawContext drawContext;
    Random random;
    // When set, layouts that would seed the generator with the time use this value.
    std::optional<std::uint32_t> fixedSeed;

    // Where the "Desktop Wallpaper" preset asks for the screen size; replaceable in tests.
    static std::function<QSize()> screenSizeProvider;

    CellList* cellsOf(CollageStyle s);
    const CellList* cellsOf(CollageStyle s) const;
    CellList* currentCells() { return cellsOf(style); }
    const CellList* currentCells() const { return cellsOf(style); }
    TextList* textsOf(CollageStyle s);
    const TextList* textsOf(CollageStyle s) const;
    // The recorded content area of a style's last layout.
    IntRect* areaOf(CollageStyle s);

    // The client rectangle less the margins.
    IntRect contentArea() const;
    // False when the margins leave no room: layouts then leave the cells where they are.
    static bool hasRoom(const IntRect& area) { return area.width() > 0 && area.height() > 0; }

    // What happens when the window is created: an empty 4 x 5 grid.
    void create(int width, int height);
    // The window's client size changed.
    void resize(int width, int height);

    void collectPhotos(CollageStyle s);
    void assignPendingPhotos(CollageStyle s);
    int cellCount() const;
    int hitTestCell(QPointF p) const;

    void layoutGrid(LayoutMode mode);
    void layoutClassic(LayoutMode mode);
    void layoutFree(LayoutMode mode);
    // The content area shrunk by the spacing on every side, where the mosaic lies.
    IntRect classicContentArea() const;

    // One random square and tilt for a Free cell.
    struct FreePlacement {
        float x, y, side;
        int tilt;
    };
    FreePlacement randomFreeRect();
    void scatterFree();
    void rescaleFreeCells();
    void layoutCircle();
    void layoutHeart();
    void jitter(CImgRect& cell, int amplitude);

    // Exchanges grid cell rectangles pairwise at random; photos stay with their cells.
    void shuffleGrid();
    // The "Shuffle" command for the current style.
    void shuffle();
    // The "Fill" command: photos from `paths` into every cell of the current style, in random
    // order. `progress` gets 0..100.
    void fill(const QStringList& paths, const std::function<void(int)>& progress = {});

    // Edits of the cell lists; each runs only while its command would be enabled.
    bool canDeleteSelectedPhoto() const;
    void deleteSelectedPhoto();
    bool canArrangeSelected(int kind) const;
    void arrangeSelected(int kind);
    // The leaf under a client point, searched from the last node to the first.
    CMulitRect* leafAt(QPointF p) const;
    bool canSplitCell(QPointF p, int orientation) const;
    void splitCell(QPointF p, int orientation);
    void mergeCell(QPointF p);
    void removeClassicCell(int index);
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
    // "space:" of Grid and Classic.
    void setSpacing(int spacing);
    // The four margin sliders.
    void setMargins(int left, int top, int right, int bottom);
    void rescaleTextItems();
    // The end of every resize relayout: text follows, and a pending refill refits the cells.
    void finishResize();
    // Refits every cell of the current style and repaints.
    void refitCells();
    // Draws every cell's picture again at its current size, keeping how the photo is framed
    // (zoom, pan and rotation stay as the user left them).
    void redrawCells();
    // Asks for refitCells once control returns to the event loop.
    void postRefitCells();

    void setBackgroundColor(QRgb color);
    void setBackgroundImage(const QString& path, int tiled);
    void setShadow(int offsetX, int offsetY, QRgb color);
    void setBorder(int width, QRgb color);
    void borderEnabledChanged();
    void shadowEnabledChanged();
    QSize getPageSize() const;

    // Sets selectedText to the topmost item of the current style under the point, or none.
    void hitTestText(QPoint p);
    // Adds a text item to the current style as "Add Text" does (trimmed, fitted, on top).
    CTextPanel* addTextItem(const QString& text);
    // The text drawing context of a pass, clipped to `clip` target pixels.
    TextDrawContext textContext(const QRect& clip = QRect(0, 0, 5000, 5000)) const;

    void hideOverlays(bool hidePictureAdjuster, bool hideFrameAdjuster);
    // Repaints an area handed over by an adjuster, grown by the shadow's reach.
    void repaintArea(const QRect& area);
    void clearSelection();
    void seedRandom();

    // Renders the page at full size and writes it; the format is chosen from `format`
    // ("jpg" stands for "jpeg"). Emits saveSucceeded unless quiet.
    SaveResult saveImage(const QString& path, const QString& format, bool quiet);

signals:
    // An empty rectangle asks for the whole canvas.
    void repaintRequested(QRect area);
    void overlaysHideRequested(bool pictureAdjuster, bool frameAdjuster);
    void splitOverlayHideRequested();
    void saveSucceeded(const QString& path);
    // A Classic cell was split (split 1) or merged (merged 1); sent before photoCount changes.
    void classicCountChanged(int split, int merged);

private:
    void rebuildFreeCaches();
    void rebuildBackgroundCache();
    QTimer* settleTimer;
    void repaintAll() { emit repaintRequested(QRect()); }
};

} // namespace tessaly
