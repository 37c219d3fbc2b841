// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile documents made at random from real ones: each is refused with a message or drawn,
// within a watchdog and a memory bound. Numbers are replaced by edge values, so the reader's
// checks and the painter's bounds meet every field.
#include "io/image_io.h"
#include "io/project_file.h"
#include "render/page_painter.h"
#include "session/collage_session.h"
#include "support/hostile_files.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace tessaly;
using namespace tessaly::test;

namespace {

const double kEdgeValues[] = {0,   -1,  1e-8,  1e-6,  0.5,   0.999, 1,    1.5,          2,    -0.5, 100,
                              101, 1e4, 10001, 30000, 30001, 1e6,   -1e6, 2147483647.0, 1e300};

// A number somewhere in `v` replaced by an edge value; `pick` counts down the numbers met.
QJsonValue replaceNumber(const QJsonValue& v, int& pick, double value) {
    if (v.isDouble()) return pick-- == 0 ? QJsonValue(value) : v;
    if (v.isArray()) {
        QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size() && pick >= 0; ++i)
            a[i] = replaceNumber(a[i], pick, value);
        return a;
    }
    if (v.isObject()) {
        QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end() && pick >= 0; ++it)
            *it = replaceNumber(*it, pick, value);
        return o;
    }
    return v;
}

int countNumbers(const QJsonValue& v) {
    if (v.isDouble()) return 1;
    int n = 0;
    if (v.isArray())
        for (const QJsonValue& x : v.toArray())
            n += countNumbers(x);
    if (v.isObject())
        for (const QJsonValue& x : v.toObject())
            n += countNumbers(x);
    return n;
}

} // namespace

TEST(RandomProjects, EachIsRefusedWithAMessageOrDrawn) {
    QTemporaryDir dir;
    const QString photo = writeQuadrantPhoto(dir, "photo.jpg", {160, 120});
    std::vector<QJsonObject> bases;
    for (int style = 0; style < 3; ++style) {
        CollageSession c;
        c.create(400, 300);
        if (style == 0) c.enterGrid(2, 3, 6);
        if (style == 1) c.enterClassic(5, 6);
        if (style == 2) c.enterFree(6);
        c.addCaption(QStringLiteral("Hello"));
        for (Cell& cell : *documentOf(c).currentCells())
            ASSERT_TRUE(setCellPhoto(cell, photo, c.drawContext()));
        bases.push_back(QJsonDocument::fromJson(projectJson(documentOf(c), dir.filePath("x.tsp"))).object());
    }
    std::mt19937 random(2024);
    int drawn = 0;
    Watchdog watchdog(std::chrono::seconds(240));
    for (int round = 0; round < 300; ++round) {
        QJsonValue doc = bases[size_t(round) % bases.size()];
        const int numbers = countNumbers(doc);
        for (int edits = 1 + int(random() % 4); edits > 0; --edits) {
            int pick = int(random() % unsigned(numbers));
            doc = replaceNumber(doc, pick, kEdgeValues[random() % std::size(kEdgeValues)]);
        }
        const QByteArray bytes = QJsonDocument(doc.toObject()).toJson(QJsonDocument::Compact);
        watchdog.at("round " + std::to_string(round) + ": " + bytes.toStdString());
        ProjectLoad loaded = parseProject(bytes, dir.filePath("x.tsp"));
        if (!loaded.document) {
            EXPECT_FALSE(loaded.error.isEmpty());
            continue;
        }
        ++drawn;
        loadProjectPhotos(*loaded.document);
        QString error;
        const std::optional<QImage> page = renderPage(*loaded.document, QSize(120, 90), &error);
        if (page) {
            EXPECT_EQ(page->size(), QSize(120, 90));
        }
        EXPECT_LT(peakResidentBytes(), qint64(1) << 30) << bytes.toStdString();
    }
    // Most edits leave a document that still reads: the painter is exercised, not just the reader.
    EXPECT_GT(drawn, 50);
}
