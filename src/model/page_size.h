#pragma once

#include <QSize>
#include <QString>

namespace tessaly {

inline constexpr int kPresetDesktop = 0;
inline constexpr int kPresetCustom = 1;
inline constexpr int kPresetCount = 23;

// Bounds that keep a page allocatable: larger pages are refused with a message.
inline constexpr int kMaxPageSide = 30000;
inline constexpr long long kMaxPagePixels = 250'000'000;

// Label of a preset as the page-size list shows it; empty outside 0..22.
QString pagePresetLabel(int preset);

// Size of a fixed preset (2..22); presets 0 and 1 and unknown ones give 0 x 0.
QSize fixedPresetSize(int preset);

// The resolution the page's pixels are meant for on paper: the preset's own where its name
// gives one, otherwise 300 dots per inch.
inline constexpr int kDefaultPageDpi = 300;
int presetDpi(int preset);

// Empty when the size can be rendered, otherwise a message for the user.
QString pageSizeError(int width, int height);

} // namespace tessaly
