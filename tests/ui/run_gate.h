#pragma once
// Holds a search run of the window on its own thread as it comes to a chosen
// file, before the file is read (or an index build as it has read one), until
// the test releases it: the run is then
// provably in the middle of its work, whatever the speed of the machine.
// Never holds for longer than a few seconds, so a test that forgets to
// release it fails rather than hangs. The walk comes to a file as it hands it
// on: with several scanning threads the files before it may still wait to
// be read, so a test that needs them read runs with one (workers=1).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "ui/index_build_worker.h"
#include "ui/search_worker.h"

class RunGate {
public:
    using HookSetter = void (*)(std::function<void(const std::string&)>);
    // name: the file's name as the run's status gives it; "*" is any file,
    // the first one the run comes to. setHook: where the gate is put, a
    // search run's status (by default) or IndexBuildWorker::setReadHook.
    explicit RunGate(std::string name, HookSetter setHook = SearchWorker::setStatusHook)
        : m_name(std::move(name)), m_setHook(setHook) {
        m_setHook([this](const std::string& status) {
            if (m_name == "*" || status == m_name) Hold();
        });
    }
    ~RunGate() {
        Release();
        m_setHook(nullptr);
    }
    RunGate(const RunGate&) = delete;
    RunGate& operator=(const RunGate&) = delete;

    // The run has come to the file and waits there.
    bool Reached() {
        std::lock_guard lock(m_mutex);
        return m_reached;
    }
    void Release() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
    }

private:
    void Hold() {
        std::unique_lock lock(m_mutex);
        m_reached = true;
        m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_released; });
    }

    std::string m_name;
    HookSetter m_setHook;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reached = false;
    bool m_released = false;
};
