/*
 * Holds no state: the helpers work on the caller's buffers and hand back a new length, view or
 * position for the next call. One slides a scan window forward, one ends data at its first NUL,
 * and one rewrites text piecewise with uniform line breaks; the last needs text without NULs,
 * which the second provides.
 */
#include "engine/scan_window.h"

#include <cstring>

// With overlap 3 and windowSize 10, a full window of 10 drops 7 and returns 3; a window of 6 holds
// no more than the 7 to drop, so it returns 0.
std::size_t KeepOverlap(char* window, std::size_t length, std::size_t overlap,
                        std::size_t windowSize) {
    if (overlap >= windowSize) return length;
    const std::size_t drop = windowSize - overlap;
    if (drop >= length) return 0;
    // The kept part can overlap its destination when overlap is more than half the window, hence
    // memmove rather than memcpy.
    std::memmove(window, window + drop, length - drop);
    return length - drop;
}

std::string_view CutAtFirstNul(std::string_view data) {
    // An empty file may come as a null pointer, which memchr must never see.
    if (data.empty()) return data;
    const void* nul = std::memchr(data.data(), '\0', data.size());
    return nul != nullptr
               ? data.substr(0,
                             static_cast<std::size_t>(static_cast<const char*>(nul) - data.data()))
               : data;
}

std::size_t AppendTextView(std::string_view text, std::size_t position, std::string& out,
                           std::size_t maxAppend) {
    const std::size_t end = text.size();
    const std::size_t start = out.size();
    while (position < end && out.size() - start < maxAppend) {
        // A run of bytes without a break goes across whole.
        std::size_t runEnd = position;
        while (runEnd < end && text[runEnd] != '\r' && text[runEnd] != '\n') ++runEnd;
        // The loop condition keeps room at 1 or more, so each pass advances. Only a line break can
        // carry the output past maxAppend, by two characters at most: "abcd" with maxAppend 4
        // appends 6.
        const std::size_t room = maxAppend - (out.size() - start);
        if (runEnd - position > room) runEnd = position + room;
        out.append(text, position, runEnd - position);
        position = runEnd;
        if (position < end && (text[position] == '\r' || text[position] == '\n')) {
            // A CR followed by LF is consumed as one break, so "\r\n\n" gives two breaks, not
            // three.
            const bool pair =
                text[position] == '\r' && position + 1 < end && text[position + 1] == '\n';
            out += "\r\n";
            position += pair ? 2 : 1;
        } else if (position == end) {
            // The last line had no break of its own.
            out += "\r\n";
        }
    }
    return position;
}
