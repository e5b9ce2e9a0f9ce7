#pragma once
// The character sets documents come in, and the texts the scanner compares:
// a document's window in its own bytes with its character references
// decoded, and the same text in Unicode case-folded form (UTF-8, simple case
// folding), which is what a search text is compared with when the bytes
// alone cannot tell.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/accent_fold.h"
#include "engine/case_fold.h"
#include "engine/folded_search.h"

enum class CharsetKind {
    SingleByte,  // each byte one character; the bytes below 0x80 are ASCII
    Utf8,
    Converted,  // anything else (UTF-16, Shift_JIS, ...): read through UTF-8
};

class Charset {
public:
    // The character set of an encoding name from DetectEncoding; one object
    // per name for the program's lifetime. An encoding that ICU cannot
    // open is read as Windows-1252.
    static const Charset& ForEncoding(const std::string& name);

    const std::string& Name() const { return m_name; }
    CharsetKind Kind() const { return m_kind; }
    bool IsWindows1252() const { return m_name == "windows-1252"; }

    // Single byte: the character of a byte, and the byte of a character
    // (-1 when the set has none).
    char32_t Decode(unsigned char b) const { return m_toUnicode[b]; }
    int Encode(char32_t c) const;
    // The bytes of a no-break space in text of the set as the scanner reads
    // it ("" where a single-byte set has none).
    std::string_view NoBreakSpace() const { return m_noBreakSpace; }

    // Single byte: each byte mapped to one byte of its class of bytes that
    // fold to the same character, so that text and needle taken through it
    // compare as their Unicode case folds do (accents told apart).
    const CaseFoldTable& FoldTable() const { return m_foldTables[FoldMode{false, true}.Index()]; }
    // The same in a mode: bytes whose folded form is one character share
    // the first byte of their class; the others (Special) stand for
    // themselves.
    const CaseFoldTable& FoldTable(FoldMode mode) const { return m_foldTables[mode.Index()]; }
    // Whether a byte's folded form is no single character of its own (a
    // ligature such as "æ" -> "ae", or a mark that folds away or joins the
    // character before): comparing its bytes cannot tell a match then.
    bool Special(unsigned char b, FoldMode mode) const { return m_special[mode.Index()][b]; }

private:
    explicit Charset(const std::string& name);

    std::string m_name;
    CharsetKind m_kind = CharsetKind::SingleByte;
    std::array<char32_t, 256> m_toUnicode{};
    std::array<CaseFoldTable, 4> m_foldTables{};
    std::array<std::array<bool, 256>, 4> m_special{};
    std::string m_noBreakSpace;
};

// Appends to out the text of a filtered window with its character references
// decoded, in the document's own bytes: UTF-8 for a Utf8 or Converted set; in
// a single-byte set a character the set cannot hold becomes a NUL byte, which
// no search text holds. With unicode, in UTF-8 whatever the set. A reference
// that decodes to white space or a no-break space ("&nbsp;", "&#160;"), and a
// no-break space written as a character, gives a space unless a space comes
// before it (and a space after it is the same white space).
// Unless last, the window may end in the middle of a reference: the decoding
// then stops before its "&".
void AppendReferencesDecoded(std::string_view window, const Charset& charset, bool last,
                             bool unicode, std::string& out);

// Appends to out text in Unicode (UTF-8), case-folded when fold: decoded from
// the single-byte set, or from UTF-8 as it stands.
void AppendUnicode(std::string_view text, const Charset& charset, bool fold, std::string& out);
