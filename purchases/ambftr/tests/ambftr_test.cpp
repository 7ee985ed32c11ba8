// The register of the received invoices: the list, its views, the clicks on a row and on its
// PDF, the reorder of the archives and the start of a new invoice.

#include "purchases/ambftr/tests/ambftr_fixture.h"
#include "common/testing/unread_settings_check.h"

#include "common/archives/company_use.h"
#include "common/archives/invoice_reorder.h"
#include "platform/testing/failing_reads.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using amb::records::RecFattura;
using amb::records::RecFattura2;
using forms::MsgResult;

TEST_F(ReceivedProgram, TheListShowsEachRegistrationWithItsSupplierTotalAndPdf)
{
    putSupplier(1, "ALFA FORNITURE");
    writeBytes(install().resolve("C:\\pdf\\f1.pdf"), "%PDF-1.4");
    putInvoice(1, "20240115", 7, 1, 100, 0, 0, "C:\\pdf\\f1.pdf");
    putInvoice(2, "20240116", 8, 1, 50, 1);                        // credit note
    putInvoice(3, "20240117", 9, 1, 0);                            // zero total
    putInvoice(4, "20240118", 10, 1, 10, 0, 1, "C:\\pdf\\f1.pdf"); // deleted
    // A path whose second record predates the layout gives no PDF mark.
    RecFattura2 old = readRecord<RecFattura2>("ambrelo.f2r", 3);
    old.marcatore = 0;
    old.percorsopdf = "C:\\pdf\\f1.pdf";
    writeRecord("ambrelo.f2r", 3, old);
    startProgram();
    EXPECT_EQ(reg().caption(), "Gestione fatture ricevute");
    struct Row
    {
        const char* reg;
        const char* protocollo;
        const char* data;
        const char* fattura;
        const char* fornitore;
        const char* importo;
        const char* pdf;
    };
    const Row rows[] = {
        {"1", "7", "15/01/2024", "F1", "ALFA FORNITURE", "122,00", "PDF"},
        {"2", "8", "16/01/2024", "F2", "ALFA FORNITURE", "-61,00", ""},
        {"3", "9", "17/01/2024", "F3", "ALFA FORNITURE", "", ""},
        {"4", "10", "18/01/2024", "F4", "Fattura eliminata", "", "PDF"},
    };
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        const Row& x = rows[r - 1];
        EXPECT_EQ(cell(r, 0), x.reg);
        EXPECT_EQ(cell(r, 1), x.protocollo);
        EXPECT_EQ(cell(r, 2), x.data);
        EXPECT_EQ(cell(r, 3), x.fattura);
        EXPECT_EQ(cell(r, 4), x.data);
        EXPECT_EQ(vb::trim(cell(r, 5)), x.fornitore);
        EXPECT_EQ(cell(r, 6), x.importo);
        EXPECT_EQ(cell(r, 7), x.pdf);
    }
    EXPECT_EQ(cell(1, 8), "C:\\pdf\\f1.pdf");
    EXPECT_EQ(cell(1, 9), "20240115");
    EXPECT_EQ(reg().elenco.rows(), 26);

    // The PDF cell opens the stored PDF, a deleted registration's too; the row itself of a
    // deleted one is refused.
    reg().elenco.setRow(4);
    reg().elenco.setCol(7);
    reg().elenco.click();
    ASSERT_EQ(host.opened().size(), 1u);
    EXPECT_EQ(host.opened()[0], install().resolve("C:\\pdf\\f1.pdf"));
    reg().elenco.setRow(4);
    reg().elenco.setCol(2);
    reg().elenco.click();
    EXPECT_EQ(host.lastMessage().text, "Fattura annullata");
    EXPECT_TRUE(reg().visible());
}

// A head or a second record that cannot be read ends the list there and is said, naming its
// file, rather than listed as an empty registration.
TEST_F(ReceivedProgram, AnInvoiceThatCannotBeReadIsSaidNamingItsFile)
{
    putSupplier(1, "ALFA FORNITURE");
    putInvoice(1, "20240115", 7, 1, 100);
    putInvoice(2, "20240116", 8, 1, 50);
    startProgram();
    for (const std::string file : {"ambrelo.ftr", "ambrelo.f2r"}) {
        SCOPED_TRACE(file);
        program->files().closeInvoices();
        program->files().openInvoices(program->install(), program->codazienda);
        ambftr::ReceivedFiles& f = program->files();
        ambtest::failReads(file == "ambrelo.ftr" ? f.ftr.file() : f.f2r.file());
        host.clearMessages();
        reg().caricaelencoftr();
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(companyFile(file)), std::string::npos)
            << host.lastMessage().text;
        EXPECT_EQ(cell(1, 0), "");
        EXPECT_FALSE(f.err);
    }
}

TEST_F(ReceivedProgram, ViewsListTheLastRegistrationsAndScrollFromTheEnd)
{
    putSupplier(1, "ALFA");
    for (long n = 1; n <= 23; ++n)
        putInvoice(n, "20240101", static_cast<double>(n), 1);
    startProgram();
    // From the last registration: 23 rows written scroll to the end, 22 do not.
    reg().visua[1].setValue(true);
    EXPECT_EQ(reg().elenco.topRow(), reg().elenco.rows() - 22);
    EXPECT_EQ(readRecord<amb::records::RecGenerale>("ambrelo.gnr", 1).vistaricevute, 10);
    setCount(Slot::FattureRicevute, 21);
    reg().bottone[1].click();
    EXPECT_EQ(reg().elenco.topRow(), 1);

    // 600 registrations with "the last 1000": all, from registration 1.
    for (long n = 24; n <= 600; ++n)
        putInvoice(n, "20240101", static_cast<double>(n), 1);
    reg().visua[0].setValue(true);
    reg().selvis[1].setValue(true);
    reg().bottone[1].click();
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(600, 0), "600");
    EXPECT_EQ(readRecord<amb::records::RecGenerale>("ambrelo.gnr", 1).vistaricevute, 1);
}

TEST_F(ReceivedProgram, AStoredPathThatIsNoPdfFileIsNotOpened)
{
    putSupplier(1, "ALFA");
    writeBytes(install().resolve("C:\\pdf\\avvia.sh"), "#!/bin/sh");
    putInvoice(1, "20240115", 1, 1, 100, 0, 0, "C:\\pdf\\avvia.sh");
    startProgram();
    reg().elenco.setRow(1);
    reg().elenco.setCol(7);
    reg().elenco.click();
    EXPECT_TRUE(host.opened().empty());
    EXPECT_EQ(host.lastMessage().text, "Si è verificato l'errore 2 - File PDF non trovato");
}

TEST_F(ReceivedProgram, ReorderByProtocolDropsTheDeletedAndResetsOldSecondRecords)
{
    putSupplier(1, "ALFA");
    putInvoice(1, "20240103", 30, 1);
    putInvoice(2, "20240102", 10, 1, 100, 0, 1); // deleted
    putInvoice(3, "20240101", 20, 1);
    // Record 3's second record in an older layout, its PDF path and what follows kept.
    std::string second = bytes("ambrelo.f2r");
    second[2 * 838] = 5;
    second[2 * 838 + 1] = 0;
    for (size_t i = 2 * 838 + 2; i < 2 * 838 + 338; ++i)
        second[i] = 'Z';
    putBytes("ambrelo.f2r", second);
    const std::string before1 = bytes("ambrelo.ftr");
    const std::string before2 = bytes("ambrelo.f2r");
    startProgram();
    reg().bottone[2].click();
    EXPECT_EQ(reg().Label3.caption(), "Seleziona il tipo di riordino da eseguire");
    host.answerNext(MsgResult::Yes, "Confermi il riordino per protocollo?");
    reg().bottone[6].click();
    EXPECT_EQ(counter(Slot::FattureRicevute).count, 2);
    EXPECT_EQ(invoice(1).protocollo, 20);
    EXPECT_EQ(invoice(2).protocollo, 30);
    EXPECT_EQ(bytes("ambrelo.ftr").substr(0, 522), before1.substr(2 * 522, 522));
    EXPECT_EQ(bytes("ambrelo.f2r").substr(0, 838),
              amb::archives::pulisciestr(std::string_view(before2).substr(2 * 838, 838)));
    EXPECT_EQ(bytes("ambrelo.f2r").substr(838, 838), before2.substr(0, 838));
    EXPECT_EQ(bytes("ambrelo.$$$"), before1);
    EXPECT_EQ(bytes("ambrelo.$2$"), before2);
    EXPECT_EQ(cell(1, 1), "20");
    EXPECT_EQ(cell(3, 0), "");
    EXPECT_TRUE(reg().bottone[0].visible());
    EXPECT_FALSE(reg().bottone[5].visible());
    EXPECT_EQ(reg().Label3.caption(), "Inserisci");
}

TEST_F(ReceivedProgram, ReorderIsRefusedWhileAnotherProgramIsOpenAndNoChangesNothing)
{
    putSupplier(1, "ALFA");
    putInvoice(1, "20240103", 30, 1);
    putInvoice(2, "20240101", 20, 1);
    const std::string before = bytes("ambrelo.ftr");
    startProgram();
    // Another program holds the company; a window of a program that holds nothing of it
    // would keep nothing out.
    vb::Err otherErr;
    std::optional<vb::FileLock> other =
        amb::archives::useCompany(otherErr, companyFile("ambrelo.tot"));
    ASSERT_TRUE(other->locked());
    reg().bottone[2].click();
    reg().bottone[5].click();
    EXPECT_EQ(host.lastMessage().text,
              "Prima di procedere al riordino è necessario chiudere i programmi di Ambrelo in uso "
              "sull'azienda 000, anche sugli altri computer.");
    other.reset();
    host.setOtherWindows({"Gestione fatture emesse"});
    reg().bottone[2].click();
    host.answerNext(MsgResult::No, "Confermi il riordino per data di registrazione?");
    reg().bottone[5].click();
    EXPECT_EQ(bytes("ambrelo.ftr"), before);
    EXPECT_FALSE(vb::fileExists(companyFile("ambrelo.$$$")));
    EXPECT_TRUE(reg().bottone[3].visible());
}

TEST_F(ReceivedProgram, ANewInvoiceNeedsASupplier)
{
    startProgram();
    reg().bottone[3].click();
    EXPECT_EQ(host.lastMessage().text, "Nessuna anagrafica memorizzata");
    EXPECT_TRUE(reg().visible());
}

TEST_F(ReceivedProgram, SortButtonsSortTheGridAndARowStillOpensItsRegistration)
{
    putSupplier(1, "ZETA");
    putSupplier(2, "ALFA");
    putInvoice(1, "20240301", 5, 1);
    putInvoice(2, "20240101", 9, 2);
    startProgram();
    reg().srx[5].click();
    EXPECT_EQ(vb::trim(cell(1, 5)), "ALFA");
    EXPECT_EQ(cell(1, 0), "2");
    reg().srx[2].click();
    EXPECT_EQ(cell(1, 9), "20240101");
    reg().elenco.setRow(2);
    reg().elenco.setCol(3);
    reg().elenco.click();
    EXPECT_FALSE(reg().visible());
    EXPECT_EQ(program->numregistrazione, 1);
    EXPECT_EQ(program->ambftea().caption(), "Modifica dati fattura ricevuta");
}

} // namespace

// A heading or currency settings file that is there and cannot be read ends the start with
// the file named: the received invoices register never shows amounts worked out on their defaults.
TEST_F(ReceivedProgram, AStartOverUnreadableSettingsSaysTheFileAndEnds)
{
    ambtest::checkUnreadSettingsEndTheStart<ambftr::Program>(install());
}
