// SPDX-License-Identifier: GPL-3.0-or-later
// Random editing sessions over one canvas: after every step the lists, the selection and every
// cell and caption must still make sense. A failure prints the seed and the shortest sequence
// of steps that still shows it.
#include "session/collage_session.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <sstream>

using namespace tessaly;
using namespace tessaly::test;

namespace {

struct Step {
    int kind;
    int a, b, c, d;
};

const char* const kStepNames[] = {
    "enterGrid", "setGridSize", "enterClassic", "setClassicCount", "enterFree",  "setFreeCount", "circular",
    "heart",     "spacing",     "margins",      "resize",          "split",      "merge",        "select",
    "delete",    "arrange",     "fill",         "shuffle",         "addCaption", "moveCaption",  "redraw",
    "refit"};
constexpr int kStepKinds = int(std::size(kStepNames));

Step randomStep(std::mt19937& g) {
    auto in = [&g](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
    Step s{in(0, kStepKinds - 1), 0, 0, 0, 0};
    switch (s.kind) {
    case 9: // margins, now and then wide enough to leave no room
        s = {s.kind, in(0, 100), in(0, 100), in(0, 100), in(0, 100)};
        if (in(0, 3)) s.a = s.b = s.c = s.d = in(0, 20);
        break;
    case 10: { // client sizes from a few pixels to large
        const int sizes[] = {3, 40, 99, 100, 150, 210, 320, 400, 640, 900, 1200};
        s = {s.kind, sizes[in(0, 10)] + in(0, 9), sizes[in(0, 10)] + in(0, 9), 0, 0};
        break;
    }
    default:
        s = {s.kind, in(0, 1000), in(0, 1000), in(0, 1000), in(0, 1000)};
    }
    return s;
}

std::string describe(const Step& s) {
    std::ostringstream o;
    o << kStepNames[s.kind] << "(" << s.a << "," << s.b << "," << s.c << "," << s.d << ")";
    return o.str();
}

class Session {
public:
    explicit Session(const QStringList& paths)
        : photos(paths) {
        session.setFixedSeed(11);
        session.create(400, 300);
        refW = 400;
        refH = 300;
    }

    void apply(const Step& s) {
        CollageSession& c = session;
        const int count = s.a % 31; // 0..30 cells
        switch (s.kind) {
        case 0:
            c.enterGrid(1 + s.a % 8, 1 + s.b % 8, s.c % 101);
            break;
        case 1:
            c.setGridSize(1 + s.a % 8, 1 + s.b % 8);
            break;
        case 2:
            c.enterClassic(count, s.b % 101);
            break;
        case 3:
            c.setClassicCount(count);
            break;
        case 4:
            c.enterFree(count);
            break;
        case 5:
            c.setFreeCount(count);
            break;
        case 6:
            if (!documentOf(c).freeCells.empty()) c.setShape(FreeShape::Circular, count);
            break;
        case 7:
            if (!documentOf(c).freeCells.empty()) c.setShape(FreeShape::Heart, count);
            break;
        case 8:
            c.setSpacing(s.a % 101);
            break;
        case 9:
            c.setMargins(s.a % 101, s.b % 101, s.c % 101, s.d % 101);
            break;
        case 10:
            c.resize(s.a, s.b);
            // Below 100 pixels the window keeps its layout; reach is judged from the last one.
            if (s.a >= 100 && s.b >= 100) {
                refW = s.a;
                refH = s.b;
            }
            maxW = std::max(maxW, s.a);
            maxH = std::max(maxH, s.b);
            break;
        case 11:
            c.splitCell(pointOf(s), s.c % 2 ? SplitOrientation::LeftRight : SplitOrientation::TopBottom);
            break;
        case 12:
            c.mergeCell(pointOf(s));
            break;
        case 13:
            c.selectCell(c.cellCount() ? s.a % c.cellCount() : -1);
            break;
        case 14:
            c.deleteSelectedPhoto();
            break;
        case 15:
            c.arrangeSelected(Arrange(1 + s.a % 4));
            break;
        case 16:
            c.fill(photos.mid(0, 1 + s.a % photos.size()));
            break;
        case 17:
            c.shuffle();
            break;
        case 18:
            if (Caption* t = SessionTestAccess::addCaption(c, QStringLiteral("Caption %1").arg(s.a))) {
                t->x = float(s.b % std::max(1, documentOf(c).clientWidth));
                t->y = float(s.c % std::max(1, documentOf(c).clientHeight));
            }
            break;
        case 19:
            if (CaptionList* texts = documentOf(c).textsOf(documentOf(c).style); texts && !texts->empty()) {
                Caption& t = (*texts)[s.a % texts->size()];
                t.x = std::clamp(t.x + float(s.b % 201 - 100), 0.0f, float(documentOf(c).clientWidth));
                t.y = std::clamp(t.y + float(s.c % 201 - 100), 0.0f, float(documentOf(c).clientHeight));
            }
            break;
        case 20:
            c.redrawCells();
            break;
        case 21:
            c.refitCells();
            break;
        }
    }

    // Empty when every invariant holds, otherwise what broke.
    std::string check() const {
        const CollageSession& c = session;
        std::ostringstream why;
        const CellList* cells = documentOf(c).currentCells();
        const int n = cells ? int(cells->size()) : 0;
        if (c.selectedCell().value_or(-1) < -1 || c.selectedCell().value_or(-1) >= n)
            why << "selectedIndex " << c.selectedCell().value_or(-1) << "; ";
        for (CollageStyle s : {CollageStyle::Grid, CollageStyle::Classic, CollageStyle::Free}) {
            const CellList& list = *documentOf(c).cellsOf(s);
            for (size_t i = 0; i < list.size(); ++i) {
                const Cell& cell = list[i];
                if (cell.index != int(i)) why << "cell " << i << " has index " << cell.index << "; ";
                // Only the shown style is laid out for today's window; the others wait.
                if (s == documentOf(c).style && !withinReach(cell.rect()))
                    why << "cell " << i << " at " << rectText(cell.rect()) << "; ";
                // A resize leaves caches stretched until the window settles, so a cache may be
                // bigger than its cell for a while, but never far beyond a window it was drawn in.
                const CellPicture* picture = s == c.document().style ? c.cellPicture(int(i)) : nullptr;
                const QImage cache = picture ? picture->image : QImage();
                if (cache.width() > std::max<double>(2 * std::max(maxW, maxH), std::ceil(cell.width)) ||
                    cache.height() > std::max<double>(2 * std::max(maxW, maxH), std::ceil(cell.height)))
                    why << "cell " << i << " cache " << cache.width() << "x" << cache.height() << "; ";
            }
            if (const CaptionList* texts = documentOf(c).textsOf(s); texts && s == documentOf(c).style)
                for (const auto& t : *texts)
                    if (!withinReach(t.box(), kCaptionSlack))
                        why << "caption at " << rectText(t.box()) << "; ";
        }
        if (const QImage* stretched = c.screenLayers().backgroundCache;
            stretched && !stretched->isNull() &&
            (stretched->width() > documentOf(c).clientWidth ||
             stretched->height() > documentOf(c).clientHeight))
            why << "background cache larger than the window; ";
        checkClassicTree(why);
        return why.str();
    }

private:
    QPointF pointOf(const Step& s) const {
        return QPointF(s.a % std::max(1, documentOf(session).clientWidth),
                       s.b % std::max(1, documentOf(session).clientHeight));
    }

    // Finite, not inside out, no larger than the window it was laid out in and not far off it:
    // today's window, or the last one a resize laid out (smaller ones keep the layout).
    // A caption's box follows its text, which may be wider than a small window.
    static constexpr double kCaptionSlack = 400;

    // Margins that leave no room keep the last layout, which may be from a larger window.
    bool withinReach(const QRectF& r, double slack = 0) const {
        return withinReach(r, refW, refH, slack) ||
               withinReach(r, documentOf(session).clientWidth, documentOf(session).clientHeight, slack) ||
               withinReach(r, maxW, maxH, slack);
    }

    static bool withinReach(const QRectF& r, int refW, int refH, double slack) {
        const double big = std::max(refW, refH) + slack;
        if (!std::isfinite(r.x()) || !std::isfinite(r.y()) || !std::isfinite(r.width()) ||
            !std::isfinite(r.height()))
            return false;
        if (r.width() < 0 || r.height() < 0 || r.width() > 1.5 * big || r.height() > 1.5 * big) return false;
        const QRectF reach(-0.5 * refW - 150, -0.5 * refH - 150, 2 * refW + 300, 2 * refH + 300);
        return reach.intersects(r) || (r.isEmpty() && reach.contains(r.topLeft()));
    }

    static std::string rectText(const QRectF& r) {
        std::ostringstream o;
        o << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        return o.str();
    }

    // Every live leaf carries one Classic cell and every cell hangs on exactly one leaf.
    void checkClassicTree(std::ostringstream& why) const {
        const CollageSession& c = session;
        std::set<int> onLeaves;
        int leaves = 0;
        for (const auto& node : documentOf(c).classicNodes) {
            if (node.isSplit) continue;
            ++leaves;
            if (node.cell < 0 || node.cell >= int(documentOf(c).classicCells.size())) {
                why << "leaf without a cell; ";
                continue;
            }
            if (!onLeaves.insert(node.cell).second) why << "a cell on two leaves; ";
        }
        if (leaves != int(documentOf(c).classicCells.size()))
            why << leaves << " leaves for " << documentOf(c).classicCells.size() << " Classic cells; ";
        for (int i = 0; i < int(documentOf(c).classicCells.size()); ++i)
            if (!onLeaves.count(i)) why << "a Classic cell on no leaf; ";
    }

    QStringList photos;
    CollageSession session;
    int refW = 0, refH = 0;
    int maxW = 400, maxH = 300;
};

// The index of the first step after which an invariant breaks, or -1.
int firstFailure(const std::vector<Step>& steps, const QStringList& photos, std::string* why = nullptr) {
    Session session(photos);
    for (size_t i = 0; i < steps.size(); ++i) {
        session.apply(steps[i]);
        const std::string broken = session.check();
        if (!broken.empty()) {
            if (why) *why = broken;
            return int(i);
        }
    }
    return -1;
}

// Drops steps one at a time while the sequence still fails.
std::vector<Step> shrink(std::vector<Step> steps, const QStringList& photos) {
    for (size_t i = 0; i < steps.size();) {
        std::vector<Step> shorter = steps;
        shorter.erase(shorter.begin() + long(i));
        if (firstFailure(shorter, photos) >= 0)
            steps = std::move(shorter);
        else
            ++i;
    }
    return steps;
}

} // namespace

TEST(CanvasSoak, RandomEditingKeepsEveryCellAndCaptionSound) {
    QTemporaryDir dir;
    const QStringList photos = {writeSolidPhoto(dir, "a.jpg", QSize(48, 32), Qt::red),
                                writeSolidPhoto(dir, "b.png", QSize(20, 50), Qt::green),
                                writeQuadrantPhoto(dir, "c.jpg", QSize(64, 64)), dir.filePath("missing.jpg")};
    constexpr int kSeeds = 40;
    constexpr int kSteps = 400;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        std::mt19937 g(seed);
        std::vector<Step> steps;
        for (int i = 0; i < kSteps; ++i)
            steps.push_back(randomStep(g));
        std::string why;
        const int at = firstFailure(steps, photos, &why);
        if (at < 0) continue;
        steps.resize(size_t(at) + 1);
        std::string shortest;
        const std::vector<Step> fewest = shrink(steps, photos);
        for (const Step& s : fewest)
            shortest += describe(s) + " ";
        firstFailure(fewest, photos, &why);
        FAIL() << "seed " << seed << " breaks after step " << at << ": "
               << "\n  shortest: " << shortest << "\n  " << why;
    }
}

// The Free cells and captions are rescaled from the area they were last laid out in, whatever
// way the style was entered.
TEST(CanvasSoak, FreeCellsKeepTheirSizeThroughReentryAndCount) {
    struct Case {
        const char* name;
        std::function<void(CollageSession&)> steps;
    };
    const Case cases[] = {
        {"re-entered through Circular after the window grew",
         [](CollageSession& c) {
             c.enterFree(5);
             c.enterGrid(4, 5, 5);
             c.resize(1200, 900);
             c.setShape(FreeShape::Circular, 5);
             c.setMargins(10, 0, 0, 0);
         }},
        {"re-entered through Heart after the window grew",
         [](CollageSession& c) {
             c.enterFree(5);
             c.enterGrid(4, 5, 5);
             c.resize(1200, 900);
             c.setShape(FreeShape::Heart, 5);
             c.resize(1210, 900);
         }},
        {"a count change after the window grew",
         [](CollageSession& c) {
             c.enterFree(3);
             c.enterGrid(4, 5, 5);
             c.resize(1200, 900);
             c.setFreeCount(4);
             c.resize(1200, 905);
         }},
    };
    for (const Case& k : cases) {
        CollageSession session;
        session.setFixedSeed(3);
        session.create(400, 300);
        k.steps(session);
        ASSERT_EQ(documentOf(session).style, CollageStyle::Free) << k.name;
        for (const auto& cell : documentOf(session).freeCells) {
            // A cell's side is well under the shorter side of the 1200 x 900 page.
            EXPECT_LT(cell.width, 900) << k.name;
            EXPECT_LT(cell.height, 900) << k.name;
            EXPECT_TRUE(QRectF(0, 0, 1210, 905).intersects(cell.rect())) << k.name;
            // Scaled alike in both directions: the square cells stay nearly square.
            EXPECT_NEAR(cell.width / std::max(1.0f, cell.height), 1.0, 0.35) << k.name;
        }
        EXPECT_EQ(documentOf(session).freeArea, documentOf(session).contentArea()) << k.name;
    }
}
