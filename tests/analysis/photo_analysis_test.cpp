// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/face_finder.h"
#include "analysis/focus_cache.h"
#include "analysis/photo_analysis.h"
#include "analysis/saliency.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// A crop of the astronaut portrait of skimage's sample data (a NASA photo, public domain) with its
// face marked by hand, in the photo's pixels.
const QString kFacePhoto = QStringLiteral(TESSALY_SOURCE_DIR "/tests/analysis/data/astronaut-face.jpg");
const QRectF kFaceBox(78, 62, 95, 105);

QRectF inPixels(const QRectF& r, QSize s) {
    return QRectF(r.x() * s.width(), r.y() * s.height(), r.width() * s.width(), r.height() * s.height());
}

// Grey noise-free background with one distinct, detailed disc at `centre`.
QImage subjectPhoto(QSize size, QPoint centre) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(120, 130, 125));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 30));
    p.drawEllipse(centre, size.width() / 10, size.width() / 10);
    p.setBrush(QColor(250, 230, 60));
    p.drawEllipse(centre, size.width() / 25, size.width() / 25);
    return img;
}

} // namespace

TEST(PhotoAnalysis, FindsTheMarkedFaceWholeAtEverySizeOfWorkingCopy) {
    QImage photo(kFacePhoto);
    ASSERT_FALSE(photo.isNull());
    // As placed (the photo itself) and doubled (a working copy reduced before the search).
    for (int side : {280, 560}) {
        SCOPED_TRACE(side);
        const QImage working = photo.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const std::vector<QRectF> faces = findFaces(working);
        ASSERT_EQ(faces.size(), 1u);
        // The box reaches past the hand-marked face (forehead and hair), never much wider.
        const QRectF found = inPixels(faces[0], photo.size());
        const QRectF marked = kFaceBox;
        EXPECT_LE(found.top(), marked.top() + 5);
        EXPECT_GE(found.bottom(), marked.bottom() - 10);
        EXPECT_LE(found.left(), marked.left() + 8);
        EXPECT_GE(found.right(), marked.right() - 8);
        EXPECT_LT(found.width(), 2 * marked.width());
    }
}

TEST(PhotoAnalysis, PhotosWithoutFacesGiveTheirSubjectOrNothing) {
    struct Case {
        const char* what;
        QImage photo;
        bool hasInterest;
        QPointF inside; // a point the region must hold
    };
    QImage flat(300, 200, QImage::Format_RGB32);
    flat.fill(QColor(90, 140, 200));
    QImage gradient(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            gradient.setPixel(x, y, qRgb(100 + x / 30, 100, 100 + y / 30));
    const Case cases[] = {
        {"a flat sky", flat, false, {}},
        {"a soft gradient", gradient, false, {}},
        {"a subject at the left", subjectPhoto({400, 300}, {60, 150}), true, {60.0 / 400, 0.5}},
        {"a subject at the bottom", subjectPhoto({300, 400}, {150, 340}), true, {0.5, 340.0 / 400}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const PhotoFocus f = analysePhoto(k.photo);
        EXPECT_TRUE(f.faces.empty());
        EXPECT_EQ(!f.interest.isEmpty(), k.hasInterest);
        if (k.hasInterest) {
            EXPECT_TRUE(f.interest.contains(k.inside)) << f.interest.x() << "," << f.interest.y() << " "
                                                       << f.interest.width() << "x" << f.interest.height();
            EXPECT_LT(f.interest.width() * f.interest.height(), 0.5);
        }
    }
    // Nothing to look at is no failure.
    EXPECT_TRUE(analysePhoto(QImage()).empty());
    EXPECT_TRUE(analysePhoto(QImage(1, 1, QImage::Format_RGB32)).empty());
}

TEST(FocusCache, KeepsAnAnswerUntilThePhotoChanges) {
    QTemporaryDir dir;
    const QString photo = dir.filePath("a.jpg");
    {
        QFile f(photo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("first");
    }
    const FocusCache cache(dir.filePath("cache"));
    EXPECT_FALSE(cache.find(photo));
    const PhotoFocus focus{{QRectF(0.1, 0.2, 0.3, 0.4), QRectF(0.5, 0.5, 0.25, 0.125)},
                           QRectF(0, 0.1, 0.9, 0.5)};
    ASSERT_TRUE(cache.store(photo, focus));
    EXPECT_EQ(cache.find(photo), focus);
    // Another size is another photo.
    {
        QFile f(photo);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(" and more");
    }
    EXPECT_FALSE(cache.find(photo));
    // A damaged entry is no answer, and no crash.
    ASSERT_TRUE(cache.store(photo, focus));
    const QStringList entries = QDir(dir.filePath("cache")).entryList(QDir::Files);
    ASSERT_EQ(entries.size(), 1);
    QFile entry(dir.filePath("cache/" + entries[0]));
    ASSERT_TRUE(entry.open(QIODevice::Append));
    entry.write("face 1 2 nonsense\n");
    entry.close();
    EXPECT_FALSE(cache.find(photo));
    // Off: nothing kept, nothing found.
    const FocusCache off{QString()};
    EXPECT_FALSE(off.store(photo, focus));
    EXPECT_FALSE(off.find(photo));
}
