// The supplier list: which suppliers a fill keeps and with which cells, the six filter boxes,
// the supplier's printable fields, and the printout of the marked rows with the supplier's
// own layout file.

#include "reports/ambstfc/tests/ambstfc_fixture.h"

#include "platform/vb/textfile.h"

#include <algorithm>
#include <filesystem>
#include <functional>

using amb::records::RecFornitore;

// The order must come from the index and not from the record numbers: BIANCHI is record 2 but
// listed first.
TEST_F(SupplierListTest, TheStartListsTheSuppliersInIndexOrderWithTheirCellsAndMarks)
{
    putSupplier(1, "VERDI", [](RecFornitore& f) {
        f.indirizzo = "VIA ROMA 1";
        f.cap = "20100";
        f.citta = "MILANO";
    });
    putSupplier(2, "BIANCHI", [](RecFornitore& f) {
        // With this flag at "1" the row shows the administrative block, so the name and "14100
        // ASTI" come from the fields below and not from TORINO.
        f.etichettesecondario = "1";
        f.nomeamm = "BIANCHI AMMINISTRAZIONE";
        f.cittaamm = "ASTI";
        f.capamm = "14100";
        f.citta = "TORINO";
    });
    // Marked deleted and left out of the index entries written below, this supplier must not turn
    // up among the names.
    putSupplier(3, "CANCELLATO", [](RecFornitore& f) { f.eliminato = 1; });
    putNameIndex("ambrelo.srf", 1, "BIANCHI", 2);
    putNameIndex("ambrelo.srf", 2, "VERDI", 1);
    startProgram();
    ASSERT_TRUE(window().visible());
    EXPECT_EQ(window().caption(), "Elenco fornitori");
    EXPECT_EQ(window().Label1.caption(), "Dal fornitore");
    EXPECT_EQ(window().Label2.caption(), "Al fornitore");
    EXPECT_EQ(names(), (std::vector<std::string>{"BIANCHI AMMINISTRAZIONE", "VERDI"}));
    EXPECT_EQ(cell(1, 3), "14100 ASTI");
    EXPECT_EQ(cell(1, amb::reportprogram::colonnaRecord), "2");
    EXPECT_EQ(cell(2, 3), "20100 MILANO");
    EXPECT_EQ(cell(2, 4), "SI");
    // The grid keeps 26 rows although only two suppliers fill it.
    EXPECT_EQ(window().elenco.rows(), 26);

    // The city filter tests the registered office, also of a row showing the second block.
    window().Text1[1].setText("tor");
    window().bottone[4].click();
    EXPECT_EQ(names(), (std::vector<std::string>{"BIANCHI AMMINISTRAZIONE"}));
    window().Text1[1].setText("");
    // The upper bound is inclusive and ignores case: "bianchi" keeps BIANCHI and drops VERDI. The
    // city box is emptied first so that the range alone decides.
    window().t_fine.setText("bianchi");
    window().bottone[4].click();
    EXPECT_EQ(names(), (std::vector<std::string>{"BIANCHI AMMINISTRAZIONE"}));
}

TEST_F(SupplierListTest, TheSixFilterBoxesEndAtTheFiscalCode)
{
    putSupplier(1, "ALFA");
    startProgram();
    ASSERT_EQ(window().Text1.count(), 6);
    EXPECT_EQ(window().Label3[5].caption(), "Cod.fiscale");
    window().Text1[0].setFocus();
    // Key 13 is Enter. Each box consumes it, returning 0, and passes the focus on, from box 0 to 1
    // up to box 4 to 5.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(window().Text1[i].userKeyPress(13), 0);
        EXPECT_TRUE(window().Text1[i + 1].hasFocus()) << i;
    }
    // The last box has no successor, so it consumes Enter as well but keeps the focus.
    EXPECT_EQ(window().Text1[5].userKeyPress(13), 0);
    EXPECT_TRUE(window().Text1[5].hasFocus());
}

TEST(SupplierFields, EachCodePrintsItsFieldAndThePaymentTextIsReadAsANumber)
{
    RecFornitore f;
    f.nome = "ROSSI";
    f.pagamento = "3";
    f.contofornitore = "26010004";
    f.email = "rossi@posta.example";
    f.iban = "IT60";
    // The index is the payment term itself, so entry 0 stays empty and stands for no term.
    std::array<std::string, 31> pagamenti{};
    pagamenti[2] = "BONIFICO 30 GG";
    pagamenti[3] = "RIMESSA DIRETTA";
    struct Case
    {
        int codice;
        std::function<void(RecFornitore&)> change;
        std::string shown;
    };
    // Each case holds a field code, an optional change to the record and the expected text. Term
    // "31" lies one past the last entry, 30, and must give an empty text instead of reading beyond
    // the array. Code 26 is an account left blank, which still prints its separators.
    const std::vector<Case> cases{
        {1, {}, "12"},
        {2, {}, "ROSSI"},
        {17, {}, "rossi@posta.example"},
        {19, {}, "IT60"},
        {24, {}, "RIMESSA DIRETTA"},
        {24, [](RecFornitore& r) { r.pagamento = " 3 "; }, "RIMESSA DIRETTA"},
        {24, [](RecFornitore& r) { r.pagamento = "2.5"; }, "BONIFICO 30 GG"}, // halves to even
        {24, [](RecFornitore& r) { r.pagamento = ""; }, ""},
        {24, [](RecFornitore& r) { r.pagamento = "ABC"; }, ""},
        {24, [](RecFornitore& r) { r.pagamento = "31"; }, ""},
        {25, {}, "26.01.0004"},
        {26, {}, "  .  .    "},
        {0, {}, ""},
        {29, {}, ""},
    };
    for (const Case& k : cases) {
        // Every case starts from a fresh copy, so a changed payment text does not carry over into
        // the next one.
        RecFornitore r = f;
        if (k.change)
            k.change(r);
        // Both sides lose their trailing blanks, so padding at the end of a cell does not count as
        // a difference.
        EXPECT_EQ(vb::rtrim(ambstfc::campo(k.codice, 12, r, pagamenti)), vb::rtrim(k.shown))
            << k.codice << " " << r.pagamento;
    }
    EXPECT_STREQ(ambstfc::intestazione(25), "Conto fornitore");
    EXPECT_STREQ(ambstfc::intestazione(29), "");
    EXPECT_EQ(ambstfc::catalogo().size(), 28u);
    EXPECT_EQ(ambstfc::catalogo()[0], "Codice fornitore");
    // The catalogue counts from 0 and the codes from 1, so entry 24 is the name of code 25.
    EXPECT_EQ(ambstfc::catalogo()[24], "Codice conto fornitore");
}

TEST_F(SupplierListTest, ThePdfFollowsTheSupplierLayoutAndHoldsOnlyTheMarkedRows)
{
    putSupplier(1, "ALFA", [](RecFornitore& f) { f.contofornitore = "26010001"; });
    putSupplier(2, "BETA");
    startProgram();
    // The customers' layout file is not the suppliers': only ambstfc.tab is read.
    std::vector<std::string> mine{"2", "", "2", " 50", "25", " 50"};
    mine.resize(42);
    // One column with code 17, the e-mail. If this file were read by mistake, the heading "E-mail"
    // would appear in the printout, which is checked below.
    std::vector<std::string> customers{"1", "", "17", " 100"};
    customers.resize(42);
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, install().programFile("ambstfc.tab"), mine));
    ASSERT_TRUE(vb::writeTextFile(err, install().programFile("ambstcc.tab"), customers));
    // The rows start out marked, so a click on row 2 takes the mark off BETA and leaves ALFA as
    // the only row to print.
    window().elenco.userClickCell(2, 0);
    const auto started = reportstest::makePdf(*program, host, window().bottone[1]);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("elencofornitori.pdf"), std::string::npos);
    const auto t = printedTexts();
    for (const char* shown :
         {"Elenco fornitori", "Nominativo", "Conto fornitore", "ALFA", "26.01.0001"})
        EXPECT_NE(std::find(t.begin(), t.end(), shown), t.end()) << shown;
    EXPECT_EQ(std::find(t.begin(), t.end(), "BETA"), t.end());
    EXPECT_EQ(std::find(t.begin(), t.end(), "E-mail"), t.end());
    // The user must also be told about the PDF: at least one message has to name the file.
    bool told = false;
    for (const auto& m : host.messages())
        told = told || m.text.find("elencofornitori.pdf") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(SupplierListTest, TheEditorOffersTheSupplierCatalogueAndStoresTheSupplierFile)
{
    putSupplier(1, "ALFA");
    startProgram();
    window().colonne_.click();
    amb::report::Zultab& z = program->zultab();
    ASSERT_TRUE(z.visible());
    EXPECT_EQ(z.Combo1.listCount(), 28);
    // No layout file is written before this point, so the six columns and the first heading are
    // the default layout.
    EXPECT_EQ(z.numcolonne(), 6);
    EXPECT_EQ(z.elenco.textMatrix(0, 0), "Codice fornitore");
    z.bottone[1].click();
    // Button 1 of the editor stores the layout. It must go to the suppliers' file and leave the
    // customers' one uncreated.
    EXPECT_TRUE(std::filesystem::exists(install().programFile("ambstfc.tab")));
    EXPECT_FALSE(std::filesystem::exists(install().programFile("ambstcc.tab")));
    EXPECT_TRUE(window().visible());
}
