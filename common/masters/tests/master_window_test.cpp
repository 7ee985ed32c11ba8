/*
 * Runs the window logic shared by master records on a small agent form, with the archive files of
 * a test installation and a headless host. The form hands its controls and callbacks to the
 * window, which calls back to load, fill, edit and switch the buttons; the tests then look at the
 * form, the files and the messages. A scroll bar position leads through the index to a record
 * number, so the two differ once records are not stored in name order. Some tests write to the
 * records archive directly, in the role of another program.
 */
#include "common/masters/master_window.h"

#include "common/archives/counters_file.h"
#include "common/records/agent.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using amb::archives::AgentMaster;
using amb::masters::Modo;
using amb::records::RecAgente;
using amb::records::RecIndice;
using forms::MsgResult;

// The controls a master window hands over, with one name box for its record.
class MasterForm : public forms::Form
{
public:
    // The window gets the controls, its texts, the callbacks, the archive and the error object.
    // Buttons 0 and 1 belong to browsing and button 2 to editing; the last two callbacks switch
    // between them.
    MasterForm(forms::Application& app, amb::archives::MasterArchive<AgentMaster>& archive,
               vb::Err& err)
        : forms::Form(app, "ambage", {0, 0, 12000, 8900}), archive_(archive),
          window({*this, HScroll1, Label3, Lab1, nome, b_cerca, b_lista, label2, &srtval, bottone},
                 {"Anagrafica non trovata", "L'agente "},
                 {[this] { load(); }, [this] { Text2.setText(vb::trim(window.record.nome)); },
                  [this] { edit(); }, [this] { window.browsing(); },
                  [this] {
                      for (int i = 0; i < 3; ++i)
                          bottone[i].setVisible(i != 2);
                  },
                  [this](bool editing) {
                      // While editing, button 2 stands alone. With false all three are hidden, and
                      // buttons 0 and 1 come back when the callback above runs.
                      for (int i = 0; i < 3; ++i)
                          bottone[i].setVisible(editing && i == 2);
                  }},
                 archive, err)
    {
        // The search is passed on to the window with the text of the box. The list and the command
        // buttons just leave a trace here, for the tests to read.
        window.wire([this] { window.searchName(nome.text()); }, [this] { ++listsOpened; },
                    [this](int i) { commands.push_back(i); });
        // This button is not among the controls given to the constructor; it is registered here so
        // that it shows during editing and disappears with it.
        window.showWhileEditing({&b_copia});
        Text2.GotFocus = [this] { edit(); };
        // Showing the form runs these two steps in this order, so the record at position 1 is on
        // the form by the time the fixture's open() returns.
        Load = [this] {
            window.opening();
            window.opened();
        };
    }

    // Counts its calls, so that a test can tell a fresh reading from a display left as it was.
    // When there is no record to show, it empties the box and hides the notice of deletion, as
    // either could be left over from the record before.
    void load()
    {
        ++loads;
        if (window.readShown()) {
            Text2.setText(vb::trim(window.record.nome));
            window.markIfDeleted(Text2);
            return;
        }
        Text2.setText("");
        label2.setVisible(false);
    }
    void edit() { window.editFrom(Text2); }

    amb::archives::MasterArchive<AgentMaster>& archive_;
    forms::TextBox Text2{*this, "Text2", {120, 120, 4200, 300}};
    forms::ImageButton b_copia{*this, "b_copia", {4440, 120, 1380, 300}};
    forms::Label label2{*this, "label2", {7320, 6840, 4440, 255}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 6840, 7080, 255}};
    forms::Label Label3{*this, "Label3", {120, 7170, 5760, 660}};
    forms::Label Lab1{*this, "Lab1", {6000, 7170, 5760, 255}};
    forms::TextBox nome{*this, "nome", {6000, 7440, 4380, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {10440, 7440, 630, 315}};
    forms::ImageButton b_lista{*this, "b_lista", {11130, 7440, 630, 315}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 3, [](int i) {
            return forms::Rect{120 + i * 1060, 8010, 1045, 375};
        }};
    forms::ProgressBar srtval{*this, "srtval", {260, 8040, 11400, 300}};
    // Declared after the controls because its constructor takes them, the progress bar included;
    // placed higher, it would be handed controls that are not built yet.
    amb::masters::MasterWindow<AgentMaster> window;
    int loads = 0;
    int listsOpened = 0;
    std::vector<int> commands;
};

class MasterWindowTest : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        // The archive below works on these three files, so they are opened before a test adds
        // records or makes the form.
        ASSERT_TRUE(counters.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(records.open(companyFile("ambrelo.age")));
        ASSERT_TRUE(index.open(companyFile("ambrelo.srg")));
        host.setAutoAcknowledge(true);
        app.start();
    }
    void TearDown() override
    {
        // The form goes first, while the archive and the application it refers to still exist. The
        // check after it therefore also catches an error left by closing the form.
        form.reset();
        EXPECT_FALSE(err) << err.description();
    }

    // Adds agents in the order given: the index is then marked changed, out of name order.
    void add(const std::vector<std::string>& names)
    {
        for (const std::string& n : names) {
            RecAgente r;
            r.nome = n;
            ASSERT_TRUE(archive.add(r));
        }
    }
    void open()
    {
        form = app.make<MasterForm>(app, archive, err);
        form->show();
    }
    std::string shown() const { return form->Text2.text(); }

    vb::Err err;
    amb::archives::CountersFile counters{err};
    vb::Archive<RecAgente> records{err};
    vb::Archive<RecIndice> index{err};
    // Built from the records, the index and the counters, so it has to follow them. A test that
    // writes through records alone leaves the index and the counters as they were.
    amb::archives::MasterArchive<AgentMaster> archive{records, index, counters};
    ambtest::HeadlessHost host;
    forms::Application app{host};
    std::unique_ptr<MasterForm> form;
};

TEST_F(MasterWindowTest, TheScrollBarSortsAChangedIndexBeforeItShowsARecord)
{
    add({"VERDI", "BIANCHI", "ROSSI"});
    open();
    ASSERT_EQ(form->window.modo, Modo::Browsing);
    EXPECT_EQ(form->HScroll1.max(), 3);
    // Position 1 as opened, before any sort: the first agent added.
    EXPECT_EQ(shown(), "VERDI");
    // Moving the bar makes the sort happen first. In name order, BIANCHI, ROSSI, VERDI, position 2
    // is ROSSI, stored as record 3. Without the sort it would have been BIANCHI, record 2.
    form->HScroll1.setValue(2);
    EXPECT_FALSE(archive.needsSort());
    EXPECT_EQ(shown(), "ROSSI");
    EXPECT_EQ(form->window.position, 2);
    EXPECT_EQ(form->window.recordNumber, 3);
    // The progress bar stood in for the command row and went again.
    EXPECT_FALSE(form->srtval.visible());
    EXPECT_TRUE(form->bottone[0].visible());
    EXPECT_FALSE(form->bottone[2].visible());
}

TEST_F(MasterWindowTest, ASearchShowsWhatItFindsEvenWhereTheBarAlreadyStands)
{
    add({"BIANCHI", "ROSSI"});
    // Sorted beforehand, so the search has no sort to make and the one extra load counted below is
    // its own.
    ASSERT_TRUE(archive.ordinaindice());
    open();
    // Another program renames the agent shown: a search that lands on it shows it afresh.
    RecAgente changed = records.get(1);
    changed.nome = "BIANCHI SRL";
    // Written to the records file alone: the index still has the old name, and the form is not
    // told.
    ASSERT_TRUE(records.put(1, changed));
    const int loads = form->loads;
    form->nome.setText("bia");
    form->b_cerca.Click();
    // "bia" leads to position 1, where the bar already stands. No movement of the bar can bring
    // the reading about, so the search has to load the record itself.
    EXPECT_EQ(form->loads, loads + 1);
    EXPECT_EQ(shown(), "BIANCHI SRL");
    EXPECT_EQ(form->nome.text(), "");

    form->nome.setText("ZETA");
    int key = 13;
    // Enter in the box does the work of the search button. The handler takes the key by reference
    // and sets it to 0, so the key press goes no further.
    form->nome.KeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(host.lastMessage().text, "Anagrafica non trovata");
    // A search that finds nothing leaves the record shown in place but still empties the box.
    EXPECT_EQ(form->window.position, 1);
    EXPECT_EQ(form->nome.text(), "");
    form->b_lista.Click();
    form->bottone.Click(1);
    EXPECT_EQ(form->listsOpened, 1);
    EXPECT_EQ(form->commands, std::vector<int>{1});
}

TEST_F(MasterWindowTest, ASearchByNameSortsAChangedIndexFirst)
{
    add({"VERDI", "BIANCHI", "ROSSI"});
    open();
    // Opening the form does not sort, so the work is still to be done when the search starts.
    ASSERT_TRUE(archive.needsSort());
    form->nome.setText("ros");
    form->b_cerca.Click();
    EXPECT_FALSE(archive.needsSort());
    // The position is that of the new order. ROSSI was added third, so a search through the
    // unsorted index could not have given 2.
    EXPECT_EQ(form->window.position, 2);
    EXPECT_EQ(shown(), "ROSSI");
}

TEST_F(MasterWindowTest, TheSearchTextsNameWhatTheWindowHolds)
{
    open();
    form->window.nameSearchTexts("agente");
    EXPECT_EQ(form->Label3.caption(),
              "Per cercare un agente utilizzare il cursore a lato oppure inserire nel campo "
              "sottostante il nominativo o la ragione sociale (o parte di essa) e clic sul bottone "
              "'cerca'");
    EXPECT_TRUE(form->Label3.wordWrap());
    EXPECT_EQ(form->Lab1.caption(), "Nome/Ragione sociale agente da cercare:");
    EXPECT_EQ(form->label2.caption(), "Attenzione:questo agente è stato eliminato!");
}

TEST_F(MasterWindowTest, OnlyALiveRecordGoesIntoEditing)
{
    open();
    // An empty archive: the focus stays in the search box.
    form->Text2.GotFocus();
    EXPECT_EQ(form->window.modo, Modo::Browsing);
    // The first form is dropped before a record is added, so that the next one opens on an archive
    // that is no longer empty.
    form.reset();

    add({"ROSSI"});
    RecAgente r = records.get(1);
    ASSERT_EQ(archive.markDeleted({1, 1}, r), vb::SaveStatus::Written);
    open();
    EXPECT_TRUE(form->label2.visible());
    EXPECT_EQ(shown(), "ROSSI");
    form->Text2.GotFocus();
    EXPECT_EQ(form->window.modo, Modo::Browsing);

    ASSERT_EQ(archive.recover({1, 1}, r), vb::SaveStatus::Written);
    // The recovery went through the archive and not through the window, so the record is loaded
    // again before the focus is tried once more.
    form->load();
    form->Text2.GotFocus();
    EXPECT_EQ(form->window.modo, Modo::Modify);
    // The bar, the search box and its buttons could bring up another record in the middle of a
    // change, so they are out of reach until browsing returns.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &form->HScroll1, &form->nome, &form->b_cerca, &form->b_lista, &form->Label3,
             &form->Lab1, &form->label2, &form->bottone[0]})
        EXPECT_FALSE(c->visible()) << c->name();
    EXPECT_TRUE(form->bottone[2].visible());
    EXPECT_TRUE(form->b_copia.visible());
    form->window.browsing();
    EXPECT_FALSE(form->b_copia.visible());
    EXPECT_TRUE(form->nome.visible());
    EXPECT_TRUE(form->bottone[0].visible());
}

TEST_F(MasterWindowTest, AChangeMeetsTheChangesOfAnotherProgram)
{
    add({"ROSSI"});
    open();
    form->Text2.GotFocus();
    ASSERT_EQ(form->window.modo, Modo::Modify);
    // Another program changes the town: the form's new name is put over it, and the town
    // shows on the form.
    RecAgente other = records.get(1);
    other.citta = "MILANO";
    ASSERT_TRUE(records.put(1, other));
    // Measured from the record as loaded, the form has changed the name and the file has changed
    // the town. The two changes touch different fields, so both are kept.
    form->window.record.nome = "ROSSI MARIO";
    ASSERT_TRUE(form->window.storeChange());
    EXPECT_EQ(vb::trim(records.get(1).citta), "MILANO");
    EXPECT_EQ(vb::trim(records.get(1).nome), "ROSSI MARIO");
    EXPECT_EQ(shown(), "ROSSI MARIO");
    // The index is ordered by name, so a new name leaves it to be sorted again.
    EXPECT_TRUE(archive.needsSort());

    // Another program renames it too: nothing is written, the message names the agent as
    // loaded and the form keeps its change.
    other = records.get(1);
    other.nome = "ROSSI LUIGI";
    ASSERT_TRUE(records.put(1, other));
    // Now both sides have changed the same field since the last load: ROSSI MARIO became ROSSI
    // LUIGI in the file and ROSSI PAOLO on the form. Neither can be kept without losing the other,
    // so the store is refused.
    form->window.record.nome = "ROSSI PAOLO";
    EXPECT_FALSE(form->window.storeChange());
    EXPECT_NE(host.lastMessage().text.find("L'agente ROSSI MARIO"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(vb::trim(records.get(1).nome), "ROSSI LUIGI");
    EXPECT_EQ(form->window.record.nome, "ROSSI PAOLO");
}

TEST_F(MasterWindowTest, ANewRecordIsShownWhereItWasStored)
{
    add({"BIANCHI"});
    open();
    form->window.enterNew();
    ASSERT_EQ(form->window.modo, Modo::New);
    form->window.record = {};
    form->window.record.nome = "ROSSI";
    ASSERT_TRUE(form->window.storeNew());
    EXPECT_EQ(form->window.recordNumber, 2);
    // ROSSI follows BIANCHI by name as well as by order of entry, so position and record number
    // are both 2. The bar's maximum grows with the archive.
    EXPECT_EQ(form->window.position, 2);
    EXPECT_EQ(form->HScroll1.max(), 2);
    EXPECT_EQ(form->HScroll1.value(), 2);
    // The copy kept as loaded follows the record just stored, so that a later change is measured
    // from what is in the file.
    EXPECT_EQ(form->window.loaded.nome, form->window.record.nome);
}

TEST_F(MasterWindowTest, DeleteAndRecoverAskFirstAndShowTheRecordAsWritten)
{
    add({"ROSSI"});
    open();
    // The answer is queued together with the question it belongs to. No must leave the flag in the
    // file at 0.
    host.answerNext(MsgResult::No, "Sei proprio sicuro?");
    form->window.deleteShown("Eliminazione anagrafica");
    EXPECT_EQ(records.get(1).eliminato, 0);

    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form->window.deleteShown("Eliminazione anagrafica");
    EXPECT_EQ(records.get(1).eliminato, 1);
    EXPECT_TRUE(form->label2.visible());
    EXPECT_EQ(shown(), "ROSSI");

    // Here the question is the text passed in, whereas deleteShown is given another text and asks
    // a question of its own.
    host.answerNext(MsgResult::Yes, "Recuperare?");
    form->window.recoverShown("Recuperare?");
    EXPECT_EQ(records.get(1).eliminato, 0);
    EXPECT_EQ(vb::trim(records.get(1).nome), "ROSSI");
    EXPECT_FALSE(form->label2.visible());
}

TEST_F(MasterWindowTest, TheRecordCommandsRunTheirStepsAndLeaveTheOthersToTheForm)
{
    add({"VERDI", "BIANCHI"});
    open();
    std::vector<std::string> ran;
    bool sortedFirst = false;
    // Each of the six steps leaves its name in ran. The end step also notes whether the index was
    // in order at that moment, since a look afterwards could not tell which came first.
    const amb::masters::RecordCommands records{[&] {
                                                   ran.push_back("end");
                                                   sortedFirst = !archive.needsSort();
                                               },
                                               [&] { ran.push_back("new"); },
                                               [&] { ran.push_back("duplicate"); },
                                               [&] { ran.push_back("delete"); },
                                               [&] { ran.push_back("cancel"); },
                                               [&] { ran.push_back("store"); }};
    struct Case
    {
        int index;
        std::vector<std::string> steps; // none: the command is the form's own
    };
    // Commands 0 and 2 are left out because they do more than call a step; they are tried further
    // down.
    const Case cases[] = {{1, {"new"}},    {3, {"duplicate"}},
                          {4, {"delete"}}, {8, {"cancel"}},
                          {9, {"store"}},  {5, {}},
                          {6, {}},         {7, {}},
                          {10, {}},        {11, {}},
                          {12, {}},        {13, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ran.clear();
        // The answer tells the form whether the command was dealt with; false leaves it to the
        // form, and no step has run.
        EXPECT_EQ(form->window.recordCommand(c.index, records), !c.steps.empty());
        EXPECT_EQ(ran, c.steps);
    }
    EXPECT_EQ(form->window.modo, Modo::Browsing);

    // The end puts the changed index in order before the program ends.
    ASSERT_TRUE(archive.needsSort());
    ran.clear();
    EXPECT_TRUE(form->window.recordCommand(0, records));
    EXPECT_EQ(ran, std::vector<std::string>{"end"});
    EXPECT_TRUE(sortedFirst);

    // Change is the form's own edit step: the record shown goes into editing.
    ran.clear();
    EXPECT_TRUE(form->window.recordCommand(2, records));
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(form->window.modo, Modo::Modify);
}

TEST_F(MasterWindowTest, AReorderSaysItIsDoneOrNothingWithOneRecord)
{
    add({"ROSSI"});
    open();
    // The number of messages is taken first, so that a reorder that says nothing can be told from
    // one that speaks.
    const size_t shownBefore = host.messages().size();
    form->window.reorder();
    EXPECT_EQ(host.messages().size(), shownBefore);

    // Added while the window is open, and taken in by the reorder all the same: BIANCHI, record 2,
    // moves ahead of ROSSI to position 1.
    add({"BIANCHI"});
    form->window.reorder();
    EXPECT_EQ(host.lastMessage().text, "Riordino eseguito");
    EXPECT_FALSE(archive.needsSort());
    EXPECT_EQ(form->window.position, 1);
    EXPECT_EQ(shown(), "BIANCHI");
}

TEST(MasterWindowRanges, TheFirstBoxOutOfItsRangeStopsTheStore)
{
    ambtest::HeadlessHost host;
    forms::Application app{host};
    forms::Form form(app, "f", {0, 0, 3000, 3000});
    forms::ControlArray<forms::TextBox> boxes{form, "Text2", 3};
    app.start();
    form.show();
    // Each range gives the box, its lowest and highest value, the number of digits to fill up to,
    // and the text of the message.
    static const amb::masters::BoxRange ranges[] = {{0, 1, 24, 2, "Gruppo"},
                                                    {1, 1, 99, 2, "Mastro"}};
    struct Case
    {
        std::string group, ledger;
        bool accepted;
        std::string message, group2, ledger2;
    };
    // Accepted values are filled up with zeros, "3" to "03". In the second case the 7 stays as
    // typed, because the check ends at the first box out of range. An empty box counts as out of
    // range too.
    const Case cases[] = {
        {"3", "7", true, "", "03", "07"},
        {"25", "7", false, "Gruppo", "25", "7"},
        {"24", "0", false, "Mastro", "24", "0"},
        {"", "7", false, "Gruppo", "", "7"},
    };
    for (const Case& c : cases) {
        boxes[0].setText(c.group);
        boxes[1].setText(c.ledger);
        // This host is not set to acknowledge messages by itself, so the answer to the expected
        // message is queued, but not for an accepted case, which has none.
        if (!c.accepted)
            host.answerNext(MsgResult::Ok, c.message);
        EXPECT_EQ(amb::masters::checkRanges(app, boxes, ranges), c.accepted) << c.group;
        EXPECT_EQ(boxes[0].text(), c.group2);
        EXPECT_EQ(boxes[1].text(), c.ledger2);
    }
    EXPECT_EQ(amb::masters::digits(7, 4), "0007");
}

} // namespace
