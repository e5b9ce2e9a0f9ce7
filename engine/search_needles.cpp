#include "engine/search_needles.h"

#include <unicode/uset.h>

#include <algorithm>

#include "engine/html_references.h"
#include "platform/code_page.h"
#include "platform/text.h"

namespace {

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
    for (int i = 0; i < 32; ++i) {
        if (Capitals[i] != nullptr) table[192 + i] = Capitals[i];
        if (Smalls[i] != nullptr) table[224 + i] = Smalls[i];
    }
    return table;
}

}  // namespace

const std::array<const char*, 256> EntityTable = MakeEntityTable();

unsigned char SharedLeadByte(char32_t c, bool matchCase) {
    const auto lead = [](char32_t character) {
        std::string utf8;
        AppendUtf8(character, utf8);
        return static_cast<unsigned char>(utf8.front());
    };
    if (matchCase) return lead(c);
    // Case-insensitive closure holds at least every character that folds
    // to c; those that fold to something else are no forms of it.
    USet* forms = uset_open(static_cast<UChar32>(c), static_cast<UChar32>(c));
    uset_closeOver(forms, USET_CASE_INSENSITIVE);
    unsigned char shared = lead(c);
    const int32_t ranges = uset_getItemCount(forms);
    for (int32_t item = 0; item < ranges && shared != 0; ++item) {
        UChar32 start = 0, end = 0;
        UErrorCode status = U_ZERO_ERROR;
        // Strings of the closure (a character folding to several) are no
        // single characters: they cannot stand for c in a simple folding.
        if (uset_getItem(forms, item, &start, &end, nullptr, 0, &status) != 0) continue;
        for (UChar32 form = start; form <= end; ++form) {
            if (FoldCase(static_cast<char32_t>(form)) != c) continue;
            if (lead(static_cast<char32_t>(form)) != shared) {
                shared = 0;
                break;
            }
        }
    }
    uset_close(forms);
    return shared;
}

SearchTexts MakeSearchTexts(std::string_view searchText, bool matchCase) {
    SearchTexts texts;
    texts.Raw = matchCase ? std::string(searchText) : UpperCaseLocale(searchText);
    for (const char c : texts.Raw) {
        const auto b = static_cast<unsigned char>(c);
        const std::string_view entity = EntityTable[b];
        if (entity.empty()) {
            texts.Encoded += c;
        } else if (entity == "#") {
            texts.Encoded += "&#" + IntToStr(b) + ";";
        } else {
            texts.Encoded += entity;
        }
    }
    // "&eacute;" must meet the upper-cased file text as "&EACUTE;".
    if (!matchCase) UpperCaseLocaleInPlace(texts.Encoded);
    return texts;
}

SearchNeedles::SearchNeedles(std::string_view searchText, bool matchCase)
    : m_matchCase(matchCase) {
    static const Charset& utf8 = Charset::ForEncoding("UTF-8");
    AppendUnicode(searchText, utf8, !matchCase, m_canonical);
    m_canonicalNeedle = std::make_unique<FoldedNeedle>(m_canonical, IdentityFold);

    std::size_t characters = 0;
    std::string run;
    for (std::size_t at = 0; at < m_canonical.size();) {
        const char32_t c = NextUtf8(m_canonical, at);
        ++characters;
        if (c < 0x80) {
            run += static_cast<char>(c);
            if (run.size() > m_anchor.size()) {
                m_anchor = run;
                m_anchorOffset = at - run.size();
            }
        } else {
            m_canonicalIsAscii = false;
            run.clear();
        }
    }
    m_bytewise = matchCase || m_canonicalIsAscii;
    if (!matchCase) {
        m_foldSources = FoldSourceSet(m_canonical);
        m_anchorFoldSources = FoldSourceSet(m_anchor);
    }
    m_utf8Needle =
        std::make_unique<FoldedNeedle>(m_canonical, matchCase ? IdentityFold : AsciiLowerFold);
    if (!m_bytewise && m_anchor.size() >= 2) {
        // The character past ASCII after the anchor narrows its places down
        // by its first byte, where every form of it shares that byte.
        m_anchorBytes = m_anchor;
        std::size_t next = m_anchorOffset + m_anchor.size();
        if (next < m_canonical.size()) {
            const unsigned char lead = SharedLeadByte(NextUtf8(m_canonical, next), matchCase);
            if (lead != 0) m_anchorBytes += static_cast<char>(lead);
        }
        m_asciiAnchor = std::make_unique<FoldedNeedle>(m_anchorBytes,
                                                        matchCase ? IdentityFold : AsciiLowerFold);
    }
    for (std::size_t at = 0; at < m_canonical.size();) {
        const char32_t c = NextUtf8(m_canonical, at);
        if (c < 0x80) {
            m_asciiCharacters[c] = true;
        } else {
            m_otherCharacters.push_back(c);
        }
    }
    std::sort(m_otherCharacters.begin(), m_otherCharacters.end());
    ForEachNamedReference(
        [](std::string_view name, std::string_view characters, void* context) {
            auto& needles = *static_cast<SearchNeedles*>(context);
            for (std::size_t at = 0; at < characters.size();) {
                if (needles.CharacterMatters(NextUtf8(characters, at))) {
                    needles.m_namesThatMatter.push_back(name);
                    break;
                }
            }
        },
        this);
    // "&#" through a table that takes "#" and the first byte of every name
    // that counts (or, with many names, every byte but "&") as "#".
    m_referenceFold = IdentityFold;
    for (const std::string_view name : m_namesThatMatter) {
        m_referenceFold[static_cast<unsigned char>(name.front())] = '#';
    }
    if (m_namesThatMatter.size() > ManyNamesThatMatter) {
        m_referenceFold.fill('#');
        m_referenceFold['&'] = '&';
    }
    m_referenceStart = std::make_unique<FoldedNeedle>("&#", m_referenceFold);
    // The old form exists only for a text Windows-1252 can write.
    const std::string ansi = Utf8ToAnsi(searchText);
    if (AnsiToUtf8(ansi) == searchText) {
        m_legacy = MakeSearchTexts(ansi, matchCase);
        m_legacyIsAscii = std::all_of(m_legacy->Encoded.begin(), m_legacy->Encoded.end(),
                                      [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        m_legacyEncoded = std::make_unique<FoldedNeedle>(
            m_legacy->Encoded, matchCase ? IdentityFold : LocaleUpperTable);
    }
    m_overlap = std::max(m_legacy ? m_legacy->Encoded.size() : 0,
                         characters * MaxReferenceLength);
}

const FoldedNeedle* SearchNeedles::ForSingleByte(const Charset& charset) {
    auto [entry, added] = m_singleByte.try_emplace(&charset);
    ByteNeedle& needle = entry->second;
    if (!added) return needle.Needle.get();
    const CaseFoldTable& fold = m_matchCase ? IdentityFold : charset.FoldTable();
    for (std::size_t at = 0; at < m_canonical.size();) {
        const char32_t c = NextUtf8(m_canonical, at);
        // The canonical text is folded already: any byte whose character
        // folds to c stands for it.
        int byte = -1;
        for (int b = 0; b < 256 && byte < 0; ++b) {
            const char32_t character = charset.Decode(static_cast<unsigned char>(b));
            if ((m_matchCase ? character : FoldCase(character)) == c) byte = fold[b];
        }
        if (byte < 0) return nullptr;
        needle.Bytes += static_cast<char>(byte);
    }
    needle.Needle = std::make_unique<FoldedNeedle>(needle.Bytes, fold);
    return needle.Needle.get();
}

bool SearchNeedles::CharacterMatters(char32_t c) const {
    if (c < 33 || c == 0xA0) return m_asciiCharacters[' '];  // read as a space
    if (!m_matchCase) c = FoldCase(c);
    if (c < 0x80) return m_asciiCharacters[c];
    return std::binary_search(m_otherCharacters.begin(), m_otherCharacters.end(), c);
}

const FoldedNeedle* SearchNeedles::LegacyEncoded(const Charset& charset) const {
    if (!m_legacyEncoded) return nullptr;
    if (charset.IsWindows1252()) return m_legacyEncoded.get();
    return m_legacyIsAscii && charset.Kind() != CharsetKind::Converted ? m_legacyEncoded.get()
                                                                       : nullptr;
}
