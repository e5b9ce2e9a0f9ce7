#pragma once
// The hit recorder: turns a file the scanner found into one result line, a
// link to the file whose text is the document's title (from its <TITLE>, or
// its name), with a leading article removed and, when SMARTNUM is on, its
// number aligned. The directory walk calls RecordHit for every hit.

#include <string>
#include <string_view>

#include "engine/result_list.h"
#include "engine/search_config.h"
#include "engine/search_observer.h"

// The title of a hit: from the first "<TITLE>" of hitBuffer (any letter case)
// to the next "<", article removed and number aligned when smartNum; the file
// name (first letter upper-cased) without such a tag; the name unchanged when
// the tag encloses nothing. Never contains "<".
std::string DocumentTitle(std::string_view hitBuffer, std::string_view name, bool smartNum);

// SMARTNUM: pads the digit run that starts the word before the first comma (or
// the last word) with spaces in front to ten columns; trailing spaces go.
void AlignNumber(std::string& title);

// "file:///" + the absolute path without its leading separator, the bytes
// that would end or break a link (%, #, ?, DQ and everything below 33) written
// as %XX.
std::string FileUrl(std::string_view path);

class THitRecorder {
public:
    THitRecorder(TSearchObserver& observer, const TSearchConfig& config, TResultList& results)
        : m_observer(observer), m_config(config), m_results(results) {}

    // name: the file's name as listed; folder: its real folder, ending in a
    // separator. Adds the line, shows the count in the caption, pumps events.
    void RecordHit(const std::string& name, std::string_view hitBuffer, const std::string& folder);

private:
    TSearchObserver& m_observer;
    const TSearchConfig& m_config;
    TResultList& m_results;
};
