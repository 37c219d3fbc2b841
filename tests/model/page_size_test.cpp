// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/page_size.h"
#include "session/collage_session.h"
#include "support/session_access.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tessaly;

// Each case checks that a preset index yields its size through the session and its label. Labels
// use the multiplication sign and the reduced ratio.
TEST(PageSize, PresetTableKeepsItsOrder) {
    struct Case {
        int preset;
        QSize size;
        const char* label;
    };
    const Case cases[] = {
        {2, {1600, 1600}, "1600 \u00D7 1600 (1:1)"},
        {5, {720, 480}, "720 \u00D7 480 (3:2)"},
        {8, {3600, 2400}, "3600 \u00D7 2400 (3:2)"},
        {11, {1600, 1200}, "1600 \u00D7 1200 (4:3)"},
        {17, {1600, 900}, "1600 \u00D7 900 (16:9)"},
        {21, {2048, 1280}, "2048 \u00D7 1280 (16:10)"},
        {22, {2480, 3508}, "A4 portrait, 300 dpi (2480 \u00D7 3508)"},
    };
    CollageSession session;
    for (const Case& c : cases) {
        // The preset index is written straight into the session's document. getPageSize then reads
        // it from there.
        documentOf(session).pagePreset = c.preset;
        EXPECT_EQ(session.getPageSize(), c.size) << c.preset;
        EXPECT_EQ(pagePresetLabel(c.preset), QString::fromUtf8(c.label));
    }
    // Indices 0 and 1 are the screen-size and custom entries, which have no fixed size.
    EXPECT_EQ(pagePresetLabel(0), "Screen size (for a wallpaper)");
    EXPECT_EQ(pagePresetLabel(1), "Custom size");
}

// Project files store the preset's index: the first 23 sizes keep theirs whatever is added.
TEST(PageSize, TheIndicesOfTheFirstListKeepTheirSizes) {
    // Entries 0 and 1 are 0 x 0 because fixedPresetSize gives those two entries no size.
    const QSize first[23] = {{0, 0},       {0, 0},       {1600, 1600}, {2400, 2400}, {3600, 3600},
                             {720, 480},   {1080, 720},  {2400, 1600}, {3600, 2400}, {800, 600},
                             {1024, 768},  {1600, 1200}, {2400, 1800}, {3200, 2400}, {1000, 800},
                             {2000, 1600}, {3000, 2400}, {1600, 900},  {1920, 1080}, {3200, 1800},
                             {1280, 800},  {2048, 1280}, {2480, 3508}};
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(fixedPresetSize(i), first[i]) << i;
    // Preset 22 is the A4 size and carries its 300 dpi.
    EXPECT_EQ(presetDpi(22), 300);
}

TEST(PageSize, PrintScreenAndSocialSizesInGroups) {
    const struct {
        QSize size;
        PresetGroup group;
    } wanted[] = {
        {{1200, 1800}, PresetGroup::Print},  {{1800, 1200}, PresetGroup::Print},
        {{1500, 2100}, PresetGroup::Print},  {{2100, 1500}, PresetGroup::Print},
        {{2400, 3000}, PresetGroup::Print},  {{3000, 2400}, PresetGroup::Print},
        {{3508, 4961}, PresetGroup::Print},  {{4961, 3508}, PresetGroup::Print},
        {{2480, 3508}, PresetGroup::Print},  {{3508, 2480}, PresetGroup::Print},
        {{1748, 2480}, PresetGroup::Print},  {{2480, 1748}, PresetGroup::Print},
        {{2550, 3300}, PresetGroup::Print},  {{3300, 2550}, PresetGroup::Print},
        {{1080, 1080}, PresetGroup::Social}, {{1080, 1350}, PresetGroup::Social},
        {{1080, 1920}, PresetGroup::Social}, {{1920, 1080}, PresetGroup::Screen},
        {{3840, 2160}, PresetGroup::Screen},
    };
    for (const auto& w : wanted) {
        int found = -1;
        // The search starts at 2 to skip the screen and custom entries. If several presets match,
        // the last index found is kept.
        for (int i = 2; i < kPresetCount; ++i)
            if (fixedPresetSize(i) == w.size && presetGroup(i) == w.group) found = i;
        ASSERT_GE(found, 0) << w.size.width() << "x" << w.size.height();
        // Every preset size wanted here must also pass the page bounds check.
        EXPECT_TRUE(pageSizeError(w.size.width(), w.size.height()).isEmpty());
        // Each printed size turns into its other orientation, and back.
        if (w.group == PresetGroup::Print) {
            // turnedPreset must give a preset with the transposed size. Applying it twice must
            // return to the starting index.
            ASSERT_GE(turnedPreset(found), 0) << found;
            EXPECT_EQ(fixedPresetSize(turnedPreset(found)), w.size.transposed());
            EXPECT_EQ(turnedPreset(turnedPreset(found)), found);
        }
    }
    // The list shows every preset exactly once, under headings, Screen size and Custom first.
    const std::vector<int> order = presetListOrder();
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);
    std::vector<int> presets;
    int headings = 0;
    for (int v : order)
        v >= 0 ? presets.push_back(v) : void(++headings);
    std::sort(presets.begin(), presets.end());
    // Sorted, the presets number kPresetCount and have no adjacent equal pair, so each appears
    // exactly once.
    EXPECT_EQ(presets.size(), size_t(kPresetCount));
    EXPECT_EQ(std::adjacent_find(presets.begin(), presets.end()), presets.end());
    EXPECT_EQ(headings, 4);
    // A heading value v decodes to the group -1 - v. The first entry after the two special ones
    // must be the Print heading.
    EXPECT_EQ(presetGroupLabel(PresetGroup(-1 - order[2])), "Print");
    // Preset 2 is square (1600 x 1600), so it has no other orientation, and neither does the
    // custom entry.
    EXPECT_EQ(turnedPreset(2), -1); // square
    EXPECT_EQ(turnedPreset(kPresetCustom), -1);
}

TEST(PageSize, CustomDesktopAndUnknownPresets) {
    CollageSession session;
    documentOf(session).pagePreset = 1;
    // Before any custom width or height is set, the custom preset gives 500 x 500.
    EXPECT_EQ(session.getPageSize(), QSize(500, 500));
    documentOf(session).customWidth = 1234;
    documentOf(session).customHeight = 567;
    EXPECT_EQ(session.getPageSize(), QSize(1234, 567));

    documentOf(session).pagePreset = 0;
    // For preset 0, the size comes from the screen-size function passed to the constructor.
    EXPECT_EQ(CollageSession(nullptr, [] { return QSize(2560, 1440); }).getPageSize(), QSize(2560, 1440));

    // Indices outside the table, on either side, give 0 x 0 rather than failing.
    for (int preset : {-1, kPresetCount, 1000}) {
        documentOf(session).pagePreset = preset;
        EXPECT_EQ(session.getPageSize(), QSize(0, 0));
    }
}

// A side of 30000 is allowed and 30001 is not. 30000 x 8000 (240 megapixels) passes but 20000 x
// 20000 (400 megapixels) fails, so an area limit applies as well. Zero and negative sides are
// refused.
TEST(PageSize, BoundsRefuseHugeAndEmptyPages) {
    EXPECT_TRUE(pageSizeError(3600, 2400).isEmpty());
    EXPECT_TRUE(pageSizeError(30000, 8000).isEmpty());
    EXPECT_FALSE(pageSizeError(30001, 100).isEmpty());
    EXPECT_FALSE(pageSizeError(100, 30001).isEmpty());
    EXPECT_FALSE(pageSizeError(20000, 20000).isEmpty()); // 400 megapixels
    EXPECT_FALSE(pageSizeError(0, 100).isEmpty());
    EXPECT_FALSE(pageSizeError(-5, 100).isEmpty());
}
