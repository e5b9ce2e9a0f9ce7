#pragma once
// The directory walk: visits the folders a search run chooses, lists the
// hypertext files (and text files when configured) of each, has the scanner
// test them and the recorder take the hits. The tree walk stays on the file
// system it starts on and never enters a hidden folder; each folder (device
// and inode) is searched at most once, however many links and scopes lead to
// it. Each folder is opened once: its identity, its listing and its files
// come from the open folder. A document that cannot be read is passed over
// and listed. The search run drives it, with one walk per run.

#include <atomic>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_scanner.h"
#include "engine/hit_recorder.h"
#include "engine/scan_pool.h"
#include "engine/search_config.h"
#include "engine/search_events.h"
#include "engine/listed_files.h"
#include "engine/search_request.h"
#include "platform/dir_listing.h"

class DirectoryWalk {
public:
    // driveRoot: absolute, ending in a separator.
    // With a pool the documents are scanned by its workers, and FinishScans
    // must follow the last search; without one, by scanner, one after another.
    // The walk stops at its next test once halt is set.
    DirectoryWalk(const SearchConfig& config, std::string driveRoot, FileScanner& scanner,
                  HitRecorder& recorder, ScanPool* pool, SearchEvents& events,
                  const std::atomic<bool>& halt);

    // DriveRoot + path and every folder under it; path is a configured one
    // (any case, "\" or "/"), taken under DriveRoot whatever it holds.
    void SearchFromRoot(std::string_view path);
    // folder (a real path, ending in a separator) and every folder under it.
    void SearchTree(const std::string& folder);
    // The documents of one folder, no subfolder: an absolute path as it
    // stands, any other under DriveRoot; "" is DriveRoot itself.
    void SearchDirectory(std::string_view path);

    // Waits for the pool's last scans and records what they found.
    void FinishScans();

    // Instead of having each document scanned, hands it to action (its
    // folder, ending in a separator, its name as listed, and how it is
    // read): the walk then only lists the documents a search would scan, in
    // the order it would meet them (the index build lists a collection so).
    using FileAction =
        std::function<void(const std::string& folder, const std::string& name, FileMode mode)>;
    void SetFileAction(FileAction action) {
        m_listAction = [action = std::move(action)](const OpenFolder& folder,
                                                    const std::string& name, FileMode mode) {
            action(folder.Path(), name, mode);
        };
    }
    // The same with the folder as the walk holds it open.
    using ListAction =
        std::function<void(const OpenFolder& folder, const std::string& name, FileMode mode)>;
    void SetListAction(ListAction action) { m_listAction = std::move(action); }
    // Tells action of each folder (its path, ending in a separator) before
    // its entries are read.
    void SetFolderAction(std::function<void(const std::string& folder)> action) {
        m_folderAction = std::move(action);
    }

    // The folders request's Scope menu ticks, or the whole drive root when
    // it has none.
    void SearchRequested(const SearchRequest& request);
    // The documents of a listing (CollectionListing::Folders), scanned as a
    // walk of the same folders would scan them, in the same order; nothing
    // is walked. Those unread marks (by place in the listing) are counted as
    // searched and not scanned.
    void SearchListed(const std::vector<ListedFolder>& folders, const std::vector<bool>& unread);
    // How many documents SearchListed passed over unread.
    std::size_t ListedUnread() const { return m_listedUnread; }

    // The documents passed over because they could not be opened or read,
    // and the subfolders that could not be opened (their paths ending in a
    // separator), in the order met.
    const std::vector<UnreadableFile>& UnreadableFiles() const { return m_unreadable; }
    // The files the walk came to (and had scanned, unless a halt came first).
    std::size_t FilesSearched() const { return m_filesSearched; }

private:
    void WalkTree(OpenFolder::Ref folder);
    // The folder at depth of the current path, opened again by its path if
    // it was let go; null when it cannot be (or is no longer that folder).
    const OpenFolder* FolderAtDepth(std::size_t depth);
    // The documents, then the text files, of a folder listed in entries.
    void SearchFolder(const OpenFolder::Ref& folder, const std::vector<DirEntry>& entries);
    void SearchFiles(const OpenFolder::Ref& folder, const std::vector<DirEntry>& entries,
                     const std::string& pattern, FileMode mode);
    // Scans the files m_names of folder (open: null to open them by their
    // paths).
    void ScanNames(const std::string& folder, const OpenFolder::Ref& open, FileMode mode);
    // Scans m_fullPath, a file of folder (null: by its path); a file that
    // cannot be read is listed and is no hit.
    bool ScanFile(const OpenFolder* folder, const std::string& name, FileMode mode);
    // Lists a subfolder that could not be opened (error: its errno).
    void PassOverFolder(std::string path, int error);
    // Records the outcomes the pool has finished.
    void TakeOutcomes();
    // A halt has been asked for.
    bool Halted() const { return m_halt.load(std::memory_order_relaxed); }

    const SearchConfig& m_config;
    std::string m_driveRoot;
    FileScanner& m_scanner;
    HitRecorder& m_recorder;
    ScanPool* m_pool;
    SearchEvents& m_events;
    const std::atomic<bool>& m_halt;
    ListAction m_listAction;
    std::function<void(const std::string& folder)> m_folderAction;
    std::size_t m_filesSearched = 0;
    std::size_t m_listedUnread = 0;
    std::size_t m_sequence = 0;
    // Unreadable files from the pool, with the place the walk met them.
    std::vector<std::pair<std::size_t, UnreadableFile>> m_unreadableFromPool;
    // A folder whose documents have not been searched yet in this run; marks
    // them searched.
    bool FirstSearchOf(const FolderId& id) { return m_searched.insert(id).second; }

    // The folders whose documents this run has searched, and those whose
    // whole tree it has walked (or is walking: every folder on the current
    // path is among them, so a link back up is not followed). A link to a
    // folder met before costs one open: a chain of folders each holding two
    // links to the next is walked once, not once for every path through it.
    std::set<FolderId> m_searched;
    std::set<FolderId> m_walked;
    // The folders of the current path, root first. Only the deepest few are
    // held open (each opens its subfolders); one let go is opened again by
    // its path when the walk comes back to it and needs it, so a deep tree
    // holds no more folders open than a shallow one.
    struct PathStep {
        OpenFolder::Ref Folder;
        std::string Path;
        FolderId Id;
    };
    std::vector<PathStep> m_path;
    // The file system the current tree walk started on.
    std::uint64_t m_treeDevice = 0;
    std::vector<UnreadableFile> m_unreadable;
    // The names of the files of one pass, in listing order.
    std::vector<const std::string*> m_names;
    std::string m_fullPath;
};
