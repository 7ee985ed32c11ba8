// The supplier order's printout: a four-row order against a hand-written print file of two
// pages and the PDF the PDF program makes of it; then the print offered at the save of a new
// order, the printed flag, the PDF hand-off of the supplier orders (mail text, folder and
// background of their PDF entry) and the refusals that keep the PDF program from starting.

#include "purchases/amborf/tests/amborf_fixture.h"
#include "sales/ambfte/tests/print_expectation.h"

#include "common/archives/pdf_settings.h"
#include "common/layouts/layout_file.h"
#include "common/report/document_tables.h"
#include "common/report/order_page.h"
#include "common/report/print_file.h"
#include "common/report/testing/print_expectation.h"
#include "platform/testing/outside_tools.h"
#include "purchases/amborf/amborcs.h"
#include "purchases/amborf/amborcx.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ambtest::at;
using forms::MsgResult;

// Compared whole with every message shown in the refusal test, so a text that drifted from the
// program's would let that check pass unnoticed; the first save test gives its answer under the
// same text.
const std::string pdfQuestion =
    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?";

// Calls the print function directly on data held in the fixture, with no order window or saved
// order involved. Both tests share one order, so a change in SetUp also changes what the expected
// file and the PDF checks must say.
class SupplierOrderPage : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        settings.caricaconfig();
        dati.cliente[0] = "ACME FORNITURE SPA";
        dati.numero = "42";
        dati.dataEmissione = "15/03/2024";
        dati.aliquote[1] = "22";
        dati.esenzioni[1] = "ART. 15";
        // The rows area from 128 to 140 mm holds three rows.
        const std::pair<int, const char*> places[] = {
            {18, "110055"}, {33, "150020"}, {34, "180020"}, {35, "200020"}, {39, "020025"},
            {47, "050250"}, {48, "060250"}, {49, "090250"}, {56, "050260"}, {57, "060260"},
            {62, "050270"}, {63, "090270"}, {64, "190270"}, {65, "020015"}, {68, "128"},
            {69, "140"},    {70, "010"},    {71, "030"},    {72, "110"},    {75, "150"},
            {76, "170"},    {77, "175"},    {78, "190"}};
        // Six digits are x then y in millimetres: "190270" is x 190, y 270. Fields 68 and 69 are
        // the y limits of the rows, and 75 and 76 the x of amount columns.
        for (const auto& [field, position] : places)
            layout.record(field) = at(position);
        dati.righe = ambtest::righeNumerate(4);
        // The discounts apply one after the other: 20.00 less 10% is 18.00, and less 5% of that is
        // 17.10. Adding them up to 15% would give 17.00.
        dati.righe[1].sconto1 = 10;
        dati.righe[1].sconto2 = 5;
        dati.righe[3].iva = 13; // an exempt row prints no rate
        // Handed over ready-made, so it must agree with the rows: 17.10 plus 40.00 for the other
        // two taxed rows is 57.10, 22% of it rounds to 12.56, and the exempt row adds 40.00. The
        // printed total is therefore 109.66.
        dati.totali.riepilogoiva[1] = {57.10, 12.56, 40};
    }
    // An error only marks the test as failed here and the outcome is still returned, so callers
    // check `scritto` before they use the file.
    amb::report::EsitoPagine print()
    {
        forms::Printer printer(host);
        vb::Err err;
        const amb::report::EsitoPagine e =
            amb::report::stampaordine(printer, err, amb::report::printFilePath(install()), settings,
                                      dati, layout, grid, amb::report::stampaOrdineFornitore);
        EXPECT_FALSE(err) << err.description();
        return e;
    }

    ambtest::HeadlessHost host;
    // This initializer runs while the fixture is being constructed, before SetUp, so install()
    // must already work by then.
    amb::printing::Settings settings{install(), 0};
    amb::report::DatiOrdine dati;
    amb::layouts::Layout layout;
    amb::layouts::Grid grid;
};

TEST_F(SupplierOrderPage, FourRowsMatchTheHandWrittenTwoPagePrintFile)
{
    const amb::report::EsitoPagine e = print();
    ASSERT_TRUE(e.scritto);
    // Three rows fill the area on the first page and the fourth opens the second.
    EXPECT_EQ(e.pagine, 2);
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              ambtest::expectedFile(AMBORF_TEST_DATA, "supplier_order_4_rows.txt"));
}

TEST_F(SupplierOrderPage, ThePdfHoldsTheTitleRowsAndTotalsWithAmountsEndingAtTheirX)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    ASSERT_TRUE(print().scritto);
    const std::string pdf = install().resolve("c:\\orf42.pdf");
    // Works from the print file left by print() just above, so the two calls cannot be swapped.
    const std::string t = ambtest::pdfFromPrintFile(host, install(), pdf);
    ASSERT_FALSE(t.empty());
    // pdftotext closes each page with a form feed, so the first one marks the end of page 1.
    const size_t page2 = t.find('\f');
    ASSERT_NE(page2, std::string::npos);
    // A text that is missing gives npos, the largest size_t, so it fails this comparison just as
    // one found on page 2 does.
    for (const char* shown : {"ORDINE FORNITORE", "ACME FORNITURE SPA", "Articolo 3", "17,10",
                              "57,10", "12,56", "ART. 15", "109,66"})
        EXPECT_LT(t.find(shown), page2) << shown << "\n" << t;
    // The title and the total are expected on both pages, so this search starts from the page
    // break.
    for (const char* shown : {"ORDINE FORNITORE", "Articolo 4", "40,00", "109,66"})
        EXPECT_NE(t.find(shown, page2), std::string::npos) << shown << "\n" << t;
    // Amounts are aligned on their right edge, so the end of the word is measured: 20,00 ends at
    // 150, the x of field 75, and 17,10 at 170, the x of field 76.
    ambtest::expectWordEnds(
        pdf, {{"109,66", 190}, {"12,56", 90}, {"57,10", 50}, {"17,10", 170}, {"20,00", 150}});
}

// Drives the order windows as a user would and records each command line in `started` instead of
// running a program.
class SupplierOrderSave : public SupplierOrderProgram
{
protected:
    void SetUp() override
    {
        SupplierOrderProgram::SetUp();
        putSupplier(1, "ACME FORNITURE SPA", [](amb::records::RecFornitore& f) {
            f.email = "ordini@acme.example";
            f.postaelettronica = "1";
        });
        putArticle(1, "VITE", 0, [](amb::records::RecArticolo& a) { a.prezzoacquisto = 7; });
        // The supplier orders' entry: mail allowed, their folder and a background PDF.
        amb::archives::PdfSettings pdf;
        pdf.setElement(7, 1, "1");
        pdf.setElement(7, 2, "\\pdf\\fornitori");
        pdf.setElement(7, 3, "\\pdf\\carta.pdf");
        vb::Err err;
        ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf")));
        // The supplier orders' layout places the title.
        amb::layouts::Layout layout;
        layout.record(65) = at("020015");
        ASSERT_TRUE(amb::layouts::writeLayout(err, companyFile("ambrelo.lyt"), layout));
        // The archives, PDF entry and layout are written before the start. The two hooks belong to
        // the program, so they are replaced after it and before a test clicks anything.
        startProgram();
        program->runProgram = program->startProgram = [this](const std::string& line) {
            started.push_back(line);
            return vb::ProcessStatus{};
        };
    }
    // A new order of 3 VITE on supplier 1, up to its save.
    void newOrder()
    {
        list().bottone[amb::docedit::ordiniNuovo].click();
        program->amborcx().bottone[1].click();
        amborf::Amborcs& s = program->amborcs();
        ASSERT_TRUE(s.visible());
        // The code is typed and confirmed with Enter before the quantity goes into the same row.
        s.righe.artic[0].setFocus();
        s.righe.artic[0].type("VITE");
        s.righe.artic[0].pressKey(forms::Key::Enter);
        s.righe.quantita[0].userEdit("3");
    }
    std::vector<std::string> started;
};

TEST_F(SupplierOrderSave, TheSavedOrderPrintsTwoCopiesAndGoesToThePdfProgramOnce)
{
    newOrder();
    EXPECT_EQ(program->amborcs().postael.value(), forms::CheckBox::Checked);
    // Answers are queued in the order the questions come, because the click on save goes through
    // the whole exchange before it returns.
    host.answerNext(MsgResult::Yes, "Stampare l'ordine?");
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::Yes, "Stampa altra copia?");
    // A copy not begun leaves the print of the first one.
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    host.answerNext(MsgResult::No, "Stampa altra copia?");
    host.answerNext(MsgResult::Yes, pdfQuestion);
    program->amborcs().comando[amb::orders::righeSalva].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(program->amborcs().stampapronta, 1);
    // The row typed at index 0 of the window is read back at index 1 of the order.
    EXPECT_EQ(readOrder(1).righe[1].quantita, 3);
    const std::string rto = readBytes(amb::report::printFilePath(install()));
    EXPECT_NE(rto.find("\r\nORDINE FORNITORE\r\n"), std::string::npos) << rto;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("\\ambaz0.000\\ambrelo.lxt,c:\\ambdoc.rto,"), std::string::npos)
        << started[0];
    // The leading comma pins the start of the field: the folder of entry 7, then a file name
    // carrying the order number, then the address and the background.
    EXPECT_NE(started[0].find(",\\pdf\\fornitori\\orf1.pdf,ordini@acme.example,\\pdf\\carta.pdf"),
              std::string::npos)
        << started[0];
}

// No PDF program starts when the print file could not be written (the printed flag stays 0)
// or when a field of its command line holds a comma.
TEST_F(SupplierOrderSave, AnUnwrittenPrintFileOrACommaKeepsThePdfProgramFromStarting)
{
    const std::string rto = amb::report::printFilePath(install());
    std::filesystem::remove_all(rto);
    // A directory standing at the print file's path makes opening it for writing fail.
    std::filesystem::create_directories(rto);
    newOrder();
    host.answerNext(MsgResult::Yes, "Stampare l'ordine?");
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::Ok,
                    "Impossibile scrivere il file di stampa: il PDF non è stato generato");
    program->amborcs().comando[amb::orders::righeSalva].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(program->amborcs().stampapronta, 0);
    for (const auto& m : host.messages())
        EXPECT_NE(m.text, pdfQuestion);
    // Clears the path so that the second order can write its print file.
    std::filesystem::remove_all(rto);

    putSupplier(1, "ACME FORNITURE SPA", [](amb::records::RecFornitore& f) {
        // The command line separates its fields with commas, so this address would be split in two
        // and shift the background after it.
        f.email = "ordini@acme.example,altro@acme.example";
        f.postaelettronica = "1";
    });
    newOrder();
    host.answerNext(MsgResult::Yes, "Stampare l'ordine?");
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::No, "Stampa altra copia?");
    host.answerNext(MsgResult::Yes, pdfQuestion);
    program->amborcs().comando[amb::orders::righeSalva].click();
    EXPECT_EQ(program->amborcs().stampapronta, 1);
    EXPECT_NE(host.lastMessage().text.find(
                  "l'indirizzo di posta elettronica del fornitore contiene una virgola"),
              std::string::npos)
        << host.lastMessage().text;
    // Nothing empties the list between the two orders, so this covers both. The counter below
    // shows that both were saved all the same.
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(counter(Slot::OrdiniFornitori).count, 2);
}

// The tables of the supplier orders: without `ambrelo.lyt` every field is unplaced (field 98
// blank); the PDF folder and mail switch come from entry 7, "C:" for an empty folder.
TEST_F(SupplierOrderSave, TheTablesReadTheSupplierOrderDefaultsAndPdfEntry)
{
    std::filesystem::remove(companyFile("ambrelo.lyt"));
    amb::archives::PdfSettings pdf;
    // Entry 6 gets a folder and entry 7 none, so a read of the wrong entry would show up in
    // config[7].
    pdf.setElement(6, 2, "\\pdf\\clienti");
    pdf.setElement(7, 1, "0");
    vb::Err err;
    ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf")));
    std::array<std::string, 84> voci{};
    const amb::report::TabelleDocumento t =
        amb::report::leggetabelledoc(install(), 0, program->tabelle(), voci, program->settings(),
                                     amb::report::tipoOrdineFornitore);
    for (int n : {1, 65, 68, 99}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(t.tracciato.record(n)[amb::layouts::layoutval::position], "000000");
        EXPECT_EQ(t.tracciato.record(n)[amb::layouts::layoutval::font], "Arial");
    }
    EXPECT_EQ(t.tracciato.record(98)[amb::layouts::layoutval::position], "");
    EXPECT_EQ(program->settings().config[7], "C:");
    EXPECT_EQ(program->settings().config[9], "0");
    // Element 2 of entry 6 sits at 6 + 21 * 2 = 48 of the 84 places.
    EXPECT_EQ(voci[6 + 21 * 2], "\\pdf\\clienti");
}

} // namespace
