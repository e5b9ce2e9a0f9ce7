// A document read in pieces must be found exactly when the same document read
// whole is found, with the same count, first offset and snippet, whatever
// falls on the pieces' edges, with every tick. The one difference by design:
// the pieces take the document's encoding from the first piece that tells,
// so a document whose later bytes would have changed the whole document's
// encoding is left out of the comparison.

#include <fuzzer/FuzzedDataProvider.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/file_scanner.h"
#include "engine/hit_recorder.h"
#include "engine/search_run.h"
#include "fuzz_support.h"
#include "platform/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const SearchOptions options{input.ConsumeBool(), input.ConsumeBool(), input.ConsumeBool(),
                               input.ConsumeBool(), input.ConsumeBool()};
    const FileMode mode = input.ConsumeBool() ? FileMode::Hypertext : FileMode::Text;
    const std::size_t pieceSize = input.ConsumeIntegralInRange<std::size_t>(1024, 2048);
    const char* const searches[] = {"gold", "GOLD RUSH", "caf\xC3\xA9",
                                    "a b",  "&",         "\xC3\xA9t\xC3\xA9"};
    const std::string chosen = searches[input.ConsumeIntegralInRange(0, 5)];
    const std::size_t sliceAt = input.ConsumeIntegral<std::uint16_t>();
    const std::size_t sliceLength = input.ConsumeIntegralInRange<std::size_t>(1, 12);
    const std::string document = input.ConsumeRemainingBytesAsString();
    if (document.size() <= pieceSize) return 0;  // read whole either way
    // A search in progress: every window is read.
    const std::atomic<bool> halt{false};

    const std::string path = FuzzFolder() + "d.htm";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << document;
    }
    // A search text taken from the document itself, as a person would type
    // what they saw, so that hits are common.
    const std::string slice = DisplayUtf8(document.substr(sliceAt % document.size(), sliceLength));
    for (const std::string& search : {chosen, slice}) {
        if (search.find_first_not_of(" \t\r\n") == std::string::npos) continue;
        FileScanner whole(search, options, halt);
        FileScanner pieces(search, options, halt);
        pieces.SetPieceSize(pieceSize);
        const bool expected = whole.ScanFile(path, "d.htm", mode);
        const bool found = pieces.ScanFile(path, "d.htm", mode);
        if (whole.DocumentCharset().Name() != pieces.DocumentCharset().Name()) continue;
        const SearchMatch& a = whole.Hit().Match;
        const SearchMatch& b = pieces.Hit().Match;
        const bool same =
            found == expected &&
            (!found || (a.Count == b.Count && a.FirstOffset == b.FirstOffset &&
                        a.Before == b.Before && a.Match == b.Match && a.After == b.After &&
                        a.More == b.More));
        if (!same) {
            std::fprintf(stderr,
                         "search \"%s\", piece %zu, charset %s, case %d quick %d whole words %d "
                         "all words %d accents %d, %s: whole %d (%d at %zu \"%s|%s|%s\"), pieces %d (%d at "
                         "%zu \"%s|%s|%s\")\n",
                         search.c_str(), pieceSize, whole.DocumentCharset().Name().c_str(),
                         options.MatchCase, options.QuickSearch, options.WholeWords,
                         options.AllWords, options.MatchAccents, mode == FileMode::Text ? "text" : "hypertext", expected,
                         a.Count, a.FirstOffset, a.Before.c_str(), a.Match.c_str(), a.After.c_str(),
                         found, b.Count, b.FirstOffset, b.Before.c_str(), b.Match.c_str(),
                         b.After.c_str());
            if (const char* keep = std::getenv("FUZZ_KEEP_DOCUMENT")) {
                std::ofstream(keep, std::ios::binary) << document;
            }
        }
        FUZZ_CHECK(same);
    }
    return 0;
}
