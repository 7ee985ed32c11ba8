// The register window: subjects stored new, over a deleted one, changed, duplicated, deleted
// and restored; goods saved into the offered slot and deleted with the block closed up; the
// checks of a save and of the tax-code buttons; the index in order after every store; a store
// that cannot write told naming its file, the files left as they were.
#include "tax/ambdben/tests/ambdben_fixture.h"

#include "common/ambnote/ambnote.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/open_descriptor.h"
#include "tax/ambdben/subject_files.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using ambtest::GoodsProgram;
using forms::MsgResult;
using amb::records::RecBene;

namespace {

// Types a natural person into the register's subject boxes.
void scriviPersona(ambdben::Ambcli& r, const std::string& cognome, const std::string& data)
{
    r.Text2[0].setText(cognome);
    r.Text2[1].setText(ambtest::cfPersona);
    r.Text2[2].setText("MARIO");
    r.Text2[3].setText("MILANO");
    // Ticked, the subject is a natural person and the checks on birth date and sex apply to the
    // save. Of the two sex buttons, index 0 is the one stored as "0".
    r.pfisica.setValue(1);
    r.sesso[0].setValue(true);
    r.Text2[7].setText("ROMA");
    r.text[0].setText(data);
}

// Gives the first row whose first column holds the add text. Grid rows are counted from 1 here, so
// 0 can stand for "no add row", as with a full block of 200 goods.
int rigaAggiungi(ambdben::Ambcli& r)
{
    for (int row = 1; row <= 200; ++row)
        if (r.elenco.textMatrix(row, 0) == ambdben::rigaAggiungi)
            return row;
    return 0;
}

} // namespace

TEST_F(GoodsProgram, ANewPersonIsStoredAtCountPlusOneWithABlankBlock)
{
    putSubject(1, ambtest::societa("ALFA SRL"));
    // A good left in the block of record 2, which no subject holds yet. The store must blank it,
    // or the new subject would start with RESIDUO among its goods.
    putGood(2, 1, ambtest::auto_("RESIDUO"));
    startProgram();
    ambdben::Ambcli& r = registro();
    r.bottone[1].click();
    EXPECT_EQ(r.modo(), ambdben::Modo::New);
    scriviPersona(r, "BIANCHI", "05/06/1970");
    r.bottone[9].click();
    EXPECT_EQ(r.modo(), ambdben::Modo::Browsing);
    EXPECT_EQ(counter(Slot::Soggetti).count, 2);
    const auto s = subject(2);
    EXPECT_EQ(vb::trim(s.denominazione), "BIANCHI");
    EXPECT_EQ(s.personafisica, "1");
    EXPECT_EQ(s.sesso, "0");
    EXPECT_EQ(s.datanascita, "05/06/1970");
    // The kind takes two characters in the record, so index 0 is stored with a blank after it.
    EXPECT_EQ(s.qualifica, "0 ");
    EXPECT_EQ(s.elencasoggetto, "1");
    EXPECT_EQ(good(2, 1).utilizzo, "0");
    // Sorted at once: the search finds the new subject, shown at its place.
    EXPECT_EQ(counter(Slot::Soggetti).changed, 0);
    EXPECT_EQ(vb::trim(entry(1).chiave), "ALFA SRL");
    EXPECT_EQ(vb::trim(entry(2).chiave), "BIANCHI");
    r.nome.setText("BIA");
    r.b_cerca.click();
    EXPECT_EQ(r.numerosoggetto(), 2);
    EXPECT_EQ(rigaAggiungi(r), 1);
    // Column 14 carries the slot number of the row, with 1000 added on the add row: 1001 means
    // that a new good would go to slot 1.
    EXPECT_EQ(r.elenco.textMatrix(1, 14), "1001");
}

TEST_F(GoodsProgram, ACompanyStoresNoBirthDataAndSexOne)
{
    startProgram();
    ambdben::Ambcli& r = registro();
    r.bottone[1].click();
    r.Text2[0].setText("GAMMA SPA");
    // The place and the date are typed although pfisica is left unticked. The save must drop both
    // and store blanks over the full widths, 40 characters for the place and 10 for the date.
    r.Text2[7].setText("NAPOLI");
    r.text[0].setText("01/01/2000");
    // The list index is the stored kind: 6 is "Concedente: Società di capitali" and is written as
    // "6 ".
    r.Combo1.setListIndex(6);
    r.bottone[9].click();
    const auto s = subject(1);
    EXPECT_EQ(s.personafisica, "0");
    EXPECT_EQ(s.sesso, "1");
    EXPECT_EQ(s.datanascita, std::string(10, ' '));
    EXPECT_EQ(s.luogonascita, std::string(40, ' '));
    EXPECT_EQ(s.qualifica, "6 ");
    // Shown with "Femmina", its sex field holding "1".
    EXPECT_TRUE(r.sesso[1].value());
}

TEST_F(GoodsProgram, ThePersonChecksRefuseTheSaveWithTheirMessage)
{
    // The first date does not exist in the calendar; the second does, but lacks the leading zeros
    // of the dd/mm/yyyy form, and gets the same message. The third is good, so the save goes on to
    // the check of the sex.
    struct Case
    {
        const char* data;
        bool sesso;
        const char* messaggio;
    } cases[] = {
        {"31/02/2013", true,
         "Non è stata inserita la data di nascita oppure la data inserita non è corretta"},
        {"1/2/2013", true,
         "Non è stata inserita la data di nascita oppure la data inserita non è corretta"},
        {"01/02/2013", false, "Non è stato definito il sesso della persona fisica"},
    };
    startProgram();
    ambdben::Ambcli& r = registro();
    for (const Case& c : cases) {
        host.clearMessages();
        r.bottone[1].click();
        scriviPersona(r, "VERDI", c.data);
        // scriviPersona has already chosen sesso[0], so both buttons must be cleared to reach the
        // state with no sex chosen.
        if (!c.sesso) {
            r.sesso[0].setValue(false);
            r.sesso[1].setValue(false);
        }
        r.bottone[9].click();
        ASSERT_FALSE(host.messages().empty()) << c.data;
        EXPECT_EQ(host.messages().back().text, c.messaggio);
        // A refused save leaves the window in New with the typed values, and nothing is counted in
        // the archive.
        EXPECT_EQ(r.modo(), ambdben::Modo::New);
        EXPECT_EQ(counter(Slot::Soggetti).count, 0);
        // Cancels the new subject, so that the next case starts it again from browsing.
        r.bottone[8].click();
    }
}

TEST_F(GoodsProgram, ANewSubjectTakesTheDeletedOnesRecordAndBlanksItsGoods)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    putSubject(2, ambtest::persona("NERI", "LUCA"), true);
    // Two goods in the deleted subject's block, so that blanking just the first slot would be
    // noticed.
    putGood(2, 1, ambtest::auto_("VECCHIA"));
    putGood(2, 2, ambtest::auto_("VECCHIA 2"));
    startProgram();
    ambdben::Ambcli& r = registro();
    r.bottone[1].click();
    scriviPersona(r, "ARANCIO", "01/01/1990");
    r.bottone[9].click();
    // The count stays at 2, because ARANCIO goes over record 2 instead of being appended as record
    // 3.
    EXPECT_EQ(counter(Slot::Soggetti).count, 2);
    EXPECT_EQ(vb::trim(subject(2).denominazione), "ARANCIO");
    EXPECT_EQ(subject(2).eliminato, 0);
    EXPECT_EQ(good(2, 1).utilizzo, "0");
    EXPECT_EQ(good(2, 2).utilizzo, "0");
    EXPECT_EQ(vb::trim(good(2, 2).descrizione), "");
    EXPECT_EQ(r.numerosoggetto(), 2);
    EXPECT_EQ(rigaAggiungi(r), 1);
}

TEST_F(GoodsProgram, ChangingOnlyTheTaxCodeLeavesIndexAndCountersAlone)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    putSubject(2, ambtest::persona("VERDI", "ANNA"));
    startProgram();
    ambdben::Ambcli& r = registro();
    r.bottone[2].click();
    EXPECT_EQ(r.modo(), ambdben::Modo::Modify);
    r.Text2[1].setText("XXX");
    // The index is keyed by name, not by tax code. Saving a new code must therefore leave the
    // index file the same byte for byte, and the count of changes at 0.
    const auto indexBefore = installation().readBytes(install().companyFile(0, "ambrelo.srs"));
    r.bottone[9].click();
    EXPECT_EQ(vb::trim(subject(1).codicefiscale), "XXX");
    EXPECT_EQ(installation().readBytes(install().companyFile(0, "ambrelo.srs")), indexBefore);
    EXPECT_EQ(counter(Slot::Soggetti).changed, 0);
    // A new name rewrites the entry, and the index is put in order at once.
    r.bottone[2].click();
    r.Text2[0].setText("ZETA");
    r.bottone[9].click();
    // ZETA sorts after VERDI, so the entry moves from place 1 to place 2 while still pointing at
    // record 1. The window follows it: its position becomes 2, though the subject on display is
    // the same.
    EXPECT_EQ(vb::trim(entry(2).chiave), "ZETA");
    EXPECT_EQ(entry(2).numero, 1);
    EXPECT_EQ(counter(Slot::Soggetti).changed, 0);
    EXPECT_EQ(r.posizione(), 2);
}

TEST_F(GoodsProgram, DuplicateStoresACopyWithAnEmptyBlock)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    putGood(1, 1, ambtest::auto_());
    startProgram();
    ambdben::Ambcli& r = registro();
    // The answer is queued ahead of the click, since the question is asked and answered while the
    // click is being handled.
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    r.bottone[3].click();
    // The duplicate is at first a new subject filled with the old one's values. It gets a record
    // of its own at the save, which is why the name can still be changed here.
    EXPECT_EQ(r.modo(), ambdben::Modo::New);
    r.Text2[0].setText("ROSSI BIS");
    r.bottone[9].click();
    EXPECT_EQ(counter(Slot::Soggetti).count, 2);
    EXPECT_EQ(vb::trim(subject(2).denominazione), "ROSSI BIS");
    EXPECT_EQ(subject(2).codicefiscale, ambtest::cfPersona);
    // The goods are not copied with the subject: record 2 starts with a blank block, and the good
    // of record 1 stays in use.
    EXPECT_EQ(good(2, 1).utilizzo, "0");
    EXPECT_EQ(good(1, 1).utilizzo, "1");
}

TEST_F(GoodsProgram, DeleteAndRestoreKeepEveryCharacterOfTheName)
{
    struct Case
    {
        // The second name is 60 characters long, 59 times A and a final Z. A deletion or restore
        // that lost a character at either end would show in the comparisons below.
        std::string nome;
    } cases[] = {{"ROSSI"}, {std::string(59, 'A') + "Z"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        putSubject(1, ambtest::persona(c.nome, "MARIO"));
        putGood(1, 1, ambtest::auto_());
        startProgram();
        ambdben::Ambcli& r = registro();
        host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
        r.bottone[4].click();
        auto s = subject(1);
        EXPECT_EQ(s.eliminato, 1);
        // Just the right-hand end is compared, over the length of the name, because a deleted
        // subject's stored name may have something in front of it.
        EXPECT_EQ(vb::right(vb::trim(s.denominazione), vb::len(c.nome)), c.nome);
        // The index key of a deleted subject begins with character 255, which sorts it after the
        // names that begin with ordinary letters.
        EXPECT_EQ(vb::left(entry(1).chiave, 1), vb::chr(255));
        // Deleting the subject leaves its goods in place, so a restored subject finds them again.
        EXPECT_EQ(good(1, 1).utilizzo, "1");
        EXPECT_TRUE(r.label2.visible());
        EXPECT_EQ(r.Text2[0].text(), c.nome);
        // Not listed by the main window, nor editable.
        r.bottone[2].click();
        EXPECT_EQ(r.modo(), ambdben::Modo::Browsing);
        host.answerNext(MsgResult::Yes,
                        "L'anagrafica selezionata è stata eliminata: vuoi recuperarla?");
        // The same button deletes a live subject and restores a deleted one; the question it asks
        // tells which of the two is about to happen.
        r.bottone[4].click();
        s = subject(1);
        EXPECT_EQ(s.eliminato, 0);
        EXPECT_EQ(vb::trim(s.denominazione), c.nome);
        // The index key is the name in capitals, while the record keeps the name as typed.
        EXPECT_EQ(vb::trim(entry(1).chiave), vb::ucase(c.nome));
        EXPECT_FALSE(r.label2.visible());
        // The program is closed before the next case writes record 1 afresh, so that it opens on
        // the new data.
        program.reset();
    }
}

TEST_F(GoodsProgram, AGoodIsSavedIntoTheOfferedSlotAndShownInTheGrid)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    putGood(1, 1, ambtest::auto_("PRIMA"));
    startProgram();
    ambdben::Ambcli& r = registro();
    EXPECT_EQ(r.elenco.textMatrix(1, 1), "Autovettura");
    EXPECT_EQ(r.elenco.textMatrix(1, 5), "Telaio ZFA12345678901234");
    EXPECT_EQ(r.elenco.textMatrix(1, 4), "Comodato d'uso");
    ASSERT_EQ(rigaAggiungi(r), 2);
    // Slot 1 holds PRIMA, so the add row is row 2 and its code is 1000 + 2. Clicking it makes 1002
    // the current good, and the 1000 tells the window that the good is new: there is nothing to
    // delete yet, hence no delete button.
    EXPECT_EQ(r.elenco.textMatrix(2, 14), "1002");
    r.elenco.userClickCell(2, 0);
    EXPECT_TRUE(r.Frame2.visible());
    EXPECT_EQ(r.benecorrente(), 1002);
    EXPECT_FALSE(r.bottone[15].visible());
    r.Text3[0].setText("APPARTAMENTO");
    r.Check2[4].setValue(1);
    r.Text3[7].setText("BERGAMO");
    r.Text3[10].setText("123");
    r.Combo2.setListIndex(3);
    r.Text3[3].setText("500.000");
    r.bottone[9].click();
    EXPECT_FALSE(r.Frame2.visible());
    const RecBene b = good(1, 2);
    EXPECT_EQ(vb::trim(b.descrizione), "APPARTAMENTO");
    // The stored kind is the index of the ticked box, 4 for "Immobile", and the contract is the
    // index chosen in Combo2. The amount is kept as typed, with its thousands dot.
    EXPECT_EQ(b.tipobene, "4");
    EXPECT_EQ(b.utilizzo, "1");
    EXPECT_EQ(b.contratto, "3");
    EXPECT_EQ(vb::trim(b.particella), "123");
    EXPECT_EQ(vb::trim(b.importofinanziamento), "500.000");
    EXPECT_EQ(r.elenco.textMatrix(2, 1), "Immobile");
    EXPECT_EQ(rigaAggiungi(r), 3);
}

TEST_F(GoodsProgram, TickingAKindUnticksTheOtherAndEmptiesItsDetails)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    putGood(1, 1, ambtest::auto_());
    startProgram();
    ambdben::Ambcli& r = registro();
    r.elenco.userClickCell(1, 0);
    EXPECT_EQ(r.Check2[0].value(), 1);
    EXPECT_EQ(r.Text3[4].text(), "ZFA12345678901234");
    // A good has one kind at a time: ticking box 5 clears box 0 and with it the chassis number
    // that belonged to the car.
    r.Check2[5].setValue(1);
    EXPECT_EQ(r.Check2[0].value(), 0);
    EXPECT_EQ(r.Text3[4].text(), "");
    r.bottone[8].click();
    // Emptying the box changed the window alone. As the edit was cancelled, the record still has
    // its chassis number.
    EXPECT_EQ(good(1, 1).telaio, "ZFA12345678901234");
}

TEST_F(GoodsProgram, DeletingGoodTwoOfThreeClosesTheBlockUp)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    putGood(1, 1, ambtest::auto_("UNO"));
    putGood(1, 2, ambtest::auto_("DUE"));
    putGood(1, 3, ambtest::auto_("TRE"));
    startProgram();
    ambdben::Ambcli& r = registro();
    r.elenco.userClickCell(2, 0);
    EXPECT_TRUE(r.bottone[15].visible());
    host.answerNext(MsgResult::Yes, "Confermi l'eliminazione del bene?");
    r.bottone[15].click();
    EXPECT_EQ(vb::trim(good(1, 1).descrizione), "UNO");
    // TRE moves from slot 3 into the gap at slot 2 and slot 3 is blanked, so the goods in use stay
    // together at the start of the block.
    EXPECT_EQ(vb::trim(good(1, 2).descrizione), "TRE");
    EXPECT_EQ(good(1, 3).utilizzo, "0");
    EXPECT_EQ(vb::trim(good(1, 3).descrizione), "");
    EXPECT_EQ(vb::trim(r.elenco.textMatrix(2, 0)), "TRE");
    // The slot just freed is the one offered for the next good: 1000 + 3.
    EXPECT_EQ(r.elenco.textMatrix(3, 14), "1003");
    EXPECT_EQ(r.modo(), ambdben::Modo::Browsing);
}

TEST_F(GoodsProgram, TwoHundredGoodsOfferNoAddRow)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    for (int s = 1; s <= 200; ++s)
        putGood(1, s, ambtest::auto_("BENE " + std::to_string(s)));
    startProgram();
    ambdben::Ambcli& r = registro();
    EXPECT_EQ(rigaAggiungi(r), 0);
    // Plain 200, without the 1000 of an add row: the last row is a stored good and the block is
    // full.
    EXPECT_EQ(r.elenco.textMatrix(200, 14), "200");
    // The last one deleted: slot 200 blank, and the add row offers it.
    r.elenco.userClickCell(1, 0);
    host.answerNext(MsgResult::Yes, "Confermi l'eliminazione del bene?");
    r.bottone[15].click();
    // The good of row 1 was deleted, so the other 199 each move down one slot: BENE 200 goes from
    // slot 200 to 199, and the freed slot comes back as the add row with 1000 + 200.
    EXPECT_EQ(vb::trim(good(1, 199).descrizione), "BENE 200");
    EXPECT_EQ(good(1, 200).utilizzo, "0");
    EXPECT_EQ(r.elenco.textMatrix(200, 14), "1200");
}

TEST_F(GoodsProgram, TheTaxCodeButtonsTellTheirVerdict)
{
    // A code in small letters is accepted. With its last character changed from U to X it fails
    // the check, and with that character missing it has 15, neither 11 nor 16, so no verdict can
    // be given.
    struct Case
    {
        int indice;
        const char* codice;
        const char* messaggio;
    } cases[] = {
        {0, "rssmra80a01h501u", "Il codice fiscale è corretto"},
        {0, "RSSMRA80A01H501X", "Il codice fiscale non è corretto"},
        {1, "RSSMRA80A01H501", "Il codice fiscale non è verificabile"},
        {1, ambtest::pivaA, "Il codice fiscale è corretto"},
    };
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    startProgram();
    ambdben::Ambcli& r = registro();
    r.bottone[2].click();
    for (const Case& c : cases) {
        // Button 0 checks the code in Text2[1] and button 1 the one in Text2[5]; the text must go
        // to the box that matches the button.
        r.Text2[c.indice == 0 ? 1 : 5].setText(c.codice);
        r.b_iva[c.indice].click();
        ASSERT_FALSE(host.messages().empty());
        EXPECT_EQ(host.messages().back().text, c.messaggio) << c.codice;
        EXPECT_EQ(host.messages().back().title, "Verifica codice fiscale");
        // A right code is a success: the information icon; the others warn.
        const bool right = std::string(c.messaggio) == "Il codice fiscale è corretto";
        EXPECT_EQ(host.messages().back().icon,
                  right ? forms::MsgIcon::Information : forms::MsgIcon::Exclamation);
    }
}

TEST_F(GoodsProgram, CancelShowsTheStoredValuesAgain)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    startProgram();
    ambdben::Ambcli& r = registro();
    r.Text2[3].setText("X");
    r.Text2[3].setFocus();
    // Modify is reached here without bottone[2]: writing in a box and giving it the focus is
    // enough.
    EXPECT_EQ(r.modo(), ambdben::Modo::Modify);
    r.Text2[3].setText("PAVIA");
    r.bottone[8].click();
    // Cancel fills the boxes from the stored record, so both X and PAVIA are gone.
    EXPECT_EQ(r.Text2[3].text(), "MILANO");
    EXPECT_EQ(r.modo(), ambdben::Modo::Browsing);
}

TEST_F(GoodsProgram, TheSelectionListHandsTheNameBack)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    putSubject(2, ambtest::persona("VERDI", "ANNA"));
    putSubject(3, ambtest::persona("BIANCHI", "LIA"), true);
    startProgram();
    ambdben::Ambcli& r = registro();
    // The text is looked for anywhere in the name and without regard to case: "rd" is found inside
    // VERDI and not in ROSSI.
    r.nome.setText("rd");
    r.b_lista.click();
    amb::ambsel::Ambsel& list = program->ambsel();
    EXPECT_EQ(list.caption(), "Selezione familiare / socio");
    EXPECT_EQ(list.righeUsate(), 2);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(1, 0)), "VERDI");
    list.elenco.userClickCell(1, 0);
    // Clicking the row closes the round trip: the register moves to subject 2, and the caller code
    // set for the list is back at 0.
    EXPECT_EQ(r.numerosoggetto(), 2);
    EXPECT_EQ(program->codicechiamante, 0);
}

TEST_F(GoodsProgram, TheCloseBoxSortsTheIndexAndTheNextOpeningStartsAfresh)
{
    putSubject(1, ambtest::persona("ZETA", "A"));
    // The index is left out of order, with ZETA ahead of ALFA. Opening the register does not sort
    // it, as the first subject shown is ZETA.
    putSubject(2, ambtest::persona("ALFA", "B"), false, 1);
    startProgram();
    ambdben::Ambcli& r = registro();
    EXPECT_EQ(r.Text2[0].text(), "ZETA");
    r.HScroll1.setValue(2);
    r.bottone[2].click();
    r.bottone[8].click();
    // Closing puts the index in order and clears the mark of pending changes. ALFA, though it is
    // record 2, becomes entry 1.
    EXPECT_TRUE(r.userClose());
    EXPECT_FALSE(r.visible());
    EXPECT_EQ(vb::trim(entry(1).chiave), "ALFA");
    EXPECT_EQ(counter(Slot::Soggetti).changed, 0);
    registro();
    EXPECT_EQ(r.modo(), ambdben::Modo::Browsing);
    // The window was closed at position 2 but opens again at position 1, which after the sort is
    // ALFA.
    EXPECT_EQ(r.posizione(), 1);
    EXPECT_EQ(r.Text2[0].text(), "ALFA");
}

TEST_F(GoodsProgram, EnterMovesByBoxIndexInBothAreas)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    startProgram();
    ambdben::Ambcli& r = registro();
    r.bottone[2].click();
    // Each pair is the box where Enter is pressed and the box that must then have the focus.
    // Text2[8] hands over to text[0], which is the last of its area: Enter there leaves the focus
    // where it is.
    struct Case
    {
        forms::Control* from;
        forms::Control* to;
    } cases[] = {
        {&r.Text2[0], &r.Text2[1]}, {&r.Text2[1], &r.Text2[2]}, {&r.Text2[8], &r.text[0]},
        {&r.text[0], &r.text[0]},
    };
    for (const Case& c : cases) {
        c.from->setFocus();
        c.from->pressKey(13);
        EXPECT_EQ(r.activeControl(), c.to) << c.from->name() << c.from->index();
    }
    // The edit of the subject has to end before the grid is clicked. The subject has no goods, so
    // row 1 is the add row and opens an empty goods area.
    r.bottone[8].click();
    r.elenco.userClickCell(1, 0);
    ASSERT_TRUE(r.Frame2.visible());
    // In this area the two arrays of boxes alternate: Text3[0], text[1] to text[3], Text3[1] to
    // Text3[3], text[4], then Text3[4] to Text3[10], where Enter stays put.
    Case goods[] = {
        {&r.Text3[0], &r.text[1]}, {&r.text[3], &r.Text3[1]}, {&r.Text3[3], &r.text[4]},
        {&r.text[4], &r.Text3[4]}, {&r.Text3[9], &r.Text3[10]}, {&r.Text3[10], &r.Text3[10]},
    };
    for (const Case& c : goods) {
        c.from->setFocus();
        c.from->pressKey(13);
        EXPECT_EQ(r.activeControl(), c.to) << c.from->name() << c.from->index();
    }
}

TEST_F(GoodsProgram, TheNotesOfASubjectAreTypedStoredAndReopened)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    putSubject(2, ambtest::persona("VERDI", "ANNA"));
    startProgram();
    ambdben::Ambcli& r = registro();
    r.HScroll1.setValue(2);
    r.bottone[10].click();
    amb::ambnote::Ambnote& note = program->ambnote();
    ASSERT_TRUE(note.visible());
    // The file name carries the record number of the subject on display, so each subject has notes
    // of its own: VERDI, record 2, has amb2.soc.
    EXPECT_EQ(note.file(), companyFile("amb2.soc"));
    note.testo.setText("Familiare del socio ROSSI");
    host.answerNext(MsgResult::Yes, "Memorizzare le modifiche?");
    note.bottone[0].click();
    EXPECT_FALSE(note.visible());
    r.HScroll1.setValue(1);
    r.bottone[10].click();
    EXPECT_EQ(note.file(), companyFile("amb1.soc"));
    // The same window now serves subject 1 and must come up empty, not with the text typed for
    // subject 2.
    EXPECT_EQ(note.testo.text(), "");
    host.answerNext(MsgResult::No, "Memorizzare le modifiche?");
    note.bottone[0].click();
    // Answering No leaves no empty file behind for a subject without notes.
    EXPECT_FALSE(std::filesystem::exists(companyFile("amb1.soc")));
    r.HScroll1.setValue(2);
    r.bottone[10].click();
    EXPECT_EQ(note.testo.text(), "Familiare del socio ROSSI");
}

TEST_F(GoodsProgram, ASubjectWhoseGoodsCannotBeEmptiedIsNotLeftLive)
{
    putSubject(1, ambtest::persona("ROSSI", "MARIO"));
    startProgram();
    // The goods' archive takes no more writes from now on.
    ambtest::reopenFor(companyFile("ambrelo.ben"), O_RDONLY);
    ambdben::Ambcli& r = registro();
    host.clearMessages();
    r.bottone[1].click();
    scriviPersona(r, "BIANCHI", "05/06/1970");
    r.bottone[9].click();
    bool named = false;
    // Any of the messages may be the one that names the file, so they are all searched.
    for (const auto& m : host.messages())
        named = named || m.text.find("ambrelo.ben") != std::string::npos;
    EXPECT_TRUE(named);
    // The subject's record was already appended when blanking its goods failed, so the count is 2.
    // The record is then marked deleted, which keeps a subject with an unprepared block out of use
    // and lets a later new subject take its place.
    EXPECT_EQ(counter(Slot::Soggetti).count, 2);
    EXPECT_EQ(subject(2).eliminato, 1);
    EXPECT_EQ(r.modo(), ambdben::Modo::Browsing);
}

TEST_F(GoodsProgram, AStoreThatCannotWriteIsToldNamingItsFileAndKeepsWhatWasStored)
{
    // The second subject's record starts at byte 521 of ambrelo.soc and its goods block at
    // byte 102,600 of ambrelo.ben (200 slots of 513): a write from there on fails whole, as
    // on a full disk, while the files before it still take writes.
    struct Case
    {
        const char* nome;
        long limite;
        const char* file;
        std::function<void(ambdben::Ambcli&)> azione;
        bool areaBeni; // the goods area stays open on the failure
    };
    const Case cases[] = {
        {"subject changed", 521, "ambrelo.soc",
         [](ambdben::Ambcli& r) {
             r.bottone[2].click();
             ASSERT_EQ(r.modo(), ambdben::Modo::Modify);
             r.Text2[3].setText("PAVIA");
             r.bottone[9].click();
         },
         false},
        {"good added", 102600, "ambrelo.ben",
         [](ambdben::Ambcli& r) {
             // PRIMA is the one good of this subject, so row 2 is the add row. Its slot starts 513
             // bytes after the block does, past the limit.
             r.elenco.userClickCell(2, 0);
             ASSERT_TRUE(r.Frame2.visible());
             r.Text3[0].setText("NUOVA");
             r.Check2[0].setValue(1);
             r.bottone[9].click();
         },
         true},
        {"good changed", 102600, "ambrelo.ben",
         [](ambdben::Ambcli& r) {
             r.elenco.userClickCell(1, 0);
             ASSERT_TRUE(r.Frame2.visible());
             r.Text3[0].setText("CAMBIATA");
             r.bottone[9].click();
         },
         true},
        {"good deleted", 102600, "ambrelo.ben",
         [this](ambdben::Ambcli& r) {
             // Deleting also has to write to this block, to blank the slot, so it meets the same
             // limit as adding and changing.
             r.elenco.userClickCell(1, 0);
             ASSERT_TRUE(r.bottone[15].visible());
             host.answerNext(MsgResult::Yes, "Confermi l'eliminazione del bene?");
             r.bottone[15].click();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        putSubject(1, ambtest::persona("ROSSI", "MARIO"));
        putSubject(2, ambtest::persona("VERDI", "ANNA"));
        putGood(2, 1, ambtest::auto_("PRIMA"));
        startProgram();
        ambdben::Ambcli& r = registro();
        // The second subject is chosen because its record and its goods lie where the limits bite;
        // the same writes for the first subject would go through.
        r.HScroll1.setValue(2);
        ASSERT_EQ(r.Text2[0].text(), "VERDI");
        // Both archives are copied before the action, so that a partly written record would show
        // up in the comparison as well.
        const std::string soc = installation().readBytes(companyFile("ambrelo.soc"));
        const std::string ben = installation().readBytes(companyFile("ambrelo.ben"));
        host.clearMessages();
        {
            // The limit lasts for this block, around the action alone. The next case has to write
            // its subjects and goods again without it.
            ambtest::FileSizeLimit limit(c.limite);
            ASSERT_TRUE(limit.active());
            c.azione(r);
        }
        bool named = false;
        // The message must give the full path of the archive that failed, not just say that a
        // write failed.
        for (const auto& m : host.messages())
            named = named || m.text.find(companyFile(c.file)) != std::string::npos;
        EXPECT_TRUE(named) << (host.messages().empty() ? "" : host.messages().back().text);
        EXPECT_EQ(installation().readBytes(companyFile("ambrelo.soc")), soc);
        EXPECT_EQ(installation().readBytes(companyFile("ambrelo.ben")), ben);
        // After a failed store of a good its area stays open with the values typed, ready for
        // another try. The change of a subject does not open that area at all.
        EXPECT_EQ(r.Frame2.visible(), c.areaBeni);
        EXPECT_EQ(vb::trim(good(2, 1).descrizione), "PRIMA");
        // Closes the archives before the next case rewrites them.
        program.reset();
    }
}
