// The record editor of a stored receipt: what it shows, its save and its deletion.

#include "sales/ambrfe/tests/ambrfe_fixture.h"

#include "common/archives/code_tables.h"
#include "common/archives/rows_file.h"
#include "common/invoices/receipt_save.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "common/testing/next_posting.h"
#include "common/report/print_file.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/files.h"
#include "platform/vb/record_save.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/ambftem.h"
#include "sales/ambrfe/ambftex.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using amb::records::RecFattura;
using amb::records::RecMovMag;
using forms::MsgResult;

class ReceiptEditor : public ReceiptProgram
{
protected:
    void SetUp() override
    {
        putStockedReceipt();
        startProgram(ambtest::Messages::Scripted);
        program->settings().generale.autoliste = "1";
        reg().elenco.userClickCell(1, 2);
    }
    ambrfe::Ambftea& editor() { return program->ambftea(); }
    // The receipt opened again with its rows file (the rows are read when it is opened), the
    // programs it starts recorded in `started`.
    void reopenWithRows()
    {
        writeReceiptRows();
        editor().bottone[ambrfe::editorEsci].click();
        reg().elenco.userClickCell(1, 2);
        program->runProgram = program->startProgram = [this](const std::string& line) {
            started.push_back(line);
            return vb::ProcessStatus{};
        };
    }
    std::vector<std::string> started;
};

TEST_F(ReceiptEditor, TheEditorShowsTheStoredReceipt)
{
    ASSERT_TRUE(editor().visible());
    EXPECT_FALSE(reg().visible());
    EXPECT_EQ(editor().Text2[0].text(), "15");
    EXPECT_EQ(editor().text3[1].text(), "14/01/2024");
    EXPECT_EQ(editor().text3[2].text(), "15/01/2024");
    EXPECT_EQ(editor().impon[0].text(), "100");
    EXPECT_EQ(editor().ivai[0].text(), "22");
    EXPECT_EQ(editor().esent[1].text(), "5");
    EXPECT_EQ(editor().impon[1].text(), "");
    EXPECT_EQ(editor().total[3].text(), "127,00 ");
    EXPECT_EQ(editor().caption(), "Modifica dati ricevuta fiscale emessa");
    // The list holds modes 1 to 30: a stored 45 shows as mode 1 (and is saved as it was).
    EXPECT_EQ(editor().Combo1.listCount(), 30);
    EXPECT_EQ(editor().Combo1.listIndex(), 0);
    EXPECT_EQ(editor().fattu.value(), 1);
    EXPECT_EQ(editor().pga.value(), 0);
    EXPECT_EQ(editor().xxiva[0].value(), 1);
    EXPECT_EQ(editor().xxiva[1].value(), 1);
    EXPECT_EQ(editor().Combo7.text(), "Altri veicoli");
    // The reporting data stand in their own frame.
    EXPECT_EQ(editor().Frame4.caption(), "Informazioni relative allo spesometro");
    for (const forms::Control* c : {static_cast<const forms::Control*>(&editor().xxiva[0]),
                                    static_cast<const forms::Control*>(&editor().xxiva[1]),
                                    static_cast<const forms::Control*>(&editor().Combo7)})
        EXPECT_EQ(c->container(), &editor().Frame4) << c->name();
    EXPECT_EQ(program->numcliente, 1);
}

// The number's box took 40 characters into a field of 10: what the person types is what the
// receipt keeps.
TEST_F(ReceiptEditor, TheTypedNumberTakesAtMostWhatTheReceiptKeeps)
{
    forms::TextBox& numero = editor().Text2[0];
    numero.setFocus();
    numero.setText("");
    numero.type("123456789012345");
    EXPECT_EQ(numero.text(), "1234567890");
    host.answerNext(MsgResult::No,
                    "Desideri aggiornare anche gli eventuali movimento di magazzino?");
    editor().bottone[ambrfe::editorSalva].click();
    EXPECT_FALSE(editor().visible());
    EXPECT_EQ(receipt(1).numero, "1234567890");
}

TEST_F(ReceiptEditor, ASavePutsTheChangedFieldsAndKeepsTheOthers)
{
    const std::string before = readBytes(companyFile("ambrelo.ric"));
    // The tables give VAT code 1 no rate: the line's VAT becomes 0.
    editor().impon[0].setText("12,50");
    EXPECT_EQ(editor().total[0].text(), "12,50 ");
    EXPECT_EQ(editor().ivai[0].text(), "0");
    editor().ivai[2].setText("1.8");
    editor().pga.setValue(1);
    host.answerNext(MsgResult::No,
                    "Desideri aggiornare anche gli eventuali movimento di magazzino?");
    editor().bottone[ambrfe::editorSalva].click();
    EXPECT_FALSE(editor().visible());
    EXPECT_TRUE(reg().visible());
    const RecFattura r = receipt(1);
    EXPECT_DOUBLE_EQ(r.imponibile[0], 12.5);
    EXPECT_DOUBLE_EQ(r.imposta[2], 1.8);
    EXPECT_EQ(r.saldata, 1);
    EXPECT_EQ(vb::trim(r.pagamento), "45");
    EXPECT_EQ(r.notacredito, 1);
    EXPECT_EQ(r.eliminata, 0);
    EXPECT_DOUBLE_EQ(r.imposta[0], 0);
    // Only the boxes' fields changed: amounts at 94, 158 and 174, the instalment the new
    // total gives at 286 and the paid mark at 354.
    const std::string after = readBytes(companyFile("ambrelo.ric"));
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        const bool changed = (i >= 94 && i < 102) || (i >= 158 && i < 166) ||
                             (i >= 174 && i < 182) || (i >= 286 && i < 294) ||
                             (i >= 354 && i < 356);
        if (!changed) {
            EXPECT_EQ(after[i], before[i]) << "offset " << i;
        }
    }
    EXPECT_EQ(counter(Slot::RicevuteFiscali).count, 1);
    EXPECT_EQ(counter(Slot::RicevuteFiscali).changed, 1);
    // The register lists the receipt again with its new total.
    EXPECT_EQ(cell(1, 5), "19,30");
}

TEST_F(ReceiptEditor, ADeletionMarksTheReceiptAndOnRequestGivesItsStockBack)
{
    struct Case
    {
        MsgResult sure, stock;
        bool deleted, stockBack;
    };
    const Case cases[] = {{MsgResult::No, MsgResult::No, false, false},
                          {MsgResult::Yes, MsgResult::No, true, false},
                          {MsgResult::Yes, MsgResult::Yes, true, true}};
    // A received invoice's load that older data gave the receipt's stamp stays in force.
    putMovement(3, 45306.5, 4);
    RecMovMag load = mag(3);
    load.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Carico);
    writeRecord("ambrelo.mag", 3, load);
    setCount(Slot::MovimentiMagazzino, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stock));
        if (!editor().visible())
            reg().elenco.userClickCell(1, 2);
        host.answerNext(c.sure, "Sei proprio sicuro?");
        if (c.sure == MsgResult::Yes)
            host.answerNext(c.stock,
                            "Desideri eliminare anche gli eventuali movimento di magazzino?");
        editor().bottone[ambrfe::editorElimina].click();
        EXPECT_EQ(receipt(1).eliminata, c.deleted ? 1 : 0);
        EXPECT_EQ(editor().visible(), !c.deleted);
        EXPECT_EQ(exists(companyFile("r7")), !c.deleted);
        EXPECT_EQ(mag(1).annullato, c.stockBack ? 1 : 0);
        EXPECT_EQ(mag(2).annullato, 0);
        EXPECT_EQ(mag(3).annullato, 0);
        EXPECT_DOUBLE_EQ(readRecord<amb::records::RecArticolo>("ambrelo.art", 1).disponibile,
                         c.stockBack ? 10 : 7);
        EXPECT_EQ(counter(Slot::RicevuteFiscali).count, 1);
        EXPECT_EQ(counter(Slot::RicevuteFiscali).deleted, c.deleted ? 1 : 0);
        if (c.deleted) {
            EXPECT_EQ(cell(1, 4), "Ricevuta eliminata");
            // Deleted, it can be neither opened nor deleted again: the stock is given once.
            host.answerNext(MsgResult::Ok, "Ricevuta annullata");
            reg().elenco.userClickCell(1, 2);
            EXPECT_FALSE(editor().visible());
            // The next case starts from the receipt in force again.
            RecFattura r = receipt(1);
            r.eliminata = 0;
            writeRecord("ambrelo.ric", 1, r);
            writeBytes(companyFile("r7"), "righe\r\n");
            reg().bottone[ambrfe::bottoneAggiorna].click();
        }
    }
}

TEST_F(ReceiptEditor, TwoSavesWithYesUndoOnlyTheLastOnesMovements)
{
    writeReceiptRows();
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        if (!editor().visible())
            reg().elenco.userClickCell(1, 2);
        host.answerNext(MsgResult::Yes,
                        "Desideri aggiornare anche gli eventuali movimento di magazzino?");
        editor().bottone[ambrfe::editorSalva].click();
        EXPECT_FALSE(editor().visible());
        // Movement 1 (3 pieces) is given back once; each save's 2 pieces replace the last.
        EXPECT_DOUBLE_EQ(readRecord<amb::records::RecArticolo>("ambrelo.art", 1).disponibile, 8);
        // The second save counts the first's marker before its own movement.
        const long count = counter(Slot::MovimentiMagazzino).count;
        EXPECT_EQ(count, save == 1 ? 3 : 5);
        EXPECT_EQ(mag(1).annullato, 1);
        EXPECT_EQ(mag(2).annullato, 0);
        const RecMovMag nuovo = mag(count);
        EXPECT_EQ(nuovo.annullato, 0);
        EXPECT_DOUBLE_EQ(nuovo.quantita, 2);
        EXPECT_DOUBLE_EQ(nuovo.prezzo, 10);
        EXPECT_DOUBLE_EQ(nuovo.marcatempo, 45306.5);
        EXPECT_EQ(vb::trim(nuovo.documento), "RF 15");
        EXPECT_EQ(vb::trim(nuovo.descrizione), "Scarico per vendita");
        if (save == 2) {
            EXPECT_EQ(mag(3).annullato, 1);
            EXPECT_EQ(mag(4).annullato, 1);
            EXPECT_DOUBLE_EQ(mag(4).quantita, 0);
        }
    }
}

TEST_F(ReceiptEditor, NoAtTheStockQuestionOrAnUnreadableRowsFileLeavesTheMovements)
{
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing);
        if (!editor().visible())
            reg().elenco.userClickCell(1, 2);
        vb::Err err;
        if (missing) {
            // The rows file cannot be written again: said, naming it, before any movement.
            ASSERT_TRUE(vb::deleteFile(err, companyFile("r7")));
            host.answerNext(MsgResult::Ok);
        } else {
            host.answerNext(MsgResult::No,
                            "Desideri aggiornare anche gli eventuali movimento di magazzino?");
        }
        editor().bottone[ambrfe::editorSalva].click();
        if (missing) {
            EXPECT_NE(host.lastMessage().text.find("r7"), std::string::npos)
                << host.lastMessage().text;
            EXPECT_TRUE(editor().visible());
        }
        EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 2);
        EXPECT_EQ(mag(1).annullato, 0);
        EXPECT_DOUBLE_EQ(stock(), 7);
    }
}

// While receipt 15 stands open another desk invoices it (its to-be-invoiced mark taken off under
// the record's lock, as the invoice's save does). A save that keeps its goods is made and keeps
// the mark; one that makes its prices include VAT is refused naming the receipt, and one whose
// rows file cannot be read then is refused naming the file: neither writes anything.
TEST_F(ReceiptEditor, AReceiptInvoicedWhileOpenIsSavedOnlyWithTheGoodsItWasInvoicedWith)
{
    writeReceiptRows();
    const RecFattura ricevuta = receipt(1);
    const std::string righe = readBytes(companyFile("r7"));
    enum class Righe { Intatte, Comprensive, Illeggibili };
    struct Case
    {
        const char* what;
        Righe righe;
        std::string said; // the refusal; empty: saved
    };
    const Case cases[] = {
        {"rows not opened", Righe::Intatte, ""},
        {"prices made to include VAT", Righe::Comprensive,
         "La ricevuta fiscale n. 15 è stata fatturata da un'altra postazione con le righe che "
         "aveva: le modifiche non sono state memorizzate"},
        {"rows file unreadable at the save", Righe::Illeggibili,
         "Impossibile leggere il file " + companyFile("r7") +
             " delle righe della ricevuta fiscale n. 15, fatturata da un'altra postazione: le "
             "modifiche non sono state memorizzate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRecord("ambrelo.ric", 1, ricevuta);
        writeBytes(companyFile("r7"), righe);
        editor().bottone[ambrfe::editorEsci].click();
        reg().elenco.userClickCell(1, 2);
        ASSERT_TRUE(editor().visible());
        if (c.righe != Righe::Intatte) {
            editor().bottone[ambrfe::editorRighe].click();
            ASSERT_TRUE(program->ambftex().visible());
            if (c.righe == Righe::Comprensive)
                program->ambftex().scorporo.setValue(forms::CheckBox::Checked);
            program->ambftex().comando[1].click();
            ASSERT_TRUE(editor().visible());
        }
        editor().impon[0].setText("90");
        {
            vb::Err err;
            vb::Archive<RecFattura> altra(err);
            ASSERT_TRUE(altra.open(companyFile("ambrelo.ric")));
            ASSERT_TRUE(vb::updateRecord(altra, 1, [](RecFattura& r) {
                r.notacredito = 0;
                return true;
            }));
        }
        const std::string marcata = readBytes(companyFile("ambrelo.ric"));
        std::optional<ambtest::FolderInPlace> cartella;
        if (c.righe == Righe::Illeggibili)
            cartella.emplace(companyFile("r7"));
        host.clearMessages();
        if (c.said.empty())
            host.answerNext(MsgResult::No,
                            "Desideri aggiornare anche gli eventuali movimento di magazzino?");
        else
            host.answerNext(MsgResult::Ok, c.said);
        editor().bottone[ambrfe::editorSalva].click();
        if (cartella)
            cartella->restore();
        EXPECT_EQ(receipt(1).notacredito, 0);
        if (c.said.empty()) {
            EXPECT_FALSE(editor().visible());
            EXPECT_DOUBLE_EQ(receipt(1).imponibile[0], 90);
            vb::Err err;
            const auto scritte = amb::archives::readReceiptRows(err, companyFile("r7"));
            ASSERT_TRUE(scritte) << err.description();
            EXPECT_FALSE(scritte->scorporo);
            EXPECT_DOUBLE_EQ(scritte->righe[0].quantita, 2);
        } else {
            EXPECT_TRUE(editor().visible());
            EXPECT_TRUE(readBytes(companyFile("ambrelo.ric")) == marcata);
            EXPECT_TRUE(readBytes(companyFile("r7")) == righe);
        }
    }
}

TEST_F(ReceiptEditor, ARowsFileUnderItsOlderNameIsReadForTheStock)
{
    writeReceiptRows();
    vb::Err err;
    ASSERT_TRUE(vb::renameFile(err, companyFile("r7"), companyFile("rfs15.a24")));
    host.answerNext(MsgResult::Yes,
                    "Desideri aggiornare anche gli eventuali movimento di magazzino?");
    editor().bottone[ambrfe::editorSalva].click();
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 3);
    EXPECT_DOUBLE_EQ(stock(), 8);
}

// The customer window's bar stands on the receipt's customer when it shows, for each receipt
// opened: here the second on the index, then the first.
TEST_F(ReceiptProgram, TheCustomerWindowShowsOnTheOpenedReceiptsCustomer)
{
    putStockedReceipt();
    putReceipt(2, "16", "20240116", 2);
    startProgram(ambtest::Messages::Scripted);
    ambrfe::Ambftea& editor = program->ambftea();
    ambrfe::Ambftem& header = program->ambftem();
    for (const auto& [row, customer, name] :
         {std::tuple{2, 2, "BIANCHI SPA"}, std::tuple{1, 1, "ROSSI SRL"}}) {
        reg().elenco.userClickCell(row, 2);
        ASSERT_TRUE(editor.visible()) << name;
        editor.bottone[ambrfe::editorCliente].click();
        ASSERT_TRUE(header.visible()) << name;
        EXPECT_EQ(header.HScroll1.value(), customer) << name;
        EXPECT_EQ(header.numerocliente(), customer) << name;
        EXPECT_EQ(vb::trim(header.Text2[0].text()), name);
        header.bottone[1].click();
        ASSERT_TRUE(editor.visible()) << name;
        editor.bottone[ambrfe::editorEsci].click();
        ASSERT_TRUE(reg().visible()) << name;
    }
}

TEST_F(ReceiptEditor, ACustomerChosenInTheCustomerWindowReachesTheSavedReceipt)
{
    editor().impon[0].setText("90");
    editor().bottone[ambrfe::editorCliente].click();
    ambrfe::Ambftem& header = program->ambftem();
    ASSERT_TRUE(header.visible());
    EXPECT_EQ(header.caption(), "Modifica cliente");
    EXPECT_EQ(header.numerocliente(), 1);
    header.HScroll1.setValue(2);
    EXPECT_EQ(vb::trim(header.Text2[0].text()), "BIANCHI SPA");
    header.bottone[1].click();
    ASSERT_TRUE(editor().visible());
    // The receipt as the person left it, with the new customer.
    EXPECT_EQ(editor().impon[0].text(), "90");
    EXPECT_EQ(editor().cliente.caption(), "Cliente: BIANCHI SPA");
    host.answerNext(MsgResult::No,
                    "Desideri aggiornare anche gli eventuali movimento di magazzino?");
    editor().bottone[ambrfe::editorSalva].click();
    EXPECT_EQ(receipt(1).numcli, 2);
    EXPECT_DOUBLE_EQ(receipt(1).imponibile[0], 90);
    EXPECT_EQ(vb::trim(cell(1, 4)), "BIANCHI SPA");
}

TEST_F(ReceiptEditor, AChosenPaymentModeGivesTheDueDatesAndSharesTheTotal)
{
    amb::archives::PaymentRule rule;
    rule.mesi = {1, 2, 3, 0, 4, 0};
    rule.fineMese = true;
    rule.giorni = 5; // the receipts keep no fixed day, nor a fifth instalment
    writeTables([&](amb::archives::CodeTables& t) {
        t.setPaymentTerm(3, {"TRE RATE FINE MESE", amb::archives::CodeTables::formatRule(rule)});
    });
    editor().bottone[ambrfe::editorEsci].click();
    reg().elenco.userClickCell(1, 2);
    editor().text3[1].setValue(forms::Date::fromVb(vb::Date::fromDmy(15, 1, 2024)));
    editor().Combo1.userSelect(2);
    const char* const dates[4] = {"29/02/2024", "31/03/2024", "30/04/2024", ""};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(editor().dsca[k].text(), dates[k]) << k;
    struct Case
    {
        const char* taxable;
        const char* shares[4];
    };
    const Case cases[] = {{"100", {"33.34", "33.33", "33.33", ""}},
                          {".05", {".01", ".02", ".02", ""}},
                          {"-100", {"-33.34", "-33.33", "-33.33", ""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taxable);
        editor().ivai[0].setText("");
        editor().esent[1].setText("");
        editor().impon[0].setText(c.taxable);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(editor().sca[k].text(), c.shares[k]) << k;
    }
    editor().impon[0].setText("100");
    host.answerNext(MsgResult::No,
                    "Desideri aggiornare anche gli eventuali movimento di magazzino?");
    editor().bottone[ambrfe::editorSalva].click();
    const RecFattura r = receipt(1);
    EXPECT_EQ(r.scadenza[0], "29022024");
    EXPECT_EQ(r.scadenza[2], "30042024");
    EXPECT_EQ(r.scadenza[3], "        ");
    EXPECT_DOUBLE_EQ(r.rata[0], 33.34);
    EXPECT_DOUBLE_EQ(r.rata[1], 33.33);
    EXPECT_EQ(vb::trim(r.pagamento), "3");
}

TEST_F(ReceiptEditor, OpeningAReceiptKeepsItsStoredInstalments)
{
    editor().bottone[ambrfe::editorEsci].click();
    RecFattura r = receipt(1);
    r.scadenza[0] = "";
    r.rata[0] = 0;
    writeRecord("ambrelo.ric", 1, r);
    reg().elenco.userClickCell(1, 2);
    EXPECT_EQ(editor().dsca[0].text(), "");
    EXPECT_EQ(editor().sca[0].text(), "");
    host.answerNext(MsgResult::No,
                    "Desideri aggiornare anche gli eventuali movimento di magazzino?");
    editor().bottone[ambrfe::editorSalva].click();
    EXPECT_FALSE(editor().visible());
    EXPECT_DOUBLE_EQ(receipt(1).rata[0], 0);
}

TEST_F(ReceiptEditor, ADueDateThatIsNoDateIsRefusedWhenItsInstalmentIsNotZero)
{
    const std::string before = readBytes(companyFile("ambrelo.ric"));
    editor().dsca[1].setText("31/02/2024");
    editor().sca[1].setText("10");
    host.answerNext(MsgResult::Ok, "Una o più date di scadenza non sono valide");
    editor().bottone[ambrfe::editorSalva].click();
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.ric")), before);
}

TEST_F(ReceiptEditor, TheReprintWritesThePrintFileAndHandsItToThePdfProgram)
{
    reopenWithRows();
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::Yes,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    editor().bottone[ambrfe::editorStampa].click();
    const std::string printed = readBytes(amb::report::printFilePath(install()));
    EXPECT_NE(printed.find("Viti"), std::string::npos);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("ric"), std::string::npos) << started[0];
    EXPECT_TRUE(editor().visible());
}

// The reprint reads the rows' article codes first: an article archive that cannot be read is
// said naming it, and nothing is printed or handed to the PDF program.
TEST_F(ReceiptEditor, AReprintOverAnUnreadableArticleArchiveSaysItAndPrintsNothing)
{
    reopenWithRows();
    ambtest::failReads(program->files().art.file());
    host.clearMessages();
    host.setAutoAcknowledge(true);
    editor().bottone[ambrfe::editorStampa].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.art")));
    EXPECT_FALSE(std::filesystem::exists(amb::report::printFilePath(install())));
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(editor().visible());
}

// The editor shows the stored receipt and its customer, and the reprint prints the customer's
// bank and mail: a receipt or a customer that cannot be read at that moment is said naming its
// file and nothing is shown or printed from an empty record; readable again, it goes on.
TEST_F(ReceiptEditor, AReceiptOrCustomerThatCannotBeReadIsSaidAndNothingShownOrPrinted)
{
    reopenWithRows();
    ambrfe::RfeFiles& f = program->files();
    struct Case
    {
        const char* what;
        const char* file;
        vb::RandomFile& archive;
        bool reprint; // at the reprint, else as the register opens the receipt
    };
    const Case cases[] = {
        {"the receipt as it opens", "ambrelo.ric", f.ric.file(), false},
        {"the customer as it opens", "ambrelo.cli", f.cli.file(), false},
        {"the customer at the reprint", "ambrelo.cli", f.cli.file(), true},
    };
    host.setAutoAcknowledge(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string ric = readBytes(companyFile("ambrelo.ric"));
        if (!c.reprint) {
            editor().bottone[ambrfe::editorEsci].click();
            ASSERT_TRUE(reg().visible());
        }
        ambtest::failReads(c.archive);
        host.clearMessages();
        if (c.reprint)
            editor().bottone[ambrfe::editorStampa].click();
        else
            reg().elenco.userClickCell(1, 2);
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_EQ(editor().visible(), c.reprint);
        EXPECT_EQ(reg().visible(), !c.reprint);
        EXPECT_FALSE(std::filesystem::exists(amb::report::printFilePath(install())));
        EXPECT_TRUE(started.empty());
        EXPECT_EQ(readBytes(companyFile("ambrelo.ric")), ric);

        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.clearMessages();
        if (!c.reprint) {
            reg().elenco.userClickCell(1, 2);
            EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
            ASSERT_TRUE(editor().visible());
            EXPECT_EQ(editor().Text2[0].text(), "15");
            EXPECT_EQ(editor().cliente.caption(), "Cliente: ROSSI SRL");
        }
    }
    host.setAutoAcknowledge(false);
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::No,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    editor().bottone[ambrfe::editorStampa].click();
    EXPECT_TRUE(std::filesystem::exists(amb::report::printFilePath(install())));
}

TEST(ReceiptRows, EachRowMovesAtItsNetPrice)
{
    ambtest::TestInstallation at;
    amb::printing::Settings settings(at.install(), 0);
    amb::archives::CodeTables tabelle;
    tabelle.setVatCodeIssued(1, {"22", "", "", "", ""});
    struct Case
    {
        bool scorporo;
        amb::archives::ReceiptRow riga;
        double quantita, prezzo; // -1: no movement
    };
    const Case cases[] = {
        {false, {1, "", "", "", 10, 5, 1, 1, 100, ""}, 1, 85.5},
        {false, {1, "", "", "", 0, 0, 1, 2.5, 8.19, ""}, 2.5, 8.19},
        {true, {1, "", "", "", 0, 0, 1, 1, 122, ""}, 1, 100},
        // An exemption (the file's 09) keeps its price.
        {true, {1, "", "", "", 0, 0, 13, 1, 122, ""}, 1, 122},
        {false, {1, "", "", "", 0, 0, 1, 1, 10, "3"}, 0, -1},
        {false, {0, "", "", "", 0, 0, 1, 1, 10, ""}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.riga.prezzo) + " " + std::to_string(c.riga.iva));
        amb::archives::ReceiptRows doc;
        doc.scorporo = c.scorporo;
        doc.righe.push_back(c.riga);
        const auto rows = ambrfe::righeMovimenti(settings, tabelle, doc);
        if (c.prezzo < 0) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].articolo, 1);
        EXPECT_DOUBLE_EQ(rows[0].quantita, c.quantita);
        EXPECT_NEAR(rows[0].prezzo, c.prezzo, 1e-9);
    }
}

} // namespace

namespace {

// The receipts archive byte for byte against hand-made records: a receipt of customer 1 to be
// invoiced, payment mode " 45" as the issuer writes it, no rows file, and bytes this program
// does not use; saved with customer 2, paid, not to be invoiced, not reported, leasing kind 5
// and its rows opened (a new link); then deleted.
TEST_F(ReceiptProgram, TheSavedAndTheDeletedReceiptMatchTheirGoldenRecords)
{
    const std::string data = AMBRFE_TEST_DATA;
    putCustomer(1, "ROSSI SRL");
    putCustomer(2, "BIANCHI SPA");
    writeBytes(companyFile("ambrelo.ric"), readBytes(data + "/receipt_before.ric"));
    amb::records::RecContatore c = counter(Slot::RicevuteFiscali);
    c.count = 1;
    c.serial = 4;
    writeCounter(Slot::RicevuteFiscali, c);
    writeTables([](amb::archives::CodeTables& t) {
        t.setPaymentTerm(45, {"RIMESSA DIRETTA 90 GG", "000000000000000000000"});
    });
    startProgram(ambtest::Messages::Scripted);
    reg().elenco.userClickCell(1, 2);
    ambrfe::Ambftea& editor = program->ambftea();
    ASSERT_TRUE(editor.visible());
    editor.bottone[ambrfe::editorCliente].click();
    program->ambftem().HScroll1.setValue(2);
    program->ambftem().bottone[1].click();
    editor.fattu.setValue(0);
    editor.pga.setValue(1);
    editor.xxiva[0].setValue(0);
    editor.Combo7.setListIndex(4);
    editor.bottone[ambrfe::editorRighe].click();
    program->ambftex().comando[0].click();
    editor.bottone[ambrfe::editorSalva].click();
    ASSERT_FALSE(editor.visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.ric")), readBytes(data + "/receipt_saved.ric"));
    EXPECT_TRUE(exists(companyFile("r5")));

    reg().elenco.userClickCell(1, 2);
    // No movement exists: the stock question is not asked.
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    editor.bottone[ambrfe::editorElimina].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.ric")), readBytes(data + "/receipt_deleted.ric"));
    EXPECT_FALSE(exists(companyFile("r5")));
}

} // namespace

namespace {

// The issued-receipt program saving a receipt with its stock replaced while the receipt program
// issues receipts on the same article: every movement takes its own place, only the saved
// receipt's last movements stay in force, and the stock is what all of them together leave.
TEST_F(ReceiptEditor, SavesWithStockWhileTheReceiptProgramIssuesOnTheSameArticle)
{
    writeReceiptRows(); // 2 of article 1 at each save
    editor().bottone[ambrfe::editorEsci].click();
    constexpr int issued = 100, saves = 20;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vb::Err e;
        amb::archives::CountersFile tot(e);
        vb::Archive<RecFattura> ric(e);
        vb::Archive<amb::records::RecArticolo> art(e);
        vb::Archive<RecMovMag> mag(e);
        tot.open(companyFile("ambrelo.tot"));
        ric.open(companyFile("ambrelo.ric"));
        art.open(companyFile("ambrelo.art"));
        mag.open(companyFile("ambrelo.mag"));
        amb::printing::Settings settings(install(), 0);
        amb::invoices::ReceiptFiles files{tot, ric, art, mag, companyFile("")};
        int failures = 0;
        for (int i = 0; i < issued; ++i) {
            amb::invoices::DatiRicevuta d;
            d.numcliente = 2;
            d.numero = "C/" + std::to_string(i);
            d.dataemissione = d.dataregistrazione = "16/01/2024";
            d.righe.resize(amb::invoices::righeRicevuta);
            d.righe[0].numart = 1;
            d.righe[0].quantita = 1;
            d.righe[0].prezzo = 10;
            d.righe[0].iva = 1;
            d.momento = vb::dateTimeSerial(vb::Date::fromDmy(16, 1, 2024), {9, 0, 0});
            failures += amb::invoices::salvaricevuta(files, settings, d) ? 0 : 1;
        }
        e.clear();
        ::_exit(failures == 0 ? 0 : 1);
    }
    for (int i = 0; i < saves; ++i) {
        reg().elenco.userClickCell(1, 2);
        host.answerNext(MsgResult::Yes,
                        "Desideri aggiornare anche gli eventuali movimento di magazzino?");
        editor().bottone[ambrfe::editorSalva].click();
        ASSERT_FALSE(editor().visible()) << i;
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const long count = counter(Slot::MovimentiMagazzino).count;
    // Each save's marker counted by the writer after it: a cancelled record of no quantity.
    int inForce = 0, others = 0, taken = 0;
    for (long n = 3; n <= count; ++n) {
        const RecMovMag m = mag(n);
        if (m.marcatempo == 45306.5) {
            inForce += m.annullato == 0 ? 1 : 0;
            taken += m.annullato == 1 && m.quantita == 0 ? 1 : 0;
        } else if (m.annullato == 0 && vb::trim(m.documento).rfind("RF C/", 0) == 0)
            ++others;
    }
    EXPECT_EQ(count, 2 + saves + issued + taken);
    EXPECT_LE(taken, saves);
    EXPECT_EQ(inForce, 1);
    EXPECT_EQ(others, issued);
    // 7, the 3 of the old movement back, the 2 of the last save and the 100 issued out.
    EXPECT_DOUBLE_EQ(stock(), 7 + 3 - 2 - issued);
}

} // namespace

namespace {

// Receipt 1 "3" of customer 1, of 1 March 2024 and due that day, with a taxable amount of 100
// on line 1 and no VAT stored; VAT code 1 at 22 %, code 2 at 4 %, payment mode 1 "RIMESSA DIRETTA".
class StoredReceipt : public ReceiptProgram
{
protected:
    void SetUp() override
    {
        putCustomer(1, "ROSSI SRL");
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
            t.setVatCodeIssued(2, {"4", "", "", "", ""});
            t.setPaymentTerm(1, {"RIMESSA DIRETTA", "000000000000000000000"});
        });
        ricevuta.numcli = 1;
        ricevuta.numero = "3";
        ricevuta.dataemissione = "20240301";
        ricevuta.dataregistrazione = "20240301";
        ricevuta.scadenza[0] = "01032024";
        ricevuta.imponibile[0] = 100;
        ricevuta.spesometro = "1";
        ricevuta.pagamento = "1";
    }
    void open()
    {
        writeRecord("ambrelo.ric", 1, ricevuta);
        setCount(Slot::RicevuteFiscali, 1);
        if (!program)
            startProgram(ambtest::Messages::Scripted);
        reg().elenco.userClickCell(1, 2);
        ASSERT_TRUE(editor().visible());
    }
    ambrfe::Ambftea& editor() { return program->ambftea(); }

    RecFattura ricevuta;
};

TEST_F(StoredReceipt, ATaxableAmountGivesItsLinesVatFromItsCodeThenTheTotals)
{
    open();
    EXPECT_EQ(editor().iv[0].caption(), "Aliquota 22%");
    // No VAT stored: the fill shows the VAT of the taxable amount.
    EXPECT_EQ(editor().ivai[0].text(), "22");
    struct Case
    {
        int line;
        const char* typed;
        const char* vat;
    };
    const Case cases[] = {{0, "100,00", "22"}, {1, "100,00", "4"},       {0, "100.00", "22"},
                          {0, "", "0"},        {1, "1.234,50", "49.38"}, {0, "100", "22"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " on line " + std::to_string(c.line));
        editor().impon[c.line].userFocus();
        editor().impon[c.line].setText(c.typed);
        EXPECT_EQ(editor().ivai[c.line].text(), c.vat);
    }
    EXPECT_EQ(editor().total[0].text(), "1.334,50 ");
    EXPECT_EQ(editor().total[1].text(), "71,38 ");
    EXPECT_EQ(editor().total[3].text(), "1.405,88 ");
    // A VAT typed over the proposal stays.
    editor().ivai[1].setText("49.40");
    editor().bottone[ambrfe::editorSalva].click();
    ASSERT_FALSE(editor().visible());
    const RecFattura r = receipt(1);
    EXPECT_DOUBLE_EQ(r.imponibile[1], 1234.5);
    EXPECT_DOUBLE_EQ(r.imposta[0], 22);
    EXPECT_DOUBLE_EQ(r.imposta[1], 49.4);
}

// A reporting mark other than "0" (the blank of older files) opens ticked, a payment mode that
// is none of 1 to 30 as mode 1; saved as opened, the record keeps every byte.
TEST_F(StoredReceipt, OlderMarksAndOddPaymentModesOpenAsModeOneAndSaveBackUnchanged)
{
    ricevuta.imposta[0] = 22;
    ricevuta.spesometro = " ";
    for (const char* modo : {"", "0", "31", "AB", " 45"}) {
        SCOPED_TRACE(std::string("mode '") + modo + "'");
        ricevuta.pagamento = modo;
        open();
        const std::string before = readBytes(companyFile("ambrelo.ric"));
        EXPECT_EQ(editor().xxiva[0].value(), 1);
        EXPECT_EQ(editor().Combo1.listIndex(), 0);
        EXPECT_EQ(editor().Combo1.text(), "RIMESSA DIRETTA");
        editor().bottone[ambrfe::editorSalva].click();
        ASSERT_FALSE(editor().visible());
        EXPECT_EQ(readBytes(companyFile("ambrelo.ric")), before);
    }
    // What the person changes is saved: the mark taken off, another mode chosen.
    open();
    editor().xxiva[0].setValue(0);
    editor().Combo1.userSelect(2);
    editor().bottone[ambrfe::editorSalva].click();
    EXPECT_EQ(receipt(1).spesometro, "0");
    EXPECT_EQ(vb::trim(receipt(1).pagamento), "3");
    ricevuta.spesometro = "0";
    open();
    EXPECT_EQ(editor().xxiva[0].value(), 0);
    editor().xxiva[0].setValue(1);
    editor().bottone[ambrfe::editorSalva].click();
    EXPECT_EQ(receipt(1).spesometro, "1");
}

// Enter moves across each VAT line, from the last line to the first due date, from a due date
// to its amount and from an amount to the next due date; the number box drops it.
TEST_F(StoredReceipt, EnterMovesAlongTheVatLinesAndTheInstalments)
{
    open();
    ambrfe::Ambftea& e = editor();
    struct Case
    {
        forms::Control* from;
        forms::Control* to;
    };
    const Case cases[] = {
        {&e.impon[0], &e.ivai[0]}, {&e.ivai[0], &e.esent[0]}, {&e.esent[0], &e.impon[1]},
        {&e.esent[7], &e.dsca[0]}, {&e.dsca[0], &e.sca[0]},   {&e.sca[0], &e.dsca[1]},
        {&e.sca[2], &e.dsca[3]},   {&e.sca[3], &e.sca[3]},    {&e.Text2[0], &e.Text2[0]}};
    for (const Case& c : cases) {
        c.from->userFocus();
        c.from->pressKey(forms::Key::Enter);
        EXPECT_EQ(program->app().focusedControl(), c.to) << c.from->name();
    }
    for (forms::Control* c :
         {static_cast<forms::Control*>(&e.Text2[0]), static_cast<forms::Control*>(&e.impon[3]),
          static_cast<forms::Control*>(&e.sca[3])})
        EXPECT_EQ(c->userKeyPress(forms::Key::Enter), 0) << c->name();
}

// A day picked in a due date's calendar goes into its box; a date typed into the box shows in
// the calendar; a box left with a date gets its slashes, one left with four digits, no date,
// is refused naming them and keeps the focus.
TEST_F(StoredReceipt, DueDatesArePickedFromTheCalendarOrTypedAndRewrittenWhenLeft)
{
    open();
    ambrfe::Ambftea& e = editor();
    e.ddsca[1].userPick({2024, 4, 30});
    EXPECT_EQ(e.dsca[1].text(), "30/04/2024");
    e.dsca[3].setText("31/05/2024");
    EXPECT_EQ(e.ddsca[3].text(), "31/05/2024");
    struct Case
    {
        const char* typed;
        const char* left;
        bool keepsFocus;
    };
    const Case cases[] = {{"15.05.2024", "15/05/2024", false}, {"1505", "1505", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        e.dsca[2].userFocus();
        e.dsca[2].setText(c.typed);
        if (c.keepsFocus)
            host.answerNext(forms::MsgResult::Ok,
                            std::string("La data ") + c.typed + " non è valida");
        e.sca[2].userFocus();
        EXPECT_EQ(e.dsca[2].text(), c.left);
        EXPECT_EQ(program->app().focusedControl() == &e.dsca[2], c.keepsFocus);
    }
    e.dsca[2].setText("15.05.2024");
    e.sca[2].userFocus();
    e.bottone[ambrfe::editorSalva].click();
    ASSERT_FALSE(e.visible());
    const RecFattura r = receipt(1);
    EXPECT_EQ(r.scadenza[1], "30042024");
    EXPECT_EQ(r.scadenza[2], "15052024");
    EXPECT_EQ(r.scadenza[3], "31052024");
}

// The mail box opens ticked for a customer who takes documents by mail when the receipts' PDF
// settings mail them; ticked, the reprint's PDF goes to the customer's address.
TEST_F(StoredReceipt, TheMailBoxFollowsTheCustomerAndThePdfSettingsAndAddressesThePdf)
{
    struct Case
    {
        const char* mark;
        const char* line; // line 2 of the receipts' PDF settings
        bool ticked;
    };
    const Case cases[] = {{"1", "1", true}, {"1", "0", false}, {"0", "1", false}, {"1", "", false}};
    std::vector<std::string> started;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mark) + " '" + c.line + "'");
        putCustomer(1, "ROSSI SRL", [&](amb::records::RecCliente& k) {
            k.postael = c.mark;
            k.email = "rossi@example.com";
        });
        amb::archives::PdfSettings pdf;
        pdf.setElement(static_cast<int>(amb::archives::PdfKind::RicevuteFiscali), 1, c.line);
        vb::Err err;
        ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf"))) << err.description();
        open();
        program->runProgram = program->startProgram = [&](const std::string& line) {
            started.push_back(line);
            return vb::ProcessStatus{};
        };
        EXPECT_TRUE(editor().postael.visible());
        EXPECT_EQ(editor().postael.value(), c.ticked ? 1 : 0);
        host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
        host.answerNext(
            MsgResult::Yes,
            "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
        editor().bottone[ambrfe::editorStampa].click();
        ASSERT_FALSE(started.empty());
        EXPECT_NE(started.back().find(c.ticked ? ",rossi@example.com" : ",***"), std::string::npos)
            << started.back();
        editor().bottone[ambrfe::editorEsci].click();
    }
    // Unticked by the person, the PDF goes to nobody.
    open();
    editor().postael.setValue(0);
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::Yes,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    editor().bottone[ambrfe::editorStampa].click();
    EXPECT_NE(started.back().find(",***"), std::string::npos) << started.back();
}

// An older receipt, made by hand: the number " 7" with a leading blank; due dates 14/01/2024,
// "00000000" and two blank ones; the payment mode, the reporting mark and the rental kind
// blank, as older files hold them; collection dates and bytes this program does not show.
// Opened and saved without a change, its record keeps every byte.
TEST_F(ReceiptProgram, AnOlderReceiptOpenedAndSavedKeepsItsRecordByteForByte)
{
    const std::string data = AMBRFE_TEST_DATA;
    const std::string fixture = readBytes(data + "/receipt_older.ric");
    putCustomer(1, "ROSSI SRL");
    writeBytes(companyFile("ambrelo.ric"), fixture);
    setCount(Slot::RicevuteFiscali, 1);
    startProgram(ambtest::Messages::Scripted);
    reg().elenco.userClickCell(1, 2);
    ambrfe::Ambftea& e = program->ambftea();
    ASSERT_TRUE(e.visible());
    EXPECT_EQ(e.Text2[0].text(), "7");
    EXPECT_EQ(e.dsca[0].text(), "14/01/2024");
    EXPECT_EQ(e.dsca[1].text(), "");
    EXPECT_EQ(e.xxiva[0].value(), 1);
    EXPECT_EQ(e.xxiva[1].value(), 0);
    EXPECT_EQ(e.Combo7.text(), "Autovettura");
    EXPECT_EQ(e.Combo1.listIndex(), 0);
    e.bottone[ambrfe::editorSalva].click();
    ASSERT_FALSE(e.visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.ric")), fixture);
}

} // namespace

namespace {

// Receipt 15 deleted with its sale, killed at each of the deletion's changes of the files, then
// the next posting of the movements (another program's issue): the receipt stays in force with
// its sale, or is deleted with its sale cancelled, by the deletion or by that posting.
TEST_F(ReceiptProgram, ReviewAReceiptDeletionKilledAtAnyChangeLeavesNoDeletedReceiptWithItsSale)
{
    putStockedReceipt();
    const auto prepare = [&] {
        startProgram(ambtest::Messages::Scripted);
        reg().elenco.userClickCell(1, 2);
        host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
        host.answerNext(MsgResult::Yes,
                        "Desideri eliminare anche gli eventuali movimento di magazzino?");
    };
    const auto work = [&] {
        program->ambftea().bottone[ambrfe::editorElimina].click();
        return !program->ambftea().visible();
    };
    const ambtest::FolderSnapshot before(root());
    bool finishedByThePosting = false;
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        const bool deleted = receipt(1).eliminata == 1;
        finishedByThePosting = finishedByThePosting || (deleted && mag(1).annullato == 0);
        ambtest::postAnIssue(companyFile(""), 45306.5 + 1, 1);
        EXPECT_EQ(mag(1).annullato, deleted ? 1 : 0);
        EXPECT_EQ(mag(2).annullato, 0);
    });
    // The slot's flags, the marker, the mark, the slot, the sale, its article, the rows file.
    EXPECT_GE(changes, 6);
    EXPECT_TRUE(finishedByThePosting);
}

} // namespace
