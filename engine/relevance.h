#pragma once
// Relevance: how well a found document answers the search text, as one
// number (more is better), computed once the run is over, when the whole
// result list is known. The order it gives was chosen by measuring on a
// judged set of searches over real documentation (bench/judge-order):
//
// 1. The title, case- and accent-folded and cut into parts (at " - ", " — ",
//    "|", ": ", "(", ")", ". "): a part that is the text, or a qualified name
//    ending in it ("std::vector", "java.util.HashMap"), first; then a part
//    that starts with the text ending a word there ("install django" for
//    "install", not "installation"); then a title that holds it anywhere.
//    For All Words, the share of the words the title holds, each word
//    weighed by its rarity (idf: log((N + 1) / (df + 0.5)) over the files
//    searched).
// 2. A document in a folder named by a language other than the reader's
//    ("de-DE/", "fr/") after the others: translated handbooks keep many
//    titles in English, and the reader's own copy should come first.
// 3. Among titles that are the text, the least qualified name first
//    ("std::unordered_map" before "std::unordered_map::unordered_map").
// 4. The file name is, or holds, the text ("pathlib.html", "sql-vacuum.html").
// 5. The matches, saturating (m / (m + 5)), so that one very long page does
//    not win on its length alone; for All Words the idf-weighted sum over the
//    words, so that a rare word counts more than a common one.
// Ties keep the title order, then the path.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ResultLine;

// UTF-8 text folded as a search that ignores case and accents folds it
// (accent_fold.h), runs of white space as one space and none at either end.
std::string FoldForRelevance(std::string_view text);
// The same into folded (its room reused).
void FoldForRelevance(std::string_view text, std::string& folded);

// The language a folder name stands for ("de" for "de-DE", "pt_BR" or "de"),
// "" when the name is not a language tag of a translated collection.
std::string_view FolderLanguage(std::string_view folder);

// What the score of a run's documents depends on besides each document.
struct RelevanceQuery {
    std::string SearchText;  // UTF-8, as typed
    bool AllWords = false;
    // The reader's language ("en", "de"...): documents under a folder of
    // another language come after the others. "" turns the rule off.
    std::string ReaderLanguage;
    // The collection's folder, ending in a separator: only the folders under
    // it are read for a language.
    std::string Collection;
    // For All Words: how many of the files searched hold each word (in the
    // order of SearchTerms), and how many files were searched.
    std::vector<std::size_t> TermDocuments;
    std::size_t FilesSearched = 0;
};

class RelevanceScorer {
public:
    explicit RelevanceScorer(const RelevanceQuery& query);

    // The score of one document (its sort title, path and matches).
    double Score(const ResultLine& line) const;

private:
    double PhraseScore(std::string_view foldedTitle, const ResultLine& line) const;
    double WordsScore(std::string_view foldedTitle, const ResultLine& line) const;
    bool OtherLanguage(std::string_view path) const;
    int NameTier(std::string_view path) const;

    RelevanceQuery m_query;
    std::string m_text;                // folded
    std::string m_looseText;           // folded, with - _ . / : as spaces
    std::vector<std::string> m_words;  // folded, for All Words
    std::vector<double> m_idf;         // of each word
    double m_idfTotal = 0;
    // Room reused from one document to the next.
    mutable std::string m_title;
    mutable std::string m_scratch;
    mutable std::string m_stem;
};

// Sets the Score of every line.
void ScoreResults(std::vector<ResultLine>& lines, const RelevanceQuery& query);
