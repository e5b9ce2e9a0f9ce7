#pragma once
// Folder listing for the tree walk: the entries of one folder that match a
// wildcard pattern, in the file system's order, with the attribute rules of
// the program: hidden names (beginning with ".") are never listed; devices,
// FIFOs and sockets never; a file listing gives regular files (a link to one
// counts as one); a folder listing gives folders and regular files. The walk
// holds each folder open once (OpenFolder) for its identity, its listing,
// its subfolders and its files.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What tells whether a file changed since an index read it.
struct FileIdentity {
    std::uint64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// FileIdentity of the file at path; false when it cannot be examined.
bool IdentifyFile(const std::string& path, FileIdentity& identity);

struct DirEntry {
    std::string Name;
    bool IsFolder = false;
};

enum class ListKind { Files, FilesAndFolders };

// "*" matches any run of characters, "?" one; letters are compared without
// regard to case (code-page upper-casing); "*.*" takes every name, also one
// without a dot.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// Fills out (cleared first) with the matching entries of folder (ending in a
// separator). A folder that cannot be read yields no entries, never an error.
void ListFolder(const std::string& folder, std::string_view pattern, ListKind kind,
                std::vector<DirEntry>& out);

// Identifies a folder for the walk's loop and file-system checks.
struct FolderId {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    auto operator<=>(const FolderId&) const = default;
};
// False when the folder cannot be examined.
bool GetFolderId(const std::string& folder, FolderId& id);

// A folder held open. The walk opens each folder once: its identity, its
// listing, its subfolders and its files all come from the one open folder,
// so the kernel walks the folder's path once instead of for every step.
// Shared by the walk and the workers scanning its files; closed when the
// last holder lets it go.
class OpenFolder {
public:
    using Ref = std::shared_ptr<const OpenFolder>;

    // The folder at path (ending in a separator; links followed), or null
    // with errno set when it cannot be opened or is not a folder.
    static Ref Open(std::string path);
    // The subfolder name of this folder (links followed), or null with errno
    // set. A folder whose path would be too long for the system is not
    // opened (ENAMETOOLONG): its path
    // is all the results page, the reader and a reopening have of it.
    Ref OpenChild(std::string_view name) const;

    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // Ending in a separator.
    const std::string& Path() const { return m_path; }
    const FolderId& Id() const { return m_id; }
    // As ListFolder. Lists from the folder's start each time it is called;
    // only one thread lists a folder.
    void List(std::string_view pattern, ListKind kind, std::vector<DirEntry>& out) const;
    // Whether the file name of this folder, as listed, is one of the system's
    // own file systems (/proc, /sys, ...) rather than a document: the folder
    // lies on one, or the listing found name a link into one. Such a file is
    // listed, so that it is shown as unreadable, and the loader refuses it.
    bool HoldsSystemFile(const std::string& name) const;
    // The file name of this folder as an index knows it: its size and its
    // modification time in nanoseconds (links followed); false when it
    // cannot be examined.
    bool Identify(const std::string& name, FileIdentity& identity) const;
    // The same, links not followed: false for a link. names: how many
    // names the file has (hard links).
    bool IdentifyUnlinked(const std::string& name, FileIdentity& identity,
                          std::uint64_t& names) const;

private:
    OpenFolder(int descriptor, std::string path, const FolderId& id, bool systemFolder)
        : m_descriptor(descriptor), m_path(std::move(path)), m_id(id),
          m_systemFolder(systemFolder) {}
    static Ref FromDescriptor(int descriptor, std::string path);
    // The loader opens the folder's files relative to it.
    friend class WholeFileLoader;

    int m_descriptor;
    std::string m_path;
    FolderId m_id;
    mutable bool m_listed = false;
    bool m_systemFolder;
    // The links into the system's file systems the listing found; read by
    // the threads loading the folder's files while the walk may list again.
    mutable std::mutex m_systemLinksMutex;
    mutable std::atomic<bool> m_anySystemLinks{false};
    mutable std::set<std::string, std::less<>> m_systemLinks;
};
