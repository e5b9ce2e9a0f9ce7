#include "ui/search_worker.h"

#include <exception>

#include "engine/search_events.h"
#include "engine/search_run.h"
#include "index/search_session.h"
#include "output/results_output.h"
#include "platform/code_page.h"
#include "platform/error.h"

namespace {

std::function<void(const std::string&)> StatusHook;

}  // namespace

// The run's events, told on the run's thread only: kept as the window's
// progress and handed to the window as signals.
class SearchWorker::Events final : public SearchEvents {
public:
    explicit Events(SearchWorker& worker) : m_worker(worker) {}

    void Started() override { emit m_worker.busy(); }
    void FileBegun(std::string_view /*folder*/, std::string_view name) override {
        if (StatusHook) StatusHook(std::string(name));
        {
            std::lock_guard lock(m_worker.m_mutex);
            m_worker.m_progress.Status.assign(name);
            ++m_worker.m_progress.FilesSearched;
        }
        m_worker.noteProgress();
    }
    void FileProgress(std::string_view name, std::uint64_t bytesRead) override {
        {
            std::lock_guard lock(m_worker.m_mutex);
            WriteFileProgress(name, bytesRead, m_worker.m_progress.Status);
        }
        m_worker.noteProgress();
    }
    void DocumentFound(const ResultLine& /*document*/, std::size_t documentsFound) override {
        {
            std::lock_guard lock(m_worker.m_mutex);
            m_worker.m_progress.DocumentsFound = static_cast<long long>(documentsFound);
        }
        m_worker.noteProgress();
    }
    void FileUnreadable(const UnreadableFile& /*file*/) override {
        {
            std::lock_guard lock(m_worker.m_mutex);
            ++m_worker.m_progress.FilesUnreadable;
        }
        m_worker.noteProgress();
    }
    void Finished(const SearchSummary& summary) override {
        {
            std::lock_guard lock(m_worker.m_mutex);
            // The run's own counts: a run from a kept listing passes over
            // the documents the index answers for unread without a word.
            m_worker.m_progress.FilesSearched = static_cast<long long>(summary.FilesSearched);
            m_worker.m_progress.FromIndex = static_cast<long long>(summary.FromIndex);
        }
        m_walkOver = true;
        emit m_worker.busyEnded();
    }

    // Finished has been told: the window has left its busy look.
    bool WalkOver() const { return m_walkOver; }

private:
    SearchWorker& m_worker;
    bool m_walkOver = false;
};

void SearchWorker::setStatusHook(std::function<void(const std::string&)> hook) {
    StatusHook = std::move(hook);
}

SearchWorker::SearchWorker(SearchRequest request, std::string pagePath,
                           std::shared_ptr<SearchSession> session, QObject* parent)
    : QObject(parent),
      m_pagePath(std::move(pagePath)),
      m_session(std::move(session)),
      m_events(std::make_unique<Events>(*this)),
      m_request(std::move(request)) {}

SearchWorker::~SearchWorker() {
    if (m_thread.joinable()) {
        halt();
        m_thread.join();
    }
}

void SearchWorker::start() {
    m_thread = std::thread([this] { run(); });
}

// A halt asked before the run is made (while the index is looked for)
// halts it as soon as it is.
void SearchWorker::halt() {
    m_haltAsked.store(true);
    std::lock_guard lock(m_runMutex);
    if (m_run) m_run->Halt();
}

void SearchWorker::wait() {
    if (m_thread.joinable()) m_thread.join();
}

SearchProgress SearchWorker::takeProgress() {
    std::lock_guard lock(m_mutex);
    m_progressPending = false;
    return m_progress;
}

void SearchWorker::noteProgress() {
    if (!m_progressPending.exchange(true)) emit progressed();
}

// The run, then its page, written and opened when it found something. No
// error crosses to the window's thread as an exception: its message travels
// with finished(), after idle() as for a run that ends well.
void SearchWorker::run() {
    QString error;
    try {
        if (m_session && !m_haltAsked.load()) chooseIndex(m_request);
        {
            std::lock_guard lock(m_runMutex);
            m_run = std::make_unique<SearchRun>(std::move(m_request), *m_events);
            if (m_haltAsked.load()) m_run->Halt();
        }
        const SearchResult result = m_run->Execute();
        emit outcome(QString::fromStdString(OutcomeText(result.Summary)));
        WriteResultsPage(m_run->Request(), result, m_pagePath);
        if (!result.Documents.empty()) {
            const std::string refused = OpenResults(m_run->Request(), m_pagePath);
            if (!refused.empty()) emit framePageRefused(QString::fromStdString(DisplayUtf8(refused)));
        }
    } catch (const EVolscoutError& failure) {
        error = QString::fromStdString(DisplayUtf8(failure.what()));
    } catch (const std::exception& failure) {
        error = QString::fromLocal8Bit(failure.what());
    } catch (...) {
        error = tr("The search failed.");
    }
    if (!m_events->WalkOver()) emit busyEnded();
    emit idle();
    emit finished(error);
}

// An index that cannot be trusted, or whose opening fails, is passed over:
// the run reads the collection, and the window says why.
void SearchWorker::chooseIndex(SearchRequest& request) {
    std::string whyNot;
    try {
        m_session->Prepare(request, m_haltAsked, whyNot);
    } catch (const std::exception& failure) {
        whyNot = failure.what();
        request.Index = nullptr;
        request.Listing = nullptr;
    }
    std::lock_guard lock(m_mutex);
    m_progress.IndexUsed = request.Index != nullptr;
    if (!request.Index) m_progress.IndexRefused = DisplayUtf8(whyNot);
}
