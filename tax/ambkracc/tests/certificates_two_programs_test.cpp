// Two withholding programs at once: their template editors storing `ambkracc.txt` leave one
// whole document, never a mix; and the certificates computed while the payment window records
// payments count each paid instalment once, the payments before them and none after.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include "common/ambnote/rtf_file.h"
#include "common/printing/number_format.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "tax/ambkracc/ambkracc_c.h"
#include "tax/ambkracc/ambnote.h"

#include <string>

namespace {

using ambtest::fattura;
using forms::MsgResult;

// Fixture for tests in which two processes work on the same company files, each with a program and
// a host of its own.
class CertificatesTwoPrograms : public ambtest::WithholdingProgram
{
protected:
    // The program works on the host passed in, so callers declare the host first: it is then
    // destroyed after the program.
    std::unique_ptr<ambkracc::Program> startOwn(ambtest::HeadlessHost& own)
    {
        own.setAutoAcknowledge(true);
        std::unique_ptr<ambkracc::Program> p;
        ambtest::startModule(p, own, install(), {}, ambtest::Messages::Acknowledged);
        return p;
    }
};

TEST_F(CertificatesTwoPrograms, TwoEditorsStoringAtOnceLeaveOneWholeTemplate)
{
    constexpr int rounds = 40;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        ambtest::HeadlessHost own;
        auto p = startOwn(own);
        // Each process writes its own letter and its own closing marker. The length makes a partly
        // written file likely to show, and the marker at the end reveals a cut or mixed tail.
        const std::string text =
            std::string(20000, process == 1 ? 'A' : 'B') + " $$$00" + std::to_string(process) +
            "$$$";
        for (int i = 0; i < rounds; ++i) {
            p->ambkracc().bottone[ambkracc::bottoneProspetto].click();
            ambkracc::Ambnote& e = p->ambnote();
            e.testo.userEdit(forms::RichText(text));
            e.bottone[ambkracc::prospettoMemorizza].click();
            // The editor closes once the template is stored; if it is still open, the store was
            // refused or failed and the process reports failure.
            if (e.visible())
                return false;
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    forms::RichText stored;
    ASSERT_TRUE(amb::ambnote::leggiprospetto(companyFile(amb::ambnote::prospettoCertificati),
                                             stored));
    const std::string t = stored.text();
    // Either process may be the last to store, so both texts are accepted, but only complete. On
    // failure the size is printed instead of 20000 letters.
    EXPECT_TRUE(t == std::string(20000, 'A') + " $$$001$$$" ||
                t == std::string(20000, 'B') + " $$$002$$$")
        << t.size();
}

TEST_F(CertificatesTwoPrograms, CertificatesDuringPaymentsCountEachPaidInstalmentOnce)
{
    constexpr int invoices = 60;
    putSupplier(1, "Studio Bianchi");
    std::vector<ambtest::Fattura> all;
    for (int i = 1; i <= invoices; ++i)
        all.push_back(fattura(1, "P" + std::to_string(i), 1000, {100, 0, 0, 0}, {"05062024"}));
    putReceived(all);
    const auto done = ambtest::inTwoProcesses([&](int process) {
        ambtest::HeadlessHost own;
        own.answerWhenShown("Confermi il versamento delle ritenute d'acconto per le fatture "
                            "selezionate?",
                            MsgResult::Yes);
        auto p = startOwn(own);
        if (process == 1) {
            // One instalment paid a round.
            for (int i = 0; i < invoices; ++i)
                if (!payFirstListed(*p, invoices - i))
                    return false;
            return true;
        }
        // The certificates again and again: the invoices counted never fall, each counted with
        // its whole amount and withholding once.
        p->ambkracc().bottone[ambkracc::bottoneCertificazioni].click();
        ambkracc::AmbkraccC& c = p->ambkraccC();
        long before = 0;
        // The loop stops when all 60 invoices have been seen or after 240 tries. Not reaching 60
        // here is no failure, since the paying process may be slower; the complete count is
        // checked after both have ended.
        for (int i = 0; i < 4 * invoices && before < invoices; ++i) {
            c.bottone[ambkracc::certificatiElabora].click();
            // Just the heading row: no payment has been recorded yet, so there is no row 1 to
            // read.
            if (c.numerorighe == 1)
                continue;
            const long n = static_cast<long>(vb::val(c.elenco.textMatrix(1, 3)));
            const double totale = amb::printing::valnum(c.elenco.textMatrix(1, 4));
            const double ritenuta = amb::printing::valnum(c.elenco.textMatrix(1, 5));
            // With 17 invoices paid the row must read 17.000,00 and 1.700,00; an invoice counted
            // twice or half read breaks one of these equalities. Whole amounts of this size are
            // exact in a double, so no tolerance is needed.
            if (n < before || n > invoices || totale != 1000.0 * static_cast<double>(n) ||
                ritenuta != 100.0 * static_cast<double>(n))
                return false;
            // The count becomes the lower bound of the next round, so a payment once seen may not
            // disappear.
            before = n;
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    // A program started after both processes have ended reads what is really stored: 60
    // withholdings of 100 make 6.000,00.
    startProgram();
    main().bottone[ambkracc::bottoneCertificazioni].click();
    EXPECT_EQ(program->ambkraccC().elenco.textMatrix(1, 3), std::to_string(invoices));
    EXPECT_EQ(program->ambkraccC().elenco.textMatrix(1, 5), "6.000,00");
}

} // namespace
