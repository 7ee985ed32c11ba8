// Two programs storing 200 subjects each, with their goods, into one company at once, through
// the register's writers: 400 subjects, each with its own goods in its own block, and the name
// index whole (every record once) and in order once sorted.
#include "common/archives/counters_file.h"
#include "common/archives/goods_blocks.h"
#include "common/archives/master_archive.h"
#include "common/records/subject.h"
#include "platform/testing/fixture.h"
#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using amb::records::RecBene;
using amb::records::RecIndiceSog;
using amb::records::RecSoggetto;

class SubjectProcesses : public ambtest::InstallationTest
{
public:
    // Stores `n` subjects named `prefix` + number, each with two goods naming it; the count of
    // failures.
    int store(const std::string& prefix, int n)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<RecSoggetto> soc(err);
        vb::Archive<RecIndiceSog> srs(err);
        vb::Archive<RecBene> ben(err);
        if (!tot.open(companyFile("ambrelo.tot")) || !soc.open(companyFile("ambrelo.soc")) ||
            !srs.open(companyFile("ambrelo.srs")) || !ben.open(companyFile("ambrelo.ben")))
            return n;
        amb::archives::MasterArchive<amb::archives::SubjectMaster> soggetti(soc, srs, tot);
        int failed = 0;
        for (int i = 1; i <= n; ++i) {
            RecSoggetto s;
            s.denominazione = prefix + std::to_string(i);
            s.elencasoggetto = "1";
            const auto at = soggetti.add(s);
            if (!at || !amb::archives::svuotablocco(ben, at->recordNumber)) {
                ++failed;
                continue;
            }
            for (int slot = 1; slot <= 2; ++slot) {
                RecBene b = amb::archives::beneVuoto();
                b.descrizione = s.denominazione + " BENE " + std::to_string(slot);
                b.utilizzo = "1";
                if (amb::archives::salvabenenuovo(ben, at->recordNumber, slot, b) !=
                    vb::SaveStatus::Written)
                    ++failed;
            }
        }
        if (failed)
            err.dismiss("counted as failures");
        return failed;
    }
};

TEST_F(SubjectProcesses, TwoProgramsStoringAtOnceKeepEverySubjectWithItsOwnGoods)
{
    constexpr int each = 200;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
        _exit(std::min(store("FIGLIO ", each), 100));
    const int failed = store("PADRE ", each);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(failed, 0);

    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<RecSoggetto> soc(err);
    vb::Archive<RecIndiceSog> srs(err);
    vb::Archive<RecBene> ben(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    ASSERT_TRUE(soc.open(companyFile("ambrelo.soc")));
    ASSERT_TRUE(srs.open(companyFile("ambrelo.srs")));
    ASSERT_TRUE(ben.open(companyFile("ambrelo.ben")));
    amb::archives::MasterArchive<amb::archives::SubjectMaster> soggetti(soc, srs, tot);
    ASSERT_EQ(soggetti.count(), 2 * each);
    std::set<std::string> names;
    for (long n = 1; n <= 2 * each; ++n) {
        const RecSoggetto s = soc.get(n);
        const std::string name = vb::trim(s.denominazione);
        names.insert(name);
        amb::archives::BloccoBeni block;
        ASSERT_TRUE(amb::archives::leggiblocco(ben, n, block));
        EXPECT_EQ(vb::trim(block[0].descrizione), name + " BENE 1") << n;
        EXPECT_EQ(vb::trim(block[1].descrizione), name + " BENE 2") << n;
        EXPECT_EQ(block[2].utilizzo, "0") << n;
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(2 * each));
    ASSERT_TRUE(soggetti.ordinaindice());
    std::set<long> numbers;
    std::string previous;
    for (long p = 1; p <= 2 * each; ++p) {
        const RecIndiceSog e = srs.get(p);
        numbers.insert(e.numero);
        EXPECT_EQ(vb::trim(e.chiave), vb::ucase(vb::trim(soc.get(e.numero).denominazione)));
        EXPECT_LE(vb::toCp1252(previous), vb::toCp1252(e.chiave)) << p;
        previous = e.chiave;
    }
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(2 * each));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 2 * each);
}

} // namespace
