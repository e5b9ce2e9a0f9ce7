#pragma once
// Ctrl+C is volscout-find's Halt button: the first SIGINT halts the run, so
// it stops at its next test and the page of what it found is still written;
// a second one ends the program at once, for a run stuck in one file.

#include <atomic>

class SearchRun;

// Installs the SIGINT handler for its lifetime and puts the previous one back
// afterwards (the tests run the command more than once in one process). A
// SIGINT held back by DeferInterrupts is let through after that, so it ends
// the program as Ctrl+C does. A SIGINT that was ignored when the program
// started stays ignored.
class InterruptHandler {
public:
    // The first SIGINT halts run.
    explicit InterruptHandler(SearchRun& run);
    // The first SIGINT sets halt (an index build's).
    explicit InterruptHandler(std::atomic<bool>& halt);
    ~InterruptHandler();
    InterruptHandler(const InterruptHandler&) = delete;
    InterruptHandler& operator=(const InterruptHandler&) = delete;

private:
    void Install();
};

// A SIGINT has arrived since the handler was installed.
bool Interrupted();
// Holds back SIGINT until the handler is removed: once the walk is over, a
// Ctrl+C can no longer halt it, and must not slip a halted line into a page
// that a run which was not halted is writing.
void DeferInterrupts();
