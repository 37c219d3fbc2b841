// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/page_size.h"

#include <QCoreApplication>

#include <array>

namespace tessaly {

namespace {

// One row of the preset table. A width and height of 0 marks a preset with no fixed size (the
// screen and custom rows), and only the print rows set their own dpi.
struct Preset {
    int width;
    int height;
    const char* label;
    PresetGroup group;
    int dpi = kDefaultPageDpi;
};

// A preset's index is what a project file stores: an entry is never moved or removed, new
// ones go at the end. The list shows them by group (presetListOrder).
constexpr std::array<Preset, kPresetCount> kPresets{{
    {0, 0, QT_TRANSLATE_NOOP("PageSize", "Screen size (for a wallpaper)"), PresetGroup::None},
    {0, 0, QT_TRANSLATE_NOOP("PageSize", "Custom size"), PresetGroup::None},
    {1600, 1600, "1600 \u00D7 1600 (1:1)", PresetGroup::Other},
    {2400, 2400, "2400 \u00D7 2400 (1:1)", PresetGroup::Other},
    {3600, 3600, "3600 \u00D7 3600 (1:1)", PresetGroup::Other},
    {720, 480, "720 \u00D7 480 (3:2)", PresetGroup::Other},
    {1080, 720, "1080 \u00D7 720 (3:2)", PresetGroup::Other},
    {2400, 1600, "2400 \u00D7 1600 (3:2)", PresetGroup::Other},
    {3600, 2400, "3600 \u00D7 2400 (3:2)", PresetGroup::Other},
    {800, 600, "800 \u00D7 600 (4:3)", PresetGroup::Screen},
    {1024, 768, "1024 \u00D7 768 (4:3)", PresetGroup::Screen},
    {1600, 1200, "1600 \u00D7 1200 (4:3)", PresetGroup::Other},
    {2400, 1800, "2400 \u00D7 1800 (4:3)", PresetGroup::Other},
    {3200, 2400, "3200 \u00D7 2400 (4:3)", PresetGroup::Other},
    {1000, 800, "1000 \u00D7 800 (5:4)", PresetGroup::Other},
    {2000, 1600, "2000 \u00D7 1600 (5:4)", PresetGroup::Other},
    {3000, 2400, "3000 \u00D7 2400 (5:4)", PresetGroup::Other},
    {1600, 900, "1600 \u00D7 900 (16:9)", PresetGroup::Screen},
    {1920, 1080, "1920 \u00D7 1080 (16:9, Full HD)", PresetGroup::Screen},
    {3200, 1800, "3200 \u00D7 1800 (16:9)", PresetGroup::Screen},
    {1280, 800, "1280 \u00D7 800 (16:10)", PresetGroup::Screen},
    {2048, 1280, "2048 \u00D7 1280 (16:10)", PresetGroup::Screen},
    {2480, 3508, QT_TRANSLATE_NOOP("PageSize", "A4 portrait, 300 dpi (2480 \u00D7 3508)"), PresetGroup::Print,
     300},
    // Added later: sizes people print and post.
    {3508, 2480, QT_TRANSLATE_NOOP("PageSize", "A4 landscape, 300 dpi (3508 \u00D7 2480)"),
     PresetGroup::Print, 300},
    {3508, 4961, QT_TRANSLATE_NOOP("PageSize", "A3 portrait, 300 dpi (3508 \u00D7 4961)"), PresetGroup::Print,
     300},
    {4961, 3508, QT_TRANSLATE_NOOP("PageSize", "A3 landscape, 300 dpi (4961 \u00D7 3508)"),
     PresetGroup::Print, 300},
    {1748, 2480, QT_TRANSLATE_NOOP("PageSize", "A5 portrait, 300 dpi (1748 \u00D7 2480)"), PresetGroup::Print,
     300},
    {2480, 1748, QT_TRANSLATE_NOOP("PageSize", "A5 landscape, 300 dpi (2480 \u00D7 1748)"),
     PresetGroup::Print, 300},
    {2550, 3300, QT_TRANSLATE_NOOP("PageSize", "Letter portrait, 300 dpi (2550 \u00D7 3300)"),
     PresetGroup::Print, 300},
    {3300, 2550, QT_TRANSLATE_NOOP("PageSize", "Letter landscape, 300 dpi (3300 \u00D7 2550)"),
     PresetGroup::Print, 300},
    {1200, 1800, QT_TRANSLATE_NOOP("PageSize", "4 \u00D7 6 in portrait, 300 dpi (1200 \u00D7 1800)"),
     PresetGroup::Print, 300},
    {1800, 1200, QT_TRANSLATE_NOOP("PageSize", "6 \u00D7 4 in landscape, 300 dpi (1800 \u00D7 1200)"),
     PresetGroup::Print, 300},
    {1500, 2100, QT_TRANSLATE_NOOP("PageSize", "5 \u00D7 7 in portrait, 300 dpi (1500 \u00D7 2100)"),
     PresetGroup::Print, 300},
    {2100, 1500, QT_TRANSLATE_NOOP("PageSize", "7 \u00D7 5 in landscape, 300 dpi (2100 \u00D7 1500)"),
     PresetGroup::Print, 300},
    {2400, 3000, QT_TRANSLATE_NOOP("PageSize", "8 \u00D7 10 in portrait, 300 dpi (2400 \u00D7 3000)"),
     PresetGroup::Print, 300},
    {3000, 2400, QT_TRANSLATE_NOOP("PageSize", "10 \u00D7 8 in landscape, 300 dpi (3000 \u00D7 2400)"),
     PresetGroup::Print, 300},
    {3840, 2160, "3840 \u00D7 2160 (16:9, 4K)", PresetGroup::Screen},
    {1080, 1080, QT_TRANSLATE_NOOP("PageSize", "Square post (1080 \u00D7 1080)"), PresetGroup::Social},
    {1080, 1350, QT_TRANSLATE_NOOP("PageSize", "Portrait post (1080 \u00D7 1350)"), PresetGroup::Social},
    {1080, 1920, QT_TRANSLATE_NOOP("PageSize", "Story (1080 \u00D7 1920)"), PresetGroup::Social},
}};

} // namespace

// Every label goes through translate in the PageSize context, including the plain-number ones not
// marked for translation. Qt's translate returns the text unchanged when it has no translation.
QString pagePresetLabel(int preset) {
    if (preset < 0 || preset >= kPresetCount) return {};
    return QCoreApplication::translate("PageSize", kPresets[size_t(preset)].label);
}

// Indices 0 and 1 are refused before the table is read, so a caller never gets their 0 x 0 rows as
// a size.
QSize fixedPresetSize(int preset) {
    if (preset < 2 || preset >= kPresetCount) return QSize(0, 0);
    return QSize(kPresets[size_t(preset)].width, kPresets[size_t(preset)].height);
}

// Out-of-range indices fall back to the default instead of reading past the table. In the table, a
// preset without its own dpi already holds kDefaultPageDpi.
int presetDpi(int preset) {
    if (preset < 0 || preset >= kPresetCount) return kDefaultPageDpi;
    return kPresets[size_t(preset)].dpi;
}

// Unknown indices count as ungrouped, the same as presets 0 and 1.
PresetGroup presetGroup(int preset) {
    if (preset < 0 || preset >= kPresetCount) return PresetGroup::None;
    return kPresets[size_t(preset)].group;
}

// PresetGroup::None has no heading and gives an empty string.
QString presetGroupLabel(PresetGroup group) {
    switch (group) {
    case PresetGroup::Print:
        return QCoreApplication::translate("PageSize", "Print");
    case PresetGroup::Screen:
        return QCoreApplication::translate("PageSize", "Screen");
    case PresetGroup::Social:
        return QCoreApplication::translate("PageSize", "Social media");
    case PresetGroup::Other:
        return QCoreApplication::translate("PageSize", "More sizes");
    case PresetGroup::None:
        break;
    }
    return {};
}

// The ungrouped presets (0 and 1) come first with no heading. Each other group gets its heading
// code, then its presets in index order. Print is 1, so its heading is -2, then Screen -3, Social
// -4 and Other -5. A heading is always negative and never -1, and a preset index never is.
std::vector<int> presetListOrder() {
    std::vector<int> order;
    for (PresetGroup g : {PresetGroup::None, PresetGroup::Print, PresetGroup::Screen, PresetGroup::Social,
                          PresetGroup::Other}) {
        if (g != PresetGroup::None) order.push_back(-1 - int(g));
        for (int i = 0; i < kPresetCount; ++i)
            if (kPresets[size_t(i)].group == g) order.push_back(i);
    }
    return order;
}

// A match in the preset's own group wins over one elsewhere. Preset 34 (2400 x 3000, Print) turns
// to 35 (3000 x 2400, Print) rather than to 16, the Other preset of that size. Preset 16 finds no
// Other match and turns to 34 on the second loop.
int turnedPreset(int preset) {
    const QSize s = fixedPresetSize(preset);
    // Squares and the sizeless presets have no turned form.
    if (s.isEmpty() || s.width() == s.height()) return -1;
    for (int i = 2; i < kPresetCount; ++i)
        if (fixedPresetSize(i) == s.transposed() && presetGroup(i) == presetGroup(preset)) return i;
    for (int i = 2; i < kPresetCount; ++i)
        if (fixedPresetSize(i) == s.transposed()) return i;
    // Reached when no preset has the transposed size, as for 720 x 480 (preset 5).
    return -1;
}

// Non-positive sides are reported first, so the limits below only see pages with area.
QString pageSizeError(int width, int height) {
    if (width <= 0 || height <= 0)
        return QCoreApplication::translate("PageSize", "A page of %1 \u00D7 %2 pixels has no area.")
            .arg(width)
            .arg(height);
    // The area is multiplied as long long and checked only after both sides pass. So 20000 x 20000
    // fits each side but is refused at 400 megapixels. The message gives the limit in whole
    // megapixels, 250.
    if (width > kMaxPageSide || height > kMaxPageSide ||
        static_cast<long long>(width) * height > kMaxPagePixels)
        return QCoreApplication::translate(
                   "PageSize", "A page of %1 \u00D7 %2 pixels is too large: a page can be at most "
                               "%3 pixels on a side and %4 megapixels in all.")
            .arg(width)
            .arg(height)
            .arg(kMaxPageSide)
            .arg(kMaxPagePixels / 1'000'000);
    return {};
}

} // namespace tessaly
