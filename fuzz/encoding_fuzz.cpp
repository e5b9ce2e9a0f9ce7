// A document's bytes are anything at all: finding their encoding, decoding
// character references and reading text into Unicode must neither crash nor
// read past the text, every name found must be one the character sets open,
// and whatever claims to give UTF-8 must give well-formed UTF-8.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/charset.h"
#include "engine/document_encoding.h"
#include "engine/html_references.h"
#include "fuzz_support.h"
#include "platform/utf8.h"

namespace {

// Well-formed UTF-8 checked the long way: the byte ranges of the Unicode
// standard's table of well-formed sequences.
bool PlainWellFormed(std::string_view text) {
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    const auto in = [&](std::size_t at, int low, int high) {
        return at < n && b[at] >= low && b[at] <= high;
    };
    while (i < n) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            i += 1;
        } else if (c >= 0xC2 && c <= 0xDF && in(i + 1, 0x80, 0xBF)) {
            i += 2;
        } else if (c == 0xE0 && in(i + 1, 0xA0, 0xBF) && in(i + 2, 0x80, 0xBF)) {
            i += 3;
        } else if (((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) && in(i + 1, 0x80, 0xBF) &&
                   in(i + 2, 0x80, 0xBF)) {
            i += 3;
        } else if (c == 0xED && in(i + 1, 0x80, 0x9F) && in(i + 2, 0x80, 0xBF)) {
            i += 3;
        } else if (c == 0xF0 && in(i + 1, 0x90, 0xBF) && in(i + 2, 0x80, 0xBF) &&
                   in(i + 3, 0x80, 0xBF)) {
            i += 4;
        } else if (c >= 0xF1 && c <= 0xF3 && in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF) &&
                   in(i + 3, 0x80, 0xBF)) {
            i += 4;
        } else if (c == 0xF4 && in(i + 1, 0x80, 0x8F) && in(i + 2, 0x80, 0xBF) &&
                   in(i + 3, 0x80, 0xBF)) {
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

bool WellFormed(std::string_view text) {
    bool high = false;
    return IsWellFormedUtf8(text, high);
}

// The name must be one Charset opens as itself, not one it falls back from.
void CheckOpens(const std::string& name) {
    FUZZ_CHECK(!name.empty());
    FUZZ_CHECK(Charset::ForEncoding(name).Name() == name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The whole input in a buffer of its own size, so that a read past it is caught.
    const std::vector<char> bytes(data, data + size);
    const std::string_view text(bytes.data(), bytes.size());

    bool high = false;
    const bool wellFormed = IsWellFormedUtf8(text, high);
    FUZZ_CHECK(wellFormed == PlainWellFormed(text));
    bool anyHigh = false;
    for (const char c : text) anyHigh |= static_cast<unsigned char>(c) >= 0x80;
    FUZZ_CHECK(high == anyHigh);
    FUZZ_CHECK(ReadsAsUtf8(text, false) == (wellFormed && anyHigh));
    if (wellFormed && anyHigh) FUZZ_CHECK(ReadsAsUtf8(text, true));

    for (const bool hypertext : {true, false}) {
        for (const bool more : {false, true}) {
            const DocumentEncoding found = DetectEncoding(text, hypertext, more);
            CheckOpens(found.Name);
            FUZZ_CHECK(found.BomSize <= text.size());
            // Undecided only on ASCII, but for a character the next piece
            // may complete.
            if (found.Undecided && anyHigh) {
                FUZZ_CHECK(more && text.size() >= 1);
                const std::string_view before =
                    text.substr(0, text.size() - std::min<std::size_t>(3, text.size()));
                for (const char c : before) FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
            }
        }
    }
    // A label names an encoding browsers know; ICU may not read every one
    // (ISO-8859-16), and detection then passes it over (checked above): the
    // set it names still opens, as itself or as Windows-1252.
    const std::string label = DeclaredEncodingLabel(text.substr(0, 1024));
    for (const std::string& name : {EncodingForLabel(label), EncodingForLabel(text)}) {
        if (name.empty()) continue;
        const std::string& opened = Charset::ForEncoding(name).Name();
        FUZZ_CHECK(opened == name || opened == "windows-1252");
    }

    // A reference at every "&" of the text, cut at every length up to the
    // longest a reference is looked for past it.
    for (std::size_t at = text.find('&'); at != std::string_view::npos;
         at = text.find('&', at + 1)) {
        const std::string_view rest = text.substr(at);
        for (std::size_t cut = 1; cut <= std::min(rest.size(), MaxReferenceLength + 2); ++cut) {
            // Each cut in a buffer of its own size, as above.
            const std::vector<char> piece(rest.begin(), rest.begin() + static_cast<long>(cut));
            const std::string_view reference(piece.data(), piece.size());
            std::string out = "x";
            const std::size_t taken = DecodeReference(reference, out);
            FUZZ_CHECK(taken <= reference.size());
            FUZZ_CHECK(taken > 0 ? out.size() > 1 : out == "x");
            FUZZ_CHECK(WellFormed(out));
            ReferenceMayContinue(reference);
        }
    }

    for (const char* name : {"UTF-8", "windows-1252", "ISO-8859-15", "Shift_JIS"}) {
        const Charset& charset = Charset::ForEncoding(name);
        FUZZ_CHECK(charset.Name() == name);
        // A Converted set's text reaches these already read into UTF-8.
        const std::string_view input = charset.Kind() == CharsetKind::Converted && !wellFormed
                                           ? std::string_view("&amp;")
                                           : text;
        for (const bool last : {true, false}) {
            std::string decoded;
            AppendReferencesDecoded(input, charset, last, true, decoded);
            FUZZ_CHECK(WellFormed(decoded));
            std::string own;
            AppendReferencesDecoded(input, charset, last, false, own);
        }
        for (const bool fold : {false, true}) {
            std::string unicode;
            AppendUnicode(input, charset, fold, unicode);
            FUZZ_CHECK(WellFormed(unicode));
        }
    }
    return 0;
}
