#include "engine/scan_pool.h"

#include <chrono>
#include <new>

#include "engine/search_run.h"
#include "platform/error.h"
#include "platform/translation.h"

namespace {

// Jobs waiting per worker: enough to keep each busy while the walk lists
// the next folder, few enough that a halt drops little.
constexpr std::size_t QueuedPerWorker = 8;
// How often a waiting walk lets the window paint and take a halt.
constexpr auto PumpInterval = std::chrono::milliseconds(15);

}  // namespace

int DefaultWorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

TScanPool::TScanPool(int threads, const std::string& searchText, const TScanOptions& options)
    : m_searchText(searchText), m_options(options), m_capacity(QueuedPerWorker * threads) {
    // The walk's own thread is the last of them: it scans too, whenever the
    // queue is full.
    for (int i = 1; i < threads; ++i) m_threads.emplace_back(&TScanPool::Work, this);
}

TScanPool::~TScanPool() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_jobReady.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void TScanPool::Submit(TScanJob job, const std::function<void()>& whileWaiting) {
    std::unique_lock lock(m_mutex);
    m_queue.push_back(std::move(job));
    ++m_pending;
    const bool full = m_queue.size() >= m_capacity;
    lock.unlock();
    m_jobReady.notify_one();
    // A full queue is worked off by the walk's thread rather than waited on:
    // one job for each one queued, so that the walk lists on at the pace the
    // workers scan, and no thread sleeps while there is work.
    if (full) ScanOneHere(whileWaiting);
}

std::vector<TScanOutcome> TScanPool::TakeFinished() {
    const std::lock_guard lock(m_mutex);
    return std::move(m_finished);
}

void TScanPool::WaitForAll(const std::function<void()>& whileWaiting) {
    for (;;) {
        std::unique_lock lock(m_mutex);
        if (m_pending == 0) return;
        if (!m_queue.empty()) {
            lock.unlock();
            ScanOneHere(whileWaiting);
            continue;
        }
        m_walkWaiting = true;
        m_progress.wait_for(lock, PumpInterval);
        m_walkWaiting = false;
        lock.unlock();
        whileWaiting();
    }
}

void TScanPool::ScanOneHere(const std::function<void()>& whileWaiting) {
    TScanJob job;
    {
        const std::lock_guard lock(m_mutex);
        if (m_queue.empty()) return;
        job = std::move(m_queue.front());
        m_queue.pop_front();
    }
    if (!m_walkScanner) m_walkScanner = std::make_unique<TFileScanner>(m_options, m_searchText);
    Finish(Scan(*m_walkScanner, std::move(job)));
    // The window paints and takes a halt between the walk's scans too.
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastPump >= PumpInterval) {
        m_lastPump = now;
        whileWaiting();
    }
}

void TScanPool::Work() {
    TFileScanner scanner(m_options, m_searchText);
    for (;;) {
        TScanJob job;
        {
            std::unique_lock lock(m_mutex);
            m_jobReady.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        Finish(Scan(scanner, std::move(job)));
    }
}

TScanOutcome TScanPool::Scan(TFileScanner& scanner, TScanJob job) {
    TScanOutcome outcome;
    // After a halt the jobs still queued are dropped unread.
    if (!StoppedFlag) {
        std::optional<std::string> unreadable;
        outcome.Found = scanner.ScanReadable(job.Folder + job.Name, job.Name, job.Mode,
                                             job.OpenFolder.get(), unreadable);
        if (unreadable) {
            outcome.Unreadable = true;
            outcome.Reason = std::move(*unreadable);
        }
        if (outcome.Found) {
            outcome.HitBuffer = scanner.HitBuffer();
            outcome.TitleSource = scanner.TitleSource();
            outcome.Charset = &scanner.Charset();
            outcome.Match = scanner.Match();
        }
    }
    job.OpenFolder.reset();
    outcome.Job = std::move(job);
    return outcome;
}

void TScanPool::Finish(TScanOutcome outcome) {
    const std::lock_guard lock(m_mutex);
    if (outcome.Found || outcome.Unreadable) m_finished.push_back(std::move(outcome));
    // The walk waiting for the last scans is woken by the last one.
    if (--m_pending == 0 && m_walkWaiting) {
        m_walkWaiting = false;
        m_progress.notify_one();
    }
}
