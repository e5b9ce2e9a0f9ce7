#pragma once
// The byte-level kernels of the file scanner: the filter that turns a file's
// bytes into the comparison window (markup dropped, white space runs made one
// space), the line-break form of the quick scan, and the needle search. The
// scanner (file_scanner) drives them; faster versions must give the same bytes.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The full scan compares whenever its window holds exactly this many characters.
inline constexpr std::size_t WindowSize = 10000;

// Every byte mapped to itself: the fold used when case counts.
extern const std::array<unsigned char, 256> IdentityTable;

// Where the filter stands in one file between two windows.
struct TFilterState {
    std::size_t Position = 0;      // the next byte of the file to read
    bool PreviousIsSpace = false;  // the last byte taken gave a space
};

// Takes bytes of data from state.Position, one step at a time, into
// window[length ...], each appended byte mapped through fold: a byte below 33
// gives one space unless the previous one did; in hypertext, "<" drops
// everything up to and including the next ">" (or to the end of the data).
// Stops after the step that leaves exactly WindowSize characters, or at the end
// of the data; returns the new length. window must hold WindowSize characters,
// or length + the bytes left when length is WindowSize or more already.
std::size_t FillWindow(std::string_view data, TFilterState& state, bool hypertext,
                       const std::array<unsigned char, 256>& fold, char* window,
                       std::size_t length);

// out := the text a line list gives for data, each byte mapped through fold:
// the bytes before the first NUL, cut into lines at CR LF, a lone CR and a lone
// LF, every line followed by CR LF; at most maxLength characters of it.
void LineListText(std::string_view data, const std::array<unsigned char, 256>& fold,
                  std::string& out, std::size_t maxLength = std::string::npos);

// The needle occurs in text; an empty needle never does.
bool ContainsNeedle(std::string_view text, std::string_view needle);
