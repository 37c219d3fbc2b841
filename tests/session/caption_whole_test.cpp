// SPDX-License-Identifier: GPL-3.0-or-later
// A caption keeps every line whole whatever happens to the page around it: a new page size, a
// smaller or larger window, margins, a style change of the caption, and in every export. The
// text drawn is compared with the text typed by its rows of glyphs and the width of each row.
#include "model/fit_rect.h"
#include "session/collage_session.h"
#include "session/collage_session_render.h"
#include "support/session_access.h"

#include <QFontMetricsF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

bool isCaptionRed(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110;
}

// Horizontal bands of rows holding caption ink, top to bottom, with their ink's left and right.
struct Band {
    int top, bottom, left, right;
};
std::vector<Band> inkBands(const QImage& img) {
    std::vector<Band> bands;
    bool open = false;
    for (int y = 0; y < img.height(); ++y) {
        int left = -1, right = -1;
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (isCaptionRed(row[x])) {
                if (left < 0) left = x;
                right = x;
            }
        if (left < 0) {
            open = false;
            continue;
        }
        if (!open) bands.push_back({y, y, left, right});
        Band& b = bands.back();
        b.bottom = y;
        b.left = std::min(b.left, left);
        b.right = std::max(b.right, right);
        open = true;
    }
    return bands;
}

// The window shows the page fitted into 96 % of it, as the editor's view does.
void showIn(CollageSession& c, QSize window) {
    const QSize page = c.getPageSize();
    const QRect fitted =
        fitRect(page.width(), page.height(), int(window.width() * 0.96), int(window.height() * 0.96));
    c.resize(fitted.width(), fitted.height());
}

// The scale the caption is drawn at on this page: below 1 only for a caption larger than it.
double drawnScale(const Caption& t, const CollageSession& c) {
    Caption held = t;
    held.holdText(QSizeF(documentOf(c).clientWidth, documentOf(c).clientHeight));
    return held.textScale();
}

const QStringList kLines = {QStringLiteral("Summer 2024"), QStringLiteral("Lake Garda")};

// Each typed line is one band of the width that line has in the caption's font at `scale`.
void expectWhole(const QImage& img, const Caption& t, double scale, const std::string& where) {
    SCOPED_TRACE(where);
    const std::vector<Band> bands = inkBands(img);
    ASSERT_EQ(bands.size(), size_t(kLines.size()));
    const QFontMetricsF m(t.font());
    for (int i = 0; i < kLines.size(); ++i) {
        const double expected = m.boundingRect(kLines[i]).width() * scale;
        EXPECT_NEAR(bands[size_t(i)].right - bands[size_t(i)].left + 1, expected, expected * 0.06 + 3) << i;
        // Whole rows: not cut at any edge of the image either.
        EXPECT_GT(bands[size_t(i)].top, 0);
        EXPECT_LT(bands[size_t(i)].bottom, img.height() - 1);
        EXPECT_GT(bands[size_t(i)].left, 0);
        EXPECT_LT(bands[size_t(i)].right, img.width() - 1);
    }
}

} // namespace

// The text keeps the size the user chose (the Text tab shows it, and nothing drifts by rounding
// through rescales); its box grows about its centre whenever it becomes too small. A caption
// larger than the page itself is drawn smaller, its box the page's size (tested below).
TEST(CaptionWhole, EveryLineShowsAtEveryPageSizeWindowAndRescale) {
    struct Step {
        QSize page;   // empty: unchanged
        QSize window; // empty: unchanged
        int margin = -1;
    };
    const struct {
        const char* name;
        int fontSize;
        bool bold;
        std::vector<Step> steps;
    } cases[] = {
        {"3000x2000 to 10000x10000, 72 bold", 72, true, {{{10000, 10000}, {}}}},
        {"wide to tall", 40, false, {{{6000, 1500}, {}}, {{1500, 3000}, {}}}},
        {"square page, window halves", 60, true, {{{4000, 4000}, {}}, {{}, {500, 380}}}},
        {"small window then large", 40, false, {{{}, {420, 300}}, {{}, {1400, 900}}}},
        {"margins squeeze the content", 72, true, {{{}, {}, 200}, {{5000, 5000}, {}, 50}}},
        {"a chain back and forth",
         72,
         true,
         {{{10000, 10000}, {}}, {{3000, 2000}, {}}, {{6000, 2000}, {700, 500}}, {{3000, 2000}, {1000, 700}}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CollageSession c;
        QSize window(1000, 700);
        c.create(960, 640);
        documentOf(c).textShadowEnabled = false;
        c.setCustomPageSize(3000, 2000);
        showIn(c, window);
        ASSERT_NE(c.addText(kLines.join('\n')), nullptr);
        c.showCaptionSettings(0);
        c.captionEditing().setSize(k.fontSize);
        if (k.bold) c.captionEditing().setStyle(TextStyleFlag::Bold, true);
        c.captionEditing().setColor(0xFFFF0000);
        Caption& t = documentOf(c).textItems[0][0];
        // Dragged to the centre of the page.
        t.x = float(documentOf(c).clientWidth / 2.0 - t.width / 2);
        t.y = float(documentOf(c).clientHeight / 2.0 - t.height / 2);
        for (const Step& s : k.steps) {
            if (!s.page.isEmpty()) c.setCustomPageSize(s.page.width(), s.page.height());
            if (!s.window.isEmpty()) window = s.window;
            if (s.margin >= 0) c.setMargins(s.margin, s.margin, s.margin, s.margin);
            showIn(c, window);
        }
        const Caption& now = documentOf(c).textItems[0][0];
        const double k0 = drawnScale(now, c);
        expectWhole(renderScreen(c), now, k0, "screen");
        // The export at a tenth of its size: the page painter draws it at the page's scale.
        const QSize page = c.getPageSize() / 10;
        const std::optional<QImage> exported = renderPage(documentOf(c), page, nullptr);
        ASSERT_TRUE(exported);
        expectWhole(*exported, now, k0 * page.width() / documentOf(c).clientWidth, "export");
    }
}

TEST(CaptionWhole, AnExportedFileAndAnOldUndersizedBoxShowEveryLine) {
    CollageSession c;
    c.create(900, 600);
    documentOf(c).textShadowEnabled = false;
    c.setCustomPageSize(2400, 1600);
    showIn(c, {1000, 700});
    ASSERT_NE(c.addText(kLines.join('\n')), nullptr);
    c.showCaptionSettings(0);
    c.captionEditing().setSize(72);
    c.captionEditing().setColor(0xFFFF0000);
    Caption& t = documentOf(c).textItems[0][0];
    // A box saved too narrow and too low for its text, as an older project may hold it.
    t.x = 200;
    t.y = 200;
    t.width = 120;
    t.height = 40;
    QTemporaryDir dir;
    const QString path = dir.filePath("caption.png");
    ASSERT_TRUE(renderToFile(c, path, ImageFormat::Png).ok);
    const QImage file(path);
    ASSERT_FALSE(file.isNull());
    expectWhole(file.convertToFormat(QImage::Format_ARGB32), t,
                double(file.width()) / documentOf(c).clientWidth, "file");
    expectWhole(renderScreen(c), t, 1.0, "screen");
}

TEST(CaptionWhole, TheResizeHandleStopsAtTheText) {
    Caption t;
    t.text = "Summer 2024\nLake Garda";
    t.fontSize = 72;
    t.fitToText();
    const QSizeF need = t.textExtent();
    EXPECT_GE(t.width, need.width());
    EXPECT_GE(t.height, need.height());
    const QPointF centre = t.box().center();
    t.width = 30;
    t.height = 30;
    t.x = float(centre.x() - 15);
    t.y = float(centre.y() - 15);
    t.holdText();
    EXPECT_FLOAT_EQ(t.width, float(need.width()));
    EXPECT_FLOAT_EQ(t.height, float(need.height()));
    EXPECT_NEAR(t.box().center().x(), centre.x(), 0.5);
    EXPECT_NEAR(t.box().center().y(), centre.y(), 0.5);
    // A box larger than the text keeps its size.
    t.width = 2000;
    t.holdText();
    EXPECT_FLOAT_EQ(t.width, 2000);
}

// Wider or taller than the whole page: growing the box cannot help, so the text is drawn just
// small enough for a box that fits the page; the size typed stays the caption's size.
TEST(CaptionWhole, ACaptionLargerThanThePageIsDrawnSmallerNeverCut) {
    const struct {
        const char* name;
        QSize page;
        int fontSize;
    } cases[] = {
        {"wide caption, narrow page", {1000, 3000}, 72},
        {"tall caption, strip page", {6000, 500}, 72},
        {"both, small square page", {1000, 1000}, 300},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CollageSession c;
        c.create(960, 640);
        documentOf(c).textShadowEnabled = false;
        c.setCustomPageSize(k.page.width(), k.page.height());
        showIn(c, {1000, 700});
        ASSERT_NE(c.addText(kLines.join('\n')), nullptr);
        c.showCaptionSettings(0);
        c.captionEditing().setSize(k.fontSize);
        c.captionEditing().setStyle(TextStyleFlag::Bold, true);
        c.captionEditing().setColor(0xFFFF0000);
        const Caption& t = documentOf(c).textItems[0][0];
        const QSizeF need = t.textExtent();
        ASSERT_TRUE(need.width() > documentOf(c).clientWidth || need.height() > documentOf(c).clientHeight);
        EXPECT_EQ(t.fontSize, k.fontSize);
        // The box lies on the page; the text is drawn at the scale that fits it there.
        EXPECT_GE(t.x, 0);
        EXPECT_GE(t.y, 0);
        EXPECT_LE(t.x + t.width, documentOf(c).clientWidth + 0.01);
        EXPECT_LE(t.y + t.height, documentOf(c).clientHeight + 0.01);
        const double k0 = drawnScale(t, c);
        EXPECT_LT(k0, 1);
        EXPECT_NEAR(
            k0,
            std::min(documentOf(c).clientWidth / need.width(), documentOf(c).clientHeight / need.height()),
            0.01);
        expectWhole(renderScreen(c), t, k0, "screen");

        // A page change keeps it so; the file shows the same.
        c.setCustomPageSize(k.page.width() * 9 / 10, k.page.height());
        showIn(c, {1000, 700});
        const Caption& now = documentOf(c).textItems[0][0];
        EXPECT_EQ(now.fontSize, k.fontSize);
        const double k1 = drawnScale(now, c);
        expectWhole(renderScreen(c), now, k1, "screen after a page change");
        QTemporaryDir dir;
        const QString path = dir.filePath("caption.png");
        ASSERT_TRUE(renderToFile(c, path, ImageFormat::Png).ok);
        const QImage file(path);
        ASSERT_FALSE(file.isNull());
        expectWhole(file.convertToFormat(QImage::Format_ARGB32), now,
                    k1 * file.width() / documentOf(c).clientWidth, "file");
    }
}
