#include "engine/hit_recorder.h"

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

}  // namespace

std::string DocumentTitle(std::string_view hitBuffer, std::string_view name, bool smartNum) {
    const int tag = Pos("<TITLE>", UpperCaseAscii(hitBuffer));
    if (tag == 0) {
        std::string title = NameAsTitle(name);
        if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] -= 'a' - 'A';
        return title;
    }
    const std::string_view rest = hitBuffer.substr(static_cast<std::size_t>(tag) + 6);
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
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string url = "file:///";
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 33 || c == '%' || c == '#' || c == '?' || c == '"') {
            url += '%';
            url += Hex[b >> 4];
            url += Hex[b & 15];
        } else {
            url += c;
        }
    }
    return url;
}

void THitRecorder::RecordHit(const std::string& name, std::string_view hitBuffer,
                             const std::string& folder) {
    TResultLine result;
    result.Title = DocumentTitle(hitBuffer, name, m_config.SMARTNUM);
    result.Path = folder + name;
    result.Line =
        result.Title + "<A HREF=\"" + FileUrl(result.Path) + "\">" + result.Title + "</A><BR>";
    m_results.Add(std::move(result));
    m_observer.SetCaption(m_observer.ApplicationTitle() + ": found " + IntToStr(m_results.Count()));
    m_observer.UiPump();
}
