#include "engine/result_list.h"

#include <algorithm>
#include <numeric>

bool ResultList::Add(ResultLine line, std::size_t walkOrder) {
    const auto [at, added] = m_paths.try_emplace(line.Path, m_lines.size());
    if (!added) {
        const std::size_t index = at->second;
        if (walkOrder < m_walkOrder[index]) {
            m_lines[index] = std::move(line);
            m_walkOrder[index] = walkOrder;
        }
        return false;
    }
    m_lines.push_back(std::move(line));
    m_walkOrder.push_back(walkOrder);
    return true;
}

std::vector<ResultLine> ResultList::TakeInPageOrder() {
    return TakeOrdered(false);
}

std::vector<ResultLine> ResultList::TakeInClassicOrder() {
    return TakeOrdered(true);
}

std::vector<ResultLine> ResultList::TakeOrdered(bool classic) {
    // Each key decoded once; a comparison then costs only the characters up
    // to the first difference that counts.
    struct Entry {
        Collator::Prepared Key;
        const std::string* Bytes;
        std::size_t Index;
    };
    std::vector<Entry> entries;
    entries.reserve(m_lines.size());
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const ResultLine& line = m_lines[i];
        entries.push_back(classic ? Entry{m_collator.Prepare(line.Line), &line.Line, i}
                                  : Entry{m_collator.PrepareUtf8(line.SortKey), &line.Path, i});
    }
    std::sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
        const int order = m_collator.Compare(a.Key, b.Key);
        return order != 0 ? order < 0 : *a.Bytes < *b.Bytes;
    });
    std::vector<ResultLine> ordered;
    ordered.reserve(entries.size());
    for (const Entry& entry : entries) ordered.push_back(std::move(m_lines[entry.Index]));
    m_lines.clear();
    m_walkOrder.clear();
    m_paths.clear();
    return ordered;
}
