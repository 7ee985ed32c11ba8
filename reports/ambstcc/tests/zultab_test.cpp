// The column layout editor opened from the customer list: the default layout stored, a column
// added and one deleted, the refusals, a store that cannot be written, and the close box that
// asks before it drops changed columns.

#include "reports/ambstcc/tests/ambstcc_fixture.h"

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/textfile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace {

std::string bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), {}};
}

class ZultabTest : public CustomerListTest
{
protected:
    amb::report::Zultab& openEditor()
    {
        putCustomer(1, "ALFA");
        startProgram();
        window().colonne_.click();
        amb::report::Zultab& z = program->zultab();
        EXPECT_TRUE(z.visible());
        return z;
    }
    std::string file() { return install().programFile("ambstcc.tab"); }
    std::vector<std::string> headings(amb::report::Zultab& z)
    {
        std::vector<std::string> out;
        for (int c = 0; c < z.elenco.cols(); ++c)
            out.push_back(z.elenco.textMatrix(0, c));
        return out;
    }
};

} // namespace

TEST_F(ZultabTest, TheDefaultLayoutShowsAndStoresAsTheWidthCheckComputesIt)
{
    amb::report::Zultab& z = openEditor();
    EXPECT_EQ(headings(z), (std::vector<std::string>{"Codice cliente", "Nominativo riga 1",
                                                     "Nominativo riga 2", "Indirizzo", "CAP",
                                                     "Città"}));
    z.checkcol();
    // The last column takes the rest of the grid.
    int sum = 0;
    for (int c = 0; c < z.elenco.cols(); ++c)
        sum += z.elenco.colWidth(c);
    EXPECT_EQ(sum, z.elenco.width() - 60);
    z.bottone[1].click();
    EXPECT_FALSE(z.visible());
    EXPECT_TRUE(window().visible());
    EXPECT_EQ(bytes(file()), bytes(std::string(AMB_REPORT_TEST_DATA) + "/ambstcc_default.tab"));
}

TEST_F(ZultabTest, EachPanelKeepsItsControlsInsideWithoutCoveringEachOther)
{
    std::vector<std::string> three{"3", "", "2", "40", "6", "30", "17", "30"};
    three.resize(42);
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, file(), three));
    amb::report::Zultab& z = openEditor();
    EXPECT_EQ(ambtest::layoutFaults(z), std::vector<std::string>{});
    z.elenco.userClickCell(0, 1);
    ASSERT_TRUE(z.frame3d1[1].visible());
    EXPECT_EQ(ambtest::layoutFaults(z), std::vector<std::string>{});
    z.annullaModifica.click();
    z.aggiungi.click();
    ASSERT_TRUE(z.frame3d1[2].visible());
    EXPECT_EQ(ambtest::layoutFaults(z), std::vector<std::string>{});
}

TEST_F(ZultabTest, AnAddedAndADeletedColumnAreStored)
{
    amb::report::Zultab& z = openEditor();
    z.aggiungi.click();
    EXPECT_TRUE(z.frame3d1[2].visible());
    z.elenco.userClickCell(0, 5);
    EXPECT_EQ(z.nomecol.caption(), "\"Città\"");
    z.destra.setValue(true);
    z.Combo2.userSelect(16);
    ASSERT_EQ(z.Combo2.text(), "E-mail");
    z.confermaAggiunta.click();
    EXPECT_TRUE(z.frame3d1[0].visible());
    EXPECT_EQ(z.numcolonne(), 7);
    EXPECT_EQ(z.elenco.textMatrix(0, 6), "E-mail");

    z.elenco.userClickCell(0, 1);
    ASSERT_TRUE(z.frame3d1[1].visible());
    EXPECT_EQ(z.panel3d3.caption(), "La colonna selezionata è stata programmata per stampare il "
                                    "campo \"Nominativo riga 1\"");
    host.answerNext(forms::MsgResult::No, "Confermi l'eliminazione della colonna \"Nominativo riga 1\"");
    z.elimina.click();
    EXPECT_EQ(z.numcolonne(), 7);
    EXPECT_TRUE(z.frame3d1[1].visible());
    host.answerNext(forms::MsgResult::Yes, "Confermi l'eliminazione della colonna \"Nominativo riga 1\"");
    z.elimina.click();
    EXPECT_EQ(z.numcolonne(), 6);
    z.bottone[1].click();
    EXPECT_EQ(bytes(file()), bytes(std::string(AMB_REPORT_TEST_DATA) + "/ambstcc_added_deleted.tab"));
}

TEST_F(ZultabTest, TheRefusalsLeaveTheLayoutAndTheFileAsTheyWere)
{
    std::vector<std::string> one{"1", "", "2", "100"};
    one.resize(42);
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, file(), one));
    const std::string before = bytes(file());
    amb::report::Zultab& z = openEditor();
    host.setAutoAcknowledge(true);
    ASSERT_EQ(z.numcolonne(), 1);
    z.elenco.userClickCell(0, 0);
    z.elimina.click();
    EXPECT_EQ(host.lastMessage().text, "Non è possibile eliminare l'unica colonna definita");
    EXPECT_EQ(z.numcolonne(), 1);

    z.annullaModifica.click();
    for (int i = 0; i < 14; ++i) {
        z.aggiungi.click();
        z.confermaAggiunta.click();
    }
    ASSERT_EQ(z.numcolonne(), 15);
    z.aggiungi.click();
    EXPECT_EQ(host.lastMessage().text, "Non è possibile aggiungere altre colonne");
    EXPECT_TRUE(z.frame3d1[0].visible());

    // Columns dragged past the sheet: the store is refused.
    for (int c = 0; c < 14; ++c)
        z.elenco.setColWidth(c, 2000);
    z.checkcol();
    z.bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, "Il la dimensione delle colonne è superiore alle dimensioni "
                                       "del foglio: restringere qualche colonna!");
    EXPECT_TRUE(z.visible());
    z.bottone[0].click();
    EXPECT_FALSE(z.visible());
    EXPECT_EQ(bytes(file()), before);
}

TEST_F(ZultabTest, AStoreThatCannotBeWrittenIsToldAndTheEditorStaysOpen)
{
    amb::report::Zultab& z = openEditor();
    host.setAutoAcknowledge(true);
    // A folder where the file should be: the work copy cannot be renamed over it.
    std::filesystem::create_directories(file());
    z.bottone[1].click();
    EXPECT_NE(host.lastMessage().text.find("ambstcc.tab"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_TRUE(z.visible());
}

// A layout file that is there and cannot be read is said when the editor opens, and the
// default columns it shows are never stored over it.
TEST_F(ZultabTest, ALayoutThatCannotBeReadIsSaidAndNotStoredOver)
{
    host.setAutoAcknowledge(true);
    std::filesystem::create_directories(file() + "/x");
    amb::report::Zultab& z = openEditor();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find(file()), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(headings(z).front(), "Codice cliente");
    host.clearMessages();
    z.bottone[1].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(file()), std::string::npos)
        << host.lastMessage().text;
    EXPECT_TRUE(z.visible());
    EXPECT_TRUE(std::filesystem::is_directory(file() + "/x"));
}

// The close box shows the list window as "Esci" does, asking first while the columns were
// changed and not stored (a border dragged, a column added, a column's field changed): No keeps
// the editor with the change, Yes leaves the file as it was; a column only clicked, or nothing
// done, closes unasked, and the next opening starts from the file again.
TEST_F(ZultabTest, TheCloseBoxAsksBeforeItDropsChangedColumns)
{
    amb::report::Zultab& z = openEditor();
    z.elenco.userClickCell(0, 2);
    z.annullaModifica.click();
    size_t asked = host.messages().size();
    EXPECT_TRUE(z.userClose());
    EXPECT_EQ(host.messages().size(), asked) << "a column only clicked";
    EXPECT_TRUE(window().visible());

    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"border dragged", [&] { z.elenco.userSetColWidth(1, z.elenco.colWidth(1) + 600); }},
        {"column added",
         [&] {
             z.aggiungi.click();
             z.Combo2.userSelect(16);
             z.confermaAggiunta.click();
         }},
        {"field changed",
         [&] {
             z.elenco.userClickCell(0, 1);
             z.Combo1.userSelect(16);
             z.confermaModifica.click();
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        window().colonne_.click();
        ASSERT_TRUE(z.visible());
        const std::vector<std::string> shown = headings(z);
        change();
        const std::vector<std::string> changed = headings(z);
        EXPECT_EQ(ambtest::changedCloseBoxFaults(z, window(), host,
                                                 [&] { return headings(z) == changed; }),
                  std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(file()));

        window().colonne_.click();
        EXPECT_EQ(headings(z), shown);
        asked = host.messages().size();
        EXPECT_TRUE(z.userClose());
        EXPECT_EQ(host.messages().size(), asked) << "opened afresh, closed unasked";
    }
}
