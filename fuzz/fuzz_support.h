// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// Every target defines this; libFuzzer or the replay driver calls it with one input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace tessaly::fuzz {

// A headless GUI application for the targets that lay out text or paint, made once.
void ensureApplication();

} // namespace tessaly::fuzz
