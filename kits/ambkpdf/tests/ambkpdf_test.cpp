// The PDF documents kit: the defaults of a company without settings and the file they give,
// the folders stored without their drive, the elements the kit does not show kept through a
// save, the background that must be a PDF document, a write that fails said by name, and the
// close box that asks before it drops changed settings.

#include "kits/ambkpdf/tests/ambkpdf_fixture.h"

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/textfile.h"
#include "platform/vb/files.h"

#include <functional>
#include <utility>

namespace {

std::string crlf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    return out;
}

TEST_F(PdfKit, WithoutAFileTheDefaultsShowAndASaveWritesThem)
{
    startKit();
    ambkpdf::Ambkpdf& w = window();
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), "Kit documenti PDF");
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(w.perifer[i].caption(), "\\ambwin\\pdf") << i;
    for (int i = 9; i < 17; ++i)
        EXPECT_EQ(w.perifer[i].caption(), "") << i;
    EXPECT_EQ(w.Text1.text(), "");
    EXPECT_EQ(w.pdf[20].value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});

    w.bottone[ambkpdf::bottoneSalva].click();
    std::vector<std::string> lines(84);
    for (int n : {7, 11, 15, 19, 23, 27, 31, 35, 39, 43})
        lines[static_cast<size_t>(n - 1)] = "\\ambwin\\pdf";
    lines[80] = "0";
    EXPECT_EQ(readBytes(settingsPath()), crlf(lines));
    EXPECT_FALSE(w.visible());
}

TEST_F(PdfKit, ASaveStoresFoldersWithoutTheirDriveAndKeepsWhatTheKitDoesNotShow)
{
    std::vector<std::string> lines(84);
    for (int n = 1; n <= 84; ++n)
        lines[static_cast<size_t>(n - 1)] = "riga " + std::to_string(n);
    lines[80] = "1";
    writeBytes(settingsPath(), crlf(lines));
    startKit();
    ambkpdf::Ambkpdf& w = window();
    EXPECT_EQ(w.pdf[20].value(), forms::CheckBox::Checked);
    EXPECT_EQ(w.Text1.text(), "riga 2");
    EXPECT_EQ(w.perifer[4].caption(), "riga 23");

    struct Case
    {
        int label;
        const char* shown;
        int line;
        const char* stored;
    } cases[] = {
        {4, "C:\\ddt\\pdf", 23, "\\ddt\\pdf"},    // a drive path loses its drive
        {0, "C:\\", 7, "\\"},                      // the root of C: is a single "\"
        {1, "\\\\server\\pdf", 11, "\\\\server\\pdf"}, // a network path as it is
        {2, "/srv/pdf/parcelle", 15, "/srv/pdf/parcelle"}, // a folder of this computer as chosen
        {9, "D:\\sfondi\\carta.pdf", 8, "\\sfondi\\carta.pdf"},
        {10, "", 12, ""},                           // a background cleared
    };
    for (const Case& c : cases)
        w.perifer[c.label].setCaption(c.shown);
    w.Text1.setText("  copia@esempio.it ");
    w.pdf[20].setValue(forms::CheckBox::Unchecked);
    ASSERT_TRUE(w.salvaimpostazionipdf());
    for (const Case& c : cases)
        lines[static_cast<size_t>(c.line - 1)] = c.stored;
    lines[1] = "  copia@esempio.it ";
    lines[80] = "0";
    EXPECT_EQ(readBytes(settingsPath()), crlf(lines));
}

TEST_F(PdfKit, AShortFileStartsFromTheDefaultsAndAFailedWriteIsSaidWithTheWindowOpen)
{
    writeBytes(settingsPath(), crlf({"a", "b", "c"}));
    startKit();
    ambkpdf::Ambkpdf& w = window();
    EXPECT_EQ(w.Text1.text(), "");
    EXPECT_EQ(w.perifer[0].caption(), "\\ambwin\\pdf");

    vb::Err err;
    ASSERT_TRUE(vb::deleteFile(err, settingsPath()));
    ASSERT_TRUE(vb::makeFolder(err, settingsPath()));
    host.clearMessages();
    w.bottone[ambkpdf::bottoneSalva].click();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find(settingsPath()), std::string::npos);
    EXPECT_TRUE(w.visible());
}

TEST_F(PdfKit, TheExitWritesNothingAndTheFolderChoiceShowsTheChosenFolder)
{
    startKit();
    ambkpdf::Ambkpdf& w = window();
    w.sfoglia[4].click();
    EXPECT_TRUE(w.pan.visible());
    EXPECT_FALSE(w.bottone[ambkpdf::bottoneSalva].visible());
    EXPECT_TRUE(w.bottone[ambkpdf::bottoneConferma].visible());
    vb::Err err;
    const std::string folder = root() + "/cartella pdf";
    ASSERT_TRUE(vb::makeFolders(err, folder));
    w.Dir1.setPath(folder);
    EXPECT_EQ(w.Label4.caption(), folder);
    w.bottone[ambkpdf::bottoneConferma].click();
    EXPECT_FALSE(w.pan.visible());
    EXPECT_EQ(w.perifer[4].caption(), folder);
    w.bottone[ambkpdf::bottoneEsci].click();
    EXPECT_FALSE(exists(settingsPath()));
}

TEST_F(PdfKit, ABackgroundMustBeAPdfDocumentAndALeftDialogOffersToClearIt)
{
    writeBytes(root() + "/carta.pdf", "%PDF-1.4\n%fine\n");
    writeBytes(root() + "/pdf-non-e.txt", "testo");
    startKit();
    ambkpdf::Ambkpdf& w = window();
    host.setAutoAcknowledge(false);

    host.answerFile(root() + "/carta.pdf");
    w.sfoglia[9].click();
    EXPECT_EQ(w.perifer[9].caption(), root() + "/carta.pdf");

    host.answerFile(root() + "/pdf-non-e.txt");
    host.answerNext(forms::MsgResult::Ok);
    w.sfoglia[9].click();
    EXPECT_EQ(w.perifer[9].caption(), root() + "/carta.pdf");

    host.cancelFile();
    host.answerNext(forms::MsgResult::No, "Eliminare il file da usare come sfondo al documento PDF?");
    w.sfoglia[9].click();
    EXPECT_EQ(w.perifer[9].caption(), root() + "/carta.pdf");
    host.cancelFile();
    host.answerNext(forms::MsgResult::Yes, "Eliminare il file da usare come sfondo al documento PDF?");
    w.sfoglia[9].click();
    EXPECT_EQ(w.perifer[9].caption(), "");
}

TEST_F(PdfKit, TwoKitsSavingAtOnceLeaveOneWholeFile)
{
    // Each kit saves its own folder in every row, many times over, while the other does.
    const auto done = ambtest::inTwoProcesses([&](int process) {
        ambtest::HeadlessHost h;
        std::unique_ptr<ambkpdf::Program> kit;
        ambtest::startModule(kit, h, install(),
                             amb::launch::kitArguments(amb::launch::readTokens(install()), 0),
                             ambtest::Messages::Acknowledged);
        ambkpdf::Ambkpdf& w = kit->ambkpdf();
        for (int i = 0; i < 9; ++i)
            w.perifer[i].setCaption("\\pdf" + std::to_string(process));
        bool ok = true;
        for (int n = 0; n < 60; ++n)
            ok = w.salvaimpostazionipdf() && ok;
        return ok;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, settingsPath());
    ASSERT_FALSE(err) << err.description();
    ASSERT_EQ(lines.size(), 84u);
    const std::string first = lines[6];
    ASSERT_TRUE(first == "\\pdf1" || first == "\\pdf2") << first;
    for (int n : {7, 11, 15, 19, 23, 27, 31, 35, 39})
        EXPECT_EQ(lines[static_cast<size_t>(n - 1)], first) << n;
    EXPECT_EQ(lines[80], "0");
}

// The close box ends the kit as "Esci" does, asking first while a folder, the copy address or the
// copy box was changed and not saved: No keeps the window with the change, Yes ends the kit with
// nothing written; nothing changed, or changed and saved, ends it unasked.
TEST_F(PdfKit, TheCloseBoxAsksBeforeItDropsChangedSettings)
{
    const std::string folder = root() + "/cartella pdf";
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, folder)) << err.description();
    const std::vector<std::pair<const char*, std::function<void(ambkpdf::Ambkpdf&)>>> changes{
        {"folder chosen",
         [&](ambkpdf::Ambkpdf& w) {
             w.sfoglia[4].click();
             w.Dir1.setPath(folder);
             w.bottone[ambkpdf::bottoneConferma].click();
         }},
        {"copy address typed", [](ambkpdf::Ambkpdf& w) { w.Text1.setText("copie@rossi.it"); }},
        {"copy box ticked",
         [](ambkpdf::Ambkpdf& w) { w.pdf[20].setValue(forms::CheckBox::Checked); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        startKit();
        ambkpdf::Ambkpdf& w = window();
        change(w);
        const std::vector<std::string> changed = w.impostazioni().lines;
        EXPECT_EQ(ambtest::changedCloseBoxFaults(
                      w, host, [&] { return w.impostazioni().lines == changed; }),
                  std::vector<std::string>{});
        EXPECT_FALSE(exists(settingsPath()));
    }

    startKit();
    size_t before = host.messages().size();
    EXPECT_TRUE(window().userClose());
    EXPECT_EQ(host.messages().size(), before) << "nothing changed";
    startKit();
    window().Text1.setText("copie@rossi.it");
    ASSERT_TRUE(window().salvaimpostazionipdf());
    before = host.messages().size();
    EXPECT_TRUE(window().userClose());
    EXPECT_EQ(host.messages().size(), before) << "changed and saved";
}

} // namespace
