// The VAT register window: the register of a period computed over the issued or received
// invoices in archive order, with its carry-forward, protocols, party lines and totals.

#include "tax/ambiva/ambivax.h"

#include "tax/ambiva/tests/ambiva_fixture.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"

#include <string>
#include <vector>

namespace {

using ambiva::Ambivax;
using ambtest::Fattura;

class VatRegister : public ambtest::VatProgram
{
protected:
    Ambivax& window() { return program->ambivax(); }

    // A document of register index `registro` for party `party`.
    static Fattura doc(const std::string& numero, const std::string& data, double imponibile,
                       double iva, int party = 1, int registro = 0)
    {
        Fattura f = ambtest::fattura(data, iva, 1, imponibile);
        f.h.numero = numero;
        f.h.numcli = static_cast<int16_t>(party);
        f.h.registroiva = static_cast<int16_t>(registro);
        return f;
    }

    // The company of the examples: customer 1 ROSSI MARIO of Milano, code 1 "Iva 22%",
    // exemption 3 "Esente art.10"; A, B, deleted D, credit note C of register 1 and E of
    // register 2, in that archive order.
    void fiveInvoices()
    {
        writeTables([](amb::archives::CodeTables& t) {
            auto e = t.exemptionIssued(1);
            e.descrizione = "Iva 22%";
            t.setExemptionIssued(1, e);
            e = t.exemptionIssued(3);
            e.articolo = "Esente art.10";
            t.setExemptionIssued(3, e);
        });
        putCustomer(1, "ROSSI MARIO", [](amb::records::RecCliente& c) { c.citta = "Milano"; });
        Fattura a = doc("1", "20240215", 1000, 220);
        Fattura b = doc("2", "20240305", 500, 110);
        b.h.esente[2] = 200;
        Fattura d = doc("3", "20240325", 500, 100);
        d.h.eliminata = 1;
        Fattura c = doc("4", "20240320", 100, 22);
        c.h.notacredito = 1;
        Fattura e = doc("5", "20240310", 50, 11, 1, 1);
        putIssued({a, b, d, c, e});
    }

    void openSales(const std::string& from = "01/03/2024", const std::string& to = "31/03/2024",
                   const std::string& carry = "01/01/2024")
    {
        startProgram();
        main().bottone[ambiva::bottoneIvaVendite].click();
        ASSERT_TRUE(window().visible());
        window().text1[0].setText(from);
        window().text1[1].setText(to);
        window().text1[2].setText(carry);
    }
    void compute() { window().bottone[ambiva::bottoneRegistroCalcola].click(); }

    // Grid row r, columns 0 to 8 and the document key.
    std::vector<std::string> row(int r)
    {
        std::vector<std::string> out;
        for (int c = 0; c <= 8; ++c)
            out.push_back(window().elenco.textMatrix(r, c));
        out.push_back(window().elenco.textMatrix(r, 10));
        return out;
    }
    using Row = std::vector<std::string>;
};

TEST_F(VatRegister, TheSalesRegisterOfMarchCarriesFebruaryForwardAndLeavesTheDeletedInvoiceOut)
{
    fiveInvoices();
    openSales();
    window().Combo1.setListIndex(1); // "Solo registro iva 1"
    compute();
    const std::string rossi = vb::padRight("ROSSI MARIO", 40);
    const std::string milano = vb::padRight("Milano", 40);
    const std::vector<Row> expected = {
        {"", "", "", "", "Riporto", "1.220,00", "", "1.000,00", "220,00", ""},
        {"2", "05/03/2024", "2", "05/03/2024", rossi, "810,00", "Iva 22%", "500,00", "110,00",
         " 2"},
        {"", "", "", "", milano, "", "Esente art.10", "200,00", "", " 2"},
        {"4", "20/03/2024", "4", "20/03/2024", rossi, "-122,00", "Iva 22%", "-100,00", "-22,00",
         " 4"},
        {"", "", "", "", milano, "", "", "", "", " 4"},
        {"", "", "", "", "A riportare", "1.908,00", "", "1.600,00", "308,00", ""},
    };
    for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(row(static_cast<int>(r) + 1), expected[r]) << "row " << r + 1;
    EXPECT_EQ(window().righe(), 7);
    // Fewer rows than the grid shows: it keeps 28, those below empty.
    EXPECT_EQ(window().elenco.rows(), 28);
    EXPECT_EQ(window().registro().totperiodo[1][0], 400);
    EXPECT_EQ(window().registro().totperiodo[19][0], 200);

    // Register 2: only E, first of its register.
    window().Combo1.setListIndex(2);
    compute();
    EXPECT_EQ(row(1)[4], "Riporto");
    EXPECT_EQ(row(1)[5], "");
    EXPECT_EQ(row(2)[0], "1");
    EXPECT_EQ(row(2)[2], "5");
    EXPECT_EQ(row(4)[4], "A riportare");
    EXPECT_EQ(row(4)[5], "61,00");

    // Every register: E comes fifth.
    window().Combo1.setListIndex(0);
    compute();
    EXPECT_EQ(row(6)[0], "5");
}

TEST_F(VatRegister, TheChoicesOfTheWindowShapeTheRows)
{
    fiveInvoices();
    openSales();
    struct Case
    {
        const char* what;
        std::function<void(Ambivax&)> choose;
        int r;
        int column;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"carry date after the start: an empty Riporto",
         [](Ambivax& w) { w.text1[2].setText("02/03/2024"); }, 1, 5, ""},
        {"carry date after the start: the period alone",
         [](Ambivax& w) { w.text1[2].setText("02/03/2024"); }, 8, 5, "749,00"},
        {"a start after the end lists nothing and carries to the day before",
         [](Ambivax& w) {
             w.text1[0].setText("01/04/2024");
             w.text1[1].setText("31/03/2024");
             w.text1[2].setText("01/01/2024");
         },
         1, 5, "1.969,00"},
        {"the custom protocol", [](Ambivax& w) { w.proto[1].setValue(true); }, 2, 0, "0"},
        {"four address lines: the second heading line", [](Ambivax& w) { w.indi.setValue(1); },
         3, 4, vb::padRight("", 40)},
        {"four address lines: the city last", [](Ambivax& w) { w.indi.setValue(1); }, 5, 4,
         vb::padRight("Milano", 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window().text1[0].setText("01/03/2024");
        window().text1[1].setText("31/03/2024");
        window().text1[2].setText("01/01/2024");
        window().proto[0].setValue(true);
        window().indi.setValue(0);
        c.choose(window());
        compute();
        EXPECT_EQ(window().elenco.textMatrix(c.r, c.column), c.shown);
    }
}

TEST_F(VatRegister, TheYearFollowsTheNumberOnSalesOnlyAndAMissingPartyGivesEmptyLines)
{
    putCustomer(1, "ROSSI MARIO");
    Fattura f = doc("15", "20240303", 100, 22, 1);
    Fattura orphan = doc("16", "20240304", 100, 22, 0);
    Fattura past = doc("17", "20240305", 100, 22, 99);
    putIssued({f, orphan, past});
    putReceived({f});
    openSales("01/03/2024", "31/03/2024", "01/03/2024");
    program->settings().generale.annonumero = "1";
    compute();
    EXPECT_EQ(window().elenco.textMatrix(2, 2), "15/2024");
    EXPECT_EQ(window().elenco.textMatrix(2, 4), vb::padRight("ROSSI MARIO", 40));
    // Party 0 and a party past the end: empty lines, never the customer read before.
    // Without a city each document takes one row, its VAT line.
    EXPECT_EQ(window().elenco.textMatrix(3, 2), "16/2024");
    EXPECT_EQ(vb::trim(window().elenco.textMatrix(3, 4)), "");
    EXPECT_EQ(window().elenco.textMatrix(4, 2), "17/2024");
    EXPECT_EQ(vb::trim(window().elenco.textMatrix(4, 4)), "");
    EXPECT_EQ(window().elenco.textMatrix(5, 4), "A riportare");

    window().bottone[ambiva::bottoneRegistroEsci].click();
    EXPECT_TRUE(main().visible());
    main().bottone[ambiva::bottoneIvaAcquisti].click();
    EXPECT_EQ(window().caption(), "Stampa registro iva acquisti");
    EXPECT_EQ(window().elenco.textMatrix(0, 4), "Fornitore");
    EXPECT_EQ(window().text1[0].text(), "01/01/2024");
    EXPECT_EQ(window().elenco.textMatrix(2, 2), "15");
}

// The carry-forward's first day is carried and the day before it nowhere; the period's last
// day is listed and in "A riportare", the day after nowhere.
TEST_F(VatRegister, TheBoundaryDaysOfTheCarryForwardAndOfThePeriod)
{
    putCustomer(1, "ROSSI MARIO");
    putIssued({doc("1", "20231231", 1, 0), doc("2", "20240101", 10, 0), doc("3", "20240229", 20, 0),
               doc("4", "20240331", 40, 0), doc("5", "20240401", 80, 0)});
    openSales();
    compute();
    EXPECT_EQ(row(1)[4], "Riporto");
    EXPECT_EQ(row(1)[7], "30,00");
    EXPECT_EQ(row(2)[2], "4");
    EXPECT_EQ(row(2)[7], "40,00");
    const int last = window().righe() - 1;
    EXPECT_EQ(window().elenco.textMatrix(last, 4), "A riportare");
    EXPECT_EQ(window().elenco.textMatrix(last, 7), "70,00");
    for (int r = 1; r < last; ++r)
        EXPECT_NE(window().elenco.textMatrix(r, 2), "5") << r;
}

// A register whose customers or suppliers cannot be read says so naming the file and lists
// nothing, not even the carry rows.
TEST_F(VatRegister, AnUnreadablePartyArchiveIsNamedAndNothingIsListed)
{
    putCustomer(1, "ROSSI MARIO");
    putSupplier(1, "VERDI SPA");
    putIssued({doc("1", "20240305", 100, 22)});
    putReceived({doc("1", "20240306", 50, 11)});
    struct Case
    {
        int button;
        const char* file;
    };
    for (const Case& c : {Case{ambiva::bottoneIvaVendite, "ambrelo.cli"},
                          Case{ambiva::bottoneIvaAcquisti, "ambrelo.for"}}) {
        SCOPED_TRACE(c.file);
        startProgram();
        main().bottone[c.button].click();
        ASSERT_TRUE(window().visible());
        window().text1[0].setText("01/03/2024");
        window().text1[1].setText("31/03/2024");
        window().text1[2].setText("01/01/2024");
        auto& files = program->files();
        ambtest::failReads(c.button == ambiva::bottoneIvaVendite ? files.cli.file()
                                                                 : files.forn.file());
        host.clearMessages();
        compute();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_LE(window().righe(), 1);
        for (int col = 0; col <= 8; ++col)
            EXPECT_EQ(window().elenco.textMatrix(1, col), "") << col;
        EXPECT_TRUE(window().registro().righe.empty());
        program.reset();
    }
}

// A document with a VAT line in each record and an exempt line: one row per line, the party's
// lines beside them, a blank party line kept between two rows and left off at the end.
TEST_F(VatRegister, TheRowsOfADocumentEndAtItsLastLineOrPartyText)
{
    writeTables([](amb::archives::CodeTables& t) {
        auto e = t.exemptionIssued(1);
        e.descrizione = "Iva 22%";
        t.setExemptionIssued(1, e);
        e = t.exemptionIssued(10);
        e.descrizione = "Iva 22% seconda";
        t.setExemptionIssued(10, e);
        e = t.exemptionIssued(3);
        e.articolo = "Esente art.10";
        t.setExemptionIssued(3, e);
    });
    putCustomer(1, "BIANCHI", [](amb::records::RecCliente& c) { c.indirizzo = "Via Po 2"; });
    Fattura f = doc("7", "20240306", 100, 22);
    f.h2.marcatore = amb::records::marcatoreFattura2;
    f.h2.imponibile[1] = 50;
    f.h2.imposta[1] = 11;
    f.h.esente[2] = 30;
    putIssued({f});
    openSales();
    const std::string blank = vb::padRight("", 40);
    const Row first = {"1",      "06/03/2024", "7",      "06/03/2024", vb::padRight("BIANCHI", 40),
                       "213,00", "Iva 22%",    "100,00", "22,00",      " 1"};
    struct Case
    {
        int indirizzi;
        std::vector<Row> rows; // the document's rows after "Riporto"
    };
    const std::vector<Case> cases = {
        {1,
         {first,
          {"", "", "", "", blank, "", "Iva 22% seconda", "50,00", "11,00", " 1"},
          {"", "", "", "", vb::padRight("Via Po 2", 40), "", "Esente art.10", "30,00", "", " 1"}}},
        {0,
         {first,
          {"", "", "", "", blank, "", "Iva 22% seconda", "50,00", "11,00", " 1"},
          {"", "", "", "", "", "", "Esente art.10", "30,00", "", " 1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indirizzi);
        window().indi.setValue(c.indirizzi);
        compute();
        EXPECT_EQ(row(1)[4], "Riporto");
        for (size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(row(static_cast<int>(r) + 2), c.rows[r]) << "row " << r + 2;
        EXPECT_EQ(row(static_cast<int>(c.rows.size()) + 2)[4], "A riportare");
        EXPECT_EQ(window().righe(), static_cast<int>(c.rows.size()) + 3);
    }
}

TEST_F(VatRegister, AnEmptyArchiveGivesOnlyTheClosingRow)
{
    openSales();
    EXPECT_EQ(window().caption(), "Stampa registro iva vendite");
    EXPECT_EQ(window().elenco.textMatrix(0, 4), "Cliente");
    EXPECT_EQ(window().elenco.textMatrix(1, 4), "A riportare");
    EXPECT_EQ(window().elenco.textMatrix(1, 5), "");
    EXPECT_EQ(window().righe(), 2);
}

} // namespace

namespace {

TEST_F(VatRegister, AFullGridKeepsTheClosingRowWithTheTotalsOfEveryDocument)
{
    putCustomer(1, "ROSSI MARIO", [](amb::records::RecCliente& c) {
        c.ragsoc2 = "SNC";
        c.indirizzo = "Via Roma 1";
        c.citta = "Milano";
    });
    // 7,500 invoices of four rows each (the four address lines): more than the grid holds.
    std::vector<Fattura> docs(7500, doc("1", "20240305", 10, 2));
    putIssued(docs);
    openSales();
    window().indi.setValue(1);
    host.clearMessages();
    compute();
    const int last = window().righe() - 1;
    EXPECT_EQ(window().righe(), 30000);
    EXPECT_EQ(window().elenco.textMatrix(last, 4), "A riportare");
    EXPECT_EQ(window().elenco.textMatrix(last, 5), "90.000,00");
    // The last document shown is cut short: the grid has no room for its other rows.
    EXPECT_EQ(window().elenco.textMatrix(last - 1, 10), " 7500");
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("limite di 30000 righe"), std::string::npos)
        << host.lastMessage().text;
}

} // namespace
