#pragma once
// A document's text as the page reads it, in UTF-8: in hypertext the tags
// dropped, every run of white space one space and every reference decoded;
// in a text file the white space runs alone. The snippets and match counts
// are taken from it.

#include <string>
#include <string_view>

#include "engine/charset.h"

// text: the document in an ASCII-based form (TFileScanner::AsciiBasedText).
// scratch is reused between calls. With blocksApart, a tag that begins or
// ends a block (a paragraph, a heading, a list item, a line break, the
// title, ...) stands for a space, as a browser lays the page out: words in
// different blocks are different words.
void ReadPageText(std::string_view text, const TCharset& charset, bool hypertext,
                  std::string& scratch, std::string& out, bool blocksApart = false);
