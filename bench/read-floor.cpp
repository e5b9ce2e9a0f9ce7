// read-floor: the I/O floor that bench/compare sets beside the searchers.
// Walks a folder as a search walks it (a folder's own files before its
// subfolders, names beginning with "." skipped, one file system) and reads
// every "*.htm*" file whole into one reused buffer, doing nothing with the
// bytes: no scanner of the same files can take less time than this.
// Built and run by bench/compare; standalone, no project libraries.
//
// Usage: read-floor [--mmap] DIR
//   --mmap  map each file (populated) instead of reading it, to compare the two.
// Prints the number of files and bytes read; exit 2 on a usage or I/O error.

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct FloorState {
    bool UseMmap = false;
    dev_t Device = 0;
    std::vector<char> Buffer;  // reused for every file: no allocation per file
    unsigned long long Files = 0;
    unsigned long long Bytes = 0;
};

// Where the mapped pages' first bytes go, so that touching them is not optimised away.
volatile unsigned char PageSink = 0;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "read-floor: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(2);
}

bool IsDocument(const char* name) {
    return fnmatch("*.htm*", name, 0) == 0;
}

// Reads one file whole with the handful of calls a scanner of small files
// cannot avoid, as the scanner's loader does: open, one read into the reused
// buffer, close. Only a read that fills the buffer asks for the size (fstat)
// and grows the buffer; the listing said the file is a regular one.
void ReadFile(FloorState& state, int dirFd, const char* name, const std::string& path) {
    int fd = openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) Fail("cannot open " + path);
    if (state.UseMmap) {
        struct stat info {};
        if (fstat(fd, &info) != 0) Fail("cannot stat " + path);
        const size_t size = static_cast<size_t>(info.st_size);
        if (size > 0) {
            void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (map == MAP_FAILED) Fail("cannot map " + path);
            const auto* bytes = static_cast<const unsigned char*>(map);
            for (size_t at = 0; at < size; at += 4096) PageSink = bytes[at];
            munmap(map, size);
        }
        state.Bytes += size;
    } else {
        size_t total = 0;
        for (;;) {
            if (total == state.Buffer.size()) {
                struct stat info {};
                if (fstat(fd, &info) != 0) Fail("cannot stat " + path);
                const size_t room = static_cast<size_t>(info.st_size) + 4096;
                state.Buffer.resize(std::max(room, 2 * state.Buffer.size()));
            }
            ssize_t got = read(fd, state.Buffer.data() + total, state.Buffer.size() - total);
            if (got < 0) {
                if (errno == EINTR) continue;
                Fail("cannot read " + path);
            }
            total += static_cast<size_t>(got);
            // A short read of a regular file means its end: no extra read for EOF.
            if (got == 0 || total < state.Buffer.size()) break;
        }
        state.Bytes += total;
    }
    close(fd);
    ++state.Files;
}

void ReadTree(FloorState& state, int dirFd, const std::string& path) {
    DIR* dir = fdopendir(dirFd);
    if (dir == nullptr) Fail("cannot list " + path);
    std::vector<std::string> subfolders;
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.') continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            // A link counts when it names a regular file; linked folders are
            // not entered, so the walk meets no loop and no file twice.
            struct stat info {};
            if (fstatat(dirfd(dir), name, &info, 0) != 0) continue;
            if (S_ISREG(info.st_mode))
                type = DT_REG;
            else if (S_ISDIR(info.st_mode) && type == DT_UNKNOWN)
                type = DT_DIR;
            else
                continue;
        }
        if (type == DT_DIR)
            subfolders.emplace_back(name);
        else if (type == DT_REG && IsDocument(name))
            ReadFile(state, dirfd(dir), name, path + name);
    }
    for (const std::string& name : subfolders) {
        // O_NOFOLLOW: a link to a folder is never entered, whether the entry
        // said so (DT_LNK) or only the stat behind DT_UNKNOWN could tell.
        int childFd =
            openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (childFd < 0) continue;
        struct stat info {};
        if (fstat(childFd, &info) != 0 || info.st_dev != state.Device) {
            close(childFd);
            continue;
        }
        ReadTree(state, childFd, path + name + "/");
    }
    closedir(dir);
}

}  // namespace

int main(int argc, char** argv) {
    FloorState state;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--mmap") == 0) {
        state.UseMmap = true;
        first = 2;
    }
    if (argc != first + 1 || argv[first][0] == '-') {
        std::fprintf(stderr, "usage: read-floor [--mmap] DIR\n");
        return 2;
    }
    const char* root = argv[first];
    int rootFd = open(root, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) Fail(std::string("cannot open ") + root);
    struct stat info {};
    if (fstat(rootFd, &info) != 0) Fail(std::string("cannot stat ") + root);
    state.Device = info.st_dev;
    std::string path = root;
    if (path.back() != '/') path += '/';
    ReadTree(state, rootFd, path);
    std::printf("%llu files, %llu bytes\n", state.Files, state.Bytes);
    return 0;
}
