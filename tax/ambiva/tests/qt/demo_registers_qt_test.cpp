// The VAT registers on a new user's demo installation, on the Qt host, in one run: the register
// settings typed and ticked, saved and opened again; the sales and the purchase register of the
// first quarter of 2024 with the carry-forward from 1 January, register 1 only, the custom
// protocol and the full addresses, pages numbered from 1/2024, printed and made a PDF; the
// takings register of the month, one of its columns left out in the column window, printed and
// made a PDF. The demo is made on a working date of March 2024, so that its documents lie in
// the first quarter of that year.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/ambivai/ambivai.h"
#include "common/archives/takings_columns.h"
#include "common/archives/vat_register_settings.h"
#include "common/records/invoice.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_forms.h"
#include "shell/ambrelo/testing/menu_start.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/ambivac.h"
#include "tax/ambiva/ambivax.h"
#include "tax/ambiva/ambivaz.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/tests/print_pages.h"

#include <QCheckBox>
#include <QDate>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The folder the demo gives every kind of PDF, as the settings write it.
const std::string pdfFolder = std::string(ambdemo::demoPdfFolder) + "\\";

class DemoRegistersQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // A check box clicked on its box, as a person ticks it.
    void tick(forms::CheckBox& box)
    {
        auto* w = qobject_cast<QCheckBox*>(host.widget(box));
        ASSERT_NE(w, nullptr) << box.name();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
    }
    void pick(forms::DatePicker& picker, const vb::Date& d)
    {
        qthost::testing::pickFromCalendar(host, picker, QDate(d.year(), d.month(), d.day()));
    }
    // Every cell of a grid's rows, row by row, columns joined by "|".
    static std::vector<std::string> rows(const forms::FlexGrid& grid)
    {
        std::vector<std::string> out;
        for (int r = 1; r < grid.rows(); ++r) {
            std::string line;
            for (int c = 0; c < grid.cols(); ++c)
                line += (c ? "|" : "") + grid.textMatrix(r, c);
            out.push_back(line);
        }
        // The frame's spare rows after the last filled one.
        while (!out.empty() && out.back().find_first_not_of('|') == std::string::npos)
            out.pop_back();
        return out;
    }
    // The cell of `row` under the heading `heading`; "?" when no column is so headed.
    static std::string under(const forms::FlexGrid& grid, int row, const std::string& heading)
    {
        for (int c = 0; c < grid.cols(); ++c)
            if (grid.textMatrix(0, c) == heading)
                return grid.textMatrix(row, c);
        return "?";
    }
    static bool anyHas(const std::vector<std::string>& lines, const std::string& text)
    {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }
    // The cell of column `column` in the first row whose column `key` reads `text`; "?" when
    // none does.
    static std::string cellOf(const forms::FlexGrid& grid, int key, const std::string& text,
                              int column)
    {
        for (int r = 1; r < grid.rows(); ++r)
            if (vb::trim(grid.textMatrix(r, key)) == text)
                return grid.textMatrix(r, column);
        return "?";
    }
    // The protocol the received invoice numbered `numero` stores.
    std::string storedProtocol(const std::string& numero)
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura> ftr(err);
        EXPECT_TRUE(ftr.open(companyFile("ambrelo.ftr"), vb::Access::Read));
        amb::records::RecFattura f;
        for (long n = 1; ftr.get(n, f); ++n)
            if (vb::trim(f.numero) == numero)
                return vb::trim(vb::str(f.protocollo));
        return "?";
    }
    static std::string bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The lines of a text, each ended by CR LF (what follows the last CR LF is left out).
    static std::vector<std::string> crlfLines(const std::string& text)
    {
        std::vector<std::string> lines;
        for (size_t from = 0, end; (end = text.find("\r\n", from)) != std::string::npos;
             from = end + 2)
            lines.push_back(text.substr(from, end - from));
        return lines;
    }
    // The lines, each ended by CR LF.
    static std::string crlfText(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& l : lines)
            text += l + "\r\n";
        return text;
    }
    // `ambrelo.ilx` after the walk's save, by the file's layout: the demo wrote entries 1 to 12
    // "0" but for its exemption classes (sales codes 10 to 12 non-taxable "2", 13 exempt "1";
    // purchase code 10 "2", 11 "1") and left 13 to 16 never set (empty) but for sales code 13;
    // the walk made sales exemption 2 non-taxable and purchase position 1 capital goods.
    static std::string expectedFlags()
    {
        // Block A, group n: sales and purchase amounts without VAT shown, sales and purchase
        // exemption class.
        static const char* const groups[16][4] = {
            {"0", "0", "0", "0"}, {"0", "0", "2", "0"}, {"0", "0", "0", "0"},
            {"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"},
            {"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"},
            {"0", "0", "2", "2"}, {"0", "0", "2", "1"}, {"0", "0", "2", "0"},
            {"", "", "1", ""},    {"", "", "", ""},     {"", "", "", ""},
            {"", "", "", ""}};
        // Block B, pair n: sales and purchase capital goods.
        static const char* const pairs[16][2] = {
            {"0", "1"}, {"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"},
            {"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"},
            {"", ""},   {"", ""},   {"", ""},   {"", ""}};
        std::vector<std::string> lines;
        for (const auto& g : groups)
            lines.insert(lines.end(), std::begin(g), std::end(g));
        for (const auto& p : pairs)
            lines.insert(lines.end(), std::begin(p), std::end(p));
        return crlfText(lines);
    }
    // The settings file's lines as a reader takes them.
    amb::archives::FlagCodiciIva ilx()
    {
        amb::archives::FlagCodiciIva f;
        vb::Err err;
        EXPECT_TRUE(f.leggi(err, companyFile("ambrelo.ilx")));
        return f;
    }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoRegistersQt, SettingsRegistersAndTakingsArePrintedAndMadePdfs)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    {
        vb::Err err;
        ASSERT_TRUE(vb::makeFolders(err, install.programFolder()));
        ASSERT_TRUE(vb::setWorkingDate(err, install, vb::Date::fromDmy(15, 3, 2024)));
    }
    makeDemo();
    // The demo's own settings: its heading lines, the non-taxable export code 10 and the exempt
    // code 13 on the sales side (the exemptions take the codes after the six sales rates).
    {
        const amb::archives::FlagCodiciIva demo = ilx();
        EXPECT_EQ(demo.flagesenzioni[10][0], "2");
        EXPECT_EQ(demo.flagesenzioni[13][0], "1");
        EXPECT_EQ(demo.flagesenzioni[2][0], "0");
        EXPECT_EQ(demo.flagesenzioni[4][0], "0");
        EXPECT_EQ(demo.flagesenzioni[14][0], "");
    }
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    // As a new user starts it: "Contabilità", "Gestione iva" in the main program's menu bar.
    const std::string line =
        ambrelo::testing::menuCommandLine(host, install, {"Contabilità", "Gestione iva"});
    ASSERT_FALSE(line.empty());
    ambiva::Program program(host, install, vb::splitCommandLine(line).arguments);
    program.start();
    ambiva::Ambiva& main = program.ambiva();
    ASSERT_NE(qthost::testing::activate(host, main), nullptr);
    const vb::Date today = vb::today(install);
    ASSERT_EQ(today.format(), "15/03/2024");
    const std::string year = "2024";
    std::vector<std::string> made;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, made);

    // "Impostazioni registri iva": the headings typed, sales exemption code 2 made
    // "Non imponibile", the purchase position 1 "Beni strumentali", saved and opened again.
    click(main.bottone[ambiva::bottoneImpostazioni]);
    amb::ambivai::Ambivai& settings = program.ambivai();
    ASSERT_NE(qthost::testing::activate(host, settings), nullptr);
    EXPECT_EQ(settings.Text1[0].text(), ambdemo::demoCompany().denominazione);
    qthost::testing::typeText(host, settings.Text1[0], "DEMO SRL - REGISTRI IVA");
    qthost::testing::typeText(host, settings.Text1[1], "Via delle Prove 1");
    qthost::testing::typeText(host, settings.Text1[2], "20100 Milano");
    tick(settings.nonimpo[1]);
    tick(settings.esente[40]);
    click(settings.bottone[amb::ambivai::bottoneSalva]);
    EXPECT_FALSE(settings.visible());
    EXPECT_TRUE(main.visible());
    {
        const amb::archives::FlagCodiciIva saved = ilx();
        EXPECT_EQ(saved.flagesenzioni[2][0], "2");
        EXPECT_EQ(saved.flagaliquote[1][amb::archives::FlagCodiciIva::beniStrumentaliAcquisti], "1");
        EXPECT_EQ(saved.flagesenzioni[10][0], "2");
        // Code 13, which the window does not show, is written back as read.
        EXPECT_EQ(saved.flagesenzioni[13][0], "1");
        EXPECT_EQ(saved.flagesenzioni[14][0], "");
        amb::archives::IntestazioneIva itv;
        vb::Err err;
        ASSERT_TRUE(itv.leggi(err, companyFile("ambrelo.itv")));
        EXPECT_EQ(itv.righe, (std::array<std::string, 3>{"DEMO SRL - REGISTRI IVA",
                                                        "Via delle Prove 1", "20100 Milano"}));
        // The files as saved, byte for byte: the three headings, and the 96 flag lines with
        // line 7 (sales exemption 2) "2" and line 66 (purchase position 1, capital goods) "1".
        EXPECT_EQ(bytes(companyFile("ambrelo.itv")),
                  "DEMO SRL - REGISTRI IVA\r\nVia delle Prove 1\r\n20100 Milano\r\n");
        const std::string flags = bytes(companyFile("ambrelo.ilx"));
        const std::vector<std::string> lines = crlfLines(flags);
        ASSERT_EQ(lines.size(), 96u);
        EXPECT_EQ(vb::right(flags, 2), "\r\n"); // nothing after the last line
        EXPECT_EQ(lines[6], "2");
        EXPECT_EQ(lines[65], "1");
        EXPECT_EQ(flags, expectedFlags());
    }
    click(main.bottone[ambiva::bottoneImpostazioni]);
    amb::ambivai::Ambivai& again = program.ambivai();
    ASSERT_NE(qthost::testing::activate(host, again), nullptr);
    EXPECT_EQ(again.Text1[1].text(), "Via delle Prove 1");
    EXPECT_EQ(again.nonimpo[1].value(), 1);
    EXPECT_EQ(again.esente[1].value(), 0);
    EXPECT_EQ(again.esente[40].value(), 1);
    click(again.bottone[amb::ambivai::bottoneChiudi]);
    EXPECT_TRUE(main.visible());

    // The sales register of the first quarter, carried forward from 1 January, register 1 only,
    // the custom protocol and the full addresses.
    const vb::Date first = vb::Date::fromDmy(1, 1, 2024);
    const vb::Date last = vb::Date::fromDmy(31, 3, 2024);
    const vb::Date january = first;
    click(main.bottone[ambiva::bottoneIvaVendite]);
    ambiva::Ambivax& reg = program.ambivax();
    ASSERT_NE(qthost::testing::activate(host, reg), nullptr);
    EXPECT_EQ(reg.caption(), "Stampa registro iva vendite");
    pick(reg.text1[0], first);
    pick(reg.text1[1], last);
    pick(reg.text1[2], january);
    reg.Combo1.userSelect(1);
    EXPECT_EQ(reg.Combo1.text(), "Solo registro iva 1");
    click(reg.bottone[ambiva::bottoneRegistroCalcola]);
    std::vector<std::string> sales = rows(reg.elenco);
    ASSERT_GE(sales.size(), 3u);
    EXPECT_EQ(vb::left(sales.front(), 12), "||||Riporto|");
    EXPECT_NE(sales.back().find("|A riportare|"), std::string::npos) << sales.back();
    // Every demo invoice of the month is in register 1: the customer of the first with its city.
    EXPECT_TRUE(anyHas(sales, ambdemo::demoCustomers()[0].ragsoc));
    EXPECT_FALSE(anyHas(sales, ambdemo::demoCustomers()[0].indirizzo));
    // The fee's advances, exempt under the first exemption, take a line of their own.
    EXPECT_TRUE(anyHas(sales, ambdemo::demoExemptionsIssued()[0].articolo));
    // The full addresses, the custom protocol and the pages numbered from 1 of the year; the
    // register printed, its text as the printer received it.
    auto addressesProtocolAndPages = [&] {
        tick(reg.indi);
        click(reg.proto[1]);
        tick(reg.numera);
        EXPECT_EQ(reg.Text[0].text(), "1");
        EXPECT_EQ(reg.Text[1].text(), year);
    };
    auto printRegister = [&] {
        asked.clear();
        click(reg.bottone[ambiva::bottoneRegistroStampa]);
        return ambdemo::testing::pdfText(host.printedPdf());
    };
    addressesProtocolAndPages();
    sales = rows(reg.elenco);
    EXPECT_TRUE(anyHas(sales, ambdemo::demoCustomers()[0].indirizzo));

    const std::string printed = printRegister();
    for (const std::string& shown : {std::string("Registro iva vendite"), std::string("A riportare"),
                                     std::string("Riepilogo importi"), "Pagina 1/" + year,
                                     std::string("DEMO SRL - REGISTRI IVA")})
        EXPECT_NE(printed.find(shown), std::string::npos) << shown << "\n" << printed;
    asked.clear();
    click(reg.bottone[ambiva::bottoneRegistroPdf]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().rfind("Il file registroiva.pdf è stato creato", 0), 0u) << asked.back();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], install.resolve(pdfFolder + "registroiva.pdf"));
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + made[0] + "'").status, 0);
    const std::string salesPdf = ambdemo::testing::pdfText(made[0]);
    for (const std::string& shown : {std::string("Registro iva vendite"), "Pagina 1/" + year,
                                     std::string("Riepilogo importi")})
        EXPECT_NE(salesPdf.find(shown), std::string::npos) << shown << "\n" << salesPdf;
    // The summary's rate lines carry the names of their codes, whole: 22 %, 4 % and the fees'
    // code with withholding and fund contribution.
    for (const std::string* text : {&printed, &salesPdf})
        for (size_t code : {0u, 3u, 5u})
            EXPECT_NE(text->find(std::string("  ") + ambdemo::demoVatCodes()[code].registroVendite +
                                 "  "),
                      std::string::npos)
                << code << "\n"
                << *text;
    click(reg.bottone[ambiva::bottoneRegistroEsci]);
    EXPECT_TRUE(main.visible());

    // The purchase register of the first quarter: the supplier's invoice 2024/81 is kept in
    // register 2, so register 1 alone leaves it out, and the deleted A/119 is never listed; the
    // custom protocol shows the protocols the invoices store, the internal one counts register
    // 1's invoices alone, so the fee P/27 registered after 2024/81 shows two different numbers.
    click(main.bottone[ambiva::bottoneIvaAcquisti]);
    ASSERT_NE(qthost::testing::activate(host, reg), nullptr);
    EXPECT_EQ(reg.caption(), "Stampa registro iva acquisti");
    EXPECT_EQ(reg.elenco.textMatrix(0, 4), "Fornitore");
    pick(reg.text1[0], first);
    pick(reg.text1[1], last);
    pick(reg.text1[2], january);
    click(reg.bottone[ambiva::bottoneRegistroCalcola]);
    EXPECT_TRUE(anyHas(rows(reg.elenco), "2024/81"));
    reg.Combo1.userSelect(1);
    EXPECT_EQ(reg.Combo1.text(), "Solo registro iva 1");
    click(reg.bottone[ambiva::bottoneRegistroCalcola]);
    std::vector<std::string> purchases = rows(reg.elenco);
    EXPECT_FALSE(anyHas(purchases, "2024/81"));
    EXPECT_TRUE(anyHas(purchases, "NC/12"));
    EXPECT_FALSE(anyHas(purchases, "A/119"));
    const std::string internal = vb::trim(cellOf(reg.elenco, 2, "P/27", 0));
    const std::string stored = storedProtocol("P/27");
    ASSERT_NE(stored, "?");
    ASSERT_NE(internal, "?");
    EXPECT_NE(internal, stored);
    const std::string supplier = vb::trim(cellOf(reg.elenco, 2, "P/27", 4));
    ASSERT_FALSE(supplier.empty());
    addressesProtocolAndPages();
    EXPECT_EQ(vb::trim(cellOf(reg.elenco, 2, "P/27", 0)), stored);
    purchases = rows(reg.elenco);
    EXPECT_GT(purchases.size(), 3u);
    EXPECT_FALSE(anyHas(purchases, "2024/81"));
    const std::string purchasePrinted = printRegister();
    for (const std::string& shown :
         {std::string("Registro iva acquisti"), std::string("A riportare"),
          std::string("Riepilogo importi"), "Pagina 1/" + year, std::string("P/27"), vb::left(supplier, 15)})
        EXPECT_NE(purchasePrinted.find(shown), std::string::npos) << shown << "\n"
                                                                  << purchasePrinted;
    EXPECT_EQ(purchasePrinted.find("2024/81"), std::string::npos) << purchasePrinted;
    asked.clear();
    click(reg.bottone[ambiva::bottoneRegistroPdf]);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + made[1] + "'").status, 0);
    const std::string purchasePdf = ambdemo::testing::pdfText(made[1]);
    for (const std::string& shown : {std::string("Registro iva acquisti"), "Pagina 1/" + year,
                                     std::string("NC/12"), std::string("Riepilogo importi")})
        EXPECT_NE(purchasePdf.find(shown), std::string::npos) << shown << "\n" << purchasePdf;
    click(reg.bottone[ambiva::bottoneRegistroEsci]);

    // The takings register of the month: the 10th holds 1.220,00 at 22 % and 550,00 at 10 %.
    click(main.bottone[ambiva::bottoneCorrispettivi]);
    ambiva::Ambivac& takings = program.ambivac();
    ASSERT_NE(qthost::testing::activate(host, takings), nullptr);
    takings.Combo1.userSelect(today.month() - 1);
    auto tenth = [&](const char* heading) { return under(takings.elenco, 10, heading); };
    EXPECT_EQ(takings.elenco.textMatrix(10, 0), " 10");
    EXPECT_EQ(tenth("Iva 22 %"), "1.220,00");
    EXPECT_EQ(tenth("Iva 10 %"), "550,00");
    EXPECT_EQ(tenth("Totale"), "1.770,00");
    EXPECT_EQ(vb::trim(tenth("Note")), "Incasso del negozio");

    // The 10 % column left out in the column window, saved; the register shows it no more.
    click(takings.bottone[ambiva::bottoneCorrispettiviColonne]);
    ambiva::Ambivaz& columns = program.ambivaz();
    ASSERT_NE(qthost::testing::activate(host, columns), nullptr);
    ASSERT_EQ(columns.stamp[1].value(), 1);
    tick(columns.stamp[1]);
    click(columns.bottone[ambiva::bottoneColonneSalva]);
    ASSERT_NE(qthost::testing::activate(host, takings), nullptr);
    {
        amb::archives::ColonneCorrispettivi itc;
        vb::Err err;
        ASSERT_TRUE(itc.leggi(err, companyFile("ambrelo.itc")));
        EXPECT_TRUE(itc.stampa[1]);
        EXPECT_FALSE(itc.stampa[2]);
        EXPECT_TRUE(itc.conteggia[2]);
        // As saved: 32 lines "1" or "0", each ended by CR LF; the 10 % column's "Stampa"
        // (line 2) off, its "Conteggia" (line 18) kept on.
        const std::string saved = bytes(companyFile("ambrelo.itc"));
        const std::vector<std::string> lines = crlfLines(saved);
        ASSERT_EQ(lines.size(), 32u);
        EXPECT_EQ(vb::right(saved, 2), "\r\n");
        for (const std::string& l : lines)
            EXPECT_TRUE(l == "0" || l == "1") << l;
        EXPECT_EQ(lines[0], "1");
        EXPECT_EQ(lines[1], "0");
        EXPECT_EQ(lines[17], "1");
        // Column j is sales rate j for j = 1 to 8 and sales exemption j - 8 after: the demo's
        // defaults take the seven rates (the agricultural one the seventh) and the exemption at
        // code 8 (its exemptions follow the rates), both flags alike; the walk turned off the
        // 10 % column's "Stampa".
        EXPECT_EQ(saved, crlfText({"1", "0", "1", "1", "1", "1", "1", "0",    // Stampa, rates
                                   "0", "0", "0", "0", "0", "0", "0", "1",    // Stampa, exemptions
                                   "1", "1", "1", "1", "1", "1", "1", "0",    // Conteggia, rates
                                   "0", "0", "0", "0", "0", "0", "0", "1"})); // Conteggia, exempt.
    }
    takings.Combo1.userSelect(today.month() - 1);
    EXPECT_EQ(tenth("Iva 22 %"), "1.220,00");
    EXPECT_EQ(tenth("Iva 10 %"), "?");
    EXPECT_EQ(tenth("Totale"), "1.220,00");
    click(takings.bottone[ambiva::bottoneRegistroStampa]);
    const std::string takingsPrinted = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(takingsPrinted.find("Registro dei corrispettivi"), std::string::npos)
        << takingsPrinted;
    EXPECT_EQ(takingsPrinted.find("550,00"), std::string::npos) << takingsPrinted;
    asked.clear();
    // The print file is kept aside as the PDF program is started on it.
    const std::string stampaCorrispettivi = install.resolve("c:\\corrispettivi.rto");
    const auto converter = program.runProgram;
    program.runProgram = [&](const std::string& line) {
        std::error_code ec;
        std::filesystem::copy_file(amb::report::printFilePath(install), stampaCorrispettivi,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << ec.message();
        return converter(line);
    };
    click(takings.bottone[ambiva::bottoneRegistroPdf]);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[2], install.resolve(pdfFolder + "registrocorrispettivi.pdf"));
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + made[2] + "'").status, 0);
    const std::string takingsPdf = ambdemo::testing::pdfText(made[2]);
    EXPECT_NE(takingsPdf.find("1.220,00"), std::string::npos) << takingsPdf;
    // Its headings: each inside the rules of its column, the code columns told apart.
    {
        const ambtest::PaginaStampata p = ambtest::primaPagina(stampaCorrispettivi);
        int yTitoli = -1;
        for (const ambtest::TestoStampato& t : p.testi)
            if (t.testo == "Giorno")
                yTitoli = t.y;
        ASSERT_GT(yTitoli, 0);
        std::vector<std::string> titoli;
        for (const ambtest::TestoStampato& t : p.testi) {
            if (t.y != yTitoli)
                continue;
            const int k = p.colonna(t.x);
            ASSERT_GE(k, 0) << t.testo;
            EXPECT_GT(t.x, p.bordi[static_cast<size_t>(k)]) << t.testo;
            EXPECT_LT(t.x + t.larghezza, p.bordi[static_cast<size_t>(k) + 1]) << t.testo;
            titoli.push_back(t.testo);
        }
        // "Giorno", the code columns, "Totale", "Note".
        ASSERT_GE(titoli.size(), 5u);
        const std::set<std::string> codici(titoli.begin() + 1, titoli.end() - 2);
        EXPECT_EQ(codici.size(), titoli.size() - 3) << ::testing::PrintToString(titoli);
    }
    click(takings.bottone[ambiva::bottoneRegistroEsci]);
    EXPECT_TRUE(main.visible());
    program.endProgram();
}
