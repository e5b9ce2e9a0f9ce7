#include "index/packed_text.h"

// The dictionary builder's parameters chosen here, not searched for.
#define ZDICT_STATIC_LINKING_ONLY
#include <zdict.h>
#include <zstd.h>

#include <new>

namespace {

// Level 9 packs the collection's texts a tenth smaller than level 3 with the
// dictionary, and unpacking costs the same at every level. The dictionaries
// are trained for this level.
constexpr int PackLevel = TextPacker::DefaultLevel;

}  // namespace

struct TextPacker::Contexts {
    ZSTD_CCtx* Packing = ZSTD_createCCtx();
    ZSTD_DCtx* Unpacking = ZSTD_createDCtx();
    ZSTD_CDict* PackingDictionary = nullptr;
    ZSTD_DDict* UnpackingDictionary = nullptr;
    ~Contexts() {
        ZSTD_freeCDict(PackingDictionary);
        ZSTD_freeDDict(UnpackingDictionary);
        ZSTD_freeCCtx(Packing);
        ZSTD_freeDCtx(Unpacking);
    }
};

TextPacker::TextPacker(std::string dictionary, int level)
    : m_dictionary(std::move(dictionary)), m_contexts(std::make_unique<Contexts>()) {
    if (m_contexts->Packing == nullptr || m_contexts->Unpacking == nullptr) throw std::bad_alloc();
    ZSTD_CCtx_setParameter(m_contexts->Packing, ZSTD_c_checksumFlag, 1);
    if (!m_dictionary.empty()) {
        m_contexts->PackingDictionary =
            ZSTD_createCDict(m_dictionary.data(), m_dictionary.size(), level);
        m_contexts->UnpackingDictionary =
            ZSTD_createDDict(m_dictionary.data(), m_dictionary.size());
        if (m_contexts->PackingDictionary == nullptr ||
            m_contexts->UnpackingDictionary == nullptr) {
            throw std::bad_alloc();
        }
        ZSTD_CCtx_refCDict(m_contexts->Packing, m_contexts->PackingDictionary);
        ZSTD_DCtx_refDDict(m_contexts->Unpacking, m_contexts->UnpackingDictionary);
    } else {
        ZSTD_CCtx_setParameter(m_contexts->Packing, ZSTD_c_compressionLevel, level);
    }
}

TextPacker::~TextPacker() = default;

std::string TextPacker::Train(const std::vector<std::string>& samples, std::size_t capacity) {
    std::string joined;
    std::vector<std::size_t> sizes;
    for (const std::string& sample : samples) {
        joined += sample;
        sizes.push_back(sample.size());
    }
    std::string dictionary(capacity, '\0');
    // ZDICT_trainFromBuffer tries several segment sizes and keeps the best:
    // on the real collection's texts and heads, one fixed size packs as well
    // (the heads a sixth better) in a third of the time, which the build
    // waits for with every thread idle.
    ZDICT_fastCover_params_t parameters{};
    parameters.k = 1024;
    parameters.d = 8;
    parameters.f = 20;
    parameters.accel = 1;
    parameters.zParams.compressionLevel = PackLevel;
    const std::size_t made = ZDICT_trainFromBuffer_fastCover(
        dictionary.data(), dictionary.size(), joined.data(), sizes.data(),
        static_cast<unsigned>(sizes.size()), parameters);
    if (ZDICT_isError(made)) return {};
    dictionary.resize(made);
    return dictionary;
}

std::string TextPacker::Pack(std::string_view text) {
    std::string packed;
    Pack(text, packed);
    return packed;
}

void TextPacker::Pack(std::string_view text, std::string& packed) {
    // Into a buffer kept from text to text (a fresh one of the full bound
    // for each would be filled with zeros and paged in for nothing), then
    // the few bytes made.
    const std::size_t bound = ZSTD_compressBound(text.size());
    if (m_buffer.size() < bound) m_buffer.resize(bound);
    const std::size_t size =
        ZSTD_compress2(m_contexts->Packing, m_buffer.data(), bound, text.data(), text.size());
    if (ZSTD_isError(size)) throw std::bad_alloc();  // only memory can fail with a full bound
    packed.assign(m_buffer.data(), size);
}

bool TextPacker::Unpack(std::string_view packed, std::string& text) {
    const unsigned long long size = ZSTD_getFrameContentSize(packed.data(), packed.size());
    // A frame this packer made states its size; a size beyond any document
    // the index would take is damage, not a text.
    if (size == ZSTD_CONTENTSIZE_UNKNOWN || size == ZSTD_CONTENTSIZE_ERROR ||
        size > (std::size_t{1} << 34)) {
        return false;
    }
    text.resize(static_cast<std::size_t>(size));
    const std::size_t made = ZSTD_decompressDCtx(m_contexts->Unpacking, text.data(), text.size(),
                                                 packed.data(), packed.size());
    if (ZSTD_isError(made) || made != size) {
        text.clear();
        return false;
    }
    return true;
}
