#include "common/archives/block_compaction.h"

#include "platform/vb/error.h"
#include "platform/vb/files.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace amb::archives {

namespace {

std::string scritturaFallita(const std::string& path)
{
    return "Impossibile scrivere il file " + path + ": l'archivio non è stato compattato";
}

} // namespace

EsitoCompattazione compattablocchi(CountersFile& tot, records::CounterSlot slot,
                                   const std::string& path, int recordLength, int perBlock,
                                   const RegolaBlocchi& keep,
                                   const std::function<void(long block)>& progress,
                                   const ChiaveBlocchi& order)
{
    EsitoCompattazione esito;
    const long count = tot.read(slot).count;
    const std::string work = path + ".cmp";

    vb::Err err;
    vb::RandomFile source(err, recordLength);
    vb::RandomFile copy(err, recordLength);
    // Each failure below is said in esito.messaggio, naming the file: the Err is then done.
    if (vb::fileExists(work) && !vb::deleteFile(err, work)) {
        err.dismiss("said in the outcome's message, naming the file");
        esito.messaggio = scritturaFallita(work);
        return esito;
    }
    if (!source.open(path, vb::Access::Read)) {
        err.dismiss("said in the outcome's message, naming the file");
        esito.messaggio = "Impossibile leggere il file " + path;
        return esito;
    }
    if (!copy.open(work)) {
        err.dismiss("said in the outcome's message, naming the file");
        esito.messaggio = scritturaFallita(work);
        return esito;
    }
    bool ok = true;
    // With an order the kept blocks are gathered with their keys and written once sorted.
    std::vector<std::pair<std::string, long>> sorted;
    for (long n = 1; n <= count && ok; ++n) {
        if (progress)
            progress(n);
        const long first = (n - 1) * perBlock + 1;
        const std::string block = source.readRun(first, perBlock);
        std::string head = block.substr(0, static_cast<size_t>(recordLength));
        head.resize(static_cast<size_t>(recordLength), '\0');
        if (!keep(n, head)) {
            ++esito.dropped;
            continue;
        }
        ++esito.kept;
        if (order)
            sorted.emplace_back(order(n, head), n);
        else if (!block.empty())
            ok = copy.writeRun((esito.kept - 1) * perBlock + 1, block);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < sorted.size() && ok; ++i) {
        const std::string block = source.readRun((sorted[i].second - 1) * perBlock + 1, perBlock);
        if (!block.empty())
            ok = copy.writeRun(static_cast<long>(i) * perBlock + 1, block);
    }
    // Past the kept blocks the file stays as it was, to its old end.
    const long firstRest = esito.kept * perBlock + 1;
    const long total = source.records();
    constexpr long run = 4096;
    for (long r = firstRest; r <= total && ok; r += run) {
        const std::string rest = source.readRun(r, run < total - r + 1 ? run : total - r + 1);
        ok = copy.writeRun(r, rest);
    }
    const bool readFailed = static_cast<bool>(err) && ok;
    source.close();
    copy.close();
    vb::Err ignored;
    if (!ok || readFailed) {
        err.dismiss("said in the outcome's message, naming the file");
        (void)vb::deleteFile(ignored, work);
        ignored.dismiss("a work copy left behind is removed by the next compaction");
        esito.messaggio = readFailed ? "Impossibile leggere il file " + path : scritturaFallita(work);
        esito.kept = esito.dropped = 0;
        return esito;
    }
    // The complete work copy takes the archive's place by one rename, so a failure leaves the
    // archive as it was.
    const bool replaced = std::rename(work.c_str(), path.c_str()) == 0;
    if (!replaced) {
        (void)vb::deleteFile(ignored, work);
        // A work copy left behind is removed by the next compaction before it starts.
        ignored.dismiss("a work copy left behind is removed by the next compaction");
        esito.messaggio = scritturaFallita(path);
        esito.kept = esito.dropped = 0;
        return esito;
    }
    const bool counted = tot.update(slot, [&](records::RecContatore& c) {
        c.count = static_cast<int16_t>(esito.kept);
        c.deleted = 0;
        return true;
    });
    if (!counted)
        esito.messaggio = "Impossibile aggiornare il file " + tot.path() +
                          ": il conteggio dei documenti compattati non è stato scritto";
    return esito;
}

} // namespace amb::archives
