// scan_throughput: the full and quick scans' speed over a generated collection.
//
// Usage: scan_throughput [--dir DIR] [--mb N] [--runs N] [--save]
//
// Generates (once; a later run with the same size reuses it) a collection of
// about N MB (default 200) of HTML pages under DIR (default
// /tmp/volscout-scan-throughput), then times whole search runs over it on one
// core with a warm page cache: each measurement is run once untimed, then
// --runs times (default 5), and the median is reported in MB/s of candidate
// file bytes. The search text occurs in no page, so every file is scanned to
// its end. Wall-clock and processor times are both given: on a shared machine
// the processor time is the steadier. To show where the time goes, the same
// files are also only listed, only read, and (for the full scan) only filtered
// and compared in memory.
// --save also writes the table to bench/results/<date>-scan-throughput.txt.

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_collection.h"
#include "engine/file_scanner.h"
#include "engine/folded_search.h"
#include "engine/markup_filter.h"
#include "engine/scan_window.h"
#include "engine/search_run.h"
#include "platform/code_page.h"
#include "platform/dir_listing.h"
#include "platform/file_loader.h"
#include "platform/shell.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* StampName = ".scan_throughput";  // hidden: never searched
constexpr std::size_t TargetFileSize = 48 * 1024;
// Absent from every page, so each file is scanned to its end.
constexpr const char* AbsentText = "xylophonic lighthouse";

[[noreturn]] void Fail(const std::string& message) {
    FailBench("scan_throughput", message);
}

// ---- The collection ----

// xorshift64*: the same pages on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t Next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545F4914F6CDD1Dull;
    }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

private:
    std::uint64_t m_state;
};

// clang-format off
const char* const Words[] = {
    "the",       "of",       "and",       "a",         "to",       "in",        "is",
    "that",      "for",      "it",        "as",        "was",      "with",      "be",
    "by",        "on",       "not",       "he",        "this",     "are",       "or",
    "his",       "from",     "at",        "which",     "but",      "have",      "an",
    "had",       "they",     "you",       "were",      "their",    "one",       "all",
    "we",        "can",      "her",       "has",       "there",    "been",      "if",
    "more",      "when",     "will",      "would",     "who",      "so",        "no",
    "marsh",     "reed",     "heron",     "bittern",   "meeting",  "society",   "report",
    "annual",    "committee", "survey",   "season",    "river",    "water",     "winter",
    "spring",    "members",  "records",   "observed",  "nesting",  "pair",      "young",
    "north",     "south",    "east",      "west",      "bank",     "field",     "meadow",
    "drainage",  "channel",  "ditch",     "sluice",    "pump",     "house",     "evening",
    "morning",   "caf&eacute;", "r&eacute;sum&eacute;", "&amp;", "na&iuml;ve", "&copy;",
    "treasurer", "secretary", "chairman", "minutes",   "volume",   "bulletin",  "number",
    "1951",      "1952",     "1953",      "county",    "parish",   "archive",   "library",
};
// clang-format on
constexpr std::size_t WordCount = sizeof(Words) / sizeof(Words[0]);

// One page of about TargetFileSize bytes: a head, paragraphs of words broken
// into lines, with inline markup and links, as a hand-written site has them.
std::string MakePage(std::uint64_t number) {
    Random random(number);
    std::string page;
    page.reserve(TargetFileSize + 1024);
    page +=
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
        "<title>Report " +
        std::to_string(number) + ", " + Words[random.Below(WordCount)] +
        "</title>\r\n</head>\r\n<body bgcolor=\"#ffffff\">\r\n";
    while (page.size() < TargetFileSize) {
        page += random.Below(4) == 0 ? "<h2>" : "<p class=\"text\">";
        std::size_t column = 0;
        const std::size_t words = 40 + random.Below(120);
        for (std::size_t i = 0; i < words; ++i) {
            const std::size_t r = random.Below(100);
            std::string word = Words[random.Below(WordCount)];
            if (r < 4) {
                word = "<a href=\"page" + std::to_string(random.Below(10000)) + ".htm\">" + word +
                       "</a>";
            } else if (r < 8) {
                word = "<b>" + word + "</b>";
            } else if (r < 11) {
                word = "<i>" + word + "</i>";
            }
            if (column + word.size() > 72) {
                page += "\r\n";
                column = 0;
            } else if (i > 0) {
                page += ' ';
                ++column;
            }
            page += word;
            column += word.size();
        }
        page += ".</p>\r\n";
    }
    page += "</body>\r\n</html>\r\n";
    return page;
}

// ---- Measuring ----

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Wall-clock and processor seconds of one measurement, each the median of the
// runs. On a busy machine the processor time is the steadier figure.
struct Timing {
    double Wall = 0;
    double Cpu = 0;
};

Timing Measure(int runs, const std::function<void()>& work) {
    work();  // warms the page cache and the buffers
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        work();
        cpu.push_back(CpuSeconds() - cpuStart);
        wall.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

// Every candidate file, as the walk finds them.
std::vector<std::string> ListDocuments(const std::string& root) {
    std::vector<std::string> files;
    std::vector<std::string> folders = {root + "/"};
    std::vector<DirEntry> entries;
    while (!folders.empty()) {
        const std::string folder = folders.back();
        folders.pop_back();
        ListFolder(folder, "*.htm*", ListKind::Files, entries);
        for (const DirEntry& entry : entries) files.push_back(folder + entry.Name);
        ListFolder(folder, "*.*", ListKind::FilesAndFolders, entries);
        for (const DirEntry& entry : entries) {
            if (entry.IsFolder) folders.push_back(folder + entry.Name + "/");
        }
    }
    return files;
}

void RunWholeSearch(const std::string& root, bool quick) {
    SearchRequest request;
    request.Text = AbsentText;
    request.Options.QuickSearch = quick;
    request.Collection = root + "/";
    SearchEvents quiet;
    SearchRun run(std::move(request), quiet);
    if (!run.Execute().Documents.empty()) {
        Fail("the search text was found; the timing would be wrong");
    }
}

// The full scan's kernels alone, on bytes already in memory: the filter and
// the comparison, window by window, as the scanner drives them.
std::size_t FilterAndCompare(const std::vector<std::string>& pages, std::string_view needle) {
    std::string window(WindowSize + FilterSlack, '\0');
    const FoldedNeedle folded(needle, LocaleUpperTable);
    std::size_t hits = 0;
    for (const std::string& page : pages) {
        MarkupFilterState state;
        std::size_t length = 0;
        while (state.Position < page.size()) {
            length = FilterMarkup(page, state, true, window.data(), length, WindowSize);
            hits += folded.OccursIn(std::string_view(window.data(), length));
            const std::size_t keep = std::min(length, needle.size());
            std::copy(window.data() + length - keep, window.data() + length, window.data());
            length = keep;
        }
    }
    return hits;
}

// The processor and how busy the machine was: figures from a shared machine
// mean little without them.
std::string MachineLine() {
    std::string model = "unknown processor";
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    }
    std::string load;
    std::getline(std::ifstream("/proc/loadavg") >> std::ws, load);
    return model + "; load average " + load.substr(0, load.find(' ', load.find(' ') + 1)) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const BenchOptions options = ParseBenchOptions(
        argc, argv,
        {.Program = "scan_throughput", .Dir = "/tmp/volscout-scan-throughput", .Megabytes = 200});
    StayOnOneCore();
    SetShellOpener([](const std::string&) {});

    MakeCollection(options, {.StampName = StampName, .GeneratorVersion = 1, .MakePage = MakePage});
    const std::string root = fs::canonical(options.Dir).string();
    const std::vector<std::string> files = ListDocuments(root);
    std::uint64_t bytes = 0;
    for (const std::string& file : files) bytes += fs::file_size(file);
    const double megabytes = static_cast<double>(bytes) / (1024 * 1024);

    std::ostringstream table;
    char line[160];
    std::snprintf(line, sizeof line, "collection: %s, %zu files, %.1f MB; %d runs each, median\n",
                  root.c_str(), files.size(), megabytes, options.Runs);
    table << line << MachineLine();
    std::snprintf(line, sizeof line, "%-40s %9s %9s %9s %9s\n", "", "wall s", "MB/s", "CPU s",
                  "MB/s");
    table << line;
    const auto report = [&](const char* label, Timing timing, double mb) {
        std::snprintf(line, sizeof line, "%-40s %9.3f %9.0f %9.3f %9.0f\n", label, timing.Wall,
                      mb / timing.Wall, timing.Cpu, mb / timing.Cpu);
        table << line;
        std::cout << line << std::flush;
    };
    std::cout << table.str() << std::flush;

    report("full scan (whole search run)", Measure(options.Runs, [&] { RunWholeSearch(root, false); }),
           megabytes);
    report("quick scan (whole search run)", Measure(options.Runs, [&] { RunWholeSearch(root, true); }),
           megabytes);
    report("  listing the folders only", Measure(options.Runs, [&] { ListDocuments(root); }),
           megabytes);
    WholeFileLoader loader;
    report("  listing and reading every file only",
           Measure(options.Runs,
                   [&] {
                       std::size_t total = 0;
                       for (const std::string& file : ListDocuments(root))
                           total += loader.Load(file).size();
                       if (total != bytes) Fail("the collection changed while it was measured");
                   }),
           megabytes);

    // The kernels on as many pages as fit comfortably in memory.
    std::vector<std::string> pages;
    std::uint64_t inMemory = 0;
    for (const std::string& file : files) {
        if (inMemory > 64ull * 1024 * 1024) break;
        pages.emplace_back(loader.Load(file));
        inMemory += pages.back().size();
    }
    const std::string needle = MakeSearchTexts(AbsentText, false).Encoded;
    report("  full scan's filter and compare only",
           Measure(options.Runs,
                   [&] {
                       if (FilterAndCompare(pages, needle) != 0)
                           Fail("the search text was found in memory");
                   }),
           static_cast<double>(inMemory) / (1024 * 1024));
    std::snprintf(line, sizeof line, "(the last on the first %.0f MB of pages, in memory)\n",
                  static_cast<double>(inMemory) / (1024 * 1024));
    table << line;
    std::cout << line;

    if (options.Save) KeepTable(options, table.str());
    return 0;
}
