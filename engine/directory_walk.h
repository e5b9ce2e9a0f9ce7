#pragma once
// The directory walk: visits the folders a search run chooses, lists the
// hypertext files (and text files when configured) of each, has the scanner
// test them and the recorder take the hits. The tree walk stays on the file
// system it starts on, never enters a folder already on its own path (link
// loops) nor a hidden one. The search run drives it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/file_scanner.h"
#include "engine/hit_recorder.h"
#include "engine/search_config.h"
#include "engine/search_observer.h"
#include "platform/dir_listing.h"

class TDirectoryWalk {
public:
    // driveRoot: absolute, ending in a separator.
    TDirectoryWalk(TSearchObserver& observer, const TSearchConfig& config, std::string driveRoot,
                   TFileScanner& scanner, THitRecorder& recorder);

    // DriveRoot + path and every folder under it; path is a configured one
    // (any case, "\" or "/"), taken under DriveRoot whatever it holds.
    void SearchFromRoot(std::string_view path);
    // folder (a real path, ending in a separator) and every folder under it.
    void SearchTree(const std::string& folder);
    // The documents of one folder, no subfolder: an absolute path as it
    // stands, any other under DriveRoot; "" is DriveRoot itself.
    void SearchDirectory(std::string_view path);

private:
    void WalkTree(const std::string& folder);
    // The documents, then the text files, of a folder listed in entries.
    void SearchFolder(const std::string& folder, const std::vector<TDirEntry>& entries);
    void SearchFiles(const std::string& folder, const std::vector<TDirEntry>& entries,
                     const std::string& pattern, TFileMode mode);

    TSearchObserver& m_observer;
    const TSearchConfig& m_config;
    std::string m_driveRoot;
    TFileScanner& m_scanner;
    THitRecorder& m_recorder;
    // The folders from the start of the current tree walk down to the one in
    // hand, and the file system the walk started on.
    std::vector<TFolderId> m_treePath;
    std::uint64_t m_treeDevice = 0;
    // The files of one pass, in listing order.
    std::vector<const TDirEntry*> m_files;
    std::string m_fullPath;
};
