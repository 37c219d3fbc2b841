// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/fit_arrangement.h"
#include "session/collage_session.h"
#include "session/history.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Working copies in the shapes cameras make, portrait and landscape mixed, and a panorama.
std::vector<QSize> shapes(int n) {
    // Since 3 and 7 share no factor, (i * 3 + 1) % 7 uses each shape once in every run of seven,
    // starting with the 40 by 60 portrait.
    const QSize kinds[] = {{60, 40}, {40, 60}, {64, 36}, {30, 40}, {40, 30}, {36, 64}, {120, 20}};
    std::vector<QSize> out;
    for (int i = 0; i < n; ++i)
        out.push_back(kinds[(i * 3 + 1) % 7]);
    return out;
}

// Fit cells are made first and then given coloured images, 37 degrees of hue apart; the resize
// relayout afterwards lets the arrangement follow the photos' real shapes.
void enterFitWith(CollageSession& c, QSize client, const std::vector<QSize>& photos, int spacing = 6) {
    c.setFixedSeed(5);
    c.seedRandom();
    c.create(client.width(), client.height());
    c.enterFit(int(photos.size()), spacing);
    for (size_t i = 0; i < photos.size(); ++i) {
        QImage img(photos[i], QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor::fromHsv(int(i * 37) % 360, 200, 200));
        documentOf(c).fitCells[i].assignPhoto(QStringLiteral("/photos/p%1.jpg").arg(i), img, img.width(),
                                              img.height(), c.drawContext());
    }
    c.relayout(LayoutMode::Resize);
}

// What the Fit style promises on whole pixels: cells inside the content area, apart by the
// spacing to within a pixel, each in its photo's shape to within a pixel (or the crop allowed).
void expectFitCells(const CollageDocument& d, double crop = 0) {
    const IntRect area = d.contentArea();
    // spacingX serves as both the margin inside the content area and the gap between cells, with
    // one pixel of slack for rounding.
    const int gap = d.spacingX;
    const CellList& cells = d.fitCells;
    for (size_t i = 0; i < cells.size(); ++i) {
        const QRectF a = cells[i].rect();
        ASSERT_GT(a.width(), 0) << i;
        EXPECT_GE(a.left(), area.left + gap - 1);
        EXPECT_GE(a.top(), area.top + gap - 1);
        EXPECT_LE(a.right(), area.right - gap + 1);
        EXPECT_LE(a.bottom(), area.bottom - gap + 1);
        if (cells[i].imageWidth > 0) {
            const double photo = double(cells[i].imageWidth) / cells[i].imageHeight;
            // One pixel of rounding on the shorter side is all the shape may differ.
            const double slack = 1.0 / std::min(a.width(), a.height()) + 1e-9;
            EXPECT_LE(fitCrop(photo, a.width() / a.height()), crop + 2 * slack) << i;
        }
        for (size_t j = 0; j < cells.size(); ++j) {
            if (j == i) continue;
            const QRectF b = cells[j].rect();
            // besideRows means the two cells overlap vertically and besideCols that they overlap
            // horizontally; both together are an overlap.
            const bool besideRows = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > 0;
            const bool besideCols = std::min(a.right(), b.right()) - std::max(a.left(), b.left()) > 0;
            EXPECT_FALSE(besideRows && besideCols) << i << " overlaps " << j;
            if (besideRows && b.left() >= a.right()) {
                EXPECT_GE(b.left() - a.right(), gap - 1);
            }
            if (besideCols && b.top() >= a.bottom()) {
                EXPECT_GE(b.top() - a.bottom(), gap - 1);
            }
        }
    }
}

std::multiset<QString> photosOf(const CellList& cells) {
    std::multiset<QString> out;
    for (const Cell& c : cells)
        out.insert(c.path);
    return out;
}

} // namespace

TEST(FitLayout, CellsKeepTheirPhotosShapesWithinTheSpacingOnEveryPage) {
    // Portrait, widescreen and square clients are each tried with 1, 5, 20 and 60 photos.
    for (QSize client : {QSize(707, 1000), QSize(1280, 720), QSize(500, 500)})
        for (int n : {1, 5, 20, 60}) {
            SCOPED_TRACE(QStringLiteral("%1x%2, %3 photos")
                             .arg(client.width())
                             .arg(client.height())
                             .arg(n)
                             .toStdString());
            CollageSession c;
            enterFitWith(c, client, shapes(n));
            ASSERT_EQ(documentOf(c).style, CollageStyle::Fit);
            ASSERT_EQ(documentOf(c).fitCells.size(), size_t(n));
            expectFitCells(documentOf(c));
        }
}

TEST(FitLayout, SwapRearrangesSoBothPhotosStayWholeAndUndoPutsThePageBack) {
    CollageSession c;
    enterFitWith(c, {900, 600}, shapes(8));
    // Clearing the history means the single undo below returns exactly to the state copied next.
    c.history().clear();
    const CollageDocument before = documentOf(c);
    const QString first = documentOf(c).fitCells[0].path, last = documentOf(c).fitCells[7].path;
    // record wraps the swap as one undoable step named Swap.
    c.record("Swap", [&] { EXPECT_TRUE(c.swapPhotos(0, 7)); });
    EXPECT_EQ(documentOf(c).fitCells[0].path, last);
    EXPECT_EQ(documentOf(c).fitCells[7].path, first);
    expectFitCells(documentOf(c));
    c.history().stack().undo();
    // After undo the whole document, both cells and arrangement, equals the copy taken before the
    // swap.
    EXPECT_TRUE(documentOf(c) == before);
    expectFitCells(documentOf(c));
}

TEST(FitLayout, CountCropMarginsAndShuffleKeepTheInvariants) {
    CollageSession c;
    enterFitWith(c, {1000, 700}, shapes(12));
    const std::multiset<QString> photos = photosOf(documentOf(c).fitCells);
    // The crop is set in percent, so 20 is checked as a tolerance of 0.20.
    c.setFitCrop(20);
    expectFitCells(documentOf(c), 0.20);
    c.setFitCrop(0);
    c.setMargins(30, 10, 0, 50);
    expectFitCells(documentOf(c));
    QStringList order;
    for (const Cell& cell : documentOf(c).fitCells)
        order << cell.path;
    c.shuffle();
    // Shuffling keeps the same photos but puts them in a different cell order, and the invariants
    // still hold.
    EXPECT_EQ(photosOf(documentOf(c).fitCells), photos);
    QStringList shuffled;
    for (const Cell& cell : documentOf(c).fitCells)
        shuffled << cell.path;
    EXPECT_NE(shuffled, order);
    expectFitCells(documentOf(c));
    // Cells without a photo have imageWidth 0, so expectFitCells skips the shape check for them.
    c.setFitCount(15); // three cells waiting for photos take the usual 4:3
    ASSERT_EQ(documentOf(c).fitCells.size(), 15u);
    expectFitCells(documentOf(c));
    // A portrait resize has to rearrange within the same rules.
    c.resize(640, 900);
    expectFitCells(documentOf(c));
}

TEST(FitLayout, FillAndFileDropsAddPhotosAndArrangeAgain) {
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 5; ++i)
        paths.push_back(writeSolidPhoto(dir, QStringLiteral("f%1.png").arg(i),
                                        i % 2 ? QSize(30, 50) : QSize(64, 36),
                                        QColor::fromHsv(i * 60, 200, 200)));
    CollageSession c;
    c.create(800, 600);
    // Fit starts with two cells and a spacing of 5; filling with five photos grows the page to
    // five cells.
    c.enterFit(2, 5);
    c.fill(paths);
    EXPECT_EQ(documentOf(c).photoCount, 5);
    EXPECT_EQ(photosOf(documentOf(c).fitCells), std::multiset<QString>(paths.begin(), paths.end()));
    expectFitCells(documentOf(c));

    const QString more = writeSolidPhoto(dir, "g.png", {100, 20}, Qt::red);
    // The drop holds a new photo and one already on the page; both are placed, which grows the
    // page from five to seven cells.
    const CollageSession::DropOutcome dropped = c.dropForeignFiles({more, paths[0]});
    EXPECT_EQ(dropped.placed, 2);
    EXPECT_EQ(documentOf(c).fitCells.size(), 7u);
    EXPECT_EQ(documentOf(c).photoCount, 7);
    expectFitCells(documentOf(c));
}
