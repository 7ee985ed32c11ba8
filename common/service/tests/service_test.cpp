/*
 * Exercises the assistance client's update handling from end to end: column parsing, the record of
 * fetched files, signature checks, placing files on disk, fetching over HTTPS and the service
 * settings. Tests build list lines with listLine, pass them through the parser, then mark, merge
 * and save against a record under the fixture's installation root. The signing tests create a
 * Signer on the executables folder before the Verifier that must find a key there. The later tests
 * run two processes against one file, or look at the folder during a write, so they check
 * intermediate states as well as results.
 */
#include "common/service/settings.h"
#include "common/service/signature.h"
#include "common/service/tests/service_site.h"
#include "common/service/updates.h"

#include "platform/net/fetch.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/fixture.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/change_points.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using amb::service::UpdateEntry;

// A list line laid by columns: code 1-3, kind 4, date 5-12, site 14-33, local 34-73, 74-113
// unused, description from 114.
std::string listLine(const std::string& code, const std::string& kind, const std::string& date,
                     const std::string& site, const std::string& local,
                     const std::string& description = "")
{
    // The widths are computed with unsigned sizes, so code must have at most 3 characters, site at
    // most 20 and local at most 40. One more makes the subtraction wrap to a huge count, and the
    // string constructor throws. The single blank after the date is column 13, which no field
    // reads.
    std::string l = code + std::string(3 - code.size(), ' ') + kind + date + " ";
    l += site + std::string(20 - site.size(), ' ');
    l += local + std::string(40 - local.size(), ' ');
    // Dashes rather than blanks fill columns 74-113, so a field read one column too far shows up
    // in a comparison.
    l += std::string(40, '-');
    return l + description;
}

// The base fixture supplies the installation root and the byte helpers; this class adds the two
// places the service code works with. Tests that need a key put it in executables(), not in the
// shared program folder.
class ServiceTest : public ambtest::InstallationTest
{
protected:
    // The same file that updates.h names as "\ambwin\Ambrelo.agg", spelled as a path on disk under
    // the test root.
    std::string agg() const { return root() + "/ambwin/Ambrelo.agg"; }
    // The folder of the installed executables, where the maker's key lies.
    std::string executables() const { return root() + "/bin"; }
};

TEST_F(ServiceTest, ListLinesAreReadByColumnsAndOnlyTheFirstTwoHundredTaken)
{
    // Two of these four lines are not entries: the title starts with no number, and code 0 is not
    // above 0. Both must vanish without counting in beyond, which is kept for entries past the
    // limit.
    std::vector<std::string> lines = {
        "Lista degli aggiornamenti",
        listLine("101", "D", "20240305", "/agg33/amb101.lha", "\\ambwin\\amb101.lha", "Nuove stampe"),
        listLine("0", "X", "20240305", "/x", "\\ambwin\\x"),
        listLine("12", "F", "20240101", " /agg33/guida.hlp ", "\\ambwin\\ambwin\\guida.hlp"),
    };
    amb::service::UpdateList list = amb::service::parseUpdateList(lines);
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.beyond, 0);
    const UpdateEntry& e = list.entries[0];
    EXPECT_EQ(e.code, 101);
    EXPECT_EQ(e.kind, "D");
    EXPECT_EQ(e.date, "20240305");
    // Paths come back with their padding: 17 characters of site path plus 3 blanks make 20, and
    // below 18 characters of local path plus 22 make 40. Code that uses the paths has to trim them
    // itself.
    EXPECT_EQ(e.sitePath, "/agg33/amb101.lha   ");
    EXPECT_EQ(e.localPath, "\\ambwin\\amb101.lha" + std::string(22, ' '));
    EXPECT_EQ(e.unused, std::string(40, '-'));
    EXPECT_EQ(e.description, "Nuove stampe");
    EXPECT_TRUE(e.isPackage());
    EXPECT_EQ(list.entries[1].code, 12);
    EXPECT_FALSE(list.entries[1].isPackage());

    lines.clear();
    // One line more than the limit: /f0 to /f199 are taken and /f200 is counted as beyond, so the
    // last entry must be /f199 and not the last line of the list.
    for (int i = 0; i < 201; ++i)
        lines.push_back(listLine("101", "F", "20240305", "/f" + std::to_string(i),
                                 "\\ambwin\\f" + std::to_string(i)));
    list = amb::service::parseUpdateList(lines);
    EXPECT_EQ(list.entries.size(), 200u);
    EXPECT_EQ(list.beyond, 1);
    EXPECT_EQ(vb::trim(list.entries.back().sitePath), "/f199");
}

TEST_F(ServiceTest, EachFileKeepsItsOwnFetchedDateAndTheRecordIsWrittenByColumns)
{
    // Two entries share program code 101 but have different local paths. A lookup by code would
    // give the help file the package's date; the match has to be by local path.
    amb::service::UpdateList list = amb::service::parseUpdateList({
        listLine("101", "D", "20240306", "/agg33/amb101.lha", "\\ambwin\\amb101.lha"),
        listLine("101", "F", "20240306", "/agg33/cli.hlp", "\\ambwin\\ambwin\\cli.hlp"),
        listLine("7", "F", "20240101", "/agg33/sette.dat", "\\ambwin\\ambwin\\sette.dat"),
    });
    // The record holds the package of program 101 only, and an older line of another file.
    writeBytes(agg(), "101D20240305 /agg33/amb101.lha   \\ambwin\\amb101.lha" + std::string(29, ' ') +
                          "\r\n9  F20200101 /agg33/nove.dat     \\ambwin\\ambwin\\nove.dat" +
                          std::string(24, ' ') + "\r\n");
    vb::Err err;
    amb::service::FetchedRecord record = amb::service::readFetched(err, agg());
    ASSERT_FALSE(err);
    amb::service::markFetched(list, record);
    // The record says 20240305 and the list 20240306, so the package is new. Dates are compared as
    // text, which orders yyyymmdd correctly and puts the empty date of a file never fetched before
    // any other.
    EXPECT_EQ(list.entries[0].fetchedDate, "20240305");
    EXPECT_TRUE(list.entries[0].isNew());
    EXPECT_EQ(list.entries[1].fetchedDate, ""); // the same program, another file: never fetched
    EXPECT_TRUE(list.entries[1].isNew());

    for (UpdateEntry& e : list.entries)
        e.fetchedNow = true;
    // Leaving this entry unfetched shows that salvaagg records by fetchedNow and not by presence
    // in the list: cli.hlp must not appear in the file.
    list.entries[1].fetchedNow = false;
    // Starts at a value salvaagg never returns, so the 0 expected below proves that the call set
    // it.
    int notRecorded = -1;
    ASSERT_TRUE(amb::service::salvaagg(err, agg(), list, notRecorded));
    EXPECT_EQ(notRecorded, 0);
    // Columns 34-73 the local path padded to 40, then 74-80 blank.
    EXPECT_EQ(readBytes(agg()),
              "101D20240306 /agg33/amb101.lha   \\ambwin\\amb101.lha" + std::string(22 + 7, ' ') +
                  "\r\n" + "9  F20200101 /agg33/nove.dat     \\ambwin\\ambwin\\nove.dat" +
                  std::string(17 + 7, ' ') + "\r\n" +
                  "7  F20240101 /agg33/sette.dat    \\ambwin\\ambwin\\sette.dat" +
                  std::string(16 + 7, ' ') + "\r\n");
    record = amb::service::readFetched(err, agg());
    ASSERT_EQ(record.lines.size(), 3u);
    EXPECT_EQ(record.lines[2].code, 7);
    for (const amb::service::FetchedLine& l : record.lines)
        EXPECT_EQ(amb::service::fetchedLineText(l).size(), 80u);

    // Same date again: not new.
    amb::service::markFetched(list, record);
    // The record now holds 20240306, equal to the date in the list, and isNew asks for a strictly
    // later one.
    EXPECT_FALSE(list.entries[0].isNew());
}

TEST_F(ServiceTest, ARecordOfTwoHundredLinesTakesNoMoreAndSaysHowManyFoundNoRoom)
{
    amb::service::FetchedRecord record;
    for (int i = 0; i < 200; ++i)
        record.lines.push_back({1, "F", "20200101", "/f", "\\ambwin\\f" + std::to_string(i)});
    // One entry has a line in the full record and one has none. The first must still be updated,
    // because a new date needs no room; the second is the 1 returned.
    amb::service::UpdateList list = amb::service::parseUpdateList(
        {listLine("1", "F", "20240101", "/f", "\\ambwin\\f3"),
         listLine("1", "F", "20240101", "/g", "\\ambwin\\nuovo")});
    for (UpdateEntry& e : list.entries)
        e.fetchedNow = true;
    EXPECT_EQ(amb::service::mergeFetched(record, list), 1);
    EXPECT_EQ(record.lines.size(), 200u);
    EXPECT_EQ(record.lines[3].date, "20240101");
}

TEST_F(ServiceTest, OnlyPathsOfTheInstallRootAreWritten)
{
    const struct
    {
        // Written as a list line would hold it, with backslashes and at times outer blanks.
        const char* local;
        const char* expected; // under the root; nullptr refused
    } cases[] = {
        {"\\ambwin\\amb101.lha", "/ambwin/amb101.lha"},
        {" c:\\AMBWIN\\ambwin\\guida.hlp ", "/ambwin/ambwin/guida.hlp"}, // the folders there are found
        {"\\ambwin\\..\\x", nullptr},
        {"\\ambwin\\ambwin\\..\\..\\etc\\passwd", nullptr},
        {"\\ambwin\\.\\x", nullptr},
        {"\\ambwin\\\\x", nullptr},
        {"\\ambwin\\", nullptr},
        {"/etc/passwd", nullptr},
        {"d:\\ambwin\\x", nullptr},
        {"\\windows\\system32\\x.dll", nullptr},
        {"\\ambwin\\a/b", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local);
        const std::optional<std::string> t = amb::service::confinedTarget(install(), c.local);
        // The value of t is streamed only when the expectation fails, which is when t holds one;
        // on success the empty optional is never read.
        if (!c.expected)
            EXPECT_FALSE(t.has_value()) << *t;
        else
            EXPECT_EQ(t.value_or("refused"), root() + c.expected);
    }
}

TEST_F(ServiceTest, AFileIsPutInPlaceOnlyWhenItsSignatureVerifies)
{
    const std::string target = root() + "/ambwin/amb101.lha";
    writeBytes(target, "vecchio");
    {
        // No key beside the executables: nothing verifies, whatever key the shared program
        // folder holds.
        writeBytes(programFile("ambrelo.pub"), std::string(32, 'k'));
        // Reads the key folder before any signer exists. The verifier must report no key even
        // though a file with the key's name lies in the program folder.
        const amb::service::Verifier none(executables());
        EXPECT_FALSE(none.hasKey());
        EXPECT_EQ(none.keyFile(), executables() + "/ambrelo.pub");
        EXPECT_FALSE(amb::service::placeVerified(none, "nuovo", std::string(64, 'x'), target, false).ok);
    }
    // The order matters: the signer is made before the verifier, since the same folder gave no key
    // a moment ago and the assertion below needs one.
    const servicetest::Signer signer(executables());
    const amb::service::Verifier verifier(executables());
    ASSERT_TRUE(verifier.hasKey());
    // The signature is genuine but belongs to other content. The refusal comes before any write,
    // so the old bytes stay and no .sig file appears beside them.
    amb::service::Placed p =
        amb::service::placeVerified(verifier, "nuovo", signer.sign("altro"), target, true);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.cause, "la firma del file non è valida");
    EXPECT_EQ(readBytes(target), "vecchio");
    EXPECT_FALSE(exists(target + ".sig"));

    p = amb::service::placeVerified(verifier, "nuovo", signer.sign("nuovo"), target, true);
    EXPECT_TRUE(p.ok) << p.cause;
    EXPECT_EQ(readBytes(target), "nuovo");
    EXPECT_TRUE(verifier.verify(target)); // the package and its signature, as the updater finds them

    // Plain HTTP is refused before anything is asked of the network.
    p = amb::service::fetchVerified(verifier, "http://127.0.0.1:9/x", target, {}, false);
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.cause.find("https"), std::string::npos) << p.cause;
    EXPECT_EQ(readBytes(target), "nuovo");
    // The last two have the right scheme but no host, which must be refused as well. The accepted
    // address further down shows that the case of the scheme does not matter.
    for (const char* bad : {"http://x.it/a", "file:///etc/passwd", "ftp://x.it/", "https://", "https:///x"})
        EXPECT_FALSE(net::isHttpsAddress(bad)) << bad;
    EXPECT_TRUE(net::isHttpsAddress("HTTPS://www.example.it/agg33/ambrelo.txt"));
}

// A package's signature signs its manifest (the program and the version) with its bytes: it
// verifies only over both, gives back the manifest, and a manifest changed, cut, lengthened or
// moved onto other bytes verifies for nothing. The client places such a package as it is.
TEST_F(ServiceTest, APackageSignatureNamesTheProgramAndVersionItWasSignedFor)
{
    const servicetest::Signer signer(executables());
    const amb::service::Verifier verifier(executables());
    const amb::service::PackageManifest clients{"AMBCLI", "15.1.2"};
    const std::string sig = signer.signPackage(clients, "programma clienti");
    // The signature file of a package is 64 bytes of signature followed by the manifest as plain
    // text, so everything from offset 64 on can be compared directly.
    EXPECT_EQ(sig.substr(64), "ambrelo-pacchetto 1\nprogramma AMBCLI\nversione 15.1.2\n");
    EXPECT_EQ(verifier.verifyPackage("programma clienti", sig), clients);

    // Only the leading signature, reused below in front of altered manifests to show that the text
    // after it cannot be exchanged.
    const std::string signature = sig.substr(0, 64);
    const struct
    {
        const char* what;
        std::string content;
        std::string signatureFile;
    } refused[] = {
        {"other bytes", "programma fornitori", sig},
        {"another program named", "programma clienti",
         signature + "ambrelo-pacchetto 1\nprogramma AMBFOR\nversione 15.1.2\n"},
        {"another version named", "programma clienti",
         signature + "ambrelo-pacchetto 1\nprogramma AMBCLI\nversione 15.9\n"},
        {"a line added", "programma clienti", sig + "note\n"},
        {"bytes of the package moved into the manifest", " clienti",
         signature + "ambrelo-pacchetto 1\nprogramma AMBCLI\nversione 15.1.2\nprogramma"},
        {"the signature alone, over the bytes", "programma clienti",
         signer.sign("programma clienti")},
        {"no manifest", "programma clienti", signature},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(verifier.verifyPackage(c.content, c.signatureFile)) << c.what;

    const std::string target = root() + "/ambwin/amb101.lha";
    // Here keepSignature is true, so placeVerified may accept the manifest form once the check
    // over the bytes alone has failed. The .sig written must be the whole file, manifest included,
    // for a later reader to find the program and version.
    EXPECT_TRUE(amb::service::placeVerified(verifier, "programma clienti", sig, target, true).ok);
    EXPECT_EQ(readBytes(target + ".sig"), sig);
    // A file that is no package is signed over its bytes alone.
    EXPECT_FALSE(amb::service::placeVerified(verifier, "programma clienti", sig,
                                             root() + "/ambwin/ambrelo.txt", false)
                     .ok);
}

TEST(PackageVersions, CompareNumberByNumber)
{
    // The cases cover a missing part that counts as 0, parts compared as numbers (10 is above 9),
    // leading zeros that make no difference, and a number of 21 digits that does not fit in 64
    // bits.
    const struct
    {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"15.1", "15.1.0", 0}, {"15.10", "15.9", 1}, {"15.09", "15.9", 0},
        {"1.2.3", "1.2.4", -1}, {"2", "10", -1}, {"100000000000000000001", "99", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(amb::service::compareVersions(c.a, c.b), c.order) << c.a << " " << c.b;
        // The swapped call must give the opposite sign, and 0 for equal versions, so each case
        // checks both directions.
        EXPECT_EQ(amb::service::compareVersions(c.b, c.a), -c.order) << c.b << " " << c.a;
    }
}

TEST_F(ServiceTest, AFailedWriteOfANewPackageLeavesTheInstalledPairVerifying)
{
    const servicetest::Signer signer(executables());
    const amb::service::Verifier verifier(executables());
    // A package larger than the limit fails itself; a small one is written and its signature
    // (64 bytes) fails after it.
    const struct
    {
        const char* what;
        std::string content;
        long long limit;
    } cases[] = {
        {"the package fails", std::string(4096, 'n'), 1024},
        {"its signature fails", "nuovo", 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = root() + "/ambwin/amb101.lha";
        writeBytes(target, "vecchio");
        // A complete, verifying pair is laid down in each round; otherwise the check after the
        // failure would have nothing valid to find again.
        writeBytes(target + ".sig", signer.sign("vecchio"));
        ASSERT_TRUE(verifier.verify(target));
        amb::service::Placed p;
        {
            // The inner block keeps the limit to this one call, since the next round's setup
            // writes a 64-byte signature that the second limit would not allow.
            ambtest::FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.active());
            p = amb::service::placeVerified(verifier, c.content, signer.sign(c.content), target,
                                            true);
        }
        EXPECT_FALSE(p.ok);
        EXPECT_NE(p.cause.find("impossibile scrivere il file"), std::string::npos) << p.cause;
        // The cause must report the failed write without adding that the restoring failed too.
        EXPECT_EQ(p.cause.find("ripristino"), std::string::npos) << p.cause;
        EXPECT_EQ(readBytes(target), "vecchio");
        EXPECT_TRUE(verifier.verify(target));
    }
}

TEST_F(ServiceTest, ALoopbackSiteServesSignedFilesOverAVerifiedCertificate)
{
    AMB_NEED_TOOLS("openssl", ambtest::systemPython);
    const servicetest::Signer signer(executables());
    const servicetest::HttpsSite site(root() + "/sito", root() + "/cert");
    ASSERT_TRUE(site.started());
    site.put("/agg33/amb101.lha", "pacchetto nuovo", signer);
    // Published without a signer, so its signature is put separately on the next line: a valid
    // one, but of other content. The download itself succeeds and the refusal comes from the
    // verification.
    site.put("/agg33/falso.lha", "pacchetto falso");
    site.put("/agg33/falso.lha.sig", signer.sign("un altro"));
    const amb::service::Verifier verifier(executables());
    net::FetchOptions trusted;
    trusted.authorityFile = site.authority();
    trusted.seconds = 10;
    const std::string target = root() + "/ambwin/amb101.lha";

    // The system's authorities do not know the test one: refused.
    net::FetchOptions system;
    system.seconds = 10;
    // The same address succeeds below with the site's own authority, so the certificate is the
    // sole reason for this failure.
    amb::service::Placed p =
        amb::service::fetchVerified(verifier, site.base() + "/agg33/amb101.lha", target, system, true);
    EXPECT_FALSE(p.ok);
    EXPECT_FALSE(exists(target));

    p = amb::service::fetchVerified(verifier, site.base() + "/agg33/amb101.lha", target, trusted, true);
    ASSERT_TRUE(p.ok) << p.cause;
    EXPECT_EQ(readBytes(target), "pacchetto nuovo");
    EXPECT_EQ(readBytes(target + ".sig"), signer.sign("pacchetto nuovo"));

    // The target already holds a good package from the fetch before, which makes it visible if a
    // refused file overwrote it.
    p = amb::service::fetchVerified(verifier, site.base() + "/agg33/falso.lha", target, trusted, true);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(readBytes(target), "pacchetto nuovo");
    // Nothing was put at this path, so the server's 404 must reach the cause shown to the user.
    p = amb::service::fetchVerified(verifier, site.base() + "/agg33/manca.lha", target, trusted, true);
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.cause.find("404"), std::string::npos) << p.cause;
}

TEST_F(ServiceTest, TheSettingsFileIsTheOwnersAndKeepsItsValues)
{
    vb::Err err;
    // Nothing has been written yet: a missing settings file is no error and yields the default
    // paths and addresses checked here.
    amb::service::ServiceSettings s = amb::service::ServiceSettings::read(err, install());
    EXPECT_FALSE(err);
    EXPECT_EQ(s.address(s.listPath), "https://www.zulmark.it/agg33/ambrelo.txt");
    EXPECT_EQ(s.address(s.bulletinPath), "https://www.zulmark.it/zip/ambbnn.x");
    s.dataMailbox = "dati@example.it";
    s.productCode = "AMB-0042";
    ASSERT_TRUE(s.write(err, install()));
    struct stat st {};
    ASSERT_EQ(::stat(programFile("ambserv.cfg").c_str(), &st), 0);
    // Masking with 0777 drops the file type bits, leaving the permissions alone to compare.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const amb::service::ServiceSettings back = amb::service::ServiceSettings::read(err, install());
    EXPECT_EQ(back.dataMailbox, "dati@example.it");
    EXPECT_EQ(back.productCode, "AMB-0042");
    // A value nobody changed must also survive the write and the read.
    EXPECT_EQ(back.callbackMailbox, s.callbackMailbox);
}

// The settings name the mailboxes that receive the company's archives: the file is the owner's
// from its first byte, never in place (or written) with a mode that lets others read it, made
// new or written over.
std::string serviceFolder;
// The hook below takes no arguments and returns nothing, so the folder to scan and the names it
// finds are kept at namespace level. A test sets the first and clears the second before installing
// the hook.
std::vector<std::string> exposedAtChanges;

// Collects names instead of asserting. It matches by part of the name, so a temporary file whose
// name contains ambserv.cfg is judged like the final one. lstat looks at the entry itself and not
// at what a link points to, and an entry gone since the listing is passed over.
void lookAtTheSettingsModes()
{
    for (const auto& entry : std::filesystem::directory_iterator(serviceFolder)) {
        const std::string name = entry.path().filename().string();
        struct stat st
        {
        };
        if (name.find("ambserv.cfg") != std::string::npos &&
            ::lstat(entry.path().c_str(), &st) == 0 && (st.st_mode & 0777) != 0600)
            exposedAtChanges.push_back(name);
    }
}

TEST_F(ServiceTest, TheSettingsAreTheOwnersAtEveryStepOfTheirWrite)
{
    serviceFolder = install().programFolder();
    exposedAtChanges.clear();
    // With 022 a file created with the usual mode 0666 would be 0644 and be caught; a stricter
    // mask inherited from the environment would hide it.
    const mode_t umask = ::umask(022);
    vb::Err err;
    amb::service::ServiceSettings s = amb::service::ServiceSettings::read(err, install());
    const vb::ChangePoint before = vb::setChangePoint(lookAtTheSettingsModes);
    // The first round may create the file and the second writes over it, so both ways are
    // observed. The checks inside are EXPECT, not ASSERT, so the hook and the mask are restored
    // even after a failure.
    for (const char* product : {"AMB-0042", "AMB-0043"}) {
        s.productCode = product;
        EXPECT_TRUE(s.write(err, install()));
        lookAtTheSettingsModes();
    }
    vb::setChangePoint(before);
    ::umask(umask);
    EXPECT_FALSE(err);
    EXPECT_EQ(exposedAtChanges, std::vector<std::string>{});
    EXPECT_EQ(amb::service::ServiceSettings::read(err, install()).productCode, "AMB-0043");
}

TEST_F(ServiceTest, TwoClientsRecordingAtOnceLeaveOneWholeRecordWithBoth)
{
    const auto done = ambtest::inTwoProcesses([this](int process) {
        for (int round = 0; round < 20; ++round) {
            // The code is the process number, which has to be above 0 or the parser would drop the
            // line and leave no entries[0]. Each process and round has its own local path, such as
            // \ambwin\p1r0, so no two writes share a line.
            amb::service::UpdateList list = amb::service::parseUpdateList({listLine(
                std::to_string(process), "F", "20240101", "/f",
                "\\ambwin\\p" + std::to_string(process) + "r" + std::to_string(round))});
            list.entries[0].fetchedNow = true;
            vb::Err err;
            int notRecorded = 0;
            if (!amb::service::salvaagg(err, agg(), list, notRecorded))
                return false;
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    vb::Err err;
    const amb::service::FetchedRecord record = amb::service::readFetched(err, agg());
    // 2 processes by 20 rounds give 40 lines. A read and a write not covered by one lock would let
    // one process overwrite lines the other had just added.
    EXPECT_EQ(record.lines.size(), 40u);
    const std::string bytes = readBytes(agg());
    // 80 characters plus CR and LF make 82 bytes a line, so the exact size also rules out cut or
    // joined lines.
    EXPECT_EQ(bytes.size(), 40u * 82u);
}

TEST_F(ServiceTest, AFileBeingPutInPlaceIsReadEitherOldOrWholeNew)
{
    const servicetest::Signer signer(executables());
    const std::string target = root() + "/ambwin/amb101.lha";
    // Different letters and lengths make any mixture, or a file cut short, differ from both
    // versions.
    const std::string older(300000, 'v');
    const std::string newer(400000, 'n');
    // The old version is there before the processes start, so the reader has no moment at which a
    // missing file would be legitimate.
    writeBytes(target, older);
    const std::string signature = signer.sign(newer);
    const auto done = ambtest::inTwoProcesses([&](int process) {
        const amb::service::Verifier verifier(executables());
        for (int round = 0; round < 60; ++round) {
            if (process == 1) {
                // The client: the new package put in place again and again.
                if (!amb::service::placeVerified(verifier, newer, signature, target, false).ok)
                    return false;
            } else {
                // The main program reading the file to install it.
                vb::Err err;
                const std::string seen = vb::readFile(err, target);
                if (err || (seen != older && seen != newer))
                    return false;
            }
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(readBytes(target), newer);
}

TEST_F(ServiceTest, TwoClientsPlacingTwoVersionsAtOnceAlwaysLeaveAPairThatVerifies)
{
    const servicetest::Signer signer(executables());
    const std::string target = root() + "/ambwin/amb101.lha";
    // Two versions of one package, each fetched again and again by its own client; after each
    // of its placings a client checks the pair as the installer finds it.
    const std::string versions[2] = {std::string(200000, '1'), std::string(150000, '2')};
    const std::string signatures[2] = {signer.sign(versions[0]), signer.sign(versions[1])};
    const auto done = ambtest::inTwoProcesses([&](int process) {
        const amb::service::Verifier verifier(executables());
        // The processes are numbered from 1 and the arrays from 0.
        const int mine = process - 1;
        // By the time verify runs the pair may already be the other client's, which is fine: it
        // has to be a matching pair, not necessarily this one's.
        for (int round = 0; round < 80; ++round)
            if (!amb::service::placeVerified(verifier, versions[mine], signatures[mine], target,
                                             true)
                     .ok ||
                !verifier.verify(target))
                return false;
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    const amb::service::Verifier verifier(executables());
    EXPECT_TRUE(verifier.verify(target));
    // Which client finishes last is not fixed, so either version is accepted, but only whole.
    const std::string placed = readBytes(target);
    EXPECT_TRUE(placed == versions[0] || placed == versions[1]);
}

} // namespace
