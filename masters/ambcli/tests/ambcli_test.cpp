#include "masters/ambcli/tests/ambcli_fixture.h"

#include "common/ambnote/ambnote.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "common/records/quote_row.h"
#include "platform/testing/failed_reads_table.h"
#include "platform/testing/full_device.h"
#include "platform/testing/unreadable_file.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

using forms::MsgIcon;
using forms::MsgResult;
using namespace amb::records;

namespace {

int16_t i16At(const std::string& b)
{
    return static_cast<int16_t>(static_cast<unsigned char>(b[0]) |
                                (static_cast<unsigned char>(b[1]) << 8));
}

} // namespace

TEST_F(CustomerProgram, LaunchLineWithTheOlderTokenShowsTheCompatibilityMessageAndEnds)
{
    auto tokens = amb::launch::readTokens(install());
    host.answerNext(MsgResult::Ok,
                    "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione");
    program = std::make_unique<ambcli::Program>(host, install(), tokens.older + "0000");
    program->start();
    EXPECT_TRUE(program->app().quitting());

    ambtest::HeadlessHost silent;
    ambcli::Program byHand(silent, install(), "hello");
    byHand.start();
    EXPECT_TRUE(byHand.app().quitting());
    EXPECT_TRUE(silent.messages().empty());
}

TEST_F(CustomerProgram, EmptyArchiveOpensOnTheClearedForm)
{
    startProgram();
    EXPECT_EQ(form().posizione(), 0);
    EXPECT_EQ(form().HScroll1.max(), 1);
    EXPECT_EQ(form().Combo3.listIndex(), 3);
    EXPECT_EQ(form().alle.value(), 1);
    EXPECT_EQ(form().soggiva.value(), 1);
    EXPECT_TRUE(form().prezz[0].value());
    // The optional commands stay hidden without the installed-programs list.
    EXPECT_FALSE(form().bottone[6].visible());
    EXPECT_FALSE(form().bottone[11].visible());
    EXPECT_TRUE(form().bottone[1].visible());
    EXPECT_FALSE(form().bottone[9].visible());
    // Modify on an empty archive only moves the focus to the search box.
    form().bottone[2].click();
    EXPECT_EQ(form().modo(), ambcli::Modo::Browsing);
}

TEST_F(CustomerProgram, StoredCustomerMatchesTheRecordLayoutByteForByte)
{
    writeCodeTables();
    startProgram();
    // A new customer starts with the documents by mail ticked: without an address, said.
    host.answerWhenShown(avvisoPosta, MsgResult::Ok);
    form().bottone[1].click();
    ASSERT_EQ(form().modo(), ambcli::Modo::New);
    EXPECT_EQ(form().Text2[31].text(), "05");
    EXPECT_EQ(form().Text2[32].text(), "03");
    EXPECT_EQ(form().Text2[33].text(), "0001");
    EXPECT_EQ(form().Text2[34].text(), "70");
    form().Text2[0].userEdit("Rossi Mario");
    form().Text2[3].userEdit("00100");
    form().Text2[6].userEdit("it");
    form().Text2[7].userEdit("00743110157");
    form().Text2[16].userEdit("12");
    form().Text2[23].userEdit("2.5");
    form().Text2[24].userEdit("3.5");
    form().Combo1.userSelect(2);
    form().Combo2.userSelect(9);
    form().Combo4.userSelect(1);
    form().Combo4.userSelect(0);
    EXPECT_EQ(form().Text2[18].text(), "CORRIERE ROSSI");
    form().bottone[9].click();
    EXPECT_EQ(form().modo(), ambcli::Modo::Browsing);

    std::string cli = readBytes(companyFile("ambrelo.cli"));
    ASSERT_EQ(cli.size(), 752u);
    EXPECT_EQ(cli.substr(0, 40), vb::padRight("Rossi Mario", 40));
    EXPECT_EQ(cli.substr(160, 5), "00100");
    EXPECT_EQ(cli.substr(375, 11), "00743110157");
    EXPECT_EQ(cli.substr(402, 14), "CORRIERE ROSSI");
    EXPECT_EQ(i16At(cli.substr(584, 2)), 3);  // payment term: position + 1
    EXPECT_EQ(i16At(cli.substr(586, 2)), 12); // agent
    EXPECT_EQ(i16At(cli.substr(588, 2)), 2);  // 2.5 to the even neighbour
    EXPECT_EQ(i16At(cli.substr(590, 2)), 4);  // 3.5 to the even neighbour
    EXPECT_EQ(cli.substr(594, 8), "05030001");
    EXPECT_EQ(cli.substr(602, 8), "70010001");
    EXPECT_EQ(cli.substr(626, 2), "IT");
    EXPECT_EQ(cli.substr(628, 4), "0100");   // price 1, e-mail on, no secondary addresses
    EXPECT_EQ(i16At(cli.substr(671, 2)), 9); // Lombardia
    EXPECT_EQ(i16At(cli.substr(750, 2)), 0);

    std::string src = readBytes(companyFile("ambrelo.src"));
    ASSERT_EQ(src.size(), 42u);
    EXPECT_EQ(src.substr(0, 40), vb::padRight("ROSSI MARIO", 40));
    EXPECT_EQ(i16At(src.substr(40, 2)), 1);
    EXPECT_EQ(counter(Slot::Clienti).count, 1);
    EXPECT_EQ(counter(Slot::Clienti).changed, 1);

    // The customer's ledger account, created with its name and record number.
    EXPECT_EQ(counter(Slot::Conti).count, 1);
    auto account = readRecord<RecConto>("ambrelo.con", 1);
    EXPECT_EQ(account.codice, "05030001  ");
    EXPECT_EQ(vb::trim(account.descrizione), "Rossi Mario");
    EXPECT_EQ(account.cliente, 1);
}

// A box takes no more characters than the customer's record keeps of it: what the person
// typed and sees is what is stored, never a longer text cut at the store in silence.
TEST_F(CustomerProgram, EachBoxTakesAtMostWhatItsFieldKeeps)
{
    writeCodeTables();
    startProgram();
    host.answerWhenShown(avvisoPosta, MsgResult::Ok);
    const std::string name = "MÜLLER & SÖHNE MASCHINENBAU GESELLSCHAFT MBH UND CO. KG";
    const struct
    {
        int box;
        std::string typed;
        size_t kept; // characters
        std::string amb::records::RecCliente::*field;
    } cases[] = {
        {0, name, 40, &RecCliente::ragsoc1},
        {2, std::string(45, 'V'), 40, &RecCliente::indirizzo},
        {3, "001000", 5, &RecCliente::cap},
        {13, std::string(20, '6'), 15, &RecCliente::telefono1},
        {20, std::string(40, 'C'), 32, &RecCliente::vettore3},
        {21, std::string(40, 'N'), 37, &RecCliente::note1},
        {25, std::string(40, 'B'), 36, &RecCliente::banca},
        {30, std::string(15, '7'), 12, &RecCliente::contocorrente},
    };
    form().bottone[1].click();
    ASSERT_EQ(form().modo(), ambcli::Modo::New);
    for (const auto& c : cases) {
        forms::TextBox& box = form().Text2[c.box];
        box.setFocus();
        box.type(c.typed);
        EXPECT_EQ(box.text(), vb::left(c.typed, static_cast<int>(c.kept))) << c.box;
    }
    form().Text2[31].setFocus();
    form().Text2[31].setText("");
    form().Text2[31].type("0599");
    EXPECT_EQ(form().Text2[31].text(), "05");
    form().bottone[9].click();
    ASSERT_EQ(form().modo(), ambcli::Modo::Browsing);
    const RecCliente stored = readRecord<RecCliente>("ambrelo.cli", 1);
    for (const auto& c : cases)
        EXPECT_EQ(vb::trim(stored.*c.field), form().Text2[c.box].text()) << c.box;
    EXPECT_EQ(vb::trim(stored.ragsoc1), "MÜLLER & SÖHNE MASCHINENBAU GESELLSCHAFT");
}

TEST_F(CustomerProgram, TypedDiscountsReadTheDecimalCommaAndAreStoredWhole)
{
    writeCodeTables();
    startProgram();
    // A new customer starts with the documents by mail ticked: without an address, said.
    host.answerWhenShown(avvisoPosta, MsgResult::Ok);
    struct Case
    {
        const char* typed;
        int16_t kept; // rounded to a whole number, halves to even
    };
    const Case cases[] = {{"12,6", 13}, {"13,5", 14}, {"1.234,50", 1234}, {".5", 0}, {"abc", 0}};
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form().bottone[1].click();
        ASSERT_EQ(form().modo(), ambcli::Modo::New);
        form().Text2[0].userEdit("Cliente " + std::to_string(++n));
        form().Text2[23].userEdit(c.typed);
        form().Text2[24].userEdit(c.typed);
        form().bottone[9].click();
        ASSERT_EQ(form().modo(), ambcli::Modo::Browsing);
        const std::string cli = readBytes(companyFile("ambrelo.cli"));
        ASSERT_EQ(cli.size(), 752u * n);
        EXPECT_EQ(i16At(cli.substr(752 * (n - 1) + 588, 2)), c.kept);
        EXPECT_EQ(i16At(cli.substr(752 * (n - 1) + 590, 2)), c.kept);
    }
}

TEST_F(CustomerProgram, AccountFieldsOutOfRangeAreRefusedBeforeAnythingIsWritten)
{
    struct Case
    {
        std::string group, ledger, account;
        std::string message;
    };
    const Case cases[] = {
        {"25", "03", "1", "Il numero del gruppo del conto cliente deve essere compreso tra 1 e 24"},
        {"0", "03", "1", "Il numero del gruppo del conto cliente deve essere compreso tra 1 e 24"},
        {"x", "03", "1", "Il numero del gruppo del conto cliente deve essere compreso tra 1 e 24"},
        {"5", "0", "1", "Il numero del mastro del conto cliente deve essere compreso tra 1 e 99"},
        {"5", "3", "0000", "Il numero del conto cliente deve essere compreso tra 1 e 9999"},
    };
    startProgram();
    // A new customer starts with the documents by mail ticked: without an address, said.
    host.answerWhenShown(avvisoPosta, MsgResult::Ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group + "/" + c.ledger + "/" + c.account);
        storeRefused({{31, c.group}, {32, c.ledger}, {33, c.account}}, c.message);
    }
    EXPECT_EQ(counter(Slot::Clienti).count, 0);

    // In range: padded with zeros and stored.
    form().bottone[1].click();
    form().Text2[31].userEdit("5");
    form().Text2[32].userEdit("3");
    form().Text2[33].userEdit("7");
    form().bottone[9].click();
    EXPECT_EQ(form().Text2[33].text(), "0007");
    EXPECT_EQ(readRecord<RecCliente>("ambrelo.cli", 1).contocliente, "05030007");
}

// An e-mail address typed on the form is one mailbox or nothing: one that carries a whole
// message for the desktop's mail program is refused before anything is written.
TEST_F(CustomerProgram, ATypedAddressCarryingAMessageIsRefusedBeforeAnythingIsWritten)
{
    writeCodeTables();
    startProgram();
    for (const std::string address :
         {"mailto:c@x.it?bcc=spia@evil.it", "mailto:c@x.it?attach=/etc/passwd"}) {
        SCOPED_TRACE(address);
        storeRefused({{0, "SPIA SRL"}, {17, address}}, "Indirizzo e-mail non valido: " + address);
    }
    EXPECT_EQ(counter(Slot::Clienti).count, 0);

    form().bottone[1].click();
    form().Text2[0].userEdit("ROSSI SRL");
    form().Text2[17].userEdit(" rossi@example.it ");
    form().bottone[9].click();
    EXPECT_EQ(form().modo(), ambcli::Modo::Browsing);
    EXPECT_EQ(vb::trim(readRecord<RecCliente>("ambrelo.cli", 1).email), "rossi@example.it");
}

// A customer stored with an address the check refuses (two mailboxes, as an older program
// or an import left it) keeps it while its other fields change; the address is checked again
// only when it is changed.
TEST_F(CustomerProgram, AStoredAddressIsCheckedOnlyWhenItIsChanged)
{
    writeCodeTables();
    putCustomer(1, "ROSSI SRL");
    RecCliente r = readRecord<RecCliente>("ambrelo.cli", 1);
    r.email = "a@x.it;b@y.it";
    writeRecord("ambrelo.cli", 1, r);
    startProgram();
    host.clearMessages();
    form().Text2[2].click();
    ASSERT_EQ(form().modo(), ambcli::Modo::Modify);
    form().Text2[2].userEdit("VIA ROMA 1");
    form().bottone[9].click();
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    EXPECT_EQ(form().modo(), ambcli::Modo::Browsing);
    RecCliente stored = readRecord<RecCliente>("ambrelo.cli", 1);
    EXPECT_EQ(vb::trim(stored.indirizzo), "VIA ROMA 1");
    EXPECT_EQ(vb::trim(stored.email), "a@x.it;b@y.it");

    // Changed, to another address the check refuses: refused, nothing written.
    form().Text2[2].click();
    ASSERT_EQ(form().modo(), ambcli::Modo::Modify);
    form().Text2[17].userEdit("a@x.it;c@z.it");
    form().Text2[2].userEdit("VIA MILANO 2");
    host.answerNext(forms::MsgResult::Ok, "Indirizzo e-mail non valido: a@x.it;c@z.it");
    form().bottone[9].click();
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_EQ(form().modo(), ambcli::Modo::Modify);
    stored = readRecord<RecCliente>("ambrelo.cli", 1);
    EXPECT_EQ(vb::trim(stored.indirizzo), "VIA ROMA 1");
    EXPECT_EQ(vb::trim(stored.email), "a@x.it;b@y.it");

    // Mended: stored.
    form().Text2[17].userEdit("a@x.it");
    form().bottone[9].click();
    EXPECT_EQ(form().modo(), ambcli::Modo::Browsing);
    EXPECT_EQ(vb::trim(readRecord<RecCliente>("ambrelo.cli", 1).email), "a@x.it");
}

// "Invia i documenti a mezzo posta elettronica" ticked without an address: the store says, as
// the documents do, that no mail will go, and stores the customer as typed; with an address, or
// unticked, it says nothing.
TEST_F(CustomerProgram, DocumentsByMailWithoutAnAddressAreSaidAtTheStore)
{
    writeCodeTables();
    startProgram();
    struct Case
    {
        const char* address;
        bool ticked;
        bool said;
    };
    const Case cases[] = {{"", true, true},
                          {"  ", true, true},
                          {"rossi@example.it", true, false},
                          {"", false, false}};
    long n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.address + "\" " + (c.ticked ? "ticked" : "not ticked"));
        host.clearMessages();
        form().bottone[1].click();
        ASSERT_EQ(form().modo(), ambcli::Modo::New);
        form().Text2[0].userEdit("CLIENTE " + std::to_string(++n));
        form().Text2[17].userEdit(c.address);
        form().postael.setValue(c.ticked ? 1 : 0);
        if (c.said)
            host.answerNext(forms::MsgResult::Ok, avvisoPosta);
        form().bottone[9].click();
        EXPECT_EQ(form().modo(), ambcli::Modo::Browsing);
        EXPECT_EQ(counter(Slot::Clienti).count, n);
        EXPECT_EQ(readRecord<RecCliente>("ambrelo.cli", n).postael, c.ticked ? "1" : "0");
        if (c.said) {
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Exclamation);
        } else {
            EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        }
    }
}

TEST_F(CustomerProgram, DeletionIsRefusedWhileADocumentRefersToTheCustomer)
{
    struct Case
    {
        const char* what;
        std::function<void(CustomerProgram&)> put;
        std::string message; // empty: the deletion goes ahead
    };
    const Case cases[] = {
        {"invoice",
         [](CustomerProgram& t) {
             RecFattura f;
             f.numcli = 2;
             t.writeRecord("ambrelo.fte", 3, f);
             t.setCount(Slot::FattureEmesse, 3);
         },
         "Sono state rilevate fatture a carico dell'anagrafica selezionata"},
        {"receipt",
         [](CustomerProgram& t) {
             RecFattura f;
             f.numcli = 2;
             t.writeRecord("ambrelo.ric", 1, f);
             t.setCount(Slot::RicevuteFiscali, 1);
         },
         "Sono state rilevate ricevute fiscali a carico dell'anagrafica selezionata"},
        {"sale movement",
         [](CustomerProgram& t) {
             RecMovMag m;
             m.anagrafica = 2;
             m.tipo = 1;
             t.writeRecord("ambrelo.mag", 1, m);
             t.setCount(Slot::MovimentiMagazzino, 1);
         },
         "Sono stati rilevati movimenti di magazzino a carico dell'anagrafica selezionata"},
        {"second order",
         [](CustomerProgram& t) {
             RecRigaOrd o;
             o.cliente = 2;
             t.writeRecord("ambrelo.orc", firstRecordOfDocument(2), o);
             t.setCount(Slot::OrdiniClienti, 2);
         },
         "Sono stati rilevati ordini a carico dell'anagrafica selezionata"},
        {"quote",
         [](CustomerProgram& t) {
             RecRigaPrev q;
             q.cliente = 2;
             t.writeRecord("ambrelo.prv", 1, q);
             t.setCount(Slot::Preventivi, 1);
         },
         "Sono stati rilevati preventivi a carico dell'anagrafica selezionata"},
        {"purchase from the supplier with the same record number",
         [](CustomerProgram& t) {
             RecMovMag m;
             m.anagrafica = 2;
             m.tipo = 0;
             t.writeRecord("ambrelo.mag", 1, m);
             t.setCount(Slot::MovimentiMagazzino, 1);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with every document archive counted empty.
        for (Slot s : {Slot::FattureEmesse, Slot::RicevuteFiscali, Slot::MovimentiMagazzino,
                       Slot::OrdiniClienti, Slot::Preventivi})
            setCount(s, 0);
        putCustomer(1, "BIANCHI");
        putCustomer(2, "ROSSI");
        c.put(*this);
        startProgram();
        form().HScroll1.userScroll(2);
        ASSERT_EQ(form().numcli(), 2);
        if (c.message.empty()) {
            host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
            form().bottone[4].click();
            EXPECT_EQ(readRecord<RecCliente>("ambrelo.cli", 2).eliminato, 1);
        } else {
            host.answerNext(MsgResult::Ok, c.message);
            form().bottone[4].click();
            EXPECT_EQ(readRecord<RecCliente>("ambrelo.cli", 2).eliminato, 0);
            EXPECT_EQ(counter(Slot::Clienti).changed, 0);
        }
        program.reset();
    }
}

// A document archive that cannot be read may hold one that refers to the customer: the deletion
// is refused, the file said, the customer left as it was; readable again, it goes ahead.
TEST_F(CustomerProgram, DeletionIsRefusedWhileADocumentArchiveCannotBeRead)
{
    putCustomer(1, "BIANCHI");
    putCustomer(2, "ROSSI");
    // A document of the other customer in every archive the search reads.
    RecFattura f;
    f.numcli = 1;
    writeRecord("ambrelo.fte", 1, f);
    writeRecord("ambrelo.ric", 1, f);
    RecMovMag m;
    m.anagrafica = 1;
    m.tipo = 1;
    writeRecord("ambrelo.mag", 1, m);
    RecRigaOrd o;
    o.cliente = 1;
    writeRecord("ambrelo.orc", 1, o);
    RecRigaPrev q;
    q.cliente = 1;
    writeRecord("ambrelo.prv", 1, q);
    for (Slot s : {Slot::FattureEmesse, Slot::RicevuteFiscali, Slot::MovimentiMagazzino,
                   Slot::OrdiniClienti, Slot::Preventivi})
        setCount(s, 1);
    startProgram();
    ambcli::CustomerFiles& files = program->files();
    const ambtest::ArchiveCase cases[] = {
        {"invoices", "ambrelo.fte", files.fte.file()},
        {"receipts", "ambrelo.ric", files.ric.file()},
        {"movements", "ambrelo.mag", files.mag.file()},
        {"orders", "ambrelo.orc", files.orc.file()},
        {"quotes", "ambrelo.prv", files.prv.file()},
    };
    form().HScroll1.userScroll(2);
    ASSERT_EQ(form().numcli(), 2);
    host.setAutoAcknowledge(true);
    ambtest::eachFailedRead(
        host, cases, [&](const char* f) { return companyFile(f); }, {companyFile("ambrelo.cli")},
        [&] { form().bottone[4].click(); });
    host.setAutoAcknowledge(false);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form().bottone[4].click();
    EXPECT_EQ(readRecord<RecCliente>("ambrelo.cli", 2).eliminato, 1);
}

// The customer shown is read from its index entry and its record: one that cannot be read is said
// naming the file and the window shows no customer (no empty one to store over it); readable
// again, it is shown.
TEST_F(CustomerProgram, ACustomerThatCannotBeReadIsSaidAndNotShown)
{
    putCustomer(1, "BIANCHI");
    putCustomer(2, "ROSSI");
    startProgram();
    ambcli::CustomerFiles& files = program->files();
    const ambtest::ArchiveCase cases[] = {
        {"the name index", "ambrelo.src", files.src.file()},
        {"the customers", "ambrelo.cli", files.cli.file()},
    };
    const std::string before = readBytes(companyFile("ambrelo.cli"));
    host.setAutoAcknowledge(true);
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        form().HScroll1.userScroll(1);
        ASSERT_EQ(form().numcli(), 1);
        ambtest::failReads(c.archive);
        host.clearMessages();
        form().HScroll1.userScroll(2);
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_EQ(form().numcli(), 0);
        EXPECT_EQ(form().Text2[0].text(), "");
        EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), before);
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
    }
    host.clearMessages();
    form().HScroll1.userScroll(1);
    form().HScroll1.userScroll(2);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(form().numcli(), 2);
    EXPECT_EQ(form().Text2[0].text(), "ROSSI");
}

TEST_F(CustomerProgram, DeleteMarksRecordAndKeyRecoverBringsItBackInCapitals)
{
    const std::string full = "Verdi Giuseppe e Figli Societa Agricola"; // 39 characters
    putCustomer(1, full + "X");
    startProgram();
    host.answerNext(MsgResult::No, "Sei proprio sicuro?");
    form().bottone[4].click();
    EXPECT_EQ(readRecord<RecCliente>("ambrelo.cli", 1).eliminato, 0);

    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form().bottone[4].click();
    EXPECT_EQ(host.lastMessage().title, "Eliminazione anagrafica");
    std::string name = bytesAt("ambrelo.cli", 752, 1, 0, 40);
    EXPECT_EQ(name, "\xFF" + vb::toCp1252(full));
    EXPECT_EQ(bytesAt("ambrelo.src", 42, 1, 0, 40), name); // the marked name, as stored
    EXPECT_EQ(i16At(bytesAt("ambrelo.cli", 752, 1, 750, 2)), 1);
    EXPECT_TRUE(form().label2.visible());
    EXPECT_EQ(form().Text2[0].text(), full);
    EXPECT_EQ(counter(Slot::Clienti).count, 1);
    EXPECT_EQ(counter(Slot::Clienti).changed, 1);

    // A deleted customer cannot be changed.
    form().Text2[2].click();
    EXPECT_EQ(form().modo(), ambcli::Modo::Browsing);

    host.answerNext(MsgResult::Yes,
                    "L'anagrafica selezionata è stata eliminata: vuoi recuperarla?");
    form().bottone[4].click();
    EXPECT_EQ(vb::trim(readRecord<RecCliente>("ambrelo.cli", 1).ragsoc1), full);
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.src", 1).chiave), vb::ucase(full));
    EXPECT_EQ(readRecord<RecCliente>("ambrelo.cli", 1).eliminato, 0);
    EXPECT_FALSE(form().label2.visible());
}

TEST_F(CustomerProgram, NewCustomerTakesTheSlotOfTheFirstDeletedCustomer)
{
    writeCodeTables();
    putCustomer(1, "ALFA");
    putCustomer(2, "BETA");
    putCustomer(3, "GAMMA");
    startProgram();
    // A new customer starts with the documents by mail ticked: without an address, said.
    host.answerWhenShown(avvisoPosta, MsgResult::Ok);
    for (int p : {3, 2}) {
        form().HScroll1.userScroll(p);
        host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
        form().bottone[4].click();
    }
    // Sorting puts the deleted entries last, BETA's before GAMMA's.
    form().HScroll1.userScroll(1);
    ASSERT_EQ(readRecord<RecIndice>("ambrelo.src", 2).numrec, 2);
    form().bottone[1].click();
    form().Text2[0].userEdit("DELTA");
    form().bottone[9].click();
    EXPECT_EQ(counter(Slot::Clienti).count, 3);
    EXPECT_EQ(form().numcli(), 2);
    EXPECT_EQ(form().posizione(), 2);
    EXPECT_EQ(vb::trim(readRecord<RecCliente>("ambrelo.cli", 2).ragsoc1), "DELTA");
    EXPECT_EQ(readRecord<RecCliente>("ambrelo.cli", 3).eliminato, 1);
}

TEST_F(CustomerProgram, ChangeWritesTheIndexOnlyWhenTheNameChanges)
{
    putCustomer(1, "Rossi");
    startProgram();
    form().Text2[2].click(); // the cursor into a field starts the change
    ASSERT_EQ(form().modo(), ambcli::Modo::Modify);
    form().Text2[2].userEdit("VIA ROMA 1");
    form().bottone[9].click();
    EXPECT_EQ(vb::trim(readRecord<RecCliente>("ambrelo.cli", 1).indirizzo), "VIA ROMA 1");
    EXPECT_EQ(counter(Slot::Clienti).changed, 0);
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.src", 1).chiave), "ROSSI");

    form().Text2[0].click();
    form().Text2[0].userEdit("ROSSI");
    form().bottone[9].click();
    EXPECT_EQ(counter(Slot::Clienti).changed, 1); // a change of case counts
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.src", 1).chiave), "ROSSI");

    // Cancel throws away what was typed.
    form().Text2[0].click();
    form().Text2[0].userEdit("XXX");
    form().bottone[8].click();
    EXPECT_EQ(form().Text2[0].text(), "ROSSI");
    EXPECT_EQ(form().modo(), ambcli::Modo::Browsing);
}

TEST_F(CustomerProgram, DuplicateKeepsTheDataAndGetsTheNextFreeAccount)
{
    writeCodeTables();
    putCustomer(1, "ROSSI", true, "00743110157");
    putAccounts({{"05030001  ", ""}});
    startProgram();
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form().bottone[3].click();
    ASSERT_EQ(form().modo(), ambcli::Modo::New);
    EXPECT_EQ(form().Text2[7].text(), "00743110157");
    EXPECT_EQ(form().Text2[33].text(), "0002");
    EXPECT_EQ(form().postael.value(), 0);
    form().bottone[9].click();
    EXPECT_EQ(counter(Slot::Clienti).count, 2);
    EXPECT_EQ(readRecord<RecCliente>("ambrelo.cli", 2).contocliente, "05030002");
    EXPECT_EQ(counter(Slot::Conti).count, 2);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 2).codice, "05030002  ");
}

TEST_F(CustomerProgram, LedgerAccountIsInsertedInCodeOrderAndTheProposalFindsTheGap)
{
    writeCodeTables();
    putAccounts({{"01010001  ", "CONTO"},
                 {"05030001  ", "CONTO"},
                 {"05030002  ", "CONTO"},
                 {"05030004  ", "CONTO"},
                 {"20010001  ", "CONTO"}});
    startProgram();
    // A new customer starts with the documents by mail ticked: without an address, said.
    host.answerWhenShown(avvisoPosta, MsgResult::Ok);
    form().bottone[1].click();
    EXPECT_EQ(form().Text2[33].text(), "0003");
    form().Text2[0].userEdit("NERI");
    form().bottone[9].click();
    EXPECT_EQ(counter(Slot::Conti).count, 6);
    const char* expected[] = {"01010001  ", "05030001  ", "05030002  ",
                              "05030003  ", "05030004  ", "20010001  "};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(readRecord<RecConto>("ambrelo.con", i + 1).codice, expected[i]) << i;
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 4).cliente, 1);

    // An account that exists already is left as it is.
    form().Text2[0].click();
    form().Text2[0].userEdit("NERI SPA");
    form().bottone[9].click();
    EXPECT_EQ(counter(Slot::Conti).count, 6);
    EXPECT_EQ(vb::trim(readRecord<RecConto>("ambrelo.con", 4).descrizione), "NERI");

    // A full chart takes no account: it is said, the customer is stored all the same.
    setCount(Slot::Conti, 32767);
    form().Text2[0].click();
    form().Text2[33].userEdit("0009");
    host.answerNext(MsgResult::Ok,
                    "L'archivio dei conti è pieno (32.767 conti): il conto non è stato creato");
    form().bottone[9].click();
    EXPECT_EQ(counter(Slot::Conti).count, 32767);
    EXPECT_EQ(readRecord<RecCliente>("ambrelo.cli", 1).contocliente, "05030009");
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 7).codice, "");
}

TEST_F(CustomerProgram, SearchLandsOnANameOnceTheIndexIsSorted)
{
    putCustomer(1, "VERDI", false);
    putCustomer(2, "BIANCHI", false);
    putCustomer(3, "ROSSI", false);
    startProgram();
    // The start shows the unsorted position 1; the first scroll sorts.
    EXPECT_EQ(form().Text2[0].text(), "VERDI");
    form().HScroll1.userScroll(2);
    EXPECT_EQ(counter(Slot::Clienti).changed, 0);
    EXPECT_EQ(form().Text2[0].text(), "ROSSI");

    form().nome.userEdit("bia");
    int enter = 13;
    form().nome.KeyPress(enter);
    EXPECT_EQ(form().Text2[0].text(), "BIANCHI");
    EXPECT_EQ(form().posizione(), 1);
    EXPECT_EQ(form().nome.text(), "");

    form().nome.userEdit("ZETA");
    host.answerNext(MsgResult::Ok, "Anagrafica non trovata");
    form().b_cerca.click();
    EXPECT_EQ(host.lastMessage().icon, MsgIcon::Exclamation);
    EXPECT_EQ(form().Text2[0].text(), "BIANCHI");
}

TEST_F(CustomerProgram, SelectionListHandsTheNameBackAndTheWindowSearchesIt)
{
    putCustomer(1, "BIANCHI");
    putCustomer(2, "ROSSI");
    putCustomer(3, "ROSSINI");
    startProgram();
    form().nome.userEdit(" ross ");
    form().b_lista.click();
    auto& sel = program->ambsel();
    ASSERT_TRUE(sel.visible());
    EXPECT_EQ(sel.caption(), "Selezione cliente");
    EXPECT_EQ(program->chiamante, 1);
    EXPECT_EQ(sel.righeUsate(), 3); // the heading row and the two matches
    EXPECT_EQ(sel.elenco.textMatrix(1, 0), vb::padRight("ROSSI", 40));
    // The heading row picks nothing.
    sel.elenco.userClickCell(0, 0);
    EXPECT_TRUE(sel.visible());
    EXPECT_EQ(program->chiamante, 1);
    // What the hidden box holds as the list closes: the picked name as stored.
    std::string picked;
    sel.Unload = [&](bool&) { picked = sel.selnome.text(); };
    sel.elenco.userClickCell(2, 1);
    EXPECT_FALSE(sel.visible());
    EXPECT_EQ(picked, vb::padRight("ROSSINI", 40));
    EXPECT_EQ(program->chiamante, 0); // the customer window ran its search on activation
    EXPECT_EQ(form().Text2[0].text(), "ROSSINI");

    form().b_lista.click();
    sel.indice.click();
    EXPECT_FALSE(sel.visible());
    EXPECT_EQ(program->chiamante, 0);
    EXPECT_EQ(form().nome.text(), "");
    EXPECT_EQ(form().Text2[0].text(), "ROSSINI");
}

// Each row of the list opens its own customer: an empty name, two equal names and accented
// ones, the index sorted or not, the list in its order and sorted by another column.
TEST_F(CustomerProgram, EachRowOfTheListOpensItsOwnCustomer)
{
    const std::vector<std::string> names = {"ROSSI", "", "ROSSI", "\xC3\x80NCORA", "BIANCHI",
                                            "CITT\xC3\x80 SRL"};
    for (size_t i = 0; i < names.size(); ++i)
        putCustomer(static_cast<long>(i) + 1, names[i], false, "0000000000" + std::to_string(i));
    startProgram();
    auto& sel = program->ambsel();
    for (int sortColumn : {-1, 2, 4}) {
        form().b_lista.click();
        ASSERT_TRUE(sel.visible());
        ASSERT_EQ(sel.righeUsate(), static_cast<int>(names.size()) + 1);
        if (sortColumn >= 0)
            sel.srx[sortColumn].click();
        for (int row = 1; row < sel.righeUsate(); ++row) {
            if (!sel.visible())
                form().b_lista.click();
            if (sortColumn >= 0)
                sel.srx[sortColumn].click();
            const long record = std::atol(sel.elenco.textMatrix(row, 5).c_str());
            ASSERT_GE(record, 1);
            sel.elenco.userClickCell(row, 0);
            EXPECT_FALSE(sel.visible());
            EXPECT_EQ(form().numcli(), record) << "row " << row << " column " << sortColumn;
            EXPECT_EQ(form().Text2[0].text(), names[static_cast<size_t>(record - 1)])
                << "row " << row;
            EXPECT_EQ(program->chiamante, 0);
        }
    }
}

TEST_F(CustomerProgram, APickAfterTheCustomerWindowWasActivatedOnlySetsTheCode)
{
    putCustomer(1, "BIANCHI");
    putCustomer(2, "ROSSI");
    startProgram();
    EXPECT_EQ(form().Text2[0].text(), "BIANCHI");
    form().nome.userEdit("ROS");
    form().b_lista.click();
    auto& sel = program->ambsel();
    ASSERT_TRUE(sel.visible());
    // The user goes back to the customer window with the list still open.
    form().show();
    EXPECT_EQ(program->chiamante, 0);
    sel.show();
    sel.elenco.userClickCell(1, 0);
    EXPECT_FALSE(sel.visible());
    // Nothing was written into the name box: the search ran on the text already there.
    EXPECT_EQ(program->chiamante, 0);
    EXPECT_EQ(form().Text2[0].text(), "ROSSI");
}

TEST_F(CustomerProgram, ReorderRebuildsEveryEntryAndSortsDeletedOnesLast)
{
    putCustomer(1, "zeta");
    putCustomer(2, "ALFA");
    putCustomer(3, "MEDIO");
    // A damaged index: entry 2 lost, entry 1 written twice, a key in lower case.
    RecIndice e;
    e.chiave = "zeta";
    e.numrec = 1;
    writeRecord("ambrelo.src", 2, e);
    RecCliente gone = readRecord<RecCliente>("ambrelo.cli", 3);
    gone.ragsoc1 = "\xC3\xBF"
                   "MEDIO"; // the deletion mark, as UTF-8 in memory
    gone.eliminato = 1;
    writeRecord("ambrelo.cli", 3, gone);
    startProgram();
    host.answerNext(MsgResult::Ok, "Riordino eseguito");
    form().bottone[12].click();
    EXPECT_EQ(host.lastMessage().title, "Riordino archivio");
    EXPECT_EQ(readRecord<RecIndice>("ambrelo.src", 1).numrec, 2);
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.src", 2).chiave), "ZETA");
    EXPECT_EQ(readRecord<RecIndice>("ambrelo.src", 3).numrec, 3);
    EXPECT_EQ(counter(Slot::Clienti).count, 3);
    EXPECT_EQ(counter(Slot::Clienti).changed, 0);
    EXPECT_EQ(form().Text2[0].text(), "ALFA");
}

TEST_F(CustomerProgram, AReorderWhoseIndexCannotBeWrittenSaysSoInsteadOfDone)
{
    putCustomer(1, "ZETA");
    putCustomer(2, "ALFA");
    // An index on a device that refuses every write.
    const std::string src = companyFile("ambrelo.src");
    startProgram();
    ambtest::writesToAFullDevice(program->files().src.file());
    host.clearMessages();
    host.answerNext(MsgResult::Ok);
    form().bottone[12].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Operazione non riuscita sul file " + src + ": Disco pieno (errore 61).");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
}

TEST_F(CustomerProgram, ExistenceCheckWarnsOnAStoredVatNumberAndTheSwitchIsStored)
{
    putCustomer(1, "ROSSI", true, "00743110157");
    writeText(companyFile("ambrelo.chm"), {"0", "1"});
    startProgram();
    EXPECT_TRUE(form().b_chk[0].visible());
    form().b_chk[0].click();
    EXPECT_EQ(readText(companyFile("ambrelo.chm")), (std::vector<std::string>{"1", "1", ""}));
    EXPECT_EQ(form().controll.caption(),
              "La procedura di controllo dell'esistenza dei clienti è attiva.");

    form().bottone[1].click();
    form().Text2[7].setFocus();
    form().Text2[7].userEdit(" 00743110157 ");
    host.answerNext(MsgResult::Ok, "Questo cliente è già stato memorizzato");
    form().Text2[8].setFocus();
    EXPECT_TRUE(form().Text2[7].hasFocus());
}

// The switches file is written back whole, with the other masters' lines as read: one that is
// there and cannot be read is said, naming it, and never written over with blank lines.
TEST_F(CustomerProgram, AnExistenceSwitchesFileThatCannotBeReadIsSaidAndNotWrittenOver)
{
    const std::string file = companyFile("ambrelo.chm");
    writeText(file, {"0", "1"});
    host.setAutoAcknowledge(true);
    {
        ambtest::FolderInPlace folder(file);
        startProgram();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, file));
        host.clearMessages();
        form().b_chk[0].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, file));
        EXPECT_TRUE(form().b_chk[0].visible()) << "the switch stays off";
        EXPECT_TRUE(std::filesystem::is_directory(file));
        folder.restore();
    }
    EXPECT_EQ(readText(file), (std::vector<std::string>{"0", "1"}));
}

TEST_F(CustomerProgram, EnterMovesToTheNextFieldAndCopyFillsTheSecondaryAddress)
{
    startProgram();
    form().bottone[1].click();
    form().Text2[0].userEdit("  ROSSI ");
    form().Text2[4].userEdit("ROMA");
    int key = 13;
    form().Text2[42].setFocus();
    form().Text2.KeyPress(42, key);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(form().Text2[43].hasFocus());
    key = 13;
    form().Text2.KeyPress(43, key);
    EXPECT_EQ(key, 13);
    form().b_copia.click();
    EXPECT_EQ(form().Text2[8].text(), "ROSSI");
    EXPECT_EQ(form().Text2[12].text(), "ROMA");
    EXPECT_TRUE(form().Text2[8].hasFocus());
}

TEST_F(CustomerProgram, ExitSortsTheIndexWhileTheCloseBoxLeavesItUnsorted)
{
    putCustomer(1, "VERDI", false);
    putCustomer(2, "BIANCHI", false);
    startProgram();
    form().userClose();
    EXPECT_TRUE(program->app().quitting());
    EXPECT_EQ(counter(Slot::Clienti).changed, 1);

    ambtest::HeadlessHost second;
    ambcli::Program again(second, install(),
                          amb::launch::moduleArguments(amb::launch::readTokens(install()), 0));
    again.start();
    again.ambcli().bottone[0].click();
    EXPECT_TRUE(again.app().quitting());
    EXPECT_EQ(counter(Slot::Clienti).changed, 0);
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.src", 1).chiave), "BIANCHI");
}

// The notes button opens the notes of the customer on display, in its own file.
TEST_F(CustomerProgram, TheNotesButtonOpensTheNotesOfTheCustomerOnDisplay)
{
    putCustomer(1, "BIANCHI");
    putCustomer(2, "ROSSI");
    startProgram();
    form().HScroll1.userScroll(2);
    form().bottone[10].click();
    amb::ambnote::Ambnote& note = program->ambnote();
    ASSERT_TRUE(note.visible());
    EXPECT_EQ(program->cliscelto, 2);
    EXPECT_EQ(note.file(), companyFile("amb2.cli"));
    EXPECT_EQ(note.caption(), "Scheda:ROSSI" + std::string(35, ' '));
    EXPECT_TRUE(form().visible()); // the customer window stays usable
}
