#include "cli/find_command.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "cli/config_report.h"
#include "cli/find_options.h"
#include "cli/interrupt.h"
#include "cli/terminal_progress.h"
#include "config/config_file.h"
#include "engine/search_run.h"
#include "index/index_builder.h"
#include "index/index_location.h"
#include "index/search_index.h"
#include "output/results_output.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_system.h"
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
    for (const char c : DisplayUtf8(text)) {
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

// A score for --json: four decimals, no exponent, no trailing zeros.
std::string JsonNumber(double value) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.4f", value);
    std::string number(text, length > 0 ? static_cast<std::size_t>(length) : 0);
    while (number.find('.') != std::string::npos &&
           (number.back() == '0' || number.back() == '.')) {
        const bool dot = number.back() == '.';
        number.pop_back();
        if (dot) break;
    }
    return number;
}

// One document for --json; place counts from 1 in the order printed.
std::string JsonLine(const ResultLine& entry, const std::string& path,
                     const std::string& relativePath, std::size_t place) {
    const SearchMatch& match = entry.Match;
    return "{\"title\":" + JsonString(entry.Title) + ",\"path\":" + JsonString(path) +
           ",\"relative_path\":" + JsonString(relativePath) +
           ",\"matches\":" + std::to_string(match.Count) +
           ",\"match_offset\":" + std::to_string(match.FirstOffset) +
           ",\"snippet\":" + JsonString(match.Before + match.Match + match.After) +
           ",\"match_start\":" + std::to_string(Characters(match.Before)) +
           ",\"match_length\":" + std::to_string(Characters(match.Match)) +
           ",\"place\":" + std::to_string(place) + ",\"score\":" + JsonNumber(entry.Score) + "}";
}

// The Scope menu's ticks: All unless --scope names items.
std::vector<bool> ScopeTicksFor(const FindOptions& options, const ScopeMenu& menu) {
    std::vector<bool> ticks(menu.Items.size() + 1, false);
    if (!options.ScopeTicks) {
        ticks[0] = true;
        return ticks;
    }
    for (const int index : *options.ScopeTicks) {
        if (static_cast<std::size_t>(index) >= ticks.size()) {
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
        ticks[index] = true;
    }
    return ticks;
}

// index, tick, caption, folder, recursion: one item per line, tab-separated.
void ListScopes(const ScopeMenu& menu, const std::vector<bool>& ticks, const SearchConfig& config,
                std::ostream& out, std::ostream& err) {
    if (!menu.Visible) {
        PrintError(err, Translate("volscout-find",
                                  "no Scope menu: VOLSCOUT.CFG defines no scopes, so the whole "
                                  "collection is searched"));
        return;
    }
    const auto print = [&](std::size_t index, const std::string& caption, const std::string& path,
                           bool recursive) {
        PrintLine(out, std::to_string(index) + "\t" + (ticks[index] ? "x" : "-") + "\t" +
                           ToDisplayText(caption) + "\t" + ToDisplayText(path) + "\t" +
                           (recursive ? Translate("volscout-find", "recursive")
                                      : Translate("volscout-find", "not recursive")));
    };
    print(0, Utf8ToAnsi(Translate("volscout-find", "All")), config.ROOT, true);
    for (std::size_t i = 0; i < menu.Items.size(); ++i) {
        const Scope& scope = menu.Items[i];
        print(i + 1, ShownCaption(scope.Caption), scope.Path, scope.Recursive);
    }
}

// Megabytes with one decimal, for the size of a file.
std::string Megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1e6);
    return text;
}

// --build-index: builds or updates the collection's index.
int RunBuildIndex(const FindOptions& options, std::ostream& err, bool showProgress) {
    IndexBuildRequest request;
    request.Collection = DriveRootFor(options.Folder);
    const ConfigFile configFile = LoadSearchConfig(request.Collection, request.Config);
    PrintConfigProblems(configFile, ConfigFileShown(configFile, options.Folder, request.Collection),
                        err);
    request.Scopes = configFile.Scopes;
    request.IndexPath = options.IndexPath
                            ? AbsolutePath(*options.IndexPath)
                            : IndexBuildPathFor(request.Collection, request.Config.INDEX);
    request.Workers = options.Workers;
    const std::string title = configFile.Title.value_or(DefaultTitle);
    std::atomic<bool> halt{false};
    IndexBuildSummary summary;
    {
        IndexBuildProgress progress(title, err, showProgress);
        const InterruptHandler interrupt(halt);
        summary = BuildIndex(request, progress, halt);
    }
    // The documents left out, each on a line of its own, as a search lists them.
    for (const UnreadableFile& file : summary.Unreadable) {
        PrintError(err, SubstituteArguments(Translate("volscout-find", "cannot read %1: %2"),
                                            {ToDisplayPath(file.Path), ToDisplayText(file.Reason)}));
    }
    if (summary.Halted) {
        PrintLine(err, Translate("volscout-find",
                                 "Index build halted with Ctrl+C; the index in place is as it was."));
        return ExitHalted;
    }
    PrintLine(err, ToDisplayText(title) + ": " +
                       SubstituteArguments(
                           Translate("volscout-find",
                                     "%1 documents indexed (%2 read, %3 kept, %4 dropped) in %5, %6 MB"),
                           {std::to_string(summary.Documents), std::to_string(summary.Read),
                            std::to_string(summary.Kept), std::to_string(summary.Dropped),
                            ToDisplayPath(summary.Path), Megabytes(summary.FileSize)}));
    return ExitFound;
}

int RunFind(const FindOptions& options, std::ostream& out, std::ostream& err, bool showProgress) {
    if (options.BuildIndex) return RunBuildIndex(options, err, showProgress);
    SearchRequest request;
    request.Collection = DriveRootFor(options.Folder);
    const ConfigFile configFile = LoadSearchConfig(request.Collection, request.Config);
    const std::string configShown =
        ConfigFileShown(configFile, options.Folder, request.Collection);
    if (options.CheckConfig) return CheckConfig(configFile, configShown, out, err);
    PrintConfigProblems(configFile, configShown, err);
    if (options.ClassicPage) request.Config.ClassicPage = true;
    request.Scopes = configFile.Scopes;
    request.ScopeTicks = ScopeTicksFor(options, configFile.Scopes);
    if (options.ListScopes) {
        ListScopes(request.Scopes, request.ScopeTicks, request.Config, out, err);
        return ExitFound;
    }

    // The documents go to standard output; a page is written where --page
    // names one, and for a plain listing (as the window does) to the data
    // folder, and opened unless --no-open. --json and --null, made for other
    // programs, write and open nothing else unless --page asks for a page.
    const bool forProgram = options.Json || options.Null;
    std::string pagePath;
    if (options.PagePath) {
        pagePath = AbsolutePath(*options.PagePath);
    } else if (!forProgram) {
        // As the window does at start-up; a failure shows when the page is
        // written.
        ForceFolders(UserDataFolder());
        pagePath = ResultsPagePath();
    }
    const bool open = !pagePath.empty() && !options.NoOpen && !forProgram;
    if (request.Config.FramePage.empty() || !open) request.Config.FramePage = pagePath;

    // A search text that is not UTF-8 (a Latin-1 terminal) is read as
    // Windows-1252, so that the page, which declares UTF-8, stays well-formed.
    request.Text = DisplayUtf8(options.SearchText);
    request.Options = {options.MatchCase, options.QuickSearch, options.WholeWords,
                       options.AllWords, options.MatchAccents};
    request.Order = options.Order;
    request.ReaderLanguage = TranslationPrimaryLanguage();
    request.Workers = options.Workers;
    if (!options.NoIndex) {
        // An index that cannot be trusted is passed over: the search reads
        // the collection, and says why.
        std::string whyNot;
        const std::string chosen = options.IndexPath ? AbsolutePath(*options.IndexPath) : "";
        const std::shared_ptr<const SearchIndex> index =
            IndexForSearch(request, options.IndexPath ? &chosen : nullptr, whyNot);
        if (index) {
            PrintError(err, SubstituteArguments(Translate("volscout-find", "using the index %1"),
                                                {ToDisplayPath(index->Path())}));
            request.Index = index;
        } else if (!whyNot.empty()) {
            PrintError(err, SubstituteArguments(
                                Translate("volscout-find", "not using the index: %1"),
                                {ToDisplayText(whyNot)}));
        }
    }
    const std::string title = configFile.Title.value_or(DefaultTitle);
    TerminalProgress progress(title, err, showProgress);
    SearchRun run(std::move(request), progress);
    SearchResult result;
    {
        // Ctrl+C halts the walk; one pressed after it (held back meanwhile)
        // ends the program once the page is whole.
        const InterruptHandler interrupt(run);
        result = run.Execute();
        // The documents passed over, each on a line of its own, also when
        // the page then cannot be written.
        for (const UnreadableFile& file : result.Unreadable) {
            PrintError(err,
                       SubstituteArguments(Translate("volscout-find", "cannot read %1: %2"),
                                           {ToDisplayPath(file.Path), ToDisplayText(file.Reason)}));
        }
        if (!pagePath.empty()) {
            WriteResultsPage(run.Request(), result, pagePath);
            // A frame page that cannot be opened gives way to the results
            // page, and the reader is told why.
            if (open && !result.Documents.empty()) {
                const std::string refused = OpenResults(run.Request(), pagePath);
                if (!refused.empty()) PrintError(err, ToDisplayText(refused));
            }
        }
    }

    // Paths as the user named the collection: under a relative -C DIR,
    // relative to where the command was given.
    const std::string& driveRoot = run.Request().Collection;
    const bool relative = !options.Folder.empty() && options.Folder.front() != PathDelimiter;
    const std::string prefix = relative ? IncludeTrailingDelimiter(options.Folder) : std::string();
    std::size_t place = 0;
    for (const ResultLine& entry : result.Documents) {
        ++place;
        const std::string inCollection =
            entry.Path.starts_with(driveRoot) ? entry.Path.substr(driveRoot.size()) : entry.Path;
        const std::string path = relative ? prefix + inCollection : entry.Path;
        if (options.Json) {
            out << JsonLine(entry, path, inCollection, place) << (options.Null ? '\0' : '\n');
        } else {
            out << ToDisplayText(OneLine(entry.Title)) << '\t' << ToDisplayPath(path)
                << (options.Null ? '\0' : '\n');
        }
    }
    if (!out.flush()) throw EVolscoutError(Translate("volscout-find", "cannot write the results"));
    PrintLine(err, ToDisplayText(title) + ": " + OutcomeText(result.Summary));
    if (result.Summary.Halted) {
        PrintLine(err, Translate("volscout-find", "Search halted with Ctrl+C."));
        return ExitHalted;
    }
    return result.Documents.empty() ? ExitNotFound : ExitFound;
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
