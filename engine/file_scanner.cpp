#include "engine/file_scanner.h"

#include <algorithm>
#include <charconv>

#include "engine/scan_window.h"
#include "platform/code_page.h"

namespace {

// The bytes of a hypertext hit handed to the hit recorder for its title.
constexpr std::size_t HitBufferSize = 1000;

}  // namespace

TFileScanner::TFileScanner(TSearchObserver& observer, const TSearchTexts& texts)
    : m_observer(observer), m_texts(texts) {
    m_window.resize(WindowSize);
}

bool TFileScanner::ScanFile(const std::string& fullPath, const std::string& name, TFileMode mode) {
    const bool matchCase = m_observer.MatchCase();
    const bool quick = m_observer.QuickSearch();
    const std::string_view needle = mode == TFileMode::Hypertext ? m_texts.Encoded : m_texts.Raw;
    m_hitBuffer.clear();
    const std::string_view data = m_loader.Load(fullPath);
    return quick ? QuickScan(data, mode, needle, matchCase)
                 : FullScan(data, name, mode, needle, matchCase);
}

bool TFileScanner::FullScan(std::string_view data, const std::string& name, TFileMode mode,
                            std::string_view needle, bool matchCase) {
    const bool hypertext = mode == TFileMode::Hypertext;
    const auto& fold = matchCase ? IdentityTable : LocaleUpperTable;
    // The tail kept after a window without a match, so that a match straddling
    // two windows is still found. Its length comes from the encoded text in
    // both modes.
    const std::size_t overlap = m_texts.Encoded.size();
    TFilterState state;
    std::size_t length = 0;
    bool found = false;
    while (state.Position < data.size()) {
        if (length >= WindowSize) {
            // A search text as long as the window: nothing was deleted, so the
            // window grows to the end of the file.
            const std::size_t needed = length + (data.size() - state.Position);
            if (m_window.size() < needed) m_window.resize(needed);
        }
        length = FillWindow(data, state, hypertext, fold, m_window.data(), length);
        found = ContainsNeedle(std::string_view(m_window.data(), length), needle);
        if (found) {
            if (hypertext) m_hitBuffer.assign(data.substr(0, HitBufferSize));
            break;
        }
        if (overlap < WindowSize) {
            const std::size_t drop = WindowSize - overlap;
            if (drop >= length) {
                length = 0;
            } else {
                std::copy(m_window.begin() + drop, m_window.begin() + length, m_window.begin());
                length -= drop;
            }
        }
        ShowProgress(name, state.Position);
        m_observer.UiPump();
        if (StoppedFlag) break;
    }
    return found;
}

bool TFileScanner::QuickScan(std::string_view data, TFileMode mode, std::string_view needle,
                             bool matchCase) {
    LineListText(data, matchCase ? IdentityTable : LocaleUpperTable, m_text);
    const bool found = ContainsNeedle(m_text, needle);
    if (found && mode == TFileMode::Hypertext) {
        LineListText(data, IdentityTable, m_hitBuffer, HitBufferSize);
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
