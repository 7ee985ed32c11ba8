#include "common/archives/invoice_reorder.h"

#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <utility>
#include <vector>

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

// The bytes a get and then a put give record n: a whole record its bytes as they are, one cut
// short or past the end as the codec completes it.
template <class R> std::string storedBytes(std::string_view file, long n)
{
    const std::string_view bytes = recordBytes<R>(file, n);
    if (bytes.size() == static_cast<size_t>(R::length))
        return std::string(bytes);
    return vb::encodeRecord(bytes.empty() ? R{} : vb::decodeRecord<R>(bytes));
}

// A second record as it moves: unchanged when it is in the current layout, else reset.
std::string movedSecond(std::string_view file, long n, SecondReset reset)
{
    const std::string_view bytes = recordBytes<RecFattura2>(file, n);
    RecFattura2 b;
    vb::decodeMembers<RecFattura2, &RecFattura2::marcatore>(bytes, b);
    if (b.marcatore == records::marcatoreFattura2)
        return storedBytes<RecFattura2>(file, n);
    if (reset == SecondReset::Pulisciestr)
        return pulisciestr(bytes);
    b = bytes.empty() ? RecFattura2{} : vb::decodeRecord<RecFattura2>(bytes);
    records::inizializzaest(b);
    return vb::encodeRecord(b);
}

// Writes a record's bytes as record n of an archive's bytes, extending them as the file would.
template <class R> void putRecord(std::string& file, long n, const std::string& bytes)
{
    const size_t at = static_cast<size_t>(n - 1) * static_cast<size_t>(R::length);
    if (file.size() < at + bytes.size())
        file.resize(at + bytes.size(), '\0');
    file.replace(at, bytes.size(), bytes);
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

InvoiceReorderOutcome riordinaFatture(CountersFile& tot, const InvoiceReorder& reorder, long count,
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
    vb::Err e;
    const std::string old1 = vb::readFile(e, reorder.headers);
    if (e)
        return fail(1, e);
    const std::string old2 = vb::readFile(e, reorder.seconds);
    if (e)
        return fail(1, e);

    // First pass: the keys of the live documents.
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
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    out.kept = static_cast<long>(keys.size());

    // The copies of the archives as they were.
    if (!vb::writeFile(e, reorder.headersCopy, old1) ||
        !vb::writeFile(e, reorder.secondsCopy, old2))
        return fail(2, e);

    // The reordered archives, in memory over the archives as they are.
    std::string new1 = old1;
    std::string new2 = old2;
    for (long i = 1; i <= out.kept; ++i) {
        if (progress)
            progress(i);
        const long r = keys[static_cast<size_t>(i - 1)].second;
        putRecord<RecFattura>(new1, i, storedBytes<RecFattura>(old1, r));
        putRecord<RecFattura2>(new2, i, movedSecond(old2, r, reorder.reset));
    }

    // Both complete: in they go, each whole through a file renamed over it, and the count
    // last; the caller's channels are closed meanwhile.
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
    if (!vb::writeFile(e, reorder.headers, new1)) {
        fase = 4;
        cause = e;
    } else if (!vb::writeFile(e, reorder.seconds, new2)) {
        // The headers went in but their second records did not: the headers go back.
        fase = 4;
        cause = e;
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

} // namespace amb::archives
