// The supplier import over text files of fixed-position fields.
#include "masters/ambfor/ambclii.h"
#include "masters/ambfor/tests/ambfor_fixture.h"

#include "common/records/account.h"

using forms::MsgResult;
using namespace amb::records;

namespace {

// Drives the import window as a user would: the field map is typed into its boxes, the answers to
// its messages are queued, and then the import is called directly with the wanted mode.
class SupplierImport : public SupplierProgram
{
protected:
    void SetUp() override
    {
        SupplierProgram::SetUp();
        writeCodeTables();
    }
    // The program starts here, so suppliers and accounts put before this call are already stored
    // at start-up, while those put afterwards appear with the window open.
    ambfor::Ambclii& openImport()
    {
        startProgram();
        form().bottone[5].click();
        return program->ambclii();
    }
    // Name at 1 for 20, city at 21 for 10, payment at 31 for 2: records of 32 characters.
    void mapFields(ambfor::Ambclii& w)
    {
        // `mot` takes the start of a field and `cred` its length. The boxes show a stretch of the
        // field list: before scrolling box 0 is field 1 and box 4 is field 5, the city.
        w.mot[0].userEdit("1");
        w.cred[0].userEdit("20");
        w.mot[4].userEdit("21");
        w.cred[4].userEdit("10");
        // Scrolls to 23 - 6 = 17, so that box 6 stands for field 17 + 6 = 23, the payment term.
        w.VScroll1.setValue(ambfor::importFields - 6);
        w.mot[6].userEdit("31");
        w.cred[6].userEdit("2");
    }
    static std::string line(const std::string& name, const std::string& city,
                            const std::string& payment)
    {
        // The padding puts the city at character 21 and the payment at 31 for texts no longer than
        // their field, matching `mapFields`.
        return vb::padRight(name, 20) + vb::padRight(city, 10) + vb::padRight(payment, 2);
    }
    std::string textFile(const std::vector<std::string>& lines)
    {
        const std::string path = root() + "/fornitori.txt";
        writeText(path, lines);
        return path;
    }
    // What the window says of the fields that records of `length` bytes leave out of that map.
    static std::string leftOut(const std::vector<std::string>& fields)
    {
        // The numbers 33 and 32 are fixed in the text, so this serves the payment field at a
        // record length of 32; another length needs its own message.
        std::string said;
        for (const std::string& f : fields)
            said += f + " non sarà importato: inizio più lunghezza (33) supera la lunghezza del "
                        "record (32).\n";
        return said + "Un campo è importato solo quando la sua posizione di inizio più la sua "
                      "lunghezza non supera la lunghezza del record.";
    }
    // With `named`, the fields the record length leaves out are said first.
    void run(ambfor::Ambclii& w, ambfor::ImportMode mode, bool complete = true,
             const std::string& named = {})
    {
        // Answers are queued in the order the window asks: the fields left out, the extent of a
        // test, the confirmation to start and, for a real import, the closing message.
        if (!named.empty())
            host.answerNext(MsgResult::Ok, named);
        if (mode == ambfor::ImportMode::Test)
            host.answerNext(complete ? MsgResult::Yes : MsgResult::No, "Test completo?");
        host.answerNext(MsgResult::Yes, mode == ambfor::ImportMode::Test
                                            ? "Iniziare il test?"
                                            : "Iniziare l'importazione?");
        if (mode == ambfor::ImportMode::Import)
            host.answerNext(MsgResult::Ok, "Operazione completata");
        w.importafornitori(mode);
    }
};

} // namespace

TEST_F(SupplierImport, MissingNameOrRecordLengthOutOfBoundsEndsBeforeAnything)
{
    ambfor::Ambclii& w = openImport();
    struct Case
    {
        const char* file;
        const char* length;
        const char* refusal;
    };
    // An empty length and a 0 give the same refusal, and 1025 is the first length above the bound.
    const Case cases[] = {
        {"", "32", "Non è stato specificato il nome del file"},
        {"x.txt", "", "Non è stata specificata la lunghezza del record"},
        {"x.txt", "0", "Non è stata specificata la lunghezza del record"},
        {"x.txt", "1025", "La lunghezza del record è superiore a 1024 bytes"},
        // 1024 passes the checks: the file that is not there is the next refusal.
        {"/nessuna/cartella/x.txt", "1024", "Non è possibile aprire il file selezionato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        w.Text2[0].setText(c.file);
        w.Text2[1].setText(c.length);
        // Only this case gets as far as the question to start, so only here is a Yes queued ahead
        // of the refusal.
        if (std::string(c.length) == "1024")
            host.answerNext(MsgResult::Yes, "Iniziare l'importazione?");
        host.answerNext(MsgResult::Ok, c.refusal);
        w.importafornitori(ambfor::ImportMode::Import);
    }
    EXPECT_EQ(counter(Slot::Fornitori).count, 0);
}

TEST_F(SupplierImport, RealRunAppendsAfterTheCountWithIndexEntriesAndConsecutiveAccounts)
{
    for (long n = 1; n <= 10; ++n)
        putSupplier(n, "F" + std::to_string(n));
    // Code 26010003 is left free between taken ones: the first imported supplier should fill the
    // gap and the second should skip 26010004 and get 26010005.
    putAccounts({"26010001  ", "26010002  ", "26010004  "});
    ambfor::Ambclii& w = openImport();
    mapFields(w);
    w.Text2[0].setText(
        textFile({line("Rossi Ricambi", "ROMA", "2"), line("Neri srl", "BARI", "x")}));
    // A field is taken when its start plus its length is not above the record length.
    w.Text2[1].setText("33");
    w.cr.setValue(1);
    // Another program stores a supplier while the window is open: the import goes after it.
    putSupplier(11, "ALTRO");
    run(w, ambfor::ImportMode::Import);
    // Ten suppliers at the start, one stored meanwhile and two imported.
    EXPECT_EQ(counter(Slot::Fornitori).count, 13);
    EXPECT_EQ(counter(Slot::Fornitori).changed, 1);
    // Record 11 still holds the other program's supplier, which an import going by the count at
    // the opening of the window would have overwritten.
    EXPECT_EQ(vb::trim(readRecord<RecFornitore>("ambrelo.for", 11).nome), "ALTRO");
    const RecFornitore a = readRecord<RecFornitore>("ambrelo.for", 12);
    const RecFornitore b = readRecord<RecFornitore>("ambrelo.for", 13);
    EXPECT_EQ(vb::trim(a.nome), "Rossi Ricambi");
    EXPECT_EQ(vb::trim(a.citta), "ROMA");
    EXPECT_EQ(vb::trim(a.pagamento), "2");
    EXPECT_EQ(vb::trim(b.pagamento), "0"); // no number
    EXPECT_EQ(a.contofornitore, "26010003");
    EXPECT_EQ(b.contofornitore, "26010005");
    EXPECT_EQ(a.contocosti, "60010001");
    EXPECT_EQ(a.postaelettronica, "0");
    EXPECT_EQ(a.eliminato, 0);
    // The name index has one entry per supplier under the same record number, with the name in
    // capitals as its key.
    EXPECT_EQ(vb::trim(readRecord<RecIndice>("ambrelo.srf", 12).chiave), "ROSSI RICAMBI");
    EXPECT_EQ(readRecord<RecIndice>("ambrelo.srf", 13).numrec, 13);
    // Three accounts plus one for each imported supplier. The new ones stand in code order, so
    // 26010003 is record 3 and not appended at the end, and it points back to supplier record 12.
    EXPECT_EQ(counter(Slot::Conti).count, 5);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 3).codice, "26010003  ");
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 3).fornitore, 12);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 5).codice, "26010005  ");
}

TEST_F(SupplierImport, TestRunListsTheRecordsAndLeavesTheArchivesAlone)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 50; ++i)
        lines.push_back(line("FORNITORE " + std::to_string(i), "CITTA", "1"));
    const std::string path = textFile(lines);
    putSupplier(1, "ALFA");
    // The whole file is compared byte by byte at the end, so even a record rewritten without a
    // change of count would show.
    const std::string before = readBytes(companyFile("ambrelo.for"));
    ambfor::Ambclii& w = openImport();
    mapFields(w);
    w.Text2[0].setText(path);
    w.Text2[1].setText("32");
    w.cr.setValue(1);
    struct Case
    {
        bool complete;
        bool skipFirst;
        long listed;
        const char* first;
    };
    // A test that is not complete stops at 21 of the 50 records. With `elimina` set the first
    // record is skipped, which leaves 49 and starts the list at the second.
    const Case cases[] = {{false, false, 21, "FORNITORE 1"},
                          {true, false, 50, "FORNITORE 1"},
                          {true, true, 49, "FORNITORE 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        w.elimina.setValue(c.skipFirst ? 1 : 0);
        // The payment ends on the record's last byte: it is left out, and named.
        run(w, ambfor::ImportMode::Test, c.complete,
            leftOut({"Il campo \"Codice di pagamento\" (inizio 31, lunghezza 2)"}));
        EXPECT_EQ(program->importState.written, c.listed);
        ASSERT_TRUE(program->ambclie().visible());
        EXPECT_EQ(vb::trim(program->ambclie().elenco.textMatrix(1, 0)), c.first);
        // The row after the last must be empty. This matters most for the third case, where 49
        // records follow a list of 50 and a leftover row would show here.
        EXPECT_EQ(program->ambclie().elenco.textMatrix(static_cast<int>(c.listed) + 1, 0), "");
    }
    EXPECT_EQ(readBytes(companyFile("ambrelo.for")), before);
    EXPECT_EQ(counter(Slot::Fornitori).count, 1);
    EXPECT_EQ(counter(Slot::Conti).count, 0);
}

TEST_F(SupplierImport, PaymentReplacementFixedLengthRecordsAndFieldsBeyondTheRecord)
{
    ambfor::Ambclii& w = openImport();
    mapFields(w);
    // Three fixed-length records and a shorter tail; the city runs past a record of 28.
    const std::string records = line("UNO", "MILANO", "7") + line("DUE", "TORINO", "7") +
                                line("TRE", "PADOVA", "7") + "CODA";
    const std::string path = root() + "/fissi.txt";
    writeBytes(path, records);
    w.Text2[0].setText(path);
    w.Text2[1].setText("32");
    // Entry 3 replaces the payment term with 3. The file's "7" is not cut at this record length,
    // and the replacement is applied all the same.
    w.Combo1.userSelect(3);
    host.answerNext(MsgResult::Ok,
                    leftOut({"Il campo \"Codice di pagamento\" (inizio 31, lunghezza 2)"}));
    host.answerNext(MsgResult::Yes, "Iniziare l'importazione?");
    host.answerNext(MsgResult::Ok);
    w.importafornitori(ambfor::ImportMode::Import);
    EXPECT_EQ(counter(Slot::Fornitori).count, 3);
    EXPECT_EQ(vb::trim(readRecord<RecFornitore>("ambrelo.for", 3).nome), "TRE");
    EXPECT_EQ(vb::trim(readRecord<RecFornitore>("ambrelo.for", 1).pagamento), "3");

    // A record length of 28: the city (21 for 10) and the payment are no longer taken, so they
    // keep the values of the last record read.
    w.Combo1.userSelect(0);
    // The name still fits, since 1 + 20 = 21 is within 28.
    w.Text2[1].setText("28");
    // 20 + 8 characters make exactly one record of 28, so a single supplier is added as record 4.
    writeBytes(path, vb::padRight("QUATTRO", 20) + "ROMA    ");
    host.answerNext(MsgResult::Ok,
                    "Il campo \"Città\" (inizio 21, lunghezza 10) non sarà importato: inizio più "
                    "lunghezza (31) supera la lunghezza del record (28).\n"
                    "Il campo \"Codice di pagamento\" (inizio 31, lunghezza 2) non sarà importato: "
                    "inizio più lunghezza (33) supera la lunghezza del record (28).\n"
                    "Un campo è importato solo quando la sua posizione di inizio più la sua "
                    "lunghezza non supera la lunghezza del record.");
    host.answerNext(MsgResult::Yes, "Iniziare l'importazione?");
    host.answerNext(MsgResult::Ok);
    w.importafornitori(ambfor::ImportMode::Import);
    const RecFornitore r = readRecord<RecFornitore>("ambrelo.for", 4);
    EXPECT_EQ(vb::trim(r.nome), "QUATTRO");
    // PADOVA comes from the last record of the previous run, as the field values outlive a run.
    // The payment is 3 and not 7 because the replacement had been written into those same values,
    // and with entry 0 chosen nothing overwrites it.
    EXPECT_EQ(vb::trim(r.citta), "PADOVA");
    EXPECT_EQ(vb::trim(r.pagamento), "3");
}
