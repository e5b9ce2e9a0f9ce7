#pragma once
// The search text made ready for every kind of document: as Unicode
// case-folded text, as the bytes of each single-byte character set, as UTF-8
// bytes where those alone can tell a match, and in the entity form the
// collections of old were searched with (so that every hit found that way is
// still found).

#include <array>
#include <cstdint>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/accent_fold.h"
#include "engine/charset.h"
#include "engine/folded_search.h"

// The named or numeric form of each byte in the documents' source: "" for a
// byte that stands for itself, "#" for a numeric reference, else the entity.
extern const std::array<const char*, 256> EntityTable;

// The search text in the documents' old form: Raw is the text in
// Windows-1252, upper-cased unless Match Case; Encoded is Raw with every
// character that has an entry in EntityTable written as that entry.
struct SearchTexts {
    std::string Raw;
    std::string Encoded;
};

// texts from Windows-1252 text.
SearchTexts MakeSearchTexts(std::string_view searchText, bool matchCase);

class SearchNeedles {
public:
    // searchText in UTF-8, as the reader typed it.
    SearchNeedles(std::string_view searchText, FoldMode mode);
    SearchNeedles(const SearchNeedles&) = delete;
    SearchNeedles& operator=(const SearchNeedles&) = delete;

    FoldMode Mode() const { return m_mode; }
    bool MatchCase() const { return m_mode.MatchCase; }

    // The text as Unicode compares it, folded (accent_fold.h), in UTF-8;
    // found in text made by AppendFolded. A text of marks alone, which
    // would fold to nothing with accents ignored, keeps its accents.
    const std::string& Canonical() const { return m_canonical; }
    const FoldedNeedle& CanonicalNeedle() const { return *m_canonicalNeedle; }

    // In UTF-8 text as it stands: the needle found byte for byte (ASCII
    // letters through lower case unless Match Case) is exactly a match of
    // the folded texts wherever the text holds none of Sources; around each
    // of those, the text must be folded to tell.
    const FoldSources& Sources() const { return m_sources; }
    const FoldedNeedle& Utf8Needle() const { return *m_utf8Needle; }

    // In a single-byte set's bytes, taken through its fold table; null when
    // the set cannot write the text.
    const FoldedNeedle* ForSingleByte(const Charset& charset);
    // The bytes of the set (ForSingleByte called first) that the byte
    // comparison cannot take and that may be part of a match (a ligature
    // holding a letter of the text, a mark): a text holding any of them is
    // compared in Unicode.
    std::string_view SpecialBytes(const Charset& charset) const;

    // The old comparison for hypertext: Encoded found through the code page's
    // upper-casing in the filtered source. Null when the text cannot be
    // written in Windows-1252, or the document's set is not one that comparison
    // served (it holds bytes past ASCII and the set is not Windows-1252).
    const FoldedNeedle* LegacyEncoded(const Charset& charset) const;
    const SearchTexts* Legacy() const { return m_legacy ? &*m_legacy : nullptr; }

    // Whether a character a reference stands for could be part of a match:
    // its folded form holds a character of the search text, or it folds
    // away or joins the character before, or it is white space and the text
    // holds a space. A window whose references all give other characters
    // matches as it stands or not at all.
    bool CharacterMatters(char32_t c) const;
    // The same for the characters (UTF-8) a reference gives.
    bool ReferenceMatters(std::string_view characters) const;
    // The named references (without "&", legacy forms without ";") that
    // give such a character: only these, and numeric ones, need a look.
    const std::vector<std::string_view>& NamesThatMatter() const { return m_namesThatMatter; }
    // More such names than this and every reference whose first two letters
    // one of them has is decoded.
    static constexpr std::size_t ManyNamesThatMatter = 32;
    // Whether a named reference beginning with name (the text after its "&")
    // may be one of those: its first two bytes are those of one of them, or
    // it is too short to tell.
    bool NameMayMatter(std::string_view name) const {
        if (name.size() < 2) return true;
        const unsigned index = (static_cast<unsigned>(static_cast<unsigned char>(name[0])) << 8) |
                               static_cast<unsigned char>(name[1]);
        return (m_namePrefixes[index >> 6] >> (index & 63)) & 1;
    }
    // How many bytes of a full window the full scan keeps as overlap: enough
    // for any match, each character of which may be written as a reference.
    std::size_t Overlap() const { return m_overlap; }

private:
    FoldMode m_mode;
    std::string m_canonical;
    std::unique_ptr<FoldedNeedle> m_canonicalNeedle;
    std::unique_ptr<FoldedNeedle> m_utf8Needle;
    FoldSources m_sources;
    std::optional<SearchTexts> m_legacy;
    bool m_legacyIsAscii = false;
    std::unique_ptr<FoldedNeedle> m_legacyEncoded;
    struct ByteNeedle {
        std::string Bytes;
        std::unique_ptr<FoldedNeedle> Needle;
        std::string Special;
    };
    std::map<const Charset*, ByteNeedle> m_singleByte;
    std::size_t m_overlap = 0;
    std::array<bool, 128> m_asciiCharacters{};
    std::vector<char32_t> m_otherCharacters;  // sorted
    std::vector<std::string_view> m_namesThatMatter;
    std::vector<std::uint64_t> m_namePrefixes = std::vector<std::uint64_t>(1024, 0);
};
