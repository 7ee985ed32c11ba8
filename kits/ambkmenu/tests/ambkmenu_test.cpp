// The rights kit: its launch line, the users list and the users file as it is rewritten, the
// marks set from the chosen user's own rights, the items the installed programs show, the
// clicks that flip one mark, a password changed meanwhile by the main program kept, and the
// close box that asks before it drops changed marks.

#include "common/testing/archives_fixture.h"
#include "kits/ambkmenu/ambkmenu.h"
#include "kits/ambkmenu/program.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/textfile.h"
#include "common/users/users_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using amb::settings::UsersFile;

const std::string soloAmministratore = "E' stato creato il solo utente amministratore per cui non "
                                       "è possibile definire privilegi per altri utenti";

// The positions the kit stores, written out by hand: the program items (183 belongs to no
// item), the companies, the tables (310 and 312 unused), archive maintenance and year end,
// forms setup, kits, printer, update, calculator and the Internet items but 403, which the
// main menu does not carry.
std::set<int> posizioniMemorizzate()
{
    std::set<int> p;
    auto range = [&](int a, int b) {
        for (int i = a; i <= b; ++i)
            p.insert(i);
    };
    range(101, 182);
    range(184, 188);
    range(201, 205);
    range(301, 309);
    p.insert(311);
    p.insert(313);
    range(331, 341);
    range(351, 364);
    range(371, 378);
    range(391, 393);
    for (int i : {401, 402, 404, 405, 406, 407})
        p.insert(i);
    return p;
}

class RightsKit : public ambtest::ArchivesTest
{
public:
    struct Utente
    {
        std::string nome, password, riga2, riga3, privilegi;
    };
    void writeUsers(const std::map<int, Utente>& utenti)
    {
        UsersFile f;
        for (const auto& [slot, u] : utenti)
            f.utenti[static_cast<size_t>(slot)] = {u.nome, u.password, u.riga2, u.riga3,
                                                   u.privilegi};
        ASSERT_TRUE(f.write(install()));
    }
    UsersFile readUsers()
    {
        UsersFile f;
        EXPECT_EQ(f.read(install()), UsersFile::ReadStatus::Ok);
        return f;
    }
    void writePrg(const std::vector<std::string>& lines)
    {
        vb::Err err;
        ASSERT_TRUE(vb::writeTextFile(err, programFile("ambrelo.prg"), lines));
    }
    void start()
    {
        ambtest::startModule(program, host, install(),
                             amb::launch::kitArguments(amb::launch::readTokens(install()), 0),
                             ambtest::Messages::Acknowledged);
    }
    ambkmenu::Ambkmenu& w() { return program->ambkmenu(); }
    bool marked(const std::string& key) { return w().menu(key).checked(); }
    bool shown(const std::string& key) { return w().menu(key).visible(); }

    // The usual three users: the administrator, Rossi in 2, Bianchi in 5.
    void threeUsers(const std::string& rossi = std::string(500, '0'),
                    const std::string& bianchi = std::string(500, '0'))
    {
        writeUsers({{1, {"Amministratore", "$argon2id$amm", "9", "", std::string(500, '0')}},
                    {2, {"Rossi", "$argon2id$rossi", "", "", rossi}},
                    {3, {"   ", "$argon2id$libero", "x", "y", "abc"}},
                    {5, {" Bianchi", "$argon2id$bianchi", "", "", bianchi}}});
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambkmenu::Program> program;
};

TEST_F(RightsKit, AWrongLaunchLineOrTooFewUsersEndTheKit)
{
    const auto tokens = amb::launch::readTokens(install());
    host.setAutoAcknowledge(true);
    program = std::make_unique<ambkmenu::Program>(host, install(), tokens.older + "000");
    program->start();
    EXPECT_EQ(host.lastMessage().text,
              "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione");
    EXPECT_TRUE(program->app().quitting());

    host.clearMessages();
    program = std::make_unique<ambkmenu::Program>(host, install(), "");
    program->start();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(program->app().quitting());

    // No users file, then the administrator alone.
    start();
    EXPECT_EQ(host.lastMessage().text, soloAmministratore);
    EXPECT_TRUE(program->app().quitting());
    writeUsers({{1, {"Amministratore", "", "9", "", std::string(500, '0')}}});
    host.clearMessages();
    start();
    EXPECT_EQ(host.lastMessage().text, soloAmministratore);
    EXPECT_TRUE(program->app().quitting());
}

TEST_F(RightsKit, TheListSkipsFreeSlotsAndEveryStoreWritesTheWholeFileBack)
{
    threeUsers(std::string(10, '0'), std::string(600, '0'));
    start();
    ASSERT_TRUE(w().visible());
    EXPECT_EQ(w().caption(), "Kit privilegi utenti");
    EXPECT_EQ(ambtest::layoutFaults(w()), std::vector<std::string>{});
    ASSERT_EQ(w().Combo1.listCount(), 3);
    EXPECT_EQ(w().Combo1.list(0), "01 Amministratore");
    EXPECT_EQ(w().Combo1.list(1), "02 Rossi");
    EXPECT_EQ(w().Combo1.list(2), "05  Bianchi");
    EXPECT_EQ(w().utentecorrente, 2);
    EXPECT_EQ(w().numeroutenti, 3);

    // Leaving Rossi for Bianchi stores Rossi: every stored position granted, the rest of his
    // line as read and padded with blanks; the other users' lines as they were read.
    w().Combo1.userSelect(2);
    EXPECT_EQ(w().utentecorrente, 5);
    std::string rossi = std::string(10, '0') + std::string(490, ' ');
    for (int p : posizioniMemorizzate())
        rossi[static_cast<size_t>(p - 1)] = '0';
    std::string atteso;
    for (int slot = 1; slot <= 99; ++slot) {
        std::vector<std::string> righe(5);
        if (slot == 1)
            righe = {"Amministratore", "$argon2id$amm", "9", "", std::string(500, '0')};
        if (slot == 2)
            righe = {"Rossi", "$argon2id$rossi", "", "", rossi};
        if (slot == 3)
            righe = {"   ", "$argon2id$libero", "x", "y", "abc"};
        if (slot == 5)
            righe = {" Bianchi", "$argon2id$bianchi", "", "", std::string(600, '0')};
        for (const std::string& r : righe)
            atteso += r + "\r\n";
    }
    EXPECT_EQ(readBytes(programFile("ambrelo.pxd")), atteso);

    // The administrator is refused: Bianchi is stored, the second entry edited again.
    w().Combo1.userSelect(0);
    EXPECT_EQ(host.lastMessage().text,
              "Non è possibile definire i privilegi dell'utente amministratore");
    EXPECT_EQ(w().Combo1.listIndex(), 1);
    EXPECT_EQ(w().utentecorrente, 2);
    const UsersFile f = readUsers();
    EXPECT_EQ(f.utenti[5][4].size(), 500u);
    EXPECT_EQ(f.utenti[1][4], std::string(500, '0'));
    EXPECT_EQ(f.utenti[3][4], "abc"); // a free slot is never edited
}

TEST_F(RightsKit, EveryMarkComesFromTheShownUsersOwnLine)
{
    // Rossi withholds everything, Bianchi grants everything but 101 and 371; no program is
    // installed, so no program item is shown, yet each keeps its user's right.
    std::string bianchi(500, '0');
    bianchi[100] = '1';
    bianchi[370] = '1';
    bianchi[101] = '2'; // only "1" withholds
    threeUsers(std::string(500, '1'), bianchi);
    start();
    for (const ambkmenu::Voce& v : ambkmenu::catalogo()) {
        if (v.posizione > 0) {
            EXPECT_FALSE(marked(v.key)) << v.key;
        }
    }
    EXPECT_TRUE(marked("s_pwd"));
    EXPECT_FALSE(shown("m_ven"));

    w().Combo1.userSelect(2);
    const std::set<std::string> negati = {"x_ambcli", "x_kit(0)"};
    for (const ambkmenu::Voce& v : ambkmenu::catalogo()) {
        if (v.posizione > 0) {
            EXPECT_EQ(marked(v.key), negati.count(v.key) == 0) << v.key;
        }
    }

    // Back to Rossi: nothing of Bianchi's marks passes over; leaving keeps both lines whole.
    w().Combo1.userSelect(1);
    for (const ambkmenu::Voce& v : ambkmenu::catalogo()) {
        if (v.posizione > 0) {
            EXPECT_FALSE(marked(v.key)) << v.key;
        }
    }
    w().bottone[ambkmenu::bottoneEsci].click();
    const UsersFile f = readUsers();
    std::string bianchiScritto = bianchi;
    bianchiScritto[101] = '0'; // a granted right is written "0"
    EXPECT_EQ(f.utenti[5][4], bianchiScritto);
    EXPECT_EQ(f.utenti[2][4], std::string(500, '1'));
    EXPECT_TRUE(program->app().quitting());
}

TEST_F(RightsKit, TheInstalledProgramsShowTheirItems)
{
    threeUsers();
    std::vector<std::string> lunga(200, "=XYZ");
    lunga.push_back("=CLI");
    const struct
    {
        std::vector<std::string> prg;
        std::vector<const char*> visibili, nascosti;
    } cases[] = {
        {{"=CLI"}, {"m_ven", "x_ambcli"}, {"m_acq", "m_mag", "m_con", "x_ambemf"}},
        {{"=cli", "=CLI "}, {}, {"m_ven"}},
        {{"=BOL"}, {"m_mag", "x_sca", "x_ambbol1", "x_ambbol2"}, {"m_ven"}},
        {{"=STCA"}, {"m_ven", "x_ambstc", "x_ambstca"}, {"x_ambemf"}},
        // "=CIV" alone leaves "Contabilità" hidden (its item cannot be reached); with the
        // chart installed the menu shows and the item is reached through it.
        {{"=CIV"}, {"x_dic", "x_dich1"}, {"m_con", "x_dich2"}},
        {{"=CIV", "=PIA"}, {"m_con", "x_dic", "x_dich1"}, {"x_dich2"}},
        {{"=PIA"}, {"m_con", "x_ambpia", "x_ambchi", "x_ambchk"}, {"x_ambblc"}},
        {{"=PIA", "=BLC"}, {"x_ambblc"}, {}},
        {{"=GIO", "=PIA"}, {"x_ambblc", "x_ambgio"}, {}},
        {{"=RCA"}, {"x_ambrca", "x_cas"}, {}},
        {lunga, {}, {"m_ven"}},
        {{}, {"x_azi", "m_azi(1)", "m_azi(2)", "m_azi(3)", "m_azi(4)", "s_pwd"}, {"m_azi(5)"}},
    };
    for (const auto& c : cases) {
        writePrg(c.prg);
        start();
        const std::string which = c.prg.empty() ? "(none)" : c.prg.front();
        for (const char* k : c.visibili)
            EXPECT_TRUE(shown(k)) << which << " " << k;
        for (const char* k : c.nascosti)
            EXPECT_FALSE(shown(k)) << which << " " << k;
    }
}

TEST_F(RightsKit, AClickFlipsOneMarkAndTheStoreChangesOnlyItsCharacter)
{
    threeUsers();
    writePrg({"=CLI"});
    start();
    ASSERT_TRUE(marked("x_ambcli"));
    w().menu("x_ambcli").click();
    EXPECT_FALSE(marked("x_ambcli"));
    w().menu("x_ambcli").click();
    EXPECT_TRUE(marked("x_ambcli"));
    w().menu("x_ambcli").click();

    // Headers, the statistics kits' header and the password change react to no click.
    w().menu("x_kit(4)").click();
    EXPECT_FALSE(marked("x_kit(4)"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(marked(amb::menus::menuKey("x_kitt", i)));
    w().menu("s_pwd").click();
    EXPECT_TRUE(marked("s_pwd"));
    w().menu("m_ven").click();
    EXPECT_FALSE(marked("m_ven"));
    // An array element flips alone.
    w().menu("m_azi(2)").click();
    w().menu("x_kit(3)").click();
    EXPECT_FALSE(marked("m_azi(2)"));
    EXPECT_TRUE(marked("m_azi(1)"));
    EXPECT_FALSE(marked("x_kit(3)"));

    const std::string prima = readUsers().utenti[2][4];
    w().bottone[ambkmenu::bottoneEsci].click();
    std::string atteso = prima;
    for (int p : {101, 202, 374})
        atteso[static_cast<size_t>(p - 1)] = '1';
    EXPECT_EQ(readUsers().utenti[2][4], atteso);
}

TEST_F(RightsKit, TheTwoButtonsChangeOnlyTheMarksUntilTheUserIsLeft)
{
    threeUsers();
    start();
    w().bottone[ambkmenu::bottoneRevoca].click();
    EXPECT_FALSE(marked("x_impo"));
    EXPECT_TRUE(marked("s_pwd"));
    const std::string file = readBytes(programFile("ambrelo.pxd"));
    // Granting all again, then the close box: nothing reaches the file.
    w().bottone[ambkmenu::bottoneConcedi].click();
    EXPECT_TRUE(marked("x_impo"));
    w().bottone[ambkmenu::bottoneRevoca].click();
    EXPECT_EQ(readBytes(programFile("ambrelo.pxd")), file);
    // Leaving the user stores every stored position as withheld.
    w().Combo1.userSelect(2);
    EXPECT_EQ(readUsers().utenti[2][4], std::string(500, '1'));
    w().bottone[ambkmenu::bottoneConcedi].click();
    w().userClose();
    EXPECT_EQ(readUsers().utenti[5][4], std::string(500, '0'));
}

// The close box ends the kit without storing the shown user's marks, asking first while they
// were changed since that user was chosen (a mark flipped, all withheld by the button): No
// keeps the marks, Yes leaves the file as it was. A mark flipped back, or marks stored by
// choosing another user, end it unasked.
TEST_F(RightsKit, TheCloseBoxAsksBeforeItDropsChangedMarks)
{
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"mark flipped", [&] { w().menu("x_ambcli").click(); }},
        {"all withheld", [&] { w().bottone[ambkmenu::bottoneRevoca].click(); }},
    };
    threeUsers();
    writePrg({"=CLI"});
    const std::string file = readBytes(programFile("ambrelo.pxd"));
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        start();
        change();
        EXPECT_EQ(ambtest::changedCloseBoxFaults(w(), host, [&] { return !marked("x_ambcli"); }),
                  std::vector<std::string>{});
        EXPECT_EQ(readBytes(programFile("ambrelo.pxd")), file);
    }

    start();
    w().menu("x_ambcli").click();
    w().menu("x_ambcli").click();
    size_t before = host.messages().size();
    EXPECT_TRUE(w().userClose());
    EXPECT_EQ(host.messages().size(), before) << "a mark flipped back";
    start();
    w().menu("x_ambcli").click();
    w().Combo1.userSelect(2);
    before = host.messages().size();
    EXPECT_TRUE(w().userClose());
    EXPECT_EQ(host.messages().size(), before) << "stored by choosing another user";
    EXPECT_EQ(readUsers().utenti[2][4][100], '1') << "x_ambcli, position 101";
}

TEST_F(RightsKit, AStoreKeepsAPasswordTheMainProgramChangedMeanwhile)
{
    threeUsers();
    start();
    // The main program changes Bianchi's password and adds a user while the kit is open.
    UsersFile f = readUsers();
    f.utenti[5][1] = "$argon2id$nuova";
    f.utenti[7] = {"Verdi", "$argon2id$verdi", "", "", ""};
    ASSERT_TRUE(f.write(install()));
    w().bottone[ambkmenu::bottoneRevoca].click();
    w().bottone[ambkmenu::bottoneEsci].click();
    const UsersFile dopo = readUsers();
    EXPECT_EQ(dopo.utenti[5][1], "$argon2id$nuova");
    EXPECT_EQ(dopo.utenti[7][0], "Verdi");
    EXPECT_EQ(dopo.utenti[2][4][100], '1');
}

TEST_F(RightsKit, AStoreThatCannotReadTheFileSaysSoByName)
{
    threeUsers();
    start();
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, programFile("ambrelo.pxd"), {"corto"}));
    host.clearMessages();
    w().bottone[ambkmenu::bottoneEsci].click();
    EXPECT_EQ(host.lastMessage().text, "Il file " + programFile("ambrelo.pxd") +
                                           " è incompleto: i privilegi dell'utente Rossi non "
                                           "sono stati memorizzati");
    EXPECT_EQ(readBytes(programFile("ambrelo.pxd")), "corto\r\n");
}

TEST(RightsCatalogue, NoTwoItemsShareAPositionAndEveryStoredPositionHasItsItem)
{
    std::set<int> seen;
    for (const ambkmenu::Voce& v : ambkmenu::catalogo()) {
        if (v.posizione == 0)
            continue;
        EXPECT_TRUE(seen.insert(v.posizione).second) << v.key;
        EXPECT_FALSE(v.testata) << v.key;
    }
    EXPECT_EQ(seen, posizioniMemorizzate());
}

} // namespace
