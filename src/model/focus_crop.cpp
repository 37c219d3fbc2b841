// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/focus_crop.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tessaly {

namespace {

struct Span {
    double from = 0, to = 0;
    double length() const { return to - from; }
    Span joined(const Span& o) const { return {std::min(from, o.from), std::max(to, o.to)}; }
};

// A box's extent along the cut axis, in photo pixels.
Span spanOf(const QRectF& box, bool vertical, int extent) {
    const QRectF b = box.intersected(QRectF(0, 0, 1, 1));
    return vertical ? Span{b.top() * extent, b.bottom() * extent}
                    : Span{b.left() * extent, b.right() * extent};
}

// The largest faces that fit the window together, found greedily from the largest down: when all
// of them fit, that is all of them.
std::optional<Span> faceSpan(const std::vector<QRectF>& faces, bool vertical, int extent, int window) {
    std::vector<QRectF> bySize;
    for (const QRectF& f : faces)
        if (!f.intersected(QRectF(0, 0, 1, 1)).isEmpty()) bySize.push_back(f);
    if (bySize.empty()) return std::nullopt;
    std::stable_sort(bySize.begin(), bySize.end(), [](const QRectF& a, const QRectF& b) {
        return a.width() * a.height() > b.width() * b.height();
    });
    Span kept = spanOf(bySize.front(), vertical, extent);
    for (size_t i = 1; i < bySize.size(); ++i) {
        const Span with = kept.joined(spanOf(bySize[i], vertical, extent));
        if (with.length() <= window) kept = with;
    }
    return kept;
}

} // namespace

IntBox focusedCrop(const IntBox& centred, int iw, int ih, const PhotoFocus& focus) {
    const bool vertical = centred.h < ih && centred.w >= iw;
    const bool horizontal = centred.w < iw && centred.h >= ih;
    if ((!vertical && !horizontal) || focus.empty()) return centred;
    const int extent = vertical ? ih : iw;
    const int window = vertical ? centred.h : centred.w;
    if (window <= 0) return centred;

    std::optional<Span> keep = faceSpan(focus.faces, vertical, extent, window);
    const bool faces = keep.has_value();
    if (!keep && !focus.interest.isEmpty()) {
        // A subject the window holds whole is kept; one it cannot hold is centred on only when
        // it is compact. Spread over more than half the photo it is the scene around what
        // matters (often a person the face search missed), and the crop stays in the middle.
        const Span subject = spanOf(focus.interest, vertical, extent);
        if (subject.length() <= window || subject.length() <= extent / 2.0) keep = subject;
    }
    if (!keep) return centred;

    // Spare room goes a little more below a face than above it: heads sit high in a frame.
    const double above = faces && vertical ? 0.4 : 0.5;
    double start = keep->length() <= window ? keep->from - (window - keep->length()) * above
                                            : (keep->from + keep->to) / 2 - window / 2.0;
    start = std::clamp(start, 0.0, double(extent - window));
    IntBox out = centred;
    (vertical ? out.y : out.x) = int(std::lround(start));
    return out;
}

} // namespace tessaly
