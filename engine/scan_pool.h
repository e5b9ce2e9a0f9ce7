#pragma once
// Scanning on every core: the walk hands each document to a pool of workers,
// each with its own scanner (loader, buffers, needles), and takes back what
// they found. The walk, the recorder and the observer stay on the thread that
// runs the search; the workers touch nothing but the files they read. Output
// does not depend on the number of workers: the page is ordered by its sort,
// the unreadable files by the order the walk met them.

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
    // workers >= 1 threads, each scanning with options fixed for the run.
    TScanPool(int workers, const std::string& searchText, const TScanOptions& options);
    ~TScanPool();  // stops the workers (the jobs not begun are dropped) and joins them
    TScanPool(const TScanPool&) = delete;
    TScanPool& operator=(const TScanPool&) = delete;

    // Queues a job; while the queue is full, waits, calling whileWaiting
    // (the window's pump, and taking finished outcomes) every few
    // milliseconds.
    void Submit(TScanJob job, const std::function<void()>& whileWaiting);
    // The outcomes finished so far, taken out.
    std::vector<TScanOutcome> TakeFinished();
    // Waits until every queued job has been scanned (or dropped after a halt),
    // calling whileWaiting as Submit does.
    void WaitForAll(const std::function<void()>& whileWaiting);

private:
    void Work(int index);

    std::string m_searchText;
    TScanOptions m_options;
    std::mutex m_mutex;
    std::condition_variable m_jobReady;
    std::condition_variable m_progress;  // a job taken or finished
    std::deque<TScanJob> m_queue;
    std::vector<TScanOutcome> m_finished;
    std::size_t m_pending = 0;  // queued or being scanned
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
