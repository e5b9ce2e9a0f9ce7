#pragma once
// The hit recorder: turns a file the scanner found into one result line, a
// link to the file whose text is the document's title (from its <TITLE>, or
// its name), with a leading article removed and, when SMARTNUM is on, its
// number aligned. The directory walk calls RecordHit for every hit, on the
// run's thread.

#include <string>
#include <string_view>

#include "engine/charset.h"
#include "engine/result_list.h"
#include "engine/search_config.h"
#include "engine/search_events.h"
#include "engine/search_match.h"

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

// "file:///" + the absolute path without its leading separator, every byte
// other than an ASCII letter, digit or one of "/-._~!$'()*+,;=:@" written as
// %XX, so that a name in any encoding, and "&", reaches the browser intact.
std::string FileUrl(std::string_view path);

class HitRecorder {
public:
    HitRecorder(const SearchConfig& config, ResultList& results, SearchEvents& events)
        : m_config(config), m_results(results), m_events(events) {}

    // folder: the file's real folder, ending in a separator; name: its name
    // as listed; hit: as the scanner found it; walkOrder: where the walk met
    // it. Adds the line and tells the front end of a new document.
    void RecordHit(const std::string& folder, const std::string& name, const DocumentHit& hit,
                   std::size_t walkOrder);

private:
    const SearchConfig& m_config;
    ResultList& m_results;
    SearchEvents& m_events;
};
