/*
 * Turns one search text into the forms that documents are compared with, and works out which
 * characters and references could take part in a match. The constructor folds the text first,
 * since the needles, the character sets and the list of reference names all derive from the folded
 * form. Needles for single-byte sets are made on first request and kept per set, together with the
 * bytes that need a Unicode comparison. The Windows-1252 form with entities exists only when the
 * text survives conversion there and back.
 */
#include "engine/search_needles.h"

#include <algorithm>

#include "engine/html_references.h"
#include "platform/code_page.h"
#include "platform/text.h"

namespace {

// Every slot starts as "" rather than null, because MakeSearchTexts builds a string_view from
// whatever it finds, and that needs a valid pointer.
std::array<const char*, 256> MakeEntityTable() {
    std::array<const char*, 256> table;
    table.fill("");
    table[38] = "&amp;";
    table[60] = "&lt;";
    table[62] = "&gt;";
    table[140] = "&OElig;";
    table[156] = "&oelig;";
    table[162] = "#";
    table[163] = "#";
    table[169] = "&copy;";
    // The accented letters, capitals from 192 and small ones from 224; the
    // gaps (208, 215, 222, 223, 240, 247, 254) stand for themselves.
    static constexpr const char* Capitals[32] = {
        "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",  "&AElig;",
        "&Ccedil;", "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;",
        "&Icirc;",  "&Iuml;",   nullptr,    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",
        "&Otilde;", "&Ouml;",   nullptr,    "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;",
        "&Uuml;",   "&Yacute;", nullptr,    nullptr};
    static constexpr const char* Smalls[32] = {
        "&agrave;", "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",
        "&ccedil;", "&egrave;", "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;",
        "&icirc;",  "&iuml;",   nullptr,    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",
        "&otilde;", "&ouml;",   nullptr,    "&oslash;", "&ugrave;", "&uacute;", "&ucirc;",
        "&uuml;",   "&yacute;", nullptr,    "&yuml;"};
    // Index 9, for example, fills 201 with "&Eacute;" and 233 with "&eacute;". A null leaves the
    // "" from the fill in place.
    for (int i = 0; i < 32; ++i) {
        if (Capitals[i] != nullptr) table[192 + i] = Capitals[i];
        if (Smalls[i] != nullptr) table[224 + i] = Smalls[i];
    }
    return table;
}

}  // namespace

// Filled by a function call at start-up, so the initializer of a global in another source file
// must not count on it.
const std::array<const char*, 256> EntityTable = MakeEntityTable();

// With matchCase, "a<b" gives Raw "a<b" and Encoded "a&lt;b"; without it, "A<B" and "A&LT;B".
SearchTexts MakeSearchTexts(std::string_view searchText, bool matchCase) {
    SearchTexts texts;
    texts.Raw = matchCase ? std::string(searchText) : UpperCaseLocale(searchText);
    for (const char c : texts.Raw) {
        // Through unsigned char, bytes past 127 index the table's upper half instead of becoming
        // negative where char is signed.
        const auto b = static_cast<unsigned char>(c);
        const std::string_view entity = EntityTable[b];
        if (entity.empty()) {
            texts.Encoded += c;
        } else if (entity == "#") {
            // Byte 163 becomes "&#163;".
            texts.Encoded += "&#" + IntToStr(b) + ";";
        } else {
            texts.Encoded += entity;
        }
    }
    // "&eacute;" must meet the upper-cased file text as "&EACUTE;".
    if (!matchCase) UpperCaseLocaleInPlace(texts.Encoded);
    return texts;
}

SearchNeedles::SearchNeedles(std::string_view searchText, FoldMode mode) : m_mode(mode) {
    AppendFolded(searchText, m_mode, m_canonical);
    if (m_canonical.empty() && !m_mode.MatchAccents) {
        // Marks alone: looked for as they are written rather than never found.
        m_mode.MatchAccents = true;
        AppendFolded(searchText, m_mode, m_canonical);
    }
    const bool matchCase = m_mode.MatchCase;
    m_canonicalNeedle = std::make_unique<FoldedNeedle>(m_canonical, IdentityFold);
    m_utf8Needle =
        std::make_unique<FoldedNeedle>(m_canonical, matchCase ? IdentityFold : AsciiLowerFold);
    m_sources = FoldSources(m_canonical, m_mode);

    // Counts code points, not bytes: the overlap computed at the end allows one reference of the
    // greatest length for each.
    std::size_t characters = 0;
    for (std::size_t at = 0; at < m_canonical.size();) {
        const char32_t c = NextUtf8(m_canonical, at);
        ++characters;
        if (c < 0x80) {
            m_asciiCharacters[c] = true;
        } else {
            m_otherCharacters.push_back(c);
        }
    }
    // CharacterMatters searches this list by halves, so it must be sorted before the walk over the
    // named references below, which calls it through ReferenceMatters.
    std::sort(m_otherCharacters.begin(), m_otherCharacters.end());
    // The callback captures nothing and reaches this object through the context pointer. The names
    // are kept as views, so their characters must outlive this object.
    ForEachNamedReference(
        [](std::string_view name, std::string_view characters, void* context) {
            auto& needles = *static_cast<SearchNeedles*>(context);
            if (needles.ReferenceMatters(characters)) needles.m_namesThatMatter.push_back(name);
        },
        this);
    // The first two bytes of every name that counts.
    for (const std::string_view name : m_namesThatMatter) {
        // A name this short has no two-byte prefix to record, so every bit is set and
        // NameMayMatter rules nothing out.
        if (name.size() < 2) {
            m_namePrefixes.assign(m_namePrefixes.size(), ~std::uint64_t{0});
            continue;
        }
        // One bit for each of the 65,536 byte pairs, in 1024 words of 64. "eacute" starts with
        // 0x65 0x61, index 25953: word 405, bit 33.
        const unsigned index = (static_cast<unsigned>(static_cast<unsigned char>(name[0])) << 8) |
                               static_cast<unsigned char>(name[1]);
        m_namePrefixes[index >> 6] |= std::uint64_t{1} << (index & 63);
    }
    // The old form exists only for a text Windows-1252 can write.
    const std::string ansi = Utf8ToAnsi(searchText);
    // A character that the conversion loses or replaces makes the round trip differ; m_legacy and
    // m_legacyEncoded then stay empty and their getters return null.
    if (AnsiToUtf8(ansi) == searchText) {
        m_legacy = MakeSearchTexts(ansi, matchCase);
        m_legacyIsAscii = std::all_of(m_legacy->Encoded.begin(), m_legacy->Encoded.end(),
                                      [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        m_legacyEncoded = std::make_unique<FoldedNeedle>(
            m_legacy->Encoded, matchCase ? IdentityFold : LocaleUpperTable);
    }
    // Each character of the text may stand in the document as a reference
    // (a letter and its marks as references too take far less than that).
    m_overlap = std::max(m_legacy ? m_legacy->Encoded.size() : 0,
                         characters * MaxReferenceLength);
}

// The first call for a set builds its entry; later calls return the stored result, including null
// for a set that cannot write the text. Entries are keyed by the address of the Charset, so it
// must stay the same object throughout.
const FoldedNeedle* SearchNeedles::ForSingleByte(const Charset& charset) {
    auto [entry, added] = m_singleByte.try_emplace(&charset);
    ByteNeedle& needle = entry->second;
    if (!added) return needle.Needle.get();
    const CaseFoldTable& fold = charset.FoldTable(m_mode);
    // This pass comes before the search for the text's own bytes, so Special is complete even when
    // that search fails and null is returned.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (!charset.Special(byte, m_mode)) continue;
        const char32_t c = charset.Decode(byte);
        bool counts = JoinsPrevious(c);
        const std::string_view folded = FoldedCharacter(c, m_mode);
        counts = counts || folded.empty();
        // One matching part is enough: a byte whose character folds to "ae" counts for a search
        // text holding only the "e".
        for (std::size_t at = 0; at < folded.size() && !counts;) {
            counts = CharacterMatters(NextUtf8(folded, at));
        }
        if (counts) needle.Special += static_cast<char>(byte);
    }
    for (std::size_t at = 0; at < m_canonical.size();) {
        const std::size_t start = at;
        NextUtf8(m_canonical, at);
        const std::string_view c = std::string_view(m_canonical).substr(start, at - start);
        // The canonical text is folded already: any byte whose character
        // folds to c stands for it.
        int byte = -1;
        // Stops at the first byte that fits. What is kept is fold[b], not b, because the
        // document's bytes are compared after passing through the same table.
        for (int b = 0; b < 256 && byte < 0; ++b) {
            const auto candidate = static_cast<unsigned char>(b);
            if (charset.Special(candidate, m_mode)) continue;
            if (FoldedCharacter(charset.Decode(candidate), m_mode) == c) byte = fold[b];
        }
        // Needle is still null here, which is what later calls for this set return.
        if (byte < 0) return nullptr;
        needle.Bytes += static_cast<char>(byte);
    }
    needle.Needle = std::make_unique<FoldedNeedle>(needle.Bytes, fold);
    return needle.Needle.get();
}

// For "e" followed by a combining acute, the "e" alone decides; a reference giving just the acute
// counts whatever the search text is. Empty input gives false.
bool SearchNeedles::ReferenceMatters(std::string_view characters) const {
    // A mark after a character of the same reference joins that character:
    // it counts only where the reference gives marks alone.
    bool marksAlone = true;
    for (std::size_t at = 0; at < characters.size();) {
        const char32_t c = NextUtf8(characters, at);
        if (JoinsPrevious(c)) continue;
        marksAlone = false;
        if (CharacterMatters(c)) return true;
    }
    return marksAlone && !characters.empty();
}

// The view points into the stored entry. A set not yet passed to ForSingleByte also gives an empty
// view, so the result means nothing before that call.
std::string_view SearchNeedles::SpecialBytes(const Charset& charset) const {
    const auto found = m_singleByte.find(&charset);
    return found == m_singleByte.end() ? std::string_view() : std::string_view(found->second.Special);
}

bool SearchNeedles::CharacterMatters(char32_t c) const {
    // Control characters, the space and the no-break space matter exactly when the folded text
    // contains a space.
    if (c < 33 || c == 0xA0) return m_asciiCharacters[' '];  // read as a space
    if (c < 0x80) {
        // The stored characters are folded, so without Match Case "E" has to be looked up as "e".
        if (!m_mode.MatchCase && c >= 'A' && c <= 'Z') c += 'a' - 'A';
        return m_asciiCharacters[c];
    }
    // A joining mark can change the character before it, so it counts without regard to the search
    // text.
    if (JoinsPrevious(c)) return true;
    const std::string_view folded = FoldedCharacter(c, m_mode);
    if (folded.empty()) return true;
    for (std::size_t at = 0; at < folded.size();) {
        const char32_t part = NextUtf8(folded, at);
        // The table has 128 slots, so only parts below 0x80 may index it; the rest are in the
        // sorted list.
        if (part < 0x80 ? m_asciiCharacters[part]
                        : std::binary_search(m_otherCharacters.begin(), m_otherCharacters.end(),
                                             part)) {
            return true;
        }
    }
    return false;
}

const FoldedNeedle* SearchNeedles::LegacyEncoded(const Charset& charset) const {
    if (!m_legacyEncoded) return nullptr;
    if (charset.IsWindows1252()) return m_legacyEncoded.get();
    // Outside Windows-1252 the encoded text is usable only if it is pure ASCII and the set is not
    // of the Converted kind.
    return m_legacyIsAscii && charset.Kind() != CharsetKind::Converted ? m_legacyEncoded.get()
                                                                       : nullptr;
}
