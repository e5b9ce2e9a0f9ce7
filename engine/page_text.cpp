#include "engine/page_text.h"

#include "engine/markup_filter.h"

void ReadPageText(std::string_view text, const TCharset& charset, bool hypertext,
                  std::string& scratch, std::string& out) {
    out.clear();
    // The whole text at once: a limit past its end lets the filter run on.
    if (scratch.size() < text.size() + 1 + FilterSlack) scratch.resize(text.size() + 1 + FilterSlack);
    TMarkupFilterState state;
    const std::size_t length =
        FilterMarkup(text, state, hypertext, scratch.data(), 0, text.size() + 1);
    const std::string_view filtered(scratch.data(), length);
    if (hypertext) {
        AppendReferencesDecoded(filtered, charset, true, true, out);
    } else {
        AppendUnicode(filtered, charset, false, out);
    }
}
