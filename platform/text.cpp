/*
 * Searches, cuts, edits, upper-cases and converts byte strings without throwing on odd positions
 * or counts. Positions are turned from 1-based int to 0-based size_t after the low values are
 * dealt with, so no subtraction wraps around. StrToIntDef rests on TryStrToInt, and
 * UpperCaseLocale on its in-place form, which maps byte by byte.
 */
#include "platform/text.h"

#include "platform/code_page.h"

int Pos(std::string_view needle, std::string_view text) {
    if (needle.empty() || text.empty()) return 0;
    const std::size_t at = text.find(needle);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string Copy(std::string_view s, int start, int count) {
    // Moving start up does not shorten count: Copy("abcd", -1, 2) gives "ab".
    if (start < 1) start = 1;
    const auto first = static_cast<std::size_t>(start) - 1;
    if (count <= 0 || first >= s.size()) return {};
    return std::string(s.substr(first, static_cast<std::size_t>(count)));
}

void Delete(std::string& s, int start, int count) {
    // Unlike Copy, a start below 1 is refused here, not clamped.
    if (start < 1 || count <= 0 || static_cast<std::size_t>(start) > s.size()) return;
    s.erase(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(count));
}

void Insert(std::string_view sub, std::string& s, int pos) {
    std::size_t at = pos < 1 ? 0 : static_cast<std::size_t>(pos) - 1;
    if (at > s.size()) at = s.size();
    s.insert(at, sub);
}

std::string UpperCaseAscii(std::string_view s) {
    std::string result(s);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

std::string UpperCaseLocale(std::string_view s) {
    std::string result(s);
    UpperCaseLocaleInPlace(result);
    return result;
}

void UpperCaseLocaleInPlace(std::string& s) {
    // The unsigned cast keeps bytes from 0x80 up from turning negative where char is signed.
    for (char& c : s) c = static_cast<char>(LocaleUpper(static_cast<unsigned char>(c)));
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// value is written only on success, so a caller's earlier value survives a false.
bool TryStrToInt(std::string_view s, std::int32_t& value) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i < s.size() && s[i] == '$') {
        // Hexadecimal is read as a 32-bit pattern, so "$FFFFFFFF" is -1; a sign
        // applies to that pattern ("-$10" is -16).
        ++i;
        if (i == s.size()) return false;
        std::uint32_t bits = 0;
        int significant = 0;  // digits after any leading zeros: at most eight
        for (; i < s.size(); ++i) {
            const int digit = HexDigit(s[i]);
            if (digit < 0) return false;
            if (significant > 0 || digit != 0) ++significant;
            // Leading zeros are free: "$0000000001" is 1, while a ninth significant digit would
            // shift bits out of the 32.
            if (significant > 8) return false;
            bits = bits << 4 | static_cast<std::uint32_t>(digit);
        }
        // Negating in unsigned arithmetic wraps without overflow: "-$FFFFFFFF" gives 1.
        value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
        return true;
    }
    if (i == s.size()) return false;
    std::int64_t magnitude = 0;
    // The negative side reaches one further, so "-2147483648" is read but "2147483648" is refused.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        magnitude = magnitude * 10 + (s[i] - '0');
        // Testing after each digit stops a long text before the 64-bit magnitude can overflow.
        if (magnitude > limit) return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

std::int32_t StrToIntDef(std::string_view s, std::int32_t def) {
    std::int32_t value = 0;
    return TryStrToInt(s, value) ? value : def;
}

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}

std::string TruncateField(std::string_view s, std::size_t maxLength) {
    return std::string(s.substr(0, maxLength));
}
