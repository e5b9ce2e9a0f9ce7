#include "ui/search_worker.h"

#include <algorithm>
#include <exception>

#include "engine/search_observer.h"
#include "engine/search_run.h"
#include "platform/code_page.h"
#include "platform/error.h"

namespace {

std::function<void(const std::string&)> StatusHook;

// A status that carries on the file named before: the scanner's "name 35k"
// within a long file.
bool ContinuesFile(const std::string& status, const std::string& file) {
    if (file.empty() || status.size() < file.size() + 3) return false;
    if (status.compare(0, file.size(), file) != 0 || status[file.size()] != ' ') return false;
    if (status.back() != 'k') return false;
    return std::all_of(status.begin() + static_cast<std::ptrdiff_t>(file.size()) + 1,
                       status.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The run's observer, called on the run's thread only: it answers from the
// snapshot and hands what it is told to the window as signals.
class SearchWorker::Observer final : public SearchObserver {
public:
    explicit Observer(SearchWorker& worker) : m_worker(worker) {}

    void BeginBusy() override {
        m_busy = true;
        emit m_worker.busy();
    }
    // Each file's status begins with its name; within a long file the
    // scanner adds how far it has read ("name 35k").
    void ShowStatus(const std::string& text) override {
        if (StatusHook) StatusHook(text);
        const bool newFile = !ContinuesFile(text, m_currentFile);
        if (newFile) m_currentFile.assign(text);
        {
            std::lock_guard lock(m_worker.m_mutex);
            m_worker.m_progress.Status.assign(text);
            if (newFile) ++m_worker.m_progress.FilesSearched;
        }
        m_worker.noteProgress();
    }
    // Set once for every document found while busy, and once more for the
    // outcome when nothing was found or files could not be read.
    void SetCaption(const std::string& text) override {
        if (!m_busy) {
            emit m_worker.captionSet(QString::fromStdString(AnsiToUtf8(text)));
            return;
        }
        {
            std::lock_guard lock(m_worker.m_mutex);
            m_worker.m_progress.Caption.assign(text);
            ++m_worker.m_progress.DocumentsFound;
        }
        m_worker.noteProgress();
    }
    // The window's thread runs its own event loop.
    void UiPump() override {}
    void EndBusy() override {
        m_busy = false;
        emit m_worker.busyEnded();
    }
    void Idle() override { emit m_worker.idle(); }
    void FileUnreadable(const UnreadableFile&) override {
        {
            std::lock_guard lock(m_worker.m_mutex);
            ++m_worker.m_progress.FilesUnreadable;
        }
        m_worker.noteProgress();
    }

    std::string SearchBoxText() const override { return snapshot().Text; }
    std::string ApplicationTitle() const override { return snapshot().Title; }
    bool MatchCase() const override { return snapshot().MatchCase; }
    bool QuickSearch() const override { return snapshot().QuickSearch; }
    bool WholeWords() const override { return snapshot().WholeWords; }
    bool AllWords() const override { return snapshot().AllWords; }
    bool ScopeTicked(int index) const override {
        const std::vector<bool>& ticks = snapshot().ScopeTicks;
        return index >= 0 && static_cast<std::size_t>(index) < ticks.size() && ticks[index];
    }

private:
    const SearchSnapshot& snapshot() const { return m_worker.m_snapshot; }

    SearchWorker& m_worker;
    bool m_busy = false;
    std::string m_currentFile;  // the name the last file's status began with
};

void SearchWorker::setStatusHook(std::function<void(const std::string&)> hook) {
    StatusHook = std::move(hook);
}

SearchWorker::SearchWorker(SearchSnapshot snapshot, QObject* parent)
    : QObject(parent),
      m_snapshot(std::move(snapshot)),
      m_observer(std::make_unique<Observer>(*this)) {
    m_run = std::make_unique<SearchRun>(*m_observer, m_snapshot.Config, m_snapshot.Scopes,
                                         m_snapshot.DriveRoot, m_snapshot.PagePath);
    m_run->SetWorkers(m_snapshot.Workers);
}

SearchWorker::~SearchWorker() {
    if (m_thread.joinable()) {
        StoppedFlag = true;
        m_thread.join();
    }
}

void SearchWorker::start() {
    m_thread = std::thread([this] { run(); });
}

void SearchWorker::wait() {
    if (m_thread.joinable()) m_thread.join();
}

SearchProgress SearchWorker::takeProgress() {
    std::lock_guard lock(m_mutex);
    m_progressPending = false;
    return m_progress;
}

void SearchWorker::noteProgress() {
    if (!m_progressPending.exchange(true)) emit progressed();
}

// No error crosses to the window's thread as an exception: its message
// travels with finished().
void SearchWorker::run() {
    QString error;
    try {
        m_run->Execute();
    } catch (const EVolscoutError& failure) {
        error = QString::fromStdString(DisplayUtf8(failure.what()));
    } catch (const std::exception& failure) {
        error = QString::fromLocal8Bit(failure.what());
    } catch (...) {
        error = tr("The search failed.");
    }
    emit finished(error);
}
