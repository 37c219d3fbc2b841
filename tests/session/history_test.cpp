// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"
#include "session/history.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Four 60 by 40 photos with hues 0, 80, 160 and 240 for the operations that fill cells or set a
// page image; the folder member comes first so it outlives the paths.
struct Photos {
    QTemporaryDir dir;
    QStringList paths;
    Photos() {
        for (int i = 0; i < 4; ++i)
            paths.push_back(writeSolidPhoto(dir, QStringLiteral("p%1.png").arg(i), {60, 40},
                                            QColor::fromHsv(i * 80, 200, 200)));
    }
};

void setUp(CollageSession& c) {
    // The fixed seed followed by seedRandom makes any random choice the session makes repeat from
    // run to run, so documents can be compared exactly.
    c.setFixedSeed(3);
    c.seedRandom();
    c.create(400, 300);
    // Clearing after create starts each test from an empty stack, so the counts checked are of the
    // test's own steps.
    c.history().clear();
}

// A named change to the document; the name doubles as the step's undo text, which the first test
// checks.
struct Operation {
    const char* name;
    std::function<void(CollageSession&, const Photos&)> run;
};

const std::vector<Operation>& operations() {
    // Built once and shared; the random test picks entries from it by index.
    static const std::vector<Operation> ops = {
        {"Grid", [](CollageSession& c, const Photos&) { c.enterGrid(3, 3, 4); }},
        {"Grid Rows",
         [](CollageSession& c, const Photos&) {
             // Keeps the current column count when it is positive, else falls back to 3.
             c.setGridSize(2, documentOf(c).cols > 0 ? documentOf(c).cols : 3);
         }},
        {"Classic", [](CollageSession& c, const Photos&) { c.enterClassic(6, 5); }},
        {"Classic Count", [](CollageSession& c, const Photos&) { c.setClassicCount(9); }},
        {"Free", [](CollageSession& c, const Photos&) { c.enterFree(7); }},
        {"Circular", [](CollageSession& c, const Photos&) { c.setShape(FreeShape::Circular, 7); }},
        {"Heart", [](CollageSession& c, const Photos&) { c.setShape(FreeShape::Heart, 9); }},
        {"Fit", [](CollageSession& c, const Photos&) { c.enterFit(6, 5); }},
        {"Fit Count", [](CollageSession& c, const Photos&) { c.setFitCount(9); }},
        {"Fit Crop",
         [](CollageSession& c, const Photos&) {
             c.setFitCount(3);
             c.setFitCrop(25);
         }},
        {"Swap",
         [](CollageSession& c, const Photos& p) {
             // Swapping needs photos in cells 0 and 1, so the cells are filled first; both calls
             // land in one recorded step.
             c.fill(p.paths);
             c.swapPhotos(0, 1);
         }},
        {"Spacing", [](CollageSession& c, const Photos&) { c.setSpacing(12); }},
        {"Margins", [](CollageSession& c, const Photos&) { c.setMargins(10, 20, 0, 5); }},
        {"Fill", [](CollageSession& c, const Photos& p) { c.fill(p.paths); }},
        {"Shuffle",
         [](CollageSession& c, const Photos& p) {
             c.fill(p.paths);
             c.shuffle();
         }},
        {"Page Color", [](CollageSession& c, const Photos&) { c.setBackgroundColor(0xFF204060); }},
        {"Page Image",
         [](CollageSession& c, const Photos& p) {
             c.setBackgroundImage(p.paths[0], BackgroundImageMode::Stretched);
         }},
        {"Transparent", [](CollageSession& c, const Photos&) { c.setTransparent(true); }},
        {"Page Size", [](CollageSession& c, const Photos&) { c.setCustomPageSize(800, 800); }},
        {"Shadow",
         [](CollageSession& c, const Photos&) {
             c.setShadowEnabled(true);
             c.setShadow(-4, 8, 0xFF112233);
         }},
        {"Border", [](CollageSession& c, const Photos&) { c.setBorder(7, 0xFFFF0000); }},
        {"Border off", [](CollageSession& c, const Photos&) { c.setBorderEnabled(false); }},
        {"Text", [](CollageSession& c, const Photos&) { c.addCaption("Hello"); }},
        {"Text switches",
         [](CollageSession& c, const Photos&) {
             c.setTextBackgroundEnabled(true);
             c.setTextShadowEnabled(false);
         }},
        {"Split",
         [](CollageSession& c, const Photos&) {
             // Split and merge act on classic cells, so any other style switches to classic first
             // within the same step; a cell's centre is a point inside that cell.
             if (documentOf(c).style != CollageStyle::Classic) c.enterClassic(4, 5);
             c.splitCell(documentOf(c).classicCells[0].center(), SplitOrientation::TopBottom);
         }},
        {"Merge",
         [](CollageSession& c, const Photos&) {
             if (documentOf(c).style != CollageStyle::Classic) c.enterClassic(4, 5);
             c.mergeCell(documentOf(c).classicCells[1].center());
         }},
    };
    return ops;
}

} // namespace

// Runs every operation from each of four starting styles.
TEST(History, EachOperationUndoesToTheDocumentBeforeAndRedoesToTheOneAfter) {
    Photos photos;
    int recorded = 0;
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        for (const char* start : {"grid", "classic", "free", "fit"}) {
            SCOPED_TRACE(start);
            CollageSession c;
            setUp(c);
            // Of the four names only "classic" starts with c.
            if (start[0] == 'c') c.enterClassic(5, 5);
            // Compared as std::string because comparing two const char* compares addresses, not
            // text.
            if (start == std::string("free")) c.enterFree(5);
            if (start == std::string("fit")) c.enterFit(5, 5);
            c.history().clear();
            const CollageDocument before = documentOf(c);
            c.record(op.name, [&] { op.run(c, photos); });
            const CollageDocument after = documentOf(c);
            // An operation that leaves the document equal records no step, so there is nothing to
            // undo from this start.
            if (before == after) continue; // nothing to do from this start
            ++recorded;
            QUndoStack& stack = c.history().stack();
            // One step even when the operation makes several calls.
            ASSERT_EQ(stack.count(), 1);
            EXPECT_EQ(stack.undoText(), QString(op.name));
            // Selecting a cell before undo lets the check below show that undo clears the
            // selection.
            c.selectCell(0);
            stack.undo();
            EXPECT_TRUE(documentOf(c) == before);
            EXPECT_EQ(c.selectedCell().value_or(-1), -1);
            stack.redo();
            EXPECT_TRUE(documentOf(c) == after);
            // The pictures are drawn again from the shared working copies, not decoded anew.
            for (int i = 0; i < int(documentOf(c).currentCells()->size()); ++i)
                if (!(*documentOf(c).currentCells())[size_t(i)].image.isNull()) {
                    EXPECT_FALSE(c.cellPicture(i)->image.isNull());
                }
        }
    }
    // Across four starts this asks each operation, on average, to change the document from at
    // least two; with 26 operations, at least 52 recorded runs.
    EXPECT_GE(recorded, int(operations().size()) * 2);
}

TEST(History, ASliderDragIsOneStepAndANewDragAnother) {
    CollageSession c;
    setUp(c);
    const CollageDocument start = documentOf(c);
    // Records sharing this id merge into one step until the merge is broken.
    const int marginId = 1;
    // Thirty margin values, as a dragged slider sends them, collapse into one step.
    for (int v = 1; v <= 30; ++v)
        c.record(
            "Margin Left", [&] { c.setMargins(v, 0, 0, 0); }, marginId);
    QUndoStack& stack = c.history().stack();
    EXPECT_EQ(stack.count(), 1);
    const CollageDocument afterFirst = documentOf(c);
    // Ends the merge, so the next run with the same id opens a second step.
    c.history().breakMerge();
    for (int v = 29; v >= 10; --v)
        c.record(
            "Margin Left", [&] { c.setMargins(v, 0, 0, 0); }, marginId);
    EXPECT_EQ(stack.count(), 2);
    stack.undo();
    EXPECT_TRUE(documentOf(c) == afterFirst);
    // Two undos walk back through both drags to the document from setUp.
    stack.undo();
    EXPECT_TRUE(documentOf(c) == start);

    // A drag that comes back to where it started leaves no step.
    c.history().clear();
    // Ending at 0 matches the left margin before this drag, so the merged step changes nothing and
    // is dropped.
    for (int v : {3, 6, 3, 0})
        c.record(
            "Margin Left", [&] { c.setMargins(v, 0, 0, 0); }, marginId);
    EXPECT_EQ(stack.count(), 0);
}

TEST(History, NestedStepsAndUnchangedStepsRecordNothingExtra) {
    CollageSession c;
    setUp(c);
    // The inner record runs inside the outer one and folds into it, giving a single step named
    // Outer.
    c.record("Outer", [&] {
        c.record("Inner", [&] { c.setSpacing(9); });
        c.setBackgroundColor(0xFF000000);
    });
    // Spacing is already 9, so this record changes nothing and adds no step.
    c.record("Nothing", [&] { c.setSpacing(9); });
    QUndoStack& stack = c.history().stack();
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), "Outer");
    // Undo run inside a step (as the Undo command is) is not itself recorded.
    c.record("Undo", [&] { stack.undo(); });
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.index(), 0);
}

TEST(History, APreviewedColourIsNotAStepTheChosenOneIs) {
    CollageSession c;
    setUp(c);
    const QRgb original = documentOf(c).backgroundColor;
    for (QRgb hover : {0xFF110000u, 0xFF001100u, 0xFF000011u}) {
        // Marking each hover as a preview keeps it out of history, so the chosen colour's step
        // starts from the original colour, not from the last hover.
        c.history().notePreview();
        c.setBackgroundColor(hover);
    }
    c.record("Page Color", [&] { c.setBackgroundColor(0xFF808000); });
    QUndoStack& stack = c.history().stack();
    ASSERT_EQ(stack.count(), 1);
    stack.undo();
    EXPECT_EQ(documentOf(c).backgroundColor, original);
}

TEST(History, ALongRandomSequenceUndoesToTheFirstDocument) {
    Photos photos;
    CollageSession c;
    setUp(c);
    const CollageDocument first = documentOf(c);
    // Fixed seed 42 so the same sequence of operations runs each time.
    std::mt19937 pick(42);
    const auto& ops = operations();
    // states[k] is the document after k steps.
    std::vector<CollageDocument> states{first};
    QUndoStack& stack = c.history().stack();
    // Stops at 150 steps, or after 1000 tries when many operations change nothing.
    for (int i = 0; i < 1000 && stack.count() < 150; ++i) {
        const Operation& op = ops[pick() % ops.size()];
        c.record(op.name, [&] { op.run(c, photos); });
        // A new step makes the count equal the old size, so its document is appended; a record
        // that changes nothing leaves the count one short and adds nothing.
        if (stack.count() == int(states.size())) states.push_back(documentOf(c));
        // Now and then step back and forth in the middle.
        if (i % 17 == 16 && stack.canUndo()) {
            stack.undo();
            // After undo the index is one less, so the document must match the state before the
            // last step.
            ASSERT_TRUE(documentOf(c) == states[stack.index()]) << "undo at step " << i;
            stack.redo();
            ASSERT_TRUE(documentOf(c) == states[stack.index()]) << "redo at step " << i;
        }
    }
    // Reaching 150 shows the loop ended on the step cap, not on the try limit.
    ASSERT_EQ(stack.count(), 150);
    // Staying within the limit means no early step was dropped, so undoing everything reaches the
    // first document.
    ASSERT_LE(stack.count(), kHistoryLimit);
    while (stack.canUndo())
        stack.undo();
    EXPECT_TRUE(documentOf(c) == first);
    while (stack.canRedo())
        stack.redo();
    EXPECT_TRUE(documentOf(c) == states.back());
}
