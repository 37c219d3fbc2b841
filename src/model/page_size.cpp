#include "model/page_size.h"

#include <array>

namespace tessaly {

namespace {

struct Preset {
    int width;
    int height;
    const char* label;
};

constexpr std::array<Preset, kPresetCount> kPresets{{
    {0, 0, "Desktop Wallpaper"},
    {0, 0, "Customize"},
    {1600, 1600, "1600 x 1600 (1:1)"},
    {2400, 2400, "2400 x 2400 (1:1)"},
    {3600, 3600, "3600 x 3600 (1:1)"},
    {720, 480, "720 x 480 (3:2)"},
    {1080, 720, "1080 x 720 (3:2)"},
    {2400, 1600, "2400 x 1600 (3:2)"},
    {3600, 2400, "3600 x 2400 (3:2)"},
    {800, 600, "800 x 600 (4:3)"},
    {1024, 768, "1024 x 768 (4:3)"},
    {1600, 1200, "1600 x 1200 (4:3)"},
    {2400, 1800, "2400 x 1800 (4:3)"},
    {3200, 2400, "3200 x 2400 (4:3)"},
    {1000, 800, "1000 x 800 (5:4)"},
    {2000, 1600, "2000 x 1600 (5:4)"},
    {3000, 2400, "3000 x 2400 (5:4)"},
    {1600, 900, "1600 x 900 (16:9)"},
    {1920, 1080, "1920 x 1080 (16:9)"},
    {3200, 1800, "3200 x 1800 (16:9)"},
    {1280, 800, "1280 x 800 (16:10)"},
    {2048, 1280, "2048 x 1280 (16:10)"},
    {2480, 3508, "2480 x 3508 (A4 DPI:300)"},
}};

} // namespace

QString pagePresetLabel(int preset) {
    if (preset < 0 || preset >= kPresetCount) return {};
    return QString::fromLatin1(kPresets[preset].label);
}

QSize fixedPresetSize(int preset) {
    if (preset < 2 || preset >= kPresetCount) return QSize(0, 0);
    return QSize(kPresets[preset].width, kPresets[preset].height);
}

int presetDpi(int preset) {
    const QString label = pagePresetLabel(preset);
    const int at = int(label.indexOf(QLatin1String("DPI:")));
    if (at < 0) return kDefaultPageDpi;
    int dpi = 0;
    for (int i = at + 4; i < label.size() && label[i].isDigit(); ++i)
        dpi = dpi * 10 + label[i].digitValue();
    return dpi > 0 ? dpi : kDefaultPageDpi;
}

QString pageSizeError(int width, int height) {
    if (width <= 0 || height <= 0)
        return QStringLiteral("The page size %1 x %2 is empty.").arg(width).arg(height);
    if (width > kMaxPageSide || height > kMaxPageSide ||
        static_cast<long long>(width) * height > kMaxPagePixels)
        return QStringLiteral("The page size %1 x %2 is too large: at most %3 pixels a side and %4 "
                              "megapixels are allowed.")
            .arg(width)
            .arg(height)
            .arg(kMaxPageSide)
            .arg(kMaxPagePixels / 1'000'000);
    return {};
}

} // namespace tessaly
