// The withholding program's main window: the launch check, the invoices carrying withholding
// of either kind, those of the previous year's company joined through `prec`, and the
// general record left as it was stored.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include "platform/testing/failing_reads.h"
#include "platform/vb/strings.h"

#include <filesystem>

namespace {

using ambtest::fattura;

// Invoices, suppliers and companies are put straight into the files, then the program starts over
// the headless host and the grid's cells are read back as trimmed text. The archives come before
// startProgram, because the start makes the first analysis. A new choice in Combo1 or a switch of
// prec makes the list again at once. A test's row number is the place in the grid, while column 0
// holds the invoice's record number, so an invoice left out makes a gap in column 0 but no empty
// row.
class MainWindow : public ambtest::WithholdingProgram
{
protected:
    std::string at(int r, int c) { return cell(main().elenco, r, c); }
    // One received invoice in the current year ("F1", Rossi Studio) and one in the previous
    // year's company 001 ("OLD", Fornitore vecchio), joined as the previous year.
    void putTwoYears()
    {
        installation().addCompany(1, "ANNO PRECEDENTE");
        // Supplier 1 exists in both companies under different names, so a name looked up in the
        // wrong company's archive would show in column 3.
        putSupplierIn(1, 1, "Fornitore vecchio");
        putReceived({fattura(1, "OLD", 400, {80, 0, 0, 0})}, 1);
        putSupplier(1, "Rossi Studio");
        putReceived({fattura(1, "F1", 1000, {200, 0, 0, 0})});
        // This has to be stored before the start, when Combo2 takes its proposed company from the
        // settings.
        setPreviousYearCompany("001");
    }
};

TEST_F(MainWindow, ReceivedInvoicesWithWithholdingAreListedWithTheirSignsAndNames)
{
    putSupplier(1, "Rossi Studio");
    putSupplier(2, "Bianchi Consulenze");
    // The two amounts add up to 0.004, which is 0,00 at two decimals: no row is expected although
    // neither amount is zero.
    ambtest::Fattura tiny = fattura(1, "T1", 100, {0.002, 0.002, 0, 0});
    ambtest::Fattura nota = fattura(2, "NC1", 300, {50, 0, 0, 0});
    nota.h.notacredito = 1;
    ambtest::Fattura righe912 = fattura(1, "L912", 100, {20, 0, 0, 0});
    righe912.h2.imponibile[0] = 10; // line 9
    righe912.h2.imposta[3] = 2.5;   // line 12
    righe912.h2.esente[1] = 1;      // line 10
    // A deleted invoice keeps its row and its amounts; the text "Fattura eliminata" takes the
    // place of the supplier's name.
    ambtest::Fattura eliminata = fattura(2, "EL", 100, {20, 0, 0, 0});
    eliminata.h.eliminata = 1;
    ambtest::Fattura nonInizializzata = fattura(1, "NI", 100, {20, 0, 0, 0});
    // Without the marker the second part does not count as filled in, so its withholding of 20
    // must not bring the invoice into the list.
    nonInizializzata.h2.marcatore = 0;
    putReceived({fattura(1, "F1", 1000, {200, 0, 100, 0}), tiny, nota, righe912, eliminata,
                 nonInizializzata, fattura(1, "ZERO", 100, {0, 0, 0, 0})});
    startProgram();
    ASSERT_TRUE(main().visible());
    EXPECT_EQ(main().Combo1.text(), "Analizza fatture ricevute");
    EXPECT_EQ(main().elenco.textMatrix(0, 3), "Fornitore");
    // Of the seven records put, 2 (rounds to nothing), 6 (no marker) and 7 (no withholding) are
    // missing. The credit note has both amounts negative.
    const struct
    {
        const char* record;
        const char* numero;
        const char* nome;
        const char* lordo;
        const char* ritenuta;
    } rows[] = {
        {"1", "F1", "Rossi Studio", "1.000,00", "300,00"},
        {"3", "NC1", "Bianchi Consulenze", "-300,00", "-50,00"},
        {"4", "L912", "Rossi Studio", "113,50", "20,00"},
        {"5", "EL", "Fattura eliminata", "100,00", "20,00"},
    };
    int r = 0;
    for (const auto& x : rows) {
        ++r;
        SCOPED_TRACE(x.numero);
        EXPECT_EQ(at(r, 0), x.record);
        EXPECT_EQ(at(r, 1), x.numero);
        EXPECT_EQ(at(r, 2), "10/05/2024");
        EXPECT_EQ(at(r, 3), x.nome);
        EXPECT_EQ(at(r, 4), x.lordo);
        EXPECT_EQ(at(r, 5), x.ritenuta);
    }
    EXPECT_EQ(at(5, 1), "") << "no further row";
    EXPECT_EQ(main().elenco.rows(), 26);
    for (int b = 0; b <= 6; ++b)
        EXPECT_TRUE(main().bottone[b].visible()) << b;
}

// An analysis whose previous year's archive cannot be read says so naming the file and lists
// nothing, not even the rows already gathered from the current year, nor those of the analysis
// before, whose room it keeps.
TEST_F(MainWindow, APreviousYearsArchiveThatCannotBeReadIsSaidNamingItAndNoRowIsListed)
{
    putTwoYears();
    for (const std::string archive : {"ambrelo.ftr", "ambrelo.f2r"}) {
        SCOPED_TRACE(archive);
        startProgram();
        main().prec.setValue(1);
        ASSERT_EQ(at(2, 1), "OLD");
        ambkracc::InvoiceSet& set = program->files().precedente;
        vb::RandomFile& file = archive == "ambrelo.ftr" ? set.ft.file() : set.f2.file();
        host.clearMessages();
        // Dropping the earlier messages makes the count of one below belong to the failed analysis
        // alone.
        ambtest::failReads(file);
        main().analizzafatture();
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(companyFile(archive, 1)), std::string::npos)
            << host.lastMessage().text;
        // Row 1 held F1 from the current year, which is still readable; it must be empty too,
        // since a partial list could pass for a complete one.
        for (int r : {1, 2})
            for (int c = 0; c < 6; ++c)
                EXPECT_EQ(at(r, c), "") << r << ", " << c;
        EXPECT_EQ(main().elenco.rows(), 26);
        // The program with the failing file goes before the next round starts a fresh one on the
        // same installation.
        program.reset();
    }
}

TEST_F(MainWindow, IssuedInvoicesShowTheCustomerAndHideThePaymentButtons)
{
    putCustomer(1, "Verdi Srl");
    // Both kinds have a party number 1, so the name shows which archive, customers or suppliers,
    // was looked up.
    putInvoices('e', {fattura(1, "E1", 500, {100, 0, 0, 0})});
    putReceived({fattura(1, "F1", 1000, {200, 0, 0, 0})});
    startProgram();
    main().Combo1.setListIndex(0);
    EXPECT_EQ(main().elenco.textMatrix(0, 3), "Cliente");
    EXPECT_EQ(at(1, 1), "E1");
    EXPECT_EQ(at(1, 3), "Verdi Srl");
    EXPECT_EQ(at(2, 1), "");
    for (int b : {ambkracc::bottoneVersamento, ambkracc::bottoneCertificazioni,
                  ambkracc::bottoneProspetto})
        EXPECT_FALSE(main().bottone[b].visible()) << b;
}

TEST_F(MainWindow, ThePreviousYearsCompanyIsJoinedByPrecAndTheCurrentOneIsRefused)
{
    putTwoYears();
    startProgram();
    EXPECT_EQ(vb::left(main().Combo2.text(), 3), "001");
    main().prec.setValue(1);
    EXPECT_EQ(at(1, 1), "F1");
    EXPECT_EQ(at(2, 1), "OLD");
    EXPECT_EQ(at(2, 3), "Fornitore vecchio");
    main().prec.setValue(0);
    EXPECT_EQ(at(2, 1), "");

    main().Combo2.setListIndex(0); // company 000, the one in use
    main().prec.setValue(1);
    // The refusal shows in both places: the box goes back to unchecked and the program does not
    // count a previous year as joined.
    EXPECT_EQ(main().prec.value(), 0);
    EXPECT_FALSE(program->precedente());
}

TEST_F(MainWindow, TheStartLeavesAStoredGeneralRecordByteForByte)
{
    amb::printing::Settings s(install(), 0);
    s.caricaconfig();
    vb::Err err;
    ASSERT_TRUE(s.scrivegnr(err));
    std::string bytes = readBytes(companyFile("ambrelo.gnr"));
    ASSERT_GE(bytes.size(), 242u);
    // Forty blanks from byte 202 need the 242 bytes checked above. A start that filled in a
    // default there and stored the record would change the file.
    bytes.replace(202, 40, std::string(40, ' '));
    writeBytes(companyFile("ambrelo.gnr"), bytes);
    const bool cartella = std::filesystem::exists(root() + "/ambwin/pdf");
    startProgram();
    EXPECT_EQ(readBytes(companyFile("ambrelo.gnr")), bytes);
    EXPECT_FALSE(std::filesystem::exists(root() + "/AMBWIN/PDF"));
    EXPECT_EQ(std::filesystem::exists(root() + "/ambwin/pdf"), cartella) << "no folder made";
}

TEST_F(MainWindow, AWrongLaunchLineEndsTheProgramSilently)
{
    startProgram("XXXXXX0000");
    EXPECT_TRUE(program->app().quitting());
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(MainWindow, AnUnreadableCompaniesListGivesAnEmptyList)
{
    std::filesystem::remove(programFile("ambrelo.azi"));
    // A folder under the file's name exists but cannot be read as a file, which is a different
    // case from a missing list.
    std::filesystem::create_directories(programFile("ambrelo.azi"));
    startProgram();
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(main().Combo2.listCount(), 0);
}

} // namespace
