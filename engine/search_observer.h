#pragma once
// TSearchObserver: how a search run reaches the window that started it. The
// run reports its busy and idle changes, progress and caption through it,
// pumps the window's events through UiPump, and reads the live state of the
// window (option and scope ticks, search box, title) through it, so that a
// tick changed while the run pumps takes effect for the next file.

#include <string>

// A document the run could not read, and the system's reason ("Permission
// denied", "Input/output error"); the run passes it over and goes on.
struct TUnreadableFile {
    std::string Path;
    std::string Reason;
    bool operator==(const TUnreadableFile&) const = default;
};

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
    // A document could not be opened or read and was passed over; the run
    // also lists every such file at its end (TSearchRun::UnreadableFiles).
    virtual void FileUnreadable(const TUnreadableFile& /*file*/) {}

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
