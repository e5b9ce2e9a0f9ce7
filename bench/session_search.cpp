// session_search: searches of one collection made as the window makes them,
// one after another in one process, with the collection's index: the first
// opens the index and lists the collection (watching its folders), the
// later ones scan the listing kept while nothing changed. Beside them the
// same search made as volscout-find makes it (the index opened, the
// collection walked and each file's size and time looked at, every time).
//
// Usage: session_search [--runs N] [--kept-only] COLLECTION TEXT...
//        session_search --check COLLECTION TEXT...
//
// The collection's index must be built (volscout-find --build-index -C
// COLLECTION). Each run is timed from the request to the results page
// written (to a temporary file), every core scanning. Prints, per text, the
// first search of the session, the median of the N (default 9) after it, and
// the median of N searches each opening the index and walking (left out
// with --kept-only, for a profile of the later searches).
//
// --check compares instead, for each text and each option set (none, Match
// Case, Whole Words, All Words, Match Accents, Whole and All Words, the
// classic page), the page of the session's first search and of a later one
// with the page of a search that reads every file, byte for byte, and the
// counts of documents found and files searched; it prints each difference
// and how many searches it compared.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "engine/search_run.h"
#include "index/search_index.h"
#include "index/search_session.h"
#include "output/results_output.h"

namespace {

struct NoEvents : SearchEvents {};

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The processor time of the whole process (every thread), in ms.
double ProcessorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a search shows: its page, the documents found and the files searched.
std::string Shown(SearchRequest request, const std::string& page) {
    NoEvents events;
    SearchRun run(std::move(request), events);
    const SearchResult result = run.Execute();
    unlink(page.c_str());
    WriteResultsPage(run.Request(), result, page);
    return std::to_string(result.Summary.DocumentsFound) + " found in " +
           std::to_string(result.Summary.FilesSearched) + " files\n" + FileText(page);
}

int Check(const SearchRequest& base, const std::vector<std::string>& texts,
          const std::string& page) {
    struct OptionSet {
        const char* Name;
        SearchOptions Options;
        bool Classic = false;
    };
    const OptionSet sets[] = {
        {"none", {}},
        {"match case", {.MatchCase = true}},
        {"whole words", {.WholeWords = true}},
        {"all words", {.AllWords = true}},
        {"match accents", {.MatchAccents = true}},
        {"whole and all words", {.WholeWords = true, .AllWords = true}},
        {"classic page", {}, true},
    };
    int searches = 0, differences = 0;
    for (const OptionSet& set : sets) {
        SearchSession session;
        for (const std::string& text : texts) {
            SearchRequest request = base;
            request.Text = text;
            request.Options = set.Options;
            request.Config.ClassicPage = set.Classic;
            const std::string read = Shown(request, page);
            for (const char* which : {"first", "later"}) {
                SearchRequest prepared = request;
                std::string whyNot;
                const std::atomic<bool> halt{false};
                session.Prepare(prepared, halt, whyNot);
                if (!prepared.Index) {
                    std::fprintf(stderr, "session_search: no index used: %s\n", whyNot.c_str());
                    return 1;
                }
                ++searches;
                if (Shown(std::move(prepared), page) != read) {
                    ++differences;
                    std::printf("differs: \"%s\", %s, %s search of the session\n", text.c_str(),
                                set.Name, which);
                }
            }
        }
    }
    std::printf("%d searches compared with searches that read every file: %d differ\n", searches,
                differences);
    return differences == 0 ? 0 : 1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 9;
    bool keptOnly = false;
    bool check = false;
    int first = 1;
    for (; first < argc && std::string(argv[first]).starts_with("--"); ++first) {
        const std::string option = argv[first];
        if (option == "--runs" && first + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++first]));
        } else if (option == "--kept-only") {
            keptOnly = true;
        } else if (option == "--check") {
            check = true;
        } else {
            break;
        }
    }
    if (argc - first < 2) {
        std::fprintf(stderr,
                     "Usage: session_search [--runs N] [--kept-only] COLLECTION TEXT...\n"
                     "       session_search --check COLLECTION TEXT...\n");
        return 2;
    }
    SearchRequest base;
    base.Collection = SearchedCollection(argv[first]);
    LoadSearchConfig(base.Collection, base.Config);
    const std::string page = "/tmp/volscout-session-search-" + std::to_string(getpid()) + ".html";
    base.Config.FramePage = page;
    if (check) return Check(base, std::vector<std::string>(argv + first + 1, argv + argc), page);

    // Each search's processor time (the machine may be shared).
    double processor = 0;
    const auto search = [&](const std::string& text, SearchSession* session, std::size_t& found,
                            bool& kept) {
        const auto start = std::chrono::steady_clock::now();
        const double startProcessor = ProcessorMilliseconds();
        SearchRequest request = base;
        request.Text = text;
        std::string whyNot;
        std::atomic<bool> halt{false};
        if (session != nullptr) {
            session->Prepare(request, halt, whyNot);
            kept = session->ListingKept();
        } else {
            request.Index = IndexForSearch(request, nullptr, whyNot);
        }
        if (!request.Index) {
            std::fprintf(stderr, "session_search: no index used: %s\n", whyNot.c_str());
            std::exit(1);
        }
        NoEvents events;
        SearchRun run(std::move(request), events);
        const SearchResult result = run.Execute();
        WriteResultsPage(run.Request(), result, page);
        found = result.Documents.size();
        processor = ProcessorMilliseconds() - startProcessor;
        return Milliseconds(std::chrono::steady_clock::now() - start);
    };

    // Wall time (processor time, all threads) of each.
    std::printf("| text | found | first of the session | later (median of %d) | index opened and "
                "collection walked (median of %d) |\n|---|---:|---:|---:|---:|\n",
                runs, runs);
    for (int i = first + 1; i < argc; ++i) {
        const std::string text = argv[i];
        SearchSession session;
        std::size_t found = 0;
        bool kept = false;
        const double opening = search(text, &session, found, kept);
        const double openingProcessor = processor;
        std::vector<double> later, laterProcessor, walked, walkedProcessor;
        for (int run = 0; run < runs; ++run) {
            later.push_back(search(text, &session, found, kept));
            laterProcessor.push_back(processor);
            if (!kept) std::fprintf(stderr, "session_search: the listing was not kept\n");
        }
        for (int run = 0; run < runs && !keptOnly; ++run) {
            walked.push_back(search(text, nullptr, found, kept));
            walkedProcessor.push_back(processor);
        }
        std::printf("| %s | %zu | %.1f ms (%.1f) | %.1f ms (%.1f) | %.1f ms (%.1f) |\n",
                    text.c_str(), found, opening, openingProcessor, Median(later),
                    Median(laterProcessor), Median(walked), Median(walkedProcessor));
    }
    unlink(page.c_str());
    return 0;
}
