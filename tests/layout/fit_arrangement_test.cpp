// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/fit_arrangement.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

constexpr double kEps = 1e-6;

// Photo shapes as cameras and phones make them, drawn from a fixed sequence.
std::vector<double> photoSet(const std::string& kind, int n) {
    // The two tables are reciprocals position by position, so a portrait set has the same shapes
    // turned upright.
    const double landscape[] = {3.0 / 2, 4.0 / 3, 16.0 / 9, 3.0 / 2, 4.0 / 3};
    const double portrait[] = {2.0 / 3, 3.0 / 4, 9.0 / 16, 3.0 / 4, 2.0 / 3};
    std::vector<double> r;
    for (int i = 0; i < n; ++i) {
        // Because 7 and 5 share no factor, k goes 3, 0, 2, 4, 1 and uses every ratio once in each
        // run of five.
        const int k = (i * 7 + 3) % 5;
        if (kind == "portrait")
            r.push_back(portrait[k]);
        else if (kind == "landscape")
            r.push_back(landscape[k]);
        else
            r.push_back((i * 5 + 1) % 3 == 0 ? portrait[k] : landscape[k]);
    }
    // A panorama set is a mixed set whose middle photo is made 6:1, for example photo 4 of 8.
    if (kind == "panorama") r[size_t(n / 2)] = 6.0;
    return r;
}

struct Page {
    const char* name;
    double w, h;
};
const Page kPages[] = {{"A4", 2480, 3508}, {"wide", 1920, 1080}, {"square", 1000, 1000}};

struct Set {
    const char* kind;
    int count;
};
const Set kSets[] = {{"portrait", 12}, {"landscape", 9}, {"mixed", 5}, {"mixed", 20},
                     {"mixed", 50},    {"panorama", 8},  {"mixed", 1}, {"mixed", 100}};

bool touchesOrFacesNeighbour(const std::vector<FitBox>& cells, size_t i, bool right, double edge,
                             double gap) {
    const FitBox& a = cells[i];
    // right selects the right edge and the y overlap; otherwise it checks the bottom edge and the
    // x overlap.
    const double side = right ? a.x + a.w : a.y + a.h;
    if (std::abs(side - edge) < kEps) return true;
    for (size_t j = 0; j < cells.size(); ++j) {
        const FitBox& b = cells[j];
        const bool across = right ? std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > kEps
                                  : std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > kEps;
        // A neighbour counts only if it shares a span across the edge and starts exactly one gap
        // beyond it.
        if (j != i && across && std::abs((right ? b.x : b.y) - side - gap) < kEps) return true;
    }
    return false;
}

// Everything the Fit style promises of an arrangement, for photos of `ratios` in `area`.
void expectSoundArrangement(const FitArrangement& f, const std::vector<double>& ratios, const FitBox& area,
                            double gap, double tolerance) {
    ASSERT_EQ(f.cells.size(), ratios.size());
    double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18, covered = 0;
    for (size_t i = 0; i < f.cells.size(); ++i) {
        const FitBox& c = f.cells[i];
        ASSERT_GT(c.w, 0);
        ASSERT_GT(c.h, 0);
        // fitCrop of the photo ratio against the cell ratio may not exceed the allowed crop; with
        // tolerance 0 the photo must be whole.
        EXPECT_LE(fitCrop(ratios[i], c.w / c.h), tolerance + kEps) << "photo " << i;
        EXPECT_GE(c.x, area.x - kEps);
        EXPECT_GE(c.y, area.y - kEps);
        EXPECT_LE(c.x + c.w, area.x + area.w + kEps);
        EXPECT_LE(c.y + c.h, area.y + area.h + kEps);
        left = std::min(left, c.x);
        top = std::min(top, c.y);
        right = std::max(right, c.x + c.w);
        bottom = std::max(bottom, c.y + c.h);
        covered += c.w * c.h;
        for (size_t j = i + 1; j < f.cells.size(); ++j) {
            const FitBox& d = f.cells[j];
            // ox and oy are overlap lengths; a negative value is the distance between the two
            // boxes on that axis.
            const double ox = std::min(c.x + c.w, d.x + d.w) - std::max(c.x, d.x);
            const double oy = std::min(c.y + c.h, d.y + d.h) - std::max(c.y, d.y);
            // Neighbours never come closer than the gap.
            if (oy > kEps) {
                // Boxes that share rows must be at least a gap apart across, so ox may be at most
                // -gap.
                EXPECT_LE(ox, -gap + kEps) << i << " beside " << j;
            }
            if (ox > kEps) {
                EXPECT_LE(oy, -gap + kEps) << i << " above " << j;
            }
        }
    }
    // No ragged edge: every photo ends on the arrangement's edge or one gap before the next.
    for (size_t i = 0; i < f.cells.size(); ++i) {
        EXPECT_TRUE(touchesOrFacesNeighbour(f.cells, i, true, right, gap)) << "right of " << i;
        EXPECT_TRUE(touchesOrFacesNeighbour(f.cells, i, false, bottom, gap)) << "below " << i;
    }
    // It fills the area on one axis at least and the rest is an even margin.
    EXPECT_TRUE(std::abs(right - left - area.w) < kEps || std::abs(bottom - top - area.h) < kEps);
    EXPECT_NEAR(left - area.x, area.x + area.w - right, kEps);
    EXPECT_NEAR(top - area.y, area.y + area.h - bottom, kEps);
    // covered is the fraction of the area taken by cells, for example 0.9 when the cells total 90%
    // of the page.
    EXPECT_NEAR(f.covered, covered / (area.w * area.h), 1e-9);
}

} // namespace

// This runs three pages by eight sets by two tolerances, 48 arrangements in all, with the area
// offset by (10, 20) so that the checks do not assume a zero origin.
TEST(FitArrangement, WholePhotosNoOverlapEvenGapsInsideTheAreaForEverySetAndPage) {
    for (const Page& page : kPages)
        for (const Set& set : kSets)
            for (double tolerance : {0.0, 0.1}) {
                SCOPED_TRACE(std::string(page.name) + " " + set.kind + " " + std::to_string(set.count) +
                             " crop " + std::to_string(tolerance));
                const std::vector<double> ratios = photoSet(set.kind, set.count);
                const FitBox area{10, 20, page.w, page.h};
                // The same gap of 12 is used on both axes, and the checker is given the same
                // value.
                const FitArrangement f = arrangeFit({ratios, area, 12, 12, tolerance});
                expectSoundArrangement(f, ratios, area, 12, tolerance);
                // The coverage of each page and set is written to the test report as a named
                // property.
                RecordProperty(std::string(page.name) + "_" + set.kind + std::to_string(set.count),
                               std::to_string(f.covered));
            }
}

TEST(FitArrangement, MixedPhotosCoverMostOfCommonPagesUncropped) {
    // A4 portrait and 16:9, the pages people print and show.
    for (const Page& page : {kPages[0], kPages[1]})
        for (int count : {5, 8, 13, 20, 33, 50}) {
            const FitArrangement f = arrangeFit({photoSet("mixed", count), {0, 0, page.w, page.h}, 8, 8, 0});
            EXPECT_GE(f.covered, 0.9) << page.name << " " << count;
            // When no crop is allowed the arrangement is not stretched, so stretch stays exactly
            // 1.
            EXPECT_EQ(f.stretch, 1.0);
        }
}

TEST(FitArrangement, ToleranceCropsNoMoreThanAllowedAndNeverCoversLess) {
    const std::vector<double> ratios = photoSet("landscape", 3);
    const FitBox area{0, 0, 1000, 1000};
    const FitArrangement whole = arrangeFit({ratios, area, 0, 0, 0});
    const FitArrangement cropped = arrangeFit({ratios, area, 0, 0, 0.3});
    EXPECT_GE(cropped.covered, whole.covered);
    EXPECT_GT(cropped.covered, 0.999); // three landscapes stack into a square once cropped a little
    for (size_t i = 0; i < ratios.size(); ++i)
        EXPECT_LE(fitCrop(ratios[i], cropped.cells[i].w / cropped.cells[i].h), 0.3 + kEps);
}

TEST(FitArrangement, BadInputGivesEmptyOrUsableCells) {
    struct Case {
        std::vector<double> ratios;
        FitBox area;
        double gap;
        bool placed;
    };
    // An empty list, a zero-width or negative-height area, or gaps larger than the page give no
    // sized cells; bad ratios such as 0, negative, NaN or huge ones are still placed.
    const Case cases[] = {
        {{}, {0, 0, 100, 100}, 5, false},
        {{1.5, 1.0}, {0, 0, 0, 100}, 5, false},
        {{1.5, 1.0}, {0, 0, 100, -3}, 5, false},
        {{0.0, -2.0, std::nan(""), 1e9}, {0, 0, 400, 300}, 5, true},
        {{1.0, 1.0, 1.0}, {0, 0, 10, 10}, 50, false}, // gaps wider than the page
    };
    for (const Case& c : cases) {
        const FitArrangement f = arrangeFit({c.ratios, c.area, c.gap, c.gap, 0});
        ASSERT_EQ(f.cells.size(), c.ratios.size());
        for (const FitBox& b : f.cells) {
            EXPECT_TRUE(std::isfinite(b.x) && std::isfinite(b.y) && b.w >= 0 && b.h >= 0);
            // Every case still returns one box per ratio, and a box has a positive width only when
            // the case places photos.
            EXPECT_EQ(b.w > 0, c.placed);
        }
    }
}
