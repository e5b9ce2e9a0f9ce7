#pragma once
// Whole-file loading for the scanners: each file is read once, in full, into
// one buffer that is reused from file to file, so scanning a collection makes
// no allocation per file once the buffer has grown to the largest file.

#include <string>
#include <string_view>
#include <vector>

class TWholeFileLoader {
public:
    // The file's bytes, valid until the next Load. Throws "Cannot open file %s"
    // (with path) when it cannot be opened or is not a regular file, and
    // "Stream read error" when it cannot be read in full.
    std::string_view Load(const std::string& path);
    // Gives the buffer's memory back (end of a run).
    void Release();

private:
    std::vector<char> m_buffer;
};
