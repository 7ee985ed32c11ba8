// The withholding program paying instalments in one process while, in another, the same
// received invoices are changed through the received-invoice program's editor and paid through
// the payments program's window, each driven through its own forms: every paid withholding,
// every change and every payment survive. Each invoice is held open in both windows while the
// withholding program pays it, so that every save meets a record changed since it was read.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"
#include "common/incpag/program.h"
#include "common/launch/launch.h"
#include "platform/testing/grid_rows.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"
#include "purchases/ambftr/ambftea.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/program.h"

namespace {

using ambtest::fattura;
using ambtest::rowOf;

constexpr int invoices = 20;

class EditorWindows : public ambtest::WithholdingProgram
{
protected:
    void SetUp() override
    {
        putPaymentSetting({}, [](amb::archives::CodeTables& t) {
            t.setVatCodeReceived(1, {"22", "100", {}});
            t.setPaymentTerm(1, {"RIMESSA DIRETTA", "000000000000000000 000"});
        });
        std::vector<ambtest::Fattura> all;
        for (int i = 1; i <= invoices; ++i) {
            ambtest::Fattura f =
                fattura(1, "P" + std::to_string(i), 1000, {100.0 + i, 0, 0, 0}, {"05062024"});
            f.h.rata[0] = 1000;
            f.h.scadenza[0] = "30062024";
            f.h.pagamento = "1";
            all.push_back(f);
        }
        putReceived(all);
    }

    std::string step(const char* what, int m) const
    {
        return root() + "/" + what + std::to_string(m);
    }

    // The other desk, invoice by invoice: the invoice opened in the received-invoice editor and
    // in the payments window; the withholding program's payment of the same invoice waited for;
    // then the editor's change of the number stored and the first instalment paid in full, the
    // entry it proposes left unposted. Both windows hold the records as read before the payment.
    bool changeAndPay()
    {
        ambtest::HeadlessHost own;
        own.setAutoAcknowledge(true);
        own.answerWhenShown("Desideri aggiornare l'eventuale movimento contabile?",
                            forms::MsgResult::No);
        std::unique_ptr<ambftr::Program> editor;
        ambtest::startModule(editor, own, install(), {}, ambtest::Messages::Acknowledged);
        ambtest::HeadlessHost payHost;
        payHost.setAutoAcknowledge(true);
        amb::incpag::Program payments(
            payHost, install(), amb::launch::moduleArguments(amb::launch::readTokens(install()), 0),
            amb::payments::Side::Payments);
        payments.start();
        for (int m = 1; m <= invoices; ++m) {
            ambftr::Ambftr& list = editor->ambftr();
            list.bottone[1].click(); // the list read again
            const int r = rowOf(list.elenco, 0, std::to_string(m));
            if (r == 0)
                return false;
            list.elenco.setRow(r);
            list.elenco.setCol(0);
            list.elenco.click();
            ambftr::Ambftea& ed = editor->ambftea();
            amb::ambinc::Ambinc& due = payments.ambinc();
            due.bottone[1].click(); // "Aggiorna"
            const int p = rowOf(due.elenco, 0, std::to_string(m));
            if (!ed.visible() || p == 0)
                return false;
            due.elenco.userClickCell(p, 0);
            amb::ambinc::Ambinca& pay = payments.ambinca();
            if (!pay.visible() || !ambtest::markStep(step("open", m)) ||
                !ambtest::waitForStep(step("paid", m)))
                return false;

            ed.Text2[0].setText("E" + std::to_string(m));
            ed.bottone[1].click();
            if (ed.visible())
                return false; // the save was refused or failed
            pay.dver[0].setText("20/06/2024");
            pay.ver[0].setText("1000");
            pay.bottone[1].click();
            if (pay.visible() || !payments.ambincc().visible())
                return false; // the payment was refused or failed
            payments.ambincc().bottone[0].click();
        }
        return true;
    }
};

} // namespace

TEST_F(EditorWindows, PaymentsOfWithholdingsMeetTheEditorAndThePaymentsWindowAndAllSurvive)
{
    const auto done = ambtest::inTwoProcesses(
        [&](int process) {
            if (process == 2)
                return changeAndPay();
            // Round i pays invoice i + 1, the first unpaid: once the other desk holds it open.
            return payInstalments(
                invoices, [&](int i) { return ambtest::waitForStep(step("open", i + 1)); },
                [&](int i) { return ambtest::markStep(step("paid", i + 1)); });
        });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    for (long n = 1; n <= invoices; ++n) {
        SCOPED_TRACE(n);
        const amb::records::RecFattura2 b = second(n);
        EXPECT_EQ(b.versritenuta[0], "15062024");
        EXPECT_DOUBLE_EQ(b.ritenuta[0], 100.0 + static_cast<double>(n));
        const auto h = readRecord<amb::records::RecFattura>("ambrelo.ftr", n);
        EXPECT_EQ(vb::trim(h.numero), "E" + std::to_string(n));
        EXPECT_DOUBLE_EQ(h.pagato[0], 1000);
        EXPECT_EQ(h.datapagamento[0], "20062024");
    }
}
