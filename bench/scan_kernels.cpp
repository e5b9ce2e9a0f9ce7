// scan_kernels: the speed of the file scanner's kernels alone, in memory, on
// a real collection: the markup filter filling 10,000-character windows as the
// full scan does, the folded needle search on those windows and on whole
// files as the quick scan does, on every vector path the processor supports,
// beside the straightforward per-byte loop (fold table, then std::find).
// No reading cost: the files are loaded before the clock starts, and the
// clock is the processor time of this process (best of five).
//
// Usage: scan_kernels [--megabytes N] DIR [NEEDLE]
//   N: how much of the collection to load (default 256); NEEDLE: the search
//   text as the scanner gets it, upper-cased (default "XYLOPHONE", which never
//   occurs, so every window is filtered and searched).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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
    if (argc < first + 1 || argc > first + 2) {
        std::fprintf(stderr, "usage: scan_kernels [--megabytes N] DIR [NEEDLE]\n");
        return 2;
    }
    const std::string needleText = argc == first + 2 ? argv[first + 1] : "XYLOPHONE";
    std::size_t total = 0;
    const auto files = LoadCollection(argv[first], megabytes << 20, total);
    std::printf("%zu files, %.1f MB, needle \"%s\"\n", files.size(), total / 1e6,
                needleText.c_str());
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
