/*
 * Starts threads through an atomic allowance that is negative when unlimited and otherwise counts
 * down to refusal.
 */
#include "platform/thread_start.h"

#include <atomic>
#include <cerrno>
#include <system_error>

namespace {

// Threads still to be allowed under a test's limit; negative: no limit.
std::atomic<int> Allowed{-1};

}  // namespace

std::thread StartThread(std::function<void()> work) {
    int allowed = Allowed.load();
    while (allowed >= 0) {
        if (allowed == 0) {
            throw std::system_error(EAGAIN, std::generic_category(), "Resource temporarily unavailable");
        }
        // A failed exchange reloads allowed, so the loop tests for 0 again and two callers cannot
        // take the same last place.
        if (Allowed.compare_exchange_weak(allowed, allowed - 1)) break;
    }
    return std::thread(std::move(work));
}

ScopedThreadLimit::ScopedThreadLimit(int allowed) {
    Allowed = allowed < 0 ? 0 : allowed;
}

ScopedThreadLimit::~ScopedThreadLimit() {
    Allowed = -1;
}
