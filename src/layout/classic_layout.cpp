#include "session/canvas.h"

#include <algorithm>

namespace tessaly {

IntRect Canvas::classicContentArea() const {
    IntRect a = contentArea();
    a.left += spacingX;
    a.right -= spacingX;
    a.top += spacingY;
    a.bottom -= spacingY;
    return a;
}

void Canvas::layoutClassic(LayoutMode mode) {
    switch (mode) {
    case LayoutMode::New: {
        if (!classicCells.empty()) {
            // The count asked for differs from the panes kept: a tree of the new count first.
            if (classicCells.size() != size_t(std::max(photoCount, 0))) layoutClassic(LayoutMode::Count);
            assignPendingPhotos(CollageStyle::Classic);
            layoutClassic(LayoutMode::Resize);
            return;
        }
        seedRandom();
        const int n = std::max(photoCount, 0);
        if (n == 0) return;
        const IntRect area = classicContentArea();
        // Text items rescale against the plain content area, so that is what is recorded.
        classicArea = contentArea();
        classicNodes.clear();
        classicNodes.push_back(std::make_unique<CMulitRect>(area, spacingX));
        classicRoot = classicNodes.back().get();
        splitRandomly(classicNodes, classicRoot, n - 1, random);
        size_t i = size_t(compactClassicNodes(classicNodes));
        // Refused splits leave fewer leaves than photos: the cells that exist still get theirs.
        for (int k = 0; k < n && i < classicNodes.size(); ++k, ++i) {
            auto c = std::make_unique<CImgRect>();
            c->cropToCell = 1;
            c->index = int(classicCells.size());
            c->place(classicNodes[i]->rect());
            classicNodes[i]->cell = c.get();
            classicCells.push_back(std::move(c));
        }
        assignPendingPhotos(CollageStyle::Classic);
        break;
    }
    case LayoutMode::Resize:
        if (classicRoot && hasRoom(classicContentArea()))
            layoutSubtree(*classicRoot, classicContentArea(), spacingX);
        finishResize();
        break;

    case LayoutMode::Count: {
        hideOverlays(true, true);
        clearSelection();
        const int n = std::max(photoCount, 0);
        classicNodes.clear();
        classicRoot = nullptr;
        if (n > 0) {
            classicNodes.push_back(std::make_unique<CMulitRect>(classicContentArea(), spacingX));
            classicRoot = classicNodes.back().get();
            splitRandomly(classicNodes, classicRoot, n - 1, random);
        }
        size_t i = size_t(compactClassicNodes(classicNodes));
        // Cells beyond the leaves (refused splits) would belong to no pane: drop them too.
        const size_t cells = std::min(size_t(n), classicNodes.size() - i);
        if (classicCells.size() > cells) classicCells.resize(cells);
        while (classicCells.size() < cells) {
            auto c = std::make_unique<CImgRect>();
            c->cropToCell = 1;
            classicCells.push_back(std::move(c));
        }
        for (size_t k = 0; k < classicCells.size(); ++k, ++i) {
            CImgRect& c = *classicCells[k];
            c.index = int(k);
            c.place(classicNodes[i]->rect());
            classicNodes[i]->cell = &c;
            c.refit(drawContext);
        }
        break;
    }
    case LayoutMode::Shape:
        return;
    }
    emit repaintRequested(QRect());
}

} // namespace tessaly
