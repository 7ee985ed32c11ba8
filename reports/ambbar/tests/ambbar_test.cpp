// The barcode labels over the headless host: the list by the article filters or by the day's
// receipts, the copies, the tables and the layout read at the start, and the print of the
// labels with their symbols, the codes that cannot make a symbol told at the end.
#include "common/archives/category_table.h"
#include "common/printing/number_format.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"
#include "reports/ambbar/ambbar.h"
#include "reports/ambbar/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <variant>

namespace {

using amb::records::RecArticolo;
using amb::records::RecMovMag;

constexpr double twipsPerMm = 1440 / 25.4;

class BarcodeLabelsTest : public ambtest::ArchivesTest
{
protected:
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    ambbar::Ambbar& window() { return program->ambbar(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    std::vector<std::string> codes()
    {
        std::vector<std::string> out;
        for (int r = 1; r < window().righe(); ++r)
            out.push_back(cell(r, 0));
        return out;
    }
    void receipt(long article, const char* date, double quantity, int tipo = 0, int annullato = 0)
    {
        RecMovMag m;
        m.data = date;
        m.articolo = static_cast<int16_t>(article);
        m.quantita = quantity;
        m.tipo = static_cast<int16_t>(tipo);
        m.annullato = static_cast<int16_t>(annullato);
        putMovement(m);
    }
    // The texts and areas of the last print job's pages.
    std::vector<std::vector<forms::PrintOp>> printed()
    {
        std::vector<std::vector<forms::PrintOp>> out;
        if (!host.printJobs().empty())
            for (const forms::PrintPage& p : host.printJobs().back().pages)
                out.push_back(p.ops);
        return out;
    }
    void print()
    {
        host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
        window().bottone[2].click();
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambbar::Program> program;
};

TEST_F(BarcodeLabelsTest, TheArticleFiltersOfTheList)
{
    amb::archives::CategoryTable table;
    table.lines[0] = "Utensili";
    table.lines[499] = "Ultima";
    vb::Err err;
    ASSERT_TRUE(table.write(err, companyFile("ambrelo.tb2")));
    putArticle(1, "A1", 3, [](RecArticolo& a) {
        a.categoria = "0";
        a.codfornitore2 = "F123";
        a.codicebarre = "96385074";
    });
    putArticle(2, "B2", 0, [](RecArticolo& a) {
        a.categoria = "499";
        a.codfornitore1 = "X999";
    });
    putArticle(3, "C3", 0, [](RecArticolo& a) { a.eliminato = 1; });
    putArticle(4, "D4", 0, [](RecArticolo& a) {
        a.descrizione = "Dado M8";
        a.categoria = "-1";
    });
    startProgram();
    ambbar::Ambbar& w = window();
    // Every article but the deleted one, the one without a barcode too.
    EXPECT_EQ(codes(), (std::vector<std::string>{"A1", "B2", "D4"}));
    EXPECT_EQ(cell(1, 3), "Utensili");
    EXPECT_EQ(cell(1, 4), "96385074");
    EXPECT_EQ(cell(2, 3), "Ultima");
    EXPECT_EQ(cell(3, 4), "");
    EXPECT_EQ(cell(1, 5), "1");
    EXPECT_EQ(cell(1, 6), "3");
    EXPECT_EQ(w.elenco.rows(), 26);
    ASSERT_EQ(w.Combo1.listCount(), 501);
    EXPECT_EQ(w.Combo1.list(0), "Tutte le categorie");
    EXPECT_EQ(w.Combo1.list(500), "Ultima");

    struct Case
    {
        const char* da;
        const char* a;
        const char* fornitore;
        const char* descrizione;
        int categoria;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"B", "", "", "", 0, {"B2", "D4"}}, {"", "b2", "", "", 0, {"A1", "B2"}},
        {"C", "B", "", "", 0, {}},          {"", "", "f1", "", 0, {"A1"}},
        {"", "", "F2", "", 0, {}},          {"", "", "", "dado", 0, {"D4"}},
        {"", "", "", "", 1, {"A1"}},        {"", "", "", "", 2, {}},
        {"", "", "", "", 500, {"B2"}},
    };
    for (const Case& c : cases) {
        w.t_inizio.setText(c.da);
        w.t_fine.setText(c.a);
        w.Text[1].setText(c.fornitore);
        w.Text3.setText(c.descrizione);
        w.Combo1.setListIndex(c.categoria);
        w.bottone[4].click();
        EXPECT_EQ(codes(), c.listed) << c.da << "-" << c.a << " " << c.fornitore << " "
                                     << c.descrizione << " " << c.categoria;
    }
    EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});

    // The sort buttons under the columns: the description sorts the rows, the empty ones
    // stay below; the sixth sorts nothing.
    w.Combo1.setListIndex(0);
    w.bottone[4].click();
    EXPECT_EQ(w.srx[0].caption(), "Riordina");
    EXPECT_EQ(w.srx[2].caption(), "Riord");
    EXPECT_EQ(w.srx[5].caption(), "");
    w.srx[1].click();
    EXPECT_EQ(codes(), (std::vector<std::string>{"A1", "B2", "D4"}));
    EXPECT_EQ(cell(1, 1), "Articolo A1");
    EXPECT_EQ(cell(3, 1), "Dado M8");
    EXPECT_EQ(cell(4, 0), "");
    w.srx[3].click();
    EXPECT_EQ(codes(), (std::vector<std::string>{"D4", "B2", "A1"})) << "by category name";
    EXPECT_TRUE(w.t_inizio.hasFocus());
}

TEST_F(BarcodeLabelsTest, TheReceiptsOfTheDayWithTheirQuantitiesAsCopies)
{
    putArticle(1, "A1", 0);
    putArticle(2, "B2", 0, [](RecArticolo& a) { a.eliminato = 1; });
    receipt(1, "20240315", 5);
    receipt(1, "20240315", 2.5);
    receipt(2, "20240315", 1);
    receipt(1, "20240315", 4, 1);    // an issue
    receipt(1, "20240315", 6, 0, 1); // cancelled
    receipt(1, "20240316", 7);       // another day
    receipt(9, "20240315", 8);       // no such article
    receipt(1, "20240315", 3);
    startProgram();
    ambbar::Ambbar& w = window();
    w.text2.setText("15/03/2024");
    w.carichi.setValue(1);
    // One row a receipt, a deleted article's too.
    EXPECT_EQ(codes(), (std::vector<std::string>{"A1", "A1", "B2", "A1"}));
    const std::vector<std::string> copies{cell(1, 5), cell(2, 5), cell(3, 5), cell(4, 5)};
    EXPECT_EQ(copies, (std::vector<std::string>{"5", "2.5", "1", "3"}));
    EXPECT_EQ(cell(2, 6), "2.5");
    EXPECT_EQ(cell(3, 7), "2");
    // The article filters take no part, and are refused while the day's receipts are listed.
    host.answerNext(forms::MsgResult::Ok,
                    "Non è possibile effettuare questa selezione in quanto è stata abilitata la "
                    "ricerca per carichi giornalieri");
    w.t_fine.setFocus();
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_TRUE(w.text2.hasFocus());
    host.answerNext(forms::MsgResult::Ok);
    w.Text[1].setFocus();
    EXPECT_TRUE(w.text2.hasFocus());
    // Cleared: the article list again.
    w.carichi.setValue(0);
    EXPECT_EQ(codes(), (std::vector<std::string>{"A1"}));
    w.t_fine.setFocus();
    EXPECT_TRUE(w.t_fine.hasFocus());
}

// An archive that cannot be read is told naming it; the list stops there.
TEST_F(BarcodeLabelsTest, AnArchiveThatCannotBeReadIsTold)
{
    putArticle(1, "A1", 0);
    receipt(1, "20240315", 5);
    startProgram();
    ambbar::Ambbar& w = window();
    w.text2.setText("15/03/2024");
    host.setAutoAcknowledge(true);
    ambtest::failReads(program->files().mag.file());
    w.carichi.setValue(1);
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.mag"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(w.righe(), 1);
    host.clearMessages();
    ambtest::failReads(program->files().art.file());
    w.carichi.setValue(0);
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.art"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(w.righe(), 1);
}

TEST_F(BarcodeLabelsTest, TheCopiesByButtonsAndClicks)
{
    putArticle(1, "A1", -4.5);
    putArticle(2, "B2", 7.9);
    putArticle(3, "C3", 1);
    startProgram();
    ambbar::Ambbar& w = window();
    w.Text1[0].setText("2");
    std::vector<std::string> seen;
    for (int k = 0; k < 3; ++k) {
        w.elenco.userClickCell(3, 1);
        seen.push_back(cell(3, 5));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "0", "2"}));
    w.elenco.userClickCell(10, 1);
    EXPECT_EQ(cell(10, 5), "") << "an empty row below the list stays empty";
    w.bottone[1].click(); // "Copie = Giacenza"
    EXPECT_EQ((std::vector<std::string>{cell(1, 5), cell(2, 5), cell(3, 5)}),
              (std::vector<std::string>{"0", "7", "1"}));
    w.bottone[6].click(); // "Tutti"
    EXPECT_EQ((std::vector<std::string>{cell(1, 5), cell(2, 5), cell(3, 5)}),
              (std::vector<std::string>{"2", "2", "2"}));
    w.bottone[5].click(); // "Nessuno"
    EXPECT_EQ((std::vector<std::string>{cell(1, 5), cell(2, 5), cell(3, 5), cell(4, 5)}),
              (std::vector<std::string>{"0", "0", "0", ""}));
    EXPECT_EQ(w.bottone[1].caption(), "Copie = Giacenza");
}

// The 18 fields of a label: the barcode again as the symbol's field, the category as stored,
// the prices with VAT by the rate of the VAT code, an exemption's text in place of the rate.
TEST_F(BarcodeLabelsTest, TheFieldsOfABarcodeLabel)
{
    amb::printing::Settings st(install(), 0);
    st.caricaconfig();
    amb::labels::VatTexts iva{};
    iva[1] = "22";
    iva[13] = "Esente art. 10";
    const amb::layouts::LabelLayout layout = amb::layouts::readLabelFile("/nonexistent", 4).layout;
    struct Case
    {
        const char* decimali;
        int codiceiva;
        double prezzo;
        const char* netto;
        const char* ivato;
        const char* testoiva;
    };
    const Case cases[] = {{"2", 1, 10, "10,00", "12,20", "Aliquota iva 22%"},
                          {"2", 1, 2.249 * 100 / 22, "10,22", "12,47", "Aliquota iva 22%"},
                          {"2", 13, 10, "10,00", "", "Esente art. 10"},
                          {"2", 0, 10, "10,00", "10,00", "Aliquota iva %"},
                          {"2", 1, 0, "", "", "Aliquota iva 22%"}};
    for (const Case& c : cases) {
        st.config[5] = c.decimali;
        RecArticolo a;
        a.codice = "A1";
        a.codicebarre = "96385074";
        a.categoria = "12";
        a.codiceiva = static_cast<int16_t>(c.codiceiva);
        a.prezzo1 = c.prezzo;
        const std::vector<std::string> f = ambbar::campiBarre(st, a, iva, layout);
        ASSERT_EQ(f.size(), 19u);
        EXPECT_EQ(f[3], "96385074");
        EXPECT_EQ(f[4], "96385074");
        EXPECT_EQ(f[6], "12");
        EXPECT_EQ(f[7], c.netto) << c.prezzo;
        EXPECT_EQ(f[8], c.ivato) << c.codiceiva << " " << c.prezzo;
        EXPECT_EQ(f[13], c.testoiva) << c.codiceiva;
        EXPECT_EQ(f[14], "Euro");
    }
}

TEST(Arrotondaprezzo, TheVatOfAPriceInThePriceDecimals)
{
    ambtest::TestInstallation installation;
    amb::printing::Settings st(installation.install(), 0);
    st.caricaconfig();
    struct Case
    {
        const char* decimali;
        double price, rate, vat;
    };
    const Case cases[] = {{"2", 10, 22, 2.2},   {"2", 2.249, 2, 0.05}, {"3", 2.249, 2, 0.045},
                          {"", 2.249, 2, 0.05}, {"6", 2.249, 2, 0.05}, {"4", 2.249, 2, 0.045},
                          {"2", 0.244, 2, 0}};
    for (const Case& c : cases) {
        st.config[5] = c.decimali;
        EXPECT_NEAR(amb::printing::arrotondaprezzo(st, c.price, c.rate), c.vat, 1e-12)
            << c.decimali << " " << c.price;
    }
}

// Without a layout file the barcode kind's defaults: the sheet of 3 x 8 on 210 x 297, the
// symbol at 5, 24 mm in size 8. A short file is no better; a whole file without a sheet takes
// the default sheet too, and no label divides by zero.
TEST_F(BarcodeLabelsTest, AMissingShortOrEmptyLayoutTakesTheDefaultSheetAndSymbolPlace)
{
    putArticle(1, "A1", 0, [](RecArticolo& a) { a.codicebarre = "96385074"; });
    struct Case
    {
        const char* name;
        std::vector<std::string> lines; // none: no file
        bool file;
        double symbolX, symbolY; // mm, the symbol of the fifth label
    };
    std::vector<std::string> sheetless(210);
    sheetless[7 * 3 + 0] = "5"; // field 4 at 5, 24
    sheetless[7 * 3 + 1] = "24";
    sheetless[7 * 3 + 3] = "8";
    const Case cases[] = {
        {"missing", {}, false, 70 + 5, 37 + 24},
        {"short", {"1", "2", "Arial"}, true, 70 + 5, 37 + 24},
        {"without sheet", sheetless, true, 70 + 5, 37 + 24},
    };
    for (const Case& c : cases) {
        if (c.file)
            writeText(programFile("ambrelo.etb"), c.lines);
        startProgram();
        ambbar::Ambbar& w = window();
        w.Text1[1].setText("5");
        print();
        const auto pages = printed();
        ASSERT_EQ(pages.size(), 1u) << c.name;
        const forms::BoxOp* first = nullptr;
        for (const forms::PrintOp& op : pages[0])
            if (const auto* b = std::get_if<forms::BoxOp>(&op); b && !first)
                first = b;
        ASSERT_NE(first, nullptr) << c.name;
        EXPECT_NEAR(first->x1, c.symbolX * twipsPerMm, 1e-6) << c.name;
        EXPECT_NEAR(first->y1, c.symbolY * twipsPerMm, 1e-6) << c.name;
        // Size 8: 0.234 mm a module, 7.2 mm high.
        EXPECT_NEAR(first->x2 - first->x1, 0.234 * twipsPerMm, 1e-6) << c.name;
        EXPECT_NEAR(first->y2 - first->y1, 7.2 * twipsPerMm, 1e-6) << c.name;
        program.reset();
    }
}

// A layout file that is there but cannot be read is told naming it; the labels take the
// defaults all the same.
TEST_F(BarcodeLabelsTest, AnUnreadableLayoutIsToldAndTheDefaultsServe)
{
    std::filesystem::create_directories(programFile("ambrelo.etb"));
    host.setAutoAcknowledge(true);
    startProgram();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.messages()[0].text.find("ambrelo.etb"), std::string::npos)
        << host.messages()[0].text;
    EXPECT_EQ(window().tracciatoetichetta().at(4, 2), "24");
    EXPECT_EQ(window().tracciatoetichetta().at(29, 1), "3");
}

// A code that is not a whole EAN code with its right check digit prints its label without a
// symbol; the end of the run names those articles, each once.
TEST_F(BarcodeLabelsTest, ALabelWhoseCodeMakesNoSymbolIsPrintedWithoutAndTold)
{
    putArticle(1, "A1", 0, [](RecArticolo& a) { a.codicebarre = "4006381333931"; });
    putArticle(2, "B2", 0, [](RecArticolo& a) { a.codicebarre = "4006381333932"; });
    putArticle(3, "C3", 0, [](RecArticolo& a) { a.codicebarre = "400638133393"; });
    putArticle(4, "D4", 0);
    startProgram();
    ambbar::Ambbar& w = window();
    w.elenco.setTextMatrix(2, 5, "2");
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(forms::MsgResult::Ok, "Codice a barre non valido:\nB2\nC3");
    w.bottone[2].click();
    EXPECT_EQ(host.lastMessage().title, "Stampa etichette");
    const auto pages = printed();
    ASSERT_EQ(pages.size(), 1u);
    // Labels 1 to 5, the codes at (5, 5) of theirs; the symbol only on the first.
    std::vector<std::string> texts;
    size_t areas = 0;
    for (const forms::PrintOp& op : pages[0]) {
        if (const auto* t = std::get_if<forms::TextOp>(&op); t && t->text.size() > 1)
            texts.push_back(vb::trim(t->text));
        if (std::holds_alternative<forms::BoxOp>(op))
            ++areas;
    }
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "B2"), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "D4"), 1);
    // EAN-13: 30 runs of bars and the two digit zones.
    EXPECT_EQ(areas, 30u + 2u);
    EXPECT_EQ(w.nonValidi(), (std::vector<std::string>{"B2", "C3"}));
}

// The drawing as the printer keeps it, one line an operation, in millimetres at 0.01 mm.
std::string drawing(const forms::PrintJob& job)
{
    auto mm = [](double twips) {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", twips / twipsPerMm);
        return std::string(b);
    };
    auto colour = [](forms::Color c) {
        char b[16];
        std::snprintf(b, sizeof b, "%06X", static_cast<unsigned>(c));
        return std::string(b);
    };
    std::string out;
    int n = 0;
    for (const forms::PrintPage& page : job.pages) {
        out += "pagina " + std::to_string(++n) + "\n";
        for (const forms::PrintOp& op : page.ops) {
            if (const auto* t = std::get_if<forms::TextOp>(&op)) {
                char size[16];
                std::snprintf(size, sizeof size, "%g", t->font.size);
                out += "testo " + mm(t->x) + " " + mm(t->y) + " " + t->font.name + " " + size +
                       " " + (t->font.bold ? "1" : "0") + " " + (t->font.italic ? "1" : "0") + " " +
                       colour(t->color) + " \"" + t->text + "\"\n";
            } else if (const auto* b = std::get_if<forms::BoxOp>(&op)) {
                out += (b->filled && b->width == 0 ? "area " : "riquadro ") + mm(b->x1) + " " +
                       mm(b->y1) + " " + mm(b->x2) + " " + mm(b->y2) + " " + colour(b->fillColor) +
                       "\n";
            } else if (const auto* l = std::get_if<forms::LineOp>(&op)) {
                out += "linea " + mm(l->x1) + " " + mm(l->y1) + " " + mm(l->x2) + " " + mm(l->y2) +
                       " " + colour(l->color) + "\n";
            } else {
                out += "immagine\n";
            }
        }
    }
    return out;
}

// Two labels on a sheet whose layout places only the code (5, 5 mm, Arial 9) and the symbol
// (10, 10 mm, Arial 12: modules of 0.39 mm, bars 12 mm high): an EAN-8 code whose runs of
// bars, digit zones and digits stand in the fixture as worked out from the number sets, then
// a code with a wrong check digit whose label has no symbol. The fixture is written by hand.
TEST_F(BarcodeLabelsTest, ALabelSheetIsDrawnAsTheFixtureSays)
{
    std::vector<std::string> layout(210);
    auto put = [&](int record, int value, const char* text) {
        layout[static_cast<size_t>(7 * (record - 1) + value - 1)] = text;
    };
    for (int r = 1; r <= 18; ++r) {
        put(r, 3, "Arial");
        put(r, 4, "9");
        put(r, 5, "0");
        put(r, 6, "0");
        put(r, 7, "&h000000");
    }
    put(1, 1, "5");
    put(1, 2, "5");
    put(4, 1, "10");
    put(4, 2, "10");
    put(4, 4, "12");
    put(29, 1, "3");
    put(29, 2, "8");
    for (int v = 1; v <= 6; ++v)
        put(30, v, v == 1 ? "210" : v == 2 ? "297" : "0");
    writeText(programFile("ambrelo.etb"), layout);
    putArticle(1, "A1", 0, [](RecArticolo& a) { a.codicebarre = "96385074"; });
    putArticle(2, "B2", 0, [](RecArticolo& a) { a.codicebarre = "96385075"; });
    startProgram();
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(forms::MsgResult::Ok, "Codice a barre non valido:\nB2");
    window().bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(drawing(host.printJobs()[0]),
              readBytes(std::string(AMBBAR_TEST_DATA) + "/two_labels.txt"));
}

} // namespace
