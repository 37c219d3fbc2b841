// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/overlay.h"
#include "editing/overlay_geometry.h"

namespace tessaly {

class CollageSession;

inline constexpr QRgb kSelectionMarkColor = 0xC8FFFF00;

// The yellow frame around the selected cell in Grid and Classic. It only shows; it takes no
// presses.
class SelectionMark : public Overlay {
public:
    explicit SelectionMark(CollageSession& session);

    // Marks cell `cell` of the current style; false (and unbound) when there is no such cell.
    bool bind(int cell);
    std::optional<int> boundCell() const {
        return isBound() ? std::optional<int>(binding.index) : std::nullopt;
    }

    bool isBound() const override;
    void unbind() override { binding.reset(); }
    Handle hitTest(QPoint) const override { return Handle::None; }
    void paint(QPainter& g) const override;

private:
    CollageSession& session;
    CellBinding binding;
};

} // namespace tessaly
