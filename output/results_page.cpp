#include "output/results_page.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/charset.h"
#include "engine/hit_recorder.h"
#include "platform/code_page.h"
#include "platform/text.h"
#include "platform/translation.h"

namespace {

constexpr char DQ = '"';
// The classic page keeps the design's English; the other page translates it.
constexpr const char* HaltedNote =
    VOLSCOUT_TRANSLATE_NOOP("ResultsPage", "Search halted with Halt or ESC.");

// The search text in the classic page, which declares no character set and so
// is read as Windows-1252: each character that set holds as its byte, any
// other as a numeric reference; "<" and "&" as entities, so that "a<b" opens
// no tag. Every other character, quotes included, stays as typed.
std::string ClassicHeadingText(std::string_view typed) {
    const Charset& windows1252 = Charset::ForEncoding("windows-1252");
    std::string text;
    for (std::size_t at = 0; at < typed.size();) {
        const char32_t c = NextUtf8(typed, at);
        const int b = c == '<' || c == '&' ? -1 : windows1252.Encode(c);
        if (c == '<') {
            text += "&lt;";
        } else if (c == '&') {
            text += "&amp;";
        } else if (b >= 0) {
            text += static_cast<char>(b);
        } else {
            text += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
        }
    }
    return text;
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string TextFragment(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    if (text.empty()) return {};
    std::string fragment = "#:~:text=";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // "-", "," and "&" have meanings of their own in a text fragment.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '~';
        if (plain) {
            fragment += c;
        } else {
            fragment += '%';
            fragment += Hex[b >> 4];
            fragment += Hex[b & 15];
        }
    }
    return fragment;
}

namespace {

// The page's own look: the publisher's colours, the snippets and folders in
// the text colour too (only smaller), so that they read on any background.
constexpr std::string_view PageStyle =
    "body{font-family:sans-serif;line-height:1.4;margin:1.5em auto;max-width:60em;"
    "padding:0 1em}"
    "h1{font-size:1.4em;margin-bottom:.2em}"
    ".about{margin:.2em 0 1em}"
    "ol{padding-left:2.5em}"
    "li{margin:0 0 1em}"
    "li a{font-size:1.1em;color:inherit}"
    ".where{font-size:.85em;font-family:monospace,monospace}"
    ".snippet{margin:.2em 0 0}"
    "mark{background:#ffe066;color:#000}"
    "label{margin-right:.5em}"
    "input{font-size:1em;padding:.2em}";

// The filter box: hides the entries whose text does not hold what is typed.
// The page works whole without it. Each entry's text is read once, and only
// the entries whose state changes are touched, so that a list of thousands
// keeps up with typing.
constexpr std::string_view FilterScript =
    "<script>\n"
    "(function(){\n"
    "var input=document.getElementById('filter'),shown=document.getElementById('shown'),\n"
    "items=document.querySelectorAll('#results>li'),texts=null;\n"
    "document.getElementById('filter-box').hidden=false;\n"
    "input.addEventListener('input',function(){\n"
    "var q=input.value.toLowerCase(),n=0,i,show;\n"
    "if(!texts){texts=[];\n"
    "for(i=0;i<items.length;i++)texts.push(items[i].textContent.toLowerCase());}\n"
    "for(i=0;i<items.length;i++){show=texts[i].includes(q);"
    "if(items[i].hidden===show)items[i].hidden=!show;if(show)n++;}\n"
    "shown.textContent=q?shown.dataset.shown.replace('%1',n):'';});\n"
    "})();\n"
    "</script>\n";

// The document's path under the collection: its folder, and its name, which
// tells apart documents of one folder that share a title.
std::string_view RelativePath(std::string_view path, std::string_view collection) {
    if (path.starts_with(collection)) path.remove_prefix(collection.size());
    return path;
}

// The link's text fragment for a first match. A browser finds a fragment's
// text only between word boundaries, so "return" found in "Returns" is looked
// for as "Returns" first; the match as it stands follows as a second
// directive ("&amp;" in the attribute), for where the page's text runs two
// blocks together ("<td>return</td><td>value</td>" reads "returnvalue").
std::string MatchFragment(UBreakIterator* words, const SearchMatch& match) {
    if (words == nullptr || match.Match.empty()) return TextFragment(match.Match);
    const std::string text = match.Before + match.Match + match.After;
    auto start = static_cast<int32_t>(match.Before.size());
    auto end = static_cast<int32_t>(match.Before.size() + match.Match.size());
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    ubrk_setUText(words, utext, &status);
    if (U_SUCCESS(status)) {
        if (!ubrk_isBoundary(words, start)) start = std::max(ubrk_preceding(words, start), 0);
        if (!ubrk_isBoundary(words, end)) {
            const int32_t following = ubrk_following(words, end);
            if (following != UBRK_DONE) end = following;
        }
    }
    utext_close(utext);
    const std::string widened = text.substr(start, end - start);
    if (widened == match.Match) return TextFragment(match.Match);
    return TextFragment(widened) +
           "&amp;text=" + TextFragment(match.Match).substr(std::string_view("#:~:text=").size());
}

// The options that were on, in the reader's language.
std::string Options(const PageRequest& request) {
    std::string options;
    const auto add = [&](bool on, const std::string& name) {
        if (!on) return;
        if (!options.empty()) options += ", ";
        options += name;
    };
    add(request.MatchCase, Translate("ResultsPage", "Match Case"));
    add(request.MatchAccents, Translate("ResultsPage", "Match Accents"));
    add(request.QuickSearch, Translate("ResultsPage", "Quick Search"));
    add(request.WholeWords, Translate("ResultsPage", "Whole Words"));
    add(request.AllWords, Translate("ResultsPage", "All Words"));
    return options.empty() ? Translate("ResultsPage", "none") : options;
}

// A page text: the translation escaped, then its "%1", "%2"... replaced by
// arguments that are HTML already.
std::string PageText(const std::string& translated, std::initializer_list<std::string> html = {}) {
    return SubstituteArguments(EscapeHtml(translated), html);
}

// "3 matches" in the reader's language, looked up once for each count the
// page shows: a common word gives thousands of entries with a few counts.
class MatchCounts {
public:
    const std::string& Text(std::size_t count) {
        auto [at, added] = m_texts.try_emplace(count);
        if (added) {
            const int n = PluralCount(count);
            at->second = PageText(Translate("ResultsPage", "%n match(es)", nullptr, n));
        }
        return at->second;
    }

private:
    std::unordered_map<std::size_t, std::string> m_texts;
};

}  // namespace

std::string ResultsPage(const std::vector<ResultLine>& lines, const PageRequest& request) {
    const SearchConfig& config = request.Config;
    const int count = PluralCount(lines.size());
    const std::string searched = EscapeHtml(request.SearchText);
    const std::string collection =
        "<span class=\"where\">" + EscapeHtml(DisplayUtf8(request.Collection)) + "</span>";
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"" + EscapeHtml(TranslationLanguage()) +
        "\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        PageText(Translate("ResultsPage", "Search Results: “%1” (%2)"),
                 {searched, std::to_string(count)}) +
        "</title>\n<style>" + std::string(PageStyle) + "body{background:#" +
        EscapeHtml(config.BGCOL) + ";color:#" + EscapeHtml(config.TEXTCOL) +
        "}</style>\n</head>\n<body>\n<header>\n<h1>" +
        PageText(Translate("ResultsPage", "Search Results: “%1”"), {searched}) +
        "</h1>\n<p class=\"about\">" +
        PageText(Translate("ResultsPage", "%n document(s) in %1; options: %2", nullptr, count),
                 {collection, EscapeHtml(Options(request))}) +
        "</p>\n";
    if (!request.Scope.empty()) {
        page += "<p class=\"about\">" +
                PageText(Translate("ResultsPage", "Scope: %1"), {EscapeHtml(request.Scope)}) +
                "</p>\n";
    }
    if (request.Halted) {
        page += "<p><em>" + PageText(Translate("ResultsPage", HaltedNote)) + "</em></p>\n";
    }
    page += "<p id=\"filter-box\" hidden><label for=\"filter\">" +
            PageText(Translate("ResultsPage", "Filter the list:")) +
            "</label><input type=\"search\" id=\"filter\"> <span id=\"shown\" "
            "aria-live=\"polite\" data-shown=\"" +
            PageText(Translate("ResultsPage", "%1 shown")) +
            "\"></span></p>\n</header>\n<main>\n<ol id=\"results\">\n";
    std::size_t size = page.size() + 1024;
    for (const ResultLine& line : lines) {
        size += 2 * line.Path.size() + line.Title.size() + line.Match.Before.size() +
                line.Match.Match.size() + line.Match.After.size() + 160;
    }
    page.reserve(size);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> words(
        ubrk_open(UBRK_WORD, "en", nullptr, 0, &status), &ubrk_close);
    UBreakIterator* const wordBreaks = U_SUCCESS(status) ? words.get() : nullptr;
    MatchCounts matchCounts;
    for (const ResultLine& line : lines) {
        const SearchMatch& match = line.Match;
        page += "<li><a href=\"";
        page += FileUrl(line.Path);
        page += MatchFragment(wordBreaks, match);
        page += "\">";
        page += EscapeHtml(line.Title);
        page += "</a><br><span class=\"where\">";
        page += EscapeHtml(DisplayUtf8(RelativePath(line.Path, request.Collection)));
        page += "</span> \u00B7 ";
        page += matchCounts.Text(match.Count);
        page += "<p class=\"snippet\">";
        page += EscapeHtml(match.Before);
        if (!match.Match.empty()) {
            page += "<mark>";
            page += EscapeHtml(match.Match);
            page += "</mark>";
        }
        page += EscapeHtml(match.After);
        page += "</p></li>\n";
    }
    page += "</ol>\n";
    if (request.Unreadable != nullptr && !request.Unreadable->empty()) {
        const int unreadable = PluralCount(request.Unreadable->size());
        page += "<section aria-labelledby=\"unreadable\">\n<h2 id=\"unreadable\">" +
                PageText(
                    Translate("ResultsPage", "%n file(s) could not be read", nullptr, unreadable)) +
                "</h2>\n<ul>\n";
        for (const UnreadableFile& file : *request.Unreadable) {
            page += "<li><span class=\"where\">" + EscapeHtml(DisplayUtf8(file.Path)) +
                    "</span>: " + EscapeHtml(DisplayUtf8(file.Reason)) + "</li>\n";
        }
        page += "</ul>\n</section>\n";
    }
    page += "</main>\n";
    page += FilterScript;
    page += "</body>\n</html>\n";
    return page;
}

std::string ClassicResultsPage(const std::vector<ResultLine>& lines, const PageRequest& request) {
    const SearchConfig& config = request.Config;
    const std::string header = "Search Results: " + std::string(1, DQ) +
                               ClassicHeadingText(request.SearchText) + DQ + " (" +
                               IntToStr(static_cast<int>(lines.size())) + ")";
    // The page as one text, each line ended by CR LF.
    std::string page = "<HTML><HEAD><TITLE>" + header + "</TITLE></HEAD>\r<BODY BGCOLOR=" + DQ +
                       "#" + config.BGCOL + DQ + " TEXT=" + DQ + "#" + config.TEXTCOL + DQ +
                       "><BLOCKQUOTE><H2>" + header + "</H2><P>\r\n";
    std::size_t size = page.size() + 128;
    for (const ResultLine& result : lines) size += result.Line.size() + 2;
    page.reserve(size);
    for (const ResultLine& result : lines) {
        // Without the title that led the line while it was being ordered.
        const std::size_t link = result.Line.find('<');
        page.append(result.Line, link == std::string::npos ? 0 : link).append("\r\n");
    }
    if (request.Halted) page += "<BR><I>" + std::string(HaltedNote) + "</I>\r\n";
    if (request.Unreadable != nullptr && !request.Unreadable->empty()) {
        // Only when some document could not be read, which ended the search
        // of old: the classic page is otherwise unchanged.
        page += "<BR><I>" + IntToStr(static_cast<int>(request.Unreadable->size())) +
                " file(s) could not be read:</I>\r\n";
        for (const UnreadableFile& file : *request.Unreadable) {
            page += "<BR>" + EscapeHtml(file.Path) + ": " + EscapeHtml(file.Reason) + "\r\n";
        }
    }
    page += "</P></BLOCKQUOTE></BODY></HTML>\r\n";
    return page;
}
