#include "engine/file_scanner.h"

#include <charconv>
#include <cstring>

#include "engine/markup_filter.h"
#include "engine/scan_window.h"
#include "platform/code_page.h"

namespace {

// The bytes of a hypertext hit handed to the hit recorder for its title.
constexpr std::size_t HitBufferSize = 1000;

// The quick scan's text view is made in pieces of about this many characters
// when the needle holds a line break, so that no copy of a whole file is made.
constexpr std::size_t TextViewPiece = 64 * 1024;

}  // namespace

TFileScanner::TFileScanner(TSearchObserver& observer, const TSearchTexts& texts)
    : m_observer(observer), m_texts(texts) {
    m_window.resize(WindowSize + FilterSlack);
}

bool TFileScanner::ScanFile(const std::string& fullPath, const std::string& name, TFileMode mode) {
    const bool matchCase = m_observer.MatchCase();
    const bool quick = m_observer.QuickSearch();
    const TFoldedNeedle& needle = NeedleFor(mode, matchCase);
    m_hitBuffer.clear();
    const std::string_view data = m_loader.Load(fullPath);
    return quick ? QuickScan(data, mode, needle) : FullScan(data, name, mode, needle);
}

const TFoldedNeedle& TFileScanner::NeedleFor(TFileMode mode, bool matchCase) {
    if (!m_needle || m_needleMode != mode || m_needleMatchCase != matchCase) {
        // Without Match Case the needle is upper-case already and the file's
        // bytes are upper-cased as they are compared.
        m_needle.emplace(mode == TFileMode::Hypertext ? m_texts.Encoded : m_texts.Raw,
                         matchCase ? IdentityFold : LocaleUpperTable);
        m_needleMode = mode;
        m_needleMatchCase = matchCase;
    }
    return *m_needle;
}

bool TFileScanner::FullScan(std::string_view data, const std::string& name, TFileMode mode,
                            const TFoldedNeedle& needle) {
    const bool hypertext = mode == TFileMode::Hypertext;
    // The tail kept after a window without a match, so that a match straddling
    // two windows is still found. Its length comes from the encoded text in
    // both modes.
    const std::size_t overlap = m_texts.Encoded.size();
    TMarkupFilterState state;
    std::size_t length = 0;
    bool found = false;
    while (state.Position < data.size()) {
        if (length >= WindowSize) {
            // A search text as long as the window: nothing was deleted, so the
            // window grows to the end of the file.
            const std::size_t needed = length + (data.size() - state.Position) + FilterSlack;
            if (m_window.size() < needed) m_window.resize(needed);
        }
        length = FilterMarkup(data, state, hypertext, m_window.data(), length, WindowSize);
        found = needle.OccursIn(std::string_view(m_window.data(), length));
        if (found) {
            if (hypertext) m_hitBuffer.assign(data.substr(0, HitBufferSize));
            break;
        }
        length = KeepOverlap(m_window.data(), length, overlap);
        ShowProgress(name, state.Position);
        m_observer.UiPump();
        if (StoppedFlag) break;
    }
    return found;
}

bool TFileScanner::QuickScan(std::string_view data, TFileMode mode, const TFoldedNeedle& needle) {
    const std::string_view pattern = needle.Needle();
    bool found = false;
    if (pattern.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos) {
        // A needle without a line break or NUL lies within one line of the text
        // view wherever it occurs, and the lines are the file's own bytes: so
        // it occurs in the view exactly when it occurs in the file before the
        // first NUL. One pass over the file's bytes, no copy; the NUL is
        // looked for only before a match, which holds none itself.
        const std::size_t at = needle.FindIn(data);
        found = at != std::string_view::npos && std::memchr(data.data(), '\0', at) == nullptr;
    } else {
        const std::string_view text = CutAtFirstNul(data);
        // The view itself, piece by piece, each piece keeping the end of the
        // one before as overlap for a match that straddles them.
        const std::size_t keep = pattern.size() > 1 ? pattern.size() - 1 : 0;
        std::size_t position = 0;
        m_text.clear();
        while (!found && position < text.size()) {
            if (m_text.size() > keep) m_text.erase(0, m_text.size() - keep);
            position = AppendTextView(text, position, m_text, TextViewPiece + keep);
            found = needle.OccursIn(m_text);
        }
    }
    if (found && mode == TFileMode::Hypertext) {
        // Every byte gives at least one character of the view, so its first
        // 1,000 characters come from the first 1,001 bytes (the one past them
        // can only pair with a CR, which gives CR LF either way).
        AppendTextView(CutAtFirstNul(data.substr(0, HitBufferSize + 1)), 0, m_hitBuffer,
                       HitBufferSize);
        if (m_hitBuffer.size() > HitBufferSize) m_hitBuffer.resize(HitBufferSize);
    }
    return found;
}

void TFileScanner::ShowProgress(const std::string& name, std::size_t position) {
    // Kilobytes consumed so far, markup included, in steps of five.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, position / 5120 * 5).ptr;
    m_status.assign(name);
    m_status += ' ';
    m_status.append(digits, end);
    m_status += 'k';
    m_observer.ShowStatus(m_status);
}
