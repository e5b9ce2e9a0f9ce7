#pragma once
// TSearchObserver: how a search run reaches the window that started it. The
// run reports its busy and idle changes, progress and caption through it,
// pumps the window's events through UiPump, and reads the live state of the
// window (option and scope ticks, search box, title) through it, so that a
// tick changed while the run pumps takes effect for the next file.

#include <string>

class TSearchObserver {
public:
    virtual ~TSearchObserver() = default;

    // Copy the search box text to the clipboard, hourglass cursor, button reads
    // "Halt", caption := application title, remember the box text, disable the
    // box and repaint it.
    virtual void BeginBusy() = 0;
    // Put text into the disabled search box (file name and progress).
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void SetCaption(const std::string& text) = 0;
    // Process every pending user-interface event, then return. Handlers run
    // in here may set StoppedFlag or change ticks.
    virtual void UiPump() = 0;
    // Put the remembered text back into the box, enable and repaint it.
    virtual void EndBusy() = 0;
    // Button reads "Search", default cursor.
    virtual void Idle() = 0;

    // Live state, read afresh whenever the run needs it.
    virtual std::string SearchBoxText() const = 0;  // UTF-8
    virtual std::string ApplicationTitle() const = 0;
    virtual bool MatchCase() const = 0;
    virtual bool QuickSearch() const = 0;
    // Tick of Scope menu item index: 0 is "All", 1 .. n the configured scopes.
    virtual bool ScopeTicked(int index) const = 0;
};
