#pragma once
// What a search takes from the publisher's configuration: the document
// pattern, colours, page, number alignment, text files, and the named scopes
// of the Scope menu. The configuration reader fills it; until then, and for
// every key the file does not set, the defaults below hold.

#include <string>
#include <vector>

struct SearchConfig {
    std::string EXT = "htm*";      // hypertext files are "*." + EXT; at most 10 characters
    std::string ROOT;              // searched when the Scope menu shows and All is ticked
    std::string FramePage;         // opened after a search; the owner sets it to the results page
    std::string FRAME;             // the frame page as the configuration writes it, for messages
    std::string BGCOL = "ffffff";  // at most 6 characters, written into the page unchecked
    std::string TEXTCOL = "000000";
    bool SMARTNUM = false;  // align the number in titles
    bool TXTFILES = false;  // also search "*.txt"
    // The collection's index as the publisher names it (relative to the
    // collection, or absolute); "" for "volscout.idx" beside the documents
    // or the reader's cache folder.
    std::string INDEX;
    bool ClassicPage = false;  // PAGE=CLASSIC: the results page of old, byte for byte
};

// One item of the Scope menu after "All".
struct Scope {
    std::string Caption;  // as written, "&" marking the access key
    std::string Path;     // upper-cased; "" is the drive root
    bool Recursive = false;
};

// The Scope menu as the configuration defines it: visible as soon as one SCOPE
// line appears, even an unusable one; item 0 of the menu is "All", Items are
// items 1 .. n.
struct ScopeMenu {
    bool Visible = false;
    std::vector<Scope> Items;
};
