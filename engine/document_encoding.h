#pragma once
// How a document's bytes become characters, found the way a browser finds it
// for a local file: a byte-order mark; else, in a hypertext file, a
// <meta charset> or a <meta http-equiv="Content-Type" content="...; charset=...">
// within the first 1,024 bytes, or without one an XML declaration; else UTF-8 when the
// bytes are well-formed UTF-8 and hold any byte of 0x80 or above; else
// Windows-1252.

#include <cstddef>
#include <string>
#include <string_view>

struct DocumentEncoding {
    std::string Name;          // canonical: "UTF-8", "UTF-16LE", "windows-1252", ...
    std::size_t BomSize = 0;   // bytes of a byte-order mark that begins the file
    // Neither marked nor declared, and no byte past ASCII seen: Windows-1252
    // and UTF-8 read it alike, and a later piece of the document may decide.
    bool Undecided = false;
};

// The encoding a label names, as browsers read labels ("latin1", "utf8",
// "iso-8859-1" and "us-ascii" are Windows-1252, ...); "" for a label they do
// not know. A label found in the page itself that names UTF-16 stands for
// UTF-8, since a page that could be read that far is not UTF-16.
std::string EncodingForLabel(std::string_view label);

// The label that the first 1,024 bytes of a hypertext file declare in a
// <meta> element, or else in an XML declaration; "" when there is none.
std::string DeclaredEncodingLabel(std::string_view head);

// more: data is only the start of the document, so a character cut at its
// end does not make it malformed.
DocumentEncoding DetectEncoding(std::string_view data, bool hypertext, bool more = false);

// Whether data reads as UTF-8 rather than Windows-1252: well-formed, with a
// byte past ASCII; with more, a character cut at its end is no fault.
bool ReadsAsUtf8(std::string_view data, bool more);
bool ReadsAsUtf8(std::string_view data, bool more, bool& hasHighBytes);

