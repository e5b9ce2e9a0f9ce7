#pragma once
// SearchRun: one search, from the Search button to the opened results page.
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

class DirectoryWalk;

// True while no run is in progress; a halt request sets it, and so does the end
// of every run. Atomic so that a signal handler (Ctrl+C) may set it.
extern std::atomic<bool> StoppedFlag;

// The results page: the per-user data folder + "/$Search.html".
std::string ResultsPagePath();

class SearchRun {
public:
    // driveRoot ends in a separator; pagePath is where the page is written.
    SearchRun(SearchObserver& observer, const SearchConfig& config, const ScopeMenu& scopes,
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
    const std::vector<ResultLine>& PageEntries() const { return m_pageEntries; }
    // After Execute (also one that failed writing the page): the documents
    // that could not be opened or read, with the system's reason, in the
    // order the walk met them. The run passed them over and went on.
    const std::vector<UnreadableFile>& UnreadableFiles() const { return m_unreadable; }

private:
    void SearchByScope(DirectoryWalk& walk);
    void WritePage(const std::vector<ResultLine>& lines, std::string_view searchText);

    SearchObserver& m_observer;
    const SearchConfig& m_config;
    const ScopeMenu& m_scopes;
    std::string m_driveRoot;
    std::string m_pagePath;
    std::vector<ResultLine> m_pageEntries;
    int m_workers;
    std::vector<UnreadableFile> m_unreadable;
};
