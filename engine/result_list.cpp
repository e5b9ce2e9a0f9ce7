/*
 * Found documents are held once per path and handed out sorted, as long as indices into the line
 * vector stay stable. Adding keeps the line vector, the walk orders and the path map in step. Each
 * take method sorts a list of indices rather than the lines, then moves the lines out in that
 * order and empties the list. A list can therefore be taken once per filling, and what an order
 * needs must be stored in the lines before the move.
 */
#include "engine/result_list.h"

#include <algorithm>
#include <numeric>

#include "engine/relevance.h"

bool ResultList::Add(ResultLine line, std::size_t walkOrder) {
    // The path is copied in as the key, so the line can still be moved afterwards. The index
    // recorded is the one the line gets from push_back below.
    const auto [at, added] = m_paths.try_emplace(line.Path, m_lines.size());
    if (!added) {
        const std::size_t index = at->second;
        // The earliest meeting wins whatever the arrival order: with walk order 7 held, a 3
        // arriving later replaces the line in place, while a 9 is dropped. The path is the same,
        // so the map's index stays right.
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

std::vector<std::size_t> ResultList::TitleOrder() const {
    // Each key decoded once; a comparison then costs only the characters up
    // to the first difference that counts.
    struct Entry {
        Collator::Prepared Key;
        std::size_t Index;
    };
    std::vector<Entry> entries;
    entries.reserve(m_lines.size());
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        entries.push_back(Entry{m_collator.PrepareUtf8(m_lines[i].SortKey), i});
    }
    std::sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
        const int order = m_collator.Compare(a.Key, b.Key);
        // Paths are unique in the list, so this tie-break leaves no two entries equal and the
        // order is repeatable.
        return order != 0 ? order < 0 : m_lines[a.Index].Path < m_lines[b.Index].Path;
    });
    std::vector<std::size_t> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries) order.push_back(entry.Index);
    return order;
}

std::vector<ResultLine> ResultList::MoveOut(const std::vector<std::size_t>& order) {
    std::vector<ResultLine> ordered;
    ordered.reserve(order.size());
    for (const std::size_t index : order) ordered.push_back(std::move(m_lines[index]));
    // The moved-from lines still occupy the vector, and a path left in the map would make a later
    // Add take a new document for a duplicate.
    m_lines.clear();
    m_walkOrder.clear();
    m_paths.clear();
    return ordered;
}

std::vector<ResultLine> ResultList::TakeInOrder(ResultOrder order, const RelevanceQuery& query) {
    const std::size_t count = m_lines.size();
    const std::vector<std::size_t> byTitle = TitleOrder();
    // Title places come first because the score sort below breaks its ties with them.
    for (std::size_t place = 0; place < count; ++place) m_lines[byTitle[place]].TitlePlace = place;
    std::vector<std::size_t> byPath(count);
    std::iota(byPath.begin(), byPath.end(), std::size_t{0});
    std::sort(byPath.begin(), byPath.end(), [this](std::size_t a, std::size_t b) {
        return m_lines[a].Path < m_lines[b].Path;
    });
    for (std::size_t place = 0; place < count; ++place) m_lines[byPath[place]].PathPlace = place;
    // One scorer serves all lines in turn; it reuses mutable buffers, so it must not be shared
    // between threads.
    const RelevanceScorer scorer(query);
    for (ResultLine& line : m_lines) line.Score = scorer.Score(line);
    std::vector<std::size_t> byScore(count);
    std::iota(byScore.begin(), byScore.end(), std::size_t{0});
    std::sort(byScore.begin(), byScore.end(), [this](std::size_t a, std::size_t b) {
        const ResultLine& x = m_lines[a];
        const ResultLine& y = m_lines[b];
        // With titles B, A, C scored 5, 5, 9, the title places are 1, 0, 2 and the result is C, A,
        // B.
        return x.Score != y.Score ? x.Score > y.Score : x.TitlePlace < y.TitlePlace;
    });
    for (std::size_t place = 0; place < count; ++place) {
        m_lines[byScore[place]].RelevancePlace = place;
    }
    switch (order) {
        case ResultOrder::Title:
            return MoveOut(byTitle);
        case ResultOrder::Path:
            return MoveOut(byPath);
        case ResultOrder::Relevance:
            break;
    }
    return MoveOut(byScore);
}

std::vector<ResultLine> ResultList::TakeOrdered(bool classic) {
    if (!classic) return MoveOut(TitleOrder());
    // Each key decoded once; a comparison then costs only the characters up
    // to the first difference that counts.
    struct Entry {
        Collator::Prepared Key;
        // Points into m_lines, which stays untouched until MoveOut; the sort moves only the
        // entries.
        const std::string* Bytes;
        std::size_t Index;
    };
    std::vector<Entry> entries;
    entries.reserve(m_lines.size());
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const ResultLine& line = m_lines[i];
        entries.push_back(Entry{m_collator.Prepare(line.Line), &line.Line, i});
    }
    std::sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
        const int order = m_collator.Compare(a.Key, b.Key);
        return order != 0 ? order < 0 : *a.Bytes < *b.Bytes;
    });
    std::vector<std::size_t> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries) order.push_back(entry.Index);
    return MoveOut(order);
}
