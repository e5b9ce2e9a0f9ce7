/*
 * Joins two strings behind a one-byte tag and splits them again by that tag, refusing input whose
 * tag or size does not fit.
 */
#include "index/document_head.h"

#include <algorithm>

#include "engine/document_reader.h"

namespace {

// The first byte of a joined head: the first bytes are the first text's
// start, or both follow (the first bytes' size in four bytes, low first).
constexpr char Shared = 'S';
constexpr char Both = 'B';

}  // namespace

std::string JoinHead(std::string_view firstBytes, std::string_view firstText) {
    const std::size_t shared = std::min(DocumentReader::FirstBytesSize, firstText.size());
    std::string head;
    // Equal only if firstBytes is exactly this long, because SplitHead cuts it again by the same
    // rule.
    if (firstBytes == firstText.substr(0, shared)) {
        head.reserve(1 + firstText.size());
        head += Shared;
    } else {
        head.reserve(5 + firstBytes.size() + firstText.size());
        head += Both;
        // A size of 300 is written as the bytes 2C 01 00 00.
        for (int i = 0; i < 4; ++i)
            head += static_cast<char>((firstBytes.size() >> (8 * i)) & 0xFF);
        head.append(firstBytes);
    }
    head.append(firstText);
    return head;
}

bool SplitHead(std::string_view head, std::string& firstBytes, std::string& firstText) {
    if (head.empty()) return false;
    if (head.front() == Shared) {
        firstText.assign(head.substr(1));
        // Heads already stored rely on FirstBytesSize: with another value they would give back
        // different first bytes.
        firstBytes.assign(firstText, 0, std::min(DocumentReader::FirstBytesSize, firstText.size()));
        return true;
    }
    if (head.front() != Both || head.size() < 5) return false;
    std::size_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= std::size_t{static_cast<unsigned char>(head[1 + i])} << (8 * i);
    // The check above ensures five bytes, so this subtraction cannot wrap.
    if (size > head.size() - 5) return false;
    firstBytes.assign(head.substr(5, size));
    firstText.assign(head.substr(5 + size));
    return true;
}
