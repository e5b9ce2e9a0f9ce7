#include "platform/file_faults.h"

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
    return hook && hook(op, path);
}
