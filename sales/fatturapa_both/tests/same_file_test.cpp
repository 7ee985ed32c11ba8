// One invoice to a public administration, issued with its electronic invoice by the
// invoice-issuing program and then written again from the issued-invoice program's window:
// both files are the same, byte for byte, but for the sending progressive.

#include "common/fatturapa/testing/fatturapa_check.h"
#include "platform/testing/outside_tools.h"
#include "sales/ambemf/tests/fatturapa_issue_fixture.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftepa.h"
#include "sales/ambfte/program.h"

#include <regex>

namespace {

class SameFile : public IssueXmlOn<ambtest::HeadlessHost>
{
public:
    // The issued invoice: VAT-inclusive rows with discounts and quantities, a withholding row,
    // an exempt one, a carrier, an order reference.
    void issueWithItsFile()
    {
        writeTables([](amb::archives::CodeTables& t) {
            t.setExemptionIssued(
                1, {"Art. 10 DPR 633/72", "Esenti", amb::archives::TipoOperazione::Esente, '3'});
        });
        putPaCustomer();
        startProgram();
        program->settings().config[1] = "1";
        startDocument(ambemf::bottoneFatturaPA);
        put(1, "Carta A4", 3, 10, 1, 10, 5);
        put(2, "Penne", 1, 10, 1, 0, 0);
        put(3, "Matite", 1, 10, 1, 0, 0);
        put(4, "Gomme", 1, 10, 1, 0, 0);
        put(5, "Consulenza", 1, 122, 2, 0, 0);
        put(6, "Bolli", 0, 2, 13, 0, 0);
        rows().scorporo.setValue(forms::CheckBox::Checked);
        rows().comando[ambemf::comandoAvanti].click();
        ASSERT_TRUE(finish().visible());
        ambemf::Ambemft& f = finish();
        f.Text2[0].setText("15/A");
        f.ccomando[0].click();
        f.Text4[2].setText("ORD 7");
        f.dsca[7].setText("01/03/2026");
        f.Text4[15].setText("Z1A2B3C4D5");
        f.combo[6].setListIndex(1);
        f.Combo8[1].setListIndex(1);
        f.Combo8[2].setListIndex(1);
        f.ccomando[1].click();
        f.comando[ambemf::comandoFatturaPA].click();
        ASSERT_TRUE(exists(xmlPath()));
        issued = readBytes(xmlPath());
        vb::Err err;
        ASSERT_TRUE(vb::deleteFile(err, xmlPath()));
        host.clearMessages();
        declinePrint();
        f.comando[ambemf::comandoEmetti].click();
        ASSERT_EQ(counter(Slot::FattureEmesse).count, 1);
        program.reset();
    }
    void put(int r, const std::string& d, double q, double p, int16_t iva, int16_t s1, int16_t s2)
    {
        amb::docedit::RigaDoc& l = row(r);
        l.descrizione = d;
        l.quantita = q;
        l.prezzo = p;
        l.iva = iva;
        l.sconto1 = s1;
        l.sconto2 = s2;
    }
    static std::string withoutProgressive(const std::string& xml)
    {
        return std::regex_replace(xml, std::regex("<ProgressivoInvio>[^<]*<"),
                                  "<ProgressivoInvio><");
    }
    std::string issued;
};

TEST_F(SameFile, BothProgramsWriteOneInvoiceAsOneFile)
{
    AMB_NEED_TOOLS("xmllint");
    issueWithItsFile();
    if (HasFatalFailure())
        return;

    // The issued-invoice program on the same company: the stored invoice in its editor, its
    // electronic-invoice window with the same choices.
    ambtest::HeadlessHost host2;
    host2.setAutoAcknowledge(true);
    auto tokens = amb::launch::readTokens(install());
    ambfte::Program fte(host2, install(), amb::launch::moduleArguments(tokens, 0));
    fte.start();
    fte.ambfte().elenco.userClickCell(1, 2);
    ASSERT_TRUE(fte.ambftea().visible());
    fte.ambftea().bottone[10].click();
    ambfte::Ambftepa& pa = fte.ambftepa();
    ASSERT_TRUE(pa.visible());
    pa.Combo1.userSelect(1);
    pa.Combo7[1].userSelect(1);
    pa.Combo7[2].userSelect(1);
    pa.comando[1].click();
    ASSERT_TRUE(exists(xmlPath()));
    const std::string again = readBytes(xmlPath());
    ambtest::expectAcceptedFatturaPa(xmlPath());
    EXPECT_NE(again.find("<Arrotondamento>-0.01</Arrotondamento>"), std::string::npos);
    EXPECT_EQ(withoutProgressive(again), withoutProgressive(issued));
}

} // namespace
