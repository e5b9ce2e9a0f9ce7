#include "engine/search_run.h"

#include "engine/directory_walk.h"
#include "engine/file_scanner.h"
#include "engine/frame_page.h"
#include "engine/hit_recorder.h"
#include "engine/result_list.h"
#include "platform/code_page.h"
#include "platform/collation.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "platform/text.h"

std::atomic<bool> StoppedFlag{true};

namespace {

std::array<const char*, 256> MakeEntityTable() {
    std::array<const char*, 256> table;
    table.fill("");
    table[38] = "&amp;";
    table[60] = "&lt;";
    table[62] = "&gt;";
    table[140] = "&OElig;";
    table[156] = "&oelig;";
    table[162] = "#";
    table[163] = "#";
    table[169] = "&copy;";
    // The accented letters, capitals from 192 and small ones from 224; the
    // gaps (208, 215, 222, 223, 240, 247, 254) stand for themselves.
    static constexpr const char* Capitals[32] = {
        "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",  "&AElig;",
        "&Ccedil;", "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;",
        "&Icirc;",  "&Iuml;",   nullptr,    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",
        "&Otilde;", "&Ouml;",   nullptr,    "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;",
        "&Uuml;",   "&Yacute;", nullptr,    nullptr};
    static constexpr const char* Smalls[32] = {
        "&agrave;", "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",
        "&ccedil;", "&egrave;", "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;",
        "&icirc;",  "&iuml;",   nullptr,    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",
        "&otilde;", "&ouml;",   nullptr,    "&oslash;", "&ugrave;", "&uacute;", "&ucirc;",
        "&uuml;",   "&yacute;", nullptr,    "&yuml;"};
    for (int i = 0; i < 32; ++i) {
        if (Capitals[i] != nullptr) table[192 + i] = Capitals[i];
        if (Smalls[i] != nullptr) table[224 + i] = Smalls[i];
    }
    return table;
}

}  // namespace

const std::array<const char*, 256> EntityTable = MakeEntityTable();

TSearchTexts MakeSearchTexts(std::string_view searchText, bool matchCase) {
    TSearchTexts texts;
    texts.Raw = matchCase ? std::string(searchText) : UpperCaseLocale(searchText);
    for (const char c : texts.Raw) {
        const auto b = static_cast<unsigned char>(c);
        const std::string_view entity = EntityTable[b];
        if (entity.empty()) {
            texts.Encoded += c;
        } else if (entity == "#") {
            texts.Encoded += "&#" + IntToStr(b) + ";";
        } else {
            texts.Encoded += entity;
        }
    }
    // "&eacute;" must meet the upper-cased file text as "&EACUTE;".
    if (!matchCase) UpperCaseLocaleInPlace(texts.Encoded);
    return texts;
}

std::string ResultsPagePath() {
    return UserDataFolder() + "/$Search.html";
}

namespace {

// Returns the window to its idle state on every way out of a run, errors
// included: EndBusy unless the run got to it, Idle, and StoppedFlag set.
class TIdleGuard {
public:
    explicit TIdleGuard(TSearchObserver& observer) : m_observer(observer) {}
    ~TIdleGuard() {
        if (m_busy) m_observer.EndBusy();
        m_observer.Idle();
        StoppedFlag = true;
    }
    TIdleGuard(const TIdleGuard&) = delete;
    TIdleGuard& operator=(const TIdleGuard&) = delete;

    void BeginBusy() {
        m_observer.BeginBusy();
        m_busy = true;
    }
    void EndBusy() {
        m_busy = false;
        m_observer.EndBusy();
    }

private:
    TSearchObserver& m_observer;
    bool m_busy = false;
};

// The search text as the page must show it: "<" would open a tag and "&" an
// entity ("a<b" would turn the rest of the heading bold), so those two are
// written as entities; every other byte, quotes included, stays as typed.
std::string PageText(std::string_view typed) {
    std::string text;
    for (const char c : typed) {
        if (c == '<') {
            text += "&lt;";
        } else if (c == '&') {
            text += "&amp;";
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace

TSearchRun::TSearchRun(TSearchObserver& observer, const TSearchConfig& config,
                       const TScopeMenu& scopes, std::string driveRoot, std::string pagePath)
    : m_observer(observer),
      m_config(config),
      m_scopes(scopes),
      m_driveRoot(std::move(driveRoot)),
      m_pagePath(std::move(pagePath)) {
    // Links are built from the folders walked, so they must be absolute.
    if (m_driveRoot.empty() || m_driveRoot.front() != PathDelimiter) {
        m_driveRoot = IncludeTrailingDelimiter(CurrentDirectory()) + m_driveRoot;
    }
    m_driveRoot = IncludeTrailingDelimiter(m_driveRoot);
}

void TSearchRun::Execute() {
    m_pageEntries.clear();
    m_unreadable.clear();
    const TSearchTexts texts = MakeSearchTexts(m_observer.SearchBoxText(), m_observer.MatchCase());
    StoppedFlag = false;
    TIdleGuard guard(m_observer);
    guard.BeginBusy();

    TCollator collator;
    TResultList results(collator);
    TFileScanner scanner(m_observer, texts);
    THitRecorder recorder(m_observer, m_config, results);
    TDirectoryWalk walk(m_observer, m_config, m_driveRoot, scanner, recorder);
    if (m_scopes.Visible) {
        SearchByScope(walk);
    } else {
        walk.SearchFromRoot("");
    }
    m_unreadable = walk.UnreadableFiles();
    guard.EndBusy();

    if (results.Empty()) {
        m_observer.SetCaption(m_observer.ApplicationTitle() + ": not found");
        return;
    }
    std::vector<TResultLine> lines = results.TakeLines();
    WritePage(lines);
    m_pageEntries = std::move(lines);
    ShellOpen(FramePageToOpen(m_config, m_driveRoot, m_pagePath));
}

void TSearchRun::SearchByScope(TDirectoryWalk& walk) {
    if (m_observer.ScopeTicked(0)) {
        walk.SearchFromRoot(m_config.ROOT);
        return;
    }
    // Each tick is read when the loop reaches its item, so one changed while
    // an earlier scope is searched still counts.
    for (std::size_t i = 1; i <= m_scopes.Items.size(); ++i) {
        if (!m_observer.ScopeTicked(static_cast<int>(i))) continue;
        const TScope scope = m_scopes.Items[i - 1];
        if (scope.Recursive) {
            walk.SearchFromRoot(scope.Path);
        } else {
            walk.SearchDirectory(scope.Path);
        }
        if (StoppedFlag) break;
    }
}

void TSearchRun::WritePage(const std::vector<TResultLine>& lines) {
    static constexpr char DQ = '"';
    const std::string header = "Search Results: " + std::string(1, DQ) +
                               PageText(m_observer.SearchBoxText()) + DQ + " (" +
                               IntToStr(static_cast<int>(lines.size())) + ")";
    // The page as one text, each line ended by CR LF.
    std::string page = "<HTML><HEAD><TITLE>" + header + "</TITLE></HEAD>\r<BODY BGCOLOR=" + DQ +
                       "#" + m_config.BGCOL + DQ + " TEXT=" + DQ + "#" + m_config.TEXTCOL + DQ +
                       "><BLOCKQUOTE><H2>" + header + "</H2><P>\r\n";
    std::size_t size = page.size() + 128;
    for (const TResultLine& result : lines) size += result.Line.size() + 2;
    page.reserve(size);
    for (const TResultLine& result : lines) {
        // Without the title that led the line while it was being ordered.
        const std::size_t link = result.Line.find('<');
        page.append(result.Line, link == std::string::npos ? 0 : link).append("\r\n");
    }
    if (StoppedFlag) page += "<BR><I>Search halted with Halt or ESC.</I>\r\n";
    page += "</P></BLOCKQUOTE></BODY></HTML>\r\n";
    WriteFileReplacing(m_pagePath, page);
}
