#include "common/archives/invoice_reorder.h"

#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <future>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace amb::archives {

using records::RecFattura;
using records::RecFattura2;

namespace {

// Record n's bytes in an archive's bytes: empty when it lies wholly past the end, cut short
// when the file ends inside it.
template <class R> std::string_view recordBytes(std::string_view file, long n)
{
    const size_t at = static_cast<size_t>(n - 1) * static_cast<size_t>(R::length);
    return at < file.size() ? file.substr(at, static_cast<size_t>(R::length)) : std::string_view();
}

// Writes a record's bytes as record n of an archive's bytes, extending them as the file would.
template <class R> void putRecord(std::string& file, long n, std::string_view bytes)
{
    const size_t at = static_cast<size_t>(n - 1) * static_cast<size_t>(R::length);
    if (file.size() < at + bytes.size())
        file.resize(at + bytes.size(), '\0');
    file.replace(at, bytes.size(), bytes);
}

// Puts as record n of `file` the bytes a get and then a put give record r of `old`: a whole
// record its bytes as they are, one cut short or past the end as the codec completes it.
template <class R> void putStored(std::string& file, long n, std::string_view old, long r)
{
    const std::string_view bytes = recordBytes<R>(old, r);
    if (bytes.size() == static_cast<size_t>(R::length))
        putRecord<R>(file, n, bytes);
    else
        putRecord<R>(file, n, vb::encodeRecord(bytes.empty() ? R{} : vb::decodeRecord<R>(bytes)));
}

// Puts as record n of `file` second record r of `old` as it moves: unchanged when it is in
// the current layout, else reset.
void putSecond(std::string& file, long n, std::string_view old, long r, SecondReset reset)
{
    const std::string_view bytes = recordBytes<RecFattura2>(old, r);
    RecFattura2 b;
    vb::decodeMembers<RecFattura2, &RecFattura2::marcatore>(bytes, b);
    if (b.marcatore == records::marcatoreFattura2) {
        putStored<RecFattura2>(file, n, old, r);
        return;
    }
    if (reset == SecondReset::Pulisciestr) {
        putRecord<RecFattura2>(file, n, pulisciestr(bytes));
        return;
    }
    b = bytes.empty() ? RecFattura2{} : vb::decodeRecord<RecFattura2>(bytes);
    records::inizializzaest(b);
    putRecord<RecFattura2>(file, n, vb::encodeRecord(b));
}

// A file's bytes written into its work copy and put on the disk (see vb::WorkCopy), which can
// be done on a thread of its own, the work copy made there too; the file is put in place, or
// left as it was, afterwards.
class StagedFile
{
public:
    explicit StagedFile(const std::string& path) : path_(path) {}
    bool stage(std::string_view bytes)
    {
        copy_.emplace(err, path_);
        return copy_->write(bytes) && copy_->finish();
    }
    // Once staged. The file it replaces is held (by a path descriptor) across the rename, so
    // that the freeing of its blocks, which would keep the rename as long as the file is big,
    // falls to the closing of that descriptor, on a thread of its own while the reorder goes
    // on; the thread is joined when the staged file ends.
    bool replace()
    {
        const int old = ::open(path_.c_str(), O_PATH | O_CLOEXEC);
        const bool done = copy_->replace();
        if (old >= 0) {
            try {
                released_ = std::async(std::launch::async, [old] { ::close(old); });
            } catch (const std::system_error&) {
                ::close(old);
            }
        }
        return done;
    }
    // Leaves the file as it was: a failure of its work copy then does not matter.
    void drop()
    {
        if (copy_)
            copy_->discard();
        err.dismiss("the file is left as it was, for an earlier failure that is the one told");
    }

    vb::Err err;

private:
    std::string path_;
    std::optional<vb::WorkCopy> copy_;
    std::future<void> released_; // the replaced file's closing
};

// `work` (which stages a file) run on a thread of its own, or, when none can be started, when
// its outcome is asked for.
template <class F> std::future<bool> staging(F work)
{
    return std::async(std::move(work));
}

// A number as decimal text, zero-padded and cut to its last ten characters.
std::string dieciCifre(double v)
{
    return vb::right(vb::zeroPad(vb::trim(vb::str(v)), 10), 10);
}

} // namespace

std::string chiaveRiordino(const RecFattura& fattura, int ordine, long numero)
{
    std::string key;
    if (ordine == 0)
        key = dieciCifre(vb::val(fattura.numero));
    else if (ordine == 1)
        key = vb::padRight(vb::left(fattura.dataregistrazione, 8), 8) + "  ";
    else
        key = dieciCifre(fattura.protocollo);
    return key + vb::zeroPad(numero, 7);
}

std::string pulisciestr(std::string_view stored)
{
    RecFattura2 r;
    r.marcatore = records::marcatoreFattura2;
    std::string out = vb::encodeRecord(r);
    // Bytes 338 .. 586 (the PDF path and what follows it) stay as stored; a record cut short
    // keeps what it has and the codec's empty bytes after.
    constexpr size_t from = 338;
    constexpr size_t to = 587;
    if (stored.size() > from)
        out.replace(from, std::min(stored.size(), to) - from,
                    stored.substr(from, std::min(stored.size(), to) - from));
    return out;
}

namespace {

// The reorder, run while the caller holds the slot.
InvoiceReorderOutcome riordinaSottoLock(CountersFile& tot, const InvoiceReorder& reorder,
                                        long count,
                                        const std::function<void(long position)>& progress,
                                        const std::function<void()>& beforeReplace,
                                        const std::function<void()>& afterReplace)
{
    InvoiceReorderOutcome out;
    auto fail = [&out](int fase, vb::Err e) {
        out.fase = fase;
        out.err = std::move(e);
        return out;
    };
    // Both archives read at once, the second records on a thread of their own; a failure of
    // the headers is the one told, as they are read first.
    vb::Err e;
    vb::Err e2;
    std::string old2;
    std::future<void> reading2 = std::async([&] { old2 = vb::readFile(e2, reorder.seconds); });
    const std::string old1 = vb::readFile(e, reorder.headers);
    reading2.get();
    if (e) {
        e2.dismiss("the headers' failure is the one told");
        return fail(1, e);
    }
    if (e2)
        return fail(1, e2);

    // The copies of the archives as they were, each made, written and put on the disk on a
    // thread of its own from what was read, while the keys are taken and the reordered
    // archives made; the copy of the headers goes in place first, the other only after it.
    StagedFile copy1(reorder.headersCopy);
    StagedFile copy2(reorder.secondsCopy);
    std::future<bool> copying1 = staging([&] { return copy1.stage(old1); });
    std::future<bool> copying2 = staging([&] { return copy2.stage(old2); });

    // First pass: the keys of the live documents. Keys are unique; equal ones (a key function
    // that does not end with the number) keep the records' order, as the pair's number says.
    std::vector<std::pair<std::string, long>> keys;
    RecFattura a;
    for (long i = 1; i <= count; ++i) {
        const std::string_view bytes = recordBytes<RecFattura>(old1, i);
        if (bytes.empty())
            a = RecFattura{};
        else
            vb::decodeMembers<RecFattura, &RecFattura::numcli, &RecFattura::numero,
                              &RecFattura::dataregistrazione, &RecFattura::protocollo,
                              &RecFattura::eliminata>(bytes, a);
        if (progress)
            progress(i);
        if (a.eliminata != 1)
            keys.emplace_back(reorder.key(a, i), i);
    }
    std::sort(keys.begin(), keys.end());
    out.kept = static_cast<long>(keys.size());

    // The reordered archives, each made in memory over the archive as it is and written into
    // its work copy on a thread of its own; they go in place only once both are staged, both
    // copies are in and the caller's channels are closed.
    std::string new1;
    std::string new2;
    StagedFile first(reorder.headers);
    StagedFile second(reorder.seconds);
    std::future<bool> writingFirst = staging([&] {
        new1 = old1;
        for (long i = 1; i <= out.kept; ++i)
            putStored<RecFattura>(new1, i, old1, keys[static_cast<size_t>(i - 1)].second);
        return first.stage(new1);
    });
    std::future<bool> writingSecond = staging([&] {
        new2 = old2;
        for (long i = 1; i <= out.kept; ++i)
            putSecond(new2, i, old2, keys[static_cast<size_t>(i - 1)].second, reorder.reset);
        return second.stage(new2);
    });
    const auto dropArchives = [&] {
        writingFirst.wait();
        writingSecond.wait();
        first.drop();
        second.drop();
    };

    const bool staged1 = copying1.get();
    const bool staged2 = copying2.get();
    if (!staged1 || !copy1.replace()) {
        copy2.drop();
        dropArchives();
        return fail(2, copy1.err);
    }
    if (!staged2 || !copy2.replace()) {
        dropArchives();
        return fail(2, copy2.err);
    }
    // The rewrite's positions, told once the copies are in.
    if (progress)
        for (long i = 1; i <= out.kept; ++i)
            progress(i);

    // Both complete: in they go, each whole through a file renamed over it, the headers first,
    // and the count last; the caller's channels are closed meanwhile.
    if (beforeReplace)
        beforeReplace();
    auto putBack = [&](bool seconds) {
        vb::Err restore;
        if (!vb::writeFile(restore, reorder.headers, old1) ||
            (seconds && !vb::writeFile(restore, reorder.seconds, old2)))
            out.notRestored =
                "Le fatture non sono state riordinate e il ripristino non è riuscito: "
                "controllare il file " +
                restore.file() + " (" + restore.description() + ")";
    };
    int fase = 0;
    vb::Err cause;
    const bool headersIn = writingFirst.get() && first.replace();
    const bool secondStaged = writingSecond.get();
    if (!headersIn) {
        fase = 4;
        cause = first.err;
        second.drop();
    } else if (!secondStaged || !second.replace()) {
        // The headers went in but their second records did not: the headers go back.
        fase = 4;
        cause = second.err;
        putBack(false);
    } else if (!tot.update(reorder.slot, [&](records::RecContatore& c) {
                   c.count = static_cast<int16_t>(out.kept);
                   return true;
               })) {
        // The archives go back as they were, so that they and the count agree.
        fase = 4;
        cause = tot.err();
        putBack(true);
    }
    if (afterReplace)
        afterReplace();
    if (fase != 0)
        return fail(fase, std::move(cause));
    return out;
}

} // namespace

InvoiceReorderOutcome riordinaFatture(CountersFile& tot, const InvoiceReorder& reorder, long count,
                                      const std::function<void(long position)>& progress,
                                      const std::function<void()>& beforeReplace,
                                      const std::function<void()>& afterReplace)
{
    // The slot's lock, which every insert takes, held from the first read of the archives to the
    // write of the count: an invoice stored meanwhile would lie in the archives the reordered
    // ones replace, and the count would leave it out.
    std::optional<InvoiceReorderOutcome> out;
    (void)tot.update(reorder.slot, [&](records::RecContatore&) {
        out = riordinaSottoLock(tot, reorder, count, progress, beforeReplace, afterReplace);
        return false; // the count is written inside, under the same lock
    });
    if (out)
        return std::move(*out);
    InvoiceReorderOutcome refused;
    refused.fase = 1;
    refused.err = tot.err();
    tot.err().dismiss("handed back in the outcome, which the caller says");
    return refused;
}

} // namespace amb::archives
