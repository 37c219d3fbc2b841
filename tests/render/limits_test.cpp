// SPDX-License-Identifier: GPL-3.0-or-later
// Documents at the legal extremes the reader accepts: each is written, read back and drawn
// (banded to a file, as the collage maker does, and whole), within a watchdog and a memory
// bound, whatever the document says. One process per case, so each peak is its own.
#include "io/image_io.h"
#include "io/project_file.h"
#include "render/page_export.h"
#include "session/collage_session.h"
#include "support/hostile_files.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QImageWriter>

#include <gtest/gtest.h>

#include <functional>

#include <sys/resource.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Most that the peak resident memory may grow while one extreme document is read and drawn both
// ways: 400 MiB.
constexpr qint64 kMemoryBound = 400LL * 1024 * 1024;

// One extreme case: a name, which also names the test instance; the page size to draw at; and a
// function that builds the document in a fresh session, given the path of the written photo.
struct Extreme {
    const char* name;
    QSize page;
    std::function<void(CollageSession&, const QString& photo)> make;
};

// Builds a caption with the given text and font size, narrowing the box's doubles to the caption's
// float fields.
Caption caption(const QString& text, QRectF box, int size) {
    Caption t;
    t.text = text;
    t.fontSize = size;
    t.x = float(box.x());
    t.y = float(box.y());
    t.width = float(box.width());
    t.height = float(box.height());
    return t;
}

// Makes a 1 x 1 grid and puts the photo in its only cell. An ASSERT failing in here returns from
// this helper only, which is why the test checks HasFatalFailure after make.
void onePhotoGrid(CollageSession& c, const QString& photo) {
    c.setGridSize(1, 1);
    ASSERT_TRUE(setCellPhoto(documentOf(c).gridCells[0], photo, c.drawContext()));
}

// Narrows the single cell to `width` in both its width and its drawRect, so the saved document
// carries the tiny width in each.
void thinCell(CollageSession& c, const QString& photo, double width) {
    onePhotoGrid(c, photo);
    Cell& cell = documentOf(c).gridCells[0];
    cell.width = float(width);
    cell.drawRect.setWidth(width);
}

void captionOnly(CollageSession& c, const QString&) {
    c.setGridSize(1, 1);
    // Turned a little, as the glyph loader failed on it even when the squeeze was measured
    // along the page's axes only.
    Caption t = caption(QStringLiteral("Hello"), QRectF(10, 10, 300, 100), 30);
    t.rotation = 12.5;
    documentOf(c).textItems[0].push_back(t);
}

const Extreme kExtremes[] = {
    {"SmallestClientSize",
     {400, 300},
     [](CollageSession& c, const QString& p) {
         onePhotoGrid(c, p);
         // A 1 x 1 client makes the scale from client to page as large as it can get: 400 across
         // and 300 down for this page.
         documentOf(c).clientWidth = documentOf(c).clientHeight = 1;
     }},
    {"ClientSizeFourByThree",
     {400, 300},
     [](CollageSession& c, const QString& p) {
         onePhotoGrid(c, p);
         documentOf(c).clientWidth = 4;
         documentOf(c).clientHeight = 3;
     }},
    {"ShadowedFreeCellsAtSmallestClientSize",
     {400, 300},
     [](CollageSession& c, const QString& p) {
         c.enterFree(5);
         for (Cell& cell : documentOf(c).freeCells)
             ASSERT_TRUE(setCellPhoto(cell, p, c.drawContext()));
         documentOf(c).borderEnabled = documentOf(c).shadowEnabled = true;
         documentOf(c).clientWidth = documentOf(c).clientHeight = 1;
     }},
    {"CellAHundredMillionthWide",
     {400, 300},
     [](CollageSession& c, const QString& p) { thinCell(c, p, 1e-8); }},
    {"CellAMillionthWide", {400, 300}, [](CollageSession& c, const QString& p) { thinCell(c, p, 1e-6); }},
    {"CaptionOnPage30000x1", {30000, 1}, captionOnly},
    {"CaptionOnPage30000x2", {30000, 2}, captionOnly},
    {"CaptionOnPage20000x3", {20000, 3}, captionOnly},
    {"MostCaptions",
     {400, 300},
     [](CollageSession& c, const QString&) {
         c.setGridSize(1, 1);
         // Fills the caption list up to kMaxProjectCaptions. The positions cycle below 300 and 200
         // and the font sizes between 12 and 51. Every box stays on the 400 x 300 client: at most
         // x 299 + 100 = 399 and y 199 + 40 = 239.
         for (int i = 0; i < kMaxProjectCaptions; ++i)
             documentOf(c).textItems[0].push_back(caption(QStringLiteral("Caption %1").arg(i),
                                                          QRectF(i % 300, i % 200, 100, 40), 12 + i % 40));
     }},
    {"LargestGrid", {400, 300}, [](CollageSession& c, const QString&) { c.setGridSize(100, 100); }},
    {"FullFreeStyle",
     {400, 300},
     [](CollageSession& c, const QString& p) {
         // The most free cells a document may have, each holding the 2000 x 1500 photo.
         c.enterFree(kMaxFreeCells);
         for (Cell& cell : documentOf(c).freeCells)
             ASSERT_TRUE(setCellPhoto(cell, p, c.drawContext()));
     }},
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const Extreme& e, std::ostream* os) {
    *os << e.name;
}

class Limits : public testing::TestWithParam<Extreme> {};

} // namespace

// Builds the extreme case, writes it as a project, then reads it back and draws it twice: banded
// into a PNG file and as a whole page. Both draws run under the watchdog and against the memory
// bound.
TEST_P(Limits, DrawWithinBoundedTimeAndMemory) {
    const Extreme& e = GetParam();
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.jpg");
    ASSERT_TRUE(QImageWriter(photo).write(detailedImage({2000, 1500})));
    CollageSession session;
    session.create(400, 300);
    e.make(session, photo);
    // A fatal failure inside make only leaves the lambda, so it is caught here before anything is
    // written.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const QString project = dir.filePath("extreme.tsp");
    ASSERT_TRUE(writeProject(documentOf(session), project).ok);

#ifndef TESSALY_SANITIZED
    // A fault here must fail the test, not take the machine's memory.
    const rlimit cap{3LL << 30, 3LL << 30};
    // Caps the address space at 3 GiB (3 << 30) for both the soft and the hard limit, so that a
    // runaway allocation fails inside the test.
    setrlimit(RLIMIT_AS, &cap);
#endif
    Watchdog watchdog(std::chrono::seconds(120));
    // The peak is reset after the session is built and saved, so the measured growth covers only
    // reading the project and the two draws.
    resetPeakResident();
    const qint64 before = peakResidentBytes();
    // Each at() names the stage the watchdog reports if the 120 seconds run out there.
    watchdog.at("read");
    const ProjectLoad loaded = readProject(project);
    ASSERT_TRUE(loaded.document) << qPrintable(loaded.error);
    watchdog.at("banded");
    const Result banded = renderToFile(*loaded.document, e.page, dir.filePath("out.png"), ImageFormat::Png);
    EXPECT_TRUE(banded.ok) << qPrintable(banded.message);
    watchdog.at("whole page");
    QString error;
    const std::optional<QImage> whole = renderPage(*loaded.document, e.page, &error);
    ASSERT_TRUE(whole) << qPrintable(error);
    EXPECT_EQ(whole->size(), e.page);
    EXPECT_LT(peakResidentBytes() - before, kMemoryBound);
}

// Names each instance after its case, so gtest output and filters show names such as LargestGrid.
INSTANTIATE_TEST_SUITE_P(LegalExtremes, Limits, testing::ValuesIn(kExtremes),
                         [](const testing::TestParamInfo<Extreme>& extreme) {
                             return std::string(extreme.param.name);
                         });
