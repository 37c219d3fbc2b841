// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/free_layout.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

// One ring of a shape and the number of consecutive cells it takes. Ring 1 is the innermost, and
// its radius grows with the ring number.
struct RingShare {
    int ring;
    int count;
};

// Hands `wanted` consecutive cells to each ring in turn, never more than remain, so that
// shares that the arithmetic makes negative or too large for a short list stay in range.
std::vector<RingShare> clampShares(const std::vector<RingShare>& wanted, int n) {
    std::vector<RingShare> out;
    int left = n;
    for (const RingShare& s : wanted) {
        const int take = std::clamp(s.count, 0, left);
        out.push_back({s.ring, take});
        left -= take;
    }
    // Cells the shares did not cover go to the last ring, so the shares always add up to n when
    // there is at least one ring.
    if (left > 0 && !out.empty()) out.back().count += left;
    return out;
}

// A point at angle `a` (degrees clockwise from twelve o'clock) on a ring around (cx, cy).
QPointF ringPoint(double cx, double cy, double r, double a) {
    // The angle is turned from clockwise-from-twelve into a mathematical angle, and y is
    // subtracted because screen y points down. With a = 0, theta is 90 degrees, so the point lies
    // straight above the centre; with a = 90 it lies to the right.
    const double theta = (90 - a) * kPi / 180;
    return QPointF(cx + r * std::cos(theta), cy - r * std::sin(theta));
}

// The square of side `size` is centred on p.
void placeAt(Cell& c, QPointF p, double size) {
    c.x = float(p.x() - size / 2);
    c.y = float(p.y() - size / 2);
    c.width = c.height = float(size);
}

// Square side for n cells sharing an area; 0 when there is nothing to share.
double cellSide(long long area, int n) {
    return n > 0 && area > 0 ? std::sqrt(double(area) / n) : 0.0;
}

} // namespace

// The circle fills the largest square centred in the content area. Cell size shares that square
// among photoCount cells, or among the cells present when the count is not positive. For an 800 x
// 600 area the radius is 300 and the square is 360000; 9 photos give a side of 200, and rings =
// int(300 / 200 + 1) = 2.
void layoutCircle(CollageDocument& d, LayoutContext& ctx) {
    const IntRect a = d.contentArea();
    if (d.freeCells.empty() || !CollageDocument::hasRoom(a)) return;
    const int n = int(d.freeCells.size());
    d.shapeCenterX = (a.left + a.right) / 2;
    d.shapeCenterY = (a.top + a.bottom) / 2;
    d.circleRadius = 0.5 * std::min(a.width(), a.height());
    const int left = int(d.shapeCenterX - d.circleRadius);
    const int top = int(d.shapeCenterY - d.circleRadius);
    const int right = int(2 * d.circleRadius + left);
    const int bottom = int(2 * d.circleRadius + top);
    const long long area = static_cast<long long>(bottom - top) * (right - left);
    d.circleCellSize = cellSide(area, d.photoCount > 0 ? d.photoCount : n);
    d.circleRings = d.circleCellSize > 0 ? std::clamp(int(d.circleRadius / d.circleCellSize + 1), 1, 5) : 1;

    std::vector<RingShare> wanted;
    switch (d.circleRings) {
    case 1:
        wanted = {{1, n}};
        break;
    // With n = 9, k = 1 gives first = int(0.9 + 1) = 1 cell in the middle and 8 on ring 2; k = 2
    // gives 2 and 7.
    case 2: {
        const int k = int(ctx.random.unit() * 2 + 1);
        const int first = int(k / 10.0 * n + 1);
        wanted = {{1, first}, {2, n - first}};
        break;
    }
    case 3: {
        // The outer ring comes first in list order and takes about half of the cells. With n = 20:
        // outer is 11; with k = 1, inner is int(0.1 * 9 + 1) = 1; ring 2 gets the other 8.
        const int outer = int(0.5 * n + 1);
        const int k = int(ctx.random.unit() * 2 + 1);
        const int inner = int(k / 10.0 * (n - outer) + 1);
        wanted = {{3, outer}, {1, inner}, {2, n - outer - inner}};
        break;
    }
    case 4:
        // The last ring asks for all n, which clampShares cuts to the remainder. With n = 20 the
        // rings get 2, 4, 6 and 8.
        wanted = {{1, int(0.1 * n)}, {2, int(0.2 * n)}, {3, int(0.3 * n)}, {4, n}};
        break;
    default:
        wanted = {{1, int(0.05 * n)}, {2, int(0.15 * n)}, {3, int(0.2 * n)}, {4, int(0.25 * n)}, {5, n}};
        break;
    }

    // The clamped shares add up to n, so next walks each cell exactly once, in share order.
    int next = 0;
    for (const RingShare& s : clampShares(wanted, n)) {
        if (s.count == 0) continue;
        // Ring radii step by circleRadius / 5.2, so even ring 5 lies inside the circle, at about
        // 0.96 of its radius.
        double rg = s.ring * d.circleRadius / 5.2;
        const int start = int(ctx.random.unit() * 25 + 5);
        const double step = 360.0 / s.count;
        // A lone cell on ring 1 sits at the centre instead of on a ring.
        if (s.ring == 1 && s.count == 1) {
            Cell& c = d.freeCells[next++];
            placeAt(c, QPointF(d.shapeCenterX, d.shapeCenterY), d.circleCellSize);
            c.rotation = int(ctx.random.unit() * 90);
            jitter(c, 30 / d.circleRings, ctx.random);
            c.refit(ctx.draw);
            continue;
        }
        // The inner ring shrinks to int(unit() * 3 + 6) tenths of its radius, for example 7/10, so
        // it keeps clear of ring 2.
        if (s.ring == 1) rg = rg * int(ctx.random.unit() * 3 + 6) / 10;
        const int amplitude =
            (s.ring == 1 || s.ring == d.circleRings) ? 52 / d.circleRings : 120 / d.circleRings;
        for (int i = 0; i < s.count; ++i) {
            Cell& c = d.freeCells[next++];
            const double angle = start + step * i;
            placeAt(c, ringPoint(d.shapeCenterX, d.shapeCenterY, rg, angle), d.circleCellSize);
            // The tilt follows the angle, so cells lean along their ring.
            c.rotation = angle;
            jitter(c, amplitude, ctx.random);
            c.refit(ctx.draw);
        }
    }
}

// The heart lives in the largest square (side S) centred in the content area. It is built from
// three overlapping circles: two top lobes and a bottom circle, each with radius 0.3 S. For S =
// 600 the lobe centres are (180, 180) and (420, 180), and the bottom centre is (300, 360), all
// relative to the square.
void layoutHeart(CollageDocument& d, LayoutContext& ctx) {
    const IntRect a = d.contentArea();
    if (d.freeCells.empty() || !CollageDocument::hasRoom(a)) return;
    const int n = int(d.freeCells.size());
    d.shapeCenterX = (a.left + a.right) / 2;
    d.shapeCenterY = (a.top + a.bottom) / 2;
    const int s0 = std::min(a.width(), a.height());
    const int m = int(d.shapeCenterX - s0 / 2.0);
    const int o = int(d.shapeCenterY - s0 / 2.0);
    const int t = int(s0 + m);
    const int v = int(s0 + o);
    const int S = t - m;
    d.heartCellSize = cellSide(static_cast<long long>(v - o) * (t - m), d.photoCount > 0 ? d.photoCount : n);

    const int p = int(0.6 * S + m);
    const int q = int(0.6 * S + o);
    const IntRect leftLobe{m, o, p, q};
    const int shiftRight = int(0.4 * S);
    const IntRect rightLobe{m + shiftRight, o, p + shiftRight, q};
    const int bx = S / 2 - (p - m) / 2;
    const int by = int(0.6 * (v - o) - (q - o) / 2);
    const IntRect bottomCircle{m + bx, o + by, p + bx, q + by};
    auto centre = [](const IntRect& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
    d.heartLeftX = centre(leftLobe).x();
    d.heartLeftY = centre(leftLobe).y();
    d.heartRightX = centre(rightLobe).x();
    d.heartRightY = centre(rightLobe).y();
    d.heartBottomX = centre(bottomCircle).x();
    d.heartBottomY = centre(bottomCircle).y();
    d.heartRadius = 0.3 * S;

    // Cells per circle: left lobe, right lobe, bottom circle, in list order.
    int counts[3];
    // Otherwise the bottom circle takes int(0.36 n) and one lobe takes int(0.32 n). The other lobe
    // takes the rest, and k picks which lobe that is. For example, n = 10 gives 3 cells to the
    // bottom circle and 3 and 4 cells to the lobes.
    if (n == 3) {
        counts[0] = counts[1] = counts[2] = 1;
    } else {
        const int s1 = int(0.32 * n);
        const int s3 = int(0.36 * n);
        const int k = int(ctx.random.unit() * 2 + 1);
        counts[0] = k == 1 ? n - s3 - s1 : s1;
        counts[1] = k == 1 ? s1 : n - s3 - s1;
        counts[2] = s3;
    }

    const QPoint centres[3] = {
        {d.heartLeftX, d.heartLeftY}, {d.heartRightX, d.heartRightY}, {d.heartBottomX, d.heartBottomY}};
    // This is the number of cell sides that fit in a circle's radius. Zero puts each circle's
    // cells on a single ring.
    const int rings = d.heartCellSize > 0 ? int(d.heartRadius / d.heartCellSize) : 0;
    int next = 0;
    int pointFirst = 0, pointCount = 0; // the bottom circle's last ring, re-placed on the point
    for (int circle = 0; circle < 3; ++circle) {
        // Clamping keeps a circle from taking more cells than remain in the list.
        const int count = std::clamp(counts[circle], 0, n - next);
        std::vector<RingShare> wanted;
        if (rings == 0) {
            wanted = {{1, count}};
        } else if (rings == 1) {
            const int k = int(ctx.random.unit() * 2 + 1);
            const int first = int(k / 10.0 * count + 1);
            wanted = {{1, first}, {2, count - first}};
        } else {
            // The bottom circle keeps 0.4 of its cells for its outer ring 3. With count = 10, ring
            // 3 gets int(4 + 1) = 5; k = 1 then gives ring 1 one cell and ring 2 the other 4.
            const double f = circle == 2 ? 0.4 : int(ctx.random.unit() + 5) / 10.0;
            const int inner = int(count * f + 1);
            const int k = int(ctx.random.unit() * 2 + 1);
            const int first = int(k / 10.0 * (count - inner) + 1);
            wanted = {{1, first}, {2, count - inner - first}, {3, inner}};
        }
        for (const RingShare& s : clampShares(wanted, count)) {
            // The bottom circle's outermost ring is remembered even when it is empty, so that an
            // empty ring leaves pointCount at 0.
            if (circle == 2 && rings > 0 && s.ring == (rings == 1 ? 2 : 3)) {
                pointFirst = next;
                pointCount = s.count;
            }
            if (s.count == 0) continue;
            // Ring radii step by a fifth of the circle's radius.
            double rg = s.ring * d.heartRadius / 5.0;
            const int start = int(ctx.random.unit() * 25 + 5);
            const double step = 360.0 / s.count;
            // The inner ring shrinks only when it holds several cells; a lone one is centred.
            if (s.ring == 1 && s.count > 1) rg = rg * int(ctx.random.unit() * 3 + 6) / 10;
            for (int i = 0; i < s.count; ++i) {
                Cell& c = d.freeCells[next++];
                if (s.ring == 1 && s.count == 1) {
                    placeAt(c, centres[circle], d.heartCellSize);
                    c.rotation = int(ctx.random.unit() * 90);
                } else {
                    const double angle = start + step * i;
                    placeAt(c, ringPoint(centres[circle].x(), centres[circle].y(), rg, angle),
                            d.heartCellSize);
                    c.rotation = angle;
                }
                jitter(c, 25, ctx.random);
                c.refit(ctx.draw);
            }
        }
    }

    // The point of the heart: two straight edges down to the bottom, once enough cells are there.
    const int k = pointCount;
    // With fewer than 5 cells, the outer ring stays a ring and the heart gets no point.
    if (k < 5) return;
    const double g = d.heartRadius;
    const int yb = int(g + d.heartBottomY);
    // The left edge takes the larger half, for example 3 of 5, and the right edge takes the rest.
    // Since k is at least 5, rn is at least 2, so the divisions below never divide by zero.
    const int h = (k + 1) / 2;
    auto edgeCell = [&](Cell& c, QPointF at) {
        placeAt(c, at, d.heartCellSize);
        // Edge cells tilt by about 40 degrees and wobble only slightly, so the edges read as
        // straight lines.
        c.rotation = int(ctx.random.unit() * 5 + 40);
        jitter(c, 8, ctx.random);
    };
    // The left edge starts 0.3 g left of the left lobe's centre, 0.6 of the way down towards the
    // bottom centre. For g = 180 with centres at x 180 and x 300 and h = 3, x0 is 126 and ldx is
    // (300 - 126) / 3 - 1 = 57.
    const int x0 = d.heartLeftX - int(0.3 * g);
    const int y0 = int(0.6 * (d.heartBottomY - d.heartLeftY) + d.heartLeftY);
    const int ldx = (d.heartBottomX - x0) / h - 1;
    const double ldy = (0.08 * g + yb - y0) / h - 1;
    for (int j = 0; j < h; ++j) {
        Cell& c = d.freeCells[pointFirst + j];
        edgeCell(c, QPointF(x0 + ldx * j, y0 + ldy * j));
        // The last cell of the left edge is nudged right and down so that it meets the bottom tip.
        if (j == h - 1) {
            const int moveY = int(ctx.random.unit() * 10 + 5);
            const int moveX = int(ctx.random.unit() * 10 + 10);
            c.x += moveX;
            c.y += moveY;
        }
        c.refit(ctx.draw);
    }
    // The right edge mirrors the left. It starts 0.3 g right of the right lobe's centre, half way
    // down, and steps left and down towards the bottom.
    const int x1 = d.heartRightX + int(0.3 * g);
    const int y1 = int(0.5 * (d.heartBottomY - d.heartRightY) + d.heartRightY);
    const int rn = k - h;
    const int rdx = (x1 - d.heartBottomX) / rn - 1;
    const int rdy = (yb - y1) / rn - 1;
    for (int j = 0; j < rn; ++j) {
        Cell& c = d.freeCells[pointFirst + h + j];
        edgeCell(c, QPointF(x1 - rdx * j, y1 + rdy * j));
        c.refit(ctx.draw);
    }
}

} // namespace tessaly
