#pragma once
// Whole-file loading for the scanners: each file is read once, in full, into
// one buffer that is reused from file to file, so scanning a collection makes
// no allocation per file once the buffer has grown to the largest file. A
// file smaller than the buffer costs three system calls (open by name in its
// open folder, one read, close); a larger one adds an fstat. While files come from
// the disk rather than the page cache, the caller can ask the kernel
// to read the next ones ahead, so that their reading overlaps its work.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

class OpenFolder;

class WholeFileLoader {
public:
    WholeFileLoader() = default;
    ~WholeFileLoader();
    WholeFileLoader(const WholeFileLoader&) = delete;
    WholeFileLoader& operator=(const WholeFileLoader&) = delete;

    // The file's bytes, valid until the next Load. Throws "Cannot open file %s"
    // (with path) when it cannot be opened, is not a regular file or is a
    // file of the system's own (/proc, /sys), and "Stream read error" when
    // it cannot be read in full or gives bytes far past the size it reports. A file larger than
    // limit gives its first limit bytes, and More() tells that LoadMore
    // gives the rest, piece by piece, so that memory stays within the limit
    // whatever the file's size.
    std::string_view Load(const std::string& path, std::size_t limit = NoLimit);
    static constexpr std::size_t NoLimit = ~std::size_t{0};
    // The same for the file name of an open folder, opened relative to it;
    // path (the folder's path + name) is what the messages show.
    std::string_view Load(const OpenFolder& folder, const std::string& name,
                          const std::string& path, std::size_t limit = NoLimit);

    // Whether the file of the last Load has bytes past those given so far.
    bool More() const { return m_pieceFd >= 0; }
    // The last keep bytes of the piece given last, followed by at most limit
    // bytes that come next in the file (the limit of the Load). Throws
    // "Stream read error" when they cannot be read.
    std::string_view LoadMore(std::size_t keep);
    // Gives the buffer's memory and the open folder back (end of a run).
    void Release();

    // Tests: the largest buffer any loader has held since the last reset, to
    // show that a large file read in pieces takes memory for a piece only.
    static std::size_t LargestBuffer();
    static void ResetLargestBuffer();

    // Whether the files come from the disk: one of the last few Loads had to
    // wait for bytes that were not in the page cache.
    bool ReadsFromDisk() const { return m_loadsFromCache < LoadsToCountAsCached; }
    // Asks the kernel to start reading path into the page cache and returns at
    // once. A file that cannot be opened is passed over: Load reports it.
    void ReadAhead(const std::string& path);
    void ReadAhead(const OpenFolder& folder, const std::string& name, const std::string& path);

private:
    int OpenFile(const std::string& path);
    // Reads the file just opened as file (closed here; < 0: the open failed,
    // errno says why).
    std::string_view LoadOpened(int file, const std::string& path, std::size_t limit);
    static void AdviseReadAhead(int file);
    void CloseFolder();
    static bool TookDiskTime(std::chrono::steady_clock::time_point start, std::size_t bytes);
    // Counts a Load that took disk time, or one more that did not.
    void NoteLoad(bool tookDiskTime);

    // Anonymous memory from the kernel, which hands it out zeroed: growing
    // it costs no filling of ours. Large ones lie in huge pages where the
    // kernel offers them, so that a file of several megabytes costs a few
    // page faults rather than one for every 4 KB.
    class Buffer {
    public:
        Buffer() = default;
        ~Buffer() { Free(); }
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;
        char* Data() const { return m_data; }
        std::size_t Size() const { return m_size; }
        // Room for more than size bytes; the old contents are given up.
        void Grow(std::size_t size);
        // More room, keeping the first kept bytes.
        void GrowKeeping(std::size_t kept);
        void Free();

    private:
        char* m_data = nullptr;
        std::size_t m_size = 0;
    };

    Buffer m_buffer;
    // The file of a Load that stopped at its limit, where it stopped, and
    // the piece given last.
    int m_pieceFd = -1;
    std::size_t m_pieceOffset = 0;
    std::size_t m_pieceLimit = 0;
    std::size_t m_pieceReportedSize = 0;
    std::string_view m_piece;
    void ClosePiece();
    // The folder of the last file stays open, so that the next file of the
    // same folder is opened by its name alone, without the kernel walking
    // the whole path again.
    std::string m_folder;
    int m_folderFd = -1;
    bool m_systemFolder = false;  // m_folder lies on a system file system
    // So many Loads in a row found their file in the page cache: read-ahead
    // has caught up, or was never needed.
    static constexpr int LoadsToCountAsCached = 16;
    int m_loadsFromCache = LoadsToCountAsCached;
    bool m_noWaitUnsupported = false;
};

// Tests: while one lives, no file system counts as one of the system's own
// (/proc, /sys, ...), so that only the bound on the bytes a file gives past
// its size stops an endless one.
class ScopedSystemFileSystemsUnknown {
public:
    ScopedSystemFileSystemsUnknown();
    ~ScopedSystemFileSystemsUnknown();
    ScopedSystemFileSystemsUnknown(const ScopedSystemFileSystemsUnknown&) = delete;
    ScopedSystemFileSystemsUnknown& operator=(const ScopedSystemFileSystemsUnknown&) = delete;
};
