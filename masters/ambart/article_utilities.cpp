#include "masters/ambart/article_utilities.h"

#include "common/archives/counters_file.h"
#include "common/archives/order_archive.h"
#include "common/archives/rows_file.h"
#include "common/archives/warehouse_movements.h"
#include "common/printing/number_format.h"
#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/member_numbers.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/write_order.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace ambart {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;

namespace {

long articleCount(ArticleFiles& files)
{
    return files.tot.read(CounterSlot::Articoli).count;
}

// The new category of each article 1 .. count, as `category` gives it from the article (none:
// the article is not renumbered), for a renumbering of the categories, which must reach every
// article: false, with `refused` saying so (the error recorded naming the file), when the count
// or an article cannot be read.
bool newCategories(ArticleFiles& files, CategoryResult& refused,
                   std::vector<std::optional<std::string>>& categories,
                   const std::function<std::optional<std::string>(const RecArticolo&)>& category)
{
    const std::optional<long> n = amb::archives::slotCount(files.tot, CounterSlot::Articoli);
    refused = {};
    if (!n) {
        refused.unreadable = 1;
        return false;
    }
    categories.assign(static_cast<size_t>(std::max(*n, 0L)), std::nullopt);
    for (long r = 1; r <= *n; ++r) {
        RecArticolo a;
        if (files.art.get(r, a))
            categories[static_cast<size_t>(r - 1)] = category(a);
        else
            ++refused.unreadable;
    }
    return refused.unreadable == 0;
}

// Reads each article 1 .. count; `change` says whether the article is to be written back.
template <class Result>
void eachArticle(ArticleFiles& files, Result& result,
                 const std::function<bool(RecArticolo&)>& change)
{
    const long n = articleCount(files);
    for (long r = 1; r <= n; ++r) {
        RecArticolo a;
        if (!files.art.get(r, a)) {
            ++result.unreadable;
            continue;
        }
        if (!change(a))
            continue;
        if (files.art.put(r, a))
            ++result.written;
        else
            ++result.failed;
    }
}

// Byte order of the stored code page, as the index keys compare.
bool byteLess(const std::string& a, const std::string& b)
{
    return vb::toCp1252(a) < vb::toCp1252(b);
}

} // namespace

double plainNumber(const std::string& text)
{
    return amb::archives::valvirgola(text);
}

int categoryPosition(const RecArticolo& article)
{
    const double v = plainNumber(article.categoria);
    if (v < 0 || v > 199)
        return 0;
    return static_cast<int>(v);
}

bool articoloselezionato(const RecArticolo& article, const Selection& selection)
{
    const std::string code = vb::ucase(vb::trim(article.codice));
    const std::string from = vb::ucase(vb::trim(selection.from));
    const std::string to = vb::ucase(vb::trim(selection.to));
    if (!from.empty() && byteLess(code, from))
        return false;
    if (!to.empty() && byteLess(to, code))
        return false;
    if (selection.category >= 1 && plainNumber(article.categoria) != selection.category - 1)
        return false;
    return true;
}

namespace {

// Whether the selection takes every article: no code bound and every category.
bool tutti(const Selection& selection)
{
    return vb::trim(selection.from).empty() && vb::trim(selection.to).empty() &&
           selection.category < 1;
}

// The figures of an article as the recalculation starts them: all 0 but the purchase price,
// which is kept until a priced purchase replaces it.
FigureMovimenti azzerate(std::string_view bytes)
{
    FigureMovimenti g;
    g.prezzoacquisto = vb::numberAt<&RecArticolo::prezzoacquisto>(bytes);
    return g;
}

} // namespace

void scriviGiacenze(const Giacenze& g, char* out)
{
    vb::putNumberAt<&RecArticolo::disponibile>(out, g.disponibile);
    vb::putNumberAt<&RecArticolo::impegnato>(out, g.impegnato);
    vb::putNumberAt<&RecArticolo::valoremedio>(out, g.valoremedio);
    vb::putNumberAt<&RecArticolo::qtaacquistata>(out, g.qtaacquistata);
    vb::putNumberAt<&RecArticolo::qtavenduta>(out, g.qtavenduta);
    vb::putNumberAt<&RecArticolo::importoacquisti>(out, g.importoacquisti);
    vb::putNumberAt<&RecArticolo::importovendite>(out, g.importovendite);
    vb::putNumberAt<&RecArticolo::prezzoacquisto>(out, g.prezzoacquisto);
    vb::putNumberAt<&RecArticolo::ordinatoclienti>(out, g.ordinatoclienti);
    vb::putNumberAt<&RecArticolo::ordinatofornitori>(out, g.ordinatofornitori);
}

namespace {

// The stored figures of a whole record's bytes that the movements make, to compare with the new
// ones.
FigureMovimenti lette(std::string_view bytes)
{
    FigureMovimenti g;
    g.disponibile = vb::numberAt<&RecArticolo::disponibile>(bytes);
    g.impegnato = vb::numberAt<&RecArticolo::impegnato>(bytes);
    g.valoremedio = vb::numberAt<&RecArticolo::valoremedio>(bytes);
    g.qtaacquistata = vb::numberAt<&RecArticolo::qtaacquistata>(bytes);
    g.qtavenduta = vb::numberAt<&RecArticolo::qtavenduta>(bytes);
    g.importoacquisti = vb::numberAt<&RecArticolo::importoacquisti>(bytes);
    g.importovendite = vb::numberAt<&RecArticolo::importovendite>(bytes);
    g.prezzoacquisto = vb::numberAt<&RecArticolo::prezzoacquisto>(bytes);
    return g;
}

// Whether the ordered figures a whole record's bytes hold are `clienti` and `fornitori` bit for
// bit.
bool ordinatoUguale(std::string_view bytes, double clienti, double fornitori)
{
    const double c = vb::numberAt<&RecArticolo::ordinatoclienti>(bytes);
    const double f = vb::numberAt<&RecArticolo::ordinatofornitori>(bytes);
    return std::memcmp(&c, &clienti, sizeof c) == 0 && std::memcmp(&f, &fornitori, sizeof f) == 0;
}

// Whether two sets of figures are the same bit for bit.
bool uguali(const FigureMovimenti& a, const FigureMovimenti& b)
{
    return std::memcmp(&a, &b, sizeof(FigureMovimenti)) == 0;
}

// An article's figures the movements make, on a cache line of their own: the movements reach
// them in no order.
struct alignas(64) Figure
{
    FigureMovimenti g;
};
static_assert(sizeof(Figure) == 64);

// How an article lay in the file at the start of the run. A selected record cut short by the
// end of the file is written back whole, completed with zeros, whatever its figures; one whose
// stored ordered figures are not what the orders want is written back whatever its others.
enum Stato : uint8_t { illeggibile, escluso, selezionato, selezionatoCorto, ordinatoDiverso };

// The articles read per run: a run's bytes stay in the cache while they are decoded.
constexpr long articoliPerRun = 256;

} // namespace

namespace {

// The movements read between two looks at whether a posting waits for the slot.
constexpr long movementsPerLook = 1024;

// One run of the recalculation over `movements`, under the lock of slot 11. `giveWay`, when
// set, is asked between runs of movements read and before each run of articles written: true
// stops the run there (`gaveWay`), writing nothing more, so that a posting waiting for the slot
// goes in; the articles written so far hold the figures of the movements counted now.
StockResult ricalcola(ArticleFiles& files, const Selection& selection,
                      const amb::printing::Settings& settings, long movements,
                      const std::function<bool()>& giveWay, bool& gaveWay)
{
    StockResult result;
    if (movements == 0) {
        result.noMovements = true;
        return result;
    }
    // The articles read once, in runs, each selected one starting from zero but for what the
    // live orders still want of it; of each only its stored figures are kept, for the comparison
    // at the end. An empty selection decodes no code.
    const long articles = std::max(articleCount(files), 0L);
    const std::optional<long> ordiniClienti =
        amb::archives::slotCount(files.tot, CounterSlot::OrdiniClienti);
    const std::optional<long> ordiniFornitori =
        ordiniClienti ? amb::archives::slotCount(files.tot, CounterSlot::OrdiniFornitori)
                      : std::nullopt;
    const std::optional<amb::archives::OrdinatoDaiOrdini> ordinati =
        ordiniFornitori ? amb::archives::ordinatodaiordini(files.orc, *ordiniClienti, files.orf,
                                                           *ordiniFornitori, articles)
                        : std::nullopt;
    if (!ordinati) {
        ++result.unreadable; // the files' Err names the file
        return result;
    }
    // Article r's new figures: those its movements made, and what the live orders want of it.
    const auto nuove = [&](const Figure& f, long r) {
        Giacenze g;
        static_cast<FigureMovimenti&>(g) = f.g;
        g.ordinatoclienti = ordinati->cliente(r);
        g.ordinatofornitori = ordinati->fornitore(r);
        return g;
    };
    const bool everyArticle = tutti(selection);
    const size_t count = static_cast<size_t>(articles);
    // Each article's place in the three is filled once, in record order, as it is read: the
    // new figures (which the movements reach) apart from the stored ones (which only the end
    // reads), and no memory cleared beforehand. An article neither selected nor read keeps
    // zeros that nothing reads.
    std::vector<Stato> stato;
    std::vector<Figure> figure;
    std::vector<FigureMovimenti> stored;
    stato.reserve(count);
    figure.reserve(count);
    stored.reserve(count);
    {
        vb::RecordRuns<RecArticolo> runs(files.art, articles, articoliPerRun);
        RecArticolo keys;
        for (long r = 1; r <= articles; ++r) {
            const std::string_view bytes = runs.bytes(r);
            Stato s = selezionato;
            if (bytes.empty()) {
                ++result.unreadable; // past the end of the file, or a failed read
                s = illeggibile;
            } else if (!everyArticle) {
                vb::decodeMembers<RecArticolo, &RecArticolo::codice, &RecArticolo::categoria>(
                    bytes, keys);
                if (!articoloselezionato(keys, selection))
                    s = escluso;
            }
            if (s == selezionato && bytes.size() < static_cast<size_t>(RecArticolo::length)) {
                s = selezionatoCorto;
                std::string whole(bytes);
                whole.resize(RecArticolo::length, '\0');
                figure.push_back({azzerate(whole)});
                stored.emplace_back();
            } else if (s == selezionato) {
                figure.push_back({azzerate(bytes)});
                stored.push_back(lette(bytes));
                if (!ordinatoUguale(bytes, ordinati->cliente(r), ordinati->fornitore(r)))
                    s = ordinatoDiverso;
            } else {
                figure.emplace_back();
                stored.emplace_back();
            }
            stato.push_back(s);
        }
    }
    // The movements in record order, read in runs, each taking only the members it needs. A
    // movement that cannot be read stops the run before any article is written: the figures
    // would leave it out. The movements reach their articles in no order: each batch of them
    // asks for its articles' figures before the first is applied, so that the waits overlap.
    std::array<RecMovMag, 32> batch;
    size_t inBatch = 0;
    const auto applyBatch = [&] {
        for (size_t i = 0; i < inBatch; ++i)
            applicaMovimento(figure[static_cast<size_t>(batch[i].articolo - 1)].g, batch[i],
                             settings);
        inBatch = 0;
    };
    const auto applica = [&](long n, vb::RecordBytes<RecMovMag> m) {
        if (giveWay && n % movementsPerLook == 0 && giveWay()) {
            gaveWay = true;
            return false;
        }
        if (m.empty()) {
            ++result.unreadable; // past the end of the file
            return true;
        }
        RecMovMag& mov = batch[inBatch];
        m.into<&RecMovMag::progressivi, &RecMovMag::articolo, &RecMovMag::quantita,
               &RecMovMag::prezzo, &RecMovMag::tipo, &RecMovMag::annullato>(mov);
        if (mov.annullato != 0 || mov.articolo < 1 || mov.articolo > articles)
            return true;
        const size_t k = static_cast<size_t>(mov.articolo - 1);
        if (stato[k] == illeggibile) {
            ++result.unreadable;
            return true;
        }
        if (stato[k] == escluso)
            return true;
        __builtin_prefetch(&figure[k], 1);
        if (++inBatch == batch.size())
            applyBatch();
        return true;
    };
    if (!vb::scan(files.mag, 1, movements, applica)) {
        if (!gaveWay)
            ++result.unreadable;
        return result;
    }
    applyBatch();
    // Only the articles whose figures change are written back, each run of neighbours read
    // again under the run's lock and written in one write with the figures put in, the rest of
    // each record as it stands now (a description another desk saves meanwhile stays).
    std::string pending;
    auto write = [&](long first, long last) {
        if (gaveWay || (giveWay && giveWay())) {
            gaveWay = true;
            return;
        }
        const long n = last - first + 1;
        const size_t wanted = static_cast<size_t>(n) * RecArticolo::length;
        const vb::FileLock lock(files.art.file(),
                                static_cast<long long>(first - 1) * RecArticolo::length,
                                static_cast<long long>(n) * RecArticolo::length);
        if (!lock.locked()) {
            result.failed += n; // the files' Err names the file
            return;
        }
        files.art.file().readRun(first, n, pending);
        if (pending.empty()) {
            result.failed += n; // the read failed: the files' Err names the file
            return;
        }
        pending.resize(wanted, '\0');
        for (long r = first; r <= last; ++r)
            scriviGiacenze(nuove(figure[static_cast<size_t>(r - 1)], r),
                           pending.data() + static_cast<size_t>(r - first) * RecArticolo::length);
        if (files.art.file().writeRun(first, pending))
            result.written += n;
        else
            result.failed += n;
    };
    long first = 0;
    for (long r = 1; r <= articles; ++r) {
        const size_t k = static_cast<size_t>(r - 1);
        const bool changes = stato[k] == selezionatoCorto || stato[k] == ordinatoDiverso ||
                             (stato[k] == selezionato && !uguali(figure[k].g, stored[k]));
        if (!changes) {
            if (first != 0)
                write(first, r - 1);
            first = 0;
            continue;
        }
        if (first == 0)
            first = r;
        if (r - first + 1 == articoliPerRun) {
            write(first, r);
            first = 0;
        }
    }
    if (first != 0)
        write(first, articles);
    return result;
}

} // namespace

StockResult ricalcolagiacenze(ArticleFiles& files, const Selection& selection,
                              const amb::printing::Settings& settings)
{
    // Under the lock of counters slot 11, which every posting of a movement takes: a posting
    // is made before a run of the recalculation (its movement counted) or after it (its effect
    // added on the figures written), never between the scan of the movements and the write. A
    // posting of any desk that comes to wait for the slot meanwhile is let in: the run stops
    // where it stands and starts again once the posting is made, so that the posting waits for
    // one run of records and never for the whole recalculation (its wait is short). After
    // `turnsGiven` such turns the run keeps the slot to its end. The slot itself is not written.
    constexpr int turnsGiven = 20;
    const long long slotAt =
        static_cast<long long>(static_cast<long>(CounterSlot::MovimentiMagazzino) - 1) *
        amb::records::RecContatore::length;
    const auto postingWaits = [&] {
        return vb::lockAwaited(files.tot.file(), slotAt, amb::records::RecContatore::length);
    };
    StockResult result;
    long written = 0;
    for (int turn = 0;; ++turn) {
        bool ran = false;
        bool gaveWay = false;
        (void)files.tot.update(
            CounterSlot::MovimentiMagazzino, [&](amb::records::RecContatore& slot) {
                ran = true;
                result =
                    ricalcola(files, selection, settings, slot.count,
                              turn < turnsGiven ? postingWaits : std::function<bool()>{}, gaveWay);
                return false;
            });
        if (!ran) {
            ++result.failed; // the slot could not be locked or read: the files' Err names it
            break;
        }
        written += result.written;
        if (!gaveWay || result.failed > 0)
            break;
    }
    result.written = written;
    return result;
}

void ricalcolaarticolo(RecArticolo& a, int mode, const PanelPercentages& percentages,
                       amb::articles::Arrotondamento option,
                       const amb::printing::Settings& settings)
{
    auto round = [&](double x) { return amb::articles::formvalore(settings, option, x); };
    auto raise = [&](double k, double base) { return round(k * base / 100 + base); };
    auto lower = [&](double k, double base) { return round(base - k * base / 100); };
    auto panel = [&](int i) { return plainNumber(percentages[static_cast<size_t>(i)]); };
    double k = 0;
    switch (mode) {
    case 0:
        if ((k = plainNumber(a.ricarico1)) != 0)
            a.prezzo1 = raise(k, a.prezzoacquisto);
        if ((k = plainNumber(a.ricarico2)) != 0)
            a.prezzo2 = raise(k, a.prezzoacquisto);
        if ((k = plainNumber(a.scontoacquisto)) != 0)
            a.prezzoacquisto = lower(k, a.prezzo1);
        break;
    case 1:
        if ((k = panel(2)) != 0)
            a.prezzoacquisto = raise(k, a.prezzoacquisto);
        if ((k = panel(0)) != 0)
            a.prezzo1 = raise(k, a.prezzo1);
        if ((k = panel(1)) != 0)
            a.prezzo2 = raise(k, a.prezzo2);
        break;
    case 2:
        if ((k = panel(3)) != 0)
            a.prezzo1 = raise(k, a.prezzoacquisto);
        if ((k = panel(4)) != 0)
            a.prezzo2 = raise(k, a.prezzoacquisto);
        if ((k = panel(5)) != 0)
            a.prezzo2 = raise(k, a.prezzo1);
        if ((k = panel(6)) != 0)
            a.prezzoacquisto = lower(k, a.prezzo1);
        break;
    default:
        break;
    }
}

RunResult aggiornaprezzi(ArticleFiles& files, const Selection& selection, int mode,
                         const PanelPercentages& percentages, amb::articles::Arrotondamento option,
                         const amb::printing::Settings& settings)
{
    RunResult result;
    eachArticle(files, result, [&](RecArticolo& a) {
        if (!articoloselezionato(a, selection))
            return false;
        ricalcolaarticolo(a, mode, percentages, option, settings);
        return true;
    });
    return result;
}

VatChangeResult modificacodiciiva(ArticleFiles& files, const Selection& selection, int from, int to)
{
    VatChangeResult result;
    if (from < 1 || from > 24 || to < 1 || to > 24) {
        result.refused = true;
        return result;
    }
    eachArticle(files, result, [&](RecArticolo& a) {
        if (!articoloselezionato(a, selection))
            return false;
        if (a.codiceiva == from)
            a.codiceiva = static_cast<int16_t>(to);
        return true;
    });
    return result;
}

namespace {

std::string positionText(int row)
{
    return std::to_string(row);
}

// A renumbering of the categories changes two files, the table and the articles, which no
// single write makes change together. So it is written first in its journal beside the table
// (its heading, the new table's lines, then "record|category" for each article renumbered),
// which is on the disk before the table or an article changes; then the table, then the
// articles; and the journal goes once both are on the disk. A renumbering stopped anywhere by a
// crash or a failure leaves the journal, from which the next reorder or conversion does it again
// whole before its own: each step sets what the journal says, whatever was done before.
constexpr const char* journalHeading = "Rinumerazione delle categorie merceologiche";

std::string journalPath(const std::string& tablePath)
{
    const auto slash = tablePath.find_last_of('/');
    return (slash == std::string::npos ? std::string() : tablePath.substr(0, slash + 1)) +
           amb::archives::categoryJournalName;
}

using Renumbering = std::vector<std::pair<long, std::string>>; // article, its category

// The table written (when `writeTable`), then each article given its category, then the journal
// removed once they are on the disk. A failure stops it there, the journal left for the next
// run, but for a table that cannot be written before any article is: nothing is changed then,
// and the journal goes.
CategoryResult applyRenumbering(ArticleFiles& files, const amb::archives::CategoryTable& table,
                                const std::string& tablePath, bool writeTable,
                                const Renumbering& articles)
{
    CategoryResult result;
    result.tableChanged = writeTable;
    const std::string journal = journalPath(tablePath);
    if (writeTable && !table.write(files.err, tablePath)) {
        result.tableFailed = true;
        vb::Err removal;
        if (!vb::deleteFile(removal, journal))
            removal.dismiss("a journal of a renumbering not begun only makes the next one do it");
        return result;
    }
    for (const auto& [r, categoria] : articles) {
        RecArticolo a;
        if (!files.art.get(r, a)) {
            ++result.unreadable;
            return result;
        }
        a.categoria = categoria;
        if (!files.art.put(r, a)) {
            ++result.failed;
            return result;
        }
        ++result.written;
    }
    if (!vb::flushChanges(files.err) || !vb::deleteFile(files.err, journal))
        ++result.failed;
    return result;
}

// The journal of the renumbering written and put on the disk, then the renumbering applied.
CategoryResult renumber(ArticleFiles& files, const amb::archives::CategoryTable& table,
                        const std::string& tablePath, bool writeTable,
                        const std::vector<std::optional<std::string>>& categories)
{
    Renumbering articles;
    std::vector<std::string> lines = {journalHeading, writeTable ? "1" : "0"};
    lines.insert(lines.end(), table.lines.begin(), table.lines.end());
    for (size_t i = 0; i < categories.size(); ++i)
        if (categories[i]) {
            articles.emplace_back(static_cast<long>(i) + 1, *categories[i]);
            lines.push_back(std::to_string(i + 1) + "|" + *categories[i]);
        }
    const std::string journal = journalPath(tablePath);
    if (!vb::writeTextFile(files.err, journal, lines) || !vb::flushChanges(files.err)) {
        CategoryResult result;
        result.tableChanged = writeTable;
        result.tableFailed = true;
        return result;
    }
    return applyRenumbering(files, table, tablePath, writeTable, articles);
}

// A renumbering a crash or a failure stopped, done again whole from its journal: false, with the
// failure in `result` (the error in files.err naming the file), when it could not be finished;
// `current` then the table as the file holds it, when one was finished.
bool finishInterrupted(ArticleFiles& files, const std::string& tablePath, CategoryResult& result,
                       std::optional<amb::archives::CategoryTable>& current)
{
    const std::string journal = journalPath(tablePath);
    if (!vb::fileExists(journal))
        return true;
    const std::vector<std::string> lines = vb::readTextFile(files.err, journal);
    if (files.err) {
        result.tableFailed = true;
        return false;
    }
    constexpr size_t tableAt = 2;
    const size_t articlesAt = tableAt + amb::archives::CategoryTable::lineCount;
    amb::archives::CategoryTable table;
    Renumbering articles;
    bool readable = lines.size() >= articlesAt && lines[0] == journalHeading &&
                    (lines[1] == "0" || lines[1] == "1");
    for (size_t i = articlesAt; readable && i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const auto bar = line.find('|');
        long r = 0;
        const char* end = line.data() + (bar == std::string::npos ? 0 : bar);
        const auto [at, ec] = std::from_chars(line.data(), end, r);
        readable = bar != std::string::npos && ec == std::errc() && at == end && r > 0;
        if (readable)
            articles.emplace_back(r, lines[i].substr(bar + 1));
    }
    if (!readable) {
        files.err.raise(vb::ErrorCode::DeviceIo, journal, 0, "Contenuto non valido");
        result.tableFailed = true;
        return false;
    }
    std::copy(lines.begin() + tableAt, lines.begin() + articlesAt, table.lines.begin());
    result = applyRenumbering(files, table, tablePath, lines[1] == "1", articles);
    if (result.tableFailed || result.failed != 0 || result.unreadable != 0)
        return false;
    current = amb::archives::CategoryTable::read(files.err, tablePath);
    result = {};
    return !current->unreadable;
}

} // namespace

CategoryResult convertecategorie(ArticleFiles& files, const amb::archives::CategoryTable& given,
                                 const std::string& tablePath)
{
    CategoryResult finished;
    std::optional<amb::archives::CategoryTable> current;
    if (!finishInterrupted(files, tablePath, finished, current))
        return finished;
    const amb::archives::CategoryTable& table = current ? *current : given;
    constexpr int rows = amb::archives::CategoryTable::categories;
    amb::archives::CategoryTable converted = table;
    for (int j = 0; j < rows; ++j)
        converted.lines[static_cast<size_t>(j)].clear();
    bool changed = false;
    CategoryResult refused;
    std::vector<std::optional<std::string>> categories;
    const bool read = newCategories(
        files, refused, categories, [&](const RecArticolo& a) -> std::optional<std::string> {
            const std::string key = vb::ucase(vb::trim(a.categoria));
            int found = -1;
            for (int j = 0; j < rows && found < 0; ++j)
                if (vb::ucase(converted.lines[static_cast<size_t>(j)]) == key)
                    found = j;
            if (found < 0) {
                for (int j = 0; j < rows && found < 0; ++j)
                    if (vb::trim(converted.lines[static_cast<size_t>(j)]).empty()) {
                        found = j;
                        converted.lines[static_cast<size_t>(j)] = key;
                        changed = changed || !key.empty();
                    }
            }
            if (found < 0)
                return std::nullopt;
            return positionText(found);
        });
    if (!read)
        return refused;
    return renumber(files, converted, tablePath, changed, categories);
}

CategoryResult riordinacategorie(ArticleFiles& files, const amb::archives::CategoryTable& given,
                                 const std::string& tablePath)
{
    CategoryResult finished;
    std::optional<amb::archives::CategoryTable> current;
    if (!finishInterrupted(files, tablePath, finished, current))
        return finished;
    const amb::archives::CategoryTable& table = current ? *current : given;
    constexpr int rows = amb::archives::CategoryTable::categories;
    struct Row
    {
        std::string name;
        int former;
    };
    std::vector<Row> sorted;
    for (int j = 0; j < rows; ++j)
        sorted.push_back({table.lines[static_cast<size_t>(j)], j});
    auto sortKey = [](const std::string& name) {
        return vb::trim(name).empty() ? vb::chr(255) : vb::ucase(name);
    };
    int gap = rows;
    for (int pass = 1; pass <= static_cast<int>(std::log2(rows)); ++pass) {
        gap /= 2;
        for (int i = 0; i < rows - gap; ++i) {
            int j = i;
            while (byteLess(sortKey(sorted[static_cast<size_t>(j + gap)].name),
                            sortKey(sorted[static_cast<size_t>(j)].name))) {
                std::swap(sorted[static_cast<size_t>(j)], sorted[static_cast<size_t>(j + gap)]);
                if (j < gap)
                    break;
                j -= gap;
            }
        }
    }
    amb::archives::CategoryTable reordered = table;
    std::array<int, rows> newPosition{};
    for (int j = 0; j < rows; ++j) {
        reordered.lines[static_cast<size_t>(j)] = sorted[static_cast<size_t>(j)].name;
        newPosition[static_cast<size_t>(sorted[static_cast<size_t>(j)].former)] = j;
    }
    CategoryResult refused;
    std::vector<std::optional<std::string>> categories;
    if (!newCategories(files, refused, categories, [&](const RecArticolo& a) {
            return std::optional<std::string>(
                positionText(newPosition[static_cast<size_t>(categoryPosition(a))]));
        }))
        return refused;
    return renumber(files, reordered, tablePath, true, categories);
}

} // namespace ambart
