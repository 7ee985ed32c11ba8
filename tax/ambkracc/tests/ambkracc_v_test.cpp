// The payment window: the instalments falling due in a period, their marks, the recording of
// the paid dates into the second records and the entry proposed in the movement form.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include "common/ambinc/ambxord.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cstdio>

namespace {

using ambtest::fattura;
using forms::MsgResult;

// The tests hand these texts to answerNext, so an answer is tied to the question it is meant for,
// and they must match the program's wording to the letter. Registering asks for the confirmation
// first; then, without the general ledger, it reports that the work is done, and with it, asks
// whether to make the entry. A Yes there leads on to the movement form, whose button 1 stores the
// entry in the journal and adds it to the accounts' progressives.
constexpr const char* conferma =
    "Confermi il versamento delle ritenute d'acconto per le fatture selezionate?";
constexpr const char* eseguita = "Operazione eseguita. Premere un tasto per proseguire.";
constexpr const char* registrazione =
    "Operazione eseguita. Desideri generare la registrazione in contabilità ordinaria?";

// Drives the payment window through its own boxes and buttons, then checks the grid, the messages
// and the bytes on disk. Row 0 is the heading, so numerorighe is one more than the instalments
// listed, and a list without any has 1.
class PaymentWindow : public ambtest::WithholdingProgram
{
protected:
    // The archives are put first, as the opening makes the list. The ASSERT ends this helper
    // alone, not the test that called it.
    void open()
    {
        startProgram();
        main().bottone[ambkracc::bottoneVersamento].click();
        ASSERT_TRUE(payment().visible());
    }
    std::string at(int r, int c) { return cell(payment().elenco, r, c); }
    // The dates take effect through the button, which makes the list anew.
    void period(const std::string& from, const std::string& to)
    {
        payment().text1[0].setText(from);
        payment().text1[1].setText(to);
        payment().bottone[ambkracc::versamentoRicalcola].click();
    }
    // Writes the cell directly, so the mark gets the value given whatever it was before; a user's
    // click would switch it instead.
    void mark(int r, const char* value) { payment().elenco.setTextMatrix(r, 6, value); }
};

// The five rows come from four invoices. F1 gives two, and its second leaves number, name and
// gross blank, so columns 7 and 8, record and instalment, tell which one a row stands for. F2
// gives just its second, the first being paid already. The credit note's withholding is negative
// here but its gross is not, unlike in the main window.
TEST_F(PaymentWindow, TheUnpaidInstalmentsDueInThePeriodAreListedOnePerRow)
{
    putSupplier(1, "Rossi Studio");
    ambtest::Fattura due = fattura(1, "F1", 1000, {200, 100, 0, 0}, {"15062024", "16072024"});
    ambtest::Fattura pagata = fattura(1, "F2", 500, {50, 60, 0, 0}, {"01012024", "31122024"});
    pagata.h2.versritenuta[0] = "10012024";
    ambtest::Fattura nota = fattura(1, "NC", 300, {30, 0, 0, 0}, {"20062024"}, 2);
    nota.h.notacredito = 1;
    ambtest::Fattura codiceZero = fattura(1, "C0", 100, {10, 0, 0, 0}, {"20062024"}, 0);
    putReceived({due, pagata, nota, codiceZero});
    open();
    // The default period is the working year; the payment date is today.
    EXPECT_EQ(payment().text1[0].text(), "01/01/2024");
    EXPECT_EQ(payment().text1[1].text(), "31/12/2024");
    EXPECT_EQ(payment().text1[2].text(), "15/06/2024");
    const struct
    {
        const char* numero;
        const char* lordo;
        const char* ritenuta;
        const char* scadenza;
        const char* record;
        const char* rata;
    } rows[] = {
        {"F1", "1.000,00", "200,00", "15/06/2024", "1", "1"},
        {"", "", "100,00", "16/07/2024", "1", "2"},
        {"F2", "500,00", "60,00", "31/12/2024", "2", "2"},
        {"NC", "300,00", "-30,00", "20/06/2024", "3", "1"},
        {"C0", "100,00", "10,00", "20/06/2024", "4", "1"},
    };
    int r = 0;
    for (const auto& x : rows) {
        ++r;
        SCOPED_TRACE(r);
        EXPECT_EQ(at(r, 0), x.numero);
        EXPECT_EQ(at(r, 2), *x.numero ? "Rossi Studio" : "");
        EXPECT_EQ(at(r, 3), x.lordo);
        EXPECT_EQ(at(r, 4), x.ritenuta);
        EXPECT_EQ(at(r, 5), x.scadenza);
        EXPECT_EQ(at(r, 6), "SI");
        EXPECT_EQ(at(r, 7), x.record);
        EXPECT_EQ(at(r, 8), x.rata);
        EXPECT_EQ(at(r, 9), "0");
    }
    // Five instalments and the heading make 6, while the grid keeps its 28 rows for a short list.
    EXPECT_EQ(payment().numerorighe, 6);
    EXPECT_EQ(payment().elenco.rows(), 28);

    // Both bounds count; reversed bounds list nothing.
    period("15/06/2024", "16/07/2024");
    EXPECT_EQ(at(1, 5), "15/06/2024");
    EXPECT_EQ(at(2, 5), "16/07/2024");
    // F1's two instalments fall on the bounds themselves and NC and C0 on 20/06 between them,
    // which with the heading makes 5; F2, due on 31/12, drops out.
    EXPECT_EQ(payment().numerorighe, 5);
    period("16/07/2024", "15/06/2024");
    EXPECT_EQ(payment().numerorighe, 1);

    // A tribute code lists only its invoices; code 0 only under all codes.
    period("01/01/2024", "31/12/2024");
    // Choosing a code makes the list again without the button. Index 2 leaves NC, the one invoice
    // with code 2.
    payment().Combo1.setListIndex(2);
    EXPECT_EQ(at(1, 0), "NC");
    EXPECT_EQ(payment().numerorighe, 2);
    payment().Combo1.setListIndex(1);
    // Code 1 has F1's two instalments and F2's one, so 3 rows and the heading; row 3 is F2's.
    EXPECT_EQ(payment().numerorighe, 4);
    EXPECT_NE(at(3, 0), "C0");
}

// With the heading, 27 instalments fill the 28 rows exactly and 30 need 31. Of 25,000 the last
// finds no room: 24,999 are listed and the grid stands at 25,000 rows.
TEST_F(PaymentWindow, TheGridHasRoomForAShortListAndGrowsWithALongOne)
{
    // Past the grid's 25,000 rows the instalments are not listed.
    for (const int count : {27, 30, 25000}) {
        SCOPED_TRACE(count);
        const int listed = std::min(count, 24999);
        std::vector<ambtest::Fattura> many;
        for (int i = 0; i < count; ++i)
            many.push_back(fattura(1, "F" + std::to_string(i), 100, {10, 0, 0, 0}, {"20062024"}));
        putReceived(many);
        // The first round opens the window; the later ones replace the invoices under the running
        // program and have the list made again, so the grid must also grow while in use.
        if (!program) {
            open();
        } else {
            payment().bottone[ambkracc::versamentoRicalcola].click();
        }
        EXPECT_EQ(payment().elenco.rows(), listed + 1);
        EXPECT_EQ(payment().numerorighe, listed + 1);
        EXPECT_EQ(at(listed, ambkracc::colonnaRecord), std::to_string(listed));
        // The numbers start from F0, so row 27 shows record 27 with number F26.
        EXPECT_EQ(at(listed, 0), "F" + std::to_string(listed - 1));
    }
}

TEST_F(PaymentWindow, MarkedInstalmentsGetThePaidDateAndOnlyThatFieldChanges)
{
    putReceived({fattura(1, "F1", 1000, {200, 150, 100, 0}, {"05062024", "05062024", "05062024"})});
    const std::string before = readBytes(companyFile("ambrelo.f2r"));
    open();
    payment().text1[2].setText("05/06/2024");
    ASSERT_EQ(payment().numerorighe, 4);
    // The click is in column 1, away from the mark, and still switches the mark of row 2.
    payment().elenco.userClickCell(2, 1);
    EXPECT_EQ(at(2, 6), "NO");
    host.answerNext(MsgResult::Yes, conferma);
    payment().bottone[ambkracc::versamentoRegistra].click();
    EXPECT_EQ(host.lastMessage().text, eseguita);
    EXPECT_FALSE(payment().visible());
    // The first and third instalments are paid, 200 + 100; the 150 set to NO is left out.
    EXPECT_DOUBLE_EQ(payment().totaleversato(), 300);

    std::string expected = before;
    // The paid dates lie side by side, 8 bytes each: the first at 462, the third at 478. The
    // second, at 470, must stay as it was, and so must every other byte of the file.
    expected.replace(462, 8, "05062024");
    expected.replace(478, 8, "05062024");
    EXPECT_EQ(readBytes(companyFile("ambrelo.f2r")), expected);
}

TEST_F(PaymentWindow, ACreditNotesInstalmentLowersThePaidTotal)
{
    ambtest::Fattura nota = fattura(1, "NC", 300, {50, 0, 0, 0}, {"05062024"});
    nota.h.notacredito = 1;
    putReceived({fattura(1, "F1", 1000, {200, 0, 0, 0}, {"05062024"}), nota});
    open();
    host.answerNext(MsgResult::Yes, conferma);
    payment().bottone[ambkracc::versamentoRegistra].click();
    // 200 less the credit note's 50. Its instalment still gets a paid date, that of the working
    // day, because the payment date was left as proposed.
    EXPECT_DOUBLE_EQ(payment().totaleversato(), 150);
    EXPECT_EQ(second(2).versritenuta[0], "15062024");
}

TEST_F(PaymentWindow, NoConfirmationChangesNothing)
{
    putReceived({fattura(1, "F1", 1000, {200, 0, 0, 0}, {"05062024"})});
    const std::string before = readBytes(companyFile("ambrelo.f2r"));
    open();
    host.answerNext(MsgResult::No, conferma);
    payment().bottone[ambkracc::versamentoRegistra].click();
    // The window stays open with its list after a No, so the user can go on from there.
    EXPECT_TRUE(payment().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.f2r")), before);
}

TEST_F(PaymentWindow, AFailedWriteStopsTheRecordingNamesTheFileAndPutsBackThePaidDates)
{
    putReceived({fattura(1, "F1", 1000, {200, 0, 0, 0}, {"05062024"}),
                 fattura(1, "F2", 1000, {100, 0, 0, 0}, {"05062024"})});
    const std::string before = readBytes(companyFile("ambrelo.f2r"));
    open();
    host.answerNext(MsgResult::Yes, conferma);
    {
        // Record 1 can be written and record 2 cannot, so the failure comes halfway through the
        // recording. The date already stored in record 1 must then be taken back for the file to
        // equal its first state.
        ambtest::FileSizeLimit limit(1000); // record 2 lies past it
        // Without a working limit both writes would succeed and the test would say nothing about
        // failures.
        ASSERT_TRUE(limit.active());
        payment().bottone[ambkracc::versamentoRegistra].click();
    }
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.f2r"), std::string::npos)
        << host.lastMessage().text;
    // Looks through all the messages, since a report of success before the error would mislead the
    // user just as much.
    for (const auto& m : host.messages())
        EXPECT_NE(m.text, eseguita);
    EXPECT_TRUE(payment().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.f2r")), before);
}

TEST_F(PaymentWindow, WithTheLedgerThePaymentsEntryIsProposedAndStored)
{
    // This line installs the general ledger, without which the question about the entry does not
    // come.
    writeText(programFile("ambrelo.prg"), {"=PIA"});
    writeTables([](amb::archives::CodeTables& t) {
        t.setDefaultAccount(amb::archives::DefaultAccount::Cassa, "18010001");
        t.setDefaultAccount(amb::archives::DefaultAccount::RitenutaAcquisti, "42050003");
        t.setPostingDescription(amb::archives::PostingDescription::VersamentoRitenute,
                                "Versamento ritenute d'acconto");
    });
    putAccounts({"18010001", "42050003"});
    // With four entries counted already, the new one must become number 5 and go to record 5 of
    // the journal.
    setCount(Slot::MovimentiContabili, 4);
    putReceived({fattura(1, "F1", 1000, {150.5, 0, 0, 0}, {"05062024"})});
    const std::string conti = readBytes(companyFile("ambrelo.con"));
    const std::string contatori = readBytes(companyFile("ambrelo.tot"));
    open();
    host.answerNext(MsgResult::Yes, conferma);
    host.answerNext(MsgResult::Yes, registrazione);
    payment().bottone[ambkracc::versamentoRegistra].click();
    amb::ambinc::Ambxord& m = program->ambxord();
    ASSERT_TRUE(m.visible());
    EXPECT_FALSE(payment().visible());
    // The form's rows count from 0 and take the amount as plain text with a point, 150.5. The
    // withholding account is debited and the cash account credited, so the entry balances.
    const struct
    {
        int r;
        const char *cn1, *cn2, *cn3, *dare, *avere;
    } rows[] = {{0, "42", "05", "0003", "150.5", ""}, {1, "18", "01", "0001", "", "150.5"}};
    for (const auto& x : rows) {
        SCOPED_TRACE(x.r);
        EXPECT_EQ(m.cn1[x.r].text(), x.cn1);
        EXPECT_EQ(m.cn2[x.r].text(), x.cn2);
        EXPECT_EQ(m.cn3[x.r].text(), x.cn3);
        EXPECT_EQ(m.dare[x.r].text(), x.dare);
        EXPECT_EQ(m.avere[x.r].text(), x.avere);
    }
    EXPECT_EQ(m.Text1[0].text(), "Versamento ritenute d'acconto");
    EXPECT_EQ(m.text2.text(), "15/06/2024");

    m.bottone[1].click();
    EXPECT_FALSE(m.visible());
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 5);
    EXPECT_EQ(counter(Slot::MovimentiContabili).changed, 1);
    const auto e = readRecord<amb::records::RecMovimento>("ambrelo.gio", 5);
    // The form shows the date as 15/06/2024; the journal holds it year first. Its riga counts from
    // 1, so riga(1) is the form's row 0.
    EXPECT_EQ(e.data, "20240615");
    EXPECT_EQ(vb::trim(e.descrizione), "Versamento ritenute d'acconto");
    EXPECT_EQ(e.tipo, 0);
    EXPECT_EQ(e.collegamento, 0);
    EXPECT_EQ(e.riga(1).segno, 0);
    EXPECT_EQ(e.riga(1).conto, "42050003");
    EXPECT_DOUBLE_EQ(e.riga(1).importo, 150.5);
    EXPECT_EQ(e.riga(2).segno, 1);
    EXPECT_EQ(e.riga(2).conto, "18010001");
    EXPECT_DOUBLE_EQ(e.riga(2).importo, 150.5);
    EXPECT_EQ(vb::trim(e.riga(3).conto), "");
    const auto cassa = readRecord<amb::records::RecConto>("ambrelo.con", 1);
    const auto ritenute = readRecord<amb::records::RecConto>("ambrelo.con", 2);
    EXPECT_DOUBLE_EQ(cassa.progavere, 150.5);
    EXPECT_DOUBLE_EQ(cassa.progdare, 0);
    EXPECT_DOUBLE_EQ(ritenute.progdare, 150.5);

    // The bytes, laid out by hand from the record layouts: the entry at record 5, the
    // accounts with only their progressive debit (58) or credit (66) changed, slot 13 with
    // count 5 and its flag 1.
    std::string entry(296, '\0');
    // Pads with blanks or cuts to the field's width, so a replacement cannot move the fields after
    // it.
    auto text = [&](size_t at, const std::string& t, size_t width) {
        entry.replace(at, width, (t + std::string(width, ' ')).substr(0, width));
    };
    // The 8 bytes of the double as they lie in memory, which is the form the files hold amounts
    // in.
    auto number = [](double v) { return std::string(reinterpret_cast<const char*>(&v), 8); };
    text(0, "20240615", 8);
    text(8, "Versamento ritenute d'acconto", 40);
    text(50, "", 20);
    entry[70] = 0; // row 1: debit on the withholding account
    text(72, "42050003", 8);
    entry.replace(80, 8, number(150.5));
    entry[88] = 1; // row 2: credit on the cash account
    text(90, "18010001", 8);
    entry.replace(98, 8, number(150.5));
    // A row takes 18 bytes from byte 70: sign 2, account 8, amount 8. Row 3's account is thus at
    // 72 + 36 = 108, and the tenth row ends at byte 249.
    for (size_t r = 2; r < 10; ++r)
        text(72 + 18 * r, "", 8); // rows without account: blank code, 0
    entry[262] = '0'; // no invoice link; 250 to 253 and 263 to 295 stay zero
    const std::string gio = readBytes(companyFile("ambrelo.gio"));
    ASSERT_EQ(gio.size(), 5u * 296);
    EXPECT_EQ(gio.substr(4 * 296), entry);
    std::string expectedCon = conti;
    // An account record is 150 bytes. Cash is record 1, with its credit at byte 66; the
    // withholding account is record 2, with its debit at 150 + 58 = 208.
    expectedCon.replace(0 * 150 + 66, 8, number(150.5));
    expectedCon.replace(1 * 150 + 58, 8, number(150.5));
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")), expectedCon);
    std::string expectedTot = contatori;
    // Slots are 12 bytes, so slot 13 starts at 144. The length 4 is given because the text
    // contains zero bytes, at the first of which the string would otherwise end.
    expectedTot.replace(12 * 12, 4, std::string("\x05\x00\x01\x00", 4));
    EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), expectedTot);
}

TEST_F(PaymentWindow, AfterARunOfPaymentsTheProgressivesEqualTheJournalsRowsReadFromOutside)
{
    AMB_NEED_TOOLS("python3");
    writeText(programFile("ambrelo.prg"), {"=PIA"});
    writeTables([](amb::archives::CodeTables& t) {
        t.setDefaultAccount(amb::archives::DefaultAccount::Cassa, "18010001");
        t.setDefaultAccount(amb::archives::DefaultAccount::RitenutaAcquisti, "42050003");
    });
    putAccounts({"18010001", "42050003"});
    ambtest::Fattura nota = fattura(1, "NC", 300, {20.1, 0, 0, 0}, {"05062024"});
    nota.h.notacredito = 1;
    putReceived({fattura(1, "F1", 1000, {200, 33.3, 0, 0}, {"05062024", "06062024"}),
                 fattura(1, "F2", 1000, {150.25, 0, 0, 0}, {"07062024"}), nota});
    startProgram();
    // A paid instalment is gone from the next list, so row 1 is each time the first one still due.
    // The rounds pay 200, then 33.3 + 150.25, then the credit note's -20.1.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        main().bottone[ambkracc::bottoneVersamento].click();
        ASSERT_GT(payment().numerorighe, 1);
        // The first instalment listed, then the next two together, then the rest.
        payment().bottone[ambkracc::versamentoTogliTutte].click();
        // Round 1 marks two rows, the others one. The bound on numerorighe keeps the marks on rows
        // that hold an instalment.
        for (int r = 1; r < payment().numerorighe && r <= (round == 1 ? 2 : 1); ++r)
            mark(r, "SI");
        if (round == 2)
            payment().bottone[ambkracc::versamentoSegnaTutte].click();
        host.answerNext(MsgResult::Yes, conferma);
        host.answerNext(MsgResult::Yes, registrazione);
        payment().bottone[ambkracc::versamentoRegistra].click();
        ASSERT_TRUE(program->ambxord().visible());
        program->ambxord().bottone[1].click();
        ASSERT_FALSE(program->ambxord().visible());
    }
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 3);
    // The script reads the company's folder while the program is still running, so the figures
    // must be in the files by now and not just in memory.
    const std::string command =
        "python3 " AMBKRACC_TEST_DATA "/progressives.py '" + install().companyFolder(0) + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    // The output is read to its end before pclose, which waits for the script and gives its exit
    // status.
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(out, "ok\n");
    // The withholding account: 200 and 33.3 + 150.25 in debit; the credit note's -20.1 goes
    // to the credit side.
    const auto ritenute = readRecord<amb::records::RecConto>("ambrelo.con", 2);
    // Amounts such as 33.3 have no exact binary form, so the sums are compared within a small
    // margin.
    EXPECT_NEAR(ritenute.progdare, 383.55, 1e-9);
    EXPECT_NEAR(ritenute.progavere, 20.1, 1e-9);
}

} // namespace

// The close box shows the main window, asking first while the payment date, the means or a mark
// was changed since the window listed the instalments; No keeps the window as it is. Unchanged,
// or once the list is made again, it closes unasked.
TEST_F(PaymentWindow, TheCloseBoxAsksBeforeItDropsThePaymentBeingPrepared)
{
    putSupplier(1, "Rossi Studio");
    putReceived({fattura(1, "F1", 1000, {200, 0, 0, 0}, {"15062024"})});
    open();
    // Counts the messages before and after the close, so earlier ones do not matter; the window
    // must also be unloaded, not merely hidden.
    const auto closesUnasked = [this](const char* when) {
        SCOPED_TRACE(when);
        const size_t before = host.messages().size();
        payment().userClose();
        EXPECT_FALSE(payment().loaded());
        EXPECT_TRUE(main().visible());
        EXPECT_EQ(host.messages().size(), before) << host.lastMessage().text;
    };
    closesUnasked("as listed");

    // Each change comes with a check that it still stands, which shows that a No left the window
    // untouched.
    const struct
    {
        const char* what;
        std::function<void()> change;
        std::function<bool()> kept;
    } changes[] = {
        {"the payment date", [this] { payment().text1[2].setText("20/06/2024"); },
         [this] { return payment().text1[2].text() == "20/06/2024"; }},
        {"the means", [this] { payment().Combo2.setListIndex(1); },
         [this] { return payment().Combo2.listIndex() == 1; }},
        {"a mark", [this] { mark(1, "NO"); }, [this] { return at(1, 6) == "NO"; }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // The window is opened afresh for each change, so the question can come from that change
        // alone.
        main().bottone[ambkracc::bottoneVersamento].click();
        ASSERT_TRUE(payment().visible());
        c.change();
        EXPECT_EQ(ambtest::changedCloseBoxFaults(payment(), main(), host, c.kept),
                  std::vector<std::string>{});
        EXPECT_FALSE(payment().loaded());
    }

    main().bottone[ambkracc::bottoneVersamento].click();
    mark(1, "NO");
    // Making the list again drops the mark set to NO, so nothing is left to lose and the close
    // must not ask.
    payment().bottone[ambkracc::versamentoRicalcola].click();
    closesUnasked("listed again");
}
