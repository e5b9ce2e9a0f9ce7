#include "config/config_file.h"

#include "platform/file_system.h"
#include "platform/line_list.h"
#include "platform/text.h"

namespace {

constexpr std::size_t MaxExtLength = 10;
constexpr std::size_t MaxColourLength = 6;
// The recursive switch goes with the eight characters after it, whatever
// they are: ten in all.
constexpr std::size_t RecursiveSwitchLength = 10;

bool IsFlagSet(const std::string& value) {
    return UpperCaseAscii(value) == "Y";
}

// The program's own writable folder as a configuration written for Windows
// names it; here it is the per-user data folder, where the results page lives.
constexpr std::string_view WindowsProgramFolder = "C:\\VOLSCOUT";

bool IsInWindowsProgramFolder(std::string_view path) {
    const std::size_t n = WindowsProgramFolder.size();
    return path.size() >= n && UpperCaseAscii(path.substr(0, n)) == WindowsProgramFolder &&
           (path.size() == n || path[n] == '\\' || path[n] == '/');
}

// "http://...", "file:///...": handed to the shell as written.
bool IsUrl(std::string_view path) {
    const std::size_t colon = path.find("://");
    if (colon == std::string_view::npos || colon == 0) return false;
    for (const char c : path.substr(0, colon)) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

std::string FramePath(const std::string& folder, const std::string& value) {
    if (IsUrl(value)) return value;
    if (IsInWindowsProgramFolder(value)) {
        return UserDataFolder() + ToPlatformSeparators(value.substr(WindowsProgramFolder.size()));
    }
    std::string path = ToPlatformSeparators(value);
    return path.front() == PathDelimiter ? path : folder + path;
}

// Where the recursive switch begins in an upper-cased scope path: the first
// "/S" that is a word of its own, ending the path or followed by a space
// ("REPORTS /S", "MAPS/S"). A "/S" that begins a folder name
// ("GUIDE/SWALLOWS") is part of the path, as it is after a backslash.
std::size_t RecursiveSwitchAt(std::string_view path) {
    for (std::size_t at = path.find("/S"); at != std::string_view::npos;
         at = path.find("/S", at + 1)) {
        if (at + 2 == path.size() || path[at + 2] == ' ') return at;
    }
    return std::string_view::npos;
}

// A SCOPE value: "Caption>path", the path optionally followed by "/S". The
// menu shows even when the value has no ">" and so adds no item.
void AddScope(const std::string& value, ScopeMenu& menu) {
    menu.Visible = true;
    const int k = Pos(">", value);
    if (k == 0) return;

    Scope scope;
    scope.Caption = Copy(value, 1, k - 1);
    scope.Path = UpperCaseAscii(value.substr(k));
    // The path is upper-cased first, so "/s" counts as the switch too.
    const std::size_t s = RecursiveSwitchAt(scope.Path);
    if (s != std::string_view::npos) {
        scope.Path.erase(s, RecursiveSwitchLength);
        scope.Recursive = true;
        while (!scope.Path.empty() && scope.Path.back() == ' ') scope.Path.pop_back();
    }
    menu.Items.push_back(std::move(scope));
}

}  // namespace

ConfigFile LoadSearchConfig(const std::string& folder, SearchConfig& config) {
    ConfigFile result;
    const std::string name = FindNameIgnoringCase(folder, ConfigFileName);
    if (name.empty() || !FileExists(folder + name)) return result;

    LineList lines;
    lines.LoadFromFile(folder + name);
    result.Found = true;

    for (const std::string& line : lines.Lines()) {
        // The key is everything before the first "=", nothing trimmed, so
        // "EXT = htm" has the key "EXT " and sets nothing.
        const int k = Pos("=", line);
        if (k <= 1) continue;
        const std::string key = UpperCaseAscii(Copy(line, 1, k - 1));
        const std::string value = line.substr(k);
        if (value.empty()) continue;

        if (key == "EXT") {
            config.EXT = TruncateField(value, MaxExtLength);
        } else if (key == "SMARTNUM") {
            config.SMARTNUM = IsFlagSet(value);
        } else if (key == "ROOT") {
            config.ROOT = value;
        } else if (key == "FRAME") {
            config.FramePage = FramePath(folder, value);
            config.FRAME = value;
        } else if (key == "BGCOL") {
            config.BGCOL = TruncateField(value, MaxColourLength);
        } else if (key == "TEXTCOL") {
            config.TEXTCOL = TruncateField(value, MaxColourLength);
        } else if (key == "TXTFILES") {
            config.TXTFILES = IsFlagSet(value);
        } else if (key == "PAGE") {
            config.ClassicPage = UpperCaseAscii(value) == "CLASSIC";
        } else if (key == "TITLE") {
            result.Title = value;
        } else if (key == "SCOPE") {
            AddScope(value, result.Scopes);
        }
    }
    return result;
}
