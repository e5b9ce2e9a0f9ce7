#pragma once
// The search text made ready for every kind of document: as Unicode
// case-folded text, as the bytes of each single-byte character set, as UTF-8
// bytes where those alone can tell a match, and in the entity form the
// collections of old were searched with (so that every hit found that way is
// still found).

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/charset.h"
#include "engine/folded_search.h"

// The named or numeric form of each byte in the documents' source: "" for a
// byte that stands for itself, "#" for a numeric reference, else the entity.
extern const std::array<const char*, 256> EntityTable;

// The first byte in UTF-8 that every character folding to c (c itself with
// Match Case) shares, or 0 when they differ (c: a character as Canonical
// holds it).
unsigned char SharedLeadByte(char32_t c, bool matchCase);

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
    SearchNeedles(std::string_view searchText, bool matchCase);
    SearchNeedles(const SearchNeedles&) = delete;
    SearchNeedles& operator=(const SearchNeedles&) = delete;

    bool MatchCase() const { return m_matchCase; }

    // The text as Unicode compares it: case-folded unless Match Case, in
    // UTF-8; found in text made by AppendUnicode.
    const std::string& Canonical() const { return m_canonical; }
    const FoldedNeedle& CanonicalNeedle() const { return *m_canonicalNeedle; }

    // In UTF-8 text as it stands: when Bytewise, the needle found through
    // ASCII folding (or none) is exactly a Unicode match in a text that holds
    // none of FoldSources (the Kelvin sign for a "k", ...); otherwise only a
    // text holding AsciiAnchor (if any), or one of its AnchorFoldSources, can
    // hold a match, and the text must be folded first.
    bool Bytewise() const { return m_bytewise; }
    const FoldSourceSet& FoldSources() const { return m_foldSources; }
    const FoldSourceSet& AnchorFoldSources() const { return m_anchorFoldSources; }
    // Where the anchor (the longest run of ASCII) begins in Canonical, and its
    // size, in bytes. AsciiAnchor finds it, followed by the first byte of the
    // character after it where all its forms share one.
    std::size_t AnchorOffset() const { return m_anchorOffset; }
    std::size_t AnchorSize() const { return m_anchor.size(); }
    const FoldedNeedle& Utf8Needle() const { return *m_utf8Needle; }
    bool CanonicalIsAscii() const { return m_canonicalIsAscii; }
    const FoldedNeedle* AsciiAnchor() const { return m_asciiAnchor.get(); }

    // In a single-byte set's bytes, taken through its fold table; null when
    // the set cannot write the text.
    const FoldedNeedle* ForSingleByte(const Charset& charset);

    // The old comparison for hypertext: Encoded found through the code page's
    // upper-casing in the filtered source. Null when the text cannot be
    // written in Windows-1252, or the document's set is not one that comparison
    // served (it holds bytes past ASCII and the set is not Windows-1252).
    const FoldedNeedle* LegacyEncoded(const Charset& charset) const;
    const SearchTexts* Legacy() const { return m_legacy ? &*m_legacy : nullptr; }

    // Whether a character a reference stands for could be part of a match:
    // it folds to a character of the search text, or it is white space and
    // the text holds a space. A window whose references all give other
    // characters matches as it stands or not at all.
    bool CharacterMatters(char32_t c) const;
    // The named references (without "&", legacy forms without ";") that
    // give such a character: only these, and numeric ones, need a look.
    const std::vector<std::string_view>& NamesThatMatter() const { return m_namesThatMatter; }
    // More such names than this and every reference is decoded.
    static constexpr std::size_t ManyNamesThatMatter = 32;
    // Finds an "&" that can begin a reference that counts: a numeric one, one
    // of those names, or with many of them, any.
    const FoldedNeedle& ReferenceStart() const { return *m_referenceStart; }

    // How many bytes of a full window the full scan keeps as overlap: enough
    // for any match, each character of which may be written as a reference.
    std::size_t Overlap() const { return m_overlap; }

private:
    bool m_matchCase;
    std::string m_canonical;
    std::unique_ptr<FoldedNeedle> m_canonicalNeedle;
    bool m_bytewise = false;
    bool m_canonicalIsAscii = true;
    std::unique_ptr<FoldedNeedle> m_utf8Needle;
    std::string m_anchor;
    std::size_t m_anchorOffset = 0;
    FoldSourceSet m_foldSources;
    FoldSourceSet m_anchorFoldSources;
    std::string m_anchorBytes;  // what m_asciiAnchor finds
    std::unique_ptr<FoldedNeedle> m_asciiAnchor;
    std::optional<SearchTexts> m_legacy;
    bool m_legacyIsAscii = false;
    std::unique_ptr<FoldedNeedle> m_legacyEncoded;
    struct ByteNeedle {
        std::string Bytes;
        std::unique_ptr<FoldedNeedle> Needle;
    };
    std::map<const Charset*, ByteNeedle> m_singleByte;
    std::size_t m_overlap = 0;
    std::array<bool, 128> m_asciiCharacters{};
    std::vector<char32_t> m_otherCharacters;  // sorted
    std::vector<std::string_view> m_namesThatMatter;
    CaseFoldTable m_referenceFold{};
    std::unique_ptr<FoldedNeedle> m_referenceStart;
};
