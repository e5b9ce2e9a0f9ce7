#pragma once
// DocumentReader: reads one document at a time into its text, in its own
// encoding: the bytes as they stand where the encoding is ASCII-based (the
// byte-order mark dropped), else read into UTF-8. A document larger than the
// piece size is read piece by piece, so that memory stays flat whatever its
// size; the bytes that tell its encoding come first, and a character a
// piece cuts is completed with the next. The file scanner compares what it
// reads; nothing here knows what is searched for.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/charset.h"
#include "platform/dir_listing.h"
#include "platform/file_loader.h"

struct UConverter;

class DocumentReader {
public:
    DocumentReader();
    ~DocumentReader();
    DocumentReader(const DocumentReader&) = delete;
    DocumentReader& operator=(const DocumentReader&) = delete;

    // Reads the document's first piece (the whole document when it is no
    // larger than the piece size) and gives its text. With folder (the open
    // folder of fullPath), the file is opened relative to it. Throws "Cannot
    // open file %s", "Stream read error" or "Cannot read the encoding %s".
    std::string_view Open(const std::string& fullPath, const std::string& name,
                          const OpenFolder* folder, bool hypertext);
    // More pieces follow the one read last.
    bool More() const { return m_loader.More(); }
    // The text of the next piece; only while More().
    std::string_view Next();
    // The bytes of the document before the piece read last.
    std::uint64_t Consumed() const { return m_consumed; }

    // The document's character set, as far as it is known: a document of
    // ASCII so far is read as ASCII-based until its first byte past ASCII.
    const Charset& TextCharset() const { return *m_charset; }
    // The start of its text (TitleSourceSize bytes at most), from which the
    // title is read; valid until the next Open.
    std::string_view FirstText() const { return m_firstText; }
    // Its first bytes as stored (FirstBytesSize at most).
    std::string_view FirstBytes() const { return m_firstBytes; }

    // Documents larger than the piece size are read piece by piece; tests
    // make the pieces small.
    static constexpr std::size_t DefaultPieceSize = 4 << 20;
    static constexpr std::size_t FirstBytesSize = 1001;
    void SetPieceSize(std::size_t size) { m_pieceSize = size; }
    std::size_t PieceSize() const { return m_pieceSize; }

    // While the files come from the disk rather than the page cache (the
    // last ones had to wait for it), has the kernel start reading the few of
    // a folder's files that follow the one at index, to be read soon.
    // nameAt(i) gives the name of file i of count; asked: the files before
    // it have been asked for, kept from call to call. folder may be null.
    template <typename NameAt>
    void ReadAheadOf(const OpenFolder* folder, const std::string& folderPath, std::size_t count,
                     std::size_t index, std::size_t& asked, NameAt nameAt) {
        if (!m_loader.ReadsFromDisk()) return;
        const std::size_t end = std::min(count, index + 1 + ReadAheadFiles);
        for (asked = std::max(asked, index + 1); asked < end; ++asked) {
            const std::string& name = nameAt(asked);
            if (folder != nullptr) {
                m_loader.ReadAhead(*folder, name, folderPath + name);
            } else {
                m_loader.ReadAhead(folderPath + name);
            }
        }
    }
    // How many files are asked for ahead of the one being read while they
    // come from the disk.
    static constexpr std::size_t ReadAheadFiles = 8;

private:
    // The text of a piece with ASCII where ASCII is: its bytes after any
    // byte-order mark, or those read into UTF-8; first: the document's first
    // piece, whose bytes tell its encoding.
    std::string_view PieceText(std::string_view piece, bool first, bool hypertext);
    // data in the character set found last, read into UTF-8 where needed;
    // continued: data is the next piece of the document read last.
    std::string_view ConvertedText(std::string_view data, bool continued);

    WholeFileLoader m_loader;
    std::size_t m_pieceSize = DefaultPieceSize;
    bool m_hypertext = true;
    std::uint64_t m_consumed = 0;
    std::size_t m_pieceBytes = 0;  // of the piece read last
    const Charset* m_charset;
    bool m_undecided = false;  // the document's set is not yet known (ASCII so far)
    // The bytes of a character the first piece may cut while the set is not
    // yet known, read again with the next piece.
    std::string m_cut;
    std::map<std::string, UConverter*> m_converters;
    std::u16string m_utf16;
    std::string m_converted;
    // The start of a document read in pieces, kept while its later pieces
    // take the buffers' place; a document read whole is seen in place.
    std::string m_firstTextCopy;
    std::string m_firstRawCopy;
    std::string_view m_firstText;
    std::string_view m_firstBytes;
};

// How much of a document's text its title is looked for in.
inline constexpr std::size_t TitleSourceSize = 4096;
