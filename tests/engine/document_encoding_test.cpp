// How a document's encoding is found, and how its character references read.
#include "engine/document_encoding.h"

#include <gtest/gtest.h>

#include "engine/charset.h"
#include "engine/hit_recorder.h"
#include "engine/html_references.h"
#include "engine/search_needles.h"
#include "platform/utf8.h"

namespace {

TEST(DocumentEncoding, FoundAsBrowsersFindItForALocalFile) {
    struct Case {
        std::string data;
        bool hypertext;
        std::string encoding;
    };
    const std::string pad(1100, ' ');
    const std::vector<Case> cases = {
        {"\xEF\xBB\xBF<p>caf\xE9", true, "UTF-8"},  // the mark wins over the bytes
        {"\xFF\xFE<\0p\0", true, "UTF-16LE"},
        {"\xFE\xFF\0<\0p", true, "UTF-16BE"},
        {"<meta charset=\"utf-8\"><p>caf\xE9", true, "UTF-8"},
        {"<META CHARSET=ISO-8859-15>", true, "ISO-8859-15"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=latin1\">\xC3\xA9", true,
         "windows-1252"},
        {"<meta content='text/html;charset=\"koi8-r\"' http-equiv=content-type>", true, "KOI8-R"},
        {"<?xml version=\"1.0\" encoding='iso-8859-1'?><html>\xC3\xA9", true, "windows-1252"},
        {"<meta charset=\"us-ascii\">", true, "windows-1252"},
        // A page read this far as ASCII is no UTF-16 page.
        {"<meta charset=\"utf-16\">\xE9", true, "UTF-8"},
        // Unknown labels, comments and content without http-equiv are passed over.
        {"<meta charset=\"x-unknown\"><p>\xC3\xA9", true, "UTF-8"},
        {"<!-- <meta charset=\"koi8-r\"> --><p>\xE9", true, "windows-1252"},
        {"<meta content=\"text/html; charset=koi8-r\"><p>\xE9", true, "windows-1252"},
        // An encoding browsers know but this ICU cannot read: the bytes decide.
        {"<meta charset=\"iso-8859-16\"><p>caf\xC3\xA9", true, "UTF-8"},
        // Only within the first 1,024 bytes.
        {pad + "<meta charset=\"koi8-r\">", true, "windows-1252"},
        // A text file has no <meta>.
        {"<meta charset=\"koi8-r\">\xC3\xA9", false, "UTF-8"},
        {"caf\xC3\xA9", false, "UTF-8"},
        {"plain ASCII", true, "windows-1252"},
        {"caf\xE9", true, "windows-1252"},
        {"caf\xC3", true, "windows-1252"},           // cut sequence
        {"\xC0\xAF", true, "windows-1252"},           // overlong
        {"\xED\xA0\x80", true, "windows-1252"},       // surrogate
        {"\xF4\x90\x80\x80", true, "windows-1252"},  // past U+10FFFF
        {"\xF0\x9F\xA6\x89", true, "UTF-8"},
        // An unknown label is passed over.
        {"<meta charset=\"Shift_JIY\">caf\xC3\xA9", true, "UTF-8"},
        {"<?xml version=\"1.0\" encoding=\"bogus\"?>caf\xE9", true, "windows-1252"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectEncoding(c.data, c.hypertext).Name, c.encoding) << c.data;
    }
    EXPECT_EQ(DetectEncoding("\xEF\xBB\xBFx", true).BomSize, 3u);
    EXPECT_EQ(DetectEncoding("\xFF\xFEx", true).BomSize, 2u);
}

TEST(DocumentEncoding, TheStartOfADocumentLeavesOnlyACutCharacterOpen) {
    struct Case {
        const char* data;
        const char* encoding;
        bool undecided;
    };
    const Case cases[] = {
        {"caf\xC3", "windows-1252", true},           // the next piece completes it
        {"\xE2\x82", "windows-1252", true},         // likewise
        {"caf\xC3\xA9", "UTF-8", false},              // whole: it decides
        {"\xE2\x82\xAC", "UTF-8", false},
        {"caf\xE9 x\xC3", "windows-1252", false},   // decided before the cut
        {"caf\xFE", "windows-1252", false},          // starts no character
        {"caf\xC0", "windows-1252", false},
        {"caf\xC3\xA9\xA9", "windows-1252", false},  // one byte too many
    };
    for (const Case& c : cases) {
        const DocumentEncoding found = DetectEncoding(c.data, true, true);
        EXPECT_EQ(found.Name, c.encoding) << c.data;
        EXPECT_EQ(found.Undecided, c.undecided) << c.data;
    }
}

TEST(DocumentEncoding, CharacterSetsKnowTheirCharacters) {
    const Charset& latin9 = Charset::ForEncoding("ISO-8859-15");
    EXPECT_EQ(latin9.Kind(), CharsetKind::SingleByte);
    EXPECT_EQ(latin9.Decode(0xA4), U'€');
    EXPECT_EQ(Charset::ForEncoding("windows-1252").Decode(0x80), U'€');
    EXPECT_EQ(Charset::ForEncoding("windows-1252").Decode(0x81), U'\u0081');
    EXPECT_EQ(Charset::ForEncoding("Shift_JIS").Kind(), CharsetKind::Converted);
    EXPECT_EQ(Charset::ForEncoding("UTF-16LE").Kind(), CharsetKind::Converted);
    // Bytes whose characters fold alike compare alike.
    const Charset& greek = Charset::ForEncoding("windows-1253");
    const int capital = greek.Encode(U'Σ'), small = greek.Encode(U'σ'), final = greek.Encode(U'ς');
    ASSERT_GE(capital, 0);
    EXPECT_EQ(greek.FoldTable()[capital], greek.FoldTable()[small]);
    EXPECT_EQ(greek.FoldTable()[final], greek.FoldTable()[small]);
    EXPECT_EQ(FoldCase(U'É'), U'é');
    // The Kelvin sign folds to "k", the long s to "s"; nothing folds to "e".
    EXPECT_TRUE(FoldSourceSet("kilo").OccurIn("5 \xE2\x84\xAA"));
    EXPECT_TRUE(FoldSourceSet("S").OccurIn("\xC5\xBF"));
    EXPECT_FALSE(FoldSourceSet("kilo").OccurIn("5 K"));
    EXPECT_TRUE(FoldSourceSet("e").Empty());
}

TEST(HtmlReferences, ReadAsABrowserReadsThemInText) {
    struct Case {
        std::string text;
        std::string decoded;  // what the whole text reads as
    };
    const std::vector<Case> cases = {
        {"&eacute;", "é"},
        {"&Eacute;t&eacute;", "Été"},
        {"&eacute", "é"},          // a legacy name needs no ";"
        {"&eacutex", "éx"},
        {"&notit;", "¬it;"},       // the longest legacy name, then text
        {"&notin;", "∉"},
        {"&euro", "&euro"},        // not a legacy name: needs its ";"
        {"&CounterClockwiseContourIntegral;", "∳"},
        {"&#233;&#xE9;&#XE9;&#233", "éééé"},
        {"&#128;", "€"},           // as Windows-1252 reads 0x80
        {"&#0;&#xD800;&#x110000;&#99999999999;", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"&#x1F989;", "🦉"},
        {"&#;&#x;&;&unknown;& x", "&#;&#x;&;&unknown;& x"},
        {"AT&T", "AT&T"},
        {"&amp;eacute;", "&eacute;"},
    };
    const Charset& utf8 = Charset::ForEncoding("UTF-8");
    for (const Case& c : cases) {
        std::string out;
        AppendReferencesDecoded(c.text, utf8, true, false, out);
        EXPECT_EQ(out, c.decoded) << c.text;
    }
}

TEST(HtmlReferences, WindowsKeepAReferenceCutAtTheirEndForTheNext) {
    const Charset& utf8 = Charset::ForEncoding("UTF-8");
    std::string out;
    AppendReferencesDecoded("caf&eacu", utf8, false, false, out);
    EXPECT_EQ(out, "caf");
    out.clear();
    AppendReferencesDecoded("caf&eacu", utf8, true, false, out);
    EXPECT_EQ(out, "caf&eacu");
    // In a single-byte set, what the set cannot write becomes a NUL byte.
    out.clear();
    AppendReferencesDecoded("&eacute;&alpha;&#32; x", Charset::ForEncoding("windows-1252"), true,
                            false, out);
    EXPECT_EQ(out, std::string("\xE9\0 x", 4));
}

TEST(HtmlReferences, UnicodeFromAUtf8LabelIsWellFormedWhateverTheBytes) {
    // Latin-1 bytes under a UTF-8 label, a cut character and a lone
    // continuation byte: each becomes U+FFFD, the rest stays as it stands.
    const Charset& utf8 = Charset::ForEncoding("UTF-8");
    std::string out;
    AppendReferencesDecoded("caf\xE9 &amp; cr\xC3\xA8me \x80x\xC3", utf8, true, true, out);
    EXPECT_EQ(out, "caf\uFFFD & cr\u00E8me \uFFFDx\uFFFD");
    // In the document's own bytes nothing changes.
    out.clear();
    AppendReferencesDecoded("caf\xE9 &amp;", utf8, true, false, out);
    EXPECT_EQ(out, "caf\xE9 &");
    // The title of such a page reaches the page as UTF-8.
    EXPECT_EQ(ReadableTitle("<title>Caf\xE9</title>", utf8, "a.htm"), "Caf\uFFFD");
}


TEST(SearchNeedles, ACharacterSharesItsFirstByteOnlyWhereEveryFormDoes) {
    // Against every character there is: the forms of c are those that fold to it.
    const auto expected = [](char32_t c) {
        unsigned char shared = 0;
        for (char32_t form = 0x80; form < 0x110000; ++form) {
            if ((form >= 0xD800 && form < 0xE000) || FoldCase(form) != c) continue;
            std::string utf8;
            AppendUtf8(form, utf8);
            const auto lead = static_cast<unsigned char>(utf8.front());
            if (shared != 0 && lead != shared) return static_cast<unsigned char>(0);
            shared = lead;
        }
        return shared;
    };
    // è and È share 0xC3; Σ (CE A3) differs from σ and ς (CF 83, CF 82);
    // ß stands with ẞ (E1 BA 9E), ǆ with ǅ and Ǆ; Deseret takes four bytes.
    for (const char32_t c : {U'è', U'é', U'σ', U'ß', U'ǆ', U'ı', U'ω', U'д', U'ա', U'\U00010428'}) {
        EXPECT_EQ(SharedLeadByte(c, false), expected(c)) << static_cast<std::uint32_t>(c);
    }
    EXPECT_EQ(SharedLeadByte(U'è', false), 0xC3);
    EXPECT_EQ(SharedLeadByte(U'σ', false), 0);
    EXPECT_EQ(SharedLeadByte(U'Σ', true), 0xCE);
}

}  // namespace
