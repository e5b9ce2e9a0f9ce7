#pragma once
// The file scanner: decides whether one file contains the search text, with
// the full scan (markup dropped, white space runs as one space, a bounded
// window compared as it fills) or the quick scan (one comparison over the whole
// text), and keeps the HitBuffer the hit recorder takes the title from. The
// directory walk calls ScanFile for every candidate file of a run.

#include <optional>
#include <string>
#include <string_view>

#include "engine/folded_search.h"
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

    // Whether the last file had to wait for the disk (not all of it was in
    // the page cache); the walk then has the next files read ahead.
    bool ReadsFromDisk() const { return m_loader.ReadsFromDisk(); }
    // Has the kernel start reading a file that is to be scanned soon.
    void ReadAhead(const std::string& fullPath) { m_loader.ReadAhead(fullPath); }

    // After a hit: the first 1,000 bytes of a hypertext file (as stored for the
    // full scan, in line-list form for the quick scan); empty for a text file.
    const std::string& HitBuffer() const { return m_hitBuffer; }

private:
    bool FullScan(std::string_view data, const std::string& name, TFileMode mode,
                  const TFoldedNeedle& needle);
    bool QuickScan(std::string_view data, TFileMode mode, const TFoldedNeedle& needle);
    void ShowProgress(const std::string& name, std::size_t position);
    const TFoldedNeedle& NeedleFor(TFileMode mode, bool matchCase);

    TSearchObserver& m_observer;
    const TSearchTexts& m_texts;
    TWholeFileLoader m_loader;
    // Reused from window to window and file to file: no allocation per byte,
    // window or file once they have grown. The window holds the file's
    // filtered bytes as they stand; the search folds them as it compares.
    std::string m_window;
    std::string m_text;
    std::string m_status;
    std::string m_hitBuffer;
    // The needle of the last file, made again only when the mode or Match
    // Case changes.
    std::optional<TFoldedNeedle> m_needle;
    TFileMode m_needleMode = TFileMode::Hypertext;
    bool m_needleMatchCase = false;
};
