// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include <vector>

namespace tessaly {

inline constexpr int kPresetDesktop = 0;
inline constexpr int kPresetCustom = 1;
// Presets 0..22 are the first list; 23 on were added later (never renumber: project files keep
// the index).
inline constexpr int kPresetCount = 40;

// Bounds that keep a page allocatable: larger pages are refused with a message.
inline constexpr int kMaxPageSide = 30000;
inline constexpr long long kMaxPagePixels = 250'000'000;

// Label of a preset as the page-size list shows it; empty for unknown presets.
QString pagePresetLabel(int preset);

// Size of a fixed preset (2 on); presets 0 and 1 and unknown ones give 0 x 0.
QSize fixedPresetSize(int preset);

// The groups the page-size list shows its presets in.
enum class PresetGroup { None, Print, Screen, Social, Other };
PresetGroup presetGroup(int preset);
QString presetGroupLabel(PresetGroup group);
// The page-size list from top to bottom: preset indices, and a heading as -1 - int(group).
std::vector<int> presetListOrder();
// The preset of the same size turned a quarter (portrait for landscape); -1 when there is none.
int turnedPreset(int preset);

// The resolution the page's pixels are meant for on paper: the preset's own where it has one,
// otherwise 300 dots per inch.
inline constexpr int kDefaultPageDpi = 300;
int presetDpi(int preset);

// Empty when the size can be rendered, otherwise a message for the user.
QString pageSizeError(int width, int height);

} // namespace tessaly
