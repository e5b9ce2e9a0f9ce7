#pragma once
// The file scanner: decides whether one file contains the search text, with
// the full scan (markup dropped, white space runs as one space, a bounded
// window compared as it fills) or the quick scan (one comparison over the whole
// text), and keeps the HitBuffer the hit recorder takes the title from. The
// directory walk calls ScanFile for every candidate file of a run.

#include <string>
#include <string_view>

#include "engine/search_observer.h"
#include "engine/search_run.h"
#include "platform/file_loader.h"

enum class TFileMode {
    Hypertext,  // "*." + EXT: markup skipped, the needle is SearchTexts.Encoded
    Text,       // "*.txt": every byte counts, the needle is SearchTexts.Raw
};

class TFileScanner {
public:
    // texts must outlive the scanner.
    TFileScanner(TSearchObserver& observer, const TSearchTexts& texts);

    // Match Case and Quick Search are read from the window for each file.
    // Throws "Cannot open file %s" (fullPath) or "Stream read error".
    bool ScanFile(const std::string& fullPath, const std::string& name, TFileMode mode);

    // After a hit: the first 1,000 bytes of a hypertext file (as stored for the
    // full scan, in line-list form for the quick scan); empty for a text file.
    const std::string& HitBuffer() const { return m_hitBuffer; }

private:
    bool FullScan(std::string_view data, const std::string& name, TFileMode mode,
                  std::string_view needle, bool matchCase);
    bool QuickScan(std::string_view data, TFileMode mode, std::string_view needle, bool matchCase);
    void ShowProgress(const std::string& name, std::size_t position);

    TSearchObserver& m_observer;
    const TSearchTexts& m_texts;
    TWholeFileLoader m_loader;
    // Reused from window to window and file to file: no allocation per byte,
    // window or file once they have grown.
    std::string m_window;
    std::string m_text;
    std::string m_status;
    std::string m_hitBuffer;
};
