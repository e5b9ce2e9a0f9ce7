#include "engine/simd_path.h"

#include <atomic>

namespace {

SimdPath WidestSupportedPath() {
    if (SimdPathSupported(SimdPath::Avx512)) return SimdPath::Avx512;
    if (SimdPathSupported(SimdPath::Avx2)) return SimdPath::Avx2;
    return SimdPath::Portable;
}

// Read once per kernel call; relaxed, since only a test changes it and it does
// so between searches.
std::atomic<SimdPath>& ActivePath() {
    static std::atomic<SimdPath> path{WidestSupportedPath()};
    return path;
}

}  // namespace

bool SimdPathSupported(SimdPath path) {
#if defined(__x86_64__) || defined(__i386__)
    // The compiler's CPU probe also checks that the operating system saves the
    // wider registers, so a feature it reports is usable.
    switch (path) {
        case SimdPath::Portable:
            return true;
        case SimdPath::Avx2:
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
                   __builtin_cpu_supports("popcnt");
        case SimdPath::Avx512:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                   __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2") &&
                   __builtin_cpu_supports("popcnt");
    }
    return false;
#else
    return path == SimdPath::Portable;
#endif
}

SimdPath ActiveSimdPath() {
    return ActivePath().load(std::memory_order_relaxed);
}

bool ForceSimdPath(SimdPath path) {
    if (!SimdPathSupported(path)) return false;
    ActivePath().store(path, std::memory_order_relaxed);
    return true;
}

const char* SimdPathName(SimdPath path) {
    switch (path) {
        case SimdPath::Portable:
            return "portable";
        case SimdPath::Avx2:
            return "avx2";
        case SimdPath::Avx512:
            return "avx512";
    }
    return "?";
}
