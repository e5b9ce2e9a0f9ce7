#pragma once
// LineList: the ordered list of text lines in which every file of the program
// is read and written (configuration, settings, results page).

#include <string>
#include <string_view>
#include <vector>

class LineList {
public:
    // Empties the list and cuts bytes into lines at CR LF, a lone CR and a
    // lone LF (LF CR is two breaks); a last line without a break counts, a
    // break at the very end adds no empty line; the first NUL ends the text.
    void SetText(std::string_view bytes);
    // Every line followed by CR LF, the last included; "" for an empty list.
    std::string Text() const;

    // Throws "Cannot open file %s" (with path) when the file cannot be read.
    void LoadFromFile(const std::string& path);
    // Writes Text() to path, replacing the file as a whole: it is written
    // beside it first and renamed over it, so a failure never leaves a
    // truncated file. Throws "Cannot create file %s"; the folder is not created.
    void SaveToFile(const std::string& path) const;

    int Count() const { return static_cast<int>(m_lines.size()); }
    bool Empty() const { return m_lines.empty(); }
    // Throw "List index out of bounds (%d)" outside 0 .. Count() - 1.
    const std::string& operator[](int index) const;
    std::string& operator[](int index);
    void Add(std::string line) { m_lines.push_back(std::move(line)); }
    // index may be Count() (append); outside 0 .. Count() it throws.
    void Insert(int index, std::string line);
    void Clear() { m_lines.clear(); }

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};
