#include "engine/document_reader.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include "engine/document_encoding.h"
#include "platform/error.h"
#include "platform/utf8.h"

DocumentReader::DocumentReader() : m_charset(&Charset::ForEncoding("windows-1252")) {}

DocumentReader::~DocumentReader() {
    for (auto& entry : m_converters) ucnv_close(entry.second);
}

std::string_view DocumentReader::Open(const std::string& fullPath, const std::string& name,
                                      const OpenFolder* folder, bool hypertext) {
    m_hypertext = hypertext;
    m_consumed = 0;
    m_cut.clear();
    const std::string_view piece = folder != nullptr
                                       ? m_loader.Load(*folder, name, fullPath, m_pieceSize)
                                       : m_loader.Load(fullPath, m_pieceSize);
    m_pieceBytes = piece.size();
    if (m_loader.More()) {
        // The next piece takes the place of this one.
        m_firstRawCopy.assign(piece.substr(0, FirstBytesSize));
        m_firstBytes = m_firstRawCopy;
    } else {
        m_firstBytes = piece.substr(0, FirstBytesSize);
    }
    const std::string_view text = PieceText(piece, true, hypertext);
    m_firstText = text.substr(0, TitleSourceSize);
    if (m_loader.More()) {
        m_firstTextCopy.assign(m_firstText);
        m_firstText = m_firstTextCopy;
    }
    return text;
}

std::string_view DocumentReader::Next() {
    m_consumed += m_pieceBytes;
    const std::string_view piece = m_loader.LoadMore(0);
    m_pieceBytes = piece.size();
    return PieceText(piece, false, m_hypertext);
}

std::string_view DocumentReader::PieceText(std::string_view piece, bool first, bool hypertext) {
    const bool more = m_loader.More();
    if (first) {
        const DocumentEncoding encoding = DetectEncoding(piece, hypertext, more);
        m_charset = &Charset::ForEncoding(encoding.Name);
        m_undecided = encoding.Undecided;
        const std::string_view text = ConvertedText(piece.substr(encoding.BomSize), false);
        if (m_undecided && HasHighBytes(piece)) {
            // Still undecided with a byte past ASCII: the first piece ends in
            // a character the next may complete, and its last bytes are read
            // again with that piece when the set is decided.
            m_cut.assign(piece.substr(piece.size() - std::min<std::size_t>(3, piece.size())));
        }
        return text;
    }
    if (m_undecided && (HasHighBytes(piece) || !m_cut.empty())) {
        // The first bytes past ASCII decide between the two sets that read
        // ASCII alike.
        const std::string_view bytes =
            m_cut.empty() ? piece : std::string_view(m_cut.append(piece));
        bool hasHighBytes = false;
        const bool utf8 = ReadsAsUtf8(bytes, more, hasHighBytes);
        if (utf8 || hasHighBytes) {
            m_charset = &Charset::ForEncoding(utf8 ? "UTF-8" : "windows-1252");
            m_undecided = false;
            m_cut.clear();
        } else {
            // The only bytes past ASCII are those of a character the piece
            // cuts at its end: the next piece decides.
            const std::size_t tail = std::min<std::size_t>(3, bytes.size());
            m_cut = std::string(bytes.substr(bytes.size() - tail));
        }
    }
    return ConvertedText(piece, true);
}

std::string_view DocumentReader::ConvertedText(std::string_view data, bool continued) {
    if (m_charset->Kind() != CharsetKind::Converted) return data;

    UConverter*& converter = m_converters[m_charset->Name()];
    UErrorCode status = U_ZERO_ERROR;
    if (converter == nullptr) converter = ucnv_open(m_charset->Name().c_str(), &status);
    if (U_FAILURE(status) || converter == nullptr) RaiseEncodingUnreadable(m_charset->Name());
    // A piece that follows another of the same document goes on from the
    // bytes of a character the last one cut; one that more pieces follow
    // keeps the bytes of the character it cuts for the next.
    if (!continued) ucnv_reset(converter);
    // Every byte gives at most one UTF-16 unit, and every unit at most three
    // UTF-8 bytes; the slack takes the character a piece before cut.
    m_utf16.resize(data.size() + 16);
    UChar* target = m_utf16.data();
    const char* source = data.data();
    ucnv_toUnicode(converter, &target, m_utf16.data() + m_utf16.size(), &source,
                   data.data() + data.size(), nullptr, !m_loader.More(), &status);
    if (U_FAILURE(status)) RaiseEncodingUnreadable(m_charset->Name());
    const auto units = static_cast<int32_t>(target - m_utf16.data());
    m_converted.resize(3 * static_cast<std::size_t>(units) + 16);
    int32_t length = 0;
    u_strToUTF8WithSub(m_converted.data(), static_cast<int32_t>(m_converted.size()), &length,
                       m_utf16.data(), units, 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) RaiseEncodingUnreadable(m_charset->Name());
    m_converted.resize(static_cast<std::size_t>(length));
    return m_converted;
}
