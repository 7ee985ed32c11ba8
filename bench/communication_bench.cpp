// The operations communication over 30,000 issued and 30,000 received invoices and 10,000
// fiscal receipts of the data year, all marked for it, with 500 customers and 500 suppliers:
// the gathering in analytic and in aggregated form through the window, and the telematic file
// of each list, their sizes printed as counters. The analytic list needs more rows than the
// grid holds and is cut at its 25,000 rows; its telematic file (refused for a cut list) is
// timed over those rows as if they were the whole list. And the gathering of each form again
// by the window's refresh over 3,000, 10,000 and 30,000 invoices of each side (and a third as
// many receipts) beside its floor, whose rows are checked to be ours before both are timed.

#include "bench/bench_company.h"
#include "bench/by_hand.h"
#include "bench/ours_and_floor.h"
#include "common/archives/communication_exclusions.h"
#include "common/printing/number_format.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "tax/ambdope/ambdope.h"
#include "tax/ambdope/code_checks.h"
#include "tax/ambdope/program.h"
#include "tax/ambdope/telematic_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

// Customers and suppliers alike number this many. The figure goes into the master files, into the
// counters and into the documents written for them, so the three stay in step when it is changed
// here.
constexpr long parties = 500;

// A VAT number of eleven digits with its check digit.
std::string partitaIva(long n)
{
    // Ten digits: a leading 0, then n padded to nine. n must have at most nine digits, since the
    // padding's length is an unsigned subtraction from 9.
    std::string s = "0" + std::string(9 - std::to_string(n).size(), '0') + std::to_string(n);
    int x = 0, y = 0;
    for (int i = 0; i < 10; ++i) {
        const int d = s[static_cast<std::size_t>(i)] - '0';
        // Digits at even indexes count as they are and those at odd indexes count doubled, less 9
        // when the double exceeds 9: a 7 gives 14, so 5.
        if (i % 2 == 0)
            x += d;
        else
            y += 2 * d > 9 ? 2 * d - 9 : 2 * d;
    }
    // The check digit brings the sum up to a multiple of ten; the outer remainder turns a 10 into
    // 0. For n = 1 the last digit doubles to 2, so the check digit is 8 and the number
    // 00000000018. For n = 1001 the sum is 1 + 2 = 3, the check digit 7 and the number
    // 00000010017.
    return s + std::to_string((10 - (x + y) % 10) % 10);
}

// The data year that the benchmarks run on. The constructor writes the document archives, the
// master files and the counters, and starts the program last, so that it opens on a complete
// company. The accessors then give the floors the same files and document counts that the program
// works from, which is what makes the two lists comparable.
class Year
{
public:
    // `invoices` of each side and a third as many receipts.
    explicit Year(long invoices = 30000) : invoices_(invoices), receipts_(invoices / 3)
    {
        putDocuments("ambrelo.fte", "ambrelo.f2e", invoices_);
        putDocuments("ambrelo.ftr", "ambrelo.f2r", invoices_);
        putDocuments("ambrelo.ric", nullptr, receipts_);
        auto cli = company_.archive<amb::records::RecCliente>("ambrelo.cli");
        auto forn = company_.archive<amb::records::RecFornitore>("ambrelo.for");
        for (long n = 1; n <= parties; ++n) {
            amb::records::RecCliente c;
            c.ragsoc1 = "CLIENTE " + std::to_string(n);
            c.partitaiva = partitaIva(n);
            // A supplier below gets no such line, so on its side a match rests on the VAT number.
            c.codicefiscale = c.partitaiva; // a company: its tax code is its VAT number
            cli.put(n, c);
            amb::records::RecFornitore f;
            f.nome = "FORNITORE " + std::to_string(n);
            // An even supplier shares its number with the customer of the same n. An odd one takes
            // n + 1000, beyond the 500 customers, so it matches none of them. That leaves 750
            // different VAT numbers: 500 of customers and 250 of suppliers alone. In the
            // aggregated list the shared ones bring sales and purchases together on one row.
            f.partitaiva = partitaIva(n + (n % 2 == 0 ? 0 : 1000)); // half are customers too
            forn.put(n, f);
        }
        company_.setCounts({{CounterSlot::FattureEmesse, invoices_},
                            {CounterSlot::FattureRicevute, invoices_},
                            {CounterSlot::RicevuteFiscali, receipts_},
                            {CounterSlot::Clienti, parties},
                            {CounterSlot::Fornitori, parties}});
        // Started after the files and the counters are written; anything put into the company
        // later might not be seen by the program.
        company_.start(program_);
    }
    ambdope::Program& program() { return *program_; }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long invoices() const { return invoices_; }
    long receipts() const { return receipts_; }

private:
    // Writes `count` documents numbered from 1 and, when `seconds` is given, a second part under
    // the same record number. The two records of a document are tied by that number alone.
    void putDocuments(const char* headers, const char* seconds, long count)
    {
        auto h = company_.archive<RecFattura>(headers);
        for (long n = 1; n <= count; ++n) {
            RecFattura a = bench::documentOfYear(n, parties);
            // Documents 13, 26, 39 and so on become credit notes, so both kinds occur in the
            // invoice archives. The flag is set on receipts too, where the floor's gathering
            // doesn't look at it.
            a.notacredito = n % 13 == 0 ? 1 : 0;
            h.put(n, a);
        }
        // The receipts have no second archive, and the floor likewise opens none for them.
        if (!seconds)
            return;
        auto h2 = company_.archive<RecFattura2>(seconds);
        for (long n = 1; n <= count; ++n) {
            RecFattura2 b;
            // Without this marker the floor takes a second part as absent and counts its four
            // further amounts as 0.
            b.marcatore = amb::records::marcatoreFattura2;
            // One document in seven has a ninth taxable amount, with a fraction, so a gathering
            // that stopped at the eight amounts of the first part would show a wrong total.
            b.imponibile[0] = n % 7 == 0 ? 6.5 : 0;
            h2.put(n, b);
        }
    }

    // These two are declared ahead of the company and the program, and the constructor's body
    // relies on them when it writes the archives.
    long invoices_;
    long receipts_;
    bench::Company company_;
    // Declared after the company, hence destroyed before it: the program goes while the company it
    // was started on still exists.
    std::unique_ptr<ambdope::Program> program_;
};

Year& year()
{
    // The benchmarks without a floor take their company from here, at the one size of 30,000
    // invoices a side and 10,000 receipts.
    return bench::companyOf<Year>(30000);
}

// Times the choice of a form in the window's combo, where 0 is the analytic list and 1 the
// aggregated one.
void Gathering(benchmark::State& state, int form)
{
    ambdope::Ambdope& w = year().program().ambdope();
    for (auto _ : state)
        w.Combo4.setListIndex(form == 0 ? 1 : 0), w.Combo4.setListIndex(form);
    // Read after the loop, when the last selection made was `form`, so the counters describe the
    // list of that form.
    state.counters["rows"] = year().program().elenco.righeusate();
    state.counters["cut"] = year().program().elenco.tagliato ? 1 : 0;
    // Both invoice archives plus the receipts: 2 x 30,000 + 10,000 = 70,000 documents.
    state.counters["documents"] =
        2.0 * static_cast<double>(year().invoices()) + static_cast<double>(year().receipts());
}

// Times the making of the telematic file alone: the list is gathered and the front page read
// before the loop starts.
void TelematicFile(benchmark::State& state, int form)
{
    ambdope::Ambdope& w = year().program().ambdope();
    w.Combo4.setListIndex(form);
    const ambdope::Frontespizio f = w.frontespizio();
    // A copy, because its cut flag is changed below; the program's own list keeps the flag it was
    // gathered with.
    ambdope::Elenco elenco = year().program().elenco;
    // Taken before the flag is cleared, so the counter still tells whether the list was cut.
    state.counters["cut"] = elenco.tagliato ? 1 : 0;
    elenco.tagliato = false;
    std::size_t bytes = 0;
    long details = 0;
    for (auto _ : state) {
        const ambdope::FileTelematico file =
            ambdope::creafiletelematico(f, "2014", "01234567897", elenco);
        // The size and the detail count are kept outside the loop for the counters, since the file
        // itself ends with its iteration.
        bytes = file.byte.size();
        details = file.conteggi.dettagli;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["detail_records"] = static_cast<double>(details);
}

// The gathering's floor: each archive read once in runs (see FileRuns), the second parts with
// the invoices, the parties' files and the exclusions once; of each document its mark, deleted
// flag and year, and of one taken the members its row or sums need, at their offsets; each
// party decoded on its first use, its codes checked then (the check of a code is the masters'
// routine, once per party, where ours checks a row's codes on every row); the credit notes'
// rows of the analytic list kept aside in the same pass and put after the invoices' section;
// the aggregated rows found by their codes in hash maps, their sums by hand; amounts by a plain
// formatter; the grid's row limit as ours has it.
class GatheringFloor
{
public:
    // `aggregata` picks the form for the life of the object; fill() can then be run again and
    // again, each run building the list anew.
    GatheringFloor(Year& y, bool aggregata) : y_(y), aggregata_(aggregata) {}

    void fill()
    {
        // Nothing is carried over from the run before: exclusions, list and both master files are
        // read or emptied again, and with the files go the parties already decoded. Each timed run
        // thus pays for the whole work.
        vb::Err err;
        esclusi_ = {};
        if (!amb::archives::leggiesclusioni(err, y_.file(amb::archives::fileEsclusioni), esclusi_))
            throw std::runtime_error("the floor cannot read the exclusions");
        e_ = ambdope::elencoVuoto(aggregata_);
        clienti_.load(y_.file("ambrelo.cli"), true);
        fornitori_.load(y_.file("ambrelo.for"), false);
        aggregata_ ? aggregated() : analytic();
        benchmark::DoNotOptimize(e_.righe.data());
    }
    const ambdope::Elenco& elenco() const { return e_; }

private:
    // A party as the rows need it, kept so that its decoding and the check of its codes happen
    // once. The codes are held twice: as stored, for the cells, and normalised, for matching.
    struct Party
    {
        bool read = false;
        std::string nome, codicefiscale, partitaiva;
        std::string cf, piva; // the keys: trimmed, upper case
        bool cfRosso = false, pivaRosso = false;
    };
    // A master file held whole in memory, with its parties decoded on demand. `kept` is indexed by
    // the record number, which starts at 1, so slot 0 stays unused.
    struct Parties
    {
        std::string bytes;
        bool clienti = true;
        std::vector<Party> kept;
        void load(const std::string& path, bool customers)
        {
            vb::Err err;
            bytes = vb::readFile(err, path);
            if (err)
                throw std::runtime_error("the floor cannot read " + path);
            clienti = customers;
            // The size is an estimate from the file's length, and the lookup enlarges it when a
            // number lies beyond. Assigning fresh parties also clears their `read` flags, which
            // forces a new decoding after each load.
            kept.assign(bytes.size() / 400 + 2, Party{});
        }
        // Returns party `n`, decoding it if this is its first use. The reference holds until a
        // later lookup enlarges `kept`; documents() respects this by handing a party over and
        // having it used before it looks up the next.
        const Party& operator()(long n)
        {
            // Stands in for a number below 1 or one without a record. It goes through the same
            // check as a real party, and having neither code it comes out with both codes marked
            // red.
            static const Party none = checked(Party{});
            if (n < 1)
                return none;
            const int length =
                clienti ? amb::records::RecCliente::length : amb::records::RecFornitore::length;
            const std::string_view r = bench::recordOf(bytes, n, length);
            if (r.empty())
                return none;
            if (static_cast<size_t>(n) >= kept.size())
                kept.resize(static_cast<size_t>(n) + 1);
            Party& p = kept[static_cast<size_t>(n)];
            if (!p.read) {
                if (clienti) {
                    amb::records::RecCliente c;
                    vb::decodeMembers<amb::records::RecCliente, &amb::records::RecCliente::ragsoc1,
                                      &amb::records::RecCliente::partitaiva,
                                      &amb::records::RecCliente::codicefiscale>(r, c);
                    // The braces follow the order of Party's members: name, tax code, VAT number.
                    // The two keys and the two flags are left for checked() to fill.
                    p = {true, c.ragsoc1, c.codicefiscale, c.partitaiva, {}, {}, false, false};
                } else {
                    amb::records::RecFornitore f;
                    vb::decodeMembers<amb::records::RecFornitore, &amb::records::RecFornitore::nome,
                                      &amb::records::RecFornitore::partitaiva,
                                      &amb::records::RecFornitore::codicefiscale>(r, f);
                    p = {true, f.nome, f.codicefiscale, f.partitaiva, {}, {}, false, false};
                }
                p = checked(std::move(p));
            }
            return p;
        }
        static Party checked(Party p)
        {
            p.read = true;
            // Only blanks are trimmed, and a text of nothing but blanks gives an empty key, which
            // the matching of rows treats as no code.
            auto key = [](const std::string& s) {
                const size_t a = s.find_first_not_of(' ');
                std::string k = a == std::string::npos
                                    ? std::string()
                                    : s.substr(a, s.find_last_not_of(' ') - a + 1);
                for (char& ch : k)
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                return k;
            };
            p.cf = key(p.codicefiscale);
            p.piva = key(p.partitaiva);
            const bool vuoti = p.cf.empty() && p.piva.empty();
            const int cf =
                ambdope::controllacf(ambdope::TipoCodice::CodiceFiscale, p.codicefiscale);
            // A code is red when its check gives 0 or -1, or when the party has neither code. A
            // party with only one of the two is judged on the checks' results.
            p.cfRosso = cf == 0 || cf == -1 || vuoti;
            const int pi = ambdope::controllacf(ambdope::TipoCodice::PartitaIva, p.partitaiva);
            // A VAT number that begins with 8 or 9 is red whatever its check says.
            p.pivaRosso =
                pi == 0 || pi == -1 || vuoti ||
                (!p.partitaiva.empty() && p.partitaiva[0] > '7' && p.partitaiva[0] <= '9');
            return p;
        }
    };
    // One document taken: its bytes and what its row shows.
    struct Doc
    {
        // The view and the pointer below serve only during the call that receives the document.
        // What has to outlast it is copied into cells or added to sums.
        std::string_view h;
        double importo = 0, iva = 0;
        const Party* c = nullptr;
    };
    // The values are used as indexes, into the file names in documents() and, for the first two,
    // into the titles in analytic(), so the order here must match both tables.
    enum Archive { emesse, ricevute, ricevuteFiscali };

    // A position past the end of the record reads as a blank, so a short record counts as unmarked
    // rather than being read out of bounds.
    static char byteAt(std::string_view b, size_t at) { return at < b.size() ? b[at] : ' '; }
    static bool mark(std::string_view b, size_t at) { return byteAt(b, at) == '1'; }
    static std::string rental(std::string_view b)
    {
        // Codes 1 to 5 become the letters A to E, so '3' gives "C"; any other byte gives an empty
        // text. For issued invoices and receipts this byte is such a code, while analyticRow()
        // reads it as a plain mark on received invoices.
        const char c = byteAt(b, 461);
        return c >= '1' && c <= '5' ? std::string(1, static_cast<char>('A' + (c - '1')))
                                    : std::string();
    }
    // A zero is shown as an empty cell, not as 0,00.
    static std::string amount(double v) { return v == 0 ? std::string() : bench::amountByHand(v); }

    // The documents of archive `a` taken for the year, each given to `each` (false: stop).
    template <class Each> void documents(Archive a, Each each)
    {
        using amb::records::RecFattura;
        using amb::records::RecFattura2;
        const char* names[3] = {"ambrelo.fte", "ambrelo.ftr", "ambrelo.ric"};
        const long count = a == ricevuteFiscali ? y_.receipts() : y_.invoices();
        // The readers are made afresh for each pass, so a pass reads its archive from the
        // beginning.
        bench::FileRuns fh(y_.file(names[a]), RecFattura::length);
        std::unique_ptr<bench::FileRuns> f2;
        if (a != ricevuteFiscali)
            f2 = std::make_unique<bench::FileRuns>(
                y_.file(a == emesse ? "ambrelo.f2e" : "ambrelo.f2r"), RecFattura2::length);
        // The exclusions are kept by side: received invoices are on side 1, issued invoices and
        // receipts on side 0. The parties follow the same split, suppliers for the former and
        // customers for the latter.
        const int lato = a == ricevute ? 1 : 0;
        Parties& parties = a == ricevute ? fornitori_ : clienti_;
        Doc d;
        for (long n = 1; n <= count; ++n) {
            // newRow() sets this flag when there is no room, and the pass then ends before reading
            // another document.
            if (e_.tagliato)
                return;
            const std::string_view h = fh.record(n);
            const std::string_view b = f2 ? f2->record(n) : std::string_view();
            // The order of the tests matters: a '1' at byte 452 proves that the record is longer
            // than that, so substr(14, 4) cannot throw on a short one. The year compared is that
            // of the date at byte 14, which the analytic list shows in column 6, not of the date
            // at byte 22.
            if (h.empty() || byteAt(h, 452) != '1' || bench::numberAt<int16_t>(h, 520) != 0 ||
                h.substr(14, 4) != "2014")
                continue;
            // Short-circuits for receipts, for which `b` is an empty view.
            const bool nuova =
                f2 && bench::numberAt<int16_t>(b, 0) == amb::records::marcatoreFattura2;
            double imponibile = 0, esente = 0;
            d.iva = 0;
            // Twelve amounts of each kind: the first eight lie in the header, the last four in the
            // second part. For k = 7 the taxable amount is at 94 + 56 = 150 and ends where the
            // taxes begin, at 158; for k = 8 it is at byte 2 of the second part, for k = 9 at byte
            // 10.
            for (size_t k = 0; k < 12; ++k) {
                const bool head = k < 8;
                imponibile += head ? bench::numberAt<double>(h, 94 + 8 * k)
                                   : (nuova ? bench::numberAt<double>(b, 2 + 8 * (k - 8)) : 0);
                d.iva += head ? bench::numberAt<double>(h, 158 + 8 * k)
                              : (nuova ? bench::numberAt<double>(b, 34 + 8 * (k - 8)) : 0);
                // The exclusions number the exempt amounts from 1 to 12, hence k + 1. An excluded
                // amount is left out of the total, while the taxable amounts and the taxes are not
                // subject to this.
                if (!esclusi_.esclude(static_cast<int>(k) + 1,
                                      static_cast<amb::archives::Lato>(lato)))
                    esente += head ? bench::numberAt<double>(h, 222 + 8 * k)
                                   : (nuova ? bench::numberAt<double>(b, 66 + 8 * (k - 8)) : 0);
            }
            d.importo = imponibile + esente;
            // A receipt's row has no tax column filled, so its tax goes into the amount: 100
            // taxable and 22 of tax show as 122.
            if (a == ricevuteFiscali)
                d.importo += d.iva;
            d.h = h;
            d.c = &parties(bench::numberAt<int16_t>(h, 0));
            each(d);
        }
    }

    // Every row of the list, headings and blank separators included, is added here, so all of them
    // count towards the limit. At the limit the list is marked as cut and null returned. The
    // pointer holds until the next row is added.
    ambdope::RigaOperazione* newRow()
    {
        if (e_.righeusate() >= e_.limite()) {
            e_.tagliato = true;
            return nullptr;
        }
        return &e_.righe.emplace_back();
    }
    // Does nothing visible when the list is full, apart from the cut flag that newRow() sets; the
    // row that was to follow the heading then fails as well.
    void heading(const char* text)
    {
        if (ambdope::RigaOperazione* r = newRow()) {
            r->cella[1] = text;
            r->intestazione = true;
        }
    }
    // With `piva` false the VAT number is neither shown nor marked red, as the frame of operations
    // without invoice goes by tax code alone.
    void partyCells(ambdope::RigaOperazione& r, const Party& c, bool piva)
    {
        r.cella[1] = c.nome;
        r.cella[2] = c.codicefiscale;
        if (piva)
            r.cella[3] = c.partitaiva;
        r.cfRosso = c.cfRosso;
        r.pivaRosso = piva && c.pivaRosso;
    }

    // A row of the analytic list, made in `out`.
    void analyticRow(ambdope::RigaOperazione& r, int progressivo, const Doc& d, Archive a)
    {
        const std::string_view h = d.h;
        r.cella[0] = std::to_string(progressivo);
        partyCells(r, *d.c, true);
        r.cella[4] = vb::fromCp1252(h.substr(2, 10));
        r.cella[5] = bench::shownDateByHand(h.substr(22, 8));
        r.cella[6] = bench::shownDateByHand(h.substr(14, 8));
        r.cella[7] = amount(d.importo);
        // The text is built as two letters for the frame, four positions for marks and a final
        // point. A received credit note with the mark of byte 453 gives "NR 1  .". TelematicFloor
        // reads the marks back from positions 2 to 5, so the positions must not shift.
        std::string q = a == ricevuteFiscali ? "DF    ." : "";
        if (a == ricevuteFiscali) {
            const std::string l = rental(h);
            if (!l.empty())
                q[2] = l[0];
        } else {
            const bool nota = bench::numberAt<int16_t>(h, 350) == 1;
            r.cella[8] = amount(d.iva);
            q = std::string(a == emesse ? (nota ? "NE" : "FE") : (nota ? "NR" : "FR")) + "    .";
            if (a == ricevute) {
                // On received invoices the third position takes a '1', where issued ones take a
                // letter from A to E. The telematic file accordingly tests it in two ways.
                if (mark(h, 461))
                    q[2] = '1';
            } else {
                const std::string l = rental(h);
                if (!l.empty())
                    q[2] = l[0];
            }
            if (mark(h, 453))
                q[3] = '1';
            if (mark(h, 462))
                q[4] = '1';
            if (mark(h, 454))
                q[5] = '1';
        }
        r.cella[9] = std::move(q);
        r.cella[10] = "1";
    }

    // Builds the sections in order: issued invoices, their credit notes, received invoices, their
    // credit notes, receipts. Each section numbers its rows from 1, and a section without
    // documents gets neither heading nor blank row.
    void analytic()
    {
        static const char* const titoli[2][2] = {
            {"FATTURE EMESSE (quadro FE)", "NOTE CREDITO EMESSE (quadro NE)"},
            {"FATTURE RICEVUTE  (quadro FR)", "NOTE CREDITO RICEVUTE (quadro NR)"}};
        for (Archive a : {emesse, ricevute}) {
            // The invoices' rows go straight in; the credit notes' wait for their section.
            std::vector<ambdope::RigaOperazione> note;
            int progressivo = 0, progressivoNote = 0;
            bool scritta = false;
            // More credit notes than the whole list can hold could not be shown, so none are kept
            // past that number.
            const int spazio = e_.limite();
            documents(a, [&](const Doc& d) {
                if (bench::numberAt<int16_t>(d.h, 350) == 1) {
                    if (static_cast<int>(note.size()) < spazio)
                        analyticRow(note.emplace_back(), ++progressivoNote, d, a);
                    return;
                }
                // The heading waits for the first invoice. If it takes the last free row, the
                // newRow() below finds the list full and the list is cut right after its heading.
                if (!scritta)
                    heading(titoli[a][0]);
                scritta = true;
                if (ambdope::RigaOperazione* r = newRow())
                    analyticRow(*r, ++progressivo, d, a);
            });
            // The blank row after the section can itself be the one that meets the limit; the cut
            // is therefore tested after it, and the credit notes kept aside are then dropped.
            if (scritta)
                newRow();
            if (e_.tagliato)
                return;
            if (!note.empty()) {
                heading(titoli[a][1]);
                for (ambdope::RigaOperazione& r : note) {
                    ambdope::RigaOperazione* to = newRow();
                    if (!to)
                        return;
                    *to = std::move(r);
                }
                newRow();
            }
            if (e_.tagliato)
                return;
        }
        int progressivo = 0;
        bool scritta = false;
        // Receipts are not split by the credit note flag: they go under one heading in the order
        // of the archive.
        documents(ricevuteFiscali, [&](const Doc& d) {
            if (!scritta)
                heading("RICEVUTE FISCALI (quadro DF)");
            scritta = true;
            if (ambdope::RigaOperazione* r = newRow())
                analyticRow(*r, ++progressivo, d, ricevuteFiscali);
        });
        if (scritta)
            newRow();
    }

    // The totals of one row of the aggregated list. The amounts are indexed by the column they
    // will be shown in, so 5 and 6 are added to as columns 5 and 6; they stay numbers until the
    // end, when aggregated() formats them once.
    struct Sums
    {
        int attive = 0, passive = 0;
        double importo[ambdope::colonneAggregata]{};
    };
    // The row of party `c` in the frame being built (`sa`: by tax code alone), made when
    // there is none; -1 when the list is full.
    int rowOf(const Party& c, bool sa, bool& nuova)
    {
        // 0 can mean "no row found" because the frame's heading is written before its first party,
        // so no party's row has index 0.
        int riga = 0;
        if (auto it = perCf_.find(c.cf); !c.cf.empty() && it != perCf_.end())
            riga = it->second;
        if (!sa)
            if (auto it = perPiva_.find(c.piva); !c.piva.empty() && it != perPiva_.end())
                riga = riga == 0 ? it->second : std::min(riga, it->second);
        // A party with neither code matches nothing, so each of its documents makes a new row.
        nuova = riga == 0;
        if (!nuova)
            return riga;
        ambdope::RigaOperazione* r = newRow();
        if (!r)
            return -1;
        riga = e_.righeusate() - 1;
        // The number is raised after the row was obtained, so it advances only for rows that
        // exist.
        r->cella[0] = std::to_string(++progressivo_);
        partyCells(*r, c, !sa);
        r->cella[19] = sa ? "SA" : "FA";
        // An empty code is not entered, or parties without that code would all be joined into one
        // row.
        if (!c.cf.empty())
            perCf_.emplace(c.cf, riga);
        if (!sa && !c.piva.empty())
            perPiva_.emplace(c.piva, riga);
        return riga;
    }

    // Indexed by the list's row number, so headings and blank rows have a place too, with zero
    // counts. The reference holds until the vector grows, and the callers use it before asking for
    // another row.
    Sums& sumsOf(int riga)
    {
        if (sums_.size() <= static_cast<size_t>(riga))
            sums_.resize(static_cast<size_t>(riga) + 1);
        return sums_[static_cast<size_t>(riga)];
    }

    // The sums of the row of `d`'s party in the frame being built, the frame's heading
    // `title` written before its first row; null when the list is full.
    Sums* frameRow(const Doc& d, bool sa, const char* title, bool& scritta, bool& nuova, int& riga)
    {
        if (!scritta)
            heading(title);
        scritta = true;
        riga = rowOf(*d.c, sa, nuova);
        return riga < 0 ? nullptr : &sumsOf(riga);
    }

    // Two frames are built one after the other. The first joins issued and received invoices by
    // party, under one heading; the second holds the receipts by tax code. The cells with counts
    // and amounts are filled at the end, from the sums.
    void aggregated()
    {
        sums_.clear();
        perCf_.clear();
        perPiva_.clear();
        progressivo_ = 0;
        bool scritta = false;
        for (Archive a : {emesse, ricevute}) {
            const bool ric = a == ricevute;
            documents(a, [&](const Doc& d) {
                bool nuova = false;
                int riga = 0;
                Sums* sums =
                    frameRow(d, false, "OPERAZIONI CON FATTURA (quadro FA)", scritta, nuova, riga);
                if (!sums)
                    return;
                Sums& s = *sums;
                // Taken after frameRow(), which may add rows and so move the earlier ones.
                ambdope::RigaOperazione& r = e_.righe[static_cast<size_t>(riga)];
                // True for an issued invoice (false == false) and for a received credit note (true
                // == true): both count as active. A received invoice and an issued credit note
                // count as passive. The four cases go to their own columns: 5 and 6, 10 and 11, 8
                // and 9, 12 and 13.
                if ((bench::numberAt<int16_t>(d.h, 350) == 1) == ric) {
                    ++s.attive;
                    s.importo[ric ? 10 : 5] += d.importo;
                    s.importo[ric ? 11 : 6] += d.iva;
                } else {
                    ++s.passive;
                    s.importo[ric ? 8 : 12] += d.importo;
                    s.importo[ric ? 9 : 13] += d.iva;
                }
                // Comes on top of the columns above: a marked document is in both totals, in
                // column 14 if issued and 15 if received.
                if (mark(d.h, 453))
                    s.importo[ric ? 15 : 14] += d.importo;
                const char l = byteAt(d.h, 461);
                // The last code from 1 to 9 decides the cell. After '2' the cell is "B", a
                // following blank leaves it so, and a '7' empties it, as rental() knows no letter
                // for it. Received documents don't touch it.
                if (!ric && (nuova || (l >= '1' && l <= '9')))
                    r.cella[16] = rental(d.h);
                // Once set by one document the mark stays for the row, whatever the later ones
                // carry.
                if (mark(d.h, 454))
                    r.cella[17] = "1";
            });
        }
        if (scritta)
            newRow();
        scritta = false;
        progressivo_ = 0;
        // The numbering and the maps start over, so a customer already in the first frame gets a
        // row of its own here. The sums are not cleared: they go by row number, and the first
        // frame's are still to be written.
        perCf_.clear();
        perPiva_.clear();
        documents(ricevuteFiscali, [&](const Doc& d) {
            bool nuova = false;
            int riga = 0;
            Sums* sums =
                frameRow(d, true, "OPERAZIONI SENZA FATTURA (quadro SA)", scritta, nuova, riga);
            if (!sums)
                return;
            Sums& s = *sums;
            ++s.attive;
            // One amount suffices, since documents() has already put a receipt's tax into it.
            s.importo[5] += d.importo;
            const char l = byteAt(d.h, 461);
            if (nuova || (l >= '1' && l <= '9'))
                e_.righe[static_cast<size_t>(riga)].cella[16] = rental(d.h);
        });
        for (size_t riga = 0; riga < sums_.size(); ++riga) {
            const Sums& s = sums_[riga];
            // Skips headings, blank rows and whatever else took no document.
            if (s.attive == 0 && s.passive == 0)
                continue;
            ambdope::RigaOperazione& r = e_.righe[riga];
            r.cella[4] = s.attive > 0 ? std::to_string(s.attive) : std::string();
            r.cella[7] = s.passive > 0 ? std::to_string(s.passive) : std::string();
            // The amount columns only; 4 and 7 hold the counts, and 16, 17 and 19 were written
            // with the rows.
            for (int c : {5, 6, 8, 9, 10, 11, 12, 13, 14, 15})
                r.cella[static_cast<size_t>(c)] = amount(s.importo[c]);
        }
    }

    Year& y_;
    bool aggregata_;
    amb::archives::Esclusioni esclusi_;
    ambdope::Elenco e_;
    Parties clienti_, fornitori_;
    int progressivo_ = 0;
    std::vector<Sums> sums_;
    // From a normalised code to the row that holds it, for the frame being built.
    std::unordered_map<std::string, int> perCf_, perPiva_;
};

// Compares what the grid shows, colours and headings included, and the cut flag too. Two lists
// that agree on their rows but not on being cut are therefore different.
bool sameRows(const ambdope::Elenco& a, const ambdope::Elenco& b)
{
    if (a.tagliato != b.tagliato || a.righe.size() != b.righe.size())
        return false;
    for (size_t r = 0; r < a.righe.size(); ++r) {
        const ambdope::RigaOperazione &x = a.righe[r], &y = b.righe[r];
        if (x.cella != y.cella || x.intestazione != y.intestazione || x.cfRosso != y.cfRosso ||
            x.pivaRosso != y.pivaRosso)
            return false;
    }
    return true;
}

// The gathering of `form` again by the window's refresh, beside its floor.
void GatheringAgainstFloor(benchmark::State& state, int form)
{
    Year& y = bench::companyOf<Year>(state.range(0));
    ambdope::Ambdope& w = y.program().ambdope();
    // The form is chosen once, before anything is timed; the refresh button then gathers again the
    // form in view.
    w.Combo4.setListIndex(form);
    GatheringFloor floor(y, form != 0);
    bench::listAgainstFloor(
        state, [&] { w.bottone[ambdope::bottoneAggiorna].click(); }, [&] { floor.fill(); },
        [&] { return sameRows(y.program().elenco, floor.elenco()); },
        2 * y.invoices() + y.receipts(), "documents");
    state.counters["rows"] = y.program().elenco.righeusate();
    state.counters["cut"] = y.program().elenco.tagliato ? 1 : 0;
}

// The telematic file's floor: the list's rows taken once to place each in its module (its
// progressive and frame), then module by module the detail records written in place in one
// buffer, each row's fields from its cells by hand (the amounts read back the Italian way, to
// whole euro), the counts kept on the way and records E and Z by hand. Records A and B are the
// front page's and the same for every file but for B's frame marks: they are taken once from
// our file of the list before the floor is timed, and the marks are put by hand.
class TelematicFloor
{
public:
    // `ours` must hold at least its first two records, since the 16 bytes at the start of record B
    // are taken from it and repeated in the records that follow. The producer's code is cut to 16
    // before conversion to the file's character set.
    TelematicFloor(const ambdope::FileTelematico& ours, const std::string& produttore)
        : ab_(ours.byte.substr(0, 2 * record)), obbligato_(ours.byte.substr(record + 1, 16)),
          produttore_(vb::toCp1252(vb::left(produttore, 16)))
    {
    }

    void build(const ambdope::Elenco& e)
    {
        const bool aggregata = e.aggregata;
        const int qcol =
            aggregata ? ambdope::colonnaQuadroAggregata : ambdope::colonnaQuadroAnalitica;
        modules_.clear();
        // Sorts the rows into modules before anything is written, because the file goes module by
        // module while the list goes frame by frame: the first FE rows and the first FR rows share
        // module 1.
        for (int r = 1; r < e.righeusate(); ++r) {
            const std::string& q = e.cella(r, qcol);
            const long p = bench::leadingNumber(e.cella(r, 0));
            // Headings and blank rows have no progressive number or no frame, and drop out here.
            if (p < 1 || q.empty())
                continue;
            const std::string_view quadro = std::string_view(q).substr(0, 2);
            // How many rows of a frame fit in a module: 3 for FA, 6 for FE and FR, 10 for the
            // others.
            const long size =
                aggregata ? (quadro == "SA" ? 10 : 3) : (quadro == "FE" || quadro == "FR" ? 6 : 10);
            // Progressive 14 of FE gives (14 - 1) / 6 + 1 = module 3, and its place there is 14 -
            // 6 x 2 = 2.
            const long m = (p - 1) / size + 1;
            if (modules_.size() < static_cast<size_t>(m))
                modules_.resize(static_cast<size_t>(m));
            modules_[static_cast<size_t>(m - 1)].push_back(
                {r, static_cast<int>(p - size * (m - 1))});
        }
        // Records A and B open the buffer. The swap with a new string gives up the capacity of the
        // run before, so each run bears the growth of its own buffer.
        std::string fresh = ab_;
        out_.swap(fresh);
        n_ = {};
        aggregata_ = aggregata;
        // Runs up to the first module without rows.
        for (size_t m = 0; m < modules_.size() && !modules_[m].empty(); ++m) {
            module_ = static_cast<long>(m) + 1;
            // A zero makes field() open a new detail record, so no record carries fields of two
            // modules.
            fields_ = 0;
            for (const Place& x : modules_[m]) {
                const std::string& q = e.cella(x.row, qcol);
                row(e, x.row, std::string_view(q).substr(0, 2), x.pos);
            }
            fields_ = 0;
        }
        // Record E: the counts of the frames.
        size_t at = begin('E');
        out_.replace(at + 1, 16, obbligato_);
        out_.replace(at + 17, 8, "00000001");
        out_.replace(at + 73, produttore_.size(), produttore_);
        // The counts were kept by row() as it wrote, so this record can be made only after the
        // details. Frames with no rows are left out and the others close up without gaps, each in
        // 24 bytes: a code of 8 and the count set right in 16.
        const std::pair<const char*, long> totali[] = {
            {"TA001001", n_.fa}, {"TA002001", n_.sa},
            {"TA004001", n_.fe}, {"TA004002", n_.feRiepilogativi},
            {"TA005001", n_.fr}, {"TA005002", n_.frRiepilogativi},
            {"TA006001", n_.ne}, {"TA007001", n_.nr},
            {"TA008001", n_.df}};
        size_t column = 89;
        for (const auto& [codice, conta] : totali)
            if (conta > 0) {
                out_.replace(at + column, 8, codice);
                const std::string c = std::to_string(conta);
                // For a count of 30 the two digits land in the last two bytes of the 24.
                out_.replace(at + column + 8 + 16 - c.size(), c.size(), c);
                column += 24;
            }
        // Record B's marks of the frames present.
        const auto mark = [](bool on) { return on ? '1' : '0'; };
        // Record B starts at `record`, so these are offsets into it. Byte 119 is left as it was
        // copied.
        out_[record + 117] = mark(n_.fa > 0);
        out_[record + 118] = mark(n_.sa > 0);
        out_[record + 120] = mark(n_.fe > 0 || n_.feRiepilogativi > 0);
        out_[record + 121] = mark(n_.fr > 0 || n_.frRiepilogativi > 0);
        out_[record + 122] = mark(n_.ne > 0);
        out_[record + 123] = mark(n_.nr > 0);
        out_[record + 124] = mark(n_.df > 0);
        at = begin('Z');
        out_.replace(at + 15, 9, "000000001");
        // The same count goes into one of two places: at 24 for the aggregated form, whose details
        // are records C, and at 33 for the analytic form, whose details are records D. The other
        // place gets zeros.
        out_.replace(at + 24, 9, zeros(aggregata ? n_.dettagli : 0, 9));
        out_.replace(at + 33, 9, zeros(aggregata ? 0 : n_.dettagli, 9));
        out_.replace(at + 42, 9, "000000001");
        benchmark::DoNotOptimize(out_.data());
    }
    const std::string& bytes() const { return out_; }

private:
    static constexpr size_t record = 1900;
    // A row of the list and its place within its module, counted from 1.
    struct Place
    {
        int row;
        int pos;
    };

    // Appends a blank record of the given kind, closed by its "A" and the line end, which are part
    // of the 1,900 bytes. It returns an offset rather than a pointer, as the buffer may move when
    // the next record is added.
    size_t begin(char kind)
    {
        const size_t at = out_.size();
        out_.append(record, ' ');
        out_[at] = kind;
        out_.replace(at + 1897, 3, "A\r\n");
        return at;
    }
    // A number wider than `width` keeps all its digits; the text would then be longer than the
    // place it replaces and shift what follows.
    static std::string zeros(long v, size_t width)
    {
        const std::string d = std::to_string(v);
        return std::string(width > d.size() ? width - d.size() : 0, '0') + d;
    }
    // A value of 16 bytes, built in place.
    struct Text16
    {
        char b[16];
        Text16() { std::memset(b, ' ', sizeof b); }
        operator std::string_view() const { return std::string_view(b, sizeof b); }
    };
    // Text below 0x80 is the same in UTF-8 and in CP1252, so it needs no conversion.
    static bool ascii(std::string_view t)
    {
        for (char c : t)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        return true;
    }
    // An amount cell to whole euro: read the Italian way, above 0 and up to 1 counts 1. The
    // list's amounts (digits, thousands points, a decimal comma) are read by hand; any other
    // text goes through strtod.
    static long long euro(const std::string& cell)
    {
        const std::string_view t = bench::trimmedView(cell);
        size_t i = 0;
        const bool minus = i < t.size() && t[i] == '-';
        i += minus ? 1 : 0;
        long long whole = 0, cents = 0;
        // -1 until the comma is met, then the number of decimals read.
        int decimals = -1;
        bool plain = true;
        for (; i < t.size() && plain; ++i) {
            const char c = t[i];
            if (c >= '0' && c <= '9') {
                if (decimals < 0)
                    plain = (whole = whole * 10 + (c - '0')) < 1000000000000LL;
                else if (++decimals <= 2)
                    cents = cents * 10 + (c - '0');
                else
                    plain = c == '0';
            } else if (c == ',' && decimals < 0)
                decimals = 0;
            else
                plain = c == '.' && decimals < 0;
        }
        if (plain) {
            // A single decimal stands for tenths: "3,5" gives 50 cents.
            if (decimals == 1)
                cents *= 10;
            // Rounds down, as floor does in the other path: "-12,30" gives -13 and "-12,00" gives
            // -12.
            if (minus)
                return whole == 0 && cents == 0 ? 0 : -whole - (cents > 0 ? 1 : 0);
            // "0,40" gives 1, while "1,80" also gives 1 by dropping its cents and "1.234,56" gives
            // 1234. An empty cell reaches the last line and gives 0.
            if ((whole == 0 && cents > 0) || (whole == 1 && cents == 0))
                return 1;
            return whole;
        }
        char text[64];
        size_t n = 0;
        // Points are dropped and the comma becomes a point, the form strtod expects in the C
        // locale; the text is held to 63 characters.
        for (char c : t)
            if (c != '.' && n + 1 < sizeof text)
                text[n++] = c == ',' ? '.' : c;
        text[n] = '\0';
        const double v = std::strtod(text, nullptr);
        if (v > 0 && v <= 1)
            return 1;
        return static_cast<long long>(std::floor(v));
    }
    static Text16 right16(std::string_view t)
    {
        const std::string_view x = bench::trimmedView(t);
        Text16 r;
        // The short way for nearly plain values: "42" is put after 14 blanks. The other way
        // converts first and, when the result exceeds 16 bytes, keeps the first 16.
        if (x.size() <= 16 && ascii(x)) {
            std::memcpy(r.b + 16 - x.size(), x.data(), x.size());
            return r;
        }
        const std::string c = vb::toCp1252(x);
        const size_t k = std::min<size_t>(c.size(), 16);
        std::memcpy(r.b + (c.size() < 16 ? 16 - c.size() : 0), c.data(), k);
        return r;
    }
    static Text16 right16(long long v)
    {
        char digits[24];
        size_t at = sizeof digits;
        // Negated as unsigned, because the smallest long long has no positive counterpart.
        unsigned long long u =
            v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        // The digits are made from the last to the first, and the test at the end lets a 0 still
        // give one digit.
        do
            digits[--at] = static_cast<char>('0' + u % 10);
        while ((u /= 10) != 0);
        if (v < 0)
            digits[--at] = '-';
        return right16(std::string_view(digits + at, sizeof digits - at));
    }
    static Text16 left16(const std::string& t)
    {
        Text16 r;
        const std::string c = ascii(t) ? std::string() : vb::toCp1252(t);
        // An empty `c` means that the text was ASCII and is copied as it stands; text over 16
        // bytes loses its end.
        const std::string_view x = c.empty() ? std::string_view(t) : std::string_view(c);
        std::memcpy(r.b, x.data(), std::min<size_t>(x.size(), 16));
        return r;
    }
    static Text16 mark16(char c)
    {
        Text16 r;
        r.b[15] = c;
        return r;
    }
    // Turns a date shown as 05/03/2014 into eight blanks and 05032014, passing over the separators
    // at positions 2 and 5. An empty cell gives 16 blanks.
    static Text16 date16(const std::string& cell)
    {
        Text16 d;
        if (cell.empty())
            return d;
        size_t n = 8;
        auto take = [&](size_t at, size_t count) {
            // Bounded by the cell and by the 16 bytes, so a shorter date copies just the
            // characters it has.
            for (size_t k = at; k < at + count && k < cell.size() && n < 16; ++k)
                d.b[n++] = cell[k];
        };
        take(0, 2);
        if (cell.size() > 3)
            take(3, 2);
        if (cell.size() > 6)
            take(6, 4);
        return d;
    }
    static char at(const std::string& q, size_t n) { return n < q.size() ? q[n] : ' '; }
    static bool positive(char c) { return c >= '1' && c <= '9'; }

    // Writes one field into the current detail record and opens a record when there is none.
    // Records are thus made only for modules that have something to write, and the count of
    // details follows from it.
    void field(std::string_view quadro, int pos, int campo, std::string_view value)
    {
        if (fields_ == 0) {
            ++n_.dettagli;
            detail_ = begin(aggregata_ ? 'C' : 'D');
            out_.replace(detail_ + 1, 16, obbligato_);
            out_.replace(detail_ + 17, 8, zeros(module_, 8));
            out_.replace(detail_ + 73, produttore_.size(), produttore_);
        }
        ++fields_;
        // Worked out after the record was opened, since the append may have moved the buffer.
        // Field 1 is at byte 89 of the record and field 75 ends at 89 + 75 x 24 = 1889, before the
        // record's close at 1897.
        char* to = out_.data() + detail_ + 89 + 24 * static_cast<size_t>(fields_ - 1);
        to[0] = quadro[0];
        to[1] = quadro[1];
        // Place and field number take three digits each: place 2 and field 10 of FE give
        // "FE002010", followed by the value's 16 bytes.
        to[2] = static_cast<char>('0' + pos / 100 % 10);
        to[3] = static_cast<char>('0' + pos / 10 % 10);
        to[4] = static_cast<char>('0' + pos % 10);
        to[5] = static_cast<char>('0' + campo / 100 % 10);
        to[6] = static_cast<char>('0' + campo / 10 % 10);
        to[7] = static_cast<char>('0' + campo % 10);
        std::memcpy(to + 8, value.data(), std::min<size_t>(value.size(), 16));
        // The record is full, and the next field of the same module starts another one with the
        // same module number.
        if (fields_ == 75)
            fields_ = 0;
    }

    // Writes the fields of one row and counts it under its frame. The fields of a row must go out
    // in rising number, because field() places them in the order of the calls.
    void row(const ambdope::Elenco& e, int r, std::string_view quadro, int pos)
    {
        auto cell = [&](int c) -> const std::string& { return e.cella(r, c); };
        auto add = [&](int campo, std::string_view v) { field(quadro, pos, campo, v); };
        const std::string& qc =
            cell(aggregata_ ? ambdope::colonnaQuadroAggregata : ambdope::colonnaQuadroAnalitica);
        Text16 cf = left16(cell(2));
        const Text16 piva = left16(cell(3));
        // Where the VAT number is present it takes the tax code's place, except on receipts, which
        // are identified by the tax code.
        if (!bench::trimmedView(cell(3)).empty() && quadro != "DF")
            cf = Text16();
        const bool pivaPositiva = bench::leadingNumber(cell(3)) > 0;
        if (aggregata_) {
            const long long attivi = euro(cell(5)), ivaAttivi = euro(cell(6));
            const long long passivi = euro(cell(8)), ivaPassivi = euro(cell(9));
            if (quadro == "SA") {
                // These rows carry no VAT number, so the tax code was not blanked above.
                add(1, cf);
                ++n_.sa;
                add(2, right16(cell(4)));
                add(3, right16(attivi));
                if (!bench::trimmedView(cell(16)).empty())
                    add(4, mark16(vb::toCp1252(cell(16))[0]));
                return;
            }
            // Exactly one of the three identifies the row: the mark set from byte 454, else the
            // VAT number, else the tax code.
            if (bench::leadingNumber(cell(17)) == 1)
                add(3, mark16('1'));
            else if (pivaPositiva)
                add(1, piva);
            else
                add(2, cf);
            ++n_.fa;
            const bool attive = bench::leadingNumber(cell(4)) > 0,
                       passive = bench::leadingNumber(cell(7)) > 0;
            if (attive)
                add(4, right16(cell(4)));
            if (passive)
                add(5, right16(cell(7)));
            if (!bench::trimmedView(cell(16)).empty())
                add(6, mark16(vb::toCp1252(cell(16))[0]));
            // The pairs put the file's field numbers beside the list's columns, and the two orders
            // differ: field 9 comes from column 14 and fields 10 and 11 from the columns of the
            // same number. Amounts of 0 or less are left out.
            const std::pair<int, long long> campiAttivi[] = {{7, attivi},
                                                             {8, ivaAttivi},
                                                             {9, euro(cell(14))},
                                                             {10, euro(cell(10))},
                                                             {11, euro(cell(11))}};
            if (attive)
                for (const auto& [campo, v] : campiAttivi)
                    if (v > 0)
                        add(campo, right16(v));
            // Here fields 15 and 16 come from columns 12 and 13, the issued credit notes, and
            // field 14 from column 15.
            const std::pair<int, long long> campiPassivi[] = {{12, passivi},
                                                              {13, ivaPassivi},
                                                              {14, euro(cell(15))},
                                                              {15, euro(cell(12))},
                                                              {16, euro(cell(13))}};
            if (passive)
                for (const auto& [campo, v] : campiPassivi)
                    if (v > 0)
                        add(campo, right16(v));
            return;
        }
        const Text16 numero = left16(cell(4));
        const Text16 emissione = date16(cell(5));
        const Text16 registrazione = date16(cell(6));
        const bool registrata = bench::leadingNumber(registrazione) > 0;
        const long long imponibile = euro(cell(7)), iva = euro(cell(8));
        // True from 1,000,000 upwards; 999,999 is still below the mark.
        const bool oltre = imponibile > 999999;
        const char c3 = at(qc, 2), c4 = at(qc, 3), c5 = at(qc, 4), c6 = at(qc, 5);
        // Three fields in a row from `first`: amount, tax and mark. For FE they are 10, 11 and 12.
        // Unlike the aggregated form this leaves out zeros only, so a negative amount is written.
        auto amounts = [&](int first) {
            if (imponibile != 0)
                add(first, right16(imponibile));
            if (iva != 0)
                add(first + 1, right16(iva));
            if (oltre)
                add(first + 2, mark16('1'));
        };
        if (quadro == "FE") {
            // A row with this mark has field 3 in place of its party and is counted apart, which
            // gives record E two lines for the one frame.
            if (positive(c6)) {
                add(3, mark16(c6));
                ++n_.feRiepilogativi;
            } else {
                add(pivaPositiva ? 1 : 2, pivaPositiva ? piva : cf);
                ++n_.fe;
            }
            if (positive(c4))
                add(4, mark16(c4));
            // Tested against a blank and not as a digit, because on issued invoices this position
            // holds a letter.
            if (c3 != ' ')
                add(5, mark16(c3));
            if (positive(c5))
                add(6, mark16(c5));
            // One date goes out: the registration in field 8 when there is one, else the issue in
            // field 7.
            add(registrata ? 8 : 7, registrata ? registrazione : emissione);
            add(9, numero);
            amounts(10);
        } else if (quadro == "NE") {
            ++n_.ne;
            add(pivaPositiva ? 1 : 2, pivaPositiva ? piva : cf);
            add(registrata ? 4 : 3, registrata ? registrazione : emissione);
            add(5, numero);
            amounts(6);
        } else if (quadro == "FR") {
            // Received invoices differ from the issued ones: the party goes by VAT number alone,
            // both dates are written, and the third position is tested as a digit.
            if (positive(c6)) {
                add(2, mark16(c6));
                ++n_.frRiepilogativi;
            } else {
                add(1, piva);
                ++n_.fr;
            }
            add(3, emissione);
            add(4, registrazione);
            if (positive(c4))
                add(5, mark16(c4));
            if (positive(c3))
                add(6, mark16(c3));
            if (positive(c5))
                add(7, mark16(c5));
            amounts(8);
        } else if (quadro == "NR") {
            ++n_.nr;
            add(1, piva);
            add(2, emissione);
            add(3, registrazione);
            amounts(4);
        } else if (quadro == "DF") {
            ++n_.df;
            add(1, cf);
            add(2, emissione);
            // Written even at 0, while the other analytic frames leave a zero amount out.
            add(3, right16(imponibile));
            if (c3 != ' ')
                add(4, mark16(c3));
            if (oltre)
                add(5, mark16('1'));
        }
    }

    std::string ab_, obbligato_, produttore_, out_;
    std::vector<std::vector<Place>> modules_;
    ambdope::Conteggi n_;
    bool aggregata_ = false;
    long module_ = 0;
    // Fields written in the open record, 0 meaning that none is open; `detail_` below is the
    // offset of that record and has a meaning only while this is above 0.
    int fields_ = 0;
    size_t detail_ = 0;
};

// The telematic file of each form of the list gathered over 3,000, 10,000 and 30,000 invoices
// of each side, beside its floor; the analytic list of 30,000 is cut and its file, which ours
// refuses for a cut list, is made over the rows shown as if they were the whole list.
void TelematicFileAgainstFloor(benchmark::State& state, int form)
{
    Year& y = bench::companyOf<Year>(state.range(0));
    ambdope::Ambdope& w = y.program().ambdope();
    // Passing through the other form makes the second choice a change of index, whatever form the
    // window was left in.
    w.Combo4.setListIndex(form == 0 ? 1 : 0);
    w.Combo4.setListIndex(form);
    const ambdope::Frontespizio f = w.frontespizio();
    ambdope::Elenco elenco = y.program().elenco;
    elenco.tagliato = false;
    // Made once before the timing because the floor takes records A and B from it; the timed runs
    // then replace it, and the check compares the latest one.
    ambdope::FileTelematico file = ambdope::creafiletelematico(f, "2014", "01234567897", elenco);
    TelematicFloor floor(file, "01234567897");
    bench::listAgainstFloor(
        state, [&] { file = ambdope::creafiletelematico(f, "2014", "01234567897", elenco); },
        [&] { floor.build(elenco); },
        [&] { return file.rifiuto.empty() && file.byte == floor.bytes(); }, elenco.righeusate() - 1,
        "rows");
    state.counters["bytes"] = static_cast<double>(file.byte.size());
    // The fields the detail records carry, and our time per field: a row's work is its fields',
    // and a party of a larger year has more of its amounts filled (the aggregated list has the
    // same rows at every size, not the same fields).
    const size_t record = ambdope::lunghezzaRecord;
    // A slot of 24 bytes is used when its first byte, the frame's first letter, isn't blank.
    long fields = 0;
    for (size_t at = 0; at + record <= file.byte.size(); at += record)
        if (file.byte[at] == 'C' || file.byte[at] == 'D')
            for (size_t k = 0; k < 75; ++k)
                fields += file.byte[at + 89 + 24 * k] != ' ' ? 1 : 0;
    state.counters["fields"] = static_cast<double>(fields);
    // The time per field needs the milliseconds left by the comparison, so it is given only when
    // that counter exists and there are fields to divide by: 12 ms over 6,000 fields give 2
    // microseconds.
    if (fields > 0 && state.counters.count("ours_ms"))
        state.counters["ours_us_per_field"] =
            state.counters["ours_ms"] * 1000 / static_cast<double>(fields);
}

// The last argument is the form handed to the function, 0 for analytic and 1 for aggregated, and
// the middle one only names the run.
BENCHMARK_CAPTURE(Gathering, analytic, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Gathering, aggregated, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TelematicFile, analytic, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TelematicFile, aggregated, 1)->Unit(benchmark::kMillisecond);
// The number of iterations is fixed at five instead of being left to the library's own choice, at
// each of the three sizes.
BENCHMARK_CAPTURE(GatheringAgainstFloor, analytic, 0)->Apply(bench::atThreeSizes)->Iterations(5);
BENCHMARK_CAPTURE(GatheringAgainstFloor, aggregated, 1)->Apply(bench::atThreeSizes)->Iterations(5);
BENCHMARK_CAPTURE(TelematicFileAgainstFloor, analytic, 0)
    ->Apply(bench::atThreeSizes)
    ->Iterations(5);
BENCHMARK_CAPTURE(TelematicFileAgainstFloor, aggregated, 1)
    ->Apply(bench::atThreeSizes)
    ->Iterations(5);

} // namespace
