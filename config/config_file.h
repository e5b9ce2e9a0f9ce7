#pragma once
// LoadSearchConfig reads the publisher's "VOLSCOUT.CFG" (found in its folder
// whatever the case of its name) once at start-up: KEY=value lines that set
// the search configuration, the application title and the Scope menu. The
// reader knows nothing of windows: the main window builds its menu from the
// plain scope list it returns.

#include <optional>
#include <string>

#include "engine/search_config.h"

inline constexpr const char* ConfigFileName = "VOLSCOUT.CFG";

struct ConfigFile {
    bool Found = false;                // the file existed and was read
    std::optional<std::string> Title;  // from TITLE: application title and caption
    ScopeMenu Scopes;                 // visible as soon as any SCOPE line appears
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
