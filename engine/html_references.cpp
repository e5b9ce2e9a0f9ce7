/*
 * Turns character references in page text into UTF-8. DecodeReference hands "&#" to DecodeNumeric
 * and looks up the rest by name: a few common names compared directly, then the sorted table, then
 * ever shorter prefixes for names written without ";". Both append to out and return the bytes
 * taken, or return 0 and leave out untouched. ReferenceMayContinue serves a caller holding partial
 * text, telling whether its end could still grow into a reference.
 */
#include "engine/html_references.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

struct NamedReference {
    std::string_view Name;  // without "&"; with ";" unless a legacy form
    std::string_view Characters;
};

// FindNamed searches this table by halves, so the entries must stay sorted by Name in byte order,
// with the ";" counted as part of the name; an entry out of place may not be found.
constexpr NamedReference NamedReferences[] = {
#include "engine/html_entity_table.inc"
};

// The code points a numeric reference to 0x80 - 0x9F stands for: a browser
// reads them as Windows-1252 would.
constexpr std::array<char16_t, 32> C1Replacements = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (!hex) return -1;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const NamedReference* FindNamed(std::string_view name) {
    const auto* begin = std::begin(NamedReferences);
    const auto* end = std::end(NamedReferences);
    const auto* at = std::lower_bound(
        begin, end, name, [](const NamedReference& r, std::string_view n) { return r.Name < n; });
    return at != end && at->Name == name ? at : nullptr;
}

std::size_t DecodeNumeric(std::string_view text, std::string& out) {
    // text begins with "&#".
    std::size_t at = 2;
    const bool hex = at < text.size() && (text[at] == 'x' || text[at] == 'X');
    if (hex) ++at;
    const std::size_t digitsStart = at;
    char32_t value = 0;
    bool tooLarge = false;
    for (; at < text.size(); ++at) {
        const int digit = DigitValue(text[at], hex);
        if (digit < 0) break;
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        if (value > 0x10FFFF) {
            tooLarge = true;
            // Held just past the limit so that a long run of digits cannot overflow: 0x110000 * 16
            // + 15 still fits in 32 bits, and the next digit brings the value back here.
            value = 0x110000;
        }
    }
    if (at == digitsStart) return 0;  // "&#" or "&#x" without digits is text
    if (at < text.size() && text[at] == ';') ++at;
    if (tooLarge || value == 0 || (value >= 0xD800 && value <= 0xDFFF)) {
        value = 0xFFFD;
    } else if (value >= 0x80 && value <= 0x9F) {
        // For "&#150;", 150 - 128 is index 22, which gives 0x2013, an en dash.
        value = C1Replacements[value - 0x80];
    }
    AppendUtf8(value, out);
    return at;
}

}  // namespace

void ForEachNamedReference(
    void (*visit)(std::string_view name, std::string_view characters, void* context),
    void* context) {
    for (const NamedReference& reference : NamedReferences) {
        visit(reference.Name, reference.Characters, context);
    }
}

std::size_t DecodeReference(std::string_view text, std::string& out) {
    if (text.size() < 2) return 0;
    if (text[1] == '#') return DecodeNumeric(text, out);
    // The longest run of letters and digits that could be a name.
    std::size_t end = 1;
    while (end < text.size() && end <= MaxReferenceLength && IsAsciiAlnum(text[end])) ++end;
    if (end == 1) return 0;
    if (end < text.size() && text[end] == ';') {
        // The references most pages are full of, without the table.
        const std::string_view name = text.substr(1, end - 1);
        std::string_view characters;
        if (name.size() == 2 && name[1] == 't' && (name[0] == 'l' || name[0] == 'g')) {
            characters = name[0] == 'l' ? "<" : ">";
        } else if (name.size() == 3 && name == "amp") {
            characters = "&";
        } else if (name.size() == 4 && name == "nbsp") {
            characters = "\u00A0";
        } else if (name.size() == 4 && name == "quot") {
            characters = "\"";
        }
        if (!characters.empty()) {
            out.append(characters);
            return end + 1;
        }
    }
    if (end < text.size() && text[end] == ';') {
        // The scan above stops at end 41 at the latest, so a name has at most 40 characters and
        // fits here with its ";".
        char name[MaxReferenceLength + 2];
        const std::size_t length = end - 1;
        text.copy(name, length, 1);
        name[length] = ';';
        if (const NamedReference* found = FindNamed(std::string_view(name, length + 1))) {
            out.append(found->Characters);
            return end + 1;
        }
    }
    // Without its ";", the longest legacy name the run begins with.
    for (std::size_t length = end - 1; length >= 2; --length) {
        // With "copy" in the table, "&copy2" fails at length 5, matches at length 4 and returns 5,
        // leaving the "2" as text. Names of one letter are not tried.
        if (const NamedReference* found = FindNamed(text.substr(1, length))) {
            out.append(found->Characters);
            return length + 1;
        }
    }
    return 0;
}

// A lone "&" or "&#x" gives true, while a ";" or other byte that is no letter or digit settles the
// matter as false. Digits are not checked against their base, so "&#12z" also gives true.
bool ReferenceMayContinue(std::string_view text) {
    if (text.size() > MaxReferenceLength) return false;
    std::size_t at = 1;
    if (at < text.size() && text[at] == '#') {
        ++at;
        if (at < text.size() && (text[at] == 'x' || text[at] == 'X')) ++at;
    }
    for (; at < text.size(); ++at) {
        if (!IsAsciiAlnum(text[at])) return false;
    }
    return true;
}
