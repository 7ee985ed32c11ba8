// The restore's end: what it names of the documents and journal entries it undid, the files of
// those documents it sets aside, and its files and names on the disk before it says it is done,
// the copy aside before any file it replaces, at a kill of any of its changes too.

#include "shell/company/tests/company_fixture.h"

#include "common/archives/pdf_settings.h"
#include "common/fatturapa/fatturapa.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/write_order.h"
#include "platform/vb/change_points.h"
#include "platform/vb/files.h"
#include "platform/vb/held_folder.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/records.h"
#include "platform/vb/write_order.h"
#include "shell/company/undone_documents.h"
#include "shell/company/zularip.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace amb::company::test {

namespace {

using records::CounterSlot;

// A counters file whose slots hold the counts and last numbers given.
std::string counters(const std::map<CounterSlot, std::pair<int, int>>& slots)
{
    std::string bytes(600, '\0');
    for (const auto& [slot, counts] : slots) {
        records::RecContatore c;
        c.count = static_cast<int16_t>(counts.first);
        c.lastNumber = static_cast<int16_t>(counts.second);
        bytes.replace(static_cast<size_t>(static_cast<int>(slot) - 1) * 12, 12,
                      vb::encodeRecord(c));
    }
    return bytes;
}

// Issued invoices 1 .. `count`: invoice n numbered n, stamped 1000 + n, its rows file linked
// 100 + n; `kinds` makes some credit notes ('c') or fee notes ('p').
std::string invoices(int count, const std::map<int, char>& kinds = {})
{
    std::string bytes;
    for (int n = 1; n <= count; ++n) {
        records::RecFattura f;
        f.numero = std::to_string(n);
        f.marcatempo = 1000 + n;
        f.link = static_cast<float>(100 + n);
        if (const auto k = kinds.find(n); k != kinds.end()) {
            if (k->second == 'c')
                f.notacredito = static_cast<int16_t>(records::TipoFattura::NotaCredito);
            else
                f.flagparcella = 1;
        }
        bytes += vb::encodeRecord(f);
    }
    return bytes;
}

// Received invoices 1 .. `count`: invoice n under protocol n, stamped 2000 + n.
std::string receivedInvoices(int count)
{
    std::string bytes;
    for (int n = 1; n <= count; ++n) {
        records::RecFattura f;
        f.numero = "A-" + std::to_string(n);
        f.protocollo = n;
        f.marcatempo = 2000 + n;
        bytes += vb::encodeRecord(f);
    }
    return bytes;
}

// Journal entries recording the issued invoices of the stamps given, in that order, those of
// the received invoices for stamps of 2000 and more; a negative stamp is the collection of that
// invoice.
std::string journal(const std::vector<double>& stamps)
{
    std::string bytes;
    for (const double stamp : stamps) {
        records::RecMovimento e;
        e.collegamento = stamp < 0 ? -stamp : stamp;
        e.tipofattura = e.collegamento >= 2000 ? "2" : "1";
        if (stamp < 0)
            e.tipo = static_cast<int16_t>(records::TipoMovimentoContabile::IncassoPagamento);
        e.setRiga(1, {0, "05030001", 10});
        bytes += vb::encodeRecord(e);
    }
    return bytes;
}

// The folder whose flush the disk fails, by its inode.
ino_t failingInode = 0;
bool failsFlush(int descriptor)
{
    struct stat st
    {
    };
    return ::fstat(descriptor, &st) == 0 && st.st_ino == failingInode;
}

} // namespace

// The question before a restore dates the copy chosen by the copy's own entry: with its folder
// held and then swapped for a link to a folder of the person, the date is that of the copy in
// the folder held, never of the person's file of that name; a link at the copy's own name has no
// date.
TEST(RestoreQuestion, TheCopysDateIsOfTheCopyInTheFolderHeldNotOfAFileALinkLeadsTo)
{
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "restore.XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    const auto putAt = [](const std::string& path, int year, int month, int day, int hour) {
        std::ofstream(path) << "copia";
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = 20;
        t.tm_isdst = -1;
        const timespec times[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
        return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
    };
    fs::create_directory(dir + "/copie");
    fs::create_directory(dir + "/fuori");
    ASSERT_TRUE(putAt(dir + "/copie/ambaz0.zip", 2023, 5, 4, 10));
    ASSERT_TRUE(putAt(dir + "/fuori/ambaz0.zip", 2021, 1, 2, 3));
    fs::create_symlink(dir + "/fuori/ambaz0.zip", dir + "/copie/collegata.zip");
    {
        vb::Err err;
        vb::HeldFolder held(vb::OpenFolder(err, dir + "/copie", vb::FolderLink::Refused));
        ASSERT_TRUE(held.isOpen());
        fs::rename(dir + "/copie", dir + "/vera");
        fs::create_directory_symlink(dir + "/fuori", dir + "/copie");
        EXPECT_THAT(restoreQuestion(dir + "/copie/ambaz0.zip"),
                    ::testing::StartsWith("Il ripristino riporta l'azienda alla copia di backup "
                                          "del 04/05/2023 alle ore 10:20:"));
        EXPECT_THAT(restoreQuestion(dir + "/copie/collegata.zip"),
                    ::testing::HasSubstr("copia di backup scelta, della quale non è nota la data"));
    }
    fs::remove_all(dir);
}

class RestoreEnd : public CompanyTest
{
protected:
    std::string copyFile(const std::string& name) { return companyFile("ambaz0.bak/" + name); }
    // The copies made aside before a restore.
    std::vector<std::string> asides()
    {
        vb::Err err;
        std::vector<std::string> found =
            vb::listFolder(err, install().programFolder(), "ambaz0.000-prima-del-ripristino-*",
                           vb::ListKind::Folders);
        vb::clearIfMissing(err);
        for (std::string& name : found)
            name = install().programFolder() + "/" + name;
        return found;
    }
    // The internal copy restored, the question answered as asked.
    void openOnTheInternalCopy()
    {
        company.show("zularip");
        company.zularip().copia[2].click();
        host.answerNext(forms::MsgResult::Yes, company.zularip().question());
    }
    void restore() { company.zularip().bottone[1].click(); }
};

// The copy was taken with invoice 8 saved and not yet posted and the journal at entry 3; then
// invoice 8 was posted (entry 4), invoices 9 to 40 issued (12 a credit note, 13 a fee note),
// 9 and 10 posted (5 and 7) and invoice 2 collected (6), DDT 6 issued. The restore's end names
// the documents and entries it undid, and invoice 8, kept without its entry, for the person to
// post again, with the way to post it (not invoice 2, whose entry is the copy's: its collection
// is no posting); the rows files of the invoices undone go aside, those of the invoices kept
// stay; the box stays a few lines long.
TEST_F(RestoreEnd, ItNamesWhatItUndidAndTheInvoicesItKeepsWithoutTheirEntry)
{
    writeBytes(copyFile("ambrelo.tot"), counters({{CounterSlot::FattureEmesse, {8, 8}},
                                                  {CounterSlot::MovimentiContabili, {3, 0}},
                                                  {CounterSlot::DocumentiTrasporto, {5, 5}}}));
    writeBytes(copyFile("ambrelo.fte"), invoices(8));
    writeBytes(copyFile("ambrelo.gio"), journal({1001, 1002, 1003}));
    for (int n = 1; n <= 8; ++n)
        writeBytes(copyFile("f" + std::to_string(100 + n)), "righe");
    writeBytes(companyFile("ambrelo.tot"), counters({{CounterSlot::FattureEmesse, {40, 40}},
                                                     {CounterSlot::MovimentiContabili, {7, 0}},
                                                     {CounterSlot::DocumentiTrasporto, {6, 6}}}));
    writeBytes(companyFile("ambrelo.fte"), invoices(40, {{12, 'c'}, {13, 'p'}}));
    writeBytes(companyFile("ambrelo.gio"), journal({1001, 1002, 1003, 1008, 1009, -1002, 1010}));
    std::vector<std::string> undoneRows;
    for (int n = 1; n <= 40; ++n) {
        const std::string name = (n == 13 ? "p" : "f") + std::to_string(100 + n);
        writeBytes(companyFile(name), "righe " + name);
        if (n > 8)
            undoneRows.push_back(name);
    }

    openOnTheInternalCopy();
    restore();

    ASSERT_EQ(asides().size(), 1u);
    const std::string aside = asides()[0] + "/documenti-annullati";
    std::string shown;
    for (size_t i = 0; i < 20; ++i)
        shown += (i == 0 ? "" : ", ") + undoneRows[i];
    EXPECT_EQ(host.lastMessage().text,
              "Ripristino terminato\r\nDocumenti registrati dopo la copia e annullati dal "
              "ripristino: Fatture n. 9, 10, 11, 14-40; Note di credito n. 12; Parcelle n. 13; "
              "DDT n. 6\r\nMovimenti contabili registrati dopo la copia e annullati dal "
              "ripristino: n. 4-7\r\nIl ripristino ha annullato il movimento contabile di una "
              "fattura che conserva. La fattura n. 8 resta da contabilizzare: per registrarne il "
              "movimento contabile, in \"Gestione fatture emesse\" aprire il documento con un "
              "clic nell'elenco, premere \"Memorizza\", rispondere Sì alla domanda \"Desideri "
              "aggiornare l'eventuale movimento contabile?\" e No a quella sul movimento "
              "registrato in precedenza, poi premere \"Registra\"\r\nI file dei documenti "
              "annullati dal ripristino sono stati spostati nella cartella " +
                  aside + ": " + shown + " e altri 12");
    std::vector<std::string> left, setAside;
    for (const std::string& name : undoneRows) {
        if (exists(companyFile(name)))
            left.push_back(name);
        if (readBytes(aside + "/" + name) == "righe " + name)
            setAside.push_back(name);
    }
    EXPECT_THAT(left, testing::IsEmpty());
    EXPECT_EQ(setAside, undoneRows);
    EXPECT_EQ(readBytes(companyFile("f108")), "righe");
}

// The copy was taken with invoices 1 to 8 and received invoices 1 to 3; then invoices 9/A and 10
// were issued, with their XML files, and received invoices 4, 5 (a credit note) and 6 (deleted
// since) registered under protocols 4 to 6. The end names the received invoices by their
// protocols beside the issued ones, and sets aside the XML of 9/A as it does that of 10; the XML
// of invoice 8, kept, stays.
TEST_F(RestoreEnd, ItNamesTheReceivedInvoicesAndSetsAsideTheXmlOfANumberWithALetter)
{
    const auto received = [](int count) {
        std::string bytes;
        for (int n = 1; n <= count; ++n) {
            records::RecFattura f;
            f.numero = "A-" + std::to_string(n);
            f.protocollo = n;
            f.notacredito = n == 5 ? 1 : 0;
            f.eliminata = n == 6 ? 1 : 0;
            bytes += vb::encodeRecord(f);
        }
        return bytes;
    };
    writeBytes(copyFile("ambrelo.tot"), counters({{CounterSlot::FattureEmesse, {8, 8}},
                                                  {CounterSlot::FattureRicevute, {3, 0}}}));
    writeBytes(copyFile("ambrelo.fte"), invoices(8));
    writeBytes(copyFile("ambrelo.ftr"), received(3));
    writeBytes(companyFile("ambrelo.tot"), counters({{CounterSlot::FattureEmesse, {10, 10}},
                                                     {CounterSlot::FattureRicevute, {6, 0}}}));
    std::string issued = invoices(10);
    auto letter = vb::decodeRecord<records::RecFattura>(
        std::string_view(issued).substr(8 * records::RecFattura::length));
    letter.numero = "9/A";
    issued.replace(8 * records::RecFattura::length, records::RecFattura::length,
                   vb::encodeRecord(letter));
    writeBytes(companyFile("ambrelo.fte"), issued);
    writeBytes(companyFile("ambrelo.ftr"), received(6));
    records::RecFatturaPA pa;
    pa.set(records::RecFatturaPA::idPaese, "IT");
    pa.set(records::RecFatturaPA::idCodice, "01234567890");
    pa.set(records::RecFatturaPA::cartellaXml, "\\ambwin\\fatturepa");
    vb::Err err;
    ASSERT_TRUE(fatturapa::scrivifpa(err, companyFile("ambrelo.fpa"), pa));
    const std::string xmls = root() + "/ambwin/fatturepa";
    for (const char* name :
         {"IT01234567890_8.xml", "IT01234567890_9-A.xml", "IT01234567890_10.xml"})
        writeBytes(xmls + "/" + name, name);

    openOnTheInternalCopy();
    restore();

    ASSERT_EQ(asides().size(), 1u);
    const std::string aside = asides()[0] + "/documenti-annullati";
    EXPECT_EQ(host.lastMessage().text,
              "Ripristino terminato\r\nDocumenti registrati dopo la copia e annullati dal "
              "ripristino: Fatture n. 9/A, 10; Fatture ricevute prot. n. 4; Note di credito "
              "ricevute prot. n. 5\r\nI file dei documenti annullati dal ripristino sono stati "
              "spostati nella cartella " +
                  aside + ": IT01234567890_10.xml, IT01234567890_9-A.xml");
    EXPECT_EQ(readBytes(aside + "/IT01234567890_9-A.xml"), "IT01234567890_9-A.xml");
    EXPECT_FALSE(exists(xmls + "/IT01234567890_9-A.xml"));
    EXPECT_FALSE(exists(xmls + "/IT01234567890_10.xml"));
    EXPECT_EQ(readBytes(xmls + "/IT01234567890_8.xml"), "IT01234567890_8.xml");
}

// The copy was taken with invoice 1 not yet posted and received invoices 1 to 3, 1 and 2 posted
// (entries 1, 2); then invoice 1 and received invoice 3 were posted (3, 4) and received invoice 4
// registered and posted (5). The end names the received invoice it undid and each kept invoice
// whose entry it undid, the received one with the way to post it in its own program.
TEST_F(RestoreEnd, ItNamesTheKeptReceivedInvoicesWithoutTheirEntryAndHowToPostThem)
{
    writeBytes(copyFile("ambrelo.tot"), counters({{CounterSlot::FattureEmesse, {1, 1}},
                                                  {CounterSlot::FattureRicevute, {3, 0}},
                                                  {CounterSlot::MovimentiContabili, {2, 0}}}));
    writeBytes(copyFile("ambrelo.fte"), invoices(1));
    writeBytes(copyFile("ambrelo.ftr"), receivedInvoices(3));
    writeBytes(copyFile("ambrelo.gio"), journal({2001, 2002}));
    writeBytes(companyFile("ambrelo.tot"), counters({{CounterSlot::FattureEmesse, {1, 1}},
                                                     {CounterSlot::FattureRicevute, {4, 0}},
                                                     {CounterSlot::MovimentiContabili, {5, 0}}}));
    writeBytes(companyFile("ambrelo.fte"), invoices(1));
    writeBytes(companyFile("ambrelo.ftr"), receivedInvoices(4));
    writeBytes(companyFile("ambrelo.gio"), journal({2001, 2002, 1001, 2003, 2004}));

    openOnTheInternalCopy();
    restore();

    const std::string how =
        " aprire il documento con un clic nell'elenco, premere \"Memorizza\", rispondere Sì "
        "alla domanda \"Desideri aggiornare l'eventuale movimento contabile?\" e No a quella "
        "sul movimento registrato in precedenza, poi premere \"Registra\"";
    EXPECT_EQ(host.lastMessage().text,
              "Ripristino terminato\r\nDocumenti registrati dopo la copia e annullati dal "
              "ripristino: Fatture ricevute prot. n. 4\r\nMovimenti contabili registrati dopo la "
              "copia e annullati dal ripristino: n. 3, 4, 5\r\nIl ripristino ha annullato il "
              "movimento contabile di una fattura che conserva. La fattura n. 1 resta da "
              "contabilizzare: per registrarne il movimento contabile, in \"Gestione fatture "
              "emesse\"" +
                  how +
                  "\r\nIl ripristino ha annullato il movimento contabile di una fattura ricevuta "
                  "che conserva. La fattura ricevuta prot. n. 3 resta da contabilizzare: per "
                  "registrarne il movimento contabile, in \"Gestione fatture ricevute\"" +
                  how);
}

// Two ends that name no invoice to post again. Invoice 8, posted in the copy as entry 8, was
// changed after it: its entry annulled and posted again as entry 9, which the restore undoes; the
// restored journal holds entry 8 in force, so invoice 8 keeps an entry (posted again, its income
// and VAT would count twice). The copy's journal counts 8 entries and holds 7: the entry the
// search for invoice 8's stops at cannot be read, which is said, and invoice 8 is not taken for
// one without its entry.
TEST_F(RestoreEnd, AnInvoiceWhoseEntryTheCopyHoldsOrThatCannotBeToldIsNotToBePostedAgain)
{
    struct Case
    {
        const char* what;
        std::vector<double> copied; // the copy's journal, 8 entries counted
        std::string said;
    };
    const std::string undone = "Ripristino terminato\r\nMovimenti contabili registrati dopo la "
                               "copia e annullati dal ripristino: n. 9";
    const Case cases[] = {
        {"posted again after a change", {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}, undone},
        {"the restored journal ends short",
         {1001, 1002, 1003, 1004, 1005, 1006, 1007},
         undone + "\r\nNon è stato possibile leggere il file " + companyFile("ambrelo.gio") +
             ": non è noto quali fatture conservate siano rimaste senza il movimento contabile "
             "annullato dal ripristino"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::Err err;
        for (const std::string& folder : asides())
            ASSERT_TRUE(vb::removeFolderTree(err, folder));
        writeBytes(copyFile("ambrelo.tot"), counters({{CounterSlot::FattureEmesse, {8, 8}},
                                                      {CounterSlot::MovimentiContabili, {8, 0}}}));
        writeBytes(copyFile("ambrelo.fte"), invoices(8));
        writeBytes(copyFile("ambrelo.gio"), journal(c.copied));
        writeBytes(companyFile("ambrelo.tot"),
                   counters({{CounterSlot::FattureEmesse, {8, 8}},
                             {CounterSlot::MovimentiContabili, {9, 0}}}));
        writeBytes(companyFile("ambrelo.fte"), invoices(8));
        std::string now = journal({1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1008});
        auto annulled = vb::decodeRecord<records::RecMovimento>(
            std::string_view(now).substr(7 * records::RecMovimento::length));
        annulled.annullato = 1;
        now.replace(7 * records::RecMovimento::length, records::RecMovimento::length,
                    vb::encodeRecord(annulled));
        writeBytes(companyFile("ambrelo.gio"), now);

        host.clearMessages();
        openOnTheInternalCopy();
        restore();
        EXPECT_EQ(host.lastMessage().text, c.said);
    }
}

// Every file the restore wrote and every name it made, renamed or moved is on the disk when it
// says it is done, and the copy made aside, its files, its folder and its name, before the
// first file of the company is replaced: a power cut at any moment leaves the company whole as
// it was, or a whole copy of it aside. Both routes: the folder of a copy and the diskette image.
TEST_F(RestoreEnd, ItIsOnTheDiskBeforeItSaysItIsDoneAndItsCopyAsideBeforeAnyFileItReplaces)
{
    archives::PdfSettings pdf;
    pdf.setElement(static_cast<int>(archives::PdfKind::FattureEmesse), 2, "\\ambwin\\pdf");
    vb::Err err;
    ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf")));
    const auto block = [](const std::string& text) {
        std::string out = text;
        out.resize(512, ' ');
        return out;
    };
    const std::string copied = counters({{CounterSlot::FattureEmesse, {1, 1}}});
    struct Route
    {
        const char* name;
        int option;
        std::function<void()> put;
    };
    const Route routes[] = {
        {"internal copy", 2,
         [&] {
             writeBytes(copyFile("ambrelo.tot"), copied);
             writeBytes(copyFile("ambrelo.cli"), "della copia");
         }},
        {"diskette", 0,
         [&] {
             writeBytes(company.zularip().floppyFolder() + "/ambrelo.bak",
                        block("*$$$$ambrelo.tot") + copied + std::string(512 - 600 % 512, ' ') +
                            block("**$$$600") + block("*$$$$ambrelo.cli") + block("della copia") +
                            block("**$$$11") + block("***$$"));
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        writeBytes(companyFile("ambrelo.tot"), counters({{CounterSlot::FattureEmesse, {2, 2}}}));
        writeBytes(companyFile("ambrelo.fte"), invoices(2));
        writeBytes(companyFile("ambrelo.cli"), "in uso");
        writeBytes(companyFile("f102"), "righe");
        writeBytes(root() + "/ambwin/pdf/ftr2.pdf", "pdf");
        route.put();
        company.show("zularip");
        company.zularip().copia[route.option].click();
        host.answerNext(forms::MsgResult::Yes, company.zularip().question());
        if (route.option == 0)
            host.answerNext(forms::MsgResult::Ok,
                            "Inserire il dischetto numero 1 nell'unità floppy A:");
        host.atDoEvents([] {});
        {
            const ambtest::WriteOrderCheck order;
            // What is not on the disk as the first file of the company is about to be replaced.
            std::optional<std::vector<std::string>> atFirstCopy;
            company.zularip().List1.Click = [&] {
                if (!atFirstCopy && company.zularip().List1.text().rfind("Copio il file ", 0) == 0)
                    atFirstCopy = order.unflushed();
            };
            restore();
            ASSERT_TRUE(atFirstCopy.has_value());
            EXPECT_THAT(*atFirstCopy, testing::IsEmpty());
            EXPECT_THAT(order.unflushed(), testing::IsEmpty());
            EXPECT_THAT(order.faults(), testing::IsEmpty());
        }
        EXPECT_EQ(host.lastMessage().text.rfind("Ripristino terminato\r\n", 0), 0u)
            << host.lastMessage().text;
        EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "della copia");
        EXPECT_FALSE(exists(companyFile("f102")));
        EXPECT_FALSE(exists(root() + "/ambwin/pdf/ftr2.pdf"));
        company.zularip().unload();
        for (const std::string& aside : asides())
            std::filesystem::remove_all(aside);
    }
}

// A folder the disk cannot flush: the program folder, which holds the copy aside's name, and
// no file is replaced, with no copy kept; the PDF folder an undone invoice's PDF left, and the
// restore says it is not complete, naming the folder, never that it is done.
TEST_F(RestoreEnd, AFolderThatCannotBeFlushedIsSaidAndTheRestoreNotSaidDone)
{
    struct Case
    {
        const char* what;
        std::string folder;
        std::string message; // its start
        std::string companyFile;
    };
    const Case cases[] = {
        {"the program folder", install().programFolder(),
         "Non è stato possibile salvare una copia dell'azienda in uso: il ripristino non è stato "
         "eseguito.",
         "in uso"},
        {"the PDF folder", root() + "/ambwin/pdf",
         "Ripristino non completato: non è stato possibile portare sul disco " + root() +
             "/ambwin/pdf (",
         "della copia"},
    };
    archives::PdfSettings pdf;
    pdf.setElement(static_cast<int>(archives::PdfKind::FattureEmesse), 2, "\\ambwin\\pdf");
    vb::Err err;
    ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf")));
    writeBytes(copyFile("ambrelo.tot"), counters({{CounterSlot::FattureEmesse, {1, 1}}}));
    writeBytes(copyFile("ambrelo.cli"), "della copia");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(companyFile("ambrelo.cli"), "in uso");
        writeBytes(companyFile("ambrelo.tot"), counters({{CounterSlot::FattureEmesse, {2, 2}}}));
        writeBytes(root() + "/ambwin/pdf/ftr2.pdf", "pdf");
        struct stat st
        {
        };
        ASSERT_EQ(::stat(c.folder.c_str(), &st), 0);
        failingInode = st.st_ino;
        openOnTheInternalCopy();
        const bool flushed = vb::setFlushes(true);
        const vb::FlushFault before = vb::setFlushFault(failsFlush);
        restore();
        vb::setFlushFault(before);
        vb::setFlushes(flushed);
        EXPECT_EQ(host.lastMessage().text.rfind(c.message, 0), 0u) << host.lastMessage().text;
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
        EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), c.companyFile);
        company.zularip().unload();
        for (const std::string& aside : asides())
            std::filesystem::remove_all(aside);
    }
}

// The restore killed before any of its changes: each file of the company is as it was or as the
// copy has it, whole; once one is the copy's, a copy aside holds every file as it was; the PDF
// of the invoice undone is in its folder or aside, never lost; and the restore made again ends
// with the company as the copy has it.
TEST_F(RestoreEnd, KilledAtAnyChangeItLeavesNoFileReplacedWithoutAWholeCopyAside)
{
    archives::PdfSettings pdf;
    pdf.setElement(static_cast<int>(archives::PdfKind::FattureEmesse), 2, "\\ambwin\\pdf");
    vb::Err err;
    ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf")));
    const std::map<std::string, std::string> live = {
        {"ambrelo.tot", counters({{CounterSlot::FattureEmesse, {2, 2}}})},
        {"ambrelo.fte", invoices(2)},
        {"ambrelo.cli", "clienti in uso"}};
    const std::map<std::string, std::string> copy = {
        {"ambrelo.tot", counters({{CounterSlot::FattureEmesse, {1, 1}}})},
        {"ambrelo.fte", invoices(1)},
        {"ambrelo.cli", "clienti della copia"}};
    for (const auto& [name, bytes] : live)
        writeBytes(companyFile(name), bytes);
    for (const auto& [name, bytes] : copy)
        writeBytes(copyFile(name), bytes);
    const std::string undonePdf = root() + "/ambwin/pdf/ftr2.pdf";
    writeBytes(undonePdf, "pdf 2");

    const auto work = [&] {
        restore();
        return host.lastMessage().text.rfind("Ripristino terminato", 0) == 0;
    };
    const ambtest::FolderSnapshot before(root());
    bool replacedSeen = false;
    const int changes = ambtest::killedAtEachChange(
        before, [&] { openOnTheInternalCopy(); }, work,
        [&] {
            bool replaced = false;
            for (const auto& [name, bytes] : live) {
                const std::string now = readBytes(companyFile(name));
                EXPECT_TRUE(now == bytes || now == copy.at(name)) << name;
                replaced = replaced || now != bytes;
            }
            if (replaced) {
                replacedSeen = true;
                ASSERT_EQ(asides().size(), 1u);
                for (const auto& [name, bytes] : live)
                    EXPECT_EQ(readBytes(asides()[0] + "/" + name), bytes) << name;
            }
            const std::string movedPdf =
                asides().empty() ? std::string() : asides()[0] + "/documenti-annullati/ftr2.pdf";
            // Where a folder keeps its names only once flushed, a power cut between the flushes
            // of the two folders of the move keeps the PDF in both, whole: never in neither.
            const bool inPlace = exists(undonePdf);
            const bool aside = !movedPdf.empty() && exists(movedPdf);
            EXPECT_TRUE(inPlace || aside);
            if (inPlace) {
                EXPECT_EQ(readBytes(undonePdf), "pdf 2");
            }
            if (aside) {
                EXPECT_EQ(readBytes(movedPdf), "pdf 2");
            }
            // The restore made again.
            host.clearMessages();
            openOnTheInternalCopy();
            EXPECT_TRUE(work()) << host.lastMessage().text;
            for (const auto& [name, bytes] : copy)
                EXPECT_EQ(readBytes(companyFile(name)), bytes) << name;
            company.zularip().unload();
        });
    EXPECT_GE(changes, 10);
    EXPECT_TRUE(replacedSeen);
}

} // namespace amb::company::test
