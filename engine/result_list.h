#pragma once
// TResultList: the result lines of one run, kept sorted by the locale
// comparison that ignores case while the run lasts. A line the comparison finds
// equal to one already held adds nothing. The hit recorder fills it; the search
// run writes the results page from it.

#include <map>
#include <string>
#include <vector>

#include "platform/collation.h"

struct TResultLine {
    std::string Line;   // SortKey followed by the link, as ordered
    std::string Title;  // the SortKey, which is also the link text
    std::string Path;   // the document's full path
};

class TResultList {
public:
    // collator must outlive the list.
    explicit TResultList(const TCollator& collator) : m_collator(collator) {}

    // Inserts in order; false (nothing added) when an equal line is held.
    bool Add(TResultLine line);

    int Count() const { return static_cast<int>(m_byKey.size()); }
    bool Empty() const { return m_byKey.empty(); }
    // In sorted order.
    const std::vector<TResultLine>& Lines() const;

private:
    const TCollator& m_collator;
    // The lines by their collation keys, so that an insert costs a search of
    // byte comparisons and moves no other line: a run with many thousands of
    // hits no longer takes time growing with their square.
    std::map<std::string, TResultLine> m_byKey;
    // Lines(), laid out again when asked for after a change.
    mutable std::vector<TResultLine> m_lines;
    mutable bool m_linesCurrent = true;
};
