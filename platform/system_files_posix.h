#pragma once
// Files of the system's own file systems (/proc, /sys and their kin): they
// hold the state of the running system, not documents, and some never end
// (/proc/self/pagemap) or report the size of all memory (/proc/kcore). The
// folder listing and the file loader pass them over. POSIX sources only.

namespace posix {

// Whether the file or folder open as descriptor lies on such a file system.
bool IsOnSystemFileSystem(int descriptor);
// The same for a path (links followed); false when it cannot be examined.
bool IsOnSystemFileSystem(const char* path);

}  // namespace posix
