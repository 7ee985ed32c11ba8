// The quote program's remaining paths on the Qt host, as a person goes through them: a stored
// quote imported into a new one through the pick list, a stored quote given another customer
// in its header, and the list's recovery of a deleted quote, sort by a column and compaction.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambpre/tests/ambpre_fixture.h"

#include "sales/ambpre/ambpres.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

using amb::archives::Preventivo;
using amb::archives::RigaPreventivo;
using qthost::testing::TestQtHost;

class QuotePathsQt : public QuoteProgramOn<TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }

    void answer(std::vector<std::string>& asked, std::function<bool(const std::string&)> yes)
    {
        qthost::testing::answerBoxes(host, asked, std::move(yes));
    }

    // Marks the block deleted or accepted in its first record, as the program does.
    void mark(long block, bool deleted)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaPrev> prv(err);
        ASSERT_TRUE(prv.open(companyFile("ambrelo.prv"))) << err.number();
        EXPECT_EQ(deleted ? amb::archives::marcaeliminato(prv, block, 1)
                          : amb::archives::marcaevaso(prv, block, 1),
                  std::nullopt);
    }
    long quoteCount() { return readRecord<amb::records::RecContatore>("ambrelo.tot", 17).count; }
    std::string cell(int r, int c) { return vb::trim(list().elenco.textMatrix(r, c)); }
    std::string descriptions(const Preventivo& p, int upTo)
    {
        std::string all;
        for (int k = 1; k <= upTo; ++k)
            all += vb::trim(p.righe[static_cast<size_t>(k)].descrizione) + "|";
        return all;
    }
};

} // namespace

TEST_F(QuotePathsQt, AStoredQuoteImportedThroughThePickListFillsTheNewQuote)
{
    putCustomer(1, "BIANCHI SRL");
    putCustomer(2, "ROSSI MARIO");
    putArticle(1, "A001", "VITI", 10);
    Preventivo stored;
    stored.numero = "7";
    stored.datapreventivo = "20240201";
    stored.cliente = 2;
    stored.scorporo = 1;
    stored.testi[0] = {"RIF VECCHIO", "", ""};
    stored.righe[1] = RigaPreventivo{1, "VITI", "PZ", 3, 10, 0, 0, 1};
    stored.righe[2] = RigaPreventivo{0, "MONTAGGIO", "H", 2, 40, 10, 5, 1};
    ASSERT_EQ(storeQuote(stored), 1);
    std::vector<std::string> asked;
    answer(asked, [](const std::string&) { return false; });
    startProgram();
    ASSERT_NE(active(list()), nullptr);
    click(list().bottone[ambpre::bottoneNuovo]);
    ASSERT_TRUE(newHeader().visible());
    ASSERT_NE(active(newHeader()), nullptr);
    newHeader().HScroll1.setValue(1);
    click(newHeader().bottone[1]);
    ambpre::Ambpres& rows = program->ambpres();
    ASSERT_TRUE(rows.visible());
    QWidget* rowsWindow = active(rows);
    ASSERT_NE(rowsWindow, nullptr);
    EXPECT_FALSE(rows.scorporo.value() == forms::CheckBox::Checked);

    // In the pick list: the new-quote window takes no input (a click on its "Annulla" does
    // nothing), then a click on the stored quote's row.
    bool sawList = false;
    qthost::testing::whenModalShown([&](QWidget& pick) {
        sawList = true;
        EXPECT_NE(&pick, rowsWindow);
        EXPECT_FALSE(program->app().acceptsInput(rows));
        QTest::mouseClick(host.widget(rows.comando[ambpre::nuovoAnnulla]), Qt::LeftButton);
        EXPECT_TRUE(rows.visible());
        auto* table = pick.findChild<QTableView*>();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->model()->index(1, 0).data().toString().trimmed(), "7");
        const QRect c = table->visualRect(table->model()->index(1, 1));
        ASSERT_TRUE(c.isValid());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, c.center());
    });
    click(rows.comando[ambpre::nuovoImporta]);
    EXPECT_TRUE(sawList);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(rows.visible());
    EXPECT_EQ(asked, std::vector<std::string>{});
    // The rows and the VAT-inclusive switch came in, shown in the grid.
    EXPECT_EQ(vb::trim(rows.righe.artic[0].text()), "A001");
    EXPECT_EQ(vb::trim(rows.righe.ds[0].text()), "VITI");
    EXPECT_EQ(vb::trim(rows.righe.ds[1].text()), "MONTAGGIO");
    EXPECT_EQ(rows.scorporo.value(), forms::CheckBox::Checked);

    // Saved without a print: a second block for the new quote's customer with the rows.
    click(rows.comando[ambpre::nuovoConferma]);
    EXPECT_EQ(asked, std::vector<std::string>{"Stampare il preventivo?"});
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(rows.visible());
    EXPECT_EQ(quoteCount(), 2);
    const Preventivo saved = readQuote(2);
    EXPECT_EQ(saved.cliente, 1);
    EXPECT_EQ(saved.scorporo, 1);
    EXPECT_EQ(descriptions(saved, 3), "VITI|MONTAGGIO||");
    EXPECT_EQ(saved.righe[1].articolo, 1);
    EXPECT_DOUBLE_EQ(saved.righe[1].quantita, 3);
    EXPECT_DOUBLE_EQ(saved.righe[2].prezzo, 40);
    EXPECT_EQ(saved.righe[2].sconto1, 10);
    // The header of the stored quote stayed with it.
    EXPECT_EQ(vb::trim(saved.testi[0][0]), "");
    EXPECT_EQ(readQuote(1).cliente, 2);
    program->endProgram();
}

TEST_F(QuotePathsQt, AnotherCustomerPickedInTheHeaderIsSavedWithTheQuote)
{
    putCustomer(1, "ROSSI MARIO");
    putCustomer(2, "VERDI LUCA");
    putArticle(1, "VITE10", "VITE DA 10", 100);
    Preventivo p;
    p.numero = "3";
    p.datapreventivo = "20240315";
    p.datascadenza = "20240415";
    p.cliente = 1;
    p.righe[1] = {1, "VITE DA 10", "PZ", 1, 100, 0, 0, 1};
    ASSERT_EQ(storeQuote(p), 1);
    std::vector<std::string> asked;
    answer(asked, [](const std::string&) { return false; });
    startProgram();
    ASSERT_NE(active(list()), nullptr);
    qthost::testing::clickCell(host, list().elenco, 1, ambpre::colonnaModifica);
    ASSERT_TRUE(quote().visible());
    ASSERT_NE(active(quote()), nullptr);
    click(quote().comando[ambpre::comandoIntestazione]);
    ASSERT_TRUE(header().visible());
    ASSERT_NE(active(header()), nullptr);
    EXPECT_EQ(vb::trim(header().Text2[0].text()), "ROSSI MARIO");
    // One step of the scroll bar's arrow: the next customer of the name index.
    auto* bar = qobject_cast<QScrollBar*>(host.widget(header().HScroll1));
    ASSERT_NE(bar, nullptr);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(header().HScroll1.value(), 2);
    EXPECT_EQ(vb::trim(header().Text2[0].text()), "VERDI LUCA");
    // "Continua" hides the header and comes back to the rows; the file is not yet changed.
    click(header().bottone[1]);
    EXPECT_FALSE(header().visible());
    ASSERT_TRUE(quote().visible());
    EXPECT_EQ(readQuote(1).cliente, 1);
    ASSERT_NE(active(quote()), nullptr);
    click(quote().comando[ambpre::comandoSalva]);
    EXPECT_EQ(asked, std::vector<std::string>{"Stampare il preventivo?"});
    EXPECT_TRUE(list().visible());
    // The same block, now the second customer's, its rows kept; no new block.
    const Preventivo saved = readQuote(1);
    EXPECT_EQ(saved.cliente, 2);
    EXPECT_EQ(vb::trim(saved.numero), "3");
    EXPECT_EQ(descriptions(saved, 2), "VITE DA 10||");
    EXPECT_EQ(quoteCount(), 1);
    EXPECT_EQ(cell(1, 3), "VERDI LUCA");
    program->endProgram();
}

TEST_F(QuotePathsQt, TheListRecoversSortsAndCompactsItsQuotes)
{
    putCustomer(1, "ROSSI MARIO");
    putCustomer(2, "BIANCHI SRL");
    putCustomer(3, "VERDI LUCA");
    // Block 1 ROSSI (accepted), 2 BIANCHI (deleted, to recover), 3 VERDI (deleted, to go),
    // 4 BIANCHI.
    const int customers[] = {1, 2, 3, 2};
    for (int b = 1; b <= 4; ++b) {
        Preventivo p;
        p.numero = std::to_string(10 * b);
        p.datapreventivo = "20240315";
        p.datascadenza = "20240415";
        p.cliente = static_cast<int16_t>(customers[b - 1]);
        p.righe[1] = {0, "RIGA " + std::to_string(b), "", 1, 5.0 * b, 0, 0, 1};
        ASSERT_EQ(storeQuote(p), b);
    }
    mark(1, false);
    mark(2, true);
    mark(3, true);
    std::vector<std::string> asked;
    answer(asked, [](const std::string& text) {
        return text != "Eliminare anche i preventivi evasi?";
    });
    startProgram();
    ASSERT_NE(active(list()), nullptr);
    EXPECT_EQ(cell(1, 5), "EVASO");
    EXPECT_EQ(cell(2, 3), "Preventivo eliminato");
    EXPECT_EQ(cell(3, 3), "Preventivo eliminato");

    // "Modifica" of the deleted block 2, Yes: recovered in the file and in the list.
    qthost::testing::clickCell(host, list().elenco, 2, ambpre::colonnaModifica);
    EXPECT_EQ(asked, std::vector<std::string>{"Preventivo eliminato: lo desideri recuperare?"});
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(quote().visible());
    EXPECT_EQ(readQuote(2).eliminato, 0);
    EXPECT_EQ(readQuote(3).eliminato, 1);
    EXPECT_EQ(cell(2, 3), "BIANCHI SRL");
    EXPECT_EQ(cell(2, 1), "20");

    // The sort button under "Cliente": the rows by name, the file untouched.
    const std::string before = readBytes(companyFile("ambrelo.prv"));
    click(list().srx[3]);
    std::vector<std::string> names, blocks;
    for (int r = 1; r <= 4; ++r) {
        names.push_back(cell(r, 3));
        blocks.push_back(cell(r, 0));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"BIANCHI SRL", "BIANCHI SRL",
                                               "Preventivo eliminato", "ROSSI MARIO"}));
    EXPECT_EQ(blocks[2], "3");
    EXPECT_EQ(blocks[3], "1");
    EXPECT_EQ(cell(5, 0), "");
    EXPECT_EQ(readBytes(companyFile("ambrelo.prv")), before);

    // The compaction link, No to the accepted ones, Yes to "Confermi?": the accepted block 1
    // stays, block 3 goes, block 4 becomes block 3, the count 3.
    asked.clear();
    click(list().srtt[1]);
    EXPECT_EQ(asked, (std::vector<std::string>{"Eliminare anche i preventivi evasi?", "Confermi?"}));
    EXPECT_EQ(quoteCount(), 3);
    std::vector<std::string> kept;
    for (long b = 1; b <= 3; ++b) {
        const Preventivo q = readQuote(b);
        kept.push_back(vb::trim(q.numero) + ":" + std::to_string(q.cliente) + ":" +
                       vb::trim(q.righe[1].descrizione));
        EXPECT_EQ(q.eliminato, 0) << b;
        EXPECT_EQ(q.evaso, b == 1 ? 1 : 0) << b;
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"10:1:RIGA 1", "20:2:RIGA 2", "40:2:RIGA 4"}));
    // The list shows the three left, in block order.
    EXPECT_EQ(list().righepresenti(), 4);
    EXPECT_EQ(cell(1, 5), "EVASO");
    EXPECT_EQ(cell(3, 0), "3");
    EXPECT_EQ(cell(3, 1), "40");
    EXPECT_EQ(cell(4, 0), "");
    EXPECT_TRUE(list().bottone[ambpre::bottoneNuovo].visible());
    program->endProgram();
}
