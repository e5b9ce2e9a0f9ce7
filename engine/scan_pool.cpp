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

TScanPool::TScanPool(int workers, const std::string& searchText, const TScanOptions& options)
    : m_searchText(searchText), m_options(options) {
    for (int i = 0; i < workers; ++i) m_threads.emplace_back(&TScanPool::Work, this, i);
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
    while (m_queue.size() >= QueuedPerWorker * m_threads.size()) {
        m_progress.wait_for(lock, PumpInterval);
        lock.unlock();
        whileWaiting();
        lock.lock();
    }
    m_queue.push_back(std::move(job));
    ++m_pending;
    lock.unlock();
    m_jobReady.notify_one();
}

std::vector<TScanOutcome> TScanPool::TakeFinished() {
    const std::lock_guard lock(m_mutex);
    return std::move(m_finished);
}

void TScanPool::WaitForAll(const std::function<void()>& whileWaiting) {
    std::unique_lock lock(m_mutex);
    while (m_pending > 0) {
        m_progress.wait_for(lock, PumpInterval);
        lock.unlock();
        whileWaiting();
        lock.lock();
    }
}

void TScanPool::Work(int) {
    TFileScanner scanner(m_options, m_searchText);
    std::string fullPath;
    for (;;) {
        TScanJob job;
        {
            std::unique_lock lock(m_mutex);
            m_jobReady.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        TScanOutcome outcome;
        // After a halt the jobs still queued are dropped unread.
        if (!StoppedFlag) {
            fullPath.assign(job.Folder).append(job.Name);
            try {
                outcome.Found =
                    scanner.ScanFile(fullPath, job.Name, job.Mode, job.OpenFolder.get());
            } catch (const EVolscoutError& error) {
                outcome.Unreadable = true;
                outcome.Reason = error.Reason().empty() ? error.what() : error.Reason();
            } catch (const std::bad_alloc&) {
                outcome.Unreadable = true;
                outcome.Reason = Translate("Messages", "not enough memory to read it");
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
        {
            const std::lock_guard lock(m_mutex);
            if (outcome.Found || outcome.Unreadable) m_finished.push_back(std::move(outcome));
            --m_pending;
        }
        m_progress.notify_all();
    }
}
