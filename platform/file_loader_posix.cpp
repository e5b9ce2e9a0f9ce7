#include "platform/file_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/error.h"
#include "platform/file_faults.h"

namespace {
// Closes the descriptor on every path out of Load.
class TFileHandle {
public:
    explicit TFileHandle(int fd) : m_fd(fd) {}
    ~TFileHandle() {
        if (m_fd >= 0) close(m_fd);
    }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// O_NONBLOCK: should a FIFO slip in, opening it must not wait for a writer;
// fstat then turns it away.
constexpr int ReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

#ifdef O_PATH
constexpr int FolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
}  // namespace

TWholeFileLoader::~TWholeFileLoader() {
    CloseFolder();
}

void TWholeFileLoader::CloseFolder() {
    if (m_folderFd >= 0) close(m_folderFd);
    m_folderFd = -1;
    m_folder.clear();
}

int TWholeFileLoader::OpenFile(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (path.empty() || path.front() != '/' || slash == 0) return open(path.c_str(), ReadFlags);
    if (m_folderFd < 0 || m_folder.size() != slash || path.compare(0, slash, m_folder) != 0) {
        CloseFolder();
        m_folder.assign(path, 0, slash);
        m_folderFd = open(m_folder.c_str(), FolderFlags);
        // A folder that cannot be opened: the whole path gives the answer.
        if (m_folderFd < 0) {
            m_folder.clear();
            return open(path.c_str(), ReadFlags);
        }
    }
    return openat(m_folderFd, path.c_str() + slash + 1, ReadFlags);
}

std::string_view TWholeFileLoader::Load(const std::string& path) {
    if (FileFaultInjected(FileOp::Open, path)) RaiseError("Cannot open file %s", path);
    TFileHandle file(OpenFile(path));
    struct stat info;
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        RaiseError("Cannot open file %s", path);
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    if (FileFaultInjected(FileOp::Read, path)) throw EVolscoutError("Stream read error");
    // The buffer only grows, so a run makes no allocation once it has met its
    // largest file. The old bytes are not wanted: giving the old buffer back
    // before taking the new one keeps the peak at the largest file alone.
    if (m_buffer.size() < size) {
        std::vector<char>().swap(m_buffer);
        m_buffer.resize(size);
    }
    std::size_t done = 0;
    bool cacheHeldAll = true;
    if (size > 0 && !m_noWaitUnsupported) {
        // The first read takes only what the page cache holds: one call when it
        // holds the whole file, the usual case.
        iovec part{m_buffer.data(), size};
        const ssize_t got = preadv2(file.Get(), &part, 1, 0, RWF_NOWAIT);
        if (got > 0) done = static_cast<std::size_t>(got);
        if (got < 0 && (errno == EOPNOTSUPP || errno == ENOSYS)) m_noWaitUnsupported = true;
        cacheHeldAll = done == size || m_noWaitUnsupported;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::size_t left = size - done;
    while (done < size) {
        const ssize_t got =
            pread(file.Get(), m_buffer.data() + done, size - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw EVolscoutError("Stream read error");
        done += static_cast<std::size_t>(got);
    }
    // The cache also declines a read it holds the pages for (at a read-ahead
    // mark, say): only a rest that took disk time, more than 100 us and a
    // gigabyte a second, shows that the files come from the disk.
    if (!cacheHeldAll && std::chrono::steady_clock::now() - start >
                             std::chrono::microseconds(100) + std::chrono::nanoseconds(left)) {
        m_loadsFromCache = 0;
    } else if (m_loadsFromCache < LoadsToCountAsCached) {
        ++m_loadsFromCache;
    }
    return {m_buffer.data(), size};
}

void TWholeFileLoader::ReadAhead(const std::string& path) {
    if (FileFaultInjected(FileOp::Open, path)) return;
    TFileHandle file(OpenFile(path));
    struct stat info;
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    // The kernel reads on after the descriptor is closed.
    posix_fadvise(file.Get(), 0, 0, POSIX_FADV_WILLNEED);
}

void TWholeFileLoader::Release() {
    std::vector<char>().swap(m_buffer);
    CloseFolder();
}
