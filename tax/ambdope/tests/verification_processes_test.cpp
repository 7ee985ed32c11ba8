// The verification list marking documents while another process works on the same invoices:
// the invoice editor's and the collection's changes, each a save of both records of the invoice
// through the pair writer they share, and the marks of Nessuno all survive; marks clicked while the
// other process re-sorts the archive land only in the documents clicked, a stale row being refused,
// never written into the document that took its place.
#include "tax/ambdope/ambivak.h"
#include "tax/ambdope/tests/ambdope_fixture.h"

#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/records.h"

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <random>
#include <string>

namespace {

using amb::records::RecFattura;
using amb::records::RecFattura2;

constexpr int documenti = 500;

class VerificationProcesses : public ambtest::DopeProgram
{
protected:
    void SetUp() override
    {
        for (int i = 1; i <= documenti; ++i)
            putDoc("fte", i, ambtest::documento(1, std::to_string(i), 100 + i, 22));
        startProgram();
        form().Combo5.setListIndex(0);
        form().bottonex.click();
        ASSERT_EQ(program->ambivak().righe, documenti + 1);
    }
    ambdope::Ambivak& window() { return program->ambivak(); }
    // Runs `body` on ambrelo.fte and ambrelo.f2e opened in a process of its own; its result
    // (the failures met) is the process's exit status.
    pid_t
    inChild(const std::function<int(vb::Archive<RecFattura>&, vb::Archive<RecFattura2>&)>& body)
    {
        const std::string path = companyFile("ambrelo.fte");
        const std::string path2 = companyFile("ambrelo.f2e");
        const pid_t child = ::fork();
        if (child != 0)
            return child;
        vb::Err err;
        vb::Archive<RecFattura> fte(err);
        vb::Archive<RecFattura2> f2e(err);
        const int failures = fte.open(path) && f2e.open(path2) ? body(fte, f2e) : 1;
        err.clear();
        ::_exit(failures == 0 ? 0 : 1);
    }
    static int exitStatus(pid_t child)
    {
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }
};

TEST_F(VerificationProcesses, NessunoWhileTheSameInvoicesArePaidAndCollectedKeepsEveryChange)
{
    const std::string path = companyFile("ambrelo.fte");
    const pid_t child = inChild([](vb::Archive<RecFattura>& fte, vb::Archive<RecFattura2>& f2e) {
        int failures = 0;
        auto save = [&](long n, RecFattura& loaded, RecFattura& edited, RecFattura2& loaded2,
                        RecFattura2& edited2) {
            failures += vb::saveRecordPair(fte, n, loaded, edited, f2e, n, loaded2, edited2) ==
                                vb::SaveStatus::Written
                            ? 0
                            : 1;
        };
        for (long n = 1; n <= documenti && failures == 0; ++n) {
            // The invoice editor changes the payment and a due date, then the collection marks
            // the invoice paid and dates the collection: each a save of both records.
            RecFattura loaded = fte.get(n);
            RecFattura2 loaded2 = f2e.get(n);
            RecFattura edited = loaded;
            RecFattura2 edited2 = loaded2;
            edited.pagamento = "RIBA 30 GG";
            edited2.scadenza[0] = "30042014";
            save(n, loaded, edited, loaded2, edited2);
            RecFattura collected = edited;
            RecFattura2 collected2 = edited2;
            collected.saldata = 1;
            collected.pagato[0] = 122;
            collected2.datapagamento[0] = "02052014";
            save(n, edited, collected, edited2, collected2);
        }
        return failures;
    });
    ASSERT_GE(child, 0);
    window().bottone[ambdope::verificaNessuno].click();
    ASSERT_EQ(exitStatus(child), 0);
    EXPECT_TRUE(shown().empty());
    vb::Err err;
    vb::Archive<RecFattura2> f2e(err);
    ASSERT_TRUE(f2e.open(companyFile("ambrelo.f2e")));
    const std::string bytes = readBytes(path);
    ASSERT_EQ(bytes.size(), 522u * documenti);
    for (int i = 1; i <= documenti; ++i) {
        RecFattura expected = ambtest::documento(1, std::to_string(i), 100 + i, 22);
        expected.pagamento = "RIBA 30 GG";
        expected.saldata = 1;
        expected.pagato[0] = 122;
        expected.spesometro = "0";
        ASSERT_EQ(bytes.substr(522u * static_cast<std::size_t>(i - 1), 522),
                  vb::encodeRecord(expected))
            << i;
        RecFattura2 expected2 = seconda();
        expected2.scadenza[0] = "30042014";
        expected2.datapagamento[0] = "02052014";
        ASSERT_EQ(vb::encodeRecord(f2e.get(i)), vb::encodeRecord(expected2)) << i;
    }
}

TEST_F(VerificationProcesses, MarksWhileTheArchiveIsReSortedLandOnlyInTheDocumentsClicked)
{
    // Every document starts not reported; the person reports the odd-numbered ones.
    window().bottone[ambdope::verificaNessuno].click();
    const std::string path = companyFile("ambrelo.fte");
    // A re-sort: pairs of records swapped, each pair under the locks of both.
    const pid_t child = inChild([](vb::Archive<RecFattura>& fte, vb::Archive<RecFattura2>&) {
        int failures = 0;
        std::mt19937 random(7);
        std::uniform_int_distribution<long> pick(1, documenti);
        for (int s = 0; s < 3000 && failures == 0; ++s) {
            long a = pick(random), b = pick(random);
            if (a == b)
                continue;
            if (a > b)
                std::swap(a, b);
            const vb::FileLock first = vb::lockRecord(fte, a);
            const vb::FileLock second = vb::lockRecord(fte, b);
            if (!first.locked() || !second.locked()) {
                ++failures;
                break;
            }
            const RecFattura ra = fte.get(a);
            const RecFattura rb = fte.get(b);
            failures += fte.put(a, rb) && fte.put(b, ra) ? 0 : 1;
        }
        return failures;
    });
    ASSERT_GE(child, 0);
    host.clearMessages();
    for (int r = 1; r < window().righe; ++r)
        if (static_cast<long>(vb::val(window().elenco.textMatrix(r, 0))) % 2 == 1 &&
            window().elenco.textMatrix(r, 12) == "NO")
            window().elenco.userClickCell(r, 12);
    ASSERT_EQ(exitStatus(child), 0);

    vb::Err err;
    vb::Archive<RecFattura> fte(err);
    ASSERT_TRUE(fte.open(path));
    int riportati = 0;
    std::vector<bool> visto(documenti + 1, false);
    for (long n = 1; n <= documenti; ++n) {
        const RecFattura h = fte.get(n);
        const long numero = static_cast<long>(vb::val(h.numero));
        ASSERT_TRUE(numero >= 1 && numero <= documenti) << n;
        EXPECT_FALSE(visto[static_cast<std::size_t>(numero)]) << numero;
        visto[static_cast<std::size_t>(numero)] = true;
        // Each record is one whole document, only its mark changed.
        RecFattura expected = ambtest::documento(1, std::to_string(numero), 100 + numero, 22);
        expected.spesometro = h.spesometro;
        EXPECT_EQ(vb::encodeRecord(h), vb::encodeRecord(expected)) << n;
        if (h.spesometro == "1") {
            ++riportati;
            EXPECT_EQ(numero % 2, 1) << "an even document was marked: " << numero;
        } else {
            EXPECT_EQ(h.spesometro, "0") << numero;
        }
    }
    // Every refusal said so; the marks written are what the person saw.
    const std::size_t rifiuti = shown().size();
    for (const std::string& m : shown())
        EXPECT_NE(m.find("non è più al suo posto"), std::string::npos) << m;
    EXPECT_GT(riportati, 0);
    std::cout << "marks written " << riportati << ", refused " << rifiuti << "\n";
}

} // namespace
