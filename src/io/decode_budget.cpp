// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/decode_budget.h"

namespace tessaly {

void DecodeBudget::acquire(qint64 bytes) {
    if (bytes <= 0) return;
    std::unique_lock lock(mutex);
    // Waits until nothing is in flight or the cost fits beside it.
    freed.wait(lock, [&] { return fits(inFlight, bytes, budget); });
    inFlight += bytes;
}

void DecodeBudget::release(qint64 bytes) {
    if (bytes <= 0) return;
    {
        std::lock_guard lock(mutex);
        inFlight -= bytes;
    }
    // Every waiter rechecks, since several smaller decodes may fit at once.
    freed.notify_all();
}

} // namespace tessaly
