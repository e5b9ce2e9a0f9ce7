#pragma once
// The command line of volscout-find: what it asks for (folder, search text,
// option and scope ticks, page, opening) and the help text. main() parses
// argv with ParseFindOptions before anything else runs.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/search_request.h"

// A command line that cannot be followed; the message says why.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FindOptions {
    std::string Folder;      // -C DIR; "" is the current directory
    std::string SearchText;  // TEXT as given (UTF-8)
    bool MatchCase = false;
    bool MatchAccents = false;
    bool QuickSearch = false;
    bool WholeWords = false;
    bool AllWords = false;
    bool ClassicPage = false;  // the results page of old, byte for byte
    ResultOrder Order = ResultOrder::Relevance;  // --sort
    bool Json = false;         // one JSON object per document
    bool Null = false;         // plain lines ended by NUL
    int Workers = 0;           // -j N: threads that scan; 0 is one per core
    // The --scope items in the order given; nullopt without any --scope, so
    // that only All is ticked. "--scope none" gives an empty list.
    std::optional<std::vector<int>> ScopeTicks;
    std::optional<std::string> PagePath;  // --page FILE, as given
    bool NoOpen = false;
    bool ListScopes = false;
    bool CheckConfig = false;  // report VOLSCOUT.CFG's problems and exit
    bool BuildIndex = false;   // build or update the collection's index and exit
    std::optional<std::string> IndexPath;  // --index FILE, as given
    bool NoIndex = false;                  // read every file, index or not
    bool Help = false;
    bool Version = false;
};

// Throws EUsageError. TEXT is required (and must not be empty) unless --help,
// --version, --list-scopes or --check-config is given; --build-index takes
// none. Blanks (spaces and
// tabs) at either end of TEXT are dropped; a TEXT of blanks alone is refused.
FindOptions ParseFindOptions(int argc, char** argv);

std::string FindUsage();

// The search text without the blanks at either end, which a reader does not
// see and so never means (the window trims the same way).
std::string TrimSearchText(std::string_view text);
