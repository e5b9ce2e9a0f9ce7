#include "engine/scan_pool.h"

#include <chrono>
#include <system_error>

#include "engine/hit_recorder.h"
#include "platform/thread_start.h"

namespace {

// Batches waiting per worker: enough to keep each busy while the walk lists
// the next folder, few enough that a halt drops little.
constexpr std::size_t QueuedPerWorker = 2;
// How often a waiting walk takes the outcomes finished meanwhile, so that the
// front end hears of them as they come.
constexpr auto TakeInterval = std::chrono::milliseconds(15);

}  // namespace

int DefaultWorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

ScanPool::ScanPool(int threads, const std::string& searchText, const SearchOptions& options,
                   const SearchConfig& config, const std::atomic<bool>& halt,
                   const DocumentIndex* index)
    : m_searchText(searchText), m_options(options), m_config(config), m_halt(halt),
      m_index(index) {
    // The walk's own thread is the last of them: it scans too, whenever the
    // queue is full. A thread the system refuses (a process limit) leaves
    // the work to those started.
    m_threads.reserve(threads > 1 ? static_cast<std::size_t>(threads - 1) : 0);
    try {
        for (int i = 1; i < threads; ++i) m_threads.push_back(StartThread([this] { Work(); }));
    } catch (const std::system_error&) {
    }
    m_capacity = QueuedPerWorker * (m_threads.size() + 1);
}

ScanPool::~ScanPool() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_batchReady.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void ScanPool::Submit(ScanBatch batch, const std::function<void()>& whileWaiting) {
    std::unique_lock lock(m_mutex);
    m_queue.push_back(std::move(batch));
    ++m_pending;
    const bool full = m_queue.size() >= m_capacity;
    lock.unlock();
    m_batchReady.notify_one();
    // A full queue is worked off by the walk's thread rather than waited on:
    // one batch for each one queued, so that the walk lists on at the pace
    // the workers scan, and no thread sleeps while there is work.
    if (full) ScanOneHere(whileWaiting);
}

std::vector<ScanOutcome> ScanPool::TakeFinished() {
    const std::lock_guard lock(m_mutex);
    return std::move(m_finished);
}

void ScanPool::WaitForAll(const std::function<void()>& whileWaiting) {
    for (;;) {
        std::unique_lock lock(m_mutex);
        if (m_pending == 0) return;
        if (!m_queue.empty()) {
            lock.unlock();
            ScanOneHere(whileWaiting);
            continue;
        }
        m_walkWaiting = true;
        m_progress.wait_for(lock, TakeInterval);
        m_walkWaiting = false;
        lock.unlock();
        whileWaiting();
    }
}

void ScanPool::ScanOneHere(const std::function<void()>& whileWaiting) {
    ScanBatch batch;
    {
        const std::lock_guard lock(m_mutex);
        if (m_queue.empty()) return;
        batch = std::move(m_queue.front());
        m_queue.pop_front();
    }
    if (!m_walkScanner) {
        m_walkScanner = std::make_unique<FileScanner>(m_searchText, m_options, m_halt);
        m_walkScanner->UseIndex(m_index);
    }
    // The front end hears of what was found between the walk's scans too.
    Scan(*m_walkScanner, batch, m_walkFound, [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastTake >= TakeInterval) {
            m_lastTake = now;
            whileWaiting();
        }
    });
    Finish(m_walkFound, *m_walkScanner);
}

void ScanPool::Work() {
    FileScanner scanner(m_searchText, m_options, m_halt);
    scanner.UseIndex(m_index);
    std::vector<ScanOutcome> found;
    for (;;) {
        ScanBatch batch;
        {
            std::unique_lock lock(m_mutex);
            m_batchReady.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) return;
            batch = std::move(m_queue.front());
            m_queue.pop_front();
        }
        Scan(scanner, batch, found, [] {});
        Finish(found, scanner);
    }
}

void ScanPool::Scan(FileScanner& scanner, ScanBatch& batch, std::vector<ScanOutcome>& found,
                     const std::function<void()>& betweenFiles) {
    std::string path;
    std::size_t readAhead = 0;
    for (std::size_t index = 0; index < batch.Names.size(); ++index) {
        // After a halt the files not begun are dropped unread.
        if (m_halt.load(std::memory_order_relaxed)) break;
        const std::string& name = batch.Names[index];
        scanner.ReadAheadOf(batch.Opened.get(), batch.Folder, batch.Names.size(), index,
                            readAhead, [&](std::size_t i) -> const std::string& {
                                return batch.Names[i];
                            });
        path.assign(batch.Folder);
        path += name;
        std::optional<std::string> unreadable;
        const bool hit =
            scanner.ScanReadable(path, name, batch.Mode, batch.Opened.get(), unreadable);
        if (hit || unreadable) {
            ScanOutcome& outcome = found.emplace_back();
            outcome.Sequence = batch.FirstSequence + index;
            outcome.Folder = batch.Folder;
            outcome.Name = name;
            outcome.Found = hit;
            if (hit) {
                outcome.Line = MakeResultLine(m_config, batch.Folder, name, scanner.Hit());
            } else {
                outcome.Reason = std::move(*unreadable);
            }
        }
        betweenFiles();
    }
    batch.Opened.reset();
}

std::vector<std::size_t> ScanPool::TermDocuments() {
    const std::lock_guard lock(m_mutex);
    return m_termDocuments;
}

void ScanPool::TakeIndexCounts(std::size_t& answered, std::size_t& failed) {
    const std::lock_guard lock(m_mutex);
    answered += m_indexAnswered;
    failed += m_indexFailed;
    m_indexAnswered = m_indexFailed = 0;
}

void ScanPool::Finish(std::vector<ScanOutcome>& found, FileScanner& scanner) {
    const std::lock_guard lock(m_mutex);
    scanner.TakeTermDocuments(m_termDocuments);
    scanner.TakeIndexCounts(m_indexAnswered, m_indexFailed);
    for (ScanOutcome& outcome : found) m_finished.push_back(std::move(outcome));
    found.clear();
    // The walk waiting for the last scans is woken by the last one.
    if (--m_pending == 0 && m_walkWaiting) {
        m_walkWaiting = false;
        m_progress.notify_one();
    }
}
