#include "engine/charset.h"

#include <unicode/ucnv.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/html_references.h"
#include "platform/code_page.h"
#include "platform/utf8.h"

namespace {

// The no-break spaces of out[from ...] (written as noBreakSpace) as white
// space, as a browser's text for searching reads them: each a space unless
// a space comes before it, a space right after it dropped.
void NoBreakSpacesAsSpaces(std::string& out, std::size_t from, std::string_view noBreakSpace) {
    std::size_t write = from;
    std::size_t read = from;
    for (;;) {
        // The text up to the next one moves across whole.
        std::size_t next = std::string_view(out).find(noBreakSpace, read);
        if (next == std::string_view::npos) next = out.size();
        // write <= read: a forward copy is safe.
        if (write != read) std::copy(out.begin() + read, out.begin() + next, out.begin() + write);
        write += next - read;
        read = next;
        if (read == out.size()) break;
        read += noBreakSpace.size();
        if (write == 0 || out[write - 1] != ' ') out[write++] = ' ';
        if (read < out.size() && out[read] == ' ') ++read;
    }
    out.resize(write);
}

}  // namespace

Charset::Charset(const std::string& name) : m_name(name) {
    for (int b = 0; b < 256; ++b) m_toUnicode[b] = AnsiToCodePoint(static_cast<unsigned char>(b));
    if (name == "UTF-8") {
        m_kind = CharsetKind::Utf8;
    } else if (name == "x-user-defined") {
        // ASCII as ASCII, each other byte a private-use character of its own,
        // as browsers read it; ICU has no such set.
        for (int b = 0x80; b < 256; ++b) m_toUnicode[b] = 0xF700 + static_cast<char32_t>(b);
    } else if (name != "windows-1252") {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(name.c_str(), &status);
        if (U_FAILURE(status)) {
            m_name = "windows-1252";
        } else if (ucnv_getMaxCharSize(converter) != 1) {
            m_kind = CharsetKind::Converted;
        } else {
            for (int b = 0; b < 256; ++b) {
                const char byte = static_cast<char>(b);
                UChar unit[4];
                status = U_ZERO_ERROR;
                ucnv_reset(converter);
                const int32_t units = ucnv_toUChars(converter, unit, 4, &byte, 1, &status);
                m_toUnicode[b] = U_SUCCESS(status) && units == 1 ? unit[0] : 0xFFFD;
            }
            // The markup filter and references need ASCII where ASCII is.
            for (int b = 0; b < 0x80; ++b) {
                if (m_toUnicode[b] != static_cast<char32_t>(b)) m_kind = CharsetKind::Converted;
            }
        }
        if (converter != nullptr) ucnv_close(converter);
    }
    // Bytes whose characters fold alike share the first of them.
    for (const bool matchCase : {false, true}) {
        for (const bool matchAccents : {false, true}) {
            const FoldMode mode{matchCase, matchAccents};
            CaseFoldTable& table = m_foldTables[mode.Index()];
            std::array<bool, 256>& special = m_special[mode.Index()];
            std::array<std::string_view, 256> folded;
            for (int b = 0; b < 256; ++b) {
                folded[b] = FoldedCharacter(m_toUnicode[b], mode);
                std::size_t next = 0;
                if (!folded[b].empty()) NextUtf8(folded[b], next);
                special[b] = folded[b].empty() || next != folded[b].size() ||
                             JoinsPrevious(m_toUnicode[b]);
                table[b] = static_cast<unsigned char>(b);
                if (special[b]) continue;
                for (int first = 0; first < b; ++first) {
                    if (!special[first] && folded[first] == folded[b]) {
                        table[b] = static_cast<unsigned char>(first);
                        break;
                    }
                }
            }
        }
    }
    if (m_kind != CharsetKind::SingleByte) {
        m_noBreakSpace = "\xC2\xA0";
    } else if (const int b = Encode(0xA0); b >= 0) {
        m_noBreakSpace.assign(1, static_cast<char>(b));
    }
}

int Charset::Encode(char32_t c) const {
    if (c < 0x80 && m_kind != CharsetKind::Converted) return static_cast<int>(c);
    for (int b = 0x80; b < 256; ++b) {
        if (m_toUnicode[b] == c) return b;
    }
    return -1;
}

const Charset& Charset::ForEncoding(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Charset>> charsets;
    const std::lock_guard lock(mutex);
    auto& charset = charsets[name];
    if (!charset) charset.reset(new Charset(name));
    return *charset;
}


void AppendReferencesDecoded(std::string_view window, const Charset& charset, bool last,
                             bool unicode, std::string& out) {
    const bool convert = unicode && charset.Kind() == CharsetKind::SingleByte;
    // A document that says it is UTF-8 may still hold other bytes (a page
    // saved as Latin-1 under a UTF-8 label): in Unicode each byte that is no
    // part of a well-formed character becomes U+FFFD, as a browser shows it.
    bool hasHighBytes = false;
    // The text between references is cut at ASCII bytes, so where the whole
    // window is well-formed so is each run of it.
    const bool repair = unicode && charset.Kind() == CharsetKind::Utf8 &&
                        !IsWellFormedUtf8(window, hasHighBytes);
    unicode = unicode || charset.Kind() != CharsetKind::SingleByte;
    const std::string_view noBreakSpace =
        unicode ? std::string_view("\xC2\xA0") : charset.NoBreakSpace();
    const auto appendText = [&](std::size_t from, std::size_t count) {
        const std::string_view text = window.substr(from, count);
        const std::size_t start = out.size();
        if (convert || (repair && !IsWellFormedUtf8(text, hasHighBytes))) {
            AppendUnicode(text, charset, false, out);
        } else {
            out.append(text);
        }
        if (!noBreakSpace.empty() &&
            std::string_view(out).find(noBreakSpace, start) != std::string_view::npos) {
            NoBreakSpacesAsSpaces(out, start, noBreakSpace);
        }
    };
    std::string characters;
    std::size_t at = 0;
    while (at < window.size()) {
        const std::size_t amp = window.find('&', at);
        if (amp == std::string_view::npos) {
            appendText(at, window.size() - at);
            return;
        }
        appendText(at, amp - at);
        const std::string_view rest = window.substr(amp);
        if (!last && ReferenceMayContinue(rest)) return;  // read again with what follows
        characters.clear();
        const std::size_t taken = DecodeReference(rest, characters);
        if (taken == 0) {
            out += '&';
            at = amp + 1;
            continue;
        }
        at = amp + taken;
        std::size_t position = 0;
        while (position < characters.size()) {
            const std::size_t start = position;
            const char32_t c = NextUtf8(characters, position);
            // A no-break space ("&nbsp;") is white space for matching too.
            if (c < 33 || c == 0xA0) {
                if (out.empty() || out.back() != ' ') out += ' ';
                // The space the filter left after it is the same white space.
                if (at < window.size() && window[at] == ' ') ++at;
            } else if (unicode) {
                out.append(characters, start, position - start);
            } else {
                const int b = charset.Encode(c);
                out += static_cast<char>(b < 0 ? 0 : b);
            }
        }
    }
}

void AppendUnicode(std::string_view text, const Charset& charset, bool fold, std::string& out) {
    const bool singleByte = charset.Kind() == CharsetKind::SingleByte;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    out.reserve(out.size() + text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        // A run of ASCII goes across whole, folded on the way when asked.
        std::size_t end = position;
        while (end < text.size() && bytes[end] < 0x80) ++end;
        if (end > position) {
            const std::size_t start = out.size();
            out.append(text, position, end - position);
            if (fold) {
                for (std::size_t i = start; i < out.size(); ++i) {
                    out[i] = static_cast<char>(AsciiLowerFold[static_cast<unsigned char>(out[i])]);
                }
            }
            position = end;
            if (position == text.size()) break;
        }
        char32_t c;
        if (singleByte) {
            c = charset.Decode(bytes[position]);
            ++position;
        } else {
            c = NextUtf8(text, position);
        }
        AppendUtf8(fold ? FoldCase(c) : c, out);
    }
}
