/*
 * Carries out one search: the constructor settles the collection path and worker count, and
 * Execute builds the scanner, an optional pool and the walk, then gathers what they found.
 * Documents come from a prepared listing when it fits the request, otherwise from walking the
 * folders. All scans must be finished before counts and documents are read. The Finished event
 * goes out before the documents are ordered and scored, so its listener gets the summary ahead of
 * the result.
 */
#include "engine/search_run.h"

#include <memory>

#include "engine/collection_listing.h"
#include "engine/directory_walk.h"
#include "engine/file_scanner.h"
#include "engine/hit_recorder.h"
#include "engine/relevance.h"
#include "engine/scan_pool.h"
#include "platform/collation.h"
#include "platform/file_system.h"

// With working directory "/srv", "docs" becomes "/srv/docs/" and an empty collection becomes
// "/srv/".
std::string SearchedCollection(std::string collection) {
    // Links are built from the folders walked, so the collection must be
    // absolute.
    if (collection.empty() || collection.front() != PathDelimiter) {
        collection = IncludeTrailingDelimiter(CurrentDirectory()) + collection;
    }
    return IncludeTrailingDelimiter(collection);
}

SearchRun::SearchRun(SearchRequest request, SearchEvents& events)
    : m_request(std::move(request)), m_events(events) {
    m_request.Collection = SearchedCollection(std::move(m_request.Collection));
    if (m_request.Workers < 1) m_request.Workers = DefaultWorkerCount();
}

SearchResult SearchRun::Execute() {
    const SearchRequest& request = m_request;
    // Whatever throws while these helpers are built leaves Execute before Started is sent. The
    // walk is declared last and so destroyed first, while the scanner, recorder and pool it was
    // given still exist.
    Collator collator;
    ResultList results(collator);
    HitRecorder recorder(results, m_events);
    // One worker scans on the run's own thread, showing its progress within
    // each file; several scan in a pool, the walk's thread among them.
    FileScanner scanner(request.Text, request.Options, m_halt, &m_events);
    scanner.UseIndex(request.Index.get());
    std::unique_ptr<ScanPool> pool;
    if (request.Workers > 1) {
        pool = std::make_unique<ScanPool>(request.Workers, request.Text, request.Options,
                                          request.Config, m_halt, request.Index.get());
    }
    DirectoryWalk walk(request.Config, request.Collection, scanner, recorder, pool.get(), m_events,
                       m_halt);
    m_events.Started();
    if (request.Listing != nullptr && request.Listing->ListsFor(request)) {
        walk.SearchListed(request.Listing->Folders(), request.ListedUnread);
    } else {
        walk.SearchRequested(request);
    }
    walk.FinishScans();

    SearchResult result;
    result.Unreadable = walk.UnreadableFiles();
    result.Summary.DocumentsFound = static_cast<std::size_t>(results.Count());
    result.Summary.FilesSearched = walk.FilesSearched();
    result.Summary.FilesUnreadable = result.Unreadable.size();
    // The flag is never cleared, so a halted run stays halted if executed again.
    result.Summary.Halted = m_halt.load(std::memory_order_relaxed);
    scanner.TakeIndexCounts(result.Summary.FromIndex, result.Summary.IndexFailures);
    if (pool) pool->TakeIndexCounts(result.Summary.FromIndex, result.Summary.IndexFailures);
    // Documents the index ruled out ahead never reached the scanner or pool, so their number is
    // added here.
    result.Summary.FromIndex += walk.ListedUnread();
    m_events.Finished(result.Summary);
    RelevanceQuery query;
    query.SearchText = request.Text;
    query.AllWords = request.Options.AllWords;
    query.ReaderLanguage = request.ReaderLanguage;
    query.Collection = request.Collection;
    // All Words: how many files hold each word, over the run's scanner and
    // the pool's.
    scanner.TakeTermDocuments(query.TermDocuments);
    if (pool) {
        const std::vector<std::size_t> pooled = pool->TermDocuments();
        // Counts are added by word position, so the shorter list is padded with zeros first: {}
        // and {2, 4} give {2, 4}, {3, 1} and {2, 4} give {5, 5}.
        if (query.TermDocuments.size() < pooled.size()) query.TermDocuments.resize(pooled.size());
        for (std::size_t t = 0; t < pooled.size(); ++t) query.TermDocuments[t] += pooled[t];
    }
    query.FilesSearched = result.Summary.FilesSearched;
    if (request.Config.ClassicPage) {
        // Always in title order, byte for byte; the scores for --json.
        result.Documents = results.TakeInClassicOrder();
        ScoreResults(result.Documents, query);
    } else {
        result.Documents = results.TakeInOrder(request.Order, query);
    }
    return result;
}

