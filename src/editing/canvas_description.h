// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tessaly {

class CollageSession;

// What assistive technology says of the page: the selected caption or cell, its size and
// place in page pixels, or that nothing is selected.
QString describeSelection(const CollageSession& session);

} // namespace tessaly
