#include "platform/file_faults.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <utility>

namespace {
FileFaultHook& Hook() {
    static FileFaultHook hook;
    return hook;
}
// Files are read by several threads at once: a hook is called by one at a
// time, and costs nothing but one load when none is installed.
std::atomic<bool> HookInstalled{false};
std::mutex HookMutex;
}  // namespace

void SetFileFaultHook(FileFaultHook hook) {
    const std::lock_guard lock(HookMutex);
    HookInstalled = static_cast<bool>(hook);
    Hook() = std::move(hook);
}

bool FileFaultInjected(FileOp op, const std::string& path) {
    if (!HookInstalled) return false;
    {
        const std::lock_guard lock(HookMutex);
        const FileFaultHook& hook = Hook();
        if (!hook || !hook(op, path)) return false;
    }
    switch (op) {
        case FileOp::Open:
        case FileOp::ReadAhead:
        case FileOp::OpenFolder:
        case FileOp::Create:
            errno = EACCES;
            break;
        case FileOp::Read:
            errno = EIO;
            break;
        case FileOp::Write:
            errno = ENOSPC;
            break;
    }
    return true;
}
