#include "common/ambsel/ambsel.h"

#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace amb::ambsel;
using amb::records::RecCliente;
using amb::records::RecIndice;

// A calling form of the quote program: name box, list button and its own name search.
class Ambprex : public forms::Form
{
public:
    Ambprex(forms::Application& app, Ambsel& list, int16_t& chiamante)
        : forms::Form(app, "ambprex", {0, 0, 9000, 6000})
    {
        b_lista.Click = [&] { apriLista(list, chiamante, 55, nome); };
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

struct Customer
{
    std::string ragsoc1;
    std::string ragsoc2 = "";
    std::string partitaiva = "";
    int eliminato = 0;
};

class SelectionList : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(src.open(companyFile("ambrelo.src")));
        ASSERT_TRUE(cli.open(companyFile("ambrelo.cli")));
        list.chiamata(55, caller.nome);
        app.start();
        caller.show();
    }
    // Writes the customers in index order and their count.
    void customers(const std::vector<Customer>& list)
    {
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
            ASSERT_TRUE(cli.put(n, r));
            RecIndice key;
            key.chiave = vb::ucase(r.ragsoc1);
            key.numrec = static_cast<int16_t>(n);
            ASSERT_TRUE(src.put(static_cast<long>(i + 1), key));
        }
        amb::records::RecContatore slot;
        slot.count = static_cast<int16_t>(list.size());
        ASSERT_TRUE(tot.write(amb::records::CounterSlot::Clienti, slot));
    }
    std::vector<std::string> listed()
    {
        std::vector<std::string> names;
        for (int r = 1; r < list.elenco.rows(); ++r)
            if (!list.elenco.textMatrix(r, 5).empty())
                names.push_back(vb::trim(list.elenco.textMatrix(r, 0)));
        return names;
    }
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
    Ambsel list{app, chiamante, generale, customerSource(tot, src, cli)};
    Ambprex caller{app, list, chiamante};
};

TEST_F(SelectionList, FilterFindsTheTextAnywhereInTheFirstNameLineOfLiveCustomers)
{
    customers({{"Bianchi Mario"},
               {"ROSSI SRL"},
               {"Studio Verdi", "presso rossi"},
               {"Rossini Anna", "", "", 1},
               {"Carrozzeria Rossetti"}});
    open("  ross ");
    EXPECT_EQ(chiamante, 55);
    EXPECT_EQ(list.selnome.text(), "ross");
    EXPECT_EQ(listed(), (std::vector<std::string>{"ROSSI SRL", "Carrozzeria Rossetti"}));
    EXPECT_EQ(list.elenco.rows(), 26);
    EXPECT_EQ(list.righeUsate(), 3);
    // Columns as stored, the record number past the visible ones.
    EXPECT_EQ(list.elenco.textMatrix(1, 0).size(), 40u);
    EXPECT_EQ(list.elenco.textMatrix(1, 3), vb::padRight("MILANO", 40));
    EXPECT_EQ(list.elenco.textMatrix(1, 5), "4");

    list.unload();
    open("");
    EXPECT_EQ(listed().size(), 4u); // every customer that is not deleted
}

TEST_F(SelectionList, LayoutOfColumnsAndButtons)
{
    open("");
    EXPECT_EQ(list.elenco.textMatrix(0, 0), "Nominativo");
    EXPECT_EQ(list.elenco.textMatrix(0, 4), "Partita iva");
    EXPECT_EQ(list.elenco.colWidth(4), 14475 - 13040);
    EXPECT_EQ(list.srx[0].left(), 240);
    EXPECT_EQ(list.srx[0].width(), 3760);
    EXPECT_EQ(list.srx[4].left(), 240 + 3760 + 9000);
    EXPECT_EQ(list.srx[4].width(), 1435 + 240);
    EXPECT_EQ(list.elenco.rows(), 26); // an empty index: the title row and 25 blank rows
}

TEST_F(SelectionList, RowCountsAndResortKeepBlankRowsAtTheBottom)
{
    struct Case
    {
        int entries;
        int rows;
    };
    for (const Case& c : {Case{23, 26}, Case{25, 26}, Case{30, 31}}) {
        std::vector<Customer> all;
        for (int i = 0; i < c.entries; ++i)
            all.push_back({"CLIENTE " + std::to_string(i), "", std::to_string(5000 - i * 37)});
        customers(all);
        open("");
        EXPECT_EQ(list.elenco.rows(), c.rows) << c.entries;
        list.srx[4].click(); // "Partita iva", by numeric value
        EXPECT_EQ(list.elenco.rows(), c.rows);
        double previous = -1;
        for (int r = 1; r <= c.entries; ++r) {
            double v = std::stod(list.elenco.textMatrix(r, 4));
            EXPECT_GT(v, previous);
            previous = v;
        }
        for (int r = c.entries + 1; r < c.rows; ++r)
            EXPECT_EQ(list.elenco.textMatrix(r, 5), "") << r;
        list.unload();
    }
}

TEST_F(SelectionList, PickWritesTheTrimmedNameAndTheCallerSearchesIt)
{
    customers({{"Bianchi Mario"}, {"Rossi Srl"}});
    generale.duecolori = "1";
    generale.colore1 = 100;
    generale.colore2 = 200;
    open("");
    EXPECT_EQ(list.elenco.cellBackColorAt(1, 0), 200u);
    // The title row and a blank row do nothing.
    list.elenco.userClickCell(0, 0);
    list.elenco.userClickCell(5, 0);
    EXPECT_TRUE(list.loaded());
    EXPECT_EQ(chiamante, 55);
    int before = caller.ordinaryActivations;
    list.elenco.userClickCell(2, 1);
    EXPECT_FALSE(list.loaded());
    EXPECT_EQ(caller.nome.text(), "Rossi Srl");
    EXPECT_EQ(caller.searches, (std::vector<std::string>{"Rossi Srl"}));
    EXPECT_EQ(chiamante, 0);
    EXPECT_EQ(caller.ordinaryActivations, before);
}

TEST_F(SelectionList, ExitEmptiesTheNameBoxAndTheCallerDoesNotSearch)
{
    customers({{"Bianchi Mario"}});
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
    chiamante = 12;
    list.show();
    ASSERT_EQ(list.elenco.textMatrix(1, 5), "1");
    list.elenco.userClickCell(1, 0);
    EXPECT_EQ(caller.nome.text(), "x");
    EXPECT_EQ(caller.searches, (std::vector<std::string>{"x"})); // code 99 reached the caller
    EXPECT_EQ(chiamante, 0);
}

} // namespace
