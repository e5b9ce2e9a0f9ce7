#pragma once
// The index keeps each document's text compressed on its own, so that a
// search unpacks only the documents it must check: zstd with a dictionary
// trained on the collection's own texts (which share their navigation, their
// headings and their vocabulary), each frame carrying a checksum so that a
// damaged text is told, never compared.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TextPacker {
public:
    // dictionary: as Train made it, or empty for none. level: zstd's (the
    // same frames unpack at any level).
    explicit TextPacker(std::string dictionary, int level = DefaultLevel);
    static constexpr int DefaultLevel = 3;
    ~TextPacker();
    TextPacker(const TextPacker&) = delete;
    TextPacker& operator=(const TextPacker&) = delete;

    // A dictionary of at most capacity bytes from samples of the texts to be
    // packed; empty when the samples are too few or too alike to make one.
    static std::string Train(const std::vector<std::string>& samples, std::size_t capacity);

    const std::string& Dictionary() const { return m_dictionary; }

    std::string Pack(std::string_view text);
    // The same into packed (replaced), whose room is reused.
    void Pack(std::string_view text, std::string& packed);
    // Unpacks packed into text (replaced); false when packed is not a whole,
    // undamaged frame of this packer's dictionary.
    bool Unpack(std::string_view packed, std::string& text);

private:
    struct Contexts;
    std::string m_dictionary;
    std::unique_ptr<Contexts> m_contexts;
    std::string m_buffer;
};
