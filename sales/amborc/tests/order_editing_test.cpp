// A new order saved with its commitments, printed in two copies and handed to the PDF
// program; then reopened, partly fulfilled, closed as fulfilled and deleted, the article's
// quantities following each save.

#include "sales/amborc/tests/amborc_fixture.h"

#include "common/report/print_file.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "sales/amborc/amborcm.h"
#include "sales/amborc/amborcs.h"
#include "sales/amborc/amborcx.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using amb::records::RecArticolo;
using forms::MsgResult;

const std::string pdfQuestion =
    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?";

class OrderEditing : public OrderProgram
{
protected:
    void SetUp() override
    {
        OrderProgram::SetUp();
        putCustomer(1, "ROSSI MARIO", [](amb::records::RecCliente& c) {
            c.email = "rossi@example.com";
            c.postael = "1";
        });
        RecArticolo a;
        a.codice = "A1";
        a.descrizione = "VITI";
        a.disponibile = 3;
        vb::Err err;
        vb::Archive<RecArticolo> art(err);
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
        ASSERT_TRUE(art.put(1, a));
        setCount(Slot::Articoli, 1);
        // The orders' entry of the PDF settings allows the e-mail.
        std::vector<std::string> pdf(84);
        pdf[6 * 4 + 1] = "1";
        pdf[6 * 4 + 2] = "\\pdf\\ordini";
        writeText(companyFile("ambrelo.pdf"), pdf);
        startProgram();
        program->runProgram = program->startProgram = [this](const std::string& line) {
            started.push_back(line);
            return vb::ProcessStatus{};
        };
    }
    // Available, committed and ordered of article 1.
    std::vector<double> quantita()
    {
        vb::Err err;
        vb::Archive<RecArticolo> art(err);
        EXPECT_TRUE(art.open(companyFile("ambrelo.art")));
        const RecArticolo a = art.get(1);
        return {a.disponibile, a.impegnato, a.ordinatoclienti};
    }
    // A new order of 5 of article 1 at 10, committed, written up to its save.
    void nuovo()
    {
        list().bottone[amborc::bottoneNuovo].click();
        program->amborcx().HScroll1.setValue(1);
        program->amborcx().Text3[1].setText("15/03/2024");
        program->amborcx().Text3[2].setText("31/12/2024");
        program->amborcx().bottone[1].click();
        amborc::Amborcs& s = program->amborcs();
        ASSERT_TRUE(s.visible());
        auto& l = s.righe.righe[1];
        l.numart = 1;
        l.codice = "A1";
        l.descrizione = "VITI";
        l.quantita = 5;
        l.prezzo = 10;
        s.impegno.setValue(forms::CheckBox::Checked);
    }

    std::vector<std::string> started;
};

TEST_F(OrderEditing, ANewOrderCommitsPrintsTwoCopiesAndOffersThePdfOnce)
{
    nuovo();
    host.answerNext(MsgResult::Yes, "Stampare l'ordine?");
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::Yes, "Stampa altra copia?");
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::No, "Stampa altra copia?");
    host.answerNext(MsgResult::Yes, pdfQuestion);
    program->amborcs().comando[amborc::righeSalva].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(program->amborcs().stampapronta, 1);
    EXPECT_EQ(quantita(), (std::vector<double>{0, 3, 5}));
    const amb::archives::Ordine o = readOrder(1);
    EXPECT_TRUE(o.impegnati);
    EXPECT_EQ(o.righe[1].quantita, 5);
    const std::string rto = readBytes(amb::report::printFilePath(install()));
    EXPECT_NE(rto.find("\r\nVITI"), std::string::npos);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("\\ambrelo.lxo,"), std::string::npos) << started[0];
    EXPECT_NE(started[0].find(",\\pdf\\ordini\\orc1.pdf,rossi@example.com"), std::string::npos)
        << started[0];
}

// A stored order whose block, customer or article can no longer be read when it is opened is
// said naming the file and not opened (its save would write back what was not read); nothing is
// written and, readable again, the order opens.
TEST_F(OrderEditing, AnOrderWhoseRecordsCannotBeReadIsSaidAndNotOpened)
{
    nuovo();
    host.answerNext(MsgResult::No, "Stampare l'ordine?");
    program->amborcs().comando[amborc::righeSalva].click();
    ASSERT_TRUE(list().visible());
    const struct
    {
        const char* what;
        const char* file;
        vb::RandomFile& archive;
    } cases[] = {
        {"the customer", "ambrelo.cli", program->files().cli.file()},
        {"an article", "ambrelo.art", program->files().art.file()},
    };
    const std::string before = readBytes(companyFile("ambrelo.orc"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::failReads(c.archive);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        list().elenco.userClickCell(1, 1);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(companyFile(c.file)), std::string::npos)
            << host.lastMessage().text;
        EXPECT_FALSE(program->amborcz().visible());
        EXPECT_TRUE(list().visible());
        EXPECT_FALSE(c.archive.err());
        EXPECT_EQ(readBytes(companyFile("ambrelo.orc")), before);
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
    }
    list().elenco.userClickCell(1, 1);
    ASSERT_TRUE(program->amborcz().visible());
    EXPECT_EQ(vb::trim(program->amborcz().righe.righe[1].codice), "A1");
}

TEST_F(OrderEditing, AFulfilledQuantityAndTheDeletionReleaseTheArticle)
{
    nuovo();
    host.answerNext(MsgResult::No, "Stampare l'ordine?");
    program->amborcs().comando[amborc::righeSalva].click();
    ASSERT_EQ(quantita(), (std::vector<double>{0, 3, 5}));

    list().elenco.userClickCell(1, 1);
    amborc::Amborcz& z = program->amborcz();
    ASSERT_TRUE(z.visible());
    EXPECT_EQ(z.impegno.value(), forms::CheckBox::Checked);
    EXPECT_EQ(z.eva.value(), forms::CheckBox::Unchecked);
    z.righe.evaso[0].userEdit("2");
    EXPECT_EQ(z.righe.righe[1].evaso, 2);
    z.eva.setValue(forms::CheckBox::Checked);
    host.answerNext(MsgResult::No, "Stampare l'ordine?");
    z.comando[amborc::comandoSalva].click();
    EXPECT_TRUE(list().visible());
    // 5 released (3 of them committed), then 3 open committed from the 3 available.
    EXPECT_EQ(quantita(), (std::vector<double>{0, 3, 3}));
    const amb::archives::Ordine o = readOrder(1);
    EXPECT_EQ(o.righe[1].evaso, 2);
    for (const auto& r : o.letti)
        ASSERT_EQ(r.ordineevaso, 1);

    list().elenco.userClickCell(1, 1);
    ASSERT_TRUE(program->amborcz().visible());
    EXPECT_EQ(program->amborcz().righe.evaso[0].text(), "2");
    EXPECT_EQ(program->amborcz().eva.value(), forms::CheckBox::Checked);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    program->amborcz().comando[amborc::comandoElimina].click();
    EXPECT_EQ(quantita(), (std::vector<double>{3, 0, 0}));
    EXPECT_EQ(readOrder(1).eliminato, 1);
    EXPECT_EQ(cell(1, 3), "Ordine eliminato");
}

// A stored order given in its header the number another order of 2024 carries is not stored:
// the person is told, the first free number goes into the header's box and the order keeps its
// own; stored again, it takes the number proposed. Given a free number, an order is stored with
// it; a stored order's save leaves the last number as it was.
TEST_F(OrderEditing, AStoredOrderGivenAnotherOrdersNumberIsRefusedAndTheNextProposed)
{
    for (int n = 0; n < 2; ++n) {
        nuovo();
        host.answerNext(MsgResult::No, "Stampare l'ordine?");
        program->amborcs().comando[amborc::righeSalva].click();
        ASSERT_TRUE(list().visible());
    }
    ASSERT_EQ(readOrder(1).numero, "1");
    ASSERT_EQ(readOrder(2).numero, "2");
    const auto open = [&](long block) {
        for (int r = 1; r < list().elenco.rows(); ++r)
            if (cell(r, 1) == readOrder(block).numero) {
                list().elenco.userClickCell(r, 1);
                break;
            }
        return program->amborcz().visible();
    };
    ASSERT_TRUE(open(2));
    amborc::Amborcz& z = program->amborcz();
    program->amborcm().Text3[0].setText("1");
    host.clearMessages();
    z.comando[amborc::comandoSalva].click();
    EXPECT_EQ(host.lastMessage().text,
              "Il numero 1 è già stato usato da un altro documento: si propone il numero 3");
    EXPECT_TRUE(z.visible());
    EXPECT_EQ(program->amborcm().Text3[0].text(), "3");
    EXPECT_EQ(readOrder(2).numero, "2");
    host.answerNext(MsgResult::No, "Stampare l'ordine?");
    z.comando[amborc::comandoSalva].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(readOrder(2).numero, "3");
    EXPECT_EQ(counter(Slot::OrdiniClienti).lastNumber, 2);

    ASSERT_TRUE(open(1));
    program->amborcm().Text3[0].setText("10");
    host.answerNext(MsgResult::No, "Stampare l'ordine?");
    program->amborcz().comando[amborc::comandoSalva].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(readOrder(1).numero, "10");
    EXPECT_EQ(counter(Slot::OrdiniClienti).lastNumber, 2);
}

TEST_F(OrderEditing, APrintFileThatCannotBeWrittenOffersNoPdf)
{
    const std::string rto = amb::report::printFilePath(install());
    std::filesystem::remove_all(rto);
    std::filesystem::create_directories(rto);
    nuovo();
    host.answerNext(MsgResult::Yes, "Stampare l'ordine?");
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::Ok,
                    "Impossibile scrivere il file di stampa: il PDF non è stato generato");
    program->amborcs().comando[amborc::righeSalva].click();
    EXPECT_EQ(program->amborcs().stampapronta, 0);
    EXPECT_TRUE(started.empty());
    for (const auto& m : host.messages())
        EXPECT_NE(m.text, pdfQuestion);
    // The order was saved all the same.
    EXPECT_EQ(counter(Slot::OrdiniClienti).count, 1);
    std::filesystem::remove_all(rto);
}

} // namespace

// The change of customer of a stored order stands on the order's customer: one that cannot be
// read then is said naming its file and the dialog has no customer to confirm; shown again once
// the file reads, it confirms.
TEST_F(OrderEditing, TheChangeOfCustomerSaysACustomerItCannotReadAndDoesNotConfirm)
{
    nuovo();
    host.answerNext(MsgResult::No, "Stampare l'ordine?");
    program->amborcs().comando[amborc::righeSalva].click();
    ASSERT_TRUE(list().visible());
    list().elenco.userClickCell(1, 1);
    ASSERT_TRUE(program->amborcz().visible());
    vb::RandomFile& cli = program->files().cli.file();
    ambtest::failReads(cli);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    program->amborcz().comando[amb::orders::comandoControparte].click();
    amborc::Amborcm& m = program->amborcm();
    ASSERT_TRUE(m.visible());
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    EXPECT_EQ(m.numerocliente(), 0);
    m.bottone[1].click();
    EXPECT_TRUE(m.visible());
    m.hide();
    ASSERT_TRUE(cli.open(cli.path())); // reads again
    host.clearMessages();
    program->amborcz().comando[amb::orders::comandoControparte].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(m.numerocliente(), 1);
    m.bottone[1].click();
    EXPECT_FALSE(m.visible());
    EXPECT_TRUE(program->amborcz().visible());
}
