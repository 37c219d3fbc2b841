// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/caption.h"
#include "render/text_painter.h"
#include "session/collage_session.h"
#include "session/collage_session_render.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QFontInfo>
#include <QPainterPath>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A white, opaque canvas, so any pixel touched by drawing differs from 0xFFFFFFFF.
QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    return img;
}

// Draws at offset 0, 0 with the same scale on both axes, and ends the painter before returning so
// the image holds the finished drawing.
QImage drawn(const Caption& item, const TextDrawContext& ctx, QSize size = {400, 200}, double scale = 1.0) {
    QImage img = blank(size.width(), size.height());
    QPainter g(&img);
    g.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    drawTextItem(g, item, ctx, 0, 0, scale, scale);
    g.end();
    return img;
}

// Bounding box of the pixels matching `pred`.
template <typename Pred> QRect extentOf(const QImage& img, Pred pred) {
    // Starts as a null rect and grows with each matching pixel, so an image with no match gives an
    // empty rect, which the tests read as nothing drawn.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pred(img.pixel(x, y))) r |= QRect(x, y, 1, 1);
    return r;
}

// Centroid of the pixels matching `pred`.
template <typename Pred> QPointF centroidOf(const QImage& img, Pred pred) {
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pred(img.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
    // Returns (-1, -1) when nothing matches, which avoids a division by zero.
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

bool isDark(QRgb c) {
    return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
}
// Also matches red blended into white: (255, 180, 180) passes, because 255 − 180 = 75 is more than
// 40.
bool isReddish(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 200 && qRed(c) - qGreen(c) > 40;
}

Caption item(const QString& text) {
    Caption t;
    t.text = text;
    t.fitToText();
    return t;
}

} // namespace

TEST(TextPanel, ArialResolvesAndTheBoxIsTheInkPlusMargins) {
    Caption t;
    // On this system the caption's default font resolves to Liberation Sans.
    EXPECT_EQ(QFontInfo(t.font()).family(), "Liberation Sans");
    t.text = "AB";
    t.fitToText();
    QPainterPath ink;
    ink.addText(0, 0, t.font(), "AB");
    // The box is the ink's bounding box plus 16 in each dimension.
    EXPECT_NEAR(t.width, ink.boundingRect().width() + 16, 0.01);
    EXPECT_NEAR(t.height, ink.boundingRect().height() + 16, 0.01);
    // The ink of two capitals at 32 pixels: about 23 pixels high (cap height), 40 wide.
    EXPECT_GT(t.height - 16, 20);
    EXPECT_LT(t.height - 16, 26);
    EXPECT_GT(t.width - 16, 35);
    EXPECT_LT(t.width - 16, 50);
    // A fitted caption keeps its default position of 5, 5.
    EXPECT_EQ(t.x, 5);
    EXPECT_EQ(t.y, 5);

    Caption two = item("AB\nAB");
    // Two lines are taller than twice one line's ink, and since the lines are equal the width
    // stays within 0.5.
    EXPECT_GT(two.height, 2 * (t.height - 16));
    EXPECT_NEAR(two.width, t.width, 0.5); // lines keep their natural width
}

TEST(TextPanel, EmptyTextAndNonPositiveSizes) {
    Caption empty;
    empty.fitToText();
    // Empty text still gets a 10-by-10 box.
    EXPECT_EQ(empty.width, 10);
    EXPECT_EQ(empty.height, 10);

    bool warned = false;
    // The handler has to be a captureless lambda to convert to a function pointer, so it reaches
    // warned through this static pointer.
    static bool* flag;
    flag = &warned;
    const auto previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) { *flag = true; });
    Caption zero;
    zero.text = "Hello";
    zero.fontSize = 0;
    zero.fitToText();
    // With font size 0 the box shrinks to the 16 of margin alone.
    EXPECT_EQ(zero.width, 16);
    EXPECT_EQ(zero.height, 16);
    zero.fontSize = -4;
    zero.width = 200;
    zero.height = 80;
    const QImage img = drawn(zero, TextDrawContext{});
    // The earlier handler is restored before any check, so a failed expectation cannot leave this
    // one installed.
    qInstallMessageHandler(previous);
    EXPECT_FALSE(warned);
    EXPECT_TRUE(extentOf(img, [](QRgb c) { return c != 0xFFFFFFFF; }).isEmpty());
}

TEST(TextPanel, UnknownFontStillDrawsTheText) {
    Caption t;
    t.fontName = "No Such Font Family";
    t.text = "Caption";
    t.fitToText();
    EXPECT_GT(t.width, 60);
    const QImage img = drawn(t, TextDrawContext{});
    EXPECT_FALSE(extentOf(img, isDark).isEmpty());
}

TEST(TextPanel, BackgroundBoxFollowsTheSwitchAndOpacity) {
    Caption t = item("Hi");
    t.backColor = 0xFFFF0000;
    t.backOpacity = 255;
    TextDrawContext ctx;
    ctx.shadowEnabled = false;
    // The context's background switch starts off, so even a fully opaque red box draws nothing.
    EXPECT_TRUE(extentOf(drawn(t, ctx), isReddish).isEmpty()); // switch off
    ctx.backgroundEnabled = true;
    const QImage opaque = drawn(t, ctx);
    // The pixel two in from the box's bottom-right corner is exactly opaque red, so the background
    // fills the whole box.
    EXPECT_EQ(opaque.pixel(int(t.x + t.width - 2), int(t.y + t.height - 2)), 0xFFFF0000u);
    t.backOpacity = 0;
    EXPECT_TRUE(extentOf(drawn(t, ctx), isReddish).isEmpty());
}

TEST(TextPanel, ShadowIsShiftedAndSoft) {
    Caption t;
    t.text = "I";
    t.fontSize = 60;
    t.shadowColor = 0xFFFF0000;
    t.shadowOffsetX = 0;
    t.shadowOffsetY = 0;
    t.fitToText();
    t.width += 40; // room for the shadow to the right
    // A red shadow with zero offset gives no reddish pixel at all.
    EXPECT_TRUE(extentOf(drawn(t, TextDrawContext{}), isReddish).isEmpty());

    t.shadowOffsetX = 10;
    const QImage img = drawn(t, TextDrawContext{});
    const QPointF text = centroidOf(img, isDark);
    const QPointF shadow = centroidOf(img, isReddish);
    // The shadow's centroid sits about 10 / 0.65 ≈ 15.4 pixels right of the text's centroid,
    // within 3, and at the same height.
    EXPECT_NEAR(shadow.x() - text.x(), 10 / 0.65, 3.0);
    EXPECT_NEAR(shadow.y(), text.y(), 3.0);
    TextDrawContext off;
    off.shadowEnabled = false;
    EXPECT_TRUE(extentOf(drawn(t, off), isReddish).isEmpty());
}

TEST(TextPanel, RightAlignmentAlignsEveryLine) {
    Caption t = item("long line here\nshort");
    // Alignment 2 is the case this test checks as right alignment; the 100 extra pixels of width
    // make the alignment visible.
    t.alignment = 2;
    t.shadowOffsetX = t.shadowOffsetY = 0;
    t.width += 100;
    const QImage img = drawn(t, TextDrawContext{}, {500, 200});
    // A row between the two lines, taken from the box's top and height, splits the image into one
    // part per line.
    const int lineSplit = int(t.y + (t.height - 15) / 2 + 4);
    const QRect top = extentOf(img.copy(0, 0, 500, lineSplit), isDark);
    const QRect bottom = extentOf(img.copy(0, lineSplit, 500, 200 - lineSplit), isDark);
    ASSERT_FALSE(top.isEmpty());
    ASSERT_FALSE(bottom.isEmpty());
    EXPECT_NEAR(top.right(), bottom.right(), 3);
    // The long line ends within 12 pixels of the box's right edge.
    EXPECT_GT(top.right(), t.x + t.width - 12);
    // The short line starts at least 30 pixels right of the long line's start, so it was shifted
    // to share the right edge.
    EXPECT_GT(bottom.left(), top.left() + 30);
}

TEST(TextPanel, ScalingDrawsEverythingLarger) {
    // A 2000-pixel page from a 500-pixel canvas: four times wider and further from the edge.
    Caption t = item("Hi");
    t.x = 50;
    t.y = 20;
    t.backColor = 0xFFFF0000;
    t.backOpacity = 255;
    TextDrawContext ctx;
    ctx.backgroundEnabled = true;
    const QImage small = drawn(t, ctx, {500, 150});
    // The same caption drawn at scale 4 onto a 2000-by-600 target.
    const QImage large = drawn(t, ctx, {2000, 600}, 4.0);
    const QRect a = extentOf(small, [](QRgb c) { return c != 0xFFFFFFFF; });
    const QRect b = extentOf(large, [](QRgb c) { return c != 0xFFFFFFFF; });
    // Position and size scale by 4, with a few pixels of slack for rounding at the edges.
    EXPECT_NEAR(b.left(), 4 * a.left(), 2);
    EXPECT_NEAR(b.width(), 4 * a.width(), 4);
    EXPECT_NEAR(b.height(), 4 * a.height(), 4);
    const QRect inkSmall = extentOf(small, isDark);
    const QRect inkLarge = extentOf(large, isDark);
    EXPECT_NEAR(inkLarge.width(), 4 * inkSmall.width(), 8);
}

TEST(TextPanel, BoundingSquareHoldsAnyRotation) {
    Caption t;
    t.x = 10;
    t.y = 20;
    t.width = 30;
    // The rect checked below is worked out as follows: the diagonal of a 30-by-40 box is 50, so
    // the side is 52; the centre is (10 + 15, 20 + 20) = (25, 40), so the corner is at (−1, 14).
    t.height = 40;
    // side trunc(50 + 2) = 52, centre (25, 40)
    EXPECT_EQ(t.boundingSquare(), QRect(25 - 26, 40 - 26, 52, 52));
}

TEST(TextHitTest, TopmostItemWinsAndOnlyCommittedRotationCounts) {
    CollageSession session;
    session.create(500, 400);
    // Surrounding spaces are trimmed from the added text.
    EXPECT_EQ(session.addCaption("  First  ")->text, "First");
    // The second caption, at index 1, overlaps the first; the click at (30, 20) hits both, and the
    // later one wins.
    SessionTestAccess::addCaption(session, "Second")->x = 20; // overlaps the first
    session.selectCaption(session.captionAt({30, 20}));
    EXPECT_EQ(session.selectedCaptionIndex().value_or(-1), 1);
    // A point away from every caption leaves no selection, which reads as −1.
    session.selectCaption(session.captionAt({480, 380}));
    EXPECT_EQ(session.selectedCaptionIndex().value_or(-1), -1);

    // A long thin box turned upright: the hit test follows the committed rotation only.
    Caption* bar = SessionTestAccess::addCaption(session, "x");
    bar->x = 100;
    bar->y = 195;
    bar->width = 200;
    bar->height = 10;
    bar->rotation = 90;
    bar->rotationDelta = 45;
    // Turned 90 degrees about its centre (200, 200), the bar spans x 195 to 205 and y 100 to 300,
    // so (200, 120) hits it. With the 45-degree delta added it would run diagonally and miss that
    // point.
    session.selectCaption(session.captionAt({200, 120}));
    EXPECT_EQ(session.selectedCaptionIndex().value_or(-1), 2);
    // (120, 200) lies inside the unturned bar but outside the turned one.
    session.selectCaption(session.captionAt({120, 200}));
    EXPECT_NE(session.selectedCaptionIndex().value_or(-1), 2);
}

TEST(TextOnThePage, EachStyleShowsItsOwnItemsOnScreenAndInTheExport) {
    CollageSession session;
    session.create(500, 400);
    documentOf(session).pagePreset = 15; // 2000 x 1600
    documentOf(session).textBackgroundEnabled = true;
    Caption* grid = SessionTestAccess::addCaption(session, "Grid");
    grid->backColor = 0xFF0000FF;
    grid->backOpacity = 255;
    grid->x = 100;
    grid->y = 100;
    auto blueAt = [](const QImage& img, QPoint p) { return near(img.pixel(p), Qt::blue, 10); };
    EXPECT_TRUE(blueAt(renderScreen(session), {102, 102}));
    QString error;
    const auto page = renderPage(session, &error);
    ASSERT_TRUE(page);
    // The page is four times the 500-by-400 canvas, so the box's top-left corner at (100, 100)
    // lands at (400, 400): (410, 410) is inside it and (390, 410) is just outside.
    EXPECT_TRUE(blueAt(*page, {410, 410}));
    EXPECT_FALSE(blueAt(*page, {390, 410}));

    documentOf(session).style = CollageStyle::Free;
    // In the Free style this grid caption is not drawn; switching back to Grid shows it again, and
    // None refuses new captions with a null result.
    EXPECT_FALSE(blueAt(renderScreen(session), {102, 102}));
    documentOf(session).style = CollageStyle::Grid;
    EXPECT_TRUE(blueAt(renderScreen(session), {102, 102}));
    documentOf(session).style = CollageStyle::None;
    EXPECT_EQ(session.addCaption("nowhere"), nullptr);
}

namespace {

// Like drawn, but with an offset, so a caption can be drawn into a small window cut from a larger
// target.
QImage drawnAt(const Caption& item, QSize size, int offsetX, int offsetY, double scale) {
    QImage img = blank(size.width(), size.height());
    QPainter g(&img);
    g.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    drawTextItem(g, item, TextDrawContext{}, offsetX, offsetY, scale, scale);
    g.end();
    return img;
}

} // namespace

TEST(TextPanel, ShadowOfACaptionPartlyOffThePageLooksAsWhenItAllShows) {
    // The same caption drawn onto a large target and onto a small window of it: the shadow's
    // bitmap now holds only what the small target shows, and must not change the picture.
    struct Case {
        const char* name;
        double rotation;
        double scale;
        QPoint window; // the small target's corner in the large one
    };
    const Case cases[] = {
        {"plain, cut on the left and top", 0, 1.0, {60, 25}},
        {"turned", 17, 1.0, {90, 40}},
        {"scaled up and turned", -8, 2.5, {200, 120}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Caption t = item("Shadow\nof two lines");
        t.fontSize = 48;
        t.fitToText();
        t.x = 20;
        t.y = 10;
        t.shadowOffsetX = t.shadowOffsetY = 8;
        t.shadowColor = 0xFFFF0000;
        t.rotation = k.rotation;
        const QSize small(160, 90);
        const QImage whole = drawnAt(t, {1000, 600}, 0, 0, k.scale);
        // A negative offset of the window's corner makes the small image show the same region that
        // whole.copy cuts out.
        const QImage part = drawnAt(t, small, -k.window.x(), -k.window.y(), k.scale);
        const QImage expected = whole.copy(QRect(k.window, small));
        // The check is meaningful only if the window actually contains some shadow.
        ASSERT_FALSE(extentOf(expected, isReddish).isEmpty()); // the window shows some shadow
        // The window may differ from the full drawing by a mean of less than 0.3, after both
        // images are brought to the same format.
        EXPECT_LT(meanDifference(part.convertToFormat(expected.format()), expected), 0.3);
    }
}

TEST(TextPanel, ShadowOfAHugeBoxCostsWhatShows) {
    // A box far wider than any bitmap could be: its shadow was sized to the whole box and so
    // never drawn (or asked for hundreds of gigabytes). Only the part on the page is needed.
    Caption t = item("I");
    t.fontSize = 60;
    t.shadowColor = 0xFFFF0000;
    t.shadowOffsetX = 10;
    t.shadowOffsetY = 0;
    // A box two billion pixels wide must still draw both its ink and its shadow.
    t.width = 2e9f;
    t.height = 100;
    const QImage img = drawn(t, TextDrawContext{});
    EXPECT_FALSE(extentOf(img, isReddish).isEmpty());
    EXPECT_FALSE(extentOf(img, isDark).isEmpty());
}

TEST(TextPanel, LongCaptionMeasuresAsItsLinesTogether) {
    // Lines are measured one at a time; the box must still hold the widest and all the lines.
    const Caption one = item("a much longer line than the others");
    // The box width follows the widest line, within 1 of that line alone.
    const Caption three = item("short\na much longer line than the others\nx");
    EXPECT_NEAR(three.width, one.width, 1.0);
    const Caption single = item("short");
    // Three lines are more than 2.5 times the ink height of one line, taken as its box height less
    // 16.
    EXPECT_GT(three.height, 2.5 * (single.height - 15 - 1));
}
