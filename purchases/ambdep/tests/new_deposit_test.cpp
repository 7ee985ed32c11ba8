// A new deposit written from the header through the rows window: its block, its unloads and
// its DDT under one key, and what stays when a step fails.

#include "purchases/ambdep/tests/ambdep_fixture.h"

#include "common/report/print_file.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using amb::fulfilment::Esito;
using ambtest::f64;
using ambtest::i16;
using ambtest::pad;
using forms::MsgResult;

// Every test starts from counters with known last numbers, so that each proposed or stored number
// can be checked as a literal: deposits stand at 6 and DDTs at 11, which makes the next ones 7 and
// 12. Answers to message boxes are queued before the click that raises them. Results are then read
// back from the archives and counters as well as from the windows.
class NewDeposit : public DepositProgram
{
protected:
    // The counters are written before startProgram, so the program finds them already in place.
    // The DDT serial is kept apart from the DDT number: a printed DDT moves 11 to 12 and 4 to 5.
    void SetUp() override
    {
        DepositProgram::SetUp();
        amb::records::RecContatore deposits;
        deposits.lastNumber = 6;
        writeCounter(Slot::ContiDeposito, deposits);
        amb::records::RecContatore ddts;
        ddts.lastNumber = 11;
        ddts.serial = 4;
        writeCounter(Slot::DocumentiTrasporto, ddts);
        startProgram();
    }
    // The print and PDF questions of a DDT printed once, its PDF declined.
    void answerOneCopy()
    {
        // The answers are queued in the order the questions come up, so this has to be called
        // before the click on the confirm button.
        host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
        host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
        host.answerNext(MsgResult::No, "Stampa altra copia?");
        host.answerNext(
            MsgResult::No,
            "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    }
};

TEST_F(NewDeposit, TheHeaderProposesTheNextNumbersAndChecksItsDates)
{
    list().bottone[ambdep::bottoneNuovo].click();
    EXPECT_EQ(header().Text3[0].text(), "7");
    EXPECT_EQ(header().Text3[6].text(), "12");
    EXPECT_EQ(header().Combo1.listIndex(), 0);
    // Only the length of this box is checked, not its content.
    EXPECT_EQ(header().Text3[11].text().size(), 5u);
    struct Case
    {
        int box;
        std::string text;
        std::string message;
    };
    // The first case is a real date without its leading zeros, the second has the right shape but
    // no such day in the calendar, and the third leaves the expiry empty.
    for (const Case& k : {Case{1, "1/3/2024", "La data del deposito non è corretta"},
                          Case{1, "31/02/2024", "La data del deposito non è corretta"},
                          Case{2, "", "La data presunta di scadenza non è corretta"}}) {
        SCOPED_TRACE(k.text);
        // Both dates go back to good values on each pass before one is spoiled, so the message can
        // come only from the box under test.
        header().Text3[1].setText("15/03/2024");
        header().Text3[2].setText("15/06/2024");
        header().Text3[k.box].setText(k.text);
        host.answerNext(MsgResult::Ok, k.message);
        header().bottone[1].click();
        EXPECT_TRUE(header().visible());
    }
}

// Stock 50, a deposit of 10: 40 left; the block, the unload and the DDT carry one key.
// A customer that cannot be read when the rows open is said naming its file; the deposit is not
// begun on an empty customer and the register comes back.
TEST_F(NewDeposit, ACustomerThatCannotBeReadIsSaidAndTheRowsDoNotOpen)
{
    list().bottone[ambdep::bottoneNuovo].click();
    // The rest of the header is filled in with good dates, so that the failing read is what stops
    // the confirmation.
    header().HScroll1.setValue(2);
    header().Text3[1].setText("15/03/2024");
    header().Text3[2].setText("15/06/2024");
    header().Text3[7].setText("15/03/2024");
    ambtest::failReads(program->files().cli.file());
    // Earlier messages are dropped so that the count of one below belongs to this click alone.
    host.clearMessages();
    host.setAutoAcknowledge(true);
    header().bottone[1].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.cli")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(list().visible());
    // The failed read must not leave its error pending on the customer file, which the program
    // keeps using.
    EXPECT_FALSE(program->files().cli.file().err());
}

TEST_F(NewDeposit, CreationWritesTheBlockTheUnloadsAndTheDdtUnderOneKey)
{
    toRows();
    typeTenScrews();
    // A row with a description and no article is part of the deposit but unloads nothing, which is
    // why a single movement is expected further down.
    rows().righe.righe[2].descrizione = "CONSEGNA IN CONTO VISIONE";
    answerOneCopy();
    rows().comando[ambdep::comandoConferma].click();
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(rows().visible());
    EXPECT_FALSE(header().loaded());
    EXPECT_EQ(stock(), 40);

    const amb::archives::Ordine d = readDeposit(1);
    const double key = d.dataora;
    // In days from 30/12/1899, 45000 is 15/03/2023, so a key left at zero or holding just a time
    // of day fails here.
    EXPECT_GT(key, 45000);
    EXPECT_EQ(d.numero, "7");
    EXPECT_EQ(d.cliente, 2);
    // Dates typed as dd/mm/yyyy are stored as yyyymmdd, so 15/03/2024 becomes 20240315.
    EXPECT_EQ(d.data, "20240315");
    EXPECT_EQ(d.dataevasione, "20240615");
    // The key must be on the whole block, not just on its first record.
    for (const amb::records::RecRigaOrd& r : d.letti)
        ASSERT_EQ(r.dataora, key);
    // The carrier lines stand in records 4 to 200, the office in 2 and 3.
    EXPECT_EQ(vb::trim(d.letti[199].testo1), "CORRIERE");
    // The vector counts from 0 while records count from 1: letti[1] is record 2, letti[2] is
    // record 3 and letti[199] above is record 200.
    EXPECT_EQ(vb::trim(d.letti[1].testo1), "VERDI MAGAZZINO");
    EXPECT_EQ(vb::trim(d.letti[2].testo2), "FIRENZE");
    EXPECT_EQ(d.testi[0][0], "CONTO VISIONE");
    const std::string bytes = readBytes(companyFile("ambrelo.dep"));
    // One deposit takes a fixed block of 200 records of 284 bytes, 56800 bytes in all, however few
    // rows are in use.
    ASSERT_EQ(bytes.size(), 200u * 284);
    // Two stretches of each record, bytes 208 to 231 and 267 to 281, must be zero on disk. The
    // expected strings are built with a count because a literal would end at its first zero byte.
    for (size_t k = 0; k < 200; ++k) {
        const std::string r = bytes.substr(k * 284, 284);
        ASSERT_EQ(r.substr(208, 24), std::string(24, '\0')) << k;
        ASSERT_EQ(r.substr(267, 15), std::string(15, '\0')) << k;
    }

    // The whole file is compared, so this also shows that no second movement was written. The
    // movement names the DDT number as its document and carries the deposit's key, which ties the
    // unload to the deposit.
    EXPECT_EQ(readBytes(companyFile("ambrelo.mag")),
              "20240315" + pad("Scarico c/deposito", 40) + i16(99) + pad("DDT 12", 12) + f64(key) +
                  i16(1) + i16(2) + f64(10) + f64(0) + i16(1) + i16(0));
    EXPECT_EQ(counter(Slot::ContiDeposito).count, 1);
    EXPECT_EQ(counter(Slot::ContiDeposito).lastNumber, 7);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 1);

    const amb::records::RecContatore s12 = counter(Slot::DocumentiTrasporto);
    EXPECT_EQ(s12.count, 1);
    EXPECT_EQ(s12.lastNumber, 12);
    EXPECT_EQ(s12.serial, 5);
    // The register entry holds DDT number 12, the deposit's date and the same key as the block and
    // the movement.
    EXPECT_EQ(readBytes(companyFile("ambrelo.bol")),
              i16(12) + "20240315" + i16(0) + pad("", 15) + pad("", 36) + ambtest::f32(5) + f64(0) +
                  f64(key) + i16(0) + pad("", 2) + i16(2) + i16(0) + i16(0) + i16(0) + i16(0));
    vb::Err err;
    // The body is a text file, and the 5 in its name matches the serial the counter has just
    // reached.
    const std::vector<std::string> body = vb::readTextFile(err, companyFile("b5"));
    ASSERT_EQ(body.size(), 2020u);
    // Numbers written the Visual Basic way have a space before and after, as here and in the
    // quantity below, while texts such as the DDT number have none.
    EXPECT_EQ(body[0], " 2 ");
    EXPECT_EQ(body[1], "12");
    EXPECT_EQ(body[2], "15/03/2024");
    EXPECT_EQ(body[12], pad("VITE", 15));
    EXPECT_EQ(body[18], " 10 ");
    EXPECT_EQ(body[2014], "FIRENZE");
    EXPECT_EQ(body[2015], "CORRIERE");
    // The copy was printed: its print file is there for the PDF.
    const std::string rto = readBytes(amb::report::printFilePath(install()));
    // A result of 0 from rfind started at position 0 means that the file begins with this text.
    EXPECT_EQ(rto.rfind("#FILEFORMAT=ZUL-RTO", 0), 0u);
}

// The key is the working date and the time of the creation as a day count from 30/12/1899,
// as python3's datetime counts it.
TEST_F(NewDeposit, TheKeyIsTheDayCountAndTimeOfTheCreation)
{
    AMB_NEED_TOOLS("python3");
    toRows();
    // No row is typed and the DDT is declined, since the key needs neither.
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    rows().comando[ambdep::comandoConferma].click();
    const double key = readDeposit(1).dataora;
    // The date comes from the program's own working date; python supplies the day count for it and
    // the clock time.
    const vb::Date today = vb::today(install());
    const ambtest::CommandOutput py = ambtest::runCommand(
        "python3 -c \"from datetime import datetime as d; n = d.now(); "
        "print((d(" +
        std::to_string(today.year()) + ", " + std::to_string(today.month()) + ", " +
        std::to_string(today.day()) +
        ") - d(1899, 12, 30)).days, n.hour * 3600 + n.minute * 60 + n.second)\"");
    ASSERT_EQ(py.status, 0);
    ASSERT_FALSE(py.lines.empty());
    long days = 0;
    long seconds = 0;
    ASSERT_EQ(std::sscanf(py.lines[0].c_str(), "%ld %ld", &days, &seconds), 2) << py.lines[0];
    EXPECT_EQ(static_cast<long>(key), days);
    // The fraction of the key is the part of the day gone by, so 0.25 would be 21600 seconds, or
    // 06:00. Five seconds are allowed because python reads the clock after the deposit was
    // created.
    EXPECT_NEAR((key - static_cast<long>(key)) * 86400, static_cast<double>(seconds), 5);
}

TEST_F(NewDeposit, WithoutTheDdtTheDepositStandsAndTheDdtRegisterIsUntouched)
{
    toRows();
    typeTenScrews();
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    rows().comando[ambdep::comandoConferma].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(counter(Slot::ContiDeposito).count, 1);
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).count, 0);
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).lastNumber, 11);
    // The register file may be missing or be there with nothing in it; both mean that no DDT was
    // entered.
    EXPECT_FALSE(vb::fileExists(companyFile("ambrelo.bol")) &&
                 !readBytes(companyFile("ambrelo.bol")).empty());
    // The movement names the DDT number proposed in the header even though that DDT was declined
    // and its counter still stands at 11.
    EXPECT_EQ(vb::trim(movement(1).documento), "DDT 12");
    EXPECT_EQ(cell(1, 1), "7");
}

// Another desk stores deposit 7 while this one types its own, proposed 7 at opening: the
// creation is refused, saying so, nothing is unloaded, the rows stay and 8 is proposed in the
// header; the next creation stores deposit 8.
TEST_F(NewDeposit, ANumberAnotherDeskStoredMeanwhileIsRefusedAndTheNextFreeOneProposed)
{
    toRows();
    ASSERT_EQ(header().Text3[0].text(), "7");
    typeTenScrews();
    // The other desk's deposit has its own key: 45366.25 is 15/03/2024 at 06:00.
    storeDeposit(deposit7(), 45366.25);
    // The stock is taken after the other deposit is stored, so the comparisons below measure this
    // window's work alone.
    const double left = stock();
    // This is the one answer queued for the first attempt: the refusal comes before any question
    // about the DDT.
    host.answerNext(MsgResult::Ok,
                    "Il numero 7 è già stato usato da un altro documento: si propone il numero 8");
    rows().comando[ambdep::comandoConferma].click();
    EXPECT_TRUE(rows().visible());
    EXPECT_EQ(rows().righe.righe[1].codice, "VITE");
    EXPECT_EQ(header().Text3[0].text(), "8");
    // The single deposit counted here is the other desk's.
    EXPECT_EQ(counter(Slot::ContiDeposito).count, 1);
    EXPECT_EQ(stock(), left);
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    rows().comando[ambdep::comandoConferma].click();
    EXPECT_TRUE(list().visible());
    ASSERT_EQ(counter(Slot::ContiDeposito).count, 2);
    EXPECT_EQ(readDeposit(2).numero, "8");
    EXPECT_EQ(counter(Slot::ContiDeposito).lastNumber, 8);
    EXPECT_EQ(stock(), left - 10);
}

TEST_F(NewDeposit, AFullArchiveKeepsTheWindowAndAFailedDdtClosesIt)
{
    toRows();
    typeTenScrews();
    amb::records::RecContatore full;
    // 32767 is the largest value a signed 16-bit count can hold, so one more deposit could not be
    // numbered.
    full.count = 32767;
    writeCounter(Slot::ContiDeposito, full);
    host.answerNext(MsgResult::Ok);
    // Calling crea directly gives the outcome it returns, which a click on the button would not
    // show.
    EXPECT_EQ(rows().crea(), Esito::ScritturaFallita);
    EXPECT_EQ(host.lastMessage().text,
              "L'archivio " + companyFile("ambrelo.dep") +
                  " contiene già 32767 depositi: il deposito non è stato memorizzato");
    EXPECT_TRUE(rows().visible());
    // The refusal comes before the unloads, so neither the stock nor the movement counter has
    // moved.
    EXPECT_EQ(stock(), 50);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 0);

    // Emptying the counter makes room again, and the same window, with its rows still typed, can
    // try a second time.
    writeCounter(Slot::ContiDeposito, {});
    // A DDT number that is no number is refused after the deposit was stored.
    header().Text3[6].setText("X");
    host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
    host.answerNext(MsgResult::Ok, "Il numero DDT deve essere un numero da 1 a 32767");
    EXPECT_EQ(rows().crea(), Esito::Interrotta);
    // A failure at the DDT does not undo what came before it: the deposit and its unload stay, 50
    // - 10 = 40, and the DDT counter is untouched.
    EXPECT_EQ(counter(Slot::ContiDeposito).count, 1);
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).count, 0);
    EXPECT_EQ(stock(), 40);
}

TEST_F(NewDeposit, TheImportAppendsAStoredDepositsRowsAfterTheLastLineInUse)
{
    toRows();
    typeTenScrews();
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    rows().comando[ambdep::comandoConferma].click();
    toRows();
    // A description alone puts row 1 in use, so the import has to begin at row 2 and leave this
    // text where it is.
    rows().righe.righe[1].descrizione = "PRIMA RIGA";
    // The handler is set before the click because the pick list opens, and is answered, while that
    // click is still being handled.
    host.whenModal("ambpref", [&](forms::Form& f) {
        auto& pick = static_cast<amb::ambpref::Ambpref&>(f);
        EXPECT_EQ(pick.caption(), "Seleziona deposito da importare");
        EXPECT_EQ(vb::trim(pick.elenco.textMatrix(1, 0)), "7");
        pick.elenco.userClickCell(1, 0);
    });
    rows().comando[ambdep::comandoImporta].click();
    EXPECT_EQ(rows().righe.righe[2].numart, 1);
    EXPECT_EQ(rows().righe.righe[2].quantita, 10);
    EXPECT_EQ(vb::trim(rows().righe.righe[2].codice), "VITE");
}

} // namespace
