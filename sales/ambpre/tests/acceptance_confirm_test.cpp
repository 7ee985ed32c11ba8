// "Conferma" of the acceptance rows form: the goods issued to the quote's customer, the DDT
// registered for the customer the transport dialog confirmed, and what a confirmation without
// either leaves on disk.

#include "sales/ambpre/tests/acceptance_fixture.h"

#include "common/archives/rows_file.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"

#include <filesystem>

namespace {

using MsgResult = forms::MsgResult;
using amb::records::RecArticolo;
using amb::records::RecContatore;

class AcceptanceConfirm : public AcceptanceTest
{
protected:
    void SetUp() override
    {
        AcceptanceTest::SetUp();
        putCustomer(3, "VERDI SPA",
                    [](amb::records::RecCliente& c) { c.nomesec1 = "MAGAZZINO VERDI"; });
        auto a = readRecord<RecArticolo>("ambrelo.art", 1);
        a.disponibile = 5;
        writeRecord("ambrelo.art", 1, a);
        auto ddt = readRecord<RecContatore>("ambrelo.tot", 12);
        ddt.lastNumber = 44;
        ddt.serial = 6;
        writeRecord("ambrelo.tot", 12, ddt);
        storeQuote(quote());
        startProgram();
        clickAccept(1, MsgResult::Yes, MsgResult::Yes);
    }
    RecContatore slot(int n) { return readRecord<RecContatore>("ambrelo.tot", n); }
    std::string stockQuestion(const char* code, const char* description)
    {
        return std::string("La giacenza dell' articolo ") + code + " " + description +
               " è insufficiente. Lo si deve scaricare ugualmente?";
    }
};

TEST_F(AcceptanceConfirm, IssuesTheGoodsToTheQuotesCustomerAndRegistersTheDdtForTheChosenOne)
{
    transport().HScroll1.setValue(3);
    transport().Combo1.setListIndex(1);
    transport().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    line(1).quantita = 8;
    rows().Text1[0].setText("VENDITA DA PREVENTIVO");
    host.clearMessages();
    host.answerNext(MsgResult::Yes, stockQuestion("A001", "VITI A TESTA PIANA"));
    host.answerNext(MsgResult::No, stockQuestion("B002", "BULLONI"));
    host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
    host.answerNext(MsgResult::Ok, "Funzione non ancora disponibile in questa versione di Ambrelo");
    rows().comando[ambpre::accettaConferma].click();
    EXPECT_EQ(host.messages()[2].title, "Accettazione preventivo");
    // Nothing was printed: no other copy is offered.
    EXPECT_EQ(host.messages().size(), 4u);
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(list().visible());

    // Article 1 went below zero; the refused line was cleared and issued nothing.
    const RecArticolo a = readRecord<RecArticolo>("ambrelo.art", 1);
    EXPECT_EQ(a.disponibile, -3);
    EXPECT_EQ(a.qtavenduta, 8);
    EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 2).disponibile, 0);
    EXPECT_EQ(line(3).numart, 0);
    EXPECT_EQ(slot(11).count, 1);
    const auto m = readRecord<amb::records::RecMovMag>("ambrelo.mag", 1);
    EXPECT_EQ(m.articolo, 1);
    EXPECT_EQ(m.anagrafica, 2);
    EXPECT_EQ(m.quantita, 8);
    EXPECT_EQ(m.prezzo, 9.5);
    EXPECT_EQ(vb::trim(m.descrizione), "VENDITA DA PREVENTIVO");
    EXPECT_EQ(vb::trim(m.documento), "DDT n.45");
    EXPECT_NE(program->dataoraregistrazione, 0);
    EXPECT_EQ(m.marcatempo, program->dataoraregistrazione);

    EXPECT_EQ(slot(12).count, 1);
    EXPECT_EQ(slot(12).lastNumber, 45);
    const auto d = readRecord<amb::records::RecDdt>("ambrelo.bol", 1);
    EXPECT_EQ(d.numero, 45);
    EXPECT_EQ(d.cliente, 3);
    EXPECT_EQ(d.noscarico, 0);
    EXPECT_EQ(d.marcatempo, program->dataoraregistrazione);
    const std::string body =
        companyFile(amb::archives::goodsFileName(amb::archives::GoodsKind::Ddt, d.serial));
    ASSERT_TRUE(exists(body));
    const std::vector<std::string> lines = readText(body);
    ASSERT_EQ(lines.size(), 2020u);
    EXPECT_EQ(vb::trim(lines[0]), "3");
    EXPECT_EQ(vb::trim(lines[1]), "45");
    EXPECT_EQ(vb::trim(lines[7]), "1"); // the transport reason's list index
    // The delivery heading of the customer picked in the dialog.
    EXPECT_EQ(vb::trim(lines[2010]), "MAGAZZINO VERDI");
}

TEST_F(AcceptanceConfirm, WithoutStockIssueAndWithoutDdtNothingIsWritten)
{
    transport().bottone[1].click();
    rows().scarica.setValue(forms::CheckBox::Unchecked);
    const std::string tot = readBytes(companyFile("ambrelo.tot"));
    const std::string art = readBytes(companyFile("ambrelo.art"));
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    rows().comando[ambpre::accettaConferma].click();
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), tot);
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), art);
    EXPECT_EQ(readRecord<amb::records::RecDdt>("ambrelo.bol", 1).numero, 0);
    // The quote stays accepted.
    EXPECT_EQ(readQuote(1).evaso, 1);
}

// The goods go out with their DDT or not at all: a DDT that cannot be written puts the issue
// back, and the form stays open for another try.
TEST_F(AcceptanceConfirm, AFailedDdtWriteKeepsTheFormOpenAndIssuesNothing)
{
    for (const bool scarica : {false, true}) {
        SCOPED_TRACE(scarica);
        const std::string art = readBytes(companyFile("ambrelo.art"));
        transport().bottone[1].click();
        program->files().bol.close();
        rows().scarica.setValue(scarica ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
        // Only the second line's article lacks stock; it is left out.
        if (scarica)
            host.answerNext(MsgResult::No, stockQuestion("B002", "BULLONI"));
        host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
        host.answerNext(MsgResult::Ok);
        rows().comando[ambpre::accettaConferma].click();
        EXPECT_NE(host.lastMessage().text.find("ambrelo.bol"), std::string::npos);
        EXPECT_TRUE(rows().visible());
        EXPECT_FALSE(list().visible());
        EXPECT_EQ(slot(11).count, 0);
        EXPECT_EQ(slot(12).count, 0);
        EXPECT_EQ(readBytes(companyFile("ambrelo.art")), art);
        program.reset();
        setCount(Slot::Preventivi, 0);
        storeQuote(quote());
        startProgram();
        clickAccept(1, MsgResult::Yes, MsgResult::Yes);
    }
}

} // namespace
