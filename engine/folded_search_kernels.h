#pragma once
// The folded search's kernels, one per vector path. Internal to folded_search*.cpp.

#include <cstddef>
#include <string_view>

#include "engine/folded_search.h"

std::size_t FindFoldedPortable(const FoldedNeedle& needle, std::string_view text);
std::size_t FindFoldedAvx2(const FoldedNeedle& needle, std::string_view text);
std::size_t FindFoldedAvx512(const FoldedNeedle& needle, std::string_view text);
