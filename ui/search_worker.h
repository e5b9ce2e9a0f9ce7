#pragma once
// SearchWorker: one search run on a thread of its own, so that the window's
// thread only paints and handles input. The window takes a snapshot of what
// the run needs when the search starts; the run reads its ticks, text and
// scopes from that snapshot, never from the widgets. What the run reports
// reaches the window as queued signals, in the order the run reported it;
// progress is coalesced: one progressed() is outstanding at a time, and the
// window takes the latest state with takeProgress() when it paints.

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/search_config.h"

class SearchRun;

// What a run needs of the window, as it stood when the search started.
struct SearchSnapshot {
    std::string Text;   // UTF-8
    std::string Title;  // the application title, in the code page
    bool MatchCase = false;
    bool QuickSearch = false;
    bool WholeWords = false;
    bool AllWords = false;
    std::vector<bool> ScopeTicks;  // 0 is "All", 1 .. n the configured scopes
    SearchConfig Config;
    ScopeMenu Scopes;
    std::string DriveRoot;
    std::string PagePath;
    int Workers = 1;
};

// How far a run is.
struct SearchProgress {
    std::string Status;   // the file being searched, and how far within it
    std::string Caption;  // the caption the last document found set
    long long FilesSearched = 0;
    long long DocumentsFound = 0;
    long long FilesUnreadable = 0;
};

class SearchWorker : public QObject {
    Q_OBJECT

public:
    // Prepares the run (raises as the run's preparation does: a collection
    // folder that cannot be read) without starting it.
    explicit SearchWorker(SearchSnapshot snapshot, QObject* parent = nullptr);
    // A run still going is asked to halt, and waited for.
    ~SearchWorker() override;
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    void start();
    // Waits for the thread to end; after finished() this returns at once.
    void wait();
    const SearchSnapshot& snapshot() const { return m_snapshot; }
    // The latest progress; the next change sends progressed() again.
    SearchProgress takeProgress();

    // Tests: called on the run's thread with each status (a file's name as
    // the run comes to it) before the window hears of it; a test may hold
    // the run there. Set it between runs only.
    static void setStatusHook(std::function<void(const std::string&)> hook);

signals:
    void busy();
    void progressed();
    // The run's busy state is over; takeProgress() holds its final counts.
    void busyEnded();
    // The caption of the outcome, set after the busy state.
    void captionSet(const QString& caption);
    void idle();
    // The run has ended; error is empty unless an error left it (a page
    // that could not be written).
    void finished(const QString& error);

private:
    class Observer;
    friend class Observer;

    void run();
    void noteProgress();

    SearchSnapshot m_snapshot;
    std::unique_ptr<Observer> m_observer;
    std::unique_ptr<SearchRun> m_run;
    std::mutex m_mutex;
    SearchProgress m_progress;  // guarded by m_mutex
    std::atomic<bool> m_progressPending{false};
    std::thread m_thread;
};
