#include "engine/page_text.h"

#include <algorithm>
#include <array>

#include "engine/markup_filter.h"

namespace {

// The elements whose tags start or end a block of the page.
constexpr std::array<std::string_view, 42> BlockElements = {
    "address", "article", "aside", "blockquote", "body", "br", "caption", "dd", "details",
    "div", "dl", "dt", "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3",
    "h4", "h5", "h6", "head", "header", "hr", "html", "li", "main", "nav", "ol", "option",
    "p", "pre", "section", "summary", "table", "td", "th", "title", "tr", "ul"};

bool IsBlockTag(std::string_view tag) {
    // tag: what follows "<", up to its ">".
    std::size_t at = !tag.empty() && tag.front() == '/' ? 1 : 0;
    std::string name;
    while (at < tag.size() && name.size() < 12 &&
           ((tag[at] >= 'a' && tag[at] <= 'z') || (tag[at] >= 'A' && tag[at] <= 'Z') ||
            (tag[at] >= '0' && tag[at] <= '9'))) {
        const char c = tag[at++];
        name += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return std::binary_search(BlockElements.begin(), BlockElements.end(), name);
}

// The filter of the full scan, with block tags as white space.
std::size_t FilterBlocksApart(std::string_view text, char* out) {
    std::size_t length = 0;
    bool previousIsSpace = false;
    for (std::size_t at = 0; at < text.size();) {
        const auto b = static_cast<unsigned char>(text[at]);
        if (b == '<') {
            const std::size_t close = text.find('>', at + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            const bool block = IsBlockTag(text.substr(at + 1, end - at - 1));
            at = close == std::string_view::npos ? text.size() : close + 1;
            if (block && !previousIsSpace) out[length++] = ' ';
            previousIsSpace = previousIsSpace || block;
            continue;
        }
        const bool isSpace = b < 33;
        if (!(isSpace && previousIsSpace)) out[length++] = static_cast<char>(isSpace ? ' ' : b);
        previousIsSpace = isSpace;
        ++at;
    }
    return length;
}

}  // namespace

void ReadPageText(std::string_view text, const TCharset& charset, bool hypertext,
                  std::string& scratch, std::string& out, bool blocksApart) {
    out.clear();
    // The whole text at once: a limit past its end lets the filter run on.
    if (scratch.size() < text.size() + 1 + FilterSlack) scratch.resize(text.size() + 1 + FilterSlack);
    TMarkupFilterState state;
    const std::size_t length =
        hypertext && blocksApart
            ? FilterBlocksApart(text, scratch.data())
            : FilterMarkup(text, state, hypertext, scratch.data(), 0, text.size() + 1);
    const std::string_view filtered(scratch.data(), length);
    if (hypertext) {
        AppendReferencesDecoded(filtered, charset, true, true, out);
    } else {
        AppendUnicode(filtered, charset, false, out);
    }
}
