#include "engine/scan_window.h"

#include <cstring>

namespace {

std::array<unsigned char, 256> MakeIdentityTable() {
    std::array<unsigned char, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<unsigned char>(i);
    return table;
}

}  // namespace

const std::array<unsigned char, 256> IdentityTable = MakeIdentityTable();

std::size_t FillWindow(std::string_view data, TFilterState& state, bool hypertext,
                       const std::array<unsigned char, 256>& fold, char* window,
                       std::size_t length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const std::size_t size = data.size();
    std::size_t position = state.Position;
    bool previousIsSpace = state.PreviousIsSpace;
    while (position < size) {
        const unsigned char b = bytes[position++];
        if (hypertext && b == '<') {
            // A tag vanishes without leaving a space; an unclosed one runs to the end.
            const void* close = std::memchr(bytes + position, '>', size - position);
            position =
                close != nullptr
                    ? static_cast<std::size_t>(static_cast<const unsigned char*>(close) - bytes) + 1
                    : size;
            previousIsSpace = false;
        } else {
            // Every byte below 33 counts as white space, and a run of it as one
            // space. Written without a branch: the space is always stored and
            // kept only when the previous byte was not one.
            const bool isSpace = b < 33;
            window[length] = static_cast<char>(isSpace ? ' ' : fold[b]);
            length += !(isSpace && previousIsSpace);
            previousIsSpace = isSpace;
        }
        if (length == WindowSize) break;
    }
    state.Position = position;
    state.PreviousIsSpace = previousIsSpace;
    return length;
}

void LineListText(std::string_view data, const std::array<unsigned char, 256>& fold,
                  std::string& out, std::size_t maxLength) {
    // An empty file may come as a null pointer, which memchr must never see.
    const void* nul = data.empty() ? nullptr : std::memchr(data.data(), '\0', data.size());
    const std::size_t end =
        nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - data.data())
                       : data.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    // Every byte gives at most two characters (a lone break becomes CR LF),
    // and an unbroken last line gains one CR LF.
    const std::size_t worst = end * 2 + 2;
    out.resize(maxLength < worst ? maxLength + 2 : worst);
    char* text = out.data();
    std::size_t length = 0;
    for (std::size_t i = 0; i < end && length < maxLength; ++i) {
        const unsigned char b = bytes[i];
        if (b == '\r' || b == '\n') {
            text[length++] = '\r';
            text[length++] = '\n';
            if (b == '\r' && i + 1 < end && bytes[i + 1] == '\n') ++i;
        } else {
            text[length++] = static_cast<char>(fold[b]);
        }
    }
    if (end > 0 && length < maxLength && bytes[end - 1] != '\r' && bytes[end - 1] != '\n') {
        text[length++] = '\r';
        text[length++] = '\n';
    }
    out.resize(length < maxLength ? length : maxLength);
}

bool ContainsNeedle(std::string_view text, std::string_view needle) {
    return !needle.empty() && text.find(needle) != std::string_view::npos;
}
