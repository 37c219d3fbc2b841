// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/collage_document.h"

#include "model/page_size.h"

namespace tessaly {

// Any style without a list, such as None, gives null, which callers must check, as cellCount does.
CellList* CollageDocument::cellsOf(CollageStyle s) {
    switch (s) {
    case CollageStyle::Grid:
        return &gridCells;
    case CollageStyle::Classic:
        return &classicCells;
    case CollageStyle::Free:
        return &freeCells;
    case CollageStyle::Fit:
        return &fitCells;
    default:
        return nullptr;
    }
}

const CellList* CollageDocument::cellsOf(CollageStyle s) const {
    // The const overload reuses the other one; only an address is returned, so nothing is changed.
    return const_cast<CollageDocument*>(this)->cellsOf(s);
}

CaptionList* CollageDocument::textsOf(CollageStyle s) {
    const int i = static_cast<int>(s);
    // The enum value indexes textItems directly, so Grid to Fit must stay 0 to 3 in the order of
    // the lists; None (5) gives null.
    return (i >= 0 && i < kCellStyleCount) ? &textItems[i] : nullptr;
}

const CaptionList* CollageDocument::textsOf(CollageStyle s) const {
    return const_cast<CollageDocument*>(this)->textsOf(s);
}

IntRect* CollageDocument::areaOf(CollageStyle s) {
    // This returns null for styles without a recorded area, like cellsOf.
    switch (s) {
    case CollageStyle::Grid:
        return &gridArea;
    case CollageStyle::Classic:
        return &classicArea;
    case CollageStyle::Free:
        return &freeArea;
    case CollageStyle::Fit:
        return &fitArea;
    default:
        return nullptr;
    }
}

int CollageDocument::cellCount() const {
    const CellList* cells = currentCells();
    // With no current style there are no cells, so the count is 0.
    return cells ? static_cast<int>(cells->size()) : 0;
}

IntRect CollageDocument::contentArea() const {
    // The rectangle is given by its edges: margins wider than the client give a negative width,
    // which hasRoom reports.
    return {marginLeft, marginTop, clientWidth - marginRight, clientHeight - marginBottom};
}

IntRect CollageDocument::classicContentArea() const {
    IntRect a = contentArea();
    // For example, a 500-wide client with no margins and a spacing of 5 gives a mosaic from 5 to
    // 495.
    a.left += spacingX;
    a.right -= spacingX;
    a.top += spacingY;
    a.bottom -= spacingY;
    return a;
}

QSize CollageDocument::pageSize(QSize screen) const {
    if (pagePreset == kPresetDesktop) return screen;
    if (pagePreset == kPresetCustom) return QSize(customWidth, customHeight);
    // Every other preset takes its fixed size.
    return fixedPresetSize(pagePreset);
}

bool CollageDocument::operator==(const CollageDocument& o) const {
    // Fields are tied in groups and compared element by element. The cells use Cell::operator==,
    // so pixels themselves are never compared.
    auto pageFields = [](const CollageDocument& d) {
        return std::tie(d.pagePreset, d.customWidth, d.customHeight, d.marginLeft, d.marginTop, d.marginRight,
                        d.marginBottom, d.spacingX, d.spacingY, d.backgroundColor, d.backgroundImagePath,
                        d.backgroundTiled, d.transparent);
    };
    auto styleFields = [](const CollageDocument& d) {
        return std::tie(d.style, d.photoCount, d.rows, d.cols, d.fitCrop, d.shadowOffsetX, d.shadowOffsetY,
                        d.shadowColor, d.borderWidth, d.borderColor, d.borderEnabled, d.shadowEnabled,
                        d.heartShape, d.circularShape, d.textBackgroundEnabled, d.textShadowEnabled,
                        d.clientWidth, d.clientHeight, d.smartFraming);
    };
    auto shapeFields = [](const CollageDocument& d) {
        return std::tie(d.shapeCenterX, d.shapeCenterY, d.circleRadius, d.circleCellSize, d.circleRings,
                        d.heartLeftX, d.heartLeftY, d.heartRightX, d.heartRightY, d.heartBottomX,
                        d.heartBottomY, d.heartRadius, d.heartCellSize);
    };
    auto lists = [](const CollageDocument& d) {
        return std::tie(d.gridCells, d.classicCells, d.freeCells, d.fitCells, d.classicNodes, d.classicRoot,
                        d.textItems, d.gridArea, d.classicArea, d.freeArea, d.fitArea);
    };
    // The documents are equal only when all four groups match.
    return pageFields(*this) == pageFields(o) && styleFields(*this) == styleFields(o) &&
           shapeFields(*this) == shapeFields(o) && lists(*this) == lists(o);
}

} // namespace tessaly
