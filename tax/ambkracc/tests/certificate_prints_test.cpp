// The prints of the certificates side into the print file: the list of certificates (the rows
// marked "SI" only, their numbers as the grid has them), the withholding list with six columns
// for customers and seven for suppliers, and the detail cards with their total rows.
//
// Positions worked out by hand from the rules of the file route: the columns share 200 mm in
// proportion to their widths, whole millimetres from x 5, a text cell 1 mm after its column's
// left edge. The certificate list's widths 7, 29, 29, 11, 11, 11 (98) give columns of 14, 59,
// 59, 22, 22 and 22 mm from x 5, 19, 78, 137, 159 and 181.

#include "tax/ambkracc/tests/ambkracc_fixture.h"
#include "tax/ambkracc/tests/print_file.h"

#include "tax/ambkracc/ambkracc_c.h"
#include "tax/ambkracc/ambkracc_e.h"
#include "tax/ambkracc/ambkracc_x.h"

#include <string>
#include <vector>

namespace {

using ambtest::fattura;
using ambtest::PrintFileRecords;

class CertificatePrints : public ambtest::WithholdingProgram
{
protected:
    void begin()
    {
        startProgram();
        program->runProgram = [this](const std::string& commandLine) {
            started.push_back(commandLine);
            return vb::ProcessStatus{};
        };
    }
    PrintFileRecords printFile()
    {
        return ambtest::parsePrintFile(readText(install().resolve("c:\\ambdoc.rto")));
    }
    // The texts of the records of kind 3 at y (trimmed), in file order; empty cells left out.
    static std::vector<std::string> textsAt(const PrintFileRecords& p, const std::string& y)
    {
        std::vector<std::string> out;
        for (const auto& r : p.records)
            if (r.size() == 11 && r[0] == "3" && r[2] == y && !r[7].empty())
                out.push_back(r[7]);
        return out;
    }
    // Three suppliers whose withholding was paid in the period: Alfa, Beta and Gamma.
    void putThreeCertificates()
    {
        putSupplier(1, "Alfa Studio", [](auto& f) { f.citta = "Bergamo"; });
        putSupplier(2, "Beta Srl");
        putSupplier(3, "Gamma Sas", [](auto& f) { f.citta = "Milano"; });
        auto paid = [](int party, const char* numero, double base, double rit) {
            ambtest::Fattura f = fattura(party, numero, base, {rit, 0, 0, 0});
            f.h2.versritenuta[0] = "10032024";
            return f;
        };
        putReceived(
            {paid(1, "A", 1000, 200), paid(2, "B", 500, 100), paid(3, "G", 1234.5, 246.9)});
    }
    std::vector<std::string> started;
};

TEST_F(CertificatePrints, TheListOfCertificatesHoldsTheMarkedRowsWithTheirOwnNumbers)
{
    putThreeCertificates();
    begin();
    main().bottone[ambkracc::bottoneCertificazioni].click();
    ambkracc::AmbkraccC& c = program->ambkraccC();
    c.elenco.userClickCell(2, 1); // Beta: "NO"
    host.answerNext(forms::MsgResult::Ok);
    c.bottone[ambkracc::certificatiPdf].click();
    const PrintFileRecords p = printFile();
    EXPECT_EQ(p.formato, "#FILEFORMAT=ZUL-RTO");
    const auto cells = ambtest::rowCells(p);
    ASSERT_EQ(cells.size(), 12u) << "two rows of six cells";
    const std::vector<std::vector<std::string>> expected = {
        {"6", "1"}, {"20", "Alfa Studio"}, {"79", "Bergamo"}, {"138", "1"},
        {"", "1.000,00"}, {"", "200,00"},
        {"6", "3"}, {"20", "Gamma Sas"}, {"79", "Milano"}, {"138", "1"},
        {"", "1.234,50"}, {"", "246,90"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        if (!expected[i][0].empty()) {
            EXPECT_EQ(cells[i][1], expected[i][0]);
        }
        EXPECT_EQ(cells[i][7], expected[i][1]);
        EXPECT_EQ(cells[i][2], i < 6 ? "27" : "31");
    }
    // The amounts end 2 mm before their column's right edge: left of 181 and of 203.
    EXPECT_LT(vb::val(cells[4][1]), 181 - 2);
    EXPECT_GT(vb::val(cells[4][1]), 159);
    EXPECT_EQ(textsAt(p, "20"), (std::vector<std::string>{"Numero", "Fornitore", "Città",
                                                          "Num.fatture", "Totale", "Ritenuta"}));
    EXPECT_EQ(textsAt(p, "10"), std::vector<std::string>{"Lista certificazioni"});
    EXPECT_EQ(ambtest::countRecords(p, "9"), 1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("ambxpdf ***,c:\\ambdoc.rto,C:\\prospetto.pdf, ***"),
              std::string::npos);

    // The printer's question answered No prints nothing.
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    c.bottone[ambkracc::certificatiStampa].click();
    EXPECT_TRUE(host.printJobs().empty());
}

// The fixture was laid out by hand as the payment list's was (see its test): the columns above;
// "1.000,00" and "1.234,50" are 3892 Arial units at 9 pt, 12.36 mm: x = 159 + 22 - 12 - 2; the
// withholdings (3058 units, 9.71 mm) in the last column at 205 - 9 - 2; the headings "Totale"
// (2779 units, 8.8 mm) at 181 - 8 - 2 and "Ritenuta" (3724 units, 11.8 mm) at 203 - 11 - 2; the
// separators at 19, 78, 137, 159 and 181; names and cities as the grid holds them, 40 characters.
TEST_F(CertificatePrints, TheListOfTwoCertificatesMatchesTheHandMadePrintFile)
{
    writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
    putThreeCertificates();
    begin();
    program->settings().tabstampa[0].modo = 0; // "Nessuna griglia"
    main().bottone[ambkracc::bottoneCertificazioni].click();
    ambkracc::AmbkraccC& c = program->ambkraccC();
    c.elenco.userClickCell(2, 1);
    host.answerNext(forms::MsgResult::Ok);
    c.bottone[ambkracc::certificatiPdf].click();
    EXPECT_EQ(readBytes(install().resolve("c:\\ambdoc.rto")),
              readBytes(AMBKRACC_TEST_DATA "/certificate_list.rto"));
}

TEST_F(CertificatePrints, TheWithholdingListPrintsSixColumnsForCustomersAndSevenForSuppliers)
{
    putSupplier(1, "Rossi");
    putCustomer(1, "Verdi");
    ambtest::Fattura r = fattura(1, "R1", 1000, {100, 0, 0, 0}, {"16022024"});
    r.h2.versritenuta[0] = "16022024";
    putReceived({r});
    putInvoices('e', {fattura(1, "E1", 500, {50, 0, 0, 0}, {"16032024"})});
    begin();
    struct Case
    {
        int combo;
        std::vector<std::string> headings;
        std::vector<std::string> row;
    };
    const Case cases[] = {
        {1,
         {"Fattura", "Data", "Fornitore", "Importo", "Rit.acconto", "Scadenza", "Versata"},
         {"R1", "10/05/2024", "Rossi", "1.000,00", "100,00", "16/02/2024", "16/02/2024"}},
        {0,
         {"Fattura", "Data", "Cliente", "Importo", "Rit.acconto", "Scadenza"},
         {"E1", "10/05/2024", "Verdi", "500,00", "50,00", "16/03/2024"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.combo);
        main().Combo1.setListIndex(k.combo);
        main().bottone[ambkracc::bottoneElenco].click();
        ambkracc::AmbkraccE& e = program->ambkraccE();
        host.answerNext(forms::MsgResult::Ok);
        e.bottone[ambkracc::elencoPdf].click();
        const PrintFileRecords p = printFile();
        EXPECT_EQ(textsAt(p, "20"), k.headings);
        EXPECT_EQ(textsAt(p, "10"), std::vector<std::string>{"Elenco ritenute d'acconto"});
        // The instalment's row, then the totals row.
        EXPECT_EQ(textsAt(p, "27"), k.row);
        const std::vector<std::string> totals = textsAt(p, "31");
        ASSERT_EQ(totals.size(), 3u);
        EXPECT_EQ(totals[0], "Totale");
        e.unload();
    }
}

// Laid out by hand like the list of certificates: widths 8, 8, 30, 9, 9, 8, 8 (80) give columns
// of 20, 20, 75, 22, 22, 20 and 20 mm from x 5, 25, 45, 120, 142, 164 and 184; "1.000,00" at
// 120 + 22 - 12 - 2, "100,00" at 142 + 22 - 9 - 2; the headings "Importo" (3390 units, 10.8 mm)
// at 130 and "Rit.acconto" (5002 units, 15.9 mm) at 147; the totals row's empty cells written
// empty at their columns.
TEST_F(CertificatePrints, TheWithholdingListOfOneInstalmentMatchesTheHandMadePrintFile)
{
    writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
    putSupplier(1, "Rossi");
    ambtest::Fattura r = fattura(1, "R1", 1000, {100, 0, 0, 0}, {"16022024"});
    r.h2.versritenuta[0] = "16022024";
    putReceived({r});
    begin();
    program->settings().tabstampa[0].modo = 0; // "Nessuna griglia"
    main().bottone[ambkracc::bottoneElenco].click();
    host.answerNext(forms::MsgResult::Ok);
    program->ambkraccE().bottone[ambkracc::elencoPdf].click();
    EXPECT_EQ(readBytes(install().resolve("c:\\ambdoc.rto")),
              readBytes(AMBKRACC_TEST_DATA "/withholding_list.rto"));
}

TEST_F(CertificatePrints, TheDetailCardsPrintTheirTotalRowsAndAnEmptyRowBetweenCards)
{
    putSupplier(1, "Rossi");
    putSupplier(2, "Bianchi");
    putReceived({fattura(1, "R1", 1000, {100, 0, 0, 0}, {"16022024"}),
                 fattura(2, "B1", 400, {40, 0, 0, 0}, {"16032024"})});
    begin();
    main().bottone[ambkracc::bottoneDettaglio].click();
    host.answerNext(forms::MsgResult::Ok);
    program->ambkraccX().bottone[ambkracc::elencoPdf].click();
    const PrintFileRecords p = printFile();
    EXPECT_EQ(textsAt(p, "10"), std::vector<std::string>{"Dettaglio ritenute d'acconto"});
    EXPECT_EQ(textsAt(p, "20"), (std::vector<std::string>{"Fornitore", "Fattura", "Data",
                                                          "Totale fattura", "Rit.Acconto",
                                                          "Scadenza", "Versata il"}));
    EXPECT_EQ(textsAt(p, "27"),
              (std::vector<std::string>{"Rossi", "R1", "10/05/2024", "1.000,00", "100,00",
                                        "16/02/2024"}));
    EXPECT_EQ(textsAt(p, "31"), (std::vector<std::string>{"Totale", "1.000,00", "100,00"}));
    EXPECT_EQ(textsAt(p, "35"), std::vector<std::string>{}) << "the empty row";
    EXPECT_EQ(textsAt(p, "39")[0], "Bianchi");
    EXPECT_EQ(textsAt(p, "51"),
              (std::vector<std::string>{"Totale complessivo", "1.400,00", "140,00"}));
}

} // namespace
