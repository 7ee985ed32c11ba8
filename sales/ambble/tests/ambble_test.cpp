// The register window: the fill and its views, the row click with the body probe, the
// re-sort of the register, and the rebuild and the deletion of the recovery panel.

#include "common/testing/unread_settings_check.h"
#include "sales/ambble/tests/ambble_fixture.h"

#include "common/archives/company_use.h"
#include "common/archives/warehouse_movements.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/installation_copy.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/files.h"
#include "platform/vb/textfile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using amb::records::RecContatore;
using amb::records::RecDdt;
using forms::MsgResult;

namespace {

constexpr double link45 = 45367.4375;

} // namespace

// 40 registrations from the last open with row 19 on top; 22 do not scroll; an empty register
// shows the heading and 25 blank rows; the last 500 of 300 start from record 1.
TEST_F(DdtProgram, TheFillShowsTheRegisterByTheStoredView)
{
    struct Case
    {
        long count;
        int16_t vista;
        int rows;
        int topRow;
        const char* firstShown;
    };
    const Case cases[] = {
        {40, 10, 41, 19, "1"}, {22, 10, 26, 1, "1"},    {0, 0, 26, 1, ""},
        {300, 1, 301, 1, "1"}, {600, 1, 501, 1, "101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        for (long n = 1; n <= c.count; ++n)
            putDdt(n, static_cast<int16_t>(n), "20240316", 0, 0, 0, 1, c.count);
        if (c.count == 0)
            setCount(Slot::DocumentiTrasporto, 0);
        amb::records::RecGenerale g;
        g.livello = "9";
        g.vistamagazzino = c.vista;
        writeRecord("ambrelo.gnr", 1, g);
        startProgram();
        const forms::FlexGrid& e = registro().elenco;
        EXPECT_EQ(e.rows(), c.rows);
        EXPECT_EQ(e.topRow(), c.topRow);
        EXPECT_EQ(e.textMatrix(1, ambble::colonnaRecord), c.firstShown);
        EXPECT_EQ(e.textMatrix(0, ambble::colonnaStatus), "Status");
        program.reset();
    }
}

TEST_F(DdtProgram, ARowShowsNumberDateCustomerAndStatus)
{
    putCustomer(1, "ROSSI SRL");
    putDdt(1, 45, "20240316", 1, 1);
    RecDdt chiusura = putDdt(2, 7, "20231201", 9, 2, 0, 0);
    chiusura.tipo = "R";
    chiusura.fatturato = 1;
    writeRecord("ambrelo.bol", 2, chiusura);
    startProgram();
    const forms::FlexGrid& e = registro().elenco;
    const std::vector<std::string> first = {
        "45", "16/03/2024", vb::padRight("ROSSI SRL", 40), "Da fatturare", "20240316", "1"};
    const std::vector<std::string> second = {
        "Estinzione c/deposito", "01/12/2023", "", "Fatturato", "20231201", "2"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(e.textMatrix(1, c), first[static_cast<size_t>(c)]) << c;
        EXPECT_EQ(e.textMatrix(2, c), second[static_cast<size_t>(c)]) << c;
    }
}

// A deleted DDT is refused; a body under its serial or its older name opens the header
// dialog; neither shows the recovery panel in place of the image buttons.
TEST_F(DdtProgram, ARowClickOpensTheDdtOrItsRecoveryPanel)
{
    putCustomer(1, "ROSSI SRL");
    putDdt(1, 45, "20240316", 1, 3);
    putBody("b3", heading(), 0, 0, 0);
    putDdt(2, 15, "20140316", 1, 0);
    putBody("bll15.a14", heading(), 0, 0, 0);
    putDdt(3, 16, "20240316", 1, 9);
    RecDdt deleted = putDdt(4, 17, "20240316", 1, 4);
    deleted.eliminato = 1;
    writeRecord("ambrelo.bol", 4, deleted);
    startProgram();

    clickRecord(4);
    EXPECT_EQ(host.lastMessage().text, "Documento eliminato");
    EXPECT_FALSE(testata().visible());
    for (long n : {1L, 2L}) {
        clickRecord(n);
        EXPECT_TRUE(testata().visible()) << n;
        testata().b_fine.click();
    }
    EXPECT_EQ(program->nomecorpo.suffisso, ".a14");
    clickRecord(3);
    EXPECT_FALSE(testata().visible());
    EXPECT_TRUE(registro().bolel.visible());
    EXPECT_FALSE(registro().indice[ambble::indiceFine].visible());
    // While the panel shows a click does nothing; "Esci" brings the buttons back.
    clickRecord(1);
    EXPECT_FALSE(testata().visible());
    registro().bottone[ambble::bottoneEsci].click();
    EXPECT_FALSE(registro().bolel.visible());
    EXPECT_TRUE(registro().indice[ambble::indiceFine].visible());
}

// Records 3 and 5 of 6 deleted: count 4, equal numbers in record order; refused while another
// program of the suite runs.
TEST_F(DdtProgram, TheResortIsRefusedWhileAnotherProgramRunsAndDropsTheDeleted)
{
    const int16_t numbers[6] = {9, 4, 1, 4, 2, 3};
    for (long n = 1; n <= 6; ++n) {
        RecDdt d = putDdt(n, numbers[n - 1], "20240316", 0, static_cast<float>(n));
        d.eliminato = n == 3 || n == 5 ? 1 : 0;
        writeRecord("ambrelo.bol", n, d);
    }
    startProgram();
    // Another program holds the company; a window of a program that holds nothing of it
    // would keep nothing out.
    vb::Err otherErr;
    std::optional<vb::FileLock> other =
        amb::archives::useCompany(otherErr, companyFile("ambrelo.tot"));
    ASSERT_TRUE(other->locked());
    registro().indice[ambble::indiceRiordina].click();
    EXPECT_EQ(host.lastMessage().text,
              "Prima di procedere al riordino è necessario chiudere i programmi di Ambrelo in uso "
              "sull'azienda 000, anche sugli altri computer.");
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).count, 6);

    other.reset();
    host.setOtherWindows({"Gestione movimenti di magazzino"});
    host.answerNext(MsgResult::Yes, "Confermi il riordino?");
    registro().indice[ambble::indiceRiordina].click();
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).count, 4);
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).deleted, 0);
    const float serials[4] = {6, 2, 4, 1}; // numbers 3, 4, 4, 9
    for (long n = 1; n <= 4; ++n)
        EXPECT_EQ(ddt(n).serial, serials[n - 1]) << n;
    const forms::FlexGrid& e = registro().elenco;
    EXPECT_EQ(e.textMatrix(1, ambble::colonnaNumero), "3");
    EXPECT_EQ(e.textMatrix(5, ambble::colonnaNumero), "");
    EXPECT_TRUE(registro().indice[ambble::indiceRiordina].visible());
}

// 5 movements of the DDT's link, one cancelled and one of another document: the body rebuilt
// byte for byte with 5 rows and no closing lines, under a fresh serial, and the message.
TEST_F(DdtProgram, ARebuildWritesTheBodyFromTheMovementsOfTheLink)
{
    putCustomer(1, "ROSSI SRL");
    for (long a = 1; a <= 5; ++a)
        putArticle(a, "ART" + std::to_string(a), 10);
    putDdt(1, 45, "20240316", 1, 6, link45);
    for (long n = 1; n <= 5; ++n)
        putMovement(n, link45, static_cast<int16_t>(n), 2.5 * static_cast<double>(n), 10);
    putMovement(6, link45, 1, 9, 9, "20240316", 1, 1, 1);
    putMovement(7, link45 + 1, 1, 9, 9);
    startProgram();
    clickRecord(1);
    ASSERT_TRUE(registro().bolel.visible());
    registro().bottone[ambble::bottoneRicostruisci].click();
    EXPECT_EQ(host.lastMessage().text,
              "Esplorando l'archivio dei movimenti di magazzino è stato possibile ricostruire un "
              "documento con 5 articoli. E' consigliabile verificare la corrispondenza dei dati ed "
              "effettuare le eventuali correzioni.");
    EXPECT_FALSE(registro().bolel.visible());
    EXPECT_EQ(ddt(1).serial, 7);
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).serial, 7);

    std::string expected = " 1 \r\n 45 \r\n16/03/2024\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n0\r\n";
    for (int r = 1; r <= 200; ++r) {
        const bool filled = r <= 5;
        const std::string q[5] = {" 2,5 ", " 5 ", " 7,5 ", " 10 ", " 12,5 "};
        expected += (filled ? " " + std::to_string(r) + " " : std::string(" 0 ")) + "\r\n";
        expected += "\r\n";
        expected += (filled ? vb::padRight("ART" + std::to_string(r), 15) : vb::space(15)) + "\r\n";
        expected +=
            (filled ? vb::padRight("Articolo ART" + std::to_string(r), 60) : vb::space(60)) +
            "\r\n";
        expected += (filled ? std::string("PZ") : vb::space(2)) + "\r\n";
        expected += " 0 \r\n 0 \r\n";
        expected += (filled ? std::string(" 1 ") : std::string(" 0 ")) + "\r\n";
        expected += (filled ? q[r - 1] : std::string(" 0 ")) + "\r\n";
        expected += (filled ? std::string(" 10 ") : std::string(" 0 ")) + "\r\n";
    }
    EXPECT_EQ(readBytes(companyFile("b7")), expected);
}

// The rebuild takes only the DDT's own issues: a received invoice's load and a deposit's issue
// (kind 99) that older data gave the same stamp are not its rows.
TEST_F(DdtProgram, ARebuildLeavesOutTheMovementsOfOtherRegistersSharingTheStamp)
{
    putCustomer(1, "ROSSI SRL");
    for (long a = 1; a <= 3; ++a)
        putArticle(a, "ART" + std::to_string(a), 10);
    putDdt(1, 45, "20240316", 1, 6, link45);
    putMovement(1, link45, 1, 2, 10);
    putMovement(2, link45, 2, 3, 10, "20240316", 1, 0); // a load
    putMovement(3, link45, 3, 4, 10);
    amb::records::RecMovMag deposito = movement(3);
    deposito.progressivi = amb::archives::tipoPropri;
    deposito.articolo = 2;
    writeRecord("ambrelo.mag", 4, deposito);
    setCount(Slot::MovimentiMagazzino, 4);
    startProgram();
    clickRecord(1);
    registro().bottone[ambble::bottoneRicostruisci].click();
    EXPECT_NE(host.lastMessage().text.find("con 2 articoli"), std::string::npos)
        << host.lastMessage().text;
    vb::Err err;
    const auto body =
        amb::archives::readGoodsRows(err, companyFile("b7"), amb::archives::GoodsKind::Ddt);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->righe[0][0], "1");
    EXPECT_EQ(body->righe[1][0], "3");
    EXPECT_EQ(body->righe[2][0], "0");
}

// The rebuild killed at each of its writes as a crash would stop it: the DDT keeps the serial it
// had or names its rebuilt body, whole; after the next rebuild of a DDT still without a body no
// work copy is left in the company folder.
TEST_F(DdtProgram, ARebuildKilledAtAnyWriteLeavesNoWorkCopyAfterTheNextOne)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "ART1", 10);
    putDdt(1, 45, "20240316", 1, 6, link45);
    putMovement(1, link45, 1, 2, 10);
    const std::filesystem::path folder =
        std::filesystem::path(companyFile("ambrelo.tot")).parent_path();
    // The installation as it was before the rebuild, put back before each kill.
    const ambtest::FolderSnapshot before(root());
    const auto open = [&] {
        startProgram();
        clickRecord(1);
    };
    const auto rebuild = [&] {
        registro().bottone[ambble::bottoneRicostruisci].click();
        return !registro().bolel.visible();
    };
    const int changes = ambtest::killedAtEachChange(before, open, rebuild, [&] {
        EXPECT_TRUE(ddt(1).serial == 6 || ddt(1).serial == 7) << ddt(1).serial;

        // The next rebuild, while the DDT has no body.
        open();
        if (registro().bolel.visible()) {
            EXPECT_TRUE(rebuild()) << host.lastMessage().text;
        }
        program.reset();
        const RecDdt d = ddt(1);
        EXPECT_NE(d.serial, 6);
        vb::Err err;
        const auto body = amb::archives::readGoodsRows(
            err, companyFile(amb::archives::goodsFileName(amb::archives::GoodsKind::Ddt, d.serial)),
            amb::archives::GoodsKind::Ddt);
        ASSERT_TRUE(body) << err.description();
        EXPECT_EQ(body->righe[0][0], "1");
        EXPECT_EQ(body->righe[0][8], "2");
        EXPECT_EQ(ambtest::workCopies(folder), std::vector<std::string>{});
    });
    // The body's copy and its name, the register record, the slot's serial.
    ASSERT_GE(changes, 4);
    before.putBack();
}

// No movement matches: no serial is spent and no body written. Over 200 movements the first
// 200 stay. Without a link, issues in force of the DDT's date and customer are taken.
TEST_F(DdtProgram, ARebuildWithoutMatchesWritesNothingAndKeepsTheFirst200)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 10);
    putDdt(1, 45, "20240316", 1, 6, link45);
    putDdt(2, 46, "20240317", 1, 8);
    putMovement(1, link45 + 5, 1, 1, 1);
    for (long n = 2; n <= 203; ++n)
        putMovement(n, 0, 1, static_cast<double>(n), 1, "20240317", 1);
    putMovement(204, 0, 1, 99, 1, "20240317", 1, 0);    // a receipt
    putMovement(205, 0, 1, 98, 1, "20240317", 1, 1, 1); // cancelled
    startProgram();

    clickRecord(1);
    registro().bottone[ambble::bottoneRicostruisci].click();
    EXPECT_EQ(host.lastMessage().text, "Esplorando l'archivio dei movimenti di magazzino non è "
                                       "stato possibile ricostruire il documento");
    EXPECT_EQ(ddt(1).serial, 6);
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).serial, 8);
    EXPECT_FALSE(vb::fileExists(companyFile("b9")));

    clickRecord(2);
    registro().bottone[ambble::bottoneRicostruisci].click();
    EXPECT_NE(host.lastMessage().text.find("con 200 articoli"), std::string::npos);
    EXPECT_EQ(ddt(2).serial, 9);
    vb::Err err;
    const auto body =
        amb::archives::readGoodsRows(err, companyFile("b9"), amb::archives::GoodsKind::Ddt);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->lines, 2010);
    EXPECT_EQ(body->righe[0][8], "2");
    EXPECT_EQ(body->righe[199][8], "201");
}

// The deletion of the panel: 3 pieces at 10 given back (stock + 3, sold - 3, value - 30), the
// movement cancelled, the record marked; answered No nothing changes.
TEST_F(DdtProgram, ADeletionFromThePanelGivesTheStockBack)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 7, 3, 30);
    putDdt(1, 45, "20240316", 1, 6, link45);
    putMovement(1, link45, 1, 3, 10);
    startProgram();
    clickRecord(1);
    const std::string before = readBytes(companyFile("ambrelo.bol"));
    host.answerNext(MsgResult::No, "Confermi l'eliminazione dei DDT?");
    registro().bottone[ambble::bottoneElimina].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.bol")), before);
    EXPECT_TRUE(registro().bolel.visible());

    host.answerNext(MsgResult::Yes, "Confermi l'eliminazione dei DDT?");
    registro().bottone[ambble::bottoneElimina].click();
    EXPECT_EQ(ddt(1).eliminato, 1);
    EXPECT_EQ(ddt(1).fatturare, 1);
    EXPECT_EQ(movement(1).annullato, 1);
    EXPECT_EQ(article(1).disponibile, 10);
    EXPECT_EQ(article(1).qtavenduta, 0);
    EXPECT_EQ(article(1).importovendite, 0);
    EXPECT_EQ(registro().elenco.textMatrix(1, ambble::colonnaStatus), "Eliminato");
    EXPECT_FALSE(registro().bolel.visible());
}

// The list report takes the DDTs dated within the period, its first and last day included,
// deleted ones with their status; "Fine lavoro" shows the register again.
TEST_F(DdtProgram, TheListTakesTheDdtsOfThePeriod)
{
    putCustomer(1, "ROSSI SRL");
    const char* dates[4] = {"20231231", "20240101", "20241231", "20250101"};
    for (long n = 1; n <= 4; ++n)
        putDdt(n, static_cast<int16_t>(10 + n), dates[n - 1], 1, 0);
    RecDdt deleted = ddt(3);
    deleted.eliminato = 1;
    writeRecord("ambrelo.bol", 3, deleted);
    startProgram();
    registro().indice[ambble::indiceStampa].click();
    ambble::Ambbles& s = program->ambbles();
    ASSERT_TRUE(s.visible());
    EXPECT_FALSE(registro().visible());
    s.text[0].setText("01/01/2024");
    s.text[1].setText("31/12/2024");
    s.bottone[4].click();
    EXPECT_EQ(s.righe(), 3);
    EXPECT_EQ(s.elenco.textMatrix(1, ambble::colonnaNumero), "12");
    EXPECT_EQ(s.elenco.textMatrix(2, ambble::colonnaStatus), "Eliminato");
    EXPECT_EQ(s.elenco.textMatrix(3, ambble::colonnaNumero), "");
    EXPECT_EQ(s.elenco.rows(), 26);
    s.bottone[0].click();
    EXPECT_TRUE(registro().visible());
}

// A heading or currency settings file that is there and cannot be read ends the start with
// the file named: the register never shows amounts worked out on their defaults.
TEST_F(DdtProgram, AStartOverUnreadableSettingsSaysTheFileAndEnds)
{
    ambtest::checkUnreadSettingsEndTheStart<ambble::Program>(install());
}

// The register and the list of the period show each DDT with its customer's name: a DDT or a
// customer that cannot be read is said naming its file and no row is shown from it; readable
// again, the rows are listed.
TEST_F(DdtProgram, TheListsSayARecordTheyCannotReadAndShowNoRowFromIt)
{
    putCustomer(1, "ROSSI SRL");
    putDdt(1, 11, "20240316", 1, 0);
    putDdt(2, 12, "20240317", 1, 0);
    startProgram();
    struct Case
    {
        const char* what;
        bool periodo; // the list of the period, else the register
        const char* file;
        vb::RandomFile& archive;
    };
    const Case cases[] = {
        {"register, a DDT", false, "ambrelo.bol", program->files().bol.file()},
        {"register, a customer", false, "ambrelo.cli", program->files().cli.file()},
        {"period, a DDT", true, "ambrelo.bol", program->files().bol.file()},
        {"period, a customer", true, "ambrelo.cli", program->files().cli.file()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ambble::Ambbles& s = program->ambbles();
        const auto elenca = [&]() -> const forms::FlexGrid& {
            if (!c.periodo) {
                registro().indice[ambble::indiceAggiorna].click();
                return registro().elenco;
            }
            s.text[0].setText("01/01/2024");
            s.text[1].setText("31/12/2024");
            s.bottone[4].click();
            return s.elenco;
        };
        if (c.periodo) {
            registro().indice[ambble::indiceStampa].click();
            ASSERT_TRUE(s.visible());
        }
        ambtest::failReads(c.archive);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        const forms::FlexGrid& shown = elenca();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_EQ(shown.textMatrix(1, ambble::colonnaRecord), "");
        EXPECT_EQ(shown.textMatrix(1, ambble::colonnaCliente), "");
        EXPECT_FALSE(c.archive.err());
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.clearMessages();
        elenca();
        EXPECT_TRUE(host.messages().empty());
        EXPECT_EQ(shown.textMatrix(1, ambble::colonnaNumero), "11");
        EXPECT_EQ(vb::trim(shown.textMatrix(2, ambble::colonnaCliente)), "ROSSI SRL");
        host.setAutoAcknowledge(false);
        if (c.periodo)
            s.bottone[0].click();
        ASSERT_TRUE(registro().visible());
    }
}

// The rebuild writes each row from its movement's article: an article that cannot be read is
// said naming its file and no body is written nor serial spent; readable again, it rebuilds.
TEST_F(DdtProgram, ARebuildSaysAnArticleItCannotReadAndWritesNothing)
{
    ASSERT_TRUE(openLinkedDdtPanel(link45));
    const auto files = [this] {
        return readBytes(companyFile("ambrelo.bol")) + "|" + readBytes(companyFile("ambrelo.tot"));
    };
    const std::string before = files();
    vb::RandomFile& art = program->files().art.file();
    ambtest::failReads(art);
    host.clearMessages();
    registro().bottone[ambble::bottoneRicostruisci].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, "Impossibile leggere il file " + companyFile("ambrelo.art") +
                                           ": il documento non è stato ricostruito");
    EXPECT_FALSE(art.err());
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(vb::fileExists(companyFile("b7")));
    ASSERT_TRUE(art.open(art.path())); // reads again
    registro().bottone[ambble::bottoneRicostruisci].click();
    EXPECT_NE(host.lastMessage().text.find("con 1 articoli"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(ddt(1).serial, 7);
}

// The movements read in one pass: one that cannot be read is said naming their file, and no
// body is written nor serial spent.
TEST_F(DdtProgram, ARebuildSaysTheMovementsItCannotReadAndWritesNothing)
{
    ASSERT_TRUE(openLinkedDdtPanel(link45));
    const std::string before = readBytes(companyFile("ambrelo.bol"));
    ambtest::failReads(program->files().mag.file());
    host.clearMessages();
    registro().bottone[ambble::bottoneRicostruisci].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, "Impossibile leggere il file " + companyFile("ambrelo.mag") +
                                           ": il documento non è stato ricostruito");
    EXPECT_EQ(readBytes(companyFile("ambrelo.bol")), before);
    EXPECT_FALSE(vb::fileExists(companyFile("b7")));
}
