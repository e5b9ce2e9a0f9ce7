#pragma once
// The hit recorder: a file the scanner found becomes one result line, a
// link to the file whose text is the document's title (from its <TITLE>, or
// its name), with a leading article removed and, when SMARTNUM is on, its
// number aligned (the page's readable title keeps its article; only its sort
// key passes over it) (MakeResultLine, on the thread that scanned it); the
// directory walk hands every line to RecordHit, on the run's thread.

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
// either end, whole (a leading article stays: only the order passes over it);
// the file name (first letter upper-cased) when there is no such element, the
// name unchanged when the element is empty.
// fromElement (when given) tells whether the title came from the element.
std::string ReadableTitle(std::string_view titleSource, const Charset& charset,
                          std::string_view name, bool* fromElement = nullptr);

// "file:///" + the absolute path without its leading separator, every byte
// other than an ASCII letter, digit or one of "/-._~!$'()*+,;=:@" written as
// %XX, so that a name in any encoding, and "&", reaches the browser intact.
std::string FileUrl(std::string_view path);

// The result line of a document found: folder is its real folder, ending in
// a separator; name its name as listed; hit as the scanner found it. It
// depends on nothing else, so each of the scan pool's workers makes the
// lines of what it finds.
ResultLine MakeResultLine(const SearchConfig& config, const std::string& folder,
                          const std::string& name, const DocumentHit& hit);

class HitRecorder {
public:
    HitRecorder(ResultList& results, SearchEvents& events) : m_results(results), m_events(events) {}

    // Adds the line of a document the walk met at walkOrder, and tells the
    // front end of a new document.
    void RecordHit(ResultLine line, std::size_t walkOrder);

private:
    ResultList& m_results;
    SearchEvents& m_events;
};
