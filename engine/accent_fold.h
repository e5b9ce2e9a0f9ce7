#pragma once
// How a search text and a document's text are made comparable: each
// character is taken to its folded form, the same for every way of writing
// it. Precomposed and decomposed forms of a character always fold alike;
// unless Match Accents, the marks on Latin, Greek and Vietnamese letters go
// too ("é", "e" + U+0301 and "E" fold to "e" without Match Case), with the
// letters that are an accented letter in all but name, ligatures and
// compatibility forms; unless Match Case, upper and lower case fold alike.
// The rule, and the letters it leaves alone, are in accent_fold.cpp.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FoldMode {
    bool MatchCase = false;
    bool MatchAccents = false;
    int Index() const { return (MatchCase ? 2 : 0) + (MatchAccents ? 1 : 0); }
};

// The folded form of one character, in UTF-8: "" for a mark that folds away,
// several characters for a ligature ("ﬁ" -> "fi", "æ" -> "ae", "ß" -> "ss").
// Valid for the program's lifetime.
std::string_view FoldedCharacter(char32_t c, FoldMode mode);

// Whether c may join the character before it in the composed form (a
// combining mark, a vowel sign that composes...): then the two are folded
// together.
bool JoinsPrevious(char32_t c);

// Appends the folded form of UTF-8 text to out. With offsets, for each byte
// appended, where in text the character (or combining sequence) it comes
// from begins. A malformed byte is U+FFFD.
void AppendFolded(std::string_view text, FoldMode mode, std::string& out,
                  std::vector<std::uint32_t>* offsets = nullptr);

// The characters of a document's UTF-8 text that keep a byte comparison with
// a folded search text from being exact: those past ASCII whose folded form
// is not their own bytes and could be part of a match (it holds a character
// of the search text, or nothing), and every combining mark. In text holding
// none of them, the search text compared byte for byte (ASCII letters taken
// to lower case unless Match Case) finds exactly the matches of the folded
// texts. The check looks at each character's first two bytes only, so it may
// take a few others for such characters, never the reverse.
class FoldSources {
public:
    FoldSources() = default;
    // folded: the search text in folded form.
    FoldSources(std::string_view folded, FoldMode mode);

    // The position of the first such character at or after from; npos if none.
    std::size_t Find(std::string_view text, std::size_t from = 0) const;
    bool OccurIn(std::string_view text) const { return Find(text) != std::string_view::npos; }

    // The part of text around position at (where a character begins) that a
    // match holding that character could take: the characters on either side
    // that are of the search text or such characters.
    void Around(std::string_view text, std::size_t at, std::size_t& start, std::size_t& end) const;

private:
    bool MayBePartOfMatch(std::string_view text, std::size_t at, std::size_t& next) const;
    bool Flagged(unsigned char lead, unsigned char second) const {
        const unsigned index = (static_cast<unsigned>(lead) << 8) | second;
        return (m_prefixes[index >> 6] >> (index & 63)) & 1;
    }

    std::vector<std::uint64_t> m_prefixes;  // 65536 bits: lead and second byte
    std::array<bool, 256> m_leads{};        // the leads of those
    std::array<bool, 128> m_ascii{};        // ASCII bytes of a match, both cases unless Match Case
    std::vector<char32_t> m_others;         // characters past ASCII of the search text, sorted
};
