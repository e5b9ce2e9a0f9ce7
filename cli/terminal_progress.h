#pragma once
// TerminalProgress: how volscout-find shows a run as it goes: one
// self-overwriting status line on standard error, only when that is a
// terminal, with the count found so far and the file being searched.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/search_events.h"
#include "index/index_builder.h"

// Code-page or document text for a UTF-8 terminal: passed through when it is
// valid UTF-8 already (file names, modern documents), else read as
// Windows-1252; control characters become "?".
std::string ToDisplayText(std::string_view text);
// A path as the file system names it, byte for byte, except control
// characters (C0, DEL and C1, as UTF-8 or as single bytes), which become "?"
// (they would break the line or drive the terminal).
std::string ToDisplayPath(std::string_view path);

class TerminalProgress : public SearchEvents {
public:
    // applicationTitle: code-page text. The status line goes to
    // statusStream, and only when showProgress (a terminal).
    TerminalProgress(std::string applicationTitle, std::ostream& statusStream,
                     bool showProgress);

    void Started() override;
    void FileBegun(std::string_view folder, std::string_view name) override;
    void FileProgress(std::string_view name, std::uint64_t bytesRead) override;
    void DocumentFound(const ResultLine& document, std::size_t documentsFound) override;
    void Finished(const SearchSummary& summary) override;

private:
    void DrawStatusLine();
    void ClearStatusLine();

    std::string m_applicationTitle;
    std::ostream& m_statusStream;
    bool m_showProgress;
    bool m_busy = false;
    std::size_t m_found = 0;
    std::string m_status;
    bool m_statusShown = false;
    std::chrono::steady_clock::time_point m_lastDraw{};
};

// How volscout-find shows an index build: the same status line (documents
// read of those to read, and the one read last) while standard error is a
// terminal, and why an index in place is made anew as a message of its own.
class IndexBuildProgress : public IndexBuildEvents {
public:
    IndexBuildProgress(std::string applicationTitle, std::ostream& statusStream,
                       bool showProgress);
    ~IndexBuildProgress() override;

    void MadeAnew(const std::string& whyNot) override;
    void DocumentRead(std::size_t done, std::size_t toRead, std::string_view path) override;
    void Finishing() override;
    // Takes the status line away (before the last line is printed).
    void Clear();

private:
    void Draw(const std::string& status, bool now);

    std::string m_applicationTitle;
    std::ostream& m_statusStream;
    bool m_showProgress;
    bool m_statusShown = false;
    std::chrono::steady_clock::time_point m_lastDraw{};
};
