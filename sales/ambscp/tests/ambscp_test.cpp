// The three windows of the service sheets program: the customer found in name order, by name
// or in the list and a deleted one refused; the services table stored over what another program
// stored meanwhile; the sheet filled from the table, stored into the customer's block, cleared
// and printed.

#include "sales/ambscp/tests/ambscp_fixture.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/rows_file.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using forms::MsgResult;
using ServiceSheets = ambtest::ServiceSheetsTest;
using amb::records::RecScheda;

// The 500 lines of a services table file, CR LF each, all empty but those given (line number
// from 1).
std::string tableFile(const std::vector<std::pair<int, std::string>>& lines)
{
    std::vector<std::string> all(500);
    for (const auto& [n, text] : lines)
        all[static_cast<size_t>(n - 1)] = text;
    std::string out;
    for (const std::string& l : all)
        out += l + "\r\n";
    return out;
}

// A sheet record laid down by hand, byte by byte: date, description, expenses,
// advance and fee as little-endian doubles, the marker.
std::string sheetRecord(const std::string& date, const std::string& text, double spese,
                        double anticipazioni, double onorari, int16_t marker = 99)
{
    auto pad = [](const std::string& s, size_t n) {
        return (s + std::string(n, ' ')).substr(0, n);
    };
    std::string r = pad(date, 10) + pad(text, 50);
    for (double d : {spese, anticipazioni, onorari})
        r.append(reinterpret_cast<const char*>(&d), 8);
    r.append(reinterpret_cast<const char*>(&marker), 2);
    return r;
}

std::vector<std::string> printedTexts(const forms::PrintJob& job)
{
    std::vector<std::string> texts;
    for (const forms::PrintPage& page : job.pages)
        for (const forms::PrintOp& op : page.ops)
            if (const auto* t = std::get_if<forms::TextOp>(&op))
                texts.push_back(vb::trim(t->text));
    return texts;
}

bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(ServiceSheets, TheCustomerIsFoundByNameOrInTheListAndADeletedOneHasNoSheet)
{
    threeCustomers();
    amb::records::RecCliente rossi = readRecord<amb::records::RecCliente>("ambrelo.cli", 1);
    rossi.ragsoc1 = "*ROSSI MARIO";
    rossi.eliminato = 1;
    writeRecord("ambrelo.cli", 1, rossi);
    startProgram();
    // The first in name order at the start.
    EXPECT_EQ(main().Text2[0].text(), "BIANCHI SRL");
    EXPECT_EQ(main().clienteattuale(), 2);
    main().nome.setText("ver");
    main().nome.pressKey(13);
    EXPECT_EQ(main().clienteattuale(), 3);
    EXPECT_EQ(main().HScroll1.value(), 3);
    EXPECT_EQ(main().nome.text(), "");
    main().nome.setText("NERI");
    main().b_cerca.click();
    EXPECT_EQ(host.lastMessage().text, "Anagrafica non trovata");
    EXPECT_EQ(main().clienteattuale(), 3);

    // The deleted customer shows without its mark and opens no sheet.
    main().HScroll1.setValue(2);
    EXPECT_EQ(main().Text2[0].text(), "ROSSI MARIO");
    EXPECT_TRUE(main().label2.visible());
    main().bottone[ambscp::bottoneScheda].click();
    EXPECT_FALSE(sheet().visible());
    EXPECT_TRUE(main().visible());

    // A name picked in the list is searched again; coming back from the table shows the first.
    main().b_lista.click();
    ASSERT_TRUE(program->ambsel().visible());
    EXPECT_EQ(program->chiamante, ambscp::codiceAmbscp);
    int row = 0;
    for (int r = 1; r < program->ambsel().elenco.rows(); ++r)
        if (vb::trim(program->ambsel().elenco.textMatrix(r, 0)) == "VERDI SNC")
            row = r;
    ASSERT_GT(row, 0);
    program->ambsel().elenco.userClickCell(row, 0);
    EXPECT_EQ(program->chiamante, 0);
    EXPECT_EQ(main().clienteattuale(), 3);
    EXPECT_FALSE(main().label2.visible());
    main().bottone[ambscp::bottoneTabella].click();
    ASSERT_TRUE(table().visible());
    EXPECT_FALSE(main().visible());
    table().comando[ambscp::comandoChiudi].click();
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(main().clienteattuale(), 2);
}

// The customer window shows the customer at the bar's position, and the sheet carries its name:
// a customer that cannot be read is said naming its file, the boxes stay blank and there is no
// customer to open a sheet for. Readable again, the sheet opens on it.
TEST_F(ServiceSheets, ACustomerThatCannotBeReadIsSaidAndOpensNoSheet)
{
    threeCustomers();
    startProgram();
    vb::RandomFile& cli = program->files().cli.file();
    ambtest::failReads(cli);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    main().HScroll1.setValue(3);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    EXPECT_EQ(main().Text2[0].text(), "");
    EXPECT_EQ(main().clienteattuale(), 0);
    host.clearMessages();
    main().bottone[ambscp::bottoneScheda].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_FALSE(sheet().visible());
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(cli.err());
    ASSERT_TRUE(cli.open(cli.path())); // reads again
    host.setAutoAcknowledge(false);
    main().HScroll1.setValue(1);
    openSheet(3);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(sheet().nomecliente(), "VERDI SNC");
}

TEST_F(ServiceSheets, TheTableIsStoredAsItsFiveHundredLinesAndAFailedStoreKeepsTheWindow)
{
    // A short file fills the first services; amounts reading 0 show and store empty.
    const std::string corto = "VISURA\r\nVisura camerale\r\n15\r\n0\r\nabc\r\n";
    writeBytes(companyFile("ambrelo.tpr"), corto);
    startProgram();
    main().bottone[ambscp::bottoneTabella].click();
    ASSERT_TRUE(table().visible());
    EXPECT_EQ(table().artic[0].text(), "VISURA");
    EXPECT_EQ(table().antic[0].text(), "15");
    EXPECT_EQ(table().spese[0].text(), "");
    EXPECT_EQ(table().prezzo[0].text(), "");
    // A service typed in row 2 of the view scrolled to service 10: service 11.
    table().VScroll1.setValue(10);
    table().artic[1].type("PARERE");
    table().ds[1].type("Parere scritto");
    table().prezzo[1].type("300,50");
    EXPECT_DOUBLE_EQ(amb::archives::valvirgola(table().tabella()[10].onorari), 300.5);
    // The store fails while the file cannot be made: told naming it, the window stays.
    const std::string tpr = companyFile("ambrelo.tpr");
    std::filesystem::remove(tpr);
    std::filesystem::create_directory(tpr);
    table().comando[ambscp::comandoMemorizza].click();
    EXPECT_NE(host.lastMessage().text.find("ambrelo.tpr"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_TRUE(table().visible());
    std::filesystem::remove(tpr);
    writeBytes(tpr, corto);
    table().comando[ambscp::comandoMemorizza].click();
    EXPECT_FALSE(table().visible());
    EXPECT_EQ(readBytes(tpr), tableFile({{1, "VISURA"},
                                         {2, "Visura camerale"},
                                         {3, "15"},
                                         {51, "PARERE"},
                                         {52, "Parere scritto"},
                                         {55, "300,50"}}));

    // An empty table stored is 500 empty lines.
    main().bottone[ambscp::bottoneTabella].click();
    for (int i = 0; i < 12; ++i)
        table().comando[ambscp::comandoElimina].click();
    table().comando[ambscp::comandoMemorizza].click();
    EXPECT_EQ(readBytes(tpr), tableFile({}));
}

TEST_F(ServiceSheets, AnInsertThatWouldDropTheLastServiceOrEntryIsRefused)
{
    startProgram();
    main().bottone[ambscp::bottoneTabella].click();
    table().artic[0].type("PRIMA");
    table().artic[1].setFocus();
    table().comando[ambscp::comandoInserisci].click();
    EXPECT_EQ(table().artic[1].text(), "");
    EXPECT_EQ(table().tabella()[0].riferimento, "PRIMA");
    // Service 100 holds something: the insert is refused and nothing moves.
    table().VScroll1.setValue(95);
    table().prezzo[5].type("10");
    table().VScroll1.setValue(1);
    table().artic[0].setFocus();
    host.clearMessages();
    table().comando[ambscp::comandoInserisci].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(table().tabella()[0].riferimento, "PRIMA");
    EXPECT_EQ(table().tabella()[99].onorari, "10");
    // Deleting service 100 only empties it.
    table().VScroll1.setValue(95);
    table().artic[5].setFocus();
    table().comando[ambscp::comandoElimina].click();
    EXPECT_EQ(table().tabella()[99].onorari, "");
    EXPECT_EQ(table().tabella()[0].riferimento, "PRIMA");
}

// The store puts the services the window changed over the table as another program left it
// meanwhile, each found by the service (inserts and deletes move lines): what the other stored
// stays; a service both changed is refused, named, nothing written, the window open.
TEST_F(ServiceSheets, TheTableStoresTheServicesItChangedOverWhatAnotherProgramStoredMeanwhile)
{
    using Lines = std::vector<std::pair<int, std::string>>;
    const Lines letta = {{1, "VISURA"},   {2, "Visura camerale"}, {5, "15"},
                         {6, "PARERE"},   {7, "Parere scritto"},  {10, "300"},
                         {11, "ACCESSO"}, {12, "Accesso atti"},   {15, "40"}};
    struct Case
    {
        const char* what;
        std::function<void(ambscp::Ambscpt&)> edit; // the window's edits, from line 1 at the top
        Lines theirs;                               // the file the other program stored
        Lines stored;                               // the file after the store; empty: refused
        const char* named;                          // the service the refusal names
    };
    const Case cases[] = {
        {"the other raised a fee the window did not touch",
         [](ambscp::Ambscpt& t) { t.prezzo[1].userEdit("350"); },
         {{1, "VISURA"},
          {2, "Visura camerale"},
          {5, "20"},
          {6, "PARERE"},
          {7, "Parere scritto"},
          {10, "300"},
          {11, "ACCESSO"},
          {12, "Accesso atti"},
          {15, "40"}},
         {{1, "VISURA"},
          {2, "Visura camerale"},
          {5, "20"},
          {6, "PARERE"},
          {7, "Parere scritto"},
          {10, "350"},
          {11, "ACCESSO"},
          {12, "Accesso atti"},
          {15, "40"}},
         nullptr},
        {"the other inserted a service first, the window deleted VISURA and changed ACCESSO",
         [](ambscp::Ambscpt& t) {
             t.artic[0].setFocus();
             t.comando[ambscp::comandoElimina].click();
             t.prezzo[1].userEdit("45");
         },
         {{1, "NUOVA"},
          {2, "Nuova prestazione"},
          {5, "10"},
          {6, "VISURA"},
          {7, "Visura camerale"},
          {10, "15"},
          {11, "PARERE"},
          {12, "Parere scritto"},
          {15, "300"},
          {16, "ACCESSO"},
          {17, "Accesso atti"},
          {20, "40"}},
         {{1, "NUOVA"},
          {2, "Nuova prestazione"},
          {5, "10"},
          {6, "PARERE"},
          {7, "Parere scritto"},
          {10, "300"},
          {11, "ACCESSO"},
          {12, "Accesso atti"},
          {15, "45"}},
         nullptr},
        {"the window inserted a service, the other deleted PARERE",
         [](ambscp::Ambscpt& t) {
             t.artic[1].setFocus();
             t.comando[ambscp::comandoInserisci].click();
             t.artic[1].userEdit("RICORSO");
         },
         {{1, "VISURA"},
          {2, "Visura camerale"},
          {5, "15"},
          {6, "ACCESSO"},
          {7, "Accesso atti"},
          {10, "40"}},
         {{1, "VISURA"},
          {2, "Visura camerale"},
          {5, "15"},
          {6, "RICORSO"},
          {11, "ACCESSO"},
          {12, "Accesso atti"},
          {15, "40"}},
         nullptr},
        {"both changed the fee of VISURA",
         [](ambscp::Ambscpt& t) { t.prezzo[0].userEdit("18"); },
         {{1, "VISURA"},
          {2, "Visura camerale"},
          {5, "20"},
          {6, "PARERE"},
          {7, "Parere scritto"},
          {10, "300"}},
         {},
         "La prestazione VISURA"},
        {"the window deleted the service whose description the other changed",
         [](ambscp::Ambscpt& t) {
             t.artic[1].setFocus();
             t.comando[ambscp::comandoElimina].click();
         },
         {{1, "VISURA"},
          {2, "Visura camerale"},
          {5, "15"},
          {6, "PARERE"},
          {7, "Parere orale"},
          {10, "300"}},
         {},
         "La prestazione PARERE"},
    };
    const std::string tpr = companyFile("ambrelo.tpr");
    startProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(tpr, tableFile(letta));
        main().bottone[ambscp::bottoneTabella].click();
        ASSERT_TRUE(table().visible());
        c.edit(table());
        writeBytes(tpr, tableFile(c.theirs));
        host.clearMessages();
        table().comando[ambscp::comandoMemorizza].click();
        if (c.named) {
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(host.lastMessage().text,
                      std::string(c.named) +
                          " è stata modificata da un altro programma mentre era aperta: le "
                          "modifiche non sono state memorizzate, per non cancellare quelle "
                          "dell'altro programma. Uscire dalla tabella e riaprirla per vedere le "
                          "prestazioni come sono ora.");
            EXPECT_TRUE(table().visible());
            EXPECT_EQ(readBytes(tpr), tableFile(c.theirs));
            table().comando[ambscp::comandoChiudi].click();
        } else {
            EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
            EXPECT_FALSE(table().visible());
            EXPECT_EQ(readBytes(tpr), tableFile(c.stored));
        }
    }
}

class SheetWindow : public ServiceSheets
{
protected:
    void SetUp() override
    {
        ServiceSheets::SetUp();
        threeCustomers();
        amb::archives::TabellaServizi t;
        std::string longText;
        for (int i = 0; i < 12; ++i)
            longText += "abcdefghi ";
        t[0] = {"LUNGA", longText, "12,50", "1.5", "100"};
        t[2] = {"PARERE", "Parere scritto", "", "", "300"};
        vb::Err err;
        ASSERT_TRUE(amb::archives::scriviservizi(err, companyFile("ambrelo.tpr"), t));
        // Customer 3 (VERDI) has entries 1 and 3 stored, and a record at 2 not marked.
        writeRecord("ambrelo.sch", RecScheda::record(3, 1),
                    RecScheda{"01/02/2024", "PRIMA", 5, 0, 0, RecScheda::voce});
        writeRecord("ambrelo.sch", RecScheda::record(3, 2),
                    RecScheda{"", "NON SEGNATA", 0, 0, 7, 0});
        writeRecord("ambrelo.sch", RecScheda::record(3, 3),
                    RecScheda{"03/02/2024", "TERZA", 0, 2, 0, RecScheda::voce});
        startProgram();
        openSheet(3);
    }
};

TEST_F(SheetWindow, AServicePickedWrapsItsDescriptionAndTheStoredBlockHoldsEveryEntry)
{
    EXPECT_EQ(sheet().nomecliente(), "VERDI SNC");
    EXPECT_EQ(sheet().ds[0].text(), "PRIMA");
    EXPECT_EQ(sheet().ds[1].text(), "");
    EXPECT_EQ(sheet().prezzo[1].text(), "");
    EXPECT_EQ(sheet().ds[2].text(), "TERZA");
    ASSERT_EQ(sheet().List1.listCount(), 100);
    EXPECT_EQ(vb::trim(sheet().List1.list(0)), "LUNGA");
    // The 120 characters from row 4 (entry 5): three entries ending at blanks, the amounts on
    // the last; a comma counts in full.
    sheet().artic[4].setText("05/02/2024");
    sheet().ds[4].setFocus();
    sheet().List1.userSelect(0);
    const std::string five = "abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi";
    EXPECT_EQ(sheet().artic[4].text(), "");
    EXPECT_EQ(sheet().ds[4].text(), five);
    EXPECT_EQ(sheet().ds[5].text(), five);
    EXPECT_EQ(sheet().ds[6].text(), "abcdefghi abcdefghi");
    EXPECT_EQ(sheet().antic[6].text(), "12.5");
    EXPECT_EQ(sheet().spese[6].text(), "1.5");
    EXPECT_EQ(sheet().prezzo[6].text(), "100");
    EXPECT_EQ(sheet().antic[4].text(), "");
    // A typed fee with a comma, totalled with the rest.
    sheet().prezzo[2].type("12,50");
    EXPECT_DOUBLE_EQ(sheet().scheda()[3].onorari, 12.5);
    EXPECT_EQ(vb::trim(sheet().tota[2].caption()), "112,50");
    EXPECT_EQ(vb::trim(sheet().tota[0].caption()), "14,50");
    EXPECT_EQ(vb::trim(sheet().tota[1].caption()), "6,50");

    sheet().comando[ambscp::comandoSchedaMemorizza].click();
    EXPECT_FALSE(sheet().visible());
    EXPECT_TRUE(main().visible());
    const std::string bytes = readBytes(companyFile("ambrelo.sch"));
    ASSERT_EQ(bytes.size(), 600u * 86u);
    std::string block = sheetRecord("01/02/2024", "PRIMA", 5, 0, 0) + sheetRecord("", "", 0, 0, 0) +
                        sheetRecord("03/02/2024", "TERZA", 0, 2, 12.5) +
                        sheetRecord("", "", 0, 0, 0) + sheetRecord("", five, 0, 0, 0) +
                        sheetRecord("", five, 0, 0, 0) +
                        sheetRecord("", "abcdefghi abcdefghi", 1.5, 12.5, 100);
    for (int e = 8; e <= 200; ++e)
        block += sheetRecord("", "", 0, 0, 0);
    EXPECT_EQ(bytes.substr(400 * 86), block);
}

// The amounts of a sheet's entries and of the services table left with letters in them, and an
// entry's date that is no date, are refused as the document rows refuse them: the message, the
// amount emptied (the date kept to be put right) and the focus back in the box.
TEST_F(SheetWindow, AmountsAndDatesLeftWrongAreRefusedInTheSheetAndInTheTable)
{
    struct Case
    {
        forms::TextBox* box;
        forms::TextBox* next;
        const char* typed;
        const char* message;
        const char* kept;
    };
    auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            c.box->setFocus();
            c.box->setText(c.typed);
            host.answerNext(MsgResult::Ok, c.message);
            c.next->setFocus();
            EXPECT_EQ(c.box->text(), c.kept) << c.box->name();
            EXPECT_EQ(program->app().focusedControl(), c.box) << c.box->name();
        }
    };
    ambscp::Ambscpx& s = sheet();
    check({{&s.antic[1], &s.ds[1], "3x,5", "Le anticipazioni indicate non sono un numero", ""},
           {&s.spese[1], &s.ds[1], "3x,5", "Le spese indicate non sono un numero", ""},
           {&s.prezzo[1], &s.ds[1], "3x,5", "Gli onorari indicati non sono un numero", ""},
           {&s.artic[1], &s.ds[1], "31/02/2024", "La data 31/02/2024 non è valida", "31/02/2024"}});
    EXPECT_EQ(vb::trim(sheet().tota[2].caption()), "");
    s.artic[1].setText("");
    s.comando[ambscp::comandoSchedaChiudi].click();
    main().bottone[ambscp::bottoneTabella].click();
    ASSERT_TRUE(table().visible());
    ambscp::Ambscpt& t = table();
    check({{&t.antic[1], &t.ds[1], "3x,5", "Le anticipazioni indicate non sono un numero", ""},
           {&t.spese[1], &t.ds[1], "3x,5", "Le spese indicate non sono un numero", ""},
           {&t.prezzo[1], &t.ds[1], "3x,5", "Gli onorari indicati non sono un numero", ""}});
}

TEST_F(SheetWindow, ClearingAndClosingLeavesTheStoredSheetAndTheFullSheetRefusesAnInsert)
{
    const std::string before = readBytes(companyFile("ambrelo.sch"));
    host.answerNext(MsgResult::Yes, "Confermi la cancellazione della scheda?");
    sheet().comando[ambscp::comandoSchedaCancella].click();
    EXPECT_EQ(sheet().ds[0].text(), "");
    EXPECT_EQ(vb::trim(sheet().tota[0].caption()), "");
    sheet().comando[ambscp::comandoSchedaChiudi].click();
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.sch")), before);

    // Opened again, the sheet is as stored; with entry 200 filled an insert is refused.
    openSheet(3);
    EXPECT_EQ(sheet().ds[0].text(), "PRIMA");
    sheet().VScroll1.setValue(189);
    sheet().ds[11].type("ULTIMA");
    sheet().VScroll1.setValue(1);
    sheet().ds[0].setFocus();
    host.clearMessages();
    sheet().comando[ambscp::comandoSchedaInserisci].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(sheet().ds[0].text(), "PRIMA");
    EXPECT_EQ(sheet().scheda()[200].descrizione, "ULTIMA");
    // A delete moves the later entries up.
    sheet().comando[ambscp::comandoSchedaElimina].click();
    EXPECT_EQ(sheet().ds[2].text(), "");
    EXPECT_EQ(sheet().ds[1].text(), "TERZA");
    EXPECT_EQ(sheet().scheda()[199].descrizione, "ULTIMA");
}

TEST_F(SheetWindow, AStoreThatFailsIsToldNamingTheFileAndKeepsTheSheetOpen)
{
    const std::string before = readBytes(companyFile("ambrelo.sch"));
    sheet().ds[5].type("NUOVA");
    program->files().sch.close();
    host.clearMessages();
    sheet().comando[ambscp::comandoSchedaMemorizza].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find("ambrelo.sch"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_TRUE(sheet().visible());
    EXPECT_EQ(sheet().ds[5].text(), "NUOVA");
    EXPECT_EQ(readBytes(companyFile("ambrelo.sch")), before);
}

TEST_F(SheetWindow, ThePrintListsTheEntriesWithADescriptionAndTheirTotals)
{
    sheet().antic[5].type("9"); // an amount without a description: on screen, not printed
    EXPECT_EQ(vb::trim(sheet().tota[0].caption()), "11,00");
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    sheet().comando[ambscp::comandoSchedaStampa].click();
    EXPECT_EQ(host.lastMessage().title, "Stampa scheda prestazioni");
    ASSERT_EQ(host.printJobs().size(), 1u);
    const std::vector<std::string> texts = printedTexts(host.printJobs()[0]);
    EXPECT_TRUE(contains(texts, "VERDI SNC"));
    EXPECT_TRUE(contains(texts, "PRIMA"));
    EXPECT_TRUE(contains(texts, "TERZA"));
    EXPECT_FALSE(contains(texts, "NON SEGNATA"));
    EXPECT_TRUE(contains(texts, "Totale"));
    EXPECT_TRUE(contains(texts, "5,00"));
    EXPECT_TRUE(contains(texts, "2,00"));
    EXPECT_FALSE(contains(texts, "9,00"));
    // Declined, nothing is printed.
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    sheet().comando[ambscp::comandoSchedaStampa].click();
    EXPECT_EQ(host.printJobs().size(), 1u);
}

} // namespace
