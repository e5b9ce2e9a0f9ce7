#pragma once
// The full scan's filter: turns a file's bytes into the text of its comparison
// window, the text as a browser shows it: markup tags dropped, the boundary
// of a block (a paragraph, a list item, a table cell, a line break...) and
// every run of white space one space, the content of scripts, style sheets,
// templates and comments left out. The file scanner fills one window at a
// time with it, and the page's text (snippets, counts) is read through it;
// the vector paths (simd_path) give exactly the bytes and stopping points of
// the portable one.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/simd_path.h"

// Spare bytes a window needs past the characters the filter may leave in it:
// the vector paths store whole blocks and let the last one run over.
inline constexpr std::size_t FilterSlack = 64;

// What a tag does to the page's text (see markup_filter.cpp for which
// elements are which, and why).
enum class TagKind : std::uint8_t {
    Inline,    // vanishes: the text on either side joins ("W<b>ord</b>")
    Block,     // white space: the text on either side is two words
    Script,    // opens content that is no page text: <script>, <style>,
    Style,     //   <template>, up to their end tags
    Template,
};

// Content the filter passes over up to its end.
enum class SkippedContent : std::uint8_t { None, Script, Style, Template, Comment };

// Where the filter stands in one file between two windows, and between two
// pieces of one file (then Position starts again at 0 in the next piece).
struct MarkupFilterState {
    std::size_t Position = 0;      // the next byte of the data to read
    bool PreviousIsSpace = false;  // the last character given was a space
    bool InTag = false;            // the data ended inside a tag of kind Tag
    TagKind Tag = TagKind::Inline;
    SkippedContent Skipping = SkippedContent::None;
    std::uint8_t Dashes = 0;  // in a comment: the "-" (up to 2) that ended the data
    bool operator==(const MarkupFilterState&) const = default;
};

// Takes bytes of data from state.Position, one step at a time, into
// window[length ...]. A step is one byte, or in hypertext one tag from its
// "<" to its ">" (a tag still open at the end of the data goes on in the
// next data), or the content of a script, style sheet, template or comment:
// - a byte below 33 gives one space unless the last character given was one;
// - in hypertext, a block tag gives one space the same way, unless white
//   space follows its ">" (which gives the space itself); any other tag
//   gives nothing, and skipped content nothing; neither changes whether the
//   last character given was a space;
// - every other byte is appended as it stands (no case folding).
// Stops after the step that leaves exactly limit characters, or at the end of
// the data, and returns the new length.
// window must hold max(limit, length + the bytes left) + FilterSlack bytes.
std::size_t FilterMarkup(std::string_view data, MarkupFilterState& state, bool hypertext,
                         char* window, std::size_t length, std::size_t limit);

// The same on a given path, which must be supported (tests, benchmarks).
std::size_t FilterMarkupWith(SimdPath path, std::string_view data, MarkupFilterState& state,
                             bool hypertext, char* window, std::size_t length, std::size_t limit);

// What the tag whose "<" ends text[0 .. at) would be, from the bytes that
// follow it (text[at ...]): its name decides.
TagKind ClassifyTag(std::string_view afterOpen);

// Where a document given in pieces is best cut for the filter: before a "<"
// near the end of text whose tag is not closed in text, so that its name (or
// the end tag or comment it may begin) is read whole with the next piece;
// text.size() when there is none.
std::size_t MarkupCarryStart(std::string_view text);
