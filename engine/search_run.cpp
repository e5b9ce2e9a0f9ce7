#include "engine/search_run.h"

#include "engine/directory_walk.h"
#include "engine/file_scanner.h"
#include "engine/frame_page.h"
#include "engine/hit_recorder.h"
#include "engine/result_list.h"
#include "engine/results_page.h"
#include "engine/scan_pool.h"
#include "platform/code_page.h"
#include "platform/collation.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/translation.h"

std::atomic<bool> StoppedFlag{true};

std::string ResultsPagePath() {
    return UserDataFolder() + "/$Search.html";
}

namespace {

// Returns the window to its idle state on every way out of a run, errors
// included: EndBusy unless the run got to it, Idle, and StoppedFlag set.
class IdleGuard {
public:
    explicit IdleGuard(SearchObserver& observer) : m_observer(observer) {}
    ~IdleGuard() {
        if (m_busy) m_observer.EndBusy();
        m_observer.Idle();
        StoppedFlag = true;
    }
    IdleGuard(const IdleGuard&) = delete;
    IdleGuard& operator=(const IdleGuard&) = delete;

    void BeginBusy() {
        m_observer.BeginBusy();
        m_busy = true;
    }
    void EndBusy() {
        m_busy = false;
        m_observer.EndBusy();
    }

private:
    SearchObserver& m_observer;
    bool m_busy = false;
};

}  // namespace

SearchRun::SearchRun(SearchObserver& observer, const SearchConfig& config,
                       const ScopeMenu& scopes, std::string driveRoot, std::string pagePath)
    : m_observer(observer),
      m_config(config),
      m_scopes(scopes),
      m_driveRoot(std::move(driveRoot)),
      m_pagePath(std::move(pagePath)),
      m_workers(DefaultWorkerCount()) {
    // Links are built from the folders walked, so they must be absolute.
    if (m_driveRoot.empty() || m_driveRoot.front() != PathDelimiter) {
        m_driveRoot = IncludeTrailingDelimiter(CurrentDirectory()) + m_driveRoot;
    }
    m_driveRoot = IncludeTrailingDelimiter(m_driveRoot);
}

void SearchRun::Execute() {
    m_pageEntries.clear();
    m_unreadable.clear();
    const std::string searchText = m_observer.SearchBoxText();
    StoppedFlag = false;
    IdleGuard guard(m_observer);
    guard.BeginBusy();

    Collator collator;
    ResultList results(collator);
    FileScanner scanner(m_observer, searchText);
    HitRecorder recorder(m_observer, m_config, results);
    // Several workers scan with the ticks as they stand at the start.
    std::unique_ptr<ScanPool> pool;
    if (m_workers > 1) {
        const ScanOptions options{m_observer.MatchCase(), m_observer.QuickSearch(),
                                   m_observer.WholeWords(), m_observer.AllWords()};
        pool = std::make_unique<ScanPool>(m_workers, searchText, options);
    }
    DirectoryWalk walk(m_observer, m_config, m_driveRoot, scanner, recorder, pool.get());
    if (m_scopes.Visible) {
        SearchByScope(walk);
    } else {
        walk.SearchFromRoot("");
    }
    walk.FinishScans();
    m_unreadable = walk.UnreadableFiles();
    guard.EndBusy();

    // The outcome says how many documents could not be read, beside the hits;
    // the caption is in the code page, as the title is.
    const int unreadableCount = PluralCount(m_unreadable.size());
    const std::string unreadable =
        m_unreadable.empty()
            ? std::string()
            : " (" +
                  Translate("SearchRun", "%n file(s) could not be read", nullptr, unreadableCount) +
                  ")";
    const std::string outcome = results.Empty()
                                    ? Utf8ToAnsi(Translate("SearchRun", "not found"))
                                    : FoundCaptionText(results.Count());
    if (results.Empty() || !unreadable.empty()) {
        m_observer.SetCaption(m_observer.ApplicationTitle() + ": " + outcome +
                              Utf8ToAnsi(unreadable));
    }
    if (results.Empty()) return;
    std::vector<ResultLine> lines =
        m_config.ClassicPage ? results.TakeInClassicOrder() : results.TakeInPageOrder();
    WritePage(lines, searchText);
    m_pageEntries = std::move(lines);
    ShellOpen(FramePageToOpen(m_config, m_driveRoot, m_pagePath));
}

void SearchRun::SearchByScope(DirectoryWalk& walk) {
    if (m_observer.ScopeTicked(0)) {
        walk.SearchFromRoot(m_config.ROOT);
        return;
    }
    // Each tick is read when the loop reaches its item, so one changed while
    // an earlier scope is searched still counts.
    for (std::size_t i = 1; i <= m_scopes.Items.size(); ++i) {
        if (!m_observer.ScopeTicked(static_cast<int>(i))) continue;
        const Scope scope = m_scopes.Items[i - 1];
        if (scope.Recursive) {
            walk.SearchFromRoot(scope.Path);
        } else {
            walk.SearchDirectory(scope.Path);
        }
        if (StoppedFlag) break;
    }
}

void SearchRun::WritePage(const std::vector<ResultLine>& lines, std::string_view searchText) {
    PageRequest request{searchText, m_config, StoppedFlag, m_driveRoot};
    request.Unreadable = &m_unreadable;
    request.MatchCase = m_observer.MatchCase();
    request.QuickSearch = m_observer.QuickSearch();
    request.WholeWords = m_observer.WholeWords();
    request.AllWords = m_observer.AllWords();
    WriteFileReplacing(m_pagePath, m_config.ClassicPage ? ClassicResultsPage(lines, request)
                                                        : ResultsPage(lines, request));
}
