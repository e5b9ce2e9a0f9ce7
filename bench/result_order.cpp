// result_order: what ordering a results list costs once a run is over, for
// 15,000 documents (a common word in a large collection): the relevance
// score of every document, and the whole of taking the list out in each
// order (title and path places included, which the page needs to switch
// order in place). The titles, paths and match counts are made up to look
// like a documentation collection's: numbered chapters, qualified names,
// translated handbooks in language folders.
//
// Usage: result_order [Google Benchmark options]
// (e.g. --benchmark_repetitions=5 --benchmark_report_aggregates_only=true)

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/relevance.h"
#include "engine/result_list.h"
#include "platform/collation.h"

namespace {

constexpr std::size_t Documents = 15000;

std::vector<ResultLine> MakeLines() {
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

RelevanceQuery Query(bool allWords) {
    RelevanceQuery query;
    query.SearchText = allWords ? "install network" : "install";
    query.AllWords = allWords;
    query.ReaderLanguage = "en";
    query.Collection = "/coll/";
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

}  // namespace

BENCHMARK_MAIN();
