// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

#include "model/caption.h"
#include "model/cell.h"
#include "model/geometry.h"
#include "model/split_node.h"

namespace tessaly {

enum class CollageStyle : int { Grid = 0, Classic = 1, Free = 2, Fit = 3, None = 5 };
// The styles that keep cells and captions of their own, in the order of their lists.
inline constexpr int kCellStyleCount = 4;
// The most photos the Fit style arranges on one page (a poster).
inline constexpr int kMaxFitPhotos = 500;
// The most the Fit style may cut off a photo, in percent.
inline constexpr int kMaxFitCrop = 30;
enum class FreeShape : int { Circular, Heart };

using CellList = std::vector<Cell>;
using CaptionList = std::vector<Caption>;

// Everything a user expects back after Undo or from a saved project: the page, the style and
// its settings, the three cell lists, the Classic tree, the captions and the areas they were
// laid out in. A plain value: copying it copies no pixels (working copies are shared).
struct CollageDocument {
    // The page.
    int pagePreset = 0;
    int customWidth = 500, customHeight = 500;
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int spacingX = 5, spacingY = 5;
    QRgb backgroundColor = 0xFFFFFFFF;
    QString backgroundImagePath;
    bool backgroundTiled = false;
    bool transparent = false;

    // The style and its counts.
    CollageStyle style = CollageStyle::None;
    int photoCount = 20;
    int rows = 4, cols = 5;
    // How much of each photo the Fit style may cut off to fill the page better, in percent.
    int fitCrop = 0;

    // Frames and shadows of the cells.
    int shadowOffsetX = 5, shadowOffsetY = 5;
    QRgb shadowColor = 0xFF787878;
    int borderWidth = 2;
    QRgb borderColor = 0xFFFFFFFF;
    bool borderEnabled = true;
    bool shadowEnabled = false;
    // Crops of placed photos keep their faces or subject; off, they are centred.
    bool smartFraming = true;

    // The Circular and Heart arrangements and what their last layout worked out.
    bool heartShape = false, circularShape = false;
    int shapeCenterX = 0, shapeCenterY = 0;
    double circleRadius = 0;
    double circleCellSize = 0;
    int circleRings = 0;
    int heartLeftX = 0, heartLeftY = 0, heartRightX = 0, heartRightY = 0, heartBottomX = 0, heartBottomY = 0;
    double heartRadius = 0;
    double heartCellSize = 0;

    CellList gridCells;
    CellList classicCells;
    CellList freeCells;
    CellList fitCells;
    // Every style's cells, for work that concerns each photo wherever it is (a new style adds its
    // list here and nowhere else).
    std::array<CellList*, 4> allCellLists() { return {&gridCells, &classicCells, &freeCells, &fitCells}; }
    std::array<const CellList*, 4> allCellLists() const {
        return {&gridCells, &classicCells, &freeCells, &fitCells};
    }
    // The Classic mosaic's split tree; nodes refer to each other and to classicCells by index.
    NodeList classicNodes;
    int classicRoot = -1;
    std::array<CaptionList, kCellStyleCount> textItems;
    // The content area each style was last laid out in.
    IntRect gridArea, classicArea, freeArea, fitArea;
    // Program-wide text switches: every item's background box, every item's shadow.
    bool textBackgroundEnabled = false;
    bool textShadowEnabled = true;
    // The client size the layouts were worked in.
    int clientWidth = 0, clientHeight = 0;

    CellList* cellsOf(CollageStyle s);
    const CellList* cellsOf(CollageStyle s) const;
    CellList* currentCells() { return cellsOf(style); }
    const CellList* currentCells() const { return cellsOf(style); }
    CaptionList* textsOf(CollageStyle s);
    const CaptionList* textsOf(CollageStyle s) const;
    // The recorded content area of a style's last layout.
    IntRect* areaOf(CollageStyle s);
    int cellCount() const;
    // Frames are drawn around the photos of the styles that show them whole.
    bool drawsFrames() const { return style == CollageStyle::Free || style == CollageStyle::Fit; }

    // The client rectangle less the margins.
    IntRect contentArea() const;
    // The content area shrunk by the spacing on every side, where the mosaic lies.
    IntRect classicContentArea() const;
    // False when the margins leave no room: layouts then leave the cells where they are.
    static bool hasRoom(const IntRect& area) { return area.width() > 0 && area.height() > 0; }

    // The page's pixel size; the "Desktop Wallpaper" preset takes the screen's.
    QSize pageSize(QSize screen) const;

    // The same collage: every setting, cell and caption alike (screen caches aside).
    bool operator==(const CollageDocument& other) const;
};

} // namespace tessaly
