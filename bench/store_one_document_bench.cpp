// Storing one document on a company that already holds 1,000, 10,000 and 30,000 of each kind
// (issued invoices with their rows files, received invoices, warehouse movements, journal
// entries), each beside a floor that makes the same checks on one read of what must be read,
// under the same lock, and writes what ours writes (the issue's floor also makes the
// question's pass before the lock, as ours must):
// - one invoice issued through the issuing program's finalisation, as a desk issues it: the
//   later date of its register, its number and its stamp checked, both records, its rows file
//   and the counters written; the bytes of the issued archive an issue reads are counted
//   (issued_MB, and issued_passes: how many times the archive's length that is, the median and
//   the most of the issues timed); an issue that reads it more than twice (the question's pass
//   and the save's under the lock) is an error;
// - one received invoice stored as the received-invoice program stores a new one: its stamp
//   checked among all the stamped files, both records and the counters written;
// - one warehouse document of five issue rows stored as the rows windows store it: its stamp
//   checked the same way, the movements, their articles and the counters written;
// - one invoice's collection recorded through the customer program's collection window, the
//   invoice written back under its lock and the customer's list of invoices filled again.

#include "bench/bench_company.h"
#include "bench/document_floor.h"
#include "bench/ours_and_floor.h"
#include "bench/stamp_floor.h"
#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambxord.h"
#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/received_rows.h"
#include "common/archives/rows_file.h"
#include "common/archives/unique_stamp.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/invoices/invoice_store.h"
#include "common/records/article.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "masters/ambcli/ambcli.h"
#include "masters/ambcli/program.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/read_count.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemft.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecDdt;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecMovimento;
using amb::records::RecMovMag;
using bench::lockSlot;
using bench::offsetOf;
using bench::slotOf;
using bench::stampsFrom;

// The articles the documents move, and the customers the invoices go to.
constexpr long articleCount = 10;
constexpr long customerCount = 500;

// The sizes of the stored archives.
void atStoredSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseManualTime();
}

// An empty file at `path`.
void touch(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path);
    ::close(fd);
}

// `stored` documents of each kind, all of this year up to today, numbered 1 .. stored, each
// issued invoice with its rows file (empty: only its name is looked for).
class Company : public bench::Company
{
public:
    explicit Company(long stored) : stored_(stored)
    {
        const vb::Date today = vb::today(install());
        year_ = std::to_string(today.year());
        putIndexedCustomers(customerCount,
                            [](long n) { return bench::numbered("CLIENTE %05ld", n); });
        installation().writeText(installation().programFile("ambrelo.prg"), {"=INC"});
        amb::archives::CodeTables t;
        t.leggitabelle(companyFile("ambrelo.tab"));
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
        vb::Err err;
        if (!t.scrivitabelle(companyFile("ambrelo.tab"), err))
            throw std::runtime_error("cannot write the tables");
        // Stamps of the seconds before the company is made, none of them a stamp taken now,
        // whatever the time of day: in the first hours of the year too, when seconds of the
        // year counted from its start would run past the moment.
        const vb::Date newYear = vb::Date::fromDmy(1, 1, today.year());
        const long elapsed = today.daysSince(newYear);
        const double first = vb::dateTimeSerial(today, vb::TimeOfDay::systemNow()) -
                             static_cast<double>(stored + 1) / 86400;
        std::string fte, f2e, ftr, mag, gio;
        // The folder named once: a name looked up in a folder of many files costs a listing.
        const std::string folder = companyFile("");
        RecFattura2 second;
        amb::records::azzeraest(second);
        const std::string secondBytes = vb::encodeRecord(second);
        for (long n = 1; n <= stored; ++n) {
            const vb::Date day = newYear.addDays(n * elapsed / (stored + 1));
            const std::string ymd = day.ymd();
            const double stamp = first + static_cast<double>(n) / 86400;
            RecFattura a;
            a.numcli = static_cast<int16_t>(1 + n % customerCount);
            a.rata[0] = 122;
            a.scadenza[0] = ymd.substr(6, 2) + ymd.substr(4, 2) + ymd.substr(0, 4);
            a.numero = std::to_string(n);
            a.dataemissione = ymd;
            a.dataregistrazione = ymd;
            a.imponibile[0] = 100;
            a.imposta[0] = 22;
            a.marcatempo = stamp;
            a.link = static_cast<float>(n);
            fte += vb::encodeRecord(a);
            f2e += secondBytes;
            a.marcatempo = stamp + 0.25 / 86400;
            ftr += vb::encodeRecord(a);
            RecMovMag m;
            m.data = ymd;
            m.articolo = 1;
            m.quantita = 1;
            m.marcatempo = stamp + 0.5 / 86400;
            mag += vb::encodeRecord(m);
            RecMovimento g;
            g.collegamento = stamp + 0.75 / 86400;
            gio += vb::encodeRecord(g);
            touch(folder + "/" +
                  amb::archives::rowsFileName(amb::archives::RowsKind::Invoice,
                                              static_cast<float>(n)));
        }
        writeFile("ambrelo.fte", fte);
        writeFile("ambrelo.f2e", f2e);
        writeFile("ambrelo.ftr", ftr);
        writeFile("ambrelo.f2r",
                  std::string(static_cast<size_t>(stored) * RecFattura2::length, '\0'));
        writeFile("ambrelo.mag", mag);
        std::string art;
        for (long n = 1; n <= articleCount; ++n) {
            amb::records::RecArticolo a;
            a.codice = "A" + std::to_string(n);
            a.disponibile = 1e6;
            art += vb::encodeRecord(a);
        }
        writeFile("ambrelo.art", art);
        writeFile("ambrelo.gio", gio);
        RecContatore issued;
        issued.count = static_cast<int16_t>(stored);
        issued.lastNumber = static_cast<int16_t>(stored);
        issued.serial = static_cast<float>(stored);
        setSlot(CounterSlot::FattureEmesse, issued);
        setCounts({{CounterSlot::Articoli, articleCount},
                   {CounterSlot::FattureRicevute, stored},
                   {CounterSlot::MovimentiMagazzino, stored},
                   {CounterSlot::MovimentiContabili, stored}});
    }
    long stored() const { return stored_; }
    const std::string& year() const { return year_; }
    // The next number an issue takes.
    std::string nextNumber() { return std::to_string(stored_ + ++issued_); }

private:
    long stored_;
    long issued_ = 0;
    std::string year_;
};

// The floor's stamp: the first second from `from` on that neither `stamps` (the issued
// invoices', read by the caller) nor a received invoice, a movement, a journal entry, a DDT or
// a receipt carries, each of those files read once in runs into `buffer`, whose memory the
// floor keeps (the company holds no DDT or receipts: their files are looked for, as ours looks
// for them).
double freeStamp(Company& c, vb::Archive<RecContatore>& tot, double from,
                 std::vector<double>& stamps, std::string& buffer)
{
    stampsFrom(c.companyFile("ambrelo.ftr"), RecFattura::length,
               offsetOf<&RecFattura::marcatempo>(), slotOf(tot, CounterSlot::FattureRicevute).count,
               from, stamps, buffer);
    stampsFrom(c.companyFile("ambrelo.mag"), RecMovMag::length, offsetOf<&RecMovMag::marcatempo>(),
               slotOf(tot, CounterSlot::MovimentiMagazzino).count, from, stamps, buffer);
    stampsFrom(c.companyFile("ambrelo.gio"), RecMovimento::length,
               offsetOf<&RecMovimento::collegamento>(),
               slotOf(tot, CounterSlot::MovimentiContabili).count, from, stamps, buffer);
    stampsFrom(c.companyFile("ambrelo.bol"), RecDdt::length, offsetOf<&RecDdt::marcatempo>(),
               slotOf(tot, CounterSlot::DocumentiTrasporto).count, from, stamps, buffer);
    stampsFrom(c.companyFile("ambrelo.ric"), RecFattura::length,
               offsetOf<&RecFattura::marcatempo>(), slotOf(tot, CounterSlot::RicevuteFiscali).count,
               from, stamps, buffer);
    double stamp = from;
    while (std::find(stamps.begin(), stamps.end(), stamp) != stamps.end())
        stamp += 1.0 / 86400;
    return stamp;
}

// The floor's stamp of a document that is no issued invoice: the issued invoices' stamps
// read too, each stamped file once.
double stampOfDocument(Company& c, vb::Archive<RecContatore>& tot, double from,
                       std::string& buffer)
{
    std::vector<double> stamps;
    stampsFrom(c.companyFile("ambrelo.fte"), RecFattura::length,
               offsetOf<&RecFattura::marcatempo>(), slotOf(tot, CounterSlot::FattureEmesse).count,
               from, stamps, buffer);
    return freeStamp(c, tot, from, stamps, buffer);
}

// A number text's whole number as the numbering reads it ("15/B" 15), as strtol reads it
// (blanks before it passed over, a sign taken, the largest number where it runs past it), 0 for
// a negative one: read from the text's own bytes, nothing copied.
long numberOf(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
        ++at;
    if (at < text.size() && text[at] == '-')
        return 0;
    if (at < text.size() && text[at] == '+')
        ++at;
    long n = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), n);
    (void)end;
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<long>::max();
    return std::max(0L, n);
}

// One invoice issued through the finalisation: the rows window gone forward with one row
// that moves no stock, the number given, then "Emetti" (the printout declined) timed until
// the ledger movement is offered; that window is left untimed.
class Issuing
{
public:
    explicit Issuing(Company& c) : c_(c)
    {
        c_.start(program_);
        program_->settings().config[1] = "1";
        tot_.open(c_.companyFile("ambrelo.tot"));
        fte_.open(c_.companyFile("ambrelo.fte"));
        f2e_.open(c_.companyFile("ambrelo.f2e"));
        if (!tot_.isOpen() || !fte_.isOpen() || !f2e_.isOpen())
            throw std::runtime_error("cannot open the issued invoices");
    }
    void compose()
    {
        program_->ambemf().bottone[ambemf::bottoneFattura].click();
        amb::docedit::RigaDoc& l = program_->righe()[1];
        l.numart = 0;
        l.codice = "SERV";
        l.descrizione = "ASSISTENZA";
        l.iva = 1;
        l.quantita = 1;
        l.prezzo = 100;
        program_->ambemfx().comando[ambemf::comandoAvanti].click();
        number_ = c_.nextNumber();
        program_->ambemft().Text2[0].setText(number_);
        c_.host.answerNext(forms::MsgResult::No);
    }
    void issue()
    {
        const vb::RandomFile& issued = program_->files().fte.file();
        const long long before = vb::bytesReadFrom(issued.descriptor());
        const long long size = issued.size();
        program_->ambemft().comando[ambemf::comandoEmetti].click();
        if (!program_->ambxord().visible())
            throw std::runtime_error("the invoice was not issued");
        const auto read = static_cast<double>(vb::bytesReadFrom(issued.descriptor()) - before);
        issuedRead_.push_back(read);
        issuedPasses_.push_back(read / static_cast<double>(size));
    }
    // The bytes of the issued archive one issue read (the median of those timed), and as
    // passes over the archive as it stood before the issue.
    double issuedMegabytes() const { return bench::median(issuedRead_) / 1e6; }
    double issuedPasses() const { return bench::median(issuedPasses_); }
    double mostPasses() const
    {
        return issuedPasses_.empty()
                   ? 0
                   : *std::max_element(issuedPasses_.begin(), issuedPasses_.end());
    }
    void forgetReads()
    {
        issuedRead_.clear();
        issuedPasses_.clear();
    }
    void leave() { program_->ambxord().bottone[0].click(); }

    // The floor: before the lock, the question's pass over the issued invoices for a later
    // date of the register (the person is asked before the issue goes on, and no lock is held
    // while a person answers); then under slot 7's lock one pass for the later date again,
    // the number in the year and the stamps from now on, the stamps of the received
    // invoices, movements and journal entries, then both records, the rows file and the slot
    // written.
    void floor()
    {
        const std::string number = c_.nextNumber();
        const long wanted = numberOf(number);
        const vb::Date today = vb::today(c_.install());
        const std::string todayYmd = today.ymd();
        const double from = vb::dateTimeSerial(today, vb::TimeOfDay::systemNow());
        if (laterDated(slotOf(tot_, CounterSlot::FattureEmesse).count, todayYmd))
            throw std::runtime_error("the floor's invoice has a later-dated one before it");
        vb::FileLock lock = lockSlot(tot_, CounterSlot::FattureEmesse);
        RecContatore issued = slotOf(tot_, CounterSlot::FattureEmesse);
        std::vector<double> stamps;
        bool later = false, used = false;
        {
            bench::FileRuns runs(c_.companyFile("ambrelo.fte"), RecFattura::length, runs_);
            for (long n = 1; n <= issued.count; ++n) {
                const std::string_view r = runs.record(n);
                if (r.size() < RecFattura::length)
                    continue;
                double stamp;
                std::memcpy(&stamp, r.data() + offsetOf<&RecFattura::marcatempo>(), sizeof stamp);
                if (stamp >= from)
                    stamps.push_back(stamp);
                int16_t gone, register_;
                std::memcpy(&gone, r.data() + offsetOf<&RecFattura::eliminata>(), 2);
                std::memcpy(&register_, r.data() + offsetOf<&RecFattura::registroiva>(), 2);
                if (gone == 1)
                    continue;
                const std::string_view date = r.substr(offsetOf<&RecFattura::dataemissione>(), 8);
                if (date.substr(0, 4) != c_.year())
                    continue;
                later = later || (register_ == 0 && date > todayYmd);
                used = used || numberOf(r.substr(offsetOf<&RecFattura::numero>(), 20)) == wanted;
            }
        }
        if (later || used)
            throw std::runtime_error("the floor's invoice is refused");
        const double stamp = freeStamp(c_, tot_, from, stamps, runs_);
        float serial = issued.serial + 1;
        const std::string folder = c_.companyFile("");
        struct stat st;
        while (
            ::stat((folder + "/f" + std::to_string(static_cast<long>(serial))).c_str(), &st) == 0 ||
            ::stat((folder + "/p" + std::to_string(static_cast<long>(serial))).c_str(), &st) == 0)
            serial += 1;
        RecFattura h = header_;
        h.numero = number;
        h.marcatempo = stamp;
        h.link = serial;
        const long n = issued.count + 1;
        if (!fte_.file().writeRun(n, vb::encodeRecord(h)) ||
            !f2e_.file().writeRun(n, vb::encodeRecord(second_)))
            throw std::runtime_error("cannot write the floor's invoice");
        // The rows file before the count, as a counted invoice needs it.
        std::string rows = rowsHead_ + number + "\r\n" + rowsTail_;
        vb::Err err;
        if (!vb::writeTextFileText(err, folder + "/f" + std::to_string(static_cast<long>(serial)),
                                   rows))
            throw std::runtime_error("cannot write the floor's rows file");
        issued.count = static_cast<int16_t>(n);
        issued.changed = 1;
        issued.lastNumber = static_cast<int16_t>(std::max<long>(issued.lastNumber, wanted));
        issued.serial = serial;
        if (!tot_.put(static_cast<long>(CounterSlot::FattureEmesse), issued))
            throw std::runtime_error("cannot write the counters");
        lock.release();
    }

    // The question's pass: whether an invoice of the register in force, issued in the year,
    // is dated after `todayYmd` (only its mark, register and date are looked at).
    bool laterDated(long count, const std::string& todayYmd)
    {
        bench::FileRuns runs(c_.companyFile("ambrelo.fte"), RecFattura::length, runs_);
        for (long n = 1; n <= count; ++n) {
            const std::string_view r = runs.record(n);
            if (r.size() < RecFattura::length)
                continue;
            int16_t gone, register_;
            std::memcpy(&gone, r.data() + offsetOf<&RecFattura::eliminata>(), 2);
            std::memcpy(&register_, r.data() + offsetOf<&RecFattura::registroiva>(), 2);
            const std::string_view date = r.substr(offsetOf<&RecFattura::dataemissione>(), 8);
            if (gone != 1 && register_ == 0 && date.substr(0, 4) == c_.year() && date > todayYmd)
                return true;
        }
        return false;
    }

    // The floor's records and rows file from ours just issued: what the floor writes is
    // checked to be ours but for the number, the stamp and the link.
    bool learn()
    {
        const long n = slotOf(tot_, CounterSlot::FattureEmesse).count;
        header_ = fte_.get(n);
        second_ = f2e_.get(n);
        vb::Err err;
        const std::string rows =
            vb::readFile(err, c_.companyFile(amb::archives::rowsFileName(
                                  amb::archives::RowsKind::Invoice, header_.link)));
        if (err)
            return false;
        const std::string line = "\r\n" + number_ + "\r\n";
        const size_t at = rows.find(line);
        if (at == std::string::npos)
            return false;
        rowsHead_ = rows.substr(0, at + 2);
        rowsTail_ = rows.substr(at + line.size());
        oursRows_ = rows;
        return vb::trim(header_.numero) == number_;
    }
    bool floorIsOurs()
    {
        const long n = slotOf(tot_, CounterSlot::FattureEmesse).count;
        RecFattura h = fte_.get(n);
        const RecFattura2 s = f2e_.get(n);
        const std::string number = vb::trim(h.numero);
        vb::Err err;
        const std::string rows =
            vb::readFile(err, c_.companyFile("f" + std::to_string(static_cast<long>(h.link))));
        if (err)
            return false;
        if (h.link != header_.link + 1 || h.marcatempo == header_.marcatempo)
            return false;
        h.numero = header_.numero;
        h.marcatempo = header_.marcatempo;
        h.link = header_.link;
        std::string expected = oursRows_;
        expected.replace(rowsHead_.size(), number_.size(), number);
        return vb::encodeRecord(h) == vb::encodeRecord(header_) &&
               vb::encodeRecord(s) == vb::encodeRecord(second_) && rows == expected;
    }

private:
    Company& c_;
    std::unique_ptr<ambemf::Program> program_;
    vb::Err err_;
    vb::Archive<RecContatore> tot_{err_};
    vb::Archive<RecFattura> fte_{err_};
    vb::Archive<RecFattura2> f2e_{err_};
    std::string number_;
    RecFattura header_;
    RecFattura2 second_;
    std::string rowsHead_, rowsTail_, oursRows_;
    std::vector<double> issuedRead_, issuedPasses_;
    // The floor's runs, read into memory it keeps from one issue to the next.
    std::string runs_;
};

void IssueOneInvoice(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    static std::map<long, std::unique_ptr<Issuing>> desks;
    auto& desk = desks[state.range(0)];
    if (!desk)
        desk = std::make_unique<Issuing>(c);
    desk->compose();
    desk->issue();
    desk->leave();
    if (!desk->learn()) {
        state.SkipWithError("the issued invoice is not what was composed");
        return;
    }
    desk->floor();
    if (!desk->floorIsOurs()) {
        state.SkipWithError("the floor's invoice is not ours");
        return;
    }
    desk->forgetReads();
    bench::timedBetweenSteps(
        state, [&] { desk->compose(); }, [&] { desk->issue(); }, [&] { desk->leave(); },
        [&] { desk->floor(); });
    state.counters["stored"] = static_cast<double>(c.stored());
    state.counters["issued_MB"] = desk->issuedMegabytes();
    state.counters["issued_passes"] = desk->issuedPasses();
    state.counters["issued_passes_max"] = desk->mostPasses();
    if (desk->mostPasses() > 2)
        state.SkipWithError("an issue read the issued archive more than twice");
}
BENCHMARK(IssueOneInvoice)->Apply(atStoredSizes)->Iterations(9);

// One received invoice stored through the store of invoices on the received pair, beside the
// floor: under slot 7's lock the stamps of the issued and received invoices, movements and
// journal entries read once, then under slot 10's the records and the slot written.
class Receiving
{
public:
    explicit Receiving(Company& c) : c_(c)
    {
        for (auto [file, name] : std::initializer_list<std::pair<vb::RandomFile*, const char*>>{
                 {&ftr_.file(), "ambrelo.ftr"},
                 {&f2r_.file(), "ambrelo.f2r"},
                 {&mag_.file(), "ambrelo.mag"},
                 {&art_.file(), "ambrelo.art"},
                 {&gio_.file(), "ambrelo.gio"},
                 {&fte_, "ambrelo.fte"}})
            if (!file->open(c_.companyFile(name)))
                throw std::runtime_error(std::string("cannot open ") + name);
        if (!tot_.open(c_.companyFile("ambrelo.tot")) ||
            !counters_.open(c_.companyFile("ambrelo.tot")))
            throw std::runtime_error("cannot open the counters");
        header_.numcli = 1;
        header_.dataemissione = vb::today(c_.install()).ymd();
        header_.dataregistrazione = header_.dataemissione;
        header_.imponibile[0] = 100;
        header_.imposta[0] = 22;
        header_.link = 0;
        amb::records::azzeraest(second_);
    }
    amb::invoices::InvoiceFiles files()
    {
        return {
            tot_, ftr_, f2r_, mag_, art_, gio_, c_.companyFile(""), CounterSlot::FattureRicevute,
            &fte_};
    }
    bool store()
    {
        RecFattura h = header_;
        RecFattura2 s = second_;
        h.numero = c_.nextNumber();
        amb::invoices::InvoiceFiles f = files();
        return static_cast<bool>(amb::invoices::salvaNuova(
            f, h, s, {h.numero}, vb::today(c_.install()), vb::TimeOfDay::systemNow()));
    }
    void floor()
    {
        const std::string number = c_.nextNumber();
        const vb::Date today = vb::today(c_.install());
        const double from = vb::dateTimeSerial(today, vb::TimeOfDay::systemNow());
        const vb::FileLock stampLock = lockSlot(counters_, CounterSlot::FattureEmesse);
        const double stamp = stampOfDocument(c_, counters_, from, runs_);
        const vb::FileLock slotLock = lockSlot(counters_, CounterSlot::FattureRicevute);
        RecContatore received = slotOf(counters_, CounterSlot::FattureRicevute);
        RecFattura h = header_;
        h.numero = number;
        h.marcatempo = stamp;
        const long n = received.count + 1;
        if (!ftr_.file().writeRun(n, vb::encodeRecord(h)) ||
            !f2r_.file().writeRun(n, vb::encodeRecord(second_)))
            throw std::runtime_error("cannot write the floor's invoice");
        received.count = static_cast<int16_t>(n);
        received.changed = 1;
        received.lastNumber = static_cast<int16_t>(numberOf(number));
        if (!counters_.put(static_cast<long>(CounterSlot::FattureRicevute), received))
            throw std::runtime_error("cannot write the counters");
    }
    // The last two received invoices, ours and the floor's, alike but for number and stamp,
    // and the slot as ours leaves it.
    bool floorIsOurs()
    {
        const long n = slotOf(counters_, CounterSlot::FattureRicevute).count;
        RecFattura ours = ftr_.get(n - 1), floor = ftr_.get(n);
        if (floor.marcatempo == ours.marcatempo ||
            numberOf(vb::trim(floor.numero)) != numberOf(vb::trim(ours.numero)) + 1 ||
            vb::encodeRecord(f2r_.get(n - 1)) != vb::encodeRecord(f2r_.get(n)))
            return false;
        floor.numero = ours.numero;
        floor.marcatempo = ours.marcatempo;
        return vb::encodeRecord(floor) == vb::encodeRecord(ours);
    }

private:
    Company& c_;
    vb::Err err_;
    amb::archives::CountersFile tot_{err_};
    vb::Archive<RecContatore> counters_{err_};
    vb::Archive<RecFattura> ftr_{err_};
    vb::Archive<RecFattura2> f2r_{err_};
    vb::Archive<RecMovMag> mag_{err_};
    vb::Archive<amb::records::RecArticolo> art_{err_};
    vb::Archive<RecMovimento> gio_{err_};
    vb::RandomFile fte_{err_, RecFattura::length};
    RecFattura header_;
    RecFattura2 second_;
    std::string runs_;
};

// Ours (`desk.store()`) and the floor once each, `same` checked, then both timed.
template <class Desk>
void storeAgainstFloor(benchmark::State& state, Company& c, Desk& desk,
                       const std::function<bool()>& same)
{
    if (!desk.store()) {
        state.SkipWithError("the document was not stored");
        return;
    }
    desk.floor();
    if (!same()) {
        state.SkipWithError("the floor's document is not ours");
        return;
    }
    bench::oursAgainstFloor(
        state,
        [&] {
            if (!desk.store())
                throw std::runtime_error("the document was not stored");
        },
        [&] { desk.floor(); });
    state.counters["stored"] = static_cast<double>(c.stored());
}

void ReceiveOneInvoice(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    Receiving desk(c);
    storeAgainstFloor(state, c, desk, [&] { return desk.floorIsOurs(); });
}
BENCHMARK(ReceiveOneInvoice)->Apply(atStoredSizes)->Iterations(9);

// One warehouse document of five issue rows stored through the warehouse writer under the
// stamp lock, as the rows windows store an issue, beside the floor: under slot 7's lock the
// stamps read once, then under slot 11's the movements, each article read and written back
// under its lock, and the slot.
class Moving
{
public:
    static constexpr int rows = 5;
    explicit Moving(Company& c) : c_(c)
    {
        if (!tot_.open(c_.companyFile("ambrelo.tot")) ||
            !counters_.open(c_.companyFile("ambrelo.tot")) ||
            !mag_.open(c_.companyFile("ambrelo.mag")) || !art_.open(c_.companyFile("ambrelo.art")))
            throw std::runtime_error("cannot open the warehouse files");
        for (int r = 1; r <= rows; ++r) {
            RecMovMag m;
            m.data = vb::today(c_.install()).ymd();
            m.descrizione = "Scarico manuale";
            m.documento = "DOC 1";
            m.articolo = static_cast<int16_t>(r);
            m.quantita = 2;
            m.prezzo = 1.5;
            m.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
            batch_.push_back(m);
        }
    }
    bool store()
    {
        amb::archives::MovementChange change;
        change.movements = batch_;
        change.markChanged = true;
        amb::archives::WriteGuard guard;
        amb::archives::MovementChangeResult done;
        auto post = [&](double stamp) {
            for (RecMovMag& m : change.movements)
                m.marcatempo = stamp;
            done = amb::archives::changeMovements(tot_, mag_, art_, guard, change);
            return static_cast<bool>(done);
        };
        bool lockFailed = false;
        vb::Err err;
        const double moment =
            vb::dateTimeSerial(vb::Date::systemToday(), vb::TimeOfDay::systemNow());
        const bool ok = amb::archives::underStampLock(
            tot_, mag_.file(), [&](const std::string& name) { return c_.companyFile(name); },
            moment, post, lockFailed, err);
        if (ok)
            guard.commit();
        return ok;
    }
    void floor()
    {
        const double from = vb::dateTimeSerial(vb::Date::systemToday(), vb::TimeOfDay::systemNow());
        const vb::FileLock stampLock = lockSlot(counters_, CounterSlot::FattureEmesse);
        const double stamp = stampOfDocument(c_, counters_, from, runs_);
        const vb::FileLock slotLock = lockSlot(counters_, CounterSlot::MovimentiMagazzino);
        RecContatore moved = slotOf(counters_, CounterSlot::MovimentiMagazzino);
        std::string movements;
        for (RecMovMag m : batch_) {
            m.marcatempo = stamp;
            movements += vb::encodeRecord(m);
        }
        if (!mag_.file().writeRun(moved.count + 1, movements))
            throw std::runtime_error("cannot write the floor's movements");
        constexpr size_t at = offsetOf<&amb::records::RecArticolo::disponibile>();
        for (const RecMovMag& m : batch_) {
            vb::FileLock lock = vb::lockRecord(art_, m.articolo);
            std::string a = art_.file().read(m.articolo);
            double stock;
            std::memcpy(&stock, a.data() + at, sizeof stock);
            stock -= m.quantita;
            std::memcpy(a.data() + at, &stock, sizeof stock);
            if (!art_.file().writeRun(m.articolo, a))
                throw std::runtime_error("cannot write the floor's article");
        }
        moved.count = static_cast<int16_t>(moved.count + rows);
        moved.changed = 1;
        if (!counters_.put(static_cast<long>(CounterSlot::MovimentiMagazzino), moved))
            throw std::runtime_error("cannot write the counters");
    }
    // The last two documents, ours and the floor's, alike but for their stamp, and each
    // article down by both.
    bool floorIsOurs(double stockBefore)
    {
        const long n = slotOf(counters_, CounterSlot::MovimentiMagazzino).count;
        for (long k = n - rows + 1; k <= n; ++k) {
            RecMovMag ours = mag_.get(k - rows), floor = mag_.get(k);
            if (ours.marcatempo == floor.marcatempo || ours.marcatempo == 0)
                return false;
            floor.marcatempo = ours.marcatempo;
            if (vb::encodeRecord(floor) != vb::encodeRecord(ours))
                return false;
        }
        for (const RecMovMag& m : batch_)
            if (art_.get(m.articolo).disponibile != stockBefore - 2 * m.quantita)
                return false;
        return true;
    }
    double stock() { return art_.get(1).disponibile; }

private:
    Company& c_;
    vb::Err err_;
    amb::archives::CountersFile tot_{err_};
    vb::Archive<RecContatore> counters_{err_};
    vb::Archive<RecMovMag> mag_{err_};
    vb::Archive<amb::records::RecArticolo> art_{err_};
    std::vector<RecMovMag> batch_;
    std::string runs_;
};

void StoreOneWarehouseDocument(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    Moving desk(c);
    const double before = desk.stock();
    storeAgainstFloor(state, c, desk, [&] { return desk.floorIsOurs(before); });
}
BENCHMARK(StoreOneWarehouseDocument)->Apply(atStoredSizes)->Iterations(9);

// One collection of 1.00 on the first invoice of customer 1 (one invoice in 500 is his),
// recorded through the customer program's collection window until its list shows again,
// beside the floor: the invoice read and written back under its lock with the amount and the
// date, then one pass over the invoices for the customer's, their instalments from the second
// records, and the list's cells built.
class Collecting
{
public:
    explicit Collecting(Company& c) : c_(c)
    {
        c_.start(program_);
        program_->ambcli().HScroll1.userScroll(1);
        program_->ambcli().bottone[7].click();
        if (!list().visible())
            throw std::runtime_error("the collections list is not shown");
        if (!counters_.open(c_.companyFile("ambrelo.tot")) ||
            !fte_.open(c_.companyFile("ambrelo.fte")) ||
            !f2e_.open(c_.companyFile("ambrelo.f2e"), vb::Access::Read))
            throw std::runtime_error("cannot open the invoices");
        vb::Err err;
        vb::Archive<amb::records::RecCliente> cli(err);
        if (!cli.open(c_.companyFile("ambrelo.cli")))
            throw std::runtime_error("cannot open the customers");
        name_ = cli.get(1).ragsoc1;
    }
    amb::ambinc::Ambinc& list() { return program_->ambinc(); }
    void open()
    {
        list().elenco.userClickCell(1, 0);
        amb::ambinc::Ambinca& w = program_->ambinca();
        if (!w.visible())
            throw std::runtime_error("the collection window is not shown");
        w.dver[0].setText(vb::today(c_.install()).format());
        w.ver[0].setText("1");
    }
    void collect()
    {
        program_->ambinca().bottone[1].click();
        if (!list().visible())
            throw std::runtime_error("the collection was not recorded");
    }
    // With `collecting` false only the list is built (to be checked against ours).
    void floor(bool collecting = true)
    {
        const long n = invoiceCollected();
        if (collecting) {
            vb::FileLock lock = vb::lockRecord(fte_, n);
            if (!lock.locked())
                throw std::runtime_error("cannot lock the invoice");
            std::string r = fte_.file().read(n);
            constexpr size_t paidAt = offsetOf<&RecFattura::pagato>();
            double paid;
            std::memcpy(&paid, r.data() + paidAt, sizeof paid);
            paid = std::round((paid + 1) * 100) / 100;
            std::memcpy(r.data() + paidAt, &paid, sizeof paid);
            const vb::Date today = vb::today(c_.install());
            r.replace(offsetOf<&RecFattura::datapagamento>(), 8, today.stored());
            if (!fte_.file().writeRun(n, r))
                throw std::runtime_error("cannot write the invoice");
        }
        cells_.clear();
        const long count = slotOf(counters_, CounterSlot::FattureEmesse).count;
        bench::FileRuns runs(c_.companyFile("ambrelo.fte"), RecFattura::length, runs_);
        for (long k = 1; k <= count; ++k) {
            const std::string_view r = runs.record(k);
            if (r.size() < RecFattura::length)
                continue;
            int16_t gone, customer;
            std::memcpy(&gone, r.data() + offsetOf<&RecFattura::eliminata>(), 2);
            std::memcpy(&customer, r.data() + offsetOf<&RecFattura::numcli>(), 2);
            if (gone != 0 || customer != 1)
                continue;
            // Only the members the row shows or sums, into records kept for the passes.
            RecFattura& a = header_;
            RecFattura2& b = second_;
            vb::decodeMembers<RecFattura, &RecFattura::rata, &RecFattura::pagato,
                              &RecFattura::dataemissione, &RecFattura::numero,
                              &RecFattura::dataregistrazione>(r, a);
            f2eRecord_.clear();
            if (f2e_.read(k, f2eRecord_) == vb::ReadStatus::Failed)
                throw std::runtime_error("cannot read the second records");
            vb::decodeMembers<RecFattura2, &RecFattura2::rata, &RecFattura2::pagato>(f2eRecord_, b);
            double due = 0, paid = 0;
            for (size_t i = 0; i < 4; ++i) {
                due += a.rata[i];
                paid += a.pagato[i];
            }
            for (size_t i = 0; i < 2; ++i) {
                due += b.rata[i];
                paid += b.pagato[i];
            }
            cells_.push_back(std::to_string(k));
            cells_.push_back(bench::shownDateByHand(a.dataemissione));
            cells_.push_back(vb::trim(a.numero));
            cells_.push_back(bench::shownDateByHand(a.dataregistrazione));
            cells_.push_back(name_);
            cells_.push_back(bench::amountByHand(due));
            cells_.push_back(std::abs(due - paid) < 0.005 ? "" : bench::amountByHand(due - paid));
            cells_.push_back("0");
            cells_.push_back(std::to_string(k));
        }
    }
    // The first invoice of customer 1, the one collected.
    static long invoiceCollected() { return customerCount; }
    bool floorIsOurs()
    {
        const std::vector<std::string> ours = gridCells();
        for (size_t k = 0; k < cells_.size(); ++k)
            if (k >= ours.size() || cells_[k] != ours[k]) {
                std::fprintf(stderr, "cell %zu: floor \"%s\", ours \"%s\"\n", k, cells_[k].c_str(),
                             k < ours.size() ? ours[k].c_str() : "-");
                return false;
            }
        return !cells_.empty() && ours.size() == cells_.size();
    }
    // The list's cells, row 1 on, as many rows as the floor built.
    std::vector<std::string> gridCells()
    {
        std::vector<std::string> out;
        for (size_t k = 0; k < cells_.size(); ++k)
            out.push_back(
                list().elenco.textMatrix(static_cast<int>(k / 9) + 1, static_cast<int>(k % 9)));
        return out;
    }
    double paid() { return fte_.get(invoiceCollected()).pagato[0]; }

private:
    Company& c_;
    std::unique_ptr<ambcli::Program> program_;
    vb::Err err_;
    vb::Archive<RecContatore> counters_{err_};
    vb::Archive<RecFattura> fte_{err_};
    std::string name_;
    std::vector<std::string> cells_;
    // What the floor keeps from one pass to the next: the open second records, the memory
    // of its runs and of a second record, the records the members are decoded into.
    vb::RandomFile f2e_{err_, RecFattura2::length};
    std::string runs_, f2eRecord_;
    RecFattura header_;
    RecFattura2 second_;
};

void CollectOneInvoice(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    Collecting desk(c);
    const double before = desk.paid();
    desk.open();
    desk.collect();
    desk.floor(false);
    const bool sameList = desk.floorIsOurs();
    const double byOurs = desk.paid();
    desk.floor();
    if (!sameList || byOurs != before + 1 || desk.paid() != before + 2) {
        state.SkipWithError("the floor's collection or list is not ours");
        return;
    }
    bench::timedBetweenSteps(
        state, [&] { desk.open(); }, [&] { desk.collect(); }, [] {}, [&] { desk.floor(); });
    state.counters["stored"] = static_cast<double>(c.stored());
}
BENCHMARK(CollectOneInvoice)->Apply(atStoredSizes)->Iterations(9);

} // namespace
