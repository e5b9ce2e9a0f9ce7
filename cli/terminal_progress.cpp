#include "cli/terminal_progress.h"

#include <sys/ioctl.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include "cli/interrupt.h"
#include "output/results_output.h"
#include "platform/code_page.h"
#include "platform/translation.h"

namespace {

// About ten updates a second: enough to see the walk move, and cheap when
// the scanner reports every 10,000 characters.
constexpr auto StatusInterval = std::chrono::milliseconds(100);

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
    const std::string utf8 = DisplayUtf8(text);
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

TerminalProgress::TerminalProgress(std::string applicationTitle, std::ostream& statusStream,
                                   bool showProgress)
    : m_applicationTitle(std::move(applicationTitle)),
      m_statusStream(statusStream),
      m_showProgress(showProgress) {}

void TerminalProgress::Started() {
    m_busy = true;
}

void TerminalProgress::FileBegun(std::string_view /*folder*/, std::string_view name) {
    m_status.assign(name);
    if (m_showProgress && m_busy) DrawStatusLine();
}

void TerminalProgress::FileProgress(std::string_view name, std::uint64_t bytesRead) {
    WriteFileProgress(name, bytesRead, m_status);
    if (m_showProgress && m_busy) DrawStatusLine();
}

void TerminalProgress::DocumentFound(const ResultLine& /*document*/, std::size_t documentsFound) {
    m_found = documentsFound;
    if (m_showProgress && m_busy) DrawStatusLine();
}

// The walk is over: a Ctrl+C can no longer halt it, so it is held back while
// the page is written, and the status line makes room for the outcome.
void TerminalProgress::Finished(const SearchSummary& /*summary*/) {
    DeferInterrupts();
    m_busy = false;
    ClearStatusLine();
}

void TerminalProgress::DrawStatusLine() {
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDraw < StatusInterval) return;
    m_lastDraw = now;
    std::string caption = ToDisplayText(m_applicationTitle);
    if (m_found > 0) caption += ": " + FoundText(m_found);
    // Kept within one row, so that the carriage return goes back to its start.
    const std::string line =
        FitColumns(caption + "  " + ToDisplayText(m_status), TerminalColumns() - 1);
    m_statusStream << '\r' << line << "\x1b[K" << std::flush;
    m_statusShown = true;
}

void TerminalProgress::ClearStatusLine() {
    if (!m_statusShown) return;
    m_statusStream << "\r\x1b[K" << std::flush;
    m_statusShown = false;
}

IndexBuildProgress::IndexBuildProgress(std::string applicationTitle, std::ostream& statusStream,
                                       bool showProgress)
    : m_applicationTitle(std::move(applicationTitle)),
      m_statusStream(statusStream),
      m_showProgress(showProgress) {}

IndexBuildProgress::~IndexBuildProgress() {
    Clear();
}

void IndexBuildProgress::MadeAnew(const std::string& whyNot) {
    Clear();
    m_statusStream << "volscout-find: "
                   << ToDisplayText(SubstituteArguments(
                          Translate("volscout-find", "%1; a new index is made"), {whyNot}))
                   << '\n';
}

void IndexBuildProgress::DocumentRead(std::size_t done, std::size_t toRead,
                                      std::string_view path) {
    if (!m_showProgress) return;
    Draw(SubstituteArguments(Translate("volscout-find", "indexing %1 of %2"),
                             {std::to_string(done), std::to_string(toRead)}) +
             "  " + ToDisplayPath(path),
         done == toRead);
}

void IndexBuildProgress::Finishing() {
    if (m_showProgress) Draw(Translate("volscout-find", "writing the index"), true);
}

void IndexBuildProgress::Draw(const std::string& status, bool now) {
    const auto time = std::chrono::steady_clock::now();
    if (!now && time - m_lastDraw < StatusInterval) return;
    m_lastDraw = time;
    const std::string line =
        FitColumns(ToDisplayText(m_applicationTitle) + ": " + status, TerminalColumns() - 1);
    m_statusStream << '\r' << line << "\x1b[K" << std::flush;
    m_statusShown = true;
}

void IndexBuildProgress::Clear() {
    if (!m_statusShown) return;
    m_statusStream << "\r\x1b[K" << std::flush;
    m_statusShown = false;
}
