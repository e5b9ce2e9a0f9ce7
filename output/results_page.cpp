#include "output/results_page.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/charset.h"
#include "engine/hit_recorder.h"
#include "platform/code_page.h"
#include "platform/text.h"
#include "platform/translation.h"

namespace {

constexpr char DQ = '"';
constexpr std::string_view Ellipsis = "\u2026";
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
    escaped.reserve(text.size() + 16);
    const auto special = [](char c) { return c == '&' || c == '<' || c == '>' || c == '"'; };
    for (auto from = text.begin();;) {
        const auto at = std::find_if(from, text.end(), special);
        escaped.append(from, at);
        if (at == text.end()) break;
        switch (*at) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped += "&quot;";
        }
        from = at + 1;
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
    "input{font-size:1em;padding:.2em}"
    "#filter-box p{margin:.3em 0}"
    "fieldset{border:0;margin:.3em 0;padding:0}"
    "legend{float:left;margin-right:.5em;padding:0}"
    "input[type=radio]{margin:0 .2em 0 0;vertical-align:middle}"
    "ol#more{margin-top:0}";

// The page's script: the filter box and the order switch, and the entries
// past the first ones, rendered as the reader scrolls to them (a hundred at
// a time), so that a list of thousands appears at once and keeps up with
// typing. The entries past the first are written for a browser without
// script inside <noscript>, one to a line, which a browser with script reads
// as one text: the script takes each entry's HTML from there, and the
// places of each entry in the three orders from the data in the page. The
// text the filter reads is made from each entry's HTML while the page is
// idle. The page works whole without script.
constexpr std::string_view PageScript =
    "<script>\n"
    "(function(){\n"
    "var box=document.getElementById('filter-box'),input=document.getElementById('filter'),\n"
    "shown=document.getElementById('shown'),list=document.getElementById('results'),\n"
    "end=document.getElementById('list-end'),radios=document.querySelectorAll('#order input'),\n"
    "rest=document.getElementById('rest'),\n"
    "data=JSON.parse(document.getElementById('places').textContent),places=data.places,\n"
    "n=places.length/3,html=[],texts=[],made=0,names=['relevance','title','path'],perms={},\n"
    "order=data.order,query='',view=null,done,First=50,Chunk=100,\n"
    "Key='volscout.order',Refs={amp:'&',lt:'<',gt:'>',quot:'\"'},stored=null,i,lines,line;\n"
    "for(i=0;i<list.children.length;i++)html.push(list.children[i].innerHTML);\n"
    "if(rest){lines=rest.textContent.split('\\n');\n"
    "for(i=0;i<lines.length;i++){line=lines[i];\n"
    "if(line.slice(0,4)==='<li>')html.push(line.slice(4,line.length-5));}}\n"
    "done=list.children.length;\n"
    "function perm(name){var k=names.indexOf(name),p=perms[name],i;\n"
    "if(!p){p=new Array(n);for(i=0;i<n;i++)p[places[3*i+k]]=i;perms[name]=p;}return p;}\n"
    "function strip(h){var t='',i=0,j;\n"
    "while((j=h.indexOf('<',i))>=0){t+=h.slice(i,j);i=h.indexOf('>',j)+1;if(!i)return t;}\n"
    "t+=h.slice(i);\n"
    "if(t.indexOf('&')>=0)t=t.replace(/&(amp|lt|gt|quot);/g,function(m,e){return Refs[e];});\n"
    "return t.toLowerCase();}\n"
    "function readTexts(to){for(;made<to;made++)texts[made]=strip(html[made]);}\n"
    "function idle(){readTexts(Math.min(n,made+1000));if(made<n)setTimeout(idle,0);}\n"
    "function entries(from,to){var s='',i;for(i=from;i<to;i++)s+='<li>'+html[view[i]]+'</li>';"
    "return s;}\n"
    "function near(){return end.getBoundingClientRect().top<2*window.innerHeight;}\n"
    "function more(){if(done>=view.length)return;var to=Math.min(view.length,done+Chunk);\n"
    "list.insertAdjacentHTML('beforeend',entries(done,to));done=to;\n"
    "if(done<view.length)requestAnimationFrame(function(){if(near())more();});}\n"
    "function show(){var p=perm(order),i;\n"
    "if(!query){view=p;}else{readTexts(n);view=[];\n"
    "for(i=0;i<n;i++)if(texts[p[i]].indexOf(query)>=0)view.push(p[i]);}\n"
    "done=Math.min(view.length,First);list.innerHTML=entries(0,done);\n"
    "shown.textContent=query?shown.dataset.shown.replace('%1',view.length):'';\n"
    "if(done<view.length)requestAnimationFrame(function(){if(near())more();});}\n"
    "view=perm(order);\n"
    "try{stored=window.localStorage.getItem(Key);}catch(e){}\n"
    "if(stored&&stored!==order&&names.indexOf(stored)>=0){order=stored;show();}\n"
    "for(i=0;i<radios.length;i++){radios[i].checked=radios[i].value===order;\n"
    "radios[i].addEventListener('change',function(){if(!this.checked)return;order=this.value;\n"
    "try{window.localStorage.setItem(Key,order);}catch(e){}show();});}\n"
    "input.addEventListener('input',function(){query=input.value.toLowerCase();show();});\n"
    "box.hidden=false;\n"
    "if('IntersectionObserver' in window){new IntersectionObserver(function(seen){\n"
    "if(seen[0].isIntersecting)more();},{rootMargin:'0px 0px 100% 0px'}).observe(end);}\n"
    "else{while(done<view.length)more();}\n"
    "setTimeout(idle,0);\n"
    "})();\n"
    "</script>\n";

// An entry's HTML on one line of the page, which the script splits into
// entries: a line break of a name or title (never of a URL, which encodes
// it) as a character reference.
void AppendOnOneLine(std::string_view html, std::string& out) {
    // (find_first_of would look each byte up in the set with a call.)
    const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    for (auto from = html.begin();;) {
        const auto lineBreak = std::find_if(from, html.end(), isBreak);
        out.append(from, lineBreak);
        if (lineBreak == html.end()) break;
        out += *lineBreak == '\n' ? "&#10;" : "&#13;";
        from = lineBreak + 1;
    }
}

std::string_view OrderName(ResultOrder order) {
    switch (order) {
        case ResultOrder::Title:
            return "title";
        case ResultOrder::Path:
            return "path";
        case ResultOrder::Relevance:
            break;
    }
    return "relevance";
}

// The document's path under the collection: its folder, and its name, which
// tells apart documents of one folder that share a title.
std::string_view RelativePath(std::string_view path, std::string_view collection) {
    if (path.starts_with(collection)) path.remove_prefix(collection.size());
    return path;
}

// The span of a snippet's match widened to whole words, as a browser looks
// for a fragment's text only between word boundaries ("return" found in
// "Returns" is looked for as "Returns"): [start, end) of text, the snippet
// as one text.
std::pair<std::size_t, std::size_t> WholeWordsOf(UBreakIterator* words, const std::string& text,
                                                 std::size_t matchStart, std::size_t matchEnd) {
    auto start = static_cast<int32_t>(matchStart);
    auto end = static_cast<int32_t>(matchEnd);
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
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(end)};
}

// A text in a fragment directive, where "-", "," and "&" have meanings of
// their own.
std::string DirectiveText(std::string_view text) {
    return TextFragment(text).substr(std::string_view("#:~:text=").size());
}

// The words of a snippet that a later match's directive takes as context,
// so that it finds that match rather than an earlier one with the same text:
// up to three words before and after it, within the snippet.
constexpr int ContextWords = 3;

// The words of text, split at its spaces, without a "…" at either end (a
// snippet is cut after whole words unless a word is too long to hold).
std::vector<std::string_view> SnippetWords(std::string_view text) {
    if (text.starts_with(Ellipsis)) text.remove_prefix(Ellipsis.size());
    if (text.ends_with(Ellipsis)) text.remove_suffix(Ellipsis.size());
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t space = std::min(text.find(' ', at), text.size());
        if (space > at) words.push_back(text.substr(at, space - at));
        at = space + 1;
    }
    return words;
}

std::string JoinWords(const std::vector<std::string_view>& words, std::size_t from,
                      std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        if (!text.empty()) text += ' ';
        text += words[i];
    }
    return text;
}

std::string ContextBefore(std::string_view text) {
    const std::vector<std::string_view> words = SnippetWords(text);
    const std::size_t count = std::min<std::size_t>(words.size(), ContextWords);
    return JoinWords(words, words.size() - count, words.size());
}

std::string ContextAfter(std::string_view text) {
    const std::vector<std::string_view> words = SnippetWords(text);
    return JoinWords(words, 0, std::min<std::size_t>(words.size(), ContextWords));
}

// The link's text fragment: a directive for the first match, which the
// browser scrolls to, and one for each later match of the snippets, which it
// marks too, with the words around it. The first match as it stands follows
// as a last directive where it differs from its whole words, for where the
// page's text and the browser's part words differently.
std::string MatchFragment(UBreakIterator* words, const SearchMatch& match) {
    if (words == nullptr || match.Match.empty()) return TextFragment(match.Match);
    const std::string text = match.Before + match.Match + match.After;
    const auto [start, end] = WholeWordsOf(words, text, match.Before.size(),
                                           match.Before.size() + match.Match.size());
    const std::string widened = text.substr(start, end - start);
    std::string fragment = TextFragment(widened);
    for (const SnippetText& later : match.More) {
        if (later.Match.empty()) continue;
        const std::string laterText = later.Before + later.Match + later.After;
        const auto [from, to] = WholeWordsOf(words, laterText, later.Before.size(),
                                             later.Before.size() + later.Match.size());
        const std::string prefix = ContextBefore(std::string_view(laterText).substr(0, from));
        const std::string suffix = ContextAfter(std::string_view(laterText).substr(to));
        fragment += "&amp;text=";
        if (!prefix.empty()) fragment += DirectiveText(prefix) + "-,";
        fragment += DirectiveText(laterText.substr(from, to - from));
        if (!suffix.empty()) fragment += ",-" + DirectiveText(suffix);
    }
    if (widened != match.Match) fragment += "&amp;text=" + DirectiveText(match.Match);
    return fragment;
}

// One snippet, its match marked.
void AppendSnippet(std::string& page, const std::string& before, const std::string& match,
                   const std::string& after) {
    page += "<p class=\"snippet\">";
    page += EscapeHtml(before);
    if (!match.empty()) {
        page += "<mark>";
        page += EscapeHtml(match);
        page += "</mark>";
    }
    page += EscapeHtml(after);
    page += "</p>";
}

// The snippets of an entry: the first match's, then the later ones'.
void AppendSnippets(std::string& page, const SearchMatch& match) {
    AppendSnippet(page, match.Before, match.Match, match.After);
    for (const SnippetText& later : match.More) {
        AppendSnippet(page, later.Before, later.Match, later.After);
    }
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
    const ResultOrder order = request.Order;
    const auto orderChoice = [&](ResultOrder choice, const std::string& label) {
        return "<label><input type=\"radio\" name=\"order\" value=\"" +
               std::string(OrderName(choice)) + "\"" + (choice == order ? " checked" : "") +
               ">" + label + "</label>";
    };
    page += "<div id=\"filter-box\" hidden>\n<p><label for=\"filter\">" +
            PageText(Translate("ResultsPage", "Filter the list:")) +
            "</label><input type=\"search\" id=\"filter\"> <span id=\"shown\" "
            "aria-live=\"polite\" data-shown=\"" +
            PageText(Translate("ResultsPage", "%1 shown")) +
            "\"></span></p>\n<fieldset id=\"order\"><legend>" +
            PageText(Translate("ResultsPage", "Order:")) + "</legend>" +
            orderChoice(ResultOrder::Relevance, PageText(Translate("ResultsPage", "Relevance"))) +
            orderChoice(ResultOrder::Title, PageText(Translate("ResultsPage", "Title"))) +
            orderChoice(ResultOrder::Path, PageText(Translate("ResultsPage", "Path"))) +
            "</fieldset>\n</div>\n</header>\n<main>\n<ol id=\"results\">\n";
    std::size_t size = page.size() + 1024;
    for (const ResultLine& line : lines) {
        size += 2 * line.Path.size() + line.Title.size() + line.Match.Before.size() +
                line.Match.Match.size() + line.Match.After.size() + 200;
    }
    page.reserve(size);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> words(
        ubrk_open(UBRK_WORD, "en", nullptr, 0, &status), &ubrk_close);
    UBreakIterator* const wordBreaks = U_SUCCESS(status) ? words.get() : nullptr;
    MatchCounts matchCounts;
    // Each entry's HTML (the inside of its <li>), made once, on one line.
    std::string entry;
    std::string places = "{\"order\":\"" + std::string(OrderName(order)) + "\",\"places\":[";
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const ResultLine& line = lines[index];
        const SearchMatch& match = line.Match;
        entry.clear();
        entry += "<a href=\"";
        entry += FileUrl(line.Path);
        entry += MatchFragment(wordBreaks, match);
        entry += "\">";
        entry += EscapeHtml(line.Title);
        entry += "</a><br><span class=\"where\">";
        entry += EscapeHtml(DisplayUtf8(RelativePath(line.Path, request.Collection)));
        entry += "</span> \u00B7 ";
        entry += matchCounts.Text(match.Count);
        AppendSnippets(entry, match);
        if (index == PageFirstEntries) {
            // The rest in full for a browser without script; one with
            // script reads it as a single text, which costs next to nothing.
            page += "</ol>\n<noscript id=\"rest\"><ol id=\"more\" start=\"" +
                    std::to_string(index + 1) + "\">\n";
        }
        page += "<li>";
        AppendOnOneLine(entry, page);
        page += "</li>\n";
        if (index > 0) places += ',';
        places += std::to_string(line.RelevancePlace);
        places += ',';
        places += std::to_string(line.TitlePlace);
        places += ',';
        places += std::to_string(line.PathPlace);
    }
    places += "]}";
    page += lines.size() > PageFirstEntries ? "</ol></noscript>\n" : "</ol>\n";
    page += "<div id=\"list-end\"></div>\n";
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
    page += "</main>\n<script type=\"application/json\" id=\"places\">";
    page += places;
    page += "</script>\n";
    page += PageScript;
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
