// result_order: what ordering a results list costs once a run is over, for
// 15,000 documents (a common word in a large collection): the relevance
// score of every document, and the whole of taking the list out in each
// order (title and path places included, which the page needs to switch
// order in place); and then writing the results page of them. The titles, paths and match counts are made up to look
// like a documentation collection's: numbered chapters, qualified names,
// translated handbooks in language folders.
//
// With VOLSCOUT_ORDER_LINES=FILE, the first 15,000 documents of FILE, the
// output of `volscout-find --json` for a common word of a real collection,
// in place of the made-up ones (its query: "copy", or "copy install" for All
// Words).
//
// Usage: result_order [Google Benchmark options]
// (e.g. --benchmark_repetitions=5 --benchmark_report_aggregates_only=true)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/relevance.h"
#include "engine/result_list.h"
#include "engine/search_config.h"
#include "output/results_page.h"
#include "platform/collation.h"

namespace {

constexpr std::size_t Documents = 15000;

// A JSON string's value at the member name of line ("" when missing).
std::string JsonMember(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    std::size_t at = line.find(key);
    if (at == std::string::npos) return {};
    at += key.size();
    if (line[at] != '"') return line.substr(at, line.find_first_of(",}", at) - at);
    std::string value;
    for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            ++at;
            if (line[at] == 'u') {
                value += '?';  // enough for timing
                at += 4;
                continue;
            }
        }
        value += line[at];
    }
    return value;
}

// The documents of a real search: VOLSCOUT_ORDER_LINES names the output of
// `volscout-find --json` (title, path, matches of each document).
std::vector<ResultLine> ReadLines(const char* file) {
    std::vector<ResultLine> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text) && lines.size() < Documents;) {
        ResultLine line;
        line.Title = line.SortKey = JsonMember(text, "title");
        line.Path = JsonMember(text, "path");
        line.Match.Count = std::atoi(JsonMember(text, "matches").c_str());
        line.Match.TermCounts = {line.Match.Count, 1 + line.Match.Count / 3};
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ResultLine> MakeLines() {
    if (const char* file = std::getenv("VOLSCOUT_ORDER_LINES")) return ReadLines(file);
    static const char* const Words[] = {
        "install",  "Installation", "configuration", "network", "std::vector", "HashMap",
        "Chapter",  "Reference",    "tutorial",      "The",     "logging",     "subprocess",
        "backup",   "firewall",     "Überwachung",   "sécurité", "function",   "class"};
    static const char* const Folders[] = {"en-US", "de-DE", "fr-FR", "es-ES", "ja-JP",
                                          "python", "java/util", "cpp/container"};
    std::mt19937 random(20261218);
    std::vector<ResultLine> lines;
    lines.reserve(Documents);
    for (std::size_t i = 0; i < Documents; ++i) {
        ResultLine line;
        std::string title = std::to_string(1 + random() % 20) + "." + std::to_string(random() % 9) +
                            ". ";
        const std::size_t words = 2 + random() % 6;
        for (std::size_t w = 0; w < words; ++w) {
            if (w > 0) title += random() % 5 == 0 ? " — " : " ";
            title += Words[random() % std::size(Words)];
        }
        line.Title = title;
        line.SortKey = title;
        line.Path = std::string("/coll/") + Folders[random() % std::size(Folders)] + "/page-" +
                    std::to_string(i) + ".html";
        line.Match.Count = 1 + static_cast<int>(random() % 200);
        line.Match.TermCounts = {line.Match.Count / 2 + 1, 1 + static_cast<int>(random() % 50)};
        lines.push_back(std::move(line));
    }
    return lines;
}

// Snippets as a common word's hits have them: three of about thirty words.
void AddSnippets(std::vector<ResultLine>& lines) {
    const std::string before = "… the reader chooses the file, and the program copies it to the folder; "
                               "when the copy is done, the ";
    const std::string after = " goes on with the next one, unless the reader halted it, as the "
                              "status line says …";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SearchMatch& match = lines[i].Match;
        match.FirstOffset = 40 + i % 900;
        match.Before = before;
        match.Match = "install";
        match.After = after;
        match.More.assign(2, SnippetText{before, "Install", after});
    }
}

RelevanceQuery Query(bool allWords) {
    RelevanceQuery query;
    const bool real = std::getenv("VOLSCOUT_ORDER_LINES") != nullptr;
    query.SearchText = real ? (allWords ? "copy install" : "copy")
                            : (allWords ? "install network" : "install");
    query.AllWords = allWords;
    query.ReaderLanguage = "en";
    query.Collection = real ? "/work/coll/" : "/coll/";
    query.TermDocuments = {3749, 12000};
    query.FilesSearched = 29368;
    return query;
}

// The scores alone.
void Score(benchmark::State& state) {
    std::vector<ResultLine> lines = MakeLines();
    const RelevanceQuery query = Query(state.range(0) != 0);
    for (auto _ : state) {
        ScoreResults(lines, query);
        benchmark::DoNotOptimize(lines.front().Score);
    }
}
BENCHMARK(Score)->Arg(0)->Arg(1)->ArgName("all_words")->Unit(benchmark::kMillisecond);

// The relevance order alone: the scores, then the sort by them (ties by
// title place, as the list does).
void ScoreAndSort(benchmark::State& state) {
    std::vector<ResultLine> lines = MakeLines();
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].TitlePlace = i;
    const RelevanceQuery query = Query(state.range(0) != 0);
    std::vector<std::size_t> order(lines.size());
    for (auto _ : state) {
        ScoreResults(lines, query);
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const ResultLine& x = lines[a];
            const ResultLine& y = lines[b];
            return x.Score != y.Score ? x.Score > y.Score : x.TitlePlace < y.TitlePlace;
        });
        benchmark::DoNotOptimize(order.front());
    }
}
BENCHMARK(ScoreAndSort)->Arg(0)->Arg(1)->ArgName("all_words")->Unit(benchmark::kMillisecond);

// Taking the list out in an order: scores, the three orders' places, the
// order chosen. The list is filled again, untimed, before each take.
void Take(benchmark::State& state) {
    const std::vector<ResultLine> lines = MakeLines();
    const auto order = static_cast<ResultOrder>(state.range(0));
    const RelevanceQuery query = Query(false);
    Collator collator;
    for (auto _ : state) {
        state.PauseTiming();
        ResultList list(collator);
        for (const ResultLine& line : lines) list.Add(line);
        state.ResumeTiming();
        benchmark::DoNotOptimize(list.TakeInOrder(order, query));
    }
}
BENCHMARK(Take)
    ->Arg(static_cast<int>(ResultOrder::Relevance))
    ->Arg(static_cast<int>(ResultOrder::Title))
    ->Arg(static_cast<int>(ResultOrder::Path))
    ->ArgName("order")
    ->Unit(benchmark::kMillisecond);

// Title order alone, as the page was ordered before: the reference.
void TakeByTitleOnly(benchmark::State& state) {
    const std::vector<ResultLine> lines = MakeLines();
    Collator collator;
    for (auto _ : state) {
        state.PauseTiming();
        ResultList list(collator);
        for (const ResultLine& line : lines) list.Add(line);
        state.ResumeTiming();
        benchmark::DoNotOptimize(list.TakeInPageOrder());
    }
}
BENCHMARK(TakeByTitleOnly)->Unit(benchmark::kMillisecond);

// The results page of the list, in relevance order (its entries, their
// links with text fragments, snippets, and the three orders' places).
void Page(benchmark::State& state) {
    std::vector<ResultLine> lines = MakeLines();
    AddSnippets(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].TitlePlace = lines[i].PathPlace = i;
    const SearchConfig config;
    PageRequest request{"install", config};
    request.Collection = "/coll/";
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string page = ResultsPage(lines, request);
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["page_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(Page)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
