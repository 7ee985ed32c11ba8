#include "shell/ambrelo/tests/shell_fixture.h"

#include "platform/testing/open_descriptor.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "shell/ambrelo/catalogue.h"
#include "shell/ambrelo/software_update.h"
#include "shell/ambrelo/zulagg2.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using shelltest::ShellTest;

class UpdateTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ASSERT_GE(sodium_init(), 0);
        vb::Err err;
        ASSERT_TRUE(vb::makeFolders(err, executables()));
        crypto_sign_keypair(publicKey, secretKey);
        writeBytes(programFile("ambrelo.pub"),
                   std::string(reinterpret_cast<const char*>(publicKey), sizeof publicKey));
    }
    std::string signatureOf(const std::string& content)
    {
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(content.data()),
                             content.size(), secretKey);
        return std::string(reinterpret_cast<const char*>(sig), sizeof sig);
    }
    // A package in the install root, with its signature beside it.
    std::string package(const std::string& name, const std::string& content, bool sign = true)
    {
        const std::string path = install().ambwinFolder() + "/" + name;
        writeBytes(path, content);
        if (sign)
            writeBytes(path + ".sig", signatureOf(content));
        return path;
    }
    // Opens the update window and presses "Aggiorna"; the log as it stood at the end.
    std::vector<std::string> runUpdate(const std::string& finalMessage, bool deleteAfter = true)
    {
        std::vector<std::string> log;
        main().menu("x_agg").click();
        ambrelo::Zulagg2& w = program->zulagg2();
        if (!deleteAfter)
            w.cancella.click();
        host.answerNext(forms::MsgResult::Ok, finalMessage);
        w.bottone[1].click();
        for (const ambrelo::FoundPackage& p : w.found())
            log.push_back(p.shownPath);
        return log;
    }

    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
};

TEST_F(UpdateTest, ASignedPackageReplacesTheProgramFile)
{
    writeBytes(executables() + "/ambcli", "vecchio programma");
    const std::string pkg = package("amb101.lha", "nuovo programma\x01\x02");
    startWithoutUsers();
    const auto found = runUpdate("Aggiornamento effettuato");
    EXPECT_EQ(found, std::vector<std::string>{"\\AMBWIN\\AMB101.LHA"});
    EXPECT_EQ(readBytes(executables() + "/ambcli"), "nuovo programma\x01\x02");
    EXPECT_FALSE(exists(pkg));
    EXPECT_FALSE(exists(pkg + ".sig"));
    EXPECT_FALSE(program->zulagg2().loaded());
}

TEST_F(UpdateTest, TheProgressLogNamesEachStep)
{
    package("AmB101.LhA", "nuovo");
    startWithoutUsers();
    main().menu("x_agg").click();
    std::vector<std::string> log;
    ambrelo::Zulagg2& w = program->zulagg2();
    host.answerNext(forms::MsgResult::Ok, "Aggiornamento effettuato");
    // The final box comes while the log is whole.
    w.Unload = [&](bool&) {
        for (int i = 0; i < w.List1.listCount(); ++i)
            log.push_back(w.List1.list(i));
    };
    w.bottone[1].click();
    EXPECT_EQ(log,
              (std::vector<std::string>{"Ricerca dei files scaricati da Internet",
                                        "--> Trovato il programma: Gestione archivio clienti",
                                        "Verifica ed aggiornamento del sistema",
                                        "--> Aggiornamento programma Gestione archivio clienti"}));
}

TEST_F(UpdateTest, ATamperedOrUnsignedPackageIsRefusedAndNothingIsReplaced)
{
    writeBytes(executables() + "/ambcli", "vecchio");
    writeBytes(executables() + "/ambfor", "vecchio fornitori");
    const std::string tampered = package("amb101.lha", "nuovo");
    writeBytes(tampered, "nuovo, ma cambiato dopo la firma");
    const std::string unsigned_ = package("amb128.lha", "nuovo fornitori", false);
    startWithoutUsers();
    runUpdate("Non è stato trovato alcun programma da aggiornare: verificate che la cartella "
              "indicata sia corretta (o il dischetto sia correttamente inserito)");
    EXPECT_EQ(readBytes(executables() + "/ambcli"), "vecchio");
    EXPECT_EQ(readBytes(executables() + "/ambfor"), "vecchio fornitori");
    EXPECT_TRUE(exists(tampered));
    EXPECT_TRUE(exists(unsigned_));
}

TEST_F(UpdateTest, PackagesWithoutACatalogueNumberStayWhereTheyAre)
{
    const std::string a = package("amb999.lha", "x");
    const std::string b = package("amb.lha", "y");
    startWithoutUsers();
    runUpdate("Non è stato trovato alcun programma da aggiornare: verificate che la cartella "
              "indicata sia corretta (o il dischetto sia correttamente inserito)");
    EXPECT_TRUE(exists(a));
    EXPECT_TRUE(exists(b));
}

TEST_F(UpdateTest, KeepingThePackagesWhenAsked)
{
    const std::string pkg = package("amb144.lha", "articoli nuovo");
    startWithoutUsers();
    runUpdate("Aggiornamento effettuato", false);
    EXPECT_EQ(readBytes(executables() + "/ambart"), "articoli nuovo");
    EXPECT_TRUE(exists(pkg));
}

TEST_F(UpdateTest, NoPackageGivesTheExclamationMessage)
{
    startWithoutUsers();
    main().menu("x_agg").click();
    host.answerNext(forms::MsgResult::Ok, "Non è stato trovato alcun file scaricato da Internet.");
    program->zulagg2().bottone[1].click();
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Exclamation);
    EXPECT_FALSE(program->zulagg2().loaded());
}

TEST_F(UpdateTest, PendingAssistanceClientIsPutInPlaceOnlyWhenSigned)
{
    writeBytes(executables() + "/ambfass", "cliente vecchio");
    writeBytes(programFile("ambfass.ex_"), "cliente falso");
    writeBytes(programFile("ambfass.ex_.sig"), signatureOf("cliente nuovo"));
    startWithoutUsers();
    EXPECT_EQ(readBytes(executables() + "/ambfass"), "cliente vecchio");
    EXPECT_TRUE(exists(programFile("ambfass.ex_")));
    program.reset();

    writeBytes(programFile("ambfass.ex_"), "cliente nuovo");
    startWithoutUsers();
    EXPECT_EQ(readBytes(executables() + "/ambfass"), "cliente nuovo");
    EXPECT_FALSE(exists(programFile("ambfass.ex_")));
}

TEST_F(UpdateTest, AProgramFileThatCannotBeReplacedIsLoggedWithItsCauseAndThePackageKept)
{
    // A folder where the program file should be: it cannot be replaced.
    writeBytes(executables() + "/ambcli/x", "");
    const std::string pkg = package("amb101.lha", "nuovo programma");
    startWithoutUsers();
    std::vector<std::string> log;
    ambrelo::Zulagg2& w = program->zulagg2();
    main().menu("x_agg").click();
    w.Unload = [&](bool&) {
        for (int i = 0; i < w.List1.listCount(); ++i)
            log.push_back(w.List1.list(i));
    };
    host.answerNext(forms::MsgResult::Ok,
                    "Non è stato trovato alcun programma da aggiornare: verificate che la "
                    "cartella indicata sia corretta (o il dischetto sia correttamente inserito)");
    w.bottone[1].click();
    ASSERT_FALSE(log.empty());
    const std::string lead = "--> Aggiornamento non riuscito: il programma potrebbe essere in uso (";
    EXPECT_EQ(log.back().rfind(lead, 0), 0u) << log.back();
    EXPECT_NE(log.back().find(executables() + "/ambcli"), std::string::npos) << log.back();
    EXPECT_TRUE(exists(executables() + "/ambcli/x"));
    EXPECT_TRUE(exists(pkg));
    EXPECT_TRUE(exists(pkg + ".sig"));
}

// The assistance client places a newer pair of amb101.lha as it does (the pair's lock, the
// package, then its signature); the update comes to the pair while it is half placed, the
// package new and the signature still the old one's. It waits for the whole pair, installs it
// and deletes it. The placer's steps are scripted on the installer's own descriptor on the
// pair's lock file: it opens it just before asking for the lock.
TEST_F(UpdateTest, AnUpdateMeetingANewerPairBeingPlacedInstallsTheWholeNewerPair)
{
    writeBytes(executables() + "/ambcli", "vecchio programma");
    const std::string pkg = package("amb101.lha", "versione 1");
    const std::string lockFile = pkg + ".lck";
    startWithoutUsers();

    std::atomic<bool> halfPlaced{false}, updateDone{false};
    bool placed = false;
    std::thread placer([&] {
        vb::Err e;
        vb::FileLock pair = amb::service::Verifier::lockPair(e, pkg);
        placed = pair.locked() && vb::writeFile(e, pkg, "versione 2");
        halfPlaced = true;
        // Until the update asks for the pair (or, taking no lock, is over already).
        while (!updateDone && ambtest::descriptorsOn(lockFile).size() < 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        placed = placed && vb::writeFile(e, pkg + ".sig", signatureOf("versione 2"));
        pair.release();
        if (e)
            e.dismiss("told by the test's check of `placed`");
    });
    while (!halfPlaced)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<std::string> log;
    ambrelo::Zulagg2& w = program->zulagg2();
    w.Unload = [&](bool&) {
        for (int i = 0; i < w.List1.listCount(); ++i)
            log.push_back(w.List1.list(i));
    };
    runUpdate("Aggiornamento effettuato");
    updateDone = true;
    placer.join();
    ASSERT_TRUE(placed);
    EXPECT_EQ(readBytes(executables() + "/ambcli"), "versione 2");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "--> Aggiornamento programma Gestione archivio clienti");
    // The pair installed is the one deleted.
    EXPECT_FALSE(exists(pkg));
    EXPECT_FALSE(exists(pkg + ".sig"));
}

// A pair read and installed, then put in the install root again by other means (a copy made
// without the pair's lock) before it is deleted: only the pair installed is deleted; any
// other stays whole, the package with its own signature.
TEST_F(UpdateTest, OnlyThePairInstalledIsDeleted)
{
    struct Case
    {
        const char* what;
        const char* content;   // of the package when it is to be deleted
        const char* signedFor; // what its signature then signs
        bool deleted;
    };
    const Case cases[] = {
        {"the pair installed", "versione 1", "versione 1", true},
        {"a newer pair", "versione 2", "versione 2", false},
        {"a newer package beside the old signature", "versione 2", "versione 1", false},
        {"the package beside a newer signature", "versione 1", "versione 2", false},
    };
    const amb::service::Verifier verifier(install());
    const std::string target = executables() + "/ambcli";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pkg = package("amb101.lha", "versione 1");
        vb::Err err;
        {
            const ambrelo::PackagePair pair(err, pkg);
            ASSERT_TRUE(pair.read());
            ASSERT_EQ(pair.install(err, verifier, target), ambrelo::Installed::Done);
            writeBytes(pkg, c.content);
            writeBytes(pkg + ".sig", signatureOf(c.signedFor));
            EXPECT_TRUE(pair.remove(err));
        }
        EXPECT_FALSE(err) << err.description();
        EXPECT_EQ(readBytes(target), "versione 1");
        EXPECT_EQ(exists(pkg), !c.deleted);
        EXPECT_EQ(exists(pkg + ".sig"), !c.deleted);
        if (!c.deleted) {
            EXPECT_EQ(readBytes(pkg), c.content);
            EXPECT_EQ(readBytes(pkg + ".sig"), signatureOf(c.signedFor));
        }
    }
}

TEST(Catalogue, Lookups)
{
    EXPECT_EQ(ambrelo::numeroprogramma(" ambcli "), "0101");
    EXPECT_EQ(ambrelo::numeroprogramma("AmbCli"), "0101");
    EXPECT_EQ(ambrelo::numeroprogramma("AMBAGE"), "0110");
    EXPECT_EQ(ambrelo::numeroprogramma("ambrelo"), "");
    EXPECT_EQ(ambrelo::numeroprogramma(""), "");
    EXPECT_EQ(ambrelo::descrizioneprogramma(101), "Gestione archivio clienti");
    EXPECT_EQ(ambrelo::descrizioneprogramma(124), "Schede clienti");
    EXPECT_EQ(ambrelo::descrizioneprogramma(175), "Schede clienti");
    for (long n : {0L, 183L, 184L, 185L, 189L})
        EXPECT_EQ(ambrelo::descrizioneprogramma(n), "Programma non della collana Ambrelo") << n;
    EXPECT_EQ(ambrelo::nomeprogramma(110), std::optional<std::string>("AMBAGE"));
    EXPECT_EQ(ambrelo::nomeprogramma(184), std::nullopt);
    EXPECT_EQ(ambrelo::catalogue().size(), 85u);
}

} // namespace
