#include "platform/file_loader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "platform/dir_listing.h"
#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/system_files_posix.h"
#include "platform/translation.h"

namespace {
// Closes the descriptor on every path out of Load.
class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() {
        if (m_fd >= 0) close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// O_NONBLOCK: should a FIFO slip in, opening it must not wait for a writer,
// and reading it gives nothing or an error at once; fstat then turns it away.
constexpr int ReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Linux hands out at most this much in one read; a read that asks for more
// could end short of the end of a regular file.
constexpr std::size_t MaxSingleRead = std::size_t{1} << 30;
// The buffer grows in whole pages, always past the size of the file, at
// least doubling up to one huge page and in whole huge pages beyond.
constexpr std::size_t PageSize = 4096;
constexpr std::size_t HugePageSize = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t size, std::size_t step) {
    return (size + step - 1) / step * step;
}

// "Stream read error", with the system's reason when there is one; a file
// that ends before the size it reported has none of its own.
[[noreturn]] void RaiseReadError(int error) {
    const std::string reason =
        error != 0 ? SystemErrorText(error) : Translate("Messages", "the file ended early");
    throw EVolscoutError(Translate("Messages", "Stream read error"), reason);
}

// A file may grow a little while it is read; one that gives so much more
// than the size it reported has no end to read to (a file of a system file
// system that is not known as one, reporting no size).
constexpr std::size_t MaxBytesPastSize = std::size_t{16} << 20;

bool FarPastSize(std::size_t done, std::size_t reportedSize) {
    return done > reportedSize && done - reportedSize > MaxBytesPastSize;
}

[[noreturn]] void RaiseFarPastSize() {
    throw EVolscoutError(Translate("Messages", "Stream read error"),
                         Translate("Messages", "The file gives more bytes than its size"));
}

[[noreturn]] void RaiseSystemFile(const std::string& path) {
    RaiseError(Translate("Messages", "Cannot open file %s"), path,
               Translate("Messages", "A file of the system, not a document"));
}

std::atomic<std::size_t> largestBuffer{0};

#ifdef O_PATH
constexpr int FolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
}  // namespace

WholeFileLoader::~WholeFileLoader() {
    ClosePiece();
    CloseFolder();
}

void WholeFileLoader::CloseFolder() {
    if (m_folderFd >= 0) close(m_folderFd);
    m_folderFd = -1;
    m_folder.clear();
    m_systemFolder = false;
}

int WholeFileLoader::OpenFile(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (path.empty() || path.front() != '/' || slash == 0) {
        CloseFolder();
        return open(path.c_str(), ReadFlags);
    }
    if (m_folderFd < 0 || m_folder.size() != slash || path.compare(0, slash, m_folder) != 0) {
        CloseFolder();
        m_folder.assign(path, 0, slash);
        m_folderFd = open(m_folder.c_str(), FolderFlags);
        // A folder that cannot be opened: the whole path gives the answer.
        if (m_folderFd < 0) {
            m_folder.clear();
            return open(path.c_str(), ReadFlags);
        }
        m_systemFolder = posix::IsOnSystemFileSystem(m_folderFd);
    }
    return openat(m_folderFd, path.c_str() + slash + 1, ReadFlags);
}

void WholeFileLoader::ClosePiece() {
    if (m_pieceFd >= 0) close(m_pieceFd);
    m_pieceFd = -1;
}

std::string_view WholeFileLoader::LoadMore(std::size_t keep) {
    if (m_pieceFd < 0) return {};
    keep = std::min(keep, m_piece.size());
    if (m_buffer.Size() < keep + m_pieceLimit + 1) {
        const std::string kept(m_piece.substr(m_piece.size() - keep));
        m_buffer.Grow(keep + m_pieceLimit + 1);
        std::memcpy(m_buffer.Data(), kept.data(), keep);
    } else {
        std::memmove(m_buffer.Data(), m_piece.data() + m_piece.size() - keep, keep);
    }
    std::size_t done = 0;
    while (done < m_pieceLimit) {
        if (FarPastSize(m_pieceOffset + done, m_pieceReportedSize)) {
            ClosePiece();
            RaiseFarPastSize();
        }
        const ssize_t got = pread(m_pieceFd, m_buffer.Data() + keep + done,
                                  std::min(m_pieceLimit - done, MaxSingleRead),
                                  static_cast<off_t>(m_pieceOffset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ClosePiece();
            RaiseReadError(error);
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    m_pieceOffset += done;
    if (done < m_pieceLimit) ClosePiece();
    m_piece = {m_buffer.Data(), keep + done};
    return m_piece;
}

std::string_view WholeFileLoader::Load(const std::string& path, std::size_t limit) {
    ClosePiece();
    if (FileFaultInjected(FileOp::Open, path)) {
        RaiseError(Translate("Messages", "Cannot open file %s"), path, SystemErrorText(errno));
    }
    const int opened = OpenFile(path);
    if (m_systemFolder) {
        if (opened >= 0) close(opened);
        RaiseSystemFile(path);
    }
    return LoadOpened(opened, path, limit);
}

std::string_view WholeFileLoader::Load(const OpenFolder& folder, const std::string& name,
                                        const std::string& path, std::size_t limit) {
    ClosePiece();
    if (FileFaultInjected(FileOp::Open, path)) {
        RaiseError(Translate("Messages", "Cannot open file %s"), path, SystemErrorText(errno));
    }
    if (folder.HoldsSystemFile(name)) RaiseSystemFile(path);
    return LoadOpened(openat(folder.m_descriptor, name.c_str(), ReadFlags), path, limit);
}

std::string_view WholeFileLoader::LoadOpened(int opened, const std::string& path,
                                              std::size_t limit) {
    FileHandle file(opened);
    if (file.Get() < 0) RaiseError(Translate("Messages", "Cannot open file %s"), path, SystemErrorText(errno));
    if (FileFaultInjected(FileOp::Read, path)) RaiseReadError(errno);
    // The folder listing gives regular files only, and a read of a regular
    // file that returns less than asked has met the end: a file smaller than
    // the buffer costs one read and no fstat. The fstat is left for what the
    // first read cannot settle: an empty result, an error, or a full buffer
    // (the file may be larger, or not a regular file at all).
    std::size_t done = 0;
    if (m_buffer.Size() > 0) {
        const std::size_t asked = std::min({m_buffer.Size(), MaxSingleRead, limit});
        const auto start = std::chrono::steady_clock::now();
        ssize_t got;
        do {
            got = pread(file.Get(), m_buffer.Data(), asked, 0);
        } while (got < 0 && errno == EINTR);
        if (got > 0) done = static_cast<std::size_t>(got);
        if (got > 0 && done < asked) {
            // The buffer has held files before, so only the reading is timed.
            NoteLoad(TookDiskTime(start, done));
            m_piece = {m_buffer.Data(), done};
            return m_piece;
        }
    }
    struct stat info;
    if (fstat(file.Get(), &info) != 0)
        RaiseError(Translate("Messages", "Cannot open file %s"), path, SystemErrorText(errno));
    if (!S_ISREG(info.st_mode))
        RaiseError(Translate("Messages", "Cannot open file %s"), path,
                   Translate("Messages", "Not a regular file"));
    // Reached by a path whose folder could not be opened, or a link the
    // listing did not see.
    if (posix::IsOnSystemFileSystem(file.Get())) RaiseSystemFile(path);
    const auto reportedSize = static_cast<std::size_t>(info.st_size);
    const auto size = std::min(static_cast<std::size_t>(info.st_size), limit);
    // The buffer only grows, so a run makes no allocation once it has met its
    // largest file. The old bytes are not wanted: giving the old buffer back
    // before taking the new one keeps the peak at the largest file alone (the
    // bytes already read are read again). The spare room past the size lets
    // the next file of the same size end with a short read.
    if (m_buffer.Size() <= size) {
        m_buffer.Grow(size);
        done = 0;
    }
    done = std::min(done, size);
    bool cacheHeldAll = true;
    if (done < size && !m_noWaitUnsupported) {
        // Fresh memory makes even a read from the page cache slow, so here the
        // first read takes only what the cache holds: one call when it holds
        // the whole file, the usual case.
        iovec part{m_buffer.Data() + done, size - done};
        const ssize_t got = preadv2(file.Get(), &part, 1, static_cast<off_t>(done), RWF_NOWAIT);
        if (got > 0) done += static_cast<std::size_t>(got);
        if (got < 0 && (errno == EOPNOTSUPP || errno == ENOSYS)) m_noWaitUnsupported = true;
        cacheHeldAll = done == size || m_noWaitUnsupported;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::size_t left = size - done;
    while (done < size) {
        const ssize_t got =
            pread(file.Get(), m_buffer.Data() + done, size - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) RaiseReadError(errno);
        if (got == 0) RaiseReadError(0);
        done += static_cast<std::size_t>(got);
    }
    // The size is only what the file system reports: files of /proc and /sys
    // say 0 and hold text, a file may grow while it is read. Read on to the
    // end, so that such a file reads the same whatever the buffer held
    // before; for an ordinary file this is one read that returns nothing.
    for (;;) {
        if (done >= limit) {
            // The rest comes piece by piece (LoadMore), from the file kept open.
            m_pieceFd = dup(file.Get());
            if (m_pieceFd < 0) RaiseReadError(errno);
            m_pieceOffset = done;
            m_pieceLimit = limit;
            m_pieceReportedSize = reportedSize;
            break;
        }
        if (FarPastSize(done, reportedSize)) RaiseFarPastSize();
        if (done == m_buffer.Size()) m_buffer.GrowKeeping(done);
        const ssize_t got =
            pread(file.Get(), m_buffer.Data() + done,
                  std::min({m_buffer.Size() - done, MaxSingleRead, limit - done}),
                  static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) RaiseReadError(errno);
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    // The cache also declines a read it holds the pages for (at a read-ahead
    // mark, say): only the rest taking disk time shows that the files come
    // from the disk.
    NoteLoad(!cacheHeldAll && TookDiskTime(start, left));
    m_piece = {m_buffer.Data(), done};
    return m_piece;
}

bool WholeFileLoader::TookDiskTime(std::chrono::steady_clock::time_point start,
                                    std::size_t bytes) {
    // From the page cache a read runs at several gigabytes a second: one that
    // took more than 100 us and a gigabyte a second waited for the disk.
    return std::chrono::steady_clock::now() - start >
           std::chrono::microseconds(100) + std::chrono::nanoseconds(bytes);
}

void WholeFileLoader::NoteLoad(bool tookDiskTime) {
    if (tookDiskTime) {
        m_loadsFromCache = 0;
    } else if (m_loadsFromCache < LoadsToCountAsCached) {
        ++m_loadsFromCache;
    }
}

void WholeFileLoader::ReadAhead(const std::string& path) {
    if (FileFaultInjected(FileOp::ReadAhead, path)) return;
    AdviseReadAhead(OpenFile(path));
}

void WholeFileLoader::ReadAhead(const OpenFolder& folder, const std::string& name,
                                 const std::string& path) {
    if (FileFaultInjected(FileOp::ReadAhead, path)) return;
    AdviseReadAhead(openat(folder.m_descriptor, name.c_str(), ReadFlags));
}

void WholeFileLoader::AdviseReadAhead(int opened) {
    FileHandle file(opened);
    struct stat info;
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    // The kernel reads on after the descriptor is closed.
    posix_fadvise(file.Get(), 0, 0, POSIX_FADV_WILLNEED);
}

void WholeFileLoader::Release() {
    m_buffer.Free();
    CloseFolder();
}

void WholeFileLoader::Buffer::Grow(std::size_t size) {
    std::size_t room = std::max(RoundUp(size + 1, PageSize), std::min(2 * m_size, HugePageSize));
    if (room >= HugePageSize) room = RoundUp(room, HugePageSize);
    Free();
    // A huge page must start on a boundary of its size: map one more than
    // needed and give back the ends around the aligned part.
    const bool huge = room >= HugePageSize;
    const std::size_t mapped = huge ? room + HugePageSize : room;
    void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) throw std::bad_alloc();
    auto* data = static_cast<char*>(start);
    if (huge) {
        const std::size_t head = RoundUp(reinterpret_cast<std::uintptr_t>(data), HugePageSize) -
                                 reinterpret_cast<std::uintptr_t>(data);
        if (head > 0) munmap(data, head);
        munmap(data + head + room, HugePageSize - head);
        data += head;
#ifdef MADV_HUGEPAGE
        // Only a hint: without huge pages the memory works as well.
        madvise(data, room, MADV_HUGEPAGE);
#endif
    }
    m_data = data;
    m_size = room;
    std::size_t largest = largestBuffer.load(std::memory_order_relaxed);
    while (room > largest && !largestBuffer.compare_exchange_weak(largest, room)) {
    }
}

std::size_t WholeFileLoader::LargestBuffer() {
    return largestBuffer.load();
}

void WholeFileLoader::ResetLargestBuffer() {
    largestBuffer = 0;
}

void WholeFileLoader::Buffer::GrowKeeping(std::size_t kept) {
    const std::string saved(m_data, kept);
    Grow(2 * kept);
    std::memcpy(m_data, saved.data(), kept);
}

void WholeFileLoader::Buffer::Free() {
    if (m_data != nullptr) munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}
