#include "engine/result_list.h"

bool TResultList::Add(TResultLine line) {
    std::string key = m_collator.SortKey(line.Line);
    const bool added = m_byKey.try_emplace(std::move(key), std::move(line)).second;
    if (added) m_linesCurrent = false;
    return added;
}

const std::vector<TResultLine>& TResultList::Lines() const {
    if (!m_linesCurrent) {
        m_lines.clear();
        m_lines.reserve(m_byKey.size());
        for (const auto& [key, line] : m_byKey) m_lines.push_back(line);
        m_linesCurrent = true;
    }
    return m_lines;
}
