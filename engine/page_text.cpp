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

// The bytes of a tag's start that tell its name: "/" and twelve letters.
constexpr std::size_t TagNameBytes = 13;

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

// The end of the filtered text up to which it reads alike whatever follows:
// after a byte that ends any reference or character before it. A reference
// is read from its "&" over letters, digits, "#" and its ";"; a character
// ends where the next byte is not one of its continuation bytes.
std::size_t ReadableEnd(std::string_view filtered) {
    const auto isContinuation = [](unsigned char b) { return b >= 0x80 && b < 0xC0; };
    for (std::size_t end = filtered.size(); end > 0; --end) {
        const auto b = static_cast<unsigned char>(filtered[end - 1]);
        if (b >= 0x80) {
            if (end < filtered.size() &&
                !isContinuation(static_cast<unsigned char>(filtered[end]))) {
                return end;
            }
        } else if (!((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
                     b == '&' || b == '#' || b == ';')) {
            return end;
        }
    }
    return 0;
}

}  // namespace

void ReadPageText(std::string_view text, const Charset& charset, bool hypertext,
                  std::string& scratch, std::string& out, bool blocksApart) {
    out.clear();
    // The whole text at once: a limit past its end lets the filter run on.
    if (scratch.size() < text.size() + 1 + FilterSlack) scratch.resize(text.size() + 1 + FilterSlack);
    MarkupFilterState state;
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

void PageTextReader::Start(bool hypertext, bool blocksApart) {
    m_hypertext = hypertext;
    m_blocksApart = hypertext && blocksApart;
    m_previousIsSpace = false;
    m_inTag = false;
    m_tag.clear();
    m_filtered.clear();
    m_anyOut = false;
    m_lastOut = 0;
}

void PageTextReader::EndTag() {
    if (!m_blocksApart) {
        // The full scan's filter: a tag vanishes and is no white space.
        m_previousIsSpace = false;
        return;
    }
    const bool block = IsBlockTag(m_tag);
    if (block && !m_previousIsSpace) m_filtered += ' ';
    m_previousIsSpace = m_previousIsSpace || block;
}

void PageTextReader::Filter(std::string_view text) {
    std::size_t at = 0;
    if (!m_blocksApart) {
        // The full scan's filter, up to a tag the part leaves open, which is
        // passed over in the parts that follow.
        if (m_inTag) {
            const std::size_t close = text.find('>');
            if (close == std::string_view::npos) return;
            at = close + 1;
            m_inTag = false;
            m_previousIsSpace = false;
        }
        std::size_t end = text.size();
        if (m_hypertext) {
            const std::size_t open = text.rfind('<');
            if (open != std::string_view::npos && open >= at &&
                text.find('>', open) == std::string_view::npos) {
                end = open;
                m_inTag = true;
            }
        }
        const std::size_t length = m_filtered.size();
        m_filtered.resize(length + (end - at) + FilterSlack);
        MarkupFilterState state{at, m_previousIsSpace};
        m_filtered.resize(FilterMarkup(text.substr(0, end), state, m_hypertext, m_filtered.data(),
                                       length, length + (end - at) + 1));
        m_previousIsSpace = state.PreviousIsSpace;
        return;
    }
    while (at < text.size()) {
        if (m_inTag) {
            const std::size_t close = text.find('>', at);
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            if (m_tag.size() < TagNameBytes) {
                m_tag.append(text.substr(at, std::min(end - at, TagNameBytes - m_tag.size())));
            }
            if (close == std::string_view::npos) return;
            at = close + 1;
            m_inTag = false;
            EndTag();
            continue;
        }
        const auto b = static_cast<unsigned char>(text[at]);
        if (m_hypertext && b == '<') {
            m_inTag = true;
            m_tag.clear();
            ++at;
            continue;
        }
        if (b >= 33) {
            // A run of bytes taken as they stand.
            std::size_t end = at + 1;
            while (end < text.size() && static_cast<unsigned char>(text[end]) >= 33 &&
                   !(m_hypertext && text[end] == '<')) {
                ++end;
            }
            m_filtered.append(text.substr(at, end - at));
            m_previousIsSpace = false;
            at = end;
            continue;
        }
        if (!m_previousIsSpace) m_filtered += ' ';
        m_previousIsSpace = true;
        ++at;
    }
}

std::string_view PageTextReader::Read(std::string_view text, const Charset& charset, bool last) {
    Filter(text);
    if (last && m_inTag) {
        // An unclosed tag runs to the end.
        m_inTag = false;
        EndTag();
    }
    const std::size_t end = last ? m_filtered.size() : ReadableEnd(m_filtered);
    const std::string_view filtered(m_filtered.data(), end);
    m_out.clear();
    // A reference that gives white space looks at the text before it.
    if (m_anyOut) m_out += m_lastOut;
    const std::size_t before = m_out.size();
    if (m_hypertext) {
        AppendReferencesDecoded(filtered, charset, true, true, m_out);
    } else {
        AppendUnicode(filtered, charset, false, m_out);
    }
    m_filtered.erase(0, end);
    if (m_out.size() > before) {
        m_anyOut = true;
        m_lastOut = m_out.back();
    }
    return std::string_view(m_out).substr(before);
}
