#include "cli/find_command.h"

#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "cli/config_report.h"
#include "cli/find_options.h"
#include "cli/interrupt.h"
#include "cli/terminal_observer.h"
#include "config/config_file.h"
#include "engine/frame_page.h"
#include "engine/hit_recorder.h"
#include "engine/search_run.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "platform/translation.h"

namespace {

// The window's title until the configuration names another.
constexpr const char* DefaultTitle = "volscout";

void PrintLine(std::ostream& stream, const std::string& text) {
    stream << text << '\n';
}

void PrintError(std::ostream& err, const std::string& message) {
    PrintLine(err, "volscout-find: " + message);
}

// The folder as the working directory would read after changing into it.
std::string DriveRootFor(const std::string& folder) {
    if (folder.empty()) return IncludeTrailingDelimiter(CurrentDirectory());
    char* resolved = realpath(folder.c_str(), nullptr);
    std::string path = resolved != nullptr ? resolved : "";
    std::free(resolved);
    if (path.empty() || !FolderExists(path)) {
        throw EVolscoutError(SubstituteArguments(
            Translate("volscout-find", "cannot search \"%1\": no such folder"), {folder}));
    }
    return IncludeTrailingDelimiter(path);
}

std::string AbsolutePath(const std::string& path) {
    return path.front() == PathDelimiter ? path
                                         : IncludeTrailingDelimiter(CurrentDirectory()) + path;
}

// A menu caption as displayed: "&" marks the access key, "&&" is a literal one.
std::string CaptionText(const std::string& caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && ++i == caption.size()) break;
        text += caption[i];
    }
    return text;
}

// One output line per result: line breaks and tabs that a title keeps from
// its document become spaces, as a browser shows them.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    }
    return text;
}

// A JSON string: UTF-8 as it stands (other bytes read as Windows-1252),
// quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string json = "\"";
    for (const char c : NameAsUtf8(text)) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (b < 0x20) {
            json += "\\u00";
            json += Hex[b >> 4];
            json += Hex[b & 15];
        } else {
            json += c;
        }
    }
    return json + '"';
}

std::size_t Characters(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// One document for --json.
std::string JsonLine(const ResultLine& entry, const std::string& path,
                     const std::string& relativePath) {
    const SearchMatch& match = entry.Match;
    return "{\"title\":" + JsonString(entry.Title) + ",\"path\":" + JsonString(path) +
           ",\"relative_path\":" + JsonString(relativePath) +
           ",\"matches\":" + std::to_string(match.Count) +
           ",\"match_offset\":" + std::to_string(match.FirstOffset) +
           ",\"snippet\":" + JsonString(match.Before + match.Match + match.After) +
           ",\"match_start\":" + std::to_string(Characters(match.Before)) +
           ",\"match_length\":" + std::to_string(Characters(match.Match)) + "}";
}

TerminalTicks TicksFor(const FindOptions& options, const ScopeMenu& menu) {
    TerminalTicks ticks;
    ticks.MatchCase = options.MatchCase;
    ticks.QuickSearch = options.QuickSearch;
    ticks.WholeWords = options.WholeWords;
    ticks.AllWords = options.AllWords;
    ticks.Scopes.assign(menu.Items.size() + 1, false);
    if (!options.ScopeTicks) {
        ticks.Scopes[0] = true;
        return ticks;
    }
    for (const int index : *options.ScopeTicks) {
        if (static_cast<std::size_t>(index) >= ticks.Scopes.size()) {
            throw EUsageError(
                menu.Items.empty()
                    ? SubstituteArguments(
                          Translate("volscout-find",
                                    "--scope %1: the collection defines no scopes, only 0 (All)"),
                          {std::to_string(index)})
                    : SubstituteArguments(
                          Translate("volscout-find",
                                    "--scope %1: the Scope menu has items 0 (All) to %2"),
                          {std::to_string(index), std::to_string(menu.Items.size())}));
        }
        ticks.Scopes[index] = true;
    }
    return ticks;
}

// index, tick, caption, folder, recursion: one item per line, tab-separated.
void ListScopes(const ScopeMenu& menu, const TerminalTicks& ticks, const SearchConfig& config,
                std::ostream& out, std::ostream& err) {
    if (!menu.Visible) {
        PrintError(err, Translate("volscout-find",
                                  "no Scope menu: VOLSCOUT.CFG defines no scopes, so the whole "
                                  "collection is searched"));
        return;
    }
    const auto print = [&](std::size_t index, const std::string& caption, const std::string& path,
                           bool recursive) {
        PrintLine(out, std::to_string(index) + "\t" + (ticks.Scopes[index] ? "x" : "-") + "\t" +
                           ToDisplayText(caption) + "\t" + ToDisplayText(path) + "\t" +
                           (recursive ? Translate("volscout-find", "recursive")
                                      : Translate("volscout-find", "not recursive")));
    };
    print(0, Utf8ToAnsi(Translate("volscout-find", "All")), config.ROOT, true);
    for (std::size_t i = 0; i < menu.Items.size(); ++i) {
        const Scope& scope = menu.Items[i];
        print(i + 1, CaptionText(scope.Caption), scope.Path, scope.Recursive);
    }
}

// --no-open: nothing is handed to the shell during the run.
class NoOpenGuard {
public:
    explicit NoOpenGuard(bool active) : m_active(active) {
        if (m_active) SetShellOpener([](const std::string&) {});
    }
    ~NoOpenGuard() {
        if (m_active) SetShellOpener(nullptr);
    }
    NoOpenGuard(const NoOpenGuard&) = delete;
    NoOpenGuard& operator=(const NoOpenGuard&) = delete;

private:
    bool m_active;
};

int RunFind(const FindOptions& options, std::ostream& out, std::ostream& err, bool showProgress) {
    const std::string driveRoot = DriveRootFor(options.Folder);
    SearchConfig config;
    const ConfigFile configFile = LoadSearchConfig(driveRoot, config);
    const std::string configShown = ConfigFileShown(configFile, options.Folder, driveRoot);
    if (options.CheckConfig) return CheckConfig(configFile, configShown, out, err);
    PrintConfigProblems(configFile, configShown, err);
    if (options.ClassicPage) config.ClassicPage = true;
    const TerminalTicks ticks = TicksFor(options, configFile.Scopes);
    if (options.ListScopes) {
        ListScopes(configFile.Scopes, ticks, config, out, err);
        return ExitFound;
    }

    std::string pagePath;
    if (options.PagePath) {
        pagePath = AbsolutePath(*options.PagePath);
    } else {
        // As the window does at start-up; a failure shows when the page is
        // written.
        ForceFolders(UserDataFolder());
        pagePath = ResultsPagePath();
    }
    // With --no-open no frame page matters; without it, one that would be
    // refused stops the command before the search rather than after it.
    if (config.FramePage.empty() || options.NoOpen) config.FramePage = pagePath;
    FramePageToOpen(config, driveRoot, pagePath);

    // A search text that is not UTF-8 (a Latin-1 terminal) is read as
    // Windows-1252, so that the page, which declares UTF-8, stays well-formed.
    TerminalObserver observer(DisplayUtf8(options.SearchText),
                               configFile.Title.value_or(DefaultTitle), ticks, err, showProgress);
    const NoOpenGuard noOpen(options.NoOpen);
    SearchRun run(observer, config, configFile.Scopes, driveRoot, pagePath);
    if (options.Workers > 0) run.SetWorkers(options.Workers);
    bool halted = false;
    // The documents the run passed over, each on a line of its own, also
    // when the run then failed as a whole.
    const auto printUnreadable = [&] {
        for (const UnreadableFile& file : run.UnreadableFiles()) {
            PrintError(err,
                       SubstituteArguments(Translate("volscout-find", "cannot read %1: %2"),
                                           {ToDisplayPath(file.Path), ToDisplayText(file.Reason)}));
        }
    };
    {
        // Ctrl+C halts the walk; one pressed after it (held back meanwhile)
        // ends the program once the page is whole.
        const InterruptHandler interrupt;
        try {
            run.Execute();
        } catch (const EVolscoutError&) {
            printUnreadable();
            throw;
        }
        halted = Interrupted();
    }
    printUnreadable();

    // Paths as the user named the collection: under a relative -C DIR,
    // relative to where the command was given.
    const bool relative = !options.Folder.empty() && options.Folder.front() != PathDelimiter;
    const std::string prefix = relative ? IncludeTrailingDelimiter(options.Folder) : std::string();
    for (const ResultLine& entry : run.PageEntries()) {
        const std::string inCollection =
            entry.Path.starts_with(driveRoot) ? entry.Path.substr(driveRoot.size()) : entry.Path;
        const std::string path = relative ? prefix + inCollection : entry.Path;
        if (options.Json) {
            out << JsonLine(entry, path, inCollection) << '\n';
        } else {
            out << ToDisplayText(OneLine(entry.Title)) << '\t' << ToDisplayPath(path)
                << (options.Null ? '\0' : '\n');
        }
    }
    if (!out.flush()) throw EVolscoutError(Translate("volscout-find", "cannot write the results"));
    PrintLine(err, ToDisplayText(observer.Caption()));
    if (halted) {
        PrintLine(err, Translate("volscout-find", "Search halted with Ctrl+C."));
        return ExitHalted;
    }
    return run.PageEntries().empty() ? ExitNotFound : ExitFound;
}

}  // namespace

int RunFindCommand(int argc, char** argv, std::ostream& out, std::ostream& err, bool showProgress) {
    try {
        const FindOptions options = ParseFindOptions(argc, argv);
        if (options.Help) {
            out << FindUsage();
            return ExitFound;
        }
        if (options.Version) {
            PrintLine(out, "volscout-find " VOLSCOUT_VERSION);
            return ExitFound;
        }
        return RunFind(options, out, err, showProgress);
    } catch (const EUsageError& error) {
        PrintError(err, error.what());
        PrintLine(err, Translate("volscout-find", "Try \"volscout-find --help\"."));
    } catch (const std::exception& error) {
        PrintError(err, ToDisplayText(error.what()));
    }
    return ExitError;
}
