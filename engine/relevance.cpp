#include "engine/relevance.h"


#include <algorithm>
#include <array>
#include <cmath>

#include "engine/accent_fold.h"
#include "engine/charset.h"
#include "engine/match_finder.h"
#include "engine/result_list.h"
#include "platform/utf8.h"

namespace {

// The weights that make one number of the lexicographic order above: each
// step outweighs everything after it.
constexpr double TierWeight = 1000;      // per title tier (0 to 3)
constexpr double OwnLanguageWeight = 100;
constexpr double DepthWeight = 10;       // per level of qualification spared (0 to 8)
constexpr double NameWeight = 3;         // per file-name tier (0 to 2)
// All Words: the title's share in steps of a tenth of a tier, the language
// rule, then the weighed matches.
constexpr double WordsOwnLanguageWeight = 50;
constexpr double WordsMatchWeight = 40;
// Matches saturate: m / (m + k).
constexpr double Saturation = 5;

double Saturated(int matches) {
    return matches <= 0 ? 0.0 : matches / (matches + Saturation);
}

// ASCII folded: letters in lower case, white space as a space.
constexpr std::array<char, 128> AsciiFold = [] {
    std::array<char, 128> table{};
    for (int c = 0; c < 128; ++c) {
        table[c] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
    for (const char c : {'\t', '\n', '\r', '\f', '\v'}) table[c] = ' ';
    return table;
}();

// A letter, digit or "_" of a word (every byte of a character outside ASCII
// counts as one).
bool IsWordByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '_';
}

// The parts of a folded title: cut at " - ", " — ", " – ", " | " (a run of
// dashes or bars between spaces), ": ", "(", ")", ". ".
std::vector<std::string_view> TitleParts(std::string_view title) {
    std::vector<std::string_view> parts;
    const auto keep = [&](std::size_t from, std::size_t to) {
        while (from < to && title[from] == ' ') ++from;
        while (to > from && title[to - 1] == ' ') --to;
        if (to > from) parts.push_back(title.substr(from, to - from));
    };
    static constexpr std::string_view Dashes[] = {"-", "\u2014", "\u2013", "|"};
    std::size_t start = 0;
    for (std::size_t i = 0; i < title.size();) {
        const char c = title[i];
        std::size_t cut = 0;  // the separator's length, 0 for none
        if (c == '(' || c == ')') {
            cut = 1;
        } else if ((c == ':' || c == '.') && i + 1 < title.size() && title[i + 1] == ' ') {
            cut = 2;
        } else if (c == ' ' && i + 1 < title.size() &&
                   (title[i + 1] == '-' || title[i + 1] == '|' || title[i + 1] == '\xE2')) {
            // A run of dashes or bars with a space on either side.
            std::size_t j = i + 1;
            bool any = false;
            for (bool more = true; more && j < title.size();) {
                more = false;
                for (const std::string_view dash : Dashes) {
                    if (title.substr(j).starts_with(dash)) {
                        j += dash.size();
                        any = more = true;
                        break;
                    }
                }
            }
            if (any && j < title.size() && title[j] == ' ') cut = j + 1 - i;
        }
        if (cut > 0) {
            keep(start, i);
            i += cut;
            start = i;
        } else {
            ++i;
        }
    }
    keep(start, title.size());
    return parts;
}

// The components of a qualified name ("std::vector", "java.util.HashMap"),
// or none when part is not one.
std::vector<std::string_view> NameComponents(std::string_view part) {
    std::vector<std::string_view> components;
    if (part.find("::") == std::string_view::npos && part.find('.') == std::string_view::npos) {
        return components;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i <= part.size();) {
        std::size_t cut = 0;
        if (i == part.size()) {
            cut = 1;
        } else if (part.substr(i).starts_with("::")) {
            cut = 2;
        } else if (part[i] == '.') {
            cut = 1;
        }
        if (cut > 0) {
            std::string_view component = part.substr(start, i - start);
            while (!component.empty() && component.front() == ' ') component.remove_prefix(1);
            while (!component.empty() && component.back() == ' ') component.remove_suffix(1);
            components.push_back(component);
            i += cut;
            start = i;
        } else {
            ++i;
        }
    }
    return components;
}

void LooseText(std::string_view text, std::string& loose) {
    loose.clear();
    for (const char c : text) {
        const bool space = c == '-' || c == '_' || c == '.' || c == '/' || c == ':' || c == ' ';
        if (space) {
            if (!loose.empty() && loose.back() != ' ') loose += ' ';
        } else {
            loose += c;
        }
    }
    if (!loose.empty() && loose.back() == ' ') loose.pop_back();
}

std::string LooseText(std::string_view text) {
    std::string loose;
    LooseText(text, loose);
    return loose;
}

// Two-letter codes of the languages documentation is commonly translated
// into; a folder of another two-letter name ("js", "os") is no language.
constexpr std::array<std::string_view, 36> Languages = {
    "ar", "bg", "ca", "cs", "da", "de", "el", "en", "es", "et", "fa", "fi",
    "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ko", "lt", "lv", "nb",
    "nl", "pl", "pt", "ro", "ru", "sk", "sl", "sr", "sv", "tr", "uk", "zh"};

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsAlpha(char c) {
    return IsLower(c) || (c >= 'A' && c <= 'Z');
}

}  // namespace

void FoldForRelevance(std::string_view text, std::string& folded) {
    folded.clear();
    // ASCII, the common case, written in place into room made once; a
    // character outside it appended.
    folded.resize(text.size());
    std::size_t out = 0;
    bool space = true;  // a space would be the first, or follow one
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            ++at;
            const char f = AsciiFold[c];
            if (f == ' ') {
                if (!space) folded[out++] = ' ';
                space = true;
            } else {
                folded[out++] = f;
                space = false;
            }
            continue;
        }
        const char32_t character = NextUtf8(text, at);
        folded.resize(out);
        if (character == 0xA0) {  // no-break space
            if (!space) folded += ' ';
            space = true;
        } else {
            // As a search that ignores case and accents folds it.
            const std::string_view form = FoldedCharacter(character, FoldMode{});
            folded += form;
            space = space && form.empty();
        }
        out = folded.size();
        folded.resize(out + (text.size() - at));
    }
    folded.resize(out);
    if (!folded.empty() && folded.back() == ' ') folded.pop_back();
}

std::string FoldForRelevance(std::string_view text) {
    std::string folded;
    FoldForRelevance(text, folded);
    return folded;
}

std::string_view FolderLanguage(std::string_view folder) {
    // "de", "de-DE", "pt_BR", "zh-Hans".
    if (folder.size() < 2 || !IsLower(folder[0]) || !IsLower(folder[1])) return {};
    if (folder.size() > 2) {
        if (folder[2] != '-' && folder[2] != '_') return {};
        const std::string_view region = folder.substr(3);
        if (region.size() < 2 || region.size() > 4) return {};
        for (const char c : region) {
            if (!IsAlpha(c)) return {};
        }
    }
    const auto known = std::find(Languages.begin(), Languages.end(), folder.substr(0, 2));
    return known == Languages.end() ? std::string_view() : *known;
}

RelevanceScorer::RelevanceScorer(const RelevanceQuery& query)
    : m_query(query), m_text(FoldForRelevance(query.SearchText)), m_looseText(LooseText(m_text)) {
    if (!query.AllWords) return;
    const std::vector<std::string> terms = SearchTerms(query.SearchText, true);
    const double files = static_cast<double>(query.FilesSearched);
    for (std::size_t t = 0; t < terms.size(); ++t) {
        m_words.push_back(FoldForRelevance(terms[t]));
        // Without counts every word weighs the same.
        double idf = 1.0;
        if (t < query.TermDocuments.size() && query.FilesSearched > 0) {
            const auto holding = static_cast<double>(query.TermDocuments[t]);
            idf = std::max(std::log((files + 1) / (holding + 0.5)), 0.01);
        }
        m_idf.push_back(idf);
        m_idfTotal += idf;
    }
    if (m_idfTotal <= 0) m_idfTotal = 1;
}

bool RelevanceScorer::OtherLanguage(std::string_view path) const {
    if (m_query.ReaderLanguage.empty()) return false;
    if (path.starts_with(m_query.Collection)) path.remove_prefix(m_query.Collection.size());
    // The folder nearest the document that names a language decides.
    std::string_view language;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/')) {
        const std::string_view named = FolderLanguage(path.substr(0, slash));
        if (!named.empty()) language = named;
        path.remove_prefix(slash + 1);
    }
    return !language.empty() && language != m_query.ReaderLanguage;
}

int RelevanceScorer::NameTier(std::string_view path) const {
    if (m_looseText.empty()) return 0;
    const std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    // The stem folded and loosened in one pass; a name outside ASCII the
    // long way.
    m_stem.clear();
    bool ascii = true;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80) {
            ascii = false;
            break;
        }
        const char f = AsciiFold[b];
        if (f == ' ' || f == '-' || f == '_' || f == '.' || f == '/' || f == ':') {
            if (!m_stem.empty() && m_stem.back() != ' ') m_stem += ' ';
        } else {
            m_stem += f;
        }
    }
    if (!m_stem.empty() && m_stem.back() == ' ') m_stem.pop_back();
    if (!ascii) {
        FoldForRelevance(name, m_scratch);
        LooseText(m_scratch, m_stem);
    }
    if (m_stem.size() < m_looseText.size()) return 0;
    if (m_stem == m_looseText) return 2;
    return m_stem.find(m_looseText) != std::string::npos ? 1 : 0;
}

double RelevanceScorer::PhraseScore(std::string_view title, const ResultLine& line) const {
    int tier = 0;
    int depth = 9;  // of the least qualified name that is the text; 9: none
    if (!m_text.empty() && title.find(m_text) != std::string_view::npos) {
        tier = 1;
        for (const std::string_view part : TitleParts(title)) {
            if (part == m_text) {
                tier = 3;
                depth = 0;
                continue;
            }
            const std::vector<std::string_view> components = NameComponents(part);
            if (components.size() > 1 && components.back() == m_text) {
                tier = 3;
                depth = std::min(depth, static_cast<int>(components.size()) - 1);
                continue;
            }
            if (part.starts_with(m_text) && (part.size() == m_text.size() ||
                                             !IsWordByte(part[m_text.size()]))) {
                tier = std::max(tier, 2);
            }
        }
    }
    double score = TierWeight * tier;
    if (!OtherLanguage(line.Path)) score += OwnLanguageWeight;
    if (tier == 3) score += DepthWeight * (8 - std::min(depth, 8));
    score += NameWeight * NameTier(line.Path);
    score += Saturated(line.Match.Count);
    return score;
}

double RelevanceScorer::WordsScore(std::string_view title, const ResultLine& line) const {
    double held = 0;
    double matches = 0;
    const std::vector<int>& counts = line.Match.TermCounts;
    for (std::size_t w = 0; w < m_words.size(); ++w) {
        if (!m_words[w].empty() && title.find(m_words[w]) != std::string_view::npos) {
            held += m_idf[w];
        }
        // Without counts of its own (a document found only in its markup),
        // each word has the document's matches.
        const int count = w < counts.size() ? counts[w] : line.Match.Count;
        matches += m_idf[w] * Saturated(count);
    }
    // The share in tenths of a tier, so that the steps outweigh what follows.
    const double share = std::floor(30 * held / m_idfTotal + 1e-9) / 10;
    double score = TierWeight * share;
    if (!OtherLanguage(line.Path)) score += WordsOwnLanguageWeight;
    score += WordsMatchWeight * matches / m_idfTotal;
    return score;
}

double RelevanceScorer::Score(const ResultLine& line) const {
    FoldForRelevance(line.SortKey, m_title);
    return m_query.AllWords && m_words.size() > 1 ? WordsScore(m_title, line)
                                                  : PhraseScore(m_title, line);
}

void ScoreResults(std::vector<ResultLine>& lines, const RelevanceQuery& query) {
    const RelevanceScorer scorer(query);
    for (ResultLine& line : lines) line.Score = scorer.Score(line);
}
