#include "platform/dir_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>

#include "platform/file_faults.h"
#include "platform/system_files_posix.h"

namespace {
// Whether an entry is a regular file or a folder; a link counts as what it
// names, and anything else (devices, FIFOs, sockets, dangling links) as
// neither. A regular file or folder known from the entry itself costs no stat.
// device: the folder's; a file elsewhere (reached by a link) is examined
// further and, when it lies on one of the system's file systems, is
// SystemFile.
enum class EntryType { File, SystemFile, Folder, Other };

EntryType TypeOf(int folder, const std::string& folderPath, std::uint64_t device,
                 const char* name, unsigned char type) {
    switch (type) {
        case DT_REG:
            return EntryType::File;
        case DT_DIR:
            return EntryType::Folder;
        case DT_LNK:
        case DT_UNKNOWN:
            break;
        default:
            return EntryType::Other;
    }
    struct stat info;
    if (fstatat(folder, name, &info, 0) != 0) return EntryType::Other;
    if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_dev) != device &&
        posix::IsOnSystemFileSystem((folderPath + name).c_str())) {
        return EntryType::SystemFile;
    }
    if (S_ISREG(info.st_mode)) return EntryType::File;
    if (S_ISDIR(info.st_mode)) return EntryType::Folder;
    return EntryType::Other;
}

// Links are followed, as everywhere in the walk; O_DIRECTORY turns away
// anything else before it is opened, so a FIFO never makes the walk wait.
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY;

void IdentityOf(const struct stat& info, FileIdentity& identity) {
    identity.Size = static_cast<std::uint64_t>(info.st_size);
    identity.ModifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                          static_cast<std::int64_t>(info.st_mtim.tv_nsec);
}

}  // namespace

OpenFolder::Ref OpenFolder::FromDescriptor(int descriptor, std::string path) {
    if (descriptor < 0) return nullptr;
    struct stat info;
    const bool examined = fstat(descriptor, &info) == 0;
    if (!examined || !S_ISDIR(info.st_mode)) {
        const int error = examined ? ENOTDIR : errno;
        close(descriptor);
        errno = error;
        return nullptr;
    }
    const FolderId id{static_cast<std::uint64_t>(info.st_dev),
                       static_cast<std::uint64_t>(info.st_ino)};
    const bool systemFolder = posix::IsOnSystemFileSystem(descriptor);
    return Ref(new OpenFolder(descriptor, std::move(path), id, systemFolder));
}

OpenFolder::Ref OpenFolder::Open(std::string path) {
    if (FileFaultInjected(FileOp::OpenFolder, path)) return nullptr;
    const int descriptor = open(path.c_str(), FolderFlags);
    return FromDescriptor(descriptor, std::move(path));
}

OpenFolder::Ref OpenFolder::OpenChild(std::string_view name) const {
    std::string path;
    path.reserve(m_path.size() + name.size() + 1);
    path.append(m_path).append(name) += '/';
    // The same limit as a path opened whole: the walk goes no deeper than
    // before, and its depth stays bounded.
    if (path.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return nullptr;
    }
    if (FileFaultInjected(FileOp::OpenFolder, path)) return nullptr;
    const int descriptor = openat(m_descriptor, std::string(name).c_str(), FolderFlags);
    return FromDescriptor(descriptor, std::move(path));
}

bool OpenFolder::HoldsSystemFile(const std::string& name) const {
    if (m_systemFolder) return true;
    if (!m_anySystemLinks) return false;
    const std::lock_guard lock(m_systemLinksMutex);
    return m_systemLinks.contains(name);
}

OpenFolder::~OpenFolder() {
    close(m_descriptor);
}

void OpenFolder::List(std::string_view pattern, ListKind kind,
                       std::vector<DirEntry>& out) const {
    out.clear();
    const auto take = [&](const char* name, unsigned char type) {
        // Hidden names, "." and ".." among them, are never listed.
        if (name[0] == '.' || !MatchesPattern(name, pattern)) return;
        const EntryType entryType = TypeOf(m_descriptor, m_path, m_id.Device, name, type);
        if (entryType == EntryType::SystemFile) {
            const std::lock_guard lock(m_systemLinksMutex);
            m_systemLinks.emplace(name);
            m_anySystemLinks = true;
        }
        if (entryType == EntryType::File || entryType == EntryType::SystemFile) {
            out.push_back({name, false});
        } else if (entryType == EntryType::Folder && kind == ListKind::FilesAndFolders) {
            out.push_back({name, true});
        }
    };
#if defined(__linux__)
    if (m_listed && lseek(m_descriptor, 0, SEEK_SET) != 0) return;
    m_listed = true;
    // Read straight from the open folder: no second descriptor, no stat. The
    // buffer is not on the stack, which the walk's depth already uses.
    constexpr std::size_t BufferSize = 32 * 1024;
    const auto buffer = std::make_unique_for_overwrite<char[]>(BufferSize);
    for (;;) {
        const ssize_t got = getdents64(m_descriptor, buffer.get(), BufferSize);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t offset = 0; offset < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.get() + offset);
            take(entry->d_name, entry->d_type);
            offset += entry->d_reclen;
        }
    }
#else
    // The listing takes a descriptor of its own, over the same open folder.
    const int copy = dup(m_descriptor);
    if (copy < 0) return;
    DIR* dir = fdopendir(copy);
    if (dir == nullptr) {
        close(copy);
        return;
    }
    rewinddir(dir);  // the copy shares the folder's place with the original
    while (const dirent* entry = readdir(dir)) take(entry->d_name, entry->d_type);
    closedir(dir);
#endif
}

void ListFolder(const std::string& folder, std::string_view pattern, ListKind kind,
                std::vector<DirEntry>& out) {
    out.clear();
    if (const OpenFolder::Ref open = OpenFolder::Open(folder)) open->List(pattern, kind, out);
}

bool IdentifyFile(const std::string& path, FileIdentity& identity) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    IdentityOf(info, identity);
    return true;
}

bool OpenFolder::Identify(const std::string& name, FileIdentity& identity) const {
    struct stat info;
    if (fstatat(m_descriptor, name.c_str(), &info, 0) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    IdentityOf(info, identity);
    return true;
}

bool OpenFolder::IdentifyUnlinked(const std::string& name, FileIdentity& identity,
                                  std::uint64_t& names) const {
    struct stat info;
    if (fstatat(m_descriptor, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode)) {
        return false;
    }
    IdentityOf(info, identity);
    names = static_cast<std::uint64_t>(info.st_nlink);
    return true;
}

bool GetFolderId(const std::string& folder, FolderId& id) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    id.Device = static_cast<std::uint64_t>(info.st_dev);
    id.Inode = static_cast<std::uint64_t>(info.st_ino);
    return true;
}
