// The received-invoice program's ledger side on a new user's demo installation with the
// general ledger installed, on the Qt host, in one run: a new invoice stored with its journal
// entry; a reverse-charge purchase with its supplier's customer, its self-invoice and its
// integrated entry; the first invoice reopened, changed and its entry updated in place; then
// deleted with its entry.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/records/account.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "purchases/ambftr/ambftea.h"
#include "purchases/ambftr/ambftec.h"
#include "purchases/ambftr/ambftem.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/program.h"

#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using amb::records::CounterSlot;

class DemoReceivedEntryQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void type(forms::Control& c, const char* text) { qthost::testing::typeText(host, c, text); }
    template <class R> R record(const char* file, long n)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        EXPECT_TRUE(a.open(companyFile(file)));
        return a.get(n);
    }
    long count(CounterSlot s)
    {
        return record<amb::records::RecContatore>("ambrelo.tot", static_cast<long>(s)).count;
    }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoReceivedEntryQt, InvoicesArePostedReverseChargeIntegratedChangedAndDeleted)
{
    makeDemo();
    // The main program lists the general ledger among the installed modules.
    vb::Err prgErr;
    ASSERT_TRUE(vb::writeTextFile(prgErr, install.programFile("ambrelo.prg"), {"=FTR", "=PIA"}));
    const long journal = count(CounterSlot::MovimentiContabili);
    const long issued = count(CounterSlot::FattureEmesse);
    const long customers = count(CounterSlot::Clienti);
    const long received = count(CounterSlot::FattureRicevute);
    std::vector<std::string> asked;
    // "No" only to bringing back the recorded rows the first time round.
    bool reloadOnce = false;
    qthost::testing::answerBoxes(host, asked, [&](const std::string& text) {
        if (text.rfind("Se desideri modificare il movimento contabile", 0) == 0) {
            const bool yes = reloadOnce;
            reloadOnce = true;
            return yes;
        }
        return true;
    });
    ambftr::Program program(host, install, args());
    program.start();
    ambftr::Ambftr& reg = program.ambftr();
    ASSERT_NE(active(reg), nullptr);
    ambftr::Ambftea& editor = program.ambftea();
    ambftr::Ambftec& entry = program.ambftec();
    ambftr::Ambftecc& integrated = program.ambftecc();

    // A new invoice of the first supplier: 1000 at 22 % on code 1.
    auto newInvoice = [&](const char* numero, int line, const char* taxable) {
        click(reg.bottone[3]);
        ASSERT_TRUE(program.ambftem().visible());
        ASSERT_NE(active(program.ambftem()), nullptr);
        click(program.ambftem().bottone[1]);
        ASSERT_TRUE(editor.visible());
        ASSERT_NE(active(editor), nullptr);
        type(editor.Text2[0], numero);
        type(editor.text3[1], editor.text3[2].text().c_str());
        type(editor.impon[line], taxable);
        click(editor.bottone[1]);
    };
    newInvoice("FT 901", 0, "1000");
    ASSERT_TRUE(entry.visible());
    ASSERT_NE(active(entry), nullptr);
    EXPECT_EQ(entry.avere[0].text(), "1220");
    EXPECT_EQ(entry.dare[1].text(), "1000");
    EXPECT_EQ(entry.dare[2].text(), "220");
    EXPECT_FALSE(vb::trim(entry.ds[0].text()).empty());
    click(entry.bottone[1]);
    ASSERT_EQ(count(CounterSlot::MovimentiContabili), journal + 1);
    const auto first = record<amb::records::RecFattura>("ambrelo.ftr", received + 1);
    const auto posted = record<amb::records::RecMovimento>("ambrelo.gio", journal + 1);
    EXPECT_EQ(posted.collegamento, first.marcatempo);
    EXPECT_EQ(posted.tipofattura, "2");
    ASSERT_TRUE(reg.visible());

    // Reverse charge on code 5: the supplier's customer, the self-invoice, two entries.
    ASSERT_NE(active(reg), nullptr);
    newInvoice("RC 902", 4, "100");
    EXPECT_NE(std::find(asked.begin(), asked.end(),
                        "Si desidera registrare la fattura integrata in automatico?"),
              asked.end());
    ASSERT_TRUE(entry.visible());
    EXPECT_EQ(count(CounterSlot::FattureEmesse), issued + 1);
    EXPECT_EQ(count(CounterSlot::Clienti), customers + 1);
    const auto self = record<amb::records::RecFattura>("ambrelo.fte", issued + 1);
    EXPECT_EQ(self.voce, 99);
    EXPECT_EQ(self.rata[0], 122);
    ASSERT_NE(active(entry), nullptr);
    click(entry.bottone[1]);
    ASSERT_TRUE(integrated.visible());
    ASSERT_NE(active(integrated), nullptr);
    EXPECT_EQ(integrated.caption(), "Estremi movimento contabile (reverse charge)");
    EXPECT_EQ(integrated.dare[0].text(), "22");
    EXPECT_EQ(integrated.avere[1].text(), "22");
    click(integrated.bottone[1]);
    ASSERT_EQ(count(CounterSlot::MovimentiContabili), journal + 3);
    EXPECT_EQ(record<amb::records::RecMovimento>("ambrelo.gio", journal + 3).collegamento,
              self.marcatempo);
    ASSERT_TRUE(reg.visible());

    // The first invoice reopened at 2000: a new proposal the first time, then the recorded
    // rows, both written over its entry.
    auto reopen = [&] {
        ASSERT_NE(active(reg), nullptr);
        for (int r = 1; r < reg.elenco.rows(); ++r)
            if (vb::trim(reg.elenco.textMatrix(r, 0)) == std::to_string(received + 1)) {
                qthost::testing::clickCell(host, reg.elenco, r, 0);
                break;
            }
        ASSERT_TRUE(editor.visible());
        ASSERT_NE(active(editor), nullptr);
    };
    reopen();
    type(editor.impon[0], "2000");
    click(editor.bottone[1]);
    ASSERT_TRUE(entry.visible());
    EXPECT_EQ(entry.caption(), "Modifica movimento contabile");
    EXPECT_EQ(entry.avere[0].text(), "2440");
    ASSERT_NE(active(entry), nullptr);
    click(entry.bottone[1]);
    EXPECT_EQ(count(CounterSlot::MovimentiContabili), journal + 3);
    EXPECT_EQ(record<amb::records::RecMovimento>("ambrelo.gio", journal + 1).riga(1).importo, 2440);

    // Deleted with its entry.
    reopen();
    click(editor.bottone[4]);
    ASSERT_TRUE(reg.visible());
    EXPECT_EQ(record<amb::records::RecFattura>("ambrelo.ftr", received + 1).eliminata, 1);
    EXPECT_EQ(record<amb::records::RecMovimento>("ambrelo.gio", journal + 1).annullato, 1);
    EXPECT_NE(std::find(asked.begin(), asked.end(),
                        "Il movimento associato alla fattura è stato eliminato. Riordinare "
                        "l'archivio dei movimenti contabili."),
              asked.end());
}
