// The settlement window: the totals of a period over the archives, the residues saved and
// reloaded, the residue table, the typed values kept until the main window shows the window
// again, the F24 hand-over and its failures.

#include "tax/ambiva/tests/ambiva_fixture.h"
#include "tax/ambiva/tests/residue_read.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "tax/ambiva/f24_handover.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

using ambtest::fattura;
using ambtest::notaCredito;
using namespace ambiva;

// The tests reach the settlement through the main window's button, as a user would, since that way
// of showing it also loads the archives and clears the typed values. Its boxes are addressed by
// the indices of the ambiva namespace.
class Settlement : public ambtest::VatProgram
{
protected:
    // The first quarter of 2024: an invoice of 15/02 (VAT 220), a credit note of 10/03 (22), a
    // deleted invoice (100), a received invoice of 05/03 (110 at 40 % deductible) and takings
    // of 1220.00 at 22 %.
    void firstQuarter()
    {
        putCodes(1, "22", "40");
        ambtest::Fattura deleted = fattura("20240120", 100);
        deleted.h.eliminata = 1;
        putIssued({fattura("20240215", 220), notaCredito("20240310", 22), deleted});
        putReceived({fattura("20240305", 110)});
        putTakings(2024, 1, 31, 1220);
    }
    void open()
    {
        startProgram();
        main().bottone[bottoneLiquidazione].click();
        ASSERT_TRUE(settlement().visible());
    }
    // Changing the period asks whether to save the residue of the period being left, so the answer
    // is queued before the selection changes. It therefore concerns the old period, not the one at
    // the given position.
    void choose(int position, forms::MsgResult answer = forms::MsgResult::No)
    {
        host.answerNext(answer, "Salvare il residuo del periodo?");
        settlement().Combo1.setListIndex(position);
    }
    void type(int i, const std::string& text)
    {
        settlement().Text1[i].setFocus();
        settlement().Text1[i].userEdit(text);
        // The focus has to go to a different box, so that the typed one is left as it would be by
        // a user. The credits box is the usual target, and the residue box serves when the credits
        // themselves were typed.
        settlement().Text1[crediti == i ? residuo : crediti].setFocus();
    }
};

// Worked by hand: sales 220 - 22 = 198, takings 1220 x 22 / 122 = 220, together 418 due. Of the
// 110 on purchases 60 %, or 66, is not deductible, leaving a credit of 44. The result is 418 - 44
// = 374, the interest at 1 % is 3.74 and 377.74 is to be paid. As an amount is due, the box to
// carry forward stays empty.
TEST_F(Settlement, TheFirstQuarterAddsSalesTakingsAndPurchasesOfTheCompany)
{
    firstQuarter();
    open();
    EXPECT_EQ(settlement().Combo1.listIndex(), 0);
    EXPECT_EQ(settlement().anno.text(), "2024");
    const std::vector<std::pair<int, std::string>> expected = {
        {vendite, "198"},      {corrispettivi, "220"}, {debito, "418"},    {acquisti, "110"},
        {nondetraibile, "66"}, {credito, "44"},        {risultato, "374"}, {interessi, "3.74"},
        {daversare, "377.74"}, {dariportare, ""},      {agricoltura, "0"}};
    for (const auto& [i, text] : expected)
        EXPECT_EQ(box(i), text) << "box " << i;
    EXPECT_EQ(settlement().magg.value(), 1);
}

TEST_F(Settlement, AnOutsideDecimalComputationOfTheArchivesGivesTheSameSheet)
{
    AMB_NEED_TOOLS("python3");
    firstQuarter();
    open();
    // The script gets the company folder, the year, the rate, the deductible percentage and the
    // interest rate, and works from the same files the program has read. The folder is quoted
    // because its path may hold spaces.
    const std::string command = "python3 " AMBIVA_TEST_DATA "/first_quarter.py '" +
                                install().companyFolder(0) + "' 2024 22 40 1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    // The exit status is checked before the output is used, so a script that failed is reported as
    // such and not as a difference in the figures.
    ASSERT_EQ(::pclose(pipe), 0) << out;
    std::istringstream lines(out);
    // The script prints one amount per line in this order, so the list of boxes and the script
    // must be changed together. Amounts are compared as numbers, since the two sides may write
    // them differently.
    for (int i : {vendite, corrispettivi, debito, acquisti, nondetraibile, credito, risultato,
                  interessi, daversare}) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << out;
        EXPECT_DOUBLE_EQ(importoDi(box(i)), importoDi(line)) << "box " << i << "\n" << out;
    }
}

// The December advance stops at the 20th: a sale of the 22nd adds no VAT of its own, but its
// flat-rate agricultural amount still counts, through the settlement's own pass.
TEST_F(Settlement, TheDecemberAdvanceKeepsTheFlatRateAmountOfASaleAfterTheTwentieth)
{
    putCodes(1, "22", "100");
    // The last argument is the flat-rate percentage: 4 % of the taxable 1000 of the sale of the
    // 22nd gives the 40 expected below. The sale's own VAT of 100 is left out, and the box shows
    // the 22 of the 10th.
    putCodes(2, "10", "100", "4");
    putIssued({fattura("20241210", 22, 1, 100), fattura("20241222", 100, 2, 1000)});
    open();
    settlement().anno.setText("2024");
    choose(accontoMensile);
    EXPECT_EQ(box(vendite), "22");
    EXPECT_EQ(box(agricoltura), "40");
}

TEST_F(Settlement, TheSecondCompanyCountsOnlyWhileJoined)
{
    installation().addCompany(3, "ANNO PRECEDENTE");
    // An ordinary invoice of the joined company, in the same quarter. Its 50 must not appear even
    // while the company is joined.
    putIssued({fattura("20240115", 50)}, 3);
    ambtest::Fattura deferred = fattura("20231010", 80);
    deferred.h.ivadifferita = "1";
    // Deferred VAT: of an invoice of 2023, 30 falls due in February 2024, written month first as
    // "022024". This share, and not the invoice's 80, is what the joined company adds to the first
    // quarter.
    deferred.h2.ivacompetenza[0] = 30;
    deferred.h2.periodoiva[0] = "022024";
    putIssued({deferred}, 3);
    startProgram();
    main().Combo1.setListIndex(1);
    main().prec.setValue(1);
    main().bottone[bottoneLiquidazione].click();
    EXPECT_EQ(box(vendite), "30");
    host.answerNext(forms::MsgResult::No, "Salvare il residuo del periodo?");
    settlement().bottone[bottoneEsci].click();
    // The join is undone in the main window, and the settlement opened again without the second
    // company finds no sales at all.
    main().prec.setValue(0);
    main().bottone[bottoneLiquidazione].click();
    EXPECT_EQ(box(vendite), "0");
}

TEST_F(Settlement, AYearBoxThatIsNoFourDigitYearReadsAndMakesNoTakingsFile)
{
    putCodes(1, "22", "100");
    putTakings(2024, 2, 1, 122);
    open();
    EXPECT_EQ(box(corrispettivi), "22");
    // Too short, empty, and a letter o in place of a zero. Enter makes the window work out the
    // sheet again, and the key is used up, so it comes back as 0.
    for (const char* text : {"24", "", "2o24"}) {
        settlement().anno.setText(text);
        int enter = 13;
        settlement().anno.KeyPress(enter);
        EXPECT_EQ(enter, 0);
        EXPECT_EQ(box(corrispettivi), "0") << text;
    }
    vb::Err err;
    // The pattern would also match a year-less ambrelo.cor, so this check has to come before the
    // year 2019 below, which makes that file.
    EXPECT_EQ(vb::listFolder(err, install().companyFolder(0), "amb*.cor"),
              std::vector<std::string>{"amb2024.cor"});
    // A four-digit year without its file reads the year-less file, made empty.
    settlement().anno.setText("2019");
    int enter = 13;
    settlement().anno.KeyPress(enter);
    EXPECT_EQ(box(corrispettivi), "0");
    EXPECT_TRUE(exists(companyFile("ambrelo.cor")));
}

TEST_F(Settlement, TheDecemberAdvanceCutsTheTakingsAfterTheTwentieth)
{
    putCodes(1, "22", "100");
    // The VAT is 22 on 20 December, 44 on the 21st and 22 on 30 November. The monthly advance sees
    // the first alone, 22; the quarterly one adds November, 44. Position 16 takes the whole of
    // December, 22 + 44 = 66, and the yearly settlement all three, 88.
    putTakings(2024, 12, 20, 122);
    putTakings(2024, 12, 21, 244);
    putTakings(2024, 11, 30, 122);
    open();
    const struct
    {
        int posizione;
        const char* corrispettivi;
    } cases[] = {{accontoMensile, "22"}, {accontoTrimestrale, "44"}, {16, "66"}, {annuale, "88"}};
    for (const auto& c : cases) {
        choose(c.posizione);
        EXPECT_EQ(box(corrispettivi), c.corrispettivi) << c.posizione;
        // The label goes with the two advances and must disappear again for the other periods.
        EXPECT_EQ(settlement().Labix.visible(),
                  c.posizione == accontoMensile || c.posizione == accontoTrimestrale);
    }
}

TEST_F(Settlement, ASavedResidueIsOnDiskAtOnceAndLoadsIntoTheNextPeriod)
{
    putCodes(1, "22", "100");
    putReceived({fattura("20240210", 120.5)});
    open();
    EXPECT_EQ(box(dariportare), "-120.5");
    // Leaving the first quarter with Yes stores its credit as the residue entering the second. It
    // goes to slot 4 with its sign turned, 120.5 for the -120.5 shown, and slot 1, which enters
    // the first quarter, stays at 0. The file is read while the window is still open, so a save
    // put off until closing would fail here.
    choose(1, forms::MsgResult::Yes);
    EXPECT_EQ(host.lastMessage().text, "Salvare il residuo del periodo?");
    const Residui onDisk = ambtest::residuiSalvati(companyFile("ambrelo.res"));
    EXPECT_EQ(onDisk.slot[1], 0);
    EXPECT_EQ(onDisk.slot[4], 120.5);
    EXPECT_EQ(box(residuo), "120.5");
    // The December advance leaves the residue entering the fourth quarter alone.
    choose(accontoTrimestrale, forms::MsgResult::No);
    // The Yes answers for the advance being left, not for the fourth quarter being chosen.
    choose(3, forms::MsgResult::Yes);
    EXPECT_EQ(ambtest::residuiSalvati(companyFile("ambrelo.res")).slot[10], 0);
}

TEST_F(Settlement, AResidueFileThatCannotBeWrittenIsSaidNamingIt)
{
    open();
    vb::Err err;
    // The folder is made after the window has opened, so the table was loaded without trouble and
    // it is the write that fails. Put there earlier, it would stop the reading instead, which
    // another test covers.
    ASSERT_TRUE(vb::makeFolders(err, companyFile("ambrelo.res")));
    host.clearMessages();
    choose(1, forms::MsgResult::Yes);
    // The question and then the failure, so the last message is the one that names the file.
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_NE(host.lastMessage().text.find("ambrelo.res"), std::string::npos)
        << host.lastMessage().text;
}

TEST_F(Settlement, TheResidueTableIsWrittenOnLeavingItAndCreaPdfComesBack)
{
    // Two lines, with a leading space and a decimal comma, are enough: the missing ones count as
    // zero. In the boxes the amount appears with a decimal point.
    writeText(companyFile("ambrelo.res"), {" 1250,5", "-3"});
    open();
    EXPECT_EQ(box(residuo), "1250.5");
    settlement().bottone[bottoneTabellaResidui].click();
    EXPECT_TRUE(settlement().visres.visible());
    EXPECT_FALSE(settlement().bottone[bottoneCreaPdf].visible());
    EXPECT_TRUE(settlement().bottone[bottoneIndietro].visible());
    EXPECT_EQ(settlement().Text3[0].text(), "1250.5");
    EXPECT_EQ(settlement().Text3[1].text(), "-3");
    // The table's boxes count from 0 and the slots from 1, so box 12 is slot 13. "1.250,50" has a
    // thousands point and a decimal comma and must be stored as 1250.5, while text that is no
    // number becomes 0.
    settlement().Text3[12].setText("1.250,50");
    settlement().Text3[2].setText("abc");
    settlement().bottone[bottoneIndietro].click();
    EXPECT_FALSE(settlement().visres.visible());
    EXPECT_TRUE(settlement().bottone[bottoneCreaPdf].visible());
    EXPECT_FALSE(settlement().bottone[bottoneIndietro].visible());
    const Residui r = ambtest::residuiSalvati(companyFile("ambrelo.res"));
    EXPECT_EQ(r.slot[1], 1250.5);
    EXPECT_EQ(r.slot[2], -3);
    EXPECT_EQ(r.slot[3], 0);
    EXPECT_EQ(r.slot[13], 1250.5);
}

TEST_F(Settlement, TypedValuesStayWhenTheWindowIsActivatedAgainAndGoWhenTheMainWindowShowsIt)
{
    open();
    type(crediti, "100");
    type(ente, "BANCA");
    EXPECT_EQ(box(risultato), "(-100)");
    EXPECT_TRUE(settlement().prospetto().risultatoRosso);
    // Back from the printer set-up or another program: the window is only activated again.
    host.cancelNextDialog();
    settlement().bottone[bottoneImposta].click();
    main().show();
    // Shown directly and not through the main window's button, which is what makes the difference:
    // the typed values stay here and are cleared further down, when the button opens the window.
    settlement().show();
    EXPECT_EQ(box(crediti), "100");
    EXPECT_EQ(box(ente), "BANCA");
    host.answerNext(forms::MsgResult::No, "Salvare il residuo del periodo?");
    settlement().bottone[bottoneEsci].click();
    main().bottone[bottoneLiquidazione].click();
    EXPECT_EQ(box(crediti), "");
    EXPECT_EQ(box(ente), "");
}

TEST_F(Settlement, EnterMovesOnAndTheWorkedOutBoxesPassTheFocus)
{
    open();
    int key = 13;
    settlement().Text1[corrispettivi].setFocus();
    // Enter is used up, coming back as 0, and moves the focus to the next box. A box the program
    // works out never keeps the focus but hands it on, so one Enter can pass over several boxes.
    settlement().Text1.KeyPress(corrispettivi, key);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(settlement().Text1[agricoltura].hasFocus());
    key = 13;
    settlement().Text1.KeyPress(agricoltura, key);
    EXPECT_TRUE(settlement().Text1[acquisti].hasFocus()); // box 4 passes it on
    settlement().Text1[risultato].setFocus();
    EXPECT_TRUE(settlement().Text1[dariportare].hasFocus());
}

// The question of a hand-over whose box "Importo versato (arrotondato)" is empty.
const std::string senzaImporto =
    "Il campo \"Importo versato (arrotondato)\" è vuoto: il modello F24 si aprirà senza "
    "l'importo da versare. Continuare senza l'importo?";

TEST_F(Settlement, TheHandOverWritesItsFileAndStartsTheF24Program)
{
    open();
    std::vector<std::string> started;
    // Records the command and reports success, so that no F24 program is started.
    program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    choose(1);
    type(ente, "BANCA");
    // Nothing is paid on this sheet: the form goes without an amount, once said.
    host.answerNext(forms::MsgResult::Yes, senzaImporto);
    settlement().bottone[bottoneF24].click();
    ASSERT_EQ(started.size(), 1u);
    // The hand-over's own file, named at the command's end.
    const std::string name = started[0].substr(started[0].rfind('\\') + 1);
    EXPECT_EQ(name.rfind("$$iva-", 0), 0u) << name;
    EXPECT_EQ(started[0], comandof24(amb::launch::readTokens(install()), 0, name));
    const std::string file = readBytes(companyFile("ff24/" + name));
    // The record has fields of fixed width, found by their offset from 0 and filled up with
    // spaces. The total length is checked first, since one field too long or too short would move
    // everything after it.
    ASSERT_EQ(file.size(), 4593u);
    EXPECT_EQ(file.substr(0, 3), "999");
    EXPECT_EQ(file.substr(3, 5), "BANCA");
    EXPECT_EQ(file.substr(548, 20), "6032                ");
    EXPECT_EQ(file.substr(788, 4), "2024");
    EXPECT_EQ(readText(companyFile("ff24/ambrelo.chk")), std::vector<std::string>(12));
}

TEST_F(Settlement, AHandOverFileThatCannotBeWrittenStopsTheHandOverAndAFailedStartIsSaid)
{
    open();
    int starts = 0;
    program->startProgram = [&](const std::string&) {
        ++starts;
        vb::ProcessStatus s;
        // The start is reported as failed. The counter tells a hand-over that stopped before
        // starting anything from one whose start went wrong.
        s.error = vb::ErrorCode::FileNotFound;
        return s;
    };
    host.clearMessages();
    host.answerNext(forms::MsgResult::Yes, senzaImporto);
    {
        // The contributor memory fits, the hand-over's record does not.
        ambtest::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        settlement().bottone[bottoneF24].click();
    }
    EXPECT_EQ(starts, 0);
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_NE(host.lastMessage().text.find("$$iva-"), std::string::npos) << host.lastMessage().text;
    vb::Err err;
    // A file written in part must be removed, or it would remain in the folder as if it were a
    // hand-over.
    EXPECT_EQ(vb::listFolder(err, companyFile("ff24"), "$$iva*").size(), 0u)
        << "the hand-over not made is left in place";

    host.clearMessages();
    host.answerNext(forms::MsgResult::Yes, senzaImporto);
    settlement().bottone[bottoneF24].click();
    EXPECT_EQ(starts, 1);
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_EQ(host.lastMessage().text.rfind("Non è possibile avviare il programma ambkf24", 0), 0u)
        << host.lastMessage().text;
    EXPECT_NE(host.lastMessage().text.find(vb::errorDescription(vb::ErrorCode::FileNotFound)),
              std::string::npos);
}

TEST_F(Settlement, TheInterestRateComesFromTheSettingsFileAndIsOneWithoutIt)
{
    putIssued({fattura("20240215", 1000)});
    open();
    EXPECT_FALSE(exists(companyFile("ambrelo.ilm")));
    EXPECT_EQ(settlement().aliquotainteressi, "1");
    EXPECT_EQ(box(interessi), "10");
    host.answerNext(forms::MsgResult::No, "Salvare il residuo del periodo?");
    settlement().bottone[bottoneEsci].click();
    // The rate is changed while the program is running, and opening the settlement again must pick
    // it up: 2.5 % of 1000 is 25, where the default of 1 % gave 10.
    putCodes(1, "22", "100", "", "2,5");
    main().bottone[bottoneLiquidazione].click();
    EXPECT_EQ(box(interessi), "25");
    EXPECT_EQ(box(daversare), "1025");
}


// A file that is there and cannot be read: the settlement names it, shows no totals (a sheet
// over half the invoices would show less VAT due) and makes no file; a residue table that
// could not be read is not written back on leaving, so the credits carried forward stay.
struct Illeggibile
{
    // The ways of being unreadable fail at different points: on reading after a good opening, on
    // reading once the program already works with the file, and on the opening itself.
    enum Come {
        Cartella,  // a folder takes the file's place: it opens, and every read fails
        DopoAvvio, // reads fail once the program holds the file open
        Anello,    // a link to itself: there, and it cannot be opened
    };
    // A name in the folder of company 0, also looked for in the message.
    const char* file;
    Come come;
    // Tells whether the sheet must stay blank. It is false for the residue table, whose loss does
    // not touch the period's totals.
    bool fermaTotali; // of the first quarter of 2024
    bool archivio;    // an invoice archive, which stops every year
};

// Takes the archives and helpers of Settlement and runs its test once for each entry of the list
// below.
class UnreadableFile : public Settlement, public testing::WithParamInterface<Illeggibile>
{
};

TEST_P(UnreadableFile, StopsTheSettlementNamingTheFileAndWritesNothing)
{
    const Illeggibile c = GetParam();
    firstQuarter();
    writeText(companyFile("ambrelo.res"), {" 1250,5"});
    const std::string path = companyFile(c.file);
    vb::Err err;
    // The original has to go before a folder or a link can take its name. For DopoAvvio it stays,
    // because the program must first open it normally.
    if (c.come != Illeggibile::DopoAvvio) {
        ASSERT_TRUE(!exists(path) || vb::deleteFile(err, path));
    }
    if (c.come == Illeggibile::Cartella) {
        ASSERT_TRUE(vb::makeFolders(err, path));
    }
    if (c.come == Illeggibile::Anello)
        std::filesystem::create_symlink(path, path);
    startProgram();
    // Only possible now, as the failure is set on the file object the running program holds.
    if (c.come == Illeggibile::DopoAvvio)
        ambtest::failReads(program->files().corrente.f2r.file());
    host.clearMessages();
    main().bottone[bottoneLiquidazione].click();
    ASSERT_TRUE(settlement().visible());
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find(c.file), std::string::npos) << host.lastMessage().text;
    // The boxes must be empty and not "0": a zero would pass for a real settlement with nothing
    // due.
    for (int i : {vendite, corrispettivi, acquisti, nondetraibile, agricoltura, debito, credito,
                  risultato})
        EXPECT_EQ(box(i).empty(), c.fermaTotali) << c.file << " box " << i;
    // A year without its takings file: the year-less one would be made, were the invoices read.
    host.clearMessages();
    // The unreadable takings file belongs to 2024, so 2019 works again and makes the year-less
    // file. An unreadable invoice archive stops this year too, with a message and before any file
    // is made.
    settlement().anno.setText("2019");
    int enter = 13;
    settlement().anno.KeyPress(enter);
    EXPECT_EQ(exists(companyFile("ambrelo.cor")), !c.archivio) << c.file;
    EXPECT_EQ(host.messages().empty(), !c.archivio) << c.file;
    host.clearMessages();
    host.answerNext(forms::MsgResult::No, "Salvare il residuo del periodo?");
    settlement().bottone[bottoneEsci].click();
    EXPECT_FALSE(settlement().visible()) << c.file;
    // For the residue table this also shows that leaving makes no attempt to write it, which would
    // have brought a second message.
    EXPECT_EQ(host.messages().size(), 1u) << c.file; // the question only
}

INSTANTIATE_TEST_SUITE_P(Settlement, UnreadableFile,
                         testing::Values(Illeggibile{"amb2024.cor", Illeggibile::Cartella, true, false},
                                         Illeggibile{"amb2024.cor", Illeggibile::Anello, true, false},
                                         Illeggibile{"ambrelo.fte", Illeggibile::Cartella, true, true},
                                         Illeggibile{"ambrelo.f2r", Illeggibile::DopoAvvio, true, true},
                                         Illeggibile{"ambrelo.res", Illeggibile::Cartella, false, false}));

TEST_F(Settlement, AResidueTableThatWasNotReadIsNotSavedWhenAsked)
{
    vb::Err err;
    // Here the folder is in place before the window opens, so the table is never read. Saving it
    // after a Yes would replace the stored credits with an empty table, so the program refuses and
    // says why.
    ASSERT_TRUE(vb::makeFolders(err, companyFile("ambrelo.res")));
    open();
    host.clearMessages();
    choose(1, forms::MsgResult::Yes);
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_EQ(host.lastMessage().text, "La tabella dei residui non è stata letta dal file " +
                                           companyFile("ambrelo.res") +
                                           ": i residui non vengono salvati.");
    EXPECT_EQ(settlement().Combo1.listIndex(), 1); // the period changes all the same
}

TEST_F(Settlement, ACreditInAQuarterGivesNoInterest)
{
    putCodes(1, "22", "100");
    putReceived({fattura("20240210", 300)});
    open();
    // The interest box is ticked, so the 0 comes from the result being a credit and not from
    // interest being switched off. The result is shown in brackets, and the amount carried forward
    // as a plain negative.
    EXPECT_EQ(settlement().magg.value(), 1);
    EXPECT_EQ(box(risultato), "(-300)");
    EXPECT_EQ(box(interessi), "0");
    EXPECT_EQ(box(dariportare), "-300");
}

} // namespace
