#pragma once
// LoadSearchConfig reads the publisher's "VOLSCOUT.CFG" (found in its folder
// whatever the case of its name) once at start-up: KEY=value lines that set
// the search configuration, the application title and the Scope menu. Each
// value it cannot use is kept in one list of problems, which the window, the
// configuration editor and volscout-find show the publisher; the search goes
// on with the defaults in their place. The reader knows nothing of windows:
// the main window builds its menu from the plain scope list it returns.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/search_config.h"

inline constexpr const char* ConfigFileName = "VOLSCOUT.CFG";

// One value of the file that could not be used, and what was done instead.
struct ConfigProblem {
    int Line = 0;         // of the file, from 1; 0 for the file as a whole
    std::string Message;  // UTF-8, in the reader's language
};

struct ConfigFile {
    bool Found = false;                // the file existed and was read
    std::string Name;                  // its name as found in the folder
    std::optional<std::string> Title;  // from TITLE: application title and caption
    ScopeMenu Scopes;                  // visible as soon as any SCOPE line appears
    std::vector<ConfigProblem> Problems;  // in the order of the file's lines
};

// Reads folder's configuration file into config (fields the file does not set
// keep their values) and returns the rest. A missing file changes nothing. A
// file that exists but cannot be opened throws "Cannot open file %s" before any
// line is applied. folder ends in a separator.
//
// ROOT and the scope paths are kept as the file writes them ("\" included);
// the search translates the separators and resolves their case. FRAME becomes
// a full path the shell can open whatever its working directory: "\" reads as
// the separator, a relative page is taken under folder (a page of the
// collection), "C:\volscout\..." names the per-user data folder where the
// results page lives, and a URL ("http://...") is kept as written.
ConfigFile LoadSearchConfig(const std::string& folder, SearchConfig& config);

// The same for the file's bytes as given (the configuration editor checks
// its text before it is saved): config, title, scopes and problems, with
// folder's folders looked up for ROOT and SCOPE. Found is true.
ConfigFile ReadSearchConfig(const std::string& folder, std::string_view bytes,
                            SearchConfig& config);

// How the file's text is encoded, as the reader and the editor take it: a
// byte-order mark or well-formed UTF-8 holding a character beyond ASCII
// makes it UTF-8; anything else is the code page (Windows-1252).
enum class ConfigEncoding { CodePage, Utf8, Utf8WithMark, Utf16 };
ConfigEncoding ConfigEncodingOf(std::string_view bytes);

// "VOLSCOUT.CFG:3: message", or "VOLSCOUT.CFG: message" for the whole file.
std::string ProblemLine(std::string_view fileName, const ConfigProblem& problem);
