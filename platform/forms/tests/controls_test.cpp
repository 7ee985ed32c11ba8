#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/forms/drives.h"
#include "platform/forms/pressed_look.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/date.h"
#include "sample_form.h"

namespace formstest {
namespace {

class Controls : public ::testing::Test
{
protected:
    ambtest::HeadlessHost host;
    forms::Application app{host};
    Log log;
    SampleForm f{app, log};
    void SetUp() override
    {
        app.start();
        f.show();
        log.clear();
    }
};

TEST_F(Controls, TypingHonoursMaxLengthLockAndBackspace)
{
    f.nome.setMaxLength(5);
    f.nome.setFocus();
    f.nome.type("Città di Roma");
    EXPECT_EQ(f.nome.text(), "Città");
    f.nome.pressKey(forms::Key::Back);
    f.nome.type("x");
    EXPECT_EQ(f.nome.text(), "Cittx");
    f.nome.setText("una descrizione più lunga"); // code is not cut
    EXPECT_EQ(f.nome.text(), "una descrizione più lunga");
    f.nome.setLocked(true);
    f.nome.type("z");
    EXPECT_EQ(f.nome.text(), "una descrizione più lunga");
    // The password mask changes only what is shown.
    f.Text2[0].setPasswordChar("*");
    f.Text2[0].setFocus();
    f.Text2[0].type("segreta");
    EXPECT_EQ(f.Text2[0].text(), "segreta");
}

TEST_F(Controls, SelTextReplacesTheSelectionByCharacters)
{
    f.nome.setText("perché sì");
    f.nome.setSelStart(7);
    f.nome.setSelLength(2);
    EXPECT_EQ(f.nome.selText(), "sì");
    f.nome.setSelText("no");
    EXPECT_EQ(f.nome.text(), "perché no");
}

TEST_F(Controls, AKeyPressHandlerSwallowsEnterAndMovesTheFocus)
{
    // The box array rule: Enter is swallowed; below the bound the focus goes to the next box.
    f.Text2.KeyPress = [this](int i, int& k) {
        if (k != forms::Key::Enter)
            return;
        k = 0;
        if (i < 2)
            f.Text2[i + 1].setFocus();
    };
    f.Text2[0].setMultiLine(true);
    f.Text2[0].setFocus();
    log.clear();
    f.Text2[0].pressKey(forms::Key::Enter);
    EXPECT_EQ(f.Text2[0].text(), ""); // swallowed: no line break
    EXPECT_TRUE(f.Text2[1].hasFocus());
    EXPECT_EQ(log, (Log{"Text2(0).KeyDown 13", "Text2(0).KeyPress 13", "Text2(0).LostFocus",
                        "Text2(1).GotFocus", "Text2(1).KeyUp 13"}));
    f.Text2[2].setFocus();
    f.Text2[2].pressKey(forms::Key::Enter);
    EXPECT_TRUE(f.Text2[2].hasFocus());
}

TEST_F(Controls, KeyDownCanSwallowAKeyAndTheFormPreviewsKeys)
{
    f.setKeyPreview(true);
    f.KeyDown = [](int& k, int) {
        if (k == forms::Key::F1)
            k = 0;
    };
    f.nome.setFocus();
    log.clear();
    f.nome.pressKey(forms::Key::F1);
    // Swallowed before it reached the box; the key still comes up.
    EXPECT_EQ(log, (Log{"nome.KeyUp 112"}));
    log.clear();
    f.nome.pressKey(forms::Key::F2);
    EXPECT_EQ(log, (Log{"nome.KeyDown 113", "nome.KeyUp 113"}));
}

TEST_F(Controls, TabAndEnterFollowTheTabOrderAndTheDefaultButton)
{
    f.nome.setFocus();
    f.nome.pressKey(forms::Key::Tab);
    EXPECT_TRUE(f.Text2[0].hasFocus());
    f.Text2[0].pressKey(forms::Key::Tab, forms::ShiftMask::Shift);
    EXPECT_TRUE(f.nome.hasFocus());
    f.conferma.setDefault(true);
    log.clear();
    f.nome.pressKey(forms::Key::Enter);
    EXPECT_EQ(log, (Log{"nome.KeyDown 13", "nome.LostFocus", "conferma.GotFocus",
                        "conferma.MouseDown", "conferma.MouseUp", "conferma.Click"}));
}

TEST_F(Controls, OptionsFormAGroupPerContainer)
{
    EXPECT_TRUE(f.prezz[0].value());
    f.altro.setValue(true); // another container: the frame's group keeps its choice
    EXPECT_TRUE(f.prezz[0].value());
    f.prezz[1].click();
    EXPECT_FALSE(f.prezz[0].value());
    EXPECT_TRUE(f.prezz[1].value());
    EXPECT_TRUE(f.altro.value());
}

TEST_F(Controls, SortedListsInsertWithoutRegardToCase)
{
    forms::ListBox l{f, "lista"};
    l.setSorted(true);
    for (const char* s : {"verdi", "Bianchi", "ROSSI", "àlfa", "abete"})
        l.addItem(s);
    EXPECT_EQ(l.items(), (std::vector<std::string>{"abete", "Bianchi", "ROSSI", "verdi", "àlfa"}));
    EXPECT_EQ(l.newIndex(), 0); // where "abete" went
    l.setListIndex(2);
    l.addItem("Aaa");
    EXPECT_EQ(l.listIndex(), 3);
    EXPECT_EQ(l.text(), "ROSSI");
    l.removeItem(3);
    EXPECT_EQ(l.listIndex(), -1);
}

// Plain ASCII is compared byte by byte, other characters decoded: a text that goes on in an
// accented letter where another goes on in ASCII, or differs only in case, still takes its place.
TEST_F(Controls, SortedListsOrderAccentedAndAsciiTextsCharacterByCharacter)
{
    forms::ListBox l{f, "lista"};
    l.setSorted(true);
    l.setItems({"rosso è", "ROSSO A", "rossò", "Rosso", "ROSSOA", "rosso a"});
    EXPECT_EQ(l.items(), (std::vector<std::string>{"Rosso", "ROSSO A", "rosso a", "rosso è",
                                                   "ROSSOA", "rossò"}));
}

// A list filled again while its form stays loaded shows the new items, and the larger set of
// those it held before is given back for the next fill to be made in, once.
TEST_F(Controls, AListFilledAgainKeepsTheLargerSetOfItsFormerItemsForTheNextFill)
{
    forms::ListBox l{f, "lista"};
    const std::vector<std::string> tre{"uno", "due", "tre"}, uno{"quattro"}, due{"cinque", "sei"};
    l.setItems(tre);
    l.setItems(uno);
    EXPECT_EQ(l.items(), uno);
    EXPECT_EQ(l.takeSpareItems().size(), tre.size());
    EXPECT_TRUE(l.takeSpareItems().empty());
    l.setItems(due); // the one of `uno` kept
    l.setItems(uno); // the two of `due` kept, the larger set
    l.setItems({});  // the two still kept: `uno`'s one is fewer
    EXPECT_TRUE(l.items().empty());
    EXPECT_EQ(l.listCount(), 0);
    EXPECT_EQ(l.takeSpareItems().size(), due.size());
}

TEST_F(Controls, EditableComboTakesTypingAndChoicesFillItsText)
{
    f.Combo2.addItem("uno");
    f.Combo2.addItem("due");
    f.Combo2.setFocus();
    log.clear();
    f.Combo2.type("x");
    EXPECT_EQ(f.Combo2.text(), "x");
    f.Combo2.setListIndex(1);
    EXPECT_EQ(f.Combo2.text(), "due");
    EXPECT_EQ(log, (Log{"Combo2.KeyDown 88", "Combo2.KeyPress 120", "Combo2.Change",
                        "Combo2.KeyUp 88", "Combo2.Click"}));
}

TEST_F(Controls, ArrayElementsLoadedAtRunTimeGoWithTheForm)
{
    EXPECT_THROW(f.Text2[3], std::out_of_range);
    forms::TextBox& extra = f.Text2.load(3);
    EXPECT_FALSE(extra.visible());
    EXPECT_EQ(extra.rect(), f.Text2[0].rect());
    EXPECT_EQ(f.Text2.ubound(), 3);
    EXPECT_EQ(f.find("Text2", 3), &extra);
    EXPECT_THROW(f.Text2.load(3), std::invalid_argument);
    f.Text2.unload(0); // declared with the form: stays
    EXPECT_TRUE(f.Text2.exists(0));
    f.unload();
    EXPECT_FALSE(f.Text2.exists(3));
    EXPECT_EQ(f.Text2.count(), 3);
}

TEST_F(Controls, FileListsReadTheFolders)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / "liste_file";
    fs::remove_all(dir);
    fs::create_directories(dir / "Archivi");
    fs::create_directories(dir / "pdf");
    for (const char* n : {"nota.RTF", "lettera.rtf", "dati.txt", "senza"})
        std::ofstream(dir / n) << "x";
    f.Dir1.setPath(dir.string());
    // The folders that lead to it, from "/", each a step further in, then its sub-folders.
    std::vector<std::string> lead{"/"};
    std::string indent = "  ";
    for (const fs::path& part : dir.relative_path()) {
        lead.push_back(indent + part.string());
        indent += "  ";
    }
    std::vector<std::string> shown = lead;
    shown.push_back(indent + "Archivi");
    shown.push_back(indent + "pdf");
    EXPECT_EQ(f.Dir1.items(), shown);
    const int here = static_cast<int>(lead.size()) - 1;
    EXPECT_EQ(f.Dir1.listIndex(), here);
    EXPECT_EQ(f.Dir1.folderPath(0), "/");
    EXPECT_EQ(f.Dir1.folderPath(here - 1), dir.parent_path().string());
    EXPECT_EQ(f.Dir1.folderPath(here + 2), (dir / "pdf").string());
    EXPECT_EQ(f.Dir1.folderPath(here + 3), "");
    f.File1.setPath(dir.string());
    EXPECT_EQ(f.File1.items(),
              (std::vector<std::string>{"dati.txt", "lettera.rtf", "nota.RTF", "senza"}));
    f.File1.setPattern("*.rtf;*.txt");
    EXPECT_EQ(f.File1.items(), (std::vector<std::string>{"dati.txt", "lettera.rtf", "nota.RTF"}));
    log.clear();
    f.Dir1.userOpen(here + 1);
    EXPECT_EQ(f.Dir1.path(), (dir / "Archivi").string());
    EXPECT_EQ(log, (Log{"nome.LostFocus", "Dir1.GotFocus", "Dir1.Change"}));
    // Back out through the entry of the folder above.
    f.Dir1.userOpen(here);
    EXPECT_EQ(f.Dir1.path(), dir.string());
    f.Dir1.userOpen(here - 1);
    EXPECT_EQ(f.Dir1.path(), dir.parent_path().string());
    f.Dir1.setPath((dir / "manca").string());
    EXPECT_EQ(f.Dir1.listCount(), 0);
    fs::remove_all(dir);
}

// The drive list: "/", the home folder, then the mounted file systems where a person keeps
// files (disks, memory sticks, shares), without the system's own trees or repeats.
TEST(DriveList, HoldsTheRootTheHomeAndTheMountedFileSystems)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::path(::testing::TempDir()) / "unita";
    fs::remove_all(base);
    for (const char* d : {"casa", "media/chiavetta USB", "mnt/rete", "dati"})
        fs::create_directories(base / d);
    const std::string b = base.string();
    std::istringstream mounts("/dev/vda1 / ext4 rw 0 0\n"
                              "proc /proc proc rw 0 0\n"
                              "sysfs /sys sysfs rw 0 0\n"
                              "/dev/vda1 /etc/hosts ext4 rw 0 0\n"
                              "tmpfs /tmp tmpfs rw 0 0\n"
                              "/dev/sdb1 " +
                              b +
                              "/media/chiavetta\\040USB vfat rw 0 0\n"
                              "server:/export " +
                              b +
                              "/mnt/rete nfs rw 0 0\n"
                              "/dev/sdc1 " +
                              b +
                              "/dati ext4 rw 0 0\n"
                              "/dev/sdc1 " +
                              b +
                              "/dati ext4 rw 0 0\n"
                              "/dev/sdd1 " +
                              b +
                              "/non-montata ext4 rw 0 0\n"
                              "/dev/vda2 " +
                              b + "/casa ext4 rw 0 0\n");
    EXPECT_EQ(forms::drivesOf(mounts, b + "/casa"),
              (std::vector<std::string>{"/", b + "/casa", b + "/dati", b + "/media/chiavetta USB",
                                        b + "/mnt/rete"}));
    std::istringstream none("");
    EXPECT_EQ(forms::drivesOf(none, ""), std::vector<std::string>{"/"});
    fs::remove_all(base);
}

// A drive list reads the drives when it is first used, not when its window is made; whatever
// touches it first, it then holds what a list filled at once would hold.
TEST(DriveList, IsReadWhenFirstUsedAsIfFilledAtOnce)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::path(::testing::TempDir()) / "unita_dopo";
    fs::remove_all(base);
    fs::create_directories(base / "prima");
    fs::create_directories(base / "dopo");
    const char* homeBefore = std::getenv("HOME");
    const std::string savedHome = homeBefore ? homeBefore : "";
    const std::string home = (base / "dopo").string();
    const auto drives = [&] {
        std::ifstream mounts("/proc/mounts");
        return forms::drivesOf(mounts, home);
    };
    const struct
    {
        const char* first;
        std::function<void(forms::DriveListBox&)> use;
        std::function<std::vector<std::string>()> expected;
    } cases[] = {
        {"count", [](forms::DriveListBox& d) { (void)d.listCount(); }, drives},
        {"item", [](forms::DriveListBox& d) { (void)d.list(1); }, drives},
        {"find", [&](forms::DriveListBox& d) { EXPECT_EQ(d.findItem(home), 1); }, drives},
        {"add", [](forms::DriveListBox& d) { d.addItem("/aggiunta"); },
         [&] {
             std::vector<std::string> all = drives();
             all.push_back("/aggiunta");
             return all;
         }},
        {"clear", [](forms::DriveListBox& d) { d.clear(); },
         [] { return std::vector<std::string>{}; }},
        {"position",
         [&](forms::DriveListBox& d) {
             d.setListIndex(1);
             EXPECT_EQ(d.list(d.listIndex()), home);
         },
         drives},
        {"drive",
         [&](forms::DriveListBox& d) {
             d.setDrive(home);
             EXPECT_EQ(d.listIndex(), 1);
         },
         drives},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        ambtest::HeadlessHost host;
        forms::Application app{host};
        Log log;
        ::setenv("HOME", (base / "prima").c_str(), 1);
        SampleForm f{app, log};
        ::setenv("HOME", home.c_str(), 1);
        c.use(f.Drive1);
        EXPECT_EQ(f.Drive1.items(), c.expected());
        EXPECT_EQ(f.Drive1.listCount(), static_cast<int>(c.expected().size()));
    }
    // The items read at the first load are the design the form comes back to after Unload.
    {
        ambtest::HeadlessHost host;
        forms::Application app{host};
        Log log;
        SampleForm f{app, log};
        app.start();
        f.show();
        f.Drive1.addItem("/aggiunta");
        EXPECT_TRUE(f.unload());
        f.show();
        EXPECT_EQ(f.Drive1.items(), drives());
    }
    ::setenv("HOME", savedHome.c_str(), 1);
    fs::remove_all(base);
}

TEST_F(Controls, CommonDialogsAnswerFromTheScript)
{
    auto& cd = f.CommonDialog1;
    cd.filter = "PDF (*.pdf)|*.pdf";
    host.answerFile("/tmp/fattura.pdf");
    host.cancelFile();
    EXPECT_TRUE(cd.showSave());
    EXPECT_EQ(cd.fileName, "/tmp/fattura.pdf");
    EXPECT_EQ(cd.fileTitle(), "fattura.pdf");
    EXPECT_FALSE(cd.showOpen());
    EXPECT_EQ(cd.fileName, "/tmp/fattura.pdf");
    ASSERT_EQ(host.fileDialogs().size(), 2u);
    EXPECT_EQ(host.fileDialogs()[0].kind, forms::FileDialogRequest::Kind::Save);
    EXPECT_EQ(host.fileDialogs()[1].filter, "PDF (*.pdf)|*.pdf");

    host.answerColor(forms::rgb(1, 2, 3));
    EXPECT_TRUE(cd.showColor());
    EXPECT_EQ(cd.color, forms::rgb(1, 2, 3));
    forms::FontChoice fc;
    fc.font.name = "Courier New";
    fc.font.size = 12;
    host.answerFont(fc);
    EXPECT_TRUE(cd.showFont());
    EXPECT_EQ(cd.font.name, "Courier New");
    forms::PrinterSetup ps;
    ps.orientation = forms::Orientation::Landscape;
    ps.copies = 2;
    host.answerPrinter(ps);
    EXPECT_TRUE(cd.showPrinter());
    EXPECT_EQ(app.printer().orientation(), forms::Orientation::Landscape);
    EXPECT_EQ(app.printer().copies(), 2);
    host.cancelNextDialog();
    EXPECT_FALSE(cd.showFolder());
    host.answerFolder("/tmp/pdf");
    EXPECT_TRUE(cd.showFolder());
    EXPECT_EQ(cd.fileName, "/tmp/pdf");
}

TEST_F(Controls, TheWebViewOpensTheAddressWithTheDesktop)
{
    EXPECT_TRUE(f.sito.navigate("https://www.example.org/aiuto"));
    EXPECT_EQ(host.opened(), (std::vector<std::string>{"https://www.example.org/aiuto"}));
    EXPECT_EQ(f.sito.locationUrl(), "https://www.example.org/aiuto");
}

TEST_F(Controls, ImageButtonsCanMoveDownWhilePressed)
{
    int topWhilePressed = 0;
    f.esci.MouseDown = [&](int, int, int, int) { topWhilePressed = f.esci.top(); };
    f.esci.setPressOffset(20);
    f.esci.click();
    EXPECT_EQ(topWhilePressed, 8030);
    EXPECT_EQ(f.esci.top(), 8010);
    // The forms' own handlers set the pressed and resting tops.
    f.bottone.MouseDown = [this](int i, int, int, int, int) { f.bottone[i].setTop(8030); };
    f.bottone.MouseUp = [this](int i, int, int, int, int) { f.bottone[i].setTop(8010); };
    f.bottone[1].userMouseDown();
    EXPECT_EQ(f.bottone[1].top(), 8030);
    EXPECT_EQ(f.bottone[0].top(), 8010);
    f.bottone[1].userMouseUp();
    EXPECT_EQ(f.bottone[1].top(), 8010);
}

// The pressed look the windows wire: the button pressed goes to its pressed top and back to
// its resting top, alone in its array; Click still comes after the release.
TEST_F(Controls, PressedLookMovesThePressedButtonAndBack)
{
    forms::pressedLook(f.bottone, 8010, 8030);
    forms::pressedLook(f.esci, 8010, 8020);
    int topAtClick = 0;
    f.bottone[1].Click = [&] { topAtClick = f.bottone[1].top(); };
    f.bottone[1].userPress();
    EXPECT_EQ(f.bottone[1].top(), 8030);
    EXPECT_EQ(f.bottone[0].top(), 8010);
    EXPECT_EQ(f.bottone[2].top(), 8010);
    f.bottone[1].userRelease();
    EXPECT_EQ(f.bottone[1].top(), 8010);
    EXPECT_EQ(topAtClick, 8010);
    f.esci.userPress();
    EXPECT_EQ(f.esci.top(), 8020);
    f.esci.userRelease();
    EXPECT_EQ(f.esci.top(), 8010);
}

// The pressed look moves a button by the difference of the tops given, from where it lies: a
// button lying elsewhere stays under the pointer, and a press whose release never came leaves
// it no lower at the next press.
TEST_F(Controls, PressedLookMovesFromWhereTheButtonLies)
{
    forms::pressedLook(f.bottone, 8010, 8030);
    forms::pressedLook(f.esci, 8010, 8020);
    f.bottone[0].setTop(7800);
    f.esci.setTop(7800);
    for (int round = 0; round < 2; ++round) {
        f.bottone[0].userMouseDown();
        EXPECT_EQ(f.bottone[0].top(), 7820) << round;
        f.esci.userMouseDown();
        EXPECT_EQ(f.esci.top(), 7810) << round;
    }
    f.bottone[0].userMouseUp();
    EXPECT_EQ(f.bottone[0].top(), 7800);
    f.esci.userMouseUp();
    EXPECT_EQ(f.esci.top(), 7800);
}

// The button stays down while the mouse button is held, and Click comes after it is back up.
TEST_F(Controls, AnImageButtonIsDownFromThePressToTheRelease)
{
    f.bottone.MouseDown = [this](int i, int, int, int, int) { f.bottone[i].setTop(8030); };
    f.bottone.MouseUp = [this](int i, int, int, int, int) { f.bottone[i].setTop(8010); };
    int topAtClick = 0;
    f.bottone[2].Click = [&] { topAtClick = f.bottone[2].top(); };
    f.bottone[2].userPress();
    EXPECT_TRUE(f.bottone[2].pressed());
    EXPECT_EQ(f.bottone[2].top(), 8030);
    EXPECT_EQ(log, (Log{"bottone(2).MouseDown"}));
    f.bottone[2].userRelease();
    EXPECT_FALSE(f.bottone[2].pressed());
    EXPECT_EQ(f.bottone[2].top(), 8010);
    EXPECT_EQ(topAtClick, 8010);
    EXPECT_EQ(log, (Log{"bottone(2).MouseDown", "bottone(2).MouseUp", "bottone[2]"}));

    // With a press offset the control moves by itself, and back even when released outside.
    f.esci.setPressOffset(20);
    f.esci.userPress();
    EXPECT_EQ(f.esci.top(), 8030);
    f.esci.userRelease(forms::MouseButton::Left, 0, 0, 0, false);
    EXPECT_EQ(f.esci.top(), 8010);
}

// A press whose release comes after the form was unloaded and shown again moves nothing: the
// form came back with its first geometry.
TEST_F(Controls, AReleaseAfterTheFormWentMovesNothing)
{
    f.esci.setPressOffset(20);
    f.esci.userPress();
    EXPECT_EQ(f.esci.top(), 8030);
    f.unload();
    f.show();
    EXPECT_EQ(f.esci.top(), 8010);
    log.clear();
    f.esci.userRelease();
    EXPECT_EQ(f.esci.top(), 8010);
    EXPECT_TRUE(log.empty());
}

// SelStart and SelLength are clamped into the text, and a length follows the start.
TEST_F(Controls, TheSelectionStaysInsideTheText)
{
    f.nome.setText("ROSSI");
    struct Step
    {
        std::function<void()> action;
        int start, length;
    };
    const Step steps[] = {
        {[&] { f.nome.setSelStart(2); }, 2, 0},    {[&] { f.nome.setSelLength(99); }, 2, 3},
        {[&] { f.nome.setSelStart(-1); }, 0, 0},   {[&] { f.nome.setSelStart(99); }, 5, 0},
        {[&] { f.nome.userSelect(1, 3); }, 1, 3},  {[&] { f.nome.userSelect(4, 9); }, 4, 1},
        {[&] { f.nome.userSelect(-3, 2); }, 0, 2},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].action();
        EXPECT_EQ(f.nome.selStart(), steps[i].start) << "step " << i;
        EXPECT_EQ(f.nome.selLength(), steps[i].length) << "step " << i;
    }
    f.nome.userSelect(1, 2);
    EXPECT_EQ(f.nome.selText(), "OS");
}

TEST(DateText, ReadsAndWritesTheDateBoxFormat)
{
    struct Case
    {
        const char* text;
        forms::Date date;
        const char* shown;
    };
    const Case cases[] = {
        {"05/03/2024", {2024, 3, 5}, "05/03/2024"},
        {" 5/3/2024 ", {2024, 3, 5}, "05/03/2024"},
        {"29/02/2024", {2024, 2, 29}, "29/02/2024"},
        {"29/02/2023", {}, ""},
        {"31/04/2024", {}, ""},
        {"05/03/24", {}, ""},
        {"", {}, ""},
        {"05-03-2024", {2024, 3, 5}, "05/03/2024"},
        {"05/03/2024x", {}, ""},
        {"25032025", {2025, 3, 25}, "25/03/2025"},
        {" 01012024 ", {2024, 1, 1}, "01/01/2024"},
        {"31022024", {}, ""},
        {"2503202", {}, ""},
        {"250320251", {}, ""},
        {"2503 2025", {}, ""},
    };
    for (const Case& c : cases) {
        forms::Date d = forms::Date::fromText(c.text);
        EXPECT_EQ(d, c.date) << c.text;
        EXPECT_EQ(d.text(), c.shown) << c.text;
        EXPECT_EQ(forms::Date::fromVb(d.toVb()), d) << c.text;
    }
    EXPECT_EQ(forms::Date::fromVb(vb::Date::parse("28/02/2023")), (forms::Date{2023, 2, 28}));
}

// The texts of one typing into a date box, key by key, then the box left: a text that reads as
// a date the box takes is its date at once; any other holds the date the box had before the
// typing, and leaving the box with it refuses it, naming it and the date kept.
TEST_F(Controls, ADateBoxTakesTheDateTypedAndRefusesAnyOtherTextNamingIt)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> texts; // the box's text after each key
        forms::Date expected;
        int changes;
        std::string refusal;
    };
    const forms::Date shown{2027, 1, 15};
    const std::string kept = ": resta il 15/01/2027.";
    const std::vector<Case> cases = {
        {"a date",
         {"3", "31", "310", "3101", "31012", "310120", "3101202", "31012027"},
         {2027, 1, 31},
         1,
         ""},
        {"no such day", {"31022027"}, shown, 0, "La data 31/02/2027 non è valida" + kept},
        // Typed over the shown date: 31/01 on the way to 31/02 is not kept.
        {"over the shown date",
         {"35/01/2027", "31/01/2027", "31/02/2027"},
         shown,
         2,
         "La data 31/02/2027 non è valida" + kept},
        {"29 February of a common year",
         {"29/02/2027"},
         shown,
         0,
         "La data 29/02/2027 non è valida" + kept},
        {"29 February of a leap year", {"29/02/2028"}, {2028, 2, 29}, 1, ""},
        {"no such month", {"15/13/2027"}, shown, 0, "La data 15/13/2027 non è valida" + kept},
        {"unfinished", {"15/01/20"}, shown, 0, "La data 15/01/20 non è valida" + kept},
        {"before the first date the box takes",
         {"01/01/1500"},
         shown,
         0,
         "La data 01/01/1500 non è valida" + kept},
        {"emptied", {""}, shown, 0, ""},
        {"the shown date again", {"15/01/2027"}, shown, 0, ""},
    };
    for (const Case& c : cases) {
        f.data.setValue(shown);
        f.data.setFocus();
        log.clear();
        host.clearMessages();
        for (const std::string& t : c.texts)
            f.data.userType(t);
        EXPECT_EQ(f.data.typed(), c.texts.back()) << c.what;
        if (!c.refusal.empty())
            host.answerNext(forms::MsgResult::Ok, c.refusal);
        EXPECT_EQ(f.data.userSettle(), c.refusal.empty()) << c.what;
        EXPECT_EQ(f.data.value(), c.expected) << c.what;
        EXPECT_EQ(std::count(log.begin(), log.end(), "data.Change"), c.changes) << c.what;
        EXPECT_EQ(host.messages().size(), c.refusal.empty() ? 0u : 1u) << c.what;
        EXPECT_EQ(f.data.typed(), "") << c.what;
        // Settled, the box says nothing more when left again.
        EXPECT_TRUE(f.data.userSettle()) << c.what;
    }
    // The focus moved on by the program (Enter to the next box) settles the typing too: the
    // impossible date is refused and the focus stays in its box.
    f.data.setFocus();
    f.data.userType("31/02/2027");
    host.answerNext(forms::MsgResult::Ok, "La data 31/02/2027 non è valida" + kept);
    f.nome.setFocus();
    EXPECT_EQ(app.focusedControl(), &f.data);
    EXPECT_EQ(f.data.value(), shown);
    f.nome.setFocus();
    EXPECT_EQ(app.focusedControl(), &f.nome);
    // A date set by the program while the person types ends the typing: nothing to refuse.
    f.data.userType("31/02/2027");
    f.data.setValue({2027, 3, 1});
    EXPECT_TRUE(f.data.userSettle());
    EXPECT_EQ(f.data.value(), (forms::Date{2027, 3, 1}));
}

TEST(HeadlessHost, AnswersLeftUnusedFailTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ambtest::HeadlessHost h;
            h.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
        },
        "Sei proprio sicuro?");
}

TEST(HeadlessHost, ActivatesAndClosesOtherProgramsWindowsByCaption)
{
    ambtest::HeadlessHost h;
    h.setOtherWindows(
        {"Anagrafica clienti", "Fatture emesse", "Anagrafica articoli", "Anagrafica"});
    EXPECT_TRUE(h.activateWindowByCaption("Fatture"));
    EXPECT_FALSE(h.activateWindowByCaption("Magazzino"));
    EXPECT_FALSE(h.activateWindowByCaption(""));
    EXPECT_TRUE(h.activateWindowByCaption("Anagrafica")); // the exact caption wins
    EXPECT_EQ(h.activatedWindows(), (std::vector<std::string>{"Fatture emesse", "Anagrafica"}));
    EXPECT_EQ(h.closeWindowsByCaption("Anagrafica"), 1);
    EXPECT_EQ(h.closeWindowsByCaption("Anagrafica"), 1); // then the first by prefix
    EXPECT_EQ(h.closeWindowsByCaption("Magazzino"), 0);
    EXPECT_EQ(h.otherWindows(),
              (std::vector<std::string>{"Fatture emesse", "Anagrafica articoli"}));
}

} // namespace
} // namespace formstest

namespace formstest {
namespace {

class MenuForm : public forms::Form
{
public:
    explicit MenuForm(forms::Application& app) : Form(app, "ambrelo", {0, 0, 9000, 6000})
    {
        mnuDitta.forEach([this](forms::Menu& m) { m.setParentMenu(&mnuArchivi); });
        mnuDitta.Click = [this](int i) { picked = i; };
    }
    forms::Menu mnuArchivi{*this, "mnuArchivi", "Archivi"};
    forms::ControlArray<forms::Menu> mnuDitta{*this, "mnuDitta", 1};
    forms::Menu mnuUscita{*this, "mnuUscita", "Uscita", &mnuArchivi};
    int picked = -1;
};

TEST(MenuArrays, ItemsLoadedAtRunTimeJoinTheirMenuAndPassTheirIndex)
{
    ambtest::HeadlessHost host;
    forms::Application app{host};
    MenuForm f{app};
    app.start();
    f.show();
    f.mnuDitta[0].setCaption("Ditta 000");
    f.mnuDitta.load(1).setCaption("Ditta 001");
    EXPECT_EQ(f.mnuArchivi.items(),
              (std::vector<forms::Menu*>{&f.mnuDitta[0], &f.mnuDitta[1], &f.mnuUscita}));
    EXPECT_EQ(f.menus(), (std::vector<forms::Menu*>{&f.mnuArchivi}));
    f.mnuDitta[1].click();
    EXPECT_EQ(f.picked, 1);
    f.mnuDitta[1].setEnabled(false);
    f.picked = -1;
    f.mnuDitta[1].click();
    EXPECT_EQ(f.picked, -1);
    f.unload();
    EXPECT_EQ(f.mnuArchivi.items().size(), 2u);
    EXPECT_EQ(f.mnuDitta[0].caption(), "");
}

// A menu built from a table: each item is made under its menu and then given its index, the
// way the main menu and the rights kit make them. The items stand in index order, an item of
// another name where it was declared.
TEST(MenuArrays, ItemsGivenTheirIndexAfterTheirMenuStandInIndexOrder)
{
    ambtest::HeadlessHost host;
    forms::Application app{host};
    forms::Form form{app, "menus", {0, 0, 6000, 4000}};
    forms::ArrayEvents events;
    forms::Menu title{form, "x_inte", "Internet"};
    std::vector<std::unique_ptr<forms::Menu>> made;
    for (int index : {1, 2, 4}) {
        made.push_back(std::make_unique<forms::Menu>(form, "x_zul", "", &title));
        made.back()->attachToArray(&events, index);
    }
    made.push_back(std::make_unique<forms::Menu>(form, "x_fine", "", &title));
    made.push_back(std::make_unique<forms::Menu>(form, "x_zul", "", &title));
    made.back()->attachToArray(&events, 8);
    std::vector<std::string> order;
    for (const forms::Menu* m : title.items())
        order.push_back(m->name() + "(" + std::to_string(m->index()) + ")");
    EXPECT_EQ(order, (std::vector<std::string>{"x_zul(1)", "x_zul(2)", "x_zul(4)", "x_zul(8)",
                                               "x_fine(-1)"}));
}

// Arrays laid out in a column or a row: each element one step from the one before, the first
// where it is given, inside the container given.
TEST(ArrayLayouts, ElementsStandOneStepApartFromTheFirst)
{
    ambtest::HeadlessHost host;
    forms::Application app{host};
    forms::Form form{app, "layouts", {0, 0, 6000, 4000}};
    forms::PictureBox box{form, "box", {120, 120, 4800, 720}};
    forms::ControlArray<forms::OptionButton> down{form, "down", 3,
                                                  forms::downFrom({60, 30, 4500, 240}, 240), &box};
    forms::ControlArray<forms::CommandButton> across{
        form, "across", 3, forms::acrossFrom({120, 900, 1000, 255}, 1060)};
    struct Case
    {
        forms::Control& control;
        forms::Rect rect;
    };
    const Case cases[] = {
        {down[0], {60, 30, 4500, 240}},
        {down[2], {60, 510, 4500, 240}},
        {across[0], {120, 900, 1000, 255}},
        {across[2], {2240, 900, 1000, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.control.rect(), c.rect) << c.control.name() << c.control.index();
    EXPECT_EQ(down[1].container(), &box);
    EXPECT_EQ(across[1].container(), nullptr);
}

} // namespace
} // namespace formstest
