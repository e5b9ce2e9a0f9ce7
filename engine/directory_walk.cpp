#include "engine/directory_walk.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "platform/dir_listing.h"
#include "platform/error.h"
#include "platform/file_system.h"

namespace {
// How many folders of the current path the walk holds open: a tree deeper
// than that lets the shallower ones go and opens them again by their path
// when it comes back to them, so thousands of nested folders hold no more
// descriptors than this.
constexpr std::size_t OpenAncestors = 32;
}  // namespace

DirectoryWalk::DirectoryWalk(const SearchConfig& config, std::string driveRoot,
                             FileScanner& scanner, HitRecorder& recorder, ScanPool* pool,
                             SearchEvents& events, const std::atomic<bool>& halt)
    : m_config(config),
      m_driveRoot(std::move(driveRoot)),
      m_scanner(scanner),
      m_recorder(recorder),
      m_pool(pool),
      m_events(events),
      m_halt(halt) {}

void DirectoryWalk::SearchFromRoot(std::string_view path) {
    const std::string folder = ResolveFolderIgnoringCase(m_driveRoot, ToPlatformSeparators(path));
    SearchTree(IncludeTrailingDelimiter(folder));
}

void DirectoryWalk::SearchTree(const std::string& folder) {
    // Nothing there to walk (or nothing that can be opened): nothing found.
    OpenFolder::Ref open = OpenFolder::Open(folder);
    if (!open) return;
    m_treeDevice = open->Id().Device;
    WalkTree(std::move(open));
}

void DirectoryWalk::WalkTree(OpenFolder::Ref folder) {
    if (!m_walked.insert(folder->Id()).second) return;
    // One listing of the folder serves its documents, its text files and its
    // subfolders, each pass in listing order.
    std::vector<DirEntry> entries;
    if (m_folderAction) m_folderAction(folder->Path());
    folder->List("*.*", ListKind::FilesAndFolders, entries);
    if (FirstSearchOf(folder->Id())) SearchFolder(folder, entries);
    if (Halted()) return;
    const std::size_t depth = m_path.size();
    m_path.push_back({nullptr, folder->Path(), folder->Id()});
    m_path.back().Folder = std::move(folder);
    // Off the path again on every way out, an error's included.
    struct Leave {
        std::vector<PathStep>& Path;
        ~Leave() { Path.pop_back(); }
    } leave{m_path};
    if (depth >= OpenAncestors) m_path[depth - OpenAncestors].Folder.reset();
    for (const DirEntry& entry : entries) {
        if (entry.IsFolder && entry.Name.front() != '.') {
            const OpenFolder* parent = FolderAtDepth(depth);
            // Its other subfolders cannot be reached any more.
            if (parent == nullptr) break;
            OpenFolder::Ref child = parent->OpenChild(entry.Name);
            if (!child) PassOverFolder(parent->Path() + entry.Name + PathDelimiter, errno);
            // Another file system is not entered, nor a folder walked before
            // (reached again through a link, or a link loop).
            if (child && child->Id().Device == m_treeDevice && !m_walked.contains(child->Id())) {
                WalkTree(std::move(child));
            }
        }
        if (Halted()) break;
    }
}

void DirectoryWalk::SearchRequested(const SearchRequest& request) {
    if (!request.Scopes.Visible) {
        SearchFromRoot("");
        return;
    }
    if (request.ScopeTicked(0)) {
        SearchFromRoot(request.Config.ROOT);
        return;
    }
    const std::vector<Scope>& scopes = request.Scopes.Items;
    for (std::size_t i = 1; i <= scopes.size(); ++i) {
        if (!request.ScopeTicked(i)) continue;
        const Scope& scope = scopes[i - 1];
        if (scope.Recursive) {
            SearchFromRoot(scope.Path);
        } else {
            SearchDirectory(scope.Path);
        }
        if (Halted()) break;
    }
}

const OpenFolder* DirectoryWalk::FolderAtDepth(std::size_t depth) {
    PathStep& step = m_path[depth];
    if (!step.Folder) {
        OpenFolder::Ref again = OpenFolder::Open(step.Path);
        if (!again || again->Id() != step.Id) return nullptr;
        step.Folder = std::move(again);
    }
    return step.Folder.get();
}

void DirectoryWalk::SearchDirectory(std::string_view path) {
    const std::string relative = ToPlatformSeparators(path);
    const std::string folder = !relative.empty() && relative.front() == PathDelimiter
                                   ? ResolveFolderIgnoringCase("/", relative.substr(1))
                                   : ResolveFolderIgnoringCase(m_driveRoot, relative);
    const OpenFolder::Ref open = OpenFolder::Open(IncludeTrailingDelimiter(folder));
    if (!open || !FirstSearchOf(open->Id())) return;
    std::vector<DirEntry> entries;
    if (m_folderAction) m_folderAction(open->Path());
    open->List("*.*", ListKind::Files, entries);
    SearchFolder(open, entries);
}

void DirectoryWalk::SearchFolder(const OpenFolder::Ref& folder,
                                  const std::vector<DirEntry>& entries) {
    SearchFiles(folder, entries, "*." + m_config.EXT, FileMode::Hypertext);
    // The text pass starts whether or not a halt has come, so after a halt it
    // still examines its first file.
    if (m_config.TXTFILES) SearchFiles(folder, entries, "*.txt", FileMode::Text);
}

void DirectoryWalk::SearchFiles(const OpenFolder::Ref& open,
                                 const std::vector<DirEntry>& entries, const std::string& pattern,
                                 FileMode mode) {
    m_names.clear();
    for (const DirEntry& entry : entries) {
        if (!entry.IsFolder && MatchesPattern(entry.Name, pattern)) m_names.push_back(&entry.Name);
    }
    if (m_listAction) {
        for (const std::string* name : m_names) {
            ++m_filesSearched;
            m_listAction(*open, *name, mode);
            if (Halted()) break;
        }
        return;
    }
    ScanNames(open->Path(), open, mode);
}

void DirectoryWalk::SearchListed(const std::vector<ListedFolder>& folders,
                                 const std::vector<bool>& unread) {
    std::size_t place = 0;
    for (const ListedFolder& folder : folders) {
        m_names.clear();
        for (const ListedFile& file : folder.Files) {
            // Answered without being read: its place in the walk's order
            // stays taken, so that the others keep theirs.
            if (place < unread.size() && unread[place++]) {
                ++m_filesSearched;
                ++m_sequence;
                ++m_listedUnread;
                continue;
            }
            m_names.push_back(&file.Name);
        }
        if (!m_names.empty()) ScanNames(folder.Path, nullptr, folder.Mode);
        if (Halted()) break;
    }
}

void DirectoryWalk::ScanNames(const std::string& folder, const OpenFolder::Ref& open,
                              FileMode mode) {
    if (m_pool != nullptr) {
        ScanBatch batch;
        for (std::size_t index = 0; index < m_names.size(); ++index) {
            const std::string& name = *m_names[index];
            m_events.FileBegun(folder, name);
            ++m_filesSearched;
            if (batch.Names.empty()) batch = {m_sequence, folder, mode, open, {}};
            batch.Names.push_back(name);
            ++m_sequence;
            if (batch.Names.size() == ScanPool::BatchFiles || index + 1 == m_names.size()) {
                m_pool->Submit(std::move(batch), [this] { TakeOutcomes(); });
                batch.Names.clear();
                TakeOutcomes();
                if (Halted()) break;
            }
        }
        return;
    }
    std::size_t readAhead = 0;
    for (std::size_t index = 0; index < m_names.size(); ++index) {
        const std::string& name = *m_names[index];
        m_scanner.ReadAheadOf(open.get(), folder, m_names.size(), index, readAhead,
                              [&](std::size_t i) -> const std::string& { return *m_names[i]; });
        m_events.FileBegun(folder, name);
        ++m_filesSearched;
        m_fullPath.assign(folder);
        m_fullPath += name;
        const std::size_t walkOrder = m_sequence++;
        if (ScanFile(open.get(), name, mode)) {
            m_recorder.RecordHit(MakeResultLine(m_config, folder, name, m_scanner.Hit()),
                                 walkOrder);
        }
        if (Halted()) break;
    }
}

bool DirectoryWalk::ScanFile(const OpenFolder* folder, const std::string& name, FileMode mode) {
    // One document that cannot be read is passed over: the rest of the
    // collection is still searched, and the file is listed with the reason.
    std::optional<std::string> unreadable;
    if (m_scanner.ScanReadable(m_fullPath, name, mode, folder, unreadable)) return true;
    if (!unreadable) return false;
    m_unreadable.push_back({m_fullPath, std::move(*unreadable)});
    m_events.FileUnreadable(m_unreadable.back());
    return false;
}

// A subfolder that cannot be opened (no permission, a path too long for the
// system, removed since the listing) is passed over like a document that
// cannot be read, and listed with the system's reason: its documents were
// not searched.
void DirectoryWalk::PassOverFolder(std::string path, int error) {
    UnreadableFile folder{std::move(path), SystemErrorText(error)};
    m_events.FileUnreadable(folder);
    if (m_pool != nullptr) {
        // Before the pool's files met after it, which share or follow its
        // number.
        m_unreadableFromPool.push_back({m_sequence, std::move(folder)});
    } else {
        m_unreadable.push_back(std::move(folder));
    }
}

void DirectoryWalk::TakeOutcomes() {
    for (ScanOutcome& outcome : m_pool->TakeFinished()) {
        if (outcome.Found) {
            m_recorder.RecordHit(std::move(outcome.Line), outcome.Sequence);
        } else {
            m_unreadableFromPool.push_back(
                {outcome.Sequence, {outcome.Folder + outcome.Name, std::move(outcome.Reason)}});
            m_events.FileUnreadable(m_unreadableFromPool.back().second);
        }
    }
}

void DirectoryWalk::FinishScans() {
    if (m_pool == nullptr) return;
    m_pool->WaitForAll([this] { TakeOutcomes(); });
    TakeOutcomes();
    // In the order the walk met them, whichever worker read them.
    std::stable_sort(m_unreadableFromPool.begin(), m_unreadableFromPool.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [sequence, file] : m_unreadableFromPool) m_unreadable.push_back(std::move(file));
    m_unreadableFromPool.clear();
}
