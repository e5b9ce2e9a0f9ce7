#include "cli/interrupt.h"

#include <signal.h>

#include <atomic>
#include <csignal>

#include "engine/search_run.h"

namespace {

volatile std::sig_atomic_t InterruptCount = 0;
// The run the handler halts; set while the handler is installed.
std::atomic<SearchRun*> Target{nullptr};
// Or the halt it sets.
std::atomic<std::atomic<bool>*> TargetHalt{nullptr};
struct sigaction PreviousAction {};
bool Deferred = false;
bool Installed = false;

sigset_t InterruptSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    return set;
}

extern "C" void OnInterrupt(int signal) {
    if (InterruptCount > 0) {
        // The run has not reached its next test since the first Ctrl+C:
        // the default action ends the program (the old page stays whole,
        // since a page is only ever replaced by renaming).
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    InterruptCount = 1;
    // Halt() only stores to a lock-free atomic, which a handler may do.
    if (SearchRun* run = Target.load()) run->Halt();
    if (std::atomic<bool>* halt = TargetHalt.load()) halt->store(true, std::memory_order_relaxed);
}

}  // namespace

static_assert(std::atomic<SearchRun*>::is_always_lock_free, "the run is found from a signal handler");
static_assert(std::atomic<std::atomic<bool>*>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free,
              "the halt is found and set from a signal handler");

InterruptHandler::InterruptHandler(SearchRun& run) {
    Target = &run;
    Install();
}

InterruptHandler::InterruptHandler(std::atomic<bool>& halt) {
    TargetHalt = &halt;
    Install();
}

void InterruptHandler::Install() {
    InterruptCount = 0;
    Deferred = false;
    Installed = false;
    // A SIGINT ignored by whoever started us (a background job, nohup) stays
    // ignored: Ctrl+C is meant for another program.
    if (sigaction(SIGINT, nullptr, &PreviousAction) != 0 || PreviousAction.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    Installed = sigaction(SIGINT, &action, &PreviousAction) == 0;
}

InterruptHandler::~InterruptHandler() {
    if (Installed) sigaction(SIGINT, &PreviousAction, nullptr);
    Target = nullptr;
    TargetHalt = nullptr;
    if (Deferred) {
        const sigset_t set = InterruptSet();
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        Deferred = false;
    }
}

bool Interrupted() {
    return InterruptCount > 0;
}

void DeferInterrupts() {
    if (Deferred) return;
    const sigset_t set = InterruptSet();
    sigprocmask(SIG_BLOCK, &set, nullptr);
    Deferred = true;
}
