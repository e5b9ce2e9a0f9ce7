#pragma once
// A document's text as the page reads it, in UTF-8: in hypertext the tags
// dropped, every run of white space one space and every reference decoded;
// in a text file the white space runs alone. The snippets and match counts
// are taken from it.

#include <string>
#include <string_view>

#include "engine/charset.h"

// text: the document in an ASCII-based form (FileScanner::AsciiBasedText).
// scratch is reused between calls. With blocksApart, a tag that begins or
// ends a block (a paragraph, a heading, a list item, a line break, the
// title, ...) stands for a space, as a browser lays the page out: words in
// different blocks are different words.
void ReadPageText(std::string_view text, const Charset& charset, bool hypertext,
                  std::string& scratch, std::string& out, bool blocksApart = false);

// The same text for a document given in parts, one after the other (a
// document read in pieces): each part gives the text it completes, and the
// parts together give what ReadPageText gives for the whole. Only the end of
// the parts that what follows may still change is held between them.
class PageTextReader {
public:
    void Start(bool hypertext, bool blocksApart);
    // The page's text that text, the next part, completes; valid until the
    // next call. last: the document ends with it. The charset may change
    // from one part to the next only while the text so far is ASCII.
    std::string_view Read(std::string_view text, const Charset& charset, bool last);

private:
    void Filter(std::string_view text);
    void EndTag();

    bool m_hypertext = true;
    bool m_blocksApart = false;
    bool m_previousIsSpace = false;
    bool m_inTag = false;
    std::string m_tag;       // the start of the tag being passed over, which names it
    std::string m_filtered;  // taken by the filter, not yet read
    std::string m_out;
    bool m_anyOut = false;  // the page's text given so far is not empty
    char m_lastOut = 0;     // and ends with this byte
};
