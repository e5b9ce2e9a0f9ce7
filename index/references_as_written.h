#pragma once
// The parts of a document's text around its references as they are written
// ("&amp;", "&#233;"), for the trigrams the index keeps beside those of the
// page text. The page text has each reference decoded and is otherwise the
// filter's text: only a trigram that takes a character of a reference as
// written, or one whose characters the decoding changes, is missing from it.
// Such a trigram lies within each reference, the characters that join its
// end, two characters after those and three before the "&" (the last of
// which a decoded mark may join in the page text): those parts are given,
// each as it stands in the text, so that the trigrams of the page text and
// of the parts together hold every trigram of the whole text as written,
// folded (FoldForTrigrams), in a fraction of its length.

#include <string>
#include <string_view>

class Charset;

// Appends to out, each after a space, the parts of filtered (the filter's
// text, in charset) around each "&", in UTF-8.
void AppendAroundReferences(std::string_view filtered, const Charset& charset, std::string& out);
