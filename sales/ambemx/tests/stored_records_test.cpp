// What a definitive run leaves on disk, byte for byte against records written by hand at their
// offsets: the invoice's header and second record, the DDT it invoiced (only their invoiced
// mark changed), counters slot 7, the journal entry it posts and the invoice's rows file.

#include "sales/ambemx/tests/ambemx_fixture.h"

#include "common/archives/invoiced_marks.h"

#include "common/records/counters.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/testing/at_write.h"
#include "platform/testing/hand_bytes.h"

#include <string>

namespace {

using ambtest::f32;
using ambtest::f64;
using ambtest::firstDifference;
using ambtest::i16;
using ambtest::pad;
using ambtest::repeat;

class EmxStoredRecords : public EmxProgram
{
protected:
    void SetUp() override
    {
        EmxProgram::SetUp();
        keepPdfPathsIn("C:\\PDF");
        putBillableCustomer(1, "ROSSI SRL");
        writeCounter(Slot::FattureEmesse, {40, 0, 0, 26, 117});
        putDdt(1, 12, 1, {row("VITE", "3", "5,00", "1", "10", "5"), row("DADO", "2", "10")});
        putDdt(2, 15, 1, {row("RONDELLA", "1", "100")});
    }
    // Record n of a file of `length`-byte records as stored.
    std::string stored(const char* file, long n, int length) const
    {
        return readBytes(companyFile(file))
            .substr(static_cast<size_t>((n - 1) * length), static_cast<size_t>(length));
    }
};

TEST_F(EmxStoredRecords, TheInvoiceTheDdtAndTheCounterHoldExactlyWhatTheRunWrote)
{
    const std::string ddt1 = stored("ambrelo.bol", 1, amb::records::RecDdt::length);
    const std::string ddt2 = stored("ambrelo.bol", 2, amb::records::RecDdt::length);
    startProgram();
    runDefinitive();

    // The creation stamp is the moment of the save: taken from the record, checked elsewhere.
    const double stamp = readRecord<amb::records::RecFattura>("ambrelo.fte", 41).marcatempo;
    ASSERT_NE(stamp, 0);
    const std::string blank8(8, ' ');
    const std::string header =
        i16(1) + pad("27", 10) + i16(1) + "20150305" + "20150305" +        // customer .. issue date
        "05032015" + repeat(blank8, 3) + repeat(blank8, 4) +               // due and paid dates
        f64(132.82) + repeat(f64(0), 7) + f64(29.22) + repeat(f64(0), 7) + // taxable, VAT
        repeat(f64(0), 8) + f64(162.04) + repeat(f64(0), 3) + repeat(f64(0), 4) + // instalments
        i16(0) + i16(0) + i16(0) + pad(" 0", 40) +           // kind, RIBA, paid, term
        i16(0) + i16(0) + "  " + pad("", 4) + f64(0) +       // fee note .. commission
        i16(1) + i16(1) + f64(0) + f64(0) +                  // revenue items 2 and 3
        f64(41) + i16(0) + f64(stamp) +                      // protocol, register, stamp
        "1" + "0" + "0" + f32(118) + "0" + " " + "0" + "0" + // flags, link
        // Reserved: texts blank, bytes zero, as a new record has them.
        std::string(33, ' ') + std::string(24, '\0') + i16(0);
    ASSERT_EQ(header.size(), size_t{amb::records::RecFattura::length});
    const std::string fte = stored("ambrelo.fte", 41, amb::records::RecFattura::length);
    EXPECT_EQ(fte, header) << firstDifference(fte, header);

    const std::string second =
        i16(999) + repeat(f64(0), 12) +                                      // VAT lines 9 .. 12
        repeat(blank8, 4) + repeat(f64(0), 4) +                              // instalments 5 and 6
        repeat(f64(0), 16) + repeat(std::string(6, ' '), 8) +                // deferred VAT periods
        pad("", 60) + // the PDF's path: none until the PDF is made
        repeat(f64(0), 4) + repeat(blank8, 8) + repeat(f64(0), 4) + i16(1) + // withholding
        pad("", 36) + f64(0) + pad("", 6) + " " + f64(0) + pad("", 251);     // reserved blank
    ASSERT_EQ(second.size(), size_t{amb::records::RecFattura2::length});
    const std::string f2e = stored("ambrelo.f2e", 41, amb::records::RecFattura2::length);
    EXPECT_EQ(f2e, second) << firstDifference(f2e, second);

    // Each DDT as it was but its invoiced mark at 93 and, at 12, the stamp of the invoice that
    // set it.
    for (auto [n, ddt] : {std::pair{1L, ddt1}, std::pair{2L, ddt2}}) {
        ASSERT_EQ(ddt.substr(93, 2), i16(0));
        ddt.replace(93, 2, i16(1));
        ASSERT_EQ(ddt.substr(12, 15), std::string(15, ' '));
        ddt.replace(12, 15, amb::archives::marcaFattura(stamp));
        EXPECT_EQ(stored("ambrelo.bol", n, amb::records::RecDdt::length), ddt) << n;
    }

    // Slot 7: count 41, changed, not deleted, invoice 27, serial 118.
    EXPECT_EQ(stored("ambrelo.tot", 7, amb::records::RecContatore::length),
              i16(41) + i16(1) + i16(0) + i16(27) + f32(118));
}

// One line of a rows file as its writer ends it.
std::string line(const std::string& text)
{
    return text + "\r\n";
}

// A row of the invoice's rows file: article record, codes, description, unit, discounts, VAT
// code, quantity and price, numbers as " 5 ", texts padded to their grid widths.
std::string rowLines(const std::string& ddt, const std::string& code,
                     const std::string& description, const std::string& um,
                     const std::string& numbers)
{
    std::string out = line(" 0 ") + line(pad(ddt, 15)) + line(pad(code, 15)) +
                      line(pad(description, 60)) + line(pad(um, 2));
    // Discounts, VAT code, quantity and price, blank-separated in `numbers`.
    size_t from = 0;
    for (int k = 0; k < 5; ++k) {
        const size_t to = numbers.find(' ', from);
        out += line(" " + numbers.substr(from, to - from) + " ");
        from = to == std::string::npos ? to : to + 1;
    }
    return out;
}

TEST_F(EmxStoredRecords, TheJournalEntryAndTheRowsFileHoldExactlyWhatTheRunPosted)
{
    installLedger();
    putAccount(1, "01010001");
    putAccount(2, "50010001");
    putAccount(3, "30010001");
    startProgram();
    runDefinitive();

    const double stamp = readRecord<amb::records::RecFattura>("ambrelo.fte", 41).marcatempo;
    ASSERT_NE(stamp, 0);
    const std::string unused = i16(0) + pad("", 8) + f64(0);
    const std::string entry =
        "20150305" + pad("Fattura n. 27 del 05/03/2015 - ROSSI SRL", 40) + i16(0) + // kind 0
        pad("", 20) +                                                               // document
        i16(0) + "01010001" + f64(162.04) + // customer, dare
        i16(1) + "50010001" + f64(132.82) + // revenue, avere
        i16(1) + "30010001" + f64(29.22) +  // VAT, avere
        repeat(unused, 7) + std::string(4, '\0') + f64(stamp) + "1" + pad("", 31) + i16(0);
    ASSERT_EQ(entry.size(), size_t{amb::records::RecMovimento::length});
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 1);
    const std::string gio = stored("ambrelo.gio", 1, amb::records::RecMovimento::length);
    EXPECT_EQ(gio, entry) << firstDifference(gio, entry);
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")).size(),
              size_t{amb::records::RecMovimento::length});

    // Header: customer, kind, DDT list, four blank shipping lines and the start of transport,
    // reason and goods' look, sender, no VAT in prices, number and dates; then the 500 rows,
    // each DDT opened by its reference line and its rows marked with it.
    std::string rows = line(" 1 ") + line(" 0 ") + line("12 15") + repeat(line(""), 5) +
                       line(" 0 ") + line(" 0 ") + line("0") + line("0") + line(pad("27", 10)) +
                       line("05/03/2015") + line("05/03/2015");
    rows += rowLines("", "", "Documento trasporto n.12 del 05/03/2015", "", "0 0 0 0 0");
    rows += rowLines("**12", "A1", "VITE", "PZ", "10 5 1 3 5");
    rows += rowLines("**12", "A1", "DADO", "PZ", "0 0 1 2 10");
    rows += rowLines("", "", "Documento trasporto n.15 del 05/03/2015", "", "0 0 0 0 0");
    rows += rowLines("**15", "A1", "RONDELLA", "PZ", "0 0 1 1 100");
    rows += repeat(rowLines("", "", "", "", "0 0 0 0 0"), 495);
    const std::string file = readBytes(companyFile("f118"));
    EXPECT_EQ(file, rows) << firstDifference(file, rows);
}

// The invoice's rows file is in place before its count is raised: a crash leaves no counted
// invoice whose link names no file.
TEST_F(EmxStoredRecords, TheRowsFileIsInPlaceBeforeTheInvoiceIsCounted)
{
    startProgram();
    bool rowsBeforeCount = false;
    ambtest::AtWrite count(program->files().tot.file(), static_cast<long>(Slot::FattureEmesse),
                           ambtest::AtWrite::Before,
                           [&] { rowsBeforeCount = exists(companyFile("f118")); });
    runDefinitive();
    EXPECT_TRUE(count.called());
    EXPECT_TRUE(rowsBeforeCount);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 41);
}

} // namespace
