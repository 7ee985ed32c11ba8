/*
 * Runs scriviFileTelematico against a real folder and judges it by the result it returns, the
 * bytes left on disk and the messages the headless host collected. The cases are a new file, an
 * existing file and a missing folder. An answer to a dialog is queued on the host before the call
 * that raises it.
 */
#include "common/program/telematic_output.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using amb::program::EsitoTelematico;

class TelematicOutputTest : public ambtest::InstallationTest
{
protected:
    std::string percorso() const { return root() + "/uscita/ambrelo.txt"; }
    ambtest::HeadlessHost host;
    // Built from host, so it must stay declared after it: members are initialised in declaration
    // order.
    forms::Application app{host};
};

TEST_F(TelematicOutputTest, ANewFileIsWrittenWholeWithoutAQuestion)
{
    // The folder has to exist first, since a missing one gives Fallito, as the last test shows.
    std::filesystem::create_directories(root() + "/uscita");
    EXPECT_EQ(amb::program::scriviFileTelematico(app, percorso(), "NUOVO"),
              EsitoTelematico::Scritto);
    EXPECT_EQ(readBytes(percorso()), "NUOVO");
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(TelematicOutputTest, AFileAlreadyThereIsReplacedOnlyAfterYes)
{
    struct Case
    {
        forms::MsgResult risposta;
        EsitoTelematico esito;
        std::string dopo;
    };
    const Case cases[] = {
        {forms::MsgResult::No, EsitoTelematico::Rinunciato, "ALTRA COMUNICAZIONE"},
        {forms::MsgResult::Yes, EsitoTelematico::Scritto, "NUOVO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.risposta));
        // Both passes share one path, so the old content and an empty message list are restored
        // each time; otherwise the count of one message below would include the previous pass.
        writeBytes(percorso(), "ALTRA COMUNICAZIONE");
        host.clearMessages();
        host.answerNext(c.risposta, amb::program::domandaSostituzione(percorso()));
        EXPECT_EQ(amb::program::scriviFileTelematico(app, percorso(), "NUOVO"), c.esito);
        EXPECT_EQ(readBytes(percorso()), c.dopo);
        // Stops the test here when no message came, because the next line indexes the first one.
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.messages()[0].text.find("ambrelo.txt"), std::string::npos);
        // No work copy is left beside the file.
        int nomi = 0;
        for ([[maybe_unused]] const auto& e :
             std::filesystem::directory_iterator(root() + "/uscita"))
            ++nomi;
        EXPECT_EQ(nomi, 1);
    }
}

TEST_F(TelematicOutputTest, AFolderThatIsNotThereIsSaidNamingTheFile)
{
    host.answerNext(forms::MsgResult::Ok);
    EXPECT_EQ(amb::program::scriviFileTelematico(app, root() + "/manca/ambrelo.txt", "X"),
              EsitoTelematico::Fallito);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.messages()[0].text.find(root() + "/manca/ambrelo.txt"), std::string::npos);
    // The failed call must not have created the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(root() + "/manca"));
}

} // namespace
