// The F24 window: its start-up in the modes of the command line, the boxes and their totals,
// the save, reload and open of data files, the contributor memory, the PDF and the payment
// file commands.

#include "tax/ambkf24/tests/ambkf24_fixture.h"

#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "tax/ambiva/f24_handover.h"

#include <filesystem>

namespace {

using ambtest::F24Program;
using namespace ambkf24;
using forms::MsgResult;

TEST_F(F24Program, TheKitLineOpensTheEmptyFormOnTheErarioSectionWithEveryCommand)
{
    startProgram();
    ASSERT_FALSE(program->app().quitting());
    EXPECT_EQ(program->modo, modoNormale);
    EXPECT_TRUE(form().Picture1[0].visible());
    EXPECT_FALSE(form().Picture1[1].visible());
    EXPECT_TRUE(form().comando[comandoNuovo].visible());
    EXPECT_TRUE(form().comando[comandoCarica].visible());
    EXPECT_FALSE(form().comando[comandoImpostazioni].visible());
    EXPECT_FALSE(program->modificato);
    EXPECT_EQ(program->recf24.datavers, "05/03/2014"); // the picker's date from the start
    // The start-up itself leaves the contributor memory in the folder, though nothing was typed;
    // the test that lists the folder further down counts on this file being there.
    EXPECT_TRUE(exists(ff24("ambrelo.chk")));
    EXPECT_EQ(form().Combo1.list(2), "Copia per il contribuente");
    // The index of a section button is also the index of the picture it shows, and the picture
    // shown before must go.
    form().comandoo[3].click();
    EXPECT_TRUE(form().Picture1[3].visible());
    EXPECT_FALSE(form().Picture1[0].visible());
}

// The window's column of help says each of its paragraphs once, whichever section shows.
TEST_F(F24Program, TheHelpOnThePdfShowsOnce)
{
    startProgram();
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("section " + std::to_string(k));
        form().comandoo[k].click();
        int shown = 0;
        // Goes through every control of the window and counts the labels really on screen, so a
        // paragraph repeated for one section, or missing from another, changes the count from 1.
        for (const forms::Control* c : form().controls())
            if (const auto* label = dynamic_cast<const forms::Label*>(c);
                label && label->shownOnScreen() &&
                label->caption().starts_with("Al termine della compilazione, clic sul bottone PDF"))
                ++shown;
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(F24Program, TheModeLetterAndTheFileOfTheCommandLineDecideWhatOpens)
{
    vb::Err err;
    // No program has run yet in this test, so the contributor data of company 0 is prepared here
    // before a form is written into the ff24 folder.
    ASSERT_TRUE(amb::archives::predisponiContribuente(err, install(), 0));
    amb::records::RecF24 r = recordVuoto();
    // A saved form begins with this marker, at byte 0 of the record.
    r.marcatore = "999";
    // campoBox gives the place in the record that belongs to a box, so what is put here for box 0
    // of Erario must appear in Text2[0] once the file is loaded.
    campoBox(Erario, 0)->put(r, "6031");
    writeBytes(ff24("salvato.f24"), vb::encodeRecord(r));
    const std::string salvato = "\\ambwin\\ambwin\\ambaz0.000\\ff24\\salvato.f24";
    struct Case
    {
        std::string further;
        char modo;
        bool loaded, allCommands;
    };
    // A letter alone (11 characters) is no file part; letters are exact, "m" is not "M".
    for (const Case& c : {Case{"M", modoNormale, false, true}, Case{"N" + salvato, 'N', true, true},
                          Case{"m" + salvato, 'm', true, true},
                          Case{"M" + salvato, modoConsegna, true, false}}) {
        // The cases share one host and one folder: the program of the case before is dropped
        // first, so that mode, record and buttons come from this command line alone.
        program.reset();
        startProgram(c.further, false);
        ASSERT_FALSE(program->app().quitting()) << c.further;
        EXPECT_EQ(program->modo, c.modo) << c.further;
        EXPECT_EQ(form().Text2[0].text(), c.loaded ? "6031" : "") << c.further;
        // A form opened from the command line counts as unsaved from the start, although no box
        // was touched.
        EXPECT_EQ(program->modificato, c.loaded) << c.further;
        EXPECT_TRUE(program->filedati.empty()) << c.further; // a save asks for a name
        EXPECT_EQ(form().comando[comandoNuovo].visible(), c.allCommands) << c.further;
        EXPECT_EQ(form().comando[comandoCarica].visible(), c.allCommands) << c.further;
        EXPECT_TRUE(form().visible()) << c.further;
    }
}

TEST_F(F24Program, AMissingBackgroundPageEndsTheProgramWithTheInstallationMessage)
{
    // One absent page out of the three is enough to stop the start-up, even with the other two in
    // place.
    std::filesystem::remove(programFile("ambkf24_2.pdf"));
    startProgram();
    EXPECT_TRUE(program->app().quitting());
    EXPECT_EQ(host.lastMessage().text,
              "Il Velpagon o uno dei suoi componenti non è stato installato correttamente");
}

TEST_F(F24Program, TotalsFollowTheAmountsAndEveryBoxWritesIntoTheRecord)
{
    startProgram();
    // Erario has five boxes a row: 3 and 4 are the debit and credit of row 1, 8 the debit of row
    // 2. So the debits are 1234.56 + 100 = 1334.56, the credit 34.56 and the balance 1300.
    form().Text2[3].userEdit("1234.56");
    form().Text2[8].userEdit("100");
    form().Text2[4].userEdit("34.56");
    EXPECT_EQ(form().Text2[32].text(), "1.334,56");
    EXPECT_EQ(form().Text2[33].text(), "34,56");
    EXPECT_EQ(form().Text2[34].text(), "1.300,00");
    // `saldi` counts the sections from 1, while the table of sections counts from 0: Erario is 0
    // there and 1 here.
    EXPECT_DOUBLE_EQ(program->saldi[1], 1300);
    EXPECT_EQ(form().Text.text(), "1.300,00");
    EXPECT_TRUE(program->modificato);
    // Two slots of 20 characters, rows 1 and 2. The record keeps the amount as it was typed, with
    // its point and without thousands, padded with blanks on the right.
    EXPECT_EQ(program->recf24.erariodebito.substr(0, 40),
              "1234.56" + std::string(13, ' ') + "100" + std::string(17, ' '));

    // A decimal comma counts in full; an INPS credit lowers the final balance.
    form().Text2[3].userEdit("1.234,56");
    EXPECT_EQ(form().Text2[32].text(), "1.334,56");
    // With no debit in the INPS section its balance is 0 - 1400, and the final one 1300 - 1400 =
    // -100.
    form().Text3[8].userEdit("1400");
    EXPECT_EQ(form().Text3[38].text(), "-1.400,00");
    EXPECT_EQ(form().Text.text(), "-100,00");

    // Marks and sex are normalised in the box and in the record.
    struct Case
    {
        int quadro, index;
        std::string typed, shown;
    };
    // A mark box turns "x" into "X" and is emptied by another letter, even when it held a mark
    // before; the sex box does the same with its own letters. The last case is an ordinary box,
    // whose text must stay as typed.
    for (const Case& c : {Case{Contribuente, 1, "x", "X"}, Case{Contribuente, 1, "a", ""},
                          Case{Contribuente, 5, "f", "F"}, Case{Contribuente, 5, "q", ""},
                          Case{Imu, 36, "x", "X"}, Case{Imu, 38, "12", "12"}}) {
        forms::TextBox& t = form().casella(c.quadro, c.index);
        t.userEdit(c.typed);
        EXPECT_EQ(t.text(), c.shown) << c.index;
        EXPECT_EQ(campoBox(c.quadro, c.index)->get(program->recf24), c.shown) << c.index;
    }
    // Enter moves on; a total hands the focus back to the first box.
    int key = 13;
    // The section is shown first, so that its boxes can take the focus.
    form().comandoo[4].click();
    form().Text6[20].setFocus();
    // KeyPress takes the key by reference; 0 afterwards means the Enter was used up by the window.
    // The focus goes from box 20 to box 24, so the next box is not simply the next index.
    form().Text6.KeyPress(20, key);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(form().Text6[24].hasFocus());
    form().comandoo[1].click();
    form().Text3[37].setFocus();
    EXPECT_TRUE(form().Text3[0].hasFocus());
}

// A refused amount is its own box's: leaving another box of its row asks nothing and keeps what
// that box holds; leaving the box that holds it asks once, empties it in the box and in the
// record, and the box can then be left.
TEST_F(F24Program, ARefusedAmountIsAskedOnceFromItsOwnBoxAndLeavesTheRecord)
{
    vb::Err err;
    ASSERT_TRUE(amb::archives::predisponiContribuente(err, install(), 0));
    // A saved form whose row 1 of the Erario section holds a credit below zero.
    amb::records::RecF24 r = recordVuoto();
    r.marcatore = "999";
    // Put straight into the record and opened from a file: this is how a negative amount gets into
    // the window without passing through the check made on leaving a box.
    campoBox(Erario, 4)->put(r, "-5");
    writeBytes(ff24("salvato.f24"), vb::encodeRecord(r));
    startProgram("N\\ambwin\\ambwin\\ambaz0.000\\ff24\\salvato.f24", false);
    ASSERT_EQ(form().Text2[4].text(), "-5");
    // Clears whatever the start-up said, so that the lists compared below hold just the messages
    // caused by moving the focus.
    host.clearMessages();

    form().Text2[3].setFocus();
    form().Text2[3].userEdit("100");
    // Row 1 still holds the credit of -5 at this point. A check of the whole row, as rigaNegativa
    // makes it, would report that credit here; the check has to look at the debit alone.
    form().Text2[8].setFocus(); // the debit of row 1 left for row 2
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_TRUE(form().Text2[8].hasFocus());
    // Leaving an accepted amount rewrites it with two decimals, and the record takes the new text
    // as well, as the last check of this group shows.
    EXPECT_EQ(form().Text2[3].text(), "100,00");

    form().Text2[4].setFocus();
    form().Text2[9].setFocus(); // the refused credit left
    // The middle of the message is the text importoRigaNegativo builds for the credit of row 1.
    EXPECT_EQ(shown(), std::vector<std::string>{"Importo non accettato: la riga 1 della sezione "
                                                "Erario ha un importo a credito negativo."});
    EXPECT_TRUE(form().Text2[4].hasFocus());
    EXPECT_EQ(form().Text2[4].text(), "");
    // An emptied slot may hold blanks, hence the trim. The debit beside it must survive the
    // emptying.
    EXPECT_EQ(vb::trim(campoBox(Erario, 4)->get(program->recf24)), "");
    EXPECT_EQ(vb::trim(campoBox(Erario, 3)->get(program->recf24)), "100,00");

    host.clearMessages();
    // The emptied credit counts 0 and is no longer below zero, so the same move now succeeds
    // without a question.
    form().Text2[9].setFocus();
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_TRUE(form().Text2[9].hasFocus());
}

TEST_F(F24Program, ASavedFormHoldsTheBoxesBlankAndNulWhereNothingWasEverWritten)
{
    startProgram();
    form().Text2[0].userEdit("6031");
    form().Text2[3].userEdit("1234.56");
    // The answers are queued before the click, because the click runs the whole exchange,
    // question, file dialog, save and clearing, before it returns.
    host.answerNext(MsgResult::Yes, "Desideri salvare i dati per la futura ristampa o modifica "
                                    "del modello F24?");
    // The name is given without an extension; the save adds ".f24", as the file looked for below
    // shows.
    host.answerFile(ff24("modello"));
    form().comando[comandoNuovo].click();
    ASSERT_TRUE(exists(ff24("modello.f24")));

    // Built by hand: NUL where no box was ever written (emptying an empty box writes
    // nothing), the slots typed into padded with blanks, the marker and the payment date.
    std::string expected(4593, '\0');
    auto put = [&](size_t offset, const std::string& text) {
        expected.replace(offset, text.size(), text);
    };
    put(0, "999");
    // Offsets count from 0. An Erario column takes 6 rows of 20 bytes, 120 in all: box 0 starts at
    // 548, box 2 at 548 + 2 * 120 = 788 and box 3 at 548 + 3 * 120 = 908.
    put(548, "6031" + std::string(16, ' '));
    put(908, "1234.56" + std::string(13, ' '));
    // The date fills exactly its ten bytes, so it has no blanks after it.
    put(3593, "05/03/2014");
    EXPECT_EQ(readBytes(ff24("modello.f24")), expected);
    EXPECT_FALSE(program->modificato);
    EXPECT_EQ(form().Text2[0].text(), "");

    // "Carica F24" brings it back: the record byte for byte, the totals recomputed.
    host.answerFile(ff24("modello.f24"));
    form().comando[comandoCarica].click();
    EXPECT_EQ(vb::encodeRecord(program->recf24), expected);
    EXPECT_EQ(form().Text2[0].text(), "6031");
    EXPECT_EQ(form().Text2[32].text(), "1.234,56");
    EXPECT_TRUE(program->modificato);
    // Unlike a form opened from the command line, one opened with the button keeps its file name,
    // which is why the save that follows needs no file answer.
    EXPECT_EQ(program->filedati, ff24("modello.f24"));
    // A change is saved into the same file without a name being asked.
    form().Text2[2].userEdit("2014");
    host.answerNext(MsgResult::Yes);
    EXPECT_EQ(form().salvaf24(), 0);
    EXPECT_EQ(readBytes(ff24("modello.f24")).substr(788, 4), "2014");
}

TEST_F(F24Program, TheSaveOfferAsksAgainForANameAndLetsTheCommandGoOnWithout)
{
    const std::string domanda =
        "Desideri salvare i dati per la futura ristampa o modifica del modello F24?";
    const std::string riprova = "Il nome del file non è stato specificato o non è valido: clic "
                                "su 'SI' per riprovare oppure su 'NO' per annullare il modello "
                                "F24?";
    startProgram();
    form().Text2[0].userEdit("6031");
    // The dialog cancelled, then left at its preset: each time the retry question; at its No
    // "Nuovo" clears the form with nothing written.
    host.answerNext(MsgResult::Yes, domanda);
    host.cancelFile();
    host.answerNext(MsgResult::Yes, riprova);
    host.answerNext(MsgResult::Yes, domanda);
    host.answerFile(ff24("*.F24"));
    host.answerNext(MsgResult::No, riprova);
    form().comando[comandoNuovo].click();
    EXPECT_EQ(shown(), (std::vector<std::string>{domanda, riprova, domanda, riprova}));
    EXPECT_EQ(form().Text2[0].text(), "");
    EXPECT_FALSE(program->modificato);
    // The contributor memory made at start-up must be the folder's sole content: neither a file
    // named after the wildcard nor an empty one may be left by the two rounds.
    std::vector<std::string> files;
    for (const auto& e :
         std::filesystem::directory_iterator(amb::archives::cartellaF24(install(), 0)))
        files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"ambrelo.chk"});

    // "Fine lavoro" with the question answered No: nothing written, the program ends.
    form().Text2[0].userEdit("6031");
    host.clearMessages();
    host.answerNext(MsgResult::No, domanda);
    form().comando[comandoFine].click();
    EXPECT_EQ(shown(), std::vector<std::string>{domanda});
    EXPECT_TRUE(program->app().quitting());
    // Answering No does not mark the form as saved; the program ends with the flag still set.
    EXPECT_TRUE(program->modificato);
}

TEST_F(F24Program, TheLoadRefusesWhatIsNoFormAndLeavesTheFormAsItWas)
{
    startProgram();
    // An amount is typed first, so that the form has something to lose: an empty record could not
    // show whether a refused load had cleared it.
    form().Text2[3].userEdit("50");
    const std::string before = vb::encodeRecord(program->recf24);
    writeBytes(ff24("testo.f24"), "non è un modello F24");
    struct Case
    {
        std::string file, message;
    };
    for (const Case& c :
         {Case{ff24("manca.f24"), "Il file con le informazioni del modello F24 non esiste oppure è "
                                  "corrotto"},
          Case{ff24("testo.f24"),
               "Il file selezionato non contiene le informazioni per la generazione del PDF"}}) {
        // The file is set directly and the load called without its dialog, which lets the test
        // name a file that does not exist.
        program->filedati = c.file;
        // A refused load returns 1. The record is compared byte for byte and the total is read
        // again, since both must be as they were before the attempt.
        EXPECT_EQ(form().caricaf24(), 1);
        EXPECT_EQ(host.lastMessage().text, c.message);
        EXPECT_EQ(vb::encodeRecord(program->recf24), before);
        EXPECT_EQ(form().Text2[32].text(), "50,00");
    }
}

TEST_F(F24Program, AFailedSaveIsToldNamingTheFileAndTheFormStaysUnsaved)
{
    startProgram();
    form().Text2[3].userEdit("50");
    vb::Err err;
    // A folder bearing the name of the file to be written makes the save fail, without depending
    // on access rights.
    ASSERT_TRUE(vb::makeFolders(err, ff24("cartella.f24")));
    host.answerNext(MsgResult::Yes);
    host.answerFile(ff24("cartella.f24"));
    // The result is 0 here just as after a good save, so a caller cannot tell from it whether the
    // file was written; `modificato` and the message say that.
    EXPECT_EQ(form().salvaf24(), 0);
    EXPECT_TRUE(program->modificato);
    EXPECT_NE(host.lastMessage().text.find("cartella.f24"), std::string::npos)
        << host.lastMessage().text;
}

TEST_F(F24Program, TheSettlementsHandOverOpensFilledInModeMAndIsNeverSavedOver)
{
    installation().addCompany(0, "AZIENDA");
    vb::Err err;
    ASSERT_TRUE(amb::archives::predisponiContribuente(err, install(), 0));
    // Four lines, in the order of the first four boxes of the contributor: tax code, a mark left
    // empty, surname and name. The lines for the remaining boxes are simply not there.
    writeText(ff24("ambrelo.chk"), {"RSSMRA80A01H501U", "", "ROSSI", "MARIO"});
    ambiva::Prospetto sheet;
    sheet.box[ambiva::versato] = "1500";
    sheet.box[ambiva::ente] = "BANCA DI PROVA";
    // The tax code of the payment reaches the form from this description: the 6031 in its brackets
    // is what Text2[0] must show, next to the 1500 paid as the debit.
    const auto handed = ambiva::leggecontribuente(
        err, install(), 0, sheet, "Liquidazione trimestrale - 1' trimestre (cod.tributo 6031)",
        "2014");
    const std::string name = ambiva::nuovaConsegnaF24(err, install(), 0);
    ASSERT_FALSE(name.empty()) << err.description();
    const std::string file = ff24(name);
    ASSERT_TRUE(ambiva::scriviConsegnaF24(err, file, handed));
    // Kept from before the program starts, to be compared with the file again after the save.
    const std::string bytes = readBytes(file);

    startProgram("M" + ambiva::percorsoConsegnaF24(0, name), false);
    EXPECT_EQ(program->modo, modoConsegna);
    EXPECT_FALSE(form().comando[comandoNuovo].visible());
    EXPECT_FALSE(form().comando[comandoCarica].visible());
    // With no file name set, a save has to ask for one and cannot fall back on the hand-over file
    // the form came from.
    EXPECT_TRUE(program->filedati.empty());
    EXPECT_TRUE(program->modificato);
    EXPECT_EQ(form().Text1[0].text(), "RSSMRA80A01H501U");
    EXPECT_EQ(form().Text2[0].text(), "6031");
    EXPECT_EQ(form().Text2[32].text(), "1.500,00");
    // The same record but the payment date, which the picker gives.
    std::string expected = bytes;
    // The date is the ten bytes at 3593; the rest of the record must come through the window's
    // boxes unchanged.
    expected.replace(3593, 10, "05/03/2014");
    EXPECT_EQ(vb::encodeRecord(program->recf24), expected);

    host.answerNext(MsgResult::Yes);
    host.answerFile(ff24("pagamento"));
    EXPECT_EQ(form().salvaf24(), 0);
    EXPECT_EQ(readBytes(file), bytes);
    EXPECT_TRUE(exists(ff24("pagamento.f24")));
}

TEST_F(F24Program, TheContributorIsRememberedAndImportedAgain)
{
    startProgram();
    // One entry for each of the 13 boxes, in box order. The empty twelfth one checks that an empty
    // box still takes its own line, or "AB" would come back one box too early.
    const std::vector<std::string> typed = {"RSSMRA80A01H501U", "X", "ROSSI", "MARIO", "01011980",
                                            "M", "ROMA", "RM", "MILANO", "MI", "VIA ROMA 1", "",
                                            "AB"};
    for (int i = 0; i < 13; ++i)
        form().Text1[i].userEdit(typed[static_cast<size_t>(i)]);
    form().comandoo[comandooSalva].click();
    EXPECT_EQ(host.lastMessage().text, "I dati del contribuente sono stati salvati");
    std::string lines;
    for (const std::string& t : typed)
        lines += t + "\r\n";
    EXPECT_EQ(readBytes(ff24("ambrelo.chk")), lines);

    // Empties the boxes, so that the values compared next can come from the file alone.
    for (int i = 0; i < 13; ++i)
        form().Text1[i].setText("");
    form().comandoo[comandooImporta].click();
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(form().Text1[i].text(), typed[static_cast<size_t>(i)]) << i;
    // The import must fill the record too, not just the boxes, or a later save would miss the
    // imported data.
    EXPECT_EQ(program->recf24.indirizzo.substr(0, 10), "VIA ROMA 1");

    // A memory that cannot be written is told, and not called saved.
    std::filesystem::remove(ff24("ambrelo.chk"));
    vb::Err err;
    // A folder in place of the memory file makes the write fail; a single message must follow, the
    // one naming the file.
    ASSERT_TRUE(vb::makeFolders(err, ff24("ambrelo.chk")));
    host.clearMessages();
    form().comandoo[comandooSalva].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find("ambrelo.chk"), std::string::npos);
}

TEST_F(F24Program, ThePdfIsAskedOverTheChosenCopyAndOpenedOnlyOnceMade)
{
    startProgram();
    // The copies count from 0 in the list and from 1 in the page names: index 2 asks for
    // ambkf24_3.pdf.
    form().Combo1.setListIndex(2);
    form().comando[comandoPdf].click();
    ASSERT_EQ(pdfLines.size(), 1u);
    EXPECT_EQ(pdfLines[0], "\\ambwin\\ambwin\\ambxpdf ***,c:\\ambdoc.rto,"
                           "\\ambwin\\ambwin\\ambaz0.000\\ff24\\f24.pdf,***,"
                           "\\ambwin\\ambwin\\ambkf24_3.pdf");
    EXPECT_TRUE(host.messages().empty());

    // From here the PDF request leaves no file behind. The program must notice that and say so,
    // rather than open a print that is not there.
    makePdf = false;
    form().comando[comandoPdf].click();
    EXPECT_EQ(host.lastMessage().text.rfind("Il file PDF del modello F24 non è stato creato", 0),
              0u);
}

TEST_F(F24Program, ModeSPrintsWithoutAWindowAndRemovesOnlyAFormFileOfTheF24Folder)
{
    vb::Err err;
    ASSERT_TRUE(amb::archives::predisponiContribuente(err, install(), 0));
    amb::records::RecF24 r;
    r.marcatore = "999";
    const std::string bytes = vb::encodeRecord(r);
    writeBytes(ff24("stampa.f24"), bytes);
    writeBytes(root() + "/altrove.f24", bytes);
    struct Case
    {
        std::string path;
        bool pdf;
        bool removed;
    };
    // The order matters, as the first and third cases share one file: it must survive the failed
    // print to be there for the good one, which removes it. The second case prints well too, but
    // its file lies outside ff24 and stays.
    for (const Case& c : {Case{"\\ambwin\\ambwin\\ambaz0.000\\ff24\\stampa.f24", false, false},
                          Case{"\\altrove.f24", true, false},
                          Case{"\\ambwin\\ambwin\\ambaz0.000\\ff24\\stampa.f24", true, true}}) {
        makePdf = c.pdf;
        pdfLines.clear();
        program.reset();
        startProgram("S" + c.path, false);
        EXPECT_TRUE(program->app().quitting()) << c.path;
        EXPECT_FALSE(form().visible()) << c.path;
        // The PDF program is called once in every case, so a failed print is not tried again.
        EXPECT_EQ(pdfLines.size(), 1u) << c.path;
        EXPECT_EQ(exists(install().resolve(c.path)), !c.removed) << c.path;
    }
}

TEST_F(F24Program, CreaFileF24WritesThePaymentFileOrTellsWhyNot)
{
    // The tables are written before the program starts, since the banks are read at start-up.
    writeTables([](amb::archives::CodeTables& t) {
        amb::archives::Bank b;
        b.descrizione = "BANCA DI PROVA";
        b.abi = "03069";
        b.cab = "01234";
        b.sia = "ABCDE";
        t.setBank(2, b);
    });
    startProgram();
    // Just bank 2 is filled, and the list shows it alone: empty banks are left out, and the number
    // is written with three digits.
    ASSERT_EQ(form().Combo2.listCount(), 1);
    EXPECT_EQ(form().Combo2.list(0), "002 BANCA DI PROVA");
    // An amount on a row without its tax code: rows are sent by their key, so this one would drop
    // out of the payment. The form is refused, and no file may be left.
    form().Text2[3].userEdit("50");
    host.answerNext(MsgResult::Yes, "Confermi la creazione del file telematico F24?");
    host.answerFile(root() + "/f24.txt");
    form().comando[comandoFileF24].click();
    EXPECT_EQ(host.lastMessage().text,
              "Il file F24 non può essere creato: la riga 1 della sezione Erario ha degli importi "
              "ma non il codice tributo.");
    EXPECT_FALSE(exists(root() + "/f24.txt"));

    // Giving row 1 its key is the one change needed for the same form to pass.
    form().Text2[0].userEdit("6031");
    host.answerNext(MsgResult::Yes);
    host.answerFile(root() + "/f24.txt");
    form().comando[comandoFileF24].click();
    EXPECT_EQ(host.lastMessage().text,
              "Il file f24.txt è stato creato correttamente all'interno della cartella " + root());
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Information); // a success, no warning
    const std::string file = readBytes(root() + "/f24.txt");
    // Eight records of 122 bytes, 976 in all. After three leading characters the first one carries
    // the `sia` and `abi` of the bank, "ABCDE" and "03069".
    ASSERT_EQ(file.size(), 8u * 122);
    EXPECT_EQ(file.substr(3, 10), "ABCDE03069");
}

} // namespace
