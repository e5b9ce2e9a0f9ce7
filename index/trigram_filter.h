#pragma once
// What narrows a search to the documents that can hold its text: the
// trigrams (runs of three characters) of the page text, folded as the search
// that folds the most folds it (case and accents ignored: accent_fold.h),
// white space as one space, so that any two texts some search takes for one
// another fold alike. A document whose folded text lacks a trigram of the
// folded search text cannot hold it; every other one is a candidate, checked
// by the comparison the full scan makes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// text (UTF-8; ill-formed bytes stand for U+FFFD) folded for the trigrams.
std::string FoldForTrigrams(std::string_view text);

class Charset;

// The text whose trigrams the index keeps of a document (folded by
// FoldForTrigrams): its page text, and where the filter's text holds an
// "&", the parts of that text around each reference, in UTF-8: the scan
// also compares the text with its references as they are written ("amp" is
// in "&amp;"), and those parts give every trigram the page text lacks
// (references_as_written.h).
std::string TrigramSource(std::string_view pageText, std::string_view filtered,
                          const Charset& charset);

// The trigrams (runs of three characters of the folded text) that every
// document holding each of terms must hold (terms: UTF-8, as the search
// compares them: the whole text, or its words with All Words), distinct and
// sorted; nullopt when no term is long enough to narrow anything, and every
// document is a candidate. Characters the old entity
// form of a search text writes as entities ("&", "<", ">", accented Latin
// letters...) are left out with the trigrams that hold them.
std::optional<std::vector<std::string>> TrigramQuery(const std::vector<std::string>& terms);
