// The integrated self-invoice of a reverse-charge or intra-EU purchase: the lines it carries,
// its pair of records byte by byte, its number and its stamp.

#include "common/invoices/self_invoice.h"

#include "platform/testing/fixture.h"
#include "platform/testing/hand_bytes.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

using namespace amb::invoices;
using amb::archives::CodeTables;
using amb::archives::TipoIvaAcquisti;
using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using ambtest::f32;
using ambtest::f64;
using ambtest::i16;
using ambtest::pad;

namespace {

// A received invoice: an ordinary line 1, reverse-charge lines 3 and 10, an intra-EU line 7
// and a reverse-charge line 5 without taxable amount.
struct Received
{
    Received()
    {
        f.numcli = 4;
        f.numero = "A/77";
        f.dataregistrazione = "20240131";
        f.dataemissione = "20240125";
        f.imponibile[0] = 500;
        f.imposta[0] = 110;
        f.imponibile[2] = 100;
        f.imposta[2] = 22;
        f.esente[3] = 15;
        f.imposta[4] = 3;
        f.imponibile[6] = 40;
        f.imposta[6] = 8.8;
        f.pagamento = "3";
        // Day count and fraction for noon of 31/01/2024, the same moment as the day and noon
        // constants below. The stamp checks depend on this coincidence.
        f.marcatempo = 45322.5;
        f.link = 12;
        f.leasing = "1";
        f.ivadifferita = "1";
        f2.marcatore = amb::records::marcatoreFattura2;
        f2.imponibile[1] = 20;
        f2.imposta[1] = 4.4;
        f2.ritenuta[0] = 9;
        f2.periodoiva[0] = "012024";
        f2.percorsopdf = "fatture/a77.pdf";
        for (int k : {3, 5, 10})
            tables.setVatCodeReceived(k, {"22", "100", TipoIvaAcquisti::ReverseCharge});
        tables.setVatCodeReceived(7, {"22", "100", TipoIvaAcquisti::Intra});
    }
    RecFattura f;
    RecFattura2 f2;
    CodeTables tables;
};

const vb::Date day = vb::Date::fromDmy(31, 1, 2024);
const vb::TimeOfDay noon{12, 0, 0};

// Opens the archives on the company's files before each test. The members depend on their order:
// err is handed to each archive's constructor, and files is built from the archives, so err comes
// first and files last.
class SelfInvoice : public ambtest::InstallationTest
{
protected:
    SelfInvoice()
    {
        tot.open(companyFile("ambrelo.tot"));
        fte.open(companyFile("ambrelo.fte"));
        f2e.open(companyFile("ambrelo.f2e"));
        mag.open(companyFile("ambrelo.mag"));
        art.open(companyFile("ambrelo.art"));
        gio.open(companyFile("ambrelo.gio"));
    }
    // Sets the issued-invoices counter directly in the file. The two values are independent: count
    // gives the position of the last record, so the next one goes to count + 1, while lastNumber
    // is where the search for the next invoice number starts.
    void issued(int16_t count, int16_t last)
    {
        RecContatore slot;
        slot.count = count;
        slot.lastNumber = last;
        writeRecord("ambrelo.tot", static_cast<long>(CounterSlot::FattureEmesse), slot);
    }
    std::string bytes(const char* file, int length, long n, int offset, int width) const
    {
        return bytesAt(file, length, n, offset, width);
    }
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecFattura> fte{err};
    vb::Archive<RecFattura2> f2e{err};
    vb::Archive<amb::records::RecMovMag> mag{err};
    vb::Archive<amb::records::RecArticolo> art{err};
    vb::Archive<amb::records::RecMovimento> gio{err};
    InvoiceFiles files{tot, fte, f2e, mag, art, gio, companyFile("")};
};

} // namespace

TEST(SelfInvoiceLines, EveryLineOfTheKindWithATaxableAmount)
{
    Received r;
    // The last argument picks the kind, 1 for reverse charge and 2 for intra-EU. Line numbers come
    // back in ascending order across the two records.
    EXPECT_EQ(righeIntegrate(r.f, r.f2, r.tables, 1), (std::vector<int>{3, 10}));
    EXPECT_EQ(righeIntegrate(r.f, r.f2, r.tables, 2), (std::vector<int>{7}));
    r.f.imponibile[2] = -5; // a negative taxable amount carries nothing
    EXPECT_EQ(righeIntegrate(r.f, r.f2, r.tables, 1), (std::vector<int>{10}));
}

TEST_F(SelfInvoice, StoredPairAfterTheLastIssuedNumber)
{
    issued(5, 41);
    Received r;
    // Nothing is written yet: autofattura only builds the pair in memory, and creaAutofattura then
    // assigns the number, stamps the pair and stores it.
    auto [f, f2] = autofattura({r.f, r.f2, {3, 10}, 1, 9, "28/02/2024", 2});
    const SaveResult saved = creaAutofattura(files, f, f2, day, noon);
    ASSERT_TRUE(saved) << saved.message();
    EXPECT_EQ(saved.numreg, 6);
    const RecContatore slot = readRecord<RecContatore>("ambrelo.tot", 7);
    EXPECT_EQ(slot.count, 6);
    EXPECT_EQ(slot.lastNumber, 42);

    // Header, written out by hand field by field.
    const std::string zero8 = f64(0);
    std::string impon, imposta;
    for (int k = 1; k <= 8; ++k) {
        impon += f64(k == 3 ? 100 : 0);
        imposta += f64(k == 3 ? 22 : 0);
    }
    std::string head = i16(9) + pad("42", 10) + i16(99) + "20240131" + "20240125" + "28022024" +
                       pad("", 24) + "28022024" + pad("", 24) + impon + imposta +
                       std::string(64, '\0') + f64(146.4) + zero8 + zero8 + zero8 + f64(146.4) +
                       zero8 + zero8 + zero8 + i16(0) + i16(0) + i16(1) + pad("60", 40) + i16(0) +
                       i16(0) + pad("", 2) + pad("0", 4) + zero8 + i16(0) + i16(0) + zero8 + zero8 +
                       f64(6) + i16(2);
    EXPECT_EQ(bytes("ambrelo.fte", 522, 6, 0, 444), head);
    // The stamp is decoded from the record rather than spelled out, because only its order is
    // fixed: it has to be strictly later than the received invoice's, even though the time passed
    // in equals that one.
    const double stamp =
        vb::decodeRecord<RecFattura>(bytes("ambrelo.fte", 522, 6, 0, 522)).marcatempo;
    EXPECT_GT(stamp, r.f.marcatempo);
    EXPECT_GT(stamp, marcatempo(day, noon));
    // The six flags "0", no rows file.
    EXPECT_EQ(bytes("ambrelo.fte", 522, 6, 452, 44),
              "000" + f32(0) + "0" + " " + "00" + pad("", 33));
    EXPECT_EQ(bytes("ambrelo.fte", 522, 6, 520, 2), i16(0));

    // Second record: line 10 kept, deferred VAT and withholding cleared, the PDF path kept,
    // the received invoice's stamp at 564.
    EXPECT_EQ(bytes("ambrelo.f2e", 838, 6, 0, 66),
              i16(999) + zero8 + f64(20) + zero8 + zero8 + zero8 + f64(4.4) + zero8 + zero8);
    EXPECT_EQ(bytes("ambrelo.f2e", 838, 6, 290, 48), pad("", 48));
    EXPECT_EQ(bytes("ambrelo.f2e", 838, 6, 338, 60), pad("fatture/a77.pdf", 60));
    EXPECT_EQ(bytes("ambrelo.f2e", 838, 6, 398, 8), zero8);
    EXPECT_EQ(bytes("ambrelo.f2e", 838, 6, 526, 2), i16(0));
    EXPECT_EQ(bytes("ambrelo.f2e", 838, 6, 564, 8), f64(45322.5));
}

TEST_F(SelfInvoice, ANumberTakenMeanwhileGivesTheNextFreeOne)
{
    // Another program stored number 42 of the year without raising the last number yet.
    issued(1, 41);
    // The count of 1 already covers this record, but lastNumber still says 41. The first
    // candidate, 42, is therefore found in the archive for the same year and skipped, and the new
    // invoice lands in record 2.
    RecFattura other;
    other.numero = "42";
    other.dataemissione = "20240110";
    ASSERT_TRUE(fte.put(1, other));
    Received r;
    auto [f, f2] = autofattura({r.f, r.f2, {7}, 2, 9, "", 0});
    ASSERT_TRUE(creaAutofattura(files, f, f2, day, noon));
    const RecFattura stored = fte.get(2);
    EXPECT_EQ(vb::trim(stored.numero), "43");
    // The kind shows up twice in the stored header: protocollo is the kind itself, and voce is 100
    // here against 99 for reverse charge.
    EXPECT_EQ(stored.protocollo, 2);
    EXPECT_EQ(stored.voce, 100);
    // An empty due date is stored as eight blanks, the width of the field.
    EXPECT_EQ(stored.scadenza[0], pad("", 8));
    EXPECT_EQ(stored.rata[0], 48.8);
}

TEST_F(SelfInvoice, AFullArchiveStoresNothing)
{
    // 32767 is the largest value the 16-bit count can hold, so one more record could not be
    // counted. The refusal comes from the counter alone, as no invoice record is stored here, and
    // the counter must stay as it was.
    issued(32767, 41);
    Received r;
    auto [f, f2] = autofattura({r.f, r.f2, {3}, 1, 9, "", 0});
    EXPECT_EQ(creaAutofattura(files, f, f2, day, noon).status, SaveStatus::ArchiveFull);
    EXPECT_EQ(readRecord<RecContatore>("ambrelo.tot", 7).count, 32767);
}

TEST(SelfInvoicePair, ACreditNoteStaysACreditNote)
{
    Received r;
    r.f.notacredito = 1;
    const auto [f, f2] = autofattura({r.f, r.f2, {3}, 1, 9, "", 0});
    EXPECT_EQ(f.notacredito, 1);
    EXPECT_EQ(f.rata[0], 122);
    EXPECT_EQ(f.scadenza[0], "");
}
