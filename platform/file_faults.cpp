#include "platform/file_faults.h"

#include <cerrno>
#include <utility>

namespace {
FileFaultHook& Hook() {
    static FileFaultHook hook;
    return hook;
}
}  // namespace

void SetFileFaultHook(FileFaultHook hook) {
    Hook() = std::move(hook);
}

bool FileFaultInjected(FileOp op, const std::string& path) {
    const FileFaultHook& hook = Hook();
    if (!hook || !hook(op, path)) return false;
    switch (op) {
        case FileOp::Open:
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
