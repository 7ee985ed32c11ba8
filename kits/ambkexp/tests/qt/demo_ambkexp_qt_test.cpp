// The export kit on a new user's demo installation, on the Qt host: the customers exported
// comma-separated and at fixed width, the issued invoices and the journal, each chosen in the
// archive list, its fields ticked and the file named through the widgets.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/launch/launch.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "kits/ambkexp/ambkexp.h"
#include "kits/ambkexp/program.h"
#include "platform/vb/archive.h"
#include "platform/vb/textfile.h"

#include <QComboBox>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoExportKitQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }

    // The records of an archive whose deletion mark is not 1.
    template <class R, auto mark> long live(const char* file, amb::records::CounterSlot slot)
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        tot.open(companyFile("ambrelo.tot"), vb::Access::Read);
        const long count = tot.get(static_cast<long>(slot)).count;
        vb::Archive<R> a(err);
        a.open(companyFile(file), vb::Access::Read);
        long n = 0;
        for (long r = 1; r <= count; ++r)
            if (a.get(r).*mark != 1)
                ++n;
        return n;
    }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoExportKitQt, CustomersInvoicesAndTheJournalExportedThroughTheWidgets)
{
    using namespace amb::records;
    makeDemo();
    const long clienti =
        live<RecCliente, &RecCliente::eliminato>("ambrelo.cli", CounterSlot::Clienti);
    const long fatture =
        live<RecFattura, &RecFattura::eliminata>("ambrelo.fte", CounterSlot::FattureEmesse);
    const long movimenti = live<RecMovimento, &RecMovimento::annullato>(
        "ambrelo.gio", CounterSlot::MovimentiContabili);
    ASSERT_GT(clienti, 0);
    ASSERT_GT(fatture, 0);
    ASSERT_GT(movimenti, 0);

    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambkexp::Program kit(host, install,
                         amb::launch::kitArguments(amb::launch::readTokens(install), 0));
    kit.start();
    ambkexp::Ambkexp& w = kit.ambkexp();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    const std::string file = (root / "clienti.txt").string();
    // Each export says where the file is.
    const std::string creato =
        "Il file clienti.txt è stato creato correttamente all'interno della cartella " +
        root.string() + ".";
    vb::Err err;

    // Customers: name and city, comma-separated, then at fixed width.
    click(w.expo[0]);
    click(w.expo[4]);
    qthost::testing::typeText(host, w.Text2[0], file.c_str());
    click(w.bottone[ambkexp::bottoneEsporta]);
    ASSERT_EQ(asked, std::vector<std::string>{creato});
    std::vector<std::string> lines = vb::readTextFile(err, file);
    ASSERT_EQ(static_cast<long>(lines.size()), clienti);
    for (const std::string& l : lines)
        EXPECT_TRUE(l.front() == '"' && l.back() == '"' && l.find("\",\"") != std::string::npos)
            << l;
    click(w.tipofile[1]);
    click(w.bottone[ambkexp::bottoneEsporta]);
    lines = vb::readTextFile(err, file);
    ASSERT_EQ(static_cast<long>(lines.size()), clienti);
    for (const std::string& l : lines)
        EXPECT_EQ(vb::len(l), 80) << l;

    // Issued invoices: number, kind and first taxable amount, comma-separated.
    click(w.tipofile[0]);
    auto* archivio = qobject_cast<QComboBox*>(host.widget(w.Combo1));
    ASSERT_NE(archivio, nullptr);
    archivio->setCurrentIndex(4);
    emit archivio->activated(4);
    EXPECT_EQ(w.voce[0].caption(), "Numero documento");
    EXPECT_EQ(w.expo[0].value(), forms::CheckBox::Unchecked);
    click(w.expo[0]);
    click(w.expo[2]);
    click(w.expo[5]);
    asked.clear();
    click(w.bottone[ambkexp::bottoneEsporta]);
    EXPECT_EQ(asked, std::vector<std::string>{creato});
    lines = vb::readTextFile(err, file);
    ASSERT_EQ(static_cast<long>(lines.size()), fatture);
    // Only kind 1 is a credit note, its amounts negated; the public-administration invoice
    // (kind 7) is an invoice.
    long note = 0, esportate = 0;
    {
        vb::Archive<RecFattura> fte(err);
        fte.open(companyFile("ambrelo.fte"), vb::Access::Read);
        for (long r = 1; r <= static_cast<long>(fte.records()); ++r) {
            const RecFattura f = fte.get(r);
            if (f.eliminata != 1 && f.notacredito == 1)
                ++note;
        }
    }
    ASSERT_GT(note, 0);
    for (const std::string& l : lines) {
        if (l.find(",\"Nota credito\",-") != std::string::npos)
            ++esportate;
        else
            EXPECT_NE(l.find(",\"Fattura\","), std::string::npos) << l;
    }
    EXPECT_EQ(esportate, note);

    // The journal: date and the first row's account and debit.
    archivio->setCurrentIndex(8);
    emit archivio->activated(8);
    click(w.expo[0]);
    click(w.expo[3]);
    click(w.expo[4]);
    asked.clear();
    click(w.bottone[ambkexp::bottoneEsporta]);
    EXPECT_EQ(asked, std::vector<std::string>{creato});
    lines = vb::readTextFile(err, file);
    ASSERT_EQ(static_cast<long>(lines.size()), movimenti);
    for (const std::string& l : lines)
        EXPECT_EQ(l.substr(0, 1) + l.substr(3, 1) + l.substr(6, 1) + l.substr(11, 3) +
                      l.substr(16, 1) + l.substr(19, 1),
                  "\"//\",\"..")
            << l;
    click(w.bottone[ambkexp::bottoneEsci]);
}
