#include "engine/result_list.h"

#include <algorithm>

bool TResultList::Add(TResultLine line) {
    std::string key = m_collator.SortKey(line.Line);
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    if (at != m_keys.end() && *at == key) return false;
    const auto index = at - m_keys.begin();
    m_keys.insert(at, std::move(key));
    m_lines.insert(m_lines.begin() + index, std::move(line));
    return true;
}
