// The export kit over company archives: the window's rows and marks, the exports of the nine
// archives compared with files written by hand, the lookups that find nothing, the refusals
// (no name, no field, a missing archive, an unreadable one, a number too wide), and an outside
// reader of the comma-separated file.

#include "kits/ambkexp/tests/ambkexp_fixture.h"

#include "common/records/account.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"

#include <cstring>

namespace {

using namespace amb::records;

// A record of `length` bytes as an archive holds it, written by hand at its offsets.
class Bytes
{
public:
    // Bytes not written stay blank. An Integer left that way would read as 0x2020, which is 8224
    // and not 0, so a record builder has to set each Integer the kit reads.
    explicit Bytes(int length) : b_(static_cast<size_t>(length), ' ') {}
    // The offset counts from 0. As many bytes are replaced as are written, so the record keeps its
    // length provided the text ends inside it; a text running past the end would lengthen the
    // string and shift the records appended after it.
    Bytes& text(int offset, std::string_view cp1252)
    {
        b_.replace(static_cast<size_t>(offset), cp1252.size(), cp1252);
        return *this;
    }
    // Copies the two bytes in the machine's own order, with no check of the offset: offset + 2
    // must not exceed the record length.
    Bytes& integer(int offset, int16_t v)
    {
        std::memcpy(&b_[static_cast<size_t>(offset)], &v, 2);
        return *this;
    }
    // Same precondition as integer(), for the eight bytes of a Double.
    Bytes& number(int offset, double v)
    {
        std::memcpy(&b_[static_cast<size_t>(offset)], &v, 8);
        return *this;
    }
    const std::string& str() const { return b_; }

private:
    std::string b_;
};

// A customer record with every Integer the kit reads at 0.
Bytes cliente(std::string_view nome, std::string_view citta, int16_t pagamento, int16_t sconto1)
{
    // The record is 752 bytes long, so the Integer at 750 is its last two bytes. That one is the
    // deletion mark: SetUp sets it to 1 on one customer, and the exports leave that customer out.
    Bytes b(752);
    b.text(0, nome).text(120, citta).integer(584, pagamento).integer(586, 0);
    b.integer(588, sconto1).integer(590, 0).integer(750, 0);
    return b;
}

std::string spazi(int n)
{
    return std::string(static_cast<size_t>(n), ' ');
}

class ExportKitOnCustomers : public ExportKit
{
public:
    void SetUp() override
    {
        ExportKit::SetUp();
        // Table 5 holds the payment modes. Only entries 1 and 3 get a text, so a customer with
        // mode 75 or 0 has nothing to find.
        writeTables([](amb::archives::CodeTables& t) {
            t.setCell(5, 1, 0, "CONTANTI");
            t.setCell(5, 3, 0, "RIMESSA DIRETTA");
        });
        // Four records back to back: an ordinary customer; one with quotes, an accented letter (E0
        // in the Windows code page) and an unknown payment mode; a deleted one; one with no
        // payment mode. Exports of this archive therefore give three lines, and the third comes
        // from record 4.
        std::string cli = cliente("ROSSI", "MILANO", 3, 0).str();
        cli += cliente("ROSSI \"R\"", "Citt\xE0 di Castello", 75, 5).str();
        cli += cliente("\xFFVERDI", "TORINO", 1, 0).integer(750, 1).str();
        cli += cliente("BIANCHI", "ROMA", 0, 0).str();
        writeBytes(companyFile("ambrelo.cli"), cli);
        // The counter has to cover all four records, the deleted one included: it counts positions
        // in the archive, not customers still in use.
        setCount(Slot::Clienti, 4);
    }
};

TEST_F(ExportKitOnCustomers, TheWindowShowsTheCataloguesAndKeepsTheMarksOfTheirEntries)
{
    startKit();
    ambkexp::Ambkexp& w = window();
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), "Kit esportazione archivi");
    ASSERT_EQ(w.Combo1.listCount(), 9);
    EXPECT_EQ(w.Combo1.list(0), "Archivio clienti");
    EXPECT_EQ(w.Combo1.list(8), "Archivio movimenti contabili");
    EXPECT_EQ(w.Combo1.listIndex(), 0);
    EXPECT_EQ(w.voce[0].caption(), "Nominativo riga 1");
    EXPECT_EQ(w.voce[6].caption(), "Destinazione riga 2");
    // The scroll value is the entry shown in the first of seven rows, so the highest value is the
    // number of entries less 6: 24 means 30 customer fields, and at 24 the last row shows entry
    // 30.
    EXPECT_EQ(w.VScroll1.max(), 24);
    EXPECT_TRUE(w.tipofile[0].value());
    EXPECT_EQ(w.Text2[5].text(), " ");
    EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});

    w.expo[2].setValue(forms::CheckBox::Checked); // entry 3, "Indirizzo"
    w.VScroll1.setValue(10);
    EXPECT_EQ(w.voce[0].caption(), "Città destinazione");
    EXPECT_EQ(w.expo[0].value(), forms::CheckBox::Unchecked);
    w.VScroll1.setValue(24);
    EXPECT_EQ(w.voce[6].caption(), "Vettore riga 3");
    // Back at the top, row 2 shows entry 3 again and its tick returns. The mark belongs to the
    // entry, in campi[2] counted from 0, and the check box only displays it.
    w.VScroll1.setValue(1);
    EXPECT_EQ(w.expo[2].value(), forms::CheckBox::Checked);
    EXPECT_EQ(w.campi[2].esporta, "1");

    // Another archive: its catalogue from entry 1, every mark clear.
    w.Combo1.userSelect(3);
    EXPECT_EQ(w.voce[0].caption(), "Codice conto");
    // Eight entries, 2 + 6. The last two have no label, which is why row 6, showing entry 7 here,
    // has an empty caption.
    EXPECT_EQ(w.VScroll1.max(), 2);
    EXPECT_EQ(w.voce[6].caption(), "");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(w.expo[i].value(), forms::CheckBox::Unchecked) << i;
    // Coming back to the customers does not bring the old tick back: each change of archive starts
    // with no marks.
    w.Combo1.userSelect(0);
    EXPECT_EQ(w.expo[2].value(), forms::CheckBox::Unchecked);
    w.Combo1.userSelect(4);
    // By the same sum, 71 stands for 77 fields of the issued invoices and, below, 51 for 57 fields
    // of the receipts.
    EXPECT_EQ(w.VScroll1.max(), 71);
    w.Combo1.userSelect(5);
    EXPECT_EQ(w.VScroll1.max(), 51);
    EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});

    // Enter moves along the boxes and stops in the last.
    w.Text2[0].setFocus();
    w.Text2[0].pressKey(13);
    EXPECT_EQ(w.activeControl(), &w.Text2[1]);
    w.Text2[5].setFocus();
    w.Text2[5].pressKey(13);
    EXPECT_EQ(w.activeControl(), &w.Text2[5]);
}

TEST_F(ExportKitOnCustomers, TheCustomersInTheThreeLayouts)
{
    startKit();
    const std::string crlf = "\r\n";
    // Fields 1, 5, 17 and 23 are name, city, payment mode and a discount. The discount is exported
    // as a text, so it is quoted here and padded with blanks, not zeros, in the fixed layout.
    EXPECT_EQ(exportFields(0, {1, 5, 17, 23}), esportato());
    EXPECT_EQ(host.lastMessage().title, "Esportazione dati");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Information); // a success, no warning
    // The payment mode 75 has no entry: empty, not the mode of the customer before.
    EXPECT_EQ(readBytes(exportPath()),
              "\"ROSSI\",\"MILANO\",\"RIMESSA DIRETTA\",\"0\"" + crlf +
                  "\"ROSSI \"\"R\"\"\",\"Citt\xE0 di Castello\",\"\",\"5\"" + crlf +
                  "\"BIANCHI\",\"ROMA\",\"\",\"0\"" + crlf);

    // Only the layout changes; the ticks and the file name stay from the export before. The widths
    // are 40, 40, 40 and 5, and the accented letter takes one byte, so "Città di Castello" is 17
    // bytes and 23 blanks.
    window().tipofile[1].setValue(true);
    window().bottone[ambkexp::bottoneEsporta].click();
    EXPECT_EQ(readBytes(exportPath()),
              "ROSSI" + spazi(35) + "MILANO" + spazi(34) + "RIMESSA DIRETTA" + spazi(25) + "0    " +
                  crlf + "ROSSI \"R\"" + spazi(31) + "Citt\xE0 di Castello" + spazi(23) +
                  spazi(40) + "5    " + crlf + "BIANCHI" + spazi(33) + "ROMA" + spazi(36) +
                  spazi(40) + "0    " + crlf);

    // Boxes 1 and 2 surround texts, 3 and 4 surround numbers, 5 separates fields. Each opens with
    // one blank, so the first four must be emptied to leave the separator alone. In this layout a
    // quote inside a text is not doubled.
    window().tipofile[2].setValue(true);
    for (int i = 1; i <= 4; ++i)
        window().Text2[i].setText("");
    window().Text2[5].setText(";");
    window().bottone[ambkexp::bottoneEsporta].click();
    EXPECT_EQ(readBytes(exportPath()), "ROSSI;MILANO;RIMESSA DIRETTA;0" + crlf +
                                           "ROSSI \"R\";Citt\xE0 di Castello;;5" + crlf +
                                           "BIANCHI;ROMA;;0" + crlf);
}

TEST_F(ExportKitOnCustomers, PythonsCsvReaderReadsTheFileBackFieldForField)
{
    AMB_NEED_TOOLS("python3", "iconv");
    startKit();
    // The newline inside the Python text is needed, because a for statement cannot follow an
    // import on the same line after a semicolon. The empty payment mode shows as a bar at the end
    // of the line.
    exportFields(0, {1, 5, 17});
    const auto out = ambtest::runCommand(
        "iconv -f CP1252 -t UTF-8 '" + exportPath() +
        "' | python3 -c \"import csv,sys\nfor r in csv.reader(sys.stdin): print('|'.join(r))\"");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.lines,
              (std::vector<std::string>{"ROSSI|MILANO|RIMESSA DIRETTA",
                                        "ROSSI \"R\"|Città di Castello|", "BIANCHI|ROMA|"}));
}

TEST_F(ExportKitOnCustomers, AwkFindsEveryFixedLineAtTheSumOfItsWidths)
{
    AMB_NEED_TOOLS("awk");
    startKit();
    // Layout 1 is the fixed one. awk drops the line feed but counts the carriage return, and the C
    // locale makes length() count bytes, so the accented letter counts as one.
    exportFields(0, {1, 4, 5, 14, 22}, 1);
    // 40 + 5 + 40 + 15 + 1 characters and CR, bytes of the Windows code page.
    const auto out =
        ambtest::runCommand("LC_ALL=C awk '{ print length($0) }' '" + exportPath() + "'");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.lines, (std::vector<std::string>{"102", "102", "102"}));
}

TEST_F(ExportKitOnCustomers, TheFileDialogFillsTheNameBoxAndALeftDialogEmptiesIt)
{
    startKit();
    ambkexp::Ambkexp& w = window();
    // The host's answer has to be set before the click, since the dialog is answered while the
    // click is being handled.
    host.cancelFile();
    w.bottone[ambkexp::bottoneFile].click();
    EXPECT_EQ(w.Text2[0].text(), "");
    host.answerFile(exportPath());
    w.bottone[ambkexp::bottoneFile].click();
    EXPECT_EQ(w.Text2[0].text(), exportPath());
    w.expo[0].setValue(forms::CheckBox::Checked);
    w.bottone[ambkexp::bottoneEsporta].click();
    EXPECT_EQ(readBytes(exportPath()), "\"ROSSI\"\r\n\"ROSSI \"\"R\"\"\"\r\n\"BIANCHI\"\r\n");
}

TEST_F(ExportKitOnCustomers, AnExportIsRefusedWithoutAFileNameOrAField)
{
    startKit();
    ambkexp::Ambkexp& w = window();
    // A field is ticked first, so the missing file name is the only thing left to refuse.
    w.expo[0].setValue(forms::CheckBox::Checked);
    host.clearMessages();
    w.bottone[ambkexp::bottoneEsporta].click();
    EXPECT_EQ(host.lastMessage().text, "Non è stato impostato il nome del file da creare");

    // The two unlabelled account rows have no width.
    EXPECT_EQ(exportFields(3, {7, 8}), "Non è stato selezionato alcun campo da esportare");
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    // Both refusals come before the output file is opened, so nothing appears on disk.
    EXPECT_FALSE(exists(exportPath()));
}

TEST_F(ExportKitOnCustomers, AFileThatCannotBeCreatedIsSaidWithItsName)
{
    startKit();
    ambkexp::Ambkexp& w = window();
    w.expo[0].setValue(forms::CheckBox::Checked);
    const std::string path = root() + "/nessuna/cartella/clienti.txt";
    w.Text2[0].setText(path);
    host.clearMessages();
    w.bottone[ambkexp::bottoneEsporta].click();
    // Only the beginning of the message is compared, because an error description follows it;
    // rfind with position 0 tests for a prefix. The path is then looked for anywhere in the text.
    const std::string m = host.lastMessage().text;
    EXPECT_EQ(m.rfind("Non è stato possibile aprire il file selezionato. Il nome attribuito "
                      "potrebbe essere non valido. Errore",
                      0),
              0u)
        << m;
    EXPECT_NE(m.find(path), std::string::npos) << m;
    EXPECT_FALSE(exists(path));
}

TEST_F(ExportKit, AMissingArchiveExportsNothingAndIsNotCreated)
{
    setCount(Slot::Clienti, 0);
    startKit();
    EXPECT_EQ(exportFields(0, {1}), "L'archivio " + companyFile("ambrelo.cli") +
                                        " non esiste: non è stato esportato alcun record");
    // Neither file may appear: the archive is opened for reading, which does not create it, and
    // the export ends before it writes its output.
    EXPECT_FALSE(exists(exportPath()));
    EXPECT_FALSE(exists(companyFile("ambrelo.cli")));
}

TEST_F(ExportKit, AnUnreadableArchiveStopsTheExportNamingIt)
{
    setCount(Slot::Clienti, 2);
    vb::Err err;
    // A folder bearing the archive's name makes the path exist while it cannot be opened as a
    // file, which separates this case from the missing archive.
    ASSERT_TRUE(vb::makeFolder(err, companyFile("ambrelo.cli")));
    // An earlier export with known contents: the failed one must leave these bytes as they are,
    // not empty or replace the file.
    writeBytes(exportPath(), "prima\r\n");
    startKit();
    const std::string m = exportFields(0, {1});
    EXPECT_NE(m.find(companyFile("ambrelo.cli")), std::string::npos) << m;
    EXPECT_NE(m.find(exportPath() + " non è stato creato"), std::string::npos) << m;
    EXPECT_EQ(readBytes(exportPath()), "prima\r\n");
}

TEST_F(ExportKit, ArticlesNumbersAndVatTextsAndANumberTooWideForItsWidth)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setCell(1, 1, 0, "22");
        t.setCell(3, 1, 0, "ES. ART. 10");
    });
    // VAT code 13 takes its text from table 3, entry 1. Code 30 on the second article finds no
    // text and must give an empty one, not the text of the article before.
    putArticle(1, "A1", 0, [](RecArticolo& a) {
        a.prezzo1 = 0.5;
        a.prezzo2 = -2;
        a.prezzoacquisto = 1234.25;
        a.codiceiva = 13;
    });
    putArticle(2, "A2", 0, [](RecArticolo& a) {
        a.prezzo1 = 0;
        a.prezzo2 = 1250;
        a.prezzoacquisto = 0;
        a.codiceiva = 30;
    });
    startKit();
    // Prices are numbers, so they are written without quotes and with no zero before the point:
    // 0.5 gives .5.
    EXPECT_EQ(exportFields(2, {1, 6, 7, 8, 9}), esportato());
    EXPECT_EQ(readBytes(exportPath()),
              "\"A1\",\"ES. ART. 10\",.5,-2,1234.25\r\n\"A2\",\"\",0,1250,0\r\n");
    // In the fixed layout the code takes 15 characters, the VAT text 16 and each price 9, filled
    // with zeros on the left. The sign is not moved to the front: -2 becomes 0000000-2, and .5
    // becomes 0000000.5.
    window().tipofile[1].setValue(true);
    window().bottone[ambkexp::bottoneEsporta].click();
    EXPECT_EQ(readBytes(exportPath()),
              "A1" + spazi(13) + "ES. ART. 10     0000000.50000000-2001234.25\r\n" + "A2" +
                  spazi(13) + spazi(16) + "000000000000001250000000000\r\n");

    // Eleven digits cannot fit in 9. Articles 1 and 2 fit, so the export stops after two good
    // records, when part of the output has already been prepared.
    putArticle(3, "A3", 0, [](RecArticolo& a) { a.prezzo1 = 12345678901; });
    vb::Err err;
    // Taken after the last good export, so any file added to the folder by the interrupted one
    // shows as a difference.
    const std::vector<std::string> before = vb::listFolder(err, root(), "*");
    host.clearMessages();
    window().bottone[ambkexp::bottoneEsporta].click();
    EXPECT_EQ(host.lastMessage().text,
              "Il campo \"Prezzo vendita 1\" del record 3 del file " + companyFile("ambrelo.art") +
                  " vale 12345678901, più di 9 caratteri: l'esportazione è stata interrotta: il "
                  "file " +
                  exportPath() + " non è stato creato");
    // The file of the export before stays as it was, and no work copy is left beside it.
    EXPECT_EQ(readBytes(exportPath()).substr(0, 2), "A1");
    EXPECT_EQ(vb::listFolder(err, root(), "*"), before);
    EXPECT_FALSE(err);
}

TEST_F(ExportKit, SuppliersTakeTheirPaymentModeFromItsTextAndTheirOwnBankData)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setCell(5, 2, 0, "BONIFICO 30 GG");
        t.setCell(5, 7, 0, "RIBA 60 GG");
    });
    // A supplier's payment mode is stored as text and converted to a table entry: "7" finds entry
    // 7 and "2.5" lands on entry 2. An empty text, one that is not a number, or an entry without a
    // text gives an empty field.
    const struct
    {
        const char* pagamento;
        const char* atteso;
    } cases[] = {{"7", "RIBA 60 GG"}, {"", ""}, {"2.5", "BONIFICO 30 GG"}, {"75", ""}, {"x", ""}};
    // n is the record number and is also written into the name and the bank, so a line built from
    // the wrong record would be noticed.
    long n = 0;
    for (const auto& c : cases) {
        ++n;
        putSupplier(n, "FORNITORE " + std::to_string(n), [&](RecFornitore& f) {
            f.pagamento = c.pagamento;
            f.banca = "BANCA " + std::to_string(n);
            f.cin = "X";
            f.email = "un.indirizzo.lungo.trenta@es.it";
        });
    }
    startKit();
    exportFields(1, {1, 14, 17, 18, 22});
    std::string atteso;
    for (long k = 1; k <= n; ++k)
        atteso += "\"FORNITORE " + std::to_string(k) + "\",\"un.indirizzo.lungo.trenta@es.it\",\"" +
                  cases[k - 1].atteso + "\",\"BANCA " + std::to_string(k) + "\",\"X\"\r\n";
    EXPECT_EQ(readBytes(exportPath()), atteso);
    // At fixed width the address keeps its first 15 characters.
    window().tipofile[1].setValue(true);
    window().bottone[ambkexp::bottoneEsporta].click();
    EXPECT_EQ(readBytes(exportPath()).substr(40, 15), "un.indirizzo.lu");
}

TEST_F(ExportKit, TheChartOfAccountsWithItsCodesInThreeLevels)
{
    // Stored as eight digits and exported as 2.2.4: 51010001 becomes 51.01.0001. The second code
    // is lower than the first, yet the lines follow the order of the records.
    putAccounts({"51010001", "01020003"});
    startKit();
    // The scroll stops at 2 for this archive, so entry 3 is ticked in row 1 and entry 7 in row 5.
    // Entry 7, which alone counts as no selection, comes out as an empty text beside fields that
    // have a width.
    exportFields(3, {1, 2, 3, 7});
    EXPECT_EQ(readBytes(exportPath()),
              "\"51.01.0001\",\"CONTO 1\",0,\"\"\r\n\"01.02.0003\",\"CONTO 2\",0,\"\"\r\n");
}

class ExportKitOnDocuments : public ExportKit
{
public:
    void SetUp() override
    {
        ExportKit::SetUp();
        // Issued invoices take their rate texts from table 1, received ones from table 2, and the
        // received ones find their exemption text in table 4. The three texts differ, so a lookup
        // in the wrong table changes the output.
        writeTables([](amb::archives::CodeTables& t) {
            t.setCell(1, 1, 0, "22");
            t.setCell(2, 1, 0, "10");
            t.setCell(4, 1, 0, "ART.15");
        });
        // Customer and supplier share number 1: the name in the output tells which of the two
        // archives was read.
        putCustomer(1, "ROSSI");
        putSupplier(1, "FORNITORE UNO");
    }
    // tipo goes into notacredito: 1 turns the amounts negative, while 0 and 7 leave them as they
    // are. Only the first element of the amount arrays is set. Dates are year, month, day.
    static RecFattura fattura(const char* numero, int16_t cliente, int16_t tipo, double imponibile,
                              double iva)
    {
        RecFattura f;
        f.numero = numero;
        f.numcli = cliente;
        f.notacredito = tipo;
        f.dataemissione = "20260315";
        f.dataregistrazione = "20260316";
        f.imponibile[0] = imponibile;
        f.imposta[0] = iva;
        return f;
    }
};

TEST_F(ExportKitOnDocuments, InvoicesWithACreditNoteAndAnInvoiceOfKindSeven)
{
    RecFattura f1 = fattura("1", 1, 0, 100, 22);
    f1.rata[0] = 132;
    // Due dates are stored as day, month, year, unlike the dates of the document. One left blank
    // comes out as "/  /": the separators are put in and the outer blanks trimmed.
    f1.scadenza[0] = "15042026";
    writeRecord("ambrelo.fte", 1, f1);
    writeRecord("ambrelo.fte", 2, fattura("2", 0, 1, 100, 22));
    writeRecord("ambrelo.fte", 3, fattura("3", 1, 7, 50, 0));
    RecFattura cancellata = fattura("4", 1, 0, 10, 0);
    cancellata.eliminata = 1;
    writeRecord("ambrelo.fte", 4, cancellata);
    // The second part of an invoice lies in its own archive under the same record number. Its 10
    // is added to the taxable total of invoice 1: 100 + 10 = 110, and 132 with the tax of 22.
    RecFattura2 s1;
    s1.imponibile[0] = 10;
    writeRecord("ambrelo.f2e", 1, s1);
    // Record 2 is skipped, so invoice 2 has no second part of its own. Its amounts there must come
    // out as 0, not as the 10 of invoice 1.
    writeRecord("ambrelo.f2e", 3, RecFattura2{});
    // Counts the deleted fourth invoice too, so that it is reached and left out because of its
    // mark.
    setCount(Slot::FattureEmesse, 4);
    startKit();
    EXPECT_EQ(exportFields(4, {1, 2, 3, 4, 5, 6, 7, 8, 30, 66, 67, 74, 75, 76, 77}),
              esportato());
    EXPECT_EQ(readBytes(exportPath()),
              "\"1\",\"15/03/2026\",\"Fattura\",\"16/03/2026\",\"ROSSI\",100,\"22\",22,10,132,"
              "\"15/04/2026\",110,22,0,132\r\n"
              "\"2\",\"15/03/2026\",\"Nota credito\",\"16/03/2026\",\"\",-100,\"22\",-22,0,0,"
              "\"/  /\",-100,-22,0,-122\r\n"
              "\"3\",\"15/03/2026\",\"Fattura\",\"16/03/2026\",\"ROSSI\",50,\"22\",0,0,0,"
              "\"/  /\",50,0,0,50\r\n");

    window().tipofile[2].setValue(true);
    // The quote goes only into the two boxes for texts. The VAT rate is quoted like the names,
    // since it is a text taken from a table, and the amounts stay bare.
    for (int i = 1; i <= 4; ++i)
        window().Text2[i].setText(i <= 2 ? "'" : "");
    window().Text2[5].setText(";");
    window().bottone[ambkexp::bottoneEsporta].click();
    EXPECT_EQ(readBytes(exportPath()),
              "'1';'15/03/2026';'Fattura';'16/03/2026';'ROSSI';100;'22';22;10;132;'15/04/2026';"
              "110;22;0;132\r\n"
              "'2';'15/03/2026';'Nota credito';'16/03/2026';'';-100;'22';-22;0;0;'/  /';-100;-22;"
              "0;-122\r\n"
              "'3';'15/03/2026';'Fattura';'16/03/2026';'ROSSI';50;'22';0;0;0;'/  /';50;0;0;50\r\n");

    window().tipofile[1].setValue(true);
    window().bottone[ambkexp::bottoneEsporta].click();
    const std::string testo = readBytes(exportPath());
    EXPECT_EQ(testo.substr(0, 50), "1         15/03/2026Fattura   16/03/2026ROSSI     ");
    // Skips the first line and its CR LF. The first five fields are 10 wide, so "Nota credito"
    // loses two letters, the missing customer leaves 10 blanks, and the amount -100 follows in 9
    // characters.
    const std::string seconda = testo.substr(testo.find("\r\n") + 2);
    EXPECT_EQ(seconda.substr(0, 59), "2         15/03/2026Nota credi16/03/2026          00000-100");
}

TEST_F(ExportKitOnDocuments, ReceivedInvoicesAndReceiptsTakeTheirOwnPartyAndTables)
{
    writeRecord("ambrelo.ftr", 1, fattura("A7", 1, 0, 200, 20));
    writeRecord("ambrelo.f2r", 1, RecFattura2{});
    setCount(Slot::FattureRicevute, 1);
    // Kind 1 on a receipt does not change its description, which stays "Ricevuta fiscale", but it
    // does negate the amounts: -30 and -5, with a total of -35.
    RecFattura r = fattura("R1", 1, 1, 30, 0);
    r.esente[0] = 5;
    writeRecord("ambrelo.ric", 1, r);
    setCount(Slot::RicevuteFiscali, 1);
    startKit();
    exportFields(6, {1, 3, 5, 6, 7, 42, 43});
    EXPECT_EQ(readBytes(exportPath()),
              "\"A7\",\"Fattura\",\"FORNITORE UNO\",200,\"10\",0,\"ART.15\"\r\n");
    window().Combo1.userSelect(0);
    // Receipts: 57 fields, the exempt amounts from field 30, the totals last.
    EXPECT_EQ(exportFields(5, {1, 3, 5, 6, 30, 57}), esportato());
    EXPECT_EQ(readBytes(exportPath()), "\"R1\",\"Ricevuta fiscale\",\"ROSSI\",-30,-5,-35\r\n");
}

TEST_F(ExportKitOnDocuments, JournalEntriesAndWarehouseMovements)
{
    RecMovimento m;
    m.data = "20260110";
    m.descrizione = "INCASSO FATTURA 1 ROSSI";
    m.documento = "FT 1";
    // Sign 0 puts the amount in the debit column and 1 in the credit column; the other column
    // stays empty. The unused third row has sign 0 and amount 0, so it gives an account of bare
    // points, a 0 and an empty credit, hence the comma ending the line.
    m.segno1 = 0;
    m.conto1 = "01010001";
    m.importo1 = 122;
    m.segno2 = 1;
    m.conto2 = "51010001";
    m.importo2 = 122;
    writeRecord("ambrelo.gio", 1, m);
    setCount(Slot::MovimentiContabili, 1);
    putArticle(1, "A1", 0);
    auto movimento = [](int16_t tipo, int16_t anagrafica, double q) {
        RecMovMag x;
        x.data = "20260201";
        x.articolo = 1;
        x.anagrafica = anagrafica;
        x.tipo = tipo;
        x.quantita = q;
        x.prezzo = 2.5;
        return x;
    };
    // Kind 0 puts the quantity in field 6, kinds 1 and 2 in field 7. Only kind 1 shows the
    // customer's name here: the third movement also carries number 1, but its name stays empty.
    writeRecord("ambrelo.mag", 1, movimento(0, 0, 5));
    writeRecord("ambrelo.mag", 2, movimento(1, 1, 3));
    writeRecord("ambrelo.mag", 3, movimento(2, 1, 1));
    setCount(Slot::MovimentiMagazzino, 3);
    startKit();
    exportFields(8, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(readBytes(exportPath()),
              "\"10/01/2026\",\"INCASSO FATTURA 1 ROSSI\",\"01.01.0001\",122,,\"51.01.0001\",,"
              "122,\".  .\",0,\r\n");
    window().tipofile[1].setValue(true);
    window().bottone[ambkexp::bottoneEsporta].click();
    // An empty amount is a number: zeros in the fixed layout.
    EXPECT_EQ(readBytes(exportPath()), "10/01/2026INCASSO FA01.01.0001000000122000000000"
                                       "51.01.0001000000000000000122.  .      000000000000000000"
                                       "\r\n");

    window().tipofile[0].setValue(true);
    window().Combo1.userSelect(0);
    exportFields(7, {1, 4, 6, 7, 8, 9});
    EXPECT_EQ(readBytes(exportPath()), "\"01/02/2026\",\"A1\",5,,2.5,\"\"\r\n"
                                       "\"01/02/2026\",\"A1\",,3,2.5,\"ROSSI\"\r\n"
                                       "\"01/02/2026\",\"A1\",,1,2.5,\"\"\r\n");
}

TEST_F(ExportKit, CompanySevenReadsItsOwnTablesAndArchives)
{
    // Company 7 gets a payment mode at an entry the other tests leave unused, so its text can only
    // come from this company's own tables.
    installation().addCompany(7, "SETTE SRL");
    amb::archives::CodeTables t;
    t.setCell(5, 45, 0, "RIBA 45");
    t.setCell(3, 9, 0, "ESENZIONE 9");
    t.setCell(2, 16, 0, "4");
    vb::Err err;
    ASSERT_TRUE(t.scrivitabelle(companyFile("ambrelo.tab", 7), err));
    RecCliente c;
    c.ragsoc1 = "SETTE";
    c.pagamento = 45;
    vb::Archive<RecCliente> cli(err);
    ASSERT_TRUE(cli.open(companyFile("ambrelo.cli", 7)));
    ASSERT_TRUE(cli.put(1, c));
    // Both archives are closed before the kit starts, so that it opens files already written in
    // full.
    cli.close();
    vb::Archive<RecContatore> tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot", 7)));
    RecContatore uno;
    uno.count = 1;
    // Record 1 of the counters archive holds the number of customers; without it the kit would not
    // know that there is one to read.
    ASSERT_TRUE(tot.put(1, uno));
    tot.close();

    // startKit() passes company 0, so the module is started here with the arguments for company 7.
    ambtest::startModule(program, host, install(),
                         amb::launch::kitArguments(amb::launch::readTokens(install()), 7),
                         ambtest::Messages::Acknowledged);
    EXPECT_EQ(window().tabelle.tabpagamenti[45], "RIBA 45");
    // The texts of table 3 follow the 16 rates of table 1 in one list, so entry 9 is found at 16 +
    // 9 = 25. Entry 16 of table 2, checked next, keeps its own position.
    EXPECT_EQ(window().tabelle.tabivaemesse[25], "ESENZIONE 9");
    EXPECT_EQ(window().tabelle.tabivaricevute[16], "4");
    exportFields(0, {1, 17});
    EXPECT_EQ(readBytes(exportPath()), "\"SETTE\",\"RIBA 45\"\r\n");
}

TEST_F(ExportKit, AnOlderLaunchTokenEndsTheKitWithItsMessage)
{
    host.setAutoAcknowledge(true);
    auto tokens = amb::launch::readTokens(install());
    // The launch text is the token followed by the company in three digits. The program is built
    // directly because it ends during its start, and the message is acknowledged by the host.
    program = std::make_unique<ambkexp::Program>(host, install(), tokens.older + "000");
    program->start();
    EXPECT_EQ(host.lastMessage().text,
              "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione");
    EXPECT_TRUE(program->app().quitting());
}

} // namespace
