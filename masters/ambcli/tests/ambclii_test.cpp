/*
 * Drives the customer import window from a text file of fixed-width records to its messages, the
 * result list and the customer, index and account archives. The fixture prepares one customer, one
 * account and the file, opens the window and maps three fields; a test then presses button 2 for a
 * trial run or button 1 for the import. Replies are queued on the host before the click that
 * raises the question. The ImportReading tests call readImportFile directly, with no window, to
 * check how bytes are cut into records.
 */
#include "masters/ambcli/ambclii.h"
#include "masters/ambcli/tests/ambcli_fixture.h"

#include "masters/ambcli/import_run.h"

using forms::MsgResult;
using namespace amb::records;

namespace {

// Fixed-width lines: name 1-20, town 21-30, discount 1 at 31-33.
const std::vector<std::string> lines = {
    "ROSSI MARIO         ROMA      10 ",
    "Bianchi Anna        MILANO    5  ",
    "VERDI SRL           TORINO    x  ", // the discount holds no number
    "NERI LUCA           CITTÀ     2.5",
};

} // namespace

class CustomerImport : public CustomerProgram
{
protected:
    void SetUp() override
    {
        writeCodeTables();
        // This code is taken, so the three imported customers must get 05030001, 05030003 and
        // 05030004: numbering fills the gap before it and steps over it.
        putAccounts({{"05030002  ", ""}});
        // Imported customers start at record 2, and a count still at 1 shows that a run imported
        // nothing.
        putCustomer(1, "ESISTENTE");
        writeText(root() + "/clienti.txt", lines);
        startProgram();
        form().bottone[5].click();
        ii().text2[0].setText(root() + "/clienti.txt");
        // Has to be at least start plus length of each field mapped below. The furthest is the
        // discount: 31 + 3 = 34, within 40.
        ii().text2[1].userEdit("40");
        ii().cr.setValue(1);
        mapField(0, 1, 20);  // field 1: name
        mapField(4, 21, 10); // field 5: town
        // With 22 here, row 6 is field 22 + 6 = 28, so the scroll has to move before the row is
        // edited.
        ii().VScroll1[0].setValue(22);
        mapField(6, 31, 3); // field 28: discount 1
    }
    ambcli::Ambclii& ii() { return program->ambclii(); }
    // Types a start, counted from 1, and a length into a visible row. The field number is the
    // scroll value plus the row, so the same row maps another field after a scroll.
    void mapField(int row, int start, int length)
    {
        ii().mot[row].userEdit(std::to_string(start));
        ii().cred[row].userEdit(std::to_string(length));
    }
};

TEST_F(CustomerImport, TestRunListsTheRecordsThatPassAndWritesNoArchive)
{
    // Replies in order: whole file and not a partial test, start, then the closing message that
    // lists the refused records.
    host.answerNext(MsgResult::Yes, "Test completo?");
    host.answerNext(MsgResult::Yes, "Iniziare il test?");
    host.answerNext(MsgResult::Ok);
    ii().bottone[2].click();
    EXPECT_EQ(host.lastMessage().text,
              "Record che non saranno importati:\n"
              "Record 3: il campo \"Sconto 1\" non contiene un numero valido");
    auto& list = program->ambclie();
    ASSERT_TRUE(list.visible());
    EXPECT_EQ(program->importState.written, 3);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(1, 0)), "ROSSI MARIO");
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(3, 3)), "CITTÀ");
    EXPECT_EQ(list.elenco.textMatrix(3, 4), "3");
    EXPECT_EQ(list.elenco.rows(), 28);
    // Both counters keep their values from SetUp: the trial run fills the list but adds neither
    // customer nor account.
    EXPECT_EQ(counter(Slot::Clienti).count, 1);
    EXPECT_EQ(counter(Slot::Conti).count, 1);

    // The map survives closing and reopening the window; the rest starts afresh.
    list.bottone[0].click();
    ii().bottone[0].click();
    form().bottone[5].click();
    EXPECT_EQ(ii().mot[0].text(), "1");
    EXPECT_EQ(ii().cred[4].text(), "10");
    EXPECT_EQ(ii().text2[1].text(), "");
    EXPECT_EQ(ii().cr.value(), 0);
}

TEST_F(CustomerImport, ImportAppendsCustomersWithIndexEntriesAndAccountsInTheFreeNumbers)
{
    host.answerNext(MsgResult::Yes, "Iniziare l'importazione?");
    host.answerNext(MsgResult::Ok);
    ii().bottone[1].click();
    EXPECT_EQ(host.lastMessage().text,
              "Operazione completata\nRecord non importati:\n"
              "Record 3: il campo \"Sconto 1\" non contiene un numero valido");
    // One customer from SetUp plus three accepted lines. The refused line leaves no gap, so
    // Bianchi and Neri get records 3 and 4.
    EXPECT_EQ(counter(Slot::Clienti).count, 4);
    EXPECT_EQ(counter(Slot::Clienti).changed, 1);
    auto r2 = readRecord<RecCliente>("ambrelo.cli", 2);
    EXPECT_EQ(vb::trim(r2.ragsoc1), "ROSSI MARIO");
    EXPECT_EQ(r2.sconto1, 10);
    EXPECT_EQ(r2.contocliente, "05030001");
    auto r3 = readRecord<RecCliente>("ambrelo.cli", 3);
    EXPECT_EQ(vb::trim(r3.ragsoc1), "Bianchi Anna");
    // The index key is the name in capitals padded to 40 characters, while the customer record
    // keeps the case of the file.
    EXPECT_EQ(readRecord<RecIndice>("ambrelo.src", 3).chiave, vb::padRight("BIANCHI ANNA", 40));
    EXPECT_EQ(r3.contocliente, "05030003"); // 0002 was taken
    auto r4 = readRecord<RecCliente>("ambrelo.cli", 4);
    EXPECT_EQ(r4.sconto1, 2); // 2.5 to the even neighbour
    EXPECT_EQ(vb::trim(r4.citta), "CITTÀ");
    EXPECT_EQ(r4.contocliente, "05030004");
    // Looks at the stored bytes, so that no conversion on reading can hide a wrong encoding: À is
    // the single byte C0 in Windows-1252 but two bytes in UTF-8.
    EXPECT_EQ(bytesAt("ambrelo.cli", 752, 4, 120, 5), "CITT\xC0");
    // Fields the import never sets are zero bytes; the record is live.
    EXPECT_EQ(bytesAt("ambrelo.cli", 752, 4, 514, 1), std::string(1, '\0'));
    EXPECT_EQ(r4.eliminato, 0);
    EXPECT_EQ(counter(Slot::Conti).count, 4);
    const char* codes[] = {"05030001  ", "05030002  ", "05030003  ", "05030004  "};
    // The accounts stand in code order, not in order of arrival: 05030002 was alone before the run
    // and is now second.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(readRecord<RecConto>("ambrelo.con", i + 1).codice, codes[i]);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 3).cliente, 3);
}

// An address that carries a whole message for the desktop's mail program (a hidden recipient,
// a local file attached) fits the customer's e-mail field: the import leaves that customer out
// and names the address, as a test run and the import itself list it.
TEST_F(CustomerImport, AnAddressCarryingAMessageLeavesItsCustomerOutAndIsNamed)
{
    // The address begins after 20 + 10 + 3 = 33 characters. The discounts are valid numbers, so
    // the address alone decides which records are refused.
    writeText(root() + "/clienti.txt",
              {"ROSSI MARIO         ROMA      10 rossi@example.it",
               "SPIA UNO            ROMA      1  mailto:c@x.it?bcc=spia@evil.it",
               "SPIA DUE            ROMA      1  mailto:c@x.it?attach=/etc/passwd"});
    ii().text2[1].setText("");
    // The e-mail field just fits: 34 + 36 = 70. With the 40 from SetUp it would be left out.
    ii().text2[1].userEdit("70");
    ii().VScroll1[0].setValue(14);
    mapField(0, 34, 36); // field 14: e-mail
    const std::string refused =
        "Record 2: Indirizzo e-mail non valido: mailto:c@x.it?bcc=spia@evil.it\n"
        "Record 3: Indirizzo e-mail non valido: mailto:c@x.it?attach=/etc/passwd";
    host.answerNext(MsgResult::Yes, "Test completo?");
    host.answerNext(MsgResult::Yes, "Iniziare il test?");
    host.answerNext(MsgResult::Ok);
    ii().bottone[2].click();
    EXPECT_EQ(host.lastMessage().text, "Record che non saranno importati:\n" + refused);
    program->ambclie().bottone[0].click();

    host.answerNext(MsgResult::Yes, "Iniziare l'importazione?");
    host.answerNext(MsgResult::Ok);
    ii().bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, "Operazione completata\nRecord non importati:\n" + refused);
    EXPECT_EQ(counter(Slot::Clienti).count, 2);
    EXPECT_EQ(vb::trim(readRecord<RecCliente>("ambrelo.cli", 2).email), "rossi@example.it");
    EXPECT_EQ(vb::trim(readRecord<RecCliente>("ambrelo.cli", 3).email), "");
}

TEST_F(CustomerImport, MalformedSettingsAndFilesImportNothing)
{
    struct Case
    {
        std::string length;
        std::string bytes; // empty: the fixture file
        std::string message;
    };
    // The first two cases fail on the length. The third is UTF-8, where C3 A8 is è, though both
    // bytes also exist in Windows-1252. The last is UTF-16, with its length of 10 given because a
    // plain literal would end at the first zero byte.
    const Case cases[] = {
        {"", "", "Non è stata specificata la lunghezza del record"},
        {"1025", "", "La lunghezza del record è superiore a 1024 bytes"},
        {"40", "ROSSI \xC3\xA8 VERDI\r\n",
         "Il file selezionato non è un file di testo Windows-1252 (è scritto in un'altra "
         "codifica): nessun cliente è stato importato"},
        {"40", std::string("R\0O\0S\0S\0I\0", 10),
         "Il file selezionato non è un file di testo Windows-1252 (è scritto in un'altra "
         "codifica): nessun cliente è stato importato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The file stays replaced for later passes, so the cases that use the fixture's file have
        // to come first.
        if (!c.bytes.empty())
            writeBytes(root() + "/clienti.txt", c.bytes);
        ii().text2[1].userEdit(c.length);
        // Only an accepted length gets as far as the start question; the encoding is refused after
        // the reply.
        if (c.length == "40")
            host.answerNext(MsgResult::Yes, "Iniziare l'importazione?");
        host.answerNext(MsgResult::Ok, c.message);
        ii().bottone[1].click();
        EXPECT_EQ(counter(Slot::Clienti).count, 1);
    }
    ii().text2[0].setText(root() + "/manca.txt");
    ii().text2[1].userEdit("40");
    host.answerNext(MsgResult::Yes, "Iniziare l'importazione?");
    host.answerNext(MsgResult::Ok, "Non è possibile aprire il file selezionato");
    ii().bottone[1].click();
    EXPECT_EQ(counter(Slot::Clienti).count, 1);
}

// The 26 bytes cut by 8 give HEADxxxx, AAAA1111, BBBB2222 and a rest of 2. The skipped first
// record still counts, so the rest is reported as record 4.
TEST(ImportReading, FixedLengthRecordsSkipFirstAndFieldEndingAtTheRecordLength)
{
    ambcli::ImportState state;
    // The map is indexed by field number. Start plus length must stay within the record length:
    // the name passes with 1 + 4 = 5, the town fails with 5 + 4 = 9.
    state.map.start[1] = 1;
    state.map.length[1] = 4;
    state.map.start[5] = 5;
    state.map.length[5] = 4; // ends on the last byte of an 8-byte record: never taken
    ambcli::ImportSettings s;
    s.recordLength = 8;
    s.skipFirst = true;
    auto reading = ambcli::readImportFile("HEADxxxxAAAA1111BBBB2222CC", s, state);
    ASSERT_EQ(reading.customers.size(), 2u);
    EXPECT_EQ(vb::trim(reading.customers[0].ragsoc1), "AAAA");
    EXPECT_EQ(vb::trim(reading.customers[1].ragsoc1), "BBBB");
    EXPECT_EQ(vb::trim(reading.customers[1].citta), "");
    ASSERT_EQ(reading.problems.size(), 1u);
    EXPECT_EQ(reading.problems[0], "Record 4: più corto della lunghezza del record indicata");

    // A partial test stops after 21 records.
    std::string many;
    for (int i = 0; i < 30; ++i)
        many += "NAME\r\n";
    // Records now end at the line break, so lines of 4 characters are taken as customers despite
    // the record length of 8.
    s.crlf = true;
    s.skipFirst = false;
    s.partial = true;
    EXPECT_EQ(ambcli::readImportFile(many, s, state).customers.size(), 21u);
}

// Lengths the window never lets through still end the reading: no record below one byte, one
// short record beyond the file.
TEST(ImportReading, RecordLengthsOutsideTheWindowsRangeEndTheReading)
{
    const struct
    {
        double length;
        size_t customers;
        size_t problems;
    } cases[] = {{0, 0, 0}, {0.5, 0, 0}, {-8, 0, 0}, {1e30, 0, 1}, {26, 1, 0}};
    // A length of 26 takes the whole file as one customer, 1e30 runs past its end and gives one
    // problem, and values below 1 give neither. A reading that did not move forward on them would
    // never finish.
    for (const auto& c : cases) {
        ambcli::ImportState state;
        state.map.start[1] = 1;
        state.map.length[1] = 4;
        ambcli::ImportSettings s;
        s.recordLength = c.length;
        const auto reading = ambcli::readImportFile("HEADxxxxAAAA1111BBBB2222CC", s, state);
        EXPECT_EQ(reading.customers.size(), c.customers) << c.length;
        EXPECT_EQ(reading.problems.size(), c.problems) << c.length;
    }
}

TEST_F(CustomerImport, FileDialogChoiceIsTakenAndACancelOrAPatternChangesNothing)
{
    const std::string chosen = root() + "/altri clienti.txt";
    writeText(chosen, {lines[0], lines[1]});
    ii().text2[0].setText("");

    host.answerFile(chosen);
    ii().command1.click();
    ASSERT_EQ(host.fileDialogs().size(), 1u);
    EXPECT_EQ(host.fileDialogs()[0].kind, forms::FileDialogRequest::Kind::Open);
    EXPECT_EQ(host.fileDialogs()[0].filter, "");
    EXPECT_EQ(host.fileDialogs()[0].fileName, "*.txt");
    EXPECT_EQ(ii().text2[0].text(), chosen);

    host.cancelFile();
    ii().command1.click();
    EXPECT_EQ(host.fileDialogs().size(), 2u);
    EXPECT_EQ(ii().text2[0].text(), chosen);
    // A name still holding a pattern is not a file.
    host.answerFile(root() + "/*.txt");
    ii().command1.click();
    EXPECT_EQ(ii().text2[0].text(), chosen);

    // The run reads the file the dialog gave.
    host.answerNext(MsgResult::Yes, "Test completo?");
    host.answerNext(MsgResult::Yes, "Iniziare il test?");
    // No reply is queued for a list of refused records, because both lines pass.
    ii().bottone[2].click();
    EXPECT_EQ(program->importState.written, 2);
    EXPECT_EQ(vb::trim(program->ambclie().elenco.textMatrix(2, 0)), "Bianchi Anna");
}

// Records of 174 bytes with the payment code mapped at 173 for 2 bytes: the rule (start plus
// length within the record length) leaves it out, and a field mapped past the record too. The
// test run and the import name both, with why, before anything is asked or imported; a field
// ending one byte earlier is read and not named.
TEST_F(CustomerImport, TheMappedFieldsTheRecordLengthLeavesOutAreNamedBeforeTheRun)
{
    const std::string named =
        "Il campo \"Codice di pagamento\" (inizio 173, lunghezza 2) non sarà importato: inizio "
        "più lunghezza (175) supera la lunghezza del record (174).\n"
        "Il campo \"Note riga 2\" (inizio 200, lunghezza 37) non sarà importato: inizio più "
        "lunghezza (237) supera la lunghezza del record (174).\n"
        "Un campo è importato solo quando la sua posizione di inizio più la sua lunghezza non "
        "supera la lunghezza del record.";
    // 40 + 132 = 172 characters, so the code 07 lies on bytes 173 and 174, inside the record. It
    // is left out all the same, since 173 + 2 = 175 is above 174.
    writeText(root() + "/clienti.txt", {std::string(40, 'A') + std::string(132, ' ') + "07"});
    ii().text2[1].setText("");
    ii().text2[1].userEdit("174");
    ii().VScroll1[0].setValue(20);
    mapField(6, 173, 2); // field 26: payment code
    ii().VScroll1[0].setValue(25);
    mapField(6, 200, 37); // field 31: notes, line 2
    mapField(5, 172, 1);  // field 30: notes, line 1, ending on byte 172 + 1 = 173
    struct Case
    {
        const char* what;
        int button;
        const char* title;
    } cases[] = {{"test", 2, "Test importazione clienti"}, {"import", 1, "Importazione clienti"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clearMessages();
        // The warning must come before the questions. Replying No to the last one stops the run,
        // so the customer count stays at 1 in both passes.
        host.answerNext(MsgResult::Ok, named);
        if (c.button == 2) {
            host.answerNext(MsgResult::Yes, "Test completo?");
            host.answerNext(MsgResult::No, "Iniziare il test?");
        } else {
            host.answerNext(MsgResult::No, "Iniziare l'importazione?");
        }
        ii().bottone[c.button].click();
        ASSERT_GE(host.messages().size(), 2u);
        EXPECT_EQ(host.messages().front().text, named);
        EXPECT_EQ(host.messages().front().title, c.title);
        EXPECT_EQ(counter(Slot::Clienti).count, 1);
    }
}
