#pragma once
// Scanning on every core: the walk hands the documents to a pool of workers
// a batch at a time, each worker with its own scanner (loader, buffers,
// needles), and takes back what they found; when the queue is full the
// walk's thread scans a batch itself rather than wait, so that one thread per
// core keeps every core busy without any sleeping and waking. Batches rather
// than single files keep the threads from meeting at the queue's lock for
// every document. The walk, the recorder and the observer stay on the thread
// that runs the search; the workers touch nothing but the files they read.
// Output does not depend on the number of workers: the page is ordered by
// its sort, the unreadable files by the order the walk met them.

#include <atomic>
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
#include "engine/result_list.h"
#include "engine/search_config.h"
#include "engine/search_match.h"
#include "engine/search_request.h"
#include "platform/dir_listing.h"

// Documents of one folder met one after another by the walk, numbered from
// FirstSequence in that order.
struct ScanBatch {
    std::size_t FirstSequence = 0;
    std::string Folder;  // ending in a separator
    FileMode Mode = FileMode::Hypertext;
    // The folder as the walk opened it, shared by the batches of its files;
    // the worker lets it go once the batch is scanned, so the folder closes
    // with its last file. Without it the files are opened by their paths.
    OpenFolder::Ref Opened;
    std::vector<std::string> Names;
};

// A document of a batch that was found or could not be read.
struct ScanOutcome {
    std::size_t Sequence = 0;
    std::string Folder;
    std::string Name;
    bool Found = false;  // else unreadable, for Reason
    std::string Reason;
    ResultLine Line;
};

// The worker count when none is chosen: one per core.
int DefaultWorkerCount();

class ScanPool {
public:
    // The files a batch holds at most.
    static constexpr std::size_t BatchFiles = 16;

    // threads >= 1 scanning with the run's options: threads - 1 of the
    // pool's own, and the walk's, which scans whenever the queue is full.
    // Where the system refuses a thread, the pool scans with those it has
    // (at the least the walk's). Once halt is set, the files not begun are
    // dropped unread.
    // With index, the scanners answer from it (FileScanner::UseIndex).
    ScanPool(int threads, const std::string& searchText, const SearchOptions& options,
             const SearchConfig& config, const std::atomic<bool>& halt,
             const DocumentIndex* index = nullptr);
    ~ScanPool();  // stops the workers (the batches not begun are dropped) and joins them
    ScanPool(const ScanPool&) = delete;
    ScanPool& operator=(const ScanPool&) = delete;

    // Queues a batch; when that fills the queue, scans the oldest batch on
    // the calling thread, calling whileWaiting (which takes the finished
    // outcomes) every few milliseconds meanwhile.
    void Submit(ScanBatch batch, const std::function<void()>& whileWaiting);
    // The outcomes finished so far, taken out.
    std::vector<ScanOutcome> TakeFinished();
    // Scans what is still queued and waits until every batch has been
    // scanned (or dropped after a halt), calling whileWaiting as Submit does.
    void WaitForAll(const std::function<void()>& whileWaiting);
    // All Words: how many of the documents scanned hold each word
    // (FileScanner::TakeTermDocuments), over every worker's batches done.
    std::vector<std::size_t> TermDocuments();
    // The documents answered from the index, and those whose stored text
    // could not be read (FileScanner::TakeIndexCounts), over every batch done.
    void TakeIndexCounts(std::size_t& answered, std::size_t& failed);

private:
    void Work();
    // A queued batch scanned on the walk's thread.
    void ScanOneHere(const std::function<void()>& whileWaiting);
    // Scans batch's files one after another until a halt, calling
    // betweenFiles after each; keeps their outcomes in found.
    void Scan(FileScanner& scanner, ScanBatch& batch, std::vector<ScanOutcome>& found,
              const std::function<void()>& betweenFiles);
    // Hands a batch's outcomes to the walk and counts the batch done.
    // Takes the scanner's word counts too.
    void Finish(std::vector<ScanOutcome>& found, FileScanner& scanner);

    std::string m_searchText;
    SearchOptions m_options;
    const SearchConfig& m_config;
    const std::atomic<bool>& m_halt;
    std::size_t m_capacity = 0;  // batches queued at most before the walk scans
    std::mutex m_mutex;
    std::condition_variable m_batchReady;
    std::condition_variable m_progress;  // every batch done
    bool m_walkWaiting = false;          // the walk waits on m_progress
    std::deque<ScanBatch> m_queue;
    std::vector<ScanOutcome> m_finished;
    std::vector<std::size_t> m_termDocuments;
    const DocumentIndex* m_index;
    std::size_t m_indexAnswered = 0;
    std::size_t m_indexFailed = 0;
    std::size_t m_pending = 0;  // queued or being scanned
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
    // The walk's thread's own scanner, made when it first scans, and the
    // outcomes of the batch it scans.
    std::unique_ptr<FileScanner> m_walkScanner;
    std::vector<ScanOutcome> m_walkFound;
    std::chrono::steady_clock::time_point m_lastTake;
};
