/*
 * Draws documents through forms::Printer and checks what becomes of them: as a PDF file read back
 * with outside tools, as jobs on a print queue, or as a message box when printing cannot be done.
 * The drawing calls end in endDoc, after which the host has received one PrintJob holding the
 * pages and their operations. That job is the common measure: it is compared between the Qt and
 * headless hosts, and also given straight to the print module. The last test covers how that
 * module is opened.
 */
#include "platform/qt/qt_host.h"

#include "platform/forms/printer.h"
#include "platform/qt/print_module.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/test_queue.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"

#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The Qt host, keeping a copy of each document it prints.
class RecordingHost : public qthost::QtHost
{
public:
    using QtHost::QtHost;
    bool printJob(const forms::PrintJob& job, std::string* cause) override
    {
        // The copy is taken before the real printing, so the job is on record even when printing
        // fails, and it outlives the caller's object.
        jobs.push_back(job);
        return QtHost::printJob(job, cause);
    }
    std::vector<forms::PrintJob> jobs;
};

QString run(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    // A tool that cannot start, runs past 20 seconds, crashes or exits with an error gives a
    // marker text such as "<pdfinfo failed>". The callers' searches then fail and show which tool
    // was at fault.
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(tool);
    return QString::fromUtf8(p.readAllStandardOutput());
}

forms::Font font(const char* name, double size, bool bold = false)
{
    forms::Font f;
    f.name = name;
    f.size = size;
    f.bold = bold;
    return f;
}

// One page as a report draws it: texts in the three families, lines, a filled box, then a
// second page.
void drawDocument(forms::Printer& printer)
{
    printer.setFont(font("Arial", 14, true));
    printer.setCurrentX(1000);
    printer.setCurrentY(1000);
    printer.print("Fattura");
    printer.setFont(font("Times New Roman", 11));
    // X is put back to 1000 before each text, but Y is set once per page, so the second and third
    // texts take their height from where the previous print left it.
    printer.setCurrentX(1000);
    printer.print("Spett.le Rossi Mario");
    printer.setFont(font("Courier New", 10));
    printer.setCurrentX(1000);
    printer.print("Totale 1.234,56");
    printer.setDrawWidth(2);
    printer.line(1000, 3000, 10000, 3000);
    printer.line(1000, 3000, 1000, 6000);
    printer.filledBox(2000, 4000, 5000, 5000, forms::rgb(200, 200, 200));
    printer.box(6000, 4000, 9000, 5000, forms::colorBlack);
    printer.newPage();
    printer.setCurrentX(1000);
    printer.setCurrentY(1000);
    printer.print("Pagina 2");
    // The tests count on this giving exactly one job with two pages; without it there is nothing
    // to compare.
    printer.endDoc();
}

TEST(QtPrinting, TheModelsPageGoesIntoAPdfThatReadsBack)
{
    AMB_NEED_TOOLS("pdftotext", "pdfinfo", "pdffonts");
    qthost::testing::application();
    // Declared before the host, so it is destroyed after it: the registry folder and the PDF stay
    // on disk as long as the host lives.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString pdf = temp.filePath(QStringLiteral("fattura.pdf"));
    qthost::QtHostOptions options;
    options.registryFolder = temp.filePath(QStringLiteral("ambrelo"));
    options.printToPdf = pdf;
    RecordingHost qt(options);
    forms::Printer qtPrinter(qt);
    drawDocument(qtPrinter);

    // The same page on the headless host, with the same printer, gives the same operations:
    // what the Qt host prints is what the tests of the programs check.
    ambtest::HeadlessHost headless;
    headless.setPrinterInfo(qt.printerInfo());
    forms::Printer headlessPrinter(headless);
    drawDocument(headlessPrinter);
    // The sizes are asserted, not just expected, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(qt.jobs.size(), 1u);
    ASSERT_EQ(headless.printJobs().size(), 1u);
    ASSERT_EQ(qt.jobs[0].pages.size(), 2u);
    ASSERT_EQ(headless.printJobs()[0].pages.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(qt.jobs[0].pages[i].ops, headless.printJobs()[0].pages[i].ops);

    // The final "-" sends the text to standard output, which is what run() returns.
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char* expected : {"Fattura", "Spett.le Rossi Mario", "Totale 1.234,56", "Pagina 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))))
        << info.toStdString();

    // Three families, three fonts in the file.
    const QStringList fontLines = run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'));
    QSet<QString> names;
    // pdffonts prints two heading lines first, so the fonts start at index 2. The marker text of a
    // failed run is a single line, which leaves the set empty and fails the count below.
    for (qsizetype i = 2; i < fontLines.size(); ++i) {
        const QString name = fontLines[i].section(QLatin1Char(' '), 0, 0);
        // An embedded subset is listed with a prefix, as in "ABCDEF+Name"; keeping what follows
        // the last plus sign counts two subsets of one font once. A name without a plus sign is
        // kept whole.
        if (!name.isEmpty())
            names.insert(name.section(QLatin1Char('+'), -1));
    }
    EXPECT_GE(names.size(), 3) << fontLines.join('\n').toStdString();

    // 1000 twips are 50 points: the first text starts there.
    const QString bbox =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                          QStringLiteral("1"), pdf, QStringLiteral("-")});
    // Captures the left and top edges of the word's box; the other attributes are skipped up to
    // the closing bracket.
    const auto m = QRegularExpression(
                       QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Fattura<"))
                       .match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    // A twip is a twentieth of a point, so 1000 / 20 = 50; the tolerance of 2 points is 40 twips.
    EXPECT_NEAR(m.captured(1).toDouble(), 50, 2);
    EXPECT_NEAR(m.captured(2).toDouble(), 50, 4);
}

TEST(QtPrinting, APrinterThatCannotPrintIsReported)
{
    qthost::testing::application();
    QTemporaryDir temp;
    qthost::QtHostOptions options;
    options.registryFolder = temp.filePath(QStringLiteral("ambrelo"));
    // The parent folders do not exist, so the file cannot be created there.
    options.printToPdf = temp.filePath(QStringLiteral("no/such/folder/x.pdf"));
    qthost::QtHost host(options);
    QString shown;
    host.setDialogObserver([&](QDialog& d) {
        shown = d.windowTitle();
        // Closes the dialog at once; a modal one would otherwise keep the test waiting for a
        // person.
        d.reject();
    });
    forms::Printer printer(host);
    printer.print("Riga");
    printer.endDoc();
    EXPECT_EQ(shown, QStringLiteral("Attenzione"));
}

// A document printed on a real print queue comes out as the PDF file of the same job lays it
// out, as many times as the copies asked.
TEST(QtPrinting, AQueuePrintsTheDocumentsTextsAndItsCopies)
{
    AMB_NEED_TOOLS("pdftotext", "pdfinfo");
    AMB_NEED(qthost::testing::missingTestQueue());
    qthost::testing::application();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ambtest::HeadlessHost headless;
    forms::Printer printer(headless);
    // The headless host serves here only to turn the drawing into a job.
    drawDocument(printer);
    ASSERT_EQ(headless.printJobs().size(), 1u);
    const forms::PrintJob& job = headless.printJobs()[0];
    std::string error;
    const qthost::PrintModule* printing = qthost::printModule(error);
    ASSERT_NE(printing, nullptr) << error;
    const QString direct = temp.filePath(QStringLiteral("diretto.pdf"));
    // This PDF is the reference for every round of the loop, so the test stops if it cannot be
    // made.
    ASSERT_TRUE(printing->printJob(job, direct, nullptr));

    for (const int copies : {1, 3}) {
        SCOPED_TRACE(copies);
        const std::vector<std::string> pages =
            qthost::testing::expectQueuePrintsAs(job, copies, direct);
        // Two pages are expected for three copies as well, not six.
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_NE(pages[0].find("Spett.le Rossi Mario"), std::string::npos) << pages[0];
    }
}

TEST(QtPrinting, AQueueThatRefusesTheJobIsNamedInTheMessage)
{
    AMB_NEED(qthost::testing::missingTestQueue());
    qthost::testing::application();
    QTemporaryDir temp;
    // No printToPdf is set here, unlike in the test above, since the job has to go to the queue.
    qthost::QtHostOptions options;
    options.registryFolder = temp.filePath(QStringLiteral("ambrelo"));
    qthost::QtHost host(options);
    QString shown;
    host.setDialogObserver([&](QDialog& d) {
        // Any other kind of dialog is still closed, but leaves the text empty, so the comparison
        // at the end fails.
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            shown = box->text();
        d.reject();
    });
    forms::Printer printer(host);
    // The current setup is read and written back with only the device name changed, so the other
    // settings stay as they were.
    forms::PrinterSetup setup = printer.setup();
    setup.deviceName = qthost::testing::environment("AMB_TEST_REFUSING_QUEUE").toStdString();
    printer.setSetup(setup);
    printer.print("Riga");
    printer.endDoc();
    EXPECT_EQ(shown, QStringLiteral("Impossibile stampare: la stampante «%1» non accetta lavori.")
                         .arg(QString::fromStdString(setup.deviceName)));
}

// The printing library is opened where the programs are; a place without it, or a file that
// is not it, gives the cause instead of a library.
TEST(QtPrinting, ThePrintLibraryIsOpenedOrTheCauseIsGiven)
{
    qthost::testing::application();
    QTemporaryDir temp;
    std::string error;
    EXPECT_EQ(qthost::openPrintModule({temp.filePath(QStringLiteral("libamb_qtprint.so"))}, error),
              nullptr);
    EXPECT_NE(error.find("non trovata"), std::string::npos) << error;

    const QString notALibrary = temp.filePath(QStringLiteral("testo.so"));
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("non sono una libreria\n");
    file.close();
    // The same error string is used again, but the first call never mentioned testo.so, so text
    // left over from it cannot satisfy the next check.
    EXPECT_EQ(qthost::openPrintModule({notALibrary}, error), nullptr);
    EXPECT_NE(error.find("testo.so"), std::string::npos) << error;

    const qthost::PrintModule* printing = qthost::printModule(error);
    ASSERT_NE(printing, nullptr) << error;
    EXPECT_TRUE(printing->printerDialog && printing->printerInfo && printing->printJob);
    // A later place is tried when an earlier one fails.
    std::string again;
    // Comparing pointers asks for the very module that printModule gave, not merely one that
    // works.
    EXPECT_EQ(
        qthost::openPrintModule({notALibrary, QStringLiteral(AMB_PRINT_MODULE_FOR_TESTS)}, again),
        printing);
}

} // namespace
