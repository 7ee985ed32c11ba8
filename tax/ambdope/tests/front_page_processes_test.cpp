// Two communication programs saving the front page of one company at once: each save puts a
// whole file in place, so a reader meets one of the two front pages whole, never a mix or a
// part.

#include "common/archives/communication_front_page.h"
#include "platform/testing/fixture.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

using amb::archives::Frontespizio;

class FrontPageProcesses : public ambtest::InstallationTest
{
};

Frontespizio pagina(const std::string& cf, int invio)
{
    Frontespizio f;
    for (std::string& t : f.Text2)
        t = cf;
    f.tipoinvio = invio;
    return f;
}

TEST_F(FrontPageProcesses, TwoSavesAtOnceLeaveOneWholeFrontPage)
{
    const std::string path = companyFile("ambrelo.tlx");
    const Frontespizio a = pagina("01234567897", 1);
    const Frontespizio b = pagina("RSSMRA80A01H501U", 2);
    constexpr int rounds = 200;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        int failed = 0;
        for (int i = 0; i < rounds; ++i) {
            vb::Err err;
            if (!amb::archives::salvafrontespizio(err, path, b)) {
                err.dismiss("counted as a failure");
                ++failed;
            }
        }
        _exit(failed > 100 ? 100 : failed);
    }
    int failed = 0, mixed = 0;
    for (int i = 0; i < rounds; ++i) {
        vb::Err err;
        if (!amb::archives::salvafrontespizio(err, path, a)) {
            err.dismiss("counted as a failure");
            ++failed;
        }
        Frontespizio read;
        vb::Err r;
        if (!amb::archives::caricafrontespizio(r, path, read)) {
            r.dismiss("counted as a mix");
            ++mixed;
            continue;
        }
        const bool isA = read.Text2 == a.Text2 && read.tipoinvio == 1;
        const bool isB = read.Text2 == b.Text2 && read.tipoinvio == 2;
        if (!isA && !isB)
            ++mixed;
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(mixed, 0);
}

} // namespace
