#pragma once
// Scanning on every core: the walk hands each document to a pool of workers,
// each with its own scanner (loader, buffers, needles), and takes back what
// they found; when the queue is full the walk's thread scans a document
// itself rather than wait, so that one thread per core keeps every core busy
// without any sleeping and waking for each file. The walk, the recorder and
// the observer stay on the thread that runs the search; the workers touch
// nothing but the files they read. Output does not depend on the number of
// workers: the page is ordered by its sort, the unreadable files by the order
// the walk met them.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/file_scanner.h"
#include "engine/search_match.h"
#include "engine/search_observer.h"
#include "platform/dir_listing.h"

// One document to scan, numbered in the order the walk met it.
struct TScanJob {
    std::size_t Sequence = 0;
    std::string Folder;  // ending in a separator
    std::string Name;
    TFileMode Mode = TFileMode::Hypertext;
    // The folder as the walk opened it, shared by the jobs of its files; the
    // worker lets it go once the file is scanned, so the folder closes with
    // its last file. Without it the file is opened by its path.
    TOpenFolder::TRef OpenFolder;
};

// What a worker found in one document.
struct TScanOutcome {
    TScanJob Job;
    bool Found = false;
    bool Unreadable = false;
    std::string Reason;  // why it could not be read
    std::string HitBuffer;
    std::string TitleSource;
    const TCharset* Charset = nullptr;
    TSearchMatch Match;
};

// The worker count when none is chosen: one per core.
int DefaultWorkerCount();

class TScanPool {
public:
    // threads >= 1 scanning with options fixed for the run: threads - 1 of
    // the pool's own, and the walk's, which scans whenever the queue is full.
    TScanPool(int threads, const std::string& searchText, const TScanOptions& options);
    ~TScanPool();  // stops the workers (the jobs not begun are dropped) and joins them
    TScanPool(const TScanPool&) = delete;
    TScanPool& operator=(const TScanPool&) = delete;

    // Queues a job; when that fills the queue, scans the oldest job on the
    // calling thread, calling whileWaiting (the window's pump, and taking
    // finished outcomes) every few milliseconds meanwhile.
    void Submit(TScanJob job, const std::function<void()>& whileWaiting);
    // The outcomes finished so far, taken out.
    std::vector<TScanOutcome> TakeFinished();
    // Scans what is still queued and waits until every job has been scanned
    // (or dropped after a halt), calling whileWaiting as Submit does.
    void WaitForAll(const std::function<void()>& whileWaiting);

private:
    void Work();
    // A queued job scanned on the walk's thread.
    void ScanOneHere(const std::function<void()>& whileWaiting);
    TScanOutcome Scan(TFileScanner& scanner, TScanJob job);
    // Hands the outcome to the walk and counts the job done.
    void Finish(TScanOutcome outcome);

    std::string m_searchText;
    TScanOptions m_options;
    const std::size_t m_capacity;  // jobs queued at most before the walk scans
    std::mutex m_mutex;
    std::condition_variable m_jobReady;
    std::condition_variable m_progress;  // every job done
    bool m_walkWaiting = false;          // the walk waits on m_progress
    std::deque<TScanJob> m_queue;
    std::vector<TScanOutcome> m_finished;
    std::size_t m_pending = 0;  // queued or being scanned
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
    // The walk's thread's own scanner, made when it first scans.
    std::unique_ptr<TFileScanner> m_walkScanner;
    std::chrono::steady_clock::time_point m_lastPump;
};
