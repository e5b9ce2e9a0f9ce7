#include "platform/dir_listing.h"

#include "platform/code_page.h"

namespace {
bool SameLetter(char a, char b) {
    return LocaleUpper(static_cast<unsigned char>(a)) == LocaleUpper(static_cast<unsigned char>(b));
}

// "*" and "?" over the whole name; after a mismatch the last "*" takes one
// more character, which keeps the match linear in practice.
bool MatchesWildcards(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0;
    std::size_t starPattern = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}
}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    if (MatchesWildcards(name, pattern)) return true;
    // As on the original platform, a final ".*" also takes a name without that
    // dot: "*.*" lists every name, "README.*" finds "README".
    return pattern.ends_with(".*") && MatchesWildcards(name, pattern.substr(0, pattern.size() - 2));
}
