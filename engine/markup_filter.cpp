#include "engine/markup_filter.h"

#include <array>
#include <cstring>

#include "engine/markup_filter_kernels.h"

// Which tags part words, and which content is no page text.
//
// A browser lays a page out in blocks (paragraphs, headings, list items,
// table cells, line breaks...); two blocks never share a word, so a block
// tag reads as white space: "<li>alpha</li><li>beta</li>" is "alpha beta",
// "one<br>two" is "one two", and the title does not run into the body. The
// block elements are those a browser's default style sheet displays as a
// block, a list item, a table or a part of one, or that end a line (br, hr),
// together with the document's own frame (html, head, body, title), whose
// tags stand between the title and the text. Every other tag, known or not
// (a, b, i, em, strong, code, span, font, sub, sup, img, custom elements...),
// is inline: the text on either side joins, as the browser shows it
// ("W<b>ord</b>" is "Word"). Form controls are inline blocks, which do not
// part words either.
//
// The content of <script> and <style> is program text, that of <template>
// is kept for scripts and never shown, and comments are for the page's
// authors: none of it is page text, and none of it parts the words around it
// ("a<!-- x -->b" reads "ab"). Script and style content ends at the first
// end tag of its element, as a browser reads it; a template's at the first
// "</template" (nesting templates is too rare to follow); a comment at the
// first "-->", which may share the dashes of its "<!--" ("<!-->" is an
// empty comment).
//
// A "<" always begins a tag, which runs to the next ">": the full scan has
// always read it so, and the page text must be the window's text.

namespace {

struct ElementName {
    std::string_view Name;
    TagKind Kind;
};

constexpr ElementName ElementNames[] = {
    {"address", TagKind::Block},    {"article", TagKind::Block},
    {"aside", TagKind::Block},      {"blockquote", TagKind::Block},
    {"body", TagKind::Block},       {"br", TagKind::Block},
    {"caption", TagKind::Block},    {"center", TagKind::Block},
    {"col", TagKind::Block},        {"colgroup", TagKind::Block},
    {"dd", TagKind::Block},         {"details", TagKind::Block},
    {"dialog", TagKind::Block},     {"dir", TagKind::Block},
    {"div", TagKind::Block},        {"dl", TagKind::Block},
    {"dt", TagKind::Block},         {"fieldset", TagKind::Block},
    {"figcaption", TagKind::Block}, {"figure", TagKind::Block},
    {"footer", TagKind::Block},     {"form", TagKind::Block},
    {"frame", TagKind::Block},      {"frameset", TagKind::Block},
    {"h1", TagKind::Block},         {"h2", TagKind::Block},
    {"h3", TagKind::Block},         {"h4", TagKind::Block},
    {"h5", TagKind::Block},         {"h6", TagKind::Block},
    {"head", TagKind::Block},       {"header", TagKind::Block},
    {"hgroup", TagKind::Block},     {"hr", TagKind::Block},
    {"html", TagKind::Block},       {"legend", TagKind::Block},
    {"li", TagKind::Block},         {"listing", TagKind::Block},
    {"main", TagKind::Block},       {"menu", TagKind::Block},
    {"nav", TagKind::Block},        {"noframes", TagKind::Block},
    {"ol", TagKind::Block},         {"optgroup", TagKind::Block},
    {"option", TagKind::Block},     {"p", TagKind::Block},
    {"plaintext", TagKind::Block},  {"pre", TagKind::Block},
    {"search", TagKind::Block},     {"section", TagKind::Block},
    {"summary", TagKind::Block},    {"table", TagKind::Block},
    {"tbody", TagKind::Block},      {"td", TagKind::Block},
    {"tfoot", TagKind::Block},      {"th", TagKind::Block},
    {"thead", TagKind::Block},      {"title", TagKind::Block},
    {"tr", TagKind::Block},         {"ul", TagKind::Block},
    {"xmp", TagKind::Block},        {"script", TagKind::Script},
    {"style", TagKind::Style},      {"template", TagKind::Template},
};

// The bytes that end a tag's name: white space (every byte below 33, as the
// filter reads white space), "/" and ">".
constexpr std::array<bool, 256> MakeNameEnds() {
    std::array<bool, 256> ends{};
    for (unsigned c = 0; c < 33; ++c) ends[c] = true;
    ends['/'] = true;
    ends['>'] = true;
    return ends;
}

constexpr std::array<bool, 256> NameEnds = MakeNameEnds();

// Finds a multiplier that gives every name a slot of its own.
markup_block::NameTable MakeNameTable() {
    markup_block::NameTable table{};
    for (std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;; multiplier += 0x2545F4914F6CDD1Eull) {
        table = {};
        table.Multiplier = multiplier | 1;
        bool clash = false;
        for (const ElementName& element : ElementNames) {
            unsigned char bytes[16] = {};
            std::memcpy(bytes, element.Name.data(), element.Name.size());
            markup_block::NameSlot slot;
            std::memcpy(&slot.Low, bytes, 8);
            slot.High = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
            slot.Kind = element.Kind;
            markup_block::NameSlot& entry = table.Slots[table.SlotOf(slot.Low, slot.High)];
            if (entry.Low != 0) {
                clash = true;
                break;
            }
            entry = slot;
        }
        if (!clash) return table;
    }
}

markup_block::NamePairs MakeNamePairs() {
    markup_block::NamePairs pairs{};
    const auto set = [&](unsigned first, unsigned second) {
        const unsigned pair = ((first | 0x20u) << 8) | (second | 0x20u);
        pairs.Bits[pair >> 6] |= std::uint64_t{1} << (pair & 63);
    };
    for (const ElementName& element : ElementNames) {
        const auto first = static_cast<unsigned char>(element.Name[0]);
        if (element.Name.size() > 1) {
            set(first, static_cast<unsigned char>(element.Name[1]));
        } else {
            for (unsigned end = 0; end < 256; ++end) {
                if (NameEnds[end]) set(first, end);
            }
        }
    }
    return pairs;
}

// The vector look at block names tells the one-letter name "p" by a test of
// its own; any other would need one too.
constexpr bool OnlyParagraphIsOneLetter() {
    for (const ElementName& element : ElementNames) {
        if (element.Kind == TagKind::Block && element.Name.size() == 1 && element.Name != "p") {
            return false;
        }
    }
    return true;
}
static_assert(OnlyParagraphIsOneLetter());

void SetPair(markup_block::BlockPairBits& pairs, std::string_view name) {
    const unsigned row = static_cast<unsigned char>(name[0]) & 31u;
    const unsigned column = static_cast<unsigned char>(name[1]) & 31u;
    pairs.Bytes[row * 4 + column / 8] |= static_cast<std::uint8_t>(1u << (column % 8));
}

markup_block::BlockPairBits MakeBlockPairs() {
    markup_block::BlockPairBits pairs{};
    for (const ElementName& element : ElementNames) {
        if (element.Kind == TagKind::Block && element.Name.size() >= 2) {
            SetPair(pairs, element.Name);
        }
    }
    return pairs;
}

markup_block::BlockPairBits MakeSpecialPairs() {
    markup_block::BlockPairBits pairs{};
    for (const ElementName& element : ElementNames) {
        if (element.Kind != TagKind::Inline && element.Kind != TagKind::Block) {
            SetPair(pairs, element.Name);
        }
    }
    SetPair(pairs, "!-");
    return pairs;
}

}  // namespace

const markup_block::NameTable markup_block::ElementNameTable = MakeNameTable();
const markup_block::NamePairs markup_block::ElementNamePairs = MakeNamePairs();
const markup_block::BlockPairBits markup_block::BlockNamePairs = MakeBlockPairs();
const markup_block::BlockPairBits markup_block::SpecialNamePairs = MakeSpecialPairs();

TagKind ClassifyTag(std::string_view afterOpen) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(afterOpen.data());
    return markup_block::ClassifyTagAt(bytes, afterOpen.size());
}

TagKind markup_block::ClassifyTagSlowly(const unsigned char* afterOpen, std::size_t available) {
    const bool closing = available > 0 && afterOpen[0] == '/';
    std::size_t at = closing ? 1 : 0;
    unsigned char name[16] = {};
    std::size_t length = 0;
    while (at < available && length <= MaxNameLength) {
        const unsigned char c = afterOpen[at++];
        if (NameEnds[c]) break;
        name[length++] = static_cast<unsigned char>(c | 0x20);
    }
    if (length == 0 || length > MaxNameLength) return TagKind::Inline;
    std::uint64_t low;
    std::memcpy(&low, name, 8);
    const auto high = static_cast<std::uint16_t>(name[8] | (name[9] << 8));
    return ElementNameTable.KindOf(low, high, closing);
}

std::size_t MarkupCarryStart(std::string_view text) {
    // Enough for "</template" and the byte after it, or "<!--".
    constexpr std::size_t Near = 16;
    const std::size_t open = text.rfind('<');
    if (open == std::string_view::npos || text.size() - open > Near) return text.size();
    return text.find('>', open) == std::string_view::npos ? open : text.size();
}

namespace markup_block {

bool OpensComment(const unsigned char* afterOpen, std::size_t available) {
    return available >= 3 && afterOpen[0] == '!' && afterOpen[1] == '-' && afterOpen[2] == '-';
}

std::size_t SkipContent(const unsigned char* bytes, std::size_t size, std::size_t position,
                        MarkupFilterState& state) {
    if (state.Skipping == SkippedContent::Comment) {
        // The "-->" may have begun with the dashes that ended the last data.
        if (state.Dashes == 2 && position < size && bytes[position] == '>') {
            state.Skipping = SkippedContent::None;
            state.Dashes = 0;
            return position + 1;
        }
        if (state.Dashes >= 1 && size - position >= 2 && bytes[position] == '-' &&
            bytes[position + 1] == '>') {
            state.Skipping = SkippedContent::None;
            state.Dashes = 0;
            return position + 2;
        }
        const std::string_view rest(reinterpret_cast<const char*>(bytes) + position,
                                    size - position);
        const std::size_t end = rest.find("-->");
        if (end != std::string_view::npos) {
            state.Skipping = SkippedContent::None;
            state.Dashes = 0;
            return position + end + 3;
        }
        std::size_t dashes = 0;
        while (dashes < rest.size() && dashes < 2 && rest[rest.size() - 1 - dashes] == '-') {
            ++dashes;
        }
        if (dashes == rest.size()) dashes += state.Dashes;
        state.Dashes = static_cast<std::uint8_t>(dashes < 2 ? dashes : 2);
        return size;
    }
    const std::string_view name = state.Skipping == SkippedContent::Script ? "script"
                                  : state.Skipping == SkippedContent::Style ? "style"
                                                                            : "template";
    for (std::size_t at = position; at < size;) {
        const void* open = std::memchr(bytes + at, '<', size - at);
        if (open == nullptr) break;
        at = static_cast<std::size_t>(static_cast<const unsigned char*>(open) - bytes);
        // "</" and the name in any case, then the end of the name.
        const std::size_t nameEnd = at + 2 + name.size();
        if (nameEnd <= size && bytes[at + 1] == '/') {
            bool same = true;
            for (std::size_t i = 0; i < name.size() && same; ++i) {
                const unsigned char c = bytes[at + 2 + i];
                same = static_cast<unsigned char>(static_cast<unsigned>(c - 'A') < 26u ? c + 32 : c) ==
                       static_cast<unsigned char>(name[i]);
            }
            if (same && (nameEnd == size || NameEnds[bytes[nameEnd]])) {
                state.Skipping = SkippedContent::None;
                return at;
            }
        }
        ++at;
    }
    return size;
}

SkippedContent ContentOf(TagKind kind) {
    switch (kind) {
        case TagKind::Script:
            return SkippedContent::Script;
        case TagKind::Style:
            return SkippedContent::Style;
        case TagKind::Template:
            return SkippedContent::Template;
        case TagKind::Inline:
        case TagKind::Block:
            break;
    }
    return SkippedContent::None;
}

std::size_t PassSpecial(const unsigned char* bytes, std::size_t size, std::size_t position,
                        MarkupFilterState& state) {
    if (state.Skipping == SkippedContent::None && !state.InTag) {
        // position is at the "<" of a comment or of a tag that opens content.
        ++position;
        if (OpensComment(bytes + position, size - position)) {
            state.Skipping = SkippedContent::Comment;
            state.Dashes = 0;
            ++position;
        } else {
            state.InTag = true;
            state.Tag = ClassifyTagAt(bytes + position, size - position);
        }
    }
    if (state.InTag) {
        const void* close = std::memchr(bytes + position, '>', size - position);
        if (close == nullptr) return size;
        position = static_cast<std::size_t>(static_cast<const unsigned char*>(close) - bytes) + 1;
        state.InTag = false;
        state.Skipping = ContentOf(state.Tag);
    }
    if (state.Skipping != SkippedContent::None) position = SkipContent(bytes, size, position, state);
    return position;
}

}  // namespace markup_block

std::size_t FilterMarkupPortable(std::string_view data, MarkupFilterState& state, bool hypertext,
                                 char* window, std::size_t length, std::size_t limit) {
    using markup_block::ContentOf;
    using markup_block::OpensComment;
    using markup_block::SkipContent;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const std::size_t size = data.size();
    std::size_t position = state.Position;
    bool previousIsSpace = state.PreviousIsSpace;
    // One step per turn: a byte, or a whole tag with the content it opens,
    // or a comment.
    while (position < size) {
        if (state.Skipping == SkippedContent::None && !state.InTag) {
            const unsigned char b = bytes[position++];
            if (!(hypertext && b == '<')) {
                // Every byte below 33 counts as white space, and a run of it
                // as one space. Written without a branch: the space is always
                // stored and kept only when the previous character was not one.
                const bool isSpace = b < 33;
                window[length] = static_cast<char>(isSpace ? ' ' : b);
                length += !(isSpace && previousIsSpace);
                previousIsSpace = isSpace;
                if (length == limit) break;
                continue;
            }
            if (OpensComment(bytes + position, size - position)) {
                state.Skipping = SkippedContent::Comment;
                state.Dashes = 0;
                ++position;  // the comment may end with the dashes of its start
            } else {
                state.InTag = true;
                state.Tag = markup_block::ClassifyTagAt(bytes + position, size - position);
            }
        }
        if (state.InTag) {
            // A tag still open at the end of the data goes on in the next.
            const void* close = std::memchr(bytes + position, '>', size - position);
            if (close == nullptr) {
                position = size;
                break;
            }
            position =
                static_cast<std::size_t>(static_cast<const unsigned char*>(close) - bytes) + 1;
            state.InTag = false;
            if (state.Tag == TagKind::Block) {
                // White space right after it gives the space itself.
                if (position == size || bytes[position] >= 33) {
                    window[length] = ' ';
                    length += !previousIsSpace;
                    previousIsSpace = true;
                }
            } else {
                state.Skipping = ContentOf(state.Tag);
            }
        }
        if (state.Skipping != SkippedContent::None) {
            position = SkipContent(bytes, size, position, state);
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
