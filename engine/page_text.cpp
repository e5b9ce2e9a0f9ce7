#include "engine/page_text.h"

namespace {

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
                  std::string& scratch, std::string& out) {
    // The whole text at once: a limit past its end lets the filter run on.
    if (scratch.size() < text.size() + 1 + FilterSlack) scratch.resize(text.size() + 1 + FilterSlack);
    MarkupFilterState state;
    const std::size_t length =
        FilterMarkup(text, state, hypertext, scratch.data(), 0, text.size() + 1);
    ReadFilteredPageText(std::string_view(scratch.data(), length), charset, hypertext, out);
}

void ReadFilteredPageText(std::string_view filtered, const Charset& charset, bool hypertext,
                          std::string& out) {
    out.clear();
    if (hypertext) {
        AppendReferencesDecoded(filtered, charset, true, true, out);
    } else {
        AppendUnicode(filtered, charset, false, out);
    }
}

void PageTextReader::Start(bool hypertext) {
    m_hypertext = hypertext;
    m_state = MarkupFilterState();
    m_carry.clear();
    m_filtered.clear();
    m_anyOut = false;
    m_lastOut = 0;
}

void PageTextReader::Filter(std::string_view text, bool last) {
    if (!m_carry.empty()) {
        m_joined.assign(m_carry).append(text);
        m_carry.clear();
        text = m_joined;
    }
    // A tag whose name the part cuts is read whole with the next, as the
    // full scan reads it.
    if (!last && m_hypertext) {
        const std::size_t cut = MarkupCarryStart(text);
        m_carry.assign(text.substr(cut));
        text = text.substr(0, cut);
    }
    const std::size_t length = m_filtered.size();
    m_filtered.resize(length + text.size() + 1 + FilterSlack);
    m_state.Position = 0;
    m_filtered.resize(FilterMarkup(text, m_state, m_hypertext, m_filtered.data(), length,
                                   length + text.size() + 1));
}

std::string_view PageTextReader::Read(std::string_view text, const Charset& charset, bool last) {
    Filter(text, last);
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
