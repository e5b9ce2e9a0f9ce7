#include "index/references_as_written.h"

#include <algorithm>

#include "engine/accent_fold.h"
#include "engine/charset.h"
#include "platform/utf8.h"

namespace {

// Characters counted on either side of a reference: those that fold to at
// least one character and are no white space. A trigram of the folded text
// that takes a character of the reference holds at most two characters of
// the folded text on either side of it, and each counted character gives at
// least one; white space runs fold to one space, between counted ones.
constexpr int CountedAfter = 2;
// Before: one more, the character a mark the reference decodes to joins in
// the page text (a Cyrillic "и" followed by "&#x306;" is "й" there).
constexpr int CountedBefore = 3;

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The folding of a character followed by marks is done with them
// (AppendFolded): a part never begins or ends between them.
bool JoinsAt(std::string_view text, std::size_t at) {
    if (at >= text.size() || static_cast<unsigned char>(text[at]) < 0xCC) return false;
    return JoinsPrevious(NextUtf8(text, at));
}

bool Counted(char32_t c) {
    if (c < 0x80) return c > 0x20;
    return c != 0xA0 && !JoinsPrevious(c) && !FoldedCharacter(c, FoldMode{}).empty();
}

// The end of the reference that begins at text[amp]: at least as far as any
// reference DecodeReference reads ("&", "#" for a number, letters and
// digits, ";").
std::size_t ReferenceEnd(std::string_view text, std::size_t amp) {
    std::size_t end = amp + 1;
    if (end < text.size() && text[end] == '#') ++end;
    while (end < text.size() && IsAsciiAlnum(text[end])) ++end;
    if (end < text.size() && text[end] == ';') ++end;
    return end;
}

// text: well-formed UTF-8.
void AppendParts(std::string_view text, std::string& out) {
    std::size_t partStart = 0;
    std::size_t partEnd = 0;
    bool any = false;
    const auto flush = [&] {
        if (!any) return;
        out += ' ';
        out.append(text, partStart, partEnd - partStart);
    };
    for (std::size_t amp = text.find('&'); amp != std::string_view::npos;
         amp = text.find('&', amp + 1)) {
        std::size_t start = amp;
        for (int counted = 0; start > 0 && counted < CountedBefore;) {
            std::size_t at = start - 1;
            while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
            start = at;
            if (Counted(NextUtf8(text, at))) ++counted;
        }
        // The marks that join the reference's end are not counted.
        std::size_t end = ReferenceEnd(text, amp);
        for (int counted = 0; end < text.size() && counted < CountedAfter;) {
            if (Counted(NextUtf8(text, end))) ++counted;
            while (JoinsAt(text, end)) NextUtf8(text, end);
        }
        if (any && start <= partEnd) {
            partEnd = std::max(partEnd, end);
            continue;
        }
        flush();
        partStart = start;
        partEnd = end;
        any = true;
    }
    flush();
}

}  // namespace

void AppendAroundReferences(std::string_view filtered, const Charset& charset, std::string& out) {
    if (filtered.find('&') == std::string_view::npos) return;
    // Most texts are read as they stand: well-formed UTF-8, or ASCII in a
    // single-byte set.
    bool hasHighBytes = false;
    if (IsWellFormedUtf8(filtered, hasHighBytes) &&
        (charset.Kind() != CharsetKind::SingleByte || !hasHighBytes)) {
        AppendParts(filtered, out);
        return;
    }
    // The whole text in UTF-8 first: a single-byte set's characters, or
    // U+FFFD for each ill-formed byte, as the text as written is read.
    std::string text;
    AppendUnicode(filtered, charset, false, text);
    AppendParts(text, out);
}
