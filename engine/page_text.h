#pragma once
// A document's text as the page reads it, in UTF-8: in hypertext the text
// of the full scan's filter (markup_filter.h: tags dropped, block boundaries
// and every run of white space one space, scripts, style sheets, templates
// and comments left out) with every reference decoded; in a text file the
// white space runs alone. The snippets and match counts are taken from it.

#include <string>
#include <string_view>

#include "engine/charset.h"
#include "engine/markup_filter.h"

// text: the document in an ASCII-based form (FileScanner::AsciiBasedText).
// scratch is reused between calls.
void ReadPageText(std::string_view text, const Charset& charset, bool hypertext,
                  std::string& scratch, std::string& out);

// The same from the filter's text of the whole document, as the full scan
// has it once it has compared the document to its end.
void ReadFilteredPageText(std::string_view filtered, const Charset& charset, bool hypertext,
                          std::string& out);

// The same text for a document given in parts, one after the other (a
// document read in pieces): each part gives the text it completes, and the
// parts together give what ReadPageText gives for the whole. Only the end of
// the parts that what follows may still change is held between them.
class PageTextReader {
public:
    void Start(bool hypertext);
    // The page's text that text, the next part, completes; valid until the
    // next call. last: the document ends with it. The charset may change
    // from one part to the next only while the text so far is ASCII.
    std::string_view Read(std::string_view text, const Charset& charset, bool last);

private:
    void Filter(std::string_view text, bool last);

    bool m_hypertext = true;
    MarkupFilterState m_state;
    std::string m_carry;     // the end of the last part, read with the next
    std::string m_joined;    // the carry and the next part
    std::string m_filtered;  // taken by the filter, not yet read
    std::string m_out;
    bool m_anyOut = false;  // the page's text given so far is not empty
    char m_lastOut = 0;     // and ends with this byte
};
