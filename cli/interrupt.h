#pragma once
// Ctrl+C is volscout-find's Halt button: the first SIGINT sets StoppedFlag,
// so the run stops at its next test and still writes the page of what it
// found; a second one ends the program at once, for a run stuck in one file.

// Installs the SIGINT handler for its lifetime and puts the previous one back
// afterwards (the tests run the command more than once in one process).
class TInterruptHandler {
public:
    TInterruptHandler();
    ~TInterruptHandler();
    TInterruptHandler(const TInterruptHandler&) = delete;
    TInterruptHandler& operator=(const TInterruptHandler&) = delete;
};

// A SIGINT has arrived since the handler was installed.
bool Interrupted();
