// The sales still to invoice on company 000: which DDTs are listed, the short and the detailed
// view with the body rows and their amounts, the older body names, and the printout.

#include "common/archives/rows_file.h"
#include "common/invoicelists/testing/invoice_fixture.h"
#include "common/records/ddt.h"
#include "common/report/testing/print_expectation.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/working_date.h"
#include "reports/ambstcb/program.h"
#include "reports/testing/pdf_stand_in.h"
#include "reports/testing/printed_rows.h"

#include <filesystem>

namespace {

using amb::records::RecDdt;
using amb::records::StatoFatturazione;

// A body row's ten lines: code, description, discounts, quantity and price.
std::array<std::string, 10> riga(const std::string& codice, const std::string& descrizione,
                                 const std::string& sconto1, const std::string& sconto2,
                                 const std::string& quantita, const std::string& prezzo)
{
    // Positions count from 0: code 2, description 3, discounts 5 and 6, quantity 8, price 9. The
    // others are fixed, as no test here varies them.
    return {"1", "", codice, descrizione, "pz", sconto1, sconto2, "1", quantita, prezzo};
}

// Tests put customers, DDTs and bodies into company 000 first, then start the program, set the
// period and trigger a rebuild. The window is compared through its cells, where row 0 is the
// heading.
class SalesToInvoiceTest : public ambtest::InvoiceProgramTest<ambstcb::Program>
{
protected:
    // DDT n of `cliente` dated `data`, to invoice, its body serial n.
    static RecDdt ddt(int numero, int cliente, const std::string& data)
    {
        // The serial is not set here; putDdt gives it the record number.
        RecDdt d;
        d.numero = static_cast<int16_t>(numero);
        d.data = data;
        d.cliente = static_cast<int16_t>(cliente);
        d.fatturare = static_cast<int16_t>(StatoFatturazione::Fatturare);
        d.tipo = "Vendita";
        return d;
    }
    // Writes `d` as record n of the register. The record number is separate from the DDT's own
    // number: DDT 57 put as record 2 gets serial 2, so its body would be looked for under "b2".
    void putDdt(long n, RecDdt d)
    {
        if (d.serial == 0)
            d.serial = static_cast<float>(n);
        put(0, "ambrelo.bol", n, d);
        // The count becomes n, so records are put in ascending order; a lower n put last would
        // hide the ones above it.
        setCount(Slot::DocumentiTrasporto, n);
    }
    // `name` is the bare file name in the company's folder. The caller chooses it, which lets a
    // test store a body under the serial or under an older name.
    void putBody(const std::string& name, const std::vector<std::array<std::string, 10>>& rows)
    {
        amb::archives::GoodsRows body;
        for (size_t i = 0; i < rows.size(); ++i)
            body.righe[i] = rows[i];
        vb::Err err;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(amb::archives::writeGoodsRows(err, companyFile(name), amb::archives::GoodsKind::Ddt,
                                                  body));
    }
    // Sets the two dates without rebuilding the list; that takes a click on bottone[4] or a change
    // of view through sint.
    void period(const std::string& from, const std::string& to)
    {
        window().text1[0].setText(from);
        window().text1[1].setText(to);
    }
};

// Works on the row functions alone, without a window or an installation: the settings they need
// are filled in by hand.
TEST(SalesToInvoiceRows, AmountsDiscountsAndWhichRowsAreListed)
{
    amb::printing::Settings st(vb::Installation{"/nonexistent"}, 0);
    st.config[1] = "1"; // euro
    st.config[5] = "2";
    struct Case
    {
        std::array<std::string, 10> riga;
        bool elencata;
        const char* articolo;
        const char* quantita;
        const char* sconto;
        const char* importo;
    };
    // The discounts apply one after the other: 3 x 10 = 30, less 10 % = 27, less 5 % = 25,65,
    // where a single 15 % would give 25,50. With quantity 0 the price counts once, so Montaggio is
    // 40 less 10 % = 36,00, and a zero discount is not shown. A4 has a price but neither
    // description nor quantity, and is left out.
    const Case cases[] = {
        {riga("A1", "Vite", "10", "5", "3", "10"), true, "A1 Vite", "3,00", "10+5", "25,65"},
        {riga("A2", "Dado", "10", "5", "1", "100"), true, "A2 Dado", "1,00", "10+5", "85,50"},
        {riga("", "Montaggio", "10", "0", "0", "40"), true, "Montaggio", "", "10", "36,00"},
        {riga("A3", "", "0", "5", "2", "10,5"), true, "A3", "2,00", "5", "19,95"},
        {riga("A4", "", "0", "0", "0", "40"), false, "", "", "", ""},
        {riga("", "", "", "", "", ""), false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(amb::invoicelists::rigaElencata(c.riga), c.elencata) << c.riga[2];
        if (!c.elencata)
            continue;
        const auto a = amb::invoicelists::rigaArticolo(st, c.riga);
        EXPECT_EQ(a.articolo, c.articolo);
        EXPECT_EQ(a.quantita, c.quantita) << c.articolo;
        EXPECT_EQ(a.sconto, c.sconto) << c.articolo;
        EXPECT_EQ(a.importoMostrato, c.importo) << c.articolo;
    }
}

TEST_F(SalesToInvoiceTest, ListsOnlyTheDdtsToInvoiceOfThePeriodCustomerByCustomer)
{
    putCustomer(1, "ALFA SRL");
    putCustomer(2, "BETA SPA");
    // The deleted customer is there for DDT 10, which must not be listed though the DDT itself is
    // in order. DDT 11 names customer 9, who has no record at all.
    putCustomer(3, "GAMMA", [](amb::records::RecCliente& c) { c.eliminato = 1; });
    // Index order: BETA before ALFA, whatever the record numbers.
    putNameIndex("ambrelo.src", 1, "BETA SPA", 2);
    putNameIndex("ambrelo.src", 2, "ALFA SRL", 1);
    struct Case
    {
        RecDdt d;
        bool elencato;
    };
    // Takes the DDT by value and returns the changed copy, so a case differs from a listable DDT
    // in just the field it names.
    auto with = [](RecDdt d, auto change) {
        change(d);
        return d;
    };
    // Records 1 to 4 test the period: its first and last day are inside, the day before and the
    // day after are outside. Records 5 to 9 each spoil one field of a DDT dated inside it, and 99
    // shows that a value other than Fatturare does not count as to invoice.
    const Case cases[] = {
        {ddt(1, 1, "20240101"), true},
        {ddt(2, 1, "20231231"), false},
        {ddt(3, 1, "20240131"), true},
        {ddt(4, 1, "20240201"), false},
        {with(ddt(5, 1, "20240110"), [](RecDdt& d) { d.fatturare = 0; }), false},
        {with(ddt(6, 1, "20240110"), [](RecDdt& d) { d.fatturare = 99; }), false},
        {with(ddt(7, 1, "20240110"), [](RecDdt& d) { d.fatturato = 1; }), false},
        {with(ddt(8, 1, "20240110"), [](RecDdt& d) { d.eliminato = 2; }), false},
        {with(ddt(9, 1, "20240110"), [](RecDdt& d) { d.scheda = -1; }), false},
        {ddt(10, 3, "20240110"), false},
        {ddt(11, 9, "20240110"), false},
        {with(ddt(12, 2, "20240115"), [](RecDdt& d) { d.tipo = "Reso deposito"; }), true},
    };
    long n = 0;
    for (const Case& c : cases)
        putDdt(++n, c.d);
    startProgram();
    period("01/01/2024", "31/01/2024");
    window().bottone[4].click();
    // BETA's closing DDT, an empty row, then ALFA's two with its name on the first only.
    EXPECT_EQ(cell(1, 0), "BETA SPA");
    // Column 8 carries the customer's record number, on the same row as the name; 2 here although
    // BETA comes first in the list.
    EXPECT_EQ(cell(1, 8), "2");
    EXPECT_EQ(cell(1, 1), "Estinzione c/d");
    EXPECT_EQ(cell(1, 2), "15/01/2024");
    EXPECT_EQ(cell(2, 0), "");
    EXPECT_EQ(cell(2, 1), "");
    EXPECT_EQ(cell(3, 0), "ALFA SRL");
    EXPECT_EQ(cell(3, 8), "1");
    EXPECT_EQ(cell(3, 1), "1");
    EXPECT_EQ(cell(3, 2), "01/01/2024");
    EXPECT_EQ(cell(4, 0), "");
    EXPECT_EQ(cell(4, 8), "");
    EXPECT_EQ(cell(4, 1), "3");
    EXPECT_EQ(cell(4, 2), "31/01/2024");
    EXPECT_EQ(cell(5, 1), "");
    for (int c = 3; c <= 7; ++c)
        EXPECT_EQ(cell(3, c), "") << c;
    // Heading, BETA's row and its empty row, ALFA's two rows and their empty row. The grid itself
    // stays at its minimum of 28.
    EXPECT_EQ(window().righe(), 6);
    EXPECT_EQ(window().elenco.rows(), 28);

    // The name range: whole names compared in capitals.
    struct Range
    {
        const char* dal;
        const char* al;
        std::vector<std::string> clienti;
    };
    // An empty bound is open. "ALFA" as upper bound lists nobody, because "ALFA SRL" is longer and
    // sorts after it, while "BZ" takes in "BETA SPA" since E comes before Z.
    const Range ranges[] = {{"alfa", "", {"BETA SPA", "ALFA SRL"}},
                            {"", "ALFA", {}},
                            {"", "alfa srl", {"ALFA SRL"}},
                            {"B", "BZ", {"BETA SPA"}}};
    for (const Range& r : ranges) {
        window().t_inizio.setText(r.dal);
        window().t_fine.setText(r.al);
        window().bottone[4].click();
        std::vector<std::string> listed;
        // A name stands on the first row of its customer and the short view has no totals row, so
        // the filled cells of column 0 are the customers listed.
        for (int row = 1; row < window().righe(); ++row)
            if (!cell(row, 0).empty())
                listed.push_back(cell(row, 0));
        EXPECT_EQ(listed, r.clienti) << r.dal << "|" << r.al;
    }

    // A period that ends before it begins lists nothing.
    window().t_inizio.setText("");
    // The last range must be cleared, or the empty list below could come from the names instead of
    // the period.
    window().t_fine.setText("");
    period("31/01/2024", "01/01/2024");
    window().bottone[4].click();
    EXPECT_EQ(window().righe(), 1);
}

TEST_F(SalesToInvoiceTest, DetailedViewReadsTheBodiesUnderTheirNamesAndTotals)
{
    vb::Err err;
    // The working date lies in 2024 and the DDTs in 2004: the "a04" in the older body names must
    // follow the DDT's date, not the working year.
    ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
    putCustomer(1, "ROSSI");
    putCustomer(2, "VERDI");
    putDdt(1, ddt(10, 1, "20041001"));
    // The blank row in the middle is skipped and does not end the body: A2 after it is still
    // listed.
    putBody("b1", {riga("A1", "Vite", "10", "5", "3", "10"), riga("", "", "", "", "0", ""),
                   riga("A2", "Dado", "10", "5", "1", "100")});
    // DDT 57 of 15/10/2004 without its body under the serial: the older name.
    putDdt(2, ddt(57, 1, "20041015"));
    // Record 2 has serial 2 and there is no "b2", so the body is found by the DDT's number, 57,
    // and the two-digit year.
    putBody("bll57.a04", {riga("", "Trasporto", "0", "0", "0", "40")});
    // A deposit closing: "blr" and its closing number.
    auto chiusura = ddt(58, 2, "20041020");
    chiusura.tipo = "R";
    // The number in "blr7" is this one, not the DDT's number 58.
    chiusura.estinzione = 7;
    putDdt(3, chiusura);
    putBody("blr7.a04", {riga("B1", "", "0", "0", "2", "5")});
    // No body under any name: the DDT's row alone.
    putDdt(4, ddt(59, 2, "20041021"));
    startProgram();
    period("01/10/2004", "31/10/2004");
    window().sint[1].setValue(true); // the click rebuilds at once
    ASSERT_TRUE(window().dettaglio());
    // ROSSI: 25,65 + 85,50 + 40,00 = 151,15. VERDI: 2 x 5 = 10,00, and nothing from DDT 59, which
    // has no body. Together 161,15. Customer and DDT stand on the first row they apply to and are
    // blank below it.
    const std::vector<std::vector<std::string>> expected = {
        {"ROSSI", "10", "01/10/2004", "A1 Vite", "3,00", "10,00", "10+5", "25,65"},
        {"", "", "", "A2 Dado", "1,00", "100,00", "10+5", "85,50"},
        {"", "57", "15/10/2004", "Trasporto", "", "40,00", "", "40,00"},
        {"", "", "", "Importo complessivo", "", "", "", "151,15"},
        {"", "", "", "", "", "", "", ""},
        {"VERDI", "Estinzione c/d", "20/10/2004", "B1", "2,00", "5,00", "", "10,00"},
        {"", "59", "21/10/2004", "", "", "", "", ""},
        {"", "", "", "Importo complessivo", "", "", "", "10,00"},
        {"", "", "", "", "", "", "", ""},
        {"Totale complessivo", "", "", "", "", "", "", "161,15"},
    };
    for (size_t r = 0; r < expected.size(); ++r)
        for (size_t c = 0; c < 8; ++c)
            EXPECT_EQ(cell(static_cast<int>(r + 1), static_cast<int>(c)), expected[r][c])
                << "row " << r + 1 << " column " << c;
    // The ten rows above and the heading.
    EXPECT_EQ(window().righe(), 11);
    EXPECT_DOUBLE_EQ(window().totalecomplessivo(), 161.15);

    // The printout: the rows as the grid holds them, title and headings.
    EXPECT_NE(requestPdf().find("venditedafatturare.pdf"), std::string::npos);
    const std::vector<std::string> texts = printedTexts();
    for (const char* t : {"Analisi vendite da fatturare", "Cliente", "Quantita'", "Sconto",
                          "Importo", "ROSSI", "A1 Vite", "10+5", "25,65",
                          "Importo complessivo", "Totale complessivo", "161,15"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    // Texts are compared whole, so "10" or "1,00" does not count as ROSSI's record number 1.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "1"), texts.end())
        << "the customer's record number is not printed";
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Cliente"),
              reportstest::golden(AMBSTCB_TEST_DATA, "detailed_sales.txt"));
    // The whole print file, byte for byte, against the records written by hand.
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              ambtest::expectedFile(AMBSTCB_TEST_DATA, "detailed_sales_print.txt"));

    // Back to the short view: no amounts, no totals.
    window().sint[0].setValue(true);
    // Heading, then two DDT rows and an empty row for each of the two customers: the article rows
    // and all totals are gone.
    EXPECT_EQ(window().righe(), 7);
    EXPECT_EQ(cell(1, 3), "");
    EXPECT_EQ(cell(1, 7), "");
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

// One row per DDT in the short view, so 30 DDTs are enough to pass the minimum of 28.
TEST_F(SalesToInvoiceTest, TheGridGrowsPastItsMinimumWithTheList)
{
    putCustomer(1, "ROSSI");
    for (int n = 1; n <= 30; ++n)
        putDdt(n, ddt(n, 1, "20240110"));
    startProgram();
    period("01/01/2024", "31/01/2024");
    window().bottone[4].click();
    // The heading, 30 DDT rows and the customer's empty row.
    EXPECT_EQ(window().righe(), 32);
    EXPECT_EQ(window().elenco.rows(), 32);
    // The last DDT is still in its place, so the rows beyond the minimum did not push any out.
    EXPECT_EQ(cell(30, 1), "30");
}

TEST_F(SalesToInvoiceTest, ThePrinterIsAskedFirstAndANoPrintsNothing)
{
    putCustomer(1, "ROSSI");
    putDdt(1, ddt(10, 1, "20240110"));
    startProgram();
    period("01/01/2024", "31/01/2024");
    window().bottone[4].click();
    // The answer is queued before the click, because the question is asked and answered while the
    // click is handled.
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    window().bottone[2].click();
    EXPECT_TRUE(host.printJobs().empty());
    EXPECT_EQ(host.lastMessage().title, "Stampa analisi vendite da fatturare");
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    window().bottone[2].click();
    // One job after both clicks: the refused print left none behind.
    EXPECT_EQ(host.printJobs().size(), 1u);
}

// The customer has no DDT, so neither a row nor a subtotal is made for it, and the grand total
// follows the heading directly.
TEST_F(SalesToInvoiceTest, AnEmptyRegisterEndsTheDetailWithAnEmptyGrandTotal)
{
    putCustomer(1, "ROSSI");
    startProgram();
    // No period is set and bottone[4] is not clicked; choosing the detailed view builds the list
    // by itself.
    window().sint[1].setValue(true);
    EXPECT_EQ(window().righe(), 2);
    EXPECT_EQ(cell(1, 0), "Totale complessivo");
    // A total of zero is shown blank, not as "0,00".
    EXPECT_EQ(cell(1, 7), "");
}

} // namespace

namespace {

// Contrast with DDT 59 of the detailed view test: a body that does not exist under any name is
// passed over in silence, one that exists but cannot be read brings up a message.
TEST_F(SalesToInvoiceTest, ABodyFileThatIsThereButCannotBeReadIsTold)
{
    putCustomer(1, "ROSSI");
    putDdt(1, ddt(10, 1, "20041001"));
    // A folder where the body file should be: there, and not readable as a file.
    std::filesystem::create_directories(companyFile("b1"));
    startProgram();
    period("01/10/2004", "31/10/2004");
    // Queued before the view changes, since the message appears during the rebuild that the change
    // sets off.
    host.answerNext(forms::MsgResult::Ok);
    window().sint[1].setValue(true);
    ASSERT_FALSE(host.messages().empty());
    // The message has to name the file, so that the user knows which body failed.
    EXPECT_NE(host.lastMessage().text.find("b1"), std::string::npos) << host.lastMessage().text;
    // The short view reads no body and lists the DDT.
    host.clearMessages();
    // The messages were cleared just before, so an empty list afterwards proves that this rebuild
    // raised none, with the folder still in place of the body.
    window().sint[0].setValue(true);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(cell(1, 1), "10");
}

} // namespace
