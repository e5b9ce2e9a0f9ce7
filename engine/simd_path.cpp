#include "engine/simd_path.h"

#include <atomic>

namespace {

TSimdPath WidestSupportedPath() {
    if (SimdPathSupported(TSimdPath::Avx512)) return TSimdPath::Avx512;
    if (SimdPathSupported(TSimdPath::Avx2)) return TSimdPath::Avx2;
    return TSimdPath::Portable;
}

// Read once per kernel call; relaxed, since only a test changes it and it does
// so between searches.
std::atomic<TSimdPath>& ActivePath() {
    static std::atomic<TSimdPath> path{WidestSupportedPath()};
    return path;
}

}  // namespace

bool SimdPathSupported(TSimdPath path) {
#if defined(__x86_64__) || defined(__i386__)
    // The compiler's CPU probe also checks that the operating system saves the
    // wider registers, so a feature it reports is usable.
    switch (path) {
        case TSimdPath::Portable:
            return true;
        case TSimdPath::Avx2:
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
                   __builtin_cpu_supports("popcnt");
        case TSimdPath::Avx512:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                   __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2") &&
                   __builtin_cpu_supports("popcnt");
    }
    return false;
#else
    return path == TSimdPath::Portable;
#endif
}

TSimdPath ActiveSimdPath() {
    return ActivePath().load(std::memory_order_relaxed);
}

bool ForceSimdPath(TSimdPath path) {
    if (!SimdPathSupported(path)) return false;
    ActivePath().store(path, std::memory_order_relaxed);
    return true;
}

const char* SimdPathName(TSimdPath path) {
    switch (path) {
        case TSimdPath::Portable:
            return "portable";
        case TSimdPath::Avx2:
            return "avx2";
        case TSimdPath::Avx512:
            return "avx512";
    }
    return "?";
}
