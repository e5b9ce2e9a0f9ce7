/*
 * Runs BuildIndex on a thread of its own and passes its news to the window. Events stores each
 * step in m_progress under m_mutex, then noteProgress signals the window, which collects the state
 * with takeProgress. A worker serves one build, since m_halt is never cleared once set.
 */
#include "ui/index_build_worker.h"

#include <exception>

#include "platform/code_page.h"
#include "platform/error.h"

namespace {

std::function<void(const std::string&)> ReadHook;

}  // namespace

// The build's events, told on the build's thread: kept as the window's
// progress.
class IndexBuildWorker::Events final : public IndexBuildEvents {
public:
    explicit Events(IndexBuildWorker& worker) : m_worker(worker) {}

    void MadeAnew(const std::string& whyNot) override { m_worker.m_madeAnew = whyNot; }
    void Listed(std::size_t documents, std::size_t toRead) override {
        {
            std::lock_guard lock(m_worker.m_mutex);
            m_worker.m_progress.Listed = true;
            m_worker.m_progress.Documents = documents;
            m_worker.m_progress.ToRead = toRead;
        }
        // Called after the lock is released: a directly connected slot that calls takeProgress
        // would otherwise deadlock on m_mutex.
        m_worker.noteProgress();
    }
    void DocumentRead(std::size_t done, std::size_t toRead, std::string_view path) override {
        if (ReadHook) ReadHook(std::string(path));
        {
            std::lock_guard lock(m_worker.m_mutex);
            m_worker.m_progress.Done = done;
            m_worker.m_progress.ToRead = toRead;
            m_worker.m_progress.LastRead.assign(path);
        }
        m_worker.noteProgress();
    }
    void Finishing() override {
        {
            std::lock_guard lock(m_worker.m_mutex);
            m_worker.m_progress.Finishing = true;
        }
        m_worker.noteProgress();
    }

private:
    IndexBuildWorker& m_worker;
};

void IndexBuildWorker::setReadHook(std::function<void(const std::string&)> hook) {
    ReadHook = std::move(hook);
}

IndexBuildWorker::IndexBuildWorker(IndexBuildRequest request, QObject* parent)
    : QObject(parent), m_request(std::move(request)) {}

IndexBuildWorker::~IndexBuildWorker() {
    // Not joinable when start was never called or wait has already joined. Destroying a joinable
    // std::thread would terminate the program.
    if (m_thread.joinable()) {
        halt();
        m_thread.join();
    }
}

void IndexBuildWorker::start() {
    m_thread = std::thread([this] { run(); });
}

void IndexBuildWorker::halt() {
    m_halt.store(true);
}

void IndexBuildWorker::wait() {
    if (m_thread.joinable()) m_thread.join();
}

IndexBuildState IndexBuildWorker::takeProgress() {
    std::lock_guard lock(m_mutex);
    // Cleared under the lock that guards the copy, so a change stored after it finds the flag down
    // and signals again.
    m_progressPending = false;
    return m_progress;
}

void IndexBuildWorker::noteProgress() {
    // Of three changes before the next takeProgress, the first gets false from exchange and emits;
    // the other two get true and stay silent.
    if (!m_progressPending.exchange(true)) emit progressed();
}

// No error crosses to the window's thread as an exception: its message
// travels with finished().
void IndexBuildWorker::run() {
    QString error;
    try {
        Events events(*this);
        // If this throws, m_summary keeps its default value.
        m_summary = BuildIndex(m_request, events, m_halt);
    } catch (const EVolscoutError& failure) {
        error = QString::fromStdString(DisplayUtf8(failure.what()));
    } catch (const std::exception& failure) {
        error = QString::fromLocal8Bit(failure.what());
    } catch (...) {
        error = tr("The index could not be built.");
    }
    emit finished(error);
}
