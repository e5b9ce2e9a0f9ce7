#pragma once
// What the fuzz targets share: a scratch folder of their own (in memory where
// /dev/shm is there, since the targets write a file for every input; removed
// when the fuzzer exits), and a
// check that stops the fuzzer with the broken rule.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// A folder made once per process, ending in "/".
inline const std::string& FuzzFolder() {
    static const std::string folder = [] {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/volscout_fuzz_XXXXXX"
                                                            : "/tmp/volscout_fuzz_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        static std::string made;
        made = pattern;
        std::atexit([] { std::filesystem::remove_all(made); });
        return pattern + "/";
    }();
    return folder;
}

#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                \
        }                                                                                \
    } while (false)
