// The electronic-invoice window on the Qt host, as a person meets it: a stored invoice of a
// public administration opened from the list, its FatturaPA button, a code typed into the
// window and the create command, whose message comes once the file is there.
#include "common/fatturapa/testing/fatturapa_check.h"
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/test_qt_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "sales/ambfte/tests/ambftepa_fixture.h"
#include "shell/ambdemo/demo_installation.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace patest;

class PaFormQt : public PaFormOn<qthost::testing::TestQtHost>
{
protected:
    QWidget* active(forms::Form& f)
    {
        QWidget* window = host.window(f);
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    QLineEdit* edit(forms::Control& box) { return qobject_cast<QLineEdit*>(host.widget(box)); }
    // Collects every message box as "title: text", runs `onShow` while it shows, and closes it.
    void answerMessages(std::vector<std::string>& shown, std::function<void()> onShow = {})
    {
        host.setDialogObserver([&shown, onShow](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            if (onShow)
                onShow();
            shown.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
            for (QAbstractButton* b : box->buttons())
                QTest::mouseClick(b, Qt::LeftButton);
        });
    }
};

} // namespace

TEST_F(PaFormQt, AStoredInvoiceOfAPublicAdministrationGetsItsXmlFile)
{
    AMB_NEED_TOOLS("xmllint");
    setCount(Slot::FatturaPA, 2);
    open({}, false);
    ASSERT_NE(active(editor()), nullptr);
    QTest::mouseClick(host.widget(editor().bottone[10]), Qt::LeftButton);
    ambfte::Ambftepa& w = form();
    ASSERT_TRUE(w.visible());
    ASSERT_NE(active(w), nullptr);
    EXPECT_FALSE(editor().visible());

    // What the window shows on the screen: the customer and the proposals.
    ASSERT_NE(edit(w.Text2[20]), nullptr);
    EXPECT_EQ(edit(w.Text2[20])->text().toStdString(), "COMUNE DI VALLEVERDE");
    EXPECT_EQ(edit(w.Text2[0])->text().toStdString(), "15/A");
    auto* mode = qobject_cast<QComboBox*>(host.widget(w.Combo7[4]));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->currentText().toStdString(), "MP05 Bonifico");
    const auto faults = qthost::testing::reachFaults(host, w);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

    // The tender code typed by the person, then "create".
    QLineEdit* cig = edit(w.Text2[15]);
    ASSERT_NE(cig, nullptr);
    QTest::mouseClick(cig, Qt::LeftButton);
    QTest::keyClicks(cig, "Z1A2B3C4D5");
    std::vector<std::string> shown;
    bool fileThere = false;
    answerMessages(shown, [&] { fileThere = exists(fileXml()); });
    QTest::mouseClick(host.widget(w.comando[1]), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::string("Fattura elettronica PA: Il file ") + nomeFile +
                            " è stato creato all'interno della cartella " +
                            std::filesystem::path(fileXml()).parent_path().string());
    EXPECT_TRUE(fileThere);
    ambtest::expectWellFormedXml(fileXml());
    ambtest::expectAcceptedFatturaPa(fileXml());
    EXPECT_NE(readBytes(fileXml()).find("<CodiceCIG>Z1A2B3C4D5</CodiceCIG>"), std::string::npos);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 3);
    EXPECT_EQ(doc().progressivopa, 3);
    // The window stays open with what the person typed.
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(cig->text().toStdString(), "Z1A2B3C4D5");

    QTest::mouseClick(host.widget(w.comando[4]), Qt::LeftButton);
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(editor().visible());
    program->endProgram();
}

TEST_F(PaFormQt, ARefusalKeepsWhatThePersonTyped)
{
    RecCliente c = readRecord<RecCliente>("ambrelo.cli", 1);
    c.codiceufficio = "";
    writeRecord("ambrelo.cli", 1, c);
    open({}, false);
    ASSERT_NE(active(editor()), nullptr);
    QTest::mouseClick(host.widget(editor().bottone[10]), Qt::LeftButton);
    ambfte::Ambftepa& w = form();
    ASSERT_NE(active(w), nullptr);
    QLineEdit* cig = edit(w.Text2[15]);
    ASSERT_NE(cig, nullptr);
    QTest::mouseClick(cig, Qt::LeftButton);
    QTest::keyClicks(cig, "Z1A2B3C4D5");
    std::vector<std::string> shown;
    answerMessages(shown);
    QTest::mouseClick(host.widget(w.comando[1]), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Attenzione: Il cliente non ha il Codice Ufficio: il file XML non è stato "
                        "creato");
    EXPECT_FALSE(exists(fileXml()));
    EXPECT_EQ(counter(Slot::FatturaPA).count, 0);
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(cig->text().toStdString(), "Z1A2B3C4D5");
    EXPECT_EQ(vb::trim(w.fatturapa().get(R::codiceCig)), "Z1A2B3C4D5");
    program->endProgram();
}

namespace {

// A new user's demo installation on an empty drive root, with the issued-invoice program on
// the Qt host.
class DemoPaQt : public ::testing::Test
{
protected:
    DemoPaQt()
        : root(std::filesystem::temp_directory_path() /
               ("ambftepa-demo-" + std::to_string(::getpid()))),
          install(root.string())
    {
    }
    void SetUp() override
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The demo made, the issued-invoice program started on it and the demo's invoice to the
    // public administration opened from the list, then its electronic-invoice window from the
    // record editor's button; every message box is kept in `shown` as "title: text" and closed.
    // False, the failure said, when a step did not come.
    bool openPaWindow()
    {
        const ambdemo::DemoOutcome made = ambdemo::makeDemoInstallation(install);
        if (made.result != ambdemo::DemoResult::Created) {
            ADD_FAILURE() << made.failure;
            return false;
        }
        vb::Err err;
        if (!vb::writeTextFile(err, install.programFile("ambrelo.prg"), {"=FTE", "=EMF"})) {
            ADD_FAILURE() << "ambrelo.prg";
            return false;
        }
        program = std::make_unique<ambfte::Program>(
            host, install, amb::launch::moduleArguments(amb::launch::readTokens(install), 0));
        program->start();
        program->ambfte().elenco.userClickCell(5, 2);
        QWidget* paButton = program->ambftea().visible()
                                ? host.widget(program->ambftea().bottone[10])
                                : nullptr;
        if (!paButton) {
            ADD_FAILURE() << "the record editor is not shown";
            return false;
        }
        QTest::mouseClick(paButton, Qt::LeftButton);
        host.setDialogObserver([this](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            shown.push_back(box->windowTitle() + ": " + box->text());
            for (QAbstractButton* b : box->buttons())
                QTest::mouseClick(b, Qt::LeftButton);
        });
        EXPECT_TRUE(program->ambftepa().visible());
        return program->ambftepa().visible();
    }

    std::filesystem::path root;
    vb::Installation install;
    qthost::testing::TestQtHost host;
    std::unique_ptr<ambfte::Program> program;
    QStringList shown;
};

} // namespace

// The demo's invoice to a public administration, opened from the list and written by the
// window's create command clicked as a person does: the file validates.
TEST_F(DemoPaQt, TheDemoInvoiceToThePublicAdministrationGetsAValidFile)
{
    AMB_NEED_TOOLS("xmllint");
    ASSERT_TRUE(openPaWindow());
    ambfte::Ambftea& editor = program->ambftea();
    ambfte::Ambftepa& w = program->ambftepa();
    QTest::mouseClick(host.widget(w.comando[1]), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Fattura elettronica PA: ")) << shown[0].toStdString();
    ASSERT_FALSE(w.filexml().empty());
    ASSERT_TRUE(std::filesystem::exists(w.filexml()));
    ambtest::expectAcceptedFatturaPa(w.filexml());
    // Its six instalments, 124.05 and five of 124.03: the fourth carries the last three, due on
    // the sixth's date.
    std::ifstream in(w.filexml(), std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ambtest::FatturaLetta letta = ambtest::leggiFatturaPa(xml);
    EXPECT_EQ(letta.totaleDocumento, 744.20);
    EXPECT_EQ(letta.pagamenti, (std::vector<double>{124.05, 124.03, 124.03, 372.09}));
    ASSERT_EQ(letta.scadenze.size(), 4u);
    // The record editor's four rows carry what the file does: its fourth row is the box laid
    // over the fourth instalment's, which is hidden with the fifth and sixth.
    for (size_t i = 0; i < 4; ++i) {
        const int r = static_cast<int>(i);
        auto* importo = qobject_cast<QLineEdit*>(host.widget(
            i < 3 ? static_cast<forms::Control&>(editor.sca[r]) : editor.importoaccorpato));
        auto* scadenza = qobject_cast<QLineEdit*>(host.widget(
            i < 3 ? static_cast<forms::Control&>(editor.dsca[r]) : editor.scadenzaaccorpata));
        ASSERT_TRUE(importo && scadenza) << i;
        EXPECT_FALSE(importo->isHidden() || scadenza->isHidden()) << i;
        EXPECT_EQ(amb::archives::valvirgola(importo->text().toStdString()), letta.pagamenti[i])
            << i;
        const std::string d = scadenza->text().toStdString();
        ASSERT_EQ(d.size(), 10u) << i;
        EXPECT_EQ(d.substr(6, 4) + "-" + d.substr(3, 2) + "-" + d.substr(0, 2), letta.scadenze[i])
            << i;
    }
    for (int i = 3; i < 6; ++i) {
        EXPECT_TRUE(host.widget(editor.sca[i])->isHidden()) << i;
        EXPECT_TRUE(host.widget(editor.dsca[i])->isHidden()) << i;
    }
    const std::string sesta = vb::trim(editor.dsca[5].text()); // dd/mm/yyyy
    ASSERT_EQ(sesta.size(), 10u);
    EXPECT_EQ(letta.scadenze[3],
              sesta.substr(6, 4) + "-" + sesta.substr(3, 2) + "-" + sesta.substr(0, 2));
    // None falls due before the document's date.
    std::smatch data;
    ASSERT_TRUE(std::regex_search(
        xml, data, std::regex(R"(<DatiGeneraliDocumento>[^]*?<Data>([0-9-]{10})</Data>)")));
    for (const std::string& scadenza : letta.scadenze)
        EXPECT_GE(scadenza, data[1].str());
    program->endProgram();
}

// The demo's invoice in six instalments: the window shows the payment terms its file carries,
// in instalments, though its stored data were written otherwise; an advance the person chooses
// is written as chosen and stays shown.
TEST_F(DemoPaQt, TheWindowShowsThePaymentTermsTheFileCarriesAndAnAdvanceIsKept)
{
    AMB_NEED_TOOLS("xmllint");
    ASSERT_TRUE(openPaWindow());
    ambfte::Ambftepa& w = program->ambftepa();
    auto* terms = qobject_cast<QComboBox*>(host.widget(w.Combo7[3]));
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(terms->currentText().toStdString(), "TP01 Pagamento a rate");
    auto written = [&] {
        std::ifstream in(w.filexml(), std::ios::binary);
        const std::string xml((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        const std::string tag = "<CondizioniPagamento>";
        const size_t at = xml.find(tag);
        return at == std::string::npos ? std::string() : xml.substr(at + tag.size(), 4);
    };
    QTest::mouseClick(host.widget(w.comando[1]), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    ASSERT_FALSE(w.filexml().empty());
    EXPECT_EQ(written(), "TP01");
    EXPECT_EQ(terms->currentText().toStdString(), "TP01 Pagamento a rate");

    // An advance chosen by the person: the file says so, and the window still shows it.
    w.Combo7[3].userSelect(2);
    ASSERT_EQ(terms->currentText().toStdString(), "TP03 Anticipo");
    shown.clear();
    QTest::mouseClick(host.widget(w.comando[1]), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(written(), "TP03");
    ambtest::expectAcceptedFatturaPa(w.filexml());
    EXPECT_EQ(terms->currentText().toStdString(), "TP03 Anticipo");
    EXPECT_EQ(vb::trim(w.fatturapa().get(amb::records::RecFatturaPA::condizioniPagamento)),
              "TP03");
    program->endProgram();
}
