#pragma once
// TResultList: the result lines of one run, kept sorted by the locale
// comparison that ignores case while the run lasts. A line the comparison finds
// equal to one already held adds nothing. The hit recorder fills it; the search
// run writes the results page from it.

#include <map>
#include <ranges>
#include <string>
#include <vector>

#include "platform/collation.h"

struct TResultLine {
    std::string Line;   // the title followed by the link, as ordered
    std::string Title;  // the link text
    std::string Path;   // the document's full path
};

class TResultList {
public:
    // collator must outlive the list.
    explicit TResultList(const TCollator& collator) : m_collator(collator) {}

    // Inserts in order; false (nothing added) when an equal line is held.
    bool Add(TResultLine line);

    int Count() const { return static_cast<int>(m_ordered.size()); }
    bool Empty() const { return m_ordered.empty(); }
    // In sorted order, as they are held: nothing is copied.
    auto Lines() const { return std::views::values(m_ordered); }
    // The lines in sorted order, moved out; the list is left empty.
    std::vector<TResultLine> TakeLines();

private:
    struct TCollationOrder {
        const TCollator* Collator;
        bool operator()(const TCollator::TPrepared& a, const TCollator::TPrepared& b) const {
            return Collator->Compare(a, b) < 0;
        }
    };

    const TCollator& m_collator;
    // The lines by their decoded text in the collator's order, so that an
    // insert costs a search of comparisons, each as far as the first
    // difference, and moves no other line: a run with many thousands of hits
    // takes no time growing with their square.
    std::map<TCollator::TPrepared, TResultLine, TCollationOrder> m_ordered{
        TCollationOrder{&m_collator}};
};
