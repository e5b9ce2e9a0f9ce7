#include "platform/dir_listing.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {
// Whether an entry is a regular file or a folder; a link counts as what it
// names, and anything else (devices, FIFOs, sockets, dangling links) as
// neither. A regular file or folder known from the entry itself costs no stat.
enum class TEntryType { File, Folder, Other };

TEntryType TypeOf(const std::string& folder, const dirent& entry) {
    switch (entry.d_type) {
        case DT_REG:
            return TEntryType::File;
        case DT_DIR:
            return TEntryType::Folder;
        case DT_LNK:
        case DT_UNKNOWN:
            break;
        default:
            return TEntryType::Other;
    }
    struct stat info;
    if (stat((folder + entry.d_name).c_str(), &info) != 0) return TEntryType::Other;
    if (S_ISREG(info.st_mode)) return TEntryType::File;
    if (S_ISDIR(info.st_mode)) return TEntryType::Folder;
    return TEntryType::Other;
}
}  // namespace

void ListFolder(const std::string& folder, std::string_view pattern, TListKind kind,
                std::vector<TDirEntry>& out) {
    out.clear();
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
        // Hidden names, "." and ".." among them, are never listed.
        if (entry->d_name[0] == '.' || !MatchesPattern(entry->d_name, pattern)) continue;
        const TEntryType type = TypeOf(folder, *entry);
        if (type == TEntryType::File) {
            out.push_back({entry->d_name, false});
        } else if (type == TEntryType::Folder && kind == TListKind::FilesAndFolders) {
            out.push_back({entry->d_name, true});
        }
    }
    closedir(dir);
}

bool GetFolderId(const std::string& folder, TFolderId& id) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    id.Device = static_cast<std::uint64_t>(info.st_dev);
    id.Inode = static_cast<std::uint64_t>(info.st_ino);
    return true;
}
