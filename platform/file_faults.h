#pragma once
// A seam for tests: every file the program opens, reads or creates passes
// through FileFaultInjected first, so a test can make any of those steps fail
// for a chosen path. (Tests run as root, where permissions stop nothing.)
// Without a hook installed the check is one branch. An injected failure
// leaves errno as the system would: EACCES for Open, OpenFolder and Create,
// EIO for Read, ENOSPC for Write, so that the reason shown is the one a
// reader would meet.

#include <functional>
#include <string>

enum class FileOp {
    Open,        // opening a file for reading
    ReadAhead,   // opening a file only to have the kernel read it ahead (advice)
    OpenFolder,  // opening a folder to list it and open what it holds (path ends in a separator)
    Read,        // reading its bytes (a short read: "Stream read error")
    Create,      // creating or replacing a file
    Write,       // writing its bytes (disk full, I/O error)
};

// Returns true when the operation on path must fail.
using FileFaultHook = std::function<bool(FileOp op, const std::string& path)>;

// Installs hook; an empty hook removes it.
void SetFileFaultHook(FileFaultHook hook);
bool FileFaultInjected(FileOp op, const std::string& path);

// Installs a hook for the lifetime of the object (tests).
class ScopedFileFault {
public:
    explicit ScopedFileFault(FileFaultHook hook) { SetFileFaultHook(std::move(hook)); }
    ~ScopedFileFault() { SetFileFaultHook(nullptr); }
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};
