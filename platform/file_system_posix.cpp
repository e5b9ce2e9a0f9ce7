#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/vfs.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/text.h"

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

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string CurrentDirectory() {
    std::string buffer(256, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) throw EVolscoutError("Cannot read the current directory");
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

bool CreateFolder(const std::string& path) {
    return mkdir(path.c_str(), 0777) == 0;
}

bool ForceFolders(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return FolderExists(path);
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

std::string UserDataFolder() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/volscout";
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
    return home + "/.local/share/volscout";
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
    if (FileFaultInjected(FileOp::Create, path)) RaiseError("Cannot create file %s", path);

    // A link is followed, so the file it names is replaced and the link stays.
    std::string target = path;
    struct stat info;
    const bool exists = stat(path.c_str(), &info) == 0;
    if (exists && S_ISREG(info.st_mode)) {
        struct stat linkInfo;
        if (lstat(path.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
            if (char* real = realpath(path.c_str(), nullptr)) {
                target = real;
                std::free(real);
            }
        }
    } else if (exists) {
        RaiseError("Cannot create file %s", path);  // a folder or a device
    }

    // The temporary file is hidden, so a listing of the folder never shows it.
    const std::size_t slash = target.rfind(PathDelimiter);
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary =
            folder + "." + name + "." + IntToStr(getpid()) + "-" + IntToStr(attempt) + ".tmp";
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) RaiseError("Cannot create file %s", path);

    bool ok = true;
    if (exists) ok = fchmod(fd, info.st_mode & 07777) == 0;
    ok = ok && !FileFaultInjected(FileOp::Write, path) && WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        RaiseError("Cannot create file %s", path);
    }
    // Make the rename itself durable; a folder that cannot be synced loses nothing.
    const int folderFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
}
