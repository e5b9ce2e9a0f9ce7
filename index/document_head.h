#pragma once
// What the index keeps of a document's start, from which a search shows its
// title and the page's first bytes: the reader's first bytes as stored and
// the first text (DocumentReader::FirstBytes and FirstText), joined into one
// string that gives both back exactly. Where the text is the bytes as they
// stand (no byte-order mark, no conversion: nearly every document) the first
// bytes are the start of the first text and are not kept twice.

#include <string>
#include <string_view>

std::string JoinHead(std::string_view firstBytes, std::string_view firstText);

// The two parts of a joined head; false when head is no joined head.
bool SplitHead(std::string_view head, std::string& firstBytes, std::string& firstText);
