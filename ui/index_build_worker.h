#pragma once
// IndexBuildWorker: File > Build Index on a thread of its own, so that the
// window's thread only paints and handles input while the collection's
// documents are read. Like a search run it reports to the window as queued
// signals; progress is coalesced, one progressed() outstanding at a time,
// and the window takes the latest state with takeProgress() when it paints.

#include <QObject>
#include <QString>

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "index/index_builder.h"

// How far a build is.
struct IndexBuildState {
    bool Listed = false;     // the collection is listed: ToRead is known
    bool Finishing = false;  // every document is read; the file is being written
    std::size_t Documents = 0;
    std::size_t Done = 0;
    std::size_t ToRead = 0;
    std::string LastRead;  // the document read last, relative to the collection
};

class IndexBuildWorker : public QObject {
    Q_OBJECT

public:
    // Makes the build without starting it.
    explicit IndexBuildWorker(IndexBuildRequest request, QObject* parent = nullptr);
    // A build still going is asked to halt, and waited for.
    ~IndexBuildWorker() override;
    IndexBuildWorker(const IndexBuildWorker&) = delete;
    IndexBuildWorker& operator=(const IndexBuildWorker&) = delete;

    void start();
    // Asks the build to halt; the index in place stays as it was.
    void halt();
    // Waits for the thread to end; after finished() this returns at once.
    void wait();
    // The latest progress; the next change sends progressed() again.
    IndexBuildState takeProgress();
    // After finished(): what the build did, and why an index in place was
    // made anew rather than updated (empty when it was not).
    const IndexBuildSummary& summary() const { return m_summary; }
    const std::string& madeAnewBecause() const { return m_madeAnew; }

    // Tests: called on the build's thread with each document's path as it
    // is read, before the window hears of it; a test may hold the build
    // there. Set it between builds only.
    static void setReadHook(std::function<void(const std::string&)> hook);

signals:
    void progressed();
    // The build has ended; error is empty unless an error left it (an index
    // that could not be written).
    void finished(const QString& error);

private:
    class Events;

    void run();
    void noteProgress();

    IndexBuildRequest m_request;
    std::atomic<bool> m_halt{false};
    std::mutex m_mutex;
    IndexBuildState m_progress;  // guarded by m_mutex
    std::atomic<bool> m_progressPending{false};
    IndexBuildSummary m_summary;  // written by the build's thread before finished()
    std::string m_madeAnew;       // likewise
    std::thread m_thread;
};
