#pragma once
// Whether anything in a set of folders and files changed since each was
// watched: a file in one of the folders written, touched, made, removed or
// renamed, the folder itself removed or renamed, or a file watched on its
// own written or touched through any of its names. The watch hears what
// this machine's kernel does to its own file systems, so it vouches only
// for those (disks, sticks, discs, memory, overlays); a network or
// user-space file system, which another machine or program can change
// unheard, is never vouched for, and neither is anything once the system's
// limit on watches is reached. A file with several names (hard links) can
// be written through a folder that is not watched: such a file is watched
// on its own.

#include <cstdint>
#include <memory>
#include <string>

class ChangeWatch {
public:
    // Null when the system has no such watch.
    static std::unique_ptr<ChangeWatch> Start();
    ~ChangeWatch();
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;

    // Watches folder from now on. False, and Unchanged false from then on,
    // when it cannot be watched or not on the terms above.
    bool AddFolder(const std::string& folder);
    // Watches the file at path, in a folder watched, on its own.
    bool AddFile(const std::string& path);
    // True while nothing changed in any folder watched since it was added.
    bool Unchanged();
    // Whether a folder or file could not be watched for a lasting reason
    // (a file system the watch cannot hear in full, the system's limit on
    // watches), rather than because it was gone.
    bool Refused() const { return m_refused; }

private:
    explicit ChangeWatch(int descriptor) : m_descriptor(descriptor) {}
    // Watches path; false when it cannot be.
    bool Add(const std::string& path, std::uint32_t mask);

    int m_descriptor;
    bool m_changed = false;
    bool m_refused = false;
};
