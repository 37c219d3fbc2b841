// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cell.h"
#include "model/focus_crop.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

struct Labelled {
    QString name;
    QSize size;
    std::vector<QRectF> faces; // fractions of the photo
};

// The hand-marked face boxes of real photos (tests/analysis/faces.tsv).
std::vector<Labelled> labelledPhotos() {
    std::vector<Labelled> out;
    QFile f(QStringLiteral(TESSALY_SOURCE_DIR "/tests/analysis/faces.tsv"));
    if (!f.open(QIODevice::ReadOnly)) return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList cols = line.split('\t');
        if (cols.size() != 4) continue;
        Labelled l{cols[0], QSize(cols[1].toInt(), cols[2].toInt()), {}};
        if (cols[3] != "-")
            for (const QString& box : cols[3].split(';')) {
                const QStringList v = box.split(',');
                l.faces.emplace_back(v[0].toDouble() / l.size.width(), v[1].toDouble() / l.size.height(),
                                     v[2].toDouble() / l.size.width(), v[3].toDouble() / l.size.height());
            }
        out.push_back(l);
    }
    return out;
}

Cell cellWithPhoto(QSize cell, QSize photo, std::optional<PhotoFocus> focus) {
    Cell c;
    c.cropToCell = true;
    c.width = float(cell.width());
    c.height = float(cell.height());
    QImage working(photo, QImage::Format_RGB32);
    working.fill(Qt::gray);
    c.assignPhoto("p.jpg", working, photo.width(), photo.height(), CellDrawContext{}, std::move(focus));
    return c;
}

// The face box in photo pixels lies inside the crop, give or take the rounding of one pixel.
bool inside(const QRectF& face, QSize photo, const IntBox& crop) {
    const QRectF f(face.x() * photo.width(), face.y() * photo.height(), face.width() * photo.width(),
                   face.height() * photo.height());
    return f.left() >= crop.x - 1 && f.top() >= crop.y - 1 && f.right() <= crop.x + crop.w + 1 &&
           f.bottom() <= crop.y + crop.h + 1;
}

} // namespace

TEST(FocusCrop, EveryLabelledFaceStaysWholeInTallWideAndSquareCells) {
    const std::vector<Labelled> photos = labelledPhotos();
    ASSERT_GE(photos.size(), 8u);
    const QSize cells[] = {{100, 300}, {300, 100}, {200, 200}};
    int checked = 0;
    for (const Labelled& p : photos) {
        if (p.faces.empty()) continue;
        for (QSize cell : cells) {
            SCOPED_TRACE(
                QStringLiteral("%1 in %2x%3").arg(p.name).arg(cell.width()).arg(cell.height()).toStdString());
            const Cell c = cellWithPhoto(cell, p.size, PhotoFocus{p.faces, {}});
            const IntBox crop = c.sourceRect;
            // The crop still covers the cell: same size as the centred one, inside the photo.
            const IntBox centred = cellWithPhoto(cell, p.size, std::nullopt).sourceRect;
            EXPECT_EQ(crop.w, centred.w);
            EXPECT_EQ(crop.h, centred.h);
            EXPECT_GE(crop.x, 0);
            EXPECT_GE(crop.y, 0);
            EXPECT_LE(crop.x + crop.w, p.size.width());
            EXPECT_LE(crop.y + crop.h, p.size.height());
            // All faces when they fit together, else the largest.
            QRectF all;
            for (const QRectF& f : p.faces)
                all = all.united(f);
            const bool allFit =
                all.width() * p.size.width() <= crop.w + 1 && all.height() * p.size.height() <= crop.h + 1;
            if (allFit) {
                for (const QRectF& f : p.faces)
                    EXPECT_TRUE(inside(f, p.size, crop));
            } else {
                const QRectF largest =
                    *std::max_element(p.faces.begin(), p.faces.end(), [](auto& a, auto& b) {
                        return a.width() * a.height() < b.width() * b.height();
                    });
                if (largest.width() * p.size.width() <= crop.w &&
                    largest.height() * p.size.height() <= crop.h) {
                    EXPECT_TRUE(inside(largest, p.size, crop));
                }
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 24);
}

TEST(FocusCrop, MovesOnlyAlongTheCutAxisAndFallsBackInOrder) {
    const IntBox tallCut{0, 100, 400, 200}; // a 400 x 400 photo in a 2:1 cell
    struct Case {
        const char* what;
        PhotoFocus focus;
        int top;
    };
    const Case cases[] = {
        {"nothing to keep", {}, 100},
        {"a face at the top", {{QRectF(0.4, 0.0, 0.2, 0.2)}, {}}, 0},
        {"a face at the bottom", {{QRectF(0.4, 0.8, 0.2, 0.2)}, {}}, 200},
        // Faces 0..0.2 and 0.8..1 cannot share a 0.5 window: the larger one wins.
        {"two faces apart", {{QRectF(0.1, 0.0, 0.1, 0.1), QRectF(0.5, 0.8, 0.2, 0.2)}, {}}, 200},
        {"faces before the subject", {{QRectF(0.4, 0.0, 0.2, 0.2)}, QRectF(0, 0.8, 1, 0.2)}, 0},
        {"the subject without faces", {{}, QRectF(0.2, 0.75, 0.5, 0.25)}, 200},
        // Too large for the window and spread over more than half the photo, a subject is the
        // scene: the crop stays in the middle, even when the scene lies off it. (A compact subject
        // larger than its window is centred on: CliFraming.SmartCrops...)
        {"a subject spread over most of the photo", {{}, QRectF(0, 0.1, 1, 0.8)}, 100},
        {"a lower subject spread over most of the photo", {{}, QRectF(0, 0.3, 1, 0.7)}, 100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const IntBox out = focusedCrop(tallCut, 400, 400, k.focus);
        EXPECT_EQ(out.x, 0);
        EXPECT_EQ(out.w, 400);
        EXPECT_EQ(out.h, 200);
        EXPECT_EQ(out.y, k.top);
    }
    // A crop that cuts nothing has nowhere to go.
    const IntBox whole{0, 0, 400, 400};
    EXPECT_EQ(focusedCrop(whole, 400, 400, {{QRectF(0, 0, 0.1, 0.1)}, {}}), whole);
}

TEST(FocusCrop, SwitchedOffEveryCropIsTheCentredOne) {
    const PhotoFocus top{{QRectF(0.4, 0.0, 0.2, 0.1)}, QRectF(0, 0, 1, 0.2)};
    for (QSize cell : {QSize(300, 100), QSize(100, 300), QSize(150, 149)}) {
        CellDrawContext off;
        off.smartFraming = false;
        Cell smart = cellWithPhoto(cell, {400, 300}, top);
        Cell plain = cellWithPhoto(cell, {400, 300}, std::nullopt);
        smart.refit(off);
        plain.refit(off);
        EXPECT_EQ(smart.sourceRect, plain.sourceRect);
        EXPECT_EQ(smart.drawOffsetX, plain.drawOffsetX);
        EXPECT_EQ(smart.drawOffsetY, plain.drawOffsetY);
    }
}

TEST(FocusCrop, TheUsersPanAndZoomSurviveARelayoutAndAFocusArriving) {
    Cell c = cellWithPhoto({300, 100}, {400, 400}, std::nullopt);
    ASSERT_TRUE(c.awaitingFocus);
    // The user drags the picture up by 40 cell pixels and then zooms in (a smaller extent).
    const IntRect extent = c.pictureExtent();
    c.panPicture(0, 40, extent);
    IntRect zoomed = c.pictureExtent();
    zoomed.right += 150;
    zoomed.bottom += 150;
    c.setPictureExtent(zoomed);
    ASSERT_TRUE(c.userFramed);
    const IntBox before = c.sourceRect;
    const QPointF centre(before.x + before.w / 2.0, before.y + before.h / 2.0);
    const double zoom = 400.0 / before.w;

    c.takeFocus({{QRectF(0.4, 0.8, 0.2, 0.2)}, {}}, CellDrawContext{});
    EXPECT_EQ(c.sourceRect, before) << "a face found later never moves the user's framing";

    c.width = 200; // the cell is resized by a relayout
    c.height = 200;
    c.refit(CellDrawContext{});
    const IntBox after = c.sourceRect;
    EXPECT_NEAR(after.x + after.w / 2.0, centre.x(), 1.0);
    EXPECT_NEAR(after.y + after.h / 2.0, centre.y(), 1.0);
    EXPECT_NEAR(400.0 / after.w, zoom, 0.05);
    EXPECT_EQ(after.w, after.h);

    // A new photo in the cell starts afresh.
    c.assignPhoto("q.jpg", c.image, 400, 400, CellDrawContext{});
    EXPECT_FALSE(c.userFramed);
    EXPECT_EQ(c.sourceRect, (IntBox{0, 0, 400, 400}));
}
