#include "engine/hit_recorder.h"

#include <array>

#include "platform/code_page.h"
#include "platform/text.h"

namespace {

// A name standing in for a title. POSIX names, unlike Windows ones, may hold
// "<"; written as an entity it neither starts a tag in the page nor ends the
// sort key early when the page is written.
std::string NameAsTitle(std::string_view name) {
    std::string title;
    for (const char c : name) {
        if (c == '<') {
            title += "&lt;";
        } else {
            title += c;
        }
    }
    return title;
}

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void RemoveArticle(std::string& title) {
    // Only at the very start, and only when a space follows the article.
    for (const std::string_view article : {"THE ", "A ", "AN "}) {
        if (UpperCaseAscii(Copy(title, 1, static_cast<int>(article.size()))) == article) {
            Delete(title, 1, static_cast<int>(article.size()));
            return;
        }
    }
}

// Where the first "<title" start tag (any letter case, attributes allowed)
// ends, past its ">"; npos when there is none.
std::size_t FindTitleStart(std::string_view text) {
    static constexpr std::string_view Tag = "<TITLE";
    for (std::size_t at = text.find('<'); at != std::string_view::npos;
         at = text.find('<', at + 1)) {
        if (text.size() - at <= Tag.size()) break;
        std::size_t i = 1;
        while (i < Tag.size() && UpperAscii(text[at + i]) == Tag[i]) ++i;
        if (i < Tag.size()) continue;
        const char next = text[at + Tag.size()];
        if (next == '>') return at + Tag.size() + 1;
        if (next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '\f' ||
            next == '/') {
            const std::size_t close = text.find('>', at);
            return close == std::string_view::npos ? close : close + 1;
        }
    }
    return std::string_view::npos;
}

// Where the first "<TITLE>" in any letter case starts; npos when none does.
// Looked for in place: an upper-cased copy of the buffer would cost an
// allocation for every hit.
std::size_t FindTitleTag(std::string_view text) {
    static constexpr std::string_view Tag = "<TITLE>";
    for (std::size_t at = text.find('<'); at != std::string_view::npos;
         at = text.find('<', at + 1)) {
        if (text.size() - at < Tag.size()) break;
        std::size_t i = 1;
        while (i < Tag.size() && UpperAscii(text[at + i]) == Tag[i]) ++i;
        if (i == Tag.size()) return at;
    }
    return std::string_view::npos;
}

}  // namespace

std::string DocumentTitle(std::string_view hitBuffer, std::string_view name, bool smartNum) {
    const std::size_t tag = FindTitleTag(hitBuffer);
    if (tag == std::string_view::npos) {
        std::string title = NameAsTitle(name);
        if (!title.empty()) title[0] = UpperAscii(title[0]);
        return title;
    }
    const std::string_view rest = hitBuffer.substr(tag + 7);
    const std::size_t close = rest.find('<');
    std::string title(close == std::string_view::npos ? std::string_view() : rest.substr(0, close));
    if (title.empty()) return NameAsTitle(name);
    RemoveArticle(title);
    if (smartNum) AlignNumber(title);
    return title;
}

void AlignNumber(std::string& title) {
    // Positions below count from 1, as the rule is written.
    while (!title.empty() && title.back() == ' ') title.pop_back();
    const int length = static_cast<int>(title.size());
    int e = Pos(",", title);
    if (e == 0) e = length;
    if (e == 0) return;
    while (e > 0 && title[e - 1] != ' ') --e;
    const int s = e;
    while (e < length && IsDigit(title[e])) ++e;
    const int digits = e - s;
    if (digits > 0 && digits < 10) Insert(std::string(10 - digits, ' '), title, s);
}

std::string FileUrl(std::string_view path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    // The bytes a path's URL keeps as they stand.
    static constexpr auto Plain = [] {
        std::array<bool, 256> plain{};
        for (int c = 'a'; c <= 'z'; ++c) plain[c] = plain[c - 'a' + 'A'] = true;
        for (int c = '0'; c <= '9'; ++c) plain[c] = true;
        for (const char c : std::string_view("/-._~!$'()*+,;=:@")) {
            plain[static_cast<unsigned char>(c)] = true;
        }
        return plain;
    }();
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string url = "file:///";
    url.reserve(url.size() + path.size() + path.size() / 4);
    while (!path.empty()) {
        std::size_t run = 0;
        while (run < path.size() && Plain[static_cast<unsigned char>(path[run])]) ++run;
        url.append(path.substr(0, run));
        if (run == path.size()) break;
        const auto b = static_cast<unsigned char>(path[run]);
        url += '%';
        url += Hex[b >> 4];
        url += Hex[b & 15];
        path.remove_prefix(run + 1);
    }
    return url;
}

std::string ReadableTitle(std::string_view titleSource, const Charset& charset,
                          std::string_view name, bool* fromElement) {
    if (fromElement != nullptr) *fromElement = false;
    const std::size_t start = FindTitleStart(titleSource);
    if (start == std::string_view::npos) {
        std::string title = DisplayUtf8(name);
        if (!title.empty()) title[0] = UpperAscii(title[0]);
        return title;
    }
    const std::string_view rest = titleSource.substr(start);
    const std::size_t close = rest.find('<');
    std::string decoded;
    if (close != std::string_view::npos) {
        AppendReferencesDecoded(rest.substr(0, close), charset, true, true, decoded);
    }
    std::string title;
    for (const char c : decoded) {
        if (static_cast<unsigned char>(c) < 33) {
            if (!title.empty() && title.back() != ' ') title += ' ';
        } else {
            title += c;
        }
    }
    if (!title.empty() && title.back() == ' ') title.pop_back();
    if (title.empty()) return DisplayUtf8(name);
    if (fromElement != nullptr) *fromElement = true;
    return title;
}

ResultLine MakeResultLine(const SearchConfig& config, const std::string& folder,
                          const std::string& name, const DocumentHit& hit) {
    ResultLine result;
    result.Match = hit.Match;
    result.ClassicTitle = DocumentTitle(hit.HitBuffer, name, config.SMARTNUM);
    bool fromElement = false;
    result.Title = ReadableTitle(hit.TitleSource, *hit.TextCharset, name, &fromElement);
    // The reader sees the title whole; its order passes over a leading
    // article, as the classic page's always has.
    result.SortKey = result.Title;
    if (fromElement) RemoveArticle(result.SortKey);
    if (config.SMARTNUM && fromElement) AlignNumber(result.SortKey);
    result.Path.reserve(folder.size() + name.size());
    result.Path.append(folder).append(name);
    const std::string url = FileUrl(result.Path);
    result.Line.reserve(2 * result.ClassicTitle.size() + url.size() + 23);
    result.Line.append(result.ClassicTitle).append("<A HREF=\"").append(url).append("\">");
    result.Line.append(result.ClassicTitle).append("</A><BR>");
    return result;
}

void HitRecorder::RecordHit(ResultLine line, std::size_t walkOrder) {
    if (m_results.Add(std::move(line), walkOrder)) {
        m_events.DocumentFound(m_results.Last(), static_cast<std::size_t>(m_results.Count()));
    }
}
