// The printout of the document being issued: a 27-row credit note on two pages against a
// hand-made print file, the questions and the printed flag of the copies, a document without
// described rows, an unwritable print file, and the PDF the PDF program makes of the printout.

#include "sales/ambemf/tests/ambemf_fixture.h"

#include "common/ambinc/ambxord.h"

#include "common/launch/launch.h"
#include "common/layouts/layout_file.h"
#include "common/report/pdf_output.h"
#include "common/report/print_file.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/printed_text.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/textfile.h"
#include "sales/ambemf/invoice_print.h"

#include <filesystem>
#include <regex>

namespace {

using amb::docedit::RigaDoc;
using amb::layouts::Grid;
using amb::layouts::Layout;
using amb::layouts::LayoutRecord;
using forms::MsgResult;

LayoutRecord at(std::string position, std::string bold = "0")
{
    return {std::move(position), "9", "Arial", std::move(bold), "0", "0"};
}

class IssuePrint : public IssueProgram
{
public:
    void SetUp() override
    {
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
            t.setExemptionIssued(1, {"Art. 15", "Art. 15", std::nullopt, ' '});
        });
        writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
        putCustomer(1, "BIANCHI SPA", [](amb::records::RecCliente& c) {
            c.ibanpaese = "IT60";
            c.cin = "X";
            c.abi = "05428";
            c.cab = "11101";
            c.contocorrente = "000000123456";
        });
        amb::records::RecArticolo a;
        a.codice = "AB1";
        a.descrizione = "VITE";
        a.codiceiva = 1;
        writeRecord("ambrelo.art", 1, a);
        setCount(Slot::Articoli, 1);
        writeLayoutFile();
        writeGridFile();
    }

    // The invoice layout of the fixture: the header fields on both pages, the instalment, VAT,
    // exempt and total fields of the last page, the rows area 128 to 235 (26 rows a page) and
    // its nine columns, the grid switched on.
    void writeLayoutFile()
    {
        Layout l;
        for (int n = 1; n <= amb::layouts::layoutRecords; ++n)
            l.record(n) = amb::layouts::defaultLayoutRecord();
        const std::pair<int, const char*> fields[] = {
            {18, "110055"}, {33, "150020"}, {34, "180020"}, {35, "200020"}, {40, "010075"},
            {52, "190240"}, {53, "150240"}, {60, "050250"}, {61, "060250"}, {62, "090250"},
            {63, "050255"}, {69, "150262"}, {71, "190262"}, {72, "050262"}, {73, "060262"},
            {80, "190270"}, {81, "010280"}, {82, "010270"}, {83, "010285"}, {85, "128"},
            {86, "235"},    {87, "010"},    {88, "030"},    {89, "120"},    {90, "125"},
            {91, "150"},    {92, "170"},    {93, "190"},    {94, "192"},    {95, "200"},
            {99, "1"},
        };
        for (const auto& [n, position] : fields)
            l.record(n) = at(position);
        l.record(1) = at("010010", "1");
        vb::Err err;
        ASSERT_TRUE(amb::layouts::writeLayout(err, companyFile("ambrelo.lyf"), l));
    }

    // The form grid: a caption that reads "FATTURA NUMERO" but for its case and blanks, in
    // size 1; a line running off the page; a filled box listed after the caption; the page's
    // outline; a logo whose file is missing, above and left of the page; an item of an unknown
    // kind and a box with an unknown fill, which draw nothing.
    void writeGridFile()
    {
        Grid g;
        g.append({3, 150, 15, 0, 0, 0, 1, 0, 0}, "  fattura Numero ", "Arial");
        g.append({1, -5, 10, 250, 300, 0, 0, 0, 0});
        g.append({2, 10, 100, 200, 110, 12632256, 1, 0, 0});
        g.append({2, 5, 5, 205, 290, 0, 0, 0, 0});
        g.append({4, -5, -5, 40, 20, 0, 0, 0, 0}, "c:\\logo.bmp");
        g.append({5, 1, 1, 2, 2, 0, 0, 0, 0});
        g.append({2, 1, 1, 2, 2, 0, 2, 0, 0});
        vb::Err err;
        ASSERT_TRUE(amb::layouts::writeGrid(err, companyFile("ambrelo.lkf"), g,
                                            amb::layouts::NumberForm::Window));
    }

    // A document of kind `button` with `count` described rows, forward to the finalisation,
    // number 12 of 05/03/2015 with one instalment.
    void compose(int button, int count)
    {
        startProgram();
        program->settings().config[1] = "1";
        program->settings().generale.annonumero = "1";
        startDocument(button);
        for (int n = 1; n <= count; ++n) {
            RigaDoc& l = row(n);
            l.descrizione = "Articolo " + std::to_string(n);
            l.um = "PZ";
            l.iva = 1;
            l.quantita = n;
            l.prezzo = 10;
        }
        if (count >= 4) {
            row(1).numart = 1;
            row(2).sconto1 = 10;
            row(2).sconto2 = 5;
            row(3).iva = 13;
            row(4).quantita = 2.5;
        }
        rows().totalirigheemf();
        rows().comando[ambemf::comandoAvanti].click();
        finish().Text2[0].setText("12");
        finish().text3[1].setText("05/03/2015");
        finish().sca[0].setText("4583.16");
        finish().dsca[0].setText("31/03/2015");
        customers().Text2[20].setText("CONSEGNA AL MAGAZZINO");
    }
    std::string printFile() const { return amb::report::printFilePath(install()); }
    void reprint() { finish().comando[ambemf::comandoRistampa].click(); }
    std::string golden(const char* name) const
    {
        return readBytes(std::string(AMBEMF_TEST_DATA) + "/" + name);
    }
};

TEST_F(IssuePrint, ACreditNoteOfTwentySevenRowsMatchesItsHandMadePrintFile)
{
    compose(ambemf::bottoneNotaCredito, 27);
    host.clearMessages();
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::No, "Stampa altra copia");
    reprint();
    EXPECT_EQ(host.messages().size(), 2u);
    EXPECT_EQ(host.messages()[0].title, "Stampa nota di credito");
    EXPECT_EQ(readBytes(printFile()), golden("credit_note_27_rows.rto"));
    // The paper has the same two pages, and the finalisation comes back.
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(host.printJobs()[0].pages.size(), 2u);
    EXPECT_TRUE(finish().visible());
}

// Six instalments in the window's boxes print in the four places of the layout, the fourth
// carrying the last three added up, due on the sixth's date.
TEST_F(IssuePrint, SixInstalmentsPrintInFourPlacesTheFourthCarryingTheRest)
{
    amb::layouts::LayoutRead read = amb::layouts::readLayout(companyFile("ambrelo.lyf"));
    ASSERT_TRUE(read.complete);
    for (int n = 54; n <= 59; ++n)
        read.layout.record(n) = at(n % 2 == 0 ? "190245" : "150245");
    vb::Err err;
    ASSERT_TRUE(amb::layouts::writeLayout(err, companyFile("ambrelo.lyf"), read.layout));
    compose(ambemf::bottoneFattura, 1);
    const char* const date[6] = {"10/02/2026", "10/03/2026", "10/04/2026",
                                 "10/05/2026", "10/06/2026", "10/07/2026"};
    for (int i = 0; i < 6; ++i) {
        finish().sca[i].setText(i == 0 ? "124.05" : "124.03");
        finish().dsca[i].setText(date[i]);
    }
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::No, "Stampa altra copia");
    reprint();
    const std::string bytes = readBytes(printFile());
    for (const char* shown :
         {"\r\n124,05\r\n", "\r\n10/04/2026\r\n", "\r\n372,09\r\n", "\r\n10/07/2026\r\n"})
        EXPECT_NE(bytes.find(shown), std::string::npos) << shown;
    EXPECT_EQ(bytes.find("10/05/2026"), std::string::npos);
}

TEST_F(IssuePrint, EachCopyRewritesTheFileAndADeclinedCopyTouchesNothing)
{
    compose(ambemf::bottoneFattura, 4);
    // Two copies: the paper has two, the file holds the last one.
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::Yes, "Stampa altra copia");
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::No, "Stampa altra copia");
    int filestampato = 0;
    amb::report::TurnoStampa turno(program->app(), install());
    ambemf::stampacopieemf(*program, filestampato, turno);
    EXPECT_EQ(filestampato, 1);
    EXPECT_EQ(host.printJobs().size(), 2u);
    const std::string once = readBytes(printFile());
    EXPECT_EQ(once.find("#FILEFORMAT"), once.rfind("#FILEFORMAT"));

    // Declined: nothing printed, the file untouched, and the flag of these copies is 0.
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, printFile(), {"vecchia stampa"}));
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    host.clearMessages();
    ambemf::stampacopieemf(*program, filestampato, turno);
    // No copy went out: no other copy is offered.
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(filestampato, 0);
    EXPECT_EQ(readBytes(printFile()), "vecchia stampa\r\n");
    EXPECT_EQ(host.printJobs().size(), 2u);
}

TEST_F(IssuePrint, TheKindOfDocumentNamesItAndAskItsOwnQuestion)
{
    struct Case
    {
        int button;
        const char* question;
        const char* title;
        const char* name;
        bool internalCopy;
        const char* caption; // the grid's "FATTURA NUMERO" as printed
        const char* total;   // its "Totale fattura in Euro"
    };
    const Case cases[] = {
        {ambemf::bottoneFattura, "Iniziare la stampa?", "Stampa fattura", "FATTURA", false,
         "  fattura Numero ", "Totale fattura in Euro"},
        {ambemf::bottoneNotaCredito, "Iniziare la stampa?", "Stampa nota di credito",
         "NOTA CREDITO", false, "Nota credito numero", "Totale nota credito in Euro"},
        {ambemf::bottoneFatturaPA, "Stampare una copia per uso interno della fatturaPA?",
         "Emissione fatturaPA", "FATTURA", true, "  fattura Numero ", "Totale fattura in Euro"},
    };
    // The form grid with the total's caption besides the number's.
    Grid g;
    g.append({3, 150, 15, 0, 0, 0, 1, 0, 0}, "  fattura Numero ", "Arial");
    g.append({3, 150, 250, 0, 0, 0, 1, 0, 0}, "Totale fattura in Euro", "Arial");
    vb::Err err;
    ASSERT_TRUE(amb::layouts::writeGrid(err, companyFile("ambrelo.lkf"), g,
                                        amb::layouts::NumberForm::Window));
    for (const Case& c : cases) {
        putCustomer(1, "BIANCHI SPA", [](amb::records::RecCliente& r) { r.pa = "1"; });
        // Twenty-seven rows: two sheets.
        compose(c.button, 27);
        host.clearMessages();
        const size_t jobsBefore = host.printJobs().size();
        host.answerNext(MsgResult::Yes, c.question);
        amb::report::TurnoStampa turno(program->app(), install());
        EXPECT_EQ(ambemf::stampafatemf(*program, turno), ambemf::EsitoStampaEmf::Eseguita)
            << c.name;
        EXPECT_EQ(host.messages().at(0).title, c.title);
        const std::string bytes = readBytes(printFile());
        EXPECT_NE(bytes.find(std::string("\r\n") + c.name + "\r\n"), std::string::npos) << c.name;
        EXPECT_EQ(bytes.find("\r\nCOPIA DOCUMENTO AD USO INTERNO\r\n") != std::string::npos,
                  c.internalCopy)
            << c.name;
        EXPECT_NE(bytes.find(std::string("\r\n") + c.caption + "\r\n"), std::string::npos)
            << c.name;
        EXPECT_NE(bytes.find(std::string("\r\n") + c.total + "\r\n"), std::string::npos)
            << c.name;
        const char* other =
            c.button == ambemf::bottoneNotaCredito ? "Totale fattura" : "Totale nota credito";
        EXPECT_EQ(bytes.find(other), std::string::npos) << c.name;
        // On paper each sheet carries the grid's captions of its kind (each text trimmed).
        ASSERT_EQ(host.printJobs().size(), jobsBefore + 1) << c.name;
        const forms::PrintJob& paper = host.printJobs().back();
        EXPECT_EQ(paper.pages.size(), 2u) << c.name;
        for (const std::string& page : ambtest::printedPages(paper)) {
            const std::string texts = "|" + page;
            EXPECT_NE(texts.find("|" + vb::trim(c.caption) + "|"), std::string::npos)
                << c.name << ": " << texts;
            EXPECT_NE(texts.find(std::string("|") + c.total + "|"), std::string::npos)
                << c.name << ": " << texts;
            EXPECT_EQ(texts.find(other), std::string::npos) << c.name;
        }
        program.reset();
    }
}

TEST_F(IssuePrint, ADocumentWithoutDescribedRowsGivesNoPageButAWrittenFile)
{
    compose(ambemf::bottoneFattura, 0);
    row(1).prezzo = 50; // an amount without a description
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    amb::report::TurnoStampa turno(program->app(), install());
    EXPECT_EQ(ambemf::stampafatemf(*program, turno), ambemf::EsitoStampaEmf::Eseguita);
    EXPECT_EQ(readBytes(printFile()), "#FILEFORMAT=ZUL-RTO\r\n");
}

// The rows' article codes are read before anything is asked: an article archive that cannot be
// read is said naming it, and no copy is printed (none with blank codes) or offered again.
TEST_F(IssuePrint, AnUnreadableArticleArchiveIsSaidAndNothingIsPrinted)
{
    compose(ambemf::bottoneFattura, 4);
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, printFile(), {"vecchia stampa"}));
    ambtest::failReads(program->files().art.file());
    host.clearMessages();
    host.setAutoAcknowledge(true);
    int filestampato = 1;
    amb::report::TurnoStampa turno(program->app(), install());
    ambemf::stampacopieemf(*program, filestampato, turno);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.art")));
    EXPECT_EQ(filestampato, 0);
    EXPECT_EQ(readBytes(printFile()), "vecchia stampa\r\n");
    EXPECT_TRUE(host.printJobs().empty());
}

TEST_F(IssuePrint, AnUnwritablePrintFileIsToldAndOffersNoPdf)
{
    compose(ambemf::bottoneFattura, 4);
    // The print file's place is taken by a folder.
    std::filesystem::remove(printFile());
    std::filesystem::create_directories(printFile());
    host.clearMessages();
    // The instalment the fixture types is not the amount due: the confirmation asks first.
    const std::string frazionamento =
        "Il frazionamento in scadenze non coincide con il totale della fattura. Continuare?";
    host.answerNext(MsgResult::Yes, frazionamento);
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    // The failure names the print file.
    const std::string failed = "Operazione non riuscita sul file " + printFile();
    host.answerNext(MsgResult::Ok);
    host.answerNext(MsgResult::No, "Stampa altra copia");
    finish().comando[ambemf::comandoEmetti].click();
    std::vector<std::string> texts;
    for (const auto& m : host.messages())
        texts.push_back(m.text);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2].rfind(failed, 0), 0u) << texts[2];
    EXPECT_NE(texts[2].find("Il PDF non è stato generato."), std::string::npos) << texts[2];
    texts[2] = failed;
    // The paper is printed; the PDF is not offered.
    EXPECT_EQ(texts, (std::vector<std::string>{frazionamento, "Iniziare la stampa?", failed,
                                               "Stampa altra copia"}));
    EXPECT_EQ(host.printJobs().size(), 1u);
    // The ledger movement follows all the same.
    EXPECT_TRUE(program->ambxord().visible());
}

TEST_F(IssuePrint, ThePdfProgramMakesAValidPdfOfThePrintout)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    compose(ambemf::bottoneNotaCredito, 27);
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    amb::report::TurnoStampa turno(program->app(), install());
    ASSERT_EQ(ambemf::stampafatemf(*program, turno), ambemf::EsitoStampaEmf::Eseguita);
    const std::string pdf = install().resolve("c:\\ftr12.pdf");
    {
        // The hand-off's command line without the program's path.
        const std::string line = amb::report::pdfProgramCommandLine(pdf);
        ambxpdf::Program converter(
            host, install(), line.substr(amb::launch::programPath("ambxpdf").size() + 1));
        EXPECT_EQ(converter.run(), 0);
    }
    const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdf));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const pdftest::ToolResult text =
        pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(text.exitCode, 0) << text.output;
    const std::string& t = text.output;
    const size_t page2 = t.find('\f');
    ASSERT_NE(page2, std::string::npos);
    for (const char* shown : {"12/2015", "05/03/2015", "BIANCHI SPA", "Nota credito numero",
                              "AB1", "Articolo 26", "10+5", "17,10", "2,50"})
        EXPECT_LT(t.find(shown), page2) << shown << "\n" << t;
    for (const char* shown : {"Articolo 27", "3.732,10", "821,06", "4.583,16", "NOTA CREDITO",
                              "Art. 15"})
        EXPECT_GT(t.find(shown, page2), page2) << shown << "\n" << t;
    // Right-aligned amounts end at their layout X.
    const pdftest::ToolResult box = pdftest::run("pdftotext -bbox " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    const double ptPerMm = 72 / 25.4;
    struct Word
    {
        const char* text;
        double endMm;
    };
    for (const Word& w : {Word{"3.732,10", 50}, Word{"821,06", 90}, Word{"4.583,16", 190}}) {
        const std::regex word("xMax=\"([0-9.]+)\"[^>]*>" + std::string(w.text) + "<");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(box.output, m, word)) << w.text;
        EXPECT_NEAR(std::stod(m[1]) / ptPerMm, w.endMm, 0.2) << w.text;
    }
}

} // namespace
