// The entry form: a new entry keyed in and stored, a stored one loaded, changed and
// cancelled, with the progressives of the accounts following the rows in force, the imbalance
// display and the questions asked before storing.

#include "accounting/ambgio/tests/ambgio_fixture.h"

#include "common/archives/code_tables.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

namespace {

using amb::records::RecMovimento;
using forms::MsgResult;

// Compared whole with what the form says, so any change of wording, accents included, must be made
// on both sides.
constexpr const char* unbalanced = "La partita non è in pareggio. Memorizzarla ugualmente?";
constexpr const char* cashQuestion =
    "Ai sensi della normativa antiriciclaggio non è possibile contabilizzare operazioni per "
    "contanti di importi pari o superiori a 1.000 Euro: si desidera memorizzare ugualmente "
    "l'operazione?";
constexpr const char* another = "Inserire un altro movimento?";

// Starts each test from a chart of three accounts: record 1 is 02060001, the cash account, record
// 2 is 51010001 and record 3 is 57010001. progressives(n) counts in these record numbers, not in
// form rows.
class EntryForm : public JournalProgram
{
protected:
    void SetUp() override
    {
        // The base goes first because the chart and the code tables are written into the
        // installation it sets up. Tests call startProgram() only afterwards, so the program
        // starts with both in place.
        JournalProgram::SetUp();
        putChart({"02060001", "51010001", "57010001"});
        writeTables([](amb::archives::CodeTables& t) {
            t.setDefaultAccount(amb::archives::DefaultAccount::Cassa, "02060001");
        });
    }
    // Row r keyed as a person does: the three parts, then the amount of its side.
    void key(int r, const std::string& code, const std::string& dare, const std::string& avere)
    {
        // `r` counts from 0, so key(2, ...) lands in record row 3. The code must have its full
        // eight characters: "51010001" is cut into "51", "01" and "0001".
        ambgio::Ambgiom& f = entryForm();
        f.cn1[r].setText(code.substr(0, 2));
        f.cn2[r].setText(code.substr(2, 2));
        f.cn3[r].setText(code.substr(4, 4));
        f.dare[r].setText(dare);
        f.avere[r].setText(avere);
    }
    void openNew()
    {
        list().bottone[ambgio::bottoneNuovo].click();
        // A failed assertion here leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(entryForm().visible());
    }
    void openStored(long n)
    {
        // `n` is a grid row. It equals the entry number only while the list starts at entry 1 and
        // is in number order, as in these tests; row 0 holds the headings.
        list().elenco.setRow(static_cast<int>(n));
        list().elenco_Click();
        ASSERT_TRUE(entryForm().visible());
    }
    void confirm() { entryForm().bottone[1].click(); }
    std::vector<double> progressives(long n)
    {
        // Read from the file, debit total first, so it shows what was really written rather than
        // what the form holds.
        const amb::records::RecConto a = account(n);
        return {a.progdare, a.progavere};
    }
    std::vector<std::string> asked()
    {
        // Every message since the last clearMessages(), in order: comparing the whole list also
        // proves that nothing else was said.
        std::vector<std::string> texts;
        for (const auto& m : host.messages())
            texts.push_back(m.text);
        return texts;
    }
};

// The record as the journal program writes it, byte for byte, from the hand-made layout.
std::string entryBytes(const std::string& date, const std::string& description,
                       const std::string& document, int16_t tipo,
                       const std::vector<std::tuple<int16_t, std::string, double>>& rows,
                       const std::string& tipofattura, int16_t annullato)
{
    using namespace ambtest;
    // Built from plain fields without the record class, so a shift in the stored layout shows up
    // as a difference. With 2-byte integers and 8-byte doubles the head takes 70 bytes, the ten
    // rows 18 each and the tail 46, 296 in all.
    std::string b = pad(date, 8) + pad(description, 40) + i16(tipo) + pad(document, 20);
    for (size_t k = 0; k < 10; ++k) {
        // Rows not given are written as side 0, a blank code and amount 0, the same bytes as a row
        // left empty between two used ones.
        if (k < rows.size())
            b += i16(std::get<0>(rows[k])) + pad(std::get<1>(rows[k]), 8) +
                 f64(std::get<2>(rows[k]));
        else
            b += i16(0) + pad("", 8) + f64(0);
    }
    // Only the invoice kind and the cancelled flag vary in the tail. The rest is zero, so this
    // suits only entries that store nothing there.
    b += std::string(4, '\0') + f64(0) + pad(tipofattura, 1) + std::string(31, '\0') +
         i16(annullato);
    return b;
}

// Takes one entry through its whole life on the same record. At each stage the progressives must
// equal the rows then in force: 100 once stored, 150 once changed, 0 once cancelled.
TEST_F(EntryForm, AnEntryStoredChangedAndCancelledLeavesTheProgressivesOfItsRowsInForce)
{
    startProgram();
    openNew();
    EXPECT_EQ(entryForm().caption(), "Inserimento nuovo movimento contabile");
    EXPECT_FALSE(entryForm().bottone[ambgio::bottoneElimina].visible());
    EXPECT_FALSE(entryForm().fattura[0].visible());
    entryForm().text2.setText("15/03/2024");
    entryForm().Text1[0].setText("VERSAMENTO");
    entryForm().Text1[1].setText("DOC 1");
    // Form row 1 is left empty on purpose: the record must keep the gap, with the credit in its
    // third row, instead of closing up the rows.
    key(0, "02060001", "100", "");
    key(2, "51010001", "", "100");
    // The answer is queued before the click, since the question comes up while confirm() is still
    // running. No sends the form back to the list.
    host.answerNext(MsgResult::No, another);
    confirm();
    EXPECT_EQ(asked(), std::vector<std::string>{another});
    EXPECT_EQ(host.lastMessage().title, "Gestione movimenti contabili");
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")),
              entryBytes("20240315", "VERSAMENTO", "DOC 1", 0,
                         {{0, "02060001", 100}, {0, "", 0}, {1, "51010001", 100}}, "0", 0));
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 1);
    EXPECT_EQ(counter(Slot::MovimentiContabili).changed, 1);
    EXPECT_EQ(progressives(1), (std::vector<double>{100, 0}));
    EXPECT_EQ(progressives(2), (std::vector<double>{0, 100}));
    EXPECT_TRUE(list().visible());
    // The list came back listing the entry stored: its reload mark is spent.
    EXPECT_EQ(vb::trim(list().elenco.textMatrix(1, 0)), "1");
    EXPECT_EQ(program->aggiornalista, 0);

    // Changed to 150 on the same date: the sort flag stays as it was.
    writeCounter(Slot::MovimentiContabili, {1, 0, 0, 0, 0});
    // Clears the question about another entry, so that the check after the change can demand no
    // message at all.
    host.clearMessages();
    list().bottone[ambgio::bottoneAggiorna].click();
    openStored(1);
    EXPECT_EQ(entryForm().caption(), "Modifica movimento contabile  1");
    EXPECT_TRUE(entryForm().bottone[ambgio::bottoneElimina].visible());
    EXPECT_EQ(entryForm().dare[0].text(), "100");
    EXPECT_EQ(entryForm().avere[2].text(), "100");
    EXPECT_EQ(entryForm().ds[2].text(), "CONTO 51010001");
    EXPECT_EQ(entryForm().text2.text(), "15/03/2024");
    entryForm().dare[0].setText("150");
    entryForm().avere[2].setText("150");
    confirm();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")),
              entryBytes("20240315", "VERSAMENTO", "DOC 1", 0,
                         {{0, "02060001", 150}, {0, "", 0}, {1, "51010001", 150}}, "0", 0));
    EXPECT_EQ(counter(Slot::MovimentiContabili).changed, 0);
    // The old amounts are taken off before the new ones are added: 100 - 100 + 150 = 150. Adding
    // alone would give 250.
    EXPECT_EQ(progressives(1), (std::vector<double>{150, 0}));
    EXPECT_EQ(progressives(2), (std::vector<double>{0, 150}));

    // A changed date sets the sort flag.
    openStored(1);
    entryForm().text2.setText("16/03/2024");
    confirm();
    EXPECT_EQ(counter(Slot::MovimentiContabili).changed, 1);
    EXPECT_EQ(storedEntry(1).data, "20240316");

    // Cancelled: declined first, then confirmed.
    writeCounter(Slot::MovimentiContabili, {1, 0, 0, 0, 0});
    openStored(1);
    host.answerNext(MsgResult::No, "Sei proprio sicuro?");
    entryForm().bottone[ambgio::bottoneElimina].click();
    // Declining must change nothing: the totals stay at 150 and the form stays open on the entry.
    EXPECT_EQ(progressives(1), (std::vector<double>{150, 0}));
    EXPECT_TRUE(entryForm().visible());
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    entryForm().bottone[ambgio::bottoneElimina].click();
    EXPECT_EQ(host.lastMessage().title, "Eliminazione movimento");
    // Cancelling keeps the record and its date. The description is replaced, the document and all
    // ten rows are blanked and the final flag becomes 1.
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")),
              entryBytes("20240316", "Movimento annullato", "", 0, {}, "0", 1));
    EXPECT_EQ(counter(Slot::MovimentiContabili).changed, 1);
    EXPECT_EQ(counter(Slot::MovimentiContabili).deleted, 1);
    // The record keeps its place, so the count stays at 1 and the cancellation shows in `deleted`
    // instead.
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 1);
    EXPECT_EQ(progressives(1), (std::vector<double>{0, 0}));
    EXPECT_EQ(progressives(2), (std::vector<double>{0, 0}));
    EXPECT_TRUE(list().visible());
    list().bottone[ambgio::bottoneAggiorna].click();
    EXPECT_EQ(cell(1, 2), "Movimento annullato");
}

TEST_F(EntryForm, TheImbalanceShowsItsAmountAndColourAndAsksOnlyPastTheCent)
{
    struct Case
    {
        std::string dare1, dare2, avere;
        std::string shown; // empty: the labels are hidden
        forms::Color colour;
        bool asks;
    };
    // The amount shown is debit less credit: 100 - 99.5 gives "0,50" and 99.5 - 100 gives "-0,50",
    // each sign with its own colour. The question depends on the amount in cents, not on whether
    // the labels are visible.
    const Case cases[] = {
        {"100", "", "99.5", "0,50", 9, true},
        {"99.5", "", "100", "-0,50", 128, true},
        // 0.1 + 0.2 is not 0.3 in binary: shown, but as 0,00 it asks nothing.
        {"0.1", "0.2", "0.3", "0,00", 9, false},
        {"1.234,56", "", "1234.56", "", 0, false}, // a decimal comma reads as typed
        {"50", "50", "100", "", 0, false},
    };
    startProgram();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dare1 + " " + k.dare2 + " " + k.avere);
        host.clearMessages();
        openNew();
        // The debits avoid the cash account, otherwise 1.234,56 would bring up the cash question
        // and hide what is tested here.
        key(0, "57010001", k.dare1, "");
        if (!k.dare2.empty())
            key(1, "57010001", k.dare2, "");
        key(2, "51010001", "", k.avere);
        entryForm().calcolasbilancio();
        EXPECT_EQ(entryForm().Label1[7].visible(), !k.shown.empty());
        if (!k.shown.empty()) {
            EXPECT_EQ(entryForm().Label1[5].caption(), k.shown);
            EXPECT_EQ(entryForm().Label1[5].foreColor(), k.colour);
        }
        // The two answers end differently: No to the imbalance stores nothing, while No to another
        // entry comes after the entry has been stored.
        if (k.asks)
            host.answerNext(MsgResult::No, unbalanced);
        else
            host.answerNext(MsgResult::No, another);
        confirm();
        EXPECT_EQ(asked(), std::vector<std::string>{k.asks ? unbalanced : another});
    }
    // Only the balanced ones were stored.
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 3);
    // Only stored cases take a number: the third case became entry 1 and the fourth entry 2, with
    // "1.234,56" read as 1234.56.
    EXPECT_EQ(storedEntry(2).importo1, 1234.56);
}

TEST_F(EntryForm, ACashRowOfAThousandOrMoreAsksBeforeItIsStored)
{
    struct Case
    {
        std::vector<std::string> cash; // debit rows on the cash account
        bool asks;
    };
    // The limit itself counts, so 1000 asks and 999.99 does not. Two rows of 600 make 1200
    // together, yet neither reaches 1000.
    const Case cases[] = {
        {{"1000"}, true}, {{"999.99"}, false}, {{"600", "600"}, false}, // each row on its own
    };
    startProgram();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cash.front());
        host.clearMessages();
        openNew();
        double total = 0;
        for (size_t i = 0; i < k.cash.size(); ++i) {
            key(static_cast<int>(i), "02060001", k.cash[i], "");
            total += std::stod(k.cash[i]);
        }
        // The credit equals the sum of the cash rows, so the entry balances and the imbalance
        // question cannot come up in place of the cash one.
        key(5, "51010001", "", amb::payments::amountText(total));
        if (k.asks)
            host.answerNext(MsgResult::No, cashQuestion);
        else
            host.answerNext(MsgResult::No, another);
        confirm();
        EXPECT_EQ(asked(), std::vector<std::string>{k.asks ? cashQuestion : another});
    }
    // The 999.99 case and the 600 + 600 case were stored; the refused 1000 was not.
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 2);
    // 1000 on an account that is not the cash account asks nothing.
    host.clearMessages();
    openNew();
    key(0, "57010001", "1000", "");
    key(1, "51010001", "", "1000");
    host.answerNext(MsgResult::No, another);
    confirm();
    EXPECT_EQ(asked(), std::vector<std::string>{another});
}

TEST_F(EntryForm, AStoredEntryKeepsItsKindAndRefusesAnInvoiceBoxWithoutLink)
{
    RecMovimento cash = entry("20240301", "INCASSO", {{0, "02060001", 5}, {1, "51010001", 5}});
    // A kind that none of the three boxes stands for, to show that storing again does not flatten
    // it to ordinary.
    cash.tipo = 100;
    RecMovimento closing = entry("20241231", "CHIUSURA", {{0, "02060001", 1}, {1, "51010001", 1}});
    closing.tipo = 1;
    RecMovimento linked = entry("20240302", "FATTURA", {{0, "02060001", 2}, {1, "51010001", 2}});
    // With a link the invoice kind "2" ticks the second box on loading and is accepted on
    // confirming.
    linked.collegamento = 45000.5;
    linked.tipofattura = "2";
    putEntries({cash, closing, linked});
    startProgram();
    struct Case
    {
        long n;
        std::array<int, 3> ticked; // as loaded
        int16_t tipo;              // stored again with the boxes as loaded
        std::string tipofattura;
    };
    const Case cases[] = {
        {1, {0, 0, 0}, 100, "0"},
        {2, {0, 0, 1}, 1, "0"},
        {3, {0, 1, 0}, 0, "2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.n);
        openStored(k.n);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(entryForm().fattura[i].value(), k.ticked[static_cast<size_t>(i)]);
        // Stored again with nothing touched, so whatever differs afterwards would come from
        // loading or storing. A changed entry asks nothing and returns to the list, ready for the
        // next case.
        confirm();
        EXPECT_EQ(storedEntry(k.n).tipo, k.tipo);
        EXPECT_EQ(storedEntry(k.n).tipofattura, k.tipofattura);
    }
    // A closing entry with its box unticked becomes ordinary; ticking one box unticks another.
    openStored(2);
    entryForm().fattura[0].setValue(1);
    EXPECT_EQ(entryForm().fattura[2].value(), 0);
    // The invoice box has to be cleared again: entry 2 has no link, so confirming with the box
    // ticked would be refused and the entry would stay a closing one.
    entryForm().fattura[0].setValue(0);
    confirm();
    EXPECT_EQ(storedEntry(2).tipo, 0);
    // No link code: the invoice box is refused, unticked, and nothing is written.
    const std::string before = readBytes(companyFile("ambrelo.gio"));
    host.clearMessages();
    // Entry 1 has no link, so the box ticked next is the one that must be refused.
    openStored(1);
    entryForm().fattura[1].setValue(1);
    confirm();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Non è possibile associare questo movimento ad alcuna fattura ricevuta in quando "
              "non esiste un codice di collegamento");
    EXPECT_EQ(entryForm().fattura[1].value(), 0);
    EXPECT_TRUE(entryForm().visible());
    // Comparing the whole file shows that the refusal came before any write, to this entry or the
    // others.
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")), before);
}

TEST_F(EntryForm, AnotherEntryStartsAfreshAndAnUnknownAccountIsRefused)
{
    startProgram();
    openNew();
    // The two sides are typed with a comma and with a point. Both read as 12.5, so the entry
    // balances and only the unknown account can stop it.
    key(0, "02060001", "12,5", "");
    key(1, "99999999", "", "12.5");
    confirm();
    EXPECT_EQ(asked(), std::vector<std::string>{"Uno o più conti selezionati non esistono"});
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0);
    host.clearMessages();
    // Only the wrong row is keyed again; row 0 must have survived the refusal for the entry to be
    // stored.
    key(1, "51010001", "", "12.5");
    // Yes keeps the form open for a further entry, so the checks below look at a form that was
    // emptied without being reopened.
    host.answerNext(MsgResult::Yes, another);
    confirm();
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 1);
    EXPECT_EQ(storedEntry(1).importo1, 12.5);
    // The form stays, emptied, with today's date.
    EXPECT_TRUE(entryForm().visible());
    EXPECT_EQ(entryForm().cn1[0].text(), "");
    EXPECT_EQ(entryForm().dare[0].text(), "");
    EXPECT_FALSE(entryForm().Label1[7].visible());
    EXPECT_EQ(entryForm().text2.text(), vb::today(install()).format());
    // Leaving with an empty form must not store a second entry, hence the count still at 1.
    entryForm().bottone[0].click(); // "Annulla"
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 1);
}

} // namespace

namespace {

TEST_F(EntryForm, AStoredEntryOpensWithItsAmountsAsPlainTextAndItsImbalance)
{
    RecMovimento m =
        entry("20240305", "  TRE RIGHE  ",
              {{0, "02060001", 1234.5}, {0, "57010001", .25}, {1, "51010001", 1234.5}});
    m.documento = "FT 9";
    // A row whose account reads as 0 shows no amount, whatever is stored.
    m.setRiga(4, {0, "00000000", 7});
    // Record row 4 is form row 3, the one checked below for empty boxes.
    putEntries({m});
    startProgram();
    list().elenco.setRow(1);
    list().elenco_Click();
    ambgio::Ambgiom& f = entryForm();
    EXPECT_EQ(f.Text1[0].text(), "TRE RIGHE");
    EXPECT_EQ(f.Text1[1].text(), "FT 9");
    EXPECT_EQ(f.text2.text(), "05/03/2024");
    // The boxes show amounts with a point, no thousands separator and no leading zero, unlike the
    // imbalance label, which uses a comma.
    EXPECT_EQ(f.dare[0].text(), "1234.5");
    EXPECT_EQ(f.dare[1].text(), ".25");
    EXPECT_EQ(f.avere[2].text(), "1234.5");
    EXPECT_EQ(f.cn1[3].text(), "");
    EXPECT_EQ(f.dare[3].text(), "");
    EXPECT_EQ(f.ds[1].text(), "CONTO 57010001");
    // 1234.5 + 0.25 - 1234.5 leaves 0.25. Were the 7 of the row without an account counted, the
    // label would show 7,25.
    EXPECT_EQ(f.Label1[5].caption(), "0,25");
    EXPECT_TRUE(f.Label1[7].visible());
}

// An entry that cannot be read is said naming the journal and not opened, neither from the
// list nor by the form itself, so that no empty entry can be stored over it; readable again, it
// opens.
TEST_F(EntryForm, AnEntryThatCannotBeReadIsSaidAndNotOpened)
{
    putEntries({entry("20240305", "DUE RIGHE", {{0, "02060001", 10}, {1, "51010001", 10}})});
    startProgram();
    // The file object the program itself holds open, so the failure strikes the program's reads
    // while readBytes() can still compare the contents.
    vb::RandomFile& gio = program->files().gio.file();
    const std::string before = readBytes(companyFile("ambrelo.gio"));
    struct Case
    {
        const char* what;
        std::function<void()> open;
    };
    // Two ways to the same entry: the click on a list row, and the form shown directly, which
    // leaves the refusal to its own activation.
    const Case cases[] = {
        {"picked in the list",
         [&] {
             list().elenco.setRow(1);
             list().elenco_Click();
         }},
        {"shown by the form",
         [&] {
             program->numeromovimento = 1;
             // Hidden first, so that finding the list visible afterwards proves the form brought
             // it back.
             list().hide();
             entryForm().show();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::failReads(gio);
        host.clearMessages();
        c.open();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.gio")));
        EXPECT_FALSE(entryForm().visible());
        EXPECT_TRUE(list().visible());
        EXPECT_EQ(readBytes(companyFile("ambrelo.gio")), before);
        // Reopening ends the simulated failure; the entry can then be opened normally after the
        // loop.
        ASSERT_TRUE(gio.open(gio.path())); // reads again
    }
    host.clearMessages();
    list().elenco.setRow(1);
    list().elenco_Click();
    EXPECT_TRUE(host.messages().empty());
    ASSERT_TRUE(entryForm().visible());
    EXPECT_EQ(entryForm().Text1[0].text(), "DUE RIGHE");
}

TEST_F(EntryForm, AListPickActsOnTheFocusedRowAndOnNoneAfterAHeaderBox)
{
    startProgram();
    openNew();
    ambgio::Ambgiom& f = entryForm();
    ASSERT_EQ(f.List1.listCount(), 3);
    // Makes form row 2 the current one, the row that the pick must fill.
    f.cn1[2].setFocus();
    f.List1.userSelect(1); // 51.01.0001
    EXPECT_EQ(f.cn1[2].text(), "51");
    EXPECT_EQ(f.cn3[2].text(), "0001");
    for (forms::Control* header :
         {static_cast<forms::Control*>(&f.Text1[0]), static_cast<forms::Control*>(&f.text2)}) {
        // Leaving row 2 for a header box must make the next pick, 57010001, land nowhere: row 2
        // keeps "51" and the other nine rows stay empty.
        header->setFocus();
        f.List1.userSelect(2);
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(f.cn1[r].text(), r == 2 ? "51" : "") << r;
    }
}

} // namespace
