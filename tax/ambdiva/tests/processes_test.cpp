// Two processes on the files the annual communication shares: the register settings saved by
// two programs at once, and two communications writing `ambrelo.txt` into one folder. Each
// write puts a whole file in place, so a reader meets one of the two files whole; a program
// that finds the other's file there asks before it replaces it.

#include "common/archives/vat_register_settings.h"
#include "common/program/telematic_output.h"
#include "platform/forms/application.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "tax/ambdiva/telematic_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using namespace ambdiva;

class DivaProcesses : public ambtest::InstallationTest
{
};

amb::archives::FlagCodiciIva flags(const char* valore)
{
    amb::archives::FlagCodiciIva f;
    for (auto& r : f.flagaliquote)
        r.fill(valore);
    for (auto& r : f.flagesenzioni)
        r.fill(valore);
    return f;
}

TEST_F(DivaProcesses, TwoSettingsSavesAtOnceLeaveOneWholeFlagsFile)
{
    const std::string path = companyFile("ambrelo.ilx");
    const auto a = flags("1");
    const auto b = flags("2");
    constexpr int rounds = 200;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        int failed = 0;
        for (int i = 0; i < rounds; ++i) {
            vb::Err err;
            if (!b.scrivi(err, path)) {
                err.dismiss("counted as a failure");
                ++failed;
            }
        }
        _exit(failed > 100 ? 100 : failed);
    }
    int failed = 0, mixed = 0;
    for (int i = 0; i < rounds; ++i) {
        vb::Err err;
        if (!a.scrivi(err, path)) {
            err.dismiss("counted as a failure");
            ++failed;
        }
        amb::archives::FlagCodiciIva read;
        vb::Err r;
        if (!read.leggi(r, path)) {
            r.dismiss("counted as a mix");
            ++mixed;
            continue;
        }
        if (read.righe() != a.righe() && read.righe() != b.righe())
            ++mixed;
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(mixed, 0);
}

TEST_F(DivaProcesses, TwoCommunicationsIntoOneFolderEachReplaceTheOtherWholeAfterTheQuestion)
{
    const std::string folder = root() + "/uscita";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/ambrelo.txt";
    const std::string iva = creafiletelematico(Comunicazione{}, "");
    const std::string beni(3 * 1900, 'B'); // the goods-granted file, as far as this test goes
    constexpr int rounds = 100;
    // Each process writes its file `rounds` times, answering Yes to the question; it exits with
    // the number of failed writes, or 100 when it ever wrote over a file without being asked
    // (once there, the file is never absent: each write renames over it).
    auto scrivi = [&](const std::string& mio) {
        ambtest::HeadlessHost host;
        host.answerWhenShown(amb::program::domandaSostituzione(path), forms::MsgResult::Yes);
        forms::Application app(host);
        int failed = 0;
        for (int i = 0; i < rounds; ++i) {
            const bool cera = std::filesystem::exists(path);
            const std::size_t domande = host.messages().size();
            const auto esito = amb::program::scriviFileTelematico(app, path, mio);
            if (esito != amb::program::EsitoTelematico::Scritto)
                ++failed;
            if (cera && host.messages().size() == domande)
                return 100;
        }
        return failed;
    };
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
        _exit(scrivi(beni));
    const int failed = scrivi(iva);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(failed, 0);
    const std::string last = readBytes(path);
    EXPECT_TRUE(last == iva || last == beni);
    // No work copy is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 1);
}

} // namespace
