#include "model/page_size.h"
#include "session/canvas.h"

#include <gtest/gtest.h>

using namespace tessaly;

TEST(PageSize, PresetTableKeepsItsOrder) {
    struct Case {
        int preset;
        QSize size;
        const char* label;
    };
    const Case cases[] = {
        {2, {1600, 1600}, "1600 x 1600 (1:1)"},         {5, {720, 480}, "720 x 480 (3:2)"},
        {8, {3600, 2400}, "3600 x 2400 (3:2)"},         {11, {1600, 1200}, "1600 x 1200 (4:3)"},
        {17, {1600, 900}, "1600 x 900 (16:9)"},         {21, {2048, 1280}, "2048 x 1280 (16:10)"},
        {22, {2480, 3508}, "2480 x 3508 (A4 DPI:300)"},
    };
    Canvas canvas;
    for (const Case& c : cases) {
        canvas.doc.pagePreset = c.preset;
        EXPECT_EQ(canvas.getPageSize(), c.size) << c.preset;
        EXPECT_EQ(pagePresetLabel(c.preset), QString::fromLatin1(c.label));
    }
    EXPECT_EQ(pagePresetLabel(0), "Desktop Wallpaper");
    EXPECT_EQ(pagePresetLabel(1), "Customize");
}

TEST(PageSize, CustomDesktopAndUnknownPresets) {
    Canvas canvas;
    canvas.doc.pagePreset = 1;
    EXPECT_EQ(canvas.getPageSize(), QSize(500, 500));
    canvas.doc.customWidth = 1234;
    canvas.doc.customHeight = 567;
    EXPECT_EQ(canvas.getPageSize(), QSize(1234, 567));

    canvas.doc.pagePreset = 0;
    EXPECT_EQ(Canvas(nullptr, [] { return QSize(2560, 1440); }).getPageSize(), QSize(2560, 1440));

    for (int preset : {-1, 23, 1000}) {
        canvas.doc.pagePreset = preset;
        EXPECT_EQ(canvas.getPageSize(), QSize(0, 0));
    }
}

TEST(PageSize, BoundsRefuseHugeAndEmptyPages) {
    EXPECT_TRUE(pageSizeError(3600, 2400).isEmpty());
    EXPECT_TRUE(pageSizeError(30000, 8000).isEmpty());
    EXPECT_FALSE(pageSizeError(30001, 100).isEmpty());
    EXPECT_FALSE(pageSizeError(100, 30001).isEmpty());
    EXPECT_FALSE(pageSizeError(20000, 20000).isEmpty()); // 400 megapixels
    EXPECT_FALSE(pageSizeError(0, 100).isEmpty());
    EXPECT_FALSE(pageSizeError(-5, 100).isEmpty());
}
