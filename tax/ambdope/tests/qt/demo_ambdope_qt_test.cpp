// The communication program on a new user's demo installation, on the Qt host, as the main
// program's menu starts it: the demo year's analytic and aggregated lists, the previous-year
// company joined, the front page the demo keeps, the telematic file into a chosen folder, the
// export read back, the summary printed and made a PDF by the suite's converter; the exemption
// codes the demo excludes, shown ticked in the exclusions window.
#include "common/ambivai/exclusions.h"
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "tax/ambdope/tests/qt/demo_dope.h"
#include "tax/ambdope/tests/qt/dialog_answers.h"
#include "tax/ambdope/tests/qt/folder_panel.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "shell/ambrelo/testing/menu_start.h"
#include "tax/ambdope/ambdope.h"
#include "tax/ambdope/program.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

using DemoDopeQt = ambtest::DemoDopeQtTest;

} // namespace

TEST_F(DemoDopeQt, TheDemoYearIsGatheredWrittenExportedAndPrinted)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext", "python3");
    makeDemo();
    QTemporaryDir out;
    std::deque<std::string> names;
    std::vector<std::string> asked;
    ambtest::answerDialogs(host, names, asked);
    const std::unique_ptr<ambdope::Program> started = fromMenu();
    ASSERT_NE(started, nullptr);
    ambdope::Program& program = *started;
    std::vector<std::string> made;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, made);
    program.start();
    ambdope::Ambdope& w = program.ambdope();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    const std::string year = std::to_string(vb::today(install).year());
    EXPECT_EQ(w.text1[0].caption(), year);
    EXPECT_EQ(w.elenco.textMatrix(1, 1), "FATTURE EMESSE (quadro FE)");
    EXPECT_GT(program.elenco.righeusate(), 5);
    // The front page the demo keeps.
    EXPECT_EQ(w.Text2[3].text(), "04827310154");

    // The aggregated list: the first customer, who is also the first supplier, has one row
    // with active and passive operations.
    w.Combo4.userSelect(1);
    EXPECT_EQ(w.elenco.textMatrix(1, 1), "OPERAZIONI CON FATTURA (quadro FA)");
    bool bothSides = false;
    for (int r = 1; r < program.elenco.righeusate(); ++r)
        bothSides = bothSides ||
                    (!program.elenco.cella(r, 4).empty() && !program.elenco.cella(r, 7).empty());
    EXPECT_TRUE(bothSides);

    // The previous-year company joined.
    ASSERT_GE(w.Combo1.listCount(), 2);
    w.Combo1.userSelect(1);
    auto* prec = qobject_cast<QCheckBox*>(host.widget(w.prec));
    ASSERT_NE(prec, nullptr);
    QTest::mouseClick(prec, Qt::LeftButton, {}, QPoint(5, prec->height() / 2));
    EXPECT_TRUE(program.files().seconda.has_value()) << ::testing::PrintToString(asked);

    // The telematic file into a folder of the person's choice.
    ambtest::chooseOutputFolder(host, w, out.path().toStdString());
    asked.clear();
    click(w.bottone[ambdope::bottoneCreaFile]);
    ASSERT_FALSE(asked.empty());
    const std::string nsp = out.path().toStdString() + "/ambrelo.nsp";
    // The message names the file written, where it is.
    EXPECT_EQ(asked.back().rfind("Operazione eseguita. E' stato crato un file denominato "
                                 "AMBRELO.NSP nel percorso specificato (" +
                                     nsp + "). Controllate che i dati",
                                 0),
              0u)
        << asked.back();
    ASSERT_TRUE(vb::fileExists(nsp));
    EXPECT_EQ(
        std::system(("python3 " + std::string(AMBDOPE_QT_DATA) + "/check_nsp.py " + nsp).c_str()),
        0);

    // The export, read back by Python's csv module.
    const std::string csv = out.path().toStdString() + "/spesometro.csv";
    names.push_back(csv);
    click(w.bottone[ambdope::bottoneEsporta]);
    EXPECT_EQ(asked.back(), "Operazione conclusa");
    const ambtest::CommandOutput read = ambtest::runCommand(
        "python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], encoding='cp1252', "
        "newline=''))); print(len(rows)); print(rows[0][1]); print(len(rows[1]))\" '" +
        csv + "'");
    ASSERT_EQ(read.status, 0);
    ASSERT_EQ(read.lines.size(), 3u);
    EXPECT_EQ(read.lines[1], "Nominativo");
    EXPECT_EQ(read.lines[2], "10");

    // The summary as a PDF.
    asked.clear();
    click(w.bottone[ambdope::bottoneCreaPdf]);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(asked.back().rfind("Il file spesometro.pdf è stato creato", 0), 0u) << asked.back();
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + made[0] + "'").status, 0);
    const std::string text = ambdemo::testing::pdfText(made[0]);
    EXPECT_NE(text.find("Riepilogo dati spesometro"), std::string::npos) << text;
    EXPECT_NE(text.find("OPERAZIONI CON FATTURA (quadro FA)"), std::string::npos) << text;
}

TEST_F(DemoDopeQt, TheDemoExcludesTheArticle15CodesOfBothSides)
{
    makeDemo();
    const std::unique_ptr<ambdope::Program> started = startFromMenu();
    ASSERT_NE(started, nullptr);
    ambdope::Program& program = *started;
    ambdope::Ambdope& w = program.ambdope();
    click(w.bottone[ambdope::bottoneImpostazioni]);
    amb::ambivai::Esclusioni& x = program.ambivai();
    ASSERT_NE(qthost::testing::activate(host, x), nullptr);
    for (int r = 0; r < amb::ambivai::righeEsclusioni; ++r) {
        const bool art15 = vb::trim(x.esx[r].caption()) == "Art. 15 DPR 633/72";
        EXPECT_EQ(x.esente[r].value(), art15 ? 1 : 0) << r << " " << x.esx[r].caption();
        const bool art15x = vb::trim(x.xesx[r].caption()) == "Art. 15 DPR 633/72";
        EXPECT_EQ(x.xesente[r].value(), art15x ? 1 : 0) << r << " " << x.xesx[r].caption();
    }
    // On each side the first exemption, code 8 after the seven rates.
    EXPECT_EQ(vb::trim(x.esx[7].caption()), "Art. 15 DPR 633/72");
    EXPECT_EQ(vb::trim(x.xesx[7].caption()), "Art. 15 DPR 633/72");
    click(x.bottone[amb::ambivai::esclusioniChiudi]);
    EXPECT_TRUE(w.visible());
}

namespace {

// The taxable amounts of every operation row of the analytic list, summed in cents.
long long imponibili(const ambdope::Elenco& e)
{
    long long cents = 0;
    for (int r = 1; r < e.righeusate(); ++r) {
        if (vb::trim(e.cella(r, ambdope::colonnaQuadroAnalitica)).empty())
            continue;
        std::string digits;
        for (char ch : e.cella(r, 7))
            if (ch >= '0' && ch <= '9')
                digits += ch;
            else if (ch == '-')
                digits.insert(0, "-");
        if (!digits.empty() && digits != "-")
            cents += std::stoll(digits);
    }
    return cents;
}

} // namespace

TEST_F(DemoDopeQt, UntickingAnExclusionGathersItsExemptAmountsAndTickingItLeavesThemOut)
{
    makeDemo();
    const std::unique_ptr<ambdope::Program> started = startFromMenu();
    ASSERT_NE(started, nullptr);
    ambdope::Program& program = *started;
    ambdope::Ambdope& w = program.ambdope();
    const long long escluse = imponibili(program.elenco);
    ASSERT_GT(escluse, 0);

    // The sales side's "Art. 15" unticked and saved: the demo's fee invoice brings its 50,00
    // of advances, exempt under that code, into the list.
    auto setArt15 = [&](bool on) {
        click(w.bottone[ambdope::bottoneImpostazioni]);
        amb::ambivai::Esclusioni& x = program.ambivai();
        ASSERT_NE(qthost::testing::activate(host, x), nullptr);
        ASSERT_EQ(vb::trim(x.esx[7].caption()), "Art. 15 DPR 633/72");
        ASSERT_EQ(x.esente[7].value(), on ? 0 : 1);
        click(x.esente[7]);
        EXPECT_EQ(x.esente[7].value(), on ? 1 : 0);
        click(x.bottone[amb::ambivai::esclusioniSalva]);
        EXPECT_FALSE(x.visible());
        ASSERT_NE(qthost::testing::activate(host, w), nullptr);
        click(w.bottone[ambdope::bottoneAggiorna]);
    };
    setArt15(false);
    // Line 29, the sales flag of entry 8, at its 3 bytes ("0" or "1", CR LF).
    auto flag29 = [&] {
        vb::Err err;
        const std::string ils = vb::readFile(err, install.companyFile(0, "ambrelo.ils"));
        EXPECT_FALSE(err);
        return ils.size() >= 87 ? ils.substr(84, 3) : std::string();
    };
    EXPECT_EQ(flag29(), "0\r\n");
    EXPECT_EQ(imponibili(program.elenco), escluse + 5000);

    // Ticked again: the amounts are left out as before.
    setArt15(true);
    EXPECT_EQ(flag29(), "1\r\n");
    EXPECT_EQ(imponibili(program.elenco), escluse);
}
