/*
 * Drives the agent form through its buttons and boxes, then checks the screen, the messages and
 * the stored bytes of the agent archive and its name index. Most tests put agents in the archives
 * first and start the program afterwards, so that it opens on them. The buttons go by number: 0
 * exit, 1 new, 2 change, 3 duplicate, 4 delete or recover, 8 cancel, 9 store, 10 notes, 12 rebuild
 * of the index. The counter's changed flag is 1 while the index waits to be sorted.
 */
#include "masters/ambage/tests/ambage_fixture.h"

#include "common/ambnote/ambnote.h"
#include "common/ambsel/ambsel.h"

using forms::MsgIcon;
using forms::MsgResult;
using namespace amb::records;

namespace {

// Reads a 16-bit number stored low byte first: bytes 1 and 0 give 1, bytes 255 and 255 give -1.
// The unsigned casts keep a low byte of 128 or more from spreading its sign over the high one. The
// string must hold at least two bytes.
int16_t i16At(const std::string& b)
{
    return static_cast<int16_t>(static_cast<unsigned char>(b[0]) |
                                (static_cast<unsigned char>(b[1]) << 8));
}

} // namespace

TEST_F(AgentProgram, AnInvalidLaunchLineEndsTheProgram)
{
    // A program of its own rather than the fixture's, because startProgram would pass a valid
    // launch token.
    ambage::Program byHand(host, install(), "hello");
    byHand.start();
    EXPECT_TRUE(byHand.app().quitting());
    // The program ends silently: a bad launch line brings up no message.
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(AgentProgram, AnEmptyArchiveOpensEmptyAndOnlyNewBeginsAnEdit)
{
    startProgram();
    EXPECT_EQ(form().caption(), "Gestione archivio agenti");
    EXPECT_EQ(form().posizione(), 0);
    // The scroll bar keeps a maximum of 1 even with no agent, while the position shown is 0.
    EXPECT_EQ(form().HScroll1.max(), 1);
    form().bottone[2].click();
    EXPECT_EQ(form().modo(), ambage::Modo::Browsing);
    // Duplicating asks its question even on an empty archive; it is the Yes that then leads
    // nowhere.
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form().bottone[3].click();
    EXPECT_EQ(form().modo(), ambage::Modo::Browsing);
    form().bottone[1].click();
    EXPECT_EQ(form().modo(), ambage::Modo::New);
    EXPECT_TRUE(form().bottone[9].visible());
    EXPECT_FALSE(form().bottone[0].visible());
    // Cancel goes back to the empty form.
    form().bottone[8].click();
    EXPECT_EQ(form().modo(), ambage::Modo::Browsing);
    EXPECT_TRUE(form().bottone[0].visible());
    EXPECT_FALSE(form().bottone[9].visible());
    // Either outcome is accepted, no archive file or an empty one; what counts is that a cancelled
    // new agent leaves no record.
    EXPECT_FALSE(exists(companyFile("ambrelo.age")) &&
                 !readBytes(companyFile("ambrelo.age")).empty());
}

TEST_F(AgentProgram, AStoredAgentAndItsIndexEntryHoldEveryFieldWhereTheLayoutPutsIt)
{
    startProgram();
    form().bottone[1].click();
    // Box numbers and texts as a user would type them. Box 9 is left out on purpose to see an
    // untouched field, and box 6 is typed in small letters to see it stored in capitals.
    const std::vector<std::pair<int, std::string>> typed = {{0, "Verdi Luca"},
                                                            {1, "Rappresentanze"},
                                                            {2, "Via Po 3"},
                                                            {3, "10100"},
                                                            {4, "Torino"},
                                                            {5, "VRDLCU80A01L219X"},
                                                            {6, "it"},
                                                            {7, "00743110157"},
                                                            {8, "Ufficio"},
                                                            {10, "Via Dora 1"},
                                                            {11, "10121"},
                                                            {12, "Torino"},
                                                            {13, "011 1"},
                                                            {14, "011 2"},
                                                            {15, "333 3"},
                                                            {16, "l@v.it"},
                                                            {17, "Banca Sabauda"},
                                                            {18, "IT60"},
                                                            {19, "X"},
                                                            {20, "05428"},
                                                            {21, "11101"},
                                                            {22, "000000123456"},
                                                            {23, "07"},
                                                            {24, "12,5"}};
    for (const auto& [box, text] : typed)
        form().Text2[box].userEdit(text);
    form().bottone[9].click();
    EXPECT_EQ(form().modo(), ambage::Modo::Browsing);

    const std::string age = readBytes(companyFile("ambrelo.age"));
    // The size is asserted first, since reading a substring beyond the end would throw instead of
    // failing the check.
    ASSERT_EQ(age.size(), 600u);
    struct Field
    {
        int offset, width;
        std::string text;
    };
    // Offset, width and expected text, padded with blanks to the width. The order is that of the
    // record and not of the boxes: the town at 120 comes before the postcode at 160. Together with
    // the zero spans below and the number at 598, these fields cover the 600 bytes without gap or
    // overlap, for example 402 + 40 = 442, where the first zero span begins.
    for (const Field& f : std::vector<Field>{{0, 40, "Verdi Luca"},
                                             {40, 40, "Rappresentanze"},
                                             {80, 40, "Via Po 3"},
                                             {120, 40, "Torino"},
                                             {160, 5, "10100"},
                                             {165, 40, "Ufficio"},
                                             {205, 40, ""},
                                             {245, 40, "Via Dora 1"},
                                             {285, 40, "Torino"},
                                             {325, 5, "10121"},
                                             {330, 15, "011 1"},
                                             {345, 15, "011 2"},
                                             {360, 15, "333 3"},
                                             {375, 11, "00743110157"},
                                             {386, 16, "VRDLCU80A01L219X"},
                                             {402, 40, "12,5"},
                                             {474, 2, "IT"},
                                             {478, 4, "07"},
                                             {482, 30, "Banca Sabauda"},
                                             {512, 5, "05428"},
                                             {517, 5, "11101"},
                                             {522, 12, "000000123456"},
                                             {534, 1, "X"},
                                             {535, 40, "l@v.it"},
                                             {577, 4, "IT60"}}) {
        SCOPED_TRACE(f.offset);
        EXPECT_EQ(age.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.width)),
                  vb::padRight(f.text, f.width));
    }
    // The spans agents do not use hold zeros; the agent is in use.
    for (auto [offset, width] : {std::pair{442, 32}, {476, 2}, {575, 2}, {581, 17}})
        EXPECT_EQ(age.substr(static_cast<size_t>(offset), static_cast<size_t>(width)),
                  std::string(static_cast<size_t>(width), '\0'));
    EXPECT_EQ(i16At(age.substr(598, 2)), 0);

    const std::string srg = readBytes(companyFile("ambrelo.srg"));
    ASSERT_EQ(srg.size(), 42u);
    // An index entry is 42 bytes, the name in capitals over 40 and the record number in the last
    // two.
    EXPECT_EQ(srg.substr(0, 40), vb::padRight("VERDI LUCA", 40));
    EXPECT_EQ(i16At(srg.substr(40, 2)), 1);
    EXPECT_EQ(counter(Slot::Agenti).count, 1);
    // The new entry is appended and not put in its alphabetical place, so the index is left
    // flagged for sorting.
    EXPECT_EQ(counter(Slot::Agenti).changed, 1);
}

TEST_F(AgentProgram, ANewAgentTakesThePlaceOfTheFirstDeletedOneElseGoesToTheEnd)
{
    // putAgent sets the count to the number it is given, so agents have to be put in ascending
    // order.
    putAgent(1, "ALFA");
    putAgent(2, "BETA", "", true);
    putAgent(3, "DELTA");
    startProgram();
    auto store = [this](const std::string& name) {
        form().bottone[1].click();
        form().Text2[0].userEdit(name);
        form().bottone[9].click();
    };
    // Record 2 is free because BETA is deleted: GAMMA takes both the record and its index entry,
    // and the count stays at 3.
    store("GAMMA");
    EXPECT_EQ(form().numagente(), 2);
    EXPECT_EQ(form().posizione(), 2);
    EXPECT_EQ(counter(Slot::Agenti).count, 3);
    EXPECT_EQ(vb::trim(readRecord<RecAgente>("ambrelo.age", 2).nome), "GAMMA");
    EXPECT_EQ(readRecord<RecAgente>("ambrelo.age", 2).eliminato, 0);
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srg", 2).chiave), "GAMMA");

    // No deleted agent is left now, so the record is appended: the count goes from 3 to 4 and the
    // scroll bar follows.
    store("Epsilon");
    EXPECT_EQ(form().numagente(), 4);
    EXPECT_EQ(form().posizione(), 4);
    EXPECT_EQ(counter(Slot::Agenti).count, 4);
    EXPECT_EQ(form().HScroll1.max(), 4);
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srg", 4).chiave), "EPSILON");
}

TEST_F(AgentProgram, AChangeRewritesTheIndexOnlyWhenTheNameChangesCaseIncluded)
{
    putAgent(1, "Rossi");
    startProgram();
    struct Case
    {
        const char* name;
        const char* town;
        int changed;
        const char* key;
    };
    // The cases run in sequence on the same record, each compared with the name the one before it
    // stored. Rossi to Rossi changes the town alone; Rossi to ROSSI counts as a change although
    // the key comes out the same; ROSSI to Rossini changes the key as well.
    for (const Case& c : {Case{"Rossi", "Roma", 0, "ROSSI"}, Case{"ROSSI", "Roma", 1, "ROSSI"},
                          Case{"Rossini", "Roma", 1, "ROSSINI"}}) {
        SCOPED_TRACE(c.name);
        // Clears the flag left by the previous case, so that a 1 seen afterwards comes from this
        // one.
        setCount(Slot::Agenti, 1, 0);
        // The index is written over with a key the change would not write.
        writeRecord("ambrelo.srg", 1, RecIndice{"VECCHIA", 1});
        form().bottone[2].click();
        ASSERT_EQ(form().modo(), ambage::Modo::Modify);
        form().Text2[0].userEdit(c.name);
        form().Text2[4].userEdit(c.town);
        form().bottone[9].click();
        EXPECT_EQ(vb::trim(readRecord<RecAgente>("ambrelo.age", 1).citta), "Roma");
        EXPECT_EQ(counter(Slot::Agenti).changed, c.changed);
        // If VECCHIA is still there, the save did not write the index.
        EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srg", 1).chiave),
                  c.changed ? c.key : "VECCHIA");
    }
}

TEST_F(AgentProgram, DeletionAsksAndMarksWhileRecoveryFollowsAtOnceWithoutAQuestion)
{
    putAgent(1, "Neri Carlo", "5");
    startProgram();
    // A refusal comes first, to show that nothing is marked before the answer.
    host.answerNext(MsgResult::No, "Sei proprio sicuro?");
    form().bottone[4].click();
    EXPECT_EQ(readRecord<RecAgente>("ambrelo.age", 1).eliminato, 0);

    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form().bottone[4].click();
    EXPECT_EQ(host.lastMessage().title, "Eliminazione anagrafica");
    RecAgente a = readRecord<RecAgente>("ambrelo.age", 1);
    EXPECT_EQ(a.eliminato, 1);
    // The mark, character 255, goes in front of the name, and 1 + 39 characters fill the 40 of the
    // field.
    EXPECT_EQ(a.nome, vb::chr(255) + vb::padRight("Neri Carlo", 39));
    // The key keeps the letters and case of the record.
    EXPECT_EQ(readRecord<RecIndice>("ambrelo.srg", 1).chiave, a.nome);
    EXPECT_EQ(counter(Slot::Agenti).changed, 1);
    EXPECT_TRUE(form().label2.visible());
    // The form shows the name without the mark; label2 is what tells the user that the agent is
    // deleted.
    EXPECT_EQ(form().Text2[0].text(), "Neri Carlo");
    // A deleted agent cannot be changed or duplicated.
    form().bottone[2].click();
    EXPECT_EQ(form().modo(), ambage::Modo::Browsing);

    // The same button now recovers the agent. The number of messages is noted to prove that no
    // question is asked, and the flag is cleared so that the recovery has to set it again.
    const size_t asked = host.messages().size();
    setCount(Slot::Agenti, 1, 0);
    form().bottone[4].click();
    EXPECT_EQ(host.messages().size(), asked);
    a = readRecord<RecAgente>("ambrelo.age", 1);
    EXPECT_EQ(a.eliminato, 0);
    EXPECT_EQ(vb::trim(a.nome), "Neri Carlo");
    // Recovery writes the key in capitals again, unlike the marked key, which kept the case of the
    // record.
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srg", 1).chiave), "NERI CARLO");
    EXPECT_EQ(counter(Slot::Agenti).changed, 1);
    EXPECT_FALSE(form().label2.visible());
}

TEST_F(AgentProgram, TheRebuildWritesEntryIForRecordIAndSortsDeletedAgentsLast)
{
    putAgent(1, "ZETA");
    putAgent(2, "alfa", "", true);
    putAgent(3, "Mario");
    // Entries that point anywhere: the rebuild writes them all again.
    for (long p = 1; p <= 3; ++p)
        writeRecord("ambrelo.srg", p, RecIndice{"X", 1});
    startProgram();
    host.answerNext(MsgResult::Ok, "Riordino eseguito");
    form().bottone[12].click();
    EXPECT_EQ(host.lastMessage().title, "Riordino archivio");
    // The whole key is put in capitals, the mark too (255 becomes 159 in the code page): it
    // still sorts after the names.
    const std::vector<std::pair<std::string, int16_t>> expected = {
        {"MARIO", 3}, {"ZETA", 1}, {vb::ucase(vb::chr(255)) + "ALFA", 2}};
    for (long p = 1; p <= 3; ++p) {
        RecIndice e = readRecord<RecIndice>("ambrelo.srg", p);
        EXPECT_EQ(vb::trim(e.chiave), expected[static_cast<size_t>(p - 1)].first);
        EXPECT_EQ(e.numrec, expected[static_cast<size_t>(p - 1)].second);
    }
    EXPECT_EQ(counter(Slot::Agenti).changed, 0);
    // After the rebuild the form moves to the first position of the new order, and shows the name
    // as the record has it and not as the capitals of the key.
    EXPECT_EQ(form().posizione(), 1);
    EXPECT_EQ(form().Text2[0].text(), "Mario");
}

TEST_F(AgentProgram, TheRebuildOfFewerThanTwoAgentsDoesNothingAndSaysNothing)
{
    putAgent(1, "Solo");
    // A key that does not match the record: a rebuild would replace it with SOLO, so finding it
    // again proves that nothing was written.
    writeRecord("ambrelo.srg", 1, RecIndice{"ALTRO", 1});
    startProgram();
    form().bottone[12].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srg", 1).chiave), "ALTRO");
}

TEST_F(AgentProgram, TheNameSearchSortsAFlaggedIndexFirstAndSaysWhenNothingIsFound)
{
    putAgent(1, "VERDI");
    putAgent(2, "BIANCHI");
    // The last argument raises the flag: the entries stand as VERDI, BIANCHI, ROSSI and the search
    // has to sort them before it can look.
    putAgent(3, "ROSSI", "", false, false);
    startProgram();
    form().nome.userEdit("ros");
    form().b_cerca.click();
    EXPECT_EQ(form().Text2[0].text(), "ROSSI");
    EXPECT_EQ(form().posizione(), 2); // BIANCHI, ROSSI, VERDI
    EXPECT_EQ(counter(Slot::Agenti).changed, 0);
    EXPECT_EQ(form().nome.text(), "");

    host.answerNext(MsgResult::Ok, "Anagrafica non trovata");
    form().nome.userEdit("NERI");
    // The second search is started with Enter instead of the button. The handler gets the key by
    // reference and sets it to 0 to show that it has been used up.
    int key = 13;
    form().nome.KeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    // A search that fails leaves the agent shown before in place.
    EXPECT_EQ(form().Text2[0].text(), "ROSSI");
}

TEST_F(AgentProgram, TheSelectionListShowsAgentsInUseAndHandsThePickedNameBack)
{
    putAgent(1, "BIANCHI");
    putAgent(2, "ROSSI");
    putAgent(3, "SEROSSA");
    putAgent(4, "ROSSINI", "", true);
    startProgram();
    // The blanks around the text do not take part in the match, and ROSSI is found by its
    // beginning while SEROSSA is found from within.
    form().nome.userEdit(" ross ");
    form().b_lista.click();
    auto& sel = program->ambsel();
    ASSERT_TRUE(sel.visible());
    EXPECT_EQ(sel.caption(), "Selezione agente");
    EXPECT_EQ(program->codicechiamata, 21);
    // Anywhere in the name, case ignored; the deleted agent is not listed.
    EXPECT_EQ(sel.righeUsate(), 3);
    EXPECT_EQ(vb::trim(sel.elenco.textMatrix(1, 0)), "ROSSI");
    EXPECT_EQ(vb::trim(sel.elenco.textMatrix(2, 0)), "SEROSSA");
    sel.elenco.userClickCell(2, 0);
    EXPECT_FALSE(sel.visible());
    // The caller code goes back to 0 when the list closes, whether by a pick or, as below, without
    // one.
    EXPECT_EQ(program->codicechiamata, 0);
    EXPECT_EQ(form().Text2[0].text(), "SEROSSA");

    // Opened again and left through indice, the list picks nothing: the agent on the form stays
    // and the name box is empty.
    form().b_lista.click();
    sel.indice.click();
    EXPECT_EQ(program->codicechiamata, 0);
    EXPECT_EQ(form().nome.text(), "");
    EXPECT_EQ(form().Text2[0].text(), "SEROSSA");
}

TEST_F(AgentProgram, EnterMovesUpToTheCommissionAndCopyFillsTheOffice)
{
    putAgent(1, "Gialli");
    startProgram();
    form().bottone[2].click();
    form().Text2[2].userEdit(" Via Roma 1 ");
    // From box 23 Enter moves on to box 24 and is used up. Box 24 is the end of the chain, so
    // there the key comes back as 13, not handled.
    int key = 13;
    form().Text2.KeyPress(23, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(form().activeControl(), &form().Text2[24]);
    key = 13;
    form().Text2.KeyPress(24, key);
    EXPECT_EQ(key, 13);
    // The copy takes name and street from boxes 0 and 2 to the office boxes 8 and 10, and drops
    // the blanks typed around the street.
    form().b_copia.click();
    EXPECT_EQ(form().Text2[8].text(), "Gialli");
    EXPECT_EQ(form().Text2[10].text(), "Via Roma 1");
}

TEST_F(AgentProgram, TheChecksOfTheFiscalCodeAndVatNumberAreTold)
{
    putAgent(1, "Gialli");
    startProgram();
    form().bottone[2].click();
    // A number with a valid check digit: the odd places give 0+7+3+1+1 = 12, the even ones doubled
    // 0+8+2+0+1 = 11 (10 counts as 1), and 23 needs 7 to reach 30, which is the last digit.
    form().Text2[7].userEdit("00743110157");
    host.answerNext(MsgResult::Ok, "La partita iva è corretta");
    form().b_iva[1].click();
    // Three characters cannot make a fiscal code, and the answer is that it cannot be verified,
    // not that it is wrong.
    form().Text2[5].userEdit("ABC");
    host.answerNext(MsgResult::Ok, "Il codice fiscale non è verificabile");
    form().b_iva[0].click();
    EXPECT_EQ(host.lastMessage().title, "Verifica codice fiscale");
}

TEST_F(AgentProgram, TheNotesCommandOpensTheNotesOfTheAgentOnDisplay)
{
    putAgent(1, "Gialli");
    putAgent(2, "Verdi");
    startProgram();
    // Scrolling to position 2 comes first, so that the number handed on can be told from that of
    // the agent shown at the start.
    form().HScroll1.userScroll(2);
    form().bottone[10].click();
    EXPECT_EQ(program->agentecorrente, 2);
    EXPECT_EQ(program->tiponote, 3);
    ASSERT_TRUE(program->ambnote().visible());
    // The name comes in at its full stored width: 5 letters and 35 blanks make 40.
    EXPECT_EQ(program->ambnote().caption(), "Scheda:Verdi" + std::string(35, ' '));
    EXPECT_EQ(program->ambnote().file(), companyFile("amb2.age"));
}

TEST_F(AgentProgram, ExitSortsAFlaggedIndexWhileTheCloseBoxLeavesItUnsorted)
{
    putAgent(1, "ZETA");
    // ALFA is put after ZETA with the flag raised, so the index is out of order when the program
    // starts.
    putAgent(2, "ALFA", "", false, false);
    startProgram();
    form().userClose();
    EXPECT_TRUE(program->app().quitting());
    EXPECT_EQ(counter(Slot::Agenti).changed, 1);

    // A second program on a host of its own opens the same archives, since the first has already
    // quit. It finds the flag still at 1, and its exit button does the sorting.
    ambtest::HeadlessHost second;
    ambage::Program again(second, install(),
                          amb::launch::moduleArguments(amb::launch::readTokens(install()), 0));
    again.start();
    again.ambage().bottone[0].click();
    EXPECT_TRUE(again.app().quitting());
    EXPECT_EQ(counter(Slot::Agenti).changed, 0);
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srg", 1).chiave), "ALFA");
}

TEST_F(AgentProgram, ADuplicateStoredIsANewAgentWithTheSameDataAndCancelShowsTheOneBefore)
{
    putAgent(1, "Bruni", "4", false, true, "LECCE");
    startProgram();
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form().bottone[3].click();
    EXPECT_EQ(host.lastMessage().title, "Duplicazione anagrafica");
    // Answering Yes stores nothing yet: the form goes into New with the data filled in, and the
    // store button makes the record.
    ASSERT_EQ(form().modo(), ambage::Modo::New);
    form().bottone[9].click();
    EXPECT_EQ(form().numagente(), 2);
    EXPECT_EQ(counter(Slot::Agenti).count, 2);
    const RecAgente copy = readRecord<RecAgente>("ambrelo.age", 2);
    EXPECT_EQ(vb::trim(copy.nome), "Bruni");
    EXPECT_EQ(vb::trim(copy.citta), "LECCE");
    EXPECT_EQ(vb::trim(copy.linkCode), "4");

    // The cancelled agent follows a stored one, so the form has to return to record 2, the
    // duplicate, and the count must stay at 2.
    form().bottone[1].click();
    form().Text2[0].userEdit("Nuovo");
    form().bottone[8].click();
    EXPECT_EQ(form().modo(), ambage::Modo::Browsing);
    EXPECT_EQ(form().Text2[0].text(), "Bruni");
    EXPECT_EQ(form().numagente(), 2);
    EXPECT_EQ(counter(Slot::Agenti).count, 2);
}

TEST_F(AgentProgram, ANewAgentBeyondTheLargestRecordNumberIsNotStoredAndTheArchiveIsNamed)
{
    putAgent(1, "Primo");
    // Just the counter is raised, without writing the records. Record numbers are 16-bit with a
    // sign, so 32767 is the last one and the next, 32768, would not fit.
    setCount(Slot::Agenti, 32767);
    startProgram();
    form().bottone[1].click();
    form().Text2[0].userEdit("Troppi");
    // No text is given to match here; the checks below look for the archive's path within the
    // message.
    host.answerNext(MsgResult::Ok);
    form().bottone[9].click();
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.age")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(host.lastMessage().icon, MsgIcon::Critical);
    // The count is unchanged, so the refused agent leaves no trace in it.
    EXPECT_EQ(counter(Slot::Agenti).count, 32767);
    // The agent stays on the form, to be stored again or cancelled.
    EXPECT_EQ(form().modo(), ambage::Modo::New);
    EXPECT_EQ(form().Text2[0].text(), "Troppi");
}
