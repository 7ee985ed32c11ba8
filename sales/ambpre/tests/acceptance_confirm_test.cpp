// "Conferma" of the acceptance rows form: the goods issued to the quote's customer, the DDT
// registered for the customer the transport dialog confirmed, and what a confirmation without
// either leaves on disk.

#include "sales/ambpre/tests/acceptance_fixture.h"

#include "common/archives/rows_file.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"

#include "common/layouts/document_layout.h"
#include "common/layouts/layout_file.h"
#include "common/report/document_tables.h"
#include "common/report/print_file.h"

#include <filesystem>
#include <vector>

namespace {

using MsgResult = forms::MsgResult;
using amb::records::RecArticolo;
using amb::records::RecContatore;

// Starts every test in the transport dialog of an accepted quote, with stock, counters and
// customers set so that their effects can be told apart on disk.
class AcceptanceConfirm : public AcceptanceTest
{
protected:
    void SetUp() override
    {
        AcceptanceTest::SetUp();
        // The quote belongs to customer 2, so a second customer with a delivery heading of its own
        // shows which of the two a record was written for.
        putCustomer(3, "VERDI SPA",
                    [](amb::records::RecCliente& c) { c.nomesec1 = "MAGAZZINO VERDI"; });
        auto a = readRecord<RecArticolo>("ambrelo.art", 1);
        // Five pieces in stock let a test ask for more than there are: 8 pieces leave -3.
        a.disponibile = 5;
        writeRecord("ambrelo.art", 1, a);
        auto ddt = readRecord<RecContatore>("ambrelo.tot", 12);
        // The next DDT is therefore number 45.
        ddt.lastNumber = 44;
        ddt.serial = 6;
        writeRecord("ambrelo.tot", 12, ddt);
        writeDdtLayout();
        storeQuote(quote());
        // Comes after all the writes, so the program starts on the prepared files.
        startProgram();
        clickAccept(1, MsgResult::Yes, MsgResult::Yes);
    }
    // Reads the counter from disk at each call, so it shows what was written and not what the
    // program holds in memory.
    RecContatore slot(int n) { return readRecord<RecContatore>("ambrelo.tot", n); }
    std::string stockQuestion(const char* code, const char* description)
    {
        // Must match the program's message to the letter, the space after the apostrophe included.
        return std::string("La giacenza dell' articolo ") + code + " " + description +
               " è insufficiente. Lo si deve scaricare ugualmente?";
    }
};

TEST_F(AcceptanceConfirm, IssuesTheGoodsToTheQuotesCustomerAndRegistersTheDdtForTheChosenOne)
{
    // Picks customer 3 for the DDT while the quote stays with customer 2.
    transport().HScroll1.setValue(3);
    transport().Combo1.setListIndex(1);
    transport().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    // More than the 5 in stock, which brings up the first stock question.
    line(1).quantita = 8;
    rows().Text1[0].setText("VENDITA DA PREVENTIVO");
    host.clearMessages();
    // The answers are queued in the order the questions must appear: both stock questions, then
    // the print question, then the start of the copy.
    host.answerNext(MsgResult::Yes, stockQuestion("A001", "VITI A TESTA PIANA"));
    host.answerNext(MsgResult::No, stockQuestion("B002", "BULLONI"));
    host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    rows().comando[ambpre::accettaConferma].click();
    // Index 2 is the print question, after the two stock questions.
    EXPECT_EQ(host.messages()[2].title, "Accettazione preventivo");
    // Nothing was printed: no other copy is offered.
    EXPECT_EQ(host.messages().size(), 4u);
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(list().visible());

    // Article 1 went below zero; the refused line was cleared and issued nothing.
    const RecArticolo a = readRecord<RecArticolo>("ambrelo.art", 1);
    // 5 in stock less 8 issued.
    EXPECT_EQ(a.disponibile, -3);
    EXPECT_EQ(a.qtavenduta, 8);
    EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 2).disponibile, 0);
    EXPECT_EQ(line(3).numart, 0);
    // One movement for two articles asked about: the refused one left none.
    EXPECT_EQ(slot(11).count, 1);
    const auto m = readRecord<amb::records::RecMovMag>("ambrelo.mag", 1);
    EXPECT_EQ(m.articolo, 1);
    // The movement carries the quote's customer, 2, whereas the DDT below carries 3, the one
    // chosen in the dialog.
    EXPECT_EQ(m.anagrafica, 2);
    EXPECT_EQ(m.quantita, 8);
    EXPECT_EQ(m.prezzo, 9.5);
    EXPECT_EQ(vb::trim(m.descrizione), "VENDITA DA PREVENTIVO");
    // The last number was 44, so the movement already names the DDT registered with it.
    EXPECT_EQ(vb::trim(m.documento), "DDT n.45");
    // Checked first, since two stamps left at zero would also compare equal.
    EXPECT_NE(program->dataoraregistrazione, 0);
    EXPECT_EQ(m.marcatempo, program->dataoraregistrazione);

    EXPECT_EQ(slot(12).count, 1);
    EXPECT_EQ(slot(12).lastNumber, 45);
    const auto d = readRecord<amb::records::RecDdt>("ambrelo.bol", 1);
    EXPECT_EQ(d.numero, 45);
    EXPECT_EQ(d.cliente, 3);
    // Stays 0 because the goods were issued along with this DDT.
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

TEST_F(AcceptanceConfirm, TheDdtPrintsTheCopiesAskedAndOnlyAWrittenPrintFileOffersThePdf)
{
    const std::string pdfQuestion =
        "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?";
    const std::string cannotWrite =
        "Impossibile scrivere il file di stampa: il PDF non è stato generato";
    // One run of the confirmation, with the answers it gets and the result it must leave.
    struct Case
    {
        const char* what;
        std::vector<MsgResult> starts; // answers to "Iniziare la stampa?", one a copy
        bool blocked;                  // a folder stands where the print file goes
        // Expected value of the form's flag, and also the number of PDF offers, since both are 0
        // or 1.
        int stampato;
    } cases[] = {
        {"two copies", {MsgResult::Yes, MsgResult::Yes}, false, 1},
        {"declined", {MsgResult::No}, false, 0},
        {"second declined", {MsgResult::Yes, MsgResult::No}, false, 1},
        {"not writable", {MsgResult::Yes}, true, 0},
    };
    const std::string rto = amb::report::printFilePath(install());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file or folder left by the case before, so the checks below speak of this
        // case alone.
        std::filesystem::remove_all(rto);
        // A folder under that name makes opening the print file for writing fail.
        if (c.blocked)
            std::filesystem::create_directories(rto);
        // The first case uses the dialog opened by SetUp; the later ones find the program back at
        // the list.
        if (!transport().visible()) {
            // The next case accepts a quote of its own.
            const long block = storeQuote(quote());
            list().elencapreventivi();
            // Row 0 stands for not found, as the search begins at row 1. The row is looked up by
            // registration number because its position among the earlier quotes is not assumed.
            int row = 0;
            for (int r = 1; r < list().elenco.rows(); ++r)
                if (vb::trim(list().elenco.textMatrix(r, ambpre::colonnaRegistrazione)) ==
                    std::to_string(block))
                    row = r;
            ASSERT_GT(row, 0);
            clickAccept(row, MsgResult::Yes, MsgResult::Yes);
        }
        ASSERT_TRUE(transport().visible());
        transport().Combo1.setListIndex(0);
        const std::string reason = transport().Combo1.text();
        ASSERT_EQ(reason, "VENDITA");
        transport().bottone[1].click();
        ASSERT_TRUE(rows().visible());
        // With the stock issue off, no stock question can come between the queued answers.
        rows().scarica.setValue(forms::CheckBox::Unchecked);
        const std::string number = vb::trim(transport().Text3[ambpre::casellaNumeroDdt].text());
        // The counts below must cover this case's messages and no earlier ones.
        host.clearMessages();
        host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
        // For {Yes, No} the queue is: start Yes, another copy Yes, start No, another copy No. The
        // offer returns after the declined copy because the first one had been printed.
        for (size_t k = 0; k < c.starts.size(); ++k) {
            host.answerNext(c.starts[k], "Iniziare la stampa?");
            if (c.blocked)
                host.answerNext(MsgResult::Ok, cannotWrite);
            // Another copy is offered only once a copy was printed.
            if (!c.blocked && c.starts[0] == MsgResult::Yes)
                host.answerNext(k + 1 < c.starts.size() ? MsgResult::Yes : MsgResult::No,
                                "Stampa altra copia?");
        }
        if (c.stampato == 1)
            host.answerNext(MsgResult::No, pdfQuestion);
        rows().comando[ambpre::accettaConferma].click();
        EXPECT_EQ(rows().stampato, c.stampato);
        int offers = 0, copies = 0;
        for (const auto& m : host.messages()) {
            offers += m.text == pdfQuestion ? 1 : 0;
            copies += m.text == "Iniziare la stampa?" ? 1 : 0;
            if (m.text == "Iniziare la stampa?" || m.text == "Stampa altra copia?") {
                EXPECT_EQ(m.title, "Stampa documento di trasporto");
            }
        }
        // One start question for each listed answer: more would mean an extra copy, fewer an offer
        // that never came.
        EXPECT_EQ(copies, static_cast<int>(c.starts.size()));
        EXPECT_EQ(offers, c.stampato);
        EXPECT_TRUE(list().visible());
        // "Second declined" goes on to the content checks, because the file of its first copy is
        // still there.
        if (c.blocked || c.starts[0] == MsgResult::No) {
            EXPECT_FALSE(std::filesystem::is_regular_file(rto));
            continue;
        }
        // The last copy's print file: the DDT's number, reason and rows on one page.
        const std::string file = readBytes(rto);
        EXPECT_EQ(file.rfind("#FILEFORMAT=ZUL-RTO\r\n", 0), 0u);
        EXPECT_NE(file.find("\r\n" + number + "\r\n"), std::string::npos);
        EXPECT_NE(file.find("DOCUMENTO DI TRASPORTO"), std::string::npos);
        EXPECT_NE(file.find("\r\n" + reason + "\r\n"), std::string::npos);
        EXPECT_NE(file.find("A001           \r\n"), std::string::npos);
        EXPECT_NE(file.find("BULLONI OMAGGIO"), std::string::npos);
        // After the first "9 " followed by an empty line, no other line may end in "9 ".
        EXPECT_EQ(file.find("9 \r\n", file.find("9 \r\n\r\n") + 1), std::string::npos);
    }
}

// The acceptance's DDT prints with the layout the DDT issue program takes: a missing or short
// layout file gives the DDT's default layout, byte for byte the print file of a whole file that
// holds those defaults, while a whole file prints as it is.
TEST_F(AcceptanceConfirm, AMissingOrShortDdtLayoutPrintsWithTheDefaultsOfTheDdt)
{
    const std::string lyb = companyFile("ambrelo.lyb");
    const std::string rto = amb::report::printFilePath(install());
    // With the file gone, caricalayout returns the defaults, which the test keeps as its
    // reference.
    std::filesystem::remove(lyb);
    const amb::layouts::Layout predefinito = amb::layouts::caricalayout(lyb, amb::report::tipoDdt);
    amb::layouts::Layout altrove = predefinito;
    // Changes the first text of records 1 to 50, so a printout made with this layout cannot match
    // the default one.
    for (int n = 1; n <= 50; ++n)
        altrove.record(n)[0] = "111111";
    // The assertion sits in a lambda returning nothing, so a failure leaves just the lambda and
    // the test goes on.
    auto layout = [&](const amb::layouts::Layout& l) {
        vb::Err err;
        ASSERT_TRUE(amb::layouts::writeLayout(err, lyb, l));
    };
    // Answers are tied to the question's text because printed() runs four times, and the question
    // about number 45 has no reason to appear before that number is registered.
    host.answerWhenShown("Stampare il documento di trasporto?", MsgResult::Yes);
    host.answerWhenShown("Iniziare la stampa?", MsgResult::Yes);
    host.answerWhenShown("Stampa altra copia?", MsgResult::No);
    host.answerWhenShown(
        "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?", MsgResult::No);
    host.answerWhenShown("Il numero DDT 45 è già stato utilizzato: registrarlo ugualmente?",
                         MsgResult::Yes);
    // Each DDT as number 45 of the same day and hour, from a program started afresh: the rows
    // form reads the layout as it loads.
    auto printed = [&] {
        // The old program is closed before the new quote is stored, and the next one starts on the
        // files as they then are.
        program.reset();
        const long block = storeQuote(quote());
        startProgram();
        int row = 0;
        for (int r = 1; r < list().elenco.rows(); ++r)
            if (vb::trim(list().elenco.textMatrix(r, ambpre::colonnaRegistrazione)) ==
                std::to_string(block))
                row = r;
        // EXPECT rather than ASSERT, because this lambda returns a string and ASSERT needs a
        // function returning nothing.
        EXPECT_GT(row, 0);
        clickAccept(row, MsgResult::Yes, MsgResult::Yes);
        EXPECT_TRUE(transport().visible());
        transport().Combo1.setListIndex(0);
        // Number, dates and hour are fixed because the files are compared byte for byte, and
        // values taken from the counter or the clock would differ between runs.
        transport().Text3[ambpre::casellaNumeroDdt].setText("45");
        transport().Text3[ambpre::casellaDataDdt].setText("05/03/2024");
        transport().Text3[ambpre::casellaDataTrasporto].setText("05/03/2024");
        transport().Text3[ambpre::casellaOraTrasporto].setText("10:00");
        transport().bottone[1].click();
        EXPECT_TRUE(rows().visible());
        rows().scarica.setValue(forms::CheckBox::Unchecked);
        // Without this, a run that printed nothing would return the previous run's file and seem
        // to match.
        std::filesystem::remove(rto);
        rows().comando[ambpre::accettaConferma].click();
        EXPECT_TRUE(list().visible());
        return readBytes(rto);
    };

    layout(predefinito);
    const std::string whole = printed();
    // Guards the comparisons below: two empty printouts would be equal as well.
    for (const char* shown : {"ROSSI MARIO", "VENDITA", "VITI A TESTA PIANA"})
        ASSERT_NE(whole.find(shown), std::string::npos) << shown;
    layout(altrove);
    const std::string moved = printed();
    // Proves that the layout file really shapes the printout; otherwise the equalities below would
    // show nothing.
    ASSERT_NE(moved, whole);

    std::filesystem::remove(lyb);
    EXPECT_EQ(printed(), whole) << "no layout";
    // The changed layout is the one cut short, not the default: if the half that remains were
    // used, the printout would differ from the whole one.
    layout(altrove);
    std::vector<std::string> lines = readText(lyb);
    lines.resize(lines.size() / 2);
    writeText(lyb, lines);
    EXPECT_EQ(printed(), whole) << "short layout";
}

TEST_F(AcceptanceConfirm, WithoutStockIssueAndWithoutDdtNothingIsWritten)
{
    transport().bottone[1].click();
    rows().scarica.setValue(forms::CheckBox::Unchecked);
    // Taken after the quote was accepted, so the comparison covers the confirmation of the rows
    // alone.
    const std::string tot = readBytes(companyFile("ambrelo.tot"));
    const std::string art = readBytes(companyFile("ambrelo.art"));
    // The single question expected: with the issue off there are no stock questions, and declining
    // the print ends the matter.
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    rows().comando[ambpre::accettaConferma].click();
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), tot);
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), art);
    // No DDT was registered, so the first record reads back with number 0.
    EXPECT_EQ(readRecord<amb::records::RecDdt>("ambrelo.bol", 1).numero, 0);
    // The quote stays accepted.
    EXPECT_EQ(readQuote(1).evaso, 1);
}

// The goods go out with their DDT or not at all: a DDT that cannot be written puts the issue
// back, and the form stays open for another try.
TEST_F(AcceptanceConfirm, AFailedDdtWriteKeepsTheFormOpenAndIssuesNothing)
{
    // Both ways are tried, since only the pass with the issue on has stock changes to put back.
    for (const bool scarica : {false, true}) {
        SCOPED_TRACE(scarica);
        const std::string art = readBytes(companyFile("ambrelo.art"));
        transport().bottone[1].click();
        // Closing the archive under the running program makes the write of the DDT fail.
        program->files().bol.close();
        rows().scarica.setValue(scarica ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
        // Only the second line's article lacks stock; it is left out.
        if (scarica)
            host.answerNext(MsgResult::No, stockQuestion("B002", "BULLONI"));
        host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
        // Answers the error message, whose text is checked below just for the file it names.
        host.answerNext(MsgResult::Ok);
        rows().comando[ambpre::accettaConferma].click();
        EXPECT_NE(host.lastMessage().text.find("ambrelo.bol"), std::string::npos);
        EXPECT_TRUE(rows().visible());
        EXPECT_FALSE(list().visible());
        // With the issue on, this count and the article file must be back where they were,
        // although article 1 had been accepted for issue.
        EXPECT_EQ(slot(11).count, 0);
        EXPECT_EQ(slot(12).count, 0);
        EXPECT_EQ(readBytes(companyFile("ambrelo.art")), art);
        program.reset();
        // Setting the count to 0 makes the new quote the first again, so the next pass finds it at
        // row 1.
        setCount(Slot::Preventivi, 0);
        storeQuote(quote());
        startProgram();
        clickAccept(1, MsgResult::Yes, MsgResult::Yes);
    }
}

} // namespace
