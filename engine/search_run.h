#pragma once
// SearchRun: one search, from a request to its result. It walks the folders
// the request's scopes choose, has every document scanned (on every core
// unless the request says otherwise), and returns the documents found in
// page order with those it could not read. It reports what happens as typed
// events and owns its halt; writing and opening the results page belong to
// the front ends (output/).

#include <atomic>
#include <string>
#include <vector>

#include "engine/result_list.h"
#include "engine/search_events.h"
#include "engine/search_request.h"

// The collection as a run searches it: absolute, ending in a separator.
std::string SearchedCollection(std::string collection);

struct SearchResult {
    // In the order of the page the configuration asks for: by title, or for
    // the classic page by its lines.
    std::vector<ResultLine> Documents;
    // The documents that could not be opened or read, with the system's
    // reason, and the subfolders that could not be opened, in the order the
    // walk met them.
    std::vector<UnreadableFile> Unreadable;
    SearchSummary Summary;
};

class SearchRun {
public:
    // events is told of the run as it goes, on the thread of Execute.
    SearchRun(SearchRequest request, SearchEvents& events);
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    // The whole run. A document that cannot be opened or read is passed over
    // and listed. Throws EVolscoutError only when the search cannot be made
    // at all (a collation or word-boundary service that cannot be opened).
    SearchResult Execute();

    // Asks the run to halt at its next test: it stops walking and scanning
    // and returns what it found so far. Safe from any thread and from a
    // signal handler; a halt asked before Execute halts it at once.
    void Halt() noexcept { m_halt.store(true, std::memory_order_relaxed); }

    const SearchRequest& Request() const { return m_request; }

private:
    SearchRequest m_request;
    SearchEvents& m_events;
    std::atomic<bool> m_halt{false};
};

static_assert(std::atomic<bool>::is_always_lock_free, "a run is halted from a signal handler");
