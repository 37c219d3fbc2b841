// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <array>

namespace tessaly {

// What of an overlay is under the pointer: one of the eight resize handles around a frame,
// clockwise from the top-left corner; the square in its middle (a picture's pan); the round
// rotate knob on its stem; or a Classic divider's bar.
enum class Handle {
    None,
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left,
    Middle,
    Knob,
    Bar
};

inline constexpr std::array<Handle, 8> kResizeHandles{
    Handle::TopLeft,     Handle::Top,    Handle::TopRight,   Handle::Right,
    Handle::BottomRight, Handle::Bottom, Handle::BottomLeft, Handle::Left};

inline constexpr bool isResizeHandle(Handle h) {
    return h >= Handle::TopLeft && h <= Handle::Left;
}

// The boxes of a frame's handles (resize, middle and knob), unturned.
struct HandleBoxes {
    std::array<QRect, 11> boxes;
    QRect& operator[](Handle h) { return boxes[size_t(h)]; }
    const QRect& operator[](Handle h) const { return boxes[size_t(h)]; }
};

} // namespace tessaly
