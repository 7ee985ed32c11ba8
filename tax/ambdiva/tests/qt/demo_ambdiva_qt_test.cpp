// The annual communication on a new user's demo installation, on the Qt host, as the main
// program's menu starts it: the year's figures, the previous-year company ticked in, the
// sender and contributor pages typed and kept, the register settings window and back, the
// telematic file into a chosen folder read by an outside reader, the print on the official
// model shifted 2 mm with the tax code in its 5 mm boxes, and the plain-paper print as a PDF and
// on the printer.
#include "common/ambivai/ambivai.h"
#include "common/archives/annual_vat_entries.h"
#include "platform/qt/tests/test_qt_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "shell/ambdemo/demo_annual_vat.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "shell/ambrelo/testing/menu_start.h"
#include "tax/ambdiva/ambdiva.h"
#include "tax/ambdiva/program.h"
#include "tax/ambdope/tests/qt/dialog_answers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

namespace {

class DemoDivaQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void typeInto(forms::Control& c, const std::string& text)
    {
        QWidget* w = host.widget(c);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, QString::fromStdString(text));
    }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoDivaQt, TheDemoYearIsComputedKeptWrittenAndPrinted)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext", "python3");
    makeDemo();
    QTemporaryDir out;
    std::deque<std::string> names;
    std::vector<std::string> asked;
    ambtest::answerDialogs(host, names, asked);
    const std::string line = ambrelo::testing::menuCommandLine(
        host, install, {"Contabilità", "Comunicazioni fiscali", "Comunicazione annuale dati iva"});
    ASSERT_FALSE(line.empty());
    ambdiva::Program program(host, install, vb::splitCommandLine(line).arguments);
    std::vector<std::string> made;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, made);
    program.start();
    ambdiva::Ambdiva& w = program.ambdiva();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    const std::string year = std::to_string(vb::today(install).year());
    EXPECT_EQ(w.anno.text(), year);
    using namespace ambdiva;
    EXPECT_FALSE(w.Text1[totaleattive].text().empty());
    EXPECT_NE(w.Text1[totaleattive].text(), "0");
    EXPECT_NE(w.Text1[ivadetratta].text(), "0");
    const long esigibile = std::stol(w.Text1[ivaesigibile].text());

    // The previous-year company ticked in: its December invoice collected in January adds its
    // VAT to the VAT due of the year.
    ASSERT_GE(w.Combo1.listCount(), 2);
    w.Combo1.userSelect(1);
    auto* prec = qobject_cast<QCheckBox*>(host.widget(w.prec));
    ASSERT_NE(prec, nullptr);
    QTest::mouseClick(prec, Qt::LeftButton, {}, QPoint(5, prec->height() / 2));
    ASSERT_TRUE(program.files().seconda.has_value()) << ::testing::PrintToString(asked);
    EXPECT_EQ(std::stol(w.Text1[ivaesigibile].text()),
              esigibile + static_cast<long>(ambdemo::differitaPrecedenteIva));

    // The data pages: the demo's entries shown, a change typed and kept in ambrelo.tlm.
    click(w.bottone[bottoneTelematico]);
    EXPECT_EQ(w.Text3[contrdenominazione].text(), ambdemo::demoCompany().denominazione);
    typeInto(w.Text3[cfintermediario], "RSSMRA80A01H501U");
    click(w.bottone[bottoneIndietro]);
    click(w.bottone[bottoneFornitore]);
    EXPECT_EQ(w.Text2[cffornitore].text(), ambdemo::demoCompany().codiceFiscale);
    typeInto(w.Text2[1], "ROSSI");
    click(w.bottone[bottoneIndietro]);
    vb::Err err;
    const std::vector<std::string> tlm = vb::readTextFile(err, companyFile("ambrelo.tlm"));
    ASSERT_EQ(tlm.size(), 53u);
    EXPECT_EQ(tlm[13], "ROSSI");
    EXPECT_EQ(tlm[44], "RSSMRA80A01H501U");

    // The register settings window and back: the amounts stay.
    const std::string totale = w.Text1[totaleattive].text();
    click(w.bottone[bottoneImpostazioni]);
    amb::ambivai::Ambivai& s = program.ambivai();
    ASSERT_NE(qthost::testing::activate(host, s), nullptr);
    click(s.bottone[amb::ambivai::bottoneChiudi]);
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    EXPECT_EQ(w.Text1[totaleattive].text(), totale);

    // The telematic file on the drive the window proposes: the message names the file and the
    // folder it went to, the installation's own for "C:\".
    const auto creato = [](const std::string& folder) {
        return "Operazione eseguita. Il file ambrelo.txt è stato creato all'interno della "
               "cartella " +
               folder +
               ". Controllate che il file telematico sia stato creato correttamente e che i dati "
               "in esso contenuti siano coerenti e corretti. Zulmark non si assume alcuna "
               "responsabilità in caso di errate presentazioni e/o omissioni di dati.";
    };
    EXPECT_EQ(w.Label3[1].caption(), "C:\\");
    asked.clear();
    click(w.bottone[bottoneCreaFile]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), creato(install.root()));
    EXPECT_TRUE(vb::fileExists(install.root() + "/ambrelo.txt"));

    // The telematic file into a folder of the person's choice, read by an outside reader.
    names.push_back(out.path().toStdString());
    click(w.xbottone[0]);
    click(w.bottone[bottoneIndietro]);
    asked.clear();
    click(w.bottone[bottoneCreaFile]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), creato(out.path().toStdString())) << asked.back();
    const std::string txt = out.path().toStdString() + "/ambrelo.txt";
    ASSERT_TRUE(vb::fileExists(txt));
    const ambtest::CommandOutput read = ambtest::runCommand(
        "python3 '" + std::string(AMBDIVA_QT_DATA) + "/check_ivc10.py' '" + txt + "'");
    ASSERT_EQ(read.status, 0) << (read.lines.empty() ? "" : read.lines.back());
    ASSERT_EQ(read.lines.size(), 18u);
    EXPECT_EQ(read.lines[0], totale);

    // The official model, moved 2 mm right: each character of the contributor's tax code has
    // its left edge in its 5 mm box, the first under the name.
    click(w.bottone[bottoneModello]);
    typeInto(w.text4[0], "2");
    click(w.bottone[bottoneIndietro]);
    asked.clear();
    click(w.bottone[bottoneStampa]);
    ASSERT_EQ(host.printedJobs.size(), 1u) << ::testing::PrintToString(asked);
    const ambtest::CommandOutput bbox =
        ambtest::runCommand("pdftotext -bbox '" + host.printedPdf() + "' -");
    ASSERT_EQ(bbox.status, 0);
    const std::string cf = ambdemo::demoCompany().codiceFiscale;
    std::vector<std::pair<std::string, double>> parole;
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)<"));
    for (const std::string& l : bbox.lines) {
        const auto m = word.match(QString::fromStdString(l));
        if (m.hasMatch())
            parole.emplace_back(m.captured(2).toStdString(), m.captured(1).toDouble());
    }
    const double mm = 72.0 / 25.4;
    // Row 2 of the model: 87 mm from the left, plus the shift.
    std::size_t k = 0;
    for (const auto& [testo, x] : parole)
        if (k < cf.size() && testo == cf.substr(k, 1) &&
            std::abs(x - (89 + 5.0 * static_cast<double>(k)) * mm) <= 0.2 * mm)
            ++k;
    EXPECT_EQ(k, cf.size()) << ::testing::PrintToString(parole);

    // The plain paper as a PDF made by the suite's converter.
    asked.clear();
    click(w.bottone[bottoneCreaPdf]);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(asked.back().rfind("Il file comunicazioneiva.pdf è stato creato", 0), 0u)
        << asked.back();
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + made[0] + "'").status, 0);
    const std::string text = ambdemo::testing::pdfText(made[0]);
    EXPECT_NE(text.find("Comunicazione iva"), std::string::npos) << text;
    // Each amount row shows its box's whole euros in the Italian form on the row's line.
    auto italiano = [](const std::string& euro) {
        const bool meno = !euro.empty() && euro[0] == '-';
        const std::string cifre = meno ? euro.substr(1) : euro;
        std::string out;
        for (std::size_t i = 0; i < cifre.size(); ++i) {
            if (i > 0 && (cifre.size() - i) % 3 == 0)
                out += '.';
            out += cifre[i];
        }
        return (meno ? "-" : "") + out + ",00";
    };
    const std::pair<const char*, int> righe[] = {{"Totale operazioni attive", totaleattive},
                                                 {"Totale operazioni passive", totalepassive},
                                                 {"Iva esigibile", ivaesigibile},
                                                 {"Iva detratta", ivadetratta}};
    for (const auto& [descrizione, box] : righe) {
        const std::string valore = italiano(w.Text1[box].text());
        const std::size_t at = text.find(descrizione);
        ASSERT_NE(at, std::string::npos) << descrizione << "\n" << text;
        const std::string riga = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(riga.find(valore), std::string::npos) << valore << " in: " << riga;
    }

    // The plain paper on the printer: No to the official model, Yes to starting the print.
    asked.clear();
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text.rfind("Stampare la comunicazione iva su modello ministeriale", 0) != 0;
    });
    click(w.bottone[bottoneStampa]);
    ASSERT_EQ(host.printedJobs.size(), 2u) << ::testing::PrintToString(asked);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], "Iniziare la stampa?");
    const std::string carta = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(carta.find(std::string("Comunicazione iva - ") + ambdemo::demoCompany().denominazione),
              std::string::npos)
        << carta;
    EXPECT_NE(carta.find(italiano(w.Text1[totaleattive].text())), std::string::npos) << carta;
}
