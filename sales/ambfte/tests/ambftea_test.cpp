#include "common/report/print_file.h"
#include <filesystem>
// The record editor: activation for a new and a stored document, the VAT lines, the totals
// and the commands of this version.

#include "sales/ambfte/tests/ambfte_fixture.h"

#include "platform/vb/working_date.h"

namespace {

using amb::records::RecFattura;
using amb::records::RecFattura2;
using ambfte::ImportoIva;

class Editor : public InvoiceProgram
{
public:
    void SetUp() override
    {
        // VAT code 1 at 22 %, code 2 at 10 %.
        std::vector<std::string> tab(930);
        tab[0] = "22";
        tab[4] = "10";
        writeText(companyFile("ambrelo.tab"), tab);
        putCustomer(1, "ROSSI MARIO");
    }
    // Opens the editor for a new document of kind `tipo`, as the header window does.
    void openNew(int tipo)
    {
        doc().nuovo(1, tipo);
        program->inizializzato = 0;
        program->editorimpostato = 0;
        browser().hide();
        editor().show();
    }
};

TEST_F(Editor, ANewDocumentProposesNumberProtocolAndToday)
{
    setCount(Slot::FattureEmesse, 4, 41);
    startProgram();
    doc().fattura.link = 7; // left over from an earlier document
    openNew(1);
    EXPECT_EQ(editor().caption(), "Memorizzazione nota di credito emessa");
    EXPECT_EQ(editor().Text2[0].text(), "42");
    EXPECT_EQ(editor().Text2[3].text(), "5");
    const std::string oggi = vb::today(install()).format();
    EXPECT_EQ(editor().text3[1].text(), oggi);
    EXPECT_EQ(doc().dataRegistrazione, oggi);
    EXPECT_EQ(doc().numero, "42");
    EXPECT_EQ(doc().fattura.link, 0);
    EXPECT_EQ(doc().fattura2.marcatore, amb::records::marcatoreFattura2);
    EXPECT_FALSE(editor().bottone[4].visible());
    EXPECT_FALSE(editor().bottone[6].visible());
    EXPECT_TRUE(editor().bottone[1].visible());
    EXPECT_FALSE(editor().bottone[10].visible());
    EXPECT_EQ(vb::trim(doc().cliente.ragsoc1), "ROSSI MARIO");
}

TEST_F(Editor, AStoredDocumentIsReadIntoTheDocumentAndShown)
{
    RecFattura a = invoice(1, "  77", 100, 22);
    a.notacredito = 1;
    a.esente[2] = 50;
    a.aliqprovv = "5";
    a.provvigione = 3.33;
    a.scadenza[0] = "30042024";
    a.rata[0] = 122;
    a.registroiva = 2;
    a.link = 12;
    writeBytes(companyFile("f12"), ""); // its rows file, empty
    RecFattura2 b; // an older second record: initialised on reading
    b.numeropa = 4;
    b.imponibile[3] = 9; // line 12
    putInvoice(1, a, b);
    startProgram();
    browser().elenco.userClickCell(1, 2);
    ASSERT_TRUE(editor().visible());
    EXPECT_FALSE(browser().visible());
    EXPECT_EQ(editor().caption(), "Modifica dati fatturaPA emessa");
    EXPECT_EQ(doc().numreg, 1);
    EXPECT_EQ(doc().tipodoc, 1);
    EXPECT_EQ(doc().fattura.link, 12);
    EXPECT_EQ(doc().fattura2.marcatore, amb::records::marcatoreFattura2);
    EXPECT_EQ(doc().importoIva(12, ImportoIva::Imponibile), 0); // cleared by the initialisation
    EXPECT_EQ(editor().Text2[0].text(), "77");
    EXPECT_EQ(editor().text3[1].text(), "14/03/2024");
    EXPECT_EQ(editor().text3[2].text(), "15/03/2024");
    EXPECT_EQ(editor().dsca[0].text(), "30/04/2024");
    EXPECT_EQ(editor().sca[0].text(), "122");
    EXPECT_EQ(editor().Combo5.listIndex(), 2);
    // The stored commission stays while the document is shown.
    EXPECT_EQ(editor().pro[1].text(), "3.33");
    EXPECT_EQ(editor().impon[0].text(), "100");
    EXPECT_EQ(editor().ivai[0].text(), "22");
    EXPECT_EQ(editor().esent[2].text(), "50");
    EXPECT_EQ(editor().aliquota[0].caption(), "Aliquota iva 22%");
    EXPECT_EQ(editor().aliquota[2].caption(), "Non definito");
    EXPECT_TRUE(editor().bottone[10].visible());
    EXPECT_TRUE(editor().bottone[4].visible());
    EXPECT_DOUBLE_EQ(editor().totaledoc(), 172);
}

TEST_F(Editor, OnlyKindOneIsACreditNote)
{
    struct Case
    {
        int16_t kind;
        int tipodoc;
        const char* caption;
    };
    for (const Case& c : {Case{0, 0, "Modifica dati fattura emessa"},
                          Case{1, 1, "Modifica dati nota di credito emessa"},
                          Case{7, 0, "Modifica dati fattura emessa"}}) {
        RecFattura a = invoice(1, "9", 10, 2.2);
        a.notacredito = c.kind;
        putInvoice(1, a, second());
        program.reset();
        startProgram();
        browser().elenco.userClickCell(1, 2);
        EXPECT_EQ(doc().tipodoc, c.tipodoc) << c.kind;
        EXPECT_EQ(editor().caption(), c.caption) << c.kind;
        EXPECT_EQ(browser().elenco.textMatrix(1, 5), c.kind == 1 ? "-12,20" : "12,20");
    }
}

TEST_F(Editor, TotalsAmountDueAndCommission)
{
    startProgram();
    openNew(0);
    editor().impon[0].setText("100");
    EXPECT_EQ(editor().ivai[0].text(), "22"); // proposed from the rate of code 1
    editor().esent[2].setText("50");
    editor().raimp[0].setText("20");
    editor().pro[0].setText("5");
    EXPECT_EQ(editor().total[0].caption(), "100,00 ");
    EXPECT_EQ(editor().total[1].caption(), "22,00 ");
    EXPECT_EQ(editor().total[2].caption(), "50,00 ");
    EXPECT_EQ(editor().total[3].caption(), "172,00 ");
    EXPECT_DOUBLE_EQ(editor().totaledoc(), 172);
    EXPECT_DOUBLE_EQ(editor().nettoapagare(), 152);
    EXPECT_EQ(editor().pro[1].text(), "7.5");
    EXPECT_DOUBLE_EQ(doc().fattura.imponibile[0], 100);
    EXPECT_DOUBLE_EQ(doc().fattura.esente[2], 50);
    EXPECT_EQ(doc().ritenute[0].importo, "20");
}

TEST_F(Editor, ScrollingShowsLaterLinesAndKeepsTheirAmounts)
{
    startProgram();
    openNew(0);
    doc().setImportoIva(12, ImportoIva::Imponibile, 200);
    doc().setImportoIva(12, ImportoIva::Imposta, 7); // not what the rate would propose
    editor().VScroll1.setValue(5);
    EXPECT_EQ(editor().impon[7].text(), "200");
    EXPECT_EQ(editor().ivai[7].text(), "7");
    EXPECT_DOUBLE_EQ(doc().fattura2.imposta[3], 7);
    editor().impon[7].setText("300");
    EXPECT_DOUBLE_EQ(doc().fattura2.imponibile[3], 300);
    editor().VScroll1.setValue(1);
    EXPECT_EQ(editor().impon[0].text(), "");
    EXPECT_DOUBLE_EQ(doc().fattura2.imponibile[3], 300);
}

TEST_F(Editor, DeferredVatPanelNeedsTheDeferredFlag)
{
    startProgram();
    openNew(0);
    editor().comando1[0].click();
    EXPECT_EQ(host.lastMessage().text,
              "Il regime iva preselezionato non prevede l'iva ad esigibilità differita");
    EXPECT_EQ(editor().pannelloVisibile(), ambfte::Pannello::Imponibili);
    editor().esig.setValue(forms::CheckBox::Checked);
    editor().comando1[0].click();
    EXPECT_EQ(editor().pannelloVisibile(), ambfte::Pannello::IvaDifferita);
    EXPECT_TRUE(editor().pannello[1].visible());
    EXPECT_FALSE(editor().pannello[0].visible());
    editor().comando4[1].click(); // the one in the deferred-VAT panel
    EXPECT_EQ(editor().pannelloVisibile(), ambfte::Pannello::Ritenute);
}

TEST_F(Editor, RowsCommandGivesALinkOnlyWhenThereIsNone)
{
    struct Case
    {
        float before;
        float after;
    };
    writeBytes(companyFile("f5"), ""); // the rows file of link 5, empty
    for (const Case& c : {Case{0, -1}, Case{5, 5}, Case{-1, -1}}) {
        RecFattura a = invoice(1, "1", 10, 2.2);
        a.link = c.before;
        putInvoice(1, a, second());
        if (!program)
            startProgram();
        program->ambfte().show();
        editor().hide();
        browser().elenco.userClickCell(1, 2);
        editor().bottone[2].click();
        EXPECT_EQ(doc().fattura.link, c.after) << c.before;
        EXPECT_EQ(program->editorimpostato, 1);
        EXPECT_EQ(program->inizializzato, 0);
    }
}

TEST_F(Editor, CommandsNotInThisVersionSaySo)
{
    RecFattura2 pa = second();
    pa.numeropa = 1;
    putInvoice(1, invoice(1, "1", 10, 2.2), pa);
    startProgram();
    browser().elenco.userClickCell(1, 2);
    host.clearMessages();
    editor().bottone[10].click();
    EXPECT_EQ(host.lastMessage().text, ambfte::nonDisponibile);
}

TEST_F(Editor, PrintWritesThePrintFileAndHandsItToThePdfProgram)
{
    putInvoice(1, invoice(1, "12", 100, 22), second());
    startProgram();
    std::vector<std::string> started;
    program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    browser().elenco.userClickCell(1, 2);
    // Declined: nothing printed, no PDF offered.
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    editor().bottone[5].click();
    EXPECT_EQ(editor().stampaeseguita, 0);
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(std::filesystem::exists(amb::report::printFilePath(install())));

    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(forms::MsgResult::Yes,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    editor().bottone[5].click();
    EXPECT_EQ(editor().stampaeseguita, 1);
    const std::string bytes = readBytes(amb::report::printFilePath(install()));
    EXPECT_EQ(bytes.rfind("#FILEFORMAT=ZUL-RTO\r\n", 0), 0u);
    // The default positions print the document's number and total.
    EXPECT_NE(bytes.find("\r\n122,00\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n12\r\n"), std::string::npos);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.000\\ambrelo.lxf,"
                          "c:\\ambdoc.rto,C:\\ftr12.pdf,***");
    EXPECT_EQ(editor().pdf.caption(), "C:\\ftr12.pdf");

    // A PDF program that cannot start leaves the label as it was.
    program->startProgram = [](const std::string&) {
        vb::ProcessStatus s;
        s.error = vb::ErrorCode::FileNotFound;
        return s;
    };
    editor().pdf.setCaption("prima");
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(forms::MsgResult::Yes,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    editor().bottone[5].click();
    EXPECT_EQ(host.lastMessage().text,
              "Non è possibile eseguire il programma invio del documento a mezzo internet.");
    EXPECT_EQ(editor().pdf.caption(), "prima");
}

TEST_F(Editor, ExitShowsTheBrowserAgain)
{
    startProgram();
    openNew(0);
    editor().bottone[0].click();
    EXPECT_FALSE(editor().visible());
    EXPECT_TRUE(browser().visible());
}

} // namespace
