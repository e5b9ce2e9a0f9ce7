/*
 * Keeps a text as lines without their terminators, splitting bytes on loading and joining the
 * lines again on saving. CR, LF and CRLF are all accepted, but CRLF is written after every line,
 * so loading and saving can change a file's bytes. A bad index raises an error.
 */
#include "platform/line_list.h"

#include "platform/error.h"
#include "platform/file_loader.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "platform/translation.h"

namespace {
[[noreturn]] void RaiseIndexError(int index) {
    RaiseError("List index out of bounds (%d)", IntToStr(index));
}
}  // namespace

void LineList::SetText(std::string_view bytes) {
    m_lines.clear();
    // The text ends at the first NUL; with none, find gives npos and all of it is kept.
    bytes = bytes.substr(0, bytes.find('\0'));
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        m_lines.emplace_back(bytes.substr(start, i - start));
        // CRLF is one break: "a\r\n\nb" gives "a", "" and "b".
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Only an unterminated tail is left here, so "a\n" gives one line and empty input none.
    if (start < bytes.size()) m_lines.emplace_back(bytes.substr(start));
}

std::string LineList::Text() const {
    std::size_t size = 0;
    for (const std::string& line : m_lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : m_lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void LineList::LoadFromFile(const std::string& path) {
    // Whatever keeps the file from being read in full, the reader is told it
    // could not be opened.
    WholeFileLoader loader;
    std::string_view bytes;
    try {
        bytes = loader.Load(path);
    } catch (const EVolscoutError& error) {
        RaiseError(Translate("Messages", "Cannot open file %s"), path,
                   error.Reason().empty() ? std::string(error.what()) : error.Reason());
    }
    // Reached only after a successful load, so a failed one keeps the old lines.
    SetText(bytes);
}

void LineList::SaveToFile(const std::string& path) const {
    WriteFileReplacing(path, Text());
}

const std::string& LineList::operator[](int index) const {
    if (index < 0 || index >= Count()) RaiseIndexError(index);
    return m_lines[static_cast<std::size_t>(index)];
}

std::string& LineList::operator[](int index) {
    if (index < 0 || index >= Count()) RaiseIndexError(index);
    return m_lines[static_cast<std::size_t>(index)];
}

void LineList::Insert(int index, std::string line) {
    // Unlike in operator[], an index equal to Count() is valid and appends.
    if (index < 0 || index > Count()) RaiseIndexError(index);
    m_lines.insert(m_lines.begin() + index, std::move(line));
}
