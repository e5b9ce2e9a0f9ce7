#pragma once
// TSearchRun: one search, from the Search button to the opened results page.
// It prepares the search texts, puts the window into its busy state, walks the
// folders the Scope menu chooses, collects the hits and writes the results
// page. The window (or volscout-find) creates one per search and calls Execute.

#include <array>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result_list.h"
#include "engine/search_config.h"
#include "engine/search_observer.h"

class TDirectoryWalk;

// True while no run is in progress; a halt request sets it, and so does the end
// of every run. Atomic so that a signal handler (Ctrl+C) may set it.
extern std::atomic<bool> StoppedFlag;

// The results page: the per-user data folder + "/$Search.html".
std::string ResultsPagePath();

class TSearchRun {
public:
    // driveRoot ends in a separator; pagePath is where the page is written.
    TSearchRun(TSearchObserver& observer, const TSearchConfig& config, const TScopeMenu& scopes,
               std::string driveRoot, std::string pagePath);

    // The whole run. A document that cannot be opened or read is passed over
    // and listed (UnreadableFiles). Errors of the whole run (a page that
    // cannot be written) leave it as EVolscoutError after the window has been
    // returned to its idle state and StoppedFlag set.
    void Execute();

    // How many threads scan the documents (1: the run's own thread, the
    // ticks read afresh for each file); one per core unless set.
    void SetWorkers(int workers) { m_workers = workers < 1 ? 1 : workers; }

    // After Execute: the lines of the page it wrote, in page order; empty
    // when nothing was found.
    const std::vector<TResultLine>& PageEntries() const { return m_pageEntries; }
    // After Execute (also one that failed writing the page): the documents
    // that could not be opened or read, with the system's reason, in the
    // order the walk met them. The run passed them over and went on.
    const std::vector<TUnreadableFile>& UnreadableFiles() const { return m_unreadable; }

private:
    void SearchByScope(TDirectoryWalk& walk);
    void WritePage(const std::vector<TResultLine>& lines, std::string_view searchText);

    TSearchObserver& m_observer;
    const TSearchConfig& m_config;
    const TScopeMenu& m_scopes;
    std::string m_driveRoot;
    std::string m_pagePath;
    std::vector<TResultLine> m_pageEntries;
    int m_workers;
    std::vector<TUnreadableFile> m_unreadable;
};
