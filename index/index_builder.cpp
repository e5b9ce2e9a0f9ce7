#include "index/index_builder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "engine/charset.h"
#include "engine/collection_listing.h"
#include "engine/directory_walk.h"
#include "engine/document_reader.h"
#include "engine/file_scanner.h"
#include "engine/markup_filter.h"
#include "engine/page_text.h"
#include "engine/scan_pool.h"
#include "index/document_head.h"
#include "index/packed_text.h"
#include "index/trigram_filter.h"
#include "index/trigram_postings.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/thread_start.h"
#include "platform/translation.h"

namespace {

// A new index's dictionary: trained on up to this many documents spread
// over the collection (its parts differ: the first documents alone would
// teach it one part's words), their texts up to SampleBytes.
constexpr std::size_t SampleDocuments = 2000;
constexpr std::size_t SampleBytes = 12 << 20;
constexpr std::size_t DictionaryCapacity = 110 << 10;
// zstd's level for the texts. On the real collection level 2 packs them 6 %
// larger (3.3 MB) in a fifth less time, which leaves the index at 14.8-14.9 %
// of the collection's bytes, too near the 15 % it is meant to stay under;
// level 3 keeps it at 14.4 %.
constexpr int TextLevel = 3;
constexpr std::size_t HeadDictionaryCapacity = 64 << 10;
// An update that would take out more than this share of the index in place
// (changed or gone), and many documents, makes it anew instead: a
// dictionary trained on what the collection has become.
constexpr std::size_t UpdateAtMostOneIn = 4;
constexpr std::size_t ManyToRemove = 1000;
// Documents read ahead of the one being written, per reading thread.
constexpr std::size_t AheadPerThread = 16;
// Documents the kernel is asked to read ahead of those being read while they
// come from the disk, per reading thread; and of the dictionary's sample
// (spread over the collection: a wait for the disk each).
constexpr std::size_t ReadAheadPerThread = 16;
constexpr std::size_t SampleAhead = 64;

// A document the walk listed.
struct ListedDocument {
    DocumentIdentity Identity;
    std::string FullPath;
    std::string Name;
};

// What a reading thread makes of one document.
struct Harvest {
    bool Readable = false;
    std::string Reason;  // when not
    StoredDocument Document;
    std::vector<std::uint64_t> Trigrams;  // the keys of its trigrams
    bool Packed = false;                  // Document's text and head are packed

    // Empty, its buffers keeping their room.
    void Clear() {
        Readable = false;
        Reason.clear();
        Document.Charset.clear();
        Document.Head.clear();
        Document.Text.clear();
        Trigrams.clear();
        Packed = false;
    }
};

// The harvests of the documents written, given back for the next ones: a
// document costs no allocation (and no fresh pages from the kernel) once
// their buffers have grown.
class HarvestPool {
public:
    // most: harvests kept at most (those in flight at once suffice).
    explicit HarvestPool(std::size_t most) : m_most(most) {}

    std::unique_ptr<Harvest> Take() {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_free.empty()) {
                std::unique_ptr<Harvest> harvest = std::move(m_free.back());
                m_free.pop_back();
                return harvest;
            }
        }
        return std::make_unique<Harvest>();
    }

    void Give(std::unique_ptr<Harvest> harvest) {
        // One that held a very large document gives its memory back.
        if (harvest->Document.Text.capacity() + harvest->Document.Head.capacity() +
                harvest->Trigrams.capacity() * sizeof(std::uint64_t) >
            MostKeptBytes) {
            return;
        }
        harvest->Clear();
        const std::lock_guard lock(m_mutex);
        if (m_free.size() < m_most) m_free.push_back(std::move(harvest));
    }

private:
    static constexpr std::size_t MostKeptBytes = 4 << 20;
    const std::size_t m_most;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Harvest>> m_free;
};

// Reads documents into what the index keeps of them; one per thread.
class DocumentHarvester {
public:
    DocumentHarvester(std::size_t pieceSize, const std::atomic<bool>& halt) : m_halt(halt) {
        if (pieceSize > 0) m_reader.SetPieceSize(pieceSize);
    }

    // While the documents come from the disk, has the kernel start reading
    // those of [from, to) (pathAt(i) gives the path of document i).
    template <typename PathAt>
    void ReadAhead(std::size_t from, std::size_t to, PathAt pathAt) {
        // DocumentReader asks for a few at a time, after index.
        for (std::size_t asked = from; asked < to;) {
            const std::size_t before = asked;
            m_reader.ReadAheadOf(nullptr, "", to, asked - 1, asked, pathAt);
            if (asked == before) return;  // the files come from the page cache
        }
    }

    // Reads listed into harvest (empty); its text and head packed with
    // packers when given, else kept as they are.
    void Read(const ListedDocument& listed, Harvest& harvest, TextPacker* packer = nullptr,
              TextPacker* headPacker = nullptr) {
        harvest.Document.Identity = listed.Identity;
        try {
            ReadInto(listed, harvest);
            if (packer != nullptr) {
                packer->Pack(Filtered(), harvest.Document.Text);
                headPacker->Pack(m_head, harvest.Document.Head);
                harvest.Packed = true;
            } else {
                harvest.Document.Text.assign(Filtered());
                harvest.Document.Head.assign(m_head);
            }
            harvest.Readable = true;
        } catch (const EVolscoutError& error) {
            // As a search reports a document it cannot read.
            harvest.Reason = error.Reason().empty() ? error.what() : error.Reason();
        } catch (const std::bad_alloc&) {
            harvest.Reason = NotEnoughMemoryText();
        }
    }

private:
    void ReadInto(const ListedDocument& listed, Harvest& harvest) {
        const bool hypertext = listed.Identity.Hypertext;
        std::string_view text = m_reader.Open(listed.FullPath, listed.Name, nullptr, hypertext);
        // Into a buffer kept from document to document: sized anew for each,
        // it would be filled with zeros first (the filter needs none). One
        // that a very large document grew is given back.
        if (m_filtered.size() > MostKeptFiltered) std::string().swap(m_filtered);
        std::size_t length = 0;
        m_filteredLength = 0;
        // A document read whole has its page text from the filter's text
        // (filtered once); one read in pieces, piece by piece beside it.
        const bool whole = !m_reader.More();
        m_page.clear();
        m_carry.clear();
        if (!whole) m_pageReader.Start(hypertext);
        MarkupFilterState state;
        for (;;) {
            const bool more = m_reader.More();
            if (!whole) m_page.append(m_pageReader.Read(text, m_reader.TextCharset(), !more));
            // The filter's text piece by piece as the full scan takes it: a
            // tag whose name a piece cuts is read whole with the next, and
            // the filter's state goes on from piece to piece.
            std::string_view part = text;
            if (!m_carry.empty()) {
                m_joined.assign(m_carry).append(text);
                m_carry.clear();
                part = m_joined;
            }
            if (more && hypertext) {
                const std::size_t cut = MarkupCarryStart(part);
                m_carry.assign(part.substr(cut));
                part = part.substr(0, cut);
            }
            if (m_filtered.size() < length + part.size() + 1 + FilterSlack) {
                m_filtered.resize(length + part.size() + 1 + FilterSlack);
            }
            state.Position = 0;
            length = FilterMarkup(part, state, hypertext, m_filtered.data(), length,
                                  length + part.size() + 1);
            m_filteredLength = length;
            if (!more) break;
            if (m_halt.load(std::memory_order_relaxed)) return;
            text = m_reader.Next();
        }
        const std::string_view filtered = Filtered();
        if (whole) ReadFilteredPageText(filtered, m_reader.TextCharset(), hypertext, m_page);
        harvest.Document.Charset = m_reader.TextCharset().Name();
        m_head = JoinHead(m_reader.FirstBytes(), m_reader.FirstText());
        const std::span<const std::uint64_t> keys =
            m_keys.OfText(TrigramSource(m_page, filtered, m_reader.TextCharset()));
        harvest.Trigrams.assign(keys.begin(), keys.end());
    }

    const std::atomic<bool>& m_halt;
    DocumentReader m_reader;
    PageTextReader m_pageReader;
    TrigramKeys m_keys;
    std::string m_page;
    std::string m_carry;
    std::string m_joined;
    std::string_view Filtered() const { return {m_filtered.data(), m_filteredLength}; }

    // The document's filter's text (its first m_filteredLength bytes) and
    // head, before they are packed.
    std::string m_filtered;
    std::size_t m_filteredLength = 0;
    static constexpr std::size_t MostKeptFiltered = 16 << 20;
    std::string m_head;
};

// The documents the reading threads are about to read, asked of the kernel
// ahead of them (each once, whichever thread asks) while they come from
// the disk: a thread that reads them one after the other would otherwise
// wait for the disk at every document.
class ReadAheadCursor {
public:
    ReadAheadCursor(std::size_t count, std::size_t ahead) : m_count(count), m_ahead(ahead) {}

    // Before document k is read: the range to ask for, empty when asked.
    std::pair<std::size_t, std::size_t> Before(std::size_t k) {
        const std::size_t want = std::min(m_count, k + 1 + m_ahead);
        std::size_t from = m_asked.load(std::memory_order_relaxed);
        while (from < want && !m_asked.compare_exchange_weak(from, want)) {
        }
        from = std::max(from, k + 1);
        return {from, std::max(from, want)};
    }

private:
    const std::size_t m_count;
    const std::size_t m_ahead;
    std::atomic<std::size_t> m_asked{0};
};

// The workers of the threads of RunInOrder, kept past their threads' end
// (what they gathered is taken once all are done).
template <typename Worker>
class Workers {
public:
    template <typename... Arguments>
    Worker& Make(Arguments&&... arguments) {
        auto worker = std::make_unique<Worker>(std::forward<Arguments>(arguments)...);
        const std::lock_guard lock(m_mutex);
        m_workers.push_back(std::move(worker));
        return *m_workers.back();
    }
    // Once the threads are joined.
    std::vector<std::unique_ptr<Worker>>& All() { return m_workers; }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Worker>> m_workers;
};

void Pack(Harvest& harvest, TextPacker& packer, TextPacker& headPacker) {
    if (!harvest.Readable || harvest.Packed) return;
    std::string packed;
    packer.Pack(harvest.Document.Text, packed);
    harvest.Document.Text.swap(packed);
    headPacker.Pack(harvest.Document.Head, packed);
    harvest.Document.Head.swap(packed);
    harvest.Packed = true;
}

// Runs job(worker, k) for k in [0, count) on threads threads, each with a
// worker of its own (makeWorker, which keeps it), each taking its k in
// ascending order, and hands the results to consume on the
// calling thread in the order of k, at most ahead results ahead of it. Stops
// once halt is set; rethrows what a job or consume threw.
template <typename Worker>
void RunInOrder(std::size_t count, int threads, std::size_t ahead, const std::atomic<bool>& halt,
                const std::function<Worker&()>& makeWorker,
                const std::function<std::unique_ptr<Harvest>(Worker&, std::size_t)>& job,
                const std::function<void(std::size_t, std::unique_ptr<Harvest>)>& consume) {
    std::mutex mutex;
    std::condition_variable resultReady;
    std::condition_variable roomReady;
    std::vector<std::unique_ptr<Harvest>> results(count);
    std::size_t next = 0;
    std::size_t consumed = 0;
    bool stop = false;
    std::exception_ptr failure;
    const auto stopWith = [&](std::exception_ptr error) {
        {
            const std::lock_guard lock(mutex);
            if (!failure) failure = std::move(error);
            stop = true;
        }
        resultReady.notify_all();
        roomReady.notify_all();
    };
    const auto work = [&] {
        try {
            Worker& worker = makeWorker();
            for (;;) {
                std::size_t k = 0;
                {
                    std::unique_lock lock(mutex);
                    roomReady.wait(
                        lock, [&] { return stop || next >= count || next < consumed + ahead; });
                    if (stop || next >= count) return;
                    k = next++;
                }
                if (halt.load(std::memory_order_relaxed)) {
                    stopWith(nullptr);
                    return;
                }
                std::unique_ptr<Harvest> result = job(worker, k);
                {
                    const std::lock_guard lock(mutex);
                    results[k] = std::move(result);
                }
                resultReady.notify_all();
            }
        } catch (...) {
            stopWith(std::current_exception());
        }
    };
    std::vector<std::thread> started;
    // Joined on every way out, an exception's included.
    struct Join {
        std::vector<std::thread>& Threads;
        const std::function<void()> Stop;
        ~Join() {
            Stop();
            for (std::thread& thread : Threads) thread.join();
        }
    } join{started, [&] { stopWith(nullptr); }};
    try {
        for (int i = 0; i < threads; ++i) started.push_back(StartThread(work));
    } catch (const std::system_error&) {
        // Those the system gave do the work; with none, this thread does.
    }
    if (started.empty()) {
        Worker& worker = makeWorker();
        for (std::size_t k = 0; k < count && !halt.load(std::memory_order_relaxed); ++k) {
            consume(k, job(worker, k));
        }
        return;
    }
    for (std::size_t k = 0; k < count; ++k) {
        std::unique_ptr<Harvest> result;
        {
            std::unique_lock lock(mutex);
            while (!results[k] && !stop) {
                resultReady.wait_for(lock, std::chrono::milliseconds(50));
                if (halt.load(std::memory_order_relaxed)) break;
            }
            if (failure) std::rethrow_exception(failure);
            if (!results[k]) return;  // halted
            result = std::move(results[k]);
            consumed = k + 1;
        }
        roomReady.notify_all();
        consume(k, std::move(result));
        if (halt.load(std::memory_order_relaxed)) return;
    }
}

// The documents any search of the collection could scan, in the order the
// walk meets them, each with its size and time; the folders and documents
// that cannot be examined go to unreadable, with the number of documents
// listed before them.
std::vector<ListedDocument> ListCollection(
    const IndexBuildRequest& request, const std::atomic<bool>& halt,
    std::vector<std::pair<std::size_t, UnreadableFile>>& unreadable) {
    std::vector<ListedDocument> listed;
    struct WalkEvents : SearchEvents {
        std::vector<ListedDocument>& Listed;
        std::vector<std::pair<std::size_t, UnreadableFile>>& Unreadable;
        WalkEvents(std::vector<ListedDocument>& listed,
                   std::vector<std::pair<std::size_t, UnreadableFile>>& unreadable)
            : Listed(listed), Unreadable(unreadable) {}
        void FileUnreadable(const UnreadableFile& file) override {
            Unreadable.push_back({Listed.size(), file});
        }
    } events(listed, unreadable);
    ListingWalk listingWalk(request.Config, request.Collection, events, halt);
    DirectoryWalk& walk = listingWalk.Walk();
    const std::string& collection = request.Collection;
    walk.SetFileAction([&](const std::string& folder, const std::string& name, FileMode mode) {
        // A scope may name a folder outside the collection: a search reads
        // it from there, never from the index.
        if (!folder.starts_with(collection)) return;
        ListedDocument document;
        document.FullPath = folder + name;
        // The index itself (and a build's part of it) under a pattern that
        // takes its name is no document of the collection.
        if (document.FullPath == request.IndexPath ||
            document.FullPath.starts_with(request.IndexPath + ".part-")) {
            return;
        }
        document.Name = name;
        document.Identity.Path = folder.substr(collection.size()) + name;
        document.Identity.Hypertext = mode == FileMode::Hypertext;
        struct stat status {};
        if (::stat(document.FullPath.c_str(), &status) != 0) {
            unreadable.push_back({listed.size(), {document.FullPath, SystemErrorText(errno)}});
            return;
        }
        document.Identity.Size = static_cast<std::uint64_t>(status.st_size);
        document.Identity.ModifiedNs =
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
            status.st_mtim.tv_nsec;
        listed.push_back(std::move(document));
    });
    // Every scope ticked: All's folder, then each item's.
    if (request.Scopes.Visible) {
        walk.SearchFromRoot(request.Config.ROOT);
        for (const Scope& scope : request.Scopes.Items) {
            if (halt.load(std::memory_order_relaxed)) break;
            if (scope.Recursive) {
                walk.SearchFromRoot(scope.Path);
            } else {
                walk.SearchDirectory(scope.Path);
            }
        }
    } else {
        walk.SearchFromRoot("");
    }
    walk.FinishScans();
    return listed;
}

using DocumentKey = std::pair<std::string, bool>;  // path, hypertext

DocumentKey KeyOf(const DocumentIdentity& identity) {
    return {identity.Path, identity.Hypertext};
}

}  // namespace

IndexBuildSummary BuildIndex(const IndexBuildRequest& request, IndexBuildEvents& events,
                             const std::atomic<bool>& halt) {
    const auto halted = [&] { return halt.load(std::memory_order_relaxed); };
    IndexBuildSummary summary;
    summary.Path = request.IndexPath;
    const std::string& path = request.IndexPath;
    if (const std::size_t slash = path.rfind(PathDelimiter);
        slash != std::string::npos && slash > 0 && !ForceFolders(path.substr(0, slash))) {
        RaiseError(Translate("Messages", "Cannot create file %s"), path, SystemErrorText(errno));
    }

    std::vector<std::pair<std::size_t, UnreadableFile>> unreadable;
    const std::vector<ListedDocument> listed = ListCollection(request, halt, unreadable);
    for (const auto& [sequence, file] : unreadable) events.FileUnreadable(file);
    if (halted()) {
        summary.Halted = true;
        return summary;
    }

    // The index in place, if it can be updated: what it holds, by path.
    std::unique_ptr<IndexWriter> writer;
    std::map<DocumentKey, std::pair<DocumentIdentity, std::int64_t>> held;
    if (FileExists(path)) {
        std::string whyNot;
        writer = IndexWriter::Updating(path, request.Collection, whyNot, &halt);
        if (halted()) {
            summary.Halted = true;
            return summary;
        }
        if (!writer) {
            events.MadeAnew(whyNot);
        } else {
            for (auto& [identity, number] : writer->Documents()) {
                const DocumentKey key = KeyOf(identity);
                held[key] = {std::move(identity), number};
            }
        }
    }

    // Which documents are read: those the index in place does not hold as
    // they are now.
    std::vector<std::size_t> toRead;
    std::vector<std::int64_t> toRemove;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const auto found = held.find(KeyOf(listed[i].Identity));
        if (found != held.end() && found->second.first == listed[i].Identity) {
            ++kept;
        } else {
            toRead.push_back(i);
            if (found != held.end()) toRemove.push_back(found->second.second);
        }
        if (found != held.end()) held.erase(found);
    }
    summary.Dropped = held.size();  // gone from the collection
    for (const auto& [key, document] : held) toRemove.push_back(document.second);
    if (writer && toRead.empty() && toRemove.empty()) {
        // The index in place is the collection's as it is: left as it is.
        summary.Updated = true;
        summary.Kept = summary.Documents = kept;
        for (auto& [sequence, file] : unreadable) summary.Unreadable.push_back(std::move(file));
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0) {
            summary.FileSize = static_cast<std::uint64_t>(status.st_size);
        }
        return summary;
    }
    if (writer) {
        const std::size_t heldBefore = kept + toRemove.size();
        if (toRemove.size() >= ManyToRemove && toRemove.size() * UpdateAtMostOneIn > heldBefore) {
            writer.reset();
        } else {
            for (const std::int64_t number : toRemove) writer->Remove(number);
        }
    }
    const bool fresh = !writer;
    if (fresh) {
        toRead.resize(listed.size());
        for (std::size_t i = 0; i < listed.size(); ++i) toRead[i] = i;
        kept = 0;
        writer = std::make_unique<IndexWriter>(path, request.Collection, "", &halt);
    }
    summary.Updated = !fresh;
    events.Listed(listed.size(), toRead.size());

    const int threads = request.Workers > 0 ? request.Workers : DefaultWorkerCount();
    struct Worker {
        Worker(std::size_t pieceSize, const std::atomic<bool>& halt, const std::string& dictionary,
               const std::string& headDictionary)
            : Harvester(pieceSize, halt),
              Packer(dictionary, TextLevel),
              HeadPacker(headDictionary) {}
        DocumentHarvester Harvester;
        TextPacker Packer;
        TextPacker HeadPacker;
    };
    std::vector<std::unique_ptr<Harvest>> readBefore(toRead.size());
    if (fresh) {
        // The dictionary from a sample of the texts, spread over the
        // collection; those documents are read first, and packed later.
        std::vector<std::size_t> sample;
        const std::size_t step = std::max<std::size_t>(1, toRead.size() / SampleDocuments);
        for (std::size_t k = 0; k < toRead.size() && sample.size() < SampleDocuments; k += step) {
            sample.push_back(k);
        }
        Workers<DocumentHarvester> harvesters;
        ReadAheadCursor sampleAhead(sample.size(), SampleAhead);
        RunInOrder<DocumentHarvester>(
            sample.size(), threads, sample.size(), halt,
            [&]() -> DocumentHarvester& { return harvesters.Make(request.PieceSize, halt); },
            [&](DocumentHarvester& harvester, std::size_t s) {
                const auto [from, to] = sampleAhead.Before(s);
                harvester.ReadAhead(from, to, [&](std::size_t i) -> const std::string& {
                    return listed[toRead[sample[i]]].FullPath;
                });
                auto harvest = std::make_unique<Harvest>();
                harvester.Read(listed[toRead[sample[s]]], *harvest);
                return harvest;
            },
            [&](std::size_t s, std::unique_ptr<Harvest> harvest) {
                readBefore[sample[s]] = std::move(harvest);
            });
        if (halted()) {
            summary.Halted = true;
            return summary;
        }
        std::vector<std::string> texts;
        std::vector<std::string> heads;
        std::size_t bytes = 0;
        for (const std::size_t k : sample) {
            const Harvest& harvest = *readBefore[k];
            if (!harvest.Readable || bytes >= SampleBytes) continue;
            bytes += harvest.Document.Text.size();
            texts.push_back(harvest.Document.Text);
            heads.push_back(harvest.Document.Head);
        }
        // The heads are the pages' own markup, alike from page to page but
        // unlike the texts: a dictionary of their own, trained beside the
        // texts' (every reading thread waits for both).
        std::string headDictionary;
        std::exception_ptr headFailure;
        const auto trainHeads = [&] {
            try {
                headDictionary = TextPacker::Train(heads, HeadDictionaryCapacity);
            } catch (...) {
                headFailure = std::current_exception();
            }
        };
        std::thread beside;
        try {
            beside = StartThread(trainHeads);
        } catch (const std::system_error&) {
            trainHeads();
        }
        std::string textDictionary;
        try {
            textDictionary = TextPacker::Train(texts, DictionaryCapacity);
        } catch (...) {
            if (beside.joinable()) beside.join();
            throw;
        }
        if (beside.joinable()) beside.join();
        if (headFailure) std::rethrow_exception(headFailure);
        writer->SetDictionaries(textDictionary, headDictionary);
    }

    const std::string dictionary = writer->Dictionary();
    const std::string headDictionary = writer->HeadDictionary();
    std::size_t read = 0;
    // The documents read are numbered in the order listed, after those the
    // index in place holds, and their postings gathered here in that order,
    // on this thread (which otherwise waits for the reading threads): one
    // set of postings, which the writer stores as they are once the last
    // document is read, instead of one per thread to be merged then with
    // every thread idle.
    const std::int64_t firstNumber = writer->NextNumber();
    TrigramPostings postings;
    Workers<Worker> workers;
    // The harvests of the dictionary's sample come back too: no more are
    // kept than can be in flight.
    HarvestPool pool(2 * AheadPerThread * static_cast<std::size_t>(threads));
    ReadAheadCursor ahead(toRead.size(), ReadAheadPerThread * static_cast<std::size_t>(threads));
    RunInOrder<Worker>(
        toRead.size(), threads, AheadPerThread * static_cast<std::size_t>(threads), halt,
        [&]() -> Worker& {
            return workers.Make(request.PieceSize, halt, dictionary, headDictionary);
        },
        [&](Worker& worker, std::size_t k) {
            std::unique_ptr<Harvest> harvest = std::move(readBefore[k]);
            if (harvest) {
                Pack(*harvest, worker.Packer, worker.HeadPacker);
                return harvest;
            }
            const auto [from, to] = ahead.Before(k);
            worker.Harvester.ReadAhead(from, to, [&](std::size_t i) -> const std::string& {
                return listed[toRead[i]].FullPath;
            });
            harvest = pool.Take();
            worker.Harvester.Read(listed[toRead[k]], *harvest, &worker.Packer, &worker.HeadPacker);
            return harvest;
        },
        [&](std::size_t k, std::unique_ptr<Harvest> harvest) {
            const ListedDocument& document = listed[toRead[k]];
            if (harvest->Readable) {
                const std::int64_t number = firstNumber + static_cast<std::int64_t>(k);
                postings.Add(number, harvest->Trigrams);
                writer->Add(number, harvest->Document);
                ++read;
            } else if (!halted()) {
                unreadable.push_back({toRead[k], {document.FullPath, harvest->Reason}});
                events.FileUnreadable(unreadable.back().second);
            }
            events.DocumentRead(k + 1, toRead.size(), document.Identity.Path);
            pool.Give(std::move(harvest));
        });
    if (halted()) {
        summary.Halted = true;
        return summary;
    }
    events.Finishing();
    if (halted()) {
        summary.Halted = true;
        return summary;
    }
    writer->AddPostings(std::move(postings));
    try {
        writer->Commit();
    } catch (const EVolscoutError&) {
        if (!halted()) throw;
        summary.Halted = true;
        return summary;
    }

    std::stable_sort(unreadable.begin(), unreadable.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [sequence, file] : unreadable) summary.Unreadable.push_back(std::move(file));
    summary.Read = read;
    summary.Kept = kept;
    summary.Documents = kept + read;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0)
        summary.FileSize = static_cast<std::uint64_t>(status.st_size);
    return summary;
}
