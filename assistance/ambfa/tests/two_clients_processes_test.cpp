// The older and the newer assistance client downloading at once into one installation, each
// its own program in its own process against one loopback site: the record of fetched updates
// (Ambrelo.agg) stays one whole file holding every file either client put in place.
//
// The two clients also share the update list and its status file (Ambrelo.lst, Ambrelo.log),
// which each deletes and fetches again: a run of one can find the list taken away by the
// other and then downloads nothing. Such a run records nothing and is not counted; every run
// that put files in place must find them in the record at the end.
#include "assistance/ambfa/program.h"
#include "assistance/ambfass/program.h"

#include "common/mail/tests/mail_fixture.h"
#include "common/service/tests/service_site.h"

#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

namespace {

// A list line by columns: code 1-3, kind 4, date 5-12, site 14-33, local 34-73.
std::string listLine(const std::string& code, const std::string& date, const std::string& site,
                     const std::string& local)
{
    return code + std::string(3 - code.size(), ' ') + "F" + date + " " + site +
           std::string(20 - site.size(), ' ') + local + std::string(40 - local.size(), ' ');
}

class TwoClients : public mailtest::MailTest
{
protected:
    void SetUp() override
    {
        mailtest::MailTest::SetUp();
        AMB_NEED_TOOLS("openssl", ambtest::systemPython);
        signer = std::make_unique<servicetest::Signer>(root() + "/bin");
        site = std::make_unique<servicetest::HttpsSite>(root() + "/sito", root() + "/cert");
        ASSERT_TRUE(site->started());
        amb::service::ServiceSettings service;
        service.site = site->base();
        service.alternativeSite = "https://127.0.0.1:1"; // nothing there
        service.authorityFile = site->authority();
        service.productCode = "AMB-0042";
        vb::Err err;
        ASSERT_TRUE(service.write(err, install()));
        // Both clients' notices to the service go to a port where nobody answers.
        writeText(emlPath(), {"", "Rossi Srl", "info@rossi.it", "127.0.0.1",
                              std::to_string(ambtest::closedLoopbackPort()), "0"});
        writeText(companyFile("ambrelo.int", 0), {"Rossi Srl"});
        ambtest::writeRecordingProgram(root() + "/bin", "ambrelo", root() + "/ambrelo.args");
    }
    // The local paths Ambrelo.agg records, each once; `whole` false when a line is not 80
    // characters and CR LF.
    std::multiset<std::string> recorded(bool& whole) const
    {
        const std::string bytes = readBytes(root() + "/ambwin/Ambrelo.agg");
        whole = bytes.size() % 82 == 0;
        std::multiset<std::string> paths;
        for (std::size_t at = 0; at + 82 <= bytes.size(); at += 82) {
            whole = whole && bytes.substr(at + 80, 2) == "\r\n";
            paths.insert(vb::trim(bytes.substr(at + 33, 40)));
        }
        return paths;
    }

    std::unique_ptr<servicetest::Signer> signer;
    std::unique_ptr<servicetest::HttpsSite> site;
};

TEST_F(TwoClients, TheOlderAndTheNewerClientDownloadingAtOnceLeaveOneWholeRecordOfBoth)
{
    // The older client's list: five files, fetched again at every run.
    std::string older;
    std::set<std::string> olderFiles;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "v" + std::to_string(i) + ".dat";
        older += listLine("12", "20240307", "/agg/" + name, "\\ambwin\\" + name) + "\r\n";
        site->put("/agg/" + name, "vecchio client " + std::to_string(i), *signer);
        olderFiles.insert("\\ambwin\\" + name);
    }
    site->put("/agg/ambrelo.lst", older, *signer);
    // The newer client publishes a new file of its own before each of its runs.
    const std::string newerFetched = root() + "/newer-fetched.txt";
    const std::string olderDone = root() + "/older-done";

    int olderRuns = 0;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        ambtest::HeadlessHost host;
        host.setAutoAcknowledge(true);
        if (process == 2) {
            int round = 0;
            return ambtest::repeatUntilStep(olderDone, [&] {
                const std::string name = "n" + std::to_string(round++) + ".dat";
                site->put("/agg33/" + name, "nuovo client " + name, *signer);
                site->put("/agg33/ambrelo.txt",
                          listLine("101", "20240308", "/agg33/" + name, "\\ambwin\\" + name) +
                              "\r\n",
                          *signer);
                ambfass::Program newer(host, install(), "001");
                newer.setExecutablesFolder(root() + "/bin");
                newer.setStatusWaitSeconds(2);
                newer.setSmtpTimeouts(2, 2);
                newer.run();
                if (newer.main().scarica.visible())
                    newer.main().command5.click();
                if (newer.fetchedFiles() == 1) {
                    std::ofstream out(newerFetched, std::ios::app);
                    out << "\\ambwin\\" << name << "\n";
                }
                return true;
            });
        }
        host.answerWhenShown(ambfa::msgConfirm, forms::MsgResult::Yes);
        ambfa::Program client(host, install(), "");
        client.setExecutablesFolder(root() + "/bin");
        client.setSmtpPort(ambtest::closedLoopbackPort());
        client.setSmtpTimeouts(2, 2);
        client.setStatusWaitSeconds(1);
        client.run();
        for (int round = 0; round < 8; ++round) {
            client.main().Command5.click();
            if (client.fetchedFiles() == 5)
                ++olderRuns;
        }
        return ambtest::markStep(olderDone);
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    std::set<std::string> expected;
    if (olderRuns > 0)
        expected = olderFiles;
    for (const std::string& line : readText(newerFetched))
        if (!line.empty())
            expected.insert(line);
    // Both clients put files in place while the other ran, or the test shows nothing.
    EXPECT_GT(olderRuns, 0);
    EXPECT_GT(expected.size(), olderFiles.size());
    std::cout << "older client runs that fetched: " << olderRuns << " of 8; newer client files: "
              << expected.size() - (olderRuns > 0 ? olderFiles.size() : 0) << "\n";

    bool whole = false;
    const std::multiset<std::string> paths = recorded(whole);
    EXPECT_TRUE(whole);
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()), expected);
    EXPECT_EQ(paths.size(), expected.size()); // each file recorded once
    // No work file left beside it: only the record and its lock file.
    std::set<std::string> beside;
    for (const auto& e : std::filesystem::directory_iterator(root() + "/ambwin")) {
        const std::string name = vb::lcase(e.path().filename().string());
        if (name.rfind("ambrelo.agg", 0) == 0)
            beside.insert(name);
    }
    EXPECT_EQ(beside, (std::set<std::string>{"ambrelo.agg", "ambrelo.agg.lck"}));
}

} // namespace
