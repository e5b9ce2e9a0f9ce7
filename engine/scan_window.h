#pragma once
// The sizes and text forms the file scanner works with: the full scan's
// window size, and the quick scan's text view of a file (its line-list text:
// the bytes before the first NUL, every line break as CR LF). The filter and
// the needle search themselves are in markup_filter and folded_search.

#include <cstddef>
#include <string>
#include <string_view>

// The full scan compares whenever its window holds exactly this many
// characters; more for a long search text, so that each window moves on by
// most of its size whatever the text's length.
inline constexpr std::size_t WindowSize = 10000;

// After a window without a match: deletes its first windowSize - overlap
// characters (nothing when that is zero or less), so that when the window was
// full its last overlap characters stay for a match straddling two windows.
// Returns the new length.
std::size_t KeepOverlap(char* window, std::size_t length, std::size_t overlap,
                        std::size_t windowSize = WindowSize);

// The bytes of data before its first NUL (all of them when it has none).
std::string_view CutAtFirstNul(std::string_view data);

// Appends to out the text view of text[position ...], where text holds no
// NUL: every CR LF pair, lone CR and lone LF as CR LF, and a CR LF after an
// unbroken last line. Stops once it has appended at least maxAppend
// characters (a CR LF pair is never split) or at the end; returns the new
// position. An empty text gives nothing.
std::size_t AppendTextView(std::string_view text, std::size_t position, std::string& out,
                           std::size_t maxAppend);
