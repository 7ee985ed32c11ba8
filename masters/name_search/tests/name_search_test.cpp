// A name stored since the last sort of its name index stands at the end of the index, out of
// its place: every window that searches the customers, suppliers, articles, agents or
// goods-granted subjects finds it, typed as the start of its name or picked in the selection
// list, and a name picked in the list shows that record even when the index holds a longer
// name that begins with it.

#include "common/ambsel/ambsel.h"
#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/docedit/order_register.h"
#include "common/testing/archives_fixture.h"
#include "masters/ambage/ambage.h"
#include "masters/ambage/program.h"
#include "masters/ambart/ambart.h"
#include "masters/ambart/program.h"
#include "masters/ambcli/ambcli.h"
#include "masters/ambcli/program.h"
#include "masters/ambfor/ambfor.h"
#include "masters/ambfor/program.h"
#include "masters/ambpro/ambpro.h"
#include "masters/ambpro/program.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "purchases/ambftr/ambftem.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/program.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/amborcc.h"
#include "purchases/amborf/amborcx.h"
#include "purchases/amborf/program.h"
#include "sales/ambacq/ambacq.h"
#include "sales/ambacq/program.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/program.h"
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/program.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftem.h"
#include "sales/ambfte/program.h"
#include "sales/ambmag/ambmag.h"
#include "sales/ambmag/ambmagm.h"
#include "sales/ambmag/program.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprex.h"
#include "sales/ambpre/program.h"
#include "sales/ambscp/ambscp.h"
#include "sales/ambscp/program.h"
#include "tax/ambdben/ambcli.h"
#include "tax/ambdben/ambdben.h"
#include "tax/ambdben/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace archives = amb::archives;

// The search box of a window, its buttons, the selection list it opens and what it shows of
// the record it stands on (its name, or an article's code).
struct SearchWindow
{
    // The references reach into forms owned by the running program, so a SearchWindow must not be
    // used once its Running is destroyed.
    forms::TextBox& nome;
    forms::ImageButton& cerca;
    forms::ImageButton& lista;
    amb::ambsel::Ambsel& list;
    // Evaluated at each call, so after a click it tells what the box holds then, not what it held
    // when the window was described.
    std::function<std::string()> shown;
};

// A program started over the test host, kept alive with the window it searches in.
struct Running
{
    // Virtual because the test owns the program through this base: resetting that pointer must
    // destroy the whole RunningProgram.
    virtual ~Running() = default;
    virtual SearchWindow window() = 0;
};
// Hides the program's type behind Running, so that one table can hold cases for programs whose
// classes have nothing in common.
template <class P> struct RunningProgram : Running
{
    std::unique_ptr<P> program;
    // Called at every window(), not once: a reach that opens its window by a click must first
    // check that it is not open already.
    std::function<SearchWindow(P&)> reach;
    SearchWindow window() override { return reach(*program); }
};

// What the archive holds: four records stored and sorted, then two stored since (the index
// marked changed, their entries at its end), the second the start of the first one's name.
struct Names
{
    // Stored in this order, before the only sort.
    std::vector<std::string> sorted;
    std::string stored; // typed in parts below
    std::string prefix; // begins sorted[0]
    // Each text must lead to `stored`, so none of them may begin another name of the set.
    std::vector<std::string> typed;
};
// Sorted, "Società Cooperativa..." would stand between "ROSSI MARIO" and "TAVOLI SRL", but its
// entry comes after "ZANARDI SAS". The typed texts differ from it in case and in surrounding
// blanks, and "societ" stops just before the accented letter. No other name here begins with S, so
// a hit can only be the stored one.
const Names people{{"ROSSI MARIO", "TAVOLI SRL", "UVA SPA", "ZANARDI SAS"},
                   "Società Cooperativa Agricola Caffè Città",
                   "ROSSI",
                   {"Società", "societ", "SOCIET", " Società Coop "}};
// The same pattern for article codes: "SEDIA" belongs between "ROSSO-12" and "TAVOLO" but is added
// after "ZAPPA", and "ROSSO" begins "ROSSO-12".
const Names codes{{"ROSSO-12", "TAVOLO", "UVA", "ZAPPA"}, "SEDIA", "ROSSO", {"sed", "SEDIA"}};

// Prepares the archives on disk with store(), then starts a program over them with start(). The
// order matters: the program has to find the index already in its half-sorted state.
class NameSearch : public ambtest::ArchivesTest
{
public:
    // Stores the records through the master archive as the master programs store them, the
    // index sorted after the first four.
    template <class M>
    void store(const char* records, const char* index, const Names& names,
               const std::function<void(typename M::Record&)>& fill = {})
    {
        // The archives are local to this method, so they are gone before any program is started on
        // the same files.
        vb::Err err;
        vb::Archive<typename M::Record> r(err);
        vb::Archive<typename M::Entry> i(err);
        archives::CountersFile tot(err);
        ASSERT_TRUE(r.open(companyFile(records)));
        ASSERT_TRUE(i.open(companyFile(index)));
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        archives::MasterArchive<M> master(r, i, tot);
        auto add = [&](const std::string& name) {
            typename M::Record record{};
            M::name(record) = name;
            // Runs after the name is set, so `fill` can build other fields from it, as the
            // articles do with their description.
            if (fill)
                fill(record);
            ASSERT_TRUE(master.add(record));
        };
        for (const std::string& n : names.sorted)
            add(n);
        // The names added after this sort stay at the end of the index. For people it then reads
        // ROSSI MARIO, TAVOLI SRL, UVA SPA, ZANARDI SAS, Società..., ROSSI, so a search from the
        // top meets "ROSSI MARIO" before the exact "ROSSI".
        ASSERT_TRUE(master.ordinaindice());
        add(names.stored);
        add(names.prefix);
        // Guards the premise of the test: with an index sorted again by now, the searches would
        // succeed without ever meeting a name out of place.
        ASSERT_TRUE(master.needsSort());
    }

    // Movement 1, a receipt of article 1.
    void putMovementOfArticle1()
    {
        amb::records::RecMovMag m;
        m.data = "20240305";
        m.descrizione = "Carico fornitore";
        m.quantita = 1;
        m.articolo = 1;
        m.progressivi = 1;
        m.marcatempo = 45000.5;
        vb::Err err;
        vb::Archive<amb::records::RecMovMag> mag(err);
        ASSERT_TRUE(mag.open(companyFile("ambrelo.mag")));
        ASSERT_TRUE(mag.put(1, m));
        // The movement is written straight into the archive, so the count of movements has to be
        // set by hand to match.
        setCount(Slot::MovimentiMagazzino, 1);
    }

    // P cannot be deduced from a lambda, so each case names its program:
    // start<ambcli::Program>(...).
    template <class P>
    std::unique_ptr<Running> start(std::function<SearchWindow(P&)> reach,
                                   const std::function<void(P&)>& prepare = {})
    {
        auto running = std::make_unique<RunningProgram<P>>();
        ambtest::startModule(running->program, host, install(), {}, ambtest::Messages::Acknowledged,
                             prepare);
        // Set only after the program has started; nothing calls window() before this method
        // returns.
        running->reach = std::move(reach);
        return running;
    }

    // One host serves all the cases in turn, so messages from one program are still in it when the
    // next starts unless they are cleared.
    ambtest::HeadlessHost host;
};

enum class Kind { Customers, Suppliers, Articles, Agents, Subjects };

struct Case
{
    // Used only to label failures, which is why the two amborf cases can add the name of the
    // window.
    const char* program;
    Kind kind;
    // Receives the fixture as an argument because the table is static and must not hold on to one
    // test object.
    std::function<std::unique_ptr<Running>(NameSearch&)> start;
};

// Works for any form that has the members nome, b_cerca, b_lista and Text2. `shownBox` is the
// index of the Text2 box that shows the record's name or code, the first one unless the case says
// otherwise.
template <class F> SearchWindow searchIn(F& form, amb::ambsel::Ambsel& list, int shownBox = 0)
{
    // The lambda keeps a reference to the form, which lives as long as the program does.
    return {form.nome, form.b_cerca, form.b_lista, list,
            [&form, shownBox] { return vb::trim(form.Text2[shownBox].text()); }};
}

const std::vector<Case>& cases()
{
    // Built at the first call and shared afterwards; its lambdas capture nothing, so no state
    // passes from one case to another through it.
    static const std::vector<Case> all = {
        {"ambcli", Kind::Customers,
         [](NameSearch& t) {
             return t.start<ambcli::Program>(
                 [](ambcli::Program& p) { return searchIn(p.ambcli(), p.ambsel()); });
         }},
        {"ambemf", Kind::Customers,
         [](NameSearch& t) {
             return t.start<ambemf::Program>(
                 [](ambemf::Program& p) { return searchIn(p.ambemf(), p.ambsel()); });
         }},
        {"ambemp", Kind::Customers,
         [](NameSearch& t) {
             return t.start<ambemp::Program>(
                 [](ambemp::Program& p) { return searchIn(p.ambemp(), p.ambsel()); });
         }},
        {"ambscp", Kind::Customers,
         [](NameSearch& t) {
             return t.start<ambscp::Program>(
                 [](ambscp::Program& p) { return searchIn(p.ambscp(), p.ambsel()); });
         }},
        {"ambfte", Kind::Customers,
         [](NameSearch& t) {
             return t.start<ambfte::Program>([](ambfte::Program& p) {
                 // The window that searches is opened from the main form on the first call; later
                 // calls find it visible and click nothing.
                 if (!p.ambftem().visible())
                     p.ambfte().bottone[3].click();
                 return searchIn(p.ambftem(), p.ambsel());
             });
         }},
        {"ambpre", Kind::Customers,
         [](NameSearch& t) {
             return t.start<ambpre::Program>([](ambpre::Program& p) {
                 if (!p.ambprex().visible())
                     p.ambpre().bottone[ambpre::bottoneNuovo].click();
                 return searchIn(p.ambprex(), p.ambsel());
             });
         }},
        {"ambfor", Kind::Suppliers,
         [](NameSearch& t) {
             return t.start<ambfor::Program>(
                 [](ambfor::Program& p) { return searchIn(p.ambfor(), p.ambsel()); });
         }},
        {"ambacq", Kind::Suppliers,
         [](NameSearch& t) {
             return t.start<ambacq::Program>(
                 [](ambacq::Program& p) { return searchIn(p.ambacq(), p.ambsel()); });
         }},
        {"ambftr", Kind::Suppliers,
         [](NameSearch& t) {
             return t.start<ambftr::Program>([](ambftr::Program& p) {
                 if (!p.ambftem().visible())
                     p.ambftr().bottone[3].click();
                 return searchIn(p.ambftem(), p.ambsel());
             });
         }},
        {"amborf, new order", Kind::Suppliers,
         [](NameSearch& t) {
             // This program has two windows that search the suppliers, so it is started twice,
             // once for each.
             return t.start<amborf::Program>([](amborf::Program& p) {
                 if (!p.amborcx().visible())
                     p.amborc().bottone[amb::docedit::ordiniNuovo].click();
                 return searchIn(p.amborcx(), p.ambsel());
             });
         }},
        {"amborf, goods receipt", Kind::Suppliers,
         [](NameSearch& t) {
             return t.start<amborf::Program>([](amborf::Program& p) {
                 if (!p.amborcc().visible())
                     p.amborc().bottone[amb::docedit::ordiniEvasione].click();
                 return searchIn(p.amborcc(), p.ambsel());
             });
         }},
        {"ambart", Kind::Articles,
         [](NameSearch& t) {
             return t.start<ambart::Program>(
                 [](ambart::Program& p) { return searchIn(p.ambart(), p.ambsel()); });
         }},
        {"ambpro", Kind::Articles,
         [](NameSearch& t) {
             return t.start<ambpro::Program>(
                 [](ambpro::Program& p) { return searchIn(p.ambpro(), p.ambsel()); });
         }},
        {"ambmag", Kind::Articles,
         [](NameSearch& t) {
             // The movement window, opened on a movement of article 1 from the register.
             t.putMovementOfArticle1();
             return t.start<ambmag::Program>([](ambmag::Program& p) {
                 // Row 1 is the movement just stored, the only one put into the archive.
                 if (!p.ambmagm().visible())
                     p.ambmag().elenco.userClickCell(1, 2);
                 // The movement window shows the article's code in a box of its own, not in the
                 // first one.
                 return searchIn(p.ambmagm(), p.ambsel(), ambmag::articoloCodice);
             });
         }},
        {"ambage", Kind::Agents,
         [](NameSearch& t) {
             return t.start<ambage::Program>(
                 [](ambage::Program& p) { return searchIn(p.ambage(), p.ambsel()); });
         }},
        {"ambdben", Kind::Subjects,
         [](NameSearch& t) {
             return t.start<ambdben::Program>([](ambdben::Program& p) {
                 // This ambcli is a form of the ambdben program, not the window of the customers
                 // program.
                 if (!p.ambcli().visible())
                     p.ambdben().bottone[ambdben::bottoneSoci].click();
                 return searchIn(p.ambcli(), p.ambsel());
             });
         }},
    };
    return all;
}

void storeFor(NameSearch& t, Kind kind)
{
    // Each kind pairs a record file with its own name index; a wrong pair would leave the program
    // under test without the names it is asked for.
    switch (kind) {
    case Kind::Customers:
        return t.store<archives::CustomerMaster>("ambrelo.cli", "ambrelo.src", people);
    case Kind::Suppliers:
        return t.store<archives::SupplierMaster>("ambrelo.for", "ambrelo.srf", people);
    case Kind::Articles:
        return t.store<archives::ArticleMaster>("ambrelo.art", "ambrelo.sra", codes,
                                                [](amb::records::RecArticolo& a) {
                                                    // For the first code this gives "Articolo ROSSO-12".
                                                    a.descrizione = "Articolo " + a.codice;
                                                    a.codiceiva = 1;
                                                });
    case Kind::Agents:
        return t.store<archives::AgentMaster>("ambrelo.age", "ambrelo.srg", people);
    case Kind::Subjects:
        return t.store<archives::SubjectMaster>("ambrelo.soc", "ambrelo.srs", people);
    }
}

// The row of the selection list that shows `name`; 0 when none does.
int rowOf(amb::ambsel::Ambsel& list, const std::string& name)
{
    // Starts at 1, which leaves 0 free to mean "not listed". The whole trimmed cell is compared,
    // so "ROSSI" does not stop at the row of "ROSSI MARIO".
    for (int r = 1; r < list.righeUsate(); ++r)
        if (vb::trim(list.elenco.textMatrix(r, 0)) == name)
            return r;
    return 0;
}

bool saidNotFound(const ambtest::HeadlessHost& host)
{
    // Looks at every message since the last clearMessages() and compares whole texts; other
    // messages do not count.
    for (const auto& m : host.messages())
        if (m.text == "Anagrafica non trovata" || m.text == "Articolo non trovato")
            return true;
    return false;
}

TEST_F(NameSearch, ANameStoredSinceTheLastSortIsFoundTypedOrPickedInEveryWindow)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.program);
        const Names& names = c.kind == Kind::Articles ? codes : people;
        // The files as they stood before the case. Without putting them back, the next case on the
        // same archive would add its six names to those already there.
        const KeptFiles empty = keep({"ambrelo.cli", "ambrelo.src", "ambrelo.for", "ambrelo.srf",
                                      "ambrelo.art", "ambrelo.sra", "ambrelo.age", "ambrelo.srg",
                                      "ambrelo.soc", "ambrelo.srs", "ambrelo.tot", "ambrelo.mag"});
        storeFor(*this, c.kind);
        // A "non trovata" left by an earlier case would otherwise fail this one.
        host.clearMessages();
        std::unique_ptr<Running> running = c.start(*this);
        for (const std::string& typed : names.typed) {
            SCOPED_TRACE(typed);
            SearchWindow w = running->window();
            w.nome.setText(typed);
            w.cerca.click();
            EXPECT_EQ(w.shown(), names.stored);
            EXPECT_FALSE(saidNotFound(host));
            // A search that succeeds also empties the box.
            EXPECT_EQ(w.nome.text(), "");
        }
        // Three different picks: a name out of its place, a short name out of its place that
        // begins a longer one, and that longer one in its sorted place. Picking "ROSSI" must not
        // show "ROSSI MARIO", nor the other way round.
        for (const std::string& picked : {names.stored, names.prefix, names.sorted[0]}) {
            SCOPED_TRACE(picked);
            SearchWindow w = running->window();
            w.nome.setText("");
            w.lista.click();
            ASSERT_TRUE(w.list.visible());
            const int row = rowOf(w.list, picked);
            // Stops here when the name is not listed, before a click on row 0.
            ASSERT_GT(row, 0);
            w.list.elenco.userClickCell(row, 0);
            EXPECT_FALSE(w.list.visible());
            // The window is asked for again, so the check reads it as it stands after the list has
            // closed.
            EXPECT_EQ(running->window().shown(), picked);
            EXPECT_FALSE(saidNotFound(host));
        }
        // The program must end before its files are replaced under it.
        running.reset();
        putBack(empty);
    }
}

} // namespace
