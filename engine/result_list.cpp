#include "engine/result_list.h"

bool TResultList::Add(TResultLine line) {
    TCollator::TPrepared text = m_collator.Prepare(line.Line);
    return m_ordered.try_emplace(std::move(text), std::move(line)).second;
}

std::vector<TResultLine> TResultList::TakeLines() {
    std::vector<TResultLine> lines;
    lines.reserve(m_ordered.size());
    for (auto& entry : m_ordered) lines.push_back(std::move(entry.second));
    m_ordered.clear();
    return lines;
}
