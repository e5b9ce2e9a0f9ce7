#pragma once
// Which vector instructions the scanner's kernels (markup filter, folded
// search) use: the widest this processor and its operating system support,
// chosen once at start. Tests and benchmarks force each supported path in
// turn, since every path must give the same bytes as the portable one.

enum class SimdPath {
    Portable,  // plain C++, any processor
    Avx2,      // AVX2, BMI2 and POPCNT
    Avx512,    // AVX-512 F, BW and VBMI2 (byte compress), BMI2 and POPCNT
};

// Whether this processor can run the path; Portable always can.
bool SimdPathSupported(SimdPath path);

// The path the kernels use now: the widest supported one unless forced.
SimdPath ActiveSimdPath();

// Uses path from now on. False, and nothing changed, when it is unsupported.
bool ForceSimdPath(SimdPath path);

// "portable", "avx2" or "avx512".
const char* SimdPathName(SimdPath path);
