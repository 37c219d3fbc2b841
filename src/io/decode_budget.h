// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <mutex>

namespace tessaly {

// Memory that the decodes running at once may use together.
inline constexpr int kDecodeBudgetMb = 512;

// Keeps the sum of the decode costs in flight within a budget: a decode waits until its cost
// fits beside the others. A decode that does not fit the budget on its own runs alone.
class DecodeBudget {
public:
    explicit DecodeBudget(qint64 bytes = qint64(kDecodeBudgetMb) * 1024 * 1024)
        : budget(bytes) {}

    void acquire(qint64 bytes);
    void release(qint64 bytes);

    // Holds a share for as long as it lives.
    class Share {
    public:
        Share(DecodeBudget& b, qint64 n)
            : owner(b)
            , bytes(n) {
            owner.acquire(bytes);
        }
        ~Share() { owner.release(bytes); }
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

    private:
        DecodeBudget& owner;
        qint64 bytes;
    };

    // Whether `bytes` may start now beside `inFlight`.
    static bool fits(qint64 inFlight, qint64 bytes, qint64 budget) {
        return inFlight == 0 || inFlight + bytes <= budget;
    }

private:
    std::mutex mutex;
    std::condition_variable freed;
    qint64 budget;
    qint64 inFlight = 0;
};

} // namespace tessaly
