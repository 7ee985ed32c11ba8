// Two programs storing 200 subjects each, with their goods, into one company at once, through
// the register's writers and through the register's window: 400 subjects, each with its own
// goods in its own block, and the name index whole (every record once) and in order once
// sorted.
#include "common/archives/counters_file.h"
#include "common/archives/goods_blocks.h"
#include "common/archives/master_archive.h"
#include "common/records/subject.h"
#include "platform/testing/fixture.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"
#include "tax/ambdben/tests/ambdben_fixture.h"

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

// Every one of the `total` subjects once, each block holding the two goods named after its
// subject and nothing after them, and the name index whole and in order once sorted.
void expectEverySubjectWithItsGoods(const vb::Installation& install, int total)
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<RecSoggetto> soc(err);
    vb::Archive<RecIndiceSog> srs(err);
    vb::Archive<RecBene> ben(err);
    ASSERT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
    ASSERT_TRUE(soc.open(install.companyFile(0, "ambrelo.soc")));
    ASSERT_TRUE(srs.open(install.companyFile(0, "ambrelo.srs")));
    ASSERT_TRUE(ben.open(install.companyFile(0, "ambrelo.ben")));
    amb::archives::MasterArchive<amb::archives::SubjectMaster> soggetti(soc, srs, tot);
    ASSERT_EQ(soggetti.count(), total);
    std::set<std::string> names;
    for (long n = 1; n <= total; ++n) {
        const RecSoggetto s = soc.get(n);
        const std::string name = vb::trim(s.denominazione);
        names.insert(name);
        amb::archives::BloccoBeni block;
        ASSERT_TRUE(amb::archives::leggiblocco(ben, n, block));
        EXPECT_EQ(vb::trim(block[0].descrizione), name + " BENE 1") << n;
        EXPECT_EQ(vb::trim(block[1].descrizione), name + " BENE 2") << n;
        EXPECT_EQ(block[2].utilizzo, "0") << n;
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(total));
    // Sorted here when no program sorted it after the last store.
    if (soggetti.needsSort()) {
        ASSERT_TRUE(soggetti.ordinaindice());
    }
    std::set<long> numbers;
    std::string previous;
    for (long p = 1; p <= total; ++p) {
        const RecIndiceSog e = srs.get(p);
        numbers.insert(e.numero);
        EXPECT_EQ(vb::trim(e.chiave), vb::ucase(vb::trim(soc.get(e.numero).denominazione)));
        EXPECT_LE(vb::toCp1252(previous), vb::toCp1252(e.chiave)) << p;
        previous = e.chiave;
    }
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(total));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), total);
}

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

    expectEverySubjectWithItsGoods(install(), 2 * each);
}

} // namespace

namespace {

// The same through the register's window of two programs: each types its subjects in, one by
// one, and adds each one's two goods from the row "Aggiungi un nuovo bene".
class SubjectWindowsProcesses : public ambtest::GoodsProgram
{
protected:
    // The subjects `prefix` 1 .. n stored through the register with their goods; the first
    // store that does not end in browsing on its subject with its goods shown fails the test
    // and ends the run, and so does any message.
    bool storeThroughTheWindow(const std::string& prefix, int n)
    {
        startProgram();
        ambdben::Ambcli& r = registro();
        for (int i = 1; i <= n; ++i) {
            const std::string name = prefix + std::to_string(i);
            r.bottone[1].click();
            if (r.modo() != ambdben::Modo::New)
                return stop(name + ": no new subject");
            r.Text2[0].setText(name);
            r.bottone[9].click();
            if (r.modo() != ambdben::Modo::Browsing || r.Text2[0].text() != name)
                return stop(name + ": stored, the register shows " + r.Text2[0].text());
            for (int slot = 1; slot <= 2; ++slot) {
                const std::string good = name + " BENE " + std::to_string(slot);
                if (r.elenco.textMatrix(slot, 0) != ambdben::rigaAggiungi)
                    return stop(name + ": no row to add a good at " + std::to_string(slot));
                r.elenco.userClickCell(slot, 0);
                if (!r.Frame2.visible())
                    return stop(name + ": the goods area did not open");
                r.Text3[0].setText(good);
                r.Check2[0].setValue(1);
                r.bottone[9].click();
                if (r.Frame2.visible() || vb::trim(r.elenco.textMatrix(slot, 0)) != good)
                    return stop(good + ": not shown stored");
            }
            if (!host.messages().empty())
                return stop(name + ": " + host.messages().back().text);
        }
        return true;
    }
    bool stop(const std::string& why)
    {
        ADD_FAILURE() << why;
        return false;
    }
};

TEST_F(SubjectWindowsProcesses, TwoRegistersStoringAtOnceKeepEverySubjectWithItsOwnGoods)
{
    constexpr int each = 200;
    const ambtest::TwoProcesses done = ambtest::inTwoProcesses([this](int process) {
        return storeThroughTheWindow(process == 1 ? "PADRE " : "FIGLIO ", each);
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    program.reset();
    expectEverySubjectWithItsGoods(install(), 2 * each);
}

} // namespace
