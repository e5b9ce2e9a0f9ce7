#pragma once
// ResultList: the documents found by one run, each once. The hit recorder
// fills it; the search run takes them out in the order of the page it writes:
// by relevance (engine/relevance.h), by title under the locale comparison
// that ignores case, or by path; documents whose titles compare equal by the
// bytes of their paths (of their lines for the classic page), so that no
// document is ever merged with another.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/search_match.h"
#include "engine/search_request.h"
#include "platform/collation.h"

struct ResultLine {
    std::string Line;          // the classic page's line: its title, then the link
    std::string ClassicTitle;  // the title as it stands in the document (the classic link text)
    std::string Title;         // the title as the page reads, in UTF-8, whole
    std::string SortKey;       // Title without a leading article, its number aligned when so configured
    std::string Path;          // the document's full path
    SearchMatch Match;        // where and how often it matched
    // Set when taken out in an order: the relevance score (more is better),
    // and the document's place (from 0) in relevance, title and path order,
    // with which a page re-orders itself.
    double Score = 0;
    std::size_t RelevancePlace = 0;
    std::size_t TitlePlace = 0;
    std::size_t PathPlace = 0;
};

struct RelevanceQuery;

class ResultList {
public:
    // collator must outlive the list.
    explicit ResultList(const Collator& collator) : m_collator(collator) {}

    // false (nothing added) when the same document is held already. A
    // document the walk meets twice (a file that is both a document and a
    // text file) keeps the line of the first meeting, walkOrder telling
    // which that was, whatever order the workers finish in.
    bool Add(ResultLine line, std::size_t walkOrder);
    // The same, met in the order added.
    bool Add(ResultLine line) { return Add(std::move(line), m_lines.size()); }

    int Count() const { return static_cast<int>(m_lines.size()); }
    bool Empty() const { return m_lines.empty(); }
    // The line added last.
    const ResultLine& Last() const { return m_lines.back(); }

    // The lines moved out, the list left empty, in order, each with its
    // score and places: by relevance (score descending, then as by title),
    // by SortKey then path, or by path (its bytes).
    std::vector<ResultLine> TakeInOrder(ResultOrder order, const RelevanceQuery& query);
    // By SortKey, then by path; or, for the classic page, by the whole
    // classic line, then by its bytes.
    std::vector<ResultLine> TakeInPageOrder();
    std::vector<ResultLine> TakeInClassicOrder();

private:
    std::vector<ResultLine> TakeOrdered(bool classic);
    // The indices of m_lines in title order (by SortKey, then path).
    std::vector<std::size_t> TitleOrder() const;
    std::vector<ResultLine> MoveOut(const std::vector<std::size_t>& order);

    const Collator& m_collator;
    std::vector<ResultLine> m_lines;
    std::vector<std::size_t> m_walkOrder;  // of each line
    std::unordered_map<std::string, std::size_t> m_paths;  // path -> index in m_lines
};
