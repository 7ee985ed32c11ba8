/*
 * Compiles the journal book in one scan of the entries. Those before the listing's start only feed
 * the carry-forward, those past the period's end are skipped, and the rest are laid out in a work
 * table whose filled lines go to the book and its totals. Accounts and invoices are looked up
 * through indexes kept for the run. With VAT details asked for, the scan also writes: an entry
 * without a known invoice kind gets the one found. A failed read returns a book without rows, a
 * failed write keeps them.
 */
#include "reports/ambstig/journal_compilation.h"

#include "common/archives/account_code.h"
#include "common/archives/chart.h"
#include "common/printing/number_format.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ambstig {

using amb::records::CounterSlot;
using amb::records::RecCliente;
using amb::records::RecConto;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecFornitore;
using amb::records::RecMovimento;

// An entry is laid out in a work table of lines (columns 0 .. 9) that grows as the entry needs:
// its VAT details fill columns 3 and 4 from line 1 and its account rows, with their address
// lines, columns 5 to 8 from line 1 too, side by side. Every line holding a text in columns 2
// to 6 goes to the grid and is totalled, so the grid's totals are those of the rows it shows.

namespace {

// Tables 1 and 2 give the rate labels of issued and received invoices, 3 and 4 their exemption
// labels. The arrays are filled from 1, so a code is its own index; the compilation uses codes 1
// to 12.
VatLabels labelsOf(const amb::archives::CodeTables& t)
{
    VatLabels l;
    for (int k = 1; k <= 16; ++k) {
        const size_t i = static_cast<size_t>(k);
        l.ivaemesse[i] = t.cell(1, k, 0);
        l.ivaricevute[i] = t.cell(2, k, 0);
        l.esentiemesse[i] = t.cell(3, k, 0);
        l.esentiricevute[i] = t.cell(4, k, 0);
    }
    return l;
}

// The key index of an invoice archive: each key's first invoice, built on first use.
class InvoiceKeys
{
public:
    InvoiceKeys(vb::Archive<RecFattura>& fte, vb::Archive<RecFattura2>& f2e, long count)
        : fte_(fte), f2e_(f2e), count_(count)
    {
    }
    // The record number of the first invoice with `key`, 0 when none.
    long find(double key)
    {
        if (!built_) {
            // Set before the scan, so an archive that yields no keys is not scanned again at every
            // lookup.
            built_ = true;
            vb::scan(fte_, 1, count_, [&](long i, vb::RecordBytes<RecFattura> f) {
                // emplace leaves a key already present alone: if records 5 and 9 share a key, find
                // gives 5.
                keys_.emplace(f.get<&RecFattura::marcatempo>(), i);
            });
        }
        // The match is exact equality between doubles, so the key must be the stored value and not
        // one computed again.
        auto it = keys_.find(key);
        return it == keys_.end() ? 0 : it->second;
    }
    // Of invoice n (1 .. count) its header's and second record's amounts and its kind, each
    // record read once, in runs, on its first use (an empty record's outside the archives).
    struct Header
    {
        std::array<double, 8> imponibile{};
        std::array<double, 8> imposta{};
        std::array<double, 8> esente{};
        int16_t notacredito = 0;
    };
    // Continues the header: its 8 amounts belong to codes 1 to 8, these 4 to codes 9 to 12.
    struct Second
    {
        std::array<double, 4> imponibile{};
        std::array<double, 4> imposta{};
        std::array<double, 4> esente{};
    };
    const Header& header(long n)
    {
        return kept(headerKept_, n, [&] {
            const vb::RecordBytes<RecFattura> h(headers_.bytes(n));
            return Header{h.get<&RecFattura::imponibile>(), h.get<&RecFattura::imposta>(),
                          h.get<&RecFattura::esente>(), h.get<&RecFattura::notacredito>()};
        });
    }
    const Second& second(long n)
    {
        return kept(secondKept_, n, [&] {
            const vb::RecordBytes<RecFattura2> s(seconds_.bytes(n));
            return Second{s.get<&RecFattura2::imponibile>(), s.get<&RecFattura2::imposta>(),
                          s.get<&RecFattura2::esente>()};
        });
    }

private:
    template <class V, class Make>
    const V& kept(std::vector<std::optional<V>>& values, long n, Make make)
    {
        static const V none{};
        // A number outside the archive gives a record of zeros, which yields no VAT lines.
        if (n < 1 || n > count_)
            return none;
        // Sized once for the whole archive, with index 0 unused, and not resized afterwards, so
        // the references handed out stay valid while other invoices are read.
        if (values.empty())
            values.resize(static_cast<size_t>(count_) + 1);
        std::optional<V>& v = values[static_cast<size_t>(n)];
        if (!v)
            v = make();
        return *v;
    }

    vb::Archive<RecFattura>& fte_;
    vb::Archive<RecFattura2>& f2e_;
    long count_;
    bool built_ = false;
    std::unordered_map<double, long> keys_;
    // These two are built from fte_, f2e_ and count_, which must stay declared above them, because
    // members are initialised in the order of their declaration.
    vb::Masters<RecFattura> headers_{fte_, count_};
    vb::Masters<RecFattura2> seconds_{f2e_, count_};
    std::vector<std::optional<Header>> headerKept_;
    std::vector<std::optional<Second>> secondKept_;
};

// What the book shows of an account. All three texts stay empty for a code the chart does not
// have; its row is still listed with code and amount.
struct AccountLines
{
    std::string descrizione;
    std::string indirizzo;
    std::string citta;
};

} // namespace

VatLabels vatLabels(const amb::archives::CodeTables& tables)
{
    return labelsOf(tables);
}

// All cells share one string, and ends_ records where each one stops; a cell starts where the one
// before it ends. A first row beginning with "12" and "01/01/2024" records 2 and 12. The amounts
// are kept as numbers too, beside their formatted text.
void JournalRows::push(const JournalRow& row, long entry, double dare, double avere)
{
    for (const std::string& c : row) {
        text_ += c;
        ends_.push_back(static_cast<uint32_t>(text_.size()));
    }
    entries_.push_back(entry);
    amounts_.push_back({dare, avere});
}

// Cell ends, entry numbers and amounts are matched by position, so the four containers are emptied
// together.
void JournalRows::clear()
{
    text_.clear();
    ends_.clear();
    entries_.clear();
    amounts_.clear();
}

JournalBook elaboragiornale(JournalFiles& f, const amb::printing::Settings& settings,
                            const VatLabels& labels, const JournalOptions& o)
{
    JournalBook book;
    auto amount = [&](double v) { return amb::printing::formimporto(settings, v); };
    // The counts as the counters hold them now: entries and accounts added meanwhile count.
    const long entries = f.tot.read(CounterSlot::MovimentiContabili).count;
    const long accounts = f.tot.read(CounterSlot::Conti).count;
    const long issued = f.tot.read(CounterSlot::FattureEmesse).count;
    const long received = f.tot.read(CounterSlot::FattureRicevute).count;
    // Without the counts the scans have no upper bound, so the compilation stops with only the
    // failure's text.
    if (f.err) {
        book.readFailure = forms::fileErrorText(f.err, f.tot.path());
        return book;
    }

    vb::Masters<RecCliente, &RecCliente::indirizzo, &RecCliente::citta> clienti(f.cli);
    vb::Masters<RecFornitore, &RecFornitore::indirizzo, &RecFornitore::citta> fornitori(f.forn);
    bool chartFailed = false;
    // The chart's records, each read once in runs and only the members shown decoded.
    vb::Masters<RecConto, &RecConto::descrizione, &RecConto::cliente, &RecConto::fornitore> chart(
        f.con, accounts);
    // The chart's codes are read once, at the first account listed.
    amb::archives::ChartCodes codes;
    bool codesRead = false;
    // Works out an account's texts at the first row that uses its code and keeps them for the
    // later ones.
    vb::Kept<std::string, AccountLines> conti([&](const std::string& code) {
        AccountLines a;
        if (!codesRead) {
            codesRead = true;
            chartFailed = !codes.load(f.con, accounts);
        }
        const long at = codes.find(code);
        if (at <= 0)
            return a;
        const RecConto& c = chart(at);
        a.descrizione = vb::trim(c.descrizione);
        // The customer link comes first, and the supplier is looked at only when there is none. An
        // account tied to neither has no address lines.
        if (c.cliente > 0) {
            const RecCliente& cl = clienti(c.cliente);
            a.indirizzo = vb::trim(cl.indirizzo);
            a.citta = vb::trim(cl.citta);
        } else if (c.fornitore > 0) {
            const RecFornitore& fo = fornitori(c.fornitore);
            a.indirizzo = vb::trim(fo.indirizzo);
            a.citta = vb::trim(fo.citta);
        }
        return a;
    });
    InvoiceKeys emesse(f.fte, f.f2e, issued);
    InvoiceKeys ricevute(f.ftr, f.f2r, received);

    // The VAT lines' labels, made once: issued in 0, received in 1.
    std::array<std::array<std::string, 13>, 2> imponibili;
    std::array<std::array<std::string, 13>, 2> esenti;
    for (size_t c = 1; c <= 12; ++c) {
        // A label of "22" gives "Imponibile 22% ".
        imponibili[0][c] = "Imponibile " + vb::trim(labels.ivaemesse[c]) + "% ";
        imponibili[1][c] = "Imponibile " + vb::trim(labels.ivaricevute[c]) + "% ";
        esenti[0][c] = vb::trim(labels.esentiemesse[c]);
        esenti[1][c] = vb::trim(labels.esentiricevute[c]);
    }

    bool riporto = false;
    // The work table, its lines kept from entry to entry with their room; `used` in use.
    std::vector<JournalRow> lines(2);
    size_t used = 2;
    // Growing the table can move its lines, so a reference returned here holds only until the next
    // call: finish filling one line before asking for another.
    auto line = [&](size_t k) -> JournalRow& {
        if (lines.size() <= k)
            lines.resize(k + 1);
        used = std::max(used, k + 1);
        return lines[k];
    };

    // The VAT details of the entry's invoice, from line 1 of the work table.
    auto vatDetails = [&](long n, const vb::RecordBytes<RecMovimento>& e) {
        // Only an entry of tipo 0 with a positive link key can have an invoice behind it.
        const double key = e.get<&RecMovimento::collegamento>();
        if (key <= 0 || e.get<&RecMovimento::tipo>() != 0)
            return;
        const std::string kind = e.get<&RecMovimento::tipofattura>();
        long at = 0;
        bool isIssued = true;
        std::string found;
        // A stored kind of "1" or "2" settles which archive is searched, with no second try in the
        // other. Without one the issued invoices come first, so a key present in both archives
        // counts as issued, and found holds the kind to store.
        if (kind == "1") {
            at = emesse.find(key);
        } else if (kind == "2") {
            at = ricevute.find(key);
            isIssued = false;
        } else if ((at = emesse.find(key)) > 0) {
            found = "1";
        } else if ((at = ricevute.find(key)) > 0) {
            found = "2";
            isIssued = false;
        }
        if (at <= 0)
            return;
        // After one failed write no further kind is stored in this run, but the VAT details are
        // still listed.
        if (!found.empty() && book.writeFailure.empty()) {
            // The record as read goes along with the edited one, so that the save can detect a
            // change made by another program.
            RecMovimento loaded = e.record();
            RecMovimento edited = loaded;
            edited.tipofattura = found;
            switch (vb::saveRecord(f.gio, n, loaded, edited)) {
            case vb::SaveStatus::Written:
                book.marcate.push_back(n);
                break;
            case vb::SaveStatus::Conflict:
                // Another program gave the entry its kind meanwhile: its value stays.
                break;
            case vb::SaveStatus::Failed:
                book.writeFailure = forms::fileErrorText(f.err, f.gio.path());
                // The error object is shared with the reads: left set, it would be taken for a
                // read failure at the end and the whole book would be emptied.
                f.err.dismiss("the failure is told by the window once the compilation ends");
                break;
            }
        }
        InvoiceKeys& keys = isIssued ? emesse : ricevute;
        const InvoiceKeys::Header& h = keys.header(at);
        const InvoiceKeys::Second& s = keys.second(at);
        // A credit note enters with its sign reversed: a taxable amount of 100 with VAT of 22 is
        // listed as -100 and -22 and lowers the totals.
        const double sign = h.notacredito == 1 ? -1 : 1;
        const auto& rates = imponibili[isIssued ? 0 : 1];
        const auto& exempt = esenti[isIssued ? 0 : 1];
        // The accumulators keep issued taxable and VAT amounts in columns 0 and 1, received ones
        // in 2 and 3.
        const size_t col = isIssued ? 0 : 2;
        size_t k = 0;
        for (size_t c = 1; c <= 12; ++c) {
            // Code 8 reads the header's last amount, code 10 the second record's element 1.
            const double taxable = sign * (c <= 8 ? h.imponibile[c - 1] : s.imponibile[c - 9]);
            const double vat = sign * (c <= 8 ? h.imposta[c - 1] : s.imposta[c - 9]);
            // Skipped only when both are zero: a taxable amount with no VAT still gets its two
            // lines.
            if (taxable == 0 && vat == 0)
                continue;
            JournalRow& a = line(++k);
            a[3] = rates[c];
            a[4] = amount(taxable);
            JournalRow& b = line(++k);
            b[3] = "Imposta";
            b[4] = amount(vat);
            book.totiva[c][col] += taxable;
            book.totiva[c][col + 1] += vat;
        }
        for (size_t c = 1; c <= 12; ++c) {
            const double v = sign * (c <= 8 ? h.esente[c - 1] : s.esente[c - 9]);
            if (v == 0)
                continue;
            JournalRow& a = line(++k);
            a[3] = exempt[c];
            a[4] = amount(v);
            // Exempt amounts lie past the rates: code 3 of a received invoice adds to
            // totiva[19][2].
            book.totiva[16 + c][col] += v;
        }
    };

    vb::scan(f.gio, 1, entries, [&](long n, vb::RecordBytes<RecMovimento> e) {
        const std::string d = e.get<&RecMovimento::data>();
        const amb::records::RigheMovimento righe(e.bytes());
        const bool inVigore = amb::records::movimentoInVigore(e.get<&RecMovimento::annullato>());
        // With a period from 01/03/2024 and a carry-forward from 01/01/2024, an entry of
        // 10/02/2024 is carried and one of 20/12/2023 is ignored. With limsta on, a number below
        // dalnumero is carried even when its date lies inside the period. The dates are year-first
        // text, so comparing them as text follows the calendar.
        const bool precede = (o.limsta && static_cast<double>(n) < o.dalnumero) || d < o.chiavedal;
        if (precede) {
            if (d < o.chiaveriporto || !inVigore)
                return;
            for (int k = 1; k <= amb::records::righeMovimento; ++k) {
                const auto& r = righe.riga(k);
                // A segno of 0 means debit, any other value credit; a row without an account code
                // is not counted.
                if (r.codice != 0)
                    (r.segno == 0 ? book.ripdare : book.ripavere) += r.importo;
            }
            return;
        }
        if (d > o.chiaveal)
            return;
        // The carry-forward row goes out once, before the first entry listed, and the running
        // totals start from its amounts. Its entry number is 0, as it belongs to no entry.
        if (!riporto) {
            riporto = true;
            JournalRow row{};
            row[2] = "Riporto";
            row[7] = amount(book.ripdare);
            row[8] = amount(book.ripavere);
            book.righe.push(row, 0, amb::printing::valnum(row[7]), amb::printing::valnum(row[8]));
            book.totdare = book.ripdare;
            book.totavere = book.ripavere;
        }
        // Clears the lines the previous entry used, before used is reset: otherwise the tail of a
        // long entry would reappear in the next one that reaches those lines.
        for (size_t i = 1; i < used; ++i)
            for (std::string& c : lines[i])
                c.clear();
        used = 2;
        lines[1][0] = std::to_string(n);
        lines[1][1] = vb::shownFromYmd(d);
        // An annulled entry keeps its number in the book, without VAT details and amounts,
        // whatever rows its annulment kept.
        lines[1][2] = inVigore ? vb::trim(e.get<&RecMovimento::descrizione>())
                               : std::string(amb::records::movimentoAnnullato);
        if (o.visiva && inVigore)
            vatDetails(n, e);
        // Starts again from 0, so the account rows share the lines already holding VAT details
        // instead of following them.
        size_t k = 0;
        for (int r = 1; r <= amb::records::righeMovimento && inVigore; ++r) {
            const auto& row = righe.riga(r);
            if (row.importo == 0 || row.codice <= 0)
                continue;
            // The code is converted and trimmed first, so that the kept texts and the chart's
            // index are asked for the same form of it.
            const std::string code = vb::trim(vb::fromCp1252(row.conto));
            const AccountLines& a = conti(code);
            JournalRow& l = line(++k);
            l[5] = amb::archives::contomostrato(code);
            l[6] = a.descrizione;
            l[row.segno == 0 ? 7 : 8] = amount(row.importo);
            if (!o.clifor)
                continue;
            for (const std::string* extra : {&a.indirizzo, &a.citta})
                if (!extra->empty())
                    line(++k)[6] = *extra;
        }
        for (size_t i = 1; i < used; ++i) {
            const JournalRow& l = lines[i];
            bool shown = false;
            // Number and date alone do not make a row: an entry with a blank description, no VAT
            // lines and no account rows leaves nothing in the book.
            for (int c = 2; c <= 6; ++c)
                shown = shown || !vb::trimView(l[static_cast<size_t>(c)]).empty();
            if (!shown)
                continue;
            // l refers to this same line, so the entry number written here is part of the row
            // pushed below.
            lines[i][9] = std::to_string(n);
            // The amounts are read back from the formatted cells, so the totals add up the figures
            // the reader sees.
            const double dare = amb::printing::valnum(l[7]);
            const double avere = amb::printing::valnum(l[8]);
            book.totdare += dare;
            book.totavere += avere;
            book.righe.push(l, n, dare, avere);
        }
    });
    // Checked after the scan, since a read can fail at any entry. The rows are dropped so that a
    // book cut short is not listed or printed as if it were whole.
    if (f.err || chartFailed || chart.failed()) {
        book.readFailure = forms::fileErrorText(f.err);
        book.righe.clear();
        return book;
    }
    // The closing row holds the carry-forward plus the listed rows: 100 carried and 250 listed in
    // debit give 350.
    JournalRow closing{};
    closing[2] = "A riportare";
    closing[7] = amount(book.totdare);
    closing[8] = amount(book.totavere);
    book.righe.push(closing, 0, amb::printing::valnum(closing[7]),
                    amb::printing::valnum(closing[8]));
    return book;
}

} // namespace ambstig
