/*
 * Drives the supplier form through its buttons and boxes as a person would, then reads the
 * archives, the index and the counters back from disk. A test usually puts its records in place,
 * starts the program, queues the answers to the messages it expects, clicks, and compares. That
 * order matters, because the start-up shows what is on disk and a message needs its answer ready
 * before the click that raises it. Expected bytes are given by offset within a record, so a change
 * of layout shows up here. The VAT number check is also tested by itself, without the form.
 */
#include "masters/ambfor/tests/ambfor_fixture.h"

#include "common/ambnote/ambnote.h"
#include "common/ambsel/ambsel.h"
#include "common/ambstis/ambstis.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "platform/testing/failed_reads_table.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/unreadable_file.h"

using forms::MsgIcon;
using forms::MsgResult;
using namespace amb::records;

namespace {

// Reads two bytes as a signed number, low byte first: 02 00 gives 2. Going through unsigned char
// keeps a byte of 0x80 or more from being sign-extended and spoiling the other half. The string
// must hold at least two bytes.
int16_t i16At(const std::string& b)
{
    return static_cast<int16_t>(static_cast<unsigned char>(b[0]) |
                                (static_cast<unsigned char>(b[1]) << 8));
}

} // namespace

TEST_F(SupplierProgram, LaunchLineWithTheOlderTokenShowsTheCompatibilityMessageAndEnds)
{
    auto tokens = amb::launch::readTokens(install());
    host.answerNext(MsgResult::Ok,
                    "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione");
    // Built by hand because startProgram() launches with the current token. The answer is queued
    // first, since the message appears during start().
    program = std::make_unique<ambfor::Program>(host, install(), tokens.older + "0000");
    program->start();
    EXPECT_TRUE(program->app().quitting());
    // The refusal has to come before the company's archives are touched: even an empty supplier
    // archive must not be left behind.
    EXPECT_FALSE(exists(companyFile("ambrelo.for")));
}

TEST_F(SupplierProgram, EmptyArchiveShowsTheClearedCardAndStillTakesANewSupplier)
{
    startProgram();
    EXPECT_EQ(form().caption(), "Gestione archivio fornitori");
    EXPECT_EQ(form().posizione(), 0);
    // The bar keeps a maximum of 1 with no suppliers, while posizione() is 0. The position, not
    // the bar, tells that the archive is empty.
    EXPECT_EQ(form().HScroll1.max(), 1);
    EXPECT_EQ(form().alle.value(), 1);
    EXPECT_EQ(form().soggiva.value(), 1);
    EXPECT_EQ(form().postael.value(), 0);
    EXPECT_TRUE(form().prezz[0].value());
    // Without the installed-programs list the card, payments and ledger commands stay hidden.
    for (int hidden : {6, 7, 8, 9, 11})
        EXPECT_FALSE(form().bottone[hidden].visible()) << hidden;
    form().bottone[2].click();
    EXPECT_EQ(form().modo(), ambfor::Modo::Browsing);
    // Entering a box is a second way into a change, beside the modify button. With no record to
    // change, both must leave the form browsing.
    form().Text2[3].setFocus();
    EXPECT_EQ(form().modo(), ambfor::Modo::Browsing);
    // Delete and copy do nothing without a supplier.
    form().bottone[4].click();
    form().bottone[13].click();
    EXPECT_TRUE(host.messages().empty());
    form().bottone[1].click();
    EXPECT_EQ(form().modo(), ambfor::Modo::New);
    // The cleared card showed 0 here; a new supplier starts from 1, so the two states do not share
    // their defaults.
    EXPECT_EQ(form().postael.value(), 1);
    EXPECT_TRUE(form().bottone[9].visible());
}

TEST_F(SupplierProgram, InstalledProgramsShowTheirCommands)
{
    // Two programs are listed and two buttons appear, 6 and 11, while 7 stays hidden. The ledger
    // test further down lists =PIA alone and can use button 11.
    writeText(programFile("ambrelo.prg"), {"=FTR", "=PIA"});
    startProgram();
    EXPECT_TRUE(form().bottone[6].visible());
    EXPECT_FALSE(form().bottone[7].visible());
    EXPECT_TRUE(form().bottone[11].visible());
}

// The bank's box took 36 characters into a field of 30: a box takes no more than its field
// keeps, so what the person sees is what is stored.
TEST_F(SupplierProgram, EachBoxTakesAtMostWhatItsFieldKeeps)
{
    // The tables and the chart let the new supplier receive a valid account by proposal. Without
    // one the store would be refused for its account before any width could be compared.
    writeCodeTables();
    putAccounts({"26010001  "});
    startProgram();
    // The pointer to member ties each box to the field it is stored in, so one table drives both
    // the typing and the reading back.
    const struct
    {
        int box;
        size_t kept;
        std::string amb::records::RecFornitore::*field;
    } cases[] = {{0, 40, &amb::records::RecFornitore::nome},
                 {20, 30, &amb::records::RecFornitore::banca},
                 {19, 3, &amb::records::RecFornitore::codicearticoli}};
    form().bottone[1].click();
    ASSERT_EQ(form().modo(), ambfor::Modo::New);
    for (const auto& c : cases) {
        forms::TextBox& box = form().Text2[c.box];
        box.setFocus();
        // 45 characters exceed the widest of the three fields, which keeps 40, so every box in the
        // table has to cut the text.
        box.type(std::string(45, 'B'));
        EXPECT_EQ(box.text(), std::string(c.kept, 'B')) << c.box;
    }
    form().bottone[9].click();
    ASSERT_EQ(form().modo(), ambfor::Modo::Browsing);
    const auto stored = readRecord<amb::records::RecFornitore>("ambrelo.for", 1);
    for (const auto& c : cases)
        EXPECT_EQ(vb::trim(stored.*c.field), std::string(c.kept, 'B')) << c.box;
}

TEST_F(SupplierProgram, TypedDiscountsReadTheDecimalCommaAndAreStoredWhole)
{
    writeCodeTables();
    putAccounts({"26010001  "});
    startProgram();
    struct Case
    {
        const char* typed;
        int16_t kept; // rounded to a whole number, halves to even
    };
    // With a comma present the point only groups thousands: "1.234,50" is 1234.5, halfway, and
    // goes to the even 1234. "13,5" goes up to 14 for the same reason, ".5" goes down to 0, and
    // text that is no number counts as 0.
    const Case cases[] = {{"12,6", 13}, {"13,5", 14}, {"1.234,50", 1234}, {".5", 0}, {"abc", 0}};
    long n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form().bottone[1].click();
        ASSERT_EQ(form().modo(), ambfor::Modo::New);
        // The archive starts empty and each round appends one supplier, so n is also the number of
        // the record read back below.
        form().Text2[0].userEdit("Fornitore " + std::to_string(++n));
        form().Text2[16].userEdit(c.typed);
        form().Text2[17].userEdit(c.typed);
        form().bottone[9].click();
        ASSERT_EQ(form().modo(), ambfor::Modo::Browsing);
        // The two discounts are 16-bit numbers side by side, at offsets 584 and 586 of the
        // 600-byte record. Reading the raw bytes checks the stored whole number without going
        // through the record's own reader.
        EXPECT_EQ(i16At(bytesAt("ambrelo.for", 600, n, 584, 2)), c.kept);
        EXPECT_EQ(i16At(bytesAt("ambrelo.for", 600, n, 586, 2)), c.kept);
    }
}

TEST_F(SupplierProgram, StoredSupplierAndItsIndexEntryAndAccountMatchTheLayoutByteForByte)
{
    writeCodeTables();
    // The chart leaves a gap at 26010003. The proposal must find that gap rather than go on from
    // the highest code, and the later insertion must push 26010004 down by one record.
    putAccounts({"26010001  ", "26010002  ", "26010004  "});
    startProgram();
    form().bottone[1].click();
    ASSERT_EQ(form().modo(), ambfor::Modo::New);
    // The proposal: the default ledger and its first free number; the other three defaults.
    EXPECT_EQ(form().Text2[26].text(), "26");
    EXPECT_EQ(form().Text2[27].text(), "01");
    EXPECT_EQ(form().Text2[28].text(), "0003");
    EXPECT_EQ(form().Text2[29].text(), "60");
    EXPECT_EQ(form().Text2[33].text(), "01");
    EXPECT_EQ(form().Text2[37].text(), "0001");
    form().Text2[0].userEdit("Bianchi Srl");
    // Typed in lower case on purpose: the record must hold "IT".
    form().Text2[6].userEdit("it");
    form().Text2[7].userEdit("00743110157");
    form().Text2[16].userEdit("2,5");
    // A lone point is read as the decimal mark, so this is three and a half and not 35; a comma
    // does the same in the box before.
    form().Text2[17].userEdit("3.5");
    form().Text2[20].userEdit(std::string(36, 'B'));
    // A cost account typed as 6, 1, 15 keeps its parts padded with blanks.
    form().Text2[29].userEdit("6");
    form().Text2[30].userEdit("1");
    form().Text2[31].userEdit("15");
    // The list counts from 0 and the stored payment code from 1, so choosing entry 2 must store
    // "3".
    form().Combo1.userSelect(2);
    form().prezz[2].click();
    form().bottone[9].click();
    ASSERT_EQ(form().modo(), ambfor::Modo::Browsing);
    EXPECT_TRUE(host.messages().empty());

    auto field = [&](int offset, int width) {
        return bytesAt("ambrelo.for", 600, 1, offset, width);
    };
    EXPECT_EQ(field(0, 40), vb::padRight("Bianchi Srl", 40));
    EXPECT_EQ(field(375, 11), "00743110157");
    EXPECT_EQ(field(402, 40), vb::padRight("3", 40));
    EXPECT_EQ(field(442, 8), "26010003");
    // The parts take 2, 2 and 4 characters, filled with blanks on the right: "6 ", "1 " and "15
    // ". The supplier's own account, one field earlier, is filled with zeros instead.
    EXPECT_EQ(field(450, 8), "6 1 15  ");
    EXPECT_EQ(field(458, 8), "28010002");
    EXPECT_EQ(field(474, 2), "IT");
    EXPECT_EQ(field(476, 2), "01"); // labels with the second address: no; e-mail: yes
    // 36 characters were entered and the field keeps 30; the next fields must not receive the
    // rest.
    EXPECT_EQ(field(482, 30), std::string(30, 'B'));
    EXPECT_EQ(field(575, 2), "11");
    EXPECT_EQ(i16At(field(581, 2)), 0);
    EXPECT_EQ(field(583, 1), "0");
    EXPECT_EQ(i16At(field(584, 2)), 2); // "2,5" to the even neighbour
    EXPECT_EQ(i16At(field(586, 2)), 4); // 3.5 to the even neighbour
    EXPECT_EQ(field(588, 1), "2");
    EXPECT_EQ(i16At(field(598, 2)), 0);
    // An index entry is 42 bytes: the upper-case name over 40, then the record number with its low
    // byte first. The explicit length of 2 is needed because a plain literal would end at the zero
    // byte.
    EXPECT_EQ(bytesAt("ambrelo.srf", 42, 1, 0, 42),
              vb::padRight("BIANCHI SRL", 40) + std::string("\x01\x00", 2));
    EXPECT_EQ(counter(Slot::Fornitori).count, 1);
    // The new entry was added without sorting, so the flag is raised and the sort is left to a
    // later step such as the first scroll or the exit.
    EXPECT_EQ(counter(Slot::Fornitori).changed, 1);

    // The account entered the chart at its place in code order, naming the supplier.
    EXPECT_EQ(counter(Slot::Conti).count, 4);
    // The chart stays in code order: 26010003 takes record 3, and 26010004, which stood there,
    // must be found again in record 4. Overwriting instead of shifting would lose an account.
    EXPECT_EQ(bytesAt("ambrelo.con", 150, 3, 0, 50),
              "26010003  " + vb::padRight("Bianchi Srl", 40));
    EXPECT_EQ(i16At(bytesAt("ambrelo.con", 150, 3, 110, 2)), 1);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 4).codice, "26010004  ");
}

TEST_F(SupplierProgram, AccountPartsOutsideTheirRangesAreRefusedAndBoundsPass)
{
    struct Case
    {
        const char* group;
        const char* ledger;
        const char* account;
        const char* refusal; // nullptr: stored
    };
    const char* groupText =
        "Il numero del gruppo del conto fornitore deve essere compreso tra 26 e 49";
    const char* ledgerText =
        "Il numero del mastro del conto fornitore deve essere compreso tra 1 e 99";
    const char* accountText = "Il numero del conto fornitore deve essere compreso tra 1 e 9999";
    // Each limit is tried from both sides where it matters: 25 and 50 fail while 26 and 49 pass,
    // and 10000 fails while 9999 passes. The last two rows are stored as records 1 and 2, so the
    // final check reads 49, 1, 12 back from record 2 as 49010012.
    const Case cases[] = {
        {"25", "01", "1", groupText},  {"50", "01", "1", groupText},
        {"7a", "01", "1", groupText},  {"26", "0", "1", ledgerText},
        {"26", "01", "", accountText}, {"26", "01", "10000", accountText},
        {"26", "99", "9999", nullptr}, {"49", "1", "12", nullptr},
    };
    startProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.ledger + " " + c.account);
        form().bottone[1].click();
        form().Text2[0].userEdit("ALFA");
        form().Text2[26].userEdit(c.group);
        form().Text2[27].userEdit(c.ledger);
        form().Text2[28].userEdit(c.account);
        // Taken before the store, because the expected count depends on how many earlier rows were
        // accepted.
        const long before = counter(Slot::Fornitori).count;
        if (c.refusal)
            host.answerNext(MsgResult::Ok, c.refusal);
        form().bottone[9].click();
        if (c.refusal) {
            EXPECT_EQ(form().modo(), ambfor::Modo::New);
            EXPECT_EQ(counter(Slot::Fornitori).count, before);
            EXPECT_EQ(host.lastMessage().icon, MsgIcon::Critical);
            // A refusal leaves the form in New with its text. Cancelling brings it back to
            // browsing, so that the next row starts a new supplier of its own.
            form().bottone[8].click();
        } else {
            EXPECT_EQ(form().modo(), ambfor::Modo::Browsing);
            EXPECT_EQ(counter(Slot::Fornitori).count, before + 1);
        }
    }
    // An account typed as 12 is stored with its leading zeros.
    EXPECT_EQ(bytesAt("ambrelo.for", 600, 2, 442, 8), "49010012");
}

TEST_F(SupplierProgram, ItalianVatNumberIsCheckedAtTheStoreOthersPassUntested)
{
    struct Case
    {
        const char* prefix;
        const char* number;
        bool refused;
    };
    // The prefix decides whether the number is checked, in either case of letters. The ten digits
    // 0074311015 are refused under IT and accepted under DE, and an empty number passes even under
    // IT.
    const Case cases[] = {
        {"IT", "00000000000", false}, {"it", "00743110157", false},
        {"IT", "00743110158", true},  {"IT", "0074311015", true},
        {"IT", "0074311O157", true},  {"DE", "0074311015", false},
        {"", "ABC", false},           {"IT", "", false},
    };
    startProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " " + c.number);
        form().bottone[1].click();
        form().Text2[0].userEdit("ALFA");
        // Every row uses the same account, 26 1 1. The accepted rows therefore also show that an
        // account already held by another supplier does not stop the store.
        form().Text2[26].userEdit("26");
        form().Text2[27].userEdit("1");
        form().Text2[28].userEdit("1");
        form().Text2[6].userEdit(c.prefix);
        form().Text2[7].userEdit(c.number);
        if (c.refused)
            host.answerNext(MsgResult::Ok, "La partita iva non è corretta");
        form().bottone[9].click();
        EXPECT_EQ(form().modo(), c.refused ? ambfor::Modo::New : ambfor::Modo::Browsing);
        if (c.refused)
            form().bottone[8].click();
    }
}

TEST_F(SupplierProgram, NewSupplierTakesTheFirstDeletedSlotAndTheCountStays)
{
    putSupplier(1, "ALFA");
    putSupplier(2, "BETA");
    // The fixture sets the count to the last number put, so the three suppliers must be put in
    // ascending order to end with a count of 3.
    putSupplier(3, "GAMMA");
    // BETA is deleted: its record and its entry carry the mark.
    RecFornitore beta = readRecord<RecFornitore>("ambrelo.for", 2);
    beta.nome = vb::chr(255) + "BETA";
    beta.eliminato = 1;
    writeRecord("ambrelo.for", 2, beta);
    RecIndice e;
    e.chiave = beta.nome;
    e.numrec = 2;
    writeRecord("ambrelo.srf", 2, e);
    startProgram();
    form().bottone[1].click();
    form().Text2[0].userEdit("Delta");
    form().Text2[26].userEdit("26");
    form().Text2[27].userEdit("1");
    form().Text2[28].userEdit("5");
    form().bottone[9].click();
    // After the store the form stands on the new supplier, at the record and the index position
    // that BETA gave up.
    EXPECT_EQ(form().recordcorrente(), 2);
    EXPECT_EQ(form().posizione(), 2);
    // Reusing the slot must not raise the count, nor lengthen the archive: the size checked below
    // is 3 records of 600 bytes.
    EXPECT_EQ(counter(Slot::Fornitori).count, 3);
    EXPECT_EQ(vb::trim(readRecord<RecFornitore>("ambrelo.for", 2).nome), "Delta");
    // The deletion mark has to be cleared along with the name, or the new supplier would come up
    // as deleted.
    EXPECT_EQ(readRecord<RecFornitore>("ambrelo.for", 2).eliminato, 0);
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srf", 2).chiave), "DELTA");
    EXPECT_EQ(readBytes(companyFile("ambrelo.for")).size(), 1800u);
}

TEST_F(SupplierProgram, ChangeThatOnlyUpperCasesTheNameRewritesTheIndexEntry)
{
    // The fixture writes the key in upper case, so it is "ALFA" already and the change below does
    // not alter it.
    putSupplier(1, "Alfa");
    startProgram();
    form().bottone[2].click();
    ASSERT_EQ(form().modo(), ambfor::Modo::Modify);
    form().Text2[0].userEdit("ALFA");
    form().bottone[9].click();
    EXPECT_EQ(vb::trim(readRecord<RecFornitore>("ambrelo.for", 1).nome), "ALFA");
    // The flag is raised although the key reads the same before and after: the stored names "Alfa"
    // and "ALFA" differ, and that is enough for the entry to be rewritten.
    EXPECT_EQ(counter(Slot::Fornitori).changed, 1);
    // A change that keeps the name leaves the flag as the sort left it.
    setCount(Slot::Fornitori, 1, 0);
    form().bottone[2].click();
    form().Text2[1].userEdit("SECONDA RIGA");
    form().bottone[9].click();
    EXPECT_EQ(counter(Slot::Fornitori).changed, 0);
    EXPECT_EQ(vb::trim(readRecord<RecFornitore>("ambrelo.for", 1).intestazione), "SECONDA RIGA");
}

// A supplier stored with an address the check refuses (two mailboxes, as an older program or an
// import left it) keeps it while its other fields change; a changed address is checked.
TEST_F(SupplierProgram, AStoredAddressIsCheckedOnlyWhenItIsChanged)
{
    putSupplier(1, "ALFA");
    RecFornitore r = readRecord<RecFornitore>("ambrelo.for", 1);
    // Written straight into the archive, since the form would refuse to store this address.
    r.email = "a@x.it;b@y.it";
    writeRecord("ambrelo.for", 1, r);
    startProgram();
    // Clears whatever the start-up may have shown, so that the empty list below speaks for the
    // store alone.
    host.clearMessages();
    form().bottone[2].click();
    ASSERT_EQ(form().modo(), ambfor::Modo::Modify);
    form().Text2[1].userEdit("SECONDA RIGA");
    form().bottone[9].click();
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    RecFornitore stored = readRecord<RecFornitore>("ambrelo.for", 1);
    EXPECT_EQ(vb::trim(stored.intestazione), "SECONDA RIGA");
    EXPECT_EQ(vb::trim(stored.email), "a@x.it;b@y.it");

    form().bottone[2].click();
    ASSERT_EQ(form().modo(), ambfor::Modo::Modify);
    form().Text2[18].userEdit("a@x.it;c@z.it");
    // A second, valid change goes with the bad address, to show that the refusal holds back the
    // whole record and not just the one field.
    form().Text2[1].userEdit("TERZA RIGA");
    host.answerNext(forms::MsgResult::Ok, "Indirizzo e-mail non valido: a@x.it;c@z.it");
    form().bottone[9].click();
    EXPECT_EQ(form().modo(), ambfor::Modo::Modify);
    stored = readRecord<RecFornitore>("ambrelo.for", 1);
    EXPECT_EQ(vb::trim(stored.intestazione), "SECONDA RIGA");
    EXPECT_EQ(vb::trim(stored.email), "a@x.it;b@y.it");
}

TEST_F(SupplierProgram, DuplicateStoresASecondSupplierWithTheProposedAccountAndResetSwitches)
{
    writeCodeTables();
    putAccounts({"26010001  "});
    putSupplier(1, "ALFA", true, "00743110157");
    RecFornitore alfa = readRecord<RecFornitore>("ambrelo.for", 1);
    // These three values differ from what a new supplier gets, so the reset can be seen: the
    // switches must go back to "0" and the payment from "3" to "1", while the name and the VAT
    // number are copied.
    alfa.postaelettronica = "1";
    alfa.ivanondifferibile = "1";
    alfa.pagamento = "3";
    writeRecord("ambrelo.for", 1, alfa);
    startProgram();
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form().bottone[3].click();
    ASSERT_EQ(form().modo(), ambfor::Modo::New);
    // The source supplier holds 26010001 and the chart has it too, so the copy is offered the next
    // free number instead of sharing the account.
    EXPECT_EQ(form().Text2[28].text(), "0002");
    form().bottone[9].click();
    const RecFornitore copy = readRecord<RecFornitore>("ambrelo.for", 2);
    EXPECT_EQ(vb::trim(copy.nome), "ALFA");
    EXPECT_EQ(vb::trim(copy.partitaiva), "00743110157");
    EXPECT_EQ(copy.contofornitore, "26010002");
    EXPECT_EQ(copy.postaelettronica, "0");
    EXPECT_EQ(copy.ivanondifferibile, "0");
    EXPECT_EQ(vb::trim(copy.pagamento), "1");
    EXPECT_EQ(counter(Slot::Fornitori).count, 2);
}

TEST_F(SupplierProgram, DeletionIsRefusedByAnInvoiceALoadOrAnOrderHeaderButNotByAnUnload)
{
    struct Case
    {
        const char* what;
        std::function<void(SupplierProgram&)> put;
        const char* refusal;
    };
    // Each row puts one document against record 2 and gives the refusal it must cause. The invoice
    // stands at record 3 and the order is the third, with the counts at 3, so a search that stops
    // short of the last one would fail. A deleted invoice still blocks. The two warehouse rows
    // differ only in tipo: 0 blocks the deletion and 1 does not.
    const Case cases[] = {
        {"deleted invoice",
         [](SupplierProgram& t) {
             RecFattura f;
             f.numcli = 2;
             f.eliminata = 1;
             t.writeRecord("ambrelo.ftr", 3, f);
             t.setCount(Slot::FattureRicevute, 3);
         },
         "Sono state rilevate fatture a carico dell'anagrafica selezionata"},
        {"load",
         [](SupplierProgram& t) {
             RecMovMag m;
             m.anagrafica = 2;
             m.tipo = 0;
             t.writeRecord("ambrelo.mag", 1, m);
             t.setCount(Slot::MovimentiMagazzino, 1);
         },
         "Sono stati rilevati movimenti di magazzino a carico dell'anagrafica selezionata"},
        {"header of the last order",
         [](SupplierProgram& t) {
             // The supplier stands in the header row of an order. The count is of orders and not
             // of rows, so firstRecordOfDocument turns order 3 into the record of its header.
             RecRigaOrd h;
             h.cliente = 2;
             t.writeRecord("ambrelo.orf", firstRecordOfDocument(3), h);
             t.setCount(Slot::OrdiniFornitori, 3);
         },
         "Sono stati rilevati ordini a carico dell'anagrafica selezionata"},
        {"unload",
         [](SupplierProgram& t) {
             RecMovMag m;
             m.anagrafica = 2;
             m.tipo = 1;
             t.writeRecord("ambrelo.mag", 1, m);
             t.setCount(Slot::MovimentiMagazzino, 1);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The documents of earlier rows stay in their files. Setting the counts to 0 puts them out
        // of the search, so each row is refused by its own document alone.
        for (Slot s : {Slot::FattureRicevute, Slot::MovimentiMagazzino, Slot::OrdiniFornitori})
            setCount(s, 0);
        putSupplier(1, "ALFA");
        putSupplier(2, "BETA");
        c.put(*this);
        startProgram();
        form().HScroll1.setValue(2);
        ASSERT_EQ(form().recordcorrente(), 2);
        // A refusal comes without the confirmation question, so one answer is queued in either
        // case: Ok to the refusal, or Yes to the question.
        if (c.refusal) {
            host.answerNext(MsgResult::Ok, c.refusal);
        } else {
            host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
        }
        form().bottone[4].click();
        EXPECT_EQ(readRecord<RecFornitore>("ambrelo.for", 2).eliminato, c.refusal ? 0 : 1);
        // The program is dropped before the next row rewrites the archives, and startProgram()
        // then opens them afresh.
        program.reset();
    }
}

// A document archive that cannot be read may hold one that refers to the supplier: the deletion
// is refused, the file said, the supplier left as it was; readable again, it goes ahead.
TEST_F(SupplierProgram, DeletionIsRefusedWhileADocumentArchiveCannotBeRead)
{
    putSupplier(1, "ALFA");
    putSupplier(2, "BETA");
    // A document of the other supplier in every archive the search reads.
    RecFattura f;
    // Every document belongs to supplier 1 and none to supplier 2, so when the archives can be
    // read nothing stands in the way of deleting 2.
    f.numcli = 1;
    writeRecord("ambrelo.ftr", 1, f);
    RecMovMag m;
    m.anagrafica = 1;
    writeRecord("ambrelo.mag", 1, m);
    RecRigaOrd o;
    o.cliente = 1;
    writeRecord("ambrelo.orf", 1, o);
    for (Slot s : {Slot::FattureRicevute, Slot::MovimentiMagazzino, Slot::OrdiniFornitori})
        setCount(s, 1);
    startProgram();
    // Taken after startProgram(), because the program owns these files and exists only from then
    // on.
    ambfor::SupplierFiles& files = program->files();
    const ambtest::ArchiveCase cases[] = {
        {"invoices", "ambrelo.ftr", files.ftr.file()},
        {"movements", "ambrelo.mag", files.mag.file()},
        {"orders", "ambrelo.orf", files.orf.file()},
    };
    form().HScroll1.setValue(2);
    ASSERT_EQ(form().recordcorrente(), 2);
    // The messages raised by each failed read are acknowledged without a queued answer; this is
    // switched off again before the last deletion, where the question is matched by its text.
    host.setAutoAcknowledge(true);
    ambtest::eachFailedRead(
        host, cases, [&](const char* f) { return companyFile(f); }, {companyFile("ambrelo.for")},
        [&] { form().bottone[4].click(); });
    host.setAutoAcknowledge(false);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    // The same click now succeeds, which shows that the earlier refusals came from the failed
    // reads and not from the documents.
    form().bottone[4].click();
    EXPECT_EQ(readRecord<RecFornitore>("ambrelo.for", 2).eliminato, 1);
}

TEST_F(SupplierProgram, DeleteThenRecoverGivesTheNameAndTheUpperCaseKeyBack)
{
    putSupplier(1, "Alfa");
    startProgram();
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form().bottone[4].click();
    RecFornitore deleted = readRecord<RecFornitore>("ambrelo.for", 1);
    EXPECT_EQ(deleted.eliminato, 1);
    // The mark is a character 255 put before the name, in the record and in the key alike. The
    // deleted key keeps the name's own letters, "Alfa", and returns to upper case only on
    // recovery.
    EXPECT_EQ(vb::trim(deleted.nome), vb::chr(255) + "Alfa");
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srf", 1).chiave), vb::chr(255) + "Alfa");
    EXPECT_TRUE(form().label2.visible());
    // The mark is stored but not shown: the box must hold the bare name.
    EXPECT_EQ(form().Text2[0].text(), "Alfa");
    // A deleted supplier is not edited by clicking into its fields.
    form().Text2[2].setFocus();
    EXPECT_EQ(form().modo(), ambfor::Modo::Browsing);

    // The same button now offers recovery because the record carries the mark. A No must leave
    // both the record and the label as they are.
    host.answerNext(MsgResult::No, "L'anagrafica selezionata è stata eliminata: vuoi recuperarla?");
    form().bottone[4].click();
    EXPECT_EQ(readRecord<RecFornitore>("ambrelo.for", 1).eliminato, 1);
    EXPECT_TRUE(form().label2.visible());

    host.answerNext(MsgResult::Yes,
                    "L'anagrafica selezionata è stata eliminata: vuoi recuperarla?");
    form().bottone[4].click();
    EXPECT_EQ(vb::trim(readRecord<RecFornitore>("ambrelo.for", 1).nome), "Alfa");
    EXPECT_EQ(readRecord<RecFornitore>("ambrelo.for", 1).eliminato, 0);
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srf", 1).chiave), "ALFA");
    EXPECT_FALSE(form().label2.visible());
}

TEST_F(SupplierProgram, ReorderRebuildsOneEntryPerRecordSortedWithTheDeletedLast)
{
    putSupplier(1, "gamma");
    putSupplier(2, "Alfa");
    putSupplier(3, "BETA");
    RecFornitore deleted = readRecord<RecFornitore>("ambrelo.for", 2);
    deleted.nome = vb::chr(255) + "Alfa";
    deleted.eliminato = 1;
    writeRecord("ambrelo.for", 2, deleted);
    // The index is damaged: two entries name record 1.
    RecIndice e;
    e.chiave = "X";
    e.numrec = 1;
    // Records 2 and 3 now have no entry of their own. Sorting the entries as they stand could
    // never bring them back, so the expected result requires building the index from the archive.
    writeRecord("ambrelo.srf", 2, e);
    writeRecord("ambrelo.srf", 3, e);
    // Read after the last change to the archive, so the comparison below shows that reordering
    // touches the index and not the suppliers.
    const std::string archive = readBytes(companyFile("ambrelo.for"));
    startProgram();
    host.answerNext(MsgResult::Ok, "Riordino eseguito");
    form().bottone[12].click();
    // The keys sort as BETA, GAMMA and then the marked Alfa, because character 255 comes after the
    // letters. "gamma" must be put in upper case for its key.
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srf", 1).chiave), "BETA");
    EXPECT_EQ(readRecord<RecIndice>("ambrelo.srf", 1).numrec, 3);
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srf", 2).chiave), "GAMMA");
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srf", 3).chiave), vb::chr(255) + "Alfa");
    EXPECT_EQ(readRecord<RecIndice>("ambrelo.srf", 3).numrec, 2);
    EXPECT_EQ(readBytes(companyFile("ambrelo.for")), archive);
    EXPECT_EQ(counter(Slot::Fornitori).count, 3);
    EXPECT_EQ(counter(Slot::Fornitori).changed, 0);
    // The form goes to the first position of the new order, here record 3.
    EXPECT_EQ(form().Text2[0].text(), "BETA");
}

TEST_F(SupplierProgram, FirstScrollSortsAFlaggedIndexAndExitSortsToo)
{
    putSupplier(1, "ZETA");
    // The flag stays raised because this call comes last; each call sets the count and the flag
    // anew.
    putSupplier(2, "ALFA", false);
    startProgram();
    // The start-up shows the index as it stands.
    EXPECT_EQ(form().Text2[0].text(), "ZETA");
    form().HScroll1.setValue(2);
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srf", 1).chiave), "ALFA");
    EXPECT_EQ(counter(Slot::Fornitori).changed, 0);
    // The sort runs before the move. Position 2 held ALFA in the old order and holds ZETA in the
    // new one, so the form still shows ZETA although the bar has moved.
    EXPECT_EQ(form().Text2[0].text(), "ZETA");

    // Raises the flag and puts the entries back out of order, so that the exit button has
    // something to sort as well.
    setCount(Slot::Fornitori, 2, 1);
    RecIndice e;
    e.chiave = "ZETA";
    e.numrec = 1;
    writeRecord("ambrelo.srf", 1, e);
    e.chiave = "ALFA";
    e.numrec = 2;
    writeRecord("ambrelo.srf", 2, e);
    form().bottone[0].click();
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srf", 1).chiave), "ALFA");
    EXPECT_TRUE(program->app().quitting());
}

TEST_F(SupplierProgram, SearchFindsTheFirstNameBeginningWithTheTextOrSaysItIsMissing)
{
    putSupplier(1, "ALFA");
    putSupplier(2, "BETA");
    putSupplier(3, "BETULLA");
    startProgram();
    // Lower case on purpose: the search must still match the upper-case keys. BETA comes first in
    // the index but does not begin with the whole text, so it must be passed over.
    form().nome.userEdit("betu");
    form().b_cerca.click();
    EXPECT_EQ(form().Text2[0].text(), "BETULLA");
    EXPECT_EQ(form().nome.text(), "");
    host.answerNext(MsgResult::Ok, "Anagrafica non trovata");
    form().nome.userEdit("CARLO");
    form().b_cerca.click();
    // A failed search leaves the supplier on display where it was.
    EXPECT_EQ(form().Text2[0].text(), "BETULLA");
}

TEST_F(SupplierProgram, SelectionListPicksASupplierAndExitEmptiesTheNameBox)
{
    putSupplier(1, "ALFA");
    putSupplier(2, "BETA SRL");
    putSupplier(3, "ROBETA");
    startProgram();
    // The list takes the text anywhere in the name, so ROBETA is offered beside BETA SRL. The
    // search button asks for names that begin with it.
    form().nome.userEdit("beta");
    form().b_lista.click();
    auto& list = program->ambsel();
    ASSERT_TRUE(list.visible());
    EXPECT_EQ(list.caption(), "Selezione fornitore");
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(1, 0)), "BETA SRL");
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(2, 0)), "ROBETA");
    EXPECT_EQ(list.elenco.textMatrix(3, 0), "");
    // A click below the last supplier does nothing.
    list.elenco.userClickCell(5, 0);
    EXPECT_TRUE(list.visible());
    list.elenco.userClickCell(2, 0);
    EXPECT_FALSE(list.visible());
    EXPECT_EQ(form().Text2[0].text(), "ROBETA");
    EXPECT_EQ(program->codicechiamante, 0);

    form().nome.userEdit("AL");
    form().b_lista.click();
    // Leaving the list without a choice empties the name box and keeps the current supplier.
    list.indice.click();
    EXPECT_EQ(form().nome.text(), "");
    EXPECT_EQ(form().Text2[0].text(), "ROBETA");
}

TEST_F(SupplierProgram, CopyIntoTheCustomersAppendsACustomerMatchingTheLayout)
{
    putSupplier(1, "Verdi Forniture", true, "00743110157");
    // The fields are filled to their full width or with values that differ from the customer's
    // expected ones, so the checks can tell what is copied from what is cut, padded or set anew.
    RecFornitore s = readRecord<RecFornitore>("ambrelo.for", 1);
    s.pagamento = "3";
    s.contocosti = "60010001";
    s.contoiva = "28010002";
    s.contoesenti = "60020001";
    s.email = std::string(40, 'e');
    s.banca = std::string(30, 'b');
    s.spesometro = "0";
    s.soggettoiva = "0";
    s.sconto1 = 5;
    s.nazione = "IT";
    writeRecord("ambrelo.for", 1, s);
    // A deleted customer at the end is not reused: the copy goes after it.
    RecCliente gone;
    gone.ragsoc1 = vb::chr(255) + "VECCHIO";
    gone.eliminato = 1;
    writeRecord("ambrelo.cli", 1, gone);
    RecIndice ge;
    ge.chiave = gone.ragsoc1;
    ge.numrec = 1;
    writeRecord("ambrelo.src", 1, ge);
    setCount(Slot::Clienti, 1);
    startProgram();

    const std::string first = "Questa funzione consente di copiare il fornitore selezionato "
                              "nell'archivio dei clienti per poter, ad esempio, emettere un DDT "
                              "intestato al fornitore o effettuare una operazione in regime di "
                              "reverse charge o una operazione intracomunitaria: confermi?";
    // Two messages follow one another, the question and then the outcome, and the answers are
    // queued in that order.
    host.answerNext(MsgResult::Yes, first);
    host.answerNext(MsgResult::Ok, "Operazione eseguita");
    form().bottone[13].click();
    EXPECT_EQ(counter(Slot::Clienti).count, 2);
    EXPECT_EQ(counter(Slot::Clienti).changed, 1);
    // The supplier remembers the customer record it was copied to. This is what a second click on
    // the command has to go by to ask its other question.
    EXPECT_EQ(readRecord<RecFornitore>("ambrelo.for", 1).clientecopia, 2);
    auto c = [&](int offset, int width) { return bytesAt("ambrelo.cli", 752, 2, offset, width); };
    EXPECT_EQ(c(0, 40), vb::padRight("Verdi Forniture", 40));
    EXPECT_EQ(c(375, 11), "00743110157");
    EXPECT_EQ(c(402, 112), std::string(112, ' '));
    // The supplier's bank has 30 characters and the customer's 36, so the copy is padded with
    // blanks. The e-mail goes the other way, with 40 characters cut to 36.
    EXPECT_EQ(c(522, 36), std::string(30, 'b') + std::string(6, ' '));
    EXPECT_EQ(i16At(c(584, 2)), 3);
    EXPECT_EQ(i16At(c(588, 2)), 0);
    // Four accounts of 8 characters stand side by side: supplier, costs, VAT and exempt.
    EXPECT_EQ(c(594, 32), "26010001600100012801000260020001");
    EXPECT_EQ(c(626, 6), "IT0000");
    EXPECT_EQ(c(670, 1), "1");
    EXPECT_EQ(c(710, 2), "11");
    EXPECT_EQ(c(714, 36), std::string(36, 'e'));
    EXPECT_EQ(i16At(c(750, 2)), 0);
    // The key is the upper-case name and the number is 2, the customer's record and not the
    // supplier's.
    EXPECT_EQ(bytesAt("ambrelo.src", 42, 2, 0, 42),
              vb::padRight("VERDI FORNITURE", 40) + std::string("\x02\x00", 2));

    // Once copied, the command asks the second question; a No copies nothing.
    host.answerNext(MsgResult::No, "Per questo fornitore è già stato copiato nell' archivio dei "
                                   "clienti: si desidera copiare nuovamente il fornitore?");
    form().bottone[13].click();
    EXPECT_EQ(counter(Slot::Clienti).count, 2);
}

TEST_F(SupplierProgram, CopyOfADeletedSupplierIsRefused)
{
    putSupplier(1, "ALFA");
    startProgram();
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form().bottone[4].click();
    // Queued without a text: what is checked is that the refusal is a critical message.
    host.answerNext(MsgResult::Ok);
    form().bottone[13].click();
    EXPECT_EQ(host.lastMessage().icon, MsgIcon::Critical);
    EXPECT_EQ(counter(Slot::Clienti).count, 0);
    // The customer archive may exist, but it must not hold a single byte.
    EXPECT_FALSE(exists(companyFile("ambrelo.cli")) &&
                 !readBytes(companyFile("ambrelo.cli")).empty());
}

TEST_F(SupplierProgram, ExistenceSwitchIsTheSecondLineAndWarnsOfAStoredVatNumber)
{
    // The three lines differ around the second one, so rewriting the file with the wrong line, or
    // with fewer lines, would show in the comparisons below.
    writeText(companyFile("ambrelo.chm"), {"1", "0", "1"});
    putSupplier(1, "ALFA", true, "00743110157");
    startProgram();
    EXPECT_EQ(form().controll.caption(),
              "La procedura di controllo dell'esistenza dei fornitori non è attiva.");
    form().b_chk[0].click();
    EXPECT_EQ(readText(companyFile("ambrelo.chm")), (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_TRUE(form().b_chk[1].visible());

    form().bottone[1].click();
    form().Text2[7].setFocus();
    // The blanks around the number must not hide the match with the stored one.
    form().Text2[7].userEdit(" 00743110157 ");
    host.answerNext(MsgResult::Ok, "Questo fornitore è già stato memorizzato");
    // The check runs when the box is left. After the warning the focus must be back in the VAT
    // box, not in the one just entered.
    form().Text2[8].setFocus();
    EXPECT_EQ(program->app().focusedControl(), &form().Text2[7]);
    form().bottone[8].click();

    form().b_chk[1].click();
    EXPECT_EQ(readText(companyFile("ambrelo.chm")), (std::vector<std::string>{"1", "0", "1"}));
}

TEST_F(SupplierProgram, LedgerCommandShowsTheSuppliersAccountOrSaysItIsMissing)
{
    writeText(programFile("ambrelo.prg"), {"=PIA"});
    putSupplier(1, "ALFA");
    putSupplier(2, "BETA");
    RecFornitore beta = readRecord<RecFornitore>("ambrelo.for", 2);
    // This account is not in the chart, whose single entry is ALFA's.
    beta.contofornitore = "26010009";
    writeRecord("ambrelo.for", 2, beta);
    RecConto account;
    account.codice = "26010001  ";
    account.descrizione = "ALFA";
    writeRecord("ambrelo.con", 1, account);
    setCount(Slot::Conti, 1);
    startProgram();
    form().bottone[11].click();
    ASSERT_TRUE(program->ambstis().visible());
    // The supplier holds 8 characters and the chart's code has 10, so the account is filled with
    // two blanks to match.
    EXPECT_EQ(program->codconto, "26010001  ");
    // Closed before the second try; otherwise the last check would see the window left open by the
    // first.
    program->ambstis().unload();
    form().HScroll1.setValue(2);
    host.answerNext(MsgResult::Ok, "Il conto associato al fornitore non esiste");
    form().bottone[11].click();
    EXPECT_FALSE(program->ambstis().visible());
}

// A code found right is a success, with the information icon; the others warn.
TEST_F(SupplierProgram, CheckButtonsTellTheVerdictOfTheTaxCodeAndTheVatNumber)
{
    putSupplier(1, "ALFA");
    startProgram();
    // The check buttons show only during a change, so one is started first.
    form().bottone[2].click();
    struct Case
    {
        int button;
        int box;
        const char* typed;
        const char* verdict;
        forms::MsgIcon icon;
    };
    using forms::MsgIcon;
    // The verdict has three outcomes: right, wrong and not verifiable. "123" is not verifiable
    // here, while the store simply refuses a short Italian number as incorrect. The tax code check
    // also accepts the eleven digits of a company.
    const Case cases[] = {
        {1, 7, "00743110157", "La partita iva è corretta", MsgIcon::Information},
        {1, 7, "00743110158", "La partita iva non è corretta", MsgIcon::Exclamation},
        {1, 7, "123", "La partita iva non è verificabile", MsgIcon::Exclamation},
        {0, 5, "00743110157", "Il codice fiscale è corretto", MsgIcon::Information},
        {0, 5, "00743110158", "Il codice fiscale non è corretto", MsgIcon::Exclamation},
        {0, 5, "ABC", "Il codice fiscale non è verificabile", MsgIcon::Exclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        form().Text2[c.box].userEdit(c.typed);
        host.answerNext(MsgResult::Ok, c.verdict);
        form().b_iva[c.button].click();
        EXPECT_EQ(host.lastMessage().icon, c.icon);
        EXPECT_EQ(host.lastMessage().title,
                  c.button == 0 ? "Verifica codice fiscale" : "Verifica partita iva");
    }
    // Nothing is changed by a check.
    EXPECT_EQ(form().modo(), ambfor::Modo::Modify);
    // "123" was the last text put in this box, so the check must have left it alone.
    EXPECT_EQ(form().Text2[7].text(), "123");
}

TEST(ControllaPartitaIva, ElevenDigitsWithTheirCheckDigitTrimmedInPlace)
{
    struct Case
    {
        const char* typed;
        int result;
        const char* trimmed;
    };
    // For 00743110157 the digits in odd places add up to 0+7+3+1+1 = 12. Those in even places are
    // doubled, with 10 counting as 1, and give 0+8+2+0+1 = 11. The total is 23, so the check digit
    // is 7 and a final 8 is wrong. All zeros add up to 0 and pass. An empty text gives 0 here,
    // although the form stores a supplier without a number.
    const Case cases[] = {
        {"00743110157", 1, "00743110157"},
        {"  00743110157 ", 1, "00743110157"},
        {"00000000000", 1, "00000000000"},
        {"00743110158", 0, "00743110158"},
        {"0074311015", 0, "0074311015"},
        {"007431101570", 0, "007431101570"},
        // A letter whose distance from "0" would make the sum right is no digit.
        {"0074311O157", 0, "0074311O157"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        // The function trims the text it is given, so it needs a string of its own and not the
        // literal.
        std::string text = c.typed;
        EXPECT_EQ(ambfor::controllapartitaiva(text), c.result) << c.typed;
        EXPECT_EQ(text, c.trimmed);
    }
}

// The VAT number check against an implementation outside the suite, over numbers it makes:
// each valid number, and the same with its last digit changed.
TEST(ControllaPartitaIva, AgreesWithAnIndependentCheckOnGeneratedNumbers)
{
    AMB_NEED(ambtest::missingPythonModule("stdnum", "python3-stdnum"));
    // The first base, 1234567, gives the body 1234567068 and the check digit 6, so the pair is
    // 12345670686 and 12345670689. Forty bases make 80 lines. The three digits after the base stay
    // between 001 and 100. The script uses single quotes inside because it is passed between
    // double quotes.
    const std::string script = "from stdnum import luhn\nfrom stdnum.it import iva\n"
                               "for base in range(1234567, 1234567 + 40 * 7919, 7919):\n"
                               "    body = '%07d' % base + '%03d' % (base % 100 + 1)\n"
                               "    good = body + luhn.calc_check_digit(body)\n"
                               "    bad = body + str((int(good[-1]) + 3) % 10)\n"
                               "    for n in (good, bad): print(n, 1 if iva.is_valid(n) else 0)\n";
    const auto out =
        ambtest::runCommand(std::string(ambtest::systemPython) + " -c \"" + script + "\"");
    ASSERT_EQ(out.status, 0);
    ASSERT_EQ(out.lines.size(), 80u);
    int valid = 0;
    for (const std::string& l : out.lines) {
        // Each line is the number, a blank and a 1 or 0. The number is copied out because the
        // check may change its argument.
        std::string number = vb::left(l, 11);
        const int expected = l.back() == '1' ? 1 : 0;
        valid += expected;
        EXPECT_EQ(ambfor::controllapartitaiva(number), expected) << l;
    }
    // Agreement alone would also be reached if both sides refused everything; this requires half
    // of the numbers to be valid.
    EXPECT_EQ(valid, 40);
}

TEST_F(SupplierProgram, ImageButtonsStandLowerWhileTheMouseButtonIsHeld)
{
    putSupplier(1, "ALFA");
    startProgram();
    struct Case
    {
        forms::ImageButton& button;
        int down;
    };
    // The position is read before the press, so the check does not depend on where a button
    // stands, only on how far it moves and on its return.
    auto check = [](const Case& c) {
        SCOPED_TRACE(c.button.name());
        const int top = c.button.top();
        c.button.userPress();
        EXPECT_EQ(c.button.top(), top + c.down);
        // Released away from the button: no click.
        c.button.userRelease(forms::MouseButton::Left, 0, 0, 0, false);
        EXPECT_EQ(c.button.top(), top);
    };
    for (const Case& c : {Case{form().b_cerca, 20}, Case{form().b_lista, 20},
                          Case{form().b_chk[0], 20}, Case{form().bottone[4], 20}})
        check(c);
    form().bottone[2].click(); // the copy and check buttons show while editing
    for (const Case& c :
         {Case{form().b_copia, 10}, Case{form().b_iva[1], 10}, Case{form().bottone[9], 20}})
        check(c);
}

// The notes button opens the notes of the supplier on display, apart from a customer's.
TEST_F(SupplierProgram, TheNotesButtonOpensTheNotesOfTheSupplierOnDisplay)
{
    putSupplier(1, "ALFA");
    putSupplier(2, "BETA");
    startProgram();
    form().HScroll1.userScroll(2);
    form().bottone[10].click();
    amb::ambnote::Ambnote& note = program->ambnote();
    ASSERT_TRUE(note.visible());
    // The notes are tied to the record number: 2 appears in the file name, and the .for ending
    // keeps them apart from notes of the same number elsewhere.
    EXPECT_EQ(program->numrecord, 2);
    EXPECT_EQ(note.file(), companyFile("amb2.for"));
    // The caption carries the name at its full stored width: 4 letters and 36 blanks make 40.
    EXPECT_EQ(note.caption(), "Scheda:BETA" + std::string(36, ' '));
}
