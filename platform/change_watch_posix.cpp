#include "platform/change_watch.h"

#if defined(__linux__)
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <initializer_list>

namespace {

// File systems whose every change goes through this kernel: inotify hears
// all of them. A network file system (NFS, SMB, 9p) or a user-space one
// (FUSE: fuseiso, sshfs) is not among them. An overlay (a live system's
// root, a container's) is heard as it is changed through itself, which is
// how its layers are meant to change.
bool HeardInFull(const std::string& folder) {
    struct statfs fs;
    if (statfs(folder.c_str(), &fs) != 0) return false;
    const auto type = static_cast<unsigned long>(fs.f_type);
    for (const unsigned long local :
         {0xEF53ul /* ext2, ext3, ext4 */, 0x58465342ul /* XFS */, 0x9123683Eul /* Btrfs */,
          0xF2F52010ul /* F2FS */, 0x2FC12FC1ul /* ZFS */, 0xCA451A4Eul /* bcachefs */,
          0x3153464Aul /* JFS */, 0x01021994ul /* tmpfs */, 0x858458F6ul /* ramfs */,
          0x4D44ul /* FAT */, 0x2011BAB0ul /* exFAT */, 0x7366746Eul /* NTFS (ntfs3) */,
          0x5346544Eul /* NTFS */, 0x482Bul /* HFS+ */, 0x9660ul /* ISO 9660 */,
          0x15013346ul /* UDF */, 0x73717368ul /* SquashFS */, 0x794C7630ul /* overlay */}) {
        if (type == local) return true;
    }
    return false;
}

// Everything that changes what a folder lists or what its files hold or
// show of themselves (size, time); reading them is not heard.
constexpr std::uint32_t Changes = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                  IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_DELETE_SELF |
                                  IN_MOVE_SELF;

}  // namespace

std::unique_ptr<ChangeWatch> ChangeWatch::Start() {
    const int descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0) return nullptr;
    return std::unique_ptr<ChangeWatch>(new ChangeWatch(descriptor));
}

ChangeWatch::~ChangeWatch() { close(m_descriptor); }

bool ChangeWatch::AddFolder(const std::string& folder) {
    if (!m_changed && !HeardInFull(folder)) {
        // Gone already, or on a file system the watch does not hear.
        m_refused = access(folder.c_str(), F_OK) == 0;
        m_changed = true;
    }
    return Add(folder, Changes | IN_ONLYDIR);
}

bool ChangeWatch::AddFile(const std::string& path) {
    // On its folder's file system: checked as the folder was added.
    return Add(path, Changes | IN_DONT_FOLLOW);
}

bool ChangeWatch::Add(const std::string& path, std::uint32_t mask) {
    if (!m_changed && inotify_add_watch(m_descriptor, path.c_str(), mask) < 0) {
        // A folder or file gone meanwhile is a change; the system's limit
        // (ENOSPC) or its memory is a refusal.
        m_refused = errno != ENOENT && errno != ENOTDIR;
        m_changed = true;
    }
    return !m_changed;
}

bool ChangeWatch::Unchanged() {
    if (m_changed) return false;
    // Any event at all, a lost one (the queue overflowed) or a watch ended
    // (its folder gone, its file system unmounted) included, is a change.
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t got = read(m_descriptor, events, sizeof events);
        if (got > 0) {
            m_changed = true;
            break;
        }
        if (got < 0 && errno == EINTR) continue;
        // EAGAIN: nothing heard. Any other failure vouches for nothing.
        if (got < 0 && errno != EAGAIN) m_changed = true;
        break;
    }
    return !m_changed;
}

#else

std::unique_ptr<ChangeWatch> ChangeWatch::Start() { return nullptr; }
ChangeWatch::~ChangeWatch() = default;
bool ChangeWatch::AddFolder(const std::string&) {
    m_refused = true;
    return false;
}
bool ChangeWatch::AddFile(const std::string&) {
    m_refused = true;
    return false;
}
bool ChangeWatch::Add(const std::string&, std::uint32_t) { return false; }
bool ChangeWatch::Unchanged() { return false; }

#endif
