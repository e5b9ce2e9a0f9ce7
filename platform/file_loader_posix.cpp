#include "platform/file_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
}  // namespace

std::string_view TWholeFileLoader::Load(const std::string& path) {
    if (FileFaultInjected(FileOp::Open, path)) RaiseError("Cannot open file %s", path);
    // O_NONBLOCK: should a FIFO slip in, opening it must not wait for a writer;
    // fstat then turns it away.
    TFileHandle file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat info;
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        RaiseError("Cannot open file %s", path);
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    if (FileFaultInjected(FileOp::Read, path)) throw EVolscoutError("Stream read error");
    // The buffer only grows, so a run makes no allocation once it has met its
    // largest file.
    if (m_buffer.size() < size) m_buffer.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = read(file.Get(), m_buffer.data() + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw EVolscoutError("Stream read error");
        done += static_cast<std::size_t>(got);
    }
    return {m_buffer.data(), size};
}

void TWholeFileLoader::Release() {
    std::vector<char>().swap(m_buffer);
}
