// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen shows is what the file gets: a zoomed, panned and turned picture lands in
// the full-size page where the screen pass draws it.
#include "io/image_io.h"
#include "session/collage_session.h"
#include "session/collage_session_render.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Mean difference of the two images inside `r` (client pixels, page of the same size).
double meanDifferenceIn(const QImage& a, const QImage& b, QRect r) {
    r = r.intersected(a.rect()).intersected(b.rect());
    return meanDifference(a.copy(r), b.copy(r));
}

} // namespace

TEST(ScreenAndExport, AZoomedPannedTurnedPictureLandsAlikeInEveryStyle) {
    QTemporaryDir dir;
    const QString photo = dir.filePath("detail.png");
    ASSERT_TRUE(detailedImage({480, 360}).save(photo));
    enum Style { Grid, Classic, Free };
    for (Style style : {Grid, Classic, Free}) {
        SCOPED_TRACE(style);
        CollageSession session(nullptr, [] { return QSize(1920, 1080); });
        session.setFixedSeed(4);
        session.create(400, 300);
        session.setCustomPageSize(400, 300);
        if (style == Classic) session.enterClassic(3, 6);
        if (style == Free) {
            session.enterFree(1);
            session.setBorderEnabled(false);
        }
        Cell& cell = (*documentOf(session).currentCells())[0];
        if (style == Free) {
            cell.x = 110;
            cell.y = 60;
            cell.width = cell.height = 180;
            cell.rotation = 20;
        }
        ASSERT_TRUE(setCellPhoto(cell, photo, session.drawContext()));
        // Zoomed by about a third and panned off centre, then turned inside the cell.
        const IntRect e = cell.pictureExtent();
        const int dw = e.width() / 6, dh = e.height() / 6;
        cell.setPictureExtent({e.left - dw + 17, e.top - dh - 11, e.right + dw + 17, e.bottom + dh - 11});
        cell.pictureRotation = 25;

        const QImage screen = renderScreen(session);
        QString error;
        const auto page = renderPage(session, &error);
        ASSERT_TRUE(page) << error.toStdString();
        // Inside the cell, away from its anti-aliased edge.
        const QRect inside = cell.rect().toAlignedRect().adjusted(8, 8, -8, -8);
        EXPECT_LT(meanDifferenceIn(screen, page->convertToFormat(screen.format()), inside), 4.0);
    }
}
