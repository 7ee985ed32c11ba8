// The gathering: which documents are taken, the amounts they bring, the sections and their
// numbering, the aggregated rows per counterpart, the marks of the codes.
#include "tax/ambdope/tests/ambdope_fixture.h"

#include <string>
#include <vector>

namespace {

using ambdope::Elenco;
using ambdope::Esclusioni;
using ambtest::documento;
using ambtest::DopeProgram;

// The texts of column `c` of every row, from row 1.
std::vector<std::string> colonna(const Elenco& e, int c)
{
    std::vector<std::string> out;
    // Row 0 is the heading row and is skipped, so entry i of the result belongs to row i + 1. The
    // empty rows that close the sections are kept, since the tests check their places too.
    for (int r = 1; r < e.righeusate(); ++r)
        out.push_back(e.cella(r, c));
    return out;
}

// Runs one document at a time through the analytic form, with at most one exempt code excluded on
// one side. Issued invoices and receipts follow the sales flags, received invoices the purchase
// flags. An exclusion on the other side changes nothing.
TEST_F(DopeProgram, AmountsTakeTheExemptLinesNotExcludedForTheDocumentsSide)
{
    struct Caso
    {
        const char* ext;
        int codiceEscluso; // 0: none
        amb::archives::Lato lato;
        const char* importo;
        const char* iva;
    };
    // 1000 taxable and 220 VAT on line 1, 300 exempt on line 3 (a receipt: 100, 22, 50 on
    // line 1).
    const Caso casi[] = {
        {"fte", 0, amb::archives::Lato::Vendite, "1.300,00", "220,00"},
        {"fte", 3, amb::archives::Lato::Vendite, "1.000,00", "220,00"},
        {"fte", 3, amb::archives::Lato::Acquisti, "1.300,00", "220,00"},
        {"ftr", 3, amb::archives::Lato::Vendite, "1.300,00", "220,00"},
        {"ftr", 3, amb::archives::Lato::Acquisti, "1.000,00", "220,00"},
        {"ric", 0, amb::archives::Lato::Vendite, "172,00", ""},
        {"ric", 1, amb::archives::Lato::Vendite, "122,00", ""},
    };
    // Customer 1 and supplier 1 are separate records under the same number. Received invoices look
    // theirs up among the suppliers, so both must be there for the cases to share one document
    // layout.
    putParty(false, 1, "ROSSI SRL", "", ambtest::pivaA);
    putParty(true, 1, "BIANCHI SPA", "", ambtest::pivaB);
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.ext) + " excluding " + std::to_string(c.codiceEscluso));
        const bool ricevuta = std::string(c.ext) == "ric";
        auto h = ricevuta ? documento(1, "R1", 100, 22) : documento(1, "F1", 1000, 220);
        if (ricevuta)
            h.esente[0] = 50;
        else
            h.esente[2] = 300;
        putDoc(c.ext, 1, h);
        Esclusioni esclusi;
        // Exclusions are indexed by the code itself, from 1, while the exempt amounts of a
        // document are indexed from 0. Code 3 therefore governs esente[2], and code 1 governs
        // esente[0].
        if (c.codiceEscluso)
            esclusi.escluso[static_cast<std::size_t>(c.codiceEscluso)]
                           [static_cast<std::size_t>(c.lato)] = true;
        const Elenco e = gather(false, -1, esclusi);
        ASSERT_EQ(e.righeusate(), 4); // heading row, section, document, empty row
        EXPECT_EQ(e.cella(2, 7), c.importo);
        EXPECT_EQ(e.cella(2, 8), c.iva);
        // The next case starts again from nothing.
        for (const char* ext : {"fte", "ftr", "ric"})
            putDoc(ext, 1, amb::records::RecFattura{});
    }
}

// Starts from a document that is taken and changes one thing in each case. The date of
// registration decides the year, not the date of issue: one issued on 30/12/2013 but registered in
// 2014 is taken, one registered on 02/01/2015 is not.
TEST_F(DopeProgram, OnlyMarkedUndeletedDocumentsRegisteredInTheDataYearAreTaken)
{
    struct Caso
    {
        const char* nome;
        // A plain function pointer, which the lambdas of the table convert to because they capture
        // nothing.
        void (*change)(amb::records::RecFattura&);
        bool preso;
    };
    const Caso casi[] = {
        {"marked", [](amb::records::RecFattura&) {}, true},
        {"mark 0", [](amb::records::RecFattura& h) { h.spesometro = "0"; }, false},
        {"mark blank", [](amb::records::RecFattura& h) { h.spesometro = ""; }, false},
        {"registered next year", [](amb::records::RecFattura& h) { h.dataregistrazione = "20150102"; },
         false},
        {"dated the year before, registered in it",
         [](amb::records::RecFattura& h) { h.dataemissione = "20131230"; }, true},
        {"deleted", [](amb::records::RecFattura& h) { h.eliminata = 1; }, false},
    };
    putParty(false, 1, "ROSSI SRL", "", ambtest::pivaA);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto h = documento(1, "7", 100, 22);
        c.change(h);
        // Each case writes its document over the previous one in record 1, so at most one document
        // can be listed.
        putDoc("fte", 1, h);
        for (bool aggregata : {false, true}) {
            const Elenco e = gather(aggregata);
            // A taken document makes four rows in either form: heading, section title, document
            // and closing empty row. With nothing taken the heading row stands alone, without any
            // section title.
            EXPECT_EQ(e.righeusate(), c.preso ? 4 : 1) << aggregata;
        }
    }
}

TEST_F(DopeProgram, AnalyticSectionsComeInTheirOrderAndThePreviousYearGoesOnWithTheNumbers)
{
    // Company 1 plays the previous year. It has its own customer and invoice archives, which is
    // why ROSSI SRL is entered a second time for it below.
    installation().addCompany(1, "AZIENDA ANNO PRECEDENTE");
    putParty(false, 1, "ROSSI SRL", "", ambtest::pivaA);
    putParty(true, 1, "BIANCHI SPA", "", ambtest::pivaB);
    putParty(false, 1, "ROSSI SRL", "", ambtest::pivaA, 1);
    putDoc("fte", 1, documento(1, "1", 100, 22));
    // An invoice issued as FatturaPA (kind 7) is an invoice: only kind 1 is a credit note.
    auto pa = documento(1, "2", 200, 44);
    pa.notacredito = 7;
    putDoc("fte", 2, pa);
    auto nota = documento(1, "3", 50, 11);
    nota.notacredito = 1;
    putDoc("fte", 3, nota);
    putDoc("ftr", 1, documento(1, "A9", 300, 66));
    putDoc("ric", 1, documento(1, "R1", 10, 0));
    // The previous year's invoice goes into its own section but continues the count of the current
    // one: current invoices 1 and 2, then this one 3. The credit notes after it start again at 1.
    putDoc("fte", 1, documento(1, "P1", 70, 0), 1);
    putDoc("ric", 1, documento(1, "PR", 10, 0), 1); // receipts of the second company never count

    const Elenco e = gather(false, 1);
    const std::vector<std::string> titoli = colonna(e, 1);
    const std::vector<std::string> attesi = {"FATTURE EMESSE (quadro FE)",
                                             "ROSSI SRL",
                                             "ROSSI SRL",
                                             "",
                                             "FATTURE EMESSE ANNO PREC (quadro FE)",
                                             "ROSSI SRL",
                                             "",
                                             "NOTE CREDITO EMESSE (quadro NE)",
                                             "ROSSI SRL",
                                             "",
                                             "FATTURE RICEVUTE  (quadro FR)",
                                             "BIANCHI SPA",
                                             "",
                                             "RICEVUTE FISCALI (quadro DF)",
                                             "ROSSI SRL",
                                             ""};
    ASSERT_EQ(titoli.size(), attesi.size());
    // Names come padded with blanks to a fixed width, so both ends are trimmed before comparing.
    // The two blanks inside FATTURE RICEVUTE remain and must match.
    for (std::size_t i = 0; i < attesi.size(); ++i)
        EXPECT_EQ(vb::trim(titoli[i]), attesi[i]) << i + 1;
    // Title rows and closing empty rows carry no number, so the empty texts here stand at the same
    // places as the titles and gaps of the list above.
    EXPECT_EQ(colonna(e, 0), (std::vector<std::string>{"", "1", "2", "", "", "3", "", "", "1", "",
                                                        "", "1", "", "", "1", ""}));
    EXPECT_TRUE(e.righe[1].intestazione);
    EXPECT_FALSE(e.righe[2].intestazione);
    EXPECT_EQ(e.cella(2, 9), "FE    .");
    EXPECT_EQ(e.cella(2, 10), "1");
    EXPECT_EQ(e.cella(2, 5), "05/03/2014");
    EXPECT_EQ(e.cella(2, 6), "10/03/2014");
    // Row 9 is the credit note: the first section fills rows 1 to 4, the previous year's 5 to 7,
    // and row 8 is the title of this one.
    EXPECT_EQ(e.cella(9, 9), "NE    .");
    EXPECT_EQ(e.cella(15, 8), ""); // DF shows the amount with VAT and no VAT
}

// Checks the marks cell, a text of fixed places in which an absent mark leaves a blank, and then
// the separate mark columns of the aggregated form.
TEST_F(DopeProgram, FrameCellsCarryTheDocumentsMarks)
{
    putParty(false, 1, "ROSSI SRL", "", ambtest::pivaA);
    putParty(true, 1, "BIANCHI SPA", "", ambtest::pivaB);
    auto emessa = documento(1, "1", 100);
    // Rental type 2 becomes the letter B, the third character of the marks cell.
    emessa.leasing = "2";
    emessa.ivanonesposta = "1";
    emessa.riepilogativo = "1";
    putDoc("fte", 1, emessa);
    auto ricevuta = documento(1, "1", 100);
    // The same field that gives a rental letter on an issued invoice gives the figure 1 here, in
    // the same place of the cell.
    ricevuta.leasing = "1"; // reverse charge in a received invoice
    ricevuta.autofattura = "1";
    putDoc("ftr", 1, ricevuta);
    auto scontrino = documento(1, "1", 100);
    scontrino.leasing = "6"; // no such rental type
    putDoc("ric", 1, scontrino);
    const Elenco e = gather(false);
    // After FE and the letter B, the two other marks set above fill the fourth and sixth places.
    // The fifth belongs to autofattura, as the received invoice shows, and stays blank here.
    EXPECT_EQ(e.cella(2, 9), "FEB1 1.");
    EXPECT_EQ(e.cella(5, 9), "FR1 1 .");
    // A rental type outside the known ones leaves the place blank instead of yielding a letter.
    EXPECT_EQ(e.cella(8, 9), "DF    .");

    // Aggregated: the rental letter, the amount with VAT not shown, the summary mark; the
    // received invoice's reverse charge leaves the rental letter alone.
    const Elenco a = gather(true);
    // In this form both invoices fall into one section without a title between them, so the
    // customer is row 2 and the supplier row 3.
    EXPECT_EQ(a.cella(2, 16), "B");
    EXPECT_EQ(a.cella(2, 14), "100,00");
    EXPECT_EQ(a.cella(2, 17), "1");
    EXPECT_EQ(a.cella(3, 16), "");
}

// A row of the aggregated form belongs to a VAT number, not to a party record. Two customers, a
// supplier and the previous year's customer share one number here under different names, and all
// their documents must end in a single row.
TEST_F(DopeProgram, AggregatedRowsGatherACounterpartsDocumentsOfBothSidesAndBothCompanies)
{
    installation().addCompany(1, "AZIENDA ANNO PRECEDENTE");
    putParty(false, 1, "ROSSI SRL", "", ambtest::pivaA);
    putParty(false, 2, "ROSSI SERVIZI", "", ambtest::pivaA); // same VAT number, other name
    putParty(true, 1, "ROSSI SRL FORNITORE", "", ambtest::pivaA);
    putParty(false, 1, "rossi", "", ambtest::pivaA, 1);
    putDoc("fte", 1, documento(1, "1", 100, 22));
    putDoc("fte", 2, documento(2, "2", 200, 44));
    auto nota = documento(1, "3", 50, 11);
    nota.notacredito = 1;
    putDoc("fte", 3, nota);
    putDoc("ftr", 1, documento(1, "A", 300, 66));
    putDoc("fte", 1, documento(1, "P", 1000, 0), 1);

    const Elenco solo = gather(true);
    ASSERT_EQ(solo.righeusate(), 4); // heading, the one row, the empty row
    // The name is that of the first party met, padded to 40 characters: 9 of the name and 31
    // blanks. The later names do not replace it.
    EXPECT_EQ(solo.cella(2, 1), "ROSSI SRL" + std::string(31, ' '));
    EXPECT_EQ(solo.cella(2, 0), "1");
    EXPECT_EQ(solo.cella(2, 4), "2");
    // 100 + 200 from the two issued invoices. The credit note is not subtracted; its 50 and 11
    // stand in cells 12 and 13.
    EXPECT_EQ(solo.cella(2, 5), "300,00");
    EXPECT_EQ(solo.cella(2, 6), "66,00");
    EXPECT_EQ(solo.cella(2, 7), "2"); // the issued credit note and the received invoice
    EXPECT_EQ(solo.cella(2, 8), "300,00");
    EXPECT_EQ(solo.cella(2, 12), "50,00");
    EXPECT_EQ(solo.cella(2, 13), "11,00");
    EXPECT_EQ(solo.cella(2, 19), "FA");

    // With company 1 included, its invoice joins the same row: the count goes from 2 to 3 and the
    // amount from 300 to 1.300. Without the second argument it was left out above.
    const Elenco both = gather(true, 1);
    ASSERT_EQ(both.righeusate(), 4);
    EXPECT_EQ(both.cella(2, 4), "3");
    EXPECT_EQ(both.cella(2, 5), "1.300,00");
}

// An empty code is marked only when the other is empty as well, since one right code is enough to
// identify a party. A wrong code is marked by itself, and the empty one beside it is not.
TEST_F(DopeProgram, CodesThatFailTheirCheckAreMarkedAndEmptyCodesNeverMatch)
{
    struct Caso
    {
        const char* cf;
        const char* piva;
        bool cfRosso;
        bool pivaRosso;
    };
    const Caso casi[] = {
        {"", "", true, true},
        {"", ambtest::pivaA, false, false},
        {ambtest::cfPersona, "", false, false},
        {"RSSMRA80A01H501A", "", true, false},    // wrong check letter
        {"", "01234567890", false, true},          // wrong check digit
        {"", "81234567899", false, true},          // a VAT number starting with 8
        {"RSSMRA80A01H", "", true, false},         // 12 characters
    };
    // Customer, invoice record and invoice number all take the same n, so the rows come out in the
    // order of the table.
    long n = 0;
    for (const Caso& c : casi) {
        ++n;
        putParty(false, n, "CLIENTE " + std::to_string(n), c.cf, c.piva);
        putDoc("fte", n, documento(static_cast<int>(n), std::to_string(n), 10));
    }
    const Elenco e = gather(false);
    for (std::size_t i = 0; i < std::size(casi); ++i) {
        SCOPED_TRACE(i);
        // Row 0 is the heading and row 1 the section title, so case i stands in row i + 2.
        EXPECT_EQ(e.righe[i + 2].cfRosso, casi[i].cfRosso);
        EXPECT_EQ(e.righe[i + 2].pivaRosso, casi[i].pivaRosso);
    }
    // Without codes every document makes a row of its own in the aggregated form, and a party
    // number that reads no record gives an empty name and codes, marked.
    putParty(false, 1, "SENZA CODICI", "", "");
    // Invoices 1 and 2 now belong to the same customer without codes, and still make two rows: an
    // empty code must not be taken as equal to another empty code. Invoice 3 names customer 99,
    // who has no record.
    putDoc("fte", 2, documento(1, "2", 10));
    putDoc("fte", 3, documento(99, "3", 10));
    const Elenco a = gather(true);
    EXPECT_EQ(a.cella(2, 0), "1");
    EXPECT_EQ(a.cella(3, 0), "2");
    EXPECT_EQ(a.cella(4, 0), "3");
    EXPECT_EQ(vb::trim(a.cella(4, 1)), "");
    EXPECT_TRUE(a.righe[4].cfRosso);
    EXPECT_TRUE(a.righe[4].pivaRosso);
}

// In the aggregated form receipts are gathered apart from invoices, in a section with its own
// title and its own numbering from 1.
TEST_F(DopeProgram, ReceiptsOfOneTaxCodeMakeOneSaRowAfterAnEmptyRow)
{
    putParty(false, 1, "MARIO ROSSI", ambtest::cfPersona, "");
    // The same tax code in small letters with a blank after it. It must match customer 1's, so
    // that both receipts fall into one row.
    putParty(false, 2, "ROSSI MARIO", vb::lcase(ambtest::cfPersona) + " ", "");
    putParty(false, 3, "BIANCHI SPA", "", ambtest::pivaB);
    putDoc("fte", 1, documento(3, "1", 10));
    auto r1 = documento(1, "R1", 10, 2.2);
    r1.leasing = "3";
    putDoc("ric", 1, r1);
    putDoc("ric", 2, documento(2, "R2", 20, 4.4));
    const Elenco e = gather(true);
    // Heading, invoice section title, its one row, the empty row, receipts title and their one
    // row. No empty row follows the receipts here, unlike the analytic form.
    ASSERT_EQ(e.righeusate(), 6);
    EXPECT_EQ(e.cella(3, 1), "");
    EXPECT_EQ(e.cella(4, 1), "OPERAZIONI SENZA FATTURA (quadro SA)");
    EXPECT_EQ(e.cella(5, 0), "1");
    EXPECT_EQ(e.cella(5, 4), "2");
    // Amounts with VAT of both receipts: 10 + 2,20 + 20 + 4,40.
    EXPECT_EQ(e.cella(5, 5), "36,60");
    EXPECT_EQ(e.cella(5, 16), "C"); // a later receipt without rental keeps the letter
    EXPECT_EQ(e.cella(5, 19), "SA");
}

TEST_F(DopeProgram, AListGatheredOverAnotherIsTheListGatheredAfresh)
{
    // A list of more rows, then of fewer, then of more again, each into the list before it:
    // rows, cells and marks as a gathering into an empty list gives them.
    putParty(false, 1, "ROSSI SRL", "", ambtest::pivaA);
    putParty(false, 2, "SENZA CODICI", "", "");
    putParty(false, 3, "MARIO ROSSI", ambtest::cfPersona, "");
    // n % 3 + 1 deals the six invoices to customers 2, 3, 1, 2, 3, 1, two each. In the aggregated
    // form customers 1 and 3 make one row each, while customer 2, without codes, makes two.
    for (long n = 1; n <= 6; ++n)
        putDoc("fte", n, documento(static_cast<int>(n % 3 + 1), std::to_string(n), 10.0 * n));
    putDoc("ric", 1, documento(3, "R1", 20, 4.4));
    Elenco kept;
    // The list goes from 12 rows to 9 and back to 12, so rows, cells or red marks left from the
    // longer list would show in the second pass, and those left from the other form in the third.
    for (const bool aggregata : {false, true, false}) {
        SCOPED_TRACE(aggregata);
        gatherInto(kept, aggregata);
        const Elenco fresh = gather(aggregata);
        EXPECT_EQ(kept.aggregata, fresh.aggregata);
        EXPECT_EQ(kept.tagliato, fresh.tagliato);
        ASSERT_EQ(kept.righeusate(), fresh.righeusate());
        // Row 0 is compared too, because a list reused for the other form must also get that
        // form's heading row.
        for (int r = 0; r < fresh.righeusate(); ++r) {
            SCOPED_TRACE(r);
            const auto& a = kept.righe[static_cast<std::size_t>(r)];
            const auto& b = fresh.righe[static_cast<std::size_t>(r)];
            EXPECT_EQ(a.cella, b.cella);
            EXPECT_EQ(a.intestazione, b.intestazione);
            EXPECT_EQ(a.cfRosso, b.cfRosso);
            EXPECT_EQ(a.pivaRosso, b.pivaRosso);
        }
    }
}

} // namespace

namespace {

TEST_F(DopeProgram, AListLongerThanTheGridIsCutAtItsLastRowAndSaysSo)
{
    // Without codes every invoice is a row of its own: more rows than the aggregated grid's.
    putParty(false, 1, "SENZA CODICI", "", "");
    // Five invoices beyond the row limit, which also counts the heading and the title row, so the
    // cut is certain.
    const long count = ambdope::limiteAggregata + 5;
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura> fte(err);
        ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
        // The records are written straight into one open archive rather than through the fixture's
        // helper, and the block closes before anything is gathered.
        for (long n = 1; n <= count; ++n)
            ASSERT_TRUE(fte.put(n, documento(1, std::to_string(n), 10)));
    }
    // Writing the records directly leaves the company's counter of issued invoices untouched, so
    // it is raised here to the last record number.
    raise(0, amb::records::CounterSlot::FattureEmesse, count);
    const Elenco e = gather(true);
    EXPECT_TRUE(e.tagliato);
    EXPECT_EQ(e.righeusate(), ambdope::limiteAggregata);
    // Numbering starts at 1 in row 2, so row r holds number r - 1. With a limit of 100 the last
    // row would be 99 and its number 98. The cut list ends on a document, without a closing empty
    // row.
    EXPECT_EQ(e.cella(e.righeusate() - 1, 0), std::to_string(ambdope::limiteAggregata - 2));
    // The same invoices fit in the analytic form, so its mark for a cut list must stay off.
    const Elenco a = gather(false);
    EXPECT_FALSE(a.tagliato);
}

} // namespace
