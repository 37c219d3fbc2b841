// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/fit_candidates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace tessaly {

namespace {
constexpr size_t kAllCutsUpTo = 9;
} // namespace

FitTree justifiedLines(const std::vector<double>& ratios, double lineSum, bool columns) {
    const size_t n = ratios.size();
    FitTree tree;
    if (n == 0 || !(lineSum > 0)) return tree;
    std::vector<double> prefix(n + 1, 0);
    for (size_t i = 0; i < n; ++i)
        prefix[i + 1] = prefix[i] + (columns ? 1 / ratios[i] : ratios[i]);
    // Breaks chosen so that every line is as close to the wanted length as can be (in log
    // terms, so a line twice too long costs as much as one half too short).
    std::vector<double> best(n + 1, std::numeric_limits<double>::infinity());
    std::vector<size_t> from(n + 1, 0);
    best[0] = 0;
    const double logWanted = std::log(lineSum);
    for (size_t j = 1; j <= n; ++j) {
        for (size_t i = j; i-- > 0;) {
            const double s = prefix[j] - prefix[i];
            if (i + 1 < j && s > 4 * lineSum) break;
            const double d = std::log(s) - logWanted;
            const double c = best[i] + d * d;
            if (c < best[j]) {
                best[j] = c;
                from[j] = i;
            }
        }
    }
    std::vector<std::pair<size_t, size_t>> lines;
    for (size_t j = n; j > 0; j = from[j])
        lines.emplace_back(from[j], j);
    std::reverse(lines.begin(), lines.end());
    // Rows put photos side by side and stack the rows; columns the other way round.
    int whole = -1;
    for (const auto& [a, b] : lines) {
        int line = tree.leaf(int(a));
        for (size_t k = a + 1; k < b; ++k)
            line = tree.join(line, tree.leaf(int(k)), !columns);
        whole = whole < 0 ? line : tree.join(whole, line, columns);
    }
    tree.root = whole;
    return tree;
}

namespace {

// Searches cut trees over runs of consecutive photos, each run aimed at a shape; runs aimed
// at nearly the same shape share one answer, which keeps the search small.
class CutSearch {
public:
    explicit CutSearch(const std::vector<double>& r)
        : ratios(r) {}

    struct Answer {
        double slope = 0;  // width per height of the run's tree, without gaps
        double uneven = 0; // how unequal the photos' areas are, summed over the cuts
        double cost = 0;
        int split = -1;
        bool sideBySide = false;
        double firstTarget = 0, secondTarget = 0;
    };

    const Answer& solve(int i, int j, double target) {
        const int bucket = std::clamp(int(std::lround(std::log(target) * 5)), -400, 400);
        const std::uint64_t key =
            (std::uint64_t(i) * (ratios.size() + 1) + std::uint64_t(j)) * 1024u + std::uint64_t(bucket + 512);
        if (auto it = memo.find(key); it != memo.end()) return it->second;
        Answer best;
        if (j - i == 1) {
            best.slope = ratios[size_t(i)];
            best.cost = std::abs(std::log(best.slope / target));
        } else {
            best.cost = std::numeric_limits<double>::infinity();
            const int m = j - i;
            const int mid = i + m / 2;
            const int reach = m <= 6 ? m : m <= 24 ? 2 : 1;
            for (int k = std::max(i + 1, mid - reach); k <= std::min(j - 1, mid + reach); ++k)
                for (bool side : {true, false})
                    consider(i, j, k, side, target, best);
        }
        return memo.emplace(key, best).first->second;
    }

    void build(int i, int j, double target, FitTree& tree, int& node) {
        const Answer a = solve(i, j, target);
        if (j - i == 1) {
            node = tree.leaf(i);
            return;
        }
        int first = -1, second = -1;
        build(i, a.split, a.firstTarget, tree, first);
        build(a.split, j, a.secondTarget, tree, second);
        node = tree.join(first, second, a.sideBySide);
    }

private:
    void consider(int i, int j, int k, bool side, double target, Answer& best) {
        const double f = double(k - i) / (j - i);
        // The first part aims at its share of the box; the second at whatever the first left.
        const double t1 = side ? target * f : target / f;
        const Answer a = solve(i, k, t1);
        double t2 = side ? target - a.slope : 1 / (1 / target - 1 / a.slope);
        const double even = side ? target * (1 - f) : target / (1 - f);
        if (!(t2 > even / 4 && t2 < even * 4)) t2 = even;
        const Answer b = solve(k, j, t2);
        const double slope = side ? a.slope + b.slope : 1 / (1 / a.slope + 1 / b.slope);
        // Each part's share of the area per photo: equal shares keep the photos alike in size.
        const double share = side ? a.slope / (a.slope + b.slope) : b.slope / (a.slope + b.slope);
        const double imbalance = std::log((share / (k - i)) / ((1 - share) / (j - k)));
        const double uneven = a.uneven + b.uneven + (j - i) * imbalance * imbalance;
        const double cost = std::abs(std::log(slope / target)) + 0.02 * std::sqrt(uneven / (j - i));
        if (cost < best.cost) {
            best = {slope, uneven, cost, k, side, t1, t2};
        }
    }

    const std::vector<double>& ratios;
    std::unordered_map<std::uint64_t, Answer> memo;
};

// Every cut tree over a few photos, one per shape (to within 2 %) with the evenest sizes.
class AllCuts {
public:
    explicit AllCuts(const std::vector<double>& r)
        : ratios(r)
        , n(int(r.size()))
        , sets(size_t(n * n)) {}

    FitTree best(double target) {
        for (int len = 1; len <= n; ++len)
            for (int i = 0; i + len <= n; ++i)
                fill(i, i + len);
        const std::vector<Option>& all = set(0, n);
        size_t chosen = 0;
        double bestCost = std::numeric_limits<double>::infinity();
        for (size_t o = 0; o < all.size(); ++o) {
            const double cost =
                std::abs(std::log(all[o].slope / target)) + 0.02 * std::sqrt(all[o].uneven / n);
            if (cost < bestCost) {
                bestCost = cost;
                chosen = o;
            }
        }
        FitTree tree;
        tree.root = build(0, n, chosen, tree);
        return tree;
    }

private:
    struct Option {
        double slope = 0, uneven = 0;
        int split = -1;
        bool sideBySide = false;
        size_t first = 0, second = 0;
    };

    std::vector<Option>& set(int i, int j) { return sets[size_t(i * n + j - 1)]; }

    void fill(int i, int j) {
        if (j - i == 1) {
            set(i, j).push_back({ratios[size_t(i)], 0, -1, false, 0, 0});
            return;
        }
        std::unordered_map<int, Option> byShape;
        for (int k = i + 1; k < j; ++k) {
            const std::vector<Option>& left = set(i, k);
            const std::vector<Option>& right = set(k, j);
            for (size_t a = 0; a < left.size(); ++a)
                for (size_t b = 0; b < right.size(); ++b)
                    for (bool side : {true, false}) {
                        const double sa = left[a].slope, sb = right[b].slope;
                        const double slope = side ? sa + sb : 1 / (1 / sa + 1 / sb);
                        const double share = side ? sa / (sa + sb) : sb / (sa + sb);
                        const double imbalance = std::log((share / (k - i)) / ((1 - share) / (j - k)));
                        const double uneven =
                            left[a].uneven + right[b].uneven + (j - i) * imbalance * imbalance;
                        const int shape = int(std::lround(std::log(slope) * 50));
                        auto [it, fresh] = byShape.try_emplace(shape);
                        if (fresh || uneven < it->second.uneven) it->second = {slope, uneven, k, side, a, b};
                    }
        }
        for (const auto& [shape, option] : byShape)
            set(i, j).push_back(option);
    }

    int build(int i, int j, size_t o, FitTree& tree) {
        const Option option = set(i, j)[o];
        if (j - i == 1) return tree.leaf(i);
        const int first = build(i, option.split, option.first, tree);
        const int second = build(option.split, j, option.second, tree);
        return tree.join(first, second, option.sideBySide);
    }

    const std::vector<double>& ratios;
    int n;
    std::vector<std::vector<Option>> sets;
};

} // namespace

FitTree balancedCuts(const std::vector<double>& ratios, double target) {
    FitTree tree;
    if (ratios.empty() || !(target > 0)) return tree;
    CutSearch search(ratios);
    search.build(0, int(ratios.size()), target, tree, tree.root);
    return tree;
}

std::vector<FitTree> fitCandidates(const std::vector<double>& ratios, double target) {
    std::vector<FitTree> out;
    const size_t n = ratios.size();
    if (n == 0 || !(target > 0)) return out;
    for (bool columns : {false, true}) {
        // k equal rows of a box `target` wide per high are each k * target long; columns
        // likewise in heights per width.
        const double box = columns ? 1 / target : target;
        double total = 0;
        for (double r : ratios)
            total += columns ? 1 / r : r;
        const double k0 = std::sqrt(total / box);
        const int low = std::max(1, int(k0 / 2));
        const int high = std::min(int(n), int(std::ceil(k0 * 2)) + 1);
        for (int k = low; k <= high; ++k)
            out.push_back(justifiedLines(ratios, k * box, columns));
    }
    out.push_back(balancedCuts(ratios, target));
    // A few photos leave few arrangements: all of them are tried.
    if (n <= kAllCutsUpTo) out.push_back(AllCuts(ratios).best(target));
    return out;
}

} // namespace tessaly
