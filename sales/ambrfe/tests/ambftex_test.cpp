// The rows form of a stored receipt and the transport data of its customer window: what they
// show of the rows file, what "Conferma" hands to the editor and what the save writes.

#include "sales/ambrfe/tests/ambrfe_fixture.h"

#include "common/archives/rows_file.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/ambftem.h"
#include "sales/ambrfe/ambftex.h"

#include <string>

namespace {

using amb::archives::ReceiptRow;
using amb::archives::ReceiptRows;
using forms::MsgResult;

// Drives the receipt editor, its customer window and its rows window through one stored receipt,
// then checks the result on disk. SetUp lays down the receipt, the code tables and rows file 7
// before the program starts, and each test begins from that state. Row edits stay in the rows
// window until its confirm button passes recomputed amounts to the editor; only the editor's save
// writes the receipt record and the rows file. The tests therefore compare window text before the
// save with records and file contents after it.
class ReceiptRowsForm : public ReceiptProgram
{
protected:
    void SetUp() override
    {
        putStockedReceipt();
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
            t.setExemptionIssued(1, {"Art. 10", "ESENTE", std::nullopt, ' '});
        });
        putRows(issued());
        startProgram(ambtest::Messages::Scripted);
    }
    // Rows file 7 as the receipt program issues it: article 1, 2 at 10 with VAT code 1, a
    // service at 5 under exemption 1 (the file's 09), and the transport data.
    static ReceiptRows issued()
    {
        ReceiptRows d;
        d.numcliente = 1;
        d.spedizione = {"DDT 4", "ORD 9", "3", "12,5", "15/01/2024", "10:30"};
        d.causale = 1;
        d.aspetto = 0;
        d.sped = "1";
        d.numero = "15";
        d.dataemissione = "14/01/2024";
        d.dataregistrazione = "15/01/2024";
        // The last three values are VAT code, quantity and price, so this row is worth 2 x 10 = 20
        // before VAT.
        d.righe.push_back({1, "VITE", "Viti", "pz", 0, 0, 1, 2, 10});
        // Quantity 0 does not make the row worthless: its price counts once, adding 5 to the
        // exempt amount. The stored code 13 is shown as "09" in the window, so tests on the file
        // expect 13 and tests on the boxes expect 09.
        d.righe.push_back({0, "", "Servizio", "", 0, 0, 13, 0, 5});
        return d;
    }
    void putRows(const ReceiptRows& d)
    {
        vb::Err err;
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with
        // whatever rows file is there.
        ASSERT_TRUE(amb::archives::writeReceiptRows(err, companyFile("r7"), d))
            << err.description();
    }
    ReceiptRows stored()
    {
        vb::Err err;
        auto d = amb::archives::readReceiptRows(err, companyFile("r7"));
        // ASSERT cannot be used in a function that returns a value, so an unreadable file is
        // recorded as a failure and the caller goes on with default rows.
        EXPECT_TRUE(d.has_value()) << err.description();
        err.clear();
        return d.value_or(ReceiptRows{});
    }
    void open() { reg().elenco.userClickCell(1, 2); }
    void save()
    {
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled. Answering No leaves stock movements out of these tests.
        host.answerNext(MsgResult::No,
                        "Desideri aggiornare anche gli eventuali movimento di magazzino?");
        editor().bottone[ambrfe::editorSalva].click();
        EXPECT_FALSE(editor().visible());
    }
    ambrfe::Ambftea& editor() { return program->ambftea(); }
    ambrfe::Ambftem& header() { return program->ambftem(); }
    ambrfe::Ambftex& rows() { return program->ambftex(); }
};

TEST_F(ReceiptRowsForm, ConfirmedRowsReachTheVatLinesAndTheSavedRowsFile)
{
    open();
    // The customer window holds the receipt's heading and transport data.
    EXPECT_EQ(vb::trim(header().Text2[0].text()), "ROSSI SRL");
    EXPECT_EQ(header().Text3[0].text(), "DDT 4");
    EXPECT_EQ(header().Text3[3].text(), "12,5");
    EXPECT_EQ(header().Combo1.listIndex(), 1);
    EXPECT_EQ(header().spedizione(), 1);

    editor().bottone[ambrfe::editorRighe].click();
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(rows().caption(), "Modifca ricevuta fiscale");
    EXPECT_EQ(rows().righe.artic[0].text(), "VITE");
    EXPECT_EQ(rows().righe.quantita[0].text(), "2");
    EXPECT_EQ(rows().righe.prezzo[0].text(), "10");
    EXPECT_EQ(rows().righe.civ[0].text(), "01");
    EXPECT_EQ(rows().righe.ds[1].text(), "Servizio");
    EXPECT_EQ(rows().righe.civ[1].text(), "09");
    EXPECT_EQ(rows().righe.Combo1.listCount(), 16);
    // List positions count from 0, so code 09 sits at position 8.
    EXPECT_EQ(rows().righe.Combo1.list(8), "09 Art. 10");

    rows().righe.quantita[0].setText("3");
    // 3 x 10 + 5 = 35: the total of the rows window follows the edit at once and leaves VAT out.
    EXPECT_EQ(rows().tota[0].caption(), "35,00 ");
    rows().comando[1].click();
    ASSERT_TRUE(editor().visible());
    EXPECT_FALSE(rows().visible());
    // Confirming regroups the rows by VAT treatment: 3 x 10 = 30 taxable, 22% of it = 6.6 VAT, and
    // 5 exempt, which makes the 41,60 total. The amounts replace those the editor had loaded from
    // the receipt.
    EXPECT_EQ(editor().impon[0].text(), "30");
    EXPECT_EQ(editor().ivai[0].text(), "6.6");
    EXPECT_EQ(editor().esent[0].text(), "5");
    // Both taxable and exempt amounts fit on the first VAT line, so the second stays blank.
    EXPECT_EQ(editor().impon[1].text(), "");
    EXPECT_EQ(editor().total[3].text(), "41,60 ");

    // The transport boxes are the person's to change.
    header().Text3[0].setText("DDT 5");
    header().Combo4[1].setListIndex(2);
    save();
    const amb::records::RecFattura r = receipt(1);
    EXPECT_DOUBLE_EQ(r.imponibile[0], 30);
    EXPECT_DOUBLE_EQ(r.imposta[0], 6.6);
    EXPECT_DOUBLE_EQ(r.esente[0], 5);
    const ReceiptRows f = stored();
    EXPECT_DOUBLE_EQ(f.righe[0].quantita, 3);
    EXPECT_EQ(f.righe[0].codice, "VITE");
    EXPECT_EQ(f.righe[1].iva, 13);
    EXPECT_DOUBLE_EQ(f.righe[1].prezzo, 5);
    EXPECT_EQ(f.spedizione[0], "DDT 5");
    // Only the first transport box was edited; its neighbour must come through the save unchanged.
    EXPECT_EQ(f.spedizione[1], "ORD 9");
    EXPECT_EQ(f.sped, "2");
    EXPECT_DOUBLE_EQ(f.causale, 1);
    // Written by the one writer of the file: quantity and price with the decimal comma.
    const std::string text = readBytes(companyFile("r7"));
    EXPECT_NE(text.find("\r\n 3 \r\n 10 \r\n"), std::string::npos);
}

// The rows window takes the receipt's customer and each row's article weight as it opens: one
// that cannot be read then is said naming its file and the rows do not open (the editor stays);
// readable again, they open.
TEST_F(ReceiptRowsForm, ACustomerOrArticleThatCannotBeReadIsSaidAndTheRowsDoNotOpen)
{
    open();
    ambrfe::RfeFiles& f = program->files();
    const ambtest::ArchiveCase cases[] = {
        {"the customer", "ambrelo.cli", f.cli.file()},
        {"a row's article", "ambrelo.art", f.art.file()},
    };
    // The fixture starts with scripted messages, and the error boxes here have no queued answer,
    // so they are acknowledged automatically and then examined.
    host.setAutoAcknowledge(true);
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the failure so that the refused opening can be shown to leave the rows file
        // byte for byte as it was.
        const std::string righe = readBytes(companyFile("r7"));
        ambtest::failReads(c.archive);
        host.clearMessages();
        editor().bottone[ambrfe::editorRighe].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_FALSE(rows().visible());
        EXPECT_TRUE(editor().visible());
        EXPECT_EQ(readBytes(companyFile("r7")), righe);

        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.clearMessages();
        editor().bottone[ambrfe::editorRighe].click();
        EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        ASSERT_TRUE(rows().visible());
        EXPECT_EQ(rows().righe.artic[0].text(), "VITE");
        // Cancelling returns to the editor, the state the next case starts from.
        rows().comando[0].click();
        ASSERT_TRUE(editor().visible());
    }
}

TEST_F(ReceiptRowsForm, CancelDropsTheChangesAndInsertOrDeleteMoveTheRows)
{
    open();
    editor().bottone[ambrfe::editorRighe].click();
    rows().righe.quantita[0].setText("7");
    rows().comando[0].click();
    EXPECT_TRUE(editor().visible());
    // The receipt's own taxable amount is 100, while the rows would give 2 x 10 = 20 or, with the
    // edit, 7 x 10 = 70. Seeing 100 shows that a cancel recomputes nothing.
    EXPECT_EQ(editor().impon[0].text(), "100");
    editor().bottone[ambrfe::editorRighe].click();
    EXPECT_EQ(rows().righe.quantita[0].text(), "2");

    // Insert at row 1 pushes the rows down; delete takes it out again.
    rows().righe.artic[0].setFocus();
    rows().comando[2].click();
    EXPECT_EQ(rows().righe.artic[0].text(), "");
    EXPECT_EQ(rows().righe.artic[1].text(), "VITE");
    EXPECT_EQ(rows().righe.ds[2].text(), "Servizio");
    rows().comando[3].click();
    EXPECT_EQ(rows().righe.artic[0].text(), "VITE");
    EXPECT_EQ(rows().righe.ds[1].text(), "Servizio");
}

TEST_F(ReceiptRowsForm, ASaveKeepsWhatAnotherProgramWroteInTheRowsFileMeanwhile)
{
    open();
    ReceiptRows other = issued();
    other.spedizione[0] = "DDT 99";
    other.righe.push_back({0, "", "Nota", "", 0, 0, 0, 0, 0});
    // Written after the editor has loaded the receipt, so the program still holds "DDT 4" and two
    // rows while the file has "DDT 99" and three.
    putRows(other);
    header().Text3[1].setText("ORD 10");
    save();
    const ReceiptRows f = stored();
    // The save writes over just what was changed in the window: the untouched first box does not
    // put "DDT 4" back, and the edited second one becomes "ORD 10".
    EXPECT_EQ(f.spedizione[0], "DDT 99");
    EXPECT_EQ(f.spedizione[1], "ORD 10");
    // The rows window was never confirmed, so the other program's third row survives.
    EXPECT_EQ(f.righe[2].descrizione, "Nota");
    EXPECT_DOUBLE_EQ(f.righe[0].quantita, 2);
}

TEST_F(ReceiptRowsForm, RowsTypedIntoAReceiptWithoutRowsFileTakeTheNextFreeLink)
{
    editor().bottone[ambrfe::editorEsci].click();
    amb::records::RecFattura r = receipt(1);
    // Link 0 marks a receipt that has no rows file. It is stored before the receipt is opened, so
    // the editor loads it that way.
    r.link = 0;
    writeRecord("ambrelo.ric", 1, r);
    amb::records::RecContatore c = counter(Slot::RicevuteFiscali);
    c.serial = 7; // r7 and r8 exist
    writeCounter(Slot::RicevuteFiscali, c);
    // The counter alone would give 8 next. With r8 already on disk, that number has to be passed
    // over and 9 taken.
    writeBytes(companyFile("r8"), "righe\r\n");
    open();
    editor().bottone[ambrfe::editorRighe].click();
    EXPECT_EQ(rows().righe.artic[0].text(), "");
    rows().righe.ds[0].setText("Riparazione");
    rows().righe.prezzo[0].setText("20");
    rows().comando[1].click();
    save();
    // The receipt's link and the counter must agree on 9, or a later receipt could be handed a
    // number already in use.
    EXPECT_FLOAT_EQ(receipt(1).link, 9);
    EXPECT_FLOAT_EQ(counter(Slot::RicevuteFiscali).serial, 9);
    vb::Err err;
    const auto f = amb::archives::readReceiptRows(err, companyFile("r9"));
    ASSERT_TRUE(f.has_value()) << err.description();
    EXPECT_EQ(f->righe[0].descrizione, "Riparazione");
    EXPECT_DOUBLE_EQ(f->righe[0].prezzo, 20);
    // The file that occupied number 8 must not have been overwritten.
    EXPECT_EQ(readBytes(companyFile("r8")), "righe\r\n");
}

} // namespace
