// The certificates window: per supplier the invoices whose withholding was paid in the period,
// numbered from the first number, split by tribute slot; the marks kept until the main window
// shows the window again; the previous year's invoices given to the supplier of the same VAT
// number; the certificates merged into the template and printed, and their list.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include "common/ambnote/merge.h"
#include "common/ambnote/rtf_file.h"
#include "common/printing/number_format.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/printed_text.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "tax/ambkracc/ambkracc_c.h"
#include "tax/ambkracc/ambnote.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using ambtest::fattura;
using forms::MsgResult;

// An invoice of `party` whose instalments are paid on `vers` (ddmmyyyy, blank unpaid).
ambtest::Fattura pagata(int party, const std::string& numero, double imponibile,
                        std::array<double, 4> rit, std::array<std::string, 4> vers,
                        std::array<double, 4> basi = {}, int codice = 1)
{
    // Bases left out come in as 0, and payment dates left out as empty strings, so a test that
    // checks the tribute base columns has to pass `basi` itself.
    ambtest::Fattura f = fattura(party, numero, imponibile, rit, {}, codice);
    f.h2.versritenuta = vers;
    f.h2.imponibilerit = basi;
    return f;
}

// Fixture that drives the certificates window through its own buttons and cells. Records and
// template are put in the company's files first, then the program is started and the grid read
// back as text.
class Certificates : public ambtest::WithholdingProgram
{
protected:
    ambkracc::AmbkraccC& window() { return program->ambkraccC(); }
    void open()
    {
        // The button of the main window both shows the certificates window and fills its list, so
        // suppliers and invoices must be stored before this call. A test that has to set something
        // on the main window first starts the program and clicks the button itself.
        startProgram();
        main().bottone[ambkracc::bottoneCertificazioni].click();
    }
    std::string at(int r, int c) { return cell(window().elenco, r, c); }
    // The certificate rows: number, supplier, invoices, total, withholding.
    std::vector<std::vector<std::string>> rows()
    {
        std::vector<std::vector<std::string>> out;
        // `numerorighe` counts the heading row, so the certificates are rows 1 to `numerorighe` -
        // 1 and an empty list has the value 1. The grid keeps blank rows below them, which is why
        // its own row count is not the limit here.
        for (int r = 1; r < window().numerorighe; ++r)
            out.push_back({at(r, 0), at(r, 1), at(r, 3), at(r, 4), at(r, 5)});
        return out;
    }
    static std::string printed(const forms::PrintJob& job) { return ambtest::printedText(job); }
    void putTemplate(const std::string& plain)
    {
        // A failed ASSERT leaves this helper and not the calling test, which would then go on
        // without the template.
        vb::Err err;
        ASSERT_TRUE(amb::ambnote::scriviprospetto(
            err, companyFile(amb::ambnote::prospettoCertificati), forms::RichText(plain)));
    }
};

using Rows = std::vector<std::vector<std::string>>;

TEST_F(Certificates, TheDefaultPeriodRunsFromFebruaryToJanuaryAndOnlyPaymentsInItCount)
{
    putSupplier(1, "Rossi Studio", [](auto& f) { f.citta = "Bergamo"; });
    putSupplier(2, "Bianchi Consulenze");
    putSupplier(3, "Verdi Legale");
    // Rossi: instalments of 200 and 100, only the second paid in the period; the due dates
    // play no part.
    ambtest::Fattura due = pagata(1, "F1", 1000, {200, 100, 0, 0}, {"15012024", "16072024"},
                                  {1000, 500, 0, 0});
    // Both due dates lie inside the period while the first instalment was paid before it.
    // Selecting by due date would certify 300 instead of 100.
    due.h2.scadritenuta = {"16022024", "16032024"};
    // Bianchi: paid before and after the period, so no certificate and no number.
    ambtest::Fattura fuori = pagata(2, "B1", 500, {100, 50, 0, 0}, {"31012024", "01022025"});
    // The dates sit on the edges: 31/01/2024 and 01/02/2025 are one day outside on either side,
    // while 01/02/2024 is the first day and counts.
    putReceived({due, fuori, pagata(3, "V1", 800, {160, 0, 0, 0}, {"01022024"}, {800})});
    open();
    EXPECT_EQ(window().caption(), "Stampa certificazioni");
    EXPECT_EQ(window().text1[0].text(), "01/02/2024");
    EXPECT_EQ(window().text1[1].text(), "31/01/2025");
    EXPECT_EQ(window().Text2.text(), "1");
    // One paid instalment brings in the whole invoice amount, 1.000,00, but only its own
    // withholding, 100,00 of the 300 due. Verdi takes number 2 because Bianchi, without a payment
    // in the period, uses up none.
    EXPECT_EQ(rows(), (Rows{{"1", "Rossi Studio", "1", "1.000,00", "100,00"},
                            {"2", "Verdi Legale", "1", "800,00", "160,00"}}));
    EXPECT_EQ(at(1, 2), "Bergamo");
    EXPECT_EQ(at(1, ambkracc::colonnaStampa), "SI");
    // Read raw, the supplier number has a leading blank, as Visual Basic's Str writes a positive
    // number. Code that reads the cell back must convert it and not compare it with "1".
    EXPECT_EQ(window().elenco.textMatrix(1, ambkracc::colonnaFornitore), " 1");
    EXPECT_EQ(at(1, ambkracc::colonnaTributi), "500,00") << "the base of the paid instalment";
    EXPECT_EQ(at(1, ambkracc::colonnaTributi + 1), "100,00");
    // The grid shows 28 rows with just two certificates in it, so the end of the list must be
    // taken from `numerorighe`.
    EXPECT_EQ(window().elenco.rows(), 28);
}

TEST_F(Certificates, CreditNotesTributeSlotsAndRoundingShapeTheFigures)
{
    putSupplier(1, "Rossi Studio");
    putSupplier(2, "Bianchi Consulenze");
    putSupplier(3, "Gialli Snc");
    ambtest::Fattura nota = pagata(1, "NC", 300, {60, 0, 0, 0}, {"10032024"}, {300}, 3);
    // The amounts of the credit note are stored positive and this flag makes them count as
    // negative: 1000 - 300 = 700 and 200 - 60 = 140. The note still counts as a document, hence 2
    // invoices for Rossi.
    nota.h.notacredito = 1;
    putReceived({
        pagata(1, "F1", 1000, {200, 0, 0, 0}, {"10032024"}, {1000}, 3),
        nota,
        // Codes 0 and 11 count in slot 1; an instalment of 0 paid in the period adds its base.
        pagata(2, "B0", 100, {20, 0, 0, 0}, {"10032024"}, {100}, 0),
        pagata(2, "B11", 100, {20, 0, 0, 0}, {"10032024", "10032024"}, {100, 40}, 11),
        // Withholdings summing to 0,004: not an invoice with withholding.
        pagata(3, "G1", 100, {0.002, 0.002, 0, 0}, {"10032024", "10032024"}),
    });
    open();
    // Gialli has no row: 0,002 + 0,002 = 0,004 rounds to 0,00. The rows follow the supplier
    // numbers and not the names, with Rossi before Bianchi.
    EXPECT_EQ(rows(), (Rows{{"1", "Rossi Studio", "2", "700,00", "140,00"},
                            {"2", "Bianchi Consulenze", "2", "200,00", "40,00"}}));
    // Rossi's figures in slot 3 (columns 12 and 13), nothing in slot 1.
    EXPECT_EQ(at(1, ambkracc::colonnaTributi + 4), "700,00");
    // Slot n has its base at `colonnaTributi` + 2(n - 1) and its withholding in the next column,
    // so slot 3 is at + 4 and + 5.
    EXPECT_EQ(at(1, ambkracc::colonnaTributi + 5), "140,00");
    // A slot without figures is an empty cell, not "0,00".
    EXPECT_EQ(at(1, ambkracc::colonnaTributi), "");
    // The slot's base adds up instalment bases, 100 + 100 + 40 = 240, and may differ from the
    // total column, which adds up the invoice amounts to 200.
    EXPECT_EQ(at(2, ambkracc::colonnaTributi), "240,00");
    EXPECT_EQ(at(2, ambkracc::colonnaTributi + 1), "40,00");
}

TEST_F(Certificates, RowsAreNumberedFromTheFirstNumberAndDeletedSuppliersGetNone)
{
    putSupplier(1, "Alfa");
    putSupplier(2, "Beta", [](auto& f) { f.eliminato = 1; });
    // A supplier with an empty name is left out just as the deleted one is, although both have an
    // invoice paid in the period.
    putSupplier(3, "");
    putSupplier(4, "Gamma");
    putSupplier(5, "Delta");
    std::vector<ambtest::Fattura> fatture;
    for (int p = 1; p <= 5; ++p)
        fatture.push_back(pagata(p, "F" + std::to_string(p), 100, {20, 0, 0, 0}, {"10032024"}));
    ambtest::Fattura eliminata = pagata(5, "DEL", 100, {20, 0, 0, 0}, {"10032024"});
    eliminata.h.eliminata = 1; // still certified: its withholding was paid
    fatture.push_back(eliminata);
    putReceived(fatture);
    open();
    struct Case
    {
        std::string first;
        std::vector<std::string> numbers;
    };
    // The number is given to the rows actually listed, so suppliers 1, 4 and 5 get 12, 13 and 14
    // without gaps. A blank first number counts as 0.
    for (const Case& c : {Case{"12", {"12", "13", "14"}}, Case{"", {"0", "1", "2"}}}) {
        SCOPED_TRACE(c.first);
        window().Text2.setText(c.first);
        // Changing the first number does not renumber the rows by itself; this button computes the
        // list again with it.
        window().bottone[ambkracc::certificatiElabora].click();
        // Heading plus three certificates. It is an ASSERT because the loop below indexes three
        // expected numbers by row.
        ASSERT_EQ(window().numerorighe, 4);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(at(r, 0), c.numbers[static_cast<size_t>(r - 1)]);
    }
    EXPECT_EQ(at(2, 1), "Gamma");
    EXPECT_EQ(at(3, 1), "Delta");
    // Delta's two are its ordinary invoice and the deleted one.
    EXPECT_EQ(at(3, 3), "2");
}

TEST_F(Certificates, MarksStayWhenComingBackFromAnotherWindowAndResetFromTheMainWindow)
{
    putSupplier(1, "Alfa");
    putSupplier(2, "Beta");
    putReceived({pagata(1, "A", 100, {20, 0, 0, 0}, {"10032024"}),
                 pagata(2, "B", 100, {20, 0, 0, 0}, {"10032024"})});
    open();
    // A click in the supplier's row, here on the name and not on the mark, turns SI into NO.
    window().elenco.userClickCell(2, 1);
    EXPECT_EQ(at(2, ambkracc::colonnaStampa), "NO");
    window().elenco.userClickCell(20, 1); // below the rows: nothing changes
    EXPECT_EQ(at(20, ambkracc::colonnaStampa), "");
    // The changed date is a second witness: if the window were set up again on coming back, the
    // default 01/02/2024 would replace it.
    window().text1[0].setText("01/03/2024");
    // The template editor opened and left, the printer's question answered No.
    main().bottone[ambkracc::bottoneProspetto].click();
    // The answer is queued before the click that raises the question, since the click does not
    // return until the question has been answered.
    host.answerNext(MsgResult::Yes, "Abbandonare le modifiche apportate al prospetto?");
    program->ambnote().bottone[ambkracc::prospettoAbbandona].click();
    // Simulates the window becoming active again without being opened from the main window, so
    // marks and dates must be left alone.
    window().userActivate();
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    window().bottone[ambkracc::certificatiStampa].click();
    window().userActivate();
    EXPECT_EQ(at(2, ambkracc::colonnaStampa), "NO");
    EXPECT_EQ(window().text1[0].text(), "01/03/2024");
    // Opening from the main window is the one step here that starts afresh: the mark returns to SI
    // and the first date to the default.
    main().bottone[ambkracc::bottoneCertificazioni].click();
    EXPECT_EQ(at(2, ambkracc::colonnaStampa), "SI");
    EXPECT_EQ(window().text1[0].text(), "01/02/2024");
}

TEST_F(Certificates, PreviousYearInvoicesGoToTheSupplierOfTheSameVatNumber)
{
    installation().addCompany(1, "ANNO PRECEDENTE");
    // The previous year's supplier 1 is the company's supplier 2 (same VAT number); its
    // supplier 2 has no match here (tax code of nobody) and is certified apart.
    putSupplierIn(1, 1, "Rossi vecchio nome", "01234567890");
    putSupplierIn(1, 2, "Solo anno prima", "", "SLNNPR80A01H501X");
    putReceived({pagata(1, "OLD1", 500, {100, 0, 0, 0}, {"10032024"}),
                 pagata(2, "OLD2", 300, {60, 0, 0, 0}, {"10032024"})},
                1);
    // Supplier number 1 exists in both companies with different VAT numbers. Matching by supplier
    // number would give OLD1 to Bianchi, who must get no row at all.
    putSupplier(1, "Bianchi", [](auto& f) { f.partitaiva = "99999999999"; });
    putSupplier(2, "Rossi", [](auto& f) { f.partitaiva = "01234567890"; });
    putReceived({pagata(2, "NEW", 1000, {200, 0, 0, 0}, {"10032024"})});
    setPreviousYearCompany("001");
    startProgram();
    main().prec.setValue(1);
    ASSERT_TRUE(program->precedente());
    main().bottone[ambkracc::bottoneCertificazioni].click();
    // OLD1 joins NEW under the current supplier: 1000 + 500 and 200 + 100, with the name from the
    // current company and not "Rossi vecchio nome".
    EXPECT_EQ(rows(), (Rows{{"1", "Rossi", "2", "1.500,00", "300,00"},
                            {"2", "Solo anno prima", "1", "300,00", "60,00"}}));
    // The supplier number alone does not identify a row when two companies are listed; this column
    // says that the supplier belongs to the previous year's company.
    EXPECT_EQ(at(2, ambkracc::colonnaAnnoCertificato), "1");
    // The choice takes effect when the certificates are opened again, which drops both the added
    // figures and the separate row.
    main().prec.setValue(0);
    main().bottone[ambkracc::bottoneCertificazioni].click();
    EXPECT_EQ(rows(), (Rows{{"1", "Rossi", "1", "1.000,00", "200,00"}}));
}

TEST_F(Certificates, EachMarkedSupplierGetsTheTemplateMergedAsAPrintJobOfItsOwn)
{
    putSupplier(1, "Rossi Studio", [](auto& f) {
        f.indirizzo = "Via Roma 1";
        f.cap = "24100";
        f.citta = "Bergamo";
        f.partitaiva = "01234567890";
    });
    putSupplier(2, "Bianchi");
    putSupplier(3, "Verdi");
    // The second instalment has a base of 2,50 on top of 1000, so that the merged gross shows
    // which figure it comes from: the sum of the tribute bases, 1.002,50, and not the invoice
    // amount.
    putReceived({pagata(1, "F1", 1000, {200, 0.5, 0, 0}, {"10032024", "10032024"}, {1000, 2.5}),
                 pagata(2, "F2", 100, {20, 0, 0, 0}, {"10032024"}, {100}),
                 pagata(3, "F3", 100, {20, 0, 0, 0}, {"10032024"}, {100}, 2)});
    // Marker 001 is a known code without a value and merges as nothing, while 042 lies beyond the
    // last certificate field and must be printed as it stands.
    putTemplate("N.$$$019$$$ [$$$001$$$] $$$003$$$\n$$$005$$$, $$$006$$$ $$$007$$$\nIVA "
                "$$$017$$$ lordo $$$020$$$ fatture $$$021$$$\nt1 $$$022$$$/$$$023$$$ t2 "
                "$$$024$$$/$$$025$$$ $$$042$$$");
    open();
    window().elenco.userClickCell(2, 1); // Bianchi not printed
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    window().bottone[ambkracc::certificatiCertificazioni].click();
    // Leaving Bianchi unmarked removes the job but does not renumber the others: the second job is
    // Verdi with number 3.
    ASSERT_EQ(host.printJobs().size(), 2u);
    EXPECT_EQ(printed(host.printJobs()[0]),
              "N.1 [] Rossi StudioVia Roma 1, 24100 BergamoIVA 01234567890 lordo 1.002,50 "
              "fatture 1t1 1.002,50/200,50 t2 / $$$042$$$");
    const std::string verdi = printed(host.printJobs()[1]);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with these words.
    EXPECT_EQ(verdi.rfind("N.3 [] Verdi", 0), 0u) << verdi;
    // Verdi's invoice has code 2, so the fields of tribute 1 stay blank and those of tribute 2 are
    // filled.
    EXPECT_NE(verdi.find("lordo 100,00 fatture 1t1 / t2 100,00/20,00 $$$042$$$"),
              std::string::npos)
        << verdi;
}

TEST_F(Certificates, AMissingOrDamagedTemplateStopsThePrintNamingTheFile)
{
    putSupplier(1, "Rossi Studio");
    putReceived({pagata(1, "F1", 1000, {200, 0, 0, 0}, {"10032024"})});
    open();
    const std::string path = companyFile(amb::ambnote::prospettoCertificati);
    // The first pass has no template file at all, the second a file that is not a document; both
    // must give the same message and no print job.
    for (bool present : {false, true}) {
        SCOPED_TRACE(present);
        if (present)
            writeBytes(path, "questo non è un documento");
        window().bottone[ambkracc::certificatiCertificazioni].click();
        EXPECT_TRUE(host.printJobs().empty());
        EXPECT_NE(host.lastMessage().text.find(path), std::string::npos);
        EXPECT_EQ(host.lastMessage().text.rfind("Il file di definizione del prospetto è mancante "
                                                "oppure danneggiato",
                                                0),
                  0u);
    }
}

TEST_F(Certificates, AnOutsideSumOfTheInstalmentsPaidInThePeriodEqualsEachCertificate)
{
    // Seeded suppliers and instalments: paid inside, outside or not at all, credit notes.
    std::vector<ambtest::Fattura> fatture;
    // The fixed seed gives the same invoices at every run, so a failure can be repeated. Unsigned
    // arithmetic wraps by definition, and the upper bits are taken because the low ones of such a
    // generator repeat quickly.
    unsigned seed = 7;
    auto next = [&seed](unsigned m) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % m;
    };
    for (long p = 1; p <= 12; ++p)
        putSupplier(p, "Fornitore " + std::to_string(100 + p));
    // In order: unpaid, inside the period, before it, and on its last day, which counts.
    const char* const dates[4] = {"        ", "10032024", "15012024", "31012025"};
    for (int i = 0; i < 80; ++i) {
        std::array<double, 4> rit{};
        std::array<std::string, 4> vers;
        for (size_t k = 0; k < 4; ++k) {
            rit[k] = static_cast<double>(next(20000)) / 100.0;
            vers[k] = dates[next(4)];
        }
        ambtest::Fattura f = pagata(static_cast<int>(1 + next(12)), "F" + std::to_string(i),
                                    1000, rit, vers);
        f.h.notacredito = next(7) == 0 ? 1 : 0;
        fatture.push_back(f);
    }
    putReceived(fatture);
    open();
    std::string grid;
    for (int r = 1; r < window().numerorighe; ++r) {
        char line[64];
        // Figures go back from the grid's Italian format to numbers and are printed with a point
        // and two decimals, to be compared as text with the script's lines.
        std::snprintf(line, sizeof line, "%ld %.2f\n",
                      static_cast<long>(vb::val(window().elenco.textMatrix(r, 7))),
                      amb::printing::valnum(window().elenco.textMatrix(r, 5)));
        grid += line;
    }
    // Guards against a comparison that proves little: at least five certificates must be listed.
    EXPECT_GT(window().numerorighe, 5);
    // The script gets the company folder and the window's default period, as yyyymmdd, and nothing
    // computed by the program.
    const std::string command = "python3 " AMBKRACC_TEST_DATA "/certificates.py '" +
                                install().companyFolder(0) + "' 20240201 20250131";
    const ambtest::CommandOutput out = ambtest::runCommand(command);
    ASSERT_EQ(out.status, 0);
    std::string outside;
    for (const std::string& l : out.lines)
        outside += l + "\n";
    // Comparing the whole text checks the order and the number of rows as well as the amounts.
    EXPECT_EQ(grid, outside);
}

TEST_F(Certificates, MoreCertificatesThanTheGridHoldsAreCutAndSaidSo)
{
    // The limit includes the heading row: with 12000 rows there is room for 11999 certificates, so
    // of these 12001 suppliers the last two do not fit.
    constexpr long suppliers = ambkracc::righeCertificati + 1;
    {
        // The inner block ends the life of both archive objects before the program is started on
        // the same files.
        vb::Err err;
        vb::Archive<amb::records::RecFornitore> forn(err);
        vb::Archive<amb::records::RecIndice> srf(err);
        ASSERT_TRUE(forn.open(companyFile("ambrelo.for")));
        ASSERT_TRUE(srf.open(companyFile("ambrelo.srf")));
        for (long n = 1; n <= suppliers; ++n) {
            amb::records::RecFornitore f;
            // Adding 100000 gives all names the same length, so the order by name is the same as
            // the order by number.
            f.nome = "F" + std::to_string(100000 + n);
            ASSERT_TRUE(forn.put(n, f));
            ASSERT_TRUE(srf.put(n, {f.nome, static_cast<int16_t>(n)}));
        }
        setCount(Slot::Fornitori, suppliers);
    }
    std::vector<ambtest::Fattura> fatture;
    for (long n = 1; n <= suppliers; ++n)
        fatture.push_back(pagata(static_cast<int>(n), "F", 100, {20, 0, 0, 0}, {"10032024"}));
    putReceived(fatture);
    open();
    EXPECT_EQ(window().numerorighe, ambkracc::righeCertificati);
    EXPECT_EQ(at(ambkracc::righeCertificati - 1, 1), "F" + std::to_string(100000 + 11999));
    EXPECT_EQ(host.lastMessage().text,
              "L'elenco può mostrare 11999 certificazioni: i fornitori seguenti non sono elencati");
}

TEST_F(Certificates, MarkersAreReplacedByCodeWithTheirFormatAndValuesAreNotSearchedAgain)
{
    amb::printing::Settings settings(install(), 0);
    settings.caricaconfig();
    amb::records::RecFornitore f;
    f.nome = "Rossi $$$003$$$";
    f.indirizzo = "Via $$$007$$$";
    f.citta = "Bergamo   ";
    // The supplier is followed by its number (field 002), the certificate number (019) and the
    // invoice count (021). A count of "0" merges as blank.
    ambkracc::DatiCertificato dati{f, 7, "12", "0", {}};
    // Just the base of tribute 1 is set, so fields 022 and 020 both give 0,50, and 023, still 0,
    // gives nothing.
    dati.tributi[0] = 0.5;
    struct Case
    {
        const char* text;
        const char* merged;
    };
    const Case cases[] = {
        {"", ""},
        {"$$$003$$$ e $$$003$$$", "Rossi $$$003$$$ e Rossi $$$003$$$"},
        {"$$$005$$$", "Via Bergamo"}, // a value holding a later code's marker is merged then
        {" $$$001$$$ ", "  "},
        {"$$$042$$$ $$$100$$$", "$$$042$$$ $$$100$$$"},
        {"$$$019$$$/$$$021$$$/$$$002$$$", "12//7"},
        {"$$$022$$$ $$$020$$$ $$$023$$$", "0,50 0,50 "},
        {"$$$07$$$ $$$0005$$$", "$$$07$$$ $$$0005$$$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        forms::CharFormat bold;
        bold.bold = true;
        forms::RichText letter(c.text, bold);
        // Codes are merged in rising order and the text put in for a code is not searched again
        // for that same code. The name holding its own marker would otherwise be replaced without
        // end.
        amb::ambnote::unisci(letter, ambkracc::ultimoCampoCertificato, [&](int code) {
            return ambkracc::valorecertificato(settings, code, dati);
        });
        EXPECT_EQ(letter.text(), c.merged);
        // An empty letter has no characters to check. In the others the inserted values must be
        // bold like the markers they replace.
        if (letter.length() > 0) {
            EXPECT_TRUE(letter.allChars(0, letter.length(), [](const forms::CharFormat& x) {
                return x.bold;
            }));
        }
    }
}

TEST(CertificateFields, TheEditorOffersOneHundredFieldsLabelledAsTheCertificateReadsThem)
{
    EXPECT_EQ(ambkracc::vocecertificato(1), "001 Non utilizzato");
    EXPECT_EQ(ambkracc::vocecertificato(19), "019 Numero certificazione");
    EXPECT_EQ(ambkracc::vocecertificato(22), "022 Tributo 1 - Importo imponibile");
    // Tribute n has its base at code 20 + 2n and its withholding at 21 + 2n, so the tenth ends at
    // 41 and the reserved codes start at 42.
    EXPECT_EQ(ambkracc::vocecertificato(41), "041 Tributo 10 - Importo ritenuta applicato");
    EXPECT_EQ(ambkracc::vocecertificato(42), "042 Riservato");
    EXPECT_EQ(ambkracc::vocecertificato(100), "100 Riservato");
}

} // namespace
