#pragma once
// How often each byte value occurs in real hypertext, in parts per million.
// The needle search anchors its vector test on the rarest bytes of the search
// text, so that few places need checking byte by byte. Made with
// bench/byte_frequencies; only the order of the figures matters.

#include <array>
#include <cstdint>

extern const std::array<std::uint32_t, 256> ByteFrequency;
