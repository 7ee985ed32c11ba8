#include "shell/company/tests/reset_fixture.h"

#include "common/archives/company_use.h"
#include "common/archives/interrupted_reset.h"
#include "common/archives/movement_cutoff.h"
#include "common/archives/proforma_lock.h"
#include "common/archives/takings_file.h"
#include "common/archives/tests/killed_replacement.h"
#include "common/records/account.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "common/records/quote_row.h"
#include "common/records/takings.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/kill_points.h"
#include "platform/vb/change_points.h"
#include "platform/vb/lock.h"
#include "platform/vb/strings.h"
#include "platform/vb/write_order.h"
#include "shell/company/zulabak.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

namespace amb::company::test {

namespace {

using records::CounterSlot;

const std::string cutoff = "20250101";

records::RecFattura header(const std::string& date, float link, const std::string& number)
{
    records::RecFattura h;
    h.dataregistrazione = date;
    h.dataemissione = date;
    h.link = link;
    h.numero = number;
    return h;
}

// A second part with something in every area, so that what initialising clears shows.
records::RecFattura2 secondPart(int16_t marker, const std::string& tag)
{
    records::RecFattura2 r;
    r.marcatore = marker;
    r.imponibile = {1, 2, 3, 4};
    r.esente[3] = 5;
    r.scadenza = {"01022025", "01032025"};
    r.rata = {10, 20};
    r.pagato = {1, 2};
    r.ivapagata = {7, 7, 7, 7, 7, 7, 7, 7};
    r.ivacompetenza[7] = 9;
    r.periodoiva[0] = "012025";
    r.percorsopdf = tag;
    r.numeropa = 12;
    r.riserva = "scritto";
    return r;
}

records::RecMovMag movement(const std::string& date, int article, double quantity, int kind = 0,
                            int cancelled = 0)
{
    records::RecMovMag m;
    m.data = date;
    m.descrizione = "Movimento " + date;
    m.articolo = static_cast<int16_t>(article);
    m.quantita = quantity;
    m.tipo = static_cast<int16_t>(kind);
    m.annullato = static_cast<int16_t>(cancelled);
    return m;
}

records::RecDdt ddtRecord(int number, const std::string& date, float body, int deleted)
{
    records::RecDdt d;
    d.numero = static_cast<int16_t>(number);
    d.data = date;
    d.serial = body;
    d.eliminato = static_cast<int16_t>(deleted);
    return d;
}

} // namespace

// Compaction of issued invoices against a hand-made image of the result: the kept headers move
// down, the file keeps its length and its last records, the second parts follow their headers
// and a never-initialised one gets its payment part emptied and the marker 999.
TEST_F(ResetTest, IssuedInvoicesBeforeTheCutOffLeaveAndTheFilesKeepTheirTail)
{
    const std::vector<records::RecFattura> headers = {
        header("20241231", 11, "1"), // the day before: goes
        header("20250101", 12, "2"), // the cut-off day: stays
        header("        ", 13, "3"), // blank date: goes
        header("20250315", 14, "4"), // stays
    };
    const std::vector<records::RecFattura2> seconds = {
        secondPart(999, "a"), secondPart(999, "b"), secondPart(0, "c"), secondPart(0, "d")};
    writeRecords("ambrelo.fte", headers);
    writeRecords("ambrelo.f2e", seconds);
    setSlot(CounterSlot::FattureEmesse, 4, 1, 1, 44, 77);
    const std::string tot = readBytes(companyFile("ambrelo.tot"));

    const ResetOutcome done = run(ticking({0}, cutoff));
    ASSERT_TRUE(done.done) << done.step << ": " << done.detail;

    const std::string h = join(headers);
    const size_t hl = records::RecFattura::length;
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")),
              h.substr(hl, hl) + h.substr(3 * hl, hl) + h.substr(2 * hl, 2 * hl));

    // Record 4 ("d", marker 0) moves to 2 with its payment part emptied, by the stored offsets.
    const std::string s = join(seconds);
    const size_t sl = records::RecFattura2::length;
    std::string initialised = s.substr(3 * sl, sl);
    putI16(initialised, 0, 999);
    for (auto [from, to, fill] : {std::tuple{2, 98, '\0'}, {98, 130, ' '}, {130, 162, '\0'},
                                  {226, 290, '\0'}, {290, 338, ' '}, {587, 838, ' '}})
        std::fill(initialised.begin() + from, initialised.begin() + to, fill);
    EXPECT_EQ(readBytes(companyFile("ambrelo.f2e")),
              s.substr(sl, sl) + initialised + s.substr(2 * sl, 2 * sl));
    const records::RecFattura2 moved = record<records::RecFattura2>("ambrelo.f2e", 2);
    EXPECT_EQ(moved.ivapagata[0], 7);      // outside the payment part: kept
    EXPECT_EQ(moved.percorsopdf.substr(0, 1), "d");
    EXPECT_EQ(moved.numeropa, 12);

    // Counters record 7: the count only, byte for byte.
    std::string expectedTot = tot;
    putI16(expectedTot, 6 * 12, 2);
    EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), expectedTot);
    EXPECT_EQ(steps.front(), "Azzero l'archivio fatture emesse");
}

TEST_F(ResetTest, RowsFilesOfRemovedDocumentsGoByTheirBoxesAndLinks)
{
    const std::vector<std::string> rowsFiles = {"f5", "p5", "f6", "p6", "f0", "r8", "9.ftr", "0.ftr"};
    struct Case
    {
        std::initializer_list<int> boxes;
        std::vector<std::string> gone;
    };
    // Without their reprint box, removed invoices and receipts keep their rows files; received
    // invoices always lose theirs, a link of 0 included; a kept invoice (link 6) keeps its own.
    const Case cases[] = {
        {{0, 3, 8}, {"9.ftr", "0.ftr"}},
        {{0, 1, 3, 4, 8}, {"f5", "p5", "r8", "9.ftr", "0.ftr"}},
    };
    for (const Case& c : cases) {
        writeRecords("ambrelo.fte", std::vector<records::RecFattura>{
                                        header("20240101", 5, "1"), header("20240102", 0, "2"),
                                        header("20250102", 6, "3")});
        writeRecords("ambrelo.ric", std::vector<records::RecFattura>{header("20240101", 8, "1")});
        writeRecords("ambrelo.ftr", std::vector<records::RecFattura>{header("20240101", 9, "1"),
                                                                     header("20240101", 0, "2")});
        setSlot(CounterSlot::FattureEmesse, 3);
        setSlot(CounterSlot::RicevuteFiscali, 1);
        setSlot(CounterSlot::FattureRicevute, 2);
        for (const std::string& f : rowsFiles)
            writeBytes(companyFile(f), "righe");
        const ResetOutcome done = run(ticking(c.boxes, cutoff, "2024"));
        ASSERT_TRUE(done.done) << done.detail;
        for (const std::string& f : rowsFiles) {
            const bool gone = std::find(c.gone.begin(), c.gone.end(), f) != c.gone.end();
            EXPECT_EQ(exists(companyFile(f)), !gone) << f;
        }
        EXPECT_EQ(slot(CounterSlot::FattureEmesse).count, 1);
        EXPECT_EQ(slot(CounterSlot::RicevuteFiscali).count, 0);
        EXPECT_EQ(slot(CounterSlot::FattureRicevute).count, 0);
    }
}

TEST_F(ResetTest, ASlotWithNoRecordsIsNeitherReadNorWritten)
{
    setSlot(CounterSlot::FattureEmesse, 0, 1, 1, 9);
    setSlot(CounterSlot::MovimentiMagazzino, -3);
    setSlot(CounterSlot::MovimentiContabili, 0, 0, 0, 4);
    setSlot(CounterSlot::Articoli, 0);
    const auto before = snapshot();
    const ResetOutcome done = run(ticking({0, 9, 10, 14, 3, 8, 11}, cutoff));
    ASSERT_TRUE(done.done) << done.detail;
    EXPECT_EQ(snapshot(), before); // no archive made, no slot rewritten
}

TEST_F(ResetTest, AnArchiveNamedInCapitalsIsResetUnderItsOwnName)
{
    writeBytes(install().companyFolder(0) + "/AMBRELO.MAG",
               join(std::vector<records::RecMovMag>{movement("20240101", 1, 1),
                                                    movement("20250101", 1, 2)}));
    setSlot(CounterSlot::MovimentiMagazzino, 2);
    ASSERT_TRUE(run(ticking({9}, cutoff)).done);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : snapshot())
        if (vb::ucase(name).rfind("AMBRELO.MAG", 0) == 0)
            names.push_back(name);
    EXPECT_EQ(names, std::vector<std::string>{"AMBRELO.MAG"});
    EXPECT_EQ(record<records::RecMovMag>("AMBRELO.MAG", 1).quantita, 2);
    EXPECT_EQ(slot(CounterSlot::MovimentiMagazzino).count, 1);
}

TEST_F(ResetTest, DdtMarkedDeletedGoesWhateverItsDateAndItsBodyWithTheReprintBox)
{
    writeRecords("ambrelo.bol", std::vector<records::RecDdt>{
                                    ddtRecord(1, "20241231", 21, 0), // before: goes
                                    ddtRecord(2, "20250201", 22, 1), // deleted, after: goes
                                    ddtRecord(3, "20250101", 23, 0), // on the day: stays
                                    ddtRecord(4, "20250202", 0, 1)}); // deleted, no body
    setSlot(CounterSlot::DocumentiTrasporto, 4, 0, 1, 4, 23);
    for (const char* f : {"b21", "b22", "b23", "bll7", "bll7.a23", "bll7.a22", "BLL8"})
        writeBytes(companyFile(f), "x");
    const ResetOutcome done = run(ticking({11, 12}, cutoff));
    ASSERT_TRUE(done.done) << done.detail;
    EXPECT_EQ(slot(CounterSlot::DocumentiTrasporto).count, 1);
    EXPECT_EQ(slot(CounterSlot::DocumentiTrasporto).lastNumber, 4);
    EXPECT_EQ(record<records::RecDdt>("ambrelo.bol", 1).numero, 3);
    EXPECT_EQ(readBytes(companyFile("ambrelo.bol")).size(), 4u * records::RecDdt::length);
    EXPECT_FALSE(exists(companyFile("b21")));
    EXPECT_FALSE(exists(companyFile("b22")));
    EXPECT_TRUE(exists(companyFile("b23")));
    // Reprint files: every number, the ".a" ones of the year's last two digits only.
    EXPECT_FALSE(exists(companyFile("bll7")));
    EXPECT_FALSE(exists(companyFile("bll7.a23")));
    EXPECT_TRUE(exists(companyFile("bll7.a22")));
    EXPECT_FALSE(exists(companyFile("BLL8")));
}

// Block archives: documents 1 to 3 with 2 removed; document 3's 200 records land on 201 to
// 400, the count is 2 and the numbering restarts; the file keeps its last block as it was.
TEST_F(ResetTest, BlockArchiveCompactsWholeDocumentsAndRestartsTheNumbering)
{
    std::vector<records::RecRigaOrd> rows(600);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].numero = std::to_string(i / 200 + 1);
        rows[i].descrizione = "riga " + std::to_string(i % 200 + 1);
        rows[i].quantita = 2;
        rows[i].evaso = i / 200 == 1 ? 2 : 1; // document 2 completely fulfilled
    }
    writeRecords("ambrelo.orc", rows);
    setSlot(CounterSlot::OrdiniClienti, 3, 1, 1, 3, 55);
    const std::string original = join(rows);
    const ResetOutcome done = run(ticking({15}, cutoff));
    ASSERT_TRUE(done.done) << done.detail;
    const size_t block = 200u * records::RecRigaOrd::length;
    EXPECT_EQ(readBytes(companyFile("ambrelo.orc")),
              original.substr(0, block) + original.substr(2 * block, block) +
                  original.substr(2 * block, block));
    const records::RecContatore s = slot(CounterSlot::OrdiniClienti);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.changed, 0);
    EXPECT_EQ(s.deleted, 0);
    EXPECT_EQ(s.lastNumber, 0);
    EXPECT_EQ(s.serial, 55);
}

TEST_F(ResetTest, EachBlockArchiveKeepsTheDocumentsItsRuleKeeps)
{
    // One document a case, alone in its archive: whether it stays.
    struct Case
    {
        const char* name;
        int box;
        const char* archive;
        CounterSlot slot;
        int state;   // first record, bytes 240-241
        int deleted; // first record, bytes 282-283
        double quantity, fulfilled; // of row 5
        bool stays;
    };
    const Case cases[] = {
        {"open order", 15, "ambrelo.orc", CounterSlot::OrdiniClienti, 0, 0, 3, 1, true},
        {"order all fulfilled", 15, "ambrelo.orc", CounterSlot::OrdiniClienti, 0, 0, 3, 3, false},
        {"order of empty rows", 17, "ambrelo.orf", CounterSlot::OrdiniFornitori, 0, 0, 0, 0, false},
        {"deleted open order", 17, "ambrelo.orf", CounterSlot::OrdiniFornitori, 0, 1, 3, 0, false},
        {"order marked, not fulfilled", 15, "ambrelo.orc", CounterSlot::OrdiniClienti, 1, 0, 3, 0,
         true},
        {"quote marked EVASO", 19, "ambrelo.prv", CounterSlot::Preventivi, 1, 0, 3, 0, false},
        {"open quote all fulfilled", 19, "ambrelo.prv", CounterSlot::Preventivi, 0, 0, 0, 0, true},
        {"deleted quote", 19, "ambrelo.prv", CounterSlot::Preventivi, 0, 1, 0, 0, false},
        {"open processing", 21, "ambrelo.lav", CounterSlot::ContiLavorazione, 0, 0, 3, 2, true},
        {"deposit ESTINTO", 22, "ambrelo.dep", CounterSlot::ContiDeposito, 1, 0, 3, 0, false},
        {"open deposit all fulfilled", 22, "ambrelo.dep", CounterSlot::ContiDeposito, 0, 0, 3, 3,
         false},
        {"open deposit", 22, "ambrelo.dep", CounterSlot::ContiDeposito, 0, 0, 3, 0, true},
    };
    for (const Case& c : cases) {
        std::string block(200u * records::RecRigaOrd::length, '\0');
        putI16(block, 240, static_cast<int16_t>(c.state));
        putI16(block, 282, static_cast<int16_t>(c.deleted));
        putF64(block, 4 * 284 + 184, c.quantity);
        putF64(block, 4 * 284 + 200, c.fulfilled);
        writeBytes(companyFile(c.archive), block);
        setSlot(c.slot, 1, 0, 0, 1);
        const ResetOutcome done = run(ticking({c.box}, cutoff));
        ASSERT_TRUE(done.done) << c.name << ": " << done.detail;
        EXPECT_EQ(slot(c.slot).count, c.stays ? 1 : 0) << c.name;
        EXPECT_EQ(slot(c.slot).lastNumber, 0) << c.name;
        EXPECT_EQ(readBytes(companyFile(c.archive)), block) << c.name;
    }
}

TEST_F(ResetTest, AnEmptyBlockArchiveStillHasItsNumberingRestarted)
{
    setSlot(CounterSlot::ContiDeposito, 0, 1, 1, 17, 3);
    const ResetOutcome done = run(ticking({22}, cutoff));
    ASSERT_TRUE(done.done) << done.detail;
    const records::RecContatore s = slot(CounterSlot::ContiDeposito);
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.changed, 0);
    EXPECT_EQ(s.deleted, 0);
    EXPECT_EQ(s.lastNumber, 0);
    EXPECT_EQ(s.serial, 3);
    EXPECT_FALSE(exists(companyFile("ambrelo.dep")));
}

// The accounts' progressives become, side by side, the sums of the rows of the entries that
// stay; the test sums them on its own from the entries it wrote.
TEST_F(ResetTest, JournalProgressivesAreTheSumsOfTheEntriesThatStay)
{
    std::vector<records::RecConto> chart(4);
    const char* codes[] = {"01010001  ", "01010002  ", "1010002   ", "02020002  "};
    for (size_t a = 0; a < chart.size(); ++a) {
        chart[a].codice = codes[a];
        chart[a].descrizione = "Conto " + std::to_string(a + 1);
        chart[a].progdare = 999;
        chart[a].progavere = 999;
        chart[a].dareprec = 5;
    }
    writeRecords("ambrelo.con", chart);
    struct Row
    {
        int side;
        const char* account;
        double amount;
    };
    struct Entry
    {
        const char* date;
        std::vector<Row> rows;
    };
    const std::vector<Entry> entries = {
        {"20241231", {{0, "01010001", 100}, {1, "02020002", 100}}}, // the day before: goes
        {"20250101", {{0, "01010001", 12.5}, {1, "01010002", 12.5}}},
        {"        ", {{0, "01010002", 50}}},                       // blank date: goes
        {"20250220", {{0, "01010002", 0.1}, {1, "99999999", 0.1}, {0, "02020002", 0}}},
        {"20250301", {{1, "01010001", 0.2}, {0, "02020002", 0.3}, {7, "01010002", 0.1}}},
    };
    std::vector<records::RecMovimento> gio;
    for (const Entry& e : entries) {
        records::RecMovimento m;
        m.data = e.date;
        m.descrizione = std::string("Scrittura ") + e.date;
        std::array<std::string*, 10> conti = {&m.conto1, &m.conto2, &m.conto3, &m.conto4,
                                              &m.conto5, &m.conto6, &m.conto7, &m.conto8,
                                              &m.conto9, &m.conto10};
        std::array<int16_t*, 10> segni = {&m.segno1, &m.segno2, &m.segno3, &m.segno4, &m.segno5,
                                          &m.segno6, &m.segno7, &m.segno8, &m.segno9, &m.segno10};
        std::array<double*, 10> importi = {&m.importo1, &m.importo2, &m.importo3, &m.importo4,
                                           &m.importo5, &m.importo6, &m.importo7, &m.importo8,
                                           &m.importo9, &m.importo10};
        for (size_t k = 0; k < e.rows.size(); ++k) {
            *segni[k] = static_cast<int16_t>(e.rows[k].side);
            *conti[k] = e.rows[k].account;
            *importi[k] = e.rows[k].amount;
        }
        gio.push_back(m);
    }
    writeRecords("ambrelo.gio", gio);
    setSlot(CounterSlot::Conti, 4);
    setSlot(CounterSlot::MovimentiContabili, 5, 1, 0, 5);

    // The expected sums: rows of kept entries, by the first account of the same number.
    std::map<std::string, std::pair<double, double>> sums;
    for (const Entry& e : entries) {
        if (std::string(e.date) < cutoff)
            continue;
        for (const Row& r : e.rows) {
            if (r.amount == 0 || std::string(r.account) == "99999999")
                continue;
            auto& s = sums[std::to_string(std::stol(r.account))];
            (r.side == 0 ? s.first : s.second) += r.amount;
        }
    }

    const ResetOutcome done = run(ticking({14}, cutoff));
    ASSERT_TRUE(done.done) << done.detail;
    const records::RecContatore s = slot(CounterSlot::MovimentiContabili);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.changed, 1);
    EXPECT_EQ(s.lastNumber, 5);
    const std::string g = join(gio);
    const size_t el = records::RecMovimento::length;
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")),
              g.substr(el, el) + g.substr(3 * el, 2 * el) + g.substr(3 * el, 2 * el));

    for (long a = 1; a <= 4; ++a) {
        const records::RecConto c = record<records::RecConto>("ambrelo.con", a);
        const bool first = a != 3; // account 3 has the same number as account 2
        const auto it = sums.find(std::to_string(std::stol(c.codice)));
        const double dare = first && it != sums.end() ? it->second.first : 0;
        const double avere = first && it != sums.end() ? it->second.second : 0;
        EXPECT_EQ(c.progdare, dare) << a;
        EXPECT_EQ(c.progavere, avere) << a;
        EXPECT_EQ(c.dareprec, 5) << a; // no other field changes
        EXPECT_EQ(c.descrizione.substr(0, 7), "Conto " + std::to_string(a)) << a;
    }
}

// A chart whose count passes the end of its file: the account cut short by the end reads as
// its bytes padded with zeros, the one past it as an empty account (code 0, that of a blank
// row), and each is written back whole with its sums. A row's account is the number its
// stored code reads as, whatever follows the digits.
TEST_F(ResetTest, AChartCutShortIsWrittenBackWholeWithTheSumsOfEachAccount)
{
    std::vector<records::RecConto> chart(2);
    chart[0].codice = "01010001  ";
    chart[1].codice = "01010002  ";
    for (records::RecConto& c : chart) {
        c.descrizione = "Conto \xc3\xa8";
        c.progdare = 999;
        c.dareprec = 5;
    }
    const size_t cl = records::RecConto::length;
    const std::string stored = join(chart);
    writeBytes(companyFile("ambrelo.con"), stored.substr(0, cl + 60));
    records::RecMovimento kept;
    kept.data = "20250301";
    kept.setRiga(1, {0, "01010001", 10});
    kept.setRiga(2, {1, "1010001\xc3\xa0", 3}); // stored as digits then one byte above 0x7f
    kept.setRiga(3, {1, "01010002", 4});
    kept.setRiga(4, {0, "        ", 5});
    records::RecMovimento gone = kept;
    gone.data = "20241231";
    writeRecords("ambrelo.gio", std::vector<records::RecMovimento>{gone, kept});
    setSlot(CounterSlot::Conti, 3);
    setSlot(CounterSlot::MovimentiContabili, 2);

    const ResetOutcome done = run(ticking({14}, cutoff));
    ASSERT_TRUE(done.done) << done.detail;
    records::RecConto first = chart[0];
    first.progdare = 10;
    first.progavere = 3;
    std::string cutShort = stored.substr(cl, 60);
    cutShort.resize(cl, '\0');
    records::RecConto second = vb::decodeRecord<records::RecConto>(cutShort);
    second.progdare = 0;
    second.progavere = 4;
    records::RecConto past;
    past.progdare = 5;
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")),
              vb::encodeRecord(first) + vb::encodeRecord(second) + vb::encodeRecord(past));
}

// An annulled entry (an invoice's deletion keeps its rows) stays in the journal when it is
// dated from the cut-off on, and adds nothing to the progressives; one dated before it goes.
TEST_F(ResetTest, AnnulledEntriesStayInTheJournalAndAddToNoAccount)
{
    std::vector<records::RecConto> chart(2);
    chart[0].codice = "05030001  ";
    chart[1].codice = "60010001  ";
    writeRecords("ambrelo.con", chart);
    // Rows 1 and 10 of each entry, so that every row counts (or not) alike.
    auto entry = [](const char* date, double amount, int16_t annullato) {
        records::RecMovimento m;
        m.data = date;
        m.setRiga(1, {0, "05030001", amount});
        m.setRiga(10, {1, "60010001", amount});
        m.annullato = annullato;
        return m;
    };
    const std::vector<records::RecMovimento> gio = {
        entry("20241231", 7, 1),    // annulled before the cut-off: goes
        entry("20250110", 100, 0),  // in force
        entry("20250115", 50, 1),   // an invoice deleted: annulled with its rows
        entry("20250120", 0.25, 0), // in force
    };
    writeRecords("ambrelo.gio", gio);
    setSlot(CounterSlot::Conti, 2);
    setSlot(CounterSlot::MovimentiContabili, 4);

    const ResetOutcome done = run(ticking({14}, cutoff));
    ASSERT_TRUE(done.done) << done.detail;
    EXPECT_EQ(slot(CounterSlot::MovimentiContabili).count, 3);
    for (long n = 1; n <= 3; ++n)
        EXPECT_EQ(vb::encodeRecord(record<records::RecMovimento>("ambrelo.gio", n)),
                  vb::encodeRecord(gio[static_cast<size_t>(n)]))
            << n;
    const records::RecConto customer = record<records::RecConto>("ambrelo.con", 1);
    const records::RecConto revenue = record<records::RecConto>("ambrelo.con", 2);
    EXPECT_EQ(ambtest::inCents(customer.progdare), 10025);
    EXPECT_EQ(ambtest::inCents(customer.progavere), 0);
    EXPECT_EQ(ambtest::inCents(revenue.progdare), 0);
    EXPECT_EQ(ambtest::inCents(revenue.progavere), 10025);
}

TEST_F(ResetTest, AnEmptyJournalLeavesTheProgressivesAlone)
{
    records::RecConto c;
    c.codice = "01010001";
    c.progdare = 40;
    writeRecords("ambrelo.con", std::vector<records::RecConto>{c});
    setSlot(CounterSlot::Conti, 1);
    const auto before = snapshot();
    const ResetOutcome done = run(ticking({14}, cutoff));
    ASSERT_TRUE(done.done) << done.detail;
    EXPECT_EQ(snapshot(), before);
}

// Opening movements: one load dated on the cut-off day for each article with stock, without
// the movements kept from the cut-off on (they are in the stock already).
TEST_F(ResetTest, OpeningMovementsCarryTheStockBeforeTheCutOff)
{
    struct Article
    {
        double available, committed;
        bool movement;
        double opening;
    };
    const std::vector<Article> articles = {
        {0, 5, true, 5},     // committed only
        {-2, 0, false, -2},  // negative stock: no movement
        {0, 0, false, 0},    // no stock
        {10, 0, true, 6},    // 10 less a load of 4 kept after the cut-off
        {3, 0, true, 4},     // 3 plus an issue of 1 after the cut-off
    };
    std::vector<records::RecArticolo> art(articles.size());
    for (size_t i = 0; i < art.size(); ++i) {
        art[i].codice = "ART" + std::to_string(i + 1);
        art[i].disponibile = articles[i].available;
        art[i].impegnato = articles[i].committed;
        art[i].valoremedio = 2.5 + static_cast<double>(i);
        art[i].qtaacquistata = 8;
        art[i].qtavenduta = 9;
        art[i].importoacquisti = 10;
        art[i].importovendite = 11;
        art[i].prezzo1 = 99;
    }
    writeRecords("ambrelo.art", art);
    writeRecords("ambrelo.mag", std::vector<records::RecMovMag>{
                                    movement("20241201", 4, 6),       // before: removed
                                    movement("20250101", 4, 4),       // load on the day: kept
                                    movement("20250110", 5, 1, 1),    // issue after: kept
                                    movement("20250111", 5, 50, 0, 1), // cancelled: not counted
                                });
    setSlot(CounterSlot::Articoli, 5);
    setSlot(CounterSlot::MovimentiMagazzino, 4, 0, 1, 3, 8);

    const ResetOutcome done = run(ticking({9, 10}, cutoff));
    ASSERT_TRUE(done.done) << done.detail;

    const records::RecContatore s = slot(CounterSlot::MovimentiMagazzino);
    EXPECT_EQ(s.count, 6); // three kept, three opening movements
    EXPECT_EQ(s.changed, 1);
    EXPECT_EQ(s.deleted, 0);
    EXPECT_EQ(s.lastNumber, 0);
    // The serial, which no movement takes, records the cut-off of the movements dropped.
    EXPECT_EQ(archives::movimentiAzzeratiPrima(s), cutoff);
    EXPECT_EQ(record<records::RecMovMag>("ambrelo.mag", 1).quantita, 4);
    long next = 4;
    for (size_t i = 0; i < articles.size(); ++i) {
        const records::RecArticolo a = record<records::RecArticolo>("ambrelo.art", long(i) + 1);
        EXPECT_EQ(a.qtainiziale, articles[i].opening) << i;
        EXPECT_EQ(a.valoreunitario, 2.5 + static_cast<double>(i)) << i;
        EXPECT_EQ(a.qtaacquistata, 0) << i;
        EXPECT_EQ(a.qtavenduta, 0) << i;
        EXPECT_EQ(a.importoacquisti, 0) << i;
        EXPECT_EQ(a.importovendite, 0) << i;
        EXPECT_EQ(a.disponibile, articles[i].available) << i;
        EXPECT_EQ(a.prezzo1, 99) << i;
        if (!articles[i].movement)
            continue;
        const records::RecMovMag m = record<records::RecMovMag>("ambrelo.mag", next++);
        EXPECT_EQ(m.data, cutoff) << i;
        EXPECT_EQ(m.descrizione, "Riporto inizio anno" + std::string(21, ' ')) << i;
        EXPECT_EQ(m.articolo, static_cast<int16_t>(i + 1)) << i;
        EXPECT_EQ(m.quantita, articles[i].opening) << i;
        EXPECT_EQ(m.prezzo, 2.5 + static_cast<double>(i)) << i;
        EXPECT_EQ(m.tipo, 0) << i;
        EXPECT_EQ(m.anagrafica, 0) << i;
        EXPECT_EQ(m.documento, std::string(12, ' ')) << i;
    }
    EXPECT_EQ(next, 7);
}

TEST_F(ResetTest, OpeningMovementsThatWouldPassTheLargestCountStopTheResetWithNothingChanged)
{
    records::RecArticolo a;
    a.disponibile = 1;
    writeRecords("ambrelo.art", std::vector<records::RecArticolo>{a, a});
    setSlot(CounterSlot::Articoli, 2);
    setSlot(CounterSlot::MovimentiMagazzino, static_cast<int>(maxArchiveRecords) - 1);
    writeBytes(companyFile("ambrelo.mag"), "");
    const auto before = snapshot();
    const ResetOutcome done = run(ticking({10}, cutoff));
    EXPECT_FALSE(done.done);
    EXPECT_EQ(done.step, "Creo i movimenti di apertura di magazzino");
    EXPECT_NE(done.detail.find("32767"), std::string::npos) << done.detail;
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ResetTest, TakingsCreationNeverOverwritesAYearThatExists)
{
    const std::string kept = std::string(104 * 372, '\x01');
    writeBytes(companyFile("amb2025.cor"), kept);
    writeBytes(companyFile("amb2024.cor"), kept);
    writeBytes(companyFile("amb2024.crr"), kept);
    std::string empty;
    for (int r = 0; r < records::RecCorrispettivo::recordsPerYear; ++r)
        empty += std::string(64, '\0') + std::string(40, ' ');

    ResetRequest create = ticking({7}, cutoff);
    create.year[5] = "2025";
    ASSERT_TRUE(run(create).done);
    EXPECT_EQ(readBytes(companyFile("amb2025.cor")), kept);
    EXPECT_EQ(readBytes(companyFile("amb2025.crr")), empty);
    EXPECT_EQ(steps, std::vector<std::string>{"Creo l'archivio corrispettivi anno 2025"});

    // The deletion of the same year, ticked too, makes way for the new files.
    ResetRequest both = ticking({6, 7}, cutoff);
    both.year[4] = "2024";
    both.year[5] = "2024";
    ASSERT_TRUE(run(both).done);
    EXPECT_EQ(readBytes(companyFile("amb2024.cor")), empty);
    EXPECT_EQ(readBytes(companyFile("amb2024.crr")), empty);

    ResetRequest remove = ticking({6}, cutoff);
    remove.year[4] = "2025";
    ASSERT_TRUE(run(remove).done);
    EXPECT_FALSE(exists(companyFile("amb2025.cor")));
    EXPECT_FALSE(exists(companyFile("amb2025.crr")));
    EXPECT_TRUE(exists(companyFile("amb2024.cor")));
}

// A year the reset makes stands at once: a day another program writes into it while the reset
// goes on through its later steps is still there at the end.
TEST_F(ResetTest, TakingsYearMadeByTheResetKeepsADayWrittenMeanwhile)
{
    ResetRequest request = ticking({7, 8}, cutoff);
    request.year[5] = "2025";
    records::RecCorrispettivo day;
    day.importo[0] = 1220;
    day.annotazioni = "Incasso del negozio";
    bool written = false;
    const std::function<void(const std::string&)> otherProgram = [&](const std::string& step) {
        if (step != "Azzero l'archivio fatture ricevute")
            return;
        vb::Err err;
        ASSERT_TRUE(archives::ensureTakingsYear(err, install(), 0, 2025));
        archives::TakingsFile cor(err);
        ASSERT_TRUE(cor.open(companyFile("amb2025.cor")));
        ASSERT_TRUE(cor.putDay(3, 10, day));
        written = true;
    };
    const ResetOutcome done = azzeraarchivi(install(), 0, request, otherProgram);
    ASSERT_TRUE(done.done) << done.step << ": " << done.detail;
    ASSERT_TRUE(written);
    const auto kept =
        record<records::RecCorrispettivo>("amb2025.cor", records::takingsRecord(3, 10));
    EXPECT_EQ(kept.importo[0], 1220);
    EXPECT_EQ(vb::trim(kept.annotazioni), "Incasso del negozio");
    EXPECT_EQ(readBytes(companyFile("amb2025.cor")).size(), records::emptyTakingsYear().size());
    EXPECT_EQ(readBytes(companyFile("amb2025.crr")), records::emptyTakingsYear());
}

TEST_F(ResetTest, ReprintAndPdfFilesGoByNumberFromEachKindsPdfFolder)
{
    // The PDF settings: kind 1 (invoices) and 3 (fee notes) in their folders, kind 2 empty.
    std::vector<std::string> pdf(84);
    pdf[0] = "\\ambwin\\primariga";
    pdf[6] = " \\ambwin\\pdf\\fatture ";
    pdf[14] = "\\ambwin\\pdf\\parcelle";
    pdf[26] = "\\ambwin\\pdf\\ordini";
    writeText(companyFile("ambrelo.pdf"), pdf);
    const std::string invoices = install().resolve("\\ambwin\\pdf\\fatture");
    const std::string notes = install().resolve("\\ambwin\\pdf\\parcelle");
    const std::string orders = install().resolve("\\ambwin\\pdf\\ordini");
    const std::string first = install().resolve("\\ambwin\\primariga");
    struct File
    {
        std::string path;
        bool goes;
    };
    const std::vector<File> files = {
        {companyFile("ftr1"), true},       {companyFile("PAR30000"), true},
        {companyFile("ftr12.a23"), true},  {companyFile("par12.a22"), false},
        {companyFile("ftr30001"), false},  {companyFile("ftr012"), false},
        {companyFile("ftr0"), false},      {companyFile("ftrx"), false},
        {invoices + "/ftr7.pdf", true},    {invoices + "/par7.pdf", false},
        {notes + "/par7.pdf", true},       {notes + "/ftr7.pdf", false},
        {first + "/ftr7.pdf", false},      {companyFile("ric3"), false},
        {orders + "/orc17.pdf", true},     {orders + "/orc30001.pdf", false},
        {orders + "/orf17.pdf", false},
    };
    for (const File& f : files)
        writeBytes(f.path, "x");
    // Receipts' PDF box ticked with no folder for their kind: nothing, no step shown.
    const ResetOutcome done = run(ticking({1, 2, 5, 16}, cutoff, "2023"));
    ASSERT_TRUE(done.done) << done.detail;
    for (const File& f : files)
        EXPECT_EQ(exists(f.path), !f.goes) << f.path;
    EXPECT_EQ(std::count(steps.begin(), steps.end(),
                         "Cancello i files PDF delle fatture ricevute fiscali"),
              0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Cancello i files PDF degli ordini clienti"),
              1);
}

TEST_F(ResetTest, ProformaFeeNotesStoredBeforeTheCutOffGo)
{
    setSlot(CounterSlot::Clienti, 3);
    struct Case
    {
        const char* name;
        std::vector<std::string> lines;
        bool goes;
    };
    const Case cases[] = {
        {"fp3.7", {"Consulenza", "31/12/2024", "riga"}, true},
        {"fp3.8", {"Consulenza", "01/01/2025"}, false},  // on the cut-off day
        {"fp3", {"Base", "01/01/2020"}, false},          // base proforma: never examined
        {"fp4.1", {"Oltre", "01/01/2020"}, false},       // customer above the count
        {"fp1.100", {"Oltre", "01/01/2020"}, false},     // sequence above 99
        {"fp2.1", {"Una riga"}, false},                  // fewer than two lines
    };
    for (const Case& c : cases)
        writeText(companyFile(c.name), c.lines);
    ResetRequest r = ticking({23}, "00000000");
    r.cutoff[11] = cutoff;
    ASSERT_TRUE(run(r).done);
    for (const Case& c : cases)
        EXPECT_EQ(exists(companyFile(c.name)), !c.goes) << c.name;

    setSlot(CounterSlot::Clienti, 0);
    writeText(companyFile("fp3.7"), {"Consulenza", "31/12/2024"});
    ASSERT_TRUE(run(r).done);
    EXPECT_TRUE(exists(companyFile("fp3.7")));
}

// An old proforma fee note is read and deleted under its customer's lock: while another desk
// stores it again under that lock, the reset waits for it, and finds the note as that desk left
// it.
TEST_F(ResetTest, AnOldProformaStoredAgainMeanwhileStays)
{
    setSlot(CounterSlot::Clienti, 3);
    writeText(companyFile("fp3.7"), {"Consulenza", "31/12/2024"});
    std::optional<archives::ProformaLock> storing(std::in_place, install(), 0, 3);
    ASSERT_TRUE(storing->locked());
    vb::Err err;
    vb::RandomFile lockFile(err, 1);
    ASSERT_TRUE(lockFile.open(archives::proformaLockPath(install(), 0, 3), vb::Access::Read));
    ResetRequest request = ticking({23}, "00000000");
    request.cutoff[11] = cutoff;
    ResetOutcome done;
    std::thread reset([&] { done = azzeraarchivi(install(), 0, request, {}); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!vb::lockAwaited(lockFile, 0, 0) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    const bool waited = vb::lockAwaited(lockFile, 0, 0);
    lockFile.close();
    writeText(companyFile("fp3.7"), {"Consulenza", "02/01/2025", "riga"});
    storing.reset();
    reset.join();
    EXPECT_TRUE(waited);
    ASSERT_TRUE(done.done) << done.detail;
    ASSERT_TRUE(exists(companyFile("fp3.7")));
    EXPECT_EQ(readText(companyFile("fp3.7")),
              (std::vector<std::string>{"Consulenza", "02/01/2025", "riga"}));
}

// A companion file that cannot be read, or a PDF folder that cannot be listed, is not taken for
// nothing to delete: it stays and is named, with the reason, among what was not deleted.
TEST_F(ResetTest, WhatCannotBeReadOrListedStaysAndIsNamedAmongWhatWasNotDeleted)
{
    setSlot(CounterSlot::Clienti, 3);
    std::vector<std::string> pdf(84);
    pdf[6] = "\\ambwin\\pdf\\fatture";
    writeText(companyFile("ambrelo.pdf"), pdf);
    const std::string invoices = install().resolve("\\ambwin\\pdf\\fatture");
    std::filesystem::create_directories(std::filesystem::path(invoices).parent_path());
    // A link to itself: there, and no read or listing of it can succeed.
    for (const std::string& loop : {companyFile("fp3.7"), invoices})
        std::filesystem::create_symlink(loop, loop);
    writeText(companyFile("fp3.8"), {"Consulenza", "31/12/2024"});
    ResetRequest r = ticking({2, 23}, "00000000");
    r.cutoff[11] = cutoff;
    const ResetOutcome done = run(r);
    ASSERT_TRUE(done.done) << done.detail;
    EXPECT_FALSE(exists(companyFile("fp3.8")));
    ASSERT_EQ(done.notDeleted.size(), 2u);
    for (const std::string& stays : {companyFile("fp3.7"), invoices}) {
        EXPECT_TRUE(std::filesystem::is_symlink(stays)) << stays;
        const bool named = std::any_of(
            done.notDeleted.begin(), done.notDeleted.end(), [&](const std::string& line) {
                return line.rfind(stays + ": ", 0) == 0 && line.size() > stays.size() + 2;
            });
        EXPECT_TRUE(named) << stays;
    }
}

// A failure anywhere before the deletions puts every archive and slot back: a folder stands
// where the reset keeps an archive aside, or where it builds one.
TEST_F(ResetTest, AFailureMidResetChangesNoFileAndNamesTheStep)
{
    writeRecords("ambrelo.fte", std::vector<records::RecFattura>{header("20240101", 5, "1"),
                                                                 header("20250101", 6, "2")});
    writeRecords("ambrelo.mag", std::vector<records::RecMovMag>{movement("20240101", 1, 1),
                                                                movement("20250101", 1, 2)});
    writeRecords("ambrelo.bol", std::vector<records::RecDdt>{ddtRecord(1, "20240101", 3, 0)});
    setSlot(CounterSlot::FattureEmesse, 2, 0, 0, 2);
    setSlot(CounterSlot::MovimentiMagazzino, 2);
    setSlot(CounterSlot::DocumentiTrasporto, 1);
    setSlot(CounterSlot::OrdiniClienti, 0, 1, 1, 9);
    writeBytes(companyFile("f5"), "righe");
    writeBytes(companyFile("ftr1"), "ristampa");

    struct Case
    {
        const char* inTheWay;
        const char* step;
    };
    const Case cases[] = {
        {"ambrelo.mag.azz", "Azzero l'archivio movimenti di magazzino"},
        {"ambrelo.bol.pre", "Sostituzione degli archivi azzerati"},
    };
    for (const Case& c : cases) {
        const auto before = snapshot();
        std::filesystem::create_directories(companyFile(c.inTheWay) + "/dentro");
        const ResetOutcome done = run(ticking({0, 1, 9, 11, 15}, cutoff));
        EXPECT_FALSE(done.done) << c.inTheWay;
        EXPECT_EQ(done.step, c.step);
        EXPECT_NE(done.detail.find(c.inTheWay), std::string::npos) << done.detail;
        EXPECT_EQ(snapshot(), before) << c.inTheWay;
        std::filesystem::remove_all(companyFile(c.inTheWay));
    }
    // With nothing in the way the same reset goes through.
    const ResetOutcome done = run(ticking({0, 1, 9, 11, 15}, cutoff));
    ASSERT_TRUE(done.done) << done.detail;
    EXPECT_EQ(slot(CounterSlot::FattureEmesse).count, 1);
    EXPECT_EQ(slot(CounterSlot::OrdiniClienti).lastNumber, 0);
    EXPECT_FALSE(exists(companyFile("f5")));
    EXPECT_FALSE(exists(companyFile("ftr1")));
    for (const char* n : {"ambrelo.fte.azz", "ambrelo.fte.pre", "ambrelo.mag.pre"})
        EXPECT_FALSE(exists(companyFile(n))) << n;
}

// The flush of the counters file fails from its `failingFrom`th on, as on a disk that can no
// longer write its bytes back: the file is told by its inode, since the layer flushes a
// descriptor of its own for the files it keeps.
ino_t totInode = 0;
int totFlushes = 0;
int failingFrom = 0;

bool failsTotFlush(int descriptor)
{
    struct stat st
    {
    };
    return ::fstat(descriptor, &st) == 0 && st.st_ino == totInode && ++totFlushes == failingFrom;
}

// A reset whose counts cannot all be written puts back every slot it wrote, the movements'
// cut-off too: a cut-off kept over the movements put back would have the checks pass over the
// movements of the invoices before it.
TEST_F(ResetTest, AResetWhoseLaterCountFailsPutsBackTheCutOffItWrote)
{
    ASSERT_NO_FATAL_FAILURE(movementsAndDdtAroundTheCutoff());
    const auto before = snapshot();
    struct stat st
    {
    };
    ASSERT_EQ(::stat(companyFile("ambrelo.tot").c_str(), &st), 0);
    totInode = st.st_ino;
    totFlushes = 0;
    // The movements' slot (11) is written first and flushed; the DDT's (12) fails.
    failingFrom = 2;
    const bool flushed = vb::setFlushes(true);
    const vb::FlushFault fault = vb::setFlushFault(failsTotFlush);
    const ResetOutcome done = run(ticking({9, 11}, cutoff));
    vb::setFlushFault(fault);
    vb::setFlushes(flushed);
    EXPECT_FALSE(done.done);
    EXPECT_EQ(done.step, "Aggiornamento del file contatori");
    EXPECT_TRUE(done.notRestored.empty()) << done.notRestored.front();
    EXPECT_EQ(slot(CounterSlot::MovimentiMagazzino).serial, 0.0f);
    EXPECT_EQ(snapshot(), before);
}

// A reset killed at any change of the file system, then run again: the second run finishes or
// undoes the first (by its journal) before its own work, and the company ends as one whole reset
// leaves it, with no document counted twice and no kept copy lost. The same for a reset whose
// last count cannot be flushed, killed as it puts back what it did. The reset is asked again as
// it was: a whole reset asked twice leaves what it left once.
TEST_F(ResetTest, AResetKilledAtAnyChangeIsFinishedOrUndoneByTheNextOne)
{
    writeRecords("ambrelo.fte", std::vector<records::RecFattura>{
                                    header("20240110", 1, "1"), header("20240620", 2, "2"),
                                    header("20250110", 3, "3"), header("20250220", 4, "4")});
    writeRecords("ambrelo.f2e",
                 std::vector<records::RecFattura2>{secondPart(999, "a"), secondPart(999, "b"),
                                                   secondPart(999, "c"), secondPart(999, "d")});
    writeRecords("ambrelo.mag", std::vector<records::RecMovMag>{
                                    movement("20240101", 1, 1), movement("20240301", 1, 2),
                                    movement("20250101", 1, 3), movement("20250201", 1, 4)});
    writeRecords("ambrelo.bol", std::vector<records::RecDdt>{ddtRecord(1, "20240101", 3, 0),
                                                             ddtRecord(2, "20250101", 4, 0)});
    setSlot(CounterSlot::FattureEmesse, 4, 0, 0, 4);
    setSlot(CounterSlot::MovimentiMagazzino, 4);
    setSlot(CounterSlot::DocumentiTrasporto, 2, 0, 0, 2);
    for (const char* rows : {"f1", "f2", "f3", "f4"})
        writeBytes(companyFile(rows), std::string("righe ") + rows);
    const ResetRequest request = ticking({0, 1, 9, 11}, cutoff);
    const ambtest::FolderSnapshot before(root());
    // Beside the installation, where no putting back of it reaches; of this root alone, so that
    // runs side by side (on one machine) do not read each other's.
    const std::string namedLeft = root() + ".non_cancellati";
    const auto asBefore = snapshot();
    ASSERT_TRUE(run(request).done);
    const auto reset = snapshot();
    EXPECT_EQ(slot(CounterSlot::FattureEmesse).count, 2);
    EXPECT_EQ(vb::trim(record<records::RecFattura>("ambrelo.fte", 1).numero), "3");
    EXPECT_FALSE(exists(companyFile("f1")));
    EXPECT_TRUE(exists(companyFile("f3")));
    ASSERT_TRUE(run(request).done);
    EXPECT_EQ(snapshot(), reset) << "a second whole reset changes nothing";
    before.putBack();

    struct Case
    {
        const char* what;
        int failingFlush; // of the counters file, from 1; 0: none fails
    };
    const Case cases[] = {{"a whole reset", 0}, {"a reset whose last count fails", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto work = [&] {
            // In the killed child only: the flush that fails, and its own count of flushes.
            struct stat st
            {
            };
            if (c.failingFlush != 0 && ::stat(companyFile("ambrelo.tot").c_str(), &st) == 0) {
                totInode = st.st_ino;
                totFlushes = 0;
                failingFrom = c.failingFlush;
                vb::setFlushes(true);
                vb::setFlushFault(failsTotFlush);
            }
            const ResetOutcome done = run(request);
            // The files a done reset could not delete, which it named, for the judge (beside
            // the installation, where no putting back of it reaches).
            std::string named;
            for (const std::string& left : done.notDeleted)
                named += left.substr(0, left.find(": ")) + "\n";
            writeBytes(namedLeft, named);
            return done.done != (c.failingFlush != 0);
        };
        std::set<std::string> earlier;
        ambtest::killedAtEachChange(before, {}, work, [&] {
            const ResetOutcome next = run(request);
            ASSERT_TRUE(next.done) << next.step << ": " << next.detail;
            earlier.insert(next.earlier);
            EXPECT_EQ(slot(CounterSlot::FattureEmesse).count, 2) << "the invoices kept, once";
            // A file a failed deletion left is one the reset named; all else is as reset.
            auto after = snapshot();
            std::istringstream named(exists(namedLeft) ? readBytes(namedLeft) : std::string());
            for (std::string left; std::getline(named, left);)
                after.erase(left.substr(left.find_last_of('/') + 1));
            std::filesystem::remove(namedLeft);
            EXPECT_EQ(after, reset);
        });
        // Kills before the journal, after it, and while a failed reset goes back.
        EXPECT_TRUE(earlier.count(""));
        EXPECT_TRUE(earlier.count("L'azzeramento interrotto in precedenza è stato completato."));
        if (c.failingFlush != 0) {
            EXPECT_TRUE(
                earlier.count("L'azzeramento interrotto in precedenza è stato annullato."));
        }
    }
    // Unkilled, the failing reset leaves the company as it was.
    before.putBack();
    EXPECT_EQ(snapshot(), asBefore);
}

// Every write of the counters file fails once `failingWrites` is set, and stops failing with
// the first failure when `once` is: a disk that refused the put-back of a slot whose count
// could not be flushed.
bool failingWrites = false;
bool once = false;

int failsTotWrite(int descriptor, const char*)
{
    struct stat st
    {
    };
    if (!failingWrites || descriptor < 0 || ::fstat(descriptor, &st) != 0 || st.st_ino != totInode)
        return 0;
    failingWrites = !once;
    return EIO;
}

bool failsTotFlushThenItsWrites(int descriptor)
{
    const bool fails = failsTotFlush(descriptor);
    if (fails)
        failingWrites = true;
    return fails;
}

// A count whose flush fails and whose put-back the disk refuses too leaves the slot holding the
// reset's count over the archives that go back: the reset puts it back with the slots it wrote,
// or, when the disk refuses that as well, names the counters file and leaves its journal, by
// which the next reset undoes it first. Never the slot as the reset wrote it over the old DDT.
TEST_F(ResetTest, ACountNeitherFlushedNorPutBackIsPutBackWithTheOthersOrNamed)
{
    ASSERT_NO_FATAL_FAILURE(movementsAndDdtAroundTheCutoff());
    const ambtest::FolderSnapshot start(root());
    struct Case
    {
        const char* what;
        bool movementsToo; // boxes 9 and 11, else 11 alone
        int failingFlush;  // of the counters file, from 1: the DDT's count (slot 12)
        bool once;         // the put-back alone refused; otherwise every write of the file after it
    };
    const Case cases[] = {
        {"the movements and the DDT, the DDT's put-back refused once", true, 2, true},
        {"the DDT alone, every write of the counters refused after the flush", false, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ResetRequest request =
            c.movementsToo ? ticking({9, 11}, cutoff) : ticking({11}, cutoff);
        start.putBack();
        ASSERT_TRUE(run(request).done);
        const auto reset = snapshot();
        start.putBack();
        const auto before = snapshot();
        struct stat st
        {
        };
        ASSERT_EQ(::stat(companyFile("ambrelo.tot").c_str(), &st), 0);
        totInode = st.st_ino;
        totFlushes = 0;
        failingFrom = c.failingFlush;
        failingWrites = false;
        once = c.once;
        const bool flushed = vb::setFlushes(true);
        const vb::FlushFault flushFault = vb::setFlushFault(failsTotFlushThenItsWrites);
        const vb::ChangeFault changeFault = vb::setChangeFault(failsTotWrite);
        const ResetOutcome done = run(request);
        vb::setChangeFault(changeFault);
        vb::setFlushFault(flushFault);
        vb::setFlushes(flushed);
        failingWrites = false;
        EXPECT_FALSE(done.done);
        EXPECT_EQ(done.step, "Aggiornamento del file contatori");
        if (c.once) {
            EXPECT_TRUE(done.notRestored.empty()) << done.notRestored.front();
            EXPECT_EQ(snapshot(), before);
            continue;
        }
        ASSERT_FALSE(done.notRestored.empty()) << "the slot left as written is not said";
        EXPECT_NE(done.notRestored.front().find("ambrelo.tot"), std::string::npos)
            << done.notRestored.front();
        const ResetOutcome next = run(request);
        ASSERT_TRUE(next.done) << next.step << ": " << next.detail;
        EXPECT_EQ(next.earlier, "L'azzeramento interrotto in precedenza è stato annullato.");
        EXPECT_EQ(snapshot(), reset);
    }
}

// A change of the movements killed past its count, its marker past the count, then a reset of
// the movements that takes some away: the old movements the change had still to cancel go
// first, as the next posting would take them away, so that none of them is kept in force by
// the reset's renumbering; their stock comes back.
TEST_F(ResetTest, AChangeOfTheMovementsKilledPastItsCountIsFinishedBeforeTheReset)
{
    amb::archives::testing::killedReplacement(
        install().companyFolder(0), root(),
        {"20241201", {"20250110", "20250120"}, {"20250105", "20250115", "20250125"}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const ResetOutcome done = run(ticking({9}, cutoff));
    ASSERT_TRUE(done.done) << done.step << ": " << done.detail;
    std::vector<std::string> inForce;
    const long count = slot(CounterSlot::MovimentiMagazzino).count;
    for (long n = 1; n <= count; ++n)
        if (const auto m = record<records::RecMovMag>("ambrelo.mag", n); m.annullato != 1)
            inForce.push_back(vb::trim(m.descrizione));
    EXPECT_EQ(inForce, (std::vector<std::string>{"NUOVO 1", "NUOVO 2", "NUOVO 3"}));
    EXPECT_EQ(record<records::RecArticolo>("ambrelo.art", 1).disponibile, 100 - 1 - 15);
}

// A reset cut just after its journal, then the counts changed as a restore of a copy would
// change them: the journal does not stand for the company any more, and the next reset names it
// and changes nothing. While it is there the windows of the company refuse it, naming it.
TEST_F(ResetTest, AJournalTheCountsNoLongerMatchIsNamedAndNothingIsDone)
{
    writeRecords("ambrelo.fte", std::vector<records::RecFattura>{header("20240110", 1, "1"),
                                                                 header("20250110", 3, "3")});
    setSlot(CounterSlot::FattureEmesse, 2, 0, 0, 2);
    const ResetRequest request = ticking({0}, cutoff);
    const std::string journal = interruptedWithItsJournal(request);
    ASSERT_TRUE(exists(journal));
    setSlot(CounterSlot::FattureEmesse, 5, 0, 0, 5);
    const auto cut = snapshot();
    const ResetOutcome done = run(request);
    EXPECT_FALSE(done.done);
    EXPECT_EQ(done.step, "Completamento dell'azzeramento interrotto");
    EXPECT_NE(done.detail.find(journal), std::string::npos) << done.detail;
    EXPECT_EQ(snapshot(), cut);

    company.show("zulabak");
    EXPECT_EQ(host.lastMessage().text,
              "L'azzeramento annuale dell'azienda 000 è stato interrotto prima del termine: "
              "ripeterlo dal programma principale per completarlo. La finestra non viene aperta.");
    EXPECT_FALSE(company.zulabak().visible());
}

// A journal whose name another system wrote in capitals is the reset's journal all the same:
// the next reset finishes the interrupted one from it, and it goes at the end.
TEST_F(ResetTest, AJournalSpeltInCapitalsIsFinishedByTheNextReset)
{
    writeRecords("ambrelo.fte", std::vector<records::RecFattura>{header("20240110", 1, "1"),
                                                                 header("20250110", 3, "3")});
    setSlot(CounterSlot::FattureEmesse, 2, 0, 0, 2);
    const ResetRequest request = ticking({0}, cutoff);
    const std::string journal = interruptedWithItsJournal(request);
    ASSERT_TRUE(exists(journal));
    const std::string capitals = journal.substr(0, journal.rfind('/') + 1) + "AMBRELO.AZR";
    ASSERT_EQ(::rename(journal.c_str(), capitals.c_str()), 0);

    const ResetOutcome done = run(request);
    EXPECT_TRUE(done.done) << done.step << ": " << done.detail;
    EXPECT_EQ(done.earlier, "L'azzeramento interrotto in precedenza è stato completato.");
    EXPECT_FALSE(exists(capitals));
    EXPECT_FALSE(exists(journal));
    EXPECT_EQ(slot(CounterSlot::FattureEmesse).count, 1);
    EXPECT_EQ(vb::trim(record<records::RecFattura>("ambrelo.fte", 1).numero), "3");
}

// A kept copy whose archive is missing, without the journal that would finish it (what a reset
// of an earlier version cut between its renames left), is the only copy of that archive: the
// reset refuses, naming it, and removes nothing.
TEST_F(ResetTest, AKeptCopyWhoseArchiveIsMissingIsNeverRemoved)
{
    writeRecords("ambrelo.fte.pre", std::vector<records::RecFattura>{
                                        header("20240110", 1, "1"), header("20250110", 3, "3")});
    setSlot(CounterSlot::FattureEmesse, 2, 0, 0, 2);
    const auto before = snapshot();
    const ResetOutcome done = run(ticking({0}, cutoff));
    EXPECT_FALSE(done.done);
    EXPECT_NE(done.detail.find(companyFile("ambrelo.fte.pre")), std::string::npos) << done.detail;
    EXPECT_EQ(snapshot(), before);
}

// A lock another program holds on what the reset changes, a counters slot (an insert) or a
// record of an archive (a change of it), refuses the reset before it reads anything.
TEST_F(ResetTest, ALockAnotherProgramHoldsOnWhatTheResetChangesRefusesItWithNothingChanged)
{
    writeRecords("ambrelo.fte", std::vector<records::RecFattura>{header("20240101", 5, "1"),
                                                                 header("20250101", 6, "2")});
    writeRecords("ambrelo.bol", std::vector<records::RecDdt>{ddtRecord(1, "20240101", 3, 0),
                                                             ddtRecord(2, "20250101", 4, 0)});
    setSlot(CounterSlot::FattureEmesse, 2, 0, 0, 2);
    setSlot(CounterSlot::DocumentiTrasporto, 2, 0, 0, 2);
    struct Case
    {
        const char* file;
        long record;
        int length;
    };
    const Case cases[] = {
        {"ambrelo.tot", static_cast<long>(CounterSlot::DocumentiTrasporto),
         records::RecContatore::length},
        {"ambrelo.bol", 2, records::RecDdt::length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto before = snapshot();
        vb::Err err;
        vb::RandomFile holder(err, c.length);
        ASSERT_TRUE(holder.open(companyFile(c.file)));
        const vb::FileLock held(holder, static_cast<long long>(c.record - 1) * c.length,
                                c.length);
        ASSERT_TRUE(held.locked());
        steps.clear();
        const ResetOutcome done = run(ticking({0, 11}, cutoff));
        EXPECT_FALSE(done.done);
        EXPECT_FALSE(done.companyInUse);
        EXPECT_EQ(done.step, "Accesso esclusivo agli archivi");
        EXPECT_NE(done.detail.find(c.file), std::string::npos) << done.detail;
        EXPECT_TRUE(steps.empty());
        EXPECT_EQ(snapshot(), before);
    }
}

// Another desk stores an invoice while the reset runs, after the reset has read the issued
// invoices: its insert waits for the counters slot the reset holds, and lands after the reset
// at the count the reset left, in the archive the reset made.
TEST_F(ResetTest, AnInvoiceAnotherDeskStoresWhileTheResetRunsLandsInTheResetArchive)
{
    writeRecords("ambrelo.fte", std::vector<records::RecFattura>{header("20240101", 5, "1"),
                                                                 header("20250101", 6, "2")});
    writeRecords("ambrelo.bol", std::vector<records::RecDdt>{ddtRecord(1, "20240101", 3, 0)});
    setSlot(CounterSlot::FattureEmesse, 2, 0, 0, 2, 6);
    setSlot(CounterSlot::DocumentiTrasporto, 1);

    // The other desk: told to store, it inserts invoice 3 through the counters protocol,
    // opening the archive once it holds the slot.
    std::mutex m;
    std::condition_variable cv;
    bool go = false;
    std::atomic<bool> stored{false};
    std::optional<archives::Inserted> inserted;
    std::thread desk([&] {
        {
            std::unique_lock<std::mutex> l(m);
            cv.wait(l, [&] { return go; });
        }
        vb::Err err;
        archives::CountersFile tot(err);
        if (tot.open(companyFile("ambrelo.tot")))
            inserted = archives::insertRecord(
                tot, CounterSlot::FattureEmesse, [&](long n, float serial) {
                    vb::Archive<records::RecFattura> fte(err);
                    return fte.open(companyFile("ambrelo.fte")) &&
                           fte.put(n, header("20250301", serial, "3"));
                });
        err.dismiss("the outcome is looked at by the test");
        stored = true;
    });

    // At the DDT step the invoices are read: the desk is let go, and the reset goes on once
    // the desk has stored or waits for the slot.
    bool handedOff = false;
    const std::function<void(const std::string&)> progress = [&](const std::string& step) {
        if (step != "Azzero l'archivio DDT emessi")
            return;
        {
            std::lock_guard<std::mutex> l(m);
            go = true;
        }
        cv.notify_one();
        vb::Err err;
        vb::Archive<records::RecContatore> watch(err);
        ASSERT_TRUE(watch.open(companyFile("ambrelo.tot")));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stored && !vb::recordAwaited(watch, static_cast<long>(CounterSlot::FattureEmesse)) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        handedOff = true;
    };
    const ResetOutcome done = azzeraarchivi(install(), 0, ticking({0, 11}, cutoff), progress);
    desk.join();
    ASSERT_TRUE(done.done) << done.step << ": " << done.detail;
    ASSERT_TRUE(handedOff);
    ASSERT_TRUE(inserted.has_value());
    EXPECT_EQ(inserted->recordNumber, 2);
    EXPECT_EQ(slot(CounterSlot::FattureEmesse).count, 2);
    EXPECT_EQ(vb::trim(record<records::RecFattura>("ambrelo.fte", 1).numero), "2");
    const records::RecFattura theirs = record<records::RecFattura>("ambrelo.fte", 2);
    EXPECT_EQ(vb::trim(theirs.numero), "3");
    EXPECT_EQ(theirs.dataregistrazione, "20250301");
}

// The reset runs only with the company alone: while another program (here or on another desk)
// holds the company's archives, it reads and changes nothing, and what that program stores
// stays; while the reset runs, no program can take the company.
TEST_F(ResetTest, TheResetRunsOnlyWithTheCompanyAlone)
{
    writeRecords("ambrelo.fte", std::vector<records::RecFattura>{header("20240101", 5, "1"),
                                                                 header("20250101", 6, "2")});
    setSlot(CounterSlot::FattureEmesse, 2, 0, 0, 2, 6);
    const std::string tot = companyFile("ambrelo.tot");
    const ResetRequest request = ticking({0, 11}, cutoff);
    {
        SCOPED_TRACE("another program holds the company, its invoices archive open");
        vb::Err err;
        const vb::FileLock use = archives::useCompany(err, tot);
        ASSERT_TRUE(use.locked());
        archives::CountersFile counters(err);
        vb::Archive<records::RecFattura> fte(err);
        ASSERT_TRUE(counters.open(tot));
        ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
        bool stored = false;
        auto store = [&] {
            if (stored)
                return;
            stored = archives::insertRecord(counters, CounterSlot::FattureEmesse,
                                            [&](long n, float serial) {
                                                return fte.put(n, header("20250301", serial, "3"));
                                            })
                         .has_value();
            EXPECT_TRUE(stored);
        };
        // It stores once the reset has read the invoices, if the reset runs.
        const auto before = snapshot();
        const ResetOutcome done =
            azzeraarchivi(install(), 0, request, [&](const std::string& step) {
                if (step == "Azzero l'archivio DDT emessi")
                    store();
            });
        EXPECT_FALSE(done.done);
        EXPECT_TRUE(done.companyInUse);
        EXPECT_NE(done.detail.find("ambrelo.tot"), std::string::npos) << done.detail;
        EXPECT_EQ(snapshot(), before);
        store();
        EXPECT_EQ(slot(CounterSlot::FattureEmesse).count, 3);
        EXPECT_EQ(vb::trim(record<records::RecFattura>("ambrelo.fte", 3).numero), "3");
    }
    {
        SCOPED_TRACE("a program started while the reset runs");
        bool refused = false;
        const ResetOutcome done =
            azzeraarchivi(install(), 0, request, [&](const std::string& step) {
                if (step != "Azzero l'archivio DDT emessi")
                    return;
                vb::Err err;
                const vb::FileLock use = archives::useCompany(err, tot);
                refused = !use.locked() && err.pendingIs(vb::ErrorCode::PermissionDenied);
                err.dismiss("looked at through `refused`");
            });
        ASSERT_TRUE(done.done) << done.step << ": " << done.detail;
        EXPECT_TRUE(refused);
        EXPECT_EQ(slot(CounterSlot::FattureEmesse).count, 2);
        vb::Err err;
        EXPECT_TRUE(archives::useCompany(err, tot).locked()) << "the reset let the company go";
    }
}

TEST_F(ResetTest, ACompanyWithoutCountersFileIsRefused)
{
    std::filesystem::remove(companyFile("ambrelo.tot"));
    writeRecords("ambrelo.fte", std::vector<records::RecFattura>{header("20240101", 5, "1")});
    const auto before = snapshot();
    const ResetOutcome done = run(ticking({0}, cutoff));
    EXPECT_FALSE(done.done);
    EXPECT_EQ(done.step, "Apertura del file contatori");
    EXPECT_EQ(snapshot(), before);
}

TEST(CutoffKey, YearMonthDayOfADayMonthYearDate)
{
    EXPECT_EQ(cutoffKey("01/01/2025"), "20250101");
    EXPECT_EQ(cutoffKey("31/12/1999"), "19991231");
}

} // namespace amb::company::test
