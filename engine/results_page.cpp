/*
 * A finished run's lines become one HTML text, in the order given, without sorting or filtering.
 * Both writers build a heading from the search text and the line count, use it as title and as
 * visible heading, reserve room for the whole page, then append one entry per line and a note if
 * the run was halted. They differ in encoding: the modern page escapes UTF-8 text and builds its
 * links from paths, while the classic one re-encodes the search text and copies links already
 * made.
 */
#include "engine/results_page.h"

#include "engine/charset.h"
#include "engine/hit_recorder.h"
#include "platform/code_page.h"
#include "platform/text.h"

namespace {

constexpr char DQ = '"';
constexpr std::string_view HaltedNote = "Search halted with Halt or ESC.";

// The search text in the classic page, which declares no character set and so
// is read as Windows-1252: each character that set holds as its byte, any
// other as a numeric reference; "<" and "&" as entities, so that "a<b" opens
// no tag. Every other character, quotes included, stays as typed.
std::string ClassicHeadingText(std::string_view typed) {
    const TCharset& windows1252 = TCharset::ForEncoding("windows-1252");
    std::string text;
    for (std::size_t at = 0; at < typed.size();) {
        const char32_t c = NextUtf8(typed, at);
        // The -1 only skips the encoding, as both characters get entities below. A negative result
        // from Encode means the set lacks the character.
        const int b = c == '<' || c == '&' ? -1 : windows1252.Encode(c);
        if (c == '<') {
            text += "&lt;";
        } else if (c == '&') {
            text += "&amp;";
        } else if (b >= 0) {
            text += static_cast<char>(b);
        } else {
            // The reference is the decimal code point: U+4E2D becomes "&#20013;", while "é" fits
            // the set and goes out as the single byte 0xE9.
            text += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
        }
    }
    return text;
}

}  // namespace

// Bytes outside ASCII pass unchanged, so UTF-8 stays intact. Apply it once only, since a second
// pass turns "&lt;" into "&amp;lt;". The apostrophe is not replaced, so an attribute holding the
// result needs double quotes.
std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string ResultsPage(const std::vector<TResultLine>& lines, const TPageRequest& request) {
    const TSearchConfig& config = request.Config;
    const std::string heading = "Search Results: \u201C" + EscapeHtml(request.SearchText) +
                                "\u201D (" + std::to_string(lines.size()) + ")";
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        heading + "</title>\n<style>body{background:#" + EscapeHtml(config.BGCOL) + ";color:#" +
        EscapeHtml(config.TEXTCOL) +
        ";font-family:sans-serif;margin:1.5em 2em}a{color:inherit}</style>\n</head>\n<body>\n<h1>" +
        heading + "</h1>\n<ol>\n";
    std::size_t size = page.size() + 256;
    // An estimate to spare reallocations: the fixed markup of an entry takes 25 of the 32 bytes,
    // and the doubled path leaves room for growth in the URL. A longer entry merely makes the
    // string grow.
    for (const TResultLine& line : lines) size += 2 * line.Path.size() + line.Title.size() + 32;
    page.reserve(size);
    for (const TResultLine& line : lines) {
        page += "<li><a href=\"";
        page += FileUrl(line.Path);
        page += "\">";
        page += EscapeHtml(line.Title);
        page += "</a></li>\n";
    }
    page += "</ol>\n";
    if (request.Halted) page += "<p><em>" + std::string(HaltedNote) + "</em></p>\n";
    page += "</body>\n</html>\n";
    return page;
}

std::string ClassicResultsPage(const std::vector<TResultLine>& lines,
                               const TPageRequest& request) {
    const TSearchConfig& config = request.Config;
    const std::string header = "Search Results: " + std::string(1, DQ) +
                               ClassicHeadingText(request.SearchText) + DQ + " (" +
                               IntToStr(static_cast<int>(lines.size())) + ")";
    // The page as one text, each line ended by CR LF.
    std::string page = "<HTML><HEAD><TITLE>" + header + "</TITLE></HEAD>\r<BODY BGCOLOR=" + DQ +
                       "#" + config.BGCOL + DQ + " TEXT=" + DQ + "#" + config.TEXTCOL + DQ +
                       "><BLOCKQUOTE><H2>" + header + "</H2><P>\r\n";
    std::size_t size = page.size() + 128;
    // An upper bound, since each line is written at most whole plus CR LF; the halt note and
    // closing tags need 77 of the 128 bytes.
    for (const TResultLine& result : lines) size += result.Line.size() + 2;
    page.reserve(size);
    for (const TResultLine& result : lines) {
        // Without the title that led the line while it was being ordered.
        const std::size_t link = result.Line.find('<');
        // "Intro<A HREF=x>" is written from its "<" on. A line without "<" is written whole,
        // because append would throw on npos as a start position.
        page.append(result.Line, link == std::string::npos ? 0 : link).append("\r\n");
    }
    if (request.Halted) page += "<BR><I>" + std::string(HaltedNote) + "</I>\r\n";
    page += "</P></BLOCKQUOTE></BODY></HTML>\r\n";
    return page;
}
