#pragma once
// Folder listing for the tree walk: the entries of one folder that match a
// wildcard pattern, in the file system's order, with the attribute rules of
// the program: hidden names (beginning with ".") are never listed; devices,
// FIFOs and sockets never; a file listing gives regular files (a link to one
// counts as one); a folder listing gives folders and regular files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TDirEntry {
    std::string Name;
    bool IsFolder = false;
};

enum class TListKind { Files, FilesAndFolders };

// "*" matches any run of characters, "?" one; letters are compared without
// regard to case (code-page upper-casing); "*.*" takes every name, also one
// without a dot.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// Fills out (cleared first) with the matching entries of folder (ending in a
// separator). A folder that cannot be read yields no entries, never an error.
void ListFolder(const std::string& folder, std::string_view pattern, TListKind kind,
                std::vector<TDirEntry>& out);

// Identifies a folder for the walk's loop and file-system checks.
struct TFolderId {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    auto operator<=>(const TFolderId&) const = default;
};
// False when the folder cannot be examined.
bool GetFolderId(const std::string& folder, TFolderId& id);
