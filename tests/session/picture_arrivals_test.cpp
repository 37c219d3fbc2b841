// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "io/image_io.h"
#include "io/project_file.h"
#include "io/thumbnail_cache.h"
#include "session/collage_session.h"
#include "session/history.h"
#include "session/picture_arrivals.h"
#include "support/hostile_files.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Runs the event loop until `done` holds; a generous bound only keeps a fault from hanging.
template <class Done> bool waitUntil(Done done) {
    QDeadlineTimer bound(60000);
    while (!done() && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// An editor-like canvas whose photos arrive from worker threads, with photos of three shapes.
struct Arriving {
    QTemporaryDir dir;
    CollageSession session;
    QStringList photos;
    explicit Arriving(const ThumbnailCache& previews = ThumbnailCache(QString())) {
        session.create(800, 600);
        session.setGridSize(2, 3);
        session.setPicturesArriveLater(true, previews);
        const QSize sizes[] = {{1200, 800}, {500, 900}, {640, 640}};
        for (int i = 0; i < 3; ++i)
            photos.push_back(writeQuadrantPhoto(dir, QStringLiteral("p%1.jpg").arg(i), sizes[i]));
    }
};

} // namespace

TEST(PicturesArriveLater, CellsTakeTheirShapeAtOnceAndPicturesFollow) {
    Arriving a;
    const CollageSession::DropOutcome outcome = a.session.dropForeignFiles(a.photos);
    EXPECT_EQ(outcome.placed, 3);
    ASSERT_TRUE(a.session.picturesPending());
    // Placed from the headers: each cell already frames its photo as the working copy will.
    for (int i = 0; i < 3; ++i) {
        const Cell& c = documentOf(a.session).gridCells[size_t(i)];
        EXPECT_EQ(c.path, a.photos[i]);
        EXPECT_TRUE(isHeaderOnlyStandIn(c.image));
        EXPECT_EQ(QSize(c.imageWidth, c.imageHeight), workingCopySize(uprightImageSize(a.photos[i])));
    }
    const std::vector<Cell> framed(documentOf(a.session).gridCells.begin(),
                                   documentOf(a.session).gridCells.begin() + 3);
    ASSERT_TRUE(waitUntil([&] { return !a.session.picturesPending(); }));
    for (int i = 0; i < 3; ++i) {
        const Cell& c = documentOf(a.session).gridCells[size_t(i)];
        const QImage expected = loadWorkingCopy(a.photos[i]);
        EXPECT_EQ(c.image.size(), expected.size());
        EXPECT_LT(meanDifference(c.image, expected), 0.5);
        // The picture's arrival moves nothing.
        EXPECT_EQ(c.sourceRect, framed[size_t(i)].sourceRect);
        EXPECT_EQ(c.drawRect, framed[size_t(i)].drawRect);
        EXPECT_FALSE(a.session.cellPicture(i)->image.isNull());
    }
}

TEST(PicturesArriveLater, UndoRedoAndSaveWhilePicturesAreOnTheirWay) {
    Arriving a;
    a.session.dropForeignFiles(a.photos);
    ASSERT_TRUE(a.session.picturesPending());
    // Saved before any picture came: the project names the photos at their working sizes.
    const QString project = a.dir.filePath("early.tsp");
    ASSERT_TRUE(writeProject(documentOf(a.session), project).ok);
    a.session.history().stack().undo();
    EXPECT_FALSE(documentOf(a.session).gridCells[0].hasPhoto());
    EXPECT_FALSE(a.session.picturesPending());
    // The redone step was kept with stand-ins: the pictures that came meanwhile fill it and
    // the rest follow.
    a.session.history().stack().redo();
    ASSERT_TRUE(waitUntil([&] { return !a.session.picturesPending(); }));
    // Once they are all in, a step kept with stand-ins is filled at once.
    a.session.history().stack().undo();
    a.session.history().stack().redo();
    EXPECT_FALSE(a.session.picturesPending());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(documentOf(a.session).gridCells[size_t(i)].image.size(),
                  QSize(documentOf(a.session).gridCells[size_t(i)].imageWidth,
                        documentOf(a.session).gridCells[size_t(i)].imageHeight));

    const ProjectLoad decoded = readProject(project);
    const ProjectLoad later = readProject(project, PhotoLoading::HeadersOnly);
    ASSERT_TRUE(decoded.document && later.document);
    for (int i = 0; i < 3; ++i) {
        const Cell& d = decoded.document->gridCells[size_t(i)];
        const Cell& l = later.document->gridCells[size_t(i)];
        EXPECT_EQ(d.image.size(), QSize(l.imageWidth, l.imageHeight));
        EXPECT_TRUE(isHeaderOnlyStandIn(l.image));
        EXPECT_TRUE(d == l) << i;
    }
}

TEST(PicturesArriveLater, PhotosStartedBeforeTheSessionAreTakenOverByIt) {
    QTemporaryDir dir;
    QStringList photos;
    std::vector<PictureArrivals::Want> wants;
    for (int i = 0; i < 3; ++i) {
        photos.push_back(writeQuadrantPhoto(dir, QStringLiteral("e%1.jpg").arg(i), {900, 600}));
        wants.push_back({photos.back(), workingCopySize(uprightImageSize(photos.back()))});
    }
    // As at the editor's start: decoding begins before any window or session exists.
    PictureArrivals::startEarly(ThumbnailCache(QString()), [wants] { return wants; });
    CollageSession session;
    session.create(800, 600);
    session.setGridSize(1, 3);
    session.setPicturesArriveLater(true);
    EXPECT_EQ(PictureArrivals::takeEarly(), nullptr) << "the session took the early decodes over";
    session.dropForeignFiles(photos);
    ASSERT_TRUE(waitUntil([&] { return !session.picturesPending(); }));
    for (const Cell& c : documentOf(session).gridCells) {
        EXPECT_FALSE(isHeaderOnlyStandIn(c.image));
        EXPECT_EQ(c.image.size(), QSize(c.imageWidth, c.imageHeight));
    }
}

TEST(PicturesArriveLater, APhotoUnreadablePastItsHeaderIsReportedOnceAndLeftBlank) {
    Arriving a;
    // Its header reads, but the picture it declares is far beyond what a decode may cost.
    const QString huge = writeBytes(a.dir, "huge.png", pngDeclaring({60000, 60000}));
    const QString noise = writeBytes(a.dir, "noise.jpg", QByteArray(4000, 'x'));
    QSignalSpy unreadable(&a.session, &CollageSession::photosUnreadable);
    const CollageSession::DropOutcome outcome = a.session.dropForeignFiles({huge, noise, a.photos[1]});
    // A file whose header cannot be read takes no cell, as before; it is named at once.
    EXPECT_EQ(outcome.placed, 2);
    ASSERT_EQ(unreadable.count(), 1);
    EXPECT_EQ(unreadable.at(0).at(0).toStringList(), QStringList{noise});
    ASSERT_TRUE(waitUntil([&] { return !a.session.picturesPending(); }));
    const Cell& c = documentOf(a.session).gridCells[0];
    EXPECT_EQ(c.path, huge);
    EXPECT_TRUE(c.image.isNull());
    EXPECT_FALSE(documentOf(a.session).gridCells[1].image.isNull());
    ASSERT_EQ(unreadable.count(), 2);
    EXPECT_EQ(unreadable.at(1).at(0).toStringList(), QStringList{huge});
    // The step kept with its stand-in comes back blank too, and nothing is asked again.
    a.session.history().stack().undo();
    a.session.history().stack().redo();
    EXPECT_TRUE(documentOf(a.session).gridCells[0].image.isNull());
    EXPECT_FALSE(a.session.picturesPending());
}

TEST(PictureArrivals, TheThumbnailCacheShowsFirstWhenItHasTheSameShape) {
    QTemporaryDir dir;
    const ThumbnailCache cache(dir.filePath("thumbs"));
    const QString wide = writeSolidPhoto(dir, "wide.jpg", {1200, 800}, Qt::blue);
    const QString turned = writeSolidPhoto(dir, "turned.jpg", {1200, 800}, Qt::green);
    ASSERT_TRUE(cache.store(wide, QImage(128, 85, QImage::Format_RGB32), {1200, 800}));
    // A thumbnail of another shape (here, standing) would squeeze the photo: it is passed over.
    ASSERT_TRUE(cache.store(turned, QImage(85, 128, QImage::Format_RGB32), {800, 1200}));
    PictureArrivals arrivals(cache);
    QStringList order;
    QObject::connect(&arrivals, &PictureArrivals::previewArrived, [&](const QString& p, const QImage& image) {
        order.push_back("preview " + p);
        EXPECT_TRUE(isPreview(image));
        EXPECT_EQ(image.size(), QSize(600, 400));
    });
    QObject::connect(&arrivals, &PictureArrivals::arrived, [&](const QString& p, const QImage& image) {
        order.push_back("photo " + p);
        EXPECT_FALSE(isPreview(image));
        EXPECT_EQ(image.size(), QSize(600, 400));
    });
    arrivals.request({{wide, {600, 400}}, {turned, {600, 400}}});
    ASSERT_TRUE(waitUntil([&] { return arrivals.outstanding() == 0; }));
    EXPECT_EQ(order.count(), 3);
    EXPECT_LT(order.indexOf("preview " + wide), order.indexOf("photo " + wide));
    EXPECT_FALSE(order.contains("preview " + turned));
}

TEST(PicturesArriveLater, FitCellsAreArrangedFromTheHeadersAndGetTheirPictures) {
    Arriving a;
    a.session.enterFit(3, 5);
    EXPECT_EQ(a.session.dropForeignFiles(a.photos).placed, 3);
    ASSERT_TRUE(waitUntil([&] { return !a.session.picturesPending(); }));
    ASSERT_EQ(documentOf(a.session).fitCells.size(), size_t(3));
    for (int i = 0; i < 3; ++i) {
        const Cell& c = documentOf(a.session).fitCells[size_t(i)];
        const QImage expected = loadWorkingCopy(c.path);
        EXPECT_FALSE(isHeaderOnlyStandIn(c.image)) << c.path.toStdString();
        EXPECT_EQ(c.image.size(), expected.size());
        EXPECT_FALSE(a.session.cellPicture(i)->image.isNull());
        // Whole photos: each cell has its photo's shape.
        EXPECT_NEAR(c.width / c.height, double(expected.width()) / expected.height(), 0.02);
    }
}
