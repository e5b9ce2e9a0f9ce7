#include "engine/accent_fold.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <numeric>
#include <mutex>

#include "engine/byte_scan.h"
#include "engine/case_fold.h"
#include "platform/utf8.h"

// The rule. Unless Match Accents, a character folds to its compatibility
// decomposition (Unicode's, through ICU: "ﬁ" -> "fi", fullwidth "Ａ" -> "A",
// "²" -> "2", "é" -> "e" + U+0301), and where that begins with a Latin, Greek
// or common letter (Vietnamese is written in Latin letters), the combining
// diacritical marks (the blocks of marks shared by every script) are dropped
// from it: "é", "ñ", "å", "ő", "ά", "ệ" fold to "e", "n", "a", "o", "α",
// "e". A mark standing alone in the text after its letter ("e" + U+0301) is
// composed with it first, so it folds the same way; one that composes with
// nothing (a stress mark on a Russian vowel) folds away.
//
// The exceptions, each with its reason:
// - Letters that are an accented Latin letter in all but name, and the
//   ligatures that Unicode does not decompose, fold by a short list below
//   (ø, đ, ł, ħ, ŧ, æ -> ae, œ -> oe, ß -> ss): readers type the bare
//   letters for them as for any accented one.
// - Cyrillic letters keep their marks: й is a letter of its own, not an и
//   with a breve, as are ї and ў in Ukrainian and Belarusian and ѓ and ќ in
//   Macedonian; readers never type one for the other. The one exception is ё,
//   which everyday Russian writes as е (books, newspapers, most web pages):
//   so "ё" and "е" fold alike, and a search for "еж" finds "ёж". This is a
//   judgement call, the same one the Russian search engines make.
// - Marks of other scripts are part of the spelling: the vowel signs, virama
//   and nukta of Devanagari and its sister scripts (हिन्दी is not हिनदी), the
//   voicing marks of Japanese kana (が is not か), Hebrew and Arabic points,
//   Hangul. Those scripts fold only their compatibility forms (halfwidth
//   "ｶ" -> "カ") and keep every mark. The kana voicing marks are listed apart
//   because Unicode gives them no script of their own.
// - Turkish dotless ı has no decomposition and is no i: it stays itself
//   (İ, the capital of i, is an I with a dot and folds to i).
// - A decomposition that holds white space ("´" is a space and an acute)
//   is no compatibility form of a letter: such a character keeps its
//   canonical form, so no accent or symbol turns into a space.
// With Match Accents a character folds to its canonical composed form
// (precomposed and decomposed "é" alike); unless Match Case, every result
// is then case-folded (simple Unicode case folding).

namespace {

struct LetterFold {
    char32_t Letter;
    const char32_t* Folded;
};

// Letters that fold without a decomposition to go by.
constexpr LetterFold BareLetters[] = {
    {U'ø', U"o"},  {U'Ø', U"O"},  {U'đ', U"d"}, {U'Đ', U"D"}, {U'ł', U"l"},  {U'Ł', U"L"},
    {U'ħ', U"h"},  {U'Ħ', U"H"},  {U'ŧ', U"t"}, {U'Ŧ', U"T"}, {U'æ', U"ae"}, {U'Æ', U"AE"},
    {U'œ', U"oe"}, {U'Œ', U"OE"}, {U'ß', U"ss"}, {U'ẞ', U"SS"},
    // The judgement call on Russian ё (see above).
    {U'ё', U"е"},  {U'Ё', U"Е"},
};

const char32_t* BareLetterFold(char32_t c) {
    for (const LetterFold& fold : BareLetters) {
        if (fold.Letter == c) return fold.Folded;
    }
    return nullptr;
}

bool IsSharedMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

const UNormalizer2* Normalizer(int which) {
    static const std::array<const UNormalizer2*, 3> normalizers = [] {
        UErrorCode status = U_ZERO_ERROR;
        const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
        status = U_ZERO_ERROR;
        const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
        status = U_ZERO_ERROR;
        const UNormalizer2* nfkd = unorm2_getNFKDInstance(&status);
        return std::array<const UNormalizer2*, 3>{nfc, nfd, nfkd};
    }();
    return normalizers[which];
}

constexpr int Nfc = 0;
constexpr int Nfd = 1;
constexpr int Nfkd = 2;

std::u32string Normalize(int which, std::u32string_view text) {
    const UNormalizer2* normalizer = Normalizer(which);
    std::u16string source;
    for (const char32_t c : text) {
        if (c < 0x10000) {
            source += static_cast<char16_t>(c);
        } else {
            source += static_cast<char16_t>(U16_LEAD(c));
            source += static_cast<char16_t>(U16_TRAIL(c));
        }
    }
    if (normalizer == nullptr) return std::u32string(text);
    std::u16string result(source.size() * 4 + 32, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        unorm2_normalize(normalizer, reinterpret_cast<const UChar*>(source.data()),
                         static_cast<int32_t>(source.size()),
                         reinterpret_cast<UChar*>(result.data()),
                         static_cast<int32_t>(result.size()), &status);
    if (U_FAILURE(status)) return std::u32string(text);
    std::u32string out;
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(result.data(), i, length, c);
        out += static_cast<char32_t>(c);
    }
    return out;
}

bool HasWhiteSpace(std::u32string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; });
}

bool FoldsMarks(char32_t base) {
    if (base >= 0x3099 && base <= 0x309C) return false;  // kana voicing marks
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(base), &status);
    return script == USCRIPT_LATIN || script == USCRIPT_GREEK || script == USCRIPT_COMMON ||
           script == USCRIPT_INHERITED;
}

std::u32string ComputeFold(char32_t c, FoldMode mode) {
    if (c < 0x80) {
        if (!mode.MatchCase && c >= 'A' && c <= 'Z') c += 'a' - 'A';
        return std::u32string(1, c);
    }
    if (c >= 0xD800 && c < 0xE000) return std::u32string(1, c);
    std::u32string folded;
    if (mode.MatchAccents) {
        folded = Normalize(Nfc, std::u32string(1, c));
    } else if (const char32_t* bare = BareLetterFold(c)) {
        folded = bare;
    } else {
        std::u32string parts = Normalize(Nfkd, std::u32string(1, c));
        if (HasWhiteSpace(parts) && !u_isUWhiteSpace(static_cast<UChar32>(c))) {
            parts = Normalize(Nfd, std::u32string(1, c));
        } else if (HasWhiteSpace(parts)) {
            parts = std::u32string(1, c);  // white space stays as it is
        }
        if (!parts.empty() && FoldsMarks(parts.front())) {
            for (const char32_t part : parts) {
                if (IsSharedMark(part)) continue;
                if (const char32_t* bare = BareLetterFold(part)) {
                    folded += bare;
                } else {
                    folded += part;
                }
            }
        } else {
            folded = Normalize(Nfc, parts);
        }
    }
    if (!mode.MatchCase) {
        for (char32_t& part : folded) part = FoldCase(part);
    }
    return folded;
}

// The folded forms, computed a page of 256 characters at a time on first use.
struct FoldPage {
    std::array<std::uint32_t, 257> Start{};
    std::string Text;
    std::array<bool, 256> Joins{};  // JoinsPrevious of each character
};

bool ComputeJoins(char32_t c) {
    const UNormalizer2* nfc = Normalizer(Nfc);
    return nfc != nullptr && unorm2_hasBoundaryBefore(nfc, static_cast<UChar32>(c)) == 0;
}

constexpr std::size_t PageCount = 0x110000 / 256;

std::atomic<const FoldPage*>& PageSlot(int mode, std::size_t page) {
    static std::atomic<const FoldPage*> pages[4][PageCount];
    return pages[mode][page];
}

const FoldPage& Page(FoldMode mode, std::size_t page) {
    std::atomic<const FoldPage*>& slot = PageSlot(mode.Index(), page);
    const FoldPage* existing = slot.load(std::memory_order_acquire);
    if (existing != nullptr) return *existing;
    auto made = std::make_unique<FoldPage>();
    for (std::size_t i = 0; i < 256; ++i) {
        made->Joins[i] = ComputeJoins(static_cast<char32_t>(page * 256 + i));
        made->Start[i] = static_cast<std::uint32_t>(made->Text.size());
        for (const char32_t part : ComputeFold(static_cast<char32_t>(page * 256 + i), mode)) {
            AppendUtf8(part, made->Text);
        }
    }
    made->Start[256] = static_cast<std::uint32_t>(made->Text.size());
    if (slot.compare_exchange_strong(existing, made.get(), std::memory_order_acq_rel)) {
        return *made.release();  // kept for the program's lifetime
    }
    return *existing;
}

// The characters whose folded form may differ from their own bytes, or that
// may join the one before: of each, the folded form in every mode.
struct Changer {
    char32_t Character;
    bool Joins;
};

const std::vector<Changer>& Changers() {
    static const std::vector<Changer> changers = [] {
        std::vector<Changer> list;
        UErrorCode status = U_ZERO_ERROR;
        const std::u16string pattern =
            u"[[\\P{NFKD_QC=Y}\\P{NFC_QC=Y}\\p{CWCF}\\P{ccc=0}\\p{Mn}\\p{Me}"
            u"\\u00F8\\u0111\\u0142\\u0127\\u0167\\u00E6\\u0153\\u00DF\\u0451]"
            u"-[\\uAC00-\\uD7A3]-[\\u0000-\\u007F]]";
        USet* set = uset_openPattern(reinterpret_cast<const UChar*>(pattern.data()),
                                     static_cast<int32_t>(pattern.size()), &status);
        if (U_FAILURE(status)) return list;
        const int32_t ranges = uset_getItemCount(set);
        for (int32_t item = 0; item < ranges; ++item) {
            UChar32 start = 0, end = 0;
            status = U_ZERO_ERROR;
            if (uset_getItem(set, item, &start, &end, nullptr, 0, &status) != 0) continue;
            for (UChar32 c = start; c <= end; ++c) {
                list.push_back({static_cast<char32_t>(c), JoinsPrevious(static_cast<char32_t>(c))});
            }
        }
        uset_close(set);
        return list;
    }();
    return changers;
}

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

std::string_view FoldedCharacter(char32_t c, FoldMode mode) {
    if (c >= 0x110000) c = 0xFFFD;
    const FoldPage& page = Page(mode, c / 256);
    const std::size_t i = c % 256;
    return std::string_view(page.Text).substr(page.Start[i], page.Start[i + 1] - page.Start[i]);
}

bool JoinsPrevious(char32_t c) {
    if (c < 0x300) return false;
    if (c >= 0x110000) return false;
    return Page(FoldMode{}, c / 256).Joins[c % 256];
}

void AppendFolded(std::string_view text, FoldMode mode, std::string& out,
                  std::vector<std::uint32_t>* offsets) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    out.reserve(out.size() + size);
    const auto append = [&](std::string_view folded, std::size_t from) {
        out.append(folded);
        if (offsets != nullptr) {
            offsets->insert(offsets->end(), folded.size(), static_cast<std::uint32_t>(from));
        }
    };
    // Whether the character at position joins the one before it; then next
    // is past it.
    const auto joins = [&](std::size_t position, std::size_t& next, char32_t& c) {
        if (position >= size || bytes[position] < 0xCC) return false;
        next = position;
        c = NextUtf8(text, next);
        return JoinsPrevious(c);
    };
    std::u32string sequence;
    std::size_t position = 0;
    while (position < size) {
        // A run of ASCII goes across whole but its last character, which a
        // mark after it may join.
        std::size_t end = position;
        while (end < size && bytes[end] < 0x80) ++end;
        if (end < size && end > position) --end;
        if (end > position) {
            const std::size_t start = out.size();
            out.append(text, position, end - position);
            if (!mode.MatchCase) {
                for (std::size_t i = start; i < out.size(); ++i) {
                    out[i] = static_cast<char>(AsciiLowerFold[static_cast<unsigned char>(out[i])]);
                }
            }
            if (offsets != nullptr) {
                const std::size_t before = offsets->size();
                offsets->resize(before + (end - position));
                std::iota(offsets->begin() + static_cast<std::ptrdiff_t>(before), offsets->end(),
                          static_cast<std::uint32_t>(position));
            }
            position = end;
            if (position == size) break;
        }
        const std::size_t start = position;
        const char32_t c = NextUtf8(text, position);
        std::size_t next = 0;
        char32_t mark = 0;
        if (!joins(position, next, mark)) {
            append(FoldedCharacter(c, mode), start);
            continue;
        }
        // A character with the marks that join it: composed first.
        sequence.assign(1, c);
        do {
            sequence += mark;
            position = next;
        } while (joins(position, next, mark));
        for (const char32_t part : Normalize(Nfc, sequence)) {
            append(FoldedCharacter(part, mode), start);
        }
    }
}

FoldSources::FoldSources(std::string_view folded, FoldMode mode) : m_prefixes(1024, 0) {
    for (std::size_t at = 0; at < folded.size();) {
        const char32_t c = NextUtf8(folded, at);
        if (c < 0x80) {
            m_ascii[c] = true;
            if (!mode.MatchCase && c >= 'a' && c <= 'z') m_ascii[c - 'a' + 'A'] = true;
        } else {
            m_others.push_back(c);
        }
    }
    std::sort(m_others.begin(), m_others.end());
    const auto inText = [&](char32_t c) {
        return c < 0x80 ? m_ascii[c] : std::binary_search(m_others.begin(), m_others.end(), c);
    };
    std::string own;
    for (const Changer& changer : Changers()) {
        const std::string_view form = FoldedCharacter(changer.Character, mode);
        own.clear();
        AppendUtf8(changer.Character, own);
        bool counts = changer.Joins || form.empty();
        if (!counts && form != own) {
            for (std::size_t at = 0; at < form.size() && !counts;) {
                counts = inText(NextUtf8(form, at));
            }
        }
        if (!counts) continue;
        const auto lead = static_cast<unsigned char>(own[0]);
        const auto second = static_cast<unsigned char>(own[1]);
        const unsigned index = (static_cast<unsigned>(lead) << 8) | second;
        m_prefixes[index >> 6] |= std::uint64_t{1} << (index & 63);
        m_leads[lead] = true;
    }
}

std::size_t FoldSources::Find(std::string_view text, std::size_t from) const {
    if (m_prefixes.empty()) return std::string_view::npos;
    // The first byte past ASCII of each character whose first byte may begin
    // such a character is looked at; ASCII passes a vector at a time.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    return byte_scan::Find<true>(text, from, 0, [&](std::size_t i) {
        const unsigned char b = bytes[i];
        return m_leads[b] && Flagged(b, i + 1 < size ? bytes[i + 1] : 0);
    });
}

bool FoldSources::MayBePartOfMatch(std::string_view text, std::size_t at,
                                   std::size_t& next) const {
    const auto b = static_cast<unsigned char>(text[at]);
    next = at;
    if (b < 0x80) {
        ++next;
        return m_ascii[b];
    }
    const char32_t c = NextUtf8(text, next);
    if (b >= 0xC0 && Flagged(b, at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0)) {
        return true;
    }
    return std::binary_search(m_others.begin(), m_others.end(), c);
}

void FoldSources::Around(std::string_view text, std::size_t at, std::size_t& start,
                         std::size_t& end) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // A character is taken when it may be part of a match, or when a mark
    // after it joins it (the "e" of "e" + U+0301 for an "é").
    const auto joinedAt = [&](std::size_t position) {
        if (position >= text.size() || bytes[position] < 0xCC) return false;
        return JoinsPrevious(NextUtf8(text, position));
    };
    std::size_t next = 0;
    MayBePartOfMatch(text, at, next);
    end = next;
    while (end < text.size() && (MayBePartOfMatch(text, end, next) || joinedAt(next))) end = next;
    start = at;
    while (start > 0) {
        // The character before start, or a stray byte taken as one.
        std::size_t before = start - 1;
        while (before > 0 && IsContinuation(bytes[before]) && start - before < 4) --before;
        bool part = MayBePartOfMatch(text, before, next);
        if (next != start) {
            before = start - 1;
            part = MayBePartOfMatch(text, before, next);
        }
        if (!part && !joinedAt(start)) break;
        start = before;
    }
}
