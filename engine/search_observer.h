#pragma once
// SearchObserver: how a search run reaches the front end that started it
// (the window's search worker, volscout-find, a test). The run reports its
// busy and idle changes, progress, caption and unreadable files through it,
// calls UiPump where a front end on the run's own thread would take its
// events, and reads the search text, ticks and title through it: with one
// scanning thread afresh for each file, with several once at the start.
// Every call comes from the thread that runs SearchRun::Execute.

#include <string>

// A document the run could not read, and the system's reason ("Permission
// denied", "Input/output error"); the run passes it over and goes on.
struct UnreadableFile {
    std::string Path;
    std::string Reason;
    bool operator==(const UnreadableFile&) const = default;
};

class SearchObserver {
public:
    virtual ~SearchObserver() = default;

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
    // A document could not be opened or read and was passed over; the run
    // also lists every such file at its end (SearchRun::UnreadableFiles).
    virtual void FileUnreadable(const UnreadableFile& /*file*/) {}

    // Live state, read afresh whenever the run needs it.
    virtual std::string SearchBoxText() const = 0;  // UTF-8
    virtual std::string ApplicationTitle() const = 0;
    virtual bool MatchCase() const = 0;
    virtual bool QuickSearch() const = 0;
    // The word rules: a match may not be part of a longer word; every word
    // of the text anywhere in the document, in any order.
    virtual bool WholeWords() const { return false; }
    virtual bool AllWords() const { return false; }
    // Tick of Scope menu item index: 0 is "All", 1 .. n the configured scopes.
    virtual bool ScopeTicked(int index) const = 0;
};
