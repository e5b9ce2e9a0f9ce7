#pragma once
// The full scan's filter read literally, one step at a time, for tests that
// check the fast filter (every vector path) and the scanner built on it: the
// rules of the page's text, with none of the filter's shortcuts.

#include <set>
#include <string>
#include <string_view>

struct ReferenceFilter {
    std::string_view Data;
    bool Hypertext;
    std::size_t Position = 0;
    bool LastIsSpace = false;  // the last character given was a space

    // Appends to window until it holds exactly limit characters after a step,
    // or the data ends.
    void Fill(std::string& window, std::size_t limit) {
        while (Position < Data.size()) {
            Step(window);
            if (window.size() == limit) return;
        }
    }

    static bool EndsName(char c) {
        return static_cast<unsigned char>(c) < 33 || c == '/' || c == '>';
    }

    static std::string Lower(std::string_view text) {
        std::string lower(text);
        for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        return lower;
    }

    void Space(std::string& window) {
        if (!LastIsSpace) window += ' ';
        LastIsSpace = true;
    }

    void Step(std::string& window) {
        static const std::set<std::string, std::less<>> blocks = {
            "address", "article", "aside",   "blockquote", "body",     "br",      "caption",
            "center",  "col",     "colgroup", "dd",        "details",  "dialog",  "dir",
            "div",     "dl",      "dt",      "fieldset",   "figcaption", "figure", "footer",
            "form",    "frame",   "frameset", "h1",        "h2",       "h3",      "h4",
            "h5",      "h6",      "head",    "header",     "hgroup",   "hr",      "html",
            "legend",  "li",      "listing", "main",       "menu",     "nav",     "noframes",
            "ol",      "optgroup", "option", "p",          "plaintext", "pre",    "search",
            "section", "summary", "table",   "tbody",      "td",       "tfoot",   "th",
            "thead",   "title",   "tr",      "ul",         "xmp"};
        const char b = Data[Position];
        if (!Hypertext || b != '<') {
            ++Position;
            if (static_cast<unsigned char>(b) < 33) {
                Space(window);
            } else {
                window += b;
                LastIsSpace = false;
            }
            return;
        }
        const std::string_view rest = Data.substr(Position + 1);
        if (rest.starts_with("!--")) {
            // A comment's "-->" may share the dashes of its "<!--".
            const std::size_t end = Data.find("-->", Position + 2);
            Position = end == std::string_view::npos ? Data.size() : end + 3;
            return;
        }
        const bool closing = rest.starts_with("/");
        std::size_t nameEnd = closing ? 1 : 0;
        while (nameEnd < rest.size() && !EndsName(rest[nameEnd])) ++nameEnd;
        const std::string name = Lower(rest.substr(closing ? 1 : 0, nameEnd - (closing ? 1 : 0)));
        const std::size_t close = Data.find('>', Position + 1);
        if (close == std::string_view::npos) {
            Position = Data.size();
            return;
        }
        Position = close + 1;
        if (blocks.contains(name)) {
            // Unless white space follows, which gives the space.
            if (Position == Data.size() || static_cast<unsigned char>(Data[Position]) >= 33) {
                Space(window);
            }
        } else if (!closing && (name == "script" || name == "style" || name == "template")) {
            // Up to its end tag, "</" and the name in any case, then the
            // end of the name (or of the data).
            for (std::size_t at = Data.find("</", Position);; at = Data.find("</", at + 1)) {
                if (at == std::string_view::npos) {
                    Position = Data.size();
                    return;
                }
                const std::size_t after = at + 2 + name.size();
                if (after <= Data.size() && Lower(Data.substr(at + 2, name.size())) == name &&
                    (after == Data.size() || EndsName(Data[after]))) {
                    Position = at;
                    return;
                }
            }
        }
    }
};
