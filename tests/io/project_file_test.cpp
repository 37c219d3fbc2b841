// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/project_file.h"
#include "model/page_size.h"
#include "session/collage_session.h"
#include "session/collage_session_render.h"
#include "session/focus_source.h"
#include "support/hostile_files.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Passed to create() as the view's width and height; the rendered page size comes from
// setCustomPageSize instead, which is why the round-trip test expects 960 by 640 pages.
constexpr QSize kClient{480, 320};

// Six photos in a temporary folder that lasts as long as the struct. Even indexes are 80 by 120
// quadrant JPEGs and odd indexes are 90 by 60 solid PNGs in colours[i], so every collage mixes
// formats and portrait and landscape shapes.
struct Photos {
    QTemporaryDir dir;
    QStringList paths;
    Photos() {
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan};
        for (int i = 0; i < 6; ++i)
            paths.push_back(i % 2
                                ? writeSolidPhoto(dir, QStringLiteral("p%1.png").arg(i), {90, 60}, colours[i])
                                : writeQuadrantPhoto(dir, QStringLiteral("p%1.jpg").arg(i), {80, 120}));
    }
};

// Every session under test starts from seed 7 and a 960 by 640 custom page, created for the
// kClient view.
void setUp(CollageSession& c) {
    c.setFixedSeed(7);
    c.seedRandom();
    c.setCustomPageSize(960, 640);
    c.create(kClient.width(), kClient.height());
}

// ASSERT_NE here returns only from this helper, not from the calling test, so a failed add is
// reported and the test carries on. Every field is given a value other than its default, with a
// fractional rotation, so a lossy round trip shows up in the document comparison.
void addCaption(CollageSession& c, const QString& text) {
    Caption* t = SessionTestAccess::addCaption(c, text);
    ASSERT_NE(t, nullptr);
    t->x = 40;
    t->y = 30;
    t->bold = true;
    t->textColor = 0xFF2040A0;
    t->rotation = 12.5;
}

// A failed render is recorded as a non-fatal failure with its message, and a null image is
// returned so the comparisons that follow still run.
QImage page(const CollageSession& c) {
    QString error;
    const std::optional<QImage> img = renderPage(c, &error);
    EXPECT_TRUE(img) << error.toStdString();
    return img.value_or(QImage());
}

// A named way to build a collage: the name labels the failure trace and also becomes the project's
// file name.
struct Collage {
    const char* name;
    std::function<void(CollageSession&, const Photos&)> build;
};

} // namespace

// Each collage is built in a fresh session, written, read back and compared twice: as a document
// with operator== and as rendered pixels after restoring into a second session.
TEST(ProjectFile, SavedThenLoadedGivesTheSameDocumentAndPage) {
    Photos photos;
    // A 16 by 16 pattern for the tiled background. The Free case captures it by reference, which
    // holds because it outlives the array and the loop.
    const QString pattern = writeQuadrantPhoto(photos.dir, "pattern.png", {16, 16});
    const Collage collages[] = {
        {"grid with captions and a colour",
         [](CollageSession& c, const Photos& p) {
             c.fill(p.paths);
             c.setBackgroundColor(0xFF336699);
             // The caption has an embedded line break, which must survive the file unchanged.
             addCaption(c, "Summer\n2024");
             c.setTextBackgroundEnabled(true);
         }},
        {"split classic tree with a stretched picture",
         [](CollageSession& c, const Photos& p) {
             c.enterClassic(5, 8);
             // Splitting the first classic cell at its centre gives the tree a split node, so the
             // tree itself is round-tripped and not only a single leaf.
             c.splitCell(documentOf(c).classicCells[0].center(), SplitOrientation::LeftRight);
             c.fill(p.paths);
             c.setBackgroundImage(p.paths[1], BackgroundImageMode::Stretched);
             // Uneven margins, one of them zero, catch sides being swapped or dropped.
             c.setMargins(10, 5, 20, 0);
         }},
        {"free with a pattern, shadow, rotated and zoomed pictures",
         [&pattern](CollageSession& c, const Photos& p) {
             c.enterFree(6);
             c.fill(p.paths);
             c.setShadowEnabled(true);
             // A negative x offset checks that signed shadow offsets survive.
             c.setShadow(-7, 9, 0xFF102030);
             c.setBorder(5, 0xFFFFEE00);
             c.setBackgroundImage(pattern, BackgroundImageMode::Tiled);
             Cell& cell = documentOf(c).freeCells[2];
             cell.pictureRotation = 33;
             const IntRect e = cell.pictureExtent();
             // The extent grows by 20 on the left and top and by 30 on the right and bottom, so
             // the picture overhangs unevenly and a swapped or mirrored field would change the
             // page.
             cell.setPictureExtent({e.left - 20, e.top - 20, e.right + 30, e.bottom + 30});
             documentOf(c).freeCells[0].rotation = -21.75;
         }},
        {"fit with a crop, frames, a shadow and a caption",
         [](CollageSession& c, const Photos& p) {
             c.enterFit(5, 6);
             c.fill(p.paths);
             c.setFitCrop(12);
             c.setShadowEnabled(true);
             c.setBorder(3, 0xFF223344);
             addCaption(c, "All of them");
         }},
        {"circular",
         [](CollageSession& c, const Photos& p) {
             c.enterFree(8);
             c.setShape(FreeShape::Circular, 8);
             c.fill(p.paths);
         }},
        {"framed by faces, one photo panned by hand, the switch then off",
         [](CollageSession& c, const Photos& p) {
             // The stub detector ignores the image and gives every photo the same focus
             // rectangles, so the framing fill() picks is the same on each run.
             FocusSource faces(FocusSource::Mode::Immediate, FocusCache(QString()), [](const QImage&) {
                 return PhotoFocus{{QRectF(0.25, 0.05, 0.5, 0.25)}, QRectF(0.1, 0.1, 0.3, 0.3)};
             });
             c.setFocusSource(&faces);
             c.fill(p.paths);
             // faces is destroyed when this lambda returns, so the session is pointed away from it
             // before then.
             c.setFocusSource(nullptr);
             Cell& cell = documentOf(c).gridCells[1];
             // One grid photo is panned by hand and smart framing is then turned off; the file
             // must keep both the moved crop and the cleared flag.
             cell.panPicture(3, -4, cell.pictureExtent());
             documentOf(c).smartFraming = false;
         }},
        {"heart on a transparent page",
         [](CollageSession& c, const Photos& p) {
             c.enterFree(10);
             c.setShape(FreeShape::Heart, 10);
             c.fill(p.paths);
             c.setTransparent(true);
             addCaption(c, "Love");
         }},
    };
    for (const Collage& k : collages) {
        SCOPED_TRACE(k.name);
        CollageSession original;
        setUp(original);
        k.build(original, photos);
        // The collage name, spaces and commas included, is used as the file name.
        const QString file = photos.dir.filePath(QStringLiteral("%1.tsp").arg(k.name));
        ASSERT_TRUE(writeProject(documentOf(original), file).ok);

        const ProjectLoad loaded = readProject(file);
        ASSERT_TRUE(loaded.document) << loaded.error.toStdString();
        EXPECT_TRUE(loaded.missingPhotos.isEmpty());
        // Equality here covers the whole document, not only the parts the renderer uses.
        EXPECT_TRUE(*loaded.document == documentOf(original));

        CollageSession reopened;
        // The reopened session never goes through setUp, so everything its page shows has to come
        // from the file.
        reopened.restoreDocument(*loaded.document);
        const QImage before = page(original);
        const QImage after = page(reopened);
        // Checking the size first matters because two null images from failed renders would also
        // compare equal.
        ASSERT_EQ(before.size(), QSize(960, 640));
        EXPECT_EQ(before, after);
    }
}

// An older file lacks the smart-framing flag and the per-cell focus and userFramed keys. It must
// open with the flag on, and neither detecting focus later nor rendering may move the crops it
// saved.
TEST(ProjectFile, AProjectFromBeforeSmartFramingOpensFramedAsItWasSaved) {
    Photos photos;
    CollageSession original;
    setUp(original);
    original.fill(photos.paths);
    const QString file = photos.dir.filePath("old.tsp");
    ASSERT_TRUE(writeProject(documentOf(original), file).ok);
    // The file as earlier versions wrote it: no focus, no framing flags.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    f.close();
    // toObject() returns a copy, so each edited level has to be written back into its parent, down
    // to root.
    QJsonObject frame = root["frame"].toObject();
    frame.remove("smartFraming");
    root["frame"] = frame;
    QJsonObject cells = root["cells"].toObject();
    QJsonArray grid = cells["grid"].toArray();
    // Assigning through the QJsonValueRef stores the edited copy back into the grid array.
    for (QJsonValueRef v : grid) {
        QJsonObject o = v.toObject();
        o.remove("focus");
        o.remove("userFramed");
        v = o;
    }
    cells["grid"] = grid;
    root["cells"] = cells;
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(root).toJson());
    f.close();

    const ProjectLoad loaded = readProject(file);
    ASSERT_TRUE(loaded.document) << loaded.error.toStdString();
    // A missing smartFraming key reads as true.
    EXPECT_TRUE(loaded.document->smartFraming);
    CollageSession reopened;
    reopened.restoreDocument(*loaded.document);
    // Looking at the photos now gives their focus but moves no crop the file holds.
    FocusSource faces(FocusSource::Mode::Immediate, FocusCache(QString()), [](const QImage&) {
        return PhotoFocus{{QRectF(0, 0, 0.2, 0.1)}, {}};
    });
    // Focus arrives only after the restore; the saved source rectangles must stay as they were,
    // and no cell may be marked as framed by hand.
    reopened.setFocusSource(&faces);
    for (size_t i = 0; i < documentOf(original).gridCells.size(); ++i) {
        EXPECT_EQ(documentOf(reopened).gridCells[i].sourceRect, documentOf(original).gridCells[i].sourceRect)
            << i;
        EXPECT_FALSE(documentOf(reopened).gridCells[i].userFramed);
    }
    // faces is declared after reopened and so is destroyed before it; detaching here keeps
    // reopened from holding a pointer to it.
    reopened.setFocusSource(nullptr);
    EXPECT_EQ(page(original), page(reopened));
}

TEST(ProjectFile, AVersionOneProjectOpensToTheSameDocumentAndPage) {
    Photos photos;
    CollageSession original;
    setUp(original);
    original.enterClassic(5, 8);
    original.splitCell(documentOf(original).classicCells[0].center(), SplitOrientation::LeftRight);
    original.fill(photos.paths);
    addCaption(original, "Summer\n2024\nLake");
    const QString file = photos.dir.filePath("v1.tsp");
    ASSERT_TRUE(writeProject(documentOf(original), file).ok);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray v2 = f.readAll();
    f.close();
    // Version 2 keeps no temporary marks.
    EXPECT_FALSE(v2.contains("removeMark"));
    EXPECT_FALSE(v2.contains("\"removed\""));
    EXPECT_FALSE(v2.contains("\\r"));

    // The file as version 1 wrote it: CR LF in captions, the marks, and a node the tree had let go.
    QJsonObject root = QJsonDocument::fromJson(v2).object();
    // Written files carry version 2; this one is relabelled as version 1 so the loader's version-1
    // handling is used.
    EXPECT_EQ(root["version"].toInt(), 2);
    root["version"] = 1;
    QJsonObject captions = root["captions"].toObject();
    QJsonArray classic = captions["classic"].toArray();
    ASSERT_EQ(classic.size(), 1);
    QJsonObject caption = classic[0].toObject();
    // A CR LF pair and a lone CR in one text; both must read back as a plain newline.
    caption["text"] = QStringLiteral("Summer\r\n2024\rLake");
    caption["removeMark"] = 0;
    classic[0] = caption;
    captions["classic"] = classic;
    root["captions"] = captions;
    QJsonObject tree = root["classicTree"].toObject();
    QJsonArray nodes = tree["nodes"].toArray();
    for (QJsonValueRef v : nodes) {
        QJsonObject o = v.toObject();
        // Every node gets the version-1 removed flag set to false.
        o["removed"] = false;
        v = o;
    }
    // A copy of the last node, marked removed, with no cell and an oversized rectangle, is
    // appended. The loaded document equals the original only if the loader drops it.
    QJsonObject stray = nodes[nodes.size() - 1].toObject();
    stray["removed"] = true;
    stray["cell"] = -1;
    stray["rect"] = QJsonArray{0, 0, 5000, 5000};
    nodes.append(stray);
    tree["nodes"] = nodes;
    root["classicTree"] = tree;
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(root).toJson());
    f.close();

    const ProjectLoad loaded = readProject(file);
    ASSERT_TRUE(loaded.document) << loaded.error.toStdString();
    EXPECT_EQ(loaded.document->textItems[1][0].text, QStringLiteral("Summer\n2024\nLake"));
    EXPECT_TRUE(*loaded.document == documentOf(original));
    CollageSession reopened;
    reopened.restoreDocument(*loaded.document);
    EXPECT_EQ(page(original), page(reopened));
}

// The project and its photo sit together under one folder. After the folder is renamed, the photo
// must be found under the new name, with no photo reported missing.
TEST(ProjectFile, AFolderMovedWithItsProjectStillFindsItsPhotos) {
    QTemporaryDir root;
    QDir(root.path()).mkpath("old/photos");
    QTemporaryDir scratch;
    const QString photo = writeSolidPhoto(scratch, "sun.png", {50, 40}, Qt::red);
    const QString inside = root.filePath("old/photos/sun.png");
    // writeSolidPhoto writes into a QTemporaryDir, so the photo is made in scratch and copied into
    // the folder tree.
    ASSERT_TRUE(QFile::copy(photo, inside));
    CollageSession c;
    setUp(c);
    c.fill({inside});
    ASSERT_TRUE(writeProject(documentOf(c), root.filePath("old/collage.tsp")).ok);
    ASSERT_TRUE(QDir(root.path()).rename("old", "new"));

    const ProjectLoad loaded = readProject(root.filePath("new/collage.tsp"));
    ASSERT_TRUE(loaded.document) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.missingPhotos.isEmpty());
    for (const Cell& cell : loaded.document->gridCells) {
        // The expected path goes through cleanPath so it is compared in the same normal form the
        // loader returns.
        EXPECT_EQ(cell.path, QDir::cleanPath(root.filePath("new/photos/sun.png")));
        EXPECT_FALSE(cell.image.isNull());
    }
}

// b is moved out of the project's folder after saving. Loading reports b's old path as missing,
// leaves a null image in its cells but keeps their paths, and relinking in the new folder restores
// it.
TEST(ProjectFile, MissingPhotosLeaveBlankCellsThatKeepTheirPathsAndCanBeRelinked) {
    QTemporaryDir root, elsewhere;
    const QString a = writeSolidPhoto(root, "a.png", {50, 40}, Qt::red);
    const QString b = writeSolidPhoto(root, "b.png", {50, 40}, Qt::blue);
    CollageSession c;
    setUp(c);
    c.fill({a, b});
    const QString file = root.filePath("c.tsp");
    ASSERT_TRUE(writeProject(documentOf(c), file).ok);
    ASSERT_TRUE(QFile::rename(b, elsewhere.filePath("b.png")));

    ProjectLoad loaded = readProject(file);
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(loaded.missingPhotos, QStringList{b});
    for (const Cell& cell : loaded.document->gridCells) {
        // A cell's image is null exactly when it holds b, so a's cells still load.
        EXPECT_EQ(cell.image.isNull(), cell.path == b);
        EXPECT_FALSE(cell.path.isEmpty());
    }
    // relinkPhotos returns how many of the missing paths it found in the folder, here one. After
    // that, loading the photos reports none missing.
    EXPECT_EQ(relinkPhotos(*loaded.document, loaded.missingPhotos, elsewhere.path()), 1);
    EXPECT_TRUE(loadProjectPhotos(*loaded.document).isEmpty());
    for (const Cell& cell : loaded.document->gridCells)
        EXPECT_FALSE(cell.image.isNull());
}

// Each case edits one thing in a valid classic project and must fail with a message containing its
// expected words, without the parse's peak memory running away.
TEST(ProjectFile, BadProjectsGiveAMessageAndNoDocument) {
    QTemporaryDir dir;
    CollageSession c;
    setUp(c);
    c.enterClassic(4, 5);
    const QByteArray good = projectJson(documentOf(c), dir.filePath("x.tsp"));
    // The good project is parsed once; each edit works on a copy of root, so the cases do not
    // affect one another.
    const QJsonObject root = QJsonDocument::fromJson(good).object();
    auto edited = [&root](const std::function<void(QJsonObject&)>& change) {
        QJsonObject o = root;
        change(o);
        return QJsonDocument(o).toJson();
    };
    // Writes key into a nested object, then stores the copy back into o, since toObject() returns
    // a copy.
    auto setIn = [](QJsonObject& o, const QString& object, const QString& key, const QJsonValue& v) {
        QJsonObject inner = o[object].toObject();
        inner[key] = v;
        o[object] = inner;
    };
    auto nodeField = [&setIn](QJsonObject& o, int node, const QString& key, int value) {
        QJsonObject tree = o["classicTree"].toObject();
        QJsonArray nodes = tree["nodes"].toArray();
        QJsonObject n = nodes[node].toObject();
        n[key] = value;
        nodes[node] = n;
        setIn(o, "classicTree", "nodes", nodes);
    };
    auto splitRatio = [&setIn](QJsonObject& o, int node, double ratio) {
        QJsonObject tree = o["classicTree"].toObject();
        QJsonArray nodes = tree["nodes"].toArray();
        QJsonObject n = nodes[node].toObject();
        n["ratio"] = ratio;
        nodes[node] = n;
        setIn(o, "classicTree", "nodes", nodes);
    };
    auto cellRect = [&setIn](QJsonObject& o, const QString& key, const QJsonArray& rect) {
        QJsonArray cells = o["cells"].toObject()["classic"].toArray();
        QJsonObject first = cells[0].toObject();
        first[key] = rect;
        cells[0] = first;
        setIn(o, "cells", "classic", cells);
    };
    // One entry past kMaxFreeCells, the smallest count that breaks the limit.
    QJsonArray tooManyFree;
    for (int i = 0; i <= kMaxFreeCells; ++i)
        tooManyFree.append(QJsonObject{{"rect", QJsonArray{10, 10, 50, 40}}});
    // A million empty objects are serialised once and then released, so the cases below measure
    // the parser's memory and not this array.
    QJsonArray million;
    for (int i = 0; i < 1000000; ++i)
        million.append(QJsonObject());
    const QByteArray millionCells = edited([&](QJsonObject& o) { setIn(o, "cells", "free", million); });
    million = QJsonArray();

    struct Case {
        const char* what;
        QByteArray bytes;
        const char* says;
    };
    // The root and its first child are read from the document, so the tree edits hit nodes that
    // really exist.
    const int rootNode = documentOf(c).classicRoot;
    const int child = documentOf(c).classicNodes[rootNode].first;
    const Case cases[] = {
        {"truncated", good.left(good.size() / 2), "not JSON"},
        {"not JSON", "PK\x03\x04 a zip file", "not JSON"},
        {"another program's JSON", R"({"name": "x"})", "not a Tessaly project"},
        {"newer format", edited([](QJsonObject& o) { o["version"] = 99; }), "newer format"},
        {"wrong type", edited([&](QJsonObject& o) { setIn(o, "page", "margins", "wide"); }), "page.margins"},
        {"text for a number", edited([](QJsonObject& o) { o["rows"] = "4"; }), "rows"},
        {"negative", edited([&](QJsonObject& o) { setIn(o, "frame", "borderWidth", -3); }), "out of range"},
        {"huge", edited([&](QJsonObject& o) {
             // 1e12 is a finite number but far beyond any page size the loader accepts.
             setIn(o, "page", "customSize", QJsonArray{1e12, 5});
         }),
         "out of range"},
        {"not a number", edited([&](QJsonObject& o) { setIn(o, "shape", "circleRadius", 1e300); }),
         "out of range"},
        {"bad colour", edited([&](QJsonObject& o) { setIn(o, "page", "backgroundColor", "red"); }), "colour"},
        {"unknown style", edited([](QJsonObject& o) { o["style"] = "spiral"; }), "style"},
        {"a million cells", millionCells, "more than"},
        {"a cycle in the tree", edited([&](QJsonObject& o) {
             // Making the root its own second child and its own parent forms a loop that a walk
             // from the root reaches twice.
             nodeField(o, rootNode, "second", rootNode);
             nodeField(o, rootNode, "parent", rootNode);
         }),
         "reached twice"},
        {"a child that forgot its parent", edited([&](QJsonObject& o) { nodeField(o, child, "parent", -1); }),
         "parent"},
        {"a leaf on a missing cell", edited([&](QJsonObject& o) {
             // The last node is given cell 57, which the error message must name.
             const int leaf = int(documentOf(c).classicNodes.size()) - 1;
             nodeField(o, leaf, "cell", 57);
         }),
         "cell 57"},
        {"a node out of range", edited([&](QJsonObject& o) { nodeField(o, rootNode, "second", 1000); }),
         "does not exist"},
        {"a split at 0", edited([&](QJsonObject& o) { splitRatio(o, rootNode, 0.0); }), "divides at 0"},
        {"a split at 1", edited([&](QJsonObject& o) { splitRatio(o, rootNode, 1.0); }), "divides at 1"},
        {"a split beyond its node", edited([&](QJsonObject& o) { splitRatio(o, child, -0.5); }),
         "divides at"},
        {"a cell of negative width", edited([&](QJsonObject& o) {
             // The cell's rectangle is given a negative size, and the message must name the exact
             // field path.
             cellRect(o, "rect", QJsonArray{10, 10, -50, 40});
         }),
         "cells.classic[0].rect: a negative size"},
        {"a picture of negative height", edited([&](QJsonObject& o) {
             cellRect(o, "drawRect", QJsonArray{0, 0, 50, -40});
         }),
         "cells.classic[0].drawRect: a negative size"},
        {"more Free cells than the style holds",
         edited([&](QJsonObject& o) { setIn(o, "cells", "free", tooManyFree); }), "cells.free"},
        {"a Free count beyond the style", edited([](QJsonObject& o) {
             // Switching the style to free with a huge photoCount must fail on the count itself.
             o["style"] = "free";
             o["photoCount"] = 10000;
         }),
         "photoCount"},
        {"a grid of the wrong size", edited([](QJsonObject& o) {
             // A 3 by 3 grid does not match the cells the saved grid list holds.
             o["style"] = "grid";
             o["rows"] = 3;
             o["cols"] = 3;
         }),
         "cells.grid"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The peak is reset before each case so each case's memory is measured on its own.
        resetPeakResident();
        // Bytes are parsed directly, with the path given alongside, so no file is read.
        const ProjectLoad loaded = parseProject(k.bytes, dir.filePath("x.tsp"));
        EXPECT_FALSE(loaded.document);
        EXPECT_TRUE(loaded.error.contains(QLatin1String(k.says))) << loaded.error.toStdString();
        // Parsing a bounded file stays bounded: well under the megabytes of a real leak.
        EXPECT_LT(peakResidentBytes(), qint64(1) << 30);
    }
    // The unedited project still reads: the cases fail for what they changed.
    EXPECT_TRUE(parseProject(good, dir.filePath("x.tsp")).document);
}

// The root user can write into any folder, so the test is skipped there.
TEST(ProjectFile, AProjectInAReadOnlyFolderSaysWhyItCannotBeReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes in any folder";
    QTemporaryDir dir;
    const QString folder = dir.filePath("shared");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString project = folder + "/holiday.tsp";
    CollageSession c;
    setUp(c);
    ASSERT_TRUE(writeProject(documentOf(c), project).ok);
    // The project already exists and stays writable; only its folder becomes read-only, so the
    // failure expected below comes from the folder.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const Result saved = writeProject(documentOf(c), project);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.contains("read-only")) << saved.message.toStdString();
}

// Each path must be refused with an error naming the file: a FIFO, whose open would wait for a
// writer, a folder, a file one byte over kMaxProjectBytes, and a file that does not exist.
TEST(ProjectFile, FifosFoldersAndOversizedFilesAreRefusedUnread) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.tsp");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir(dir.path()).mkdir("folder.tsp");
    const QString big = dir.filePath("big.tsp");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // resize extends the file without writing its contents, so the oversized file costs little
        // to make.
        ASSERT_TRUE(f.resize(kMaxProjectBytes + 1));
    }
    for (const QString& path : {fifo, dir.filePath("folder.tsp"), big, dir.filePath("absent.tsp")}) {
        SCOPED_TRACE(path.toStdString());
        const ProjectLoad loaded = readProject(path);
        EXPECT_FALSE(loaded.document);
        EXPECT_TRUE(loaded.error.contains(QFileInfo(path).fileName())) << loaded.error.toStdString();
    }
}

TEST(ProjectFile, AFailedWriteLeavesTheOldProjectWhole) {
    QTemporaryDir dir;
    CollageSession c;
    setUp(c);
    const QString file = dir.filePath("keep.tsp");
    ASSERT_TRUE(writeProject(documentOf(c), file).ok);
    // The saved bytes are captured so the file can be checked as unchanged after the failed write.
    const QByteArray before = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // A folder that is a file cannot take a project, whoever runs this.
    const Result intoAFile = writeProject(documentOf(c), file + "/inner.tsp");
    EXPECT_FALSE(intoAFile.ok);
    EXPECT_TRUE(intoAFile.message.contains("inner.tsp"));
    // The folder is made read-only while the project file itself stays writable.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0500), 0);
    // Changing the colour makes the new content differ from before, so a partial or completed
    // overwrite would be detected.
    c.setBackgroundColor(0xFF000000);
    const Result result = writeProject(documentOf(c), file);
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    // A user whose rights ignore folder permissions can write anyway, so the rest of the test does
    // not apply.
    if (result.ok) GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_TRUE(result.message.contains("keep.tsp"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old project must read back byte for byte as it was before the failed save.
    EXPECT_EQ(f.readAll(), before);
}
