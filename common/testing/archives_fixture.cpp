/*
 * Lays test data straight into the company's archive files and reads its counters back. The put
 * helpers write the record first, then its index entry where it has one, and set the slot's count
 * last. Counts pass through setCount, which reads the counter, alters it and writes it back. The
 * fixture keeps no copy in memory, so each call works on what the files hold at that moment. Most
 * helpers set the count to n itself, so records go in ascending order: putting 3 and then 1 leaves
 * a count of 1.
 */
#include "common/testing/archives_fixture.h"

#include "common/archives/company_use.h"
#include "common/archives/counters_file.h"
#include "common/archives/unique_stamp.h"
#include "common/archives/warehouse_movements.h"
#include "common/records/account.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"

namespace ambtest {

amb::records::RecContatore ArchivesTest::counter(Slot slot) const
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    tot.open(companyFile("ambrelo.tot"));
    return tot.read(slot);
}

void ArchivesTest::writeCounter(Slot slot, const amb::records::RecContatore& record) const
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    tot.open(companyFile("ambrelo.tot"));
    EXPECT_TRUE(tot.write(slot, record));
}

void ArchivesTest::setCount(Slot slot, long count, int changed) const
{
    auto rec = counter(slot);
    // The counter field is 16 bits wide, so `count` must not exceed 32767: 40000 would be stored
    // as -25536.
    rec.count = static_cast<int16_t>(count);
    // Callers that give no `changed` reset the flag to 0, as the put helpers here do.
    rec.changed = static_cast<int16_t>(changed);
    writeCounter(slot, rec);
}

void ArchivesTest::writeTables(const std::function<void(amb::archives::CodeTables&)>& change,
                               bool overFile) const
{
    amb::archives::CodeTables t;
    if (overFile)
        t.leggitabelle(companyFile("ambrelo.tab"));
    change(t);
    vb::Err err;
    // A failed assertion leaves this helper only; the calling test runs on unless it checks for
    // the failure.
    ASSERT_TRUE(t.scrivitabelle(companyFile("ambrelo.tab"), err));
}

void ArchivesTest::putAccounts(const std::vector<std::string>& codes) const
{
    // Records count from 1 while `codes` counts from 0: two codes give records 1 and 2, "CONTO 1"
    // and "CONTO 2". An empty list writes no record and sets the count to 0.
    for (size_t i = 0; i < codes.size(); ++i) {
        amb::records::RecConto a;
        a.codice = codes[i];
        a.descrizione = "CONTO " + std::to_string(i + 1);
        writeRecord("ambrelo.con", static_cast<long>(i + 1), a);
    }
    setCount(Slot::Conti, static_cast<long>(codes.size()));
}

void ArchivesTest::putCustomer(long n, const std::string& name,
                               const std::function<void(amb::records::RecCliente&)>& change) const
{
    amb::records::RecCliente r;
    r.ragsoc1 = name;
    // Runs before the index entry is built, so a name altered by `change` is the one indexed. The
    // test is needed because calling an empty std::function throws.
    if (change)
        change(r);
    writeRecord("ambrelo.cli", n, r);
    putNameIndex("ambrelo.src", n, vb::ucase(r.ragsoc1), n);
    setCount(Slot::Clienti, n);
}

void ArchivesTest::putIssuedInvoice(long n, const std::string& numero,
                                    const std::string& dataemissione, double marcatempo,
                                    float link) const
{
    amb::records::RecFattura f;
    f.numero = numero;
    f.dataemissione = dataemissione;
    f.marcatempo = marcatempo;
    f.link = link;
    writeRecord("ambrelo.fte", n, f);
    setCount(Slot::FattureEmesse, n);
}

long ArchivesTest::putMovement(const amb::records::RecMovMag& m) const
{
    // With a count of 4 the movement becomes record 5 and the count 5. The article's stock is not
    // touched here.
    const long n = counter(Slot::MovimentiMagazzino).count + 1;
    writeRecord("ambrelo.mag", n, m);
    setCount(Slot::MovimentiMagazzino, n);
    return n;
}

double ArchivesTest::issueInLostSaveMoment(int16_t article, double quantity, double otherwise) const
{
    // A count of 1 makes this read record 2, which the counter does not cover yet; a stamp of 0
    // there means no header was left.
    const double left =
        readRecord<amb::records::RecFattura>("ambrelo.fte", counter(Slot::FattureEmesse).count + 1)
            .marcatempo;
    const double moment = left != 0 ? left : otherwise;
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    EXPECT_TRUE(tot.open(companyFile("ambrelo.tot")) && mag.open(companyFile("ambrelo.mag")) &&
                art.open(companyFile("ambrelo.art")));
    bool lockFailed = false;
    double stamp = 0;
    const bool stored = amb::archives::underStampLock(
        tot, mag.file(), [this](const std::string& name) { return companyFile(name); }, moment,
        [&](double given) {
            // The stamp handed in under the lock is the one the movement carries, so it is kept
            // rather than `moment`.
            stamp = given;
            return static_cast<bool>(amb::archives::movimentiNuovi(
                tot, mag, art, {given, false, "", "DDT", 1}, {{article, quantity, 10}}));
        },
        lockFailed, err);
    EXPECT_TRUE(stored);
    // `stamp` may already be set when storing fails, hence the test of `stored`.
    return stored ? stamp : 0;
}

void ArchivesTest::putSupplier(long n, const std::string& name,
                               const std::function<void(amb::records::RecFornitore&)>& change) const
{
    amb::records::RecFornitore r;
    r.nome = name;
    if (change)
        change(r);
    writeRecord("ambrelo.for", n, r);
    putNameIndex("ambrelo.srf", n, vb::ucase(r.nome), n);
    setCount(Slot::Fornitori, n);
}

void ArchivesTest::putArticle(long n, const std::string& codice, double disponibile,
                              const std::function<void(amb::records::RecArticolo&)>& change) const
{
    amb::records::RecArticolo a;
    a.codice = codice;
    a.descrizione = "Articolo " + codice;
    a.disponibile = disponibile;
    a.prezzo1 = 10;
    a.codiceiva = 1;
    if (change)
        change(a);
    writeRecord("ambrelo.art", n, a);
    amb::records::RecIndiceCod e;
    // Takes the code as passed, not `a.codice`, so a `change` that altered the code would leave
    // record and index apart.
    e.codice = codice;
    e.record = static_cast<int16_t>(n);
    writeRecord("ambrelo.sra", n, e);
    setCount(Slot::Articoli, n);
}

bool ArchivesTest::whileAnotherDeskHoldsTheCompany(const std::function<bool()>& work) const
{
    const std::string held = root() + "/company.held", tried = root() + "/work.tried";
    const TwoProcesses desks = inTwoProcesses([&](int process) {
        if (process == 2) {
            vb::Err err;
            const vb::FileLock use = amb::archives::useCompany(err, companyFile("ambrelo.tot"));
            // `use` lives until this return is evaluated, so the company stays held until the
            // other process marks `tried`.
            return use.locked() && markStep(held) && waitForStep(tried);
        }
        if (!waitForStep(held))
            return false;
        // The result is kept first so that `tried` is marked even when `work` fails; otherwise the
        // holder would be left waiting.
        const bool done = work();
        return markStep(tried) && done;
    });
    return desks.first && desks.second;
}

void ArchivesTest::putNameIndex(const std::string& file, long position, const std::string& key,
                                long record) const
{
    // The entry goes exactly where `position` says, with no sorting and no count set, so key order
    // is the caller's to arrange.
    amb::records::RecIndice e;
    e.chiave = key;
    e.numrec = static_cast<int16_t>(record);
    writeRecord(file, position, e);
}

} // namespace ambtest
