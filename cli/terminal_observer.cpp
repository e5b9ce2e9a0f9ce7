#include "cli/terminal_observer.h"

#include <sys/ioctl.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include "cli/interrupt.h"
#include "engine/search_run.h"
#include "platform/code_page.h"

namespace {

// About ten updates a second: enough to see the walk move, and cheap when
// the scanner reports every 10,000 characters.
constexpr auto StatusInterval = std::chrono::milliseconds(100);

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

int TerminalColumns() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

// The first columns characters of UTF-8 text (one column each, which holds
// for the Latin text of the code page).
std::string FitColumns(const std::string& text, int columns) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80 && ++count > columns) return text.substr(0, i);
    }
    return text;
}

}  // namespace

std::string ToDisplayText(std::string_view text) {
    std::string utf8 = IsValidUtf8(text) ? std::string(text) : AnsiToUtf8(text);
    // Control characters from a document or a file name must not reach the
    // terminal, where they could move the cursor or rewrite the screen: C0
    // and DEL as single bytes, C1 (U+0080 to U+009F) as "\xC2" and one byte.
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 32 || c == 127) {
            shown += '?';
        } else if (c == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
            shown += '?';
            ++i;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

std::string ToDisplayPath(std::string_view path) {
    // C1 controls count as well, whether written as UTF-8 ("\xC2" and one
    // byte) or as a lone byte that is no part of a UTF-8 character: an 8-bit
    // terminal takes 0x9B as the start of a command.
    const auto* bytes = reinterpret_cast<const uint8_t*>(path.data());
    const auto length = static_cast<int32_t>(path.size());
    std::string shown;
    shown.reserve(path.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            // Not UTF-8: each byte stands alone.
            for (int32_t k = start; k < i; ++k) {
                const auto b = bytes[k];
                shown += b >= 0x80 && b < 0xA0 ? '?' : static_cast<char>(b);
            }
        } else if (c < 32 || (c >= 127 && c < 0xA0)) {
            shown += '?';
        } else {
            shown.append(
                path.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        }
    }
    return shown;
}

TerminalObserver::TerminalObserver(std::string searchText, std::string applicationTitle,
                                     TerminalTicks ticks, std::ostream& statusStream,
                                     bool showProgress)
    : m_searchText(std::move(searchText)),
      m_applicationTitle(std::move(applicationTitle)),
      m_ticks(std::move(ticks)),
      m_statusStream(statusStream),
      m_showProgress(showProgress),
      m_caption(m_applicationTitle) {}

void TerminalObserver::BeginBusy() {
    // The run clears StoppedFlag as it starts; a Ctrl+C that came before
    // that still halts it.
    if (Interrupted()) StoppedFlag.store(true);
    m_caption = m_applicationTitle;
    m_busy = true;
}

void TerminalObserver::ShowStatus(const std::string& text) {
    m_status = text;
    if (m_showProgress && m_busy) DrawStatusLine();
}

// The final caption ("...: found 3") comes after EndBusy and is printed as a
// line of its own; only the captions of the walk go into the status line.
void TerminalObserver::SetCaption(const std::string& text) {
    m_caption = text;
    if (m_showProgress && m_busy) DrawStatusLine();
}

void TerminalObserver::EndBusy() {
    DeferInterrupts();
    m_busy = false;
    ClearStatusLine();
}

bool TerminalObserver::ScopeTicked(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_ticks.Scopes.size() &&
           m_ticks.Scopes[index];
}

void TerminalObserver::DrawStatusLine() {
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDraw < StatusInterval) return;
    m_lastDraw = now;
    // Kept within one row, so that the carriage return goes back to its start.
    const std::string line = FitColumns(ToDisplayText(m_caption) + "  " + ToDisplayText(m_status),
                                        TerminalColumns() - 1);
    m_statusStream << '\r' << line << "\x1b[K" << std::flush;
    m_statusShown = true;
}

void TerminalObserver::ClearStatusLine() {
    if (!m_statusShown) return;
    m_statusStream << "\r\x1b[K" << std::flush;
    m_statusShown = false;
}
