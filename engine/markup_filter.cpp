#include "engine/markup_filter.h"

#include <cstring>

#include "engine/markup_filter_kernels.h"

std::size_t FilterMarkupPortable(std::string_view data, MarkupFilterState& state, bool hypertext,
                                 char* window, std::size_t length, std::size_t limit) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const std::size_t size = data.size();
    std::size_t position = state.Position;
    bool previousIsSpace = state.PreviousIsSpace;
    while (position < size) {
        const unsigned char b = bytes[position++];
        if (hypertext && b == '<') {
            // A tag vanishes without leaving a space; an unclosed one runs to the end.
            const void* close = std::memchr(bytes + position, '>', size - position);
            position =
                close != nullptr
                    ? static_cast<std::size_t>(static_cast<const unsigned char*>(close) - bytes) + 1
                    : size;
            previousIsSpace = false;
        } else {
            // Every byte below 33 counts as white space, and a run of it as one
            // space. Written without a branch: the space is always stored and
            // kept only when the previous byte was not one.
            const bool isSpace = b < 33;
            window[length] = static_cast<char>(isSpace ? ' ' : b);
            length += !(isSpace && previousIsSpace);
            previousIsSpace = isSpace;
        }
        if (length == limit) break;
    }
    state.Position = position;
    state.PreviousIsSpace = previousIsSpace;
    return length;
}

std::size_t FilterMarkupWith(SimdPath path, std::string_view data, MarkupFilterState& state,
                             bool hypertext, char* window, std::size_t length, std::size_t limit) {
    switch (path) {
        case SimdPath::Avx512:
            return FilterMarkupAvx512(data, state, hypertext, window, length, limit);
        case SimdPath::Avx2:
            return FilterMarkupAvx2(data, state, hypertext, window, length, limit);
        case SimdPath::Portable:
            break;
    }
    return FilterMarkupPortable(data, state, hypertext, window, length, limit);
}

std::size_t FilterMarkup(std::string_view data, MarkupFilterState& state, bool hypertext,
                         char* window, std::size_t length, std::size_t limit) {
    return FilterMarkupWith(ActiveSimdPath(), data, state, hypertext, window, length, limit);
}
