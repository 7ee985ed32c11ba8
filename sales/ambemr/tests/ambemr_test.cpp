// The receipt program through its windows: a receipt by article code at VAT-inclusive prices
// confirmed, saved, printed and handed to the PDF program; a row whose VAT code the receipt
// cannot hold refused at "Conferma"; the header's back, print-only and abandon steps.

#include "sales/ambemr/tests/ambemr_fixture.h"

#include "common/report/print_file.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <filesystem>
#include <string>
#include <vector>

using forms::MsgResult;

namespace {

constexpr const char* iniziare = "Iniziare la stampa?";
constexpr const char* altraCopia = "Stampa altra copia";
constexpr const char* generare =
    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?";

} // namespace

TEST_F(ReceiptProgram, AReceiptIsSavedPrintedAndHandedToThePdfProgram)
{
    setCount(Slot::RicevuteFiscali, 0);
    amb::records::RecContatore slot = counter(Slot::RicevuteFiscali);
    slot.lastNumber = 11;
    writeCounter(Slot::RicevuteFiscali, slot);
    startProgram();
    EXPECT_EQ(start().caption(), "Emissione ricevute fiscali");
    EXPECT_EQ(start().magazzino.text(), "Scarico per vendita diretta");
    toHeader();
    EXPECT_EQ(rows().scorporo.value(), forms::CheckBox::Checked);
    enterRow(0, "vi", "2", "10", "12.20");
    EXPECT_EQ(rows().righe.righe[1].numart, 1);
    EXPECT_EQ(rows().righe.righe[1].iva, 1);
    rows().comando[amb::docedit::righeConferma].click();
    ASSERT_TRUE(header().visible());
    EXPECT_EQ(header().Text2[0].text(), "12");
    EXPECT_EQ(header().total[ambemr::totaleDocumento].caption(), "21,96 ");
    EXPECT_EQ(header().sca[0].text(), "21.96");
    header().Text2[0].setText("12/A");
    std::vector<std::string> started;
    program->runProgram = program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    host.answerWhenShown(iniziare, MsgResult::Yes);
    host.answerWhenShown(altraCopia, MsgResult::No);
    host.answerWhenShown(generare, MsgResult::Yes);
    header().comando[ambemr::testataConferma].click();
    EXPECT_TRUE(start().visible());
    EXPECT_FALSE(rows().visible());

    // Stored: slot 8, the record, the movement at the price without VAT, the stock.
    EXPECT_EQ(counter(Slot::RicevuteFiscali).count, 1);
    EXPECT_EQ(counter(Slot::RicevuteFiscali).lastNumber, 12);
    const auto r = readRecord<amb::records::RecFattura>("ambrelo.ric", 1);
    EXPECT_EQ(r.numero, "12/A      ");
    EXPECT_EQ(r.numcli, 1);
    EXPECT_EQ(r.link, 1.0f);
    const auto m = readRecord<amb::records::RecMovMag>("ambrelo.mag", 1);
    EXPECT_EQ(m.documento, "RF 12/A     ");
    EXPECT_DOUBLE_EQ(m.prezzo, 9.00);
    EXPECT_DOUBLE_EQ(m.marcatempo, r.marcatempo);
    const auto a = readRecord<amb::records::RecArticolo>("ambrelo.art", 1);
    EXPECT_DOUBLE_EQ(a.disponibile, 8);
    EXPECT_DOUBLE_EQ(a.importovendite, 18.00);
    EXPECT_TRUE(vb::fileExists(companyFile("r1")));
    // Printed, then handed over.
    EXPECT_TRUE(std::filesystem::exists(amb::report::printFilePath(install())));
    EXPECT_EQ(rows().stampata, 1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("ambrelo.lxr,c:\\ambdoc.rto,C:\\ric12.pdf,***"), std::string::npos)
        << started[0];
}

TEST_F(ReceiptProgram, ARowWithACodeTheReceiptCannotHoldIsRefusedAtConfirmation)
{
    startProgram();
    toHeader();
    enterRow(0, "vi", "1");
    rows().righe.righe[1].iva = 10; // as an article or the customer may give it
    rows().comando[amb::docedit::righeConferma].click();
    EXPECT_TRUE(rows().visible());
    EXPECT_FALSE(header().visible());
    ASSERT_FALSE(host.messages().empty());
    EXPECT_EQ(host.lastMessage().text.rfind("La riga 1 ha il codice iva 10,", 0), 0u)
        << host.lastMessage().text;
}

TEST_F(ReceiptProgram, TheHeaderGoesBackPrintsOnlyOrAbandonsWithoutStoring)
{
    startProgram();
    toHeader();
    enterRow(0, "vi", "1");
    rows().comando[amb::docedit::righeConferma].click();
    ASSERT_TRUE(header().visible());
    header().comando[ambemr::testataIndietro].click();
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(rows().righe.righe[1].numart, 1); // the rows as they were
    rows().comando[amb::docedit::righeConferma].click();
    host.answerWhenShown(iniziare, MsgResult::Yes);
    host.answerWhenShown(altraCopia, MsgResult::No);
    header().comando[ambemr::testataStampa].click();
    EXPECT_TRUE(header().visible());
    EXPECT_EQ(rows().stampata, 1);
    header().comando[ambemr::testataAnnulla].click();
    EXPECT_TRUE(start().visible());
    EXPECT_EQ(counter(Slot::RicevuteFiscali).count, 0);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 0);
    EXPECT_FALSE(vb::fileExists(companyFile("r1")));
}

// A copy declined at "Iniziare la stampa?" ends the copies: no other copy is offered after it,
// and with none printed no PDF either; a copy printed offers another, and one declined then
// ends them.
TEST_F(ReceiptProgram, ACopyDeclinedEndsTheCopiesWithoutOfferingAnother)
{
    struct Case
    {
        std::vector<MsgResult> answers;
        std::vector<std::string> asked;
        int stampata;
    };
    const Case cases[] = {
        {{MsgResult::No}, {iniziare}, 0},
        {{MsgResult::Yes, MsgResult::Yes, MsgResult::No, MsgResult::No},
         {iniziare, altraCopia, iniziare, generare},
         1},
    };
    startProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.size());
        toHeaderWithOneRow();
        program->runProgram =
            program->startProgram = [](const std::string&) { return vb::ProcessStatus{}; };
        for (size_t i = 0; i < c.answers.size(); ++i)
            host.answerNext(c.answers[i], c.asked[i]);
        host.clearMessages();
        header().comando[ambemr::testataConferma].click();
        EXPECT_TRUE(start().visible());
        std::vector<std::string> asked;
        for (const auto& m : host.messages())
            if (m.buttons == forms::MsgStyle::YesNo)
                asked.push_back(m.text);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(rows().stampata, c.stampata);
    }
}

// Five VAT codes: the printout has four lines, so the print is preceded by the warning; a No
// prints nothing, and no copy printed means no PDF, though the receipt is stored.
TEST_F(ReceiptProgram, MoreCodesThanThePrintoutHoldsAreWarnedOfBeforePrinting)
{
    writeTables([](amb::archives::CodeTables& t) {
        for (int c = 1; c <= 5; ++c)
            t.setVatCodeIssued(c, {std::to_string(20 + c), "", "", "", ""});
    });
    startProgram();
    toHeader();
    for (int r = 0; r < 5; ++r) {
        enterRow(r, "vi", "1");
        rows().righe.righe[static_cast<size_t>(r + 1)].iva = static_cast<int16_t>(r + 1);
    }
    rows().comando[amb::docedit::righeConferma].click();
    ASSERT_TRUE(header().visible());
    host.answerWhenShown(amb::report::avvisoCodiciNonElencati(rows().datistampa()), MsgResult::No);
    host.answerWhenShown(altraCopia, MsgResult::No);
    header().comando[ambemr::testataConferma].click();
    EXPECT_TRUE(start().visible());
    EXPECT_EQ(rows().stampata, 0);
    EXPECT_EQ(counter(Slot::RicevuteFiscali).count, 1);
    bool warned = false, asked = false;
    for (const auto& m : host.messages()) {
        warned = warned || m.text.rfind("Il documento usa più codici", 0) == 0;
        asked = asked || m.text == iniziare || m.text == generare;
    }
    EXPECT_TRUE(warned);
    EXPECT_FALSE(asked);
}

TEST_F(ReceiptProgram, EachNewReceiptTicksTheBarcodeReaderAsTheGeneralSettingSays)
{
    startProgram();
    for (int16_t autobarre : {1, 0, 1}) {
        SCOPED_TRACE(autobarre);
        program->settings().generale.autobarre = autobarre;
        toHeader();
        EXPECT_EQ(rows().righe.barcode.value(),
                  autobarre != 0 ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
        // Without the reader, the article list is on; with it, off.
        EXPECT_EQ(rows().righe.List1.enabled(), autobarre == 0);
        rows().comando[amb::docedit::righeAnnulla].click();
        ASSERT_TRUE(start().visible());
    }
}

// The number's box took 40 characters into the invoice's field of 10: what the person types
// is what the receipt keeps.
TEST_F(ReceiptProgram, TheTypedNumberTakesAtMostWhatTheReceiptKeeps)
{
    startProgram();
    toHeaderWithOneRow();
    forms::TextBox& numero = header().Text2[0];
    numero.setFocus();
    numero.setText("");
    numero.type("123456789012345");
    EXPECT_EQ(numero.text(), "1234567890");
}

TEST_F(ReceiptProgram, EnterInTheHeaderMovesFromTheNumberThroughTheDatesToEachDueAmount)
{
    startProgram();
    toHeaderWithOneRow();
    ambemr::Ambemrt& t = header();
    struct Case
    {
        forms::Control* from;
        forms::Control* to;
    };
    const Case cases[] = {
        {&t.Text2[0], &t.text3[2]}, {&t.text3[2], &t.text3[1]}, {&t.text3[1], &t.dsca[0]},
        {&t.dsca[0], &t.sca[0]},    {&t.sca[0], &t.dsca[1]},    {&t.dsca[3], &t.sca[3]},
        {&t.sca[2], &t.dsca[3]},    {&t.sca[3], &t.sca[3]},
    };
    for (const Case& c : cases) {
        c.from->userFocus();
        c.from->pressKey(forms::Key::Enter);
        EXPECT_EQ(program->app().focusedControl(), c.to) << c.from->name();
    }
    // Enter reaches no box as a character.
    EXPECT_EQ(t.sca[3].userKeyPress(forms::Key::Enter), 0);
    EXPECT_EQ(t.Text2[0].userKeyPress(forms::Key::Enter), 0);
}

// The calendar beside each due date of the header: a picked day goes into its box and is the
// receipt's due date; a date typed into the box shows in its calendar.
TEST_F(ReceiptProgram, ADueDatePickedFromItsCalendarIsTheReceiptsDueDate)
{
    startProgram();
    toHeaderWithOneRow();
    ambemr::Ambemrt& t = header();
    for (int i = 0; i < ambemr::scadenzeRicevuta; ++i)
        EXPECT_EQ(t.ddsca[i].visible(), i < 4) << i;
    EXPECT_EQ(t.ddsca[0].text(), t.dsca[0].text());

    t.ddsca[0].userPick({2031, 7, 15});
    EXPECT_EQ(t.dsca[0].text(), "15/07/2031");
    t.dsca[1].setText("03/09/2031");
    EXPECT_EQ(t.ddsca[1].text(), "03/09/2031");
    t.dsca[1].setText("");
    host.answerWhenShown(iniziare, MsgResult::No);
    host.answerWhenShown(altraCopia, MsgResult::No);
    host.answerWhenShown(generare, MsgResult::No);
    t.comando[ambemr::testataConferma].click();
    const auto r = readRecord<amb::records::RecFattura>("ambrelo.ric", 1);
    EXPECT_EQ(r.scadenza[0], "15072031");
}

// A new receipt's transport frame: "Inizio trasporto" today with its calendar on today; the
// order reference is a text and has no calendar beside it (one there showed 01/01/2000 and a
// day picked in it became the order reference).
TEST_F(ReceiptProgram, OnlyTheTransportStartHasItsCalendarAndItShowsToday)
{
    startProgram();
    ambemr::Ambemr& h = start();
    const std::string oggi = vb::today(install()).format();
    EXPECT_EQ(h.Text3[amb::docheader::casellaInizio].text(), oggi);
    EXPECT_TRUE(h.text5[1].visible());
    EXPECT_EQ(h.text5[1].text(), oggi);
    EXPECT_FALSE(h.text5[0].visible());
    EXPECT_EQ(h.Text3[amb::docheader::casellaOrdine].text(), "");
    h.text5[0].CloseUp();
    EXPECT_EQ(h.Text3[amb::docheader::casellaOrdine].text(), "");
    h.text5[1].setValue(forms::Date::fromVb(vb::Date::fromDmy(15, 3, 2024)));
    h.text5[1].CloseUp();
    EXPECT_EQ(h.Text3[amb::docheader::casellaInizio].text(), "15/03/2024");
}

// A customer the start window cannot read, browsed to, is said naming its file and no customer is
// shown; "Continua" reads it again (said again while it cannot be read) and opens the rows only
// once it is read.
TEST_F(ReceiptProgram, ACustomerTheStartWindowCannotReadIsSaidAndNoReceiptBegins)
{
    putCustomer(2, "BIANCHI SPA");
    startProgram();
    vb::RandomFile& cli = program->files().cli.file();
    ambtest::failReads(cli);
    host.clearMessages();
    start().HScroll1.setValue(2);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    EXPECT_EQ(start().Text2[0].text(), "");
    host.clearMessages();
    start().bottone[ambemr::bottoneContinua].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    EXPECT_FALSE(rows().visible());
    ASSERT_TRUE(cli.open(cli.path())); // reads again
    host.clearMessages();
    start().bottone[ambemr::bottoneContinua].click();
    EXPECT_TRUE(host.messages().empty());
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(program->numcliente, 2);
    EXPECT_EQ(start().Text2[0].text(), "BIANCHI SPA");
}

// The printout's article codes come from the article archive: one that cannot be read when the
// receipt prints is said naming it and nothing is printed (no copy with blank codes).
TEST_F(ReceiptProgram, AnArticleArchiveThatCannotBeReadAtPrintingIsSaidAndNothingIsPrinted)
{
    startProgram();
    toHeader();
    enterRow(0, "vi", "1");
    rows().comando[amb::docedit::righeConferma].click();
    ASSERT_TRUE(header().visible());
    ambtest::failReads(program->files().art.file());
    host.clearMessages();
    host.answerWhenShown(iniziare, MsgResult::Yes);
    host.answerWhenShown(altraCopia, MsgResult::No);
    header().comando[ambemr::testataStampa].click();
    EXPECT_EQ(rows().stampata, 0);
    EXPECT_FALSE(std::filesystem::exists(amb::report::printFilePath(install())));
    bool said = false, asked = false;
    for (const auto& m : host.messages()) {
        said = said || m.text.find(companyFile("ambrelo.art")) != std::string::npos;
        asked = asked || m.text == iniziare;
    }
    EXPECT_TRUE(said);
    EXPECT_FALSE(asked);
    // Readable again, the copy prints.
    ASSERT_TRUE(program->files().art.file().open(program->files().art.path()));
    header().comando[ambemr::testataStampa].click();
    EXPECT_EQ(rows().stampata, 1);
    EXPECT_TRUE(std::filesystem::exists(amb::report::printFilePath(install())));
}

// The header of a receipt takes its payment term from the customer, read as it opens: a customer
// that cannot be read then is said naming its file, the header does not open and the rows stay
// as typed; nothing is written. Readable again, the header opens on the customer's term.
TEST_F(ReceiptProgram, AHeaderWhoseCustomerCannotBeReadIsSaidAndNotOpened)
{
    startProgram();
    toHeader();
    enterRow(0, "vi", "1");
    const auto files = [this] {
        return readBytes(companyFile("ambrelo.tot")) + "|" + readBytes(companyFile("ambrelo.mag"));
    };
    const std::string before = files();
    vb::RandomFile& cli = program->files().cli.file();
    ambtest::failReads(cli);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    rows().comando[amb::docedit::righeConferma].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    EXPECT_FALSE(header().visible());
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(rows().righe.righe[1].numart, 1);
    EXPECT_FALSE(cli.err());
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(vb::fileExists(companyFile("r1")));
    ASSERT_TRUE(cli.open(cli.path())); // reads again
    host.clearMessages();
    rows().comando[amb::docedit::righeConferma].click();
    EXPECT_TRUE(host.messages().empty());
    ASSERT_TRUE(header().visible());
    EXPECT_EQ(header().Combo1.listIndex(), 0);
}
