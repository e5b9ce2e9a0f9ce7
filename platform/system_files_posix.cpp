/*
 * Classifies a file or folder by the type number in its statfs record; a process-wide counter,
 * while above zero, makes every answer false.
 */
#include "platform/system_files_posix.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <atomic>

#include "platform/file_loader.h"

namespace {

// Held by tests that want no file system known as the system's.
std::atomic<int> systemFileSystemsUnknown{0};

bool IsSystemType(const struct statfs& info) {
    if (systemFileSystemsUnknown.load(std::memory_order_relaxed) > 0) return false;
    // The field may be a signed 32-bit one; made unsigned, a magic number with its top bit set
    // still matches its case.
    switch (static_cast<unsigned long>(info.f_type)) {
        case PROC_SUPER_MAGIC:
        case SYSFS_MAGIC:
        case DEBUGFS_MAGIC:
        case TRACEFS_MAGIC:
        case SECURITYFS_MAGIC:
        case CGROUP_SUPER_MAGIC:
        case CGROUP2_SUPER_MAGIC:
        case BPF_FS_MAGIC:
        case PSTOREFS_MAGIC:
        case EFIVARFS_MAGIC:
        case DEVPTS_SUPER_MAGIC:
        case BINFMTFS_MAGIC:
        case 0x62656570:  // configfs
        case 0x65735543:  // fusectl
            return true;
        default:
            return false;
    }
}

}  // namespace

namespace posix {

bool IsOnSystemFileSystem(int descriptor) {
    struct statfs info;
    // A failed fstatfs counts as not on such a file system.
    return fstatfs(descriptor, &info) == 0 && IsSystemType(info);
}

bool IsOnSystemFileSystem(const char* path) {
    struct statfs info;
    return statfs(path, &info) == 0 && IsSystemType(info);
}

}  // namespace posix

ScopedSystemFileSystemsUnknown::ScopedSystemFileSystemsUnknown() {
    // A count, unlike a flag, lets these objects nest: types are recognised again once the last
    // one is gone.
    ++systemFileSystemsUnknown;
}

ScopedSystemFileSystemsUnknown::~ScopedSystemFileSystemsUnknown() {
    --systemFileSystemsUnknown;
}
