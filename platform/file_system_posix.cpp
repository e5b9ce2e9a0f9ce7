#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/vfs.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/text.h"
#include "platform/translation.h"

namespace {

std::function<bool(const std::string&)>& MediaProbe() {
    static std::function<bool(const std::string&)> probe;
    return probe;
}

bool IsOnUnwritableMediaReal(const std::string& path) {
    // A folder this user may not create files in is as unwritable as a disc:
    // a collection installed by another user would otherwise keep the window
    // from ever closing, since closing fails while the settings cannot be saved.
    if (access(path.c_str(), W_OK | X_OK) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS)) {
        return true;
    }
    struct statvfs vfs;
    if (statvfs(path.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0) return true;
#if defined(__linux__)
    constexpr unsigned long IsoFsMagic = 0x9660;
    constexpr unsigned long UdfMagic = 0x15013346;
    struct statfs fs;
    if (statfs(path.c_str(), &fs) == 0) {
        const auto type = static_cast<unsigned long>(fs.f_type);
        if (type == IsoFsMagic || type == UdfMagic) return true;
    }
#endif
    return false;
}

// The temporary files of WriteFileReplacing: ".volscout-PID-N.tmp".
constexpr std::string_view TemporaryPrefix = ".volscout-";
constexpr std::string_view TemporarySuffix = ".tmp";

std::string TemporaryName(pid_t pid, int attempt) {
    return std::string(TemporaryPrefix) + IntToStr(static_cast<int>(pid)) + "-" +
           IntToStr(attempt) + std::string(TemporarySuffix);
}

// The process id in a temporary name "PREFIX" + PID + "-" + N + ".tmp" (the
// name past its prefix given), or 0 when the name is not of that form.
pid_t TemporaryOwner(std::string_view rest) {
    if (rest.size() <= TemporarySuffix.size() || !rest.ends_with(TemporarySuffix)) return 0;
    rest.remove_suffix(TemporarySuffix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size() || dash > 9)
        return 0;
    long pid = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (i == dash) continue;
        if (c < '0' || c > '9') return 0;
        if (i < dash) pid = pid * 10 + (c - '0');
    }
    return static_cast<pid_t>(pid);
}

// A write killed before its rename leaves its temporary file behind. Those of
// a process that no longer exists are removed; one whose process lives may be
// a write in progress (a second copy of the program) and is kept. Besides the
// short names, the longer ones of earlier versions (".NAME.PID-N.tmp") of the
// file being replaced count as ours.
void RemoveStaleTemporaries(const std::string& folder, std::string_view name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    const std::string oldPrefix = "." + std::string(name) + ".";
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        pid_t owner = 0;
        if (entryName.starts_with(TemporaryPrefix)) {
            owner = TemporaryOwner(entryName.substr(TemporaryPrefix.size()));
        } else if (entryName.starts_with(oldPrefix)) {
            owner = TemporaryOwner(entryName.substr(oldPrefix.size()));
        }
        if (owner > 0 && owner != getpid() && kill(owner, 0) != 0 && errno == ESRCH) {
            stale.emplace_back(entryName);
        }
    }
    closedir(dir);
    for (const std::string& entryName : stale) {
        struct stat info;
        const std::string entryPath = folder + entryName;
        if (lstat(entryPath.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            unlink(entryPath.c_str());
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = EIO;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string CurrentDirectory() {
    std::string buffer(256, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            throw EVolscoutError(Translate("Messages", "Cannot read the current directory"));
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return buffer;
}

std::string IncludeTrailingDelimiter(std::string path) {
    if (!path.empty() && path.back() != PathDelimiter) path += PathDelimiter;
    return path;
}

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string RealPath(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string result = real;
    std::free(real);
    return result;
}

bool IsSymbolicLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool CreateFolder(const std::string& path) {
    return mkdir(path.c_str(), 0777) == 0;
}

namespace {
// Why the folders ForceFolders could not make were not made, by folder (no
// trailing separator), so that a file written into one later gives that
// reason ("Read-only file system") rather than the folder's absence.
std::mutex folderFailuresMutex;
std::map<std::string, int> folderFailures;

std::string WithoutTrailingDelimiter(std::string path) {
    while (path.size() > 1 && path.back() == PathDelimiter) path.pop_back();
    return path;
}

// The reason a folder could not be made, or 0.
int FolderFailure(const std::string& folder) {
    const std::lock_guard lock(folderFailuresMutex);
    const auto found = folderFailures.find(WithoutTrailingDelimiter(folder));
    return found == folderFailures.end() ? 0 : found->second;
}
}  // namespace

bool ForceFolders(const std::string& path) {
    if (path.empty()) return false;
    const std::string folder = WithoutTrailingDelimiter(path);
    // Each missing folder from the top down, so that a failure gives the
    // reason of the folder that could not be made.
    int error = 0;
    for (std::size_t end = folder.find(PathDelimiter, 1); error == 0;
         end = folder.find(PathDelimiter, end + 1)) {
        const std::string step = folder.substr(0, end);
        if (!FolderExists(step)) {
            if (FileFaultInjected(FileOp::Create, step + PathDelimiter)) {
                error = errno;
            } else if (mkdir(step.c_str(), 0777) != 0 && !(errno == EEXIST && FolderExists(step))) {
                error = errno;
            }
        }
        if (end == std::string::npos) break;
    }
    const std::lock_guard lock(folderFailuresMutex);
    if (error != 0) {
        folderFailures[folder] = error;
        return false;
    }
    folderFailures.erase(folder);
    return true;
}

std::string FindNameIgnoringCase(const std::string& folder, std::string_view name) {
    if (name.empty()) return {};
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return {};
    const std::string wanted = UpperCaseLocale(name);
    std::string found;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName == name) {
            found = entryName;
            break;
        }
        if (found.empty() && entryName.size() == wanted.size() && entryName != "." &&
            entryName != ".." && UpperCaseLocale(entryName) == wanted) {
            found = entryName;
        }
    }
    closedir(dir);
    return found;
}

std::string PathIgnoringCase(const std::string& folder, std::string_view name) {
    const std::string found = FindNameIgnoringCase(folder, name);
    return folder + (found.empty() ? std::string(name) : found);
}

std::string ResolveFolderIgnoringCase(const std::string& base, std::string_view relative) {
    std::string result = base;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view component = relative.substr(start, end - start);
        if (!component.empty()) {
            const std::string found = FindNameIgnoringCase(result, component);
            result += found.empty() ? std::string(component) : found;
            result += PathDelimiter;
        }
        start = end + 1;
    }
    return result;
}

std::string ToPlatformSeparators(std::string_view path) {
    std::string result(path);
    for (char& c : result) {
        if (c == '\\') c = PathDelimiter;
    }
    return result;
}

bool IsOnUnwritableMedia(const std::string& path) {
    const auto& probe = MediaProbe();
    return probe ? probe(path) : IsOnUnwritableMediaReal(path);
}

void SetUnwritableMediaProbe(std::function<bool(const std::string& path)> probe) {
    MediaProbe() = std::move(probe);
}

namespace {

// $variable/volscout, else ~/underHome/volscout. A relative value is invalid by
// the XDG rules and is ignored.
std::string UserFolder(const char* variable, const char* underHome) {
    const char* xdgHome = std::getenv(variable);
    if (xdgHome != nullptr && xdgHome[0] == '/') return std::string(xdgHome) + "/volscout";
    std::string home;
    if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
        home = env;
    } else if (const passwd* entry = getpwuid(getuid());
               entry != nullptr && entry->pw_dir != nullptr) {
        home = entry->pw_dir;
    } else {
        // No home at all: a folder of this user's own under /tmp.
        home = "/tmp/volscout-" + IntToStr(getuid());
        return home;
    }
    return home + "/" + underHome + "/volscout";
}

}  // namespace

std::string UserDataFolder() { return UserFolder("XDG_DATA_HOME", ".local/share"); }

std::string UserCacheFolder() { return UserFolder("XDG_CACHE_HOME", ".cache"); }

std::string CollectionFileStem(const std::string& collectionFolder) {
    std::string collection = collectionFolder;
    while (collection.size() > 1 && collection.back() == PathDelimiter) collection.pop_back();
    // FNV-1a, 64 bits: stable from run to run and from build to build, as
    // std::hash is not.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : collection) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    const std::string_view name =
        std::string_view(collection).substr(collection.find_last_of(PathDelimiter) + 1);
    std::string readable;
    for (const char c : name.substr(0, 40)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        readable += plain ? c : '_';
    }
    if (readable.empty() || readable.front() == '.') readable.insert(0, "collection");
    static constexpr char Hex[] = "0123456789abcdef";
    std::string digits(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) digits[static_cast<std::size_t>(i)] = Hex[hash & 15];
    return readable + "-" + digits;
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
    const auto fail = [&](std::string reason) {
        RaiseError(Translate("Messages", "Cannot create file %s"), path, std::move(reason));
    };
    if (FileFaultInjected(FileOp::Create, path)) fail(SystemErrorText(errno));

    // Only the entry itself is looked at, never what a link in its place
    // names: such a link is replaced by the new file like any old file, so
    // a link planted in a collection can never make us write elsewhere.
    struct stat info;
    const bool exists = lstat(path.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) fail(SystemErrorText(errno));
    if (exists && S_ISDIR(info.st_mode)) fail(SystemErrorText(EISDIR));
    if (exists && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
        fail(Translate("Messages", "Not a regular file"));

    const std::size_t slash = path.rfind(PathDelimiter);
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    RemoveStaleTemporaries(folder, slash == std::string::npos ? path : path.substr(slash + 1));

    // The temporary file is hidden, so a listing of the folder never shows it,
    // and its name is short, so that it fits whatever the length of the name
    // it replaces.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = folder + TemporaryName(getpid(), attempt);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        // A folder that is missing because it could not be made: its reason.
        const int folderFailure = errno == ENOENT ? FolderFailure(folder) : 0;
        fail(SystemErrorText(folderFailure != 0 ? folderFailure : errno));
    }

    // A replaced file keeps its permissions; a replaced link gives none.
    int error = 0;
    const auto check = [&error](bool ok) {
        if (!ok && error == 0) error = errno != 0 ? errno : EIO;
    };
    if (exists && S_ISREG(info.st_mode)) check(fchmod(fd, info.st_mode & 07777) == 0);
    if (error == 0) check(!FileFaultInjected(FileOp::Write, path) && WriteAll(fd, bytes));
    if (error == 0) check(fsync(fd) == 0);
    check(close(fd) == 0);
    if (error == 0) check(rename(temporary.c_str(), path.c_str()) == 0);
    if (error != 0) {
        unlink(temporary.c_str());
        fail(SystemErrorText(error));
    }
    // Make the rename itself durable; a folder that cannot be synced loses nothing.
    const int folderFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
}
