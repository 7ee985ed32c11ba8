// The deposit program on a new user's demo installation, on the Qt host: the demo deposit's
// customer found by name in "Reintegro conto deposito", the whole deposit chosen by its number
// in "Reintegro deposito", and the goods sent again with their DDT printed and made a PDF; the
// deposit keeps its rows.
#include "purchases/ambdep/tests/qt/demo_deposit_fixture.h"
#include "shell/ambdemo/testing/demo_pdf.h"

#include "common/archives/order_archive.h"
#include "common/fulfilment/ddt_rows.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborca.h"
#include "purchases/ambdep/amborcc.h"
#include "purchases/ambdep/amborcr.h"
#include "purchases/ambdep/program.h"

#include <string>
#include <vector>

namespace {

class DemoReplenishQt : public DemoDepositFixture
{
protected:
    // Opens the archive afresh on each call, with an error state of its own. A failed open marks
    // the test failed but does not stop it, so the read is still tried.
    template <class R> R read(const char* name, long n)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        EXPECT_TRUE(a.open(file(name)));
        return a.get(n);
    }
};

} // namespace

TEST_F(DemoReplenishQt, ANewUserReplenishesTheDemoDepositWithADdt)
{
    makeDemo();
    const amb::archives::Ordine deposit = readDeposit(1);
    ASSERT_EQ(deposit.eliminato, 0);
    ASSERT_EQ(deposit.ordineevaso, 0);
    const int articolo = deposit.righe[1].articolo;
    // What the row still holds is its quantity less what was returned: 10 deposited with 4
    // returned leave 6. This, not the full quantity, is what the DDT rows and the stock are
    // compared with.
    const double held = deposit.righe[1].quantita - deposit.righe[1].evaso;
    ASSERT_GE(articolo, 1);
    ASSERT_GT(held, 0);
    const double stockBefore = read<amb::records::RecArticolo>("ambrelo.art", articolo).disponibile;
    // Slot 12 counts the DDTs and slot 11 the stock movements. In slot 12 the count gives the
    // record and lastNumber the document's number, and the two can differ: count 0 with last
    // number 11 leads to record 1 and DDT 12.
    const amb::records::RecContatore ddtsBefore = slot(12);
    const long movementsBefore = slot(11).count;
    const std::string customer =
        vb::trim(read<amb::records::RecCliente>("ambrelo.cli", deposit.cliente).ragsoc1);

    // Yes to every question but another copy.
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(
        host, asked, [](const std::string& text) { return text != "Stampa altra copia?"; });
    ambdep::Program& program = startDeposits();
    ambdep::Ambdep& list = program.ambdep();
    ASSERT_NE(active(list), nullptr);

    click(list.bottone[ambdep::bottoneReintegro]);
    ambdep::Amborcc& header = program.amborcc();
    ASSERT_TRUE(header.visible());
    ASSERT_NE(active(header), nullptr);
    EXPECT_EQ(header.Text3[0].text(), std::to_string(ddtsBefore.lastNumber + 1));
    qthost::testing::typeText(host, header.nome, customer.c_str());
    click(header.b_cerca);
    EXPECT_EQ(vb::trim(header.Text2[0].text()), customer);
    ASSERT_NE(active(header), nullptr);
    click(header.bottone[1]);
    // No box may have appeared so far: the start, the customer search and the header's
    // confirmation must all pass without a question.
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);

    ambdep::Amborcr& choice = program.amborcr();
    ASSERT_TRUE(choice.visible());
    ASSERT_NE(active(choice), nullptr);
    ASSERT_EQ(vb::trim(choice.elenco.textMatrix(1, 0)), vb::trim(deposit.numero));
    // A click in the deposit column chooses the whole deposit, so the quantity to send is filled
    // in without being typed.
    qthost::testing::clickCell(host, choice.elenco, 1, amb::fulfilment::colonnaOrdine);
    EXPECT_FALSE(vb::trim(choice.elenco.textMatrix(1, amb::fulfilment::colonnaEvaso)).empty());
    click(choice.bottone[1]);

    ambdep::Amborca& rows = program.amborca();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);
    EXPECT_EQ(rows.righe.righe[1].numart, articolo);
    EXPECT_EQ(rows.righe.righe[1].quantita, held);
    EXPECT_EQ(rows.Text1[1].text(), "DDT n." + std::to_string(ddtsBefore.lastNumber + 1));
    click(rows.comando[amb::fulfilment::comandoConferma]);
    // Other questions may come before these five, so just the tail is compared. The size check
    // must stop the test first, since end() - 5 on a shorter list would be out of range. With no
    // PDF made the last expected text is empty, which avoids back() on an empty list.
    ASSERT_GE(asked.size(), 5u) << ::testing::PrintToString(asked);
    EXPECT_EQ(
        std::vector<std::string>(asked.end() - 5, asked.end()),
        (std::vector<std::string>{
            "Stampare il documento di trasporto?", "Iniziare la stampa?", "Stampa altra copia?",
            "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
            pdfs.empty() ? std::string() : forms::fileCreato(pdfs.back())}))
        << ::testing::PrintToString(asked);
    ASSERT_TRUE(list.visible());
    EXPECT_FALSE(rows.visible());

    // Row 1 alone accounts for the fall, so this equality needs an article that no other chosen
    // row repeats. The movements below have only a lower bound, as a deposit with several articles
    // can write more than one.
    EXPECT_EQ(read<amb::records::RecArticolo>("ambrelo.art", articolo).disponibile,
              stockBefore - held);
    EXPECT_GE(slot(11).count, movementsBefore + 1);
    EXPECT_EQ(slot(12).count, ddtsBefore.count + 1);
    EXPECT_EQ(slot(12).lastNumber, ddtsBefore.lastNumber + 1);
    // The count is read again after the confirmation, so it points at the DDT just added.
    const amb::records::RecDdt ddt = read<amb::records::RecDdt>("ambrelo.bol", slot(12).count);
    EXPECT_EQ(ddt.cliente, deposit.cliente);
    EXPECT_EQ(ddt.noscarico, 0);
    const amb::archives::Ordine after = readDeposit(1);
    EXPECT_EQ(after.righe[1].quantita, deposit.righe[1].quantita);
    EXPECT_EQ(after.righe[1].evaso, deposit.righe[1].evaso);
    EXPECT_EQ(after.ordineevaso, 0);

    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("bll" + std::to_string(ddtsBefore.lastNumber + 1)), std::string::npos)
        << pdfs[0];
    const std::string text = ddtPdfText();
    EXPECT_NE(text.find(customer), std::string::npos) << text;
    program.endProgram();
}
