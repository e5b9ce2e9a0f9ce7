#pragma once
// SearchWorker: one search run on a thread of its own, so that the window's
// thread only paints and handles input. The window builds the run's request
// when the search starts; the run reads nothing of the window afterwards.
// What the run reports reaches the window as queued signals, in the order the
// run reported it; progress is coalesced: one progressed() is outstanding at
// a time, and the window takes the latest state with takeProgress() when it
// paints. Once the walk is over the worker writes the results page and opens
// it, on its own thread too.

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/search_request.h"

class SearchRun;
class SearchSession;

// How far a run is.
struct SearchProgress {
    std::string Status;  // the file being searched, and how far within it
    long long FilesSearched = 0;
    long long DocumentsFound = 0;
    long long FilesUnreadable = 0;
    // The collection's index: whether the run answers from it, how many
    // files it answered for once the walk is over, and why one that was
    // found is not used (empty when none was found, or it is used).
    bool IndexUsed = false;
    long long FromIndex = 0;
    std::string IndexRefused;
};

class SearchWorker : public QObject {
    Q_OBJECT

public:
    // pagePath: where the results page is written. With a session the run
    // looks for the collection's index as it starts (on its own thread:
    // opening one on a slow medium takes a while), answers from it when it
    // can be trusted, and scans the session's listing of the collection
    // while that is current. Makes the run without starting it.
    SearchWorker(SearchRequest request, std::string pagePath,
                 std::shared_ptr<SearchSession> session = nullptr, QObject* parent = nullptr);
    // A run still going is asked to halt, and waited for.
    ~SearchWorker() override;
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    void start();
    // Asks the run to halt; safe before start() too.
    void halt();
    // Waits for the thread to end; after finished() this returns at once.
    void wait();
    // The latest progress; the next change sends progressed() again.
    SearchProgress takeProgress();

    // Tests: called on the run's thread with each file's name as the run
    // comes to it, before the window hears of it; a test may hold the run
    // there. Set it between runs only.
    static void setStatusHook(std::function<void(const std::string&)> hook);

signals:
    void busy();
    void progressed();
    // The walk is over; takeProgress() holds its final counts.
    void busyEnded();
    // The outcome, in the reader's language ("found 3", "not found", with
    // the files that could not be read), set after the busy state.
    void outcome(const QString& text);
    // The configured frame page could not be opened, and why; the results
    // page was opened in its place.
    void framePageRefused(const QString& reason);
    void idle();
    // The run has ended; error is empty unless an error left it (a page
    // that could not be written).
    void finished(const QString& error);

private:
    class Events;
    friend class Events;

    void run();
    void noteProgress();
    // The collection's index, looked for as the run starts; progress tells
    // whether it is used.
    void chooseIndex(SearchRequest& request);

    std::string m_pagePath;
    std::shared_ptr<SearchSession> m_session;
    std::unique_ptr<Events> m_events;
    // The request until the run is made of it, on the run's thread.
    SearchRequest m_request;
    std::mutex m_runMutex;
    std::unique_ptr<SearchRun> m_run;  // guarded by m_runMutex until run() ends
    std::atomic<bool> m_haltAsked{false};
    std::mutex m_mutex;
    SearchProgress m_progress;  // guarded by m_mutex
    std::atomic<bool> m_progressPending{false};
    std::thread m_thread;
};
