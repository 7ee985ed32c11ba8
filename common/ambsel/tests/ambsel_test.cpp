/*
 * Drives the selection list through headless forms: records go into archives, the list is opened
 * from a calling form, and the tests check its grid, its layout and what comes back to the caller.
 * The shared variable chiamante carries control. It holds the calling code while the list is open,
 * a pick leaves codicePick in it, and the exit button leaves 0. The first fixture's caller handles
 * its own activation and so uses up the pick code, while the second fixture's caller has no such
 * handler. Archives must be filled and calling boxes registered before a list is opened, because
 * the rows are built when it loads.
 */
#include "common/ambsel/ambsel.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace amb::ambsel;
using amb::records::RecArticolo;
using amb::records::RecCliente;
using amb::records::RecIndice;

// A calling form of the quote program: name box, list button and its own name search.
class Ambprex : public forms::Form
{
public:
    Ambprex(forms::Application& app, Ambsel& list, int16_t& chiamante)
        : forms::Form(app, "ambprex", {0, 0, 9000, 6000})
    {
        // The code passed here must be the one SetUp registers with list.chiamata, otherwise a
        // pick has no box to write to.
        b_lista.Click = [&] { apriLista(list, chiamante, 55, nome); };
        // A return from the list must not count as an ordinary activation, so the counter is
        // reached only when ritornoDaLista declines. The search callback runs after a pick but not
        // after the exit button.
        Activate = [&] {
            if (ritornoDaLista(chiamante, [&] { searches.push_back(nome.text()); }))
                return;
            ++ordinaryActivations;
        };
    }
    forms::TextBox nome{*this, "nome", {120, 120, 4500, 315}};
    forms::ImageButton b_lista{*this, "b_lista", {4700, 120, 375, 375}};
    std::vector<std::string> searches;
    int ordinaryActivations = 0;
};

// One customer to be written by customers(). The defaults let a test give only the name, and a
// nonzero eliminato marks the customer as deleted.
struct Customer
{
    std::string ragsoc1;
    std::string ragsoc2 = "";
    std::string partitaiva = "";
    int eliminato = 0;
};

// Customer list with one calling form on code 55. Member order matters: err comes before the
// archives that use it, and chiamante, the archives and list come before the objects built from
// them.
class SelectionList : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(src.open(companyFile("ambrelo.src")));
        ASSERT_TRUE(cli.open(companyFile("ambrelo.cli")));
        // Ties code 55 to the caller's name box, which is where a pick made under that code is
        // written.
        list.chiamata(55, caller.nome);
        app.start();
        caller.show();
    }
    // Writes the customers in index order and their count.
    void customers(const std::vector<Customer>& list)
    {
        // The parameter list hides the fixture's selection list here. Index order is simply the
        // order of the vector, since nothing is sorted, so a test decides the expected row order
        // itself.
        for (size_t i = 0; i < list.size(); ++i) {
            RecCliente r;
            r.ragsoc1 = list[i].ragsoc1;
            r.ragsoc2 = list[i].ragsoc2;
            r.indirizzo = "VIA " + std::to_string(i + 1);
            r.citta = "MILANO";
            r.partitaiva = list[i].partitaiva;
            r.eliminato = static_cast<int16_t>(list[i].eliminato);
            // Records in reverse order, so that the index order shows.
            long n = static_cast<long>(list.size() - i);
            // With five customers, the second (i = 1) is stored as record 5 - 1 = 4 while its
            // index entry sits at position 2. A list that mixed up position and record number
            // would show the wrong customer.
            ASSERT_TRUE(cli.put(n, r));
            RecIndice key;
            key.chiave = vb::ucase(r.ragsoc1);
            key.numrec = static_cast<int16_t>(n);
            ASSERT_TRUE(src.put(static_cast<long>(i + 1), key));
        }
        // The counter limits how many index entries are listed, so it has to match the entries
        // just written. A later call with more customers overwrites the earlier ones.
        amb::records::RecContatore slot;
        slot.count = static_cast<int16_t>(list.size());
        ASSERT_TRUE(tot.write(amb::records::CounterSlot::Clienti, slot));
    }
    // Returns the names shown, top to bottom. Column 5 holds the record number and is empty on
    // filler rows, which is how they are skipped. Names are stored padded, hence the trim.
    std::vector<std::string> listed()
    {
        std::vector<std::string> names;
        for (int r = 1; r < list.elenco.rows(); ++r)
            if (!list.elenco.textMatrix(r, 5).empty())
                names.push_back(vb::trim(list.elenco.textMatrix(r, 0)));
        return names;
    }
    // Goes through the caller's own button, so the code and the typed text reach the list as they
    // do in use.
    void open(const std::string& typed)
    {
        caller.nome.setText(typed);
        caller.b_lista.click();
    }

    ambtest::HeadlessHost host;
    forms::Application app{host};
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecIndice> src{err};
    vb::Archive<RecCliente> cli{err};
    int16_t chiamante = 0;
    amb::records::RecGenerale generale;
    // Built before SetUp opens the archives, so the source can only read them later, when the list
    // loads.
    Ambsel list{app, chiamante, generale, customerSource(tot, src, cli)};
    Ambprex caller{app, list, chiamante};
};

// "Studio Verdi" has the text only in its second name line and "Rossini Anna" is deleted, so
// neither may appear. The two that remain differ in letter case and in where the text stands.
TEST_F(SelectionList, FilterFindsTheTextAnywhereInTheFirstNameLineOfLiveCustomers)
{
    customers({{"Bianchi Mario"},
               {"ROSSI SRL"},
               {"Studio Verdi", "presso rossi"},
               {"Rossini Anna", "", "", 1},
               {"Carrozzeria Rossetti"}});
    open("  ross ");
    // The code stays in place while the list is open, because the pick needs it to find the box.
    EXPECT_EQ(chiamante, 55);
    EXPECT_EQ(list.selnome.text(), "ross");
    EXPECT_EQ(listed(), (std::vector<std::string>{"ROSSI SRL", "Carrozzeria Rossetti"}));
    EXPECT_EQ(list.elenco.rows(), 26);
    // Counts the title row too: one title and two matches make 3, while the grid itself is filled
    // up to 26 rows.
    EXPECT_EQ(list.righeUsate(), 3);
    // Columns as stored, the record number past the visible ones.
    EXPECT_EQ(list.elenco.textMatrix(1, 0).size(), 40u);
    EXPECT_EQ(list.elenco.textMatrix(1, 3), vb::padRight("MILANO", 40));
    // "ROSSI SRL" is second of five, so customers() stored it as record 4.
    EXPECT_EQ(list.elenco.textMatrix(1, 5), "4");

    // The rows are built on loading, so the list is closed before it is opened with another
    // filter.
    list.unload();
    open("");
    EXPECT_EQ(listed().size(), 4u); // every customer that is not deleted
}

// An index entry or a customer that cannot be read is no blank entry to pick: the list stops
// there and says the file once; readable again, the customers are listed.
TEST_F(SelectionList, AnEntryOrRecordThatCannotBeReadIsSaidAndNotListedBlank)
{
    customers({{"Bianchi Mario"}, {"ROSSI SRL"}});
    const ambtest::ArchiveCase cases[] = {
        {"the index", "src", src.file()},
        {"the customers", "cli", cli.file()},
    };
    // Lets the error message be answered without a user, so that opening the list can run to its
    // end.
    host.setAutoAcknowledge(true);
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Only one of the two files fails in each round. The other stays readable, which shows
        // that either failure alone empties the list.
        ambtest::failReads(c.archive);
        host.clearMessages();
        open("");
        EXPECT_TRUE(ambtest::saidOnceNaming(host, c.archive.path()));
        EXPECT_TRUE(listed().empty());
        // All archives share this err. Left set, it would carry the reported failure into later
        // reads.
        EXPECT_FALSE(err);
        list.unload();

        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        // Drops the message of the failed round, so the check below sees only what the second
        // opening says.
        host.clearMessages();
        open("");
        EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        EXPECT_EQ(listed(), (std::vector<std::string>{"Bianchi Mario", "ROSSI SRL"}));
        list.unload();
    }
}

TEST_F(SelectionList, LayoutOfColumnsAndButtons)
{
    open("");
    EXPECT_EQ(list.elenco.textMatrix(0, 0), "Nominativo");
    EXPECT_EQ(list.elenco.textMatrix(0, 4), "Partita iva");
    // The last visible column takes the width that is left: 14475 - 13040 = 1435.
    EXPECT_EQ(list.elenco.colWidth(4), 14475 - 13040);
    EXPECT_EQ(list.srx[0].left(), 240);
    EXPECT_EQ(list.srx[0].width(), 3760);
    // The buttons start at 240. The first is 3760 wide and the next three take 9000 together,
    // which puts the fifth at 13000.
    EXPECT_EQ(list.srx[4].left(), 240 + 3760 + 9000);
    EXPECT_EQ(list.srx[4].width(), 1435 + 240);
    EXPECT_EQ(list.elenco.rows(), 26); // an empty index: the title row and 25 blank rows
}

// The cases lie on both sides of the minimum grid size. Up to 25 entries the grid keeps 26 rows,
// and beyond that it has one row per entry plus the title, so 30 entries give 31.
TEST_F(SelectionList, RowCountsAndResortKeepBlankRowsAtTheBottom)
{
    struct Case
    {
        int entries;
        int rows;
    };
    for (const Case& c : {Case{23, 26}, Case{25, 26}, Case{30, 31}}) {
        std::vector<Customer> all;
        // The numbers fall by 37 from entry to entry, so the click on the sort button has to
        // reverse the index order. With 23 entries, the last one holds 5000 - 22 * 37 = 4186 and
        // must move to row 1.
        for (int i = 0; i < c.entries; ++i)
            all.push_back({"CLIENTE " + std::to_string(i), "", std::to_string(5000 - i * 37)});
        customers(all);
        open("");
        EXPECT_EQ(list.elenco.rows(), c.rows) << c.entries;
        list.srx[4].click(); // "Partita iva", by numeric value
        EXPECT_EQ(list.elenco.rows(), c.rows);
        // Lower than any value in the column, so the first row passes the comparison.
        double previous = -1;
        for (int r = 1; r <= c.entries; ++r) {
            double v = std::stod(list.elenco.textMatrix(r, 4));
            EXPECT_GT(v, previous);
            previous = v;
        }
        // Filler rows carry no record number. Sorted in among the entries, they would leave blank
        // lines above real customers.
        for (int r = c.entries + 1; r < c.rows; ++r)
            EXPECT_EQ(list.elenco.textMatrix(r, 5), "") << r;
        list.unload();
    }
}

TEST_F(SelectionList, PickWritesTheTrimmedNameAndTheCallerSearchesIt)
{
    customers({{"Bianchi Mario"}, {"Rossi Srl"}});
    // Set after the list was built but before it opens, so the colours must be read from generale
    // at loading time. Row 1 then shows colore2.
    generale.duecolori = "1";
    generale.colore1 = 100;
    generale.colore2 = 200;
    open("");
    EXPECT_EQ(list.elenco.cellBackColorAt(1, 0), 200u);
    // The title row and a blank row do nothing.
    list.elenco.userClickCell(0, 0);
    // Only rows 1 and 2 hold customers, so row 5 is filler. The list must stay open and keep its
    // code.
    list.elenco.userClickCell(5, 0);
    EXPECT_TRUE(list.loaded());
    EXPECT_EQ(chiamante, 55);
    // Taken while the list is open, so that a return wrongly counted as an ordinary activation
    // would show up below.
    int before = caller.ordinaryActivations;
    // The hidden box holds the name as stored while the list closes.
    std::string held;
    // The hidden box has to be read during closing, since the list is already unloaded when the
    // click returns.
    list.Unload = [&](bool&) { held = list.selnome.text(); };
    // The click lands in column 1, yet the name comes from column 0: any cell of a row picks that
    // row.
    list.elenco.userClickCell(2, 1);
    EXPECT_FALSE(list.loaded());
    EXPECT_EQ(held, vb::padRight("Rossi Srl", 40));
    EXPECT_EQ(caller.nome.text(), "Rossi Srl");
    EXPECT_EQ(caller.searches, (std::vector<std::string>{"Rossi Srl"}));
    // The caller's Activate handler has used up the pick code, so the next activation counts as
    // ordinary again.
    EXPECT_EQ(chiamante, 0);
    EXPECT_EQ(caller.ordinaryActivations, before);
}

TEST_F(SelectionList, ExitEmptiesTheNameBoxAndTheCallerDoesNotSearch)
{
    customers({{"Bianchi Mario"}});
    // The typed "bia" matches the customer, so there is a row that could be picked. Leaving must
    // still clear the text and start no search.
    open("bia");
    list.indice.click();
    EXPECT_FALSE(list.loaded());
    EXPECT_EQ(caller.nome.text(), "");
    EXPECT_EQ(chiamante, 0);
    EXPECT_TRUE(caller.searches.empty());
}

TEST_F(SelectionList, ACodeNamingNoFormWritesNothing)
{
    customers({{"Bianchi Mario"}});
    caller.nome.setText("x");
    // Code 12 is not registered with this list. Setting it directly and calling show() passes by
    // the caller's button, which would put in 55.
    chiamante = 12;
    list.show();
    // The customer is listed although the box holds "x", so this way of opening does not filter on
    // the box.
    ASSERT_EQ(list.elenco.textMatrix(1, 5), "1");
    list.elenco.userClickCell(1, 0);
    EXPECT_EQ(caller.nome.text(), "x");
    EXPECT_EQ(caller.searches, (std::vector<std::string>{"x"})); // code 99 reached the caller
    EXPECT_EQ(chiamante, 0);
}

// The lists of the other kinds, each over its own files.
class OtherLists : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        settings.config[1] = "1";
    }
    // Started once the test has made its forms, as a program makes its forms before it runs.
    void start()
    {
        app.start();
        caller.show();
    }
    // Sets how many entries of one kind the list will read. It can be lower than the number of
    // records written, as the supplier test relies on.
    void count(amb::records::CounterSlot slot, int n)
    {
        amb::records::RecContatore c;
        c.count = static_cast<int16_t>(n);
        ASSERT_TRUE(tot.write(slot, c));
    }
    const amb::records::RecGenerale& generale() const { return settings.generale; }
    // Unlike listed(), this stops at the last used row and keeps empty cells, so it works for
    // columns that may be blank.
    std::vector<std::string> column(const Ambsel& list, int c)
    {
        std::vector<std::string> texts;
        for (int r = 1; r < list.righeUsate(); ++r)
            texts.push_back(vb::trim(list.elenco.textMatrix(r, c)));
        return texts;
    }

    ambtest::HeadlessHost host;
    forms::Application app{host};
    vb::Err err;
    amb::archives::CountersFile tot{err};
    amb::printing::Settings settings{install(), 0};
    int16_t chiamante = 0;
    // This form has no Activate handler, so nothing clears the code after a pick and the tests can
    // read codicePick in chiamante.
    forms::Form caller{app, "ambart", {0, 0, 6000, 4000}};
    forms::TextBox nome{caller, "nome", {120, 120, 4500, 315}};
};

// Follows one article list through filtering, layout, exit, reopening, sorting and pick. Each
// stage depends on the one before: the exit empties the box, so the second opening is unfiltered.
TEST_F(OtherLists, ArticleListFiltersOnTheCodeInCodeOrderWithTheStock)
{
    vb::Archive<RecArticolo> art{err};
    vb::Archive<amb::records::RecIndiceCod> sra{err};
    ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
    ASSERT_TRUE(sra.open(companyFile("ambrelo.sra")));
    struct Article
    {
        const char* codice;
        const char* descrizione;
        double disponibile;
        int eliminato = 0;
    };
    // Record numbers 1 .. 4; the index lists them by code.
    const Article articles[] = {{"VITE12", "Vite 12 mm", 1234.5},
                                {"BULL", "Bullone 12", 0},
                                {"DADO12X", "Dado", 3, 1},
                                {"a120", "Zeta anello", 7}};
    for (int i = 0; i < 4; ++i) {
        RecArticolo a;
        a.codice = articles[i].codice;
        a.descrizione = articles[i].descrizione;
        a.codicebarre = "800123456789" + std::to_string(i);
        a.categoria = std::to_string(i);
        a.disponibile = articles[i].disponibile;
        a.eliminato = static_cast<int16_t>(articles[i].eliminato);
        ASSERT_TRUE(art.put(i + 1, a));
    }
    // Record numbers in code order: A120 is record 4, BULL 2, DADO12X 3 and VITE12 1. Upper case
    // is used for the index key only, and the grid shows "a120" as stored in the record.
    int order[] = {4, 2, 3, 1};
    for (int p = 0; p < 4; ++p) {
        amb::records::RecIndiceCod e;
        e.codice = vb::ucase(articles[order[p] - 1].codice);
        e.record = static_cast<int16_t>(order[p]);
        ASSERT_TRUE(sra.put(p + 1, e));
    }
    count(amb::records::CounterSlot::Articoli, 4);

    Ambsel list{app, chiamante, generale(), ListKind::Articoli,
                articleSource(tot, sra, art, settings)};
    registraChiamante(list, "ambart", caller, nome);
    start();
    // Trimmed to "12", this is found in "a120" and "VITE12". BULL has it only in its description,
    // and DADO12X is deleted.
    nome.setText(" 12 ");
    apriLista(list, chiamante, 1, nome);
    EXPECT_EQ(list.caption(), "Selezione articolo");
    // The code is searched, without regard to case; description and deleted articles are not.
    EXPECT_EQ(column(list, 0), (std::vector<std::string>{"a120", "VITE12"}));
    EXPECT_EQ(list.elenco.textMatrix(2, 1), vb::padRight("Vite 12 mm", 40));
    EXPECT_EQ(list.elenco.textMatrix(2, 2), "8001234567890");
    EXPECT_EQ(list.elenco.textMatrix(2, 3), "0  ");
    EXPECT_EQ(list.elenco.textMatrix(2, 4), "1.234,50");
    EXPECT_EQ(list.elenco.textMatrix(2, 5), "1");

    const char* titles[] = {"Codice", "Descrizioe", "Codice a barre", "Cat.Merc.", "Giacenza"};
    // The first four widths add up to 12900, and the last column gets 14475 - 13240 = 1235.
    const int widths[] = {2000, 8000, 2000, 900, 14475 - 13240};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(list.elenco.textMatrix(0, c), titles[c]);
        EXPECT_EQ(list.elenco.colWidth(c), widths[c]);
    }
    EXPECT_EQ(list.elenco.colAlignment(4), forms::Alignment::Right);
    EXPECT_EQ(list.srx[4].caption(), "");
    // The first button is 60 wider than its column of 2000, and the next three are as wide as
    // theirs, so the last starts at 240 + 2060 + 10900 = 13200.
    EXPECT_EQ(list.srx[4].left(), 240 + 2060 + 10900);
    EXPECT_EQ(list.srx[4].width(), widths[4] + 240);
    // The article list is left through bottone[0], where the other lists tested here use indice.
    // The button moves down by 20 while the mouse is held on it.
    EXPECT_TRUE(list.bottone[0].visible());
    EXPECT_FALSE(list.indice.visible());
    list.bottone[0].userMouseDown();
    EXPECT_EQ(list.bottone[0].top(), 8030);
    list.bottone[0].userMouseUp();
    EXPECT_EQ(list.bottone[0].top(), 8010);

    list.bottone[0].click();
    EXPECT_EQ(nome.text(), "");
    EXPECT_EQ(chiamante, 0);
    EXPECT_FALSE(list.loaded());

    apriLista(list, chiamante, 1, nome);
    EXPECT_EQ(column(list, 0), (std::vector<std::string>{"a120", "BULL", "VITE12"}));
    EXPECT_EQ(list.elenco.textMatrix(2, 4), ""); // no stock
    list.srx[4].click();                         // "Giacenza" keeps the order
    EXPECT_EQ(column(list, 0), (std::vector<std::string>{"a120", "BULL", "VITE12"}));
    // Sorts on the description: "Bullone 12", "Vite 12 mm", "Zeta anello".
    list.srx[1].click();
    EXPECT_EQ(column(list, 0), (std::vector<std::string>{"BULL", "VITE12", "a120"}));
    EXPECT_EQ(list.elenco.rows(), 26);
    // Row 2 is VITE12 only after the sort, so the pick must follow the row as shown and not the
    // index position.
    list.elenco.userClickCell(2, 3);
    EXPECT_EQ(nome.text(), "VITE12");
    EXPECT_EQ(chiamante, codicePick);
}

TEST_F(OtherLists, SubjectListFiltersOnTheSurnameWithThreeColumns)
{
    vb::Archive<amb::records::RecSoggetto> soc{err};
    vb::Archive<amb::records::RecIndiceSog> srs{err};
    ASSERT_TRUE(soc.open(companyFile("ambrelo.soc")));
    ASSERT_TRUE(srs.open(companyFile("ambrelo.srs")));
    struct Subject
    {
        const char* denominazione;
        const char* nomepersona;
        int eliminato = 0;
    };
    // For "ros", Bianchi matches only in the first name and the second subject is deleted, which
    // leaves record 3. The array is already in name order, so index positions equal record
    // numbers.
    const Subject subjects[] = {
        {"Bianchi", "Rossana"}, {"Carrozzeria Rossi", "", 1}, {"Rossi", "Anna"}};
    for (int i = 0; i < 3; ++i) {
        amb::records::RecSoggetto s;
        s.denominazione = subjects[i].denominazione;
        s.nomepersona = subjects[i].nomepersona;
        s.codicefiscale = "RSSNNA80A01F205" + std::to_string(i);
        s.eliminato = static_cast<int16_t>(subjects[i].eliminato);
        ASSERT_TRUE(soc.put(i + 1, s));
        amb::records::RecIndiceSog e;
        e.chiave = vb::ucase(s.denominazione);
        e.numero = static_cast<int16_t>(i + 1);
        ASSERT_TRUE(srs.put(i + 1, e));
    }
    count(amb::records::CounterSlot::Soggetti, 3);

    forms::Form register_{app, "ambcli", {0, 0, 6000, 4000}};
    forms::TextBox box{register_, "nome", {120, 120, 4500, 315}};
    Ambsel list{app, chiamante, generale(), ListKind::Soggetti, subjectSource(tot, srs, soc)};
    // The code comes from the program name and the form name together: "ambdben" with "ambcli"
    // gives code 1, which is used to open the list below.
    ASSERT_TRUE(registraChiamante(list, "ambdben", register_, box));
    start();
    box.setText("ros");
    apriLista(list, chiamante, 1, box);
    EXPECT_EQ(list.caption(), "Selezione familiare / socio");
    EXPECT_EQ(column(list, 0), (std::vector<std::string>{"Rossi"}));
    EXPECT_EQ(list.elenco.textMatrix(1, 0).size(), 60u);
    EXPECT_EQ(list.elenco.textMatrix(1, 1), vb::padRight("Anna", 24));
    EXPECT_EQ(list.elenco.textMatrix(1, 2), "RSSNNA80A01F2052");
    EXPECT_EQ(list.elenco.textMatrix(1, 5), "3");
    EXPECT_EQ(list.elenco.textMatrix(0, 0), "Cognome/Ragione sociale");
    EXPECT_EQ(list.elenco.textMatrix(0, 2), "Codice fiscale");
    EXPECT_EQ(list.elenco.colWidth(2), 14475 - 12340);
    // This kind has three visible columns, so there is no fourth sort button. The record number
    // still sits in column 5.
    EXPECT_FALSE(list.srx.exists(3));
    EXPECT_EQ(list.srx[0].width(), 6060);
    EXPECT_EQ(list.srx[2].left(), 240 + 6060 + 6000);
    EXPECT_EQ(list.srx[2].width(), 14475 - 12340 + 240);
    list.elenco.userClickCell(1, 1);
    EXPECT_EQ(box.text(), "Rossi");
    EXPECT_EQ(chiamante, codicePick);
    EXPECT_FALSE(list.loaded());

    // Loaded again, it is laid out again.
    box.setText("");
    apriLista(list, chiamante, 1, box);
    EXPECT_EQ(column(list, 0), (std::vector<std::string>{"Bianchi", "Rossi"}));
    EXPECT_EQ(list.elenco.textMatrix(0, 1), "Nome");
    EXPECT_EQ(list.srx[1].caption(), "Riordina");
    EXPECT_EQ(list.srx[1].width(), 6000);
}

TEST_F(OtherLists, SupplierListShowsTheAgentsForCode21)
{
    vb::Archive<amb::records::RecFornitore> fornitori{err};
    vb::Archive<RecIndice> srf{err};
    vb::Archive<amb::records::RecAgente> agenti{err};
    vb::Archive<RecIndice> srg{err};
    ASSERT_TRUE(fornitori.open(companyFile("ambrelo.for")));
    ASSERT_TRUE(srf.open(companyFile("ambrelo.srf")));
    ASSERT_TRUE(agenti.open(companyFile("ambrelo.age")));
    ASSERT_TRUE(srg.open(companyFile("ambrelo.srg")));
    for (int i = 1; i <= 3; ++i) {
        amb::records::RecFornitore f;
        f.nome = "FORNITORE " + std::to_string(i);
        ASSERT_TRUE(fornitori.put(i, f));
        amb::records::RecAgente a;
        a.nome = "AGENTE " + std::to_string(i);
        a.partitaiva = "0000000000" + std::to_string(i);
        ASSERT_TRUE(agenti.put(i, a));
        RecIndice e;
        e.numrec = static_cast<int16_t>(i);
        ASSERT_TRUE(srf.put(i, e));
        ASSERT_TRUE(srg.put(i, e));
    }
    // The two counters differ on purpose: the number of rows shows which one the list has read.
    count(amb::records::CounterSlot::Fornitori, 3);
    count(amb::records::CounterSlot::Agenti, 2);

    // A supplier program: code 21 counts the agents over the supplier files.
    Ambsel suppliers{app, chiamante, generale(), ListKind::Fornitori,
                     supplierSource(tot, srf, fornitori)};
    forms::Form ambage{app, "ambage", {0, 0, 6000, 4000}};
    forms::TextBox box{ambage, "nome", {120, 120, 4500, 315}};
    Ambsel agents{app, chiamante, generale(), ListKind::Agenti, agentSource(tot, srg, agenti)};
    start();
    nome.setText("");
    // Under code 21 the supplier list takes the agents' caption and count but still reads supplier
    // records, hence two suppliers out of three. Code 1 brings all three back.
    apriLista(suppliers, chiamante, 21, nome);
    EXPECT_EQ(suppliers.caption(), "Selezione agente");
    EXPECT_EQ(column(suppliers, 0), (std::vector<std::string>{"FORNITORE 1", "FORNITORE 2"}));
    suppliers.indice.click();
    apriLista(suppliers, chiamante, 1, nome);
    EXPECT_EQ(suppliers.caption(), "Selezione fornitore");
    EXPECT_EQ(column(suppliers, 0).size(), 3u);
    suppliers.unload();

    // The agents program: its own files.
    ASSERT_TRUE(registraChiamante(agents, "ambage", ambage, box));
    apriLista(agents, chiamante, 21, box);
    EXPECT_EQ(agents.caption(), "Selezione agente");
    EXPECT_EQ(column(agents, 0), (std::vector<std::string>{"AGENTE 1", "AGENTE 2"}));
    EXPECT_EQ(vb::trim(agents.elenco.textMatrix(2, 4)), "00000000002");
    agents.elenco.userClickCell(2, 0);
    EXPECT_EQ(box.text(), "AGENTE 2");
}

TEST_F(OtherLists, EachHostRegistersItsCallingFormsUnderTheirCodes)
{
    vb::Archive<RecIndice> src{err};
    vb::Archive<RecCliente> cli{err};
    ASSERT_TRUE(src.open(companyFile("ambrelo.src")));
    ASSERT_TRUE(cli.open(companyFile("ambrelo.cli")));
    RecCliente r;
    r.ragsoc1 = "Bianchi Mario";
    ASSERT_TRUE(cli.put(1, r));
    RecIndice key;
    key.numrec = 1;
    ASSERT_TRUE(src.put(1, key));
    count(amb::records::CounterSlot::Clienti, 1);

    // The codes a program and form pair should register. An empty set means that registraChiamante
    // returns false. Letter case in the program name does not matter, and "amborccc" gets code 54
    // from "ambdep" but none from "amborc".
    struct Case
    {
        const char* program;
        const char* form;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"ambfte", "ambftem", {7, 8}}, {"AMBRFE", "ambftem", {7, 8}}, {"ambdep", "amborccc", {54}},
        {"ambage", "ambage", {21}},    {"ambdben", "ambcli", {1}},    {"ambSCP", "ambscp", {9}},
        {"amborc", "amborccc", {}},    {"ambnone", "ambcli", {}},
    };
    // One program's calling form with its own list. The text box is a child of caller and
    // therefore has to be declared after it.
    struct Host
    {
        Host(forms::Application& app, int16_t& chiamante, const amb::records::RecGenerale& g,
             ListSource source, const char* form)
            : caller(app, form, {0, 0, 6000, 4000}), list(app, chiamante, g, std::move(source))
        {
        }
        forms::Form caller;
        forms::TextBox nome{caller, "nome", {120, 120, 4500, 315}};
        Ambsel list;
    };
    // Held by pointer so that growing the vector does not move forms that are already registered.
    std::vector<std::unique_ptr<Host>> hosts;
    for (const Case& c : cases) {
        hosts.push_back(std::make_unique<Host>(app, chiamante, generale(),
                                               customerSource(tot, src, cli), c.form));
        EXPECT_EQ(registraChiamante(hosts.back()->list, c.program, hosts.back()->caller,
                                    hosts.back()->nome),
                  !c.codes.empty())
            << c.program;
    }
    start();
    for (size_t i = 0; i < hosts.size(); ++i) {
        const Case& c = cases[i];
        Host& h = *hosts[i];
        // Every code of the table plus 55, which none of these hosts registers. Each host is tried
        // with its own codes and with those of the others.
        for (int code : {1, 7, 8, 9, 21, 54, 55}) {
            h.nome.setText("");
            // Set directly so that unregistered codes reach the list too. The previous round has
            // left codicePick here.
            chiamante = static_cast<int16_t>(code);
            h.list.show();
            h.list.elenco.userClickCell(1, 0);
            bool named = std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end();
            EXPECT_EQ(h.nome.text(), named ? "Bianchi Mario" : "") << c.program << " " << code;
            // The pick code is left even when no box was written.
            EXPECT_EQ(chiamante, codicePick);
        }
    }
}

} // namespace
