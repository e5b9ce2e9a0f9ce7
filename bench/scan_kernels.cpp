// scan_kernels: the speed of the file scanner's kernels alone, in memory, on
// a real collection: the markup filter filling 10,000-character windows as the
// full scan does, the folded needle search on those windows and on whole
// files as the quick scan does, on every vector path the processor supports,
// beside the straightforward per-byte loop (fold table, then std::find).
// No reading cost: the files are loaded before the clock starts, and the
// clock is the processor time of this process (best of five).
//
// Usage: scan_kernels [--megabytes N] [--check] DIR [NEEDLE]
//   N: how much of the collection to load (default 256); NEEDLE: the search
//   text as the scanner gets it, upper-cased (default "XYLOPHONE", which never
//   occurs, so every window is filtered and searched).
//   --check: no timing; the markup filter's windows, stopping points and
//   states on every vector path, against the portable path's, for every file
//   loaded, with several window sizes, whole and in pieces (cut as the
//   scanner cuts them, and anywhere); prints the files that differ.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/folded_search.h"
#include "engine/markup_filter.h"
#include "engine/scan_window.h"
#include "engine/simd_path.h"
#include "platform/code_page.h"

namespace {

// Processor time of this process, not wall time: the figures stay
// meaningful on a machine that other work shares.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<std::string> LoadCollection(const std::string& folder, std::size_t budget,
                                        std::size_t& total) {
    std::vector<std::string> files;
    total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        if (name.find(".htm") == std::string::npos) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        total += files.back().size();
        if (total >= budget) break;
    }
    return files;
}

// Sink for results, so that no work is optimised away.
std::size_t Sink = 0;

// The full scan's kernels over every file: fill, search, keep the overlap.
void FullScanKernels(const std::vector<std::string>& files, const FoldedNeedle& needle,
                     std::string& window, bool search) {
    const std::size_t overlap = needle.Needle().size();
    for (const std::string& file : files) {
        MarkupFilterState state;
        std::size_t length = 0;
        while (state.Position < file.size()) {
            length = FilterMarkup(file, state, true, window.data(), length, WindowSize);
            if (search && needle.OccursIn({window.data(), length})) break;
            length = KeepOverlap(window.data(), length, overlap);
        }
        Sink += length;
    }
}

// The straightforward loop: each byte folded through the table as it is
// appended, tags skipped byte by byte, the window searched with find.
void StraightforwardFullScan(const std::vector<std::string>& files, const std::string& needle,
                             std::string& window) {
    const std::size_t overlap = needle.size();
    for (const std::string& file : files) {
        std::size_t length = 0, position = 0;
        unsigned char previous = 1;
        while (position < file.size()) {
            const auto b = static_cast<unsigned char>(file[position++]);
            if (b < 33) {
                if (previous != ' ') window[length++] = ' ';
                previous = ' ';
            } else if (b == '<') {
                while (position < file.size() && file[position] != '>') ++position;
                if (position < file.size()) ++position;
                previous = '>';
            } else {
                window[length++] = static_cast<char>(LocaleUpper(b));
                previous = b;
            }
            if (length == WindowSize || position == file.size()) {
                if (std::string_view(window.data(), length).find(needle) != std::string::npos)
                    break;
                length = KeepOverlap(window.data(), length, overlap);
            }
        }
        Sink += length;
    }
}

// Everything the filter gives over one file on path: each window with where
// it stopped, the file given whole or in pieces of pieceSize (carried as the
// scanner carries a tag cut by a piece's end when carryTags, else cut
// anywhere), windows of limit characters keeping overlap of them.
std::string FilterTrace(SimdPath path, std::string_view file, std::size_t limit,
                        std::size_t overlap, std::size_t pieceSize, bool carryTags) {
    std::string trace, carry;
    std::string window(limit + file.size() + FilterSlack, '\xEE');
    MarkupFilterState state;
    std::size_t length = 0;
    for (std::size_t at = 0; at < file.size() || !carry.empty();) {
        const std::size_t take = std::min(pieceSize, file.size() - at);
        std::string piece = carry + std::string(file.substr(at, take));
        at += take;
        carry.clear();
        if (carryTags && at < file.size()) {
            const std::size_t cut = MarkupCarryStart(piece);
            carry = piece.substr(cut);
            piece.resize(cut);
        }
        state.Position = 0;
        while (state.Position < piece.size()) {
            length = FilterMarkupWith(path, piece, state, true, window.data(), length, limit);
            trace.append(window.data(), length);
            trace += '|' + std::to_string(state.Position) + (state.PreviousIsSpace ? 's' : '-');
            if (length == limit) length = KeepOverlap(window.data(), length, overlap, limit);
        }
    }
    return trace;
}

// --check: the vector paths against the portable one; returns the number of
// (file, shape, path) that differ.
std::size_t CheckPaths(const std::vector<std::string>& files) {
    struct Shape {
        std::size_t Limit, Overlap, Piece;
        bool CarryTags;
    };
    const Shape shapes[] = {{WindowSize, 9, ~std::size_t{0}, false},
                            {WindowSize, 9, 65536, true},
                            {1000, 40, 4096, true},
                            {63, 5, ~std::size_t{0}, false},
                            {997, 100, 777, false}};
    std::size_t differ = 0;
    for (const std::string& file : files) {
        for (const Shape& shape : shapes) {
            const std::string portable = FilterTrace(SimdPath::Portable, file, shape.Limit,
                                                     shape.Overlap, shape.Piece, shape.CarryTags);
            for (const SimdPath path : {SimdPath::Avx2, SimdPath::Avx512}) {
                if (!SimdPathSupported(path)) continue;
                if (FilterTrace(path, file, shape.Limit, shape.Overlap, shape.Piece,
                                shape.CarryTags) != portable) {
                    ++differ;
                    std::printf("differs: %s, window %zu, pieces %zu, file of %zu bytes: %.60s\n",
                                SimdPathName(path), shape.Limit, shape.Piece, file.size(),
                                file.c_str());
                }
            }
        }
    }
    return differ;
}

template <typename Work>
void Time(const char* what, std::size_t bytes, Work work) {
    work();  // once untimed, to warm the caches
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const double start = ProcessSeconds();
        work();
        best = std::min(best, ProcessSeconds() - start);
    }
    std::printf("  %-34s %8.1f ms  %6.2f GB/s\n", what, best * 1e3, bytes / best / 1e9);
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t megabytes = 256;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--megabytes") == 0) {
        megabytes = std::strtoul(argv[2], nullptr, 10);
        first = 3;
    }
    const bool check = argc > first && std::strcmp(argv[first], "--check") == 0;
    if (check) ++first;
    if (argc < first + 1 || argc > first + 2) {
        std::fprintf(stderr, "usage: scan_kernels [--megabytes N] [--check] DIR [NEEDLE]\n");
        return 2;
    }
    const std::string needleText = argc == first + 2 ? argv[first + 1] : "XYLOPHONE";
    std::size_t total = 0;
    const auto files = LoadCollection(argv[first], megabytes << 20, total);
    std::printf("%zu files, %.1f MB, needle \"%s\"\n", files.size(), total / 1e6,
                needleText.c_str());
    if (check) {
        const std::size_t differ = CheckPaths(files);
        std::printf("%zu files checked: %zu differ from the portable path\n", files.size(), differ);
        return differ == 0 ? 0 : 1;
    }
    std::string window(WindowSize + needleText.size() + FilterSlack, ' ');
    const FoldedNeedle needle(needleText, LocaleUpperTable);

    Time("straightforward full scan", total,
         [&] { StraightforwardFullScan(files, needleText, window); });
    for (const SimdPath path : {SimdPath::Portable, SimdPath::Avx2, SimdPath::Avx512}) {
        if (!ForceSimdPath(path)) continue;
        std::printf("%s\n", SimdPathName(path));
        Time("filter only", total, [&] { FullScanKernels(files, needle, window, false); });
        Time("filter and window search", total,
             [&] { FullScanKernels(files, needle, window, true); });
        Time("whole-file search (quick scan)", total, [&] {
            for (const std::string& file : files) Sink += needle.FindIn(file) != std::string::npos;
        });
    }
    return Sink == 42 ? 1 : 0;
}
