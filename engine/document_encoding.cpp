/*
 * Finds the encoding of a document from its first bytes. DetectEncoding takes a byte order mark
 * first, then, for hypertext, the label the page declares, then the bytes themselves: UTF-8 if
 * they read as such, otherwise windows-1252. A declared label is cut out of the markup by
 * DeclaredEncodingLabel and turned into an encoding name by EncodingForLabel, which searches a
 * sorted table. The markup helpers share one habit: they move a position forward through the text
 * and stop at its end, so a page cut off anywhere can be read.
 */
#include "engine/document_encoding.h"

#include "engine/charset.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// DeclaredEncodingLabel cuts the head to this length, so a declaration that starts further on is
// not seen.
constexpr std::size_t PrescanBytes = 1024;

// EncodingForLabel finds a label by binary search, so a new row must go in at its place in byte
// order, in lower case. Punctuation counts: "iso_8859-15" stands before "iso_8859-1:1987" because
// '5' sorts below ':'.
struct EncodingLabel {
    std::string_view Label;
    std::string_view Encoding;
};

// Every label browsers accept, each with the encoding it names (lower case,
// sorted by label). The labels of the replacement encoding, which a browser
// reads as one U+FFFD, name it too; no set here reads it, so the bytes of
// such a page decide, as they do for ISO-8859-16.
constexpr EncodingLabel Labels[] = {
    {"866", "IBM866"},
    {"ansi_x3.4-1968", "windows-1252"},
    {"arabic", "ISO-8859-6"},
    {"ascii", "windows-1252"},
    {"asmo-708", "ISO-8859-6"},
    {"big5", "Big5"},
    {"big5-hkscs", "Big5"},
    {"chinese", "GBK"},
    {"cn-big5", "Big5"},
    {"cp1250", "windows-1250"},
    {"cp1251", "windows-1251"},
    {"cp1252", "windows-1252"},
    {"cp1253", "windows-1253"},
    {"cp1254", "windows-1254"},
    {"cp1255", "windows-1255"},
    {"cp1256", "windows-1256"},
    {"cp1257", "windows-1257"},
    {"cp1258", "windows-1258"},
    {"cp819", "windows-1252"},
    {"cp866", "IBM866"},
    {"csbig5", "Big5"},
    {"cseuckr", "EUC-KR"},
    {"cseucpkdfmtjapanese", "EUC-JP"},
    {"csgb2312", "GBK"},
    {"csibm866", "IBM866"},
    {"csiso2022jp", "ISO-2022-JP"},
    {"csiso2022kr", "replacement"},
    {"csiso58gb231280", "GBK"},
    {"csiso88596e", "ISO-8859-6"},
    {"csiso88596i", "ISO-8859-6"},
    {"csiso88598e", "ISO-8859-8"},
    {"csiso88598i", "ISO-8859-8-I"},
    {"csisolatin1", "windows-1252"},
    {"csisolatin2", "ISO-8859-2"},
    {"csisolatin3", "ISO-8859-3"},
    {"csisolatin4", "ISO-8859-4"},
    {"csisolatin5", "windows-1254"},
    {"csisolatin6", "ISO-8859-10"},
    {"csisolatin9", "ISO-8859-15"},
    {"csisolatinarabic", "ISO-8859-6"},
    {"csisolatincyrillic", "ISO-8859-5"},
    {"csisolatingreek", "ISO-8859-7"},
    {"csisolatinhebrew", "ISO-8859-8"},
    {"cskoi8r", "KOI8-R"},
    {"csksc56011987", "EUC-KR"},
    {"csmacintosh", "macintosh"},
    {"csshiftjis", "Shift_JIS"},
    {"csunicode", "UTF-16LE"},
    {"cyrillic", "ISO-8859-5"},
    {"dos-874", "windows-874"},
    {"ecma-114", "ISO-8859-6"},
    {"ecma-118", "ISO-8859-7"},
    {"elot_928", "ISO-8859-7"},
    {"euc-jp", "EUC-JP"},
    {"euc-kr", "EUC-KR"},
    {"gb18030", "GB18030"},
    {"gb2312", "GBK"},
    {"gb_2312", "GBK"},
    {"gb_2312-80", "GBK"},
    {"gbk", "GBK"},
    {"greek", "ISO-8859-7"},
    {"greek8", "ISO-8859-7"},
    {"hebrew", "ISO-8859-8"},
    {"hz-gb-2312", "replacement"},
    {"ibm819", "windows-1252"},
    {"ibm866", "IBM866"},
    {"iso-10646-ucs-2", "UTF-16LE"},
    {"iso-2022-cn", "replacement"},
    {"iso-2022-cn-ext", "replacement"},
    {"iso-2022-jp", "ISO-2022-JP"},
    {"iso-2022-kr", "replacement"},
    {"iso-8859-1", "windows-1252"},
    {"iso-8859-10", "ISO-8859-10"},
    {"iso-8859-11", "windows-874"},
    {"iso-8859-13", "ISO-8859-13"},
    {"iso-8859-14", "ISO-8859-14"},
    {"iso-8859-15", "ISO-8859-15"},
    {"iso-8859-16", "ISO-8859-16"},
    {"iso-8859-2", "ISO-8859-2"},
    {"iso-8859-3", "ISO-8859-3"},
    {"iso-8859-4", "ISO-8859-4"},
    {"iso-8859-5", "ISO-8859-5"},
    {"iso-8859-6", "ISO-8859-6"},
    {"iso-8859-6-e", "ISO-8859-6"},
    {"iso-8859-6-i", "ISO-8859-6"},
    {"iso-8859-7", "ISO-8859-7"},
    {"iso-8859-8", "ISO-8859-8"},
    {"iso-8859-8-e", "ISO-8859-8"},
    {"iso-8859-8-i", "ISO-8859-8-I"},
    {"iso-8859-9", "windows-1254"},
    {"iso-ir-100", "windows-1252"},
    {"iso-ir-101", "ISO-8859-2"},
    {"iso-ir-109", "ISO-8859-3"},
    {"iso-ir-110", "ISO-8859-4"},
    {"iso-ir-126", "ISO-8859-7"},
    {"iso-ir-127", "ISO-8859-6"},
    {"iso-ir-138", "ISO-8859-8"},
    {"iso-ir-144", "ISO-8859-5"},
    {"iso-ir-148", "windows-1254"},
    {"iso-ir-149", "EUC-KR"},
    {"iso-ir-157", "ISO-8859-10"},
    {"iso-ir-58", "GBK"},
    {"iso8859-1", "windows-1252"},
    {"iso8859-10", "ISO-8859-10"},
    {"iso8859-11", "windows-874"},
    {"iso8859-13", "ISO-8859-13"},
    {"iso8859-14", "ISO-8859-14"},
    {"iso8859-15", "ISO-8859-15"},
    {"iso8859-2", "ISO-8859-2"},
    {"iso8859-3", "ISO-8859-3"},
    {"iso8859-4", "ISO-8859-4"},
    {"iso8859-5", "ISO-8859-5"},
    {"iso8859-6", "ISO-8859-6"},
    {"iso8859-7", "ISO-8859-7"},
    {"iso8859-8", "ISO-8859-8"},
    {"iso8859-9", "windows-1254"},
    {"iso88591", "windows-1252"},
    {"iso885910", "ISO-8859-10"},
    {"iso885911", "windows-874"},
    {"iso885913", "ISO-8859-13"},
    {"iso885914", "ISO-8859-14"},
    {"iso885915", "ISO-8859-15"},
    {"iso88592", "ISO-8859-2"},
    {"iso88593", "ISO-8859-3"},
    {"iso88594", "ISO-8859-4"},
    {"iso88595", "ISO-8859-5"},
    {"iso88596", "ISO-8859-6"},
    {"iso88597", "ISO-8859-7"},
    {"iso88598", "ISO-8859-8"},
    {"iso88599", "windows-1254"},
    {"iso_8859-1", "windows-1252"},
    {"iso_8859-15", "ISO-8859-15"},
    {"iso_8859-1:1987", "windows-1252"},
    {"iso_8859-2", "ISO-8859-2"},
    {"iso_8859-2:1987", "ISO-8859-2"},
    {"iso_8859-3", "ISO-8859-3"},
    {"iso_8859-3:1988", "ISO-8859-3"},
    {"iso_8859-4", "ISO-8859-4"},
    {"iso_8859-4:1988", "ISO-8859-4"},
    {"iso_8859-5", "ISO-8859-5"},
    {"iso_8859-5:1988", "ISO-8859-5"},
    {"iso_8859-6", "ISO-8859-6"},
    {"iso_8859-6:1987", "ISO-8859-6"},
    {"iso_8859-7", "ISO-8859-7"},
    {"iso_8859-7:1987", "ISO-8859-7"},
    {"iso_8859-8", "ISO-8859-8"},
    {"iso_8859-8:1988", "ISO-8859-8"},
    {"iso_8859-9", "windows-1254"},
    {"iso_8859-9:1989", "windows-1254"},
    {"koi", "KOI8-R"},
    {"koi8", "KOI8-R"},
    {"koi8-r", "KOI8-R"},
    {"koi8-ru", "KOI8-U"},
    {"koi8-u", "KOI8-U"},
    {"koi8_r", "KOI8-R"},
    {"korean", "EUC-KR"},
    {"ks_c_5601-1987", "EUC-KR"},
    {"ks_c_5601-1989", "EUC-KR"},
    {"ksc5601", "EUC-KR"},
    {"ksc_5601", "EUC-KR"},
    {"l1", "windows-1252"},
    {"l2", "ISO-8859-2"},
    {"l3", "ISO-8859-3"},
    {"l4", "ISO-8859-4"},
    {"l5", "windows-1254"},
    {"l6", "ISO-8859-10"},
    {"l9", "ISO-8859-15"},
    {"latin1", "windows-1252"},
    {"latin2", "ISO-8859-2"},
    {"latin3", "ISO-8859-3"},
    {"latin4", "ISO-8859-4"},
    {"latin5", "windows-1254"},
    {"latin6", "ISO-8859-10"},
    {"logical", "ISO-8859-8-I"},
    {"mac", "macintosh"},
    {"macintosh", "macintosh"},
    {"ms932", "Shift_JIS"},
    {"ms_kanji", "Shift_JIS"},
    {"replacement", "replacement"},
    {"shift-jis", "Shift_JIS"},
    {"shift_jis", "Shift_JIS"},
    {"sjis", "Shift_JIS"},
    {"sun_eu_greek", "ISO-8859-7"},
    {"tis-620", "windows-874"},
    {"ucs-2", "UTF-16LE"},
    {"unicode", "UTF-16LE"},
    {"unicode-1-1-utf-8", "UTF-8"},
    {"unicode11utf8", "UTF-8"},
    {"unicode20utf8", "UTF-8"},
    {"unicodefeff", "UTF-16LE"},
    {"unicodefffe", "UTF-16BE"},
    {"us-ascii", "windows-1252"},
    {"utf-16", "UTF-16LE"},
    {"utf-16be", "UTF-16BE"},
    {"utf-16le", "UTF-16LE"},
    {"utf-8", "UTF-8"},
    {"utf8", "UTF-8"},
    {"visual", "ISO-8859-8"},
    {"windows-1250", "windows-1250"},
    {"windows-1251", "windows-1251"},
    {"windows-1252", "windows-1252"},
    {"windows-1253", "windows-1253"},
    {"windows-1254", "windows-1254"},
    {"windows-1255", "windows-1255"},
    {"windows-1256", "windows-1256"},
    {"windows-1257", "windows-1257"},
    {"windows-1258", "windows-1258"},
    {"windows-31j", "Shift_JIS"},
    {"windows-874", "windows-874"},
    {"windows-949", "EUC-KR"},
    {"x-cp1250", "windows-1250"},
    {"x-cp1251", "windows-1251"},
    {"x-cp1252", "windows-1252"},
    {"x-cp1253", "windows-1253"},
    {"x-cp1254", "windows-1254"},
    {"x-cp1255", "windows-1255"},
    {"x-cp1256", "windows-1256"},
    {"x-cp1257", "windows-1257"},
    {"x-cp1258", "windows-1258"},
    {"x-euc-jp", "EUC-JP"},
    {"x-gbk", "GBK"},
    {"x-mac-cyrillic", "x-mac-cyrillic"},
    {"x-mac-roman", "macintosh"},
    {"x-mac-ukrainian", "x-mac-cyrillic"},
    {"x-sjis", "Shift_JIS"},
    {"x-unicode20utf8", "UTF-8"},
    {"x-user-defined", "x-user-defined"},
    {"x-x-big5", "Big5"},
};

// Changes A to Z and nothing else, whatever the locale. Bytes past ASCII come back as they are,
// also where char is signed.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The white space of HTML. A vertical tab is not among it, unlike with std::isspace.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The prefix must already be in lower case, as only the text is folded. at must not lie past the
// end of text, or the unsigned subtraction wraps round and the length test lets the loop read
// outside it.
bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[at + i]) != prefix[i]) return false;
    }
    return true;
}

// One attribute of a tag: name in lower case, value as written.
struct Attribute {
    std::string Name;
    // A view into the text being read, without its quotes; it is valid only as long as that text.
    std::string_view Value;
};

// Reads the attribute that starts at or after at; false at the tag's end.
bool NextAttribute(std::string_view text, std::size_t& at, Attribute& attribute) {
    while (at < text.size() && (IsSpace(text[at]) || text[at] == '/')) ++at;
    // at stays on the '>', so the caller's search goes on from the end of the tag.
    if (at >= text.size() || text[at] == '>') return false;
    attribute.Name.clear();
    // A slash ends a name as white space does: "a/b" is read as two attributes, a and b.
    while (at < text.size() && !IsSpace(text[at]) && text[at] != '=' && text[at] != '>' &&
           (text[at] != '/' || attribute.Name.empty())) {
        attribute.Name += LowerAscii(text[at++]);
    }
    while (at < text.size() && IsSpace(text[at])) ++at;
    attribute.Value = {};
    // An attribute without a value. The white space after the name is already skipped, so at
    // stands on the next attribute or on the tag's end.
    if (at >= text.size() || text[at] != '=') return true;
    ++at;
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at >= text.size()) return true;
    // Inside quotes, spaces and '>' belong to the value, which is what keeps "text/html;
    // charset=utf-8" in one piece.
    if (text[at] == '"' || text[at] == '\'') {
        const char quote = text[at++];
        const std::size_t end = text.find(quote, at);
        // A quote that is never closed gives everything up to the end of the text. at then stops
        // at the end and not one past it, which the later substr and find calls rely on.
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        attribute.Value = text.substr(at, stop - at);
        at = stop == text.size() ? stop : stop + 1;
    } else {
        // A slash does not end an unquoted value, so text/html stays whole.
        const std::size_t start = at;
        while (at < text.size() && !IsSpace(text[at]) && text[at] != '>') ++at;
        attribute.Value = text.substr(start, at - start);
    }
    return true;
}

// The value after "charset=" in a Content-Type, as browsers take it.
std::string_view CharsetInContent(std::string_view content) {
    // In "text/html; charset=utf-8" the word is found at 11, the '=' stands at 18 and the value
    // runs from 19 to the end. The 7 is the length of "charset".
    for (std::size_t at = 0; at + 7 <= content.size(); ++at) {
        if (!StartsWithIgnoringCase(content, at, "charset")) continue;
        std::size_t p = at + 7;
        while (p < content.size() && IsSpace(content[p])) ++p;
        // The word without a '=' after it is no declaration; the search goes on one character
        // further and may find a later one.
        if (p >= content.size() || content[p] != '=') continue;
        ++p;
        while (p < content.size() && IsSpace(content[p])) ++p;
        if (p >= content.size()) return {};
        if (content[p] == '"' || content[p] == '\'') {
            const char quote = content[p++];
            const std::size_t end = content.find(quote, p);
            // Unlike an attribute's value, a quoted charset that is not closed counts as none.
            if (end == std::string_view::npos) return {};
            return content.substr(p, end - p);
        }
        // Without quotes the value ends at white space or at the ';' before a next parameter.
        const std::size_t start = p;
        while (p < content.size() && !IsSpace(content[p]) && content[p] != ';') ++p;
        return content.substr(start, p - start);
    }
    return {};
}

// Returns a view into the same characters; text of nothing but white space becomes empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A label from a <meta> element that starts at at ("<meta" and a space or
// "/"); "" when the element declares none.
std::string MetaLabel(std::string_view head, std::size_t& at) {
    // Steps over "<meta", which the caller has matched. The loop below leaves at on the tag's '>'
    // or at the end of head, so the caller goes on behind this element.
    at += 5;
    Attribute attribute;
    bool contentType = false;
    std::string_view charset;
    std::string_view content;
    bool hasCharset = false;
    // The attributes are gathered first and judged after the loop, because http-equiv may stand
    // before or after the content it gives a meaning to.
    while (NextAttribute(head, at, attribute)) {
        if (attribute.Name == "http-equiv") {
            // 12 is the length of "content-type"; with the size tested, the prefix comparison is a
            // test for equality.
            contentType = Trimmed(attribute.Value).size() == 12 &&
                          StartsWithIgnoringCase(Trimmed(attribute.Value), 0, "content-type");
        } else if (attribute.Name == "charset" && !hasCharset) {
            // The first charset attribute counts and later ones are ignored.
            charset = attribute.Value;
            hasCharset = true;
        } else if (attribute.Name == "content" && content.empty()) {
            content = attribute.Value;
        }
    }
    // A charset attribute outweighs content, even when it is empty: the element then declares
    // nothing. The content is looked at only when http-equiv says content-type, so the content of
    // a description or of keywords is never taken for a declaration.
    if (hasCharset) return std::string(Trimmed(charset));
    if (contentType) return std::string(Trimmed(CharsetInContent(content)));
    return {};
}

// Gives the label of an XML declaration, such as koi8-r from <?xml version="1.0"
// encoding="koi8-r"?>, or "" when there is none. The declaration must start at the first byte, and
// here the comparison does tell upper from lower case.
std::string XmlDeclarationLabel(std::string_view head) {
    if (!head.starts_with("<?xml")) return {};
    const std::size_t end = head.find("?>");
    // When "?>" is not found, end is npos and substr takes the whole head.
    const std::string_view declaration = head.substr(0, end);
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return {};
    at += 8;
    while (at < declaration.size() && IsSpace(declaration[at])) ++at;
    if (at >= declaration.size() || declaration[at] != '=') return {};
    ++at;
    while (at < declaration.size() && IsSpace(declaration[at])) ++at;
    // The value must be quoted, with the same quote at both ends; anything else gives no label.
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return {};
    const char quote = declaration[at++];
    const std::size_t close = declaration.find(quote, at);
    if (close == std::string_view::npos) return {};
    return std::string(Trimmed(declaration.substr(at, close - at)));
}

}  // namespace

// Trims and lowers the label, then looks it up: " Latin1 " becomes "latin1" and gives
// "windows-1252". An unknown label gives "".
std::string EncodingForLabel(std::string_view label) {
    std::string lower;
    for (const char c : Trimmed(label)) lower += LowerAscii(c);
    const auto* end = std::end(Labels);
    const auto* at = std::lower_bound(std::begin(Labels), end, lower,
                                      [](const EncodingLabel& l, const std::string& n) { return l.Label < n; });
    // lower_bound stops at the first label not below the one sought, which need not be equal:
    // "latin7" would stop at "logical". Hence the second test.
    if (at == end || at->Label != lower) return {};
    // A page read this far as ASCII bytes is no UTF-16 page.
    if (at->Encoding.starts_with("UTF-16")) return "UTF-8";
    return std::string(at->Encoding);
}

// Returns the label as the page writes it, not the encoding's name. A label from a <meta> is
// returned only when the table knows it; the one from the XML declaration is not checked here, so
// the caller still has to pass the result through EncodingForLabel.
std::string DeclaredEncodingLabel(std::string_view head) {
    head = head.substr(0, std::min(head.size(), PrescanBytes));
    // A <meta> that declares an encoding wins; the XML declaration counts
    // only without one, as browsers read them.
    std::size_t at = 0;
    while ((at = head.find('<', at)) != std::string_view::npos) {
        // A <meta> inside a comment declares nothing, so comments are skipped whole. One that does
        // not close within the head ends the search for a <meta>, but the XML declaration is still
        // tried.
        if (head.substr(at).starts_with("<!--")) {
            const std::size_t close = head.find("-->", at + 4);
            if (close == std::string_view::npos) break;
            at = close + 3;
        } else if (StartsWithIgnoringCase(head, at, "<meta") && at + 5 < head.size() &&
                   (IsSpace(head[at + 5]) || head[at + 5] == '/')) {
            // The character after "<meta" has been tested, so that a longer tag name such as
            // "<metadata" does not get here. MetaLabel moves at forward itself; when its label is
            // empty or unknown, the loop goes on to the next element.
            std::string label = MetaLabel(head, at);
            if (!label.empty() && !EncodingForLabel(label).empty()) return label;
        } else {
            // Steps past this '<', or find would return the same place for ever.
            ++at;
        }
    }
    return XmlDeclarationLabel(head);
}

DocumentEncoding DetectEncoding(std::string_view data, bool hypertext, bool more) {
    // A mark outweighs whatever the page declares. The number returned with the name is the mark's
    // length in bytes, and 0 where there is no mark.
    if (data.starts_with("\xEF\xBB\xBF")) return {"UTF-8", 3};
    if (data.starts_with("\xFF\xFE")) return {"UTF-16LE", 2};
    if (data.starts_with("\xFE\xFF")) return {"UTF-16BE", 2};
    if (hypertext) {
        // A label browsers do not know is passed over, as they pass it over;
        // so is an encoding they know that ICU cannot read here (ISO-8859-16):
        // the bytes decide.
        const std::string declared = EncodingForLabel(DeclaredEncodingLabel(data));
        // ForEncoding gives a set for every name, falling back to Windows-1252, so comparing the
        // names tells whether the declared encoding itself was opened.
        if (!declared.empty() && Charset::ForEncoding(declared).Name() == declared) {
            return {declared, 0};
        }
    }
    bool hasHighBytes = false;
    if (ReadsAsUtf8(data, more, hasHighBytes)) return {"UTF-8", 0};
    // Reached by malformed UTF-8 and by plain ASCII alike. The last value tells them apart: it is
    // true when the check met no byte past ASCII, in which case these bytes would read the same as
    // UTF-8.
    return {"windows-1252", 0, !hasHighBytes};
}

bool ReadsAsUtf8(std::string_view data, bool more) {
    bool hasHighBytes = false;
    return ReadsAsUtf8(data, more, hasHighBytes);
}

// True only for well-formed UTF-8 that holds at least one character past ASCII; plain ASCII gives
// false, with hasHighBytes telling why. Set more when data is the start of something longer, so
// that a character cut at its end is not taken for an error.
bool ReadsAsUtf8(std::string_view data, bool more, bool& hasHighBytes) {
    if (more) {
        // Up to three bytes of a character the next piece completes.
        std::size_t tail = 0;
        // Counts the continuation bytes at the end, those whose top two bits are 10. A UTF-8
        // character has at most three of them.
        while (tail < 3 && tail < data.size() &&
               (static_cast<unsigned char>(data[data.size() - 1 - tail]) & 0xC0) == 0x80) {
            ++tail;
        }
        // Only a lead byte whose character needs more bytes than follow it
        // is cut; a whole character, or a byte that starts none, is not.
        if (tail < data.size()) {
            // The byte before those continuation bytes, which should be the one that starts the
            // character. If data holds nothing but continuation bytes there is no such byte, and
            // data is left as it is.
            const auto lead = static_cast<unsigned char>(data[data.size() - 1 - tail]);
            // How many bytes the character needs, by its lead byte. ASCII and the bytes that
            // cannot start a character, such as C0 or F5, give 0, so nothing is removed for them
            // and the check below sees them.
            const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                                       : lead >= 0xE0 && lead <= 0xEF ? 3
                                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                      : 0;
            // For data ending in E2 82, tail is 1 and length 3; as 2 < 3, both bytes are dropped.
            // Ending in E2 82 AC, tail is 2, and as 3 < 3 is false the whole character stays.
            if (tail + 1 < length) data.remove_suffix(tail + 1);
        }
    }
    // A malformed sequence ends the check early: what it saw of bytes past
    // ASCII is enough, since there is one.
    const bool wellFormed = IsWellFormedUtf8(data, hasHighBytes);
    if (!wellFormed) hasHighBytes = true;
    return wellFormed && hasHighBytes;
}
