#include "shell/ambrelo/tests/shell_fixture.h"

#include "common/launch/launch.h"
#include "platform/testing/open_descriptor.h"
#include "platform/testing/planted_pipe.h"
#include "platform/vb/files.h"
#include "platform/vb/held_folder.h"
#include "platform/vb/lock.h"
#include "shell/ambrelo/catalogue.h"
#include "shell/ambrelo/software_update.h"
#include "shell/ambrelo/zulagg2.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <condition_variable>
#include <mutex>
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
        writeBytes(amb::service::Verifier::keyPath(executables()),
                   std::string(reinterpret_cast<const char*>(publicKey), sizeof publicKey));
    }
    std::string signatureOf(const std::string& content)
    {
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(content.data()),
                             content.size(), secretKey);
        return std::string(reinterpret_cast<const char*>(sig), sizeof sig);
    }
    // The signature file the maker gives a package of `program` at `version`.
    std::string packageSignatureOf(const std::string& content, const std::string& program,
                                   const std::string& version = "15.1.0")
    {
        const amb::service::PackageManifest manifest{program, version};
        return signatureOf(amb::service::packageMessage(manifest, content)) +
               amb::service::manifestText(manifest);
    }
    // The pending assistance client in the program folder, with its signature beside it.
    void pendingClient(const std::string& content, const std::string& version = "15.1.0")
    {
        writeBytes(programFile("ambfass.ex_"), content);
        writeBytes(programFile("ambfass.ex_.sig"), packageSignatureOf(content, "AMBFASS", version));
    }
    // A package of `program` in the install root, with its signature beside it.
    std::string package(const std::string& name, const std::string& content,
                        const std::string& program, bool sign = true,
                        const std::string& version = "15.1.0")
    {
        const std::string path = install().ambwinFolder() + "/" + name;
        writeBytes(path, content);
        if (sign)
            writeBytes(path + ".sig", packageSignatureOf(content, program, version));
        return path;
    }
    // Opens the update window and presses "Aggiorna" with `finalMessage` answered; the lines
    // of the progress log as they stood when the window closed.
    std::vector<std::string> runUpdateLogged(const std::string& finalMessage)
    {
        std::vector<std::string> log;
        ambrelo::Zulagg2& w = program->zulagg2();
        main().menu("x_agg").click();
        w.Unload = [&](bool&) {
            for (int i = 0; i < w.List1.listCount(); ++i)
                log.push_back(w.List1.list(i));
        };
        host.answerNext(forms::MsgResult::Ok, finalMessage);
        w.bottone[1].click();
        w.Unload = nullptr;
        return log;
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
    const std::string pkg = package("amb101.lha", "nuovo programma\x01\x02", "AMBCLI");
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
    package("AmB101.LhA", "nuovo", "AMBCLI");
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
    const std::string tampered = package("amb101.lha", "nuovo", "AMBCLI");
    writeBytes(tampered, "nuovo, ma cambiato dopo la firma");
    const std::string unsigned_ = package("amb128.lha", "nuovo fornitori", "AMBFOR", false);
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
    const std::string a = package("amb999.lha", "x", "AMBCLI");
    const std::string b = package("amb.lha", "y", "AMBCLI");
    startWithoutUsers();
    runUpdate("Non è stato trovato alcun programma da aggiornare: verificate che la cartella "
              "indicata sia corretta (o il dischetto sia correttamente inserito)");
    EXPECT_TRUE(exists(a));
    EXPECT_TRUE(exists(b));
}

TEST_F(UpdateTest, KeepingThePackagesWhenAsked)
{
    const std::string pkg = package("amb144.lha", "articoli nuovo", "AMBART");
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
    writeBytes(programFile("ambfass.ex_.sig"), packageSignatureOf("cliente nuovo", "AMBFASS"));
    startWithoutUsers();
    EXPECT_EQ(readBytes(executables() + "/ambfass"), "cliente vecchio");
    EXPECT_TRUE(exists(programFile("ambfass.ex_")));
    program.reset();

    writeBytes(programFile("ambfass.ex_"), "cliente nuovo");
    startWithoutUsers();
    EXPECT_EQ(readBytes(executables() + "/ambfass"), "cliente nuovo");
    EXPECT_FALSE(exists(programFile("ambfass.ex_")));
}

// A pipe planted where the start reads a file, as the pending assistance client or as the
// tokens file: the start waits on neither (nor holds the pending pair's lock for good), says
// what it refused, naming it, and comes to its window.
TEST_F(UpdateTest, APipeWhereTheStartReadsAFileStopsNoStartAndIsNamed)
{
    writeBytes(executables() + "/ambfass", "cliente vecchio");
    for (const std::string& path :
         {programFile("ambfass.ex_"), programFile(amb::launch::tokensFileName)}) {
        SCOPED_TRACE(path);
        ambtest::PlantedPipe pipe(path, 5);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        startWithoutUsers();
        EXPECT_FALSE(pipe.waitedOn());
        EXPECT_FALSE(program->app().quitting());
        EXPECT_EQ(std::count_if(host.messages().begin(), host.messages().end(),
                                [&](const auto& m) {
                                    return m.text == "Operazione non riuscita sul file " + path +
                                                         ": Non è un file ordinario (errore 75).";
                                }),
                  1);
        EXPECT_EQ(readBytes(executables() + "/ambfass"), "cliente vecchio");
        program.reset();
        std::filesystem::remove(path);
    }
    // The pair's lock is free again: the next desk's install waits for nothing.
    vb::Err err;
    const vb::FileLock pair =
        amb::service::Verifier::lockPair(err, programFile("ambfass.ex_"), vb::LockWait{1, 0});
    EXPECT_TRUE(pair.locked());
}

TEST_F(UpdateTest, AProgramFileThatCannotBeReplacedIsLoggedWithItsCauseAndThePackageKept)
{
    // A folder where the program file should be: it cannot be replaced.
    writeBytes(executables() + "/ambcli/x", "");
    const std::string pkg = package("amb101.lha", "nuovo programma", "AMBCLI");
    startWithoutUsers();
    const std::vector<std::string> log = runUpdateLogged(
        "Non è stato trovato alcun programma da aggiornare: verificate che la cartella indicata "
        "sia corretta (o il dischetto sia correttamente inserito)");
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
    const std::string pkg = package("amb101.lha", "versione 1", "AMBCLI");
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
        placed = placed && vb::writeFile(e, pkg + ".sig", packageSignatureOf("versione 2", "AMBCLI"));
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
    const amb::service::Verifier verifier(executables());
    const std::string target = executables() + "/ambcli";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pkg = package("amb101.lha", "versione 1", "AMBCLI");
        vb::Err err;
        {
            const ambrelo::PackagePair pair(err, pkg);
            ASSERT_TRUE(pair.read());
            ASSERT_EQ(pair.install(err, verifier, target, "AMBCLI"), ambrelo::Installed::Done);
            writeBytes(pkg, c.content);
            writeBytes(pkg + ".sig", packageSignatureOf(c.signedFor, "AMBCLI"));
            EXPECT_TRUE(pair.remove(err));
        }
        EXPECT_FALSE(err) << err.description();
        EXPECT_EQ(readBytes(target), "versione 1");
        EXPECT_EQ(exists(pkg), !c.deleted);
        EXPECT_EQ(exists(pkg + ".sig"), !c.deleted);
        if (!c.deleted) {
            EXPECT_EQ(readBytes(pkg), c.content);
            EXPECT_EQ(readBytes(pkg + ".sig"), packageSignatureOf(c.signedFor, "AMBCLI"));
        }
    }
}

// The program put in place is made runnable on the file written: with the programs' folder held
// and then swapped for a link to a folder of the person, the program installed in the folder
// held is 0755 and the person's file of that name keeps its mode and its bytes.
TEST_F(UpdateTest, TheProgramInstalledIsMadeRunnableNeverAFileALinkLeadsTo)
{
    namespace fs = std::filesystem;
    writeBytes(executables() + "/ambcli", "vecchio programma");
    fs::permissions(executables() + "/ambcli", fs::perms::owner_read | fs::perms::owner_write);
    const std::string outside = root() + "/fuori";
    fs::create_directory(outside);
    writeBytes(outside + "/ambcli", "della persona");
    fs::permissions(outside + "/ambcli", fs::perms::owner_read | fs::perms::owner_write);
    const std::string pkg = package("amb101.lha", "nuovo programma", "AMBCLI");
    const amb::service::Verifier verifier(executables());
    vb::Err err;
    vb::HeldFolder held(vb::OpenFolder(err, executables(), vb::FolderLink::Refused));
    ASSERT_TRUE(held.isOpen());
    fs::rename(executables(), root() + "/vera");
    fs::create_directory_symlink(outside, executables());

    const ambrelo::PackagePair pair(err, pkg);
    ASSERT_TRUE(pair.read());
    ASSERT_EQ(pair.install(err, verifier, executables() + "/ambcli", "AMBCLI"),
              ambrelo::Installed::Done)
        << err.description();
    EXPECT_EQ(readBytes(root() + "/vera/ambcli"), "nuovo programma");
    EXPECT_EQ(fs::status(root() + "/vera/ambcli").permissions() & fs::perms::mask,
              static_cast<fs::perms>(0755));
    EXPECT_EQ(readBytes(outside + "/ambcli"), "della persona");
    EXPECT_EQ(fs::status(outside + "/ambcli").permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);
    held.release();
    fs::remove(executables());
    fs::rename(root() + "/vera", executables());
}

// What is signed names the program and the version, not the package's name: a genuine package
// of another program put under this one's name, one signed over its bytes alone (naming
// nothing), or one older than the version installed is refused and said; the same version or a
// later one is installed. Versions compare number by number (15.10 comes after 15.9).
TEST_F(UpdateTest, WhatIsSignedNamesTheProgramAndAnOlderVersionIsRefused)
{
    const std::string target = executables() + "/ambcli";
    writeBytes(target, "vecchio");
    package("amb101.lha", "clienti 15.1.0", "AMBCLI", true, "15.1.0");
    startWithoutUsers();
    runUpdate("Aggiornamento effettuato");
    ASSERT_EQ(readBytes(target), "clienti 15.1.0");

    const std::string none = "Non è stato trovato alcun programma da aggiornare: verificate che "
                             "la cartella indicata sia corretta (o il dischetto sia "
                             "correttamente inserito)";
    const std::string installed = "--> Aggiornamento programma Gestione archivio clienti";
    struct Case
    {
        const char* what;
        std::string content;
        std::string signature;
        bool installs;
        std::string logged;
    };
    const std::string suppliers = "fornitori 15.2.0";
    const std::vector<Case> cases = {
        {"another program's package under this name", suppliers,
         packageSignatureOf(suppliers, "AMBFOR", "15.2.0"), false,
         "--> Pacchetto del programma AMBFOR, non di questo: non installato"},
        {"a package signed over its bytes alone", suppliers, signatureOf(suppliers), false,
         "--> Pacchetto non autentico o danneggiato: non installato"},
        {"an older version", "clienti 15.0.9",
         packageSignatureOf("clienti 15.0.9", "AMBCLI", "15.0.9"), false,
         "--> Pacchetto della versione 15.0.9, precedente a quella installata (15.1.0): non "
         "installato"},
        {"the installed version again", "clienti 15.1.0 bis",
         packageSignatureOf("clienti 15.1.0 bis", "AMBCLI", "15.1.0"), true, installed},
        {"a later version", "clienti 15.10.0",
         packageSignatureOf("clienti 15.10.0", "AMBCLI", "15.10.0"), true, installed},
        {"a version older than the later one", "clienti 15.9.0",
         packageSignatureOf("clienti 15.9.0", "AMBCLI", "15.9.0"), false,
         "--> Pacchetto della versione 15.9.0, precedente a quella installata (15.10.0): non "
         "installato"},
    };
    const std::string pkg = install().ambwinFolder() + "/amb101.lha";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = readBytes(target);
        writeBytes(pkg, c.content);
        writeBytes(pkg + ".sig", c.signature);
        const std::vector<std::string> log =
            runUpdateLogged(c.installs ? "Aggiornamento effettuato" : none);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), c.logged);
        EXPECT_EQ(readBytes(target), c.installs ? c.content : before);
        EXPECT_EQ(exists(pkg), !c.installs); // a refused package stays where it was
    }
}

// The assistance client put in place at the start is the client named by what is signed, at a
// version not older than the one installed; any other pending copy stays and nothing changes.
TEST_F(UpdateTest, ThePendingAssistanceClientIsTheClientAndNotOlder)
{
    const std::string client = executables() + "/ambfass";
    writeBytes(client, "cliente vecchio");
    writeBytes(programFile("ambfass.ex_"), "cliente 15.2.0");
    writeBytes(programFile("ambfass.ex_.sig"),
               packageSignatureOf("cliente 15.2.0", "AMBFASS", "15.2.0"));
    startWithoutUsers();
    ASSERT_EQ(readBytes(client), "cliente 15.2.0");
    program.reset();
    struct Case
    {
        const char* what;
        std::string program;
        std::string version;
    };
    for (const Case& c : {Case{"another program", "AMBCLI", "15.3.0"},
                          Case{"an older client", "AMBFASS", "15.1.9"}}) {
        SCOPED_TRACE(c.what);
        writeBytes(programFile("ambfass.ex_"), "altro");
        writeBytes(programFile("ambfass.ex_.sig"), packageSignatureOf("altro", c.program, c.version));
        startWithoutUsers();
        EXPECT_EQ(readBytes(client), "cliente 15.2.0");
        EXPECT_TRUE(exists(programFile("ambfass.ex_")));
        program.reset();
    }
}

// Whoever may write the shared folder may put a key of their own there, with a pending client
// and a package signed with it: neither is installed, at the start nor by the update window,
// and a genuine later client is still installed afterwards.
TEST_F(UpdateTest, AKeyPlantedInTheSharedFolderVouchesForNothing)
{
    unsigned char plantedPublic[crypto_sign_PUBLICKEYBYTES];
    unsigned char plantedSecret[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(plantedPublic, plantedSecret);
    writeBytes(programFile("ambrelo.pub"),
               std::string(reinterpret_cast<const char*>(plantedPublic), sizeof plantedPublic));
    const auto plantedSignature = [&](const std::string& content, const std::string& code) {
        const amb::service::PackageManifest manifest{code, "99.0.0"};
        const std::string message = amb::service::packageMessage(manifest, content);
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                             message.size(), plantedSecret);
        return std::string(reinterpret_cast<const char*>(sig), sizeof sig) +
               amb::service::manifestText(manifest);
    };
    const std::string client = executables() + "/ambfass";
    const std::string customers = executables() + "/ambcli";
    writeBytes(client, "cliente vero");
    writeBytes(customers, "clienti vero");
    writeBytes(programFile("ambfass.ex_"), "cliente estraneo");
    writeBytes(programFile("ambfass.ex_.sig"), plantedSignature("cliente estraneo", "AMBFASS"));
    const std::string pkg = install().ambwinFolder() + "/amb101.lha";
    writeBytes(pkg, "clienti estraneo");
    writeBytes(pkg + ".sig", plantedSignature("clienti estraneo", "AMBCLI"));

    startWithoutUsers();
    EXPECT_EQ(readBytes(client), "cliente vero");
    EXPECT_FALSE(exists(client + ".ver"));
    EXPECT_TRUE(exists(programFile("ambfass.ex_")));
    const std::vector<std::string> log = runUpdateLogged(
        "Non è stato trovato alcun programma da aggiornare: verificate che la cartella indicata "
        "sia corretta (o il dischetto sia correttamente inserito)");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "--> Pacchetto non autentico o danneggiato: non installato");
    EXPECT_EQ(readBytes(customers), "clienti vero");
    EXPECT_TRUE(exists(pkg));
    program.reset();

    pendingClient("cliente 15.2.0", "15.2.0");
    startWithoutUsers();
    EXPECT_EQ(readBytes(client), "cliente 15.2.0");
    EXPECT_FALSE(exists(programFile("ambfass.ex_")));
}

// Without the maker's key beside the executables no package is installed, and the log says
// which key is missing rather than calling the package not genuine.
TEST_F(UpdateTest, WithoutTheKeyBesideTheProgramsTheLogNamesIt)
{
    writeBytes(executables() + "/ambcli", "vecchio");
    package("amb101.lha", "nuovo", "AMBCLI");
    ASSERT_EQ(::unlink(amb::service::Verifier::keyPath(executables()).c_str()), 0);
    startWithoutUsers();
    const std::vector<std::string> log = runUpdateLogged(
        "Non è stato trovato alcun programma da aggiornare: verificate che la cartella indicata "
        "sia corretta (o il dischetto sia correttamente inserito)");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "--> Manca la chiave pubblica del produttore " + executables() +
                              "/ambrelo.pub: non installato");
    EXPECT_EQ(readBytes(executables() + "/ambcli"), "vecchio");
}

// A program no package has installed yet, or one recorded at a version before the build, is of
// the build's own version: a genuine package of an older version is refused as older than that,
// at the start and by the update window.
TEST_F(UpdateTest, WithoutARecordedVersionOrWithAnOlderOneTheBuildsOwnIsTheFloor)
{
    const std::string client = executables() + "/ambfass";
    const std::string customers = executables() + "/ambcli";
    writeBytes(client, "cliente della build");
    writeBytes(customers, "clienti della build");
    pendingClient("cliente 15.0.9", "15.0.9");
    package("amb101.lha", "clienti 15.0.9", "AMBCLI", true, "15.0.9");
    startWithoutUsers();
    EXPECT_EQ(readBytes(client), "cliente della build");
    EXPECT_TRUE(exists(programFile("ambfass.ex_")));
    // The version file as each case leaves it; empty: none.
    for (const std::string recorded : {"", "15.0.5\r\n"}) {
        SCOPED_TRACE(recorded.empty() ? "no version recorded" : "a version before the build");
        if (!recorded.empty())
            writeBytes(customers + ".ver", recorded);
        const std::vector<std::string> log = runUpdateLogged(
            "Non è stato trovato alcun programma da aggiornare: verificate che la cartella "
            "indicata sia corretta (o il dischetto sia correttamente inserito)");
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "--> Pacchetto della versione 15.0.9, precedente a quella "
                              "installata (15.1.0): non installato");
        EXPECT_EQ(readBytes(customers), "clienti della build");
        EXPECT_EQ(exists(customers + ".ver"), !recorded.empty());
    }
}

// A pair that another program holds (the client placing it, another desk installing it) is
// neither read nor installed nor deleted until it is let go: the lock is the pair's guard.
TEST_F(UpdateTest, APairHeldByAnotherIsNeitherReadNorInstalled)
{
    const std::string target = executables() + "/ambcli";
    writeBytes(target, "vecchio");
    const std::string pkg = package("amb101.lha", "nuovo", "AMBCLI");
    const amb::service::Verifier verifier(executables());
    vb::Err held;
    vb::FileLock other = amb::service::Verifier::lockPair(held, pkg);
    ASSERT_TRUE(other.locked());
    {
        vb::Err err;
        const ambrelo::PackagePair pair(err, pkg, {1, 0});
        EXPECT_FALSE(pair.read());
        EXPECT_TRUE(pair.heldByAnother());
        EXPECT_EQ(pair.install(err, verifier, target, "AMBCLI"), ambrelo::Installed::Failed);
        EXPECT_FALSE(pair.remove(err));
        EXPECT_EQ(err.code(), vb::ErrorCode::PermissionDenied);
        err.dismiss("looked at by the test");
        EXPECT_EQ(ambrelo::installPackage(err, verifier, pkg, target, "AMBCLI",
                                          ambrelo::AfterInstall::RemovePair, nullptr, {1, 0}),
                  ambrelo::Installed::HeldByAnother);
        err.dismiss("looked at by the test");
    }
    EXPECT_EQ(readBytes(target), "vecchio");
    EXPECT_TRUE(exists(pkg));
    EXPECT_TRUE(exists(pkg + ".sig"));
    other.release();
    vb::Err err;
    EXPECT_EQ(ambrelo::installPackage(err, verifier, pkg, target, "AMBCLI",
                                      ambrelo::AfterInstall::RemovePair),
              ambrelo::Installed::Done);
    EXPECT_EQ(readBytes(target), "nuovo");
    EXPECT_FALSE(exists(pkg));
}

// Another desk installs the pending assistance client while this desk starts the main program:
// the start waits for that install, saying so on its status line, and goes on when it ends,
// instead of giving up with "File bloccato". The other desk is a thread of its own holding the
// pair's lock; it ends its install when the start first lets events run while it waits.
TEST_F(UpdateTest, AStartWaitsForAnotherDesksInstallSayingSo)
{
    const std::string client = executables() + "/ambfass";
    const std::string pending = programFile("ambfass.ex_");
    writeBytes(client, "cliente vecchio");
    pendingClient("cliente nuovo");

    std::mutex m;
    std::condition_variable changed;
    bool held = false, go = false, done = false;
    std::thread otherDesk([&] {
        vb::Err e;
        vb::FileLock pair = amb::service::Verifier::lockPair(e, pending);
        {
            std::unique_lock<std::mutex> lock(m);
            held = pair.locked();
            changed.notify_all();
            changed.wait(lock, [&] { return go; });
        }
        // Its own install: the client, then the pair removed, then the lock let go.
        const bool installed = vb::writeFile(e, client, "cliente nuovo") &&
                               vb::deleteFile(e, pending) && vb::deleteFile(e, pending + ".sig");
        pair.release();
        if (e)
            e.dismiss("told by the test's check of the client below");
        std::lock_guard<std::mutex> lock(m);
        done = installed;
        changed.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(m);
        changed.wait(lock, [&] { return held; });
    }
    std::string said;
    makeProgram();
    host.atDoEvents([&] {
        said = main().rete.caption();
        std::unique_lock<std::mutex> lock(m);
        go = true;
        changed.notify_all();
        changed.wait(lock, [&] { return done; });
    });
    shelltest::whenShown(host, program->zulchkp(), [this] { program->zulchkp().bottone[0].click(); });
    program->start();
    {
        std::lock_guard<std::mutex> lock(m);
        go = true; // a start that never waited lets the other desk end too
        changed.notify_all();
    }
    otherDesk.join();

    EXPECT_EQ(said, "Attendere: è in corso l'installazione di un aggiornamento da un'altra "
                    "postazione");
    for (const auto& shown : host.messages())
        EXPECT_EQ(shown.text.find("bloccato"), std::string::npos) << shown.text;
    EXPECT_TRUE(done);
    EXPECT_EQ(readBytes(client), "cliente nuovo");
    EXPECT_FALSE(exists(pending));
    EXPECT_TRUE(program->zulchkp().loaded() || !main().nuser.caption().empty());
    EXPECT_NE(main().rete.caption(), said);
}

// Another desk holds the pending assistance client's pair and does not let it go (its program
// hangs, its desk froze): the start waits no longer than its bound, then goes on to the login
// without the update, saying so, and the pending pair stays as it was.
TEST_F(UpdateTest, AStartGoesOnWithoutTheUpdateWhenAnotherDesksInstallDoesNotEnd)
{
    const std::string client = executables() + "/ambfass";
    const std::string pending = programFile("ambfass.ex_");
    writeBytes(client, "cliente vecchio");
    pendingClient("cliente nuovo");

    std::mutex m;
    std::condition_variable changed;
    bool held = false, release = false;
    std::thread otherDesk([&] {
        vb::Err e;
        vb::FileLock pair = amb::service::Verifier::lockPair(e, pending);
        std::unique_lock<std::mutex> lock(m);
        held = pair.locked();
        changed.notify_all();
        // Held until the start is over; a start that never stops waiting gets the pair after
        // a minute, so that the test ends and fails rather than hangs.
        changed.wait_for(lock, std::chrono::seconds(60), [&] { return release; });
        pair.release();
        if (e)
            e.dismiss("told by the test's check of `held`");
    });
    {
        std::unique_lock<std::mutex> lock(m);
        changed.wait(lock, [&] { return held; });
    }
    makeProgram();
    program->setUpdateWait(300);
    host.answerNext(forms::MsgResult::Ok,
                    "L'installazione di un aggiornamento del programma di assistenza da un'altra "
                    "postazione non è terminata: Ambrelo si avvia senza l'aggiornamento.");
    bool loggedIn = false;
    shelltest::whenShown(host, program->zulchkp(), [this, &loggedIn] {
        loggedIn = true;
        program->zulchkp().bottone[0].click();
    });
    program->start();
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
        changed.notify_all();
    }
    otherDesk.join();

    ASSERT_TRUE(held);
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    EXPECT_EQ(readBytes(client), "cliente vecchio");
    EXPECT_TRUE(exists(pending));
    EXPECT_TRUE(exists(pending + ".sig"));
    EXPECT_TRUE(loggedIn);
    EXPECT_NE(main().rete.caption(), ambrelo::msgUpdateBeingInstalled);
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
