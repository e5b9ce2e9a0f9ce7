/*
 * Turns the command line into a FindOptions and holds the help text. getopt_long walks the
 * arguments with the help of the LongOptions table, and the switch in ParseFindOptions stores each
 * option it reports. Checks that involve several options, or the search text, wait until that loop
 * has seen the whole command line, so the order in which options are given does not matter to
 * them. Nothing is printed here: a usage error leaves as an EUsageError for the caller to show.
 * The parser works through getopt's global variables, so two calls must not run at the same time.
 */
#include "cli/find_options.h"

#include <getopt.h>

#include <charconv>
#include <cstring>

#include "platform/translation.h"

// The help is one raw string passed whole to Translate, so its quotes and line breaks need no
// escapes. It ends at the first closing parenthesis directly followed by a double quote, a pair
// the text therefore must not contain. Nothing ties it to LongOptions: an option added or changed
// there has to be described here by hand.
std::string FindUsage() {
    return Translate("volscout-find", R"(Usage: volscout-find [options] TEXT
       volscout-find --build-index [-C DIR] [--index FILE] [-j N]

Searches a collection of HTML documents for TEXT, writes a results page that
lists the matching documents, most relevant first, each title a link to its
document, and opens that page in the browser. Spaces at
either end of TEXT are dropped; a TEXT of spaces alone is refused.

A document matches when TEXT appears in it as a reader sees it: each
document is read in its own encoding (UTF-8, UTF-16, Windows-1252 and the
others browsers know), only the text a browser shows counts (tags are
skipped, the boundary of a block such as a paragraph, a list item, a table
cell or a line break counts as a space, and scripts, style sheets, templates
and comments are left out), character references are read ("café" finds
"caf&eacute;" and "caf&#233;"; "&nbsp;" is a space), any run of white space
counts as one space, and upper and lower case are alike (by Unicode case
folding) unless --match-case is given. Accents are ignored unless
--match-accents is given: "cafe", "CAFE" and "café" each find "café",
"cafe" and "CAFÉ", also written with a combining accent, in any encoding or
as a reference; ligatures and compatibility forms fold too ("æ" is "ae",
"ß" is "ss"). Letters of an alphabet of their own keep their marks (Cyrillic
"й", Turkish "ı", the marks of Devanagari and of Japanese kana). The quick
scan ignores accents as well, but reads no references.

Options:
  -C DIR          search the collection in DIR instead of the current
                  directory, with the configuration of DIR's VOLSCOUT.CFG
  --match-case    tell upper and lower case apart
  --match-accents tell accented letters apart ("é" from "e"); a precomposed
                  and a decomposed "é" still match each other
  --quick         quick search: compare TEXT with each file's text as it
                  stands, markup and line breaks included (faster, finds less)
  --whole-words   a match may not be part of a longer word
  --all-words     find documents holding every word of TEXT, anywhere and
                  in any order
  --scope N       tick item N of the Scope menu (0 is All); repeat it to tick
                  several. Without it only All is ticked; "--scope none"
                  leaves every item unticked, so nothing is searched. The
                  menu exists only when VOLSCOUT.CFG defines scopes; without
                  one the whole collection is searched.
  --list-scopes   print the Scope menu (index, tick, caption, folder,
                  whether subfolders are searched) and exit
  --check-config  print the problems of the collection's VOLSCOUT.CFG, one
                  "FILE:LINE: message" line each, and exit: 0 when there
                  are none, 1 when there are. A search prints them on
                  standard error before it starts, and goes on around them.
  --sort ORDER    list the documents by "relevance" (the default: titles
                  that are or start with TEXT first, then documents in the
                  reader's language, then by how often they match, rare
                  words of --all-words counting more), by "title" or by
                  "path"; the page can switch between them in place. The
                  classic page is always in title order.
  --page FILE     write the results page to FILE instead of
                  $XDG_DATA_HOME/volscout/$Search.html (by default
                  ~/.local/share/volscout/$Search.html)
  --classic-page  write the results page of old, byte for byte (titles as
                  they stand in the documents, no character set declared);
                  VOLSCOUT.CFG chooses it with PAGE=CLASSIC
  --no-open       do not open the page (or the configured frame page)
  --json          print one JSON object per document instead of a line:
                  title, path, relative_path, matches, match_offset, snippet
                  (with the match marked by "match_start" and "match_length",
                  in characters), place (from 1, in the order printed) and
                  score (relevance, more is better); writes and opens no
                  page unless --page names one
  --null          end each printed line (or JSON object) with NUL instead of
                  a line feed; writes and opens no page unless --page names
                  one
  -j N, --jobs N  scan with N threads (default: one per core); the results
                  are the same whatever N
  --build-index   build the collection's index and exit (no TEXT): one file
                  that keeps each document's text as the full scan reads it
                  and what narrows a search to the documents that can hold
                  TEXT. Where an index of the collection is in place, only
                  the documents added or changed since (by their size and
                  time) are read, and those removed are dropped. The
                  documents are read on every core (-j N); a progress line
                  shows while standard error is a terminal, and a last line
                  says how many documents the index holds, how many were
                  read, kept and dropped, where it is and its size. Ctrl+C
                  halts the build and leaves the index in place as it was.
                  The index goes to the collection's own volscout.idx when
                  it ships one and the folder can be written, else to
                  $XDG_CACHE_HOME/volscout/indexes/ (by default
                  ~/.cache/volscout/indexes/)
  --index FILE    with --build-index: build the index at FILE instead; in a
                  search: answer from the index at FILE. Without it a
                  search uses the collection's index where there is one
                  (see --build-index; VOLSCOUT.CFG may name it with INDEX)
                  and says so on standard error. The index changes only
                  the time a search takes: a document added or changed
                  since it was built is read from the collection, and the
                  results are the same as without it. The quick scan
                  (--quick) always reads every file.
  --no-index      read every file, even where an index exists
  -h, --help      print this help and exit
  --version       print the version and exit

Output: one line per document found, in the order of the page: its title, a
tab, its path (relative to -C DIR when DIR is relative). The outcome ("...: found 3" or "...: not found") goes to
standard error, and so does a progress line while standard error is a
terminal. Ctrl+C halts the search: the page then lists what was found so far
(a second Ctrl+C ends the program at once).

Exit status: 0 when documents were found, 1 when none was, 2 on an error
(its message on standard error; no page is written) or a usage error, 130
after Ctrl+C. With --check-config: 0 when VOLSCOUT.CFG has no problems (or
there is none), 1 when it has, 2 on an error. With --build-index: 0 when the
index is built, 2 when it cannot be (the index in place is left as it was),
130 after Ctrl+C.
)");
}

namespace {

// Ids for options that have no short letter. They start at 256, above the range of a character, so
// that none can equal 'C', 'h' or 'j', or the ':' and '?' that getopt_long returns for errors.
// Their order carries no meaning.
enum OptionId : int {
    OptMatchCase = 256,
    OptQuick,
    OptScope,
    OptListScopes,
    OptPage,
    OptNoOpen,
    OptVersion,
    OptWholeWords,
    OptAllWords,
    OptClassicPage,
    OptJson,
    OptNull,
    OptCheckConfig,
    OptSort,
    OptMatchAccents,
    OptBuildIndex,
    OptIndex,
    OptNoIndex,
};

// The null third field makes getopt_long return the fourth as its result, so --jobs and --help
// share a case with -j and -h. Unambiguous beginnings of a name are accepted as well, so --vers
// means --version; a new entry can make such a short form ambiguous. The zero entry at the end is
// what stops getopt_long and must stay last.
const option LongOptions[] = {
    {"match-case", no_argument, nullptr, OptMatchCase},
    {"match-accents", no_argument, nullptr, OptMatchAccents},
    {"quick", no_argument, nullptr, OptQuick},
    {"scope", required_argument, nullptr, OptScope},
    {"list-scopes", no_argument, nullptr, OptListScopes},
    {"check-config", no_argument, nullptr, OptCheckConfig},
    {"page", required_argument, nullptr, OptPage},
    {"no-open", no_argument, nullptr, OptNoOpen},
    {"whole-words", no_argument, nullptr, OptWholeWords},
    {"all-words", no_argument, nullptr, OptAllWords},
    {"classic-page", no_argument, nullptr, OptClassicPage},
    {"json", no_argument, nullptr, OptJson},
    {"sort", required_argument, nullptr, OptSort},
    {"null", no_argument, nullptr, OptNull},
    {"jobs", required_argument, nullptr, 'j'},
    {"build-index", no_argument, nullptr, OptBuildIndex},
    {"index", required_argument, nullptr, OptIndex},
    {"no-index", no_argument, nullptr, OptNoIndex},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, OptVersion},
    {nullptr, 0, nullptr, 0},
};

// Finds the spelling of an option for the message about a missing value. The table is tried first,
// so 'j' comes out as --jobs, while 'C' has no long name and comes out as -C.
std::string OptionName(int id) {
    for (const option& o : LongOptions) {
        // The closing entry has a null name, which must not be appended to a string.
        if (o.name != nullptr && o.val == id) return std::string("--") + o.name;
    }
    // Each OptionId has an entry in the table, so only a short letter gets this far and the cast
    // loses nothing.
    return std::string("-") + static_cast<char>(id);
}

// Reads the item number given to --scope. Only the lower bound can be tested here; whether the
// item exists is checked by ScopeTicksFor, once the configuration has been read and the size of
// the menu is known.
int ParseScopeIndex(const char* text) {
    int index = 0;
    const char* end = text + std::strlen(text);
    const auto [last, error] = std::from_chars(text, end, index);
    // The whole text must be the number. "2x" yields 2 but leaves last at the x, "-1" is read in
    // full and fails the sign test, and a number too large for an int sets error.
    if (error != std::errc() || last != end || index < 0 || *text == '\0') {
        throw EUsageError(SubstituteArguments(
            Translate("volscout-find", "--scope takes an item number or \"none\", not \"%1\""),
            {text}));
    }
    return index;
}

}  // namespace

FindOptions ParseFindOptions(int argc, char** argv) {
    FindOptions options;
    opterr = 0;  // the messages below say more than getopt's
    optind = 0;  // a full restart of getopt, also when parsed before
    int id;
    // The leading ':' makes a missing value come back as ':' instead of '?', which lets the two
    // errors have different messages. GNU getopt moves arguments that are not options to the end
    // of argv as it goes, unless POSIXLY_CORRECT is set, so options may also follow the search
    // text. A search text that starts with a dash has to come after "--".
    while ((id = getopt_long(argc, argv, ":C:hj:", LongOptions, nullptr)) != -1) {
        switch (id) {
            case 'C':
                // An empty Folder stands for the current directory further on, so an empty value
                // is refused here rather than silently searching there.
                if (*optarg == '\0')
                    throw EUsageError(Translate("volscout-find", "-C needs a folder"));
                options.Folder = optarg;
                break;
            case OptMatchCase:
                options.MatchCase = true;
                break;
            case OptMatchAccents:
                options.MatchAccents = true;
                break;
            case OptQuick:
                options.QuickSearch = true;
                break;
            case OptScope:
                // An absent ScopeTicks means All, while a present but empty one means that nothing
                // is ticked. The first --scope therefore creates the list even when its value is
                // "none". Since "none" adds nothing and removes nothing, "--scope none --scope 2"
                // ticks item 2 alone.
                if (!options.ScopeTicks) options.ScopeTicks.emplace();
                if (std::strcmp(optarg, "none") != 0) {
                    options.ScopeTicks->push_back(ParseScopeIndex(optarg));
                }
                break;
            case OptListScopes:
                options.ListScopes = true;
                break;
            case OptCheckConfig:
                options.CheckConfig = true;
                break;
            case OptPage:
                // AbsolutePath looks at the first character of this name, so it must not be empty.
                if (*optarg == '\0')
                    throw EUsageError(Translate("volscout-find", "--page needs a file name"));
                options.PagePath = optarg;
                break;
            case OptNoOpen:
                options.NoOpen = true;
                break;
            case OptWholeWords:
                options.WholeWords = true;
                break;
            case OptAllWords:
                options.AllWords = true;
                break;
            case OptClassicPage:
                options.ClassicPage = true;
                break;
            case OptJson:
                options.Json = true;
                break;
            case OptNull:
                options.Null = true;
                break;
            case OptSort:
                // The names are compared exactly, without regard for abbreviations or other letter
                // case. When --sort is repeated, the last one wins.
                if (std::strcmp(optarg, "relevance") == 0) {
                    options.Order = ResultOrder::Relevance;
                } else if (std::strcmp(optarg, "title") == 0) {
                    options.Order = ResultOrder::Title;
                } else if (std::strcmp(optarg, "path") == 0) {
                    options.Order = ResultOrder::Path;
                } else {
                    throw EUsageError(SubstituteArguments(
                        Translate("volscout-find",
                                  "--sort takes \"relevance\", \"title\" or \"path\", not \"%1\""),
                        {optarg}));
                }
                break;
            // The braces confine last and error to this case; without them the later case labels
            // would jump past their initialization, which does not compile.
            case 'j': {
                const char* end = optarg + std::strlen(optarg);
                // The number goes straight into options.Workers, whose default stands when -j is
                // not given. A bad value such as "0", "1025" or "8x" may already have been stored
                // when the test fails, but the exception discards options as a whole.
                const auto [last, error] = std::from_chars(optarg, end, options.Workers);
                if (error != std::errc() || last != end || options.Workers < 1 ||
                    options.Workers > 1024) {
                    throw EUsageError(SubstituteArguments(
                        Translate("volscout-find",
                                  "-j takes a number of threads from 1 to 1024, not \"%1\""),
                        {optarg}));
                }
                break;
            }
            case OptBuildIndex:
                options.BuildIndex = true;
                break;
            case OptIndex:
                // The same rule as for --page: the name is later passed to AbsolutePath, which
                // needs at least one character.
                if (*optarg == '\0')
                    throw EUsageError(Translate("volscout-find", "--index needs a file name"));
                options.IndexPath = optarg;
                break;
            case OptNoIndex:
                options.NoIndex = true;
                break;
            case 'h':
                options.Help = true;
                break;
            case OptVersion:
                options.Version = true;
                break;
            // getopt_long leaves the id of the option that lacks its value in optopt.
            case ':':
                throw EUsageError(SubstituteArguments(
                    Translate("volscout-find", "%1 needs a value"), {OptionName(optopt)}));
            // getopt_long returns '?' for a name it does not know, and also for an ambiguous
            // beginning such as --match or a value given to an option that takes none, as in
            // --json=1.
            default:
                throw EUsageError(SubstituteArguments(
                    Translate("volscout-find", "unknown option \"%1\""), {argv[optind - 1]}));
        }
    }
    // Help and version need no search text, so they return ahead of the checks below. The loop has
    // still read every option by then, so a faulty one is reported even beside --help.
    if (options.Help || options.Version) return options;

    // After the loop optind is the index of the first argument that is not an option. For
    // "volscout-find --json two words" argc is 4 and optind 2, which gives 2 texts and the advice
    // to use quotes.
    const int texts = argc - optind;
    if (texts > 1) {
        throw EUsageError(
            Translate("volscout-find", "one search text only; put a phrase in quotes"));
    }
    // Tested before the branch for --build-index, so the pair is refused for a build as well as
    // for a search.
    if (options.IndexPath && options.NoIndex) {
        throw EUsageError(Translate("volscout-find", "--index and --no-index exclude each other"));
    }
    // A build returns before a search text is demanded. Options that concern only searches are
    // accepted beside it without effect, since RunBuildIndex reads just the folder, the index path
    // and the number of workers.
    if (options.BuildIndex) {
        // Counts arguments rather than looking at their content, so even an empty one is refused.
        if (texts > 0) {
            throw EUsageError(Translate("volscout-find", "--build-index takes no search text"));
        }
        return options;
    }
    if (texts == 1) options.SearchText = TrimSearchText(argv[optind]);
    // --list-scopes and --check-config finish before any search, so they may go without a text;
    // one given with them is not used.
    if (options.SearchText.empty() && !options.ListScopes && !options.CheckConfig) {
        // This test has to come first: without a text argv[optind] is the null pointer that ends
        // argv, and the next statement reads through it. That statement looks at the text before
        // trimming, to tell "" from one such as "  ".
        if (texts == 0) throw EUsageError(Translate("volscout-find", "no search text given"));
        throw EUsageError(*argv[optind] == '\0'
                              ? Translate("volscout-find", "the search text is empty")
                              : Translate("volscout-find",
                                          "the search text is only spaces: give a word or phrase"));
    }
    return options;
}

// Strips spaces and tabs from both ends and leaves those inside alone; other white space, such as
// a line feed, is kept. For "  a b " first is 2 and the last kept character is at 4, so 4 - 2 + 1
// = 3 characters remain: "a b".
std::string TrimSearchText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Covers both an empty text and one of blanks alone. Without this return, substr would be
    // given npos as its start and throw std::out_of_range.
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}
