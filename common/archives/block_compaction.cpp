#include "common/archives/block_compaction.h"

#include "platform/vb/error.h"
#include "platform/vb/files.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

namespace amb::archives {

namespace {

std::string scritturaFallita(const std::string& path)
{
    return "Impossibile scrivere il file " + path + ": l'archivio non è stato compattato";
}

// About what one read or one write moves: few calls, a buffer that stays in the caches.
constexpr std::size_t bytesPerRun = std::size_t{1} << 20;

// Writes the run at record `first` of the work copy and starts it on its way to the disk while
// the next is made, so that the flush before the rename waits only for the last runs.
bool scriviRun(vb::RandomFile& copy, long first, std::string_view bytes)
{
    if (!copy.writeRun(first, bytes))
        return false;
    copy.startFlush();
    return true;
}

// The blocks of the work copy gathered while they follow one another and written in one go:
// when the buffer is full, when the next block's place does not follow the bytes gathered
// (past a block cut short by the end of the archive or missing from it) and at the end.
class Copia
{
public:
    Copia(vb::RandomFile& file, std::size_t blockBytes) : file_(file), blockBytes_(blockBytes)
    {
        pending_.reserve(std::max(bytesPerRun, blockBytes));
    }

    // The block at `place` (0 the first) gets `bytes`: a whole block or what the archive held
    // of it, nothing written for none.
    [[nodiscard]] bool put(long place, std::string_view bytes)
    {
        if (bytes.empty())
            return true;
        const std::size_t at = static_cast<std::size_t>(place) * blockBytes_;
        if (!pending_.empty() && at != start_ + pending_.size() && !flush())
            return false;
        if (pending_.empty())
            start_ = at;
        pending_.append(bytes);
        return pending_.size() < bytesPerRun || flush();
    }

    [[nodiscard]] bool flush()
    {
        if (pending_.empty())
            return true;
        const long first =
            static_cast<long>(start_ / static_cast<std::size_t>(file_.recordLength())) + 1;
        const bool written = scriviRun(file_, first, pending_);
        pending_.clear();
        return written;
    }

private:
    vb::RandomFile& file_;
    std::size_t blockBytes_;
    std::size_t start_ = 0;
    std::string pending_;
};

// The compaction of the `count` blocks the slot counts, done while the caller holds the slot:
// true when the work copy took the archive's place, which then holds esito.kept blocks.
// The archive at `path` as it stands, under `keepAs` too: a second name of the file, or, where
// the folder takes none, a copy. A file at `keepAs` before is replaced.
bool keepAside(const std::string& path, const std::string& keepAs)
{
    vb::Err err;
    if (vb::fileExists(keepAs) && !vb::deleteFile(err, keepAs)) {
        err.dismiss("said in the outcome's message, naming the file");
        return false;
    }
    if (vb::linkFile(err, path, keepAs))
        return true;
    err.dismiss("a folder that takes no second name: the file is copied instead");
    if (vb::copyFile(err, path, keepAs))
        return true;
    err.dismiss("said in the outcome's message, naming the file");
    return false;
}

bool compattaSottoLock(EsitoCompattazione& esito, long count, const std::string& path,
                       int recordLength, int perBlock, const RegolaBlocchi& keep,
                       std::string_view dropped, const std::function<void(long block)>& progress,
                       const ChiaveBlocchi& order, const std::string& keepAs)
{
    const std::string work = path + ".cmp";

    vb::Err err;
    vb::RandomFile source(err, recordLength);
    vb::RandomFile copy(err, recordLength);
    // Each failure below is said in esito.messaggio, naming the file: the Err is then done.
    if (vb::fileExists(work) && !vb::deleteFile(err, work)) {
        err.dismiss("said in the outcome's message, naming the file");
        esito.messaggio = scritturaFallita(work);
        return false;
    }
    if (!source.open(path, vb::Access::Read)) {
        err.dismiss("said in the outcome's message, naming the file");
        esito.messaggio = "Impossibile leggere il file " + path;
        return false;
    }
    if (!copy.open(work)) {
        err.dismiss("said in the outcome's message, naming the file");
        esito.messaggio = scritturaFallita(work);
        return false;
    }
    const std::size_t length = static_cast<std::size_t>(recordLength);
    const std::size_t blockBytes = length * static_cast<std::size_t>(perBlock);
    Copia out(copy, blockBytes);
    bool ok = true;
    bool readFailed = false;
    // The counted blocks are read in runs; with an order they are read in one run and kept,
    // to be written once sorted, the places of the kept blocks gathered with their keys.
    const long blocksPerRun =
        order ? std::max(count, 1L)
              : std::max(1L, static_cast<long>(bytesPerRun / std::max(blockBytes, std::size_t{1})));
    // The kept blocks' keys, each with its block's place in the run; the keys are sorted as
    // views into them, which move cheaply, in their former order where equal.
    std::vector<std::string> keys;
    std::vector<std::size_t> places;
    if (order) {
        keys.reserve(static_cast<std::size_t>(std::max(count, 0L)));
        places.reserve(keys.capacity());
    }
    std::string run;
    std::string padded; // a first record cut short by the end of the archive, padded with zeros
    for (long runFirst = 1; runFirst <= count && ok; runFirst += blocksPerRun) {
        const long blocks = std::min(blocksPerRun, count - runFirst + 1);
        source.readRun((runFirst - 1) * perBlock + 1, blocks * perBlock, run);
        if (err) {
            readFailed = true;
            break;
        }
        for (long b = 0; b < blocks && ok; ++b) {
            const long n = runFirst + b;
            if (progress)
                progress(n);
            const std::size_t at = static_cast<std::size_t>(b) * blockBytes;
            // What of the block lies inside the archive, perhaps nothing.
            const std::string_view block =
                at < run.size() ? std::string_view(run).substr(at, blockBytes) : std::string_view();
            std::string_view head = block.substr(0, length);
            if (head.size() < length) {
                padded.assign(head);
                padded.resize(length, '\0');
                head = padded;
            }
            if (!keep(n, head)) {
                ++esito.dropped;
                continue;
            }
            ++esito.kept;
            if (order) {
                keys.push_back(order(n, head));
                places.push_back(at);
            } else
                ok = out.put(esito.kept - 1, block);
        }
    }
    if (order && ok && !readFailed) {
        std::vector<std::pair<std::string_view, std::size_t>> sorted;
        sorted.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            sorted.emplace_back(keys[i], places[i]);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < sorted.size() && ok; ++i) {
            const std::size_t at = sorted[i].second;
            ok = out.put(static_cast<long>(i), at < run.size()
                                                   ? std::string_view(run).substr(at, blockBytes)
                                                   : std::string_view());
        }
    }
    ok = ok && out.flush();
    const long total = source.records();
    const long perRun = std::max(1L, static_cast<long>(bytesPerRun / length));
    // Blocks kept + 1 .. count, which the old count covers until the new one is written, are
    // blocks left out, every record `dropped`: a crash before the count leaves each block kept
    // counted once.
    const long droppedEnd = count * perBlock;
    // A record the rule keeps would count blocks twice until the count is written: refused.
    const bool droppedKept =
        esito.kept < count && (dropped.size() != length || keep(esito.kept + 1, dropped));
    if (ok && !readFailed && esito.kept < count && !droppedKept) {
        run.clear();
        for (long k = 0; k < std::min(perRun, droppedEnd); ++k)
            run.append(dropped);
        for (long r = esito.kept * perBlock + 1; r <= droppedEnd && ok; r += perRun)
            ok = scriviRun(
                copy, r,
                std::string_view(run).substr(
                    0, static_cast<std::size_t>(std::min(perRun, droppedEnd - r + 1)) * length));
    }
    // Past them the file stays as it was, to its old end.
    for (long r = std::max(droppedEnd, 0L) + 1; r <= total && ok && !readFailed && !droppedKept;
         r += perRun) {
        source.readRun(r, std::min(perRun, total - r + 1), run);
        if (err)
            readFailed = true;
        else
            ok = scriviRun(copy, r, run);
    }
    // A failure recorded on the way and not yet told apart was a read: a write's stops at once.
    readFailed = readFailed || (static_cast<bool>(err) && ok);
    // The work copy is on the disk before any name shows it: a power cut after the rename finds
    // the compacted archive whole, never its name over bytes not yet written. Its own bytes
    // alone: its name and the rename go to the disk together, before the count.
    const bool flushed = ok && !readFailed && !droppedKept && copy.flush();
    source.close();
    copy.close();
    // Each failure below leaves the archive as it was: the work copy goes, and the outcome's
    // message names the file that failed.
    vb::Err ignored;
    const auto abandon = [&](std::string messaggio) {
        err.dismiss("said in the outcome's message, naming the file");
        ignored.dismiss("said in the outcome's message, naming the file");
        (void)vb::deleteFile(ignored, work);
        ignored.dismiss("a work copy left behind is removed by the next compaction");
        esito.messaggio = std::move(messaggio);
        esito.kept = esito.dropped = 0;
        return false;
    };
    if (!ok || readFailed)
        return abandon(readFailed ? "Impossibile leggere il file " + path : scritturaFallita(work));
    if (droppedKept)
        return abandon("Impossibile compattare il file " + path +
                       ": nessun record escluso per i blocchi oltre quelli tenuti");
    if (!flushed)
        return abandon(scritturaFallita(work));
    // The archive as it stood keeps a name of its own before the rename takes its name away.
    if (!keepAs.empty() && !keepAside(path, keepAs))
        return abandon(scritturaFallita(keepAs));
    // The complete work copy takes the archive's place by one rename, so a failure leaves the
    // archive as it was.
    if (!vb::renameOver(ignored, work, path))
        return abandon(scritturaFallita(path));
    return true;
}

} // namespace

EsitoCompattazione compattablocchi(CountersFile& tot, records::CounterSlot slot,
                                   const std::string& path, int recordLength, int perBlock,
                                   const RegolaBlocchi& keep, std::string_view dropped,
                                   const std::function<void(long block)>& progress,
                                   const ChiaveBlocchi& order, const std::string& keepAs)
{
    EsitoCompattazione esito;
    // The slot stays locked from the read of the count to the write of the new one, the lock
    // every insert takes: a block appended meanwhile would lie in the archive the work copy
    // replaces, and the count written after would leave it out.
    bool ran = false;
    bool replaced = false;
    const bool counted = tot.update(slot, [&](records::RecContatore& c) {
        ran = true;
        replaced = compattaSottoLock(esito, c.count, path, recordLength, perBlock, keep, dropped,
                                     progress, order, keepAs);
        if (!replaced)
            return false;
        c.count = static_cast<int16_t>(esito.kept);
        c.deleted = 0;
        return true;
    });
    if (counted)
        return esito;
    if (!ran) {
        tot.err().dismiss("said in the outcome's message, naming the file");
        esito.messaggio = "Impossibile leggere o bloccare il file " + tot.path() +
                          ": l'archivio non è stato compattato";
    } else if (replaced) {
        tot.err().dismiss("said in the outcome's message, naming the file");
        esito.messaggio = "Impossibile aggiornare il file " + tot.path() +
                          ": il conteggio dei documenti compattati non è stato scritto";
    }
    return esito;
}

} // namespace amb::archives
