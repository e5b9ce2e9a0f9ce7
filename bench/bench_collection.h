#pragma once
// What the benchmarks over a generated collection share: their options, the
// collection itself (written once, reused by a later run of the same size),
// staying on one core, and keeping the table under bench/results/.
// Header-only: each benchmark is one program of its own.

#include <sched.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

struct BenchOptions {
    std::string Program;  // names the messages and the kept table
    std::string Dir;
    int Megabytes = 0;
    int Runs = 5;
    bool Save = false;
};

[[noreturn]] inline void FailBench(const std::string& program, const std::string& message) {
    std::cerr << program << ": " << message << "\n";
    std::exit(2);
}

// --dir DIR, --mb N, --runs N and --save over the defaults given.
inline BenchOptions ParseBenchOptions(int argc, char** argv, BenchOptions options) {
    const std::string usage =
        "usage: " + options.Program + " [--dir DIR] [--mb N] [--runs N] [--save]";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) FailBench(options.Program, arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--dir") {
            options.Dir = value();
        } else if (arg == "--mb") {
            options.Megabytes = std::atoi(value().c_str());
        } else if (arg == "--runs") {
            options.Runs = std::atoi(value().c_str());
        } else if (arg == "--save") {
            options.Save = true;
        } else {
            FailBench(options.Program, "unknown option " + arg + "; " + usage);
        }
    }
    if (options.Megabytes < 1 || options.Runs < 1) {
        FailBench(options.Program, "--mb and --runs take positive numbers");
    }
    return options;
}

// How a benchmark's pages are made. The stamp is a hidden file, so never
// searched; bump the version when the pages change, so that old collections
// are rebuilt. MakePage is called for 0, 1, 2, ... in turn.
struct CollectionRecipe {
    std::string StampName;
    int GeneratorVersion = 1;
    std::function<std::string(std::uint64_t number)> MakePage;
};

// Writes about options.Megabytes MB of pages under options.Dir, a hundred to a
// folder in sectionN/partM/, unless the stamp says that this recipe at this
// size is already there. The stamp is written last, so an interrupted
// generation is redone.
inline void MakeCollection(const BenchOptions& options, const CollectionRecipe& recipe) {
    namespace fs = std::filesystem;
    constexpr std::uint64_t FilesPerFolder = 100;
    const fs::path dir = options.Dir;
    const std::string stamp = "version=" + std::to_string(recipe.GeneratorVersion) +
                              " mb=" + std::to_string(options.Megabytes) + "\n";
    {
        std::ifstream in(dir / recipe.StampName, std::ios::binary);
        std::stringstream have;
        have << in.rdbuf();
        if (have.str() == stamp) return;
    }
    std::cerr << options.Program << ": generating " << options.Megabytes << " MB of pages in "
              << options.Dir << " ...\n";
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    const std::uint64_t target = static_cast<std::uint64_t>(options.Megabytes) * 1024 * 1024;
    std::uint64_t written = 0;
    for (std::uint64_t number = 0; written < target; ++number) {
        const fs::path folder = dir / ("section" + std::to_string(number / FilesPerFolder / 10)) /
                                ("part" + std::to_string(number / FilesPerFolder));
        if (number % FilesPerFolder == 0) fs::create_directories(folder);
        const std::string page = recipe.MakePage(number);
        std::ofstream out(folder / ("page" + std::to_string(number) + ".htm"), std::ios::binary);
        out << page;
        if (!out) FailBench(options.Program, "cannot write into " + folder.string());
        written += page.size();
    }
    std::ofstream out(dir / recipe.StampName, std::ios::binary);
    out << stamp;
    if (!out) FailBench(options.Program, "cannot write " + (dir / recipe.StampName).string());
}

// The searches are single-threaded: staying on the processor the benchmark
// started on keeps the figures steady (and the programs it starts inherit it).
inline void StayOnOneCore() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    CPU_SET(sched_getcpu(), &cpus);
    sched_setaffinity(0, sizeof cpus, &cpus);
}

// Keeps table as bench/results/<date>-<program>.txt, the program's "_" as "-".
inline void KeepTable(const BenchOptions& options, const std::string& table) {
    namespace fs = std::filesystem;
    const std::time_t now = std::time(nullptr);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&now));
    std::string name = options.Program;
    for (char& c : name) {
        if (c == '_') c = '-';
    }
    const fs::path results = fs::path(VOLSCOUT_SOURCE_DIR) / "bench/results";
    fs::create_directories(results);
    const fs::path file = results / (std::string(date) + "-" + name + ".txt");
    std::ofstream out(file);
    out << table;
    if (!out) FailBench(options.Program, "cannot write " + file.string());
    std::cout << "kept as " << file.string() << "\n";
}
