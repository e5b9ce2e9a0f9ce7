#pragma once
// The hit recorder: turns a file the scanner found into one result line, a
// link to the file whose text is the document's title (from its <TITLE>, or
// its name), with a leading article removed and, when SMARTNUM is on, its
// number aligned. The directory walk calls RecordHit for every hit.

#include <string>
#include <string_view>

#include "engine/charset.h"
#include "engine/result_list.h"
#include "engine/search_config.h"
#include "engine/search_match.h"
#include "engine/search_observer.h"

// The title of a hit: from the first "<TITLE>" of hitBuffer (any letter case)
// to the next "<", article removed and number aligned when smartNum; the file
// name (first letter upper-cased) without such a tag; the name unchanged when
// the tag encloses nothing. Never contains "<".
std::string DocumentTitle(std::string_view hitBuffer, std::string_view name, bool smartNum);

// SMARTNUM: pads the digit run that starts the word before the first comma (or
// the last word) with spaces in front to ten columns; trailing spaces go.
void AlignNumber(std::string& title);

// The title as the page reads it, in UTF-8: the text of the first <title>
// element (attributes allowed) up to the next "<", in the document's character
// set with its references decoded, white space runs as one space and none at
// either end, a leading article removed; the file name (first letter
// upper-cased) when there is no such element, the name unchanged when the
// element is empty.
// fromElement (when given) tells whether the title came from the element.
std::string ReadableTitle(std::string_view titleSource, const Charset& charset,
                          std::string_view name, bool* fromElement = nullptr);

// A file name for a person: as it stands when it is UTF-8, else read as
// Windows-1252.
std::string NameAsUtf8(std::string_view name);

// "file:///" + the absolute path without its leading separator, every byte
// other than an ASCII letter, digit or one of "/-._~!$'()*+,;=:@" written as
// %XX, so that a name in any encoding, and "&", reaches the browser intact.
std::string FileUrl(std::string_view path);

// The outcome "found 3" in the reader's language, in the code page of the
// caption it follows.
std::string FoundCaptionText(std::size_t count);

class HitRecorder {
public:
    HitRecorder(SearchObserver& observer, const SearchConfig& config, ResultList& results)
        : m_observer(observer), m_config(config), m_results(results) {}

    // name: the file's name as listed; folder: its real folder, ending in a
    // separator; hitBuffer, titleSource and charset as the scanner keeps
    // them. Adds the line, shows the count in the caption, pumps events.
    void RecordHit(const std::string& name, std::string_view hitBuffer,
                   std::string_view titleSource, const Charset& charset, const std::string& folder,
                   const SearchMatch& match = {});

private:
    SearchObserver& m_observer;
    const SearchConfig& m_config;
    ResultList& m_results;
};
