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
        // A <meta> that declares one wins over the XML declaration.
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><meta charset=\"koi8-r\">", true,
         "KOI8-R"},
        {"<?xml version=\"1.0\" encoding=\"koi8-r\"?><meta charset=\"bogus\">", true, "KOI8-R"},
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
        {"\xE0\xA0\x80", true, "UTF-8"},  // the lowest three-byte character
        // A <meta> that ends at the 1,024th byte still counts.
        {std::string(1001, ' ') + "<meta charset=\"koi8-r\">", true, "KOI8-R"},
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

// The whole table of encodings and their labels that browsers read.
TEST(DocumentEncoding, EveryLabelBrowsersKnowNamesItsEncoding) {
    struct Encoding {
        std::string_view name;
        std::vector<std::string_view> labels;
    };
    const std::vector<Encoding> table = {
        {"UTF-8", {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8",
                   "x-unicode20utf8"}},
        {"IBM866", {"866", "cp866", "csibm866", "ibm866"}},
        {"ISO-8859-2", {"csisolatin2", "iso-8859-2", "iso-ir-101", "iso8859-2", "iso88592",
                        "iso_8859-2", "iso_8859-2:1987", "l2", "latin2"}},
        {"ISO-8859-3", {"csisolatin3", "iso-8859-3", "iso-ir-109", "iso8859-3", "iso88593",
                        "iso_8859-3", "iso_8859-3:1988", "l3", "latin3"}},
        {"ISO-8859-4", {"csisolatin4", "iso-8859-4", "iso-ir-110", "iso8859-4", "iso88594",
                        "iso_8859-4", "iso_8859-4:1988", "l4", "latin4"}},
        {"ISO-8859-5", {"csisolatincyrillic", "cyrillic", "iso-8859-5", "iso-ir-144", "iso8859-5",
                        "iso88595", "iso_8859-5", "iso_8859-5:1988"}},
        {"ISO-8859-6", {"arabic", "asmo-708", "csiso88596e", "csiso88596i", "csisolatinarabic",
                        "ecma-114", "iso-8859-6", "iso-8859-6-e", "iso-8859-6-i", "iso-ir-127",
                        "iso8859-6", "iso88596", "iso_8859-6", "iso_8859-6:1987"}},
        {"ISO-8859-7", {"csisolatingreek", "ecma-118", "elot_928", "greek", "greek8",
                        "iso-8859-7", "iso-ir-126", "iso8859-7", "iso88597", "iso_8859-7",
                        "iso_8859-7:1987", "sun_eu_greek"}},
        {"ISO-8859-8", {"csiso88598e", "csisolatinhebrew", "hebrew", "iso-8859-8", "iso-8859-8-e",
                        "iso-ir-138", "iso8859-8", "iso88598", "iso_8859-8", "iso_8859-8:1988",
                        "visual"}},
        {"ISO-8859-8-I", {"csiso88598i", "iso-8859-8-i", "logical"}},
        {"ISO-8859-10", {"csisolatin6", "iso-8859-10", "iso-ir-157", "iso8859-10", "iso885910",
                         "l6", "latin6"}},
        {"ISO-8859-13", {"iso-8859-13", "iso8859-13", "iso885913"}},
        {"ISO-8859-14", {"iso-8859-14", "iso8859-14", "iso885914"}},
        {"ISO-8859-15", {"csisolatin9", "iso-8859-15", "iso8859-15", "iso885915", "iso_8859-15",
                         "l9"}},
        {"ISO-8859-16", {"iso-8859-16"}},
        {"KOI8-R", {"cskoi8r", "koi", "koi8", "koi8-r", "koi8_r"}},
        {"KOI8-U", {"koi8-ru", "koi8-u"}},
        {"macintosh", {"csmacintosh", "mac", "macintosh", "x-mac-roman"}},
        {"windows-874", {"dos-874", "iso-8859-11", "iso8859-11", "iso885911", "tis-620",
                         "windows-874"}},
        {"windows-1250", {"cp1250", "windows-1250", "x-cp1250"}},
        {"windows-1251", {"cp1251", "windows-1251", "x-cp1251"}},
        {"windows-1252", {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819",
                          "iso-8859-1", "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1",
                          "iso_8859-1:1987", "l1", "latin1", "us-ascii", "windows-1252",
                          "x-cp1252"}},
        {"windows-1253", {"cp1253", "windows-1253", "x-cp1253"}},
        {"windows-1254", {"cp1254", "csisolatin5", "iso-8859-9", "iso-ir-148", "iso8859-9",
                          "iso88599", "iso_8859-9", "iso_8859-9:1989", "l5", "latin5",
                          "windows-1254", "x-cp1254"}},
        {"windows-1255", {"cp1255", "windows-1255", "x-cp1255"}},
        {"windows-1256", {"cp1256", "windows-1256", "x-cp1256"}},
        {"windows-1257", {"cp1257", "windows-1257", "x-cp1257"}},
        {"windows-1258", {"cp1258", "windows-1258", "x-cp1258"}},
        {"x-mac-cyrillic", {"x-mac-cyrillic", "x-mac-ukrainian"}},
        {"GBK", {"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80",
                 "gbk", "iso-ir-58", "x-gbk"}},
        {"gb18030", {"gb18030"}},
        {"Big5", {"big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5"}},
        {"EUC-JP", {"cseucpkdfmtjapanese", "euc-jp", "x-euc-jp"}},
        {"ISO-2022-JP", {"csiso2022jp", "iso-2022-jp"}},
        {"Shift_JIS", {"csshiftjis", "ms932", "ms_kanji", "shift-jis", "shift_jis", "sjis",
                       "windows-31j", "x-sjis"}},
        {"EUC-KR", {"cseuckr", "csksc56011987", "euc-kr", "iso-ir-149", "korean",
                    "ks_c_5601-1987", "ks_c_5601-1989", "ksc5601", "ksc_5601", "windows-949"}},
        {"replacement", {"csiso2022kr", "hz-gb-2312", "iso-2022-cn", "iso-2022-cn-ext",
                         "iso-2022-kr", "replacement"}},
        {"UTF-16BE", {"unicodefffe", "utf-16be"}},
        {"UTF-16LE", {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff",
                      "utf-16", "utf-16le"}},
        {"x-user-defined", {"x-user-defined"}},
    };
    const auto lower = [](std::string_view text) {
        std::string out(text);
        for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return out;
    };
    for (const Encoding& encoding : table) {
        // A label found in the page itself that names UTF-16 stands for UTF-8.
        const std::string expected =
            encoding.name.starts_with("UTF-16") ? "utf-8" : lower(encoding.name);
        for (const std::string_view label : encoding.labels) {
            EXPECT_EQ(lower(EncodingForLabel(label)), expected) << label;
        }
        // Each one can be read here, but for two whose bytes then decide.
        const std::string name = EncodingForLabel(encoding.labels.front());
        if (encoding.name != "ISO-8859-16" && encoding.name != "replacement") {
            EXPECT_EQ(Charset::ForEncoding(name).Name(), name);
        }
    }
    EXPECT_EQ(EncodingForLabel("iso-8859-8-x"), "");
    // The private-use characters of x-user-defined, ASCII as ASCII.
    const Charset& userDefined = Charset::ForEncoding("x-user-defined");
    EXPECT_EQ(userDefined.Kind(), CharsetKind::SingleByte);
    EXPECT_EQ(userDefined.Decode('a'), U'a');
    EXPECT_EQ(userDefined.Decode(0x80), U'\uF780');
    EXPECT_EQ(userDefined.Decode(0xFF), U'\uF7FF');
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
        {"&#159;&#xDFFF;", "\u0178\uFFFD"},  // the ends of the ranges read alike
        // A name longer than any is no reference, however long.
        {"&" + std::string(3000, 'a') + ";", "&" + std::string(3000, 'a') + ";"},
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


}  // namespace
